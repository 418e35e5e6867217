/*
 * Tests the network-plan chart. netzplan_name_umbruch wraps task names for the node boxes, and
 * netzplan_diagramm_erzeugen turns a Projekt plus its netzplan_berechnen result into a
 * figur::Figur of boxed nodes and arrows. The NetzplanBefehl tests drive plot_netzplan and the
 * menu command on the main window. Each node takes fourteen consecutive elements, a frame, six
 * separators and seven texts, and all arrows come after the last node, which the element indices
 * below rely on. Row i lies at y = -1.75 * i, following the task list position.
 */
#include <QApplication>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "charts/netzplan_diagramm.h"
#include "core/fehler.h"
#include "core/netzplan.h"
#include "core/vorgang_abfragen.h"
#include "charts/figur_hilfen.h"
#include "hilfen.h"

namespace {

// The node centres, read back from the frames.
std::vector<std::pair<double, double>> mitten(const figur::Figur& f) {
    // One centre per drawn frame, in element order: lower-left corner plus half the width and
    // height.
    std::vector<std::pair<double, double>> m;
    for (const figur::Rechteck& r : alle<figur::Rechteck>(f)) m.emplace_back(r.x + r.breite / 2, r.y + r.hoehe / 2);
    return m;
}

// Computes the plan from the same project each time, so the plan and the drawing always match.
NetzplanDiagramm zeichnen(const Projekt& p) { return netzplan_diagramm_erzeugen(p, netzplan_berechnen(p)); }

Projekt projekt_aus(std::vector<Vorgangssatz> vorgaenge, std::vector<Abhaengigkeitssatz> abhaengigkeiten = {}) {
    Projekt p(QDate(2025, 12, 14));
    p.vorgaenge = std::move(vorgaenge);
    p.abhaengigkeiten = std::move(abhaengigkeiten);
    return p;
}

// Tolerance for coordinates built from values like -1.75 * i or thirds of 3.4, which binary
// doubles do not hold exactly.
constexpr double eps = 1e-9;

}  // namespace

TEST(NetzplanNameUmbruch, Beispiele) {
    std::string weit;  // 18 characters of four bytes each (two UTF-16 units)
    for (int i = 0; i < 18; ++i) weit += "\U0001D504";
    struct Fall {
        std::string name;
        std::ptrdiff_t max_len;
        std::string erwartet;
    };
    // Read from the cases: a name of at most max_len code points after trimming stays as it is. A
    // longer name has its whitespace runs collapsed and is filled greedily into at most three
    // lines. A word wider than the limit stands alone unbroken. When words remain after the third
    // line, "..." is appended without counting toward the width.
    const std::vector<Fall> faelle{
        {"Initialisierung", 18, "Initialisierung"},
        {"Abnahme und Übergabe an den Kunden", 18, "Abnahme und\nÜbergabe an den\nKunden"},
        {"Anforderungsanalyse und Konzept", 18, "Anforderungsanalyse\nund Konzept"},
        {"Erstellung der technischen Dokumentation für Betrieb und Wartung", 18,
         "Erstellung der\ntechnischen\nDokumentation für..."},
        {"Test   der   Schnittstellen", 18, "Test der\nSchnittstellen"},
        {"Test\t\tder\n\nSchnittstellen", 18, "Test der\nSchnittstellen"},
        // At most max_len characters: kept as it is, inner blanks included.
        {"Test   der   API", 18, "Test   der   API"},
        {"  Initialisierung  ", 18, "Initialisierung"},
        {"Projektabschluss 1", 18, "Projektabschluss 1"},   // exactly 18
        {"Anforderungsanalyse", 18, "Anforderungsanalyse"}, // one word of 19
        {"     ", 18, ""},
        {"", 18, ""},
        // Umlauts and characters beyond 16 bits count once.
        {"Äußerst lang Übung", 18, "Äußerst lang Übung"},
        {"Äußerst lange Übung", 18, "Äußerst lange\nÜbung"},
        {weit, 18, weit},
        // A long single word on the third line still gets "...".
        {"aaaa bbbb cccccccc dddd", 4, "aaaa\nbbbb\ncccccccc..."},
        {"eins zwei drei", 9, "eins zwei\ndrei"},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(netzplan_name_umbruch(f.name, f.max_len), f.erwartet) << f.name;
    }
    // Without max_len the result equals the one for 18 on this name.
    EXPECT_EQ(netzplan_name_umbruch("Abnahme und Übergabe an den Kunden"), "Abnahme und\nÜbergabe an den\nKunden");
}

