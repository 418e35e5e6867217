/*
 * Checks the project key figures, the per-resource analysis and the project status against small
 * hand-built projects. Each test builds a project from the local helpers, runs one of the report
 * functions on it, and compares the counts, names and calendar dates with values traced by hand.
 * The key-figure test also checks that computing the figures stores the network plan in the
 * project without marking it as changed.
 */
#include <gtest/gtest.h>

#include "core/konvertierung.h"
#include "core/netzplan.h"
#include "core/vorgang_abfragen.h"
#include "core/vorgangstermine.h"
#include "hilfen.h"
#include "reports/kennzahlen.h"

namespace {

// A task without id.
Vorgangssatz vorgang(const std::string& name, std::int64_t start, std::int64_t dauer, std::vector<std::string> ressourcen) {
    // The 0 is passed as neuer_vorgang's fourth argument; nothing here sets an id, so such tasks
    // stay outside any id-based links.
    return neuer_vorgang(name, start, dauer, 0, ressourcen);
}

// A project of the given tasks and links, calendar from Monday 03.06.2024.
Projekt projekt_mit(std::vector<Vorgangssatz> vorgaenge, std::vector<Abhaengigkeitssatz> links = {}) {
    // Day offset 0 falls on this Monday, so start 0 maps to 03.06.2024 and start 2 to 05.06.2024
    // in the tests below.
    Projekt p(QDate(2024, 6, 3));
    p.vorgaenge = std::move(vorgaenge);
    p.abhaengigkeiten = std::move(links);
    return p;
}

// Linear search by name. The pointer points into `analyse` and is only valid while it lives; an
// unknown name gives nullptr, which the tests guard with ASSERT_NE.
const Ressourceneinsatz* finden(const Ressourcenanalyse& analyse, const std::string& name) {
    for (const auto& [n, r] : analyse)
        if (n == name) return &r;
    return nullptr;
}

// Keeps the analysis's own order, so comparing the result also checks how the names are sorted.
std::vector<std::string> namen(const Ressourcenanalyse& analyse) {
    std::vector<std::string> ergebnis;
    for (const auto& [n, r] : analyse) ergebnis.push_back(n);
    return ergebnis;
}

}  // namespace

TEST(Kennzahlen, BeispielprojektUndSonderfaelle) {
    struct Fall {
        const char* name;
        Projekt projekt;
        std::int64_t vorgaenge, meilensteine, ressourcen, dauer;
        std::vector<std::string> kritisch;
    };
    // Each task depends on the other, so the links form a cycle. The expected figures are duration
    // 0 and no critical tasks, and B, with its 0-day duration, counts as the one milestone.
    Projekt zyklus = projekt_mit({vorgang_mit_id(1, "A", 0, 2), vorgang_mit_id(2, "B", 0, 0, {"PL"})},
                                 {neue_abhaengigkeit(1, 2), neue_abhaengigkeit(2, 1)});
    // The task without id is a milestone with a resource; the id task is the
    // whole plan.
    Projekt ohne_id = projekt_mit({vorgang("Frei", 0, 0, {"Extern"}), vorgang_mit_id(1, "A", 0, 3, {"Team"})});
    // " Team", "Team" and "Team " are expected to count as a single resource once the blanks are
    // trimmed.
    Projekt leerzeichen = projekt_mit({vorgang_mit_id(1, "A", 0, 1, {" Team", "Team"}),
                                       vorgang_mit_id(2, "B", 0, 1, {"Team ", "Team"})});
    // The fields are name, project, tasks, milestones, resources, duration in working days and the
    // critical task names in order. The sample project has 7 tasks, 2 milestones, 3 resources and
    // 17 days.
    Fall faelle[] = {
        {"Beispiel", beispiel_mit_ids(), 7, 2, 3, 17,
         {"Initialisierung", "Definition", "Planung", "Durchführung", "Abschluss", "Projektende"}},
        {"leer", projekt_mit({}), 0, 0, 0, 0, {}},
        {"Zyklus", std::move(zyklus), 2, 1, 2, 0, {}},
        {"ohne Id", std::move(ohne_id), 2, 1, 2, 3, {"A"}},
        {"Leerzeichen und doppelt", std::move(leerzeichen), 2, 0, 1, 1, {"A", "B"}},
    };
    for (Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Clearing the stored plan first lets the check below show that
        // projektkennzahlen_ermitteln wrote it back.
        f.projekt.netzplan_werte = Netzplan();
        Kennzahlen k = projektkennzahlen_ermitteln(f.projekt);
        EXPECT_EQ(k.anzahl_vorgaenge, f.vorgaenge);
        EXPECT_EQ(k.anzahl_meilensteine, f.meilensteine);
        EXPECT_EQ(k.anzahl_ressourcen, f.ressourcen);
        EXPECT_EQ(k.projektdauer, f.dauer);
        EXPECT_EQ(k.kritische_vorgaenge, f.kritisch);
        // The count must match the length of the name list.
        EXPECT_EQ(k.anzahl_kritische_vorgaenge, static_cast<std::int64_t>(f.kritisch.size()));
        // The plan is stored, the project not marked as changed.
        EXPECT_EQ(f.projekt.netzplan_werte.size(), netzplan_berechnen(f.projekt).size());
        EXPECT_FALSE(f.projekt.datei_geaendert);
    }
}

