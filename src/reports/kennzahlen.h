#pragma once
// The key figures of the project and the per-resource analysis that the PDF
// report prints.
#include <QDate>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct Projekt;
class Terminrechner;

struct Kennzahlen {
    std::int64_t anzahl_vorgaenge = 0;
    std::int64_t anzahl_meilensteine = 0;
    std::int64_t anzahl_ressourcen = 0;
    std::int64_t projektdauer = 0;  // working days
    std::int64_t anzahl_kritische_vorgaenge = 0;
    std::vector<std::string> kritische_vorgaenge;  // names, in list order
};

// The bookings of one resource.
struct Ressourceneinsatz {
    std::int64_t anzahl_vorgaenge = 0;  // one per booking, repeats counted
    std::int64_t arbeitstage = 0;       // sum of max(0, dauer) over the bookings
    std::vector<std::string> vorgaenge;  // trimmed task names, one per booking
    std::optional<QDate> erster_start;  // over the booking tasks with dates
    std::optional<QDate> letztes_ende;
};

// Resource name to its bookings, in the order in which the names first occur
// in the tasks (not sorted).
using Ressourcenanalyse = std::vector<std::pair<std::string, Ressourceneinsatz>>;

// Stores a freshly computed network plan and counts; leaves `datei_geaendert`
// alone. Throws when a `dauer` does not convert.
Kennzahlen projektkennzahlen_ermitteln(Projekt& projekt);

// No side effect. `termine` must belong to `projekt`. Throws when a `dauer`
// does not convert; a task without dates only leaves out its dates.
Ressourcenanalyse ressourcenanalyse_ermitteln(const Projekt& projekt, const Terminrechner& termine);
Ressourcenanalyse ressourcenanalyse_ermitteln(const Projekt& projekt);

struct Kalenderdaten;

// Where the project stands on the calendar: earliest start and latest end
// over the tasks' calendar dates, compared with today.
struct Projektstatus {
    std::string status;  // "Projekt läuft", ... or "Projektstatus nicht berechenbar"
    std::string start_text = "-";
    std::string ende_text = "-";
};

// `daten` holds the calendar dates of every task in list order. A task whose
// start date does not read as a date adds nothing; one whose end date does
// not read adds its start date only.
Projektstatus projektstatus_ermitteln(const std::vector<Kalenderdaten>& daten, const QDate& heute);
