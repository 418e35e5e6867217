/*
 * Implements the main window's start-up, its exit path and the display switches. The constructor
 * reads the versions and the platform, fixes the window size and look, loads tasks and
 * dependencies from the working database, then builds the widgets and fills the list. The window's
 * close button and the exit command run the same confirmation. Its result is kept in a flag, so
 * the closeEvent that close() triggers after a confirmed exit passes straight through without
 * asking again.
 */
#include "ui/taktora.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

#include "core/anwendung.h"
#include "core/konvertierung.h"
#include "core/vorgang_abfragen.h"
#include "persistence/datenbank.h"
#include "ui/befehl.h"

Taktora::Taktora(Dialoge& dialoge, QWidget* parent)
    : QMainWindow(parent), projekt(dialoge.heute()), m_dialoge(dialoge) {
    std::tie(interne_version, externe_version) = get_version();
    setWindowTitle(QStringLiteral("Pelu Taktora"));
    ist_mac = betriebssystem_name() == "Darwin";
    // On macOS the window is 1240 pixels wide and elsewhere 1020; the height is 700 either way.
    setFixedSize(ist_mac ? 1240 : 1020, 700);
    aussehen = aussehen_fuer(ist_mac);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, aussehen.farbe_root);
    setPalette(palette);
    setAutoFillBackground(true);
    schriften_setzen(aussehen);

    // Tasks and dependencies from the working database; the first start
    // stores the sample project and links every task to the next one.
    datenbank_initialisieren();
    vorgaenge_aus_db_laden(projekt);
    abhaengigkeiten_aus_db_laden(projekt);
    if (projekt.abhaengigkeiten.empty()) {
        standard_abhaengigkeiten_erzeugen(projekt);
        abhaengigkeiten_in_db_speichern(projekt);
        // Reloaded after saving, so the in-memory dependencies match what was stored.
        abhaengigkeiten_aus_db_laden(projekt);
    }

    _build_gui();
    liste_aktualisieren();
}

void Taktora::closeEvent(QCloseEvent* event) {
    // The window's close button goes through the same questions as " Beenden ".
    if (!m_beenden_bestaetigt) befehl_schuetzen([this] { m_beenden_bestaetigt = beenden_bestaetigen(); });
    // A refusal or a cancelled save keeps the window open.
    if (!m_beenden_bestaetigt) {
        event->ignore();
        return;
    }
    // Chart and text windows that are still open close with the main window.
    for (QWidget* fenster : QApplication::topLevelWidgets())
        if (fenster != this && fenster->isVisible()) fenster->close();
    event->accept();
}

void Taktora::app_beenden() {
    m_beenden_bestaetigt = beenden_bestaetigen();
    if (m_beenden_bestaetigt) close();
}

bool Taktora::beenden_bestaetigen() {
    if (!m_dialoge.frage_ja_nein(QStringLiteral("Programm beenden"),
                                 QStringLiteral("Soll das Programm wirklich beendet werden?")))
        return false;
    // Without unsaved changes, one Ja is enough to exit.
    if (!projekt.datei_geaendert) return true;
    Antwort antwort = m_dialoge.frage_ja_nein_abbrechen(
        QStringLiteral("Änderungen speichern"),
        QStringLiteral("Es gibt ungespeicherte Änderungen.\nMöchten Sie die Vorgänge vor dem Beenden speichern?"));
    if (antwort == Antwort::Abbrechen) return false;
    // Nein exits without saving; Ja exits only when the save reports success.
    return antwort == Antwort::Nein || vorgaenge_in_db_speichern_mit_hinweis();
}

void Taktora::vorgaenger_anzeige_aktualisieren() {
    if (!entry_vorgaenger_anzeige) return;
    QStringList namen;
    for (const std::string& name : ausgewaehlte_vorgaenger_namen) namen << qs(name);
    entry_vorgaenger_anzeige->setText(namen.join(QStringLiteral(", ")));
    // Shows the start of the comma-separated names rather than their end.
    entry_vorgaenger_anzeige->setCursorPosition(0);
}

void Taktora::schalter_setzen(bool& schalter, QPushButton* knopf, const QString& name, bool liste_neu) {
    // Flips the switch first, then labels the button with the new state, e.g. "Pfeile: AN".
    schalter = !schalter;
    knopf->setText(name + (schalter ? QStringLiteral(": AN") : QStringLiteral(": AUS")));
    // Only the critical-path and network-value switches rebuild the list, and only once the list
    // exists.
    if (liste_neu && listbox) liste_aktualisieren();
}

void Taktora::toggle_kritischer_pfad() {
    schalter_setzen(projekt.kritischer_pfad_anzeigen, btn_kritisch, QStringLiteral("Kritischer Pfad"), true);
}

void Taktora::toggle_netzplanwerte() {
    schalter_setzen(projekt.netzplanwerte_anzeigen, btn_netzplanwerte, QStringLiteral("Netzplanwerte"), true);
}

void Taktora::toggle_ressourcen() {
    schalter_setzen(projekt.ressourcen_anzeigen, btn_ressourcen, QStringLiteral("Ressourcen"), false);
}

void Taktora::toggle_pfeile() {
    schalter_setzen(projekt.pfeile_anzeigen, btn_pfeile, QStringLiteral("Pfeile"), false);
}

void Taktora::toggle_baseline() {
    schalter_setzen(projekt.baseline_anzeigen, btn_baseline, QStringLiteral("Baseline"), false);
}
