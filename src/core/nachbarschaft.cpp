/*
 * Groups links per node in two counting passes: the count of each node's links becomes its start
 * offset, and each link then fills its node's next free slot, so every group keeps link order.
 * erreichbar_von walks these groups depth-first.
 */
#include "core/nachbarschaft.h"

Nachbarschaft nachbarschaft_gruppieren(std::size_t knoten,
                                       const std::vector<std::pair<std::uint32_t, std::uint32_t>>& kanten,
                                       bool nach_vorgaenger) {
    Nachbarschaft n;
    n.anfang.assign(knoten + 1, 0);
    // Counts go one slot ahead. With 3 nodes and links (0,1),(0,2),(2,1) grouped by predecessor,
    // the counts [0,2,0,1] become the offsets [0,2,2,3].
    for (const auto& [vor, nach] : kanten) ++n.anfang[(nach_vorgaenger ? vor : nach) + 1];
    for (std::size_t k = 0; k < knoten; ++k) n.anfang[k + 1] += n.anfang[k];
    n.nachbar.resize(kanten.size());
    std::vector<std::uint32_t> frei(n.anfang.begin(), n.anfang.end() - 1);
    for (const auto& [vor, nach] : kanten) {
        if (nach_vorgaenger) n.nachbar[frei[vor]++] = nach;
        else n.nachbar[frei[nach]++] = vor;
    }
    return n;
}

std::vector<char> Nachbarschaft::erreichbar_von(const std::vector<std::uint32_t>& anker) const {
    std::vector<char> besucht(anfang.size() - 1, 0);
    std::vector<std::uint32_t> stapel(anker.begin(), anker.end());
    while (!stapel.empty()) {
        std::uint32_t k = stapel.back();
        stapel.pop_back();
        // A node pushed more than once is expanded only the first time.
        if (besucht[k]) continue;
        besucht[k] = 1;
        for (std::uint32_t m : von(k))
            if (!besucht[m]) stapel.push_back(m);
    }
    return besucht;
}
