#pragma once
// Links between numbered nodes grouped by one end (compressed rows): the
// other ends of the links of node k are nachbar[anfang[k] .. anfang[k + 1]),
// in the order of the links. One allocation per direction, however many
// tasks a project has.
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

struct Nachbarschaft {
    std::vector<std::uint32_t> anfang;
    std::vector<std::uint32_t> nachbar;

    std::span<const std::uint32_t> von(std::size_t k) const {
        return {nachbar.data() + anfang[k], anfang[k + 1] - anfang[k]};
    }
    std::size_t anzahl(std::size_t k) const { return anfang[k + 1] - anfang[k]; }
    bool leer(std::size_t k) const { return anfang[k] == anfang[k + 1]; }

    // Per node: 1 when it is reachable from one of `anker` along these links,
    // the anchors included (an explicit stack, so any chain length works).
    std::vector<char> erreichbar_von(const std::vector<std::uint32_t>& anker) const;
};

// Groups the links (predecessor, successor) by predecessor (`nach_vorgaenger`:
// the successors of each node) or by successor (the predecessors of each node).
Nachbarschaft nachbarschaft_gruppieren(std::size_t knoten,
                                       const std::vector<std::pair<std::uint32_t, std::uint32_t>>& kanten,
                                       bool nach_vorgaenger);
