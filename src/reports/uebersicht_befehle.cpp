// The project overview window and its text export.
#include <exception>

#include "core/dateischreiben.h"
#include "core/konvertierung.h"
#include "reports/projektuebersicht.h"
#include "ui/taktora.h"
#include "ui/textfenster.h"

QString Taktora::projektdatei_viewer_text_erzeugen() {
    return qs(projektuebersicht_erzeugen(projekt, externe_version, dialoge().jetzt()));
}

void Taktora::projektdatei_viewer_anzeigen() {
    // The text is built before the window: a project it cannot be built from
    // gets an error box, not an empty window that looks like an empty project.
    QString text;
    try {
        text = projektdatei_viewer_text_erzeugen();
    } catch (const std::exception& e) {
        dialoge().fehler(QStringLiteral("Fehler"), QStringLiteral("Die Projektübersicht konnte nicht erstellt werden:\n") +
                                                       QString::fromUtf8(e.what()));
        return;
    }
    auto* fenster = new Textfenster(
        this, aussehen, QStringLiteral("Projekt anzeigen"), {900, 650}, {760, 500},
        QStringLiteral(" Formatierte Projektdatei-Ansicht "), Textfenster::Umbruch::Keiner, text,
        {{QStringLiteral(" Projekt speichern "), aussehen.button_width, [this] { projektdatei_viewer_text_speichern(); }},
         Textfenster::schliessen(aussehen.button_width)});
    fenster->show();
}

void Taktora::projektdatei_viewer_text_speichern() {
    const QString titel = QStringLiteral("Projektübersicht speichern");
    std::optional<QString> pfad = dialoge().datei_speichern(
        titel, {{QStringLiteral("Textdateien"), QStringLiteral("*.txt")}, {QStringLiteral("Alle Dateien"), QStringLiteral("*.*")}},
        QStringLiteral(".txt"), QStringLiteral("projektuebersicht.txt"));
    if (!pfad) return;
    try {
        // Built before the file is touched, so a text that cannot be built
        // leaves the target as it was; a failed write leaves it too. Text
        // mode turns each line feed into the platform's line end.
        datei_sicher_schreiben(*pfad, projektdatei_viewer_text_erzeugen().toUtf8(), QIODevice::Text);
    } catch (const std::exception& e) {
        dialoge().fehler(QStringLiteral("Fehler"), QStringLiteral("Die Projektübersicht konnte nicht gespeichert werden:\n") +
                                                       QString::fromUtf8(e.what()));
        return;
    }
    dialoge().info(titel, QStringLiteral("Die formatierte Projektübersicht wurde gespeichert."));
}
