#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "charts/ressourcen_histogramm.h"
#include "controlling/ressourcen.h"
#include "core/fehler.h"
#include "core/projekt.h"
#include "core/vorgangstermine.h"
#include "charts/figur_hilfen.h"
#include "hilfen.h"

namespace {

// Tasks without id (placed at their entered start), calendar Monday to
// Friday from Monday 01.06.2026: working-day offsets 0..4 are positions 0..4,
// offset 5 is Monday 08.06. at position 7.
Projekt projekt_ab(const std::string& startdatum, std::vector<Vorgangssatz> vorgaenge) {
    Projekt p(QDate(2026, 6, 1));
    p.projektkalender_startdatum = startdatum;
    p.vorgaenge = std::move(vorgaenge);
    return p;
}

figur::Figur zeichnen(Projekt& p) {
    Histogrammbild bild = ressourcen_histogramm_zeichnen(p);
    EXPECT_TRUE(bild.figur.has_value()) << bild.hinweis;
    return bild.figur.value_or(figur::Figur{});
}

// A figure of the given loads over a project without tasks.
figur::Figur zeichnen(std::vector<Ressourcenlast> lasten) {
    Projekt p = projekt_ab("01.06.2026", {});
    Histogramm h;
    h.ressourcen = std::move(lasten);
    const Terminrechner termine(p);
    return ressourcen_histogramm_zeichnen(p, h, termine).figur.value();
}

// One load cell as read from the figure: box and centred number.
struct Zelle {
    double x, y, hoehe;
    std::string fuellung;
    double linienbreite;
    std::string text, textfarbe;
    bool fett;

