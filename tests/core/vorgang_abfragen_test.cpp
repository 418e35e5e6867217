/*
 * Checks the lookups on task and link records: reading ids, building the default chain of links,
 * finding an id by name and a position by id, listing predecessor names, and the cycle check for a
 * planned link.
 */
#include <gtest/gtest.h>

#include "core/vorgang_abfragen.h"
#include "hilfen.h"

TEST(VorgangId, FolgtDerIdRegel) {
    struct Fall {
        Json id;
        Id erwartet;
    };
    // Only integer JSON counts as an id, with true read as 1; 7.0, the text "7" and null give no
    // id, as does a missing key.
    const std::vector<Fall> faelle{{7, 7},           {0, 0},       {-3, -3},          {true, 1},
                                   {7.0, std::nullopt}, {"7", std::nullopt}, {nullptr, std::nullopt}};
    for (const Fall& f : faelle) EXPECT_EQ(get_vorgang_id(Json{{"id", f.id}, {"name", "x"}}), f.erwartet);
    EXPECT_EQ(get_vorgang_id(Json{{"name", "x"}}), std::nullopt);
}

// A link yields its pair only when both ids are integers; text, null or a missing side give
// nothing.
TEST(AbhaengigkeitIds, NurWennBeideIdsSind) {
    EXPECT_EQ(get_abhaengigkeit_ids(neue_abhaengigkeit(1, 2)), std::make_pair(std::int64_t{1}, std::int64_t{2}));
    EXPECT_FALSE(get_abhaengigkeit_ids(Json{{"vorgaenger_id", 1}, {"nachfolger_id", "2"}}));
    EXPECT_FALSE(get_abhaengigkeit_ids(Json{{"vorgaenger_id", 1}, {"nachfolger_id", nullptr}}));
    EXPECT_FALSE(get_abhaengigkeit_ids(Json{{"vorgaenger_id", 1}}));
}

TEST(StandardAbhaengigkeiten, KetteUeberbruecktKeineLuecke) {
    // With the flag, the sample links each of its seven tasks to the next one.
    Projekt p = beispiel_mit_ids(true);
    ASSERT_EQ(p.abhaengigkeiten.size(), 6u);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(p.abhaengigkeiten[i], neue_abhaengigkeit(i + 1, i + 2));

    auto ids_setzen = [&](std::vector<Json> ids) {
        p.vorgaenge.clear();
        for (const Json& id : ids) p.vorgaenge.push_back(Json{{"id", id}, {"name", "x"}});
        standard_abhaengigkeiten_erzeugen(p);
        return p.abhaengigkeiten;
    };
    // The chain links only neighbouring records. A record without an id breaks it, so {1, null, 3}
    // gives no link and {1, 2, null, 4} only 1→2. One or no record gives no links.
    EXPECT_TRUE(ids_setzen({1, nullptr, 3}).empty());
    EXPECT_EQ(ids_setzen({1, 2, nullptr, 4}), std::vector<Abhaengigkeitssatz>{neue_abhaengigkeit(1, 2)});
    EXPECT_TRUE(ids_setzen({1}).empty());
    EXPECT_TRUE(ids_setzen({}).empty());
}

TEST(Nachschlagen, NameIdUndPosition) {
    Projekt p = beispiel_mit_ids();
    // Name lookup is exact: a different case or a trailing space finds nothing.
    EXPECT_EQ(vorgang_id_nach_name(p, "Planung"), 4);
    EXPECT_EQ(vorgang_id_nach_name(p, "planung"), std::nullopt);
    EXPECT_EQ(vorgang_id_nach_name(p, "Planung "), std::nullopt);
    EXPECT_EQ(vorgang_index_nach_id(p, 1), 0u);
    EXPECT_EQ(vorgang_index_nach_id(p, 99), std::nullopt);

    // The first task of the name decides, even without id.
    p.vorgaenge.insert(p.vorgaenge.begin(), Json{{"name", "Doppelt"}});
    p.vorgaenge.push_back(vorgang_mit_id(9, "Doppelt", 0, 1));
    // The first "Doppelt" has no id, so the result is empty although a later record has id 9.
    EXPECT_EQ(vorgang_id_nach_name(p, "Doppelt"), std::nullopt);
}

TEST(Nachschlagen, VorgaengerNamenInReihenfolgeDerLinks) {
    Projekt p = beispiel_mit_ids(false);
    p.abhaengigkeiten = {neue_abhaengigkeit(4, 5), neue_abhaengigkeit(2, 5), neue_abhaengigkeit(4, 5),
                         neue_abhaengigkeit(99, 5)};
    // The names follow the order of the links, repeat for a duplicate link and skip the unknown id
    // 99; without an id the list is empty.
    EXPECT_EQ(vorgaenger_namen_ermitteln(p, 5),
              (std::vector<std::string>{"Planung", "Initialisierung", "Planung"}));
    EXPECT_TRUE(vorgaenger_namen_ermitteln(p, std::nullopt).empty());
}

TEST(Zyklustest, ErkenntPfadeUndSelbstlinks) {
    Projekt p = beispiel_mit_ids();
    // Adding 7→1 would close the chain into a loop, and a self-link counts as a cycle. A missing
    // id on either side is also reported as a cycle.
    EXPECT_TRUE(zyklus_entsteht(p, 7, 1));
    EXPECT_FALSE(zyklus_entsteht(p, 1, 7));
    EXPECT_TRUE(zyklus_entsteht(p, 3, 3));
    EXPECT_TRUE(zyklus_entsteht(p, std::nullopt, 1));
    EXPECT_TRUE(zyklus_entsteht(p, 1, std::nullopt));

    p.abhaengigkeiten = {neue_abhaengigkeit(2, 3), neue_abhaengigkeit(3, 2)};
    EXPECT_FALSE(zyklus_entsteht(p, 5, 6));  // ends although a cycle exists
    p.abhaengigkeiten.clear();
    // A self-link is a cycle even when no other links exist.
    EXPECT_TRUE(zyklus_entsteht(p, 5, 5));
}

TEST(Zyklustest, LangeKetteOhneStapelueberlauf) {
    Projekt p(QDate(2025, 12, 14));
    p.vorgaenge.clear();
    // The default chain here has 9999 links, and the test expects the search along it to finish in
    // both directions.
    for (int i = 1; i <= 10000; ++i) p.vorgaenge.push_back(vorgang_mit_id(i, "V", 0, 1));
    standard_abhaengigkeiten_erzeugen(p);
    EXPECT_TRUE(zyklus_entsteht(p, 10000, 1));
    EXPECT_FALSE(zyklus_entsteht(p, 1, 10000));
}
