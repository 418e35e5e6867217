/*
 * Builds the predecessor index in one pass over the tasks and one over the links. Tasks with an id
 * are numbered by list position, and tasks sharing an id are chained. Predecessor ids are stored
 * grouped by successor, each group in link order.
 */
#include "core/vorgaenger_index.h"

#include <utility>

#include "core/projekt.h"

Vorgaengerindex::Vorgaengerindex(const Projekt& projekt) {
    constexpr std::uint32_t leer = IdTabelle::leer;
    std::vector<std::int64_t> ids;
    for (const Vorgangssatz& v : projekt.vorgaenge)
        if (Id id = get_vorgang_id(v)) {
            ids.push_back(*id);
            m_vorgaenge.push_back(&v);
        }
    m_erste = IdTabelle(ids);
    // Tasks that share an id, chained from the first one in list order.
    m_naechster.assign(ids.size(), leer);
    std::vector<std::uint32_t> letzter(ids.size(), leer);
    // This relies on finden giving the earliest position of an id, so letzter[erster] is already
    // set when a later duplicate appears and is appended at the chain's tail.
    for (std::uint32_t k = 0; k < ids.size(); ++k) {
        const std::uint32_t erster = *m_erste.finden(ids[k]);
        if (erster == k) {
            letzter[k] = k;
        } else {
            m_naechster[letzter[erster]] = k;
            letzter[erster] = k;
        }
    }
    // The predecessor ids of each successor task, in link order: counted,
    // then filled into one array.
    std::vector<std::pair<std::uint32_t, std::int64_t>> links;
    links.reserve(projekt.abhaengigkeiten.size());
    for (const Abhaengigkeitssatz& a : projekt.abhaengigkeiten)
        if (auto paar = get_abhaengigkeit_ids(a))
            if (auto nachfolger = m_erste.finden(paar->second)) links.emplace_back(*nachfolger, paar->first);
    // Each count goes to slot successor+1, and the prefix sum turns the counts into start offsets:
    // links to successors 0, 2, 0 give counts 0,2,0,1, then offsets 0,2,2,3.
    m_links_ab.assign(ids.size() + 1, 0);
    for (const auto& link : links) ++m_links_ab[link.first + 1];
    for (std::size_t k = 0; k < ids.size(); ++k) m_links_ab[k + 1] += m_links_ab[k];
    m_vorgaenger.resize(links.size());
    // frei is each successor's write cursor, starting at its range's start.
    std::vector<std::uint32_t> frei(m_links_ab.begin(), m_links_ab.end() - 1);
    for (const auto& [nachfolger, vorgaenger] : links) m_vorgaenger[frei[nachfolger]++] = vorgaenger;
}
