/*
 * Reads ids out of task and link records and answers name, id and position lookups by linear scans
 * over the project's lists. hat_pfad builds a sorted edge list on each call and walks it depth
 * first. zyklus_entsteht reduces the cycle test to one such walk.
 */
#include "core/vorgang_abfragen.h"

#include <algorithm>
#include <limits>
#include <unordered_set>

#include "core/konvertierung.h"
#include "core/projekt.h"

Id id_aus_wert(const Json& wert) {
    switch (wert.type()) {
    case Json::value_t::number_integer:
        return wert.get<std::int64_t>();
    case Json::value_t::number_unsigned: {
        auto u = wert.get<std::uint64_t>();
        // An unsigned value above the int64 maximum gives no id instead of a wrapped negative one.
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
        return static_cast<std::int64_t>(u);
    }
    case Json::value_t::boolean:
        return wert.get<bool>() ? 1 : 0;
    default:
        return std::nullopt;
    }
}

namespace {
// A missing field, a null pointer here, gives no id.
Id id_des_felds(const Json* wert) { return wert ? id_aus_wert(*wert) : std::nullopt; }
}  // namespace

Id get_vorgang_id(const Vorgangssatz& vorgang) { return id_des_felds(vorgang.feld(Vorgangsschluessel::id)); }

std::optional<std::pair<std::int64_t, std::int64_t>> get_abhaengigkeit_ids(const Abhaengigkeitssatz& abhaengigkeit) {
    Id vor = id_des_felds(abhaengigkeit.feld(Abhaengigkeitsschluessel::vorgaenger_id));
    Id nach = id_des_felds(abhaengigkeit.feld(Abhaengigkeitsschluessel::nachfolger_id));
    if (!vor || !nach) return std::nullopt;
    return std::make_pair(*vor, *nach);
}

Abhaengigkeitssatz neue_abhaengigkeit(std::int64_t vorgaenger_id, std::int64_t nachfolger_id) {
    Abhaengigkeitssatz a;
    a.setzen(Abhaengigkeitsschluessel::vorgaenger_id, vorgaenger_id);
    a.setzen(Abhaengigkeitsschluessel::nachfolger_id, nachfolger_id);
    return a;
}

Id vorgang_id_nach_name(const Projekt& projekt, const std::string& name) {
    for (const Vorgangssatz& v : projekt.vorgaenge)
        if (text_oder_leer(v, "name") == name) return get_vorgang_id(v);
    return std::nullopt;
}

std::vector<std::string> vorgaenger_namen_ermitteln(const Projekt& projekt, Id vorgang_id) {
    std::vector<std::string> namen;
    if (!vorgang_id) return namen;
    for (const Abhaengigkeitssatz& a : projekt.abhaengigkeiten) {
        auto ids = get_abhaengigkeit_ids(a);
        // For each link into the task, every task holding the predecessor id adds its name, so a
        // shared id or a link stored twice repeats names. The work grows with links times tasks.
        if (!ids || ids->second != *vorgang_id) continue;
        for (const Vorgangssatz& v : projekt.vorgaenge)
            if (get_vorgang_id(v) == ids->first) namen.push_back(text_oder_leer(v, "name"));
    }
    return namen;
}

std::optional<std::size_t> vorgang_index_nach_id(const Projekt& projekt, Id vorgang_id) {
    if (!vorgang_id) return std::nullopt;
    for (std::size_t i = 0; i < projekt.vorgaenge.size(); ++i)
        if (get_vorgang_id(projekt.vorgaenge[i]) == vorgang_id) return i;
    return std::nullopt;
}

void standard_abhaengigkeiten_erzeugen(Projekt& projekt) {
    projekt.abhaengigkeiten.clear();
    // Writing i + 1 < size keeps an empty list from wrapping the unsigned bound. A pair where
    // either task lacks an id is skipped, leaving a gap: ids 4, none, 9 give no link at all.
    for (std::size_t i = 0; i + 1 < projekt.vorgaenge.size(); ++i) {
        Id a = get_vorgang_id(projekt.vorgaenge[i]);
        Id b = get_vorgang_id(projekt.vorgaenge[i + 1]);
        if (a && b) projekt.abhaengigkeiten.push_back(neue_abhaengigkeit(*a, *b));
    }
}

bool hat_pfad(const Projekt& projekt, std::int64_t start_id, std::int64_t ziel_id) {
    // Equal ids count as a path before any link is read.
    if (start_id == ziel_id) return true;
    // Adjacency lists: the links sorted by predecessor, so that the successors
    // of one id form one run found by binary search.
    std::vector<std::pair<std::int64_t, std::int64_t>> kanten;
    kanten.reserve(projekt.abhaengigkeiten.size());
    for (const Abhaengigkeitssatz& a : projekt.abhaengigkeiten)
        if (auto ids = get_abhaengigkeit_ids(a)) kanten.push_back(*ids);
    std::sort(kanten.begin(), kanten.end());

    std::unordered_set<std::int64_t> besuchte_ids;
    std::vector<std::int64_t> stapel{start_id};
    while (!stapel.empty()) {
        std::int64_t id = stapel.back();
        stapel.pop_back();
        // The target is tested on popping, before the visited check, so it is found even if
        // reached again.
        if (id == ziel_id) return true;
        if (!besuchte_ids.insert(id).second) continue;
        // Pairing id with the smallest int64 makes lower_bound land on the first edge whose
        // predecessor is id; the loop then takes that whole run.
        auto it = std::lower_bound(kanten.begin(), kanten.end(),
                                   std::make_pair(id, std::numeric_limits<std::int64_t>::min()));
        for (; it != kanten.end() && it->first == id; ++it) stapel.push_back(it->second);
    }
    return false;
}

bool zyklus_entsteht(const Projekt& projekt, Id vorgaenger_id, Id nachfolger_id) {
    // A missing end counts as a cycle, so callers reject such a link.
    if (!vorgaenger_id || !nachfolger_id) return true;
    // The new link closes a cycle exactly when its successor already reaches its predecessor;
    // equal ids return true through hat_pfad's first check.
    return hat_pfad(projekt, *nachfolger_id, *vorgaenger_id);
}