TEST(NetzplanDiagramm, BeispielprojektLageGrenzenPfeileUndTitel) {
    Projekt p = beispiel_mit_ids();
    const NetzplanDiagramm d = zeichnen(p);
    ASSERT_EQ(d.ergebnis, NetzplanDiagramm::Ergebnis::Gezeichnet);
    const figur::Figur& f = d.figur;

    // Node centres along x for the seven sample tasks; the first task is the top row at y 0.
    const std::vector<double> xs{0, 1, 3, 5, 9, 15, 17};
    const auto m = mitten(f);
    ASSERT_EQ(m.size(), 7u);
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_NEAR(m[i].first, xs[i], eps) << i;
        EXPECT_NEAR(m[i].second, -1.75 * static_cast<double>(i), eps) << i;
    }
    // The limits pad the data: x runs from 0 - 2.5 to 17 + 3.5, and y from the last row -10.5 -
    // 1.2 to the first row 0 + 1.2.
    EXPECT_NEAR(*f.x.min, -2.5, eps);
    EXPECT_NEAR(*f.x.max, 20.5, eps);
    EXPECT_NEAR(*f.y.min, -11.7, eps);
    EXPECT_NEAR(*f.y.max, 1.2, eps);
    EXPECT_FALSE(f.x.umgekehrt);
    EXPECT_FALSE(f.y.umgekehrt);

    const auto pfeile = alle<figur::Pfeil>(f);
    ASSERT_EQ(pfeile.size(), 6u);
    // Arrows leave 0.7 below the predecessor centre and end 0.7 above the successor centre, so the
    // first runs from (0, -0.7) to (1, -1.75 + 0.7).
    EXPECT_NEAR(pfeile[0].von.x, 0, eps);
    EXPECT_NEAR(pfeile[0].von.y, -0.7, eps);
    EXPECT_NEAR(pfeile[0].nach.x, 1, eps);
    EXPECT_NEAR(pfeile[0].nach.y, -1.05, eps);
    // The sixth arrow leaves row 5 at -8.75 and ends at the last node's x of 17.
    EXPECT_NEAR(pfeile[5].von.y, -8.75 - 0.7, eps);
    EXPECT_NEAR(pfeile[5].nach.x, 17, eps);
    for (const figur::Pfeil& a : pfeile) EXPECT_DOUBLE_EQ(a.linienbreite, 1.2);
    // The arrows come after all nodes.
    EXPECT_TRUE(std::holds_alternative<figur::Pfeil>(f.elemente[7 * 14]));

    // The 17 working days equal the x of the last node.
    EXPECT_EQ(f.titel, "Netzplan | Projektdauer: 17 Arbeitstage");
    EXPECT_DOUBLE_EQ(f.titel_abstand_pt, 20);
    EXPECT_EQ(f.x.beschriftung, "Arbeitstage / FAZ");
    EXPECT_EQ(f.y.beschriftung, "Vorgänge");
    EXPECT_FALSE(f.x.ticks.has_value());
    // An empty but set tick list means no y ticks at all, unlike the unset x ticks.
    ASSERT_TRUE(f.y.ticks.has_value());
    EXPECT_TRUE(f.y.ticks->empty());
    ASSERT_TRUE(f.x.gitter.has_value());
    EXPECT_EQ(f.x.gitter->stil, figur::Linienstil::Gestrichelt);
    EXPECT_DOUBLE_EQ(f.x.gitter->alpha, 0.5);
    EXPECT_FALSE(f.y.gitter.has_value());
    EXPECT_FALSE(f.rahmen);
    // 14 by 9 inches at 300 dpi is the 4200 by 2700 pixels the PNG test measures.
    EXPECT_DOUBLE_EQ(f.breite_zoll, 14);
    EXPECT_DOUBLE_EQ(f.hoehe_zoll, 9);
    EXPECT_DOUBLE_EQ(f.dpi, 300);
    ASSERT_TRUE(f.raender.has_value());
    EXPECT_DOUBLE_EQ(f.raender->links, 0.08);
    EXPECT_DOUBLE_EQ(f.raender->rechts, 0.98);
    EXPECT_DOUBLE_EQ(f.raender->oben, 0.92);
    EXPECT_DOUBLE_EQ(f.raender->unten, 0.08);
    EXPECT_FALSE(f.legende.has_value());
}

