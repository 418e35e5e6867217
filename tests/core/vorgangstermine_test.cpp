/*
 * Checks how task dates are derived. The effective start comes from the stored plan, or from a
 * plan computed just for the query, and its deviation from the entered start is reported. Calendar
 * start and end dates are written as text, and Gantt positions count calendar days from the
 * project start date. Invalid calendar data give "-" or an empty optional in place of dates, while
 * bad task values throw Fehler.
 */
#include <gtest/gtest.h>

#include "core/fehler.h"
#include "core/konvertierung.h"
#include "core/netzplan.h"
#include "core/vorgang_abfragen.h"
#include "core/vorgangstermine.h"
#include "hilfen.h"

// The project starts on Sunday 14.12.2025, which is position 0. Task 4 starts at work day 5,
// Monday 22.12 at position 8, and its four work days end on Thursday 25.12 at position 11. The
// calendar length counts both ends: 11 - 8 + 1 = 4. Task 5 spans a weekend, from 26.12 to 02.01,
// which makes 8 days.
TEST(Vorgangstermine, BeispielprojektAbSonntag) {
    Projekt p = beispiel_mit_ids();
    p.netzplan_werte = netzplan_berechnen(p);
    struct Zeile {
        std::int64_t effektiv, abweichung;
        const char *start, *ende;
        std::int64_t von, bis, dauer;
    };
    const std::vector<Zeile> erwartet{
        {0, 0, "15.12.2025", "15.12.2025", 1, 1, 1},  {1, 0, "16.12.2025", "17.12.2025", 2, 3, 2},
        {3, 0, "18.12.2025", "19.12.2025", 4, 5, 2},  {5, 1, "22.12.2025", "25.12.2025", 8, 11, 4},
        {9, 1, "26.12.2025", "02.01.2026", 12, 19, 8}, {15, 1, "05.01.2026", "06.01.2026", 22, 23, 2},
        {17, 1, "07.01.2026", "07.01.2026", 24, 24, 1},
    };
    for (std::size_t i = 0; i < erwartet.size(); ++i) {
        const Vorgangssatz& v = p.vorgaenge[i];
        const Zeile& z = erwartet[i];
        EXPECT_EQ(vorgang_start_effektiv(p, v), z.effektiv) << i;
        EXPECT_EQ(vorgang_startabweichung_durch_automatik(p, v), z.abweichung) << i;
        Kalenderdaten k = projektkalender_vorgangsdaten_berechnen(p, v);
        EXPECT_EQ(k.startdatum, z.start) << i;
        EXPECT_EQ(k.enddatum, z.ende) << i;
        Kalenderspanne s = gantt_kalenderspanne_fuer_vorgang(p, v);
        EXPECT_EQ(s.start_position, z.von) << i;
        EXPECT_EQ(s.end_position, z.bis) << i;
        EXPECT_EQ(s.kalenderdauer, z.dauer) << i;
        EXPECT_EQ(s.startdatum, datum_lesen(z.start));
    }
}

TEST(Vorgangstermine, EffektiverStartOhneGespeichertenPlan) {
    Projekt p = beispiel_mit_ids();
    // No stored plan: one is computed for the query and not stored.
    EXPECT_EQ(vorgang_start_effektiv(p, p.vorgaenge[3]), 5);
    EXPECT_TRUE(p.netzplan_werte.empty());
    // A task without id keeps its entered start.
    EXPECT_EQ(vorgang_start_effektiv(p, Json{{"name", "x"}, {"start", 3}}), 3);
    // An outdated plan wins over a changed start.
    p.netzplan_werte = netzplan_berechnen(p);
    p.vorgaenge[1].setzen("start", 4);
    // The stored plan still gives 1 although the entered start is now 4, so the deviation is 1 - 4
    // = -3.
    EXPECT_EQ(vorgang_start_effektiv(p, p.vorgaenge[1]), 1);
    EXPECT_EQ(vorgang_startabweichung_durch_automatik(p, p.vorgaenge[1]), -3);
}

