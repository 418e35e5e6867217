// The PDF report command.
#include <QTemporaryDir>

#include <exception>
#include <optional>
#include <string>

#include "charts/figur_gui.h"
#include "core/anwendung.h"
#include "core/fehler.h"
#include "core/konvertierung.h"
#include "reports/kennzahlen.h"
#include "reports/pdfbericht_gui.h"
#include "ui/taktora.h"

namespace {

// Runs the drawing of one chart; an image too large to draw is reported with
// the chart's name.
template <class Zeichnen>
void diagramm_zeichnen(const char* name, Zeichnen&& zeichnen) {
    try {
        zeichnen();
    } catch (const BildZuGross& e) {
        throw Fehler(std::string(name) + ": " + e.what());
    }
}

}  // namespace

void Taktora::projektbericht_pdf_erstellen() {
    if (projekt.vorgaenge.empty()) {
        dialoge().warnung(QStringLiteral("Hinweis"), QStringLiteral("Keine Vorgänge vorhanden."));
        return;
    }
    // The PDF writer is part of the program, so there is no library to check.
    std::optional<QString> pfad = dialoge().datei_speichern(
        QStringLiteral("Projektbericht als PDF speichern"), {{QStringLiteral("PDF-Dateien"), QStringLiteral("*.pdf")}},
        QStringLiteral(".pdf"), QStringLiteral("projektbericht.pdf"));
    if (!pfad) return;

    QString fehlertext;
    bool erfolg = false;
    {
        // The chart images live in a temporary folder that is gone before
        // any message, whether the report was written or not.
        std::optional<QTemporaryDir> bilderordner;
        try {
            // Stores the fresh network plan first; the report reads it as the current plan.
            const Kennzahlen kennzahlen = projektkennzahlen_ermitteln(projekt);

            bilderordner.emplace();
            if (!bilderordner->isValid())
                throw Fehler("Der temporäre Ordner für die Diagramme kann nicht angelegt werden: " +
                             utf8(bilderordner->errorString()));
            Berichtsrahmen rahmen;
            rahmen.bilder = {bilderordner->filePath(QStringLiteral("gantt.png")),
                             bilderordner->filePath(QStringLiteral("netzplan.png")),
                             bilderordner->filePath(QStringLiteral("ressourcen.png")),
                             bilderordner->filePath(QStringLiteral("mta.png"))};
            // The images are read back at once: written fast rather than small.
            const PngArt art = PngArt::Schnell;
            diagramm_zeichnen("Gantt-Diagramm", [&] { plot_gantt(false, rahmen.bilder.gantt, art); });
            diagramm_zeichnen("Netzplan", [&] { plot_netzplan(false, rahmen.bilder.netzplan, art); });
            diagramm_zeichnen("Ressourcen-Histogramm",
                              [&] { plot_ressourcen_histogramm(false, rahmen.bilder.ressourcen, art); });
            diagramm_zeichnen("Meilensteintrendanalyse", [&] { plot_mta_diagramm(false, rahmen.bilder.mta, art); });

            rahmen.externe_version = externe_version;
            rahmen.erstellt = dialoge().jetzt();
            rahmen.logo_pfad = qs(resource_path("assets/logo.png"));
            projektbericht_pdf_schreiben(projekt, kennzahlen, rahmen, *pfad);
            erfolg = true;
        } catch (const std::exception& e) {
            fehlertext = QString::fromUtf8(e.what());
        } catch (...) {
            fehlertext = QStringLiteral("Unbekannter Fehler.");
        }
    }
    if (!erfolg) {
        dialoge().fehler(QStringLiteral("Fehler"), QStringLiteral("PDF-Erstellung fehlgeschlagen:\n") + fehlertext);
        return;
    }
    dialoge().info(QStringLiteral("Erfolg"), QStringLiteral("Der Projektbericht wurde als PDF erstellt."));
}
