/*
 * Drives the main window end to end through the MitTaktora fixture. Each test works on app,
 * compares list rows against beispielzeilen, and reads or tampers with the SQLite file DB_DATEI
 * directly. The tests cover the first start and its chain of links, the display switches and the
 * columns they append, and row colours, baseline deviations, row width and scrolling. They also
 * cover values of unusual JSON types, menu order, quitting with and without changes, and loading
 * or saving against a locked, broken or missing database. Dialog answers must be queued in the
 * order the window asks.
 */
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QItemSelectionModel>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include "core/anwendung.h"
#include "core/fehler.h"
#include "core/vorgang_abfragen.h"
#include "hilfen.h"
#include "ui/vorgangsliste.h"

namespace {

// The expected rows right after start. Where the computed start differs from the stored one, a row
// shows both, as in "Start: 4 (auto: 5)". Later tests append further columns to these strings.
const std::vector<std::string> beispielzeilen{
    "Projektstart [100%] | Start: 0 | Dauer: 0 | Ressource(n): Projektleitung | Vorgänger: - | "
    "Kalender: 15.12.2025 - 15.12.2025",
    "Initialisierung [0%] | Start: 1 | Dauer: 2 | Ressource(n): PL, Team | Vorgänger: Projektstart | "
    "Kalender: 16.12.2025 - 17.12.2025",
    "Definition [0%] | Start: 3 | Dauer: 2 | Ressource(n): PL, Team | Vorgänger: Initialisierung | "
    "Kalender: 18.12.2025 - 19.12.2025",
    "Planung [0%] | Start: 4 (auto: 5) | Dauer: 4 | Ressource(n): Projektleitung, Team | Vorgänger: Definition | "
    "Kalender: 22.12.2025 - 25.12.2025",
    "Durchführung [0%] | Start: 8 (auto: 9) | Dauer: 6 | Ressource(n): Team | Vorgänger: Planung | "
    "Kalender: 26.12.2025 - 02.01.2026",
    "Abschluss [0%] | Start: 14 (auto: 15) | Dauer: 2 | Ressource(n): Projektleitung, Team | "
    "Vorgänger: Durchführung | Kalender: 05.01.2026 - 06.01.2026",
    "Projektende [0%] | Start: 16 (auto: 17) | Dauer: 0 | Ressource(n): Projektleitung | Vorgänger: Abschluss | "
    "Kalender: 07.01.2026 - 07.01.2026",
};

using Hauptfenster = MitTaktora;

}  // namespace

// A first start stores the sample with links 1 to 2 through 6 to 7, selects no row and leaves the
// changed flag off.
TEST_F(Hauptfenster, ErsterStartZeigtBeispielprojekt) {
    EXPECT_EQ(zeilen(), beispielzeilen);
    EXPECT_FALSE(app->projekt.datei_geaendert);
    EXPECT_EQ(app->listbox->selectionModel()->selectedIndexes().size(), 0);
    // Reading the file directly shows that the links were written to the database, not only held
    // in memory.
    SQLite::Database db(DB_DATEI);
    SQLite::Statement links(db, "SELECT vorgaenger_id, nachfolger_id FROM abhaengigkeiten ORDER BY id");
    std::vector<std::pair<int, int>> paare;
    while (links.executeStep()) paare.emplace_back(links.getColumn(0).getInt(), links.getColumn(1).getInt());
    EXPECT_EQ(paare, (std::vector<std::pair<int, int>>{{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}}));
    EXPECT_EQ(app->entry_fertigstellung->text(), "0");
    EXPECT_TRUE(app->entry_name->text().isEmpty());
    EXPECT_TRUE(app->entry_vorgaenger_anzeige->isReadOnly());
}

