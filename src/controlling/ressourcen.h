#pragma once
// Resources are the names in the tasks' `ressourcen` lists. From them and the
// project calendar come the resource list, the capacities, the load of each
// resource per working day and the overloads.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/datensatz.h"

struct Projekt;
class Terminrechner;

// The load of one resource: (Kalenderposition, number of bookings) for every
// booked working day, in the order in which the days were first booked (task
// order, then date order); not sorted by position.
struct Ressourcenlast {
    std::string ressource;
    std::vector<std::pair<std::int64_t, std::int64_t>> tage;
};

// The loads of all booked resources, in the order of their first booking.
struct Histogramm {
    std::vector<Ressourcenlast> ressourcen;

    const Ressourcenlast* finden(std::string_view ressource) const;
    // Bookings of the resource at the position; 0 where nothing is booked.
    // Both lookups search linearly: for single questions, not for loops over days.
    std::int64_t last(std::string_view ressource, std::int64_t position) const;
};

struct Ueberlastung {
    std::string ressource;
    std::string datum;  // "%d.%m.%Y", or "Position <n>" when the position has no date
    double last = 0.0;
    double kapazitaet = 0.0;
};

// The `ressourcen` entries of a task as stored (not yet trimmed); anything but
// a list names no resource.
const Json& ressourcen_eintraege(const Vorgangssatz& vorgang);
// Those entries as texts joined by ", "; empty without a list.
std::string ressourcen_verbunden(const Vorgangssatz& vorgang);

// The distinct trimmed, non-empty resource names of all tasks (milestones
// included), sorted by code points.
std::vector<std::string> ressourcen_liste_ermitteln(const Projekt& projekt);

// The stored capacity factor of the resource; 1.0 when it has none or its
// value is no number. The sign is not checked.
double ressourcen_kapazitaet_fuer(const Projekt& projekt, std::string_view ressourcen_name);

// Appends the factor 1.0 for every listed resource without an entry, in the
// order of the resource list; existing entries stay as they are. Leaves
// `datei_geaendert` alone: the defaults are no change by the user.
void ressourcen_kapazitaeten_initialisieren(Projekt& projekt);

// The bookings of every task with `dauer` above 0, placed at its effective
// start: 1 per working day for each entry of its `ressourcen` list. Throws
// only when a `dauer` does not convert; any other failure of a task ends the
// bookings of that task alone. `termine` must belong to `projekt`; it reads
// the stored plan.
Histogramm ressourcen_histogramm_berechnen(const Projekt& projekt, const Terminrechner& termine);
Histogramm ressourcen_histogramm_berechnen(const Projekt& projekt);

// Every resource and working day whose load exceeds the capacity: resources
// in the order of the histogram, days ascending.
std::vector<Ueberlastung> ressourcen_ueberlastungen_ermitteln(const Projekt& projekt,
                                                             const Terminrechner& termine);
std::vector<Ueberlastung> ressourcen_ueberlastungen_ermitteln(const Projekt& projekt);
