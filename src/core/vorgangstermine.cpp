/*
 * Terminrechner reads one project's calendar and start date once and turns a task's start into
 * working dates and chart positions. The effective start comes from the chosen plan, else from a
 * plan computed lazily on first need. Each free function builds a fresh Terminrechner for a single
 * query, repeating the calendar setup every call.
 */
#include "core/vorgangstermine.h"

#include <algorithm>

#include "core/ganzzahlrechnung.h"
#include "core/konvertierung.h"
#include "core/netzplan.h"
#include "core/projekt.h"
#include "core/vorgang_abfragen.h"

// m_plan binds to the given plan or to the project's stored plan, and m_projekt to the project
// itself, so neither may be gone or replaced while this object is used.
Terminrechner::Terminrechner(const Projekt& projekt, const Netzplan* netzplan)
    : m_projekt(projekt),
      m_plan(netzplan ? *netzplan : projekt.netzplan_werte),
      m_kalender(projekt),
      m_projektstart(datum_lesen(projekt.projektkalender_startdatum)) {}

const Werte* Terminrechner::ersatz_record(std::int64_t id) const {
    // The flag is set before computing, so a failed computation is not retried; the catch leaves
    // m_ersatz empty.
    if (!m_ersatz_versucht) {
        m_ersatz_versucht = true;
        try {
            m_ersatz = netzplan_berechnen(m_projekt);
        } catch (const std::exception&) {
            // A plan that cannot be computed counts as no record.
        }
    }
    return m_ersatz ? m_ersatz->finden(id) : nullptr;
}

std::int64_t Terminrechner::effektiver_start(const Vorgangssatz& vorgang) const {
    // The entered start is converted first, so a start that does not convert throws even when the
    // plan has a record.
    std::int64_t eingegeben = ganzzahl_oder_null(vorgang, "start");
    Id id = get_vorgang_id(vorgang);
    if (!id) return eingegeben;
    const Werte* w = m_plan.finden(*id);
    if (!w) w = ersatz_record(*id);
    return w ? w->faz : eingegeben;
}

Kalenderdaten Terminrechner::vorgangsdaten(const Vorgangssatz& vorgang) const {
    try {
        if (!m_projektstart) return {"-", "-"};
        std::int64_t start = effektiver_start(vorgang);
        std::int64_t dauer = ganzzahl_oder_null(vorgang, "dauer");
        // The effective start counts working days from the project start; a calendar failure is
        // caught below and yields "-" for both dates.
        QDate erster = m_kalender.arbeitsdatum_nach_offset(*m_projektstart, start);
        QDate letzter = m_kalender.enddatum(erster, dauer);
        return {datum_text(erster), datum_text(letzter)};
    } catch (const std::exception&) {
        return {"-", "-"};
    }
}

std::optional<std::int64_t> Terminrechner::position_fuer_datum(const std::optional<QDate>& datum) const {
    if (!m_projektstart || !datum || !datum->isValid()) return std::nullopt;
    // daysTo counts calendar days, so the project start is position 0 and earlier dates are
    // negative.
    return m_projektstart->daysTo(*datum);
}

std::optional<QDate> Terminrechner::datum_fuer_position(const Json& position) const {
    if (!m_projektstart) return std::nullopt;
    try {
        // A position that does not convert, or a date that cannot be formed, gives nothing.
        return datum_plus_tage(*m_projektstart, ganzzahl(position));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

Kalenderspanne Terminrechner::kalenderspanne(const Vorgangssatz& vorgang) const {
    Kalenderdaten daten = vorgangsdaten(vorgang);
    std::optional<QDate> erster = datum_lesen(daten.startdatum);
    std::optional<QDate> letzter = datum_lesen(daten.enddatum);
    auto von = position_fuer_datum(erster);
    auto bis = position_fuer_datum(letzter);
    Kalenderspanne spanne;
    if (von && bis) {
        spanne.start_position = *von;
        spanne.end_position = *bis;
        // The span includes both ends: positions 3 and 7 give 5 days, and the checked sums throw
        // rather than wrap.
        spanne.kalenderdauer = std::max<std::int64_t>(1, summe(differenz(*bis, *von), 1));
        spanne.startdatum = erster;
        spanne.enddatum = letzter;
        return spanne;
    }
    // Fallback on working-day offsets; its conversions and sums throw
    // Fehler, nothing is caught here.
    spanne.start_position = effektiver_start(vorgang);
    std::int64_t dauer = ganzzahl_oder_null(vorgang, "dauer");
    // The end is the last working-day offset: start 4 with duration 3 ends at 6. A duration of 0
    // or below ends on the start itself and still spans 1.
    spanne.end_position = summe(spanne.start_position, dauer > 0 ? dauer - 1 : 0);
    spanne.kalenderdauer = std::max<std::int64_t>(1, dauer);
    return spanne;
}

std::int64_t vorgang_start_effektiv(const Projekt& projekt, const Vorgangssatz& vorgang,
                                    const Netzplan* netzplan_werte) {
    return Terminrechner(projekt, netzplan_werte).effektiver_start(vorgang);
}

std::int64_t vorgang_startabweichung_durch_automatik(const Projekt& projekt, const Vorgangssatz& vorgang) {
    // The difference is positive when the plan moves the task later than entered; it is 0 when the
    // entered start is used.
    return differenz(vorgang_start_effektiv(projekt, vorgang), ganzzahl_oder_null(vorgang, "start"));
}

Kalenderdaten projektkalender_vorgangsdaten_berechnen(const Projekt& projekt, const Vorgangssatz& vorgang) {
    return Terminrechner(projekt).vorgangsdaten(vorgang);
}

std::optional<std::int64_t> gantt_position_fuer_kalenderdatum(const Projekt& projekt,
                                                              const std::optional<QDate>& datum) {
    return Terminrechner(projekt).position_fuer_datum(datum);
}

std::optional<QDate> gantt_kalenderdatum_fuer_position(const Projekt& projekt, const Json& position) {
    return Terminrechner(projekt).datum_fuer_position(position);
}

Kalenderspanne gantt_kalenderspanne_fuer_vorgang(const Projekt& projekt, const Vorgangssatz& vorgang) {
    return Terminrechner(projekt).kalenderspanne(vorgang);
}
