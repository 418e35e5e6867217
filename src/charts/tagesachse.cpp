/*
 * Builds the day axis of calendar-position charts: a tick per position, labelled with the weekday,
 * a date where required, or the bare number when no date exists, and a shading band for each
 * non-working day. The helpers return an empty text or false for a missing or invalid date.
 */
#include "charts/tagesachse.h"

#include <array>

#include "core/konvertierung.h"
#include "core/projekt.h"
#include "core/projektkalender.h"
#include "core/vorgangstermine.h"

std::string gantt_wochentag_kuerzel(const std::optional<QDate>& datum) {
    static const std::array<const char*, 7> kuerzel{"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
    if (!datum || !datum->isValid()) return "";
    // dayOfWeek runs from 1 (Monday) to 7 (Sunday), giving indices 0 to 6.
    return kuerzel[static_cast<std::size_t>(datum->dayOfWeek() - 1)];
}

std::string gantt_datum_label(const std::optional<QDate>& datum) {
    if (!datum || !datum->isValid()) return "";
    return utf8(datum->toString(QStringLiteral("dd.MM.")));
}

bool gantt_ist_arbeitsfreier_tag(const Projekt& projekt, const std::optional<QDate>& datum) {
    if (!datum || !datum->isValid()) return false;
    return !projektkalender_ist_arbeitstag(projekt, *datum);
}

Tagesachse tagesachse_erzeugen(const Projekt& projekt, std::int64_t von, std::int64_t bis,
                               std::int64_t erste_datierte, std::int64_t mit_datum) {
    Tagesachse achse;
    const Terminrechner termine(projekt);
    for (std::int64_t p = von; p <= bis; ++p) {
        std::optional<QDate> datum;
        // Positions before erste_datierte, or without a date from the Terminrechner, are labelled
        // with their number and get no band.
        if (p >= erste_datierte) datum = termine.datum_fuer_position(Json(p));
        if (!datum) {
            achse.ticks.push_back({static_cast<double>(p), std::to_string(p)});
            continue;
        }
        std::string text = gantt_wochentag_kuerzel(datum);
        // A second line with the date appears at mit_datum and on each 1st of a month, e.g.
        // "Mi\n01.03.".
        if (p == mit_datum || datum->day() == 1) text += "\n" + gantt_datum_label(datum);
        achse.ticks.push_back({static_cast<double>(p), text});
        // The band spans the full column (±0.5) at z 0, behind the cells, by the Terminrechner's
        // calendar.
        if (!termine.kalender().ist_arbeitstag(*datum)) {
            figur::Band band;
            band.von = static_cast<double>(p) - 0.5;
            band.bis = static_cast<double>(p) + 0.5;
            band.alpha = 0.12;
            band.z = 0;
            achse.baender.push_back(band);
        }
    }
    return achse;
}