TEST(NetzplanDiagramm, KnotenDesProjektstarts) {
    Projekt p = beispiel_mit_ids();
    const figur::Figur f = zeichnen(p).figur;
    // One node: frame, six separators, seven texts.
    const double zb = 3.4 / 3, zh = 1.25 / 3;
    // Element 0 is the frame, with its corner at centre minus half size: (-1.7, -0.625).
    const auto& rahmen = std::get<figur::Rechteck>(f.elemente[0]);
    EXPECT_NEAR(rahmen.x, -1.7, eps);
    EXPECT_NEAR(rahmen.y, -0.625, eps);
    EXPECT_DOUBLE_EQ(rahmen.breite, 3.4);
    EXPECT_DOUBLE_EQ(rahmen.hoehe, 1.25);
    EXPECT_EQ(rahmen.fuellung, "white");
    EXPECT_DOUBLE_EQ(rahmen.linienbreite, 1.2);
    // Frame z 3, separators z 4 and texts z 5 keep the text above the lines and both above the
    // white fill.
    EXPECT_DOUBLE_EQ(rahmen.z, 3);

    struct Strich {
        double x1, y1, x2, y2;
    };
    // Two full-width horizontal lines at one and two thirds of the height, then vertical lines
    // only in the bottom and top rows, leaving the middle row one wide cell for the name.
    const std::vector<Strich> striche{
        {-1.7, -0.625 + zh, 1.7, -0.625 + zh},          {-1.7, -0.625 + 2 * zh, 1.7, -0.625 + 2 * zh},
        {-1.7 + zb, -0.625, -1.7 + zb, -0.625 + zh},    {-1.7 + zb, -0.625 + 2 * zh, -1.7 + zb, 0.625},
        {-1.7 + 2 * zb, -0.625, -1.7 + 2 * zb, -0.625 + zh}, {-1.7 + 2 * zb, -0.625 + 2 * zh, -1.7 + 2 * zb, 0.625},
    };
    for (std::size_t k = 0; k < striche.size(); ++k) {
        const auto& l = std::get<figur::Linie>(f.elemente[1 + k]);
        ASSERT_EQ(l.punkte.size(), 2u);
        EXPECT_NEAR(l.punkte[0].x, striche[k].x1, eps) << k;
        EXPECT_NEAR(l.punkte[0].y, striche[k].y1, eps) << k;
        EXPECT_NEAR(l.punkte[1].x, striche[k].x2, eps) << k;
        EXPECT_NEAR(l.punkte[1].y, striche[k].y2, eps) << k;
        EXPECT_DOUBLE_EQ(l.linienbreite, 0.9);
        EXPECT_DOUBLE_EQ(l.z, 4);
    }

    struct Zelle {
        std::string text;
        double x, y;
    };
    // Texts follow from element 7: the top row FAZ, FP, FEZ at 2.5 zh, then the name at the
    // centre, then the bottom row SAZ, GP, SEZ at 0.5 zh.
    const std::vector<Zelle> zellen{
        {"FAZ 0", -1.7 + 0.5 * zb, -0.625 + 2.5 * zh}, {"FP 1", 0, -0.625 + 2.5 * zh},
        {"FEZ 0", -1.7 + 2.5 * zb, -0.625 + 2.5 * zh}, {"Projektstart", 0, 0},
        {"SAZ 1", -1.7 + 0.5 * zb, -0.625 + 0.5 * zh}, {"GP 1", 0, -0.625 + 0.5 * zh},
        {"SEZ 1", -1.7 + 2.5 * zb, -0.625 + 0.5 * zh},
    };
    for (std::size_t k = 0; k < zellen.size(); ++k) {
        const auto& t = std::get<figur::Text>(f.elemente[7 + k]);
        EXPECT_EQ(t.text, zellen[k].text);
        EXPECT_NEAR(t.ort.x, zellen[k].x, eps) << t.text;
        EXPECT_NEAR(t.ort.y, zellen[k].y, eps) << t.text;
        EXPECT_EQ(t.bezug, figur::Bezug::Daten);
        EXPECT_EQ(t.h, figur::HAusrichtung::Mitte);
        EXPECT_EQ(t.v, figur::VAusrichtung::Mitte);
        EXPECT_DOUBLE_EQ(t.z, 5);
        EXPECT_FALSE(t.box.has_value());
        // Index 3 is the name: bold, 6.6 pt, with line spacing 0.9 for wrapped lines, while the
        // six values use 5.8 pt.
        const bool name = k == 3;
        EXPECT_EQ(t.fett, name) << t.text;
        EXPECT_DOUBLE_EQ(t.groesse_pt, name ? 6.6 : 5.8) << t.text;
        if (name) {
            EXPECT_DOUBLE_EQ(t.zeilenabstand, 0.9);
        }
    }
    // A long name is wrapped; a negative value keeps its sign.
    Vorgangssatz v = vorgang_mit_id(1, "Abnahme und Übergabe an den Kunden", 0, 1);
    Werte w;
    w.faz = -3;
    figur::Figur g;
    // One node drawn alone at (0, 0) into an empty figure, so its first text is element 7 and its
    // name is element 10.
    netzplanknoten_zeichnen(g, 0, 0, v, w, "#008000", "#008000");
    EXPECT_EQ(std::get<figur::Text>(g.elemente[7]).text, "FAZ -3");
    EXPECT_EQ(std::get<figur::Text>(g.elemente[10]).text, "Abnahme und\nÜbergabe an den\nKunden");
}

