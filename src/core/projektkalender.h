#pragma once
// The working-day project calendar: which days are worked, and counting whole
// working days on the calendar.
#include <QDate>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/json.h"

struct Projekt;

// The calendar settings of a project read once: the worked weekdays and the
// free days. Counting uses week arithmetic and a binary search over the free
// days, so no query walks day by day.
class Arbeitskalender {
public:
    explicit Arbeitskalender(const Projekt& projekt);

    bool ist_arbeitstag(const QDate& datum) const;
    // The first working day on or after `datum` among 3660 dates; throws Fehler.
    QDate naechster_arbeitstag(const QDate& datum) const;
    // Offset 0 is the first working day on or after `startdatum`, offset n the
    // n-th working day after that one; throws Fehler.
    QDate arbeitsdatum_nach_offset(const QDate& startdatum, std::int64_t offset) const;
    // The last day of a task of `dauer` working days that starts on `startdatum`.
    QDate enddatum(const QDate& startdatum, std::int64_t dauer) const;

private:
    // Working days with a julian day number up to and including `jd`, counted
    // from an arbitrary origin; only differences carry meaning.
    std::int64_t arbeitstage_bis(std::int64_t jd) const;
    // The smallest jd in [von, bis] with arbeitstage_bis(jd) >= ziel, or nothing.
    std::optional<std::int64_t> erster_tag_mit(std::int64_t von, std::int64_t bis, std::int64_t ziel) const;

    std::array<bool, 7> m_gearbeitet{};       // by weekday, Monday = 0
    std::array<int, 8> m_vor_wochentag{};     // worked weekdays before weekday i
    int m_tage_pro_woche = 0;
    std::vector<std::int64_t> m_freie_arbeitstage;  // julian days, sorted, only on worked weekdays
};

std::optional<int> projektkalender_wochentag_index(std::string_view tag_name);
// The free days that read as date texts, sorted, without repeats.
std::vector<QDate> projektkalender_freie_tage_als_datum(const Projekt& projekt);
bool projektkalender_ist_arbeitstag(const Projekt& projekt, const QDate& datum);
QDate projektkalender_naechster_arbeitstag(const Projekt& projekt, const QDate& datum);
QDate projektkalender_arbeitsdatum_nach_offset(const Projekt& projekt, const QDate& startdatum,
                                               const Json& offset);
QDate projektkalender_enddatum_berechnen(const Projekt& projekt, const QDate& startdatum,
                                         const Json& dauer);
// The worked weekday names in their order, joined by ", "; "Keine Arbeitstage
// definiert" when no weekday is worked.
std::string projektkalender_arbeitstage_text(const Projekt& projekt);
// Three lines: start date as stored, worked weekdays, number of free-day entries.
std::string projektkalender_zusammenfassung(const Projekt& projekt);
