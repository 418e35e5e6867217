/*
 * Drives the controlling menu commands and dialogs through the MitTaktora fixture. menue and
 * klicken trigger commands, and klicken_in presses a named button inside a window. dialoge records
 * each message box (art, titel, text), answers questions queued with antworte, and supplies the
 * current time through zeitpunkt. fenster is used to find an open window by its title and yields
 * nullptr once that window is gone.
 */
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWindow>

#include <gtest/gtest.h>

#include "hilfen.h"

namespace {

using Controllingbefehle = MitTaktora;

// findChild returns nullptr when no field exists for that resource, so callers rely on the dialog
// having built a row for it.
QLineEdit* kapazitaet(QWidget* dialog, const std::string& ressource) {
    return dialog->findChild<QLineEdit*>(QStringLiteral("kapazitaet_") + QString::fromStdString(ressource));
}

}  // namespace

TEST_F(Controllingbefehle, BaselineSpeichern) {
    menue("baseline_speichern");
    EXPECT_EQ(dialoge.letzte().titel, "Baseline");
    EXPECT_EQ(dialoge.letzte().text, "Die Baseline wurde gespeichert.\n\nBitte anschließend die Projektdatei "
                                     "speichern, damit die Baseline dauerhaft erhalten bleibt.");
    EXPECT_EQ(app->projekt.baseline["erstellt_am"], "14.12.2025 09:30");
    EXPECT_EQ(app->projekt.baseline["vorgaenge"].size(), 7u);
    EXPECT_TRUE(app->projekt.datei_geaendert);
    // Every row of the task list shows a baseline deviation of 0 right after saving.
    for (const std::string& zeile : zeilen()) EXPECT_NE(zeile.find(" | BL-Abw.: 0"), std::string::npos) << zeile;

    // A second save asks; No keeps the first baseline.
    dialoge.zeitpunkt = dialoge.zeitpunkt.addSecs(3600);
    // The queued answer is used by the next question: No leaves the existing baseline and
    // timestamp untouched.
    dialoge.antworte(false);
    menue("baseline_speichern");
    EXPECT_EQ(dialoge.letzte().titel, "Baseline überschreiben");
    EXPECT_EQ(app->projekt.baseline["erstellt_am"], "14.12.2025 09:30");
    dialoge.antworte(true);
    menue("baseline_speichern");
    // Yes overwrites it, and the new timestamp is one hour later, taken from the advanced
    // zeitpunkt.
    EXPECT_EQ(app->projekt.baseline["erstellt_am"], "14.12.2025 10:30");

    // With no tasks, saving only warns.
    app->projekt.vorgaenge.clear();
    menue("baseline_speichern");
    EXPECT_EQ(dialoge.letzte().art, "warnung");
    EXPECT_EQ(dialoge.letzte().text, "Es sind keine Vorgänge vorhanden.");
}

TEST_F(Controllingbefehle, MtaSnapshot) {
    menue("mta_snapshot_speichern");
    EXPECT_EQ(dialoge.letzte().titel, "MTA");
    // The message reports the Stichtag from zeitpunkt and the number of milestones with a date.
    EXPECT_EQ(dialoge.letzte().text,
              "MTA-Snapshot wurde gespeichert.\n\nStichtag: 14.12.2025 09:30\nMeilensteine: 2\n\n"
              "Bitte Projektdatei speichern, um den Snapshot dauerhaft zu sichern.");
    ASSERT_EQ(app->projekt.mta_snapshots.size(), 1u);
    EXPECT_EQ(app->projekt.mta_snapshots[0]["meilensteine"]["Projektende"], "07.01.2026");
    EXPECT_TRUE(app->projekt.datei_geaendert);

    // The flag is reset so the test can show that a refused snapshot does not set it again.
    app->projekt.datei_geaendert = false;
    // With no working days in the project calendar, no milestone gets a valid date. The snapshot
    // is refused and the list keeps its single entry.
    for (auto& [tag, an] : app->projekt.projektkalender_arbeitstage) an = false;
    menue("mta_snapshot_speichern");
    EXPECT_EQ(dialoge.letzte().art, "warnung");
    EXPECT_EQ(dialoge.letzte().text, "Es wurden keine Meilensteine mit gültigem Datum gefunden.");
    EXPECT_EQ(app->projekt.mta_snapshots.size(), 1u);
    EXPECT_FALSE(app->projekt.datei_geaendert);
}

