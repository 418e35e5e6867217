/*
 * Tests the project file in three stages: projektdatei_text writes a Projekt as indented JSON
 * text, projektdatei_auswerten parses such text against the current Projekt into a
 * Projektdateiinhalt, and projekt_in_datenbank_uebernehmen writes the parsed task and dependency
 * records into the working database. The writing tests pin exact text, escaping, number format and
 * the UTF-8 check, and the round-trip tests feed the writer's output straight to the reader. A
 * table of broken inputs fixes which ones raise KeineProjektdatei and which raise Fehler, and with
 * what message. The conversion tests pin how loose values are coerced, and the transfer fixture
 * creates both tables before each test and reads rows back ordered by id.
 */
#include <SQLiteCpp/SQLiteCpp.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <tuple>

#include "core/anwendung.h"
#include "core/fehler.h"
#include "core/vorgang_abfragen.h"
#include "hilfen.h"
#include "persistence/projektdatei.h"

namespace {

// Fixed day given to each Projekt built here; the calendar tests expect its formatted form as the
// start date whenever the file supplies none that is usable.
const QDate heute(2025, 12, 14);

// The two tables of the working database, as the schema set-up creates them.
void tabellen_anlegen() {
    // CREATE TABLE IF NOT EXISTS makes a repeated call harmless. AUTOINCREMENT makes SQLite keep
    // the highest id ever issued, even after those rows are deleted.
    SQLite::Database db(DB_DATEI, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db.exec(
        "CREATE TABLE IF NOT EXISTS vorgaenge (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL, "
        "start INTEGER NOT NULL, dauer INTEGER NOT NULL, fertigstellung INTEGER NOT NULL DEFAULT 0, "
        "ressourcen TEXT NOT NULL)");
    db.exec(
        "CREATE TABLE IF NOT EXISTS abhaengigkeiten (id INTEGER PRIMARY KEY AUTOINCREMENT, "
        "vorgaenger_id INTEGER NOT NULL, nachfolger_id INTEGER NOT NULL)");
}

using Zeile = std::tuple<std::int64_t, std::string, std::int64_t, std::int64_t, std::int64_t, std::string>;

// Reads every task row back in id order as one tuple per row, so a test can compare the whole
// table, including the comma-joined ressourcen text, with a single EXPECT_EQ. Each call opens its
// own connection and so sees only what has been committed.
std::vector<Zeile> vorgangszeilen() {
    SQLite::Database db(DB_DATEI);
    SQLite::Statement abfrage(db, "SELECT id, name, start, dauer, fertigstellung, ressourcen FROM vorgaenge ORDER BY id");
    std::vector<Zeile> zeilen;
    while (abfrage.executeStep())
        zeilen.emplace_back(abfrage.getColumn(0).getInt64(), abfrage.getColumn(1).getString(),
                            abfrage.getColumn(2).getInt64(), abfrage.getColumn(3).getInt64(),
                            abfrage.getColumn(4).getInt64(), abfrage.getColumn(5).getString());
    return zeilen;
}

// Dependency rows as pairs in row-id order, which is the order of insertion.
std::vector<std::pair<std::int64_t, std::int64_t>> abhaengigkeitszeilen() {
    SQLite::Database db(DB_DATEI);
    SQLite::Statement abfrage(db, "SELECT vorgaenger_id, nachfolger_id FROM abhaengigkeiten ORDER BY id");
    std::vector<std::pair<std::int64_t, std::int64_t>> zeilen;
    while (abfrage.executeStep())
        zeilen.emplace_back(abfrage.getColumn(0).getInt64(), abfrage.getColumn(1).getInt64());
    return zeilen;
}

// A project file with the given members after the type tag.
std::string datei(const std::string& mitglieder = "") {
    // With no members it yields the tag object alone; with "\"vorgaenge\": []" it appends ", " and
    // that member before the closing brace.
    return "{\"dateityp\": \"Pelu_Taktora_Projekt\"" + (mitglieder.empty() ? "" : ", " + mitglieder) + "}";
}

// The reader also takes the current project, whose calendar supplies fallback values, so the
// default is a fresh Projekt on the fixed day.
Projektdateiinhalt lesen(const std::string& mitglieder, const Projekt& aktuell = Projekt(heute)) {
    return projektdatei_auswerten(datei(mitglieder), aktuell);
}

// The one task that a file with this task object yields.
Vorgangssatz vorgang_aus(const std::string& objekt) {
    // EXPECT_EQ only records a wrong count and carries on; at(0) then throws on an empty list
    // instead of reading out of range.
    auto inhalt = lesen("\"vorgaenge\": [" + objekt + "]");
    EXPECT_EQ(inhalt.neue_vorgaenge.size(), 1u);
    return inhalt.neue_vorgaenge.at(0);
}

// The id is an explicit null rather than a missing key. The transfer tests show that such a null
// is replaced in place, so id stays the first key.
Json vorgang_ohne_id(const std::string& name, std::int64_t start) {
    return Json{{"id", nullptr}, {"name", name}, {"start", start}, {"dauer", 1},
                {"fertigstellung", 0}, {"ressourcen", Json::array()}};
}

// A small project that touches every member: one task record from the
// database, one stored for the first time (id last), a capacity that is a
// whole value.
Projekt kleines_projekt() {
    // setzen adds the id after the other keys, which is why the expected layout shows it last for
    // this task. The 2.0 capacity is a float and must be written as "2.0", not "2".
    Projekt p(heute);
    Vorgangssatz erster = vorgang_mit_id(1, "Durchführung", 0, 3, {"PL", "Team"});
    erster.setzen("fertigstellung", 50);
    Vorgangssatz zweiter = neuer_vorgang("Abschluss", 3, 0, 0, {});
    zweiter.setzen("id", 2);
    p.vorgaenge = {erster, zweiter};
    p.abhaengigkeiten = {neue_abhaengigkeit(1, 2)};
    p.ressourcen_kapazitaeten = Json{{"PL", 0.5}, {"Team", 2.0}};
    return p;
}

}  // namespace

// ---------------------------------------------------------------- writing

TEST(ProjektdateiText, SchreibtDasFesteLayout) {
    // Four-space indent, and each record's keys in their stored order. Empty lists are written as
    // "[]", an empty baseline has a null erstellt_am and an empty vorgaenge object, and there is
    // no newline after the closing brace.
    const std::string erwartet = R"json({
    "dateityp": "Pelu_Taktora_Projekt",
    "dateiversion": 1,
    "app_version": "V2.102b",
    "erstellt_am": "07.06.2026 10:15",
    "vorgaenge": [
        {
            "id": 1,
            "name": "Durchführung",
            "start": 0,
            "dauer": 3,
            "fertigstellung": 50,
            "ressourcen": [
                "PL",
                "Team"
            ]
        },
        {
            "name": "Abschluss",
            "start": 3,
            "dauer": 0,
            "fertigstellung": 0,
            "ressourcen": [],
            "id": 2
        }
    ],
    "abhaengigkeiten": [
        {
            "vorgaenger_id": 1,
            "nachfolger_id": 2
        }
    ],
    "mta_snapshots": [],
    "ressourcen_kapazitaeten": {
        "PL": 0.5,
        "Team": 2.0
    },
    "baseline": {
        "erstellt_am": null,
        "vorgaenge": {}
    },
    "projektkalender": {
        "startdatum": "14.12.2025",
        "arbeitstage": {
            "Montag": true,
            "Dienstag": true,
            "Mittwoch": true,
            "Donnerstag": true,
            "Freitag": true,
            "Samstag": false,
            "Sonntag": false
        },
        "freie_tage": []
    }
})json";
    // The second argument is written verbatim as the top-level erstellt_am.
    EXPECT_EQ(projektdatei_text(kleines_projekt(), "07.06.2026 10:15"), erwartet);
}

