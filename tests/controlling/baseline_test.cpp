/*
 * Tests the baseline controlling functions. baseline_neu_setzen recomputes netzplan_werte and
 * stores one entry per task key under the project's baseline. baseline_abweichung_fuer_vorgang
 * compares a task's current start and end with its entry. baseline_abweichungen_ermitteln and
 * baseline_ampel_projektstatus build on those per-task results, and the status is rated by
 * baseline_ampel_fuer_abweichung. After a task is changed, the tests recompute netzplan_werte
 * before they ask for deviations again.
 */
#include <gtest/gtest.h>

#include <limits>

#include "controlling/baseline.h"
#include "core/netzplan.h"
#include "core/vorgang_abfragen.h"
#include "hilfen.h"

// The cases set the bands. Below 1 is green, from 1 up to below 3 is yellow, and 3 or more is red.
// A string counts only when it reads as a whole number, so "3" is red. "2.5", "abc" and null all
// fall back to green.
TEST(BaselineAmpel, BewertetEndabweichungen) {
    struct Fall {
        Json abweichung;
        const char *status, *symbol, *text;
    };
    const std::vector<Fall> faelle{
        {-5, "gruen", "GRÜN", "im Plan oder früher"},
        {0, "gruen", "GRÜN", "im Plan oder früher"},
        {0.5, "gruen", "GRÜN", "im Plan oder früher"},
        {1, "gelb", "GELB", "leichte Verzögerung"},
        {2, "gelb", "GELB", "leichte Verzögerung"},
        {2.9, "gelb", "GELB", "leichte Verzögerung"},
        {3, "rot", "ROT", "deutliche Verzögerung"},
        {"3", "rot", "ROT", "deutliche Verzögerung"},
        {"abc", "gruen", "GRÜN", "im Plan oder früher"},
        {"2.5", "gruen", "GRÜN", "im Plan oder früher"},
        {nullptr, "gruen", "GRÜN", "im Plan oder früher"},
    };
    for (const Fall& f : faelle) {
        Ampelbewertung b = baseline_ampel_fuer_abweichung(f.abweichung);
        EXPECT_EQ(b.status, f.status) << f.abweichung.dump();
        EXPECT_EQ(b.symbol, f.symbol) << f.abweichung.dump();
        EXPECT_EQ(b.text, f.text) << f.abweichung.dump();
    }
}

TEST(Baseline, SchluesselNachIdOderName) {
    // A task with an id is keyed by that id. Without one, the key is the name trimmed and
    // lowercased, so " Planung " gives "name:planung", and a missing name gives the bare "name:".
    EXPECT_EQ(baseline_vorgangsschluessel(vorgang_mit_id(12, "Planung", 0, 1)), "id:12");
    EXPECT_EQ(baseline_vorgangsschluessel(neuer_vorgang(" Planung ", 0, 1, 0, {})), "name:planung");
    EXPECT_EQ(baseline_vorgangsschluessel(Json{{"start", 0}}), "name:");
}