TEST_F(Controllingbefehle, KapazitaetenDialog) {
    menue("ressourcen_kapazitaeten_dialog");
    QWidget* dialog = fenster("Ressourcen-Kapazitäten");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isModal());
    // Opening the dialog fills in 1.0 for each resource used by the tasks, without marking the
    // file as changed.
    EXPECT_EQ(app->projekt.ressourcen_kapazitaeten, (Json{{"PL", 1.0}, {"Projektleitung", 1.0}, {"Team", 1.0}}));
    EXPECT_FALSE(app->projekt.datei_geaendert);
    EXPECT_EQ(kapazitaet(dialog, "Team")->text(), "1.0");

    // Refusals, the first bad row decides; nothing is stored.
    struct Fall {
        const char *pl, *team, *meldung;
    };
    // PL is checked before Team. "1.000,5" with a group separator is invalid, while "nan" and
    // "-inf" fail the greater-than-zero rule. After each refusal the same dialog stays open.
    for (const Fall& f : std::vector<Fall>{{"abc", "0", "Ungültige Kapazität für Ressource 'PL'."},
                                           {"1", "0", "Kapazitäten müssen größer als 0 sein."},
                                           {"1", "-1", "Kapazitäten müssen größer als 0 sein."},
                                           {"1.000,5", "1", "Ungültige Kapazität für Ressource 'PL'."},
                                           {"inf", "1", "Ungültige Kapazität für Ressource 'PL'."},
                                           {"nan", "1", "Kapazitäten müssen größer als 0 sein."},
                                           {"1", "-inf", "Kapazitäten müssen größer als 0 sein."},
                                           {"1", "", "Ungültige Kapazität für Ressource 'Team'."}}) {
        kapazitaet(dialog, "PL")->setText(f.pl);
        kapazitaet(dialog, "Team")->setText(f.team);
        klicken_in(dialog, "uebernehmen");
        EXPECT_EQ(dialoge.letzte().art, "fehler");
        EXPECT_EQ(dialoge.letzte().text, f.meldung);
        EXPECT_EQ(fenster("Ressourcen-Kapazitäten"), dialog);
    }
    EXPECT_EQ(app->projekt.ressourcen_kapazitaeten["PL"], 1.0);
    EXPECT_FALSE(app->projekt.datei_geaendert);

    // Surrounding blanks and a decimal comma are accepted, giving 1.5. Projektleitung has no field
    // change and keeps 1.0.
    kapazitaet(dialog, "PL")->setText(" 1,5 ");
    kapazitaet(dialog, "Team")->setText("2");
    klicken_in(dialog, "uebernehmen");
    EXPECT_EQ(dialoge.letzte().text, "Die Ressourcen-Kapazitäten wurden übernommen.");
    // Pending events are handled so the dialog has closed before it is looked up.
    QApplication::processEvents();
    EXPECT_EQ(fenster("Ressourcen-Kapazitäten"), nullptr);
    EXPECT_EQ(app->projekt.ressourcen_kapazitaeten, (Json{{"PL", 1.5}, {"Projektleitung", 1.0}, {"Team", 2.0}}));
    EXPECT_TRUE(app->projekt.datei_geaendert);

    menue("ressourcen_kapazitaeten_dialog");
    // Reopening shows the stored 2.0 as "2.0".
    EXPECT_EQ(kapazitaet(fenster("Ressourcen-Kapazitäten"), "Team")->text(), "2.0");
    klicken_in(fenster("Ressourcen-Kapazitäten"), "schliessen");

    // Long values show from their beginning.
    app->projekt.ressourcen_kapazitaeten["PL"] = 123456789.5;
    app->projekt.ressourcen_kapazitaeten["Team"] = 0.30000000000000004;
    menue("ressourcen_kapazitaeten_dialog");
    for (const char* ressource : {"PL", "Team"}) {
        // The cursor sits at 0 so that long texts show their first digits.
        EXPECT_EQ(kapazitaet(fenster("Ressourcen-Kapazitäten"), ressource)->cursorPosition(), 0) << ressource;
    }
    klicken_in(fenster("Ressourcen-Kapazitäten"), "schliessen");
}

