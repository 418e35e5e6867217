/*
 * Checks the Gantt figure built from a project: bars and diamonds on a day axis counted from the
 * project's calendar start, weekend bands, dependency elbows with arrows, critical-path colours,
 * network-plan boxes, baseline marks with their deviations, progress bars, the today line, and how
 * malformed projects either still draw or raise Fehler. The figure keeps all elements in one list
 * in drawing order, so the helpers pick them out by kind, edge colour or text prefix. The last
 * tests drive the menu commands on the main window through the MitTaktora fixture, whose dialog
 * stub records messages and answers file requests.
 */
#include <QApplication>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "charts/gantt.h"
#include "controlling/baseline.h"
#include "core/fehler.h"
#include "core/vorgang_abfragen.h"
#include "charts/figur_hilfen.h"
#include "hilfen.h"

namespace {

// Far before the chart's day axis: no today line.
const QDate heute_fern(2025, 12, 14);

// Task bars and diamonds have the black edge; baseline marks, progress bars
// and day bands have none or another.
std::vector<figur::Rechteck> aufgabenbalken(const figur::Figur& f) {
    // The edge is an optional string; rectangles without one compare unequal to "black" and drop
    // out, as do the grey-edged baseline bars and the edgeless progress bars.
    std::vector<figur::Rechteck> liste;
    for (const auto& r : alle<figur::Rechteck>(f))
        if (r.kante == "black") liste.push_back(r);
    return liste;
}
// The default "black" picks the task milestones; "#707070" picks the baseline diamonds instead.
std::vector<figur::Polygon> rauten(const figur::Figur& f, const std::string& kante = "black") {
    std::vector<figur::Polygon> liste;
    for (const auto& p : alle<figur::Polygon>(f))
        if (p.kante == kante) liste.push_back(p);
    return liste;
}
std::vector<figur::Text> texte_mit(const figur::Figur& f, const std::string& anfang) {
    std::vector<figur::Text> liste;
    // rfind from position 0 can only match at the start, so this is a prefix test; an empty prefix
    // would take every text.
    for (const auto& t : alle<figur::Text>(f))
        if (t.text.rfind(anfang, 0) == 0) liste.push_back(t);
    return liste;
}
// The elbow colours in drawing order, compared as a whole against per-case lists.
std::vector<std::string> linienfarben(const figur::Figur& f) {
    std::vector<std::string> farben;
    for (const auto& l : alle<figur::Linie>(f)) farben.push_back(l.farbe);
    return farben;
}

// The sample project with ids and the default chain, starting Monday 01.06.2026.
Projekt beispiel_juni() {
    Projekt p = beispiel_mit_ids();
    p.projektkalender_startdatum = "01.06.2026";
    return p;
}

// One task of id 1 from Monday 01.06.2026.
Projekt ein_vorgang(Vorgangssatz vorgang) {
    // The tasks are replaced and the dependencies cleared, so the chart holds only the given task
    // and draws no elbows.
    Projekt p = beispiel_mit_ids(false);
    p.projektkalender_startdatum = "01.06.2026";
    p.vorgaenge = {std::move(vorgang)};
    p.abhaengigkeiten.clear();
    return p;
}

}  // namespace