// Parsing the written text and dumping it again with four-space indent must reproduce it byte for
// byte. That can only hold if Json keeps members in insertion order, since the layout does not
// sort its keys.
TEST(ProjektdateiText, BeispielprojektWieNlohmannOhneZeilenendeAmSchluss) {
    Projekt p = beispiel_mit_ids();
    p.ressourcen_kapazitaeten = Json{{"Team", 1.5}};
    // Free days are written as given, short and padded forms alike.
    p.projektkalender_freie_tage = {"24.12.2025", "1.1.2026"};
    const std::string text = projektdatei_text(p, "07.06.2026 10:15");

    EXPECT_TRUE(text.starts_with("{\n    \"dateityp\": \"Pelu_Taktora_Projekt\",\n"));
    EXPECT_TRUE(text.ends_with("\n}"));
    EXPECT_NE(text.find("\"name\": \"Durchführung\""), std::string::npos);
    // Where nlohmann's writer agrees with the layout, the text is what it writes.
    EXPECT_EQ(Json::parse(text).dump(4), text);
}

TEST(ProjektdateiText, MaskiertNurAnfuehrungszeichenBackslashUndSteuerzeichen) {
    Projekt p(heute);
    // The name mixes a quote, a backslash, newline, tab, other control bytes, DEL, a slash and
    // multibyte characters.
    p.vorgaenge = {vorgang_mit_id(1, "a\"b\\c\nd\te\x01\x1f\x7f/ä€😀", 0, 1)};
    const std::string text = projektdatei_text(p, "");
    EXPECT_NE(text.find(R"("name": "a\"b\\c\nd\te\u0001\u001f)" "\x7f/ä€😀\""), std::string::npos);
    EXPECT_EQ(projektdatei_auswerten(text, p).neue_vorgaenge.at(0)["name"], p.vorgaenge[0]["name"]);
}

// The writer uses the shortest text that reads back to the same double. Whole values keep ".0" so
// they stay floats, the exponent form starts at 1e16 in these cases with a signed exponent of at
// least two digits, and non-finite values become strings that the reader turns back into doubles.
TEST(ProjektdateiText, DezimalzahlenKuerzestUndExakt) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Fall {
        double wert;
        const char* geschrieben;
    };
    const std::vector<Fall> faelle{
        {1.0, "1.0"},
        {0.5, "0.5"},
        {0.1, "0.1"},
        {-2.5, "-2.5"},
        {-0.0, "-0.0"},
        {100.0, "100.0"},
        {123456.789, "123456.789"},
        {1e15, "1000000000000000.0"},
        {1e16, "1e+16"},
        {1.5e16, "1.5e+16"},
        {1e-4, "0.0001"},
        {1.5e-5, "1.5e-05"},
        {1.7976931348623157e308, "1.7976931348623157e+308"},
        {5e-324, "5e-324"},
        // Not finite: no JSON number exists; the text converts back.
        {inf, "\"inf\""},
        {-inf, "\"-inf\""},
        {std::nan(""), "\"nan\""},
    };
    for (const Fall& f : faelle) {
        Projekt p(heute);
        p.ressourcen_kapazitaeten = Json{{"R", f.wert}};
        const std::string text = projektdatei_text(p, "");
        // The trailing "\n" checks that the number ends there, so a longer or shorter spelling
        // with the same prefix does not pass.
        EXPECT_NE(text.find("\"R\": " + std::string(f.geschrieben) + "\n"), std::string::npos) << f.geschrieben;

        double gelesen = projektdatei_auswerten(text, p).ressourcen_kapazitaeten["R"].get<double>();
        if (std::isnan(f.wert))
            EXPECT_TRUE(std::isnan(gelesen));
        else
            EXPECT_EQ(gelesen, f.wert) << f.geschrieben;
        // EXPECT_EQ treats -0.0 and 0.0 as equal; signbit tells them apart.
        EXPECT_EQ(std::signbit(gelesen), std::signbit(f.wert)) << f.geschrieben;
    }
}

