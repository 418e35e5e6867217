#pragma once
// Draws a figure description with QCustomPlot: into a new chart window or
// into a PNG file. A figure of W x H inches is laid out at 100 pixels per
// inch; the PNG renders the same layout at its dpi.
#include <QString>

#include "charts/figur.h"

class QWidget;

// Writes the figure as PNG at `figur.dpi` (floor(W*dpi) x floor(H*dpi)
// pixels, or cropped with `eng_zuschneiden`); throws Fehler with the
// writer's reason when the file cannot be written.
void figur_als_png_speichern(const figur::Figur& figur, const QString& pfad);

// Opens one more non-modal chart window, a child window of `eltern` that is
// deleted when closed, titled "Figure N" in opening order, with pan, zoom,
// "reset view" and "save as PNG". Returns the window (already shown).
QWidget* figur_fenster_oeffnen(const figur::Figur& figur, QWidget* eltern);