TEST(GanttFigur, BeispielprojektImJuni) {
    Projekt p = beispiel_juni();
    figur::Figur f = gantt_figur_erzeugen(p, heute_fern);
    // The project goes in as a non-const argument and holds network plan values after the call.
    EXPECT_FALSE(p.netzplan_werte.empty());

    std::vector<double> starts, laengen;
    for (const auto& r : aufgabenbalken(f)) {
        starts.push_back(r.x);
        laengen.push_back(r.breite);
        EXPECT_DOUBLE_EQ(r.hoehe, 0.3);
        EXPECT_EQ(r.fuellung, "#0078d4");
        EXPECT_DOUBLE_EQ(r.z, 1);
    }
    // Day 0 is Monday 01.06.2026 and bars count calendar days, so the 8-day bar from day 11
    // crosses the weekend days 12 and 13 and covers 6 working days.
    EXPECT_EQ(starts, (std::vector<double>{1, 3, 7, 11, 21}));
    EXPECT_EQ(laengen, (std::vector<double>{2, 2, 4, 8, 2}));
    auto rs = rauten(f);
    ASSERT_EQ(rs.size(), 2u);
    EXPECT_DOUBLE_EQ(rs[0].ecken[0].x, 0);
    // The end milestone sits at day 23, where the last bar (21 + 2) ends; its first corner is (23,
    // 5.75) and its second lies 0.45 to the right.
    EXPECT_DOUBLE_EQ(rs[1].ecken[0].x, 23);
    EXPECT_DOUBLE_EQ(rs[1].ecken[1].x, 23.45);
    EXPECT_DOUBLE_EQ(rs[1].ecken[0].y, 6 - 0.25);

    // At the 300 dpi set here these sizes come to 5298 x 2292 pixels.
    EXPECT_NEAR(f.breite_zoll, 17.66, 1e-9);
    EXPECT_NEAR(f.hoehe_zoll, 7.64, 1e-9);
    EXPECT_DOUBLE_EQ(f.dpi, 300);
    ASSERT_TRUE(f.raender);
    EXPECT_DOUBLE_EQ(f.raender->links, 0.18);
    EXPECT_DOUBLE_EQ(f.raender->rechts, 0.98);
    EXPECT_DOUBLE_EQ(f.raender->oben, 0.76);
    EXPECT_DOUBLE_EQ(f.raender->unten, 0.18);
    // 17 working days: the 23 calendar days up to the end milestone less the weekend days 5, 6,
    // 12, 13, 19 and 20.
    EXPECT_EQ(f.titel,
              "Projektplan als Gantt-Diagramm | Baseline-Vergleich | Dauer: 17 Arbeitstage | Start: 01.06.2026");
    EXPECT_DOUBLE_EQ(f.titel_abstand_pt, 30);

    // Day axis on top: 31 ticks from -3 to 27, weekends shaded.
    EXPECT_TRUE(f.x.oben);
    EXPECT_EQ(f.x.beschriftung, "Kalendertage mit Arbeitstagslogik gemäß Projektkalender");
    EXPECT_EQ(f.x.min, -3);
    EXPECT_EQ(f.x.max, 27);
    ASSERT_TRUE(f.x.ticks);
    // -3 to 27 inclusive is 31 ticks; index 3 is day 0, which carries its date under the weekday
    // while the following days show the weekday only.
    ASSERT_EQ(f.x.ticks->size(), 31u);
    EXPECT_DOUBLE_EQ(f.x.ticks->front().position, -3);
    EXPECT_EQ(f.x.ticks->front().text, "-3");
    EXPECT_EQ((*f.x.ticks)[3].text, "Mo\n01.06.");
    EXPECT_EQ((*f.x.ticks)[4].text, "Di");
    EXPECT_DOUBLE_EQ(f.x.ticks->back().position, 27);
    EXPECT_DOUBLE_EQ(f.x.tick_groesse_pt, 7);
    std::vector<double> schattiert;
    for (const auto& b : alle<figur::Band>(f)) {
        schattiert.push_back(b.von + 0.5);
        EXPECT_EQ(b.farbe, "#1f77b4");
        EXPECT_DOUBLE_EQ(b.alpha, 0.12);
        EXPECT_DOUBLE_EQ(b.z, 0);
    }
    // Each band starts half a day before its weekend day and so covers that day's whole cell; von
    // + 0.5 gives the day back.
    EXPECT_EQ(schattiert, (std::vector<double>{5, 6, 12, 13, 19, 20, 26, 27}));
    ASSERT_TRUE(f.x.gitter);
    EXPECT_EQ(f.x.gitter->stil, figur::Linienstil::Gestrichelt);
    EXPECT_DOUBLE_EQ(f.x.gitter->alpha, 0.7);
    EXPECT_FALSE(f.y.gitter);

    // Rows top down, labelled with the names.
    EXPECT_TRUE(f.y.umgekehrt);
    // Rows 0 to 6 with 0.7 of room above the first and 0.3 below the last; the reversed axis puts
    // row 0 at the top.
    EXPECT_EQ(f.y.min, -0.7);
    EXPECT_EQ(f.y.max, 7 - 0.3);
    ASSERT_TRUE(f.y.ticks);
    ASSERT_EQ(f.y.ticks->size(), 7u);
    EXPECT_EQ((*f.y.ticks)[4].text, "Durchführung");
    EXPECT_DOUBLE_EQ(f.y.tick_groesse_pt, 10);

    // The first two elbows and their arrows.
    auto linien = alle<figur::Linie>(f);
    auto pfeile = alle<figur::Pfeil>(f);
    ASSERT_EQ(linien.size(), 6u);
    ASSERT_EQ(pfeile.size(), 6u);
    auto punkte = [](const figur::Linie& l) {
        std::vector<std::pair<double, double>> v;
        for (const auto& pt : l.punkte) v.emplace_back(pt.x, pt.y);
        return v;
    };
    // The first elbow leaves the right corner of the start diamond at 0.45 and ends half a day
    // before the bar of row 1.
    EXPECT_EQ(punkte(linien[0]),
              (std::vector<std::pair<double, double>>{{0.45, 0}, {1.5, 0}, {1.5, 0.5}, {0.5, 0.5}, {0.5, 1}}));
    // Elbow 1 leaves the bar end at (3, 1), runs 0.5 right, drops half a row, runs back to 2.5,
    // half a day before the successor's start at 3, and drops into row 2; the arrow covers the
    // last half day to (3, 2).
    EXPECT_EQ(punkte(linien[1]),
              (std::vector<std::pair<double, double>>{{3, 1}, {3.5, 1}, {3.5, 1.5}, {2.5, 1.5}, {2.5, 2}}));
    EXPECT_DOUBLE_EQ(linien[0].linienbreite, 1);
    // The arrow starts where the elbow ends and points at the start of the bar in row 1.
    EXPECT_DOUBLE_EQ(pfeile[0].von.x, 0.5);
    EXPECT_DOUBLE_EQ(pfeile[0].nach.x, 1);
    EXPECT_DOUBLE_EQ(pfeile[0].nach.y, 1);
    EXPECT_DOUBLE_EQ(pfeile[1].nach.x, 3);
    EXPECT_DOUBLE_EQ(pfeile[1].nach.y, 2);

    // Resource texts right of the bars; no baseline, so no legend line.
    auto init = texte_mit(f, "PL, Team | 02.06.2026");
    ASSERT_EQ(init.size(), 1u);
    EXPECT_EQ(init[0].text, "PL, Team | 02.06.2026 - 03.06.2026");
    // 3.2 is the bar end 1 + 2 plus a gap of 0.2, and y sits 0.18 above the row line on the
    // reversed axis.
    EXPECT_DOUBLE_EQ(init[0].ort.x, 3.2);
    EXPECT_DOUBLE_EQ(init[0].ort.y, 1 - 0.18);
    EXPECT_DOUBLE_EQ(init[0].groesse_pt, 8);
    auto start = texte_mit(f, "Projektleitung | 01.06.2026");
    ASSERT_EQ(start.size(), 1u);
    // For the start milestone the 0.2 gap is measured from its right corner: 0 + 0.45 + 0.2 =
    // 0.65.
    EXPECT_DOUBLE_EQ(start[0].ort.x, 0.65);
    EXPECT_TRUE(texte_mit(f, "Baseline:").empty());
    // Projektstart is done, but a milestone shows no progress.
    EXPECT_TRUE(texte_mit(f, "100%").empty());
    EXPECT_TRUE(alle<figur::SenkrechteLinie>(f).empty());

    // A task without resources shows no text and no dates; the switch hides all.
    p.vorgaenge[4].setzen("ressourcen", Json::array());
    EXPECT_EQ(texte_mit(gantt_figur_erzeugen(p, heute_fern), "Team | ").size(), 0u);
    EXPECT_EQ(texte_mit(gantt_figur_erzeugen(p, heute_fern), "Projektleitung, Team | ").size(), 2u);
    p.ressourcen_anzeigen = false;
    EXPECT_TRUE(texte_mit(gantt_figur_erzeugen(p, heute_fern), "Projektleitung").empty());

    // Starting on the 15th: position 0 carries its date, the next date
    // stands on the 1st of the following month.
    p.projektkalender_startdatum = "15.06.2026";
    f = gantt_figur_erzeugen(p, heute_fern);
    // 15.06. plus 16 days is 01.07., a Wednesday, so it gets a date; 30.06., the day before, shows
    // its weekday alone.
    EXPECT_EQ((*f.x.ticks)[3].text, "Mo\n15.06.");
    EXPECT_EQ((*f.x.ticks)[3 + 16].text, "Mi\n01.07.");
    EXPECT_EQ((*f.x.ticks)[3 + 15].text, "Di");
}