// Each string holds bytes that are not valid UTF-8, in a name and then in a resource. The writer
// throws Fehler rather than produce a file that the reader's UTF-8 check would reject.
TEST(ProjektdateiText, TextOhneGueltigesUtf8WirdNichtGeschrieben) {
    Projekt p(heute);
    p.vorgaenge = {vorgang_mit_id(1, "Plan\xff", 0, 1)};
    EXPECT_THROW(projektdatei_text(p, ""), Fehler);
    p.vorgaenge = {vorgang_mit_id(1, "Plan", 0, 1, {"\xc3"})};
    EXPECT_THROW(projektdatei_text(p, ""), Fehler);
}

// ---------------------------------------------------------------- round trip

TEST(Projektdatei, SchreibenUndLesenGibtAllesZurueck) {
    // Every member is filled, and the current project passed to the reader differs in day and free
    // days. Matching values therefore come from the file, not from that project.
    Projekt p(heute);
    Json a = vorgang_mit_id(3, "Planung", 0, 4, {"Projektleitung", "Team"});
    a["fertigstellung"] = 40;
    Json b = vorgang_mit_id(8, "Durchführung", 4, 6, {"Team"});
    Json c = vorgang_mit_id(11, "Projektende", 10, 0, {});
    p.vorgaenge = {a, b, c};
    p.abhaengigkeiten = {neue_abhaengigkeit(3, 8), neue_abhaengigkeit(8, 11), neue_abhaengigkeit(3, 11)};
    p.mta_snapshots = Json::array(
        {Json{{"datum", "01.06.2026 09:00"}, {"meilensteine", Json{{"Projektende", "20.06.2026"}}}}});
    p.ressourcen_kapazitaeten = Json{{"Projektleitung", 0.5}, {"Team", 2.0}};
    p.baseline = Json{{"erstellt_am", "01.06.2026 09:00"},
                      {"vorgaenge", Json{{"3", Json{{"id", 3}, {"name", "Planung"}, {"start", 0},
                                                    {"effektiver_start", 0}, {"dauer", 4}, {"ende", 4}}}}}};
    p.projektkalender_startdatum = "1.6.2026";
    // Index 5 is Samstag, following the weekday order of the layout, which starts at Montag.
    p.projektkalender_arbeitstage[5].second = true;
    // Duplicates and mixed date forms are kept in order; the file does not normalise them.
    p.projektkalender_freie_tage = {"04.06.2026", "4.6.2026", "24.12.2026"};

    Projekt anderes(QDate(2030, 1, 1));
    anderes.projektkalender_freie_tage = {"01.01.2030"};
    Projektdateiinhalt gelesen = projektdatei_auswerten(projektdatei_text(p, "07.06.2026 10:15"), anderes);

    EXPECT_EQ(gelesen.neue_vorgaenge, p.vorgaenge);
    EXPECT_EQ(gelesen.neue_abhaengigkeiten, p.abhaengigkeiten);
    EXPECT_EQ(gelesen.mta_snapshots, p.mta_snapshots);
    EXPECT_EQ(gelesen.ressourcen_kapazitaeten, p.ressourcen_kapazitaeten);
    // Team must come back as a float 2.0, not the integer 2.
    EXPECT_TRUE(gelesen.ressourcen_kapazitaeten["Team"].is_number_float());
    EXPECT_EQ(gelesen.baseline, p.baseline);
    EXPECT_EQ(gelesen.projektkalender_startdatum, p.projektkalender_startdatum);
    EXPECT_EQ(gelesen.projektkalender_arbeitstage, p.projektkalender_arbeitstage);
    EXPECT_EQ(gelesen.projektkalender_freie_tage, p.projektkalender_freie_tage);
}

TEST(Projektdatei, LeeresProjektUndIdAmEndeKommenZurueck) {
    Projekt p = kleines_projekt();
    // The reader puts id first, so the second task no longer equals its source record and is
    // compared with an explicit Json instead.
    Projektdateiinhalt gelesen = projektdatei_auswerten(projektdatei_text(p, ""), p);
    // The reader gives every task its keys in database order.
    EXPECT_EQ(gelesen.neue_vorgaenge.at(1),
              (Json{{"id", 2}, {"name", "Abschluss"}, {"start", 3}, {"dauer", 0}, {"fertigstellung", 0},
                    {"ressourcen", Json::array()}}));

    // An empty project reads back with no tasks and the empty baseline.
    Projekt leer(heute);
    leer.vorgaenge.clear();
    gelesen = projektdatei_auswerten(projektdatei_text(leer, ""), leer);
    EXPECT_TRUE(gelesen.neue_vorgaenge.empty());
    EXPECT_EQ(gelesen.baseline, leere_baseline());
}

// ---------------------------------------------------------------- broken files