TEST_F(Hauptfenster, NeustartUndNeueKette) {
    app->projekt.vorgaenge.pop_back();
    app->vorgaenge_in_db_speichern_mit_hinweis();  // deletes Projektende with its link
    starten();
    // Six tasks and five links come back, so the deleted task's link was removed along with it.
    EXPECT_EQ(app->projekt.vorgaenge.size(), 6u);
    EXPECT_EQ(app->projekt.abhaengigkeiten.size(), 5u);

    // Without any link the next start builds the chain over the loaded order.
    SQLite::Database(DB_DATEI, SQLite::OPEN_READWRITE).exec("DELETE FROM abhaengigkeiten");
    starten();
    // Five links for six tasks means one link for each consecutive pair in load order.
    EXPECT_EQ(app->projekt.abhaengigkeiten.size(), 5u);

    // Without any task the sample project is stored again with new ids.
    SQLite::Database(DB_DATEI, SQLite::OPEN_READWRITE).exec("DELETE FROM vorgaenge");
    starten();
    // The new ids continue past the seven deleted rows, so the first re-stored task gets id 8.
    EXPECT_EQ(get_vorgang_id(app->projekt.vorgaenge.front()), 8);
    EXPECT_EQ(zeilen().size(), 7u);
}

TEST_F(Hauptfenster, BeideSchalterAn) {
    klicken("btn_kritisch");
    klicken("btn_netzplanwerte");
    EXPECT_EQ(app->btn_kritisch->text(), "Kritischer Pfad: AN");
    EXPECT_EQ(app->btn_netzplanwerte->text(), "Netzplanwerte: AN");
    // Projektstart ends at 0 while its successor starts earliest at 1, so its free and total float
    // are both 1.
    EXPECT_EQ(zeilen()[0], beispielzeilen[0] + " | FAZ: 0 | FEZ: 0 | FP: 1 | SAZ: 1 | SEZ: 1 | GP: 1");
    // The correction +1 is Planung's earliest start 5 minus its stored start 4.
    EXPECT_EQ(zeilen()[3], beispielzeilen[3] +
                               " | FAZ: 5 | FEZ: 9 | FP: 0 | SAZ: 5 | SEZ: 9 | GP: 0 | KRITISCH | Start korr.: +1");
    EXPECT_EQ(zeilen()[1], beispielzeilen[1] + " | FAZ: 1 | FEZ: 3 | FP: 0 | SAZ: 1 | SEZ: 3 | GP: 0 | KRITISCH");

    // Colours: milestone green, stripes by position, critical text dark red.
    EXPECT_EQ(zeile(0)->background().color(), QColor("#d9fdd3"));
    EXPECT_EQ(zeile(1)->background().color(), QColor("white"));
    EXPECT_EQ(zeile(2)->background().color(), QColor("#e6f2ff"));
    EXPECT_EQ(zeile(0)->foreground().color(), QColor("black"));
    // Row 2 is critical, so its text is dark red; row 0 has float 1 and stays black.
    EXPECT_EQ(zeile(2)->foreground().color(), QColor("#b00000"));

    // Switching the critical path off again removes both the red text and the KRITISCH marker.
    klicken("btn_kritisch");
    EXPECT_EQ(app->btn_kritisch->text(), "Kritischer Pfad: AUS");
    EXPECT_EQ(zeile(2)->foreground().color(), QColor("black"));
    EXPECT_EQ(zeilen()[3].find("KRITISCH"), std::string::npos);
}

TEST_F(Hauptfenster, ZyklusUndTaskOhneId) {
    // A link from the last task back to the first closes a cycle, so no network values are
    // computed and every value column shows a dash.
    app->projekt.abhaengigkeiten.push_back(neue_abhaengigkeit(7, 1));
    // A task without an id, resources or progress is expected to show 0%, "Keine Ressource" and no
    // predecessor.
    app->projekt.vorgaenge.push_back(Json{{"name", "Frei"}, {"start", 2}, {"dauer", 1}});
    klicken("btn_netzplanwerte");
    EXPECT_TRUE(app->projekt.netzplan_werte.empty());
    // Without a schedule, "(auto: n)" disappears, the calendar follows the stored start 4, and the
    // FP column is left out.
    EXPECT_EQ(zeilen()[3], "Planung [0%] | Start: 4 | Dauer: 4 | Ressource(n): Projektleitung, Team | "
                           "Vorgänger: Definition | Kalender: 19.12.2025 - 24.12.2025 | "
                           "FAZ: - | FEZ: - | SAZ: - | SEZ: - | GP: -");
    EXPECT_EQ(zeilen()[7], "Frei [0%] | Start: 2 | Dauer: 1 | Ressource(n): Keine Ressource | Vorgänger: - | "
                           "Kalender: 17.12.2025 - 17.12.2025 | FAZ: - | FEZ: - | SAZ: - | SEZ: - | GP: -");
}

