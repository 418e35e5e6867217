/*
 * Tests the project check, which sorts its findings into OK messages and warnings and wraps them
 * in a short text and a fixed-width report. Most tests build the five-task chain from kette(),
 * change one thing and run the rules through pruefen(). They then look for a single message with
 * enthaelt(), so they hold whatever the other rules say. The check reads the project without
 * changing it, computes its own plan when none is stored, and compares against a baseline only
 * once one has been set.
 */
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include "controlling/baseline.h"
#include "controlling/projektpruefung.h"
#include "core/fehler.h"
#include "core/netzplan.h"
#include "core/vorgang_abfragen.h"
#include "hilfen.h"

namespace {

using Texte = std::vector<std::string>;

// OK message of the connection rule, shared by the tests whose changes keep every task on a path
// from Projektstart to Projektende.
const std::string kette_ok = "Alle Vorgänge liegen auf einer Verbindung zwischen Projektstart und Projektende.";
// Shift warning of the sample project: four tasks start one working day later than their entered
// offset, each shown as entered -> planned.
const std::string verschoben =
    "Automatische Terminplanung hat Vorgänge aufgrund von Vorgängerbeziehungen verschoben: "
    "Planung: Start 4 -> 5; Durchführung: Start 8 -> 9; Abschluss: Start 14 -> 15; Projektende: Start 16 -> 17";

Projekt beispiel_mit_plan() {
    Projekt p = beispiel_mit_ids();
    p.netzplan_werte = netzplan_berechnen(p);
    return p;
}

// Both lists keep the order in which the rules add to them; tests compare either whole lists or
// single entries.
struct Meldungen {
    Texte ok, warnung;
};

// Runs the rules without the report wrapper, so a test sees the raw lists; an exception from the
// rules passes straight through to the caller.
Meldungen pruefen(const Projekt& p) {
    Meldungen m;
    projektpruefung_regeln_anwenden(p, m.ok, m.warnung);
    return m;
}

bool enthaelt(const Texte& texte, const std::string& text) {
    return std::find(texte.begin(), texte.end(), text) != texte.end();
}

// A chain Projektstart -> A -> B -> C -> Projektende with ids 1..5.
Projekt kette() {
    Projekt p(QDate(2025, 12, 14));
    p.vorgaenge = {vorgang_mit_id(1, "Projektstart", 0, 0), vorgang_mit_id(2, "A", 0, 1),
                   vorgang_mit_id(3, "B", 1, 1), vorgang_mit_id(4, "C", 2, 1),
                   vorgang_mit_id(5, "Projektende", 3, 0)};
    // Links follow the list order, 1->2, 2->3, 3->4, 4->5, so erasing index 2 later removes B ->
    // C.
    standard_abhaengigkeiten_erzeugen(p);
    p.netzplan_werte = netzplan_berechnen(p);
    return p;
}

}  // namespace

// Without a baseline the sample yields eleven OK messages in rule order and two warnings: the
// missing baseline and the shifts.
TEST(Projektpruefung, BeispielprojektOhneBaseline) {
    Projekt p = beispiel_mit_plan();
    auto ergebnis = projektpruefung_durchfuehren(p, "14.12.2025 09:30");
    ASSERT_TRUE(ergebnis);
    EXPECT_EQ(ergebnis->meldungen_ok,
              (Texte{"Projektstart genau einmal gefunden.", "Projektende genau einmal gefunden.",
                     "Alle Vorgänge außer Projektstart besitzen mindestens einen Vorgänger.",
                     "Alle Vorgänge außer Projektende besitzen mindestens einen Nachfolger.", kette_ok,
                     "Projektkalender: Projektstartdatum 14.12.2025 ist gültig.",
                     "Projektkalender: 5 Arbeitstag(e) definiert.",
                     "Projektkalender: Keine freien Tage / Feiertage eingetragen.",
                     "Keine zyklischen Abhängigkeiten gefunden.",
                     "Alle Fertigstellungsgrade liegen zwischen 0 und 100 Prozent.",
                     "Keine Ressourcenüberlastungen gemäß Kapazitätsfaktoren erkannt."}));
    EXPECT_EQ(ergebnis->meldungen_warnung, (Texte{"Es ist noch keine Baseline gespeichert.", verschoben}));
    EXPECT_EQ(ergebnis->kurztext,
              "Die Projektprüfung wurde abgeschlossen.\n\nWarnungen/Hinweise: 2\nOK-Meldungen: 11\n\n"
              "Für Details bitte 'Bericht anzeigen' wählen.");

    // The report has 31 lines: title, version and check time, then the counts. The eleven OK lines
    // with prefix [OK] follow from index 13, then a blank line, a heading and dashes. The warnings
    // with prefix [!] start at index 27, and a row of 72 equals signs closes the report.
    const QStringList zeilen = QString::fromStdString(ergebnis->bericht_text).split('\n');
    ASSERT_EQ(zeilen.size(), 31);
    EXPECT_EQ(zeilen[0], "Pelu Taktora - Projektprüfung");
    EXPECT_EQ(zeilen[3], "App-Version: V2.102b");
    EXPECT_EQ(zeilen[4], "Prüfung am:   14.12.2025 09:30");
    EXPECT_EQ(zeilen[8], "OK-Meldungen:       11");
    EXPECT_EQ(zeilen[9], "Warnungen/Hinweise: 2");
    // Both count labels take 20 characters: 'OK-Meldungen:' has 13 plus seven spaces, so the
    // numbers line up under 'Warnungen/Hinweise: '.
    EXPECT_EQ(zeilen[8].indexOf("11"), 20);
    EXPECT_EQ(zeilen[13], "[OK] Projektstart genau einmal gefunden.");
    EXPECT_EQ(zeilen[27], "[!] Es ist noch keine Baseline gespeichert.");
    EXPECT_EQ(zeilen[30], QString(72, '='));
}