    bool operator==(const Zelle&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Zelle& z) {
    return os << "(" << z.x << ", " << z.y << ", " << z.hoehe << ", " << z.fuellung << ", " << z.linienbreite
              << ", " << z.text << ", " << z.textfarbe << ", " << z.fett << ")";
}

// The cells in figure order; each box is followed by its number.
std::vector<Zelle> zellen(const figur::Figur& f) {
    std::vector<Zelle> ergebnis;
    for (std::size_t i = 0; i < f.elemente.size(); ++i) {
        const auto* r = std::get_if<figur::Rechteck>(&f.elemente[i]);
        if (!r) continue;
        EXPECT_DOUBLE_EQ(r->breite, 0.8);
        EXPECT_EQ(r->kante, "black");
        const auto& t = std::get<figur::Text>(f.elemente.at(i + 1));
        EXPECT_DOUBLE_EQ(t.ort.x, r->x + 0.4);
        EXPECT_DOUBLE_EQ(t.ort.y, r->y + r->hoehe / 2);
        EXPECT_EQ(t.h, figur::HAusrichtung::Mitte);
        EXPECT_EQ(t.v, figur::VAusrichtung::Mitte);
        EXPECT_EQ(t.groesse_pt, 8);
        ergebnis.push_back({t.ort.x, t.ort.y, r->hoehe, r->fuellung, r->linienbreite, t.text, t.farbe, t.fett});
    }
    return ergebnis;
}

std::vector<std::string> texte(const std::vector<figur::Tick>& ticks) {
    std::vector<std::string> t;
    for (const figur::Tick& tick : ticks) t.push_back(tick.text);
    return t;
}

std::vector<Ressourcenlast> ressourcen(std::size_t anzahl) {
    std::vector<Ressourcenlast> r;
    for (std::size_t i = 0; i < anzahl; ++i) r.push_back({"R" + std::to_string(i), {{0, 1}}});
    return r;
}

}  // namespace

TEST(RessourcenHistogramm, ZellenKapazitaetenUndAchsen) {
    // Team within capacity, Anna with 2 bookings on capacity 1.5 and Bert with
    // 1 on 0.5 overloaded; milestones at offsets 0 and 6 widen the columns to
    // positions 0..8; PL is named only by a milestone.
    Projekt p = projekt_ab("01.06.2026", {
                                             neuer_vorgang("Start", 0, 0, 0, {"PL"}),
                                             neuer_vorgang("T1", 1, 1, 0, {"Team"}),
                                             neuer_vorgang("A1", 2, 1, 0, {"Anna"}),
                                             neuer_vorgang("A2", 2, 1, 0, {" Anna "}),
                                             neuer_vorgang("B1", 3, 1, 0, {"Bert"}),
                                             neuer_vorgang("Ohne", 4, 1, 0, {}),
                                             neuer_vorgang("Ende", 6, 0, 0, {}),
                                         });
    p.ressourcen_kapazitaeten = Json{{"Anna", 1.5}, {"Bert", "0.5"}};
    const figur::Figur f = zeichnen(p);

    const std::string blau = "#1f77b4", rot = "#ff4d4d", grau = "#b0b0b0";
    EXPECT_EQ(zellen(f), (std::vector<Zelle>{
                             {2, 0, 0.55, rot, 1.2, "2", "white", true},     // Anna
                             {3, 1, 0.55, rot, 1.2, "1", "white", true},     // Bert
                             {1, 2, 0.55, blau, 0.8, "1", "black", false},   // Team
                             {1, 3, 0.65, grau, 1.0, "1", "black", true},    // Summe
                             {2, 3, 0.65, grau, 1.0, "2", "black", true},
                             {3, 3, 0.65, grau, 1.0, "1", "black", true},
                         }));

    // Capacity labels after the last column; the missing defaults were added
    // in the order of the resource list without marking the project changed.
    std::vector<std::string> kapa;
    for (const figur::Text& t : alle<figur::Text>(f)) {
        if (t.text.rfind("Kapa: ", 0) != 0) continue;
        kapa.push_back(t.text);
        EXPECT_DOUBLE_EQ(t.ort.x, 8 + 1.6);
        EXPECT_EQ(t.h, figur::HAusrichtung::Links);
        EXPECT_EQ(t.v, figur::VAusrichtung::Mitte);
    }
    EXPECT_EQ(kapa, (std::vector<std::string>{"Kapa: 1.5", "Kapa: 0.5", "Kapa: 1.0"}));
    EXPECT_EQ(p.ressourcen_kapazitaeten, (Json{{"Anna", 1.5}, {"Bert", "0.5"}, {"PL", 1.0}, {"Team", 1.0}}));
    EXPECT_FALSE(p.datei_geaendert);

    // Day axis: Monday the 1st carries its date, the weekend is shaded.
    ASSERT_TRUE(f.x.ticks);
    EXPECT_EQ(texte(*f.x.ticks),
              (std::vector<std::string>{"Mo\n01.06.", "Di", "Mi", "Do", "Fr", "Sa", "So", "Mo", "Di"}));
    EXPECT_EQ(f.x.ticks->front().position, 0);
    std::vector<double> schattiert;
    for (const figur::Band& b : alle<figur::Band>(f)) {
        schattiert.push_back((b.von + b.bis) / 2);
        EXPECT_DOUBLE_EQ(b.bis - b.von, 1.0);
        EXPECT_EQ(b.alpha, 0.12);
        EXPECT_EQ(b.z, 0);
        EXPECT_EQ(b.farbe, blau);
    }
    EXPECT_EQ(schattiert, (std::vector<double>{5, 6}));
    EXPECT_EQ(f.x.tick_groesse_pt, 7);
    EXPECT_EQ(f.x.min, -0.75);
    EXPECT_EQ(f.x.max, 8 + 3.5);
    ASSERT_TRUE(f.x.gitter);
    EXPECT_EQ(f.x.gitter->stil, figur::Linienstil::Gestrichelt);
    EXPECT_EQ(f.x.gitter->alpha, 0.6);
    EXPECT_FALSE(f.y.gitter);
    EXPECT_EQ(f.x.beschriftung, "Kalendertage / Arbeitstage gemäß Projektkalender");

    ASSERT_TRUE(f.y.ticks);
    EXPECT_EQ(texte(*f.y.ticks), (std::vector<std::string>{"Anna", "Bert", "Team", "Summe"}));
    for (std::size_t i = 0; i < f.y.ticks->size(); ++i) {
        EXPECT_EQ((*f.y.ticks)[i].position, static_cast<double>(i));
        EXPECT_EQ((*f.y.ticks)[i].fett, i == 3);
    }
    EXPECT_TRUE(f.y.umgekehrt);
    EXPECT_FALSE(f.y.min || f.y.max);
    EXPECT_EQ(f.y.beschriftung, "Ressourcen");

    EXPECT_EQ(f.titel, "Kalenderbasiertes Ressourcen-Histogramm mit Kapazitätsprüfung");
    EXPECT_EQ(f.titel_abstand_pt, 20);
    EXPECT_EQ(f.breite_zoll, 12);
    EXPECT_EQ(f.hoehe_zoll, 5);
    EXPECT_EQ(f.dpi, 180);
    EXPECT_FALSE(f.eng_zuschneiden);
    ASSERT_TRUE(f.raender);
    EXPECT_EQ(f.raender->links, 0.18);
    EXPECT_EQ(f.raender->rechts, 0.92);
    EXPECT_EQ(f.raender->oben, 0.86);
    EXPECT_EQ(f.raender->unten, 0.2);
    EXPECT_FALSE(f.legende);

    const std::vector<figur::Text> alle_texte = alle<figur::Text>(f);
    const figur::Text& hinweis = alle_texte.back();
    EXPECT_EQ(hinweis.text, "Blau = Ressourcenlast   |   Grau = Summe   |   Rot = Kapazitätsüberlastung");
    EXPECT_EQ(hinweis.bezug, figur::Bezug::Figur);
    EXPECT_EQ(hinweis.ort.x, 0.18);
    EXPECT_EQ(hinweis.ort.y, 0.035);
    EXPECT_EQ(hinweis.h, figur::HAusrichtung::Links);
    EXPECT_EQ(hinweis.v, figur::VAusrichtung::Unten);
    EXPECT_EQ(hinweis.groesse_pt, 8);
}

TEST(RessourcenHistogramm, DatumNurAmAnfangUndAmMonatsersten) {
    // From Monday 29.06.2026: a week of work runs into July.
    Projekt p = projekt_ab("29.06.2026", {neuer_vorgang("T", 2, 5, 0, {"Team"})});
    figur::Figur f = zeichnen(p);
    // The loads alone span positions 2..8 (Wed 01.07. to Fri 03.07., Mon 06.07. and Tue 07.07.).
    EXPECT_EQ(texte(f.x.ticks.value()), (std::vector<std::string>{"Mi\n01.07.", "Do", "Fr", "Sa", "So", "Mo", "Di"}));

    p.vorgaenge.push_back(neuer_vorgang("M", 0, 0, 0, {}));
    f = zeichnen(p);
    EXPECT_EQ(texte(f.x.ticks.value()),
              (std::vector<std::string>{"Mo\n29.06.", "Di", "Mi\n01.07.", "Do", "Fr", "Sa", "So", "Mo", "Di"}));

    // Without a readable project start no position has a date: the loads
    // are gone, too, and the chart gives way to its note.
    p.projektkalender_startdatum = "kein Datum";
    Histogrammbild bild = ressourcen_histogramm_zeichnen(p);
    EXPECT_FALSE(bild.figur);
    EXPECT_EQ(bild.hinweis, "Es sind keine Ressourcenbelastungen vorhanden.");

    // Given loads on positions without dates are labelled with their numbers
    // and not shaded.
    Histogramm h;
    h.ressourcen = {{"Team", {{-1, 1}, {1, 1}}}};
    const Terminrechner termine(p);
    f = ressourcen_histogramm_zeichnen(p, h, termine).figur.value();
    EXPECT_EQ(texte(f.x.ticks.value()), (std::vector<std::string>{"-1", "0", "1", "2", "3", "4", "5", "6"}))
        << "the milestone's fallback position 0 and the task's 2..6 widen the range";
    EXPECT_TRUE(alle<figur::Band>(f).empty());
}

TEST(RessourcenHistogramm, FigurengroesseUndTickgroesse) {
    struct Fall {
        std::int64_t spalten;
        double breite;
        double tick_pt;
    };
    for (const Fall& fall : std::vector<Fall>{{1, 12, 7}, {9, 12, 7}, {10, 12.2, 7}, {33, 21.86, 7},
                                               {34, 22, 7}, {35, 22, 7}, {36, 22, 6}, {1000, 22, 6}}) {
        figur::Figur f = zeichnen({{"Team", {{0, 1}, {fall.spalten - 1, 1}}}});
        EXPECT_DOUBLE_EQ(f.breite_zoll, fall.breite) << fall.spalten;
        EXPECT_EQ(f.x.tick_groesse_pt, fall.tick_pt) << fall.spalten;
        EXPECT_EQ(f.x.ticks->size(), static_cast<std::size_t>(fall.spalten));
    }
    // 10 columns: 0.42 * 10 + 8.0 must give 2196 pixels at 180 dpi.
    EXPECT_EQ(static_cast<int>(zeichnen({{"Team", {{0, 1}, {9, 1}}}}).breite_zoll * 180), 2196);

    struct Hoehe {
        std::size_t ressourcen;
        double zoll;
    };
    for (const Hoehe& fall : std::vector<Hoehe>{{1, 5}, {3, 5}, {4, 6.25}, {5, 7.5}}) {
        EXPECT_DOUBLE_EQ(zeichnen(ressourcen(fall.ressourcen)).hoehe_zoll, fall.zoll) << fall.ressourcen;
    }
}

TEST(RessourcenHistogramm, SummenzeileUndRessourceNamensSumme) {
    // 1,000 tasks of "Summe" and "Team" on one day at capacity 0: each cell
    // is an overload, the sum row stays grey however large its sum.
    std::vector<Vorgangssatz> vorgaenge;
    for (int i = 0; i < 1000; ++i) vorgaenge.push_back(neuer_vorgang("V", 0, 1, 0, {"Team", "Summe"}));
    Projekt p = projekt_ab("01.06.2026", std::move(vorgaenge));
    p.ressourcen_kapazitaeten = Json{{"Team", 0}};
    p.datei_geaendert = true;
    figur::Figur f = zeichnen(p);
    std::vector<Zelle> z = zellen(f);
    ASSERT_EQ(z.size(), 3u);
    EXPECT_EQ(z[0], (Zelle{0, 0, 0.55, "#ff4d4d", 1.2, "1000", "white", true}));  // "Summe" at 1.0
    EXPECT_EQ(z[1], (Zelle{0, 1, 0.55, "#ff4d4d", 1.2, "1000", "white", true}));  // "Team" at 0
    EXPECT_EQ(z[2], (Zelle{0, 2, 0.65, "#b0b0b0", 1.0, "2000", "black", true}));
    ASSERT_TRUE(f.y.ticks);
    ASSERT_EQ(f.y.ticks->size(), 3u);
    EXPECT_EQ((*f.y.ticks)[0].text, "Summe");
    EXPECT_FALSE((*f.y.ticks)[0].fett);
    EXPECT_EQ((*f.y.ticks)[2].text, "Summe");
    EXPECT_TRUE((*f.y.ticks)[2].fett);
    EXPECT_TRUE(p.datei_geaendert);
    EXPECT_EQ(p.ressourcen_kapazitaeten, (Json{{"Team", 0}, {"Summe", 1.0}}));
}

TEST(RessourcenHistogramm, HinweiseStattFigur) {
    // Only milestones and tasks without resources: no loads, and the
    // capacities stay as they were.
    Projekt p = projekt_ab("01.06.2026", {neuer_vorgang("M", 0, 0, 0, {"PL"}), neuer_vorgang("T", 0, 3, 0, {" "})});
    Histogrammbild bild = ressourcen_histogramm_zeichnen(p);
    EXPECT_FALSE(bild.figur);
    EXPECT_EQ(bild.hinweis, "Es sind keine Ressourcenbelastungen vorhanden.");
    EXPECT_EQ(p.ressourcen_kapazitaeten, Json::object());

    // Resources that are booked on no day.
    Histogramm h;
    h.ressourcen = {{"Team", {}}};
    const Terminrechner termine(p);
    bild = ressourcen_histogramm_zeichnen(p, h, termine);
    EXPECT_FALSE(bild.figur);
    EXPECT_EQ(bild.hinweis, "Es sind keine Werte für Ressourcen vorhanden.");
    EXPECT_EQ(p.ressourcen_kapazitaeten, Json::object());
}

TEST(RessourcenHistogramm, UnlesbareSpannenUndZuGrosseProjekte) {
    // No working weekday: no loads from the calendar; the given loads draw,
    // and a task falls back to its working-day offsets.
    Projekt p = projekt_ab("01.06.2026", {neuer_vorgang("T", 5, 3, 0, {"Team"})});
    for (auto& [tag, an] : p.projektkalender_arbeitstage) an = false;
    Histogramm h;
    h.ressourcen = {{"Team", {{0, 1}}}};
    Terminrechner termine(p);
    figur::Figur f = ressourcen_histogramm_zeichnen(p, h, termine).figur.value();
    EXPECT_EQ(f.x.ticks->size(), 8u);  // 0..7
    EXPECT_EQ(f.x.max, 7 + 3.5);

    // A span beyond any chart is an error, not a hang.
    p.vorgaenge = {neuer_vorgang("T", 0, 3, 0, {"Team"}), neuer_vorgang("Weit", 0, 0, 0, {})};
    p.vorgaenge[1].setzen("start", std::int64_t{1} << 62);
    EXPECT_THROW(ressourcen_histogramm_zeichnen(p, h, termine), Fehler);
    p.vorgaenge[1].setzen("start", histogramm_max_spalten - 1);
    EXPECT_NO_THROW(ressourcen_histogramm_zeichnen(p, h, termine));
    p.vorgaenge[1].setzen("start", histogramm_max_spalten);
    EXPECT_THROW(ressourcen_histogramm_zeichnen(p, h, termine), Fehler);
}

TEST(RessourcenHistogramm, NamenMitZeichenDerAuszeichnung) {
    const std::string lang(200, 'x');
    const std::string markup = "<b>A&amp;B</b> \"x\"";
    Projekt p = projekt_ab("01.06.2026", {neuer_vorgang("T", 0, 1, 0, {lang, markup})});
    figur::Figur f = zeichnen(p);
    EXPECT_EQ(texte(f.y.ticks.value()), (std::vector<std::string>{markup, lang, "Summe"}));
}
