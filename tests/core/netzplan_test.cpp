/*
 * Checks netzplan_berechnen, which turns a Projekt's tasks and links into a Netzplan of Werte
 * records holding earliest and latest start and end, free and total float, criticality and the
 * deviation of the start. The plan is iterated in processing order: among the tasks whose
 * predecessors are all done, the smallest start comes first, then the lower-cased name, then the
 * order in which the task became ready. Tasks without an id are left out, a cycle gives an empty
 * plan, and overflow or a failed conversion ends the computation with Fehler.
 * kritische_vorgaenge_berechnen and kritischer_pfad_namen are checked on top of the plan.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>

#include "core/fehler.h"
#include "core/konvertierung.h"
#include "core/netzplan.h"
#include "core/vorgang_abfragen.h"
#include "hilfen.h"

namespace {

// Lists the ids in the plan's iteration order, which the tests compare against the expected
// processing order.
std::vector<std::int64_t> reihenfolge(const Netzplan& plan) {
    std::vector<std::int64_t> ids;
    for (const auto& [id, w] : plan) ids.push_back(id);
    return ids;
}

// Sorts a copy so that critical edges compare independently of the order in which the plan stores
// them.
KantenListe sortiert(KantenListe k) {
    std::sort(k.begin(), k.end());
    return k;
}

// Gives every test project the same calendar start and replaces its tasks and links with the given
// ones.
Projekt projekt_aus(std::vector<Vorgangssatz> vorgaenge, std::vector<Abhaengigkeitssatz> abhaengigkeiten = {}) {
    Projekt p(QDate(2025, 12, 14));
    p.vorgaenge = std::move(vorgaenge);
    p.abhaengigkeiten = std::move(abhaengigkeiten);
    return p;
}

}  // namespace

// In the sample, task 1 ends at 0 but may start as late as 1, so it has a free float and a total
// float of 1 and is not critical. Tasks 2 to 7 form a chain with zero float that ends at 17, and
// tasks 4 to 7 have a terminabweichung of 1.
TEST(Netzplan, BeispielprojektMitStandardkette) {
    Projekt p = beispiel_mit_ids();
    Netzplan plan = netzplan_berechnen(p);
    EXPECT_EQ(reihenfolge(plan), (std::vector<std::int64_t>{1, 2, 3, 4, 5, 6, 7}));
    struct Zeile {
        std::int64_t faz, fez, saz, sez, fp, puffer;
        bool kritisch;
        std::int64_t terminabweichung;
    };
    const std::vector<Zeile> erwartet{
        {0, 0, 1, 1, 1, 1, false, 0},     {1, 3, 1, 3, 0, 0, true, 0},   {3, 5, 3, 5, 0, 0, true, 0},
        {5, 9, 5, 9, 0, 0, true, 1},      {9, 15, 9, 15, 0, 0, true, 1}, {15, 17, 15, 17, 0, 0, true, 1},
        {17, 17, 17, 17, 0, 0, true, 1},
    };
    for (std::int64_t id = 1; id <= 7; ++id) {
        const Werte& w = *plan.finden(id);
        const Zeile& z = erwartet[id - 1];
        EXPECT_EQ(std::make_tuple(w.faz, w.fez, w.saz, w.sez, w.fp, w.puffer, w.kritisch, w.terminabweichung),
                  std::make_tuple(z.faz, z.fez, z.saz, z.sez, z.fp, z.puffer, z.kritisch, z.terminabweichung))
            << "id " << id;
        EXPECT_EQ(w.projektdauer, 17);
        // Each record reports the same five edges of the chain; 1 to 2 is missing because task 1
        // is not critical.
        EXPECT_EQ(sortiert(w.kritische_kanten()), (KantenListe{{2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}}));
    }
    // One list for the whole plan, not a copy per record.
    EXPECT_EQ(&plan.finden(1)->kritische_kanten(), &plan.finden(7)->kritische_kanten());
    // Predecessors and successors are held per record, here the single neighbours of task 4 in the
    // chain.
    EXPECT_THAT(plan.finden(4)->vorgaenger(), testing::ElementsAre(3));
    EXPECT_THAT(plan.finden(4)->nachfolger(), testing::ElementsAre(5));
}

// No tasks at all, a single task without an id, a two-task cycle 3→4→3 and a self-link 5→5 each
// give an empty plan.
TEST(Netzplan, LeerOhneIdsUndBeiZyklen) {
    EXPECT_TRUE(netzplan_berechnen(projekt_aus({})).empty());
    EXPECT_TRUE(netzplan_berechnen(projekt_aus({Json{{"name", "a"}, {"start", 0}, {"dauer", 1}}})).empty());
    Projekt p = beispiel_mit_ids();
    p.abhaengigkeiten.push_back(neue_abhaengigkeit(4, 3));
    EXPECT_TRUE(netzplan_berechnen(p).empty());
    p = beispiel_mit_ids();
    p.abhaengigkeiten.push_back(neue_abhaengigkeit(5, 5));
    EXPECT_TRUE(netzplan_berechnen(p).empty());
}

// All tasks but 5 start at 0, so their lower-cased names decide. " z" comes first because a space
// sorts below letters. "A" and "a" tie after lower-casing and keep their input order, 2 before 3.
// Task 5, named "0", comes last because it starts at 1.
TEST(Netzplan, ReihenfolgeNachStartUndKleingeschriebenemNamen) {
    Projekt p = projekt_aus({vorgang_mit_id(1, "b", 0, 1), vorgang_mit_id(2, "A", 0, 1), vorgang_mit_id(3, "a", 0, 1),
                             vorgang_mit_id(4, " z", 0, 1), vorgang_mit_id(5, "0", 1, 1)});
    EXPECT_EQ(reihenfolge(netzplan_berechnen(p)), (std::vector<std::int64_t>{4, 2, 3, 1, 5}));
    // Code point order: U+1F600 sorts after U+FFFD (UTF-16 units would not).
    p = projekt_aus({vorgang_mit_id(1, "\U0001F600", 0, 1), vorgang_mit_id(2, "\uFFFD", 0, 1)});
    EXPECT_EQ(reihenfolge(netzplan_berechnen(p)), (std::vector<std::int64_t>{2, 1}));
}

TEST(Netzplan, FreigegebeneVorgaengeReihenSichHinterGleicheSchluesselEin) {
    // 1 releases 3 (key (0, "c")); 2 (key (0, "c")) was queued before and stays ahead.
    Projekt p = projekt_aus({vorgang_mit_id(1, "a", 0, 0), vorgang_mit_id(2, "c", 0, 0), vorgang_mit_id(3, "c", 0, 0),
                             vorgang_mit_id(4, "b", 0, 0)},
                            {neue_abhaengigkeit(1, 3)});
    // Task 4, named "b", is listed last but comes before both "c" tasks; only the tie between 2
    // and 3 is settled by arrival.
    EXPECT_EQ(reihenfolge(netzplan_berechnen(p)), (std::vector<std::int64_t>{1, 4, 2, 3}));
}

// The order of the plan against a plain walk that picks, among the free
// tasks, the smallest (start, lower-cased name, arrival) by trying them all.
// The names share long beginnings, differ in case and in characters beyond
// ASCII, and repeat; the starts span a few days and, in the second round,
// more than 2^24 days.
TEST(Netzplan, ReihenfolgeWieEinfacheAuswahl) {
    // Several names lower-case to the same key ("…Kunden A" twice, "b" and "B"), and they include
    // tabs, spaces and the empty name, so the arrival tie-break is often needed.
    const std::vector<std::string> namen{"Abnahme und Übergabe an den Kunden A", "abnahme und übergabe an den kunden a",
                                         "Abnahme und Übergabe an den Kunden B", "Abnahme und Übergabe",
                                         "Abnahme und \u00dcbergabe", "b", "B", "", "Ä", "a\tb", "a b"};
    // The start is (r % 4) * (spanne / 4) - spanne / 2. For spanne 4 this gives starts -2..1; for
    // 2^40 it gives -2^39, -2^38, 0 and 2^38.
    for (std::int64_t spanne : {std::int64_t{4}, std::int64_t{1} << 40}) {
        // The fixed seed makes every run use the same tasks and links.
        std::mt19937_64 zufall(7);
        std::vector<Vorgangssatz> vorgaenge;
        std::vector<Abhaengigkeitssatz> links;
        const int n = 300;
        for (int id = 1; id <= n; ++id) {
            const std::int64_t start = static_cast<std::int64_t>(zufall() % 4) * (spanne / 4) - spanne / 2;
            vorgaenge.push_back(vorgang_mit_id(id, namen[zufall() % namen.size()], start, 1));
        }
        // Each link points from the smaller to the larger id, so the graph has no cycle and every
        // task is released. A repeated pair is kept and counted once per copy.
        for (int i = 0; i < 2 * n; ++i) {
            std::int64_t a = 1 + static_cast<std::int64_t>(zufall() % n), b = 1 + static_cast<std::int64_t>(zufall() % n);
            if (a != b) links.push_back(neue_abhaengigkeit(std::min(a, b), std::max(a, b)));
        }
        // Shuffling the records separates input order from ids, so arrival order varies
        // independently of the names.
        std::shuffle(vorgaenge.begin(), vorgaenge.end(), zufall);
        Projekt p = projekt_aus(vorgaenge, links);

        // offen counts, for each id 1..n, the incoming links whose predecessor has not been taken
        // yet.
        std::vector<int> offen(n + 1, 0);
        for (const Abhaengigkeitssatz& l : links) ++offen[get_abhaengigkeit_ids(l)->second];
        struct Frei {
            std::int64_t start;
            std::string name;
            int ankunft;
            std::int64_t id;
        };
        std::vector<Frei> frei;
        int ankunft = 0;
        // Each id occurs in exactly one record, so one release appends one entry, stamped with the
        // next arrival number.
        auto freigeben = [&](std::int64_t id) {
            for (const Vorgangssatz& v : vorgaenge)
                if (get_vorgang_id(v) == id)
                    frei.push_back({v["start"].get<std::int64_t>(), klein(v["name"].get<std::string>()), ankunft++, id});
        };
        // Tasks free from the outset arrive in the order of the shuffled records.
        for (const Vorgangssatz& v : vorgaenge)
            if (offen[*get_vorgang_id(v)] == 0) freigeben(*get_vorgang_id(v));
        std::vector<std::int64_t> erwartet;
        while (!frei.empty()) {
            // The linear search over all free entries for the smallest (start, name, arrival) is
            // the reference the plan's order must match.
            auto naechster = std::min_element(frei.begin(), frei.end(), [](const Frei& a, const Frei& b) {
                return std::tie(a.start, a.name, a.ankunft) < std::tie(b.start, b.name, b.ankunft);
            });
            const std::int64_t id = naechster->id;
            frei.erase(naechster);
            erwartet.push_back(id);
            // Each copy of a link from the chosen task lowers the count once, matching how offen
            // counted duplicates.
            for (const Abhaengigkeitssatz& l : links)
                if (auto ids = get_abhaengigkeit_ids(l); ids->first == id && --offen[ids->second] == 0) freigeben(ids->second);
        }
        EXPECT_EQ(reihenfolge(netzplan_berechnen(p)), erwartet) << "Spanne " << spanne;
    }
}

// Projektende starts at 2, so the project duration is 2 even though X takes 5. X must end by 2 and
// start by 2 - 5 = -3, giving a float of -3. Projektstart then inherits a latest start of -3 while
// its free float stays 0. Tasks with negative float are not critical; only Projektende is, and no
// edge is critical.
TEST(Netzplan, NegativerPuffer) {
    Projekt p = projekt_aus({vorgang_mit_id(1, "Projektstart", 0, 0), vorgang_mit_id(2, "X", 0, 5),
                             vorgang_mit_id(3, "Projektende", 2, 0)},
                            {neue_abhaengigkeit(1, 3), neue_abhaengigkeit(1, 2)});
    Netzplan plan = netzplan_berechnen(p);
    EXPECT_EQ(reihenfolge(plan), (std::vector<std::int64_t>{1, 2, 3}));
    const Werte& x = *plan.finden(2);
    EXPECT_EQ(x.projektdauer, 2);
    EXPECT_EQ(std::make_tuple(x.sez, x.saz, x.puffer, x.fp), std::make_tuple(2, -3, -3, -3));
    const Werte& s = *plan.finden(1);
    EXPECT_EQ(std::make_tuple(s.sez, s.saz, s.puffer, s.fp), std::make_tuple(-3, -3, -3, 0));
    EXPECT_FALSE(s.kritisch);
    EXPECT_FALSE(x.kritisch);
    EXPECT_TRUE(plan.finden(3)->kritisch);
    EXPECT_TRUE(plan.finden(3)->kritische_kanten().empty());
}

TEST(Netzplan, NullPufferAbseitsDerKette) {
    Projekt p = projekt_aus({vorgang_mit_id(1, "Projektstart", 0, 0), vorgang_mit_id(2, "A", 0, 5),
                             vorgang_mit_id(3, "Projektende", 5, 0), vorgang_mit_id(4, "B", 0, 5)},
                            {neue_abhaengigkeit(1, 2), neue_abhaengigkeit(2, 3)});
    Netzplan plan = netzplan_berechnen(p);
    // B has no links; its lower-cased name "b" beats "projektstart", and these are the only two
    // tasks free at the start.
    EXPECT_EQ(reihenfolge(plan).front(), 4);
    // B ends at 5 like the chain, so its float is 0 as well, yet only the linked tasks 1, 2 and 3
    // are critical.
    for (std::int64_t id = 1; id <= 4; ++id) EXPECT_EQ(plan.finden(id)->puffer, 0);
    for (std::int64_t id = 1; id <= 3; ++id) EXPECT_TRUE(plan.finden(id)->kritisch);
    EXPECT_FALSE(plan.finden(4)->kritisch);
    EXPECT_EQ(sortiert(plan.finden(1)->kritische_kanten()), (KantenListe{{1, 2}, {2, 3}}));
}

TEST(Netzplan, DoppelteLinksUndIds) {
    Projekt p = beispiel_mit_ids();
    p.abhaengigkeiten.push_back(neue_abhaengigkeit(3, 4));
    p.abhaengigkeiten.push_back(neue_abhaengigkeit(99, 5));  // unknown predecessor
    Netzplan plan = netzplan_berechnen(p);
    // The duplicate link lists 3 twice as a predecessor of 4 but leaves its earliest start at 5.
    // The link from the unknown id 99 adds no critical edge, so the count stays at 5.
    EXPECT_THAT(plan.finden(4)->vorgaenger(), testing::ElementsAre(3, 3));
    EXPECT_EQ(plan.finden(4)->faz, 5);
    EXPECT_EQ(plan.finden(1)->kritische_kanten().size(), 5u);

    // The later record of a repeated id counts, at the place of the first.
    p = projekt_aus({vorgang_mit_id(1, "a", 0, 1), vorgang_mit_id(2, "b", 0, 1), vorgang_mit_id(1, "c", 3, 2)});
    plan = netzplan_berechnen(p);
    // Two distinct ids remain, and the fez of id 1 comes from record "c": 3 + 2 = 5.
    EXPECT_EQ(plan.size(), 2u);
    EXPECT_EQ(plan.finden(1)->fez, 5);
}

TEST(Netzplan, AnkerOhneRollennamenUndRollenNachTrimmen) {
    // No links, no role names: every task is an anchor; those ending last are critical.
    Projekt p = projekt_aus({vorgang_mit_id(1, "a", 0, 3), vorgang_mit_id(2, "b", 0, 5), vorgang_mit_id(3, "c", 2, 3)});
    Netzplan plan = netzplan_berechnen(p);
    // Without a Projektende the duration is the largest end: b at 0 + 5 and c at 2 + 3. Task a
    // ends at 3 and is therefore not critical.
    EXPECT_EQ(plan.finden(1)->projektdauer, 5);
    EXPECT_FALSE(plan.finden(1)->kritisch);
    EXPECT_TRUE(plan.finden(2)->kritisch);
    EXPECT_TRUE(plan.finden(3)->kritisch);
    EXPECT_TRUE(plan.finden(2)->kritische_kanten().empty());

    // " PROJEKTENDE " has the role; "Projektende!" has not.
    p = projekt_aus({vorgang_mit_id(1, "a", 0, 9), vorgang_mit_id(2, " PROJEKTENDE ", 4, 0),
                     vorgang_mit_id(3, "Projektende!", 0, 0)});
    // The role match ignores case and surrounding space, so the duration is that task's start, 4,
    // although task a ends at 9.
    EXPECT_EQ(netzplan_berechnen(p).finden(1)->projektdauer, 4);
    // Start and end anchors without a chain between them: nothing critical.
    p = projekt_aus({vorgang_mit_id(1, "Projektstart", 0, 0), vorgang_mit_id(2, "Projektende", 0, 0)});
    plan = netzplan_berechnen(p);
    EXPECT_FALSE(plan.finden(1)->kritisch);
    EXPECT_FALSE(plan.finden(2)->kritisch);
}

// Values far beyond what the program takes (only a changed record in memory
// can hold them) end the computation with Fehler instead of wrapping around.
TEST(Netzplan, UeberlaufBeendetDieRechnung) {
    constexpr std::int64_t groesste = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kleinste = std::numeric_limits<std::int64_t>::min();
    struct Fall {
        std::int64_t start_a, dauer_a, start_b, dauer_b;
    };
    const Fall faelle[] = {
        {groesste, 3, 0, 1},             // forward pass: faz + dauer
        {groesste - 1, 1, 0, 1},         // the successor's end
        {0, kleinste, 0, 1},             // backward pass: sez - dauer
        {kleinste, 0, 0, 1},             // deviation of the successor's start
    };
    for (const Fall& f : faelle) {
        Projekt p = projekt_aus({vorgang_mit_id(1, "A", f.start_a, f.dauer_a), vorgang_mit_id(2, "B", f.start_b, f.dauer_b)},
                                {neue_abhaengigkeit(1, 2)});
        EXPECT_THROW(netzplan_berechnen(p), Fehler) << f.start_a << " " << f.dauer_a;
    }
    // At the bound the plan is computed.
    Projekt p = projekt_aus({vorgang_mit_id(1, "A", 3652059, 3652059), vorgang_mit_id(2, "B", 3652059, 3652059)},
                            {neue_abhaengigkeit(1, 2)});
    // B may not start before A ends at 2 * 3652059, so it ends one duration later at 3 * 3652059.
    EXPECT_EQ(netzplan_berechnen(p).finden(2)->fez, 3 * 3652059);
}

TEST(Netzplan, UmrechnungsfehlerBeendenDieRechnung) {
    Projekt p = beispiel_mit_ids();
    // The third record's start becomes text that is no integer, so reading it during the
    // computation throws.
    p.vorgaenge[2].setzen("start", "abc");
    EXPECT_THROW(netzplan_berechnen(p), Fehler);
    // A bad start that enters the queue fails even with a cycle elsewhere.
    p.abhaengigkeiten = {neue_abhaengigkeit(5, 6), neue_abhaengigkeit(6, 5)};
    EXPECT_THROW(netzplan_berechnen(p), Fehler);
    // Behind a cycle it is never read, and the plan is empty.
    p = beispiel_mit_ids();
    // The sixth record gets a bad duration and a bad start. The added link closes a cycle with the
    // chain, so that record never becomes ready.
    p.vorgaenge[5].setzen("dauer", "x");
    p.vorgaenge[5].setzen("start", "x");
    p.abhaengigkeiten.push_back(neue_abhaengigkeit(6, 5));
    EXPECT_TRUE(netzplan_berechnen(p).empty());
}

// The record without an id is neither in the stored plan of seven values nor among the positions.
// The positions 1 to 6 are indexes into vorgaenge for the critical tasks after Projektstart, and
// the names follow them. Computing the positions also stores netzplan_werte in the project.
TEST(KritischeVorgaenge, PositionenUndNamen) {
    Projekt p = beispiel_mit_ids();
    p.vorgaenge.push_back(Json{{"name", "ohne id"}, {"start", 0}, {"dauer", 17}});
    EXPECT_EQ(kritische_vorgaenge_berechnen(p), (std::set<std::size_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(p.netzplan_werte.size(), 7u);
    EXPECT_EQ(kritischer_pfad_namen(p), (std::vector<std::string>{"Initialisierung", "Definition", "Planung",
                                                                  "Durchführung", "Abschluss", "Projektende"}));
    p.abhaengigkeiten.push_back(neue_abhaengigkeit(7, 1));
    // The link 7→1 closes the chain into a cycle, which empties the positions, the stored plan and
    // the names.
    EXPECT_TRUE(kritische_vorgaenge_berechnen(p).empty());
    EXPECT_TRUE(p.netzplan_werte.empty());
    EXPECT_TRUE(kritischer_pfad_namen(p).empty());
}

// After a successful computation, a bad start makes the next computation throw, and the earlier
// stored plan of seven values stays in place.
TEST(KritischeVorgaenge, FehlerLaesstGespeichertenPlanStehen) {
    Projekt p = beispiel_mit_ids();
    kritische_vorgaenge_berechnen(p);
    p.vorgaenge[0].setzen("start", "x");
    EXPECT_THROW(kritischer_pfad_namen(p), Fehler);
    EXPECT_EQ(p.netzplan_werte.size(), 7u);
}
