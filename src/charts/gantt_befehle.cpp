// The Gantt chart commands: the chart in a new window, or as a PNG file.
#include <exception>
#include <optional>

#include "charts/figur_gui.h"
#include "charts/gantt.h"
#include "core/konvertierung.h"
#include "ui/taktora.h"

namespace {
const QString hinweis_titel = QStringLiteral("Hinweis");
const QString keine_vorgaenge = QStringLiteral("Keine Vorgänge vorhanden.");
}  // namespace

// Errors of the drawing and of the PNG writer reach the caller, so that the
// PDF report sees a chart that could not be written.
void Taktora::plot_gantt(bool show_plot, const QString& save_path, PngArt png_art) {
    if (projekt.vorgaenge.empty()) {
        dialoge().warnung(hinweis_titel, keine_vorgaenge);
        return;
    }
    figur_ausgeben(gantt_figur_erzeugen(projekt, dialoge().heute()), show_plot, save_path, this, &dialoge(),
                   png_art);
}

// No error handling of its own: an error ends the command in the guard,
// before any window exists.
void Taktora::diagramm_anzeigen() { plot_gantt(true, QString()); }

void Taktora::diagramm_speichern() {
    if (projekt.vorgaenge.empty()) {
        dialoge().warnung(hinweis_titel, keine_vorgaenge);
        return;
    }
    std::optional<QString> pfad = dialoge().datei_speichern(QStringLiteral("Gantt-Diagramm als PNG speichern"),
                                                            {{QStringLiteral("PNG-Dateien"), QStringLiteral("*.png")}},
                                                            QStringLiteral(".png"),
                                                            QStringLiteral("gantt_diagramm.png"));
    if (!pfad) return;
    try {
        plot_gantt(false, *pfad);
    } catch (const std::exception& e) {
        dialoge().fehler(QStringLiteral("Fehler"), QStringLiteral("PNG-Export fehlgeschlagen:\n") + qs(e.what()));
        return;
    }
    dialoge().info(QStringLiteral("Erfolg"), QStringLiteral("Diagramm wurde als PNG gespeichert."));
}