TEST(ProjektdateiAuswerten, DefekteDateienScheitern) {
    // keine_projektdatei is expected when the type tag is missing or differs; every other case is
    // a Fehler with a message.
    enum class Art { keine_projektdatei, fehler };
    struct Fall {
        const char* beschreibung;
        std::string bytes;
        Art art;
        // The ending "…" is stripped before the prefix compare below.
        std::string text;  // the whole message, or its beginning when it ends with "…"
    };
    const std::string typ = "\"dateityp\": \"Pelu_Taktora_Projekt\"";
    // The top-level object counts as the first level, so PROJEKTDATEI_MAX_TIEFE arrays inside it
    // reach one level past the limit. With a limit of 3, "[[[]]]" as a member value makes 4
    // levels.
    const std::string tief = std::string(PROJEKTDATEI_MAX_TIEFE, '[') + std::string(PROJEKTDATEI_MAX_TIEFE, ']');
    // The encoding is checked before JSON is parsed, and a leading byte-order mark gets its own
    // message. The type tag must match exactly. In "beide Listen falsch" the task error wins
    // although abhaengigkeiten comes first in the file, so tasks are checked before dependencies.
    // Integer messages quote strings in single quotes and show other values as JSON; start and
    // dauer have a fixed inclusive range.
    const std::vector<Fall> faelle{
        {"kein UTF-8", datei("\"vorgaenge\": [{\"name\": \"Pr\xfc" "fung\"}]"), Art::fehler,
         "Die Datei ist nicht in UTF-8 kodiert (ungültiges Byte an Position 64)."},
        {"überlange Form", "{\"dateityp\": \"\xc0\xaf\"}", Art::fehler, "Die Datei ist nicht in UTF-8 kodiert…"},
        {"Ersatzzeichen-Hälfte", datei("\"n\": \"\xed\xa0\x80\""), Art::fehler, "Die Datei ist nicht in UTF-8 kodiert…"},
        {"abgeschnittene Folge", datei() + "\xe2\x82", Art::fehler, "Die Datei ist nicht in UTF-8 kodiert…"},
        {"leer", "", Art::fehler, "Die Datei ist kein gültiges JSON (Zeile 1, Spalte 1)."},
        {"abgebrochen", "{\n" + typ + ",\n\"vorgaenge\": [", Art::fehler, "Die Datei ist kein gültiges JSON (Zeile 3…"},
        {"Rest hinter dem Objekt", datei() + " {}", Art::fehler, "Die Datei ist kein gültiges JSON…"},
        {"NaN", datei("\"ressourcen_kapazitaeten\": {\"A\": NaN}"), Art::fehler, "Die Datei ist kein gültiges JSON…"},
        {"Kommentar", datei() + " // Ende", Art::fehler, "Die Datei ist kein gültiges JSON…"},
        {"einzelnes Hochkomma", "{'dateityp': 'Pelu_Taktora_Projekt'}", Art::fehler, "Die Datei ist kein gültiges JSON…"},
        {"Byte-Order-Mark", "\xEF\xBB\xBF" + datei(), Art::fehler,
         "Die Datei ist kein gültiges JSON: Sie beginnt mit einer Byte-Order-Mark."},
        {"zu tief", datei("\"mta_snapshots\": " + tief), Art::fehler, "Die Datei ist zu tief verschachtelt…"},
        {"oberste Ebene Array", "[" + datei() + "]", Art::fehler, "Die Datei enthält auf oberster Ebene kein JSON-Objekt."},
        {"oberste Ebene Text", "\"Pelu_Taktora_Projekt\"", Art::fehler,
         "Die Datei enthält auf oberster Ebene kein JSON-Objekt."},
        {"dateityp fehlt", "{\"vorgaenge\": []}", Art::keine_projektdatei, ""},
        {"dateityp klein", "{\"dateityp\": \"pelu_taktora_projekt\"}", Art::keine_projektdatei, ""},
        {"dateityp mit Leerzeichen", "{\"dateityp\": \"Pelu_Taktora_Projekt \"}", Art::keine_projektdatei, ""},
        {"dateityp Zahl", "{\"dateityp\": 1}", Art::keine_projektdatei, ""},
        {"dateityp null", "{\"dateityp\": null}", Art::keine_projektdatei, ""},
        {"vorgaenge als Objekt", datei("\"vorgaenge\": {}"), Art::fehler, "Ungültige Vorgangsdaten in der Projektdatei."},
        {"vorgaenge null", datei("\"vorgaenge\": null"), Art::fehler, "Ungültige Vorgangsdaten in der Projektdatei."},
        {"beide Listen falsch", datei("\"abhaengigkeiten\": 1, \"vorgaenge\": \"\""), Art::fehler,
         "Ungültige Vorgangsdaten in der Projektdatei."},
        {"abhaengigkeiten als Text", datei("\"abhaengigkeiten\": \"1,2\""), Art::fehler,
         "Ungültige Abhängigkeitsdaten in der Projektdatei."},
        {"Vorgang kein Objekt", datei("\"vorgaenge\": [[\"A\", 0, 1]]"), Art::fehler,
         "Ungültige Vorgangsdaten in der Projektdatei."},
        {"Abhängigkeit kein Objekt", datei("\"abhaengigkeiten\": [[1, 2]]"), Art::fehler,
         "Ungültige Abhängigkeitsdaten in der Projektdatei."},
        {"id x", datei("\"vorgaenge\": [{\"id\": \"x\"}]"), Art::fehler, "Der Wert 'x' ist keine ganze Zahl."},
        {"id Liste", datei("\"vorgaenge\": [{\"id\": [1]}]"), Art::fehler, "Der Wert [1] ist keine ganze Zahl."},
        {"start null", datei("\"vorgaenge\": [{\"name\": \"A\", \"start\": null}]"), Art::fehler,
         "Der Wert null ist keine ganze Zahl."},
        {"dauer 3.5 als Text", datei("\"vorgaenge\": [{\"dauer\": \"3.5\"}]"), Art::fehler,
         "Der Wert '3.5' ist keine ganze Zahl."},
        {"fertigstellung zu groß", datei("\"vorgaenge\": [{\"fertigstellung\": 1e300}]"), Art::fehler,
         "Der Wert 1e+300 ist keine ganze Zahl."},
        {"Abhängigkeit mit Text-Id", datei("\"abhaengigkeiten\": [{\"vorgaenger_id\": 1, \"nachfolger_id\": \"zwei\"}]"),
         Art::fehler, "Der Wert 'zwei' ist keine ganze Zahl."},
        {"start über der Grenze", datei("\"vorgaenge\": [{\"start\": 3652060}]"), Art::fehler,
         "Start und Dauer eines Vorgangs müssen zwischen -3652059 und 3652059 liegen (gelesen: 3652060)."},
        {"dauer unter der Grenze", datei("\"vorgaenge\": [{\"dauer\": \"-3652060\"}]"), Art::fehler,
         "Start und Dauer eines Vorgangs müssen zwischen -3652059 und 3652059 liegen (gelesen: -3652060)."},
        {"start größte Zahl", datei("\"vorgaenge\": [{\"start\": 9223372036854775807}]"), Art::fehler,
         "Start und Dauer eines Vorgangs müssen zwischen -3652059 und 3652059 liegen (gelesen: 9223372036854775807)."},
        {"projektkalender Array", datei("\"projektkalender\": []"), Art::fehler,
         "Ungültige Kalenderdaten in der Projektdatei."},
        {"projektkalender null", datei("\"projektkalender\": null"), Art::fehler,
         "Ungültige Kalenderdaten in der Projektdatei."},
    };
    const Projekt aktuell(heute);
    for (const Fall& f : faelle) {
        try {
            // Reaching the next line means nothing was thrown, which is itself a failure.
            projektdatei_auswerten(f.bytes, aktuell);
            ADD_FAILURE() << f.beschreibung << ": kein Fehler";
        } catch (const KeineProjektdatei& e) {
            EXPECT_EQ(f.art, Art::keine_projektdatei) << f.beschreibung;
            EXPECT_STREQ(e.what(), "Die ausgewählte Datei ist keine gültige Taktora-Projektdatei.");
        } catch (const Fehler& e) {
            EXPECT_EQ(f.art, Art::fehler) << f.beschreibung << ": " << e.what();
            const std::string text = e.what();
            // "…" is several bytes in UTF-8, so its length is taken from a std::string rather than
            // assumed to be one.
            if (f.text.ends_with("…"))
                EXPECT_TRUE(text.starts_with(f.text.substr(0, f.text.size() - std::string("…").size())))
                    << f.beschreibung << ": " << text;
            else
                EXPECT_EQ(text, f.text) << f.beschreibung;
        }
    }
}