TEST(GanttFigur, KritischerPfadPfeileUndZyklus) {
    const std::string r = "red", s = "black";
    struct Fall {
        const char* name;
        bool kritisch, pfeile, zyklus;
        std::vector<std::string> linien;
        std::string rote_zeilen;  // per row: 1 = red
    };
    // Seven rows: start milestone, five bars, end milestone. With the critical path on, every
    // elbow but the first and every row but the start milestone turn red; the cycle adds a seventh
    // elbow, leaves all colours black and names the failure in the title.
    const std::vector<Fall> faelle{
        {"aus", false, true, false, {s, s, s, s, s, s}, "0000000"},
        {"an", true, true, false, {s, r, r, r, r, r}, "0111111"},
        {"ohne Pfeile", true, false, false, {}, "0111111"},
        {"Zyklus", true, true, true, {s, s, s, s, s, s, s}, "0000000"},
    };
    for (const Fall& fall : faelle) {
        Projekt p = beispiel_juni();
        p.kritischer_pfad_anzeigen = fall.kritisch;
        p.pfeile_anzeigen = fall.pfeile;
        if (fall.zyklus) p.abhaengigkeiten.push_back(neue_abhaengigkeit(7, 1));
        figur::Figur f = gantt_figur_erzeugen(p, heute_fern);
        EXPECT_EQ(linienfarben(f), fall.linien) << fall.name;
        // Each elbow has one arrow, drawn in the elbow's colour, so both lists must match the same
        // expectation.
        std::vector<std::string> pfeilfarben;
        for (const auto& pf : alle<figur::Pfeil>(f)) pfeilfarben.push_back(pf.farbe);
        EXPECT_EQ(pfeilfarben, fall.linien) << fall.name;
        auto rs = rauten(f);
        auto bs = aufgabenbalken(f);
        ASSERT_EQ(rs.size(), 2u);
        // Builds the row string in row order: start diamond, the bars top down, end diamond.
        std::string rot(rs[0].fuellung == "red" ? "1" : "0");
        for (const auto& b : bs) rot += b.fuellung == "red" ? "1" : "0";
        rot += rs[1].fuellung == "red" ? "1" : "0";
        EXPECT_EQ(rot, fall.rote_zeilen) << fall.name;
        EXPECT_EQ(f.titel.find("Netzplanrechnung nicht möglich") != std::string::npos, fall.zyklus) << fall.name;
    }
}