TEST(Baseline, ErsteSpeicherungOhneAbweichung) {
    Projekt p = beispiel_mit_ids();
    EXPECT_FALSE(baseline_vorhanden(p));
    // With no baseline stored, the status is GRAU rather than a colour.
    EXPECT_EQ(baseline_ampel_projektstatus(p).symbol, "GRAU");

    // The timestamp is supplied by the caller and stored unchanged under erstellt_am.
    baseline_neu_setzen(p, "14.12.2025 09:30");
    EXPECT_FALSE(p.netzplan_werte.empty());
    EXPECT_EQ(p.baseline["erstellt_am"], "14.12.2025 09:30");
    const Json& eintraege = p.baseline["vorgaenge"];
    ASSERT_EQ(eintraege.size(), 7u);
    EXPECT_EQ(eintraege.begin().key(), "id:1");
    // Planung: entered start 4, pushed to 5 by the chain, four days long.
    const Json& planung = eintraege["id:4"];
    // The entry keeps both the entered start and the computed effektiver_start, and ende is
    // effektiver_start plus dauer: 5 + 4 = 9.
    EXPECT_EQ(planung.dump(),
              R"({"id":4,"name":"Planung","start":4,"effektiver_start":5,"dauer":4,"ende":9})");

    // Straight after saving, every task finds its own entry with zero start and end deviation, so
    // the deviation list is empty.
    for (const Vorgangssatz& v : p.vorgaenge) {
        auto a = baseline_abweichung_fuer_vorgang(p, v);
        ASSERT_TRUE(a);
        EXPECT_EQ(a->startabweichung, 0);
        EXPECT_EQ(a->endabweichung, 0);
    }
    EXPECT_TRUE(baseline_abweichungen_ermitteln(p).empty());
    BaselineAmpel ampel = baseline_ampel_projektstatus(p);
    EXPECT_EQ(ampel.status, "gruen");
    EXPECT_EQ(ampel.text, "Projekt liegt gemäß Baseline im Plan");

    // Pushed three days later at the entered start: red.
    p.vorgaenge[4].setzen("start", 12);
    // The plan is recomputed so that the moved start reaches the following tasks before the status
    // is taken.
    p.netzplan_werte = netzplan_berechnen(p);
    ampel = baseline_ampel_projektstatus(p);
    EXPECT_EQ(ampel.symbol, "ROT");
    EXPECT_EQ(ampel.max_endabweichung, 3);
    EXPECT_EQ(ampel.anzahl_abweichungen, 3);  // Durchführung, Abschluss, Projektende
}

// The names "Test" and " test" normalise to the same key, so only one entry is kept. The later
// task wins, with name " test" and ende 3 + 1 = 4.
TEST(Baseline, ZweiVorgaengeOhneIdTeilenEinenSchluessel) {
    Projekt p(QDate(2025, 12, 14));
    p.vorgaenge = {neuer_vorgang("Test", 0, 2, 0, {}), neuer_vorgang(" test", 3, 1, 0, {})};
    baseline_neu_setzen(p, "14.12.2025 09:30");
    const Json& eintraege = p.baseline["vorgaenge"];
    ASSERT_EQ(eintraege.size(), 1u);
    EXPECT_EQ(eintraege["name:test"]["name"], " test");
    EXPECT_EQ(eintraege["name:test"]["ende"], 4);

    auto erster = baseline_abweichung_fuer_vorgang(p, p.vorgaenge[0]);
    ASSERT_TRUE(erster);
    // The first task is measured against the other task's entry. Start 0 against 3 gives -3, and
    // end 2 against 4 gives -2.
    EXPECT_EQ(erster->startabweichung, -3);
    EXPECT_EQ(erster->endabweichung, -2);
    // Only "Test" is listed; " test" matches its entry exactly. An end deviation of -2 is still
    // green.
    std::vector<Abweichung> liste = baseline_abweichungen_ermitteln(p);
    ASSERT_EQ(liste.size(), 1u);
    EXPECT_EQ(liste[0].name, "Test");
    EXPECT_EQ(baseline_ampel_projektstatus(p).text, "im Plan oder früher");
}

TEST(Baseline, EintragMitFehlendenSchluesseln) {
    Projekt p(QDate(2025, 12, 14));
    Vorgangssatz v = neuer_vorgang("Bau", 5, 2, 0, {});
    p.vorgaenge = {v};
    struct Fall {
        Json eintrag;
        std::int64_t baseline_start, baseline_ende;
    };
    // The baseline start is taken from effektiver_start, then start, then the task's current start
    // of 5. The baseline end is ende, or else that start plus dauer: 4 + 2 = 6 or 5 + 2 = 7. The
    // string "4" converts, and ende 9.7 is cut to 9.
    const std::vector<Fall> faelle{
        {Json{{"start", 4}, {"dauer", 2}}, 4, 6},
        {Json{{"dauer", 2}}, 5, 7},  // neither start: the current start
        {Json{{"effektiver_start", 4}, {"dauer", 2}}, 4, 6},
        {Json{{"effektiver_start", "4"}, {"ende", 9.7}}, 4, 9},
    };
    for (const Fall& f : faelle) {
        p.baseline["vorgaenge"] = Json{{"name:bau", f.eintrag}};
        auto a = baseline_abweichung_fuer_vorgang(p, v);
        ASSERT_TRUE(a) << f.eintrag.dump();
        EXPECT_EQ(a->baseline_start, f.baseline_start) << f.eintrag.dump();
        EXPECT_EQ(a->baseline_ende, f.baseline_ende) << f.eintrag.dump();
        EXPECT_EQ(a->aktuelles_ende, 7);
    }
}

