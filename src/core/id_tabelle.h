#pragma once
// A lookup from task id to a position, built at once from a list of ids.
// Database ids are nearly consecutive, so most projects get a plain array
// indexed by id; scattered ids get a flat hash table with linear probing.
// Either way it is one allocation, which matters because every refresh of a
// large project rebuilds it.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <vector>

class IdTabelle {
public:
    static constexpr std::uint32_t leer = std::numeric_limits<std::uint32_t>::max();

    IdTabelle() = default;

    // Position i for ids[i]; a repeated id keeps its first position.
    explicit IdTabelle(std::span<const std::int64_t> ids) {
        if (ids.empty()) return;
        std::int64_t kleinste = ids[0], groesste = ids[0];
        for (std::int64_t id : ids) {
            kleinste = std::min(kleinste, id);
            groesste = std::max(groesste, id);
        }
        std::uint64_t spanne = static_cast<std::uint64_t>(groesste) - static_cast<std::uint64_t>(kleinste);
        m_direkt = spanne < 4 * ids.size() + 1024;
        if (m_direkt) {
            m_kleinste = kleinste;
            m_positionen.assign(spanne + 1, leer);
        } else {
            std::size_t groesse = 16;
            while (groesse < ids.size() * 2) groesse *= 2;
            m_ids.assign(groesse, 0);
            m_positionen.assign(groesse, leer);
        }
        for (std::size_t i = 0; i < ids.size(); ++i) {
            std::size_t p = platz(ids[i]);
            if (m_positionen[p] == leer) {
                m_positionen[p] = static_cast<std::uint32_t>(i);
                if (!m_direkt) m_ids[p] = ids[i];
            }
        }
    }

    // Inlined where it is called in loops over many links; the hashed case
    // stays a call.
    [[gnu::always_inline]] std::optional<std::uint32_t> finden(std::int64_t id) const {
        if (m_direkt) {
            std::uint64_t i = static_cast<std::uint64_t>(id) - static_cast<std::uint64_t>(m_kleinste);
            if (i >= m_positionen.size() || m_positionen[i] == leer) return std::nullopt;
            return m_positionen[i];
        }
        return gestreut_finden(id);
    }

private:
    [[gnu::noinline]] std::optional<std::uint32_t> gestreut_finden(std::int64_t id) const {
        if (m_positionen.empty()) return std::nullopt;
        std::uint32_t p = m_positionen[platz(id)];
        if (p == leer) return std::nullopt;
        return p;
    }

    // Direct: the slot of the id. Hashed: the slot that holds the id, or the
    // empty slot where it belongs.
    std::size_t platz(std::int64_t id) const {
        if (m_direkt) return static_cast<std::uint64_t>(id) - static_cast<std::uint64_t>(m_kleinste);
        std::size_t maske = m_positionen.size() - 1;
        std::size_t i = streuen(static_cast<std::uint64_t>(id)) & maske;
        while (m_positionen[i] != leer && m_ids[i] != id) i = (i + 1) & maske;
        return i;
    }

    static std::size_t streuen(std::uint64_t x) {
        x ^= x >> 33;
        x *= 0xff51afd7ed558ccdULL;
        x ^= x >> 33;
        return static_cast<std::size_t>(x);
    }

    bool m_direkt = true;
    std::int64_t m_kleinste = 0;
    std::vector<std::int64_t> m_ids;
    std::vector<std::uint32_t> m_positionen;
};