TEST(GanttFigur, NetzplanwerteImDiagramm) {
    Projekt p = beispiel_juni();
    p.netzplanwerte_anzeigen = true;
    figur::Figur f = gantt_figur_erzeugen(p, heute_fern);
    auto boxen = texte_mit(f, "FAZ ");
    ASSERT_EQ(boxen.size(), 7u);
    const figur::Text& planung = boxen[3];
    // boxen[3] belongs to row 3, whose bar starts at day 7; the right-aligned box ends 0.15 left
    // of it and hangs from 0.34 below the row line.
    EXPECT_EQ(planung.text, "FAZ 5 | FEZ 9 | FP 0\nSAZ 5 | SEZ 9 | GP 0");
    EXPECT_DOUBLE_EQ(planung.ort.x, 7 - 0.15);
    EXPECT_DOUBLE_EQ(planung.ort.y, 3 + 0.34);
    EXPECT_EQ(planung.farbe, "#008000");
    EXPECT_EQ(planung.h, figur::HAusrichtung::Rechts);
    EXPECT_EQ(planung.v, figur::VAusrichtung::Oben);
    EXPECT_DOUBLE_EQ(planung.groesse_pt, 6);
    ASSERT_TRUE(planung.box);
    EXPECT_EQ(planung.box->kante, "#008000");

    p.kritischer_pfad_anzeigen = true;
    // On the critical path the box text turns dark red instead of green.
    EXPECT_EQ(texte_mit(gantt_figur_erzeugen(p, heute_fern), "FAZ 5 ")[0].farbe, "#b00000");

    // No box for a task without id, none at all after a cycle.
    p.vorgaenge[3].erase("id");
    // Row 3 loses its id and with it its box, leaving 6 of 7.
    EXPECT_EQ(texte_mit(gantt_figur_erzeugen(p, heute_fern), "FAZ ").size(), 6u);
    p.abhaengigkeiten.push_back(neue_abhaengigkeit(3, 1));
    EXPECT_TRUE(texte_mit(gantt_figur_erzeugen(p, heute_fern), "FAZ ").empty());
}

