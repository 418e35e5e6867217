/*
 * Checks the formatted text overview of a project and the commands that show and save it. A fixed
 * version string and clock make the output exact, so the sample project is compared to the whole
 * expected text. Variants and bad inputs are checked by the line blocks they must contain, the
 * parts they must lack, and counts of repeated parts; inputs that cannot be rendered must throw
 * Fehler with an exact reason. The fixture tests drive the menu command, locate the resulting
 * windows by title, and check the file dialog, the saved UTF-8 bytes and the error messages.
 */
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "controlling/baseline.h"
#include "core/fehler.h"
#include "core/vorgang_abfragen.h"
#include "hilfen.h"
#include "reports/projektuebersicht.h"

namespace {

// The same moment appears as "Erstellt am:  05.01.2026 09:00" in the expected text.
const QDateTime montag_neun_uhr(QDate(2026, 1, 5), QTime(9, 0));

// The sample project with ids 1..7 and the default chain, calendar start on
// Monday 05.01.2026.
Projekt beispiel() {
    Projekt p = beispiel_mit_ids();
    // Setting the calendar start as a date string puts task day 0 on Monday 05.01.2026.
    p.projektkalender_startdatum = "05.01.2026";
    return p;
}

// Fixed version and timestamp, so every call with the same project yields the same text.
std::string uebersicht(Projekt& p) { return projektuebersicht_erzeugen(p, "V2.102b", montag_neun_uhr); }

// Is `block` (one or more whole lines) part of `text`?
bool enthaelt_zeilen(const std::string& text, const std::string& block) {
    // Wrapping both sides in newlines forces whole-line matches. For example, block "ab" is not
    // found in the text "xab\n", because "\nab\n" does not occur in "\nxab\n\n".
    return ("\n" + text + "\n").find("\n" + block + "\n") != std::string::npos;
}

std::size_t anzahl(const std::string& text, const std::string& teil) {
    std::size_t n = 0;
    // Restarting the search at p + 1 also counts overlapping hits: "aa" occurs twice in "aaa".
    for (std::size_t p = text.find(teil); p != std::string::npos; p = text.find(teil, p + 1)) ++n;
    return n;
}

// Both rules are 72 characters wide, like the separators in the expected text.
const std::string strich(72, '-');
const std::string gleich(72, '=');

// The complete expected text for the sample project. Spacing such as the two blanks after
// "Erstellt am:" and the blank before "-" in "Freie Tage:" is part of the comparison.
const char* const beispieltext = R"(Pelu Taktora - Projektübersicht
========================================================================

App-Version: V2.102b
Erstellt am:  05.01.2026 09:00

PROJEKTKALENDER
------------------------------------------------------------------------
Projektstart: 05.01.2026
Arbeitstage:  Montag, Dienstag, Mittwoch, Donnerstag, Freitag
Freie Tage:  -

VORGÄNGE
------------------------------------------------------------------------
01. Projektstart
    ID: 1
    Start manuell: 0 | Start wirksam: 0 | Dauer: 0 | Fertigstellung: 100 %
    Kalender: 05.01.2026 bis 05.01.2026
    Ressourcen: Projektleitung
    Vorgänger:  -
    Netzplan:   FAZ 0 | FEZ 0 | FP 1 | SAZ 1 | SEZ 1 | GP 1

02. Initialisierung
    ID: 2
    Start manuell: 1 | Start wirksam: 1 | Dauer: 2 | Fertigstellung: 0 %
    Kalender: 06.01.2026 bis 07.01.2026
    Ressourcen: PL, Team
    Vorgänger:  Projektstart
    Netzplan:   FAZ 1 | FEZ 3 | FP 0 | SAZ 1 | SEZ 3 | GP 0

03. Definition
    ID: 3
    Start manuell: 3 | Start wirksam: 3 | Dauer: 2 | Fertigstellung: 0 %
    Kalender: 08.01.2026 bis 09.01.2026
    Ressourcen: PL, Team
    Vorgänger:  Initialisierung
    Netzplan:   FAZ 3 | FEZ 5 | FP 0 | SAZ 3 | SEZ 5 | GP 0

04. Planung
    ID: 4
    Start manuell: 4 | Start wirksam: 5 | Dauer: 4 | Fertigstellung: 0 %
    Kalender: 12.01.2026 bis 15.01.2026
    Ressourcen: Projektleitung, Team
    Vorgänger:  Definition
    Netzplan:   FAZ 5 | FEZ 9 | FP 0 | SAZ 5 | SEZ 9 | GP 0

05. Durchführung
    ID: 5
    Start manuell: 8 | Start wirksam: 9 | Dauer: 6 | Fertigstellung: 0 %
    Kalender: 16.01.2026 bis 23.01.2026
    Ressourcen: Team
    Vorgänger:  Planung
    Netzplan:   FAZ 9 | FEZ 15 | FP 0 | SAZ 9 | SEZ 15 | GP 0

06. Abschluss
    ID: 6
    Start manuell: 14 | Start wirksam: 15 | Dauer: 2 | Fertigstellung: 0 %
    Kalender: 26.01.2026 bis 27.01.2026
    Ressourcen: Projektleitung, Team
    Vorgänger:  Durchführung
    Netzplan:   FAZ 15 | FEZ 17 | FP 0 | SAZ 15 | SEZ 17 | GP 0

07. Projektende
    ID: 7
    Start manuell: 16 | Start wirksam: 17 | Dauer: 0 | Fertigstellung: 0 %
    Kalender: 28.01.2026 bis 28.01.2026
    Ressourcen: Projektleitung
    Vorgänger:  Abschluss
    Netzplan:   FAZ 17 | FEZ 17 | FP 0 | SAZ 17 | SEZ 17 | GP 0

ABHÄNGIGKEITEN
------------------------------------------------------------------------
- Projektstart -> Initialisierung
- Initialisierung -> Definition
- Definition -> Planung
- Planung -> Durchführung
- Durchführung -> Abschluss
- Abschluss -> Projektende

RESSOURCEN-KAPAZITÄTEN
------------------------------------------------------------------------
- PL: 1.0
- Projektleitung: 1.0
- Team: 1.0
Keine Ressourcenüberlastungen erkannt.

BASELINE
------------------------------------------------------------------------
Ampel: GRAU - Keine Baseline vorhanden (max. Endabweichung: +0)

Keine Baseline gespeichert.

MTA-SNAPSHOTS
------------------------------------------------------------------------
Keine MTA-Snapshots gespeichert.

========================================================================)";

