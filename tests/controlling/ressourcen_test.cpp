/*
 * Tests the resource helpers: the sorted list of resource names, the per-day load histogram built
 * from each task's working days, capacities with their default, and the overloads where load
 * exceeds capacity. Loads are keyed by position, the calendar day counted from the project start
 * date. With the Sunday 14.12.2025 start, Monday is 1 and weekend positions such as 6 and 7 are
 * skipped. Tests read loads through Histogramm::last and finden, and the booked positions in
 * stored order through positionen().
 */
#include <gtest/gtest.h>

#include <limits>

#include "controlling/ressourcen.h"
#include "core/fehler.h"
#include "core/netzplan.h"
#include "hilfen.h"

namespace {

// The sample project with its stored plan, calendar from Sunday 14.12.2025:
// working-day offset 0 is Monday 15.12.2025 at position 1.
Projekt beispiel_mit_plan() {
    Projekt p = beispiel_mit_ids();
    p.netzplan_werte = netzplan_berechnen(p);
    return p;
}

// A project of the given tasks only, no links, same calendar.
Projekt projekt_mit(std::vector<Vorgangssatz> vorgaenge) {
    Projekt p(QDate(2025, 12, 14));
    p.vorgaenge = std::move(vorgaenge);
    return p;
}

// Keeps the order in which the histogram stores the days, which is booking order and not sorted:
// see {8, 1} below.
std::vector<std::int64_t> positionen(const Ressourcenlast& r) {
    std::vector<std::int64_t> p;
    for (const auto& [position, last] : r.tage) p.push_back(position);
    return p;
}

}  // namespace

TEST(Ressourcen, BeispielprojektListeUndLast) {
    Projekt p = beispiel_mit_plan();
    // The name list is sorted alphabetically, while the histogram below keeps the order of first
    // booking.
    EXPECT_EQ(ressourcen_liste_ermitteln(p), (std::vector<std::string>{"PL", "Projektleitung", "Team"}));

    Histogramm h = ressourcen_histogramm_berechnen(p);
    ASSERT_EQ(h.ressourcen.size(), 3u);
    // Order of first booking: Initialisierung books PL and Team, Planung
    // Projektleitung; the milestones book nothing.
    EXPECT_EQ(h.ressourcen[0].ressource, "PL");
    EXPECT_EQ(h.ressourcen[1].ressource, "Team");
    EXPECT_EQ(h.ressourcen[2].ressource, "Projektleitung");
    // Team on every working day of the offsets 1 to 16, weekends left out.
    EXPECT_EQ(positionen(h.ressourcen[1]),
              (std::vector<std::int64_t>{2, 3, 4, 5, 8, 9, 10, 11, 12, 15, 16, 17, 18, 19, 22, 23}));
    // PL is booked on Initialisierung's four working days, positions 2 to 5, Tuesday to Friday.
    EXPECT_EQ(positionen(h.ressourcen[0]), (std::vector<std::int64_t>{2, 3, 4, 5}));
    EXPECT_EQ(positionen(h.ressourcen[2]), (std::vector<std::int64_t>{8, 9, 10, 11, 22, 23}));
    for (const Ressourcenlast& r : h.ressourcen)
        for (const auto& [position, last] : r.tage) EXPECT_EQ(last, 1) << r.ressource << position;
    // Every day carries load 1 against the default capacity 1.0, which is not an overload.
    EXPECT_TRUE(ressourcen_ueberlastungen_ermitteln(p).empty());
}

