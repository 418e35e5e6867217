/*
 * Drives the save and load menu commands of the real main window through scripted dialogs:
 * dialoge.datei queues the path the next file dialog returns, and menue triggers the action. One
 * test checks that a saved .gantt file gives back every part of the project, the form is cleared
 * and the database refilled. The others check that an empty project, a cancelled dialog, invalid
 * UTF-8, a missing folder, broken JSON or a broken schema, a locked database, a pipe, a directory
 * or an oversized file each show their message. In those cases the file, project, form, list and
 * database stay as they were. db_zeilen reads DB_DATEI directly so the database state can be
 * compared.
 */
#include <QFile>
#include <QLineEdit>

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "core/anwendung.h"
#include "core/vorgang_abfragen.h"
#include "hilfen.h"
#include "persistence/projektdatei.h"
#include "ui/vorgangsliste.h"

namespace {

class Projektdateibefehle : public MitTaktora {
protected:
    void speichern_nach(const QString& pfad) {
        // The answer is queued before the command runs, because the command asks for the file
        // while it runs.
        dialoge.datei(pfad);
        menue("projektdatei_speichern");
    }
    void laden_von(const QString& pfad) {
        dialoge.datei(pfad);
        menue("projektdatei_laden");
    }
    static void schreiben(const QString& pfad, const QByteArray& inhalt) {
        QFile f(pfad);
        // A failed open aborts only this helper. The QFile destructor closes the file, so the
        // content is complete before the next step reads it.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }
    std::vector<std::string> db_zeilen() {
        SQLite::Database db(DB_DATEI);
        // Tasks come as "id:name" ordered by id, followed by links as "predecessor>successor"
        // ordered by link id. Both tables end up in one vector, so a single comparison covers
        // them.
        SQLite::Statement s(db, "SELECT id || ':' || name FROM vorgaenge ORDER BY id");
        std::vector<std::string> zeilen;
        while (s.executeStep()) zeilen.push_back(s.getColumn(0).getString());
        SQLite::Statement l(db, "SELECT vorgaenger_id || '>' || nachfolger_id FROM abhaengigkeiten ORDER BY id");
        while (l.executeStep()) zeilen.push_back(l.getColumn(0).getString());
        return zeilen;
    }
};

}  // namespace

TEST_F(Projektdateibefehle, OhneVorgaengeUndAbbruch) {
    app->projekt.vorgaenge.clear();
    // With no tasks the save only warns, and no file dialog is requested.
    menue("projektdatei_speichern");
    ASSERT_EQ(dialoge.meldungen.size(), 1u);
    EXPECT_EQ(dialoge.letzte().art, "warnung");
    EXPECT_EQ(dialoge.letzte().titel, "Projekt speichern");
    EXPECT_EQ(dialoge.letzte().text, "Es sind keine Vorgänge vorhanden.");

    // A fresh window; the warning from the first part is cleared so the following counts start at
    // zero.
    starten();
    dialoge.meldungen.clear();
    app->projekt.datei_geaendert = true;
    // nullopt stands for a cancelled dialog. Neither command may then show a message or clear the
    // changed flag.
    dialoge.datei(std::nullopt);
    menue("projektdatei_speichern");
    dialoge.datei(std::nullopt);
    menue("projektdatei_laden");
    EXPECT_EQ(dialoge.meldungen.size(), 2u);  // only the two dialogs
    EXPECT_TRUE(app->projekt.datei_geaendert);
    const Dateianfrage& s = dialoge.dateianfragen[0];
    EXPECT_EQ(s.titel, "Projektdatei speichern");
    EXPECT_EQ(s.standard_endung, ".gantt");
    EXPECT_EQ(s.anfangsname, "projekt.gantt");
    // Three file types, the first for project files and the last matching everything.
    ASSERT_EQ(s.typen.size(), 3u);
    EXPECT_EQ(s.typen[0].name, "Taktora-Projektdateien");
    EXPECT_EQ(s.typen[2].muster, "*.*");
    EXPECT_EQ(dialoge.dateianfragen[1].titel, "Projektdatei laden");
}

TEST_F(Projektdateibefehle, SpeichernUndLadenGibtAllesZurueck) {
    Projekt& p = app->projekt;
    // One value is set in each part the file stores: task resources and progress, the calendar
    // start, a workday flag, unsorted free days, capacities, a snapshot and a baseline.
    p.vorgaenge[2].setzen("ressourcen", {"Anna", "Team"});
    p.vorgaenge[2].setzen("fertigstellung", 40);
    p.projektkalender_startdatum = "5.1.2026";
    p.projektkalender_arbeitstage[5].second = true;
    p.projektkalender_freie_tage = {"07.01.2026", "06.01.2026"};
    p.ressourcen_kapazitaeten = {{"Team", 0.5}, {"PL", 2.0}};
    p.mta_snapshots = Json::array({Json{{"datum", "14.12.2025 09:30"}, {"meilensteine", {{"Projektende", "07.01.2026"}}}}});
    p.baseline = Json{{"erstellt_am", "14.12.2025 09:00"}, {"vorgaenge", {{"id:4", {{"id", 4}, {"ende", 9}}}}}};
    p.datei_geaendert = true;
    // A copy taken before saving, since a successful save clears the changed flag in p.
    const Projekt gespeichert = p;
    speichern_nach(pfad("p.gantt"));
    EXPECT_EQ(dialoge.letzte().text, "Die Projektdatei wurde erfolgreich gespeichert.");
    EXPECT_FALSE(p.datei_geaendert);

    QFile f(pfad("p.gantt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray text = f.readAll();
    // The file starts with four-space indented JSON with dateityp as the first key and ends on the
    // closing brace with no newline. Non-ASCII text such as "Durchführung" is stored as UTF-8, not
    // escaped.
    EXPECT_TRUE(text.startsWith("{\n    \"dateityp\": \"Pelu_Taktora_Projekt\""));
    EXPECT_TRUE(text.endsWith("}"));
    EXPECT_TRUE(text.contains("Durchführung"));
    EXPECT_TRUE(text.contains("\"erstellt_am\": \"14.12.2025 09:30\""));

    // Change everything, load, and get the saved project back.
    starten();
    // Tasks, links, the changed flag and a form field are altered, so the load has to reset each
    // of them.
    app->projekt.vorgaenge.pop_back();
    app->projekt.abhaengigkeiten.clear();
    app->projekt.datei_geaendert = true;
    app->entry_name->setText("im Formular");
    laden_von(pfad("p.gantt"));
    EXPECT_EQ(dialoge.letzte().titel, "Projekt laden");
    EXPECT_EQ(dialoge.letzte().text, "Die Projektdatei wurde erfolgreich geladen.");
    const Projekt& q = app->projekt;
    EXPECT_EQ(q.vorgaenge.size(), 7u);
    for (std::size_t i = 0; i < 7; ++i) {
        // Only the id and these five fields are compared per task, so other keys or a different
        // key order do not matter.
        EXPECT_EQ(q.vorgaenge[i]["id"], gespeichert.vorgaenge[i]["id"]);
        for (const char* k : {"name", "start", "dauer", "fertigstellung", "ressourcen"})
            EXPECT_EQ(q.vorgaenge[i][k], gespeichert.vorgaenge[i][k]) << k;
    }
    EXPECT_EQ(q.abhaengigkeiten, gespeichert.abhaengigkeiten);
    EXPECT_EQ(q.projektkalender_startdatum, "5.1.2026");
    EXPECT_EQ(q.projektkalender_arbeitstage, gespeichert.projektkalender_arbeitstage);
    EXPECT_EQ(q.projektkalender_freie_tage, gespeichert.projektkalender_freie_tage);
    EXPECT_EQ(q.ressourcen_kapazitaeten, gespeichert.ressourcen_kapazitaeten);
    EXPECT_EQ(q.mta_snapshots, gespeichert.mta_snapshots);
    EXPECT_EQ(q.baseline, gespeichert.baseline);
    EXPECT_FALSE(q.datei_geaendert);
    EXPECT_EQ(app->listbox->model()->rowCount(), 7);
    EXPECT_EQ(app->entry_name->text(), "");  // the form was cleared
    // 13 = 7 task rows plus 6 link rows: the load also writes the project back into the database.
    EXPECT_EQ(db_zeilen().size(), 13u);
}

TEST_F(Projektdateibefehle, FehlgeschlagenesSpeichernLaesstDateiStehen) {
    schreiben(pfad("alt.gantt"), "alter Inhalt");
    // The byte 0xff is not valid UTF-8, so writing the JSON fails. The old file keeps its content
    // and the project stays marked as changed.
    app->projekt.vorgaenge[0].setzen("name", std::string("kaputt \xff"));  // no UTF-8
    app->projekt.datei_geaendert = true;
    speichern_nach(pfad("alt.gantt"));
    EXPECT_EQ(dialoge.letzte().art, "fehler");
    EXPECT_EQ(dialoge.letzte().text.rfind("Projektdatei konnte nicht gespeichert werden:\n", 0), 0u);
    QFile f(pfad("alt.gantt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "alter Inhalt");
    EXPECT_TRUE(app->projekt.datei_geaendert);

    // A target inside a missing folder also ends in an error message.
    speichern_nach(pfad("fehlt/ordner.gantt"));
    EXPECT_EQ(dialoge.letzte().art, "fehler");
}

// Every kind of broken file shows its error and changes nothing.
TEST_F(Projektdateibefehle, DefekteDateienAendernNichts) {
    // A valid opening with the right dateityp, so each case adds one wrong member and the closing
    // brace.
    const std::string kopf = R"({"dateityp": "Pelu_Taktora_Projekt", )";
    struct Fall {
        QByteArray inhalt;
        std::string meldung;  // beginning of the error text
    };
    const std::string geladen = "Projektdatei konnte nicht geladen werden:\n";
    // Bytes that are not UTF-8, non-JSON text, a UTF-8 byte order mark before a valid header and a
    // top-level array each fail to parse. A dateityp in other letter case, or none at all, is not
    // a project file. The remaining cases carry a valid header and one malformed member: a
    // non-array, a string id, a null start, a duplicate id or a calendar given as an array.
    const std::vector<Fall> faelle{
        {"\xff\xfe{}", geladen},
        {"kein json", geladen},
        {"\xef\xbb\xbf{\"dateityp\": \"Pelu_Taktora_Projekt\"}", geladen},
        {"[1, 2]", geladen},
        {"{\"dateityp\": \"pelu_taktora_projekt\"}", "Die ausgewählte Datei ist keine gültige Taktora-Projektdatei."},
        {"{}", "Die ausgewählte Datei ist keine gültige Taktora-Projektdatei."},
        {QByteArray::fromStdString(kopf + R"("vorgaenge": {}})"), geladen + "Ungültige Vorgangsdaten in der Projektdatei."},
        {QByteArray::fromStdString(kopf + R"("abhaengigkeiten": 3})"),
         geladen + "Ungültige Abhängigkeitsdaten in der Projektdatei."},
        {QByteArray::fromStdString(kopf + R"("vorgaenge": [{"id": "x", "name": "a"}]})"), geladen},
        {QByteArray::fromStdString(kopf + R"("vorgaenge": [{"name": "a", "start": null}]})"), geladen},
        {QByteArray::fromStdString(kopf + R"("vorgaenge": [{"id": 1, "name": "a"}, {"id": 1, "name": "b"}]})"), geladen},
        {QByteArray::fromStdString(kopf + R"("projektkalender": []})"), geladen},
    };
    Projekt& p = app->projekt;
    p.projektkalender_freie_tage = {"01.01.2026"};
    p.ressourcen_kapazitaeten = {{"Team", 0.5}};
    p.datei_geaendert = true;
    app->entry_name->setText("im Formular");
    // The comparison state is taken after the setup, so each case must leave the dirty flag,
    // calendar, capacities, form, list and database exactly as they are here.
    const Projekt vorher = p;
    const std::vector<std::string> liste = zeilen();
    const std::vector<std::string> datenbank = db_zeilen();
    for (std::size_t i = 0; i < faelle.size(); ++i) {
        schreiben(pfad("defekt.gantt"), faelle[i].inhalt);
        laden_von(pfad("defekt.gantt"));
        EXPECT_EQ(dialoge.letzte().art, "fehler") << i;
        EXPECT_EQ(dialoge.letzte().text.rfind(faelle[i].meldung, 0), 0u) << i << ": " << dialoge.letzte().text;
        // Streaming i with each check names the case that failed.
        EXPECT_EQ(p.vorgaenge, vorher.vorgaenge) << i;
        EXPECT_EQ(p.abhaengigkeiten, vorher.abhaengigkeiten) << i;
        EXPECT_EQ(p.projektkalender_freie_tage, vorher.projektkalender_freie_tage) << i;
        EXPECT_EQ(p.ressourcen_kapazitaeten, vorher.ressourcen_kapazitaeten) << i;
        EXPECT_EQ(p.baseline, vorher.baseline) << i;
        EXPECT_TRUE(p.datei_geaendert) << i;
        EXPECT_EQ(app->entry_name->text(), "im Formular") << i;
        EXPECT_EQ(zeilen(), liste) << i;
        EXPECT_EQ(db_zeilen(), datenbank) << i;
    }

    // A valid file while another connection holds the database locked.
    app->projekt.datei_geaendert = false;
    speichern_nach(pfad("gut.gantt"));
    app->projekt.datei_geaendert = true;
    // An open exclusive transaction on a second connection locks the database. The load of a valid
    // file therefore fails when it writes to the database, and the project must stay unchanged.
    SQLite::Database sperre(DB_DATEI, SQLite::OPEN_READWRITE);
    sperre.exec("BEGIN EXCLUSIVE");
    laden_von(pfad("gut.gantt"));
    EXPECT_EQ(dialoge.letzte().text.rfind(geladen, 0), 0u);
    EXPECT_TRUE(p.datei_geaendert);
    EXPECT_EQ(p.vorgaenge, vorher.vorgaenge);
}

// Only a regular file of bounded size is read: a named pipe is never opened
// (that would wait for a writer), a file above the limit (sparse here) is not
// read. Each refusal names its cause and changes nothing.
TEST_F(Projektdateibefehle, NurGewoehnlicheDateienBegrenzterGroesse) {
    const QString pipe = pfad("pipe.gantt");
    // A named pipe with mode 0600. Opening it for reading would block until a writer appears.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString gross = pfad("gross.gantt");
    {
        QFile f(gross);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Growing the empty file to one byte past PROJEKTDATEI_MAX_GROESSE makes it sparse, so no
        // data is written.
        ASSERT_TRUE(f.resize(static_cast<qint64>(PROJEKTDATEI_MAX_GROESSE) + 1));
    }
    const std::string geladen = "Projektdatei konnte nicht geladen werden:\n";
    const std::pair<QString, std::string> faelle[] = {
        {pipe, geladen + "Die gewählte Datei ist keine gewöhnliche Datei (sondern z. B. ein Ordner, eine benannte "
                         "Pipe oder ein Gerät)."},
        {pfad(""), geladen + "Die gewählte Datei ist keine gewöhnliche Datei (sondern z. B. ein Ordner, eine "
                             "benannte Pipe oder ein Gerät)."},
        {gross, geladen + "Die Datei ist größer als 512 MB und wird nicht geladen."},
    };
    Projekt& p = app->projekt;
    p.datei_geaendert = true;
    const Projekt vorher = p;
    const std::vector<std::string> liste = zeilen();
    const std::vector<std::string> datenbank = db_zeilen();
    for (const auto& [datei, meldung] : faelle) {
        SCOPED_TRACE(datei.toStdString());
        laden_von(datei);
        EXPECT_EQ(dialoge.letzte().art, "fehler");
        // The whole message is compared here, not just its prefix, because nothing follows the
        // cause.
        EXPECT_EQ(dialoge.letzte().text, meldung);
        EXPECT_EQ(p.vorgaenge, vorher.vorgaenge);
        EXPECT_EQ(p.abhaengigkeiten, vorher.abhaengigkeiten);
        EXPECT_TRUE(p.datei_geaendert);
        EXPECT_EQ(zeilen(), liste);
        EXPECT_EQ(db_zeilen(), datenbank);
    }
}