TEST(Projektuebersicht, BeispielprojektAlsGanzes) {
    Projekt p = beispiel();
    // A copy taken before the run, to prove that building the text adds no default capacities.
    const Json kapazitaeten = p.ressourcen_kapazitaeten;
    EXPECT_TRUE(p.netzplan_werte.empty());

    // Compares the whole text, character by character.
    EXPECT_EQ(uebersicht(p), beispieltext);

    // The plan is stored; nothing else changes, no default capacities appear.
    EXPECT_EQ(p.netzplan_werte.size(), 7u);
    EXPECT_EQ(p.ressourcen_kapazitaeten, kapazitaeten);
    EXPECT_FALSE(p.datei_geaendert);
    EXPECT_TRUE(p.mta_snapshots.empty());
    EXPECT_FALSE(baseline_vorhanden(p));
}

// One variant: a change applied to the sample project, then the checks on its text. `anzahlen`
// defaults to empty, so most variants leave it out.
struct Variante {
    const char* name;
    std::function<void(Projekt&)> aendern;
    std::vector<std::string> bloecke;  // runs of whole lines the text contains
    std::vector<std::string> fehlend;  // parts it must not contain
    std::vector<std::pair<std::string, std::size_t>> anzahlen = {};  // part, how often it occurs
};

TEST(Projektuebersicht, Varianten) {
    // Writes the capacity factor for one resource into the project's JSON map.
    auto kapazitaet = [](Projekt& p, const char* ressource, double faktor) {
        p.ressourcen_kapazitaeten[ressource] = faktor;
    };
    // Team's working days from 06.01. to 27.01.2026, skipping the weekends of 10./11., 17./18. and
    // 24./25.: 16 days.
    const std::string team_tage[] = {"06", "07", "08", "09", "12", "13", "14", "15",
                                     "16", "19", "20", "21", "22", "23", "26", "27"};
    // PL is booked only on 06.01. to 09.01., giving 4 overloads. Together with Team's 16, that
    // makes exactly 20 lines at load 1.0 against capacity 0.5.
    std::string zwanzig_ueberlastungen = "Überlastungen:\n- PL am 06.01.2026: Last 1.0 > Kapa 0.5\n"
                                         "- PL am 07.01.2026: Last 1.0 > Kapa 0.5\n"
                                         "- PL am 08.01.2026: Last 1.0 > Kapa 0.5\n"
                                         "- PL am 09.01.2026: Last 1.0 > Kapa 0.5\n";
    for (const std::string& tag : team_tage)
        zwanzig_ueberlastungen += "- Team am " + tag + ".01.2026: Last 1.0 > Kapa 0.5\n";

    // Each variant is applied to a fresh sample project. The cycle variant adds link 7 → 1, so no
    // plan can be computed: the Netzplan lines vanish and manual starts apply. The variant with a
    // missing id shows "-" as the id, and the links to it show the bare id 3.
    const std::vector<Variante> varianten = {
        {"Baseline, danach Planung verlängert",
         [](Projekt& p) {
             // The baseline is taken first, so the longer duration set next shows up as a
             // deviation from it.
             baseline_neu_setzen(p, "05.01.2026 09:05");
             // Index 3 is Planung (id 4). Going from 4 to 6 days moves its end to 19.01., an end
             // deviation of +2. Each later task shifts by +2, and the traffic light turns yellow.
             p.vorgaenge[3].setzen("dauer", 6);
         },
         {"    Netzplan:   FAZ 0 | FEZ 0 | FP 1 | SAZ 1 | SEZ 1 | GP 1\n"
          "    Baseline:   Start-Abw. +0 | End-Abw. +0\n\n02. Initialisierung",
          "04. Planung\n    ID: 4\n    Start manuell: 4 | Start wirksam: 5 | Dauer: 6 | Fertigstellung: 0 %\n"
          "    Kalender: 12.01.2026 bis 19.01.2026\n    Ressourcen: Projektleitung, Team\n"
          "    Vorgänger:  Definition\n    Netzplan:   FAZ 5 | FEZ 11 | FP 0 | SAZ 5 | SEZ 11 | GP 0\n"
          "    Baseline:   Start-Abw. +0 | End-Abw. +2\n\n05. Durchführung",
          "    Baseline:   Start-Abw. +2 | End-Abw. +2\n\n06. Abschluss",
          "BASELINE\n" + strich +
              "\nAmpel: GELB - leichte Verzögerung (max. Endabweichung: +2)\n\n"
              "Gespeichert am: 05.01.2026 09:05\nTerminabweichungen:\n- Planung: Start +0, Ende +2\n"
              "- Durchführung: Start +2, Ende +2\n- Abschluss: Start +2, Ende +2\n"
              "- Projektende: Start +2, Ende +2\n\nMTA-SNAPSHOTS"},
         {}},
        {"unveränderte Baseline",
         [](Projekt& p) { baseline_neu_setzen(p, "05.01.2026 09:05"); },
         {"Ampel: GRÜN - Projekt liegt gemäß Baseline im Plan (max. Endabweichung: +0)\n\n"
          "Gespeichert am: 05.01.2026 09:05\nKeine Terminabweichungen gegenüber der Baseline.\n\nMTA-SNAPSHOTS"},
         {"Terminabweichungen:"},
         {{"    Baseline:   Start-Abw. +0 | End-Abw. +0\n\n", 7}}},
        {"Snapshots, auch ohne Zeitstempel und Meilensteine",
         [](Projekt& p) {
             // The second and third snapshots have a null date or no fields at all. Both print as
             // "-" with 0 milestones.
             p.mta_snapshots = Json::parse(R"([
                 {"datum": "12.01.2026 10:30", "meilensteine": {"Projektstart": "05.01.2026", "Projektende": "28.01.2026"}},
                 {"datum": null, "meilensteine": {}},
                 {}])");
         },
         {"MTA-SNAPSHOTS\n" + strich +
          "\n- 12.01.2026 10:30: 2 Meilenstein(e)\n- -: 0 Meilenstein(e)\n- -: 0 Meilenstein(e)\n\n" + gleich},
         {"Keine MTA-Snapshots"}},
        {"genau 20 Überlastungen",
         [&](Projekt& p) {
             kapazitaet(p, "PL", 0.5);
             // Exactly 20 overloads: the list is printed in full, with no "weitere" line.
             kapazitaet(p, "Team", 0.5);
         },
         {"- PL: 0.5\n- Projektleitung: 1.0\n- Team: 0.5\n\n" + zwanzig_ueberlastungen + "\nBASELINE"},
         {"weitere", "Keine Ressourcenüberlastungen"}},
        {"mehr als 20 Überlastungen",
         [&](Projekt& p) {
             kapazitaet(p, "PL", 0.5);
             kapazitaet(p, "Team", 0.5);
             // 0.25 is printed with one decimal as 0.2. The 6 further overloads beyond the 20
             // shown match Projektleitung's four Planung days and two Abschluss days; the 0-day
             // milestones add no load.
             kapazitaet(p, "Projektleitung", 0.25);
         },
         {"- PL: 0.5\n- Projektleitung: 0.2\n- Team: 0.5\n\n" + zwanzig_ueberlastungen +
          "... weitere 6 Überlastungen\n\nBASELINE"},
         {}},
        {"Zyklus: kein Netzplan, manuelle Starts, Überlastung",
         [](Projekt& p) { p.abhaengigkeiten.push_back(neue_abhaengigkeit(7, 1)); },
         {"01. Projektstart\n    ID: 1\n    Start manuell: 0 | Start wirksam: 0 | Dauer: 0 | Fertigstellung: 100 %\n"
          "    Kalender: 05.01.2026 bis 05.01.2026\n    Ressourcen: Projektleitung\n    Vorgänger:  Projektende\n\n"
          "02. Initialisierung",
          "07. Projektende\n    ID: 7\n    Start manuell: 16 | Start wirksam: 16 | Dauer: 0 | Fertigstellung: 0 %\n"
          "    Kalender: 27.01.2026 bis 27.01.2026\n    Ressourcen: Projektleitung\n    Vorgänger:  Abschluss\n\n"
          "ABHÄNGIGKEITEN",
          "- Abschluss -> Projektende\n- Projektende -> Projektstart\n\nRESSOURCEN-KAPAZITÄTEN",
          "- Team: 1.0\n\nÜberlastungen:\n- Team am 09.01.2026: Last 2.0 > Kapa 1.0\n\nBASELINE"},
         {"Netzplan:"}},
        {"Vorgang ohne id, Abhängigkeit auf unbekannte id",
         [](Projekt& p) { p.vorgaenge[2].erase("id"); },
         {"03. Definition\n    ID: -\n    Start manuell: 3 | Start wirksam: 3 | Dauer: 2 | Fertigstellung: 0 %\n"
          "    Kalender: 08.01.2026 bis 09.01.2026\n    Ressourcen: PL, Team\n    Vorgänger:  -\n\n04. Planung",
          "04. Planung\n    ID: 4\n    Start manuell: 4 | Start wirksam: 4 | Dauer: 4 | Fertigstellung: 0 %\n"
          "    Kalender: 09.01.2026 bis 14.01.2026\n    Ressourcen: Projektleitung, Team\n    Vorgänger:  -\n"
          "    Netzplan:   FAZ 4 | FEZ 8 | FP 0 | SAZ 4 | SEZ 8 | GP 0",
          "- Initialisierung -> 3\n- 3 -> Planung"},
         {}},
        {"leeres Projekt",
         [](Projekt& p) {
             p.vorgaenge.clear();
             // With no tasks and no links, each section prints its "Keine … vorhanden." line
             // instead of entries.
             p.abhaengigkeiten.clear();
         },
         {"\nVORGÄNGE\n" + strich + "\nKeine Vorgänge vorhanden.\n\nABHÄNGIGKEITEN\n" + strich +
          "\nKeine Abhängigkeiten vorhanden.\n\nRESSOURCEN-KAPAZITÄTEN\n" + strich +
          "\nKeine Ressourcen vorhanden.\nKeine Ressourcenüberlastungen erkannt.\n\nBASELINE"},
         {}},
        {"kein Arbeitstag, freie Tage als Texte sortiert",
         [](Projekt& p) {
             // With no working weekday, no task gets a date, so every task's calendar line reads
             // "- bis -", 7 times in all.
             for (auto& [tag, gearbeitet] : p.projektkalender_arbeitstage) gearbeitet = false;
             // The free days are sorted as strings, not as dates (01.05.2027 comes before
             // 24.12.2026), and the duplicate is kept.
             p.projektkalender_freie_tage = {"24.12.2026", "01.05.2027", "24.12.2026"};
         },
         {"Arbeitstage:  -\nFreie Tage:  01.05.2027, 24.12.2026, 24.12.2026", "    Kalender: - bis -"},
         {".2026 bis"},
         {{"    Kalender: - bis -\n", 7}}},
    };

    // The header and the closing rule are checked for every variant, not only through the listed
    // blocks.
    for (const Variante& v : varianten) {
        SCOPED_TRACE(v.name);
        Projekt p = beispiel();
        v.aendern(p);
        const std::string text = uebersicht(p);
        for (const std::string& block : v.bloecke) EXPECT_TRUE(enthaelt_zeilen(text, block)) << block << "\n---\n" << text;
        for (const std::string& teil : v.fehlend) EXPECT_EQ(text.find(teil), std::string::npos) << teil;
        for (const auto& [teil, n] : v.anzahlen) EXPECT_EQ(anzahl(text, teil), n) << teil;
        EXPECT_EQ(text.rfind("Pelu Taktora - Projektübersicht\n" + gleich + "\n\nApp-Version: V2.102b\n", 0), 0u);
        // The last 74 characters are two newlines followed by the 72-character closing rule.
        EXPECT_EQ(text.substr(text.size() - 74), "\n\n" + gleich);
    }
}

