/*
 * Tests the milestone-trend helpers: the name and date pairs of a project's milestones, a JSON
 * snapshot of them with a timestamp, and the confirmation text that counts them. The first test
 * recomputes the plan before each extraction and checks that a snapshot keeps its dates once the
 * plan changes.
 */
#include <gtest/gtest.h>

#include "controlling/meilensteintrend.h"
#include "core/netzplan.h"
#include "hilfen.h"

TEST(Meilensteintrend, BeispielprojektMitPlan) {
    Projekt p = beispiel_mit_ids();
    p.netzplan_werte = netzplan_berechnen(p);
    Meilensteindaten daten = mta_meilenstein_daten_ermitteln(p);
    EXPECT_EQ(daten, (Meilensteindaten{{"Projektstart", "15.12.2025"}, {"Projektende", "07.01.2026"}}));

    Json snapshot = mta_snapshot_erzeugen(daten, "07.01.2026 10:15");
    EXPECT_EQ(snapshot.dump(),
              R"({"datum":"07.01.2026 10:15","meilensteine":{"Projektstart":"15.12.2025","Projektende":"07.01.2026"}})");
    EXPECT_EQ(mta_snapshot_bestaetigung("07.01.2026 10:15", daten.size()),
              "MTA-Snapshot wurde gespeichert.\n\nStichtag: 07.01.2026 10:15\nMeilensteine: 2\n\n"
              "Bitte Projektdatei speichern, um den Snapshot dauerhaft zu sichern.");

    // One working day later in the plan: the next working day's date.
    p.vorgaenge[5].setzen("dauer", 3);
    p.netzplan_werte = netzplan_berechnen(p);
    EXPECT_EQ(mta_meilenstein_daten_ermitteln(p).back().second, "08.01.2026");
    // The snapshot keeps the date it was made with; the recomputed plan does not reach it.
    EXPECT_EQ(snapshot["meilensteine"]["Projektende"], "07.01.2026");
}

TEST(Meilensteintrend, NamenUndDoppelte) {
    Projekt p(QDate(2025, 12, 14));
    p.vorgaenge = {neuer_vorgang(" Abnahme ", 0, 0, 0, {}), neuer_vorgang("   ", 1, 0, 0, {}),
                   neuer_vorgang("Bau", 1, 3, 0, {}), neuer_vorgang("Abnahme", 4, 0, 0, {}),
                   neuer_vorgang("Rueckwaerts", 2, -1, 0, {}), neuer_vorgang("Ziel", 2, 0, 0, {})};
    // Names are trimmed; the blank name and the tasks with durations 3 and -1 give no milestone.
    // The repeated Abnahme keeps its first place but takes the later date: offset 4 from Monday
    // 15.12.2025 is Friday 19.12.2025.
    EXPECT_EQ(mta_meilenstein_daten_ermitteln(p),
              (Meilensteindaten{{"Abnahme", "19.12.2025"}, {"Ziel", "17.12.2025"}}));
}

TEST(Meilensteintrend, OhneDatumKeineMeilensteine) {
    Projekt p = beispiel_mit_ids();
    for (auto& [tag, gearbeitet] : p.projektkalender_arbeitstage) gearbeitet = false;
    EXPECT_TRUE(mta_meilenstein_daten_ermitteln(p).empty());
    p = beispiel_mit_ids();
    // Removing the first and the last task leaves nothing, so the sample's only milestones are
    // those two.
    p.vorgaenge.erase(p.vorgaenge.begin());
    p.vorgaenge.pop_back();
    EXPECT_TRUE(mta_meilenstein_daten_ermitteln(p).empty());
}