TEST_F(Hauptfenster, SchalterOhneListeUndPaare) {
    // Overwriting row 0 by hand proves that these three switches do not rebuild the list.
    zeilentext_ersetzen(0, "markiert");
    for (const char* name : {"btn_ressourcen", "btn_pfeile", "btn_baseline"}) klicken(name);
    EXPECT_EQ(app->btn_ressourcen->text(), "Ressourcen: AUS");
    EXPECT_EQ(app->btn_pfeile->text(), "Pfeile: AUS");
    EXPECT_EQ(app->btn_baseline->text(), "Baseline: AUS");
    EXPECT_EQ(zeilen()[0], "markiert");  // these switches leave the list alone
    for (const char* name : {"btn_ressourcen", "btn_pfeile", "btn_baseline"}) klicken(name);
    // A second click on each switch turns it back on, and none of the clicks marks the project
    // changed.
    EXPECT_TRUE(app->projekt.ressourcen_anzeigen && app->projekt.pfeile_anzeigen && app->projekt.baseline_anzeigen);
    EXPECT_EQ(app->btn_baseline->text(), "Baseline: AN");
    EXPECT_FALSE(app->projekt.datei_geaendert);
}

TEST_F(Hauptfenster, BaselineTeilDerZeile) {
    // Deviation is the current end minus the baseline end, where the baseline end is "ende" or
    // start plus "dauer". Planung now ends at 5+4=9 against 5+2=7, giving +2; Durchführung ends at
    // 15 against 16, giving -1.
    app->projekt.baseline["vorgaenge"]["id:4"] = Json{{"id", 4}, {"effektiver_start", 5}, {"dauer", 2}};
    app->projekt.baseline["vorgaenge"]["id:5"] = Json{{"id", 5}, {"effektiver_start", 10}, {"ende", 16}};
    app->projekt.baseline["vorgaenge"]["id:6"] = Json{{"id", 6}, {"effektiver_start", 15}, {"ende", 17}};
    app->liste_aktualisieren();
    EXPECT_EQ(zeilen()[3], beispielzeilen[3] + " | BL-Abw.: +2");
    EXPECT_EQ(zeilen()[4], beispielzeilen[4] + " | BL-Abw.: -1");
    EXPECT_EQ(zeilen()[5], beispielzeilen[5] + " | BL-Abw.: 0");
    // Tasks without a baseline entry get no deviation column.
    EXPECT_EQ(zeilen()[0], beispielzeilen[0]);
}

TEST_F(Hauptfenster, LangeZeileGanzSichtbar) {
    // A long name and five resources, with the network values and the
    // critical path on: the longest row is no longer the first one. Once in
    // Latin letters, once with combining marks, Greek and CJK characters.
    klicken("btn_kritisch");
    klicken("btn_netzplanwerte");
    app->show();
    for (const char* name : {"Abschlussbesprechung mit Übergabe aller Unterlagen an den Auftraggeber",
                             "Abschlusspru\u0308fung \u0395\u03BB\u03BB\u03B7\u03BD\u03B9\u03BA\u03AC "
                             "\u6F22\u5B57\u6F22\u5B57\u6F22\u5B57\u6F22\u5B57 mit U\u0308bergabe aller Unterlagen"}) {
        SCOPED_TRACE(name);
        app->projekt.vorgaenge[5].setzen("name", name);
        app->projekt.vorgaenge[5].setzen("ressourcen", Json{"Projektleitung", "Team", "Qualitätssicherung", "Einkauf",
                                                   "Vertrieb"});
        app->liste_aktualisieren();
        // Handles pending events so that visualRect and the scroll bar reflect the new row widths.
        QApplication::processEvents();

        Vorgangsansicht* liste = app->listbox;
        // Elision is off, so long rows must be widened and scrolled, never cut with an ellipsis.
        EXPECT_EQ(liste->textElideMode(), Qt::ElideNone);
        const QFontMetrics schrift(liste->font());
        int laengste = 0;
        for (int i = 0; i < liste->model()->rowCount(); ++i) {
            const QString text = zeile(i)->text;
            const int breite = schrift.horizontalAdvance(text);
            // Each row's cell holds its whole text.
            EXPECT_GE(liste->visualRect(liste->model()->index(i, 0)).width(), breite) << text.toStdString();
            // The widest row is chosen by measured pixel width, so combining marks and wide
            // characters count as drawn, not by character count.
            if (breite > schrift.horizontalAdvance(zeile(laengste)->text)) laengste = i;
        }
        EXPECT_EQ(laengste, 5);
        // ... measured in the list's own font: no wider than the longest text
        // with the cell's margins and a little slack for kerning.
        const int laengste_breite = schrift.horizontalAdvance(zeile(laengste)->text);
        // The upper bound is the longest width plus 2% plus 16 pixels; for example, a 500-pixel
        // text allows a cell up to 526.
        EXPECT_LE(liste->visualRect(liste->model()->index(0, 0)).width(),
                  laengste_breite + laengste_breite / 50 + 16);

        // Scrolled to the end, the end of the longest row is in view.
        QScrollBar* leiste = liste->horizontalScrollBar();
        leiste->setValue(leiste->maximum());
        const QRect zelle = liste->visualRect(liste->model()->index(laengste, 0));
        // A positive maximum proves that the list really scrolls horizontally instead of fitting.
        EXPECT_GT(leiste->maximum(), 0);
        EXPECT_LE(zelle.left() + laengste_breite, liste->viewport()->width());
        EXPECT_LE(zelle.right(), liste->viewport()->width());
        // Reset so that the next name starts unscrolled.
        leiste->setValue(0);
    }
}

