#pragma once
// Draws a figure description with QCustomPlot: into a new chart window or
// into a PNG file. A figure of W x H inches is laid out at 100 pixels per
// inch (a point is 100/72 pixels); the PNG renders the same layout at its
// dpi, so it looks like the window, only sharper.
#include <QString>

#include <cstdint>

#include "charts/figur.h"
#include "core/fehler.h"

class QWidget;
class Dialoge;

// The largest image a figure is drawn into: 2^28 pixels, 1 GiB at four
// bytes a pixel. On its way into a file or the PDF report an image is held
// several times over, so a larger one would not fit a usual desktop's memory.
inline constexpr std::int64_t MAX_BILDPUNKTE = std::int64_t{1} << 28;

// Thrown before anything is drawn when a figure's image would have more than
// MAX_BILDPUNKTE pixels.
class BildZuGross : public Fehler {
public:
    using Fehler::Fehler;
};

// How a PNG file is compressed: small, for the files the user keeps, or fast
// to write and read, for images that are read back at once.
enum class PngArt { Kompakt, Schnell };

// Writes the figure as PNG at `figur.dpi` (floor(W*dpi) x floor(H*dpi)
// pixels, or cropped to the drawn content plus 0.1 inch with
// `eng_zuschneiden`); throws Fehler with the writer's reason when the file
// cannot be written, BildZuGross when the image would be too large. An
// existing file is replaced only by a complete image.
void figur_als_png_speichern(const figur::Figur& figur, const QString& pfad, PngArt art = PngArt::Kompakt);

// Opens one more non-modal chart window, a child window of `eltern` that is
// deleted when closed, titled "Figure N" in opening order, with pan, zoom,
// "reset view" and "save as PNG". The save button asks for the path through
// `dialoge` and reports a failed export there ("PNG-Export fehlgeschlagen:\n"
// and the reason); without `dialoge` it is disabled. The whole plot is built
// before the window appears: a figure that cannot be drawn throws Fehler and
// leaves no window behind. Returns the window (already shown).
QWidget* figur_fenster_oeffnen(const figur::Figur& figur, QWidget* eltern, Dialoge* dialoge = nullptr);

// The output rule of the Gantt chart, the network diagram and the histogram:
// a non-empty `save_path` writes the PNG and shows nothing; otherwise
// `show_plot` opens a chart window. Errors reach the caller.
void figur_ausgeben(const figur::Figur& figur, bool show_plot, const QString& save_path, QWidget* eltern,
                    Dialoge* dialoge, PngArt art = PngArt::Kompakt);
