#pragma once
// The network diagram as a figure description: one node (Netzplanknoten) per
// task with an id, centred at its earliest start (faz) and its list row, with
// the six plan values around the wrapped name, and one straight arrow per
// dependency.
#include <cstddef>
#include <string>
#include <string_view>

#include "charts/figur.h"
#include "core/datensatz.h"
#include "core/netzplan_typen.h"

struct Projekt;

// Node geometry in data units: three columns and three rows of equal cells.
inline constexpr double netzplanknoten_breite = 3.4;
inline constexpr double netzplanknoten_hoehe = 1.25;
// Distance between the rows of neighbouring tasks (downwards).
inline constexpr double netzplan_zeilenabstand = 1.75;

// Wraps a task name into at most three lines of at most `max_len` characters
// (code points, an umlaut is one), joined with "\n". A name that fits after
// trimming is returned trimmed; a longer one is split into words at runs of
// white space and filled greedily; a word is never split, and from a fourth
// line on the lines are dropped and "..." is appended to the third.
std::string netzplan_name_umbruch(std::string_view text, std::ptrdiff_t max_len = 18);

// Appends one node centred on (x, y): the white frame, the separators of the
// cells and the texts (top row FAZ/FP/FEZ, the wrapped name of `vorgang` in
// the middle, bottom row SAZ/GP/SEZ).
void netzplanknoten_zeichnen(figur::Figur& ax, double x, double y, const Vorgangssatz& vorgang, const Werte& werte,
                             const std::string& kantenfarbe, const std::string& textfarbe);

struct NetzplanDiagramm {
    enum class Ergebnis {
        Gezeichnet,
        PlanLeer,         // the plan holds no record (cycle, or no task with an id)
        KeinePositionen,  // no task of the list has a record in the plan
    };
    Ergebnis ergebnis = Ergebnis::Gezeichnet;
    figur::Figur figur;  // only filled when drawn
};

// The diagram of the project's tasks and dependencies with the given plan,
// honouring the critical-path switch. Changes nothing.
NetzplanDiagramm netzplan_diagramm_erzeugen(const Projekt& projekt, const Netzplan& plan);