TEST_F(Hauptfenster, ZeileMitWertenAndererTypen) {
    // Values as a project file may hold them: a number as name, a start as
    // text, unsigned and signed whole numbers, resources of every JSON type.
    app->projekt.vorgaenge.push_back(Json{{"name", 42},
                                          {"start", "2"},
                                          {"dauer", Json(std::uint64_t{1})},
                                          {"fertigstellung", Json(std::int64_t{-5})},
                                          {"ressourcen", Json::array({"Ä", 5, Json(std::uint64_t{7}), 2.5, true,
                                                                      nullptr, Json::array({"x"})})}});
    app->liste_aktualisieren();
    // Every value is shown as text: null becomes an empty entry, a nested array keeps its JSON
    // form, and a progress of -5 shows as 0%.
    EXPECT_EQ(zeilen()[7], "42 [0%] | Start: 2 | Dauer: 1 | Ressource(n): Ä, 5, 7, 2.5, true, , [\"x\"] | "
                           "Vorgänger: - | Kalender: 17.12.2025 - 17.12.2025");
}

TEST_F(Hauptfenster, MenueInReihenfolge) {
    std::vector<std::string> gefunden;
    // Each menu is written as [title] followed by its entries, with "-" for separators, so one
    // vector checks both order and grouping.
    for (QAction* menue : app->menuBar()->actions()) {
        gefunden.push_back("[" + menue->text().toStdString() + "]");
        for (QAction* a : menue->menu()->actions())
            gefunden.push_back(a->isSeparator() ? "-" : a->text().toStdString());
    }
    EXPECT_EQ(gefunden, (std::vector<std::string>{
                            "[Datei]", "Projekt laden", "Projekt speichern", "-", "DB laden", "DB speichern", "-",
                            "Gantt-PNG speichern", "PDF-Bericht erstellen", "[Aktionen]", "Baseline speichern",
                            "MTA-Snapshot erstellen", "Kapazitäten", "[Anzeigen]", "Gantt-Diagramm anzeigen",
                            "Projektkalender anzeigen", "-", "Netzplan anzeigen", "Ressourcen anzeigen", "-",
                            "MTA anzeigen", "Projekt anzeigen", "[Hilfe]", "Index", "-", "Lizenzinformationen", "-",
                            "Über Taktora"}));
}

TEST_F(Hauptfenster, BeendenOhneAenderungen) {
    // Answering no to the quit question keeps the window visible; the later true lets close()
    // finish.
    dialoge.antworte(false);
    app->show();
    klicken("btn_beenden");
    EXPECT_TRUE(app->isVisible());
    ASSERT_EQ(dialoge.meldungen.size(), 1u);
    EXPECT_EQ(dialoge.letzte().titel, "Programm beenden");
    EXPECT_EQ(dialoge.letzte().text, "Soll das Programm wirklich beendet werden?");

    dialoge.antworte(true);
    app->close();  // the window's close button asks the same question
    EXPECT_FALSE(app->isVisible());
    EXPECT_EQ(dialoge.meldungen.size(), 2u);
}