TEST(Vorgangstermine, ZyklusUndUmrechnungen) {
    Projekt p = beispiel_mit_ids();
    p.abhaengigkeiten.push_back(neue_abhaengigkeit(7, 1));
    p.netzplan_werte = netzplan_berechnen(p);
    // The cycle leaves the stored plan empty, so no task shows a deviation.
    for (const Vorgangssatz& v : p.vorgaenge) EXPECT_EQ(vorgang_startabweichung_durch_automatik(p, v), 0);

    // Without a plan value, the entered start is read with the integer rules (3.9 gives 3, "4"
    // gives 4), and a missing start gives 0.
    for (auto [start, erwartet] : std::vector<std::pair<Json, std::int64_t>>{{3.9, 3}, {"4", 4}})
        EXPECT_EQ(vorgang_start_effektiv(p, Json{{"name", "x"}, {"start", start}}), erwartet);
    EXPECT_EQ(vorgang_start_effektiv(p, Json{{"name", "x"}}), 0);
    Json kaputt{{"name", "x"}, {"start", "abc"}, {"dauer", 1}};
    // A start that does not convert throws for the effective start and the Gantt span, but the
    // calendar text shows "-".
    EXPECT_THROW(vorgang_start_effektiv(p, kaputt), Fehler);
    EXPECT_EQ(projektkalender_vorgangsdaten_berechnen(p, kaputt).startdatum, "-");
    EXPECT_THROW(gantt_kalenderspanne_fuer_vorgang(p, kaputt), Fehler);
}

TEST(Vorgangstermine, UngueltigesStartdatumUndKeineArbeitstage) {
    Projekt p = beispiel_mit_ids();
    p.netzplan_werte = netzplan_berechnen(p);
    p.projektkalender_startdatum = "31.02.2025";
    // With an impossible start date, the dates become "-" and the position lookups give nothing.
    Kalenderdaten k = projektkalender_vorgangsdaten_berechnen(p, p.vorgaenge[3]);
    EXPECT_EQ(k.startdatum, "-");
    EXPECT_EQ(k.enddatum, "-");
    EXPECT_EQ(gantt_position_fuer_kalenderdatum(p, QDate(2025, 12, 14)), std::nullopt);
    EXPECT_EQ(gantt_kalenderdatum_fuer_position(p, 0), std::nullopt);
    // The span still gives positions: the effective start 5 and 5 + 4 - 1 = 8, with duration 4 and
    // no start date.
    Kalenderspanne s = gantt_kalenderspanne_fuer_vorgang(p, p.vorgaenge[3]);
    EXPECT_EQ(s.start_position, 5);
    EXPECT_EQ(s.end_position, 8);
    EXPECT_EQ(s.kalenderdauer, 4);
    EXPECT_FALSE(s.startdatum);

    p.projektkalender_startdatum = "14.12.2025";
    for (auto& [name, an] : p.projektkalender_arbeitstage) an = false;
    // Without work days no end date can be found, but the position of a date is still its plain
    // day difference, -3.
    EXPECT_EQ(projektkalender_vorgangsdaten_berechnen(p, p.vorgaenge[0]).enddatum, "-");
    EXPECT_EQ(gantt_position_fuer_kalenderdatum(p, QDate(2025, 12, 11)), -3);
}

TEST(Vorgangstermine, PositionenUndDaten) {
    Projekt p = beispiel_mit_ids();
    // The position is the signed number of days from 14.12.2025.
    EXPECT_EQ(gantt_position_fuer_kalenderdatum(p, QDate(2025, 12, 14)), 0);
    EXPECT_EQ(gantt_position_fuer_kalenderdatum(p, QDate(2025, 12, 11)), -3);
    EXPECT_EQ(gantt_position_fuer_kalenderdatum(p, std::nullopt), std::nullopt);
    EXPECT_EQ(gantt_kalenderdatum_fuer_position(p, 0), QDate(2025, 12, 14));
    EXPECT_EQ(gantt_kalenderdatum_fuer_position(p, -3), QDate(2025, 12, 11));
    // Positions are read with the integer rules, so 2.9 is day 2, 16.12, and "7" is 21.12. Text
    // that does not convert, or a position beyond the date range, gives no date.
    EXPECT_EQ(gantt_kalenderdatum_fuer_position(p, 2.9), QDate(2025, 12, 16));
    EXPECT_EQ(gantt_kalenderdatum_fuer_position(p, "7"), QDate(2025, 12, 21));
    EXPECT_EQ(gantt_kalenderdatum_fuer_position(p, "x"), std::nullopt);
    EXPECT_EQ(gantt_kalenderdatum_fuer_position(p, 99999999), std::nullopt);
}

TEST(Vorgangstermine, NegativeDauerEndetAmErstenTag) {
    Projekt p = beispiel_mit_ids();
    Json v{{"name", "x"}, {"start", 0}, {"dauer", -2}};
    // A negative duration gives a span of one day with equal start and end, and it does so even
    // when the start date cannot be read.
    Kalenderspanne s = gantt_kalenderspanne_fuer_vorgang(p, v);
    EXPECT_EQ(s.kalenderdauer, 1);
    EXPECT_EQ(s.start_position, s.end_position);
    p.projektkalender_startdatum = "x";
    EXPECT_EQ(gantt_kalenderspanne_fuer_vorgang(p, v).kalenderdauer, 1);
}
