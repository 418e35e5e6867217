#pragma once
// The network plan as the program computes it: one record per task id, in
// topological order.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "core/id_tabelle.h"

using Kante = std::pair<std::int64_t, std::int64_t>;  // (predecessor id, successor id)
using KantenListe = std::vector<Kante>;

// What all records of one plan share: the critical links and the id lists.
struct NetzplanGemeinsam {
    KantenListe kritische_kanten;
    std::vector<std::int64_t> nachbarn;  // the id lists of all records, one after another
};

struct Werte {
    std::int64_t faz = 0;
    std::int64_t fez = 0;
    std::int64_t saz = 0;
    std::int64_t sez = 0;
    std::int64_t fp = 0;
    std::int64_t puffer = 0;
    bool kritisch = false;
    std::int64_t projektdauer = 0;
    std::int64_t terminabweichung = 0;

    // The critical links of the whole plan as (predecessor id, successor id);
    // every record of one plan refers to the same immutable list.
    const KantenListe& kritische_kanten() const { return m_gemeinsam ? m_gemeinsam->kritische_kanten : keine_kanten(); }
    // The predecessor and successor ids in the order of the dependencies,
    // repeats kept.
    std::span<const std::int64_t> vorgaenger() const { return ausschnitt(m_vor, m_vor_anzahl); }
    std::span<const std::int64_t> nachfolger() const { return ausschnitt(m_nach, m_nach_anzahl); }

    void gemeinsam_setzen(std::shared_ptr<const NetzplanGemeinsam> gemeinsam, std::uint32_t vor,
                          std::uint32_t vor_anzahl, std::uint32_t nach, std::uint32_t nach_anzahl) {
        m_gemeinsam = std::move(gemeinsam);
        m_vor = vor;
        m_vor_anzahl = vor_anzahl;
        m_nach = nach;
        m_nach_anzahl = nach_anzahl;
    }

private:
    static const KantenListe& keine_kanten() {
        static const KantenListe leer;
        return leer;
    }
    std::span<const std::int64_t> ausschnitt(std::uint32_t anfang, std::uint32_t anzahl) const {
        if (!m_gemeinsam) return {};
        return {m_gemeinsam->nachbarn.data() + anfang, anzahl};
    }

    std::shared_ptr<const NetzplanGemeinsam> m_gemeinsam;
    std::uint32_t m_vor = 0, m_vor_anzahl = 0, m_nach = 0, m_nach_anzahl = 0;
};

class Netzplan {
public:
    using Eintrag = std::pair<std::int64_t, Werte>;

    bool empty() const { return m_eintraege.empty(); }
    std::size_t size() const { return m_eintraege.size(); }
    // The record of a task id, or nullptr.
    const Werte* finden(std::int64_t id) const {
        auto i = m_index.finden(id);
        return i ? &m_eintraege[*i].second : nullptr;
    }
    const std::vector<Eintrag>& eintraege() const { return m_eintraege; }
    // The largest project duration of the records (a computed plan gives
    // every record the same); the plan must not be empty.
    std::int64_t projektdauer() const {
        std::int64_t dauer = m_eintraege.front().second.projektdauer;
        for (const Eintrag& e : m_eintraege) dauer = std::max(dauer, e.second.projektdauer);
        return dauer;
    }
    auto begin() const { return m_eintraege.begin(); }
    auto end() const { return m_eintraege.end(); }

    // Takes the records, one per distinct id, in their order.
    explicit Netzplan(std::vector<Eintrag> eintraege = {}) : m_eintraege(std::move(eintraege)) {
        std::vector<std::int64_t> ids;
        ids.reserve(m_eintraege.size());
        for (const Eintrag& e : m_eintraege) ids.push_back(e.first);
        m_index = IdTabelle(ids);
    }

private:
    std::vector<Eintrag> m_eintraege;
    IdTabelle m_index;
};
