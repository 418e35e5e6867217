/*
 * Checks the project calendar. A date is a work day when its weekday is flagged and it is not
 * listed among the free days, which are stored as date text. From this the calendar finds the next
 * work day, maps a work-day offset or a duration to a date, and writes a text summary. The search
 * for a work day covers 3660 dates and otherwise ends with a Fehler. Offsets are read with the
 * integer rules of the conversions.
 */
#include <gtest/gtest.h>

#include "core/fehler.h"
#include "core/konvertierung.h"
#include "core/projektkalender.h"
#include "hilfen.h"

namespace {
// Takes day, month and year in the German order and passes them to QDate as year, month, day.
QDate d(int tag, int monat, int jahr) { return QDate(jahr, monat, tag); }
}  // namespace

// 13.12.2025 is a Saturday, so the next work day is Monday 15.12. Offsets count work days from
// there: 5 lands on Monday 22.12, negative offsets stay on 15.12, the text "5" counts as 5, and
// 2.7 is cut to 2.
TEST(Projektkalender, NaechsterArbeitstagUndOffsets) {
    Projekt p(d(14, 12, 2025));
    EXPECT_EQ(projektkalender_naechster_arbeitstag(p, d(13, 12, 2025)), d(15, 12, 2025));
    EXPECT_EQ(projektkalender_naechster_arbeitstag(p, d(15, 12, 2025)), d(15, 12, 2025));
    struct Fall {
        Json offset;
        QDate erwartet;
    };
    for (const Fall& f : std::vector<Fall>{{0, d(15, 12, 2025)},
                                           {1, d(16, 12, 2025)},
                                           {5, d(22, 12, 2025)},
                                           {-3, d(15, 12, 2025)},
                                           {"5", d(22, 12, 2025)},
                                           {2.7, d(17, 12, 2025)}})
        EXPECT_EQ(projektkalender_arbeitsdatum_nach_offset(p, d(13, 12, 2025), f.offset), f.erwartet)
            << f.offset.dump();
    // The text "2.5" is no integer and is rejected, while the double 2.7 was accepted.
    EXPECT_THROW(projektkalender_arbeitsdatum_nach_offset(p, d(13, 12, 2025), "2.5"), Fehler);
}

TEST(Projektkalender, Enddatum) {
    Projekt p(d(14, 12, 2025));
    // Three work days from Thursday 11.12 are 11, 12 and 15.12, so the end is Monday 15.12.
    EXPECT_EQ(projektkalender_enddatum_berechnen(p, d(11, 12, 2025), 3), d(15, 12, 2025));
    for (int dauer : {1, 0, -2}) EXPECT_EQ(projektkalender_enddatum_berechnen(p, d(11, 12, 2025), dauer), d(11, 12, 2025));
    // Duration 0 keeps even the Sunday 14.12, while duration 1 moves to the next work day, 15.12.
    EXPECT_EQ(projektkalender_enddatum_berechnen(p, d(14, 12, 2025), 0), d(14, 12, 2025));
    EXPECT_EQ(projektkalender_enddatum_berechnen(p, d(14, 12, 2025), 1), d(15, 12, 2025));
}

TEST(Projektkalender, FreieTage) {
    Projekt p(d(15, 12, 2025));
    p.projektkalender_freie_tage = {"17.12.2025", "20.12.2025", "31.02.2025", "Ostern", "17.12.2025"};
    // The impossible date, the word and the repeated date are dropped from the date list, yet the
    // summary counts all five stored entries.
    EXPECT_EQ(projektkalender_freie_tage_als_datum(p), (std::vector<QDate>{d(17, 12, 2025), d(20, 12, 2025)}));
    EXPECT_FALSE(projektkalender_ist_arbeitstag(p, d(17, 12, 2025)));
    // Offset 2 from Monday 15.12 skips the free 17.12 and lands on 18.12; three work days 15, 16
    // and 18 end there too.
    EXPECT_EQ(projektkalender_arbeitsdatum_nach_offset(p, d(15, 12, 2025), 2), d(18, 12, 2025));
    EXPECT_EQ(projektkalender_enddatum_berechnen(p, d(15, 12, 2025), 3), d(18, 12, 2025));
    EXPECT_EQ(projektkalender_zusammenfassung(p),
              "Projektstart: 15.12.2025\nArbeitstage: Montag, Dienstag, Mittwoch, Donnerstag, Freitag\n"
              "Freie Tage: 5");
    // A free day written without leading zeros still matches the date.
    p.projektkalender_freie_tage = {"1.1.2026"};
    EXPECT_FALSE(projektkalender_ist_arbeitstag(p, d(1, 1, 2026)));
}

