/*
 * Derives the figures the report prints from the project. projektkennzahlen_ermitteln counts
 * tasks, milestones and distinct resource names and takes the duration from the network plan that
 * the critical-path call stores. ressourcenanalyse_ermitteln groups every booking by trimmed
 * resource name and gathers the earliest start and latest end from a Terminrechner.
 * projektstatus_ermitteln spans the tasks' calendar dates and places today within that span.
 */
#include "reports/kennzahlen.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "controlling/ressourcen.h"
#include "core/konvertierung.h"
#include "core/netzplan.h"
#include "core/projekt.h"
#include "core/vorgangstermine.h"

Kennzahlen projektkennzahlen_ermitteln(Projekt& projekt) {
    Kennzahlen k;
    // Computes and stores the plan that the duration below reads.
    k.kritische_vorgaenge = kritischer_pfad_namen(projekt);
    k.anzahl_kritische_vorgaenge = static_cast<std::int64_t>(k.kritische_vorgaenge.size());

    k.anzahl_vorgaenge = static_cast<std::int64_t>(projekt.vorgaenge.size());
    std::unordered_set<std::string> ressourcen;
    for (const Vorgangssatz& v : projekt.vorgaenge) {
        // Each task whose dauer is 0 counts as a milestone.
        if (ganzzahl_oder_null(v, "dauer") == 0) ++k.anzahl_meilensteine;
        // Names are trimmed before they enter the set, so " Anna" and "Anna" count as one
        // resource; unlike the analysis below, an entry that trims to empty is counted here too.
        for (const Json& eintrag : ressourcen_eintraege(v)) ressourcen.insert(trimmen(als_text(eintrag)));
    }
    k.anzahl_ressourcen = static_cast<std::int64_t>(ressourcen.size());
    // The maximum with the initial 0 keeps the duration from going negative; without plan values
    // it stays 0.
    if (!projekt.netzplan_werte.empty()) k.projektdauer = std::max(k.projektdauer, projekt.netzplan_werte.projektdauer());
    return k;
}

Ressourcenanalyse ressourcenanalyse_ermitteln(const Projekt& projekt, const Terminrechner& termine) {
    Ressourcenanalyse analyse;
    std::unordered_map<std::string, std::size_t> index;
    for (const Vorgangssatz& v : projekt.vorgaenge) {
        const std::string name = trimmen(text_oder_leer(v, "name"));
        const std::int64_t dauer = ganzzahl_oder_null(v, "dauer");
        const Json& eintraege = ressourcen_eintraege(v);
        const Kalenderdaten daten = termine.vorgangsdaten(v);
        // Both texts are read before either date changes: a task without
        // dates ("-") leaves both fields of its resources as they are.
        const std::optional<QDate> start = datum_lesen(daten.startdatum);
        const std::optional<QDate> ende = datum_lesen(daten.enddatum);

        for (const Json& eintrag : eintraege) {
            std::string ressource = trimmen(als_text(eintrag));
            if (ressource.empty()) continue;
            // emplace returns the existing position for a known name, so the vector keeps
            // first-occurrence order while lookup goes by name: tasks booking B, A, B give [B, A],
            // with B at position 0 and two bookings.
            auto [it, neu] = index.emplace(ressource, analyse.size());
            if (neu) analyse.emplace_back(std::move(ressource), Ressourceneinsatz{});
            Ressourceneinsatz& r = analyse[it->second].second;
            ++r.anzahl_vorgaenge;
            // Negative durations add nothing: dauer -2 adds 0, dauer 3 adds 3.
            r.arbeitstage += std::max<std::int64_t>(0, dauer);
            r.vorgaenge.push_back(name);
            // Only a task with both dates moves the span, and the earliest start and the latest
            // end may come from different tasks.
            if (start && ende) {
                if (!r.erster_start || *start < *r.erster_start) r.erster_start = start;
                if (!r.letztes_ende || *ende > *r.letztes_ende) r.letztes_ende = ende;
            }
        }
    }
    return analyse;
}

Ressourcenanalyse ressourcenanalyse_ermitteln(const Projekt& projekt) {
    // Builds the calculator from this same project, so the requirement that termine belongs to
    // projekt holds by construction.
    return ressourcenanalyse_ermitteln(projekt, Terminrechner(projekt));
}

Projektstatus projektstatus_ermitteln(const std::vector<Kalenderdaten>& daten, const QDate& heute) {
    std::optional<QDate> start, ende;
    for (const Kalenderdaten& d : daten) {
        std::optional<QDate> s = datum_lesen(d.startdatum);
        // A task without a readable start is skipped entirely, its end included; one with a start
        // but no readable end still moves the start.
        if (!s) continue;
        if (!start || *s < *start) start = s;
        std::optional<QDate> e = datum_lesen(d.enddatum);
        if (!e) continue;
        if (!ende || *e > *ende) ende = e;
    }
    // Both bounds are needed: if every end date fails to read, the status is not computable even
    // though starts exist, and both date texts stay "-".
    if (!start || !ende) return {"Projektstatus nicht berechenbar"};
    Projektstatus p;
    // The comparisons are strict, so today on the start day or the end day counts as running.
    if (heute < *start)
        p.status = "Projekt noch nicht gestartet";
    else if (heute > *ende)
        p.status = "Projekt abgeschlossen";
    else
        p.status = "Projekt läuft";
    p.start_text = datum_text(*start);
    p.ende_text = datum_text(*ende);
    return p;
}