TEST_F(Controllingbefehle, KapazitaetenOhneRessourcenUndVieleZeilen) {
    // When no task uses a resource, the dialog only reports that, and the capacity map stays an
    // empty object.
    for (Vorgangssatz& v : app->projekt.vorgaenge) v.setzen("ressourcen", Json::array());
    menue("ressourcen_kapazitaeten_dialog");
    EXPECT_EQ(dialoge.letzte().text, "Es sind noch keine Ressourcen in den Vorgängen vorhanden.");
    EXPECT_EQ(app->projekt.ressourcen_kapazitaeten, Json::object());

    // With many resources the rows scroll and the buttons stay inside the window.
    Json viele = app->projekt.vorgaenge[0]["ressourcen"];
    // Sixty extra resources, R0 to R59, are added to the first task. The test expects the button's
    // bottom edge inside the dialog and a fixed width of 520.
    for (int i = 0; i < 60; ++i) viele.push_back("R" + std::to_string(i));
    app->projekt.vorgaenge[0].setzen("ressourcen", viele);
    menue("ressourcen_kapazitaeten_dialog");
    QWidget* dialog = fenster("Ressourcen-Kapazitäten");
    ASSERT_NE(dialog, nullptr);
    auto* knopf = dialog->findChild<QPushButton*>("uebernehmen");
    QPoint unten = knopf->mapTo(dialog, QPoint(0, knopf->height()));
    EXPECT_LE(unten.y(), dialog->height());
    EXPECT_EQ(dialog->width(), 520);
    klicken_in(dialog, "schliessen");
}

// With no tasks, the check only reports that in a message.
TEST_F(Controllingbefehle, ProjektpruefungErgebnisbox) {
    app->projekt.vorgaenge.clear();
    klicken("btn_projekt_pruefen");
    EXPECT_EQ(dialoge.letzte().titel, "Projektprüfung");
    EXPECT_EQ(dialoge.letzte().text, "Es sind keine Vorgänge vorhanden.");

    starten();
    klicken("btn_projekt_pruefen");
    QWidget* box = fenster("Projektprüfung");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isModal());
    // The result box is modal with a fixed size of 520 by 220. Its short text carries the OK count
    // of 11.
    EXPECT_EQ(box->size(), QSize(520, 220));
    QString kurztext = box->findChild<QLabel*>("kurztext")->text();
    EXPECT_TRUE(kurztext.contains("11")) << kurztext.toStdString();
    // OK closes the box without opening a report or changing the project.
    klicken_in(box, "ok");
    QApplication::processEvents();
    EXPECT_EQ(fenster("Projektprüfung"), nullptr);
    EXPECT_EQ(fenster("Projektprüfung - Bericht"), nullptr);
    EXPECT_FALSE(app->projekt.datei_geaendert);

    // " Bericht anzeigen " closes the box and opens exactly one report window
    // with the report of that check.
    klicken("btn_projekt_pruefen");
    // The clock moves ten minutes after the check, yet the report still shows 09:30, so its time
    // is taken when the check runs, not when the button is pressed.
    dialoge.zeitpunkt = dialoge.zeitpunkt.addSecs(600);
    klicken_in(fenster("Projektprüfung"), "bericht_anzeigen");
    QApplication::processEvents();
    EXPECT_EQ(fenster("Projektprüfung"), nullptr);
    QWidget* bericht = fenster("Projektprüfung - Bericht");
    ASSERT_NE(bericht, nullptr);
    EXPECT_FALSE(bericht->isModal());
    EXPECT_EQ(bericht->windowType(), Qt::Dialog);  // transient to the main window
    ASSERT_NE(bericht->windowHandle(), nullptr);
    EXPECT_EQ(bericht->windowHandle()->transientParent(), app->windowHandle());
    auto* text = bericht->findChild<QPlainTextEdit*>("textfeld");
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->isReadOnly());
    QStringList zeilen = text->toPlainText().split('\n');
    EXPECT_EQ(zeilen.size(), 31);
    EXPECT_EQ(zeilen[4], "Prüfung am:   14.12.2025 09:30");
    EXPECT_EQ(zeilen[8], "OK-Meldungen:       11");
    EXPECT_EQ(zeilen[9], "Warnungen/Hinweise: 2");
    bericht->close();
}
