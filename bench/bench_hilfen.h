#pragma once
// Large random projects for the benchmarks.
#include <QDate>

#include <cstdint>

#include "core/projekt.h"

// `anzahl` tasks with ids 1..anzahl, starts up to `max_start` working days,
// `links` random links from a lower to a higher id (acyclic), and the given
// number of free days in the calendar; project start Sunday 14.12.2025.
Projekt zufallsprojekt(std::int64_t anzahl, std::int64_t links, std::int64_t max_start = 2000,
                       int freie_tage = 0, int ressourcen = 1);
