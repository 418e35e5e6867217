/*
 * Drives the main window's task form through its buttons, its predecessor dialog and one menu
 * action, and checks each outcome in up to three places: the in-memory project, the SQLite file
 * and the message recorder `dialoge`. The `Formular` helpers fill the form fields, map names and
 * ids to rows and records, and find and operate the visible predecessor dialog among the top-level
 * widgets. Links are compared as sorted id pairs. The in-memory list and the database list are
 * each ordered by predecessor and then successor, so both can be checked against one expected
 * list.
 */
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "core/anwendung.h"
#include "core/vorgang_abfragen.h"
#include "hilfen.h"

namespace {

using Link = std::pair<std::int64_t, std::int64_t>;
using Links = std::vector<Link>;

// Expected text of the info message after every successful add; several tests compare against this
// one wording.
const char* const HINWEIS_NACH_HINZUFUEGEN =
    "Vorgang hinzugefügt.\nFalls kein Vorgänger gewählt wurde, wurde ein Standardvorgänger gesetzt.\n"
    "Liste ggf. über 'Sortieren' neu anordnen.";

// The sample project (ids 1..7 in this order, chain 1->2->...->7):
// Projektstart, Initialisierung, Definition, Planung, Durchführung,
// Abschluss, Projektende.
class Formular : public MitTaktora {
protected:
    // The completion defaults to "0", the value the form is expected to show again after a
    // successful add.
    void eintragen(const QString& name, const QString& start, const QString& dauer, const QString& ressourcen,
                   const QString& fertig = QStringLiteral("0")) {
        app->entry_name->setText(name);
        app->entry_start->setText(start);
        app->entry_dauer->setText(dauer);
        app->entry_ressourcen->setText(ressourcen);
        app->entry_fertigstellung->setText(fertig);
    }

    // Dereferences the optional without a check, so it may only be called with a name the project
    // is known to contain.
    std::int64_t id_von(const std::string& name) const { return *vorgang_id_nach_name(app->projekt, name); }
    // Finds the position by id first, then returns the record at that position; it uses the same
    // unchecked dereference as id_von.
    const Vorgangssatz& vorgang(std::int64_t id) const {
        return app->projekt.vorgaenge[*vorgang_index_nach_id(app->projekt, id)];
    }
    // The row is the position in projekt.vorgaenge, which tests pass to zeile_waehlen; an unknown
    // name records a failure and returns -1 so the test can go on.
    int zeile_von(const std::string& name) const {
        for (std::size_t i = 0; i < app->projekt.vorgaenge.size(); ++i)
            if (app->projekt.vorgaenge[i]["name"] == name) return static_cast<int>(i);
        ADD_FAILURE() << name;
        return -1;
    }

    // Links for which get_abhaengigkeit_ids yields nothing are left out, so this can hold fewer
    // entries than projekt.abhaengigkeiten.
    Links links() const {
        Links l;
        for (const Abhaengigkeitssatz& a : app->projekt.abhaengigkeiten)
            if (auto ids = get_abhaengigkeit_ids(a)) l.push_back(*ids);
        // Sorting the pairs gives the same order as db_links' ORDER BY 1, 2, so the two lists can
        // be compared for equality.
        std::sort(l.begin(), l.end());
        return l;
    }
    static Links db_links() {
        // Opens the file anew on each call, so the result reflects what the application actually
        // wrote.
        SQLite::Database db(DB_DATEI);
        SQLite::Statement s(db, "SELECT vorgaenger_id, nachfolger_id FROM abhaengigkeiten ORDER BY 1, 2");
        Links l;
        while (s.executeStep()) l.emplace_back(s.getColumn(0).getInt64(), s.getColumn(1).getInt64());
        return l;
    }
    static std::vector<std::string> db_namen() {
        SQLite::Database db(DB_DATEI);
        // Ordered by id, so in the sample project index 3 holds id 4 no matter how the in-memory
        // list is arranged.
        SQLite::Statement s(db, "SELECT name FROM vorgaenge ORDER BY id");
        std::vector<std::string> namen;
        while (s.executeStep()) namen.push_back(s.getColumn(0).getString());
        return namen;
    }