// Run on a project with no stored plan; afterwards nothing has been written back: no plan, no
// changed flag, and baseline and capacities are unchanged.
TEST(Projektpruefung, AendertNichtsUndBrauchtKeinenGespeichertenPlan) {
    Projekt p = beispiel_mit_ids();
    Projekt vorher = p;
    Meldungen m = pruefen(p);
    // The shifts come from a plan computed for the check alone.
    EXPECT_EQ(m.warnung.back(), verschoben);
    EXPECT_TRUE(p.netzplan_werte.empty());
    EXPECT_FALSE(p.datei_geaendert);
    EXPECT_EQ(p.baseline, vorher.baseline);
    EXPECT_EQ(p.ressourcen_kapazitaeten, vorher.ressourcen_kapazitaeten);
}

// A baseline taken from the unchanged plan adds two OK messages at indexes 10 and 11 (green with
// +0, no deviations) and drops the missing-baseline warning, which leaves 13 OK messages and one
// warning.
TEST(Projektpruefung, NachDemSpeichernDerBaseline) {
    Projekt p = beispiel_mit_ids();
    baseline_neu_setzen(p, "14.12.2025 09:30");
    auto ergebnis = projektpruefung_durchfuehren(p, "14.12.2025 09:31");
    ASSERT_TRUE(ergebnis);
    ASSERT_EQ(ergebnis->meldungen_ok.size(), 13u);
    EXPECT_EQ(ergebnis->meldungen_ok[10],
              "Baseline-Ampel: GRÜN - Projekt liegt gemäß Baseline im Plan (max. Endabweichung: +0)");
    EXPECT_EQ(ergebnis->meldungen_ok[11], "Keine Terminabweichungen gegenüber der Baseline erkannt.");
    EXPECT_EQ(ergebnis->meldungen_warnung, (Texte{verschoben}));
    EXPECT_NE(ergebnis->kurztext.find("Warnungen/Hinweise: 1\nOK-Meldungen: 13"), std::string::npos);
}

// Even the red light at +3 is filed as an OK message; the deviations themselves go to the
// warnings, task by task.
TEST(Projektpruefung, RoteBaselineBleibtBestaetigung) {
    Projekt p = beispiel_mit_ids();
    baseline_neu_setzen(p, "14.12.2025 09:30");
    p.vorgaenge[4].setzen("start", 12);  // Durchführung three days later
    p.vorgaenge[2].setzen("dauer", 3);   // Definition one day longer, its successors wait for Durchführung
    p.netzplan_werte = netzplan_berechnen(p);
    Meldungen m = pruefen(p);
    EXPECT_TRUE(enthaelt(m.ok, "Baseline-Ampel: ROT - deutliche Verzögerung (max. Endabweichung: +3)"));
    EXPECT_TRUE(enthaelt(m.warnung, "Terminabweichungen gegenüber der Baseline erkannt: Definition: Ende +1; "
                                    "Planung: Ende +1; Durchführung: Ende +3; Abschluss: Ende +3; "
                                    "Projektende: Ende +3"));
    // The entered start 12 is not later than the plan's 12: no shift.
    EXPECT_TRUE(enthaelt(m.warnung, "Automatische Terminplanung hat Vorgänge aufgrund von "
                                    "Vorgängerbeziehungen verschoben: Planung: Start 4 -> 6; "
                                    "Abschluss: Start 14 -> 18; Projektende: Start 16 -> 20"));
}

