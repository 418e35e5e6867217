/*
 * Checks the milestone-trend-analysis path in two steps. mta_datenpunkte_sammeln turns a JSON list
 * of snapshots, each with a "datum" stamp and a "meilensteine" map of milestone name to date text,
 * into one MtaReihe of (stichtag, termin) points per milestone. mta_figur turns those series into
 * a figur::Figur of lines, a legend and date axes. The first test pins which inputs are accepted,
 * and the second pins draw order, colours, day-number coordinates and the fixed layout.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "charts/figur_datum.h"
#include "charts/mta_diagramm.h"

namespace {

// Builds one snapshot record; the second case writes one by hand without "datum" to cover a
// missing stamp.
Json snapshot(const char* datum, Json meilensteine) {
    return Json{{"datum", datum}, {"meilensteine", std::move(meilensteine)}};
}

// Every expected date is written with two-digit day and month, as this dd.MM.yyyy pattern
// requires.
QDate d(const char* text) { return QDate::fromString(QString::fromLatin1(text), QStringLiteral("dd.MM.yyyy")); }

}  // namespace

// Readable failures of the point tables.
std::ostream& operator<<(std::ostream& os, const MtaReihe& r) {
    os << r.name << ":";
    for (const MtaPunkt& p : r.punkte)
        os << " (" << p.stichtag.toString(Qt::ISODate).toStdString() << ", "
           << p.termin.toString(Qt::ISODate).toStdString() << ")";
    return os;
}

TEST(MtaDiagramm, DatenpunkteSammeln) {
    struct Fall {
        const char* name;
        Json snapshots;
        std::vector<MtaReihe> erwartet;
    };
    // Read from the expectations: the stamp may have outer blanks and an optional H:M time with
    // one- or two-digit fields, but an empty, missing, seconds-bearing or 24:00 stamp drops the
    // whole snapshot. A milestone date must be a string with no outer blanks and a four-digit
    // year, though "1.2.2026" passes. A milestone absent from a snapshot just gets no point there.
    // Same-day snapshots both stay in list order, non-objects and non-map milestone fields are
    // skipped, and a non-list gives no series.
    const std::vector<Fall> faelle{
        {"nur Datum im Stichtag",
         Json::array({snapshot(" 05.01.2026 ", {{"A", "10.02.2026"}})}),
         {{"A", {{d("05.01.2026"), d("10.02.2026")}}}}},
        {"leerer Stichtag, Sekunden, fehlendes Datum, falsche Uhrzeit",
         Json::array({snapshot("", {{"A", "10.02.2026"}}), snapshot("05.01.2026 10:30:15", {{"A", "10.02.2026"}}),
                      Json{{"meilensteine", {{"A", "10.02.2026"}}}}, snapshot("05.01.2026 24:00", {{"A", "10.02.2026"}}),
                      snapshot("05.01.2026 9:5", {{"B", "11.02.2026"}})}),
         {{"B", {{d("05.01.2026"), d("11.02.2026")}}}}},
        {"Termin mit Leerzeichen vorn, zweistelligem Jahr oder als Zahl",
         Json::array({snapshot("05.01.2026 10:30", {{"A", " 10.02.2026"}, {"B", "10.02.26"}, {"C", 12},
                                                    {"D", nullptr}, {"E", "1.2.2026"}, {"F", "10.02.2026 "}})}),
         {{"E", {{d("05.01.2026"), d("01.02.2026")}}}}},
        {"fehlt im mittleren Snapshot, nur im mittleren",
         Json::array({snapshot("05.01.2026 10:30", {{"A", "10.02.2026"}}),
                      snapshot("12.01.2026 10:30", {{"B", "20.02.2026"}}),
                      snapshot("19.01.2026 10:30", {{"A", "11.02.2026"}})}),
         {{"A", {{d("05.01.2026"), d("10.02.2026")}, {d("19.01.2026"), d("11.02.2026")}}},
          {"B", {{d("12.01.2026"), d("20.02.2026")}}}}},
        {"zwei Snapshots am selben Tag",
         Json::array({snapshot("05.01.2026 15:00", {{"A", "10.02.2026"}}),
                      snapshot("05.01.2026 09:00", {{"A", "12.02.2026"}})}),
         {{"A", {{d("05.01.2026"), d("10.02.2026")}, {d("05.01.2026"), d("12.02.2026")}}}}},
        {"Einträge ohne Record und Meilensteine ohne Map",
         Json::array({42, "05.01.2026 10:30", nullptr, Json::array({1}), snapshot("05.01.2026 10:30", {"A", "B"}),
                      snapshot("06.01.2026 10:30", "A"), snapshot("07.01.2026 10:30", {{"A", "10.02.2026"}})}),
         {{"A", {{d("07.01.2026"), d("10.02.2026")}}}}},
        {"keine Liste", Json::object(), {}},
    };
    for (const Fall& f : faelle) EXPECT_EQ(mta_datenpunkte_sammeln(f.snapshots), f.erwartet) << f.name;
}

TEST(MtaDiagramm, Figur) {
    // "abnahme" appears first, slips by one day per snapshot and is drawn
    // last; the snapshots of "Abschluss" arrive out of date order.
    const std::vector<MtaReihe> reihen{
        {"abnahme",
         {{d("05.01.2026"), d("10.02.2026")}, {d("12.01.2026"), d("11.02.2026")}, {d("19.01.2026"), d("12.02.2026")}}},
        {"Projektende", {{d("12.01.2026"), d("01.03.2026")}}},
        {"Abschluss", {{d("19.01.2026"), d("20.02.2026")}, {d("05.01.2026"), d("18.02.2026")}, {d("05.01.2026"), d("19.02.2026")}}},
    };
    const figur::Figur f = mta_figur(reihen);

    std::vector<figur::Linie> linien;
    // std::get throws on any element that is not a Linie, so this also requires the figure to hold
    // lines only.
    for (const figur::Element& e : f.elemente) linien.push_back(std::get<figur::Linie>(e));
    ASSERT_EQ(linien.size(), 3u);
    // Draw order Abschluss, Projektende, abnahme matches a byte-wise name sort, where uppercase
    // letters come before lowercase, not the input order.
    const std::vector<std::string> namen{"Abschluss", "Projektende", "abnahme"};
    // The first three colours of matplotlib's ten-colour default cycle, given out in draw order.
    const std::vector<std::string> farben{"#1f77b4", "#ff7f0e", "#2ca02c"};
    ASSERT_TRUE(f.legende);
    ASSERT_EQ(f.legende->eintraege.size(), 3u);
    EXPECT_EQ(f.legende->groesse_pt, 8);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(linien[i].legende, namen[i]);
        EXPECT_EQ(linien[i].farbe, farben[i]);
        EXPECT_EQ(linien[i].linienbreite, 1.8);
        EXPECT_TRUE(linien[i].kreis_marker);
        EXPECT_EQ(linien[i].stil, figur::Linienstil::Durchgezogen);
        EXPECT_EQ(f.legende->eintraege[i].text, namen[i]);
        EXPECT_EQ(f.legende->eintraege[i].farbe, farben[i]);
        EXPECT_TRUE(f.legende->eintraege[i].kreis_marker);
    }

    // Day numbers: read relative to the first point of "Abschluss".
    const figur::Punkt null = linien[0].punkte.at(0);
    // Subtracts the origin so expectations read in whole days: x counts days after 05.01.2026, y
    // days after 18.02.2026.
    auto relativ = [&](const figur::Linie& l) {
        std::vector<std::pair<double, double>> p;
        for (const figur::Punkt& q : l.punkte) p.emplace_back(q.x - null.x, q.y - null.y);
        return p;
    };
    // Abschluss: sorted by snapshot day, the two of 05.01. in snapshot order.
    EXPECT_EQ(relativ(linien[0]), (std::vector<std::pair<double, double>>{{0, 0}, {0, 1}, {14, 2}}));
    // 12.01. is 7 days after 05.01., and 01.03.2026 is 11 days after 18.02. because February 2026
    // has 28 days.
    EXPECT_EQ(relativ(linien[1]), (std::vector<std::pair<double, double>>{{7, 11}}));
    // 10.02. lies 8 days before 18.02., and each weekly snapshot moves the forecast one day later:
    // -8, -7, -6.
    EXPECT_EQ(relativ(linien[2]), (std::vector<std::pair<double, double>>{{0, -8}, {7, -7}, {14, -6}}));
    EXPECT_EQ(null.x, figur::tagesnummer(d("05.01.2026")));
    EXPECT_EQ(null.y, figur::tagesnummer(d("18.02.2026")));

    EXPECT_EQ(f.titel, "Meilensteintrendanalyse (MTA)");
    EXPECT_EQ(f.x.beschriftung, "Berichts- / Stichtag");
    EXPECT_EQ(f.y.beschriftung, "Prognostizierter Meilensteintermin");
    EXPECT_TRUE(f.x.datum_beschriftung);
    EXPECT_TRUE(f.y.datum_beschriftung);
    EXPECT_FALSE(f.x.ticks || f.y.ticks);
    EXPECT_EQ(f.x.tick_drehung, 30);
    EXPECT_EQ(f.y.tick_drehung, 0);
    for (const figur::Achse* a : {&f.x, &f.y}) {
        ASSERT_TRUE(a->gitter);
        EXPECT_EQ(a->gitter->stil, figur::Linienstil::Gestrichelt);
        EXPECT_EQ(a->gitter->alpha, 0.5);
        EXPECT_FALSE(a->umgekehrt);
        EXPECT_FALSE(a->min || a->max);
    }
    EXPECT_EQ(f.breite_zoll, 12);
    EXPECT_EQ(f.hoehe_zoll, 7);
    EXPECT_EQ(f.dpi, 150);
    EXPECT_TRUE(f.eng_zuschneiden);
    EXPECT_FALSE(f.raender);

    // The colour cycle starts again after ten lines.
    std::vector<MtaReihe> viele;
    // Twelve one-point series A to L, already in sorted order, so element index equals series
    // index.
    for (char c = 'A'; c <= 'L'; ++c) viele.push_back({std::string(1, c), {{d("05.01.2026"), d("10.02.2026")}}});
    const figur::Figur g = mta_figur(viele);
    // Index 9 takes the tenth and last cycle colour, and index 10 starts over with the first.
    EXPECT_EQ(std::get<figur::Linie>(g.elemente[9]).farbe, "#17becf");
    EXPECT_EQ(std::get<figur::Linie>(g.elemente[10]).farbe, "#1f77b4");
}