// A loaded file may hold values that do not convert; such an entry counts as
// none instead of failing every query that meets it.
TEST(Baseline, UnlesbarerEintragZaehltAlsKeiner) {
    Projekt p(QDate(2025, 12, 14));
    p.vorgaenge = {neuer_vorgang("A", 0, 2, 0, {}), neuer_vorgang("B", 2, 2, 0, {})};
    // For each unreadable effektiver_start, A's entry counts as missing. B has an end deviation of
    // 4 - 2 = 2, which gives GELB. A string entry such as "name:c" is ignored.
    for (const Json& kaputt : {Json("2.5"), Json(nullptr), Json("abc")}) {
        p.baseline["vorgaenge"] = Json{{"name:a", Json{{"effektiver_start", kaputt}, {"ende", 2}}},
                                       {"name:b", Json{{"effektiver_start", 0}, {"ende", 2}}},
                                       {"name:c", "kein Eintrag"}};
        EXPECT_FALSE(baseline_abweichung_fuer_vorgang(p, p.vorgaenge[0])) << kaputt.dump();
        std::vector<Abweichung> liste = baseline_abweichungen_ermitteln(p);
        ASSERT_EQ(liste.size(), 1u);
        EXPECT_EQ(liste[0].name, "B");
        EXPECT_EQ(baseline_ampel_projektstatus(p).symbol, "GELB");
    }
    EXPECT_FALSE(baseline_abweichung_fuer_vorgang(p, neuer_vorgang("C", 0, 1, 0, {})));

    // Values that no deviation can be computed with count as no entry as well,
    // rather than wrap around into a deviation of the wrong sign.
    constexpr std::int64_t groesste = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kleinste = std::numeric_limits<std::int64_t>::min();
    for (const Json& eintrag : {Json{{"effektiver_start", 0}, {"ende", kleinste}},
                                Json{{"effektiver_start", kleinste}, {"ende", 2}},
                                Json{{"effektiver_start", groesste}, {"dauer", 1}}}) {
        p.baseline["vorgaenge"] = Json{{"name:a", eintrag}};
        EXPECT_FALSE(baseline_abweichung_fuer_vorgang(p, p.vorgaenge[0])) << eintrag.dump();
        EXPECT_EQ(baseline_ampel_projektstatus(p).symbol, "GRÜN") << eintrag.dump();
    }
}

// A timestamp alone does not make a baseline; stored task entries are required.
TEST(Baseline, ZeitstempelOhneEintraegeIstKeineBaseline) {
    Projekt p = beispiel_mit_ids();
    p.baseline["erstellt_am"] = "01.12.2025 08:00";
    EXPECT_FALSE(baseline_vorhanden(p));
    EXPECT_EQ(baseline_ampel_projektstatus(p).symbol, "GRAU");
}

// The added dependency from 7 back to 1 closes a cycle, so the plan cannot be computed and
// netzplan_werte stays empty. Each effektiver_start then falls back to the entered start.
TEST(Baseline, ZyklusSpeichertDieEingegebenenStarts) {
    Projekt p = beispiel_mit_ids();
    p.abhaengigkeiten.push_back(neue_abhaengigkeit(7, 1));
    baseline_neu_setzen(p, "14.12.2025 09:30");
    EXPECT_TRUE(p.netzplan_werte.empty());
    for (const auto& [schluessel, eintrag] : p.baseline["vorgaenge"].items())
        EXPECT_EQ(eintrag["effektiver_start"], eintrag["start"]) << schluessel;
}