TEST(NetzplanDiagramm, FarbenMitUndOhneKritischenPfad) {
    for (bool an : {false, true}) {
        Projekt p = beispiel_mit_ids();
        p.kritischer_pfad_anzeigen = an;
        const figur::Figur f = zeichnen(p).figur;
        const auto rahmen = alle<figur::Rechteck>(f);
        const auto linien = alle<figur::Linie>(f);
        const auto texte = alle<figur::Text>(f);
        ASSERT_EQ(rahmen.size(), 7u);
        for (std::size_t i = 0; i < 7; ++i) {
            // With the flag off, every node is green with black arrows. With it on, every node but
            // the first turns #b00000 and every arrow but the first turns red in this sample
            // project.
            const std::string farbe = an && i > 0 ? "#b00000" : "#008000";
            EXPECT_EQ(rahmen[i].kante, farbe) << an << i;
            // Separators and texts of node i sit at 6*i+k and 7*i+k in their filtered lists and
            // take the frame's colour.
            for (std::size_t k = 0; k < 6; ++k) EXPECT_EQ(linien[6 * i + k].farbe, farbe) << an << i;
            for (std::size_t k = 0; k < 7; ++k) EXPECT_EQ(texte[7 * i + k].farbe, farbe) << an << i;
        }
        const auto pfeile = alle<figur::Pfeil>(f);
        for (std::size_t i = 0; i < pfeile.size(); ++i)
            EXPECT_EQ(pfeile[i].farbe, an && i > 0 ? "red" : "black") << an << i;
    }
}

TEST(NetzplanDiagramm, RotAuchNebenDerKritischenKette) {
    // 1 -> 3 runs beside the critical chain 1 -> 2 -> 3; 4 has zero float
    // but is not on the chain.
    Projekt p = projekt_aus({vorgang_mit_id(1, "Projektstart", 0, 0), vorgang_mit_id(2, "A", 0, 5),
                             vorgang_mit_id(3, "Projektende", 5, 0), vorgang_mit_id(4, "B", 0, 5)},
                            {neue_abhaengigkeit(1, 2), neue_abhaengigkeit(2, 3), neue_abhaengigkeit(1, 3)});
    p.kritischer_pfad_anzeigen = true;
    const Netzplan plan = netzplan_berechnen(p);
    // Node 1 has two critical edges, to 2 and straight to 3, so the shortcut arrow is red too.
    ASSERT_EQ(plan.finden(1)->kritische_kanten().size(), 2u);
    const figur::Figur f = netzplan_diagramm_erzeugen(p, plan).figur;
    const auto pfeile = alle<figur::Pfeil>(f);
    ASSERT_EQ(pfeile.size(), 3u);
    for (const figur::Pfeil& a : pfeile) EXPECT_EQ(a.farbe, "red");
    const auto rahmen = alle<figur::Rechteck>(f);
    // Task 4 has zero float, yet its frame stays green, so a zero float alone does not colour a
    // node.
    EXPECT_EQ(plan.finden(4)->puffer, 0);
    EXPECT_EQ(rahmen[3].kante, "#008000");
}