// This is the deepest nesting still accepted, exactly one level below the failing case above.
TEST(ProjektdateiAuswerten, VerschachtelungBisZurGrenzeIstErlaubt) {
    // The top-level object is the first level.
    const std::size_t n = PROJEKTDATEI_MAX_TIEFE - 1;
    auto inhalt = lesen("\"mta_snapshots\": " + std::string(n, '[') + std::string(n, ']'));
    // The outer array of the value holds one element, the next array down.
    EXPECT_EQ(inhalt.mta_snapshots.size(), 1u);
}

TEST(ProjektdateiAuswerten, FremdeVersionenUndUnbekannteMitgliederStoerenNicht) {
    // A different dateiversion, none at all, a non-numeric one and unknown members all leave
    // reading unaffected.
    for (const char* mitglieder : {"\"dateiversion\": 2", "", "\"dateiversion\": \"x\", \"neu\": {\"a\": [1]}"}) {
        auto inhalt = lesen(mitglieder);
        EXPECT_TRUE(inhalt.neue_vorgaenge.empty()) << mitglieder;
        EXPECT_TRUE(inhalt.neue_abhaengigkeiten.empty()) << mitglieder;
    }
}

// ---------------------------------------------------------------- conversions

TEST(ProjektdateiAuswerten, VorgangsfelderWerdenUmgewandelt) {
    // Ids and numbers accept numeric strings, drop fractions (7.9 gives 7) and map true to 1; a
    // null or missing id stays null. fertigstellung is clamped to 0..100 (250 gives 100). start
    // allows surrounding spaces and underscore separators (" 1_000 " gives 1000). The maximum
    // magnitude itself is accepted. Names are kept untrimmed; null or missing gives "", and other
    // values become compact JSON text. Resources are trimmed, with blanks and nulls dropped and
    // numbers turned to text, and a lone string counts as a one-entry list.
    struct Fall {
        const char* objekt;
        const char* schluessel;
        Json erwartet;
    };
    const std::vector<Fall> faelle{
        {R"({"id": "7"})", "id", 7},
        {R"({"id": 7.9})", "id", 7},
        {R"({"id": -2})", "id", -2},
        {R"({"id": true})", "id", 1},
        {R"({"id": null})", "id", nullptr},
        {R"({})", "id", nullptr},
        {R"({"fertigstellung": 250})", "fertigstellung", 100},
        {R"({"fertigstellung": -3})", "fertigstellung", 0},
        {R"({"fertigstellung": "55"})", "fertigstellung", 55},
        {R"({})", "fertigstellung", 0},
        {R"({"start": " 1_000 "})", "start", 1000},
        {R"({"dauer": 2.9})", "dauer", 2},
        {R"({})", "start", 0},
        {R"({"start": 3652059})", "start", 3652059},
        {R"({"start": -3652059})", "start", -3652059},
        {R"({"dauer": "3652059"})", "dauer", 3652059},
        {R"({"name": "  Planung "})", "name", "  Planung "},
        {R"({})", "name", ""},
        {R"({"name": null})", "name", ""},
        {R"({"name": 12})", "name", "12"},
        {R"({"name": {"a": [1, true]}})", "name", R"({"a":[1,true]})"},
        {R"({"ressourcen": [" PL ", "", "  ", "Team", 3, null]})", "ressourcen", Json({"PL", "Team", "3"})},
        {R"({})", "ressourcen", Json::array()},
        {R"({"ressourcen": null})", "ressourcen", Json::array()},
        {R"({"ressourcen": " Team "})", "ressourcen", Json({"Team"})},
        {R"({"ressourcen": "  "})", "ressourcen", Json::array()},
    };
    for (const Fall& f : faelle) EXPECT_EQ(vorgang_aus(f.objekt)[f.schluessel], f.erwartet) << f.objekt;

    // Keys in database order, whatever the order in the file.
    Vorgangssatz v = vorgang_aus(R"({"ressourcen": ["A"], "name": "B", "id": 4, "unbekannt": 1})");
    EXPECT_EQ(v, (Json{{"id", 4}, {"name", "B"}, {"start", 0}, {"dauer", 0}, {"fertigstellung", 0},
                       {"ressourcen", Json({"A"})}}));
}