// Project data as a project file may bring it: each case gives its text or
// an error with a reason, never a crash or a hang.
TEST(Projektuebersicht, SchlechteEingaben) {
    // An empty `fehler` means the case must render; otherwise the call must throw with exactly
    // that reason.
    struct Fall {
        const char* name;
        std::function<void(Projekt&)> aendern;
        std::vector<std::string> bloecke;  // expected lines, or
        std::string fehler;                // the expected reason
    };
    const std::string langer_name(2000, 'x');
    const std::vector<Fall> faelle = {
        {"kein Vorgang hat eine id",
         [](Projekt& p) {
             // A null id on every task means no plan can be computed, so task 7 falls back to its
             // manual start of 16.
             for (Vorgangssatz& v : p.vorgaenge) v.setzen("id", nullptr);
         },
         {"07. Projektende\n    ID: -\n    Start manuell: 16 | Start wirksam: 16 | Dauer: 0 | Fertigstellung: 0 %"},
         {}},
        {"Selbstbezug",
         [](Projekt& p) { p.abhaengigkeiten.push_back(neue_abhaengigkeit(4, 4)); },
         {"    Vorgänger:  Definition, Planung", "- Planung -> Planung"},
         {}},
        {"Baseline-Einträge, die sich nicht umrechnen lassen",
         [](Projekt& p) {
             // No baseline entry converts to a date, so none yields a deviation. The light stays
             // green, and the null creation time prints as "-".
             p.baseline = Json::parse(R"({"erstellt_am": null, "vorgaenge": {
                 "id:1": {"effektiver_start": "bald"}, "id:2": 5, "id:3": {}, "id:4": {"ende": [1]}}})");
         },
         {"Ampel: GRÜN - Projekt liegt gemäß Baseline im Plan (max. Endabweichung: +0)\n\n"
          "Gespeichert am: -\nKeine Terminabweichungen gegenüber der Baseline."},
         {}},
        {"Snapshot ist kein Datensatz",
         [](Projekt& p) { p.mta_snapshots = Json::parse(R"([{"datum": "x", "meilensteine": {}}, "kaputt"])"); },
         {},
         "Der MTA-Snapshot Nr. 2 ist kein gültiger Eintrag."},
        {"Meilensteine eines Snapshots sind keine Sammlung",
         [](Projekt& p) { p.mta_snapshots = Json::parse(R"([{"datum": "x", "meilensteine": 5}])"); },
         {},
         "Der MTA-Snapshot Nr. 1 enthält keine gültige Meilensteinliste."},
        {"Start, der keine Zahl ist",
         [](Projekt& p) { p.vorgaenge[1].setzen("start", "bald"); },
         {},
         "Der Wert 'bald' ist keine ganze Zahl."},
        {"Fertigstellung, die keine Zahl ist",
         [](Projekt& p) { p.vorgaenge[6].setzen("fertigstellung", "fast"); },
         {},
         "Der Wert 'fast' ist keine ganze Zahl."},
        {"leere Ressourcennamen",
         [](Projekt& p) {
             // Every task lists only an empty resource name, which prints as "-".
             for (Vorgangssatz& v : p.vorgaenge) v.setzen("ressourcen", Json::array({""}));
             // The blank name " " stays in the task line as " , PL", but only PL appears among the
             // capacities.
             p.vorgaenge[0].setzen("ressourcen", Json::array({" ", "PL"}));
         },
         {"    Ressourcen: -", "    Ressourcen:  , PL", "- PL: 1.0\nKeine Ressourcenüberlastungen erkannt."},
         {}},
        {"Name mit 2.000 Zeichen",
         [&](Projekt& p) { p.vorgaenge[0].setzen("name", langer_name); },
         {"01. " + langer_name, "- " + langer_name + " -> Initialisierung"},
         {}},
        {"5.000 Vorgänge",
         [](Projekt& p) {
             // Builds 5000 tasks with starts of id % 50 and durations of id % 5.
             p.vorgaenge.clear();
             for (std::int64_t id = 1; id <= 5000; ++id)
                 p.vorgaenge.push_back(vorgang_mit_id(id, "V" + std::to_string(id), id % 50, id % 5));
             // The generated chain must list its last link, "V4999 -> V5000".
             standard_abhaengigkeiten_erzeugen(p);
         },
         {"09. V9\n    ID: 9", "100. V100\n    ID: 100", "5000. V5000\n    ID: 5000", "- V4999 -> V5000"},
         {}},
    };

    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Projekt p = beispiel();
        f.aendern(p);
        // In an error case the text must not be built at all; reaching the next line is a failure.
        if (!f.fehler.empty()) {
            try {
                uebersicht(p);
                ADD_FAILURE() << "kein Fehler";
            } catch (const Fehler& e) {
                // The reason must match exactly, including the 1-based snapshot number.
                EXPECT_EQ(std::string(e.what()), f.fehler);
            }
            continue;
        }
        const std::string text = uebersicht(p);
        for (const std::string& block : f.bloecke) EXPECT_TRUE(enthaelt_zeilen(text, block)) << block.substr(0, 200);
    }
}