TEST(NetzplanDiagramm, VorgangOhneIdLaesstSeineZeileLeer) {
    Projekt p = beispiel_mit_ids();
    p.vorgaenge[2].erase("id");
    const figur::Figur f = zeichnen(p).figur;
    const auto m = mitten(f);
    ASSERT_EQ(m.size(), 6u);
    // Rows keep list positions: the task without id leaves -3.5 empty, and the last row, and with
    // it y.min, stays put.
    const std::vector<double> ys{0, -1.75, -5.25, -7, -8.75, -10.5};
    for (std::size_t i = 0; i < ys.size(); ++i) EXPECT_NEAR(m[i].second, ys[i], eps) << i;
    // The links to and from id 3 draw nothing.
    EXPECT_EQ(alle<figur::Pfeil>(f).size(), 4u);
    EXPECT_NEAR(*f.y.min, -11.7, eps);
}

TEST(NetzplanDiagramm, PfeilNachObenVomUnterenZumOberenKnoten) {
    Projekt p = projekt_aus({vorgang_mit_id(1, "Nach", 4, 1), vorgang_mit_id(2, "Vor", 0, 2)},
                            {neue_abhaengigkeit(2, 1)});
    const auto pfeile = alle<figur::Pfeil>(zeichnen(p).figur);
    ASSERT_EQ(pfeile.size(), 1u);
    // The predecessor "Vor" is the lower row, yet the arrow still leaves 0.7 below it and enters
    // 0.7 above "Nach", rising from -2.45 to 0.7.
    EXPECT_NEAR(pfeile[0].von.x, 0, eps);
    EXPECT_NEAR(pfeile[0].von.y, -1.75 - 0.7, eps);
    EXPECT_NEAR(pfeile[0].nach.x, 4, eps);
    EXPECT_NEAR(pfeile[0].nach.y, 0.7, eps);
}