TEST(ProjektdateiAuswerten, AbhaengigkeitenOhneIdEntfallen) {
    // A link with a null or missing id is dropped. "3" and 2.5 convert by the task-id rules, and
    // key order does not matter. A link back from 3 to 1 is kept, since the reader does not check
    // direction or cycles, and with no tasks at all the links are not matched against any.
    auto inhalt = lesen(R"("abhaengigkeiten": [
        {"vorgaenger_id": 1, "nachfolger_id": 2},
        {"vorgaenger_id": null, "nachfolger_id": 2},
        {"vorgaenger_id": 1},
        {},
        {"nachfolger_id": "3", "vorgaenger_id": 2.5},
        {"vorgaenger_id": 3, "nachfolger_id": 1}])");
    EXPECT_EQ(inhalt.neue_abhaengigkeiten,
              (std::vector<Abhaengigkeitssatz>{neue_abhaengigkeit(1, 2), neue_abhaengigkeit(2, 3), neue_abhaengigkeit(3, 1)}));
}

TEST(ProjektdateiAuswerten, KapazitaetenWerdenDezimalzahlen) {
    // Every value becomes a float, and member order is kept. Numeric strings are parsed with
    // spaces and exponents ("1e1" gives 10.0), "inf" gives infinity and true gives 1.0. Values
    // that do not convert (text, null, list) become 1.0.
    auto inhalt = lesen(R"("ressourcen_kapazitaeten": {
        "Halb": "0.5", "Zwei": 2, "Text": "abc", "Leer": null, "Liste": [], "Exponent": " 1e1 ",
        "Wahr": true, "Unendlich": "inf"})");
    const Json& k = inhalt.ressourcen_kapazitaeten;
    const std::vector<std::pair<const char*, double>> erwartet{
        {"Halb", 0.5}, {"Zwei", 2.0}, {"Text", 1.0},     {"Leer", 1.0},
        {"Liste", 1.0}, {"Exponent", 10.0}, {"Wahr", 1.0}, {"Unendlich", std::numeric_limits<double>::infinity()}};
    ASSERT_EQ(k.size(), erwartet.size());
    std::size_t i = 0;
    for (auto it = k.begin(); it != k.end(); ++it, ++i) {
        EXPECT_EQ(it.key(), erwartet[i].first);
        EXPECT_TRUE(it.value().is_number_float()) << it.key();
        EXPECT_EQ(it.value().get<double>(), erwartet[i].second) << it.key();
    }
    // A capacities member that is not an object yields an empty object.
    for (const char* kein_objekt : {"[1, 2]", "\"PL\"", "null"})
        EXPECT_EQ(lesen("\"ressourcen_kapazitaeten\": " + std::string(kein_objekt)).ressourcen_kapazitaeten,
                  Json::object());
}

TEST(ProjektdateiAuswerten, WiederholterSchluesselNimmtDenLetztenWertAnErsterStelle) {
    // The last value wins but keeps the first occurrence's place: A:1, B:2, A:3 gives {A:3, B:2}.
    auto inhalt = lesen(R"("ressourcen_kapazitaeten": {"A": 1, "B": 2, "A": 3})");
    EXPECT_EQ(inhalt.ressourcen_kapazitaeten, (Json{{"A", 3.0}, {"B", 2.0}}));

    // Large objects find repeats through their index.
    std::string mitglieder;
    for (int i = 0; i < 40; ++i) mitglieder += "\"R" + std::to_string(i) + "\": " + std::to_string(i) + ", ";
    // The repeated R3 and R39 update their existing entries, and only Neu is added, so there are
    // 40 + 1 = 41 members.
    inhalt = lesen("\"ressourcen_kapazitaeten\": {" + mitglieder + "\"R3\": 99, \"R39\": 7, \"Neu\": 1}");
    const Json& k = inhalt.ressourcen_kapazitaeten;
    ASSERT_EQ(k.size(), 41u);
    EXPECT_EQ(k["R3"], 99.0);
    EXPECT_EQ(k["R39"], 7.0);
    EXPECT_EQ(std::next(k.begin(), 3).key(), "R3");
    EXPECT_EQ(std::prev(k.end()).key(), "Neu");
}

TEST(ProjektdateiAuswerten, BaselineUndSnapshots) {
    // A missing baseline, an empty one, null or an array gives the empty baseline. A vorgaenge
    // that is a list resets the whole baseline and drops erstellt_am, while a missing vorgaenge
    // keeps erstellt_am, even a number, with an empty object. Extra members are dropped, and
    // erstellt_am comes first.
    const Json eintrag = {{"id", 1}, {"name", "A"}, {"start", 0}, {"effektiver_start", 2}, {"dauer", 1}, {"ende", 3}};
    struct Fall {
        std::string mitglieder;
        Json baseline;
    };
    const std::vector<Fall> faelle{
        {"", leere_baseline()},
        {R"("baseline": {})", leere_baseline()},
        {R"("baseline": null)", leere_baseline()},
        {R"("baseline": [])", leere_baseline()},
        {R"("baseline": {"erstellt_am": "01.06.2026 09:00", "vorgaenge": []})", leere_baseline()},
        {R"("baseline": {"vorgaenge": {"1": )" + eintrag.dump() + R"(}, "extra": 1, "erstellt_am": 5})",
         Json{{"erstellt_am", 5}, {"vorgaenge", Json{{"1", eintrag}}}}},
        {R"("baseline": {"erstellt_am": "01.06.2026 09:00"})",
         Json{{"erstellt_am", "01.06.2026 09:00"}, {"vorgaenge", Json::object()}}},
    };
    for (const Fall& f : faelle) EXPECT_EQ(lesen(f.mitglieder).baseline, f.baseline) << f.mitglieder;

    // Snapshot lists are kept verbatim without checking their elements; anything else, including
    // absence, gives an empty array.
    EXPECT_EQ(lesen(R"("mta_snapshots": [1, {"datum": null}])").mta_snapshots, Json::parse(R"([1, {"datum": null}])"));
    EXPECT_EQ(lesen(R"("mta_snapshots": {"datum": "x"})").mta_snapshots, Json::array());
    EXPECT_EQ(lesen("").mta_snapshots, Json::array());
}