TEST(Ressourcen, UeberlastungNachKapazitaet) {
    struct Fall {
        std::vector<std::string> ressourcen;
        Json kapazitaet;  // null: no entry
        std::int64_t last;
        const char* kapazitaet_text;  // nullptr: no overload
    };
    const double unendlich = std::numeric_limits<double>::infinity();
    // A missing capacity, 1.0, text and infinity give no overload; 0.5, 0.0 and -1 do. A name with
    // a leading space joins Team, so two entries give load 2 against 1.0, while capacity 2.0 holds
    // the same load.
    const std::vector<Fall> faelle{
        {{"Team"}, nullptr, 1, nullptr},
        {{"Team"}, 1.0, 1, nullptr},
        {{"Team"}, 0.5, 1, "0.5"},
        {{"Team"}, 0.0, 1, "0.0"},
        {{"Team"}, -1, 1, "-1.0"},
        {{"Team"}, "kaputt", 1, nullptr},
        {{"Team"}, unendlich, 1, nullptr},
        {{"Team", " Team"}, nullptr, 2, "1.0"},
        {{"Team", "Team"}, 2.0, 2, nullptr},
    };
    for (const Fall& f : faelle) {
        // Offset 3 is Thursday 18.12.2025: two working days, Thursday and Friday.
        Projekt p = projekt_mit({neuer_vorgang("Bau", 3, 2, 0, f.ressourcen)});
        if (!f.kapazitaet.is_null()) p.ressourcen_kapazitaeten["Team"] = f.kapazitaet;
        Histogramm h = ressourcen_histogramm_berechnen(p);
        ASSERT_EQ(h.ressourcen.size(), 1u);
        // Positions 4 and 5 are Thursday and Friday; each entry of the resource list adds 1 per
        // day.
        EXPECT_EQ(h.last("Team", 4), f.last);
        EXPECT_EQ(h.last("Team", 5), f.last);

        std::vector<Ueberlastung> u = ressourcen_ueberlastungen_ermitteln(p);
        if (!f.kapazitaet_text) {
            EXPECT_TRUE(u.empty()) << f.kapazitaet.dump();
            continue;
        }
        ASSERT_EQ(u.size(), 2u) << f.kapazitaet.dump();
        EXPECT_EQ(u[0].ressource, "Team");
        EXPECT_EQ(u[0].datum, "18.12.2025");
        EXPECT_EQ(u[1].datum, "19.12.2025");
        EXPECT_EQ(u[0].last, static_cast<double>(f.last));
        // The overload reports the same capacity that the lookup function returns.
        EXPECT_EQ(u[0].kapazitaet, ressourcen_kapazitaet_fuer(p, "Team"));
    }
}

TEST(Ressourcen, NurArbeitstageWerdenBelegt) {
    // Five working days from Thursday 18.12.2025 (position 4).
    Projekt p = projekt_mit({neuer_vorgang("Bau", 3, 5, 0, {"Team"})});
    EXPECT_EQ(positionen(ressourcen_histogramm_berechnen(p).ressourcen.at(0)),
              (std::vector<std::int64_t>{4, 5, 8, 9, 10}));
    // A free day inside the span moves the end on and gets no booking.
    p.projektkalender_freie_tage = {"22.12.2025"};
    // First run: positions 4 and 5, the weekend 6 and 7, then 8 to 10. With 22.12.2025, position
    // 8, free, the fifth day moves to 11.
    EXPECT_EQ(positionen(ressourcen_histogramm_berechnen(p).ressourcen.at(0)),
              (std::vector<std::int64_t>{4, 5, 9, 10, 11}));
}

TEST(Ressourcen, UeberlastungenAufsteigendJeRessource) {
    // The later task in the list books the earlier days.
    Projekt p = projekt_mit({neuer_vorgang("Spaet", 5, 1, 0, {"Team", "Team"}),
                             neuer_vorgang("Frueh", 0, 1, 0, {"Zeta", "Team", "Team"})});
    Histogramm h = ressourcen_histogramm_berechnen(p);
    ASSERT_EQ(h.ressourcen.size(), 2u);
    EXPECT_EQ(h.ressourcen[0].ressource, "Team");
    // Spaet, first in the list, books position 8 before Frueh books 1; the overloads below still
    // come out by date.
    EXPECT_EQ(positionen(h.ressourcen[0]), (std::vector<std::int64_t>{8, 1}));
    std::vector<Ueberlastung> u = ressourcen_ueberlastungen_ermitteln(p);
    ASSERT_EQ(u.size(), 2u);
    EXPECT_EQ(u[0].datum, "15.12.2025");
    EXPECT_EQ(u[1].datum, "22.12.2025");
}