    // The open predecessor dialog, or nothing.
    static QWidget* dialog() {
        // Only a visible window counts, so a closed but still existing dialog reads as nullptr.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle() == QStringLiteral("Vorgänger auswählen")) return w;
        return nullptr;
    }
    // Opens the dialog the way a user would; it uses EXPECT because ASSERT cannot be used in a
    // function that returns a value.
    QWidget* dialog_oeffnen() {
        klicken("btn_vorgaenger_waehlen");
        QWidget* d = dialog();
        EXPECT_NE(d, nullptr);
        return d;
    }
    // The tests treat findChildren's order as the dialog's listing order.
    static QList<QCheckBox*> kaestchen(QWidget* d) { return d->findChildren<QCheckBox*>(); }
    static std::vector<std::string> texte(QWidget* d) {
        std::vector<std::string> t;
        for (QCheckBox* k : kaestchen(d)) t.push_back(k->text().toStdString());
        return t;
    }
    static void ankreuzen(QWidget* d, const std::string& name, bool an = true) {
        // Every box with that text is set, so duplicate names change together.
        for (QCheckBox* k : kaestchen(d))
            if (k->text().toStdString() == name) k->setChecked(an);
    }
    static void druecken(QWidget* d, const char* knopf) {
        auto* k = d->findChild<QPushButton*>(QString::fromLatin1(knopf));
        // ASSERT in a void helper returns only from the helper; the calling test continues.
        ASSERT_NE(k, nullptr) << knopf;
        k->click();
    }
};

}  // namespace

// Each case must produce exactly one error and leave the seven tasks and the typed name untouched.
// The order of the cases shows which check wins, e.g. start 1, duration -1, completion 200 reports
// the negative value rather than the completion range.
TEST_F(Formular, EingaberegelnInIhrerReihenfolge) {
    struct Fall {
        const char *name, *start, *dauer, *ressourcen, *fertig, *meldung;
    };
    // The blank name fails before the empty start is looked at; the largest int64 reports the
    // upper bound, not a parse error.
    const Fall faelle[] = {
        {"   ", "", "", "", "0", "Bitte einen Namen eingeben."},
        {"X", "1", "1", " , ,, ", "0", "Bitte mindestens eine Ressource eingeben."},
        {"X", "3.5", "1", "A", "0", "Start, Dauer und Fertigstellung müssen ganze Zahlen sein."},
        {"X", "", "1", "A", "0", "Start, Dauer und Fertigstellung müssen ganze Zahlen sein."},
        {"X", "1", "zwei", "A", "0", "Start, Dauer und Fertigstellung müssen ganze Zahlen sein."},
        {"X", "1", "1", "A", "", "Start, Dauer und Fertigstellung müssen ganze Zahlen sein."},
        {"X", "-1", "1", "A", "0", "Start und Dauer müssen >= 0 sein."},
        {"X", "1", "-1", "A", "200", "Start und Dauer müssen >= 0 sein."},
        {"X", "3652060", "1", "A", "0", "Start und Dauer dürfen höchstens 3652059 sein."},
        {"X", "1", "3652060", "A", "0", "Start und Dauer dürfen höchstens 3652059 sein."},
        {"X", "9223372036854775807", "1", "A", "0", "Start und Dauer dürfen höchstens 3652059 sein."},
        {"X", "1", "1", "A", "101", "Fertigstellung muss zwischen 0 und 100 Prozent liegen."},
        {"X", "1", "1", "A", "-1", "Fertigstellung muss zwischen 0 und 100 Prozent liegen."},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.meldung);
        // Cleared for each case so the size check counts only this click's message.
        dialoge.meldungen.clear();
        eintragen(f.name, f.start, f.dauer, f.ressourcen, f.fertig);
        klicken("btn_hinzufuegen");
        ASSERT_EQ(dialoge.meldungen.size(), 1u);
        EXPECT_EQ(dialoge.letzte().art, "fehler");
        EXPECT_EQ(dialoge.letzte().titel, "Fehler");
        EXPECT_EQ(dialoge.letzte().text, f.meldung);
        EXPECT_EQ(app->projekt.vorgaenge.size(), 7u);
        EXPECT_EQ(app->entry_name->text(), QString::fromUtf8(f.name));  // the form keeps what was typed
    }
    // No rejected input marks the project as changed.
    EXPECT_FALSE(app->projekt.datei_geaendert);

    // Trimmed values, grouped digits, the bounds 0 and 100, resources split at commas.
    eintragen("  Neu  ", " 1_0 ", "0", " A , B,, C ,", "100");
    klicken("btn_hinzufuegen");
    // " 1_0 " is read as 10, and the empty pieces between commas are dropped, leaving exactly A, B
    // and C.
    const Vorgangssatz& neu = vorgang(id_von("Neu"));
    EXPECT_EQ(neu["start"], 10);
    EXPECT_EQ(neu["dauer"], 0);
    EXPECT_EQ(neu["fertigstellung"], 100);
    EXPECT_EQ(neu["ressourcen"], Json({"A", "B", "C"}));

    // Start and duration at the bound are taken.
    eintragen("Grenze", "3652059", "3652059", "A", "0");
    klicken("btn_hinzufuegen");
    EXPECT_EQ(vorgang(id_von("Grenze"))["start"], 3652059);
    EXPECT_EQ(vorgang(id_von("Grenze"))["dauer"], 3652059);
}

