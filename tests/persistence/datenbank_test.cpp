/*
 * Tests the SQLite persistence layer: creating the database, loading tasks and dependencies into a
 * Projekt, and saving them back. Each test starts in an empty temporary directory, so DB_DATEI
 * begins absent. A second connection from fremd() plays another program that inserts odd rows,
 * builds an old schema, adds triggers or deletes rows. The tests check parsing, clamping, ordering
 * and bounds on load. They also check that a failed load or save leaves the project and its ids as
 * they were.
 */
#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include "core/anwendung.h"
#include "core/fehler.h"
#include "core/vorgang_abfragen.h"
#include "hilfen.h"
#include "persistence/datenbank.h"

namespace {

class Datenbank : public InTempVerzeichnis {
protected:
    // Constructed with the sample tasks, which several tests compare against or clear before
    // loading.
    Projekt projekt{QDate(2025, 12, 14)};

    // A second connection, as another program would hold it.
    SQLite::Database fremd() { return SQLite::Database(DB_DATEI, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE); }

    std::vector<std::int64_t> ids() const {
        std::vector<std::int64_t> ergebnis;
        // A task without an id shows up as -1, so a missing id stands out in the vector
        // comparison.
        for (const Vorgangssatz& v : projekt.vorgaenge) ergebnis.push_back(get_vorgang_id(v).value_or(-1));
        return ergebnis;
    }
};

}  // namespace

TEST_F(Datenbank, ErsterStartSpeichertBeispielprojekt) {
    datenbank_initialisieren();
    vorgaenge_aus_db_laden(projekt);
    EXPECT_EQ(ids(), (std::vector<std::int64_t>{1, 2, 3, 4, 5, 6, 7}));
    // On load the id is appended after the record's other keys, so "name" stays first and "id"
    // comes last.
    EXPECT_EQ(projekt.vorgaenge[0].mitglied(0).first, "name");  // id added as last key
    EXPECT_EQ(projekt.vorgaenge[0].mitglied(projekt.vorgaenge[0].size() - 1).first, "id");

    Projekt zweiter(QDate(2025, 12, 14));
    // Cleared first, so the comparison proves that the record comes from the database alone.
    zweiter.vorgaenge.clear();
    vorgaenge_aus_db_laden(zweiter);
    EXPECT_EQ(zweiter.vorgaenge[3],
              (Json{{"id", 4}, {"name", "Planung"}, {"start", 4}, {"dauer", 4}, {"fertigstellung", 0},
                    {"ressourcen", {"Projektleitung", "Team"}}}));
}

TEST_F(Datenbank, LesenBegrenztUndZerlegt) {
    datenbank_initialisieren();
    {
        SQLite::Database db = fremd();
        // Rows outside the normal values: progress 150 and -5, a resource list with blanks and
        // empty entries, and an empty one.
        db.exec("INSERT INTO vorgaenge (name, start, dauer, fertigstellung, ressourcen) VALUES"
                " ('aaa', 1, 1, 150, 'A, B,,  C ,,'), ('Zeta', 1, 1, -5, ''), ('Äpfel', 1, 1, 3, 'X'),"
                " ('frueh', 0, 9, 0, 'Y')");
    }
    projekt.vorgaenge.clear();
    vorgaenge_aus_db_laden(projekt);
    std::vector<std::string> namen;
    for (const Vorgangssatz& v : projekt.vorgaenge) namen.push_back(v["name"]);
    // frueh has the smallest start and comes first. The others share start 1 and follow byte
    // order: 'Z' (0x5A) before 'a' (0x61) before the UTF-8 lead byte of 'Ä'.
    EXPECT_EQ(namen, (std::vector<std::string>{"frueh", "Zeta", "aaa", "Äpfel"}));  // byte order
    // Progress is clamped to the range 0 to 100, so 150 becomes 100 and -5 becomes 0. The text 'A,
    // B,,  C ,,' is split at commas, trimmed and stripped of empty parts, giving A, B, C.
    EXPECT_EQ(projekt.vorgaenge[2]["fertigstellung"], 100);
    EXPECT_EQ(projekt.vorgaenge[2]["ressourcen"], (Json{"A", "B", "C"}));
    EXPECT_EQ(projekt.vorgaenge[1]["fertigstellung"], 0);
    EXPECT_EQ(projekt.vorgaenge[1]["ressourcen"], Json::array());
}