TEST(GanttFigur, BaselineMarkenUndAbweichungen) {
    Projekt p = beispiel_mit_ids(false);
    p.projektkalender_startdatum = "01.06.2026";
    // M has duration 0 and is drawn as a diamond; the other six have bars.
    p.vorgaenge = {vorgang_mit_id(1, "A", 0, 2), vorgang_mit_id(2, "B", 0, 2), vorgang_mit_id(3, "C", 0, 2),
                   vorgang_mit_id(4, "D", 0, 2), vorgang_mit_id(5, "E", 0, 4), vorgang_mit_id(6, "F", 4, 1),
                   vorgang_mit_id(7, "M", 2, 0)};
    p.abhaengigkeiten.clear();
    baseline_neu_setzen(p, "01.06.2026 08:00");

    // Right after the save every baseline bar lies under its task bar.
    figur::Figur f = gantt_figur_erzeugen(p, heute_fern);
    auto balken = aufgabenbalken(f);
    std::vector<figur::Rechteck> grau;
    for (const auto& r : alle<figur::Rechteck>(f))
        if (r.fuellung == "#b0b0b0") grau.push_back(r);
    // Six grey bars for the six tasks with a duration; M gets a grey diamond instead.
    ASSERT_EQ(grau.size(), 6u);
    for (std::size_t i = 0; i < grau.size(); ++i) {
        EXPECT_DOUBLE_EQ(grau[i].x, balken[i].x);
        EXPECT_DOUBLE_EQ(grau[i].breite, balken[i].breite);
        // Each grey strip runs from row + 0.19 to row + 0.33 and shares its task bar's x and width
        // right after the save.
        EXPECT_DOUBLE_EQ(grau[i].y, static_cast<double>(i) + 0.19);
        EXPECT_DOUBLE_EQ(grau[i].hoehe, 0.14);
        EXPECT_EQ(grau[i].kante, "#707070");
        EXPECT_DOUBLE_EQ(grau[i].linienbreite, 0.8);
        EXPECT_DOUBLE_EQ(grau[i].z, 2);
    }
    auto grau_raute = rauten(f, "#707070");
    ASSERT_EQ(grau_raute.size(), 1u);
    // M starts at day 2, so the second corner of its grey diamond lies 0.24 to the right, at y
    // 6.26 in row 6.
    EXPECT_DOUBLE_EQ(grau_raute[0].ecken[1].x, 2 + 0.24);
    EXPECT_DOUBLE_EQ(grau_raute[0].ecken[1].y, 6.26);
    EXPECT_TRUE(texte_mit(f, "BL ").empty());
    auto legende = texte_mit(f, "Baseline: grau");
    ASSERT_EQ(legende.size(), 1u);
    EXPECT_EQ(legende[0].bezug, figur::Bezug::Achsen);
    EXPECT_DOUBLE_EQ(legende[0].ort.x, 0.01);
    // The legend line is placed in axes fractions, with y = -0.14 outside the axes rectangle.
    EXPECT_DOUBLE_EQ(legende[0].ort.y, -0.14);
    EXPECT_EQ(legende[0].v, figur::VAusrichtung::Oben);

    // End deviations +1, +2, +3, -1; E moves its start but not its end; F
    // moves from Friday to Monday.
    p.vorgaenge[0].setzen("dauer", 3);
    p.vorgaenge[1].setzen("dauer", 4);
    p.vorgaenge[2].setzen("dauer", 5);
    p.vorgaenge[3].setzen("dauer", 1);
    p.vorgaenge[4].setzen("start", 2);
    p.vorgaenge[4].setzen("dauer", 2);
    p.vorgaenge[5].setzen("start", 5);
    f = gantt_figur_erzeugen(p, heute_fern);
    struct Marke {
        std::string text, farbe;
        double x, y;
    };
    // Each mark stands at the middle of the new bar, 0.36 above the row line: A now spans 0..3,
    // giving x 1.5, and F spans 7..8, giving 7.5. +1 and +2 are yellow, +3 red, -1 green.
    std::vector<Marke> erwartet{{"BL +1", "#ffcc00", 1.5, -0.36},
                                {"BL +2", "#ffcc00", 2, 1 - 0.36},
                                {"BL +3", "#d62728", 2.5, 2 - 0.36},
                                {"BL -1", "#2ca02c", 0.5, 3 - 0.36},
                                {"BL +1", "#ffcc00", 7.5, 5 - 0.36}};
    auto marken = texte_mit(f, "BL ");
    ASSERT_EQ(marken.size(), erwartet.size());
    for (std::size_t k = 0; k < marken.size(); ++k) {
        EXPECT_EQ(marken[k].text, erwartet[k].text);
        EXPECT_EQ(marken[k].farbe, erwartet[k].farbe) << erwartet[k].text;
        EXPECT_DOUBLE_EQ(marken[k].ort.x, erwartet[k].x) << erwartet[k].text;
        EXPECT_DOUBLE_EQ(marken[k].ort.y, erwartet[k].y) << erwartet[k].text;
        EXPECT_DOUBLE_EQ(marken[k].z, 20);
        ASSERT_TRUE(marken[k].box);
        EXPECT_EQ(marken[k].box->kante, erwartet[k].farbe);
    }
    // F's baseline bar starts three calendar days before its task bar.
    std::vector<double> grau_x;
    for (const auto& r : alle<figur::Rechteck>(f))
        if (r.fuellung == "#b0b0b0") grau_x.push_back(r.x);
    EXPECT_DOUBLE_EQ(grau_x[5], 4);
    EXPECT_DOUBLE_EQ(aufgabenbalken(f)[5].x, 7);

    // Switched off: no marks, no markers, no legend line.
    p.baseline_anzeigen = false;
    f = gantt_figur_erzeugen(p, heute_fern);
    EXPECT_TRUE(texte_mit(f, "BL ").empty());
    EXPECT_TRUE(texte_mit(f, "Baseline:").empty());
    EXPECT_TRUE(rauten(f, "#707070").empty());
}

