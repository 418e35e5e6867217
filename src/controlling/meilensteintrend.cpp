/*
 * Collects the milestones of the stored plan, meaning tasks with duration 0 and a non-blank name,
 * together with their forecast end dates. It then builds the snapshot record from them and words
 * the confirmation text. A name-to-position map keeps first-appearance order, while a later task
 * with the same name overwrites the date.
 */
#include "controlling/meilensteintrend.h"

#include <unordered_map>

#include "core/konvertierung.h"
#include "core/projekt.h"
#include "core/vorgangstermine.h"

Meilensteindaten mta_meilenstein_daten_ermitteln(const Projekt& projekt) {
    Meilensteindaten daten;
    std::unordered_map<std::string, std::size_t> platz;
    Terminrechner termine(projekt);
    for (const Vorgangssatz& v : projekt.vorgaenge) {
        // A duration that does not convert is not caught here, so it aborts the whole collection.
        if (ganzzahl_oder_null(v, "dauer") != 0) continue;
        std::string name = trimmen(text_oder_leer(v, "name"));
        if (name.empty()) continue;
        std::string datum = termine.vorgangsdaten(v).enddatum;
        // "-" is the date text for a task that has no date.
        if (datum.empty() || datum == "-") continue;
        // For tasks A, B, A, the result is [A, B], and A carries the date of the third task.
        auto [it, neu] = platz.emplace(name, daten.size());
        if (neu) daten.emplace_back(std::move(name), std::move(datum));
        else daten[it->second].second = std::move(datum);
    }
    return daten;
}

Json mta_snapshot_erzeugen(const Meilensteindaten& meilensteine, const std::string& datum) {
    Json karte = Json::object();
    // Names are unique after collection, so every milestone appears exactly once in the snapshot.
    for (const auto& [name, tag] : meilensteine) json_anhaengen_neu(karte, name, tag);
    Json snapshot = Json::object();
    snapshot["datum"] = datum;
    snapshot["meilensteine"] = std::move(karte);
    return snapshot;
}

std::string mta_snapshot_bestaetigung(const std::string& datum, std::size_t anzahl_meilensteine) {
    return "MTA-Snapshot wurde gespeichert.\n\nStichtag: " + datum + "\nMeilensteine: " +
           std::to_string(anzahl_meilensteine) +
           "\n\nBitte Projektdatei speichern, um den Snapshot dauerhaft zu sichern.";
}