TEST(ProjektdateiAuswerten, Kalender) {
    // Monday is off and one free day is set here, so the cases show which values fall back to this
    // project rather than to defaults.
    Projekt aktuell(heute);
    aktuell.projektkalender_arbeitstage[0].second = false;  // Monday free before the load
    aktuell.projektkalender_freie_tage = {"24.12.2025"};
    const auto standard = aktuell.projektkalender_arbeitstage;
    // Copies the current weekdays and overrides the given indices.
    auto mit = [&](std::vector<std::pair<std::size_t, bool>> aenderungen) {
        auto tage = standard;
        for (auto [i, wert] : aenderungen) tage[i].second = wert;
        return tage;
    };

    struct Fall {
        std::string kalender;
        std::string startdatum;
        std::vector<std::pair<std::string, bool>> arbeitstage;
        std::vector<std::string> freie_tage;
    };
    // A valid start date is trimmed; an invalid, blank or numeric one keeps the current date.
    // Weekday values are read by truthiness: a non-empty string, a non-empty object and 0.5 count
    // as working; "", 0, null, [] and {} do not. Unknown day names are ignored, and a weekday
    // array leaves all days alone. Free days are trimmed, with blanks and nulls dropped, and they
    // keep duplicates and non-dates. A non-list keeps the current free days, while an empty
    // calendar clears them.
    const std::vector<Fall> faelle{
        {R"({"startdatum": " 1.2.2026 "})", "1.2.2026", standard, {}},
        {R"({"startdatum": "31.02.2026"})", "14.12.2025", standard, {}},
        {R"({"startdatum": "  "})", "14.12.2025", standard, {}},
        {R"({"startdatum": 20260201})", "14.12.2025", standard, {}},
        {R"({"arbeitstage": {"Samstag": true}})", "14.12.2025", mit({{5, true}}), {}},
        {R"({"arbeitstage": {"Montag": "nein", "Feiertag": true}})", "14.12.2025", mit({{0, true}}), {}},
        {R"({"arbeitstage": {"Dienstag": "", "Mittwoch": 0, "Donnerstag": null, "Freitag": [],
                             "Samstag": {"a": 1}, "Sonntag": 0.5, "Montag": {}}})",
         "14.12.2025", mit({{1, false}, {2, false}, {3, false}, {4, false}, {5, true}, {6, true}}), {}},
        {R"({"arbeitstage": [true, true, true, true, true, true, true]})", "14.12.2025", standard, {}},
        {R"({"freie_tage": [" 24.12.2026 ", "", "kein Datum", 5, null, "24.12.2026"]})", "14.12.2025", standard,
         {"24.12.2026", "kein Datum", "5", "24.12.2026"}},
        {R"({"freie_tage": "24.12.2026"})", "14.12.2025", standard, {"24.12.2025"}},
        {R"({"freie_tage": null})", "14.12.2025", standard, {"24.12.2025"}},
        {R"({})", "14.12.2025", standard, {}},
    };
    for (const Fall& f : faelle) {
        auto inhalt = lesen("\"projektkalender\": " + f.kalender, aktuell);
        EXPECT_EQ(inhalt.projektkalender_startdatum, f.startdatum) << f.kalender;
        EXPECT_EQ(inhalt.projektkalender_arbeitstage, f.arbeitstage) << f.kalender;
        EXPECT_EQ(inhalt.projektkalender_freie_tage, f.freie_tage) << f.kalender;
    }

    // Without projektkalender: start date and weekdays stay, free days go.
    auto ohne = lesen("", aktuell);
    EXPECT_EQ(ohne.projektkalender_startdatum, "14.12.2025");
    EXPECT_EQ(ohne.projektkalender_arbeitstage, standard);
    EXPECT_TRUE(ohne.projektkalender_freie_tage.empty());
}

// ---------------------------------------------------------------- transfer

class ProjektInDatenbank : public InTempVerzeichnis {
protected:
    void SetUp() override {
        // The base set-up runs first, then the tables are created in the database file.
        InTempVerzeichnis::SetUp();
        tabellen_anlegen();
    }
};

TEST_F(ProjektInDatenbank, IdsBleibenMitLueckenUndNeueLiegenDarueber) {
    // The ids 12 and 5 are kept with the gap between them. The records without an id, one with a
    // null id and one with no id key, take ids from 12 + 1 = 13 on, in list order.
    std::vector<Vorgangssatz> vorgaenge{vorgang_ohne_id("Neu", 0), vorgang_mit_id(12, "Zwölf", 2, 3, {"PL", "Team"}),
                                vorgang_mit_id(5, "Fünf", 1, 0, {}), neuer_vorgang("Auch neu", 4, 1, 30, {"Team"})};
    std::vector<Abhaengigkeitssatz> abhaengigkeiten{neue_abhaengigkeit(5, 12), neue_abhaengigkeit(12, 13),
                                      Json{{"vorgaenger_id", "5"}, {"nachfolger_id", 12}}, neue_abhaengigkeit(12, 5)};
    projekt_in_datenbank_uebernehmen(vorgaenge, abhaengigkeiten);

    // The tasks without id come after the highest id of the file, in list order.
    EXPECT_EQ(vorgangszeilen(), (std::vector<Zeile>{{5, "Fünf", 1, 0, 0, ""},
                                                    {12, "Zwölf", 2, 3, 0, "PL,Team"},
                                                    {13, "Neu", 0, 1, 0, ""},
                                                    {14, "Auch neu", 4, 1, 30, "Team"}}));
    // The null id is filled in place in the caller's record.
    EXPECT_EQ(vorgaenge[0], (Json{{"id", 13}, {"name", "Neu"}, {"start", 0}, {"dauer", 1}, {"fertigstellung", 0},
                                  {"ressourcen", Json::array()}}));
    EXPECT_EQ(vorgaenge[3].mitglied(vorgaenge[3].size() - 1).second, 14);  // a record without the key gets it last
    EXPECT_EQ(get_vorgang_id(vorgaenge[1]), 12);
    // 13 is the id the first task just got; the link to 13 names a task the
    // list does not have, and it must not fasten onto the new one.
    EXPECT_EQ(abhaengigkeitszeilen(), (std::vector<std::pair<std::int64_t, std::int64_t>>{{5, 12}, {12, 5}}));
}

