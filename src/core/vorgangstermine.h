#pragma once
// Joins the network plan to the calendar: the effective start of a task, its
// first and last working day, and the chart positions (calendar days counted
// from the project start date itself).
#include <QDate>

#include <cstdint>
#include <optional>
#include <string>

#include "core/datensatz.h"
#include "core/netzplan_typen.h"
#include "core/projektkalender.h"

struct Projekt;

struct Kalenderdaten {
    std::string startdatum;  // date text, or "-"
    std::string enddatum;
};

struct Kalenderspanne {
    std::int64_t start_position = 0;
    std::int64_t end_position = 0;
    std::int64_t kalenderdauer = 1;
    std::optional<QDate> startdatum;  // nothing in the working-day fallback
    std::optional<QDate> enddatum;
};

// Answers the date queries of many tasks of one unchanged project: the
// calendar settings are read once, and the plan that stands in for a stored
// plan without a record for a task is computed at most once.
class Terminrechner {
public:
    // `netzplan` is the plan to consult; nullptr means the stored plan.
    explicit Terminrechner(const Projekt& projekt, const Netzplan* netzplan = nullptr);

    std::int64_t effektiver_start(const Vorgangssatz& vorgang) const;
    Kalenderdaten vorgangsdaten(const Vorgangssatz& vorgang) const;
    Kalenderspanne kalenderspanne(const Vorgangssatz& vorgang) const;
    std::optional<std::int64_t> position_fuer_datum(const std::optional<QDate>& datum) const;
    std::optional<QDate> datum_fuer_position(const Json& position) const;

    const Arbeitskalender& kalender() const { return m_kalender; }
    const std::optional<QDate>& projektstart() const { return m_projektstart; }

private:
    const Werte* ersatz_record(std::int64_t id) const;

    const Projekt& m_projekt;
    const Netzplan& m_plan;
    Arbeitskalender m_kalender;
    std::optional<QDate> m_projektstart;
    mutable bool m_ersatz_versucht = false;
    mutable std::optional<Netzplan> m_ersatz;
};

// The effective start: the plan's `faz` for the task (the given plan, else the
// stored one, else a plan computed for this query only), or the entered start
// for a task without id or without a record. Throws when `start` does not convert.
std::int64_t vorgang_start_effektiv(const Projekt& projekt, const Vorgangssatz& vorgang,
                                    const Netzplan* netzplan_werte = nullptr);
std::int64_t vorgang_startabweichung_durch_automatik(const Projekt& projekt, const Vorgangssatz& vorgang);
// Never fails: both dates are "-" when they cannot be computed.
Kalenderdaten projektkalender_vorgangsdaten_berechnen(const Projekt& projekt, const Vorgangssatz& vorgang);
std::optional<std::int64_t> gantt_position_fuer_kalenderdatum(const Projekt& projekt,
                                                              const std::optional<QDate>& datum);
std::optional<QDate> gantt_kalenderdatum_fuer_position(const Projekt& projekt, const Json& position);
// Falls back to working-day offsets when the dates cannot be computed; only
// that fallback throws (on a `start` or `dauer` that does not convert).
Kalenderspanne gantt_kalenderspanne_fuer_vorgang(const Projekt& projekt, const Vorgangssatz& vorgang);