TEST(GanttFigur, FortschrittBereichUndHeute) {
    struct Fortschritt {
        Json wert;
        std::int64_t dauer;
        const char* text;  // nullptr: no progress
        double breite;
    };
    // 50 % of a 2-day bar gives width 1 and 250 is capped at 100 %; negative values, text, numeric
    // text, a missing field and a zero-day task draw no progress at all.
    const std::vector<Fortschritt> fortschritte{
        {50, 2, "50%", 1.0}, {250, 2, "100%", 2.0}, {-5, 2, nullptr, 0}, {"abc", 2, nullptr, 0},
        {"50.5", 2, nullptr, 0}, {nullptr, 2, nullptr, 0}, {100, 0, nullptr, 0},
    };
    for (const Fortschritt& fall : fortschritte) {
        Vorgangssatz v = vorgang_mit_id(1, "A", 0, fall.dauer);
        if (fall.wert.is_null()) v.erase("fertigstellung");
        else v.setzen("fertigstellung", fall.wert);
        Projekt p = ein_vorgang(v);
        figur::Figur f = gantt_figur_erzeugen(p, heute_fern);
        std::vector<figur::Rechteck> fortschritt;
        // The dark fill tells progress bars apart from task bars.
        for (const auto& r : alle<figur::Rechteck>(f))
            if (r.fuellung == "#003f7f") fortschritt.push_back(r);
        std::vector<figur::Text> prozent;
        for (const auto& t : alle<figur::Text>(f))
            if (!t.text.empty() && t.text.back() == '%') prozent.push_back(t);
        if (!fall.text) {
            EXPECT_TRUE(fortschritt.empty()) << fall.wert.dump();
            EXPECT_TRUE(prozent.empty()) << fall.wert.dump();
            continue;
        }
        ASSERT_EQ(fortschritt.size(), 1u) << fall.wert.dump();
        EXPECT_DOUBLE_EQ(fortschritt[0].breite, fall.breite);
        EXPECT_DOUBLE_EQ(fortschritt[0].hoehe, 0.14);
        EXPECT_FALSE(fortschritt[0].kante);
        EXPECT_DOUBLE_EQ(fortschritt[0].z, 5);
        ASSERT_EQ(prozent.size(), 1u);
        EXPECT_EQ(prozent[0].text, fall.text);
        // The bar starts at day 0, so the label sits 0.08 right of the progress end.
        EXPECT_DOUBLE_EQ(prozent[0].ort.x, fall.breite + 0.08);
        EXPECT_TRUE(prozent[0].fett);
        EXPECT_DOUBLE_EQ(prozent[0].z, 6);
    }

    // The room right of the bars follows the longest resource text; the tick
    // labels shrink beyond 35.
    struct Bereich {
        std::size_t zeichen;
        double x_max;
        double tick_pt;
    };
    // The tick count is x_max + 4 because the axis runs from -3 to x_max inclusive: 35 gives 39
    // ticks. Past 35 the tick labels drop from 7 to 6 pt.
    for (const Bereich& fall : std::vector<Bereich>{{11, 3, 7}, {40, 8, 7}, {189, 35, 7}, {195, 36, 6}, {200, 37, 6}}) {
        Projekt p = ein_vorgang(vorgang_mit_id(1, "A", 0, 1, {std::string(fall.zeichen, 'x')}));
        p.ressourcen_anzeigen = false;  // counts all the same
        figur::Figur f = gantt_figur_erzeugen(p, heute_fern);
        EXPECT_EQ(f.x.max, fall.x_max) << fall.zeichen;
        EXPECT_DOUBLE_EQ(f.x.tick_groesse_pt, fall.tick_pt) << fall.zeichen;
        EXPECT_EQ(f.x.ticks->size(), static_cast<std::size_t>(fall.x_max) + 4) << fall.zeichen;
    }
    // Characters, not bytes: 11 umlauts still add 2.
    Projekt umlaute = ein_vorgang(vorgang_mit_id(1, "A", 0, 1, {"ÄÄÄÄÄÄÄÄÄÄÄ"}));
    EXPECT_EQ(gantt_figur_erzeugen(umlaute, heute_fern).x.max, 3);

    // The today line within -3 .. 27 of the sample project.
    struct Heute {
        QDate datum;
        bool linie;
    };
    // 29.05. is day -3 and 28.06. day 27, the two ends of the axis; one day further out on either
    // side draws no line.
    for (const Heute& fall : std::vector<Heute>{{QDate(2026, 6, 3), true},
                                                {QDate(2026, 5, 29), true},
                                                {QDate(2026, 5, 28), false},
                                                {QDate(2026, 6, 28), true},
                                                {QDate(2026, 6, 29), false}}) {
        Projekt p = beispiel_juni();
        figur::Figur f = gantt_figur_erzeugen(p, fall.datum);
        auto linien = alle<figur::SenkrechteLinie>(f);
        auto label = texte_mit(f, "Heute");
        ASSERT_EQ(linien.size(), fall.linie ? 1u : 0u) << fall.datum.toString().toStdString();
        ASSERT_EQ(label.size(), linien.size());
        if (!fall.linie) continue;
        const double x = static_cast<double>(QDate(2026, 6, 1).daysTo(fall.datum));
        EXPECT_DOUBLE_EQ(linien[0].x, x);
        EXPECT_EQ(linien[0].farbe, "red");
        EXPECT_EQ(linien[0].stil, figur::Linienstil::Gestrichelt);
        EXPECT_DOUBLE_EQ(linien[0].linienbreite, 1.8);
        EXPECT_DOUBLE_EQ(linien[0].z, 5);
        EXPECT_EQ(label[0].bezug, figur::Bezug::XDatenYAchsen);
        // The label's x is in data and its y in axes fractions; right-aligned, it ends 0.12 left
        // of the line near the top.
        EXPECT_DOUBLE_EQ(label[0].ort.x, x - 0.12);
        EXPECT_DOUBLE_EQ(label[0].ort.y, 0.96);
        EXPECT_EQ(label[0].h, figur::HAusrichtung::Rechts);
        EXPECT_DOUBLE_EQ(label[0].z, 6);
    }
}