// A task row and a link from an earlier state are written directly before the transfer.
TEST_F(ProjektInDatenbank, NeueIdLiegtUeberAllenJemalsVergebenen) {
    {
        SQLite::Database db(DB_DATEI, SQLite::OPEN_READWRITE);
        db.exec("INSERT INTO vorgaenge (id, name, start, dauer, fertigstellung, ressourcen) VALUES (40, 'Alt', 0, 1, 0, '')");
        db.exec("INSERT INTO abhaengigkeiten (vorgaenger_id, nachfolger_id) VALUES (40, 40)");
    }
    std::vector<Vorgangssatz> vorgaenge{vorgang_ohne_id("Neu", 0), vorgang_mit_id(3, "Drei", 0, 1)};
    projekt_in_datenbank_uebernehmen(vorgaenge, {});
    // The transfer replaces the old row 40, yet the new task gets 41, above the file's highest id
    // of 3 and above every id already issued in the table. Drei's "Team" comes from vorgang_mit_id
    // without a resource list.
    EXPECT_EQ(vorgangszeilen(), (std::vector<Zeile>{{3, "Drei", 0, 1, 0, "Team"}, {41, "Neu", 0, 1, 0, ""}}));
    EXPECT_TRUE(abhaengigkeitszeilen().empty());

    std::vector<Vorgangssatz> keine;
    // An empty task list empties both tables, and the link 3→3 names no listed task, so it is not
    // stored.
    projekt_in_datenbank_uebernehmen(keine, {neue_abhaengigkeit(3, 3)});
    EXPECT_TRUE(vorgangszeilen().empty());
    EXPECT_TRUE(abhaengigkeitszeilen().empty());
}

TEST_F(ProjektInDatenbank, FehlschlagLaesstDatenbankUndRecordsUnveraendert) {
    // Creates the state that the failed transfers must leave untouched.
    std::vector<Vorgangssatz> alt{vorgang_mit_id(1, "A", 0, 1), vorgang_mit_id(2, "B", 1, 1)};
    projekt_in_datenbank_uebernehmen(alt, {neue_abhaengigkeit(1, 2)});
    const auto zeilen_vorher = vorgangszeilen();
    const auto links_vorher = abhaengigkeitszeilen();

    const std::vector<Vorgangssatz> vorgaenge_vorher{vorgang_ohne_id("Neu", 0), vorgang_mit_id(7, "X", 0, 1),
                                             vorgang_mit_id(7, "Y", 0, 1)};
    std::vector<Vorgangssatz> vorgaenge = vorgaenge_vorher;
    // The repeated id 7 makes the insert fail with an SQLite exception. Afterwards the rows, the
    // links and even the null id of the first record are as before.
    EXPECT_THROW(projekt_in_datenbank_uebernehmen(vorgaenge, {neue_abhaengigkeit(7, 7)}), SQLite::Exception);
    EXPECT_EQ(vorgangszeilen(), zeilen_vorher);
    EXPECT_EQ(abhaengigkeitszeilen(), links_vorher);
    EXPECT_EQ(vorgaenge, vorgaenge_vorher);

    // A value that does not convert fails the same way.
    vorgaenge = {vorgang_ohne_id("Neu", 0), vorgang_mit_id(8, "X", 0, 1)};
    // "lang" cannot convert to an integer, so the call throws Fehler before anything is stored,
    // and the ids are not written back.
    vorgaenge[1].setzen("dauer", "lang");
    EXPECT_THROW(projekt_in_datenbank_uebernehmen(vorgaenge, {}), Fehler);
    EXPECT_EQ(vorgangszeilen(), zeilen_vorher);
    EXPECT_EQ(vorgaenge[0]["id"], nullptr);
}

TEST_F(ProjektInDatenbank, GeleseneDateiLandetInDerDatenbank) {
    // This runs the whole path from file text through the reader to the database.
    Projektdateiinhalt inhalt = lesen(R"(
        "vorgaenge": [
            {"name": "Ohne Id", "start": 0, "dauer": 1, "ressourcen": [" PL ", "Team"]},
            {"id": "7", "name": "Sieben", "start": 1, "dauer": 2, "fertigstellung": 250},
            {"id": 9.5, "name": "Neun", "start": 3, "dauer": 0}],
        "abhaengigkeiten": [
            {"vorgaenger_id": 7, "nachfolger_id": 9},
            {"vorgaenger_id": 9, "nachfolger_id": 4},
            {"vorgaenger_id": null, "nachfolger_id": 7}])");
    projekt_in_datenbank_uebernehmen(inhalt.neue_vorgaenge, inhalt.neue_abhaengigkeiten);
    // "7" gives 7 and 9.5 gives 9, fertigstellung 250 is clamped to 100, and the task without an
    // id gets 9 + 1 = 10. Its resources are trimmed and then joined with commas.
    EXPECT_EQ(vorgangszeilen(), (std::vector<Zeile>{{7, "Sieben", 1, 2, 100, ""},
                                                    {9, "Neun", 3, 0, 0, ""},
                                                    {10, "Ohne Id", 0, 1, 0, "PL,Team"}}));
    // 9→4 names no task in the list and is dropped here. The null link was already dropped by the
    // reader.
    EXPECT_EQ(abhaengigkeitszeilen(), (std::vector<std::pair<std::int64_t, std::int64_t>>{{7, 9}}));
    EXPECT_EQ(inhalt.neue_vorgaenge[0]["id"], 10);
    // The reader created the id key first, so filling it in keeps it at position 0.
    EXPECT_EQ(inhalt.neue_vorgaenge[0].mitglied(0).first, "id");
}