TEST_F(Datenbank, AlteTabelleWirdUmFertigstellungErgaenzt) {
    {
        SQLite::Database db = fremd();
        // A table without the fertigstellung column; initialising adds the column, and the
        // existing row reads 0.
        db.exec("CREATE TABLE vorgaenge (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL,"
                " start INTEGER NOT NULL, dauer INTEGER NOT NULL, ressourcen TEXT NOT NULL)");
        db.exec("INSERT INTO vorgaenge (name, start, dauer, ressourcen) VALUES ('Alt', 2, 3, 'Team')");
    }
    datenbank_initialisieren();
    vorgaenge_aus_db_laden(projekt);
    ASSERT_EQ(projekt.vorgaenge.size(), 1u);
    EXPECT_EQ(projekt.vorgaenge[0]["fertigstellung"], 0);
    datenbank_initialisieren();  // a second run changes nothing
}

// Seven sample tasks; the one with id 4 is removed and two tasks without ids are added. The save
// gives them 8 and 9 rather than reusing 4, and it clears the changed flag. The database keeps 4
// links, those without id 4, and the link with the non-numeric id is never written.
TEST_F(Datenbank, SpeichernLoeschtEntfernteVorgaengeMitIhrenLinks) {
    datenbank_initialisieren();
    vorgaenge_aus_db_laden(projekt);
    standard_abhaengigkeiten_erzeugen(projekt);
    projekt.abhaengigkeiten.push_back(Json{{"vorgaenger_id", "x"}, {"nachfolger_id", 3}});  // not written
    abhaengigkeiten_in_db_speichern(projekt);
    projekt.vorgaenge.erase(projekt.vorgaenge.begin() + 3);  // Planung, id 4
    projekt.vorgaenge.push_back(Json{{"name", "Neu1"}, {"start", 0}, {"dauer", 1}, {"ressourcen", {"A"}}});
    projekt.vorgaenge.push_back(Json{{"name", "Neu2"}, {"start", 0}, {"dauer", 1}, {"ressourcen", {"A"}}});
    projekt.datei_geaendert = true;
    vorgaenge_in_db_speichern(projekt);
    EXPECT_FALSE(projekt.datei_geaendert);
    EXPECT_EQ(ids(), (std::vector<std::int64_t>{1, 2, 3, 5, 6, 7, 8, 9}));

    SQLite::Database db = fremd();
    EXPECT_EQ(db.execAndGet("SELECT COUNT(*) FROM vorgaenge WHERE id = 4").getInt(), 0);
    EXPECT_EQ(db.execAndGet("SELECT COUNT(*) FROM abhaengigkeiten").getInt(), 4);
    abhaengigkeiten_aus_db_laden(projekt);
    EXPECT_EQ(projekt.abhaengigkeiten.size(), 4u);
}

TEST_F(Datenbank, LinksZuUnbekanntenVorgaengenWerdenUebergangen) {
    datenbank_initialisieren();
    vorgaenge_aus_db_laden(projekt);
    // Id 99 names no task, so its link is dropped. The duplicate link 1 to 2 is kept twice.
    fremd().exec("INSERT INTO abhaengigkeiten (vorgaenger_id, nachfolger_id) VALUES (99, 1), (1, 2), (1, 2)");
    abhaengigkeiten_aus_db_laden(projekt);
    EXPECT_EQ(projekt.abhaengigkeiten, (std::vector<Abhaengigkeitssatz>{neue_abhaengigkeit(1, 2), neue_abhaengigkeit(1, 2)}));
}

// A save that fails after inserting a new task rolls back, and the new task
// keeps having no id: a later save stores it instead of losing it.
TEST_F(Datenbank, GescheitertesSpeichernVergibtKeineIds) {
    datenbank_initialisieren();
    vorgaenge_aus_db_laden(projekt);
    // The trigger aborts any UPDATE that would rename a row to 'kaputt', making the save throw
    // partway through.
    fremd().exec("CREATE TRIGGER sperre BEFORE UPDATE ON vorgaenge WHEN NEW.name = 'kaputt' "
                 "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END");
    projekt.vorgaenge.insert(projekt.vorgaenge.begin(),
                             Json{{"name", "Neu"}, {"start", 0}, {"dauer", 1}, {"ressourcen", {"A"}}});
    // After the insert at the front, the last sample task sits at index 7. Renaming it makes its
    // update hit the trigger.
    projekt.vorgaenge[7].setzen("name", "kaputt");
    projekt.datei_geaendert = true;
    EXPECT_THROW(vorgaenge_in_db_speichern(projekt), SQLite::Exception);
    // After the rollback, the new task still has no id and the project still counts as changed.
    EXPECT_FALSE(get_vorgang_id(projekt.vorgaenge[0]));
    EXPECT_TRUE(projekt.datei_geaendert);

    fremd().exec("DROP TRIGGER sperre");
    // With the trigger gone, the same save succeeds and stores all 8 tasks.
    vorgaenge_in_db_speichern(projekt);
    Projekt neu_geladen(QDate(2025, 12, 14));
    vorgaenge_aus_db_laden(neu_geladen);
    EXPECT_EQ(neu_geladen.vorgaenge.size(), 8u);
}