// ---------------------------------------------------------------- commands

class Uebersichtbefehle : public MitTaktora {
protected:
    void SetUp() override {
        MitTaktora::SetUp();
        app->projekt.projektkalender_startdatum = "05.01.2026";
        // The fixed moment makes the window text equal the expected text above.
        dialoge.zeitpunkt = montag_neun_uhr;
    }

    // Collects every visible top-level window with the overview's title, so tests can count open
    // windows.
    static std::vector<QWidget*> uebersichtsfenster() {
        std::vector<QWidget*> gefunden;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle() == QStringLiteral("Projekt anzeigen")) gefunden.push_back(w);
        return gefunden;
    }

    // Matches the full button text, including its leading and trailing blanks.
    static QPushButton* knopf(QWidget* fenster, const QString& text) {
        for (QPushButton* k : fenster->findChildren<QPushButton*>())
            if (k->text() == text) return k;
        return nullptr;
    }

    // An empty array if the file cannot be opened, so a missing file compares unequal to any
    // content.
    static QByteArray lesen(const QString& pfad) {
        QFile f(pfad);
        if (!f.open(QIODevice::ReadOnly)) return {};
        return f.readAll();
    }

    // A snapshot list whose first entry is a bare number, which makes building the text fail at
    // snapshot no. 1.
    void kaputter_snapshot() { app->projekt.mta_snapshots = Json::parse(R"([17])"); }
};

