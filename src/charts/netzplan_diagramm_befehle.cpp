// The network diagram commands.
#include "charts/figur_gui.h"
#include "charts/netzplan_diagramm.h"
#include "core/netzplan.h"
#include "ui/taktora.h"

void Taktora::plot_netzplan(bool show_plot, const QString& save_path, PngArt png_art) {
    const QString titel = QStringLiteral("Hinweis");
    if (projekt.vorgaenge.empty()) {
        dialoge().warnung(titel, QStringLiteral("Keine Vorgänge vorhanden."));
        return;
    }
    // The freshly computed plan is kept also when the drawing stops on it.
    projekt.netzplan_werte = netzplan_berechnen(projekt);
    const NetzplanDiagramm diagramm = netzplan_diagramm_erzeugen(projekt, projekt.netzplan_werte);
    switch (diagramm.ergebnis) {
        case NetzplanDiagramm::Ergebnis::PlanLeer:
            dialoge().warnung(titel, QStringLiteral("Die Netzplanrechnung ist nicht möglich. Bitte Abhängigkeiten prüfen."));
            return;
        case NetzplanDiagramm::Ergebnis::KeinePositionen:
            dialoge().warnung(titel, QStringLiteral("Für die Netzplanansicht konnten keine Positionen berechnet werden."));
            return;
        case NetzplanDiagramm::Ergebnis::Gezeichnet:
            break;
    }
    // Errors of the writer or the window reach the caller (the menu guard or
    // the PDF report).
    figur_ausgeben(diagramm.figur, show_plot, save_path, this, &dialoge(), png_art);
}

void Taktora::netzplan_fenster_anzeigen() { plot_netzplan(true, QString()); }
