/*
 * Compares the current plan with a stored baseline kept in projekt.baseline["vorgaenge"], a map
 * from task key to entry object. BaselineSicht indexes that map once in its constructor and keeps
 * pointers into the project's JSON, so the project must outlive the view and its baseline must not
 * be replaced while the view is in use. A query runs from task to key to entry to a
 * Baselineabweichung. abweichungen_ermitteln collects the deviating tasks, and ampel_fuer rates
 * the largest end deviation among them. The free functions build a fresh Terminrechner and view
 * per call, while baseline_neu_setzen recomputes the network plan and rebuilds the baseline from
 * scratch.
 */
#include "controlling/baseline.h"

#include "core/ganzzahlrechnung.h"
#include "core/konvertierung.h"
#include "core/netzplan.h"
#include "core/projekt.h"
#include "core/vorgang_abfragen.h"
#include "core/vorgangstermine.h"

// The id wins whenever the task has one. Tasks without an id share a key when their names match
// after trimming and lower-casing, so "  Bau " and "bau" both become "name:bau".
std::string baseline_vorgangsschluessel(const Vorgangssatz& vorgang) {
    if (Id id = get_vorgang_id(vorgang)) return "id:" + std::to_string(*id);
    return "name:" + klein_getrimmt(text_oder_leer(vorgang, "name"));
}

// The index holds raw pointers into projekt.baseline and stays valid only while that JSON is left
// unchanged. A missing or non-object "vorgaenge" leaves the index empty, so vorhanden() returns
// false.
BaselineSicht::BaselineSicht(const Projekt& projekt, const Terminrechner& termine)
    : m_projekt(projekt), m_termine(termine) {
    auto it = projekt.baseline.find("vorgaenge");
    if (it == projekt.baseline.end() || !it->is_object()) return;
    m_eintraege.reserve(it->size());
    for (auto e = it->begin(); e != it->end(); ++e) m_eintraege.emplace(e.key(), &e.value());
}

const Json* BaselineSicht::daten_fuer_vorgang(const Vorgangssatz& vorgang) const {
    auto it = m_eintraege.find(baseline_vorgangsschluessel(vorgang));
    // The second lookup finds an entry that a task with an id was stored under by name, for
    // example one saved before the task got its id. For a task without an id, both lookups use the
    // same key.
    if (it == m_eintraege.end())
        it = m_eintraege.find("name:" + klein_getrimmt(text_oder_leer(vorgang, "name")));
    return it == m_eintraege.end() ? nullptr : it->second;
}

