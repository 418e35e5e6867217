#pragma once
// The baseline: a frozen planning state per task, the deviations of the
// current plan from it and their traffic-light ratings.
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/datensatz.h"

struct Projekt;
class Terminrechner;

struct Baselineabweichung {
    std::int64_t baseline_start = 0;
    std::int64_t baseline_ende = 0;
    std::int64_t aktueller_start = 0;
    std::int64_t aktuelles_ende = 0;
    std::int64_t startabweichung = 0;
    std::int64_t endabweichung = 0;
};

// A task whose start or end deviates from its baseline entry.
struct Abweichung {
    std::string name;
    Baselineabweichung werte;
};

struct Ampelbewertung {
    std::string status;  // "gruen", "gelb", "rot"
    std::string symbol;  // "GRÜN", "GELB", "ROT"
    std::string text;
};

struct BaselineAmpel {
    std::string status;  // also "grau" without a baseline
    std::string symbol;
    std::string text;
    std::int64_t max_endabweichung = 0;
    std::int64_t anzahl_abweichungen = 0;
};

// "id:<id>" for a task with id, else "name:<trimmed lower-case name>".
std::string baseline_vorgangsschluessel(const Vorgangssatz& vorgang);

// Answers the baseline queries of many tasks: the entries are indexed once.
// `termine` gives the current effective starts (the stored plan).
class BaselineSicht {
public:
    BaselineSicht(const Projekt& projekt, const Terminrechner& termine);

    // A baseline exists when its task map holds at least one entry.
    bool vorhanden() const { return !m_eintraege.empty(); }
    // The stored entry of the task (by its key, then by its "name:" key), or nullptr.
    const Json* daten_fuer_vorgang(const Vorgangssatz& vorgang) const;
    // Nothing without a usable entry: an entry that is empty, no map, or
    // holds a value that does not convert to a whole number counts as none.
    std::optional<Baselineabweichung> abweichung_fuer_vorgang(const Vorgangssatz& vorgang) const;
    std::vector<Abweichung> abweichungen_ermitteln() const;
    BaselineAmpel ampel_projektstatus() const;
    // The project light for a deviation list computed before by
    // abweichungen_ermitteln(), so that a caller needing both walks the tasks once.
    BaselineAmpel ampel_fuer(const std::vector<Abweichung>& abweichungen) const;

private:
    const Projekt& m_projekt;
    const Terminrechner& m_termine;
    std::unordered_map<std::string, const Json*> m_eintraege;
};

const Json* baseline_daten_fuer_vorgang(const Projekt& projekt, const Vorgangssatz& vorgang);
std::optional<Baselineabweichung> baseline_abweichung_fuer_vorgang(const Projekt& projekt, const Vorgangssatz& vorgang);
std::vector<Abweichung> baseline_abweichungen_ermitteln(const Projekt& projekt);
// Rates an end deviation of any value; one that does not convert counts as 0.
Ampelbewertung baseline_ampel_fuer_abweichung(const Json& endabweichung);
BaselineAmpel baseline_ampel_projektstatus(const Projekt& projekt);
bool baseline_vorhanden(const Projekt& projekt);

// Computes and stores the network plan, then replaces the baseline whole by
// the entries of all tasks with the time stamp `erstellt_am`.
void baseline_neu_setzen(Projekt& projekt, const std::string& erstellt_am);
