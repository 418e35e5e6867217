#pragma once
// The resource histogram as a figure description: one row per resource
// (sorted by name) plus the sum row "Summe", one column per calendar day of
// the project span, a load cell wherever a resource is booked, red where the
// load exceeds the resource's capacity.
#include <cstdint>
#include <optional>
#include <string>

#include "charts/figur.h"

struct Projekt;
struct Histogramm;
class Terminrechner;

// The drawing, or the note that stands in its place.
struct Histogrammbild {
    std::optional<figur::Figur> figur;
    std::string hinweis;  // set exactly when there is no figure
};

// Draws the histogram of the project's current loads. Gives every resource
// without a capacity the factor 1.0 on the way (only when there is something
// to draw), without setting `datei_geaendert`. Without loads the result holds
// "Es sind keine Ressourcenbelastungen vorhanden.", with loads on no day
// "Es sind keine Werte für Ressourcen vorhanden.". Throws Fehler when the
// project spans more days than a chart can hold, and when a task's span can
// neither be computed nor read from its `start` and `dauer`.
Histogrammbild ressourcen_histogramm_zeichnen(Projekt& projekt);

// The same for loads computed before; `termine` belongs to `projekt`.
Histogrammbild ressourcen_histogramm_zeichnen(Projekt& projekt, const Histogramm& histogramm,
                                              const Terminrechner& termine);

// The most columns (calendar days) a histogram draws.
inline constexpr std::int64_t histogramm_max_spalten = 100000;