TEST(Projektkalender, OhneArbeitstageUndMitSamstag) {
    Projekt p(d(15, 12, 2025));
    // With every weekday off, the search throws with the message below, and the summary says that
    // no work days are defined.
    for (auto& [name, an] : p.projektkalender_arbeitstage) an = false;
    EXPECT_FALSE(projektkalender_ist_arbeitstag(p, d(15, 12, 2025)));
    try {
        projektkalender_naechster_arbeitstag(p, d(15, 12, 2025));
        FAIL();
    } catch (const Fehler& f) {
        EXPECT_STREQ(f.what(), "Kein gültiger Arbeitstag innerhalb von 10 Jahren gefunden.");
    }
    EXPECT_EQ(projektkalender_zusammenfassung(p),
              "Projektstart: 15.12.2025\nArbeitstage: Keine Arbeitstage definiert\nFreie Tage: 0");

    p.projektkalender_arbeitstage = standard_arbeitstage();
    // Index 5 is Samstag, going by the summary order, so Saturday 13.12 becomes a work day.
    p.projektkalender_arbeitstage[5].second = true;
    EXPECT_TRUE(projektkalender_ist_arbeitstag(p, d(13, 12, 2025)));
    EXPECT_NE(projektkalender_zusammenfassung(p).find("Freitag, Samstag\n"), std::string::npos);
}

TEST(Projektkalender, SuchgrenzeSindGenau3660Tage) {
    // Only Mondays are worked. The first Monday outside the 3660 dates searched
    // is 15.12.2025; every Monday inside is free except, at first, the last one.
    Projekt p(d(15, 12, 2025));
    for (auto& [name, an] : p.projektkalender_arbeitstage) an = name == "Montag";
    QDate start = d(15, 12, 2025).addDays(-3660);
    QDate letzter_montag = d(15, 12, 2025).addDays(-7);
    for (QDate t = start; t < letzter_montag; t = t.addDays(1))
        if (t.dayOfWeek() == 1) p.projektkalender_freie_tage.push_back(datum_text(t));
    EXPECT_EQ(projektkalender_naechster_arbeitstag(p, start), letzter_montag);
    p.projektkalender_freie_tage.push_back(datum_text(letzter_montag));
    EXPECT_THROW(projektkalender_naechster_arbeitstag(p, start), Fehler);
    // Starting one day later brings 15.12.2025 inside the 3660 searched dates, and it is found.
    EXPECT_EQ(projektkalender_naechster_arbeitstag(p, start.addDays(1)), d(15, 12, 2025));
}

TEST(Projektkalender, WochentagIndexUndGrenzen) {
    // Sonntag has index 6, and day names match only with their exact capitalisation.
    EXPECT_EQ(projektkalender_wochentag_index("Sonntag"), 6);
    EXPECT_EQ(projektkalender_wochentag_index("montag"), std::nullopt);
    Projekt p(d(15, 12, 2025));
    // Both a date beyond the year 9999 and an int64 maximum offset throw instead of wrapping.
    EXPECT_THROW(projektkalender_arbeitsdatum_nach_offset(p, d(20, 12, 9999), 30), Fehler);
    EXPECT_THROW(projektkalender_arbeitsdatum_nach_offset(p, d(20, 12, 2025), INT64_MAX), Fehler);
}