TEST(NetzplanDiagramm, UngewoehnlicheEingaben) {
    const std::string lang(200, 'X');
    std::string lang_mit_blanks;
    for (int i = 0; i < 40; ++i) lang_mit_blanks += "Wort ";
    struct Fall {
        const char* name;
        Projekt projekt;
        NetzplanDiagramm::Ergebnis ergebnis;
        std::size_t knoten, pfeile;
        std::string erster_name;
    };
    using E = NetzplanDiagramm::Ergebnis;
    std::vector<Fall> faelle;
    {
        Projekt p = beispiel_mit_ids();
        // Links to ids 99 and 98, a non-numeric id and a non-object record are all ignored,
        // leaving the six sample arrows.
        p.abhaengigkeiten.push_back(neue_abhaengigkeit(99, 5));
        p.abhaengigkeiten.push_back(neue_abhaengigkeit(5, 98));
        p.abhaengigkeiten.push_back(Json{{"vorgaenger_id", "x"}, {"nachfolger_id", 5}});
        p.abhaengigkeiten.push_back(Json::array());
        faelle.push_back({"Links auf fehlende Vorgaenge", std::move(p), E::Gezeichnet, 7, 6, "Projektstart"});
    }
    {
        Projekt p = beispiel_mit_ids();
        // Each duplicate link draws its own arrow: 6 + 2 = 8.
        p.abhaengigkeiten.push_back(neue_abhaengigkeit(3, 4));
        p.abhaengigkeiten.push_back(neue_abhaengigkeit(3, 4));
        faelle.push_back({"Doppelte Links", std::move(p), E::Gezeichnet, 7, 8, "Projektstart"});
    }
    {
        // A 200-character word has no break point and is kept whole.
        Projekt p = projekt_aus({vorgang_mit_id(1, lang, 0, 1)});
        faelle.push_back({"Name aus 200 Zeichen", std::move(p), E::Gezeichnet, 1, 0, lang});
    }
    {
        Projekt p = projekt_aus({vorgang_mit_id(1, lang_mit_blanks, 0, 1)});
        // "Wort Wort Wort" is 14 characters; one more word makes 19, over 18, so each line holds
        // three words and the third gets "...".
        faelle.push_back({"Langer Name mit Blanks", std::move(p), E::Gezeichnet, 1, 0,
                          "Wort Wort Wort\nWort Wort Wort\nWort Wort Wort..."});
    }
    {
        // A numeric name prints as "42", a task without a name still gets a node, and the array
        // entry gets none.
        Projekt p = projekt_aus({Json{{"id", 1}, {"name", 42}, {"start", 0}, {"dauer", 1}},
                                 Json{{"id", 2}, {"start", 0}, {"dauer", 1}}, Json::array()});
        faelle.push_back({"Name als Zahl, ohne Name, kein Objekt", std::move(p), E::Gezeichnet, 2, 0, "42"});
    }
    {
        // Both tasks with id 1 are drawn, and element 10 shows the first one's name.
        Projekt p = projekt_aus({vorgang_mit_id(1, "a", 0, 1), vorgang_mit_id(1, "b", 3, 1)});
        faelle.push_back({"Doppelte Id", std::move(p), E::Gezeichnet, 2, 0, "a"});
    }
    {
        Projekt p = beispiel_mit_ids(false);
        for (Vorgangssatz& v : p.vorgaenge) v.erase("id");
        faelle.push_back({"Keine Ids", std::move(p), E::PlanLeer, 0, 0, ""});
    }
    {
        Projekt p = beispiel_mit_ids();
        // Linking 7 back to 1 makes the plan unsolvable, which gives PlanLeer and an empty figure.
        p.abhaengigkeiten.push_back(neue_abhaengigkeit(7, 1));
        faelle.push_back({"Zyklus", std::move(p), E::PlanLeer, 0, 0, ""});
    }
    for (Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const NetzplanDiagramm d = zeichnen(f.projekt);
        EXPECT_EQ(d.ergebnis, f.ergebnis);
        EXPECT_EQ(alle<figur::Rechteck>(d.figur).size(), f.knoten);
        EXPECT_EQ(alle<figur::Pfeil>(d.figur).size(), f.pfeile);
        if (f.knoten > 0) {
            // Element 10 is the first node's name: the frame, six separators and FAZ, FP and FEZ
            // come before it.
            EXPECT_EQ(std::get<figur::Text>(d.figur.elemente[10]).text, f.erster_name);
        }
        if (f.ergebnis != E::Gezeichnet) {
            EXPECT_TRUE(d.figur.elemente.empty());
        }
    }

    // A plan that knows none of the listed tasks gives no positions.
    Projekt fremd = projekt_aus({vorgang_mit_id(50, "a", 0, 1)});
    // The plan comes from another project and knows none of fremd's ids, so the result is
    // KeinePositionen rather than PlanLeer.
    EXPECT_EQ(netzplan_diagramm_erzeugen(fremd, netzplan_berechnen(beispiel_mit_ids())).ergebnis,
              NetzplanDiagramm::Ergebnis::KeinePositionen);
}

// ---- Commands on the real main window ----

class NetzplanBefehl : public MitTaktora {};

TEST_F(NetzplanBefehl, OhneVorgaengeNurWarnungPlanBleibt) {
    // A plan is stored first so the test can show that the warning leaves it unchanged.
    app->projekt.netzplan_werte = netzplan_berechnen(app->projekt);
    const std::size_t vorher = app->projekt.netzplan_werte.size();
    ASSERT_GT(vorher, 0u);
    app->projekt.vorgaenge.clear();
    const QString png = pfad("netz.png");
    app->plot_netzplan(false, png);
    menue("netzplan_fenster_anzeigen");
    // The PNG export and the window command each warn once.
    ASSERT_EQ(dialoge.meldungen.size(), 2u);
    for (const Meldung& m : dialoge.meldungen) {
        EXPECT_EQ(m.art, "warnung");
        EXPECT_EQ(m.titel, "Hinweis");
        EXPECT_EQ(m.text, "Keine Vorgänge vorhanden.");
    }
    EXPECT_EQ(app->projekt.netzplan_werte.size(), vorher);
    EXPECT_FALSE(QFile::exists(png));
    EXPECT_TRUE(diagrammfenster(app.get()).empty());
}

