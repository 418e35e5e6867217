#pragma once
// Milestone trend snapshots: the forecast date of every milestone of the
// current plan, recorded with a time stamp.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "core/json.h"

struct Projekt;

// Milestone name (trimmed, case kept) -> date text "%d.%m.%Y", in the list
// order of the first task bearing the name.
using Meilensteindaten = std::vector<std::pair<std::string, std::string>>;

// The end date of every task with `dauer` 0 and a non-blank name, placed at
// its effective start under the stored plan; milestones without a date are
// left out, and a later milestone of the same name replaces the date of the
// earlier one in its place. Computes no plan of its own and changes nothing.
Meilensteindaten mta_meilenstein_daten_ermitteln(const Projekt& projekt);

// The snapshot record: `datum` (the time stamp) and `meilensteine` (name ->
// date text).
Json mta_snapshot_erzeugen(const Meilensteindaten& meilensteine, const std::string& datum);

// The confirmation of a stored snapshot with its time stamp and number of
// milestones.
std::string mta_snapshot_bestaetigung(const std::string& datum, std::size_t anzahl_meilensteine);