// The single task moves from start 0, duration 4 to start 2, duration 2 and still ends where it
// did. The light stays green, yet the task is listed as a deviation with Ende +0.
TEST(Projektpruefung, NurStartVerschobenZeigtEndePlusNull) {
    Projekt p(QDate(2025, 12, 14));
    p.vorgaenge = {neuer_vorgang("A", 0, 4, 0, {})};
    baseline_neu_setzen(p, "14.12.2025 09:30");
    p.vorgaenge[0].setzen("start", 2);
    p.vorgaenge[0].setzen("dauer", 2);
    Meldungen m = pruefen(p);
    EXPECT_TRUE(enthaelt(m.ok, "Baseline-Ampel: GRÜN - im Plan oder früher (max. Endabweichung: +0)"));
    EXPECT_TRUE(enthaelt(m.warnung, "Terminabweichungen gegenüber der Baseline erkannt: A: Ende +0"));
}

// Name matching ignores case and surrounding spaces, so ' projektSTART ' counts as a second start.
// Its link to B gives it a successor, and the chain rules still pass.
TEST(Projektpruefung, ZweiProjektstarts) {
    Projekt p = kette();
    p.vorgaenge.insert(p.vorgaenge.begin() + 1, vorgang_mit_id(6, " projektSTART ", 0, 0));
    p.abhaengigkeiten.push_back(neue_abhaengigkeit(6, 3));
    Meldungen m = pruefen(p);
    EXPECT_EQ(m.warnung.front(), "Mehrere Vorgänge mit dem Namen 'Projektstart' gefunden.");
    EXPECT_EQ(m.ok[0], "Projektende genau einmal gefunden.");
    EXPECT_TRUE(enthaelt(m.ok, "Alle Vorgänge außer Projektstart besitzen mindestens einen Vorgänger."));
    EXPECT_TRUE(enthaelt(m.ok, kette_ok));
}

// Renaming the start gives exactly these four warnings in this order. The former start now lacks a
// predecessor, and the connection rule gives up instead of listing tasks.
TEST(Projektpruefung, OhneProjektstart) {
    Projekt p = kette();
    p.vorgaenge[0].setzen("name", "Auftakt");
    Meldungen m = pruefen(p);
    EXPECT_EQ(m.warnung, (Texte{"Kein Vorgang mit dem Namen 'Projektstart' gefunden.",
                                "Vorgänge ohne Vorgänger: Auftakt",
                                "Verbindungsprüfung nicht vollständig möglich, da Projektstart oder "
                                "Projektende fehlt.",
                                "Es ist noch keine Baseline gespeichert."}));
}

// With B -> C gone no task lies on a full path, so all five are listed. Names in that list are
// trimmed, which shows A without its spaces.
TEST(Projektpruefung, UnterbrocheneKette) {
    Projekt p = kette();
    p.abhaengigkeiten.erase(p.abhaengigkeiten.begin() + 2);  // B -> C
    p.vorgaenge[1].setzen("name", "  A  ");
    Meldungen m = pruefen(p);
    EXPECT_TRUE(enthaelt(m.warnung, "Vorgänge ohne Vorgänger: C"));
    EXPECT_TRUE(enthaelt(m.warnung, "Vorgänge ohne Nachfolger: B"));
    EXPECT_TRUE(enthaelt(m.warnung, "Nicht vollständig mit Projektstart und Projektende verbundene Vorgänge: "
                                    "Projektstart, A, B, C, Projektende"));
}

// A branch off A that leads nowhere: only Nebenast is listed, because the other tasks still lie on
// the full path.
TEST(Projektpruefung, AbzweigOhneNachfolger) {
    Projekt p = kette();
    p.vorgaenge.push_back(vorgang_mit_id(6, "Nebenast", 1, 1));
    p.abhaengigkeiten.push_back(neue_abhaengigkeit(2, 6));
    Meldungen m = pruefen(p);
    EXPECT_TRUE(enthaelt(m.warnung, "Vorgänge ohne Nachfolger: Nebenast"));
    EXPECT_TRUE(enthaelt(m.warnung,
                         "Nicht vollständig mit Projektstart und Projektende verbundene Vorgänge: Nebenast"));
    EXPECT_TRUE(enthaelt(m.ok, "Alle Vorgänge außer Projektstart besitzen mindestens einen Vorgänger."));
}

