// The resource histogram commands.
#include "charts/figur_gui.h"
#include "charts/ressourcen_histogramm.h"
#include "core/konvertierung.h"
#include "ui/taktora.h"

// Without a figure, the hint appears only for a window request; a save-only call returns without
// writing a file. Otherwise figur_ausgeben writes or shows the figure.
void Taktora::plot_ressourcen_histogramm(bool show_plot, const QString& save_path, PngArt png_art) {
    Histogrammbild bild = ressourcen_histogramm_zeichnen(projekt);
    if (!bild.figur) {
        if (show_plot) dialoge().warnung(QStringLiteral("Hinweis"), qs(bild.hinweis));
        return;
    }
    figur_ausgeben(*bild.figur, show_plot, save_path, this, &dialoge(), png_art);
}

void Taktora::ressourcen_histogramm_anzeigen() { plot_ressourcen_histogramm(true, QString()); }
