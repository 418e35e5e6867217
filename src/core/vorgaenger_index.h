#pragma once
// The predecessor tasks of every task, built once in a few flat arrays for
// views that ask for all tasks at once (the task list, the overview text).
// Gives the tasks that vorgaenger_namen_ermitteln names, in the same order:
// an id held by several tasks yields all of them, in list order; a link held
// twice yields its predecessors twice.
#include <cstdint>
#include <vector>

#include "core/id_tabelle.h"
#include "core/datensatz.h"
#include "core/vorgang_abfragen.h"

struct Projekt;

class Vorgaengerindex {
public:
    explicit Vorgaengerindex(const Projekt& projekt);

    // Calls f(const Vorgangssatz& vorgang) for every predecessor task of the task
    // with `id`, in the order of the links.
    template <class F>
    void fuer_vorgaenger(Id id, F&& f) const {
        auto nachfolger = id ? m_erste.finden(*id) : std::nullopt;
        if (!nachfolger) return;
        for (std::uint32_t l = m_links_ab[*nachfolger]; l < m_links_ab[*nachfolger + 1]; ++l)
            if (auto k = m_erste.finden(m_vorgaenger[l]))
                for (std::uint32_t j = *k; j != IdTabelle::leer; j = m_naechster[j]) f(*m_vorgaenge[j]);
    }

private:
    std::vector<const Vorgangssatz*> m_vorgaenge;    // the tasks with an id
    IdTabelle m_erste;                       // id -> its first task
    std::vector<std::uint32_t> m_naechster;  // the next task with the same id
    std::vector<std::uint32_t> m_links_ab;   // per first task: its predecessors' range
    std::vector<std::int64_t> m_vorgaenger;  // predecessor ids, grouped by successor
};