// Adds a self-link, a link to id 99, which no task has, and a link whose predecessor id is the
// string "6"; only the self-link's effects are checked below.
TEST(Projektpruefung, SelbstbezugUndFremdeVerweise) {
    Projekt p = kette();
    p.vorgaenge.push_back(vorgang_mit_id(6, "Schleife", 0, 1));
    p.abhaengigkeiten.push_back(neue_abhaengigkeit(6, 6));
    p.abhaengigkeiten.push_back(neue_abhaengigkeit(6, 99));
    p.abhaengigkeiten.push_back(Json{{"vorgaenger_id", "6"}, {"nachfolger_id", 2}});
    Meldungen m = pruefen(p);
    EXPECT_TRUE(enthaelt(m.warnung, "Zyklische Abhängigkeit erkannt. Netzplanrechnung kann fehlerhaft sein."));
    // The self-link counts as predecessor and successor.
    EXPECT_TRUE(enthaelt(m.ok, "Alle Vorgänge außer Projektstart besitzen mindestens einen Vorgänger."));
    EXPECT_TRUE(enthaelt(m.ok, "Alle Vorgänge außer Projektende besitzen mindestens einen Nachfolger."));
    EXPECT_TRUE(enthaelt(m.warnung,
                         "Nicht vollständig mit Projektstart und Projektende verbundene Vorgänge: Schleife"));
}

TEST(Projektpruefung, Fertigstellungsgrade) {
    Projekt p = kette();
    // Seven invalid tasks are added, but the warning names only the first five.
    for (int i = 1; i <= 7; ++i) {
        Vorgangssatz v = neuer_vorgang("X" + std::to_string(i), 0, 1, 150, {});
        p.vorgaenge.push_back(v);
    }
    Meldungen m = pruefen(p);
    EXPECT_TRUE(enthaelt(m.warnung, "Ungültige Fertigstellungsgrade erkannt: X1, X2, X3, X4, X5"));

    struct Fall {
        Json wert;
        bool gueltig;
    };
    // Plain numbers such as 0, 100 and 7.5 count as valid, and so does the string ' 75 '. 101, -1,
    // the string '7.5', text and null do not.
    const std::vector<Fall> faelle{{0, true},      {100, true},    {7.5, true},    {99.9, true},
                                   {" 75 ", true}, {101, false},   {-1, false},    {"7.5", false},
                                   {"abc", false}, {nullptr, false}, {100.5, true}};
    for (const Fall& f : faelle) {
        Projekt q = kette();
        // The added task has no name, so the warning shows it as '-'.
        q.vorgaenge.push_back(Json{{"start", 0}, {"dauer", 1}, {"fertigstellung", f.wert}});
        Meldungen n = pruefen(q);
        EXPECT_EQ(enthaelt(n.ok, "Alle Fertigstellungsgrade liegen zwischen 0 und 100 Prozent."), f.gueltig)
            << f.wert.dump();
        if (!f.gueltig) {
            EXPECT_TRUE(enthaelt(n.warnung, "Ungültige Fertigstellungsgrade erkannt: -"));
        }
    }
}

// A task without id and with start -2 changes neither the connection nor the shift result. The
// completion rule still names it untrimmed, hence the two spaces after the colon.
TEST(Projektpruefung, VorgangOhneIdNurInDenRegeln10Und12) {
    Projekt p = kette();
    p.vorgaenge.push_back(neuer_vorgang(" Lose ", -2, 1, 0, {}));
    Meldungen m = pruefen(p);
    EXPECT_TRUE(enthaelt(m.ok, kette_ok));
    EXPECT_TRUE(enthaelt(m.ok, "Keine automatischen Startverschiebungen durch Vorgängerbeziehungen erforderlich."));
    p.vorgaenge.back().setzen("fertigstellung", 101);
    m = pruefen(p);
    EXPECT_TRUE(enthaelt(m.warnung, "Ungültige Fertigstellungsgrade erkannt:  Lose "));
}

