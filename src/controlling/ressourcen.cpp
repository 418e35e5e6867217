/*
 * Collects resource names from the tasks' `ressourcen` lists and capacity factors from the
 * project's capacity map, and counts bookings per resource and calendar position. The histogram
 * walks each task's calendar span day by day and keeps the working days that the Terminrechner can
 * place. The overload check builds a fresh histogram, sorts each resource's days and compares each
 * day's count with that resource's capacity. The two-argument forms let a caller reuse one
 * Terminrechner; the one-argument forms build their own from the project.
 */
#include "controlling/ressourcen.h"

#include <algorithm>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "core/konvertierung.h"
#include "core/projekt.h"
#include "core/vorgangstermine.h"

const Json& ressourcen_eintraege(const Vorgangssatz& vorgang) {
    // A function-local static, so the returned reference stays valid for the whole program run
    // whatever the task holds.
    static const Json keine = Json::array();
    const Json* eintraege = vorgang.feld(Vorgangsschluessel::ressourcen);
    return eintraege && eintraege->is_array() ? *eintraege : keine;
}

std::string ressourcen_verbunden(const Vorgangssatz& vorgang) {
    const Json& eintraege = ressourcen_eintraege(vorgang);
    std::string text;
    // Entries are converted but not trimmed: [" A", "B"] gives " A, B".
    for (std::size_t i = 0; i < eintraege.size(); ++i) {
        if (i > 0) text += ", ";
        text += als_text(eintraege[i]);
    }
    return text;
}

const Ressourcenlast* Histogramm::finden(std::string_view ressource) const {
    for (const Ressourcenlast& r : ressourcen)
        if (r.ressource == ressource) return &r;
    return nullptr;
}

std::int64_t Histogramm::last(std::string_view ressource, std::int64_t position) const {
    const Ressourcenlast* r = finden(ressource);
    if (!r) return 0;
    // Returns the first match; in a histogram built below, each position occurs once per resource.
    for (const auto& [p, anzahl] : r->tage)
        if (p == position) return anzahl;
    return 0;
}

std::vector<std::string> ressourcen_liste_ermitteln(const Projekt& projekt) {
    // The set removes duplicates and sorts. Trimming first makes " A" and "A" one name, and names
    // that are blank after trimming are dropped.
    std::set<std::string> namen;
    for (const Vorgangssatz& v : projekt.vorgaenge)
        for (const Json& eintrag : ressourcen_eintraege(v))
            if (std::string name = trimmen(als_text(eintrag)); !name.empty()) namen.insert(std::move(name));
    return {namen.begin(), namen.end()};
}

double ressourcen_kapazitaet_fuer(const Projekt& projekt, std::string_view ressourcen_name) {
    const Json& karte = projekt.ressourcen_kapazitaeten;
    // A map that is not an object gives every resource the factor 1.0.
    if (!karte.is_object()) return 1.0;
    auto it = karte.find(std::string(ressourcen_name));
    if (it == karte.end()) return 1.0;
    // Any exception from the conversion falls back to 1.0 instead of reaching the caller.
    try {
        return dezimalzahl(*it);
    } catch (const std::exception&) {
        return 1.0;
    }
}

void ressourcen_kapazitaeten_initialisieren(Projekt& projekt) {
    Json& karte = projekt.ressourcen_kapazitaeten;
    // A missing (null) map becomes an empty object and gets its defaults. A map of any other
    // non-object type is left alone and gets none.
    if (karte.is_null()) karte = Json::object();
    if (!karte.is_object()) return;
    // The existing keys are collected once, so each name is checked by a hash lookup.
    std::unordered_set<std::string> vorhanden;
    for (auto it = karte.begin(); it != karte.end(); ++it) vorhanden.insert(it.key());
    for (std::string& name : ressourcen_liste_ermitteln(projekt))
        if (!vorhanden.contains(name)) json_anhaengen_neu(karte, std::move(name), 1.0);
}