TEST_F(Hauptfenster, BeendenMitAenderungen) {
    app->show();
    app->projekt.datei_geaendert = true;
    const std::string frage = "Es gibt ungespeicherte Änderungen.\nMöchten Sie die Vorgänge vor dem Beenden speichern?";

    // The first answer confirms quitting, and the second answers the three-way save question;
    // Abbrechen keeps the window open.
    dialoge.antworte(true);
    dialoge.antworte(Antwort::Abbrechen);
    app->app_beenden();
    EXPECT_TRUE(app->isVisible());
    EXPECT_EQ(dialoge.letzte().text, frage);

    // Yes with a failing database: the error, and the program stays open.
    app->projekt.vorgaenge[0].setzen("name", "Geändert");
    {
        // An exclusive transaction on a second connection holds the lock, so saving fails until
        // sperre is destroyed at the end of the block.
        SQLite::Database sperre(DB_DATEI, SQLite::OPEN_READWRITE);
        sperre.exec("BEGIN EXCLUSIVE");
        dialoge.antworte(true);
        dialoge.antworte(Antwort::Ja);
        app->app_beenden();
        EXPECT_TRUE(app->isVisible());
        EXPECT_EQ(dialoge.letzte().art, "fehler");
        // rfind with position 0 can only match at the start, so it tests for a prefix.
        EXPECT_EQ(dialoge.letzte().text.rfind("Speichern in Datenbank fehlgeschlagen:\n", 0), 0u);
        // A failed save keeps the changed flag set.
        EXPECT_TRUE(app->projekt.datei_geaendert);
    }

    // Yes with success: the confirmation, then the window closes.
    dialoge.antworte(true);
    dialoge.antworte(Antwort::Ja);
    app->app_beenden();
    EXPECT_EQ(dialoge.letzte().text, "Vorgänge wurden in der Datenbank gespeichert.");
    EXPECT_FALSE(app->isVisible());
    SQLite::Database db(DB_DATEI);
    EXPECT_EQ(db.execAndGet("SELECT name FROM vorgaenge WHERE id = 1").getString(), "Geändert");
}

TEST_F(Hauptfenster, BeendenOhneVorgaengeUndNein) {
    app->show();
    app->projekt.datei_geaendert = true;
    app->projekt.vorgaenge.clear();
    // With changes but no tasks, Ja only warns and the window stays open; Nein then closes without
    // writing, so the seven sample rows remain.
    dialoge.antworte(true);
    dialoge.antworte(Antwort::Ja);
    app->app_beenden();
    EXPECT_EQ(dialoge.letzte().text, "Keine Vorgänge vorhanden.");
    EXPECT_TRUE(app->isVisible());

    dialoge.antworte(true);
    dialoge.antworte(Antwort::Nein);
    app->app_beenden();
    EXPECT_FALSE(app->isVisible());
    EXPECT_EQ(SQLite::Database(DB_DATEI).execAndGet("SELECT COUNT(*) FROM vorgaenge").getInt(), 7);
}

TEST_F(Hauptfenster, DbSpeichernUndLaden) {
    // Saving clears the changed flag; loading afterwards restores the saved name over the unsaved
    // edit, along with the six links cleared in memory.
    app->projekt.vorgaenge[0].setzen("name", "Anfang");
    app->projekt.datei_geaendert = true;
    menue("vorgaenge_in_db_speichern_mit_hinweis");
    EXPECT_EQ(dialoge.letzte().titel, "Erfolg");
    EXPECT_FALSE(app->projekt.datei_geaendert);

    app->projekt.vorgaenge[0].setzen("name", "Nur im Speicher");
    app->projekt.abhaengigkeiten.clear();
    menue("vorgaenge_aus_db_laden_mit_hinweis");
    EXPECT_EQ(dialoge.letzte().text, "Vorgänge wurden aus der Datenbank geladen.");
    EXPECT_EQ(zeilen()[0].rfind("Anfang [100%]", 0), 0u);
    EXPECT_EQ(app->projekt.abhaengigkeiten.size(), 6u);

    app->projekt.vorgaenge.clear();
    menue("vorgaenge_in_db_speichern_mit_hinweis");
    EXPECT_EQ(dialoge.letzte().art, "warnung");
    EXPECT_EQ(dialoge.letzte().text, "Keine Vorgänge vorhanden.");
}