TEST_F(Uebersichtbefehle, FensterZeigtDenTextOhneUmbruch) {
    // Cleared first, so the check below shows that opening the window does not set the flag.
    app->projekt.datei_geaendert = false;
    menue("projektdatei_viewer_anzeigen");
    // Two commands must open two independent windows, not reuse one.
    menue("projektdatei_viewer_anzeigen");
    auto fenster = uebersichtsfenster();
    ASSERT_EQ(fenster.size(), 2u);
    QWidget* f = fenster[0];
    EXPECT_EQ(f->windowModality(), Qt::NonModal);
    EXPECT_EQ(f->size(), QSize(900, 650));
    EXPECT_EQ(f->minimumSize(), QSize(760, 500));
    auto* textfeld = f->findChild<QPlainTextEdit*>(QStringLiteral("textfeld"));
    ASSERT_NE(textfeld, nullptr);
    EXPECT_EQ(textfeld->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_TRUE(textfeld->isReadOnly());
    EXPECT_EQ(textfeld->toPlainText().toStdString(), beispieltext);
    auto* rahmen = f->findChild<QGroupBox*>(QStringLiteral("rahmen"));
    ASSERT_NE(rahmen, nullptr);
    EXPECT_EQ(rahmen->title(), " Formatierte Projektdatei-Ansicht ");
    // " Projekt speichern " stands rightmost, " Schließen " left of it.
    QPushButton* speichern = knopf(f, QStringLiteral(" Projekt speichern "));
    QPushButton* schliessen = knopf(f, QStringLiteral(" Schließen "));
    ASSERT_NE(speichern, nullptr);
    ASSERT_NE(schliessen, nullptr);
    // Maps both buttons to window coordinates to compare their horizontal order.
    EXPECT_LT(schliessen->mapTo(f, QPoint()).x(), speichern->mapTo(f, QPoint()).x());
    EXPECT_EQ(app->projekt.netzplan_werte.size(), 7u);
    EXPECT_FALSE(app->projekt.datei_geaendert);
    EXPECT_TRUE(dialoge.meldungen.empty());

    // The shown text stays as it was built; closing one window leaves the other.
    app->projekt.vorgaenge.push_back(vorgang_mit_id(8, "Nachzügler", 0, 1));
    // The window keeps the text from when it opened, even after the project changes.
    EXPECT_EQ(textfeld->toPlainText().toStdString(), beispieltext);
    knopf(fenster[1], QStringLiteral(" Schließen "))->click();
    // Lets the close request take effect before the windows are counted again.
    QApplication::processEvents();
    EXPECT_EQ(uebersichtsfenster().size(), 1u);
}

TEST_F(Uebersichtbefehle, SpeichernSchreibtFrischenTextAlsUtf8) {
    menue("projektdatei_viewer_anzeigen");
    QWidget* f = uebersichtsfenster().at(0);
    // A task added after the window opened; the saved file must include it, so saving builds fresh
    // text.
    app->projekt.vorgaenge.push_back(vorgang_mit_id(8, "Nachzügler", 0, 1));
    const QString ziel = pfad(QStringLiteral("uebersicht.txt"));
    dialoge.datei(ziel);
    knopf(f, QStringLiteral(" Projekt speichern "))->click();

    ASSERT_EQ(dialoge.dateianfragen.size(), 1u);
    const Dateianfrage& anfrage = dialoge.dateianfragen[0];
    EXPECT_EQ(anfrage.titel, "Projektübersicht speichern");
    ASSERT_EQ(anfrage.typen.size(), 2u);
    EXPECT_EQ(anfrage.typen[0].name, "Textdateien");
    EXPECT_EQ(anfrage.typen[0].muster, "*.txt");
    EXPECT_EQ(anfrage.typen[1].name, "Alle Dateien");
    EXPECT_EQ(anfrage.typen[1].muster, "*.*");
    EXPECT_EQ(anfrage.standard_endung, ".txt");
    EXPECT_EQ(anfrage.anfangsname, "projektuebersicht.txt");

    const QByteArray inhalt = lesen(ziel);
    // The file holds the freshly built text as UTF-8, not the text shown in the window.
    EXPECT_EQ(inhalt, app->projektdatei_viewer_text_erzeugen().toUtf8());
    // \xc3\xbc is the UTF-8 encoding of ü, which proves the file is UTF-8.
    EXPECT_TRUE(inhalt.startsWith("Pelu Taktora - Projekt\xc3\xbc" "bersicht\n"));
    EXPECT_TRUE(inhalt.endsWith(QByteArray(72, '=')));
    EXPECT_TRUE(inhalt.contains("08. Nachz\xc3\xbcgler\n"));
    EXPECT_EQ(dialoge.letzte().art, "info");
    EXPECT_EQ(dialoge.letzte().titel, "Projektübersicht speichern");
    EXPECT_EQ(dialoge.letzte().text, "Die formatierte Projektübersicht wurde gespeichert.");
    // The window still shows the text of its opening.
    EXPECT_EQ(f->findChild<QPlainTextEdit*>(QStringLiteral("textfeld"))->toPlainText().toStdString(), beispieltext);
}

TEST_F(Uebersichtbefehle, AbbruchSchreibtNichts) {
    dialoge.datei(std::nullopt);
    app->projektdatei_viewer_text_speichern();
    // Only the cancelled file dialog is recorded, with no success or error message.
    EXPECT_EQ(dialoge.meldungen.size(), 1u);  // the file dialog alone
    EXPECT_TRUE(QDir::current().entryList({QStringLiteral("*.txt")}).isEmpty());
}

TEST_F(Uebersichtbefehle, FehlerBeimSpeichernLassenVorhandeneDateiStehen) {
    const QString vorhanden = pfad(QStringLiteral("alt.txt"));
    {
        QFile f(vorhanden);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("alter Inhalt");
    }
    ASSERT_TRUE(QDir::current().mkdir(QStringLiteral("ordner")));
    const std::string anfang = "Die Projektübersicht konnte nicht gespeichert werden:\n";
    struct Fall {
        const char* name;
        QString ziel;
        bool kaputt;
    };
    // A missing folder and a folder as the target fail on writing; the broken snapshot fails
    // before any writing.
    const Fall faelle[] = {
        {"Ordner fehlt", pfad(QStringLiteral("fehlt/uebersicht.txt")), false},
        {"Ziel ist ein Ordner", pfad(QStringLiteral("ordner")), false},
        {"Text lässt sich nicht bauen", vorhanden, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The broken snapshot stays in the project. That is why this case comes last.
        if (f.kaputt) kaputter_snapshot();
        dialoge.meldungen.clear();
        dialoge.datei(f.ziel);
        app->projektdatei_viewer_text_speichern();
        // Each case must give exactly one error message and, below, no info message.
        ASSERT_EQ(dialoge.nur("fehler").size(), 1u);
        const Meldung m = dialoge.nur("fehler")[0];
        EXPECT_EQ(m.titel, "Fehler");
        ASSERT_GT(m.text.size(), anfang.size());
        EXPECT_EQ(m.text.substr(0, anfang.size()), anfang);
        EXPECT_TRUE(dialoge.nur("info").empty());
    }
    // Messages are cleared in each pass, so this is the message of the last case only.
    EXPECT_EQ(dialoge.nur("fehler")[0].text, anfang + "Der MTA-Snapshot Nr. 1 ist kein gültiger Eintrag.");
    // No failing case may touch the existing file.
    EXPECT_EQ(lesen(vorhanden), QByteArray("alter Inhalt"));
    // A failed save creates no missing folder.
    EXPECT_FALSE(QFile::exists(pfad(QStringLiteral("fehlt"))));
    EXPECT_TRUE(QFileInfo(pfad(QStringLiteral("ordner"))).isDir());
}

TEST_F(Uebersichtbefehle, TextNichtBaubarGibtFehlerStattLeeremFenster) {
    kaputter_snapshot();
    menue("projektdatei_viewer_anzeigen");
    // A failure while building the text opens no empty window, only the error.
    EXPECT_TRUE(uebersichtsfenster().empty());
    ASSERT_EQ(dialoge.meldungen.size(), 1u);
    EXPECT_EQ(dialoge.letzte().art, "fehler");
    EXPECT_EQ(dialoge.letzte().titel, "Fehler");
    EXPECT_EQ(dialoge.letzte().text,
              "Die Projektübersicht konnte nicht erstellt werden:\nDer MTA-Snapshot Nr. 1 ist kein gültiger Eintrag.");
}

}  // namespace