TEST(Ressourcenanalyse, BuchungenUndZeitraum) {
    // Milestone with a resource, blanks around a name, a resource listed
    // twice by one task, a negative duration.
    Projekt p = projekt_mit({vorgang(" Start ", 0, 0, {"PL"}), vorgang("Bau", 1, 2, {" Team", "Team", "PL"}),
                             vorgang("Rest", 3, -1, {"Team", ""})});
    // " Start " is trimmed to "Start", and the empty resource name of "Rest" produces no entry.
    Ressourcenanalyse a = ressourcenanalyse_ermitteln(p);
    // Names come back sorted; the trimmed " Team" is merged into "Team".
    EXPECT_EQ(namen(a), (std::vector<std::string>{"PL", "Team"}));

    const Ressourceneinsatz* pl = finden(a, "PL");
    ASSERT_NE(pl, nullptr);
    EXPECT_EQ(pl->anzahl_vorgaenge, 2);
    // The milestone adds 0 days and Bau adds 2: 2 + 0 = 2.
    EXPECT_EQ(pl->arbeitstage, 2);
    EXPECT_EQ(pl->vorgaenge, (std::vector<std::string>{"Start", "Bau"}));
    EXPECT_EQ(pl->erster_start, QDate(2024, 6, 3));  // the milestone's day
    // Bau starts on day 1 (04.06.) and runs 2 days, so it ends on 05.06.
    EXPECT_EQ(pl->letztes_ende, QDate(2024, 6, 5));

    const Ressourceneinsatz* team = finden(a, "Team");
    ASSERT_NE(team, nullptr);
    EXPECT_EQ(team->anzahl_vorgaenge, 3);
    // Bau books Team twice, once as " Team" and once as "Team", for 2 + 2 days. The -1 duration of
    // Rest adds nothing, so the total is 4.
    EXPECT_EQ(team->arbeitstage, 4);
    EXPECT_EQ(team->vorgaenge, (std::vector<std::string>{"Bau", "Bau", "Rest"}));

    EXPECT_TRUE(ressourcenanalyse_ermitteln(projekt_mit({})).empty());
}

TEST(Ressourcenanalyse, FruehesterStartUndSpaetestesEndeInJederReihenfolge) {
    // A from 03.06. to 07.06., B from 05.06. to 12.06.2024.
    Vorgangssatz a = vorgang("A", 0, 5, {"R"});
    // B's 6 days are 05., 06., 07., 10., 11. and 12.06., skipping the weekend, so the latest end
    // is 12.06.
    Vorgangssatz b = vorgang("B", 2, 6, {"R"});
    // Both task orders must give the same earliest start and latest end.
    for (auto vorgaenge : {std::vector<Vorgangssatz>{a, b}, std::vector<Vorgangssatz>{b, a}}) {
        Ressourcenanalyse analyse = ressourcenanalyse_ermitteln(projekt_mit(vorgaenge));
        ASSERT_EQ(analyse.size(), 1u);
        EXPECT_EQ(analyse[0].second.erster_start, QDate(2024, 6, 3));
        EXPECT_EQ(analyse[0].second.letztes_ende, QDate(2024, 6, 12));
    }
}

TEST(Ressourcenanalyse, OhneKalenderdatenBleibenNurDieZaehler) {
    Projekt p = projekt_mit({vorgang("A", 0, 2, {"R"})});
    // With no weekday marked as worked, no date can be computed. The counters stay, while both
    // dates are empty optionals.
    for (auto& [tag, gearbeitet] : p.projektkalender_arbeitstage) gearbeitet = false;
    Ressourcenanalyse analyse = ressourcenanalyse_ermitteln(p);
    ASSERT_EQ(analyse.size(), 1u);
    EXPECT_EQ(analyse[0].second.anzahl_vorgaenge, 1);
    EXPECT_EQ(analyse[0].second.arbeitstage, 2);
    EXPECT_FALSE(analyse[0].second.erster_start);
    EXPECT_FALSE(analyse[0].second.letztes_ende);
}

TEST(Projektstatus, NachHeuteUndKalenderdaten) {
    // The "-" row is skipped. The start is the earliest readable start (05.01.) and the end is the
    // latest readable end (28.01.).
    const std::vector<Kalenderdaten> daten{{"05.01.2026", "07.01.2026"}, {"-", "-"}, {"06.01.2026", "28.01.2026"}};
    struct Fall {
        QDate heute;
        const char* status;
    };
    // Both bounds are inclusive: on 05.01. and on 28.01. the project runs, on 29.01. it counts as
    // finished.
    for (const Fall& f : {Fall{{2026, 1, 4}, "Projekt noch nicht gestartet"}, Fall{{2026, 1, 5}, "Projekt läuft"},
                          Fall{{2026, 1, 28}, "Projekt läuft"}, Fall{{2026, 1, 29}, "Projekt abgeschlossen"}}) {
        Projektstatus s = projektstatus_ermitteln(daten, f.heute);
        EXPECT_EQ(s.status, f.status) << utf8(f.heute.toString());
        EXPECT_EQ(s.start_text, "05.01.2026");
        EXPECT_EQ(s.ende_text, "28.01.2026");
    }
    // A start without a readable end still counts as a start.
    Projektstatus nur_start = projektstatus_ermitteln({{"02.01.2026", "-"}, {"05.01.2026", "07.01.2026"}}, QDate(2026, 1, 5));
    EXPECT_EQ(nur_start.start_text, "02.01.2026");
    EXPECT_EQ(nur_start.ende_text, "07.01.2026");
    // With no readable date at all, only the "cannot be computed" status is left.
    EXPECT_EQ(projektstatus_ermitteln({{"-", "-"}}, QDate(2026, 1, 5)).status, "Projektstatus nicht berechenbar");
}