TEST(GanttFigur, UnsaubereEingabenStuerzenNicht) {
    struct Fall {
        const char* name;
        std::function<void(Projekt&)> aendern;
        std::size_t linien;       // elbows drawn
        std::size_t grau;         // baseline marks drawn
        const char* fehler;       // nullptr: draws
    };
    const std::vector<Fall> faelle{
        // The baseline was saved under the ids, so nothing matches any more.
        {"ohne Ids", [](Projekt& p) { for (Vorgangssatz& v : p.vorgaenge) v.erase("id"); }, 0, 0, nullptr},
        {"fehlende Vorgänge",
         [](Projekt& p) {
             // Dependencies to ids 99 and 98 and one with a non-numeric id are skipped: the six
             // elbows and all seven baseline marks stay.
             p.abhaengigkeiten.push_back(neue_abhaengigkeit(1, 99));
             p.abhaengigkeiten.push_back(neue_abhaengigkeit(98, 2));
             p.abhaengigkeiten.push_back(Json{{"vorgaenger_id", "x"}, {"nachfolger_id", 2}});
         },
         6, 7, nullptr},
        {"Zyklus", [](Projekt& p) { p.abhaengigkeiten.push_back(neue_abhaengigkeit(5, 2)); }, 7, 7, nullptr},
        {"Baseline unlesbar",
         [](Projekt& p) {
             // Four unreadable baseline entries lose their marks, leaving three of seven.
             p.baseline["vorgaenge"]["id:4"]["dauer"] = "abc";
             p.baseline["vorgaenge"]["id:5"]["effektiver_start"] = nullptr;
             p.baseline["vorgaenge"]["id:6"] = 5;
             p.baseline["vorgaenge"]["id:7"] = Json::object();
         },
         6, 3, nullptr},
        {"lange Ressourcen",
         [](Projekt& p) { p.vorgaenge[2].setzen("ressourcen", Json::array({std::string(200, 'R'), "<b>&amp;</b>"})); },
         6, 7, nullptr},
        {"Start weit hinten", [](Projekt& p) { p.vorgaenge[1].setzen("start", 1000000000000LL); }, 0, 0,
         "Das Gantt-Diagramm kann höchstens 36600 Kalendertage darstellen."},
        {"ohne Namen", [](Projekt& p) { p.vorgaenge[2].erase("name"); }, 0, 0,
         "Dem Vorgang Nr. 3 fehlt das Feld 'name'."},
        {"Dauer unlesbar", [](Projekt& p) { p.vorgaenge[2].setzen("dauer", "zwei"); }, 0, 0, ""},
    };
    for (const Fall& fall : faelle) {
        Projekt p = beispiel_juni();
        baseline_neu_setzen(p, "01.06.2026 08:00");
        fall.aendern(p);
        // An empty expected text accepts any Fehler; an exception of another type leaves the try
        // and fails the test.
        if (fall.fehler) {
            try {
                gantt_figur_erzeugen(p, heute_fern);
                ADD_FAILURE() << fall.name << ": kein Fehler";
            } catch (const Fehler& e) {
                if (*fall.fehler) {
                    EXPECT_EQ(std::string(e.what()), fall.fehler) << fall.name;
                }
            }
            continue;
        }
        figur::Figur f = gantt_figur_erzeugen(p, heute_fern);
        // Every drawn case keeps all seven rows, each with one bar or diamond.
        EXPECT_EQ(f.y.ticks->size(), 7u) << fall.name;
        EXPECT_EQ(aufgabenbalken(f).size() + rauten(f).size(), 7u) << fall.name;
        EXPECT_EQ(alle<figur::Linie>(f).size(), fall.linien) << fall.name;
        // Grey diamonds and grey-filled bars together count the baseline marks.
        std::size_t grau = rauten(f, "#707070").size();
        for (const auto& r : alle<figur::Rechteck>(f)) grau += r.fuellung == "#b0b0b0";
        EXPECT_EQ(grau, fall.grau) << fall.name;
    }
}

// The commands, on the real main window.
using Ganttbefehle = MitTaktora;