std::optional<Baselineabweichung> BaselineSicht::abweichung_fuer_vorgang(const Vorgangssatz& vorgang) const {
    const Json* eintrag = daten_fuer_vorgang(vorgang);
    if (!eintrag || !eintrag->is_object() || eintrag->empty()) return std::nullopt;
    Baselineabweichung a;
    a.aktueller_start = m_termine.effektiver_start(vorgang);
    const std::int64_t aktuelle_dauer = ganzzahl_oder_null(vorgang, "dauer");
    // Values of a loaded file that do not convert, or that no deviation can
    // be computed with (a sum or difference beyond 64 bits), make the entry
    // unusable rather than every list refresh and check fail on it.
    try {
        // The current end is the effective start plus the current duration: start 10 and dauer 5
        // give 15.
        a.aktuelles_ende = summe(a.aktueller_start, aktuelle_dauer);
        // The baseline start prefers the stored effective start, then the entered start. If
        // neither is stored, the current start is used, which makes startabweichung 0.
        if (eintrag->contains("effektiver_start")) a.baseline_start = ganzzahl(eintrag->at("effektiver_start"));
        else if (eintrag->contains("start")) a.baseline_start = ganzzahl(eintrag->at("start"));
        else a.baseline_start = a.aktueller_start;
        // Without "ende", the end is the baseline start plus the stored "dauer", which counts as 0
        // when it is missing.
        if (eintrag->contains("ende")) a.baseline_ende = ganzzahl(eintrag->at("ende"));
        else a.baseline_ende = summe(a.baseline_start, ganzzahl_oder_null(*eintrag, "dauer"));
        // A positive value means later than the baseline: current start 12 against baseline start
        // 10 gives +2.
        a.startabweichung = differenz(a.aktueller_start, a.baseline_start);
        a.endabweichung = differenz(a.aktuelles_ende, a.baseline_ende);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return a;
}

std::vector<Abweichung> BaselineSicht::abweichungen_ermitteln() const {
    std::vector<Abweichung> liste;
    if (!vorhanden()) return liste;
    for (const Vorgangssatz& v : m_projekt.vorgaenge) {
        auto a = abweichung_fuer_vorgang(v);
        // Only tasks with a usable entry and a non-zero start or end deviation are listed, in task
        // list order. An entry whose values do not convert is skipped silently.
        if (a && (a->startabweichung != 0 || a->endabweichung != 0))
            liste.push_back({text_oder_leer(v, "name"), *a});
    }
    return liste;
}

namespace {
// Thresholds on the end deviation: 0 or less is green, 1 or 2 is yellow, above 2 is red. So 2
// gives "gelb" and 3 gives "rot".
Ampelbewertung bewertung(std::int64_t endabweichung) {
    if (endabweichung <= 0) return {"gruen", "GRÜN", "im Plan oder früher"};
    if (endabweichung <= 2) return {"gelb", "GELB", "leichte Verzögerung"};
    return {"rot", "ROT", "deutliche Verzögerung"};
}
}  // namespace

BaselineAmpel BaselineSicht::ampel_projektstatus() const { return ampel_fuer(abweichungen_ermitteln()); }

BaselineAmpel BaselineSicht::ampel_fuer(const std::vector<Abweichung>& liste) const {
    // Without an indexed entry the light is grey, whatever list was passed in.
    if (!vorhanden()) return {"grau", "GRAU", "Keine Baseline vorhanden", 0, 0};
    if (liste.empty()) return {"gruen", "GRÜN", "Projekt liegt gemäß Baseline im Plan", 0, 0};
    // The maximum starts from the first element rather than from 0. A list holding only early ends
    // therefore reports a negative maximum, for example -3, and still rates green.
    std::int64_t groesste = liste.front().werte.endabweichung;
    for (const Abweichung& a : liste) groesste = std::max(groesste, a.werte.endabweichung);
    Ampelbewertung b = bewertung(groesste);
    // The count includes tasks that deviate only at their start, so a yellow or red light can come
    // with more deviations than late ends.
    return {b.status, b.symbol, b.text, groesste, static_cast<std::int64_t>(liste.size())};
}

Ampelbewertung baseline_ampel_fuer_abweichung(const Json& endabweichung) {
    std::int64_t wert = 0;
    try {
        // A value that does not convert falls back to 0 and rates green.
        wert = ganzzahl(endabweichung);
    } catch (const std::exception&) {
        wert = 0;
    }
    return bewertung(wert);
}

// The returned pointer points into projekt.baseline, so it outlives the temporary view. For many
// tasks, one shared BaselineSicht avoids rebuilding the calendar and the index on every call.
const Json* baseline_daten_fuer_vorgang(const Projekt& projekt, const Vorgangssatz& vorgang) {
    Terminrechner termine(projekt);
    return BaselineSicht(projekt, termine).daten_fuer_vorgang(vorgang);
}

std::optional<Baselineabweichung> baseline_abweichung_fuer_vorgang(const Projekt& projekt, const Vorgangssatz& vorgang) {
    Terminrechner termine(projekt);
    return BaselineSicht(projekt, termine).abweichung_fuer_vorgang(vorgang);
}

std::vector<Abweichung> baseline_abweichungen_ermitteln(const Projekt& projekt) {
    Terminrechner termine(projekt);
    return BaselineSicht(projekt, termine).abweichungen_ermitteln();
}

BaselineAmpel baseline_ampel_projektstatus(const Projekt& projekt) {
    Terminrechner termine(projekt);
    return BaselineSicht(projekt, termine).ampel_projektstatus();
}

// Reads the JSON directly and gives the same answer as BaselineSicht::vorhanden() without building
// an index.
bool baseline_vorhanden(const Projekt& projekt) {
    auto it = projekt.baseline.find("vorgaenge");
    return it != projekt.baseline.end() && it->is_object() && !it->empty();
}

void baseline_neu_setzen(Projekt& projekt, const std::string& erstellt_am) {
    // The network plan is stored first so that the Terminrechner below, which is handed a pointer
    // to it, reads freshly computed effective starts.
    projekt.netzplan_werte = netzplan_berechnen(projekt);
    Terminrechner termine(projekt, &projekt.netzplan_werte);
    // Entries in the order of first appearance of their keys; a repeated key
    // takes the later task's values.
    std::vector<std::pair<std::string, Json>> liste;
    // Maps each key to its index in liste. This keeps first-appearance order while a duplicate key
    // overwrites the earlier entry in place.
    std::unordered_map<std::string, std::size_t> platz;
    for (const Vorgangssatz& v : projekt.vorgaenge) {
        Json eintrag = Json::object();
        Id id = get_vorgang_id(v);
        // A task without an id is stored with a null id and is keyed by its name.
        eintrag["id"] = id ? Json(*id) : Json(nullptr);
        eintrag["name"] = text_oder_leer(v, "name");
        eintrag["start"] = ganzzahl_oder_null(v, "start");
        std::int64_t effektiv = termine.effektiver_start(v);
        std::int64_t dauer = ganzzahl_oder_null(v, "dauer");
        eintrag["effektiver_start"] = effektiv;
        eintrag["dauer"] = dauer;
        // The stored end equals effective start plus duration. This is the value
        // abweichung_fuer_vorgang later reads as baseline_ende.
        eintrag["ende"] = summe(effektiv, dauer);
        std::string schluessel = baseline_vorgangsschluessel(v);
        // For tasks with ids 4, 7, 4, the list ends up as [id:4, id:7], and id:4 holds the third
        // task's values.
        auto [it, neu] = platz.emplace(schluessel, liste.size());
        if (neu) liste.emplace_back(std::move(schluessel), std::move(eintrag));
        else liste[it->second].second = std::move(eintrag);
    }
    Json eintraege = Json::object();
    // Keys are unique by construction, so each entry is added exactly once, in the order of liste.
    for (auto& [schluessel, eintrag] : liste) json_anhaengen_neu(eintraege, std::move(schluessel), std::move(eintrag));
    Json baseline = Json::object();
    baseline["erstellt_am"] = erstellt_am;
    baseline["vorgaenge"] = std::move(eintraege);
    // The baseline is assigned only after every entry is built. If anything above throws, the old
    // baseline stays, although netzplan_werte has already been replaced.
    projekt.baseline = std::move(baseline);
}
