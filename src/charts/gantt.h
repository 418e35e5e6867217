#pragma once
// The Gantt chart as a figure description: one row per task on a day axis of
// calendar positions, with the task's bar or diamond, its baseline mark,
// progress, deviation marker, resource text, network values box and the
// dependency elbows.
#include <QDate>

#include <cstdint>

#include "charts/figur.h"
#include "core/datensatz.h"

struct Projekt;

// The widest day axis the chart draws, in calendar days; a project reaching
// further (only possible with values far beyond any real plan) is refused
// with an error instead of building millions of day ticks.
inline constexpr std::int64_t gantt_max_kalendertage = 36600;

// Computes the network plan, stores it in projekt.netzplan_werte and
// describes the whole chart for the current tasks, calendar, baseline and
// display switches; `heute` places the today line. Throws Fehler for a task
// without `name` or `dauer`, a `dauer` that does not convert, a failing plan
// and a day axis wider than gantt_max_kalendertage. The task list must not
// be empty (the commands warn before).
figur::Figur gantt_figur_erzeugen(Projekt& projekt, const QDate& heute);

// Appends the network values box of one task (FAZ/FEZ/FP over SAZ/SEZ/GP)
// hanging below its row `y_position`, ending just left of its bar, which
// starts at `start_position`. Draws nothing for a task without id or
// without a record in the stored plan.
void netzplanwerte_im_diagramm_anzeigen(figur::Figur& figur, const Projekt& projekt, const Vorgangssatz& vorgang,
                                        std::int64_t start_position, double y_position);