TEST_F(Hauptfenster, DbSpeichernMitScheiterndenLinksBleibtUngespeichert) {
    SQLite::Database(DB_DATEI, SQLite::OPEN_READWRITE)
        .exec("CREATE TRIGGER sperre BEFORE INSERT ON abhaengigkeiten BEGIN SELECT RAISE(ABORT, 'gesperrt'); END");
    app->projekt.datei_geaendert = true;
    // A trigger aborts every link insert, so the save reports failure with the trigger's message
    // and the flag stays set.
    EXPECT_FALSE(app->vorgaenge_in_db_speichern_mit_hinweis());
    EXPECT_EQ(dialoge.letzte().text, "Speichern in Datenbank fehlgeschlagen:\ngesperrt");
    EXPECT_TRUE(app->projekt.datei_geaendert);
}

// A locked database, a file that is no database and a folder in its place:
// both commands show their error and lose nothing in memory.
TEST_F(Hauptfenster, DefekteDatenbank) {
    app->projekt.vorgaenge[0].setzen("name", "Nur im Speicher");
    app->projekt.datei_geaendert = true;
    // Copies taken before the failures are compared after each case to show that neither command
    // changed tasks or links.
    const std::vector<Vorgangssatz> vorgaenge = app->projekt.vorgaenge;
    const std::vector<Abhaengigkeitssatz> links = app->projekt.abhaengigkeiten;
    auto beide_befehle = [&](const std::string& fall) {
        menue("vorgaenge_aus_db_laden_mit_hinweis");
        EXPECT_EQ(dialoge.letzte().text.rfind("Laden aus Datenbank fehlgeschlagen:\n", 0), 0u) << fall;
        menue("vorgaenge_in_db_speichern_mit_hinweis");
        EXPECT_EQ(dialoge.letzte().text.rfind("Speichern in Datenbank fehlgeschlagen:\n", 0), 0u) << fall;
        EXPECT_EQ(app->projekt.vorgaenge, vorgaenge) << fall;
        EXPECT_EQ(app->projekt.abhaengigkeiten, links) << fall;
        EXPECT_TRUE(app->projekt.datei_geaendert) << fall;
    };
    {
        SQLite::Database sperre(DB_DATEI, SQLite::OPEN_READWRITE);
        sperre.exec("BEGIN EXCLUSIVE");
        beide_befehle("gesperrt");
    }
    QFile::remove(DB_DATEI);
    {
        QFile f(DB_DATEI);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Das ist keine Datenbank, sondern einfacher Text, lang genug für einen Kopf.");
    }
    beide_befehle("keine Datenbank");
    QFile::remove(DB_DATEI);
    // A directory under the database's name replaces the file for the last case.
    ASSERT_TRUE(QDir().mkdir(DB_DATEI));
    beide_befehle("Ordner");
}

TEST_F(Hauptfenster, StartMitDefekterDatenbankScheitert) {
    // The fixture's window is dropped first; building a new window over a directory must throw.
    app.reset();
    ASSERT_TRUE(QFile::remove(DB_DATEI));
    ASSERT_TRUE(QDir().mkdir(DB_DATEI));
    EXPECT_ANY_THROW(Taktora{dialoge});

    // The program itself ends with status 1 and a report on standard error.
    QProcess programm;
    // The child runs in the same working directory so that it meets the same broken path, and on
    // the offscreen platform so that it needs no display.
    programm.setWorkingDirectory(QDir::currentPath());
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert("QT_QPA_PLATFORM", "offscreen");
    programm.setProcessEnvironment(umgebung);
    programm.start(QStringLiteral(TAKTORA_PROGRAMM), {});
    // A hanging child fails the test here instead of blocking the suite.
    ASSERT_TRUE(programm.waitForFinished(20000));
    EXPECT_EQ(programm.exitCode(), 1);
    EXPECT_TRUE(programm.readAllStandardError().contains("Taktora konnte nicht gestartet werden"));
}