TEST_F(Formular, HinzufuegenMitStandardvorgaenger) {
    eintragen("Test", "20", "1", "Team");
    klicken("btn_hinzufuegen");
    EXPECT_EQ(dialoge.letzte().art, "info");
    EXPECT_EQ(dialoge.letzte().titel, "Hinweis");
    // The info message appears although no predecessor was chosen.
    EXPECT_EQ(dialoge.letzte().text, HINWEIS_NACH_HINZUFUEGEN);

    // Abschluss has the latest end not after 20; Projektende never counts.
    EXPECT_EQ(id_von("Test"), 8);
    // The chain is untouched; the only new link is 6->8 to the new task, id 8.
    const Links erwartet{{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {6, 8}};
    EXPECT_EQ(links(), erwartet);
    EXPECT_EQ(db_links(), erwartet);
    EXPECT_EQ(db_namen().back(), "Test");
    // The eighth row shows completion, start, duration, resources and the default predecessor's
    // name.
    EXPECT_NE(zeilen()[7].find("Test [0%] | Start: 20 | Dauer: 1 | Ressource(n): Team | Vorgänger: Abschluss"),
              std::string::npos)
        << zeilen()[7];
    EXPECT_TRUE(app->projekt.datei_geaendert);
    // After the add, the name field is cleared and the completion field reset to "0".
    EXPECT_TRUE(app->entry_name->text().isEmpty());
    EXPECT_EQ(app->entry_fertigstellung->text(), "0");
}

TEST_F(Formular, GehalteneNamenStattStandardUndGleicherName) {
    // Chosen without a loaded task, the names only wait in the form.
    QWidget* d = dialog_oeffnen();
    // All seven tasks are offered because no loaded task is left out.
    EXPECT_EQ(texte(d).size(), 7u);
    ankreuzen(d, "Definition");
    druecken(d, "btn_uebernehmen");
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(app->entry_vorgaenger_anzeige->text(), "Definition");
    // Holding names writes nothing, marks nothing and shows no message.
    EXPECT_FALSE(app->projekt.datei_geaendert);
    EXPECT_TRUE(dialoge.meldungen.empty());

    // A second "Planung", sorted behind the first by the database, gets the
    // held predecessor; the first keeps its own link and no default is added.
    eintragen("Planung", "20", "1", "Team");
    klicken("btn_hinzufuegen");
    EXPECT_EQ(dialoge.letzte().text, HINWEIS_NACH_HINZUFUEGEN);
    ASSERT_EQ(app->projekt.vorgaenge.back()["name"], "Planung");
    EXPECT_EQ(get_vorgang_id(app->projekt.vorgaenge.back()), 8);
    // 3->8 comes from the held Definition (id 3); no default 6->8 is added.
    const Links erwartet{{1, 2}, {2, 3}, {3, 4}, {3, 8}, {4, 5}, {5, 6}, {6, 7}};
    EXPECT_EQ(links(), erwartet);
    EXPECT_EQ(db_links(), erwartet);
    // The add uses up the held names and clears their display.
    EXPECT_TRUE(app->entry_vorgaenger_anzeige->text().isEmpty());
}

TEST_F(Formular, LadenUndAktualisieren) {
    // Updating with no task loaded only warns.
    klicken("btn_aktualisieren");
    EXPECT_EQ(dialoge.letzte().art, "warnung");
    EXPECT_EQ(dialoge.letzte().titel, "Hinweis");
    EXPECT_EQ(dialoge.letzte().text, "Bitte zuerst einen Vorgang auswählen.");

    zeile_waehlen(3);  // Planung, start 4 pushed to 5
    EXPECT_EQ(app->entry_name->text(), "Planung");
    EXPECT_EQ(app->entry_start->text(), "4");
    EXPECT_EQ(app->entry_dauer->text(), "4");
    EXPECT_EQ(app->entry_fertigstellung->text(), "0");
    // Resources and predecessor names are shown joined with ", ".
    EXPECT_EQ(app->entry_ressourcen->text(), "Projektleitung, Team");
    EXPECT_EQ(app->entry_vorgaenger_anzeige->text(), "Definition");

    // The surrounding spaces are trimmed before the name is saved.
    app->entry_name->setText(" Planung neu ");
    app->entry_dauer->setText("5");
    klicken("btn_aktualisieren");
    EXPECT_EQ(dialoge.letzte().art, "info");
    EXPECT_EQ(dialoge.letzte().titel, "Erfolg");
    EXPECT_EQ(dialoge.letzte().text, "Der Vorgang wurde aktualisiert.");
    EXPECT_EQ(vorgang(4)["name"], "Planung neu");
    EXPECT_EQ(vorgang(4)["dauer"], 5);
    EXPECT_EQ(db_namen()[3], "Planung neu");
    // 3->4 survives because loading the row held its predecessor Definition, and the update
    // rewrote that same link.
    EXPECT_EQ(links(), (Links{{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}}));
    EXPECT_TRUE(app->projekt.datei_geaendert);
    EXPECT_TRUE(app->entry_name->text().isEmpty());
    // A successful update also clears the selection.
    EXPECT_FALSE(app->ausgewaehlter_index.has_value());

    // Without held names the update removes every link into the task.
    zeile_waehlen(zeile_von("Planung neu"));
    // Clearing the held names makes the update set an empty predecessor list for id 4.
    app->ausgewaehlte_vorgaenger_namen.clear();
    klicken("btn_aktualisieren");
    // Only 3->4, the link into id 4, disappears; 4->5, where id 4 is the predecessor, stays.
    EXPECT_EQ(db_links(), (Links{{1, 2}, {2, 3}, {4, 5}, {5, 6}, {6, 7}}));
}

TEST_F(Formular, SortierenMitGeladenemVorgangBehaeltIhn) {
    // Reversed, rows 0..6 hold ids 7..1, so row 1 is id 6.
    std::reverse(app->projekt.vorgaenge.begin(), app->projekt.vorgaenge.end());
    app->liste_aktualisieren();
    zeile_waehlen(1);  // Abschluss (id 6)
    ASSERT_EQ(app->entry_name->text(), "Abschluss");

    klicken("btn_vorgaenge_sortieren");
    EXPECT_EQ(dialoge.letzte().art, "info");
    EXPECT_EQ(dialoge.letzte().titel, "Erfolg");
    EXPECT_EQ(dialoge.letzte().text, "Die Vorgangsliste wurde sortiert.");
    EXPECT_TRUE(app->projekt.datei_geaendert);
    // After sorting, row 1 holds id 2. The loaded task must still be id 6, not whatever now sits
    // at its old row.
    ASSERT_EQ(app->projekt.vorgaenge[1]["name"], "Initialisierung");

    // The dialog leaves out the loaded task, not the one at its old position.
    QWidget* d = dialog_oeffnen();
    EXPECT_EQ(texte(d), (std::vector<std::string>{"Projektstart", "Initialisierung", "Definition", "Planung",
                                                  "Durchführung", "Projektende"}));
    druecken(d, "btn_abbrechen");

    app->entry_name->setText("Abschluss neu");
    klicken("btn_aktualisieren");
    // Only id 6 is renamed; id 2 at the old row keeps its name.
    EXPECT_EQ(vorgang(6)["name"], "Abschluss neu");
    EXPECT_EQ(vorgang(2)["name"], "Initialisierung");
    EXPECT_EQ(db_namen(), (std::vector<std::string>{"Projektstart", "Initialisierung", "Definition", "Planung",
                                                    "Durchführung", "Abschluss neu", "Projektende"}));
    EXPECT_EQ(links(), (Links{{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}}));

    app->projekt.vorgaenge.clear();
    // An empty list warns instead of sorting.
    klicken("btn_vorgaenge_sortieren");
    EXPECT_EQ(dialoge.letzte().art, "warnung");
    EXPECT_EQ(dialoge.letzte().titel, "Hinweis");
    EXPECT_EQ(dialoge.letzte().text, "Keine Vorgänge vorhanden.");
}

TEST_F(Formular, DbLadenMitGeladenemVorgang) {
    std::reverse(app->projekt.vorgaenge.begin(), app->projekt.vorgaenge.end());
    app->liste_aktualisieren();
    zeile_waehlen(1);  // Abschluss (id 6)
    // The reload restores id order, so row 1 is now id 2, yet the update below still goes to id 6.
    menue("vorgaenge_aus_db_laden_mit_hinweis");  // back to database order
    app->entry_dauer->setText("3");
    klicken("btn_aktualisieren");
    EXPECT_EQ(vorgang(6)["dauer"], 3);
    // Id 2 keeps its duration of 2.
    EXPECT_EQ(vorgang(2)["dauer"], 2);

    // A loaded task that the reload no longer finds counts as not loaded.
    zeile_waehlen(zeile_von("Planung"));
    // Deletes id 4 directly in the file, bypassing the application.
    SQLite::Database(DB_DATEI, SQLite::OPEN_READWRITE).exec("DELETE FROM vorgaenge WHERE id = 4");
    menue("vorgaenge_aus_db_laden_mit_hinweis");
    klicken("btn_aktualisieren");
    EXPECT_EQ(dialoge.letzte().text, "Bitte zuerst einen Vorgang auswählen.");
    QWidget* d = dialog_oeffnen();
    EXPECT_EQ(texte(d).size(), 6u);  // no task is left out
    druecken(d, "btn_uebernehmen");  // with no task loaded nothing is rewritten
    // The links of id 4 stay in the table: only the task row was deleted, and the dialog rewrote
    // nothing.
    EXPECT_EQ(db_links(), (Links{{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}}));
}

TEST_F(Formular, LoeschenNachFrage) {
    klicken("btn_vorgang_loeschen");
    EXPECT_EQ(dialoge.letzte().art, "warnung");
    EXPECT_EQ(dialoge.letzte().titel, "Hinweis");
    EXPECT_EQ(dialoge.letzte().text, "Bitte einen Vorgang auswählen.");

    // The predecessor id is a string here, so links() skips this entry while the raw list counts
    // it.
    app->projekt.abhaengigkeiten.push_back(Json{{"vorgaenger_id", "3"}, {"nachfolger_id", 5}});
    zeile_waehlen(3);  // Planung: successor of 3, predecessor of 5
    // The confirmation question is answered with no; nothing may change.
    dialoge.antworte(false);
    klicken("btn_vorgang_loeschen");
    EXPECT_EQ(dialoge.letzte().art, "frage");
    EXPECT_EQ(dialoge.letzte().titel, "Vorgang löschen");
    EXPECT_EQ(dialoge.letzte().text,
              "Soll der Vorgang\n\n'Planung'\n\nwirklich gelöscht werden?\n\n"
              "Alle zugehörigen Abhängigkeiten werden ebenfalls entfernt.");
    EXPECT_EQ(app->projekt.vorgaenge.size(), 7u);
    EXPECT_EQ(app->projekt.abhaengigkeiten.size(), 7u);
    EXPECT_FALSE(app->projekt.datei_geaendert);

    dialoge.antworte(true);
    klicken("btn_vorgang_loeschen");
    EXPECT_EQ(dialoge.letzte().art, "frage");  // no confirmation follows
    EXPECT_EQ(db_namen(), (std::vector<std::string>{"Projektstart", "Initialisierung", "Definition",
                                                    "Durchführung", "Abschluss", "Projektende"}));
    // Removing id 4 removes 3->4 and 4->5; the chain is left in two pieces.
    const Links erwartet{{1, 2}, {2, 3}, {5, 6}, {6, 7}};
    EXPECT_EQ(app->projekt.abhaengigkeiten.size(), 4u);  // the link without two ids is gone too
    EXPECT_EQ(links(), erwartet);
    EXPECT_EQ(db_links(), erwartet);
    EXPECT_EQ(zeilen().size(), 6u);
    EXPECT_TRUE(app->projekt.datei_geaendert);
    EXPECT_TRUE(app->entry_name->text().isEmpty());
}

TEST_F(Formular, DialogMitGeladenemVorgangSchreibtSofort) {
    zeile_waehlen(3);  // Planung (id 4)
    QWidget* d = dialog_oeffnen();
    // The dialog is its own application-modal window with a fixed size of 360x420.
    EXPECT_TRUE(d->isWindow());
    EXPECT_EQ(d->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(d->size(), QSize(360, 420));
    // Planung, the loaded task, is left out; its current predecessor Definition is already ticked.
    EXPECT_EQ(texte(d), (std::vector<std::string>{"Projektstart", "Initialisierung", "Definition", "Durchführung",
                                                  "Abschluss", "Projektende"}));
    for (QCheckBox* k : kaestchen(d)) EXPECT_EQ(k->isChecked(), k->text() == "Definition");
    ankreuzen(d, "Initialisierung");
    druecken(d, "btn_uebernehmen");

    EXPECT_EQ(dialog(), nullptr);
    EXPECT_TRUE(dialoge.meldungen.empty());
    // The names appear in the dialog's listing order, not in the order they were ticked.
    EXPECT_EQ(app->entry_vorgaenger_anzeige->text(), "Initialisierung, Definition");
    // With a task loaded, "Übernehmen" writes 2->4 at once, beside 3->4.
    const Links erwartet{{1, 2}, {2, 3}, {2, 4}, {3, 4}, {4, 5}, {5, 6}, {6, 7}};
    EXPECT_EQ(db_links(), erwartet);
    EXPECT_EQ(links(), erwartet);
    EXPECT_TRUE(app->projekt.datei_geaendert);
    EXPECT_NE(zeilen()[3].find("Vorgänger: Initialisierung, Definition"), std::string::npos);
    EXPECT_EQ(app->entry_name->text(), "Planung");  // the form keeps its task

    // " Abbrechen " and the window's close button change nothing.
    app->projekt.datei_geaendert = false;
    d = dialog_oeffnen();
    ankreuzen(d, "Projektstart");
    druecken(d, "btn_abbrechen");
    EXPECT_EQ(dialog(), nullptr);
    d = dialog_oeffnen();
    ankreuzen(d, "Projektstart");
    d->close();
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(db_links(), erwartet);
    EXPECT_EQ(app->entry_vorgaenger_anzeige->text(), "Initialisierung, Definition");
    EXPECT_FALSE(app->projekt.datei_geaendert);
}

TEST_F(Formular, EigenerVorgaengerUndZyklusWerdenAbgelehnt) {
    eintragen("Planung", "20", "1", "Team");  // a second "Planung" (id 8), listed last
    klicken("btn_hinzufuegen");
    dialoge.meldungen.clear();

    zeile_waehlen(3);  // the first Planung (id 4)
    QWidget* d = dialog_oeffnen();
    ankreuzen(d, "Planung");    // resolves to the loaded task itself
    ankreuzen(d, "Abschluss");  // reachable from Planung
    druecken(d, "btn_uebernehmen");
    // Both problems are reported, the cycle first, and nothing is written: the links are still
    // those left after the add.
    ASSERT_EQ(dialoge.meldungen.size(), 2u);
    EXPECT_EQ(dialoge.meldungen[0].art, "fehler");
    EXPECT_EQ(dialoge.meldungen[0].titel, "Fehler");
    EXPECT_EQ(dialoge.meldungen[0].text, "Die Abhängigkeit 'Abschluss' würde einen Zyklus erzeugen.");
    EXPECT_EQ(dialoge.meldungen[1].titel, "Fehler");
    EXPECT_EQ(dialoge.meldungen[1].text, "Ein Vorgang kann nicht sein eigener Vorgänger sein.");
    EXPECT_EQ(db_links(), (Links{{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {6, 8}}));
    // The dialog closes even though the choice was rejected.
    EXPECT_EQ(dialog(), nullptr);

    // A name given twice gives one link; no task id changes nothing.
    app->abhaengigkeiten_fuer_vorgang_setzen(8, {"Projektstart", "Unbekannt", "Projektstart"});
    // "Unbekannt" is skipped without a message, and 6->8 is replaced by the single link 1->8.
    EXPECT_EQ(db_links(), (Links{{1, 2}, {1, 8}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}}));
    // This link has no successor id. With no task id nothing is removed or added and no message is
    // shown, so the count is 7 plus this entry.
    app->projekt.abhaengigkeiten.push_back(Json{{"vorgaenger_id", 2}});
    app->abhaengigkeiten_fuer_vorgang_setzen(std::nullopt, {"Definition"});
    EXPECT_EQ(app->projekt.abhaengigkeiten.size(), 8u);
    EXPECT_EQ(dialoge.meldungen.size(), 2u);
}

TEST_F(Formular, GleicheNamenUndUnbekannteGehalteneNamen) {
    // Two tasks share a name but have distinct ids, 20 and 21.
    app->projekt.vorgaenge.push_back(vorgang_mit_id(20, "Doppelt", 1, 1));
    app->projekt.vorgaenge.push_back(vorgang_mit_id(21, "Doppelt", 2, 1));
    app->ausgewaehlte_vorgaenger_namen = {"Fehlt", "Doppelt", "Projektstart"};
    QWidget* d = dialog_oeffnen();
    std::vector<QCheckBox*> doppelt;
    for (QCheckBox* k : kaestchen(d))
        if (k->text() == "Doppelt") doppelt.push_back(k);
    ASSERT_EQ(doppelt.size(), 2u);
    // A held name ticks every box that carries it; "Fehlt" matches no box.
    EXPECT_TRUE(doppelt[0]->isChecked() && doppelt[1]->isChecked());
    doppelt[0]->setChecked(false);  // only the later one decides
    druecken(d, "btn_uebernehmen");
    // "Fehlt" is dropped, and the result follows listing order, Projektstart before Doppelt.
    EXPECT_EQ(app->ausgewaehlte_vorgaenger_namen, (std::vector<std::string>{"Projektstart", "Doppelt"}));

    d = dialog_oeffnen();
    doppelt.clear();
    for (QCheckBox* k : kaestchen(d))
        if (k->text() == "Doppelt") doppelt.push_back(k);
    // Unticking the later box removes Doppelt, even though the earlier one is still ticked.
    doppelt[1]->setChecked(false);
    druecken(d, "btn_uebernehmen");
    EXPECT_EQ(app->ausgewaehlte_vorgaenger_namen, (std::vector<std::string>{"Projektstart"}));
}

TEST_F(Formular, DialogOhneVorgaengeUndMitVielen) {
    app->projekt.vorgaenge.clear();
    // Without tasks, a warning is shown and no dialog opens.
    klicken("btn_vorgaenger_waehlen");
    EXPECT_EQ(dialoge.letzte().art, "warnung");
    EXPECT_EQ(dialoge.letzte().titel, "Hinweis");
    EXPECT_EQ(dialoge.letzte().text, "Es sind noch keine Vorgänge vorhanden.");
    EXPECT_EQ(dialog(), nullptr);

    // Eighty tasks give more boxes than the fixed height can show.
    for (int i = 1; i <= 80; ++i)
        app->projekt.vorgaenge.push_back(vorgang_mit_id(i, "Vorgang " + std::to_string(i), i, 1));
    QWidget* d = dialog_oeffnen();
    // Lets pending layout events run before sizes and positions are measured.
    QApplication::processEvents();
    EXPECT_EQ(d->size(), QSize(360, 420));
    for (const char* name : {"btn_uebernehmen", "btn_abbrechen"}) {
        auto* k = d->findChild<QPushButton*>(QString::fromLatin1(name));
        EXPECT_TRUE(k->isVisible());
        // Both buttons lie wholly inside the dialog, however long the list is.
        EXPECT_TRUE(d->rect().contains(QRect(k->mapTo(d, QPoint(0, 0)), k->size()))) << name;
    }
    // The last check box is reached by scrolling.
    auto* rollbereich = d->findChild<QScrollArea*>();
    EXPECT_GT(rollbereich->verticalScrollBar()->maximum(), 0);
    QCheckBox* letzter = kaestchen(d).back();
    rollbereich->ensureWidgetVisible(letzter);
    EXPECT_TRUE(rollbereich->viewport()->rect().contains(letzter->mapTo(rollbereich->viewport(), QPoint(0, 0))));
    letzter->setChecked(true);
    druecken(d, "btn_uebernehmen");
    // Ticking the box reached by scrolling holds its name like any other.
    EXPECT_EQ(app->ausgewaehlte_vorgaenger_namen, (std::vector<std::string>{"Vorgang 80"}));
}

TEST_F(Formular, VorgangOhneIdFolgtDemSortieren) {
    // A task built with neuer_vorgang has no id yet; it is appended as row 7.
    app->projekt.vorgaenge.push_back(neuer_vorgang("Frei", 0, 1, 0, {"Team"}));
    app->liste_aktualisieren();
    zeile_waehlen(7);
    klicken("btn_vorgaenge_sortieren");
    // Sorting moves the loaded task without an id to row 1; the update must still find that task.
    ASSERT_EQ(app->projekt.vorgaenge[1]["name"], "Frei");

    app->entry_name->setText("Frei neu");
    klicken("btn_aktualisieren");
    // The update stores it in the database, where it gets id 8 and is listed last.
    EXPECT_EQ(db_namen(), (std::vector<std::string>{"Projektstart", "Initialisierung", "Definition", "Planung",
                                                    "Durchführung", "Abschluss", "Projektende", "Frei neu"}));
    EXPECT_EQ(vorgang(8)["name"], "Frei neu");
}
