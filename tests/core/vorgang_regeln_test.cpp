/*
 * Checks the rules that choose a default predecessor for a task starting on a given day, and the
 * rules for the display order of tasks.
 */
#include <gtest/gtest.h>

#include "core/fehler.h"
#include "core/vorgang_regeln.h"
#include "hilfen.h"

namespace {

Projekt projekt_aus(std::vector<Vorgangssatz> vorgaenge) {
    Projekt p(QDate(2025, 12, 14));
    p.vorgaenge = std::move(vorgaenge);
    return p;
}

// Fixes the last two arguments of neuer_vorgang, so the tests vary only name, start and duration.
Vorgangssatz vorgang(const std::string& name, std::int64_t start, std::int64_t dauer) {
    return neuer_vorgang(name, start, dauer, 0, {"Team"});
}

// Maps a list of positions to the names of those records in that order.
std::vector<std::string> namen_in(const Projekt& p, const std::vector<std::size_t>& reihenfolge) {
    std::vector<std::string> namen;
    for (std::size_t i : reihenfolge) namen.push_back(p.vorgaenge[i]["name"]);
    return namen;
}

}  // namespace

TEST(Standardvorgaenger, GroessteEndeDannStartDannName) {
    // A and B both end at 2, the only tasks ending by day 2, and B starts later, so B wins. By day
    // 1 no task has ended.
    Projekt ab = projekt_aus({vorgang("A", 0, 2), vorgang("B", 1, 1)});
    EXPECT_EQ(standard_vorgaenger_name_ermitteln(ab, 2), "B");  // equal end, greater start
    EXPECT_EQ(standard_vorgaenger_name_ermitteln(ab, 1), std::nullopt);
    ab.vorgaenge.push_back(vorgang("Projektstart", 0, 0));
    EXPECT_EQ(standard_vorgaenger_name_ermitteln(ab, 1), "Projektstart");

    // Equal end and start: the greater name by code point, trimmed.
    Projekt namen = projekt_aus({vorgang("  B ", 1, 1), vorgang("a", 1, 1), vorgang("   ", 5, 0)});
    // " B " and "a" both end at 2 and start at 1, and "a" is greater than "B" by code point. "   "
    // ends later, at 5, but is passed over because its trimmed name is blank.
    EXPECT_EQ(standard_vorgaenger_name_ermitteln(namen, 9), "a");
}

TEST(Standardvorgaenger, ProjektstartUndProjektende) {
    // No candidate: the first Projektstart, even when it ends later.
    Projekt spaet = projekt_aus({vorgang("C", 4, 1), vorgang(" projektStart ", 5, 0), vorgang("Projektstart", 0, 9)});
    // C ends at 5, after day 2, so the first record that trims and lower-cases to projektstart is
    // chosen, with its spelling kept but trimmed. The third record ends at 9 but is not used.
    EXPECT_EQ(standard_vorgaenger_name_ermitteln(spaet, 2), "projektStart");
    // Projektende is never the default.
    Projekt ende = projekt_aus({vorgang("Projektende ", 0, 0)});
    EXPECT_EQ(standard_vorgaenger_name_ermitteln(ende, 3), std::nullopt);
    // Ends beyond 64 bits do not wrap around into candidates.
    Projekt gross = projekt_aus({vorgang("X", INT64_MAX, INT64_MAX)});
    // INT64_MAX + INT64_MAX is not wrapped into a small end, so no task qualifies.
    EXPECT_EQ(standard_vorgaenger_name_ermitteln(gross, 5), std::nullopt);
    Projekt kaputt = projekt_aus({Json{{"name", "Y"}, {"start", "abc"}, {"dauer", 1}}});
    // A start that does not convert throws instead of skipping the task.
    EXPECT_THROW(standard_vorgaenger_name_ermitteln(kaputt, 5), Fehler);
}

TEST(Sortieren, MeilensteineZuerstDannDauerDannNameStabil) {
    Projekt p = projekt_aus({vorgang("b", 3, 2), vorgang("Spät", 9, 0), vorgang("M", 3, 0), vorgang("B", 3, 2),
                             vorgang("a", 3, 2), vorgang("Kurz", 3, 1), Json{{"name", "Ohne"}, {"dauer", 4}}});
    // Tasks sort by start, with a missing start read as 0, so "Ohne" comes first. At start 3, the
    // milestone M comes first, then by duration, then by lower-cased name. "b" and "B" tie and
    // keep their input order, and "Spät" follows at start 9.
    EXPECT_EQ(namen_in(p, sortierte_reihenfolge(p)),
              (std::vector<std::string>{"Ohne", "M", "Kurz", "a", "b", "B", "Spät"}));
    // The key holds the start, a field that is 0 for this zero-length task, the duration and the
    // lower-cased name.
    EXPECT_EQ(sortier_schluessel(vorgang("Ärger", 2, 0)), (Sortierschluessel{2, 0, 0, "ärger"}));

    p.vorgaenge.push_back(Json{{"name", "Falsch"}, {"start", "x"}, {"dauer", 1}});
    // One record with a bad start makes the whole sort throw.
    EXPECT_THROW(sortierte_reihenfolge(p), Fehler);
}