Histogramm ressourcen_histogramm_berechnen(const Projekt& projekt, const Terminrechner& termine) {
    Histogramm histogramm;
    // Per resource (same index as histogramm.ressourcen): position -> index
    // into its `tage`.
    std::unordered_map<std::string, std::size_t> ressource_index;
    std::vector<std::unordered_map<std::int64_t, std::size_t>> tag_index;
    const Arbeitskalender& kalender = termine.kalender();

    // Keeps histogramm.ressourcen and tag_index at the same indices: a new name adds an empty load
    // and an empty position map together.
    auto ressource_holen = [&](const std::string& name) {
        auto [it, neu] = ressource_index.emplace(name, histogramm.ressourcen.size());
        if (neu) {
            histogramm.ressourcen.push_back({name, {}});
            tag_index.emplace_back();
        }
        return it->second;
    };

    std::vector<std::string> namen;
    std::vector<std::size_t> indizes;
    for (const Vorgangssatz& v : projekt.vorgaenge) {
        // Outside the per-task guard: a `dauer` that does not convert ends
        // the whole computation.
        std::int64_t dauer = ganzzahl_oder_null(v, "dauer");
        if (dauer <= 0) continue;
        try {
            Kalenderspanne spanne = termine.kalenderspanne(v);
            // A span lacking either date books nothing.
            if (!spanne.startdatum || !spanne.enddatum) continue;
            namen.clear();
            for (const Json& eintrag : ressourcen_eintraege(v))
                if (std::string name = trimmen(als_text(eintrag)); !name.empty()) namen.push_back(std::move(name));
            // Duplicates in one task's list are kept, so a name listed twice books 2 per working
            // day.
            if (namen.empty()) continue;
            // Resources enter the histogram with their first booking.
            indizes.clear();
            const std::int64_t erster = spanne.startdatum->toJulianDay();
            const std::int64_t letzter = spanne.enddatum->toJulianDay();
            // Walks every calendar day from start to end, inclusive. For example, 9 days
            // containing 2 non-working days book 7 times per resource.
            for (std::int64_t jd = erster; jd <= letzter; ++jd) {
                QDate tag = QDate::fromJulianDay(jd);
                if (!kalender.ist_arbeitstag(tag)) continue;
                auto position = termine.position_fuer_datum(tag);
                if (!position) continue;
                // Names are resolved only at the first placed day, so a task with no placeable
                // working day adds no resource.
                if (indizes.empty())
                    for (const std::string& name : namen) indizes.push_back(ressource_holen(name));
                for (std::size_t r : indizes) {
                    auto& tage = histogramm.ressourcen[r].tage;
                    // The first booking of a position appends (position, 1); later ones raise its
                    // count. Two tasks on one day give (p, 2).
                    auto [it, neu] = tag_index[r].emplace(*position, tage.size());
                    if (neu) tage.emplace_back(*position, 1);
                    else ++tage[it->second].second;
                }
            }
        } catch (const std::exception&) {
            // The bookings made so far stay; the next task goes on.
        }
    }
    return histogramm;
}

Histogramm ressourcen_histogramm_berechnen(const Projekt& projekt) {
    Terminrechner termine(projekt);
    return ressourcen_histogramm_berechnen(projekt, termine);
}

std::vector<Ueberlastung> ressourcen_ueberlastungen_ermitteln(const Projekt& projekt,
                                                             const Terminrechner& termine) {
    std::vector<Ueberlastung> liste;
    // A local histogram, so sorting its days affects only this call.
    Histogramm histogramm = ressourcen_histogramm_berechnen(projekt, termine);
    for (Ressourcenlast& r : histogramm.ressourcen) {
        const double kapazitaet = ressourcen_kapazitaet_fuer(projekt, r.ressource);
        // Sorting the pairs orders the days by position; positions are unique, so the counts never
        // decide the order.
        std::sort(r.tage.begin(), r.tage.end());
        for (const auto& [position, last] : r.tage) {
            const double belegung = static_cast<double>(last);
            // Only a strictly greater load counts: 2 bookings against 1.0 is reported, 1 against
            // 1.0 or 1.5 is not. A NaN capacity never reports.
            if (!(belegung > kapazitaet)) continue;
            std::optional<QDate> datum;
            // The date is the project start plus the position in days. Without a project start, or
            // when that addition throws, the label falls back to "Position n".
            if (termine.projektstart()) {
                try {
                    datum = datum_plus_tage(*termine.projektstart(), position);
                } catch (const std::exception&) {
                }
            }
            liste.push_back({r.ressource, datum ? datum_text(*datum) : "Position " + std::to_string(position),
                             belegung, kapazitaet});
        }
    }
    return liste;
}

std::vector<Ueberlastung> ressourcen_ueberlastungen_ermitteln(const Projekt& projekt) {
    Terminrechner termine(projekt);
    return ressourcen_ueberlastungen_ermitteln(projekt, termine);
}