TEST_F(NetzplanBefehl, ZyklusWarntUndHinterlaesstLeerenPlan) {
    app->projekt.netzplan_werte = netzplan_berechnen(app->projekt);
    ASSERT_FALSE(app->projekt.netzplan_werte.empty());
    const auto letzte = get_vorgang_id(app->projekt.vorgaenge.back());
    const auto erste = get_vorgang_id(app->projekt.vorgaenge.front());
    ASSERT_TRUE(letzte && erste);
    // Linking the last task back to the first closes a cycle.
    app->projekt.abhaengigkeiten.push_back(neue_abhaengigkeit(*letzte, *erste));
    const QString png = pfad("netz.png");
    app->plot_netzplan(false, png);
    ASSERT_EQ(dialoge.meldungen.size(), 1u);
    EXPECT_EQ(dialoge.letzte().art, "warnung");
    EXPECT_EQ(dialoge.letzte().titel, "Hinweis");
    EXPECT_EQ(dialoge.letzte().text, "Die Netzplanrechnung ist nicht möglich. Bitte Abhängigkeiten prüfen.");
    // The stored plan is cleared, yet the project is not marked as changed.
    EXPECT_TRUE(app->projekt.netzplan_werte.empty());
    EXPECT_FALSE(QFile::exists(png));
    EXPECT_FALSE(app->projekt.datei_geaendert);
}

TEST_F(NetzplanBefehl, FehlerErreichenDenAufrufer) {
    // A start that does not convert, and a PNG that cannot be written.
    app->projekt.vorgaenge[2].setzen("start", "abc");
    // A start of "abc" makes the calculation throw Fehler out of plot_netzplan.
    EXPECT_THROW(app->plot_netzplan(false, pfad("netz.png")), Fehler);
    menue("netzplan_fenster_anzeigen");  // the guard ends the command
    EXPECT_TRUE(diagrammfenster(app.get()).empty());
    app->projekt.vorgaenge[2].setzen("start", 3);
    // With a valid start again, writing into the missing directory "fehlt" throws too, and neither
    // failure shows a dialog message.
    EXPECT_THROW(app->plot_netzplan(false, pfad("fehlt/netz.png")), Fehler);
    EXPECT_TRUE(dialoge.meldungen.empty());
}

TEST_F(NetzplanBefehl, PngMisst14Mal9ZollBei300Dpi) {
    const QString png = pfad("netz.png");
    app->projekt.kritischer_pfad_anzeigen = true;
    app->plot_netzplan(false, png);
    const QImage bild(png);
    ASSERT_FALSE(bild.isNull());
    EXPECT_EQ(bild.width(), 4200);
    EXPECT_EQ(bild.height(), 2700);
    EXPECT_TRUE(dialoge.meldungen.empty());
    EXPECT_TRUE(diagrammfenster(app.get()).empty());
    // Drawing stores one plan value per task.
    EXPECT_EQ(app->projekt.netzplan_werte.size(), app->projekt.vorgaenge.size());
}

TEST_F(NetzplanBefehl, JederAufrufOeffnetEinFensterMehr) {
    menue("netzplan_fenster_anzeigen");
    auto fenster = diagrammfenster(app.get());
    ASSERT_EQ(fenster.size(), 1u);
    menue("netzplan_fenster_anzeigen");
    fenster = diagrammfenster(app.get());
    EXPECT_EQ(fenster.size(), 2u);
    // Qt deletes each window when it closes, so closed windows do not pile up across calls.
    for (QWidget* w : fenster) EXPECT_TRUE(w->testAttribute(Qt::WA_DeleteOnClose));
    // No path and no window wanted: nothing is drawn anywhere.
    app->plot_netzplan(false, QString());
    EXPECT_EQ(diagrammfenster(app.get()).size(), 2u);
    EXPECT_TRUE(dialoge.meldungen.empty());
    // The plan is still computed and stored.
    EXPECT_FALSE(app->projekt.netzplan_werte.empty());
}
