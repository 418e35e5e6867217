#pragma once
// The day axis shared by the Gantt chart and the resource histogram: one tick
// per calendar day (Kalenderposition) with weekday labels, and a shaded band
// over every non-working day.
#include <QDate>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "charts/figur.h"

struct Projekt;

// "Mo" ... "So" (Monday to Sunday), "" for nothing.
std::string gantt_wochentag_kuerzel(const std::optional<QDate>& datum);
// "%d.%m." (01.06.), "" for nothing.
std::string gantt_datum_label(const std::optional<QDate>& datum);
// True when the date is not a working day of the project calendar; false for nothing.
bool gantt_ist_arbeitsfreier_tag(const Projekt& projekt, const std::optional<QDate>& datum);

struct Tagesachse {
    std::vector<figur::Tick> ticks;
    std::vector<figur::Band> baender;
};

// Ticks for every whole position from `von` to `bis`. A position below
// `erste_datierte`, or without a date, is labelled with its number and not
// shaded. Any other position reads the weekday abbreviation, followed by a
// line break and "%d.%m." at position `mit_datum` and on the 1st of a month;
// a non-working day gets a band from p - 0.5 to p + 0.5 (default fill
// colour, alpha 0.12, z 0). The calendar is read once.
Tagesachse tagesachse_erzeugen(const Projekt& projekt, std::int64_t von, std::int64_t bis,
                               std::int64_t erste_datierte, std::int64_t mit_datum);