// With no tasks both commands stop at the warning, before any file request or window.
TEST_F(Ganttbefehle, OhneVorgaengeNurHinweis) {
    app->projekt.vorgaenge.clear();
    menue("diagramm_anzeigen");
    menue("diagramm_speichern");
    ASSERT_EQ(dialoge.meldungen.size(), 2u);
    for (const Meldung& m : dialoge.meldungen) {
        EXPECT_EQ(m.art, "warnung");
        EXPECT_EQ(m.titel, "Hinweis");
        EXPECT_EQ(m.text, "Keine Vorgänge vorhanden.");
    }
    // With a path the guard writes nothing either.
    app->plot_gantt(false, pfad("leer.png"));
    EXPECT_FALSE(QFile::exists(pfad("leer.png")));
    EXPECT_EQ(diagrammfenster(app.get()).size(), 0u);
}

TEST_F(Ganttbefehle, SpeichernAbbrechenUndFehler) {
    // Cancelled: the dialog only.
    dialoge.datei(std::nullopt);
    menue("diagramm_speichern");
    ASSERT_EQ(dialoge.meldungen.size(), 1u);
    // The file request itself is recorded as a message of kind "speichern", with its details in
    // dateianfragen.
    EXPECT_EQ(dialoge.meldungen[0].art, "speichern");
    ASSERT_EQ(dialoge.dateianfragen.size(), 1u);
    const Dateianfrage& anfrage = dialoge.dateianfragen[0];
    EXPECT_EQ(anfrage.titel, "Gantt-Diagramm als PNG speichern");
    ASSERT_EQ(anfrage.typen.size(), 1u);
    EXPECT_EQ(anfrage.typen[0].name, "PNG-Dateien");
    EXPECT_EQ(anfrage.typen[0].muster, "*.png");
    EXPECT_EQ(anfrage.standard_endung, ".png");
    EXPECT_EQ(anfrage.anfangsname, "gantt_diagramm.png");

    // A folder that does not exist: the error, never the success message.
    dialoge.datei(pfad("fehlt/gantt.png"));
    menue("diagramm_speichern");
    EXPECT_TRUE(dialoge.nur("info").empty());
    ASSERT_EQ(dialoge.nur("fehler").size(), 1u);
    EXPECT_EQ(dialoge.letzte().titel, "Fehler");
    EXPECT_EQ(dialoge.letzte().text.rfind("PNG-Export fehlgeschlagen:\n", 0), 0u) << dialoge.letzte().text;
    EXPECT_GT(dialoge.letzte().text.size(), std::string("PNG-Export fehlgeschlagen:\n").size());
    // The report's call sees the failure as an error.
    EXPECT_THROW(app->plot_gantt(false, pfad("fehlt/bericht.png")), std::exception);
}

TEST_F(Ganttbefehle, SpeichernSchreibtPng) {
    // Success: a 300 dpi PNG of the figure's size.
    dialoge.datei(pfad("gantt.png"));
    menue("diagramm_speichern");
    EXPECT_EQ(dialoge.letzte().art, "info");
    EXPECT_EQ(dialoge.letzte().titel, "Erfolg");
    EXPECT_EQ(dialoge.letzte().text, "Diagramm wurde als PNG gespeichert.");
    Projekt kopie = app->projekt;
    // Rebuilds the drawn figure from a copy of the project and the dialogs' today date to get the
    // expected size.
    figur::Figur f = gantt_figur_erzeugen(kopie, dialoge.heute());
    QImage bild(pfad("gantt.png"));
    ASSERT_FALSE(bild.isNull());
    // floor(W*300) x floor(H*300) of the decimal sizes: 2400 + 126 E by
    // 2040 + 36 n here, whole numbers that the binary product may miss by a
    // hair.
    EXPECT_EQ(bild.width(), static_cast<int>(std::floor(f.breite_zoll * 300 + 1e-9)));
    EXPECT_EQ(bild.height(), static_cast<int>(std::floor(f.hoehe_zoll * 300 + 1e-9)));
    // Saving opens no chart window.
    EXPECT_EQ(diagrammfenster(app.get()).size(), 0u);
}

TEST_F(Ganttbefehle, AnzeigenOeffnetJeweilsEinFensterMehr) {
    menue("diagramm_anzeigen");
    EXPECT_EQ(diagrammfenster(app.get()).size(), 1u);
    // Showing the chart leaves network plan values in the project.
    EXPECT_FALSE(app->projekt.netzplan_werte.empty());
    menue("diagramm_anzeigen");
    EXPECT_EQ(diagrammfenster(app.get()).size(), 2u);
    EXPECT_TRUE(dialoge.meldungen.empty());

    // A drawing error ends the command in the guard: no window, no message.
    app->projekt.vorgaenge[0].setzen("dauer", "zwei");
    menue("diagramm_anzeigen");
    EXPECT_EQ(diagrammfenster(app.get()).size(), 2u);
    EXPECT_TRUE(dialoge.meldungen.empty());
}