TEST(Ressourcen, NamenUndListe) {
    Projekt p = projekt_mit({neuer_vorgang("A", 0, 1, 0, {"Team ", "alpha"}),
                             neuer_vorgang("B", 0, 1, 0, {"Team", "team", "  "}),
                             neuer_vorgang("M", 0, 0, 0, {"Zeta"})});
    p.vorgaenge.push_back(Json{{"name", "ohne Liste"}, {"start", 0}, {"dauer", 1}});
    // Names are trimmed and stay case-sensitive, blanks are dropped, and a task without a list
    // adds none. The sort puts capitals before lowercase: Team, Zeta, alpha, team.
    EXPECT_EQ(ressourcen_liste_ermitteln(p), (std::vector<std::string>{"Team", "Zeta", "alpha", "team"}));
    Histogramm h = ressourcen_histogramm_berechnen(p);
    // 'Team ' from A and 'Team' from B add up to 2 on position 1.
    EXPECT_EQ(h.last("Team", 1), 2);
    EXPECT_EQ(h.last("team", 1), 1);
    // A resource named only by a milestone carries no load.
    EXPECT_EQ(h.finden("Zeta"), nullptr);
    EXPECT_EQ(h.ressourcen.size(), 3u);
}

TEST(Ressourcen, KapazitaetUndStandardwerte) {
    Projekt p = beispiel_mit_plan();
    p.ressourcen_kapazitaeten = Json{{"Alt", 0.5}, {"Team", 2}, {"PL", "0.75"}};
    // Capacities may be numbers or numeric strings; a missing or null entry means 1.0.
    EXPECT_EQ(ressourcen_kapazitaet_fuer(p, "Team"), 2.0);
    EXPECT_EQ(ressourcen_kapazitaet_fuer(p, "PL"), 0.75);
    EXPECT_EQ(ressourcen_kapazitaet_fuer(p, "Unbekannt"), 1.0);
    p.ressourcen_kapazitaeten["Leer"] = nullptr;
    EXPECT_EQ(ressourcen_kapazitaet_fuer(p, "Leer"), 1.0);

    // Initialising appends only the names missing from the map, here Projektleitung with 1.0.
    // Existing entries stay, even unused or null ones. A second call adds nothing, and the file is
    // not marked changed.
    ressourcen_kapazitaeten_initialisieren(p);
    EXPECT_EQ(p.ressourcen_kapazitaeten.dump(),
              R"({"Alt":0.5,"Team":2,"PL":"0.75","Leer":null,"Projektleitung":1.0})");
    ressourcen_kapazitaeten_initialisieren(p);
    EXPECT_EQ(p.ressourcen_kapazitaeten.size(), 5u);
    EXPECT_FALSE(p.datei_geaendert);
}

TEST(Ressourcen, OhneKalenderdatenKeineLast) {
    Projekt p = beispiel_mit_plan();
    for (auto& [tag, gearbeitet] : p.projektkalender_arbeitstage) gearbeitet = false;
    EXPECT_TRUE(ressourcen_histogramm_berechnen(p).ressourcen.empty());
    EXPECT_TRUE(ressourcen_ueberlastungen_ermitteln(p).empty());

    p = beispiel_mit_plan();
    // An impossible start date gives no load either, yet the name list, which needs no calendar,
    // still has three names.
    p.projektkalender_startdatum = "31.02.2025";
    EXPECT_TRUE(ressourcen_histogramm_berechnen(p).ressourcen.empty());
    EXPECT_EQ(ressourcen_liste_ermitteln(p).size(), 3u);
}

TEST(Ressourcen, FehlerhafteWerte) {
    // A start that does not convert ends the bookings of its task alone.
    Projekt p = projekt_mit({Json{{"name", "x"}, {"start", "abc"}, {"dauer", 2}, {"ressourcen", {"Team"}}},
                             neuer_vorgang("B", 0, 1, 0, {"Team"})});
    Histogramm h = ressourcen_histogramm_berechnen(p);
    ASSERT_EQ(h.ressourcen.size(), 1u);
    // Only B's day at position 1 is left.
    EXPECT_EQ(positionen(h.ressourcen[0]), (std::vector<std::int64_t>{1}));
    // A `dauer` that does not convert ends the whole computation.
    p.vorgaenge.push_back(Json{{"name", "y"}, {"start", 0}, {"dauer", "lang"}});
    EXPECT_THROW(ressourcen_histogramm_berechnen(p), Fehler);
}

TEST(Ressourcen, OhneVorgaengeAllesLeer) {
    Projekt p = projekt_mit({});
    EXPECT_TRUE(ressourcen_liste_ermitteln(p).empty());
    EXPECT_TRUE(ressourcen_histogramm_berechnen(p).ressourcen.empty());
    // With no tasks the capacity map stays empty.
    ressourcen_kapazitaeten_initialisieren(p);
    EXPECT_TRUE(p.ressourcen_kapazitaeten.empty());
}