TEST_F(Datenbank, VerschwundeneZeileWirdMitIhrerIdNeuAngelegt) {
    datenbank_initialisieren();
    vorgaenge_aus_db_laden(projekt);
    // Another program deletes row 3. Saving re-inserts the task under its own id 3, in its place,
    // instead of skipping it or giving it a new id.
    fremd().exec("DELETE FROM vorgaenge WHERE id = 3");
    vorgaenge_in_db_speichern(projekt);
    Projekt neu_geladen(QDate(2025, 12, 14));
    vorgaenge_aus_db_laden(neu_geladen);
    ASSERT_EQ(neu_geladen.vorgaenge.size(), 7u);
    EXPECT_EQ(neu_geladen.vorgaenge[2]["id"], 3);
    EXPECT_EQ(neu_geladen.vorgaenge[2]["name"], "Definition");
}

TEST_F(Datenbank, UnlesbareZeileLaesstVorgaengeUnveraendert) {
    datenbank_initialisieren();
    vorgaenge_aus_db_laden(projekt);
    const std::vector<Vorgangssatz> vorher = projekt.vorgaenge;
    // The text 'abc' cannot be read as an integer start, so the load throws. The tasks are then
    // compared with the copy taken beforehand.
    fremd().exec("INSERT INTO vorgaenge (name, start, dauer, fertigstellung, ressourcen) VALUES ('x', 'abc', 1, 0, '')");
    EXPECT_ANY_THROW(vorgaenge_aus_db_laden(projekt));
    EXPECT_EQ(projekt.vorgaenge, vorher);
}

// Start and duration up to the bound load; one beyond refuses the whole load
// with a message that names the bound and leaves the tasks as they were.
TEST_F(Datenbank, StartUndDauerBisZurGrenze) {
    struct Fall {
        const char *start, *dauer;
        bool geladen;
    };
    // The first two cases sit at ±3652059 and load. The others go one past the bound in either
    // column with either sign, or use the int64 extremes, and each must refuse the whole load.
    const Fall faelle[] = {
        {"3652059", "3652059", true},  {"-3652059", "0", true},
        {"3652060", "1", false},       {"1", "3652060", false},
        {"-3652060", "1", false},      {"1", "-3652060", false},
        {"9223372036854775807", "3", false}, {"0", "-9223372036854775808", false},
    };
    datenbank_initialisieren();
    vorgaenge_aus_db_laden(projekt);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.start) + " / " + f.dauer);
        // Each case opens a fresh connection, drops the previous 'Grenze' row and inserts its own,
        // so only one test row exists at a time.
        SQLite::Database db = fremd();
        db.exec("DELETE FROM vorgaenge WHERE name = 'Grenze'");
        SQLite::Statement einfuegen(db, "INSERT INTO vorgaenge (name, start, dauer, fertigstellung, ressourcen) "
                                        "VALUES ('Grenze', ?, ?, 0, 'A')");
        // Bound as 64-bit integers, so the exact extremes reach the column as INTEGER values.
        einfuegen.bind(1, static_cast<std::int64_t>(std::stoll(f.start)));
        einfuegen.bind(2, static_cast<std::int64_t>(std::stoll(f.dauer)));
        einfuegen.exec();
        const std::vector<Vorgangssatz> vorher = projekt.vorgaenge;
        if (f.geladen) {
            vorgaenge_aus_db_laden(projekt);
            // Seven sample tasks plus the single 'Grenze' row.
            EXPECT_EQ(projekt.vorgaenge.size(), 8u);
            continue;
        }
        try {
            vorgaenge_aus_db_laden(projekt);
            ADD_FAILURE() << "geladen";
        } catch (const Fehler& e) {
            // rfind(prefix, 0) == 0 is a prefix test, because the message continues with the value
            // that was read.
            EXPECT_EQ(std::string(e.what()).rfind("Start und Dauer eines Vorgangs müssen zwischen -3652059 und "
                                                  "3652059 liegen (gelesen: ", 0), 0u) << e.what();
        }
        // The copy was taken in this iteration, after the previous case's load.
        EXPECT_EQ(projekt.vorgaenge, vorher);
    }
}