// The free-day count takes the entries as given, with the duplicate and the non-date included, so
// three entries make 3.
TEST(Projektpruefung, Projektkalender) {
    Projekt p = kette();
    p.projektkalender_freie_tage = {"24.12.2025", "kein Datum", "24.12.2025"};
    Meldungen m = pruefen(p);
    EXPECT_TRUE(enthaelt(m.ok, "Projektkalender: 3 freie Tage / Feiertage eingetragen."));
    p.projektkalender_freie_tage = {"24.12.2025"};
    EXPECT_TRUE(enthaelt(pruefen(p).ok, "Projektkalender: 1 freie Tage / Feiertage eingetragen."));

    // A start date without leading zeros is accepted; 30.02.2026 is no real date and is rejected.
    p.projektkalender_startdatum = "1.2.2026";
    EXPECT_TRUE(enthaelt(pruefen(p).ok, "Projektkalender: Projektstartdatum 1.2.2026 ist gültig."));
    p.projektkalender_startdatum = "30.02.2026";
    for (auto& [tag, gearbeitet] : p.projektkalender_arbeitstage) gearbeitet = false;
    m = pruefen(p);
    EXPECT_TRUE(enthaelt(m.warnung, "Projektkalender: Projektstartdatum ist ungültig."));
    EXPECT_TRUE(enthaelt(m.warnung, "Projektkalender: Es ist kein Arbeitstag definiert."));
}

// Team carries 3 on 16. and 17.12.: Doppelt books it twice a day and a chain task once. Capacity
// 0.25 prints with one decimal as 0.2.
TEST(Projektpruefung, Ueberlastungen) {
    Projekt p = kette();
    p.vorgaenge.push_back(neuer_vorgang("Doppelt", 1, 2, 0, {"Team", "Team"}));
    p.vorgaenge.push_back(neuer_vorgang("Halb", 0, 4, 0, {"PL"}));
    p.ressourcen_kapazitaeten = Json{{"PL", 0.25}};
    Meldungen m = pruefen(p);
    // Team comes first: task A books it before Halb books PL.
    EXPECT_EQ(m.warnung.back(),
              "Ressourcenüberlastungen erkannt: Team am 16.12.2025 (Last 3.0 > Kapazität 1.0); "
              "Team am 17.12.2025 (Last 3.0 > Kapazität 1.0); PL am 15.12.2025 (Last 1.0 > Kapazität 0.2); "
              "PL am 16.12.2025 (Last 1.0 > Kapazität 0.2); PL am 17.12.2025 (Last 1.0 > Kapazität 0.2)");
}

// A start that cannot be read aborts the whole check with Fehler rather than turning into a
// warning.
TEST(Projektpruefung, UnlesbarerStartBeendetDiePruefung) {
    Projekt p = kette();
    p.vorgaenge.push_back(Json{{"name", "x"}, {"start", "bald"}, {"dauer", 1}});
    EXPECT_THROW(pruefen(p), Fehler);
}

// With no tasks there is nothing to check and no result at all.
TEST(Projektpruefung, OhneVorgaengeKeinErgebnis) {
    Projekt p(QDate(2025, 12, 14));
    p.vorgaenge.clear();
    EXPECT_FALSE(projektpruefung_durchfuehren(p, "14.12.2025 09:30"));
}

// Without warnings the short text has its own first sentence and no warning count.
TEST(Projektpruefung, KurztextUndBerichtOhneMeldungen) {
    EXPECT_EQ(projektpruefung_kurztext({"a", "b"}, {}),
              "Die Projektprüfung wurde ohne Warnungen abgeschlossen.\n\nOK-Meldungen: 2\n\n"
              "Für Details bitte 'Bericht anzeigen' wählen.");
    // An empty report keeps its layout: 20 lines, a placeholder line in each section, and the text
    // ends on the closing row without a newline.
    const std::string bericht = projektpruefung_bericht_erzeugen({}, {}, "01.01.2026 00:00");
    const QStringList zeilen = QString::fromStdString(bericht).split('\n');
    ASSERT_EQ(zeilen.size(), 20);
    EXPECT_EQ(zeilen[8], "OK-Meldungen:       0");
    EXPECT_EQ(zeilen[9], "Warnungen/Hinweise: 0");
    EXPECT_EQ(zeilen[13], "Keine OK-Meldungen vorhanden.");
    EXPECT_EQ(zeilen[14], "");
    EXPECT_EQ(zeilen[15], "WARNUNGEN / HINWEISE");
    EXPECT_EQ(zeilen[16], QString(72, '-'));
    EXPECT_EQ(zeilen[17], "Keine Warnungen oder Hinweise vorhanden.");
    EXPECT_EQ(zeilen[19], QString(72, '='));
    EXPECT_NE(bericht.back(), '\n');
}
