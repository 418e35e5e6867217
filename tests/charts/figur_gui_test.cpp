// The renderer of figure descriptions: PNG size and content, cropping, write
// errors, and the chart window.
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <qcustomplot.h>

#include <cmath>

#include "charts/figur_datum.h"
#include "charts/figur_gui.h"
#include "core/fehler.h"
#include "skript_dialoge.h"

using namespace figur;

namespace {

// A figure with fixed ranges 0..10 and the axes rectangle at 10 % .. 90 %
// of the figure in both directions, holding one element of each kind.
Figur alle_elemente() {
    // At 180 dpi the 18.92 x 5 inch figure is 3405.6 x 900 pixels, which the PNG test expects as
    // 3405 x 900.
    Figur f;
    f.breite_zoll = 18.92;
    f.hoehe_zoll = 5;
    f.dpi = 180;
    f.raender = Raender{0.1, 0.9, 0.9, 0.1};
    f.titel = "Titel";
    f.x.min = 0;
    f.x.max = 10;
    f.y.min = 0;
    f.y.max = 10;
    f.x.gitter = Gitter{};
    // Tick labels may hold a line break, as the Gantt day axis uses for weekday and date.
    f.y.ticks = std::vector<Tick>{{1, "A"}, {2, "Mo\n01.06."}, {9, "Summe", true}};
    // The PNG test finds (3, 3) inside this red rectangle and (3, 4.6) white just above it.
    f.elemente.push_back(Rechteck{2, 2, 2, 2, "#ff0000", std::string("black")});
    // Diamond around (7, 6), the point the PNG test reads as green.
    f.elemente.push_back(Polygon{{{6, 6}, {7, 7}, {8, 6}, {7, 5}}, "#00ff00", std::string("black")});
    Linie l;
    l.punkte = {{0, 0}, {5, 9}, {10, 1}};
    l.kreis_marker = true;
    l.legende = "Linie";
    f.elemente.push_back(l);
    f.elemente.push_back(Pfeil{{1, 8}, {3, 9}});
    Text t;
    t.ort = {5, 5};
    t.text = "zwei\nZeilen";
    t.h = HAusrichtung::Mitte;
    t.box = Textbox{};
    f.elemente.push_back(t);
    Text figurtext;
    // With Bezug::Figur the place is a fraction of the whole figure, here centred near the bottom
    // edge, not a data point.
    figurtext.ort = {0.5, 0.02};
    figurtext.bezug = Bezug::Figur;
    figurtext.text = "unten";
    f.elemente.push_back(figurtext);
    // A band from 8.5 to 9.5 with the colour, alpha and z the Gantt chart uses for weekend days.
    f.elemente.push_back(Band{8.5, 9.5, "#1f77b4", 0.12, 0});
    f.elemente.push_back(SenkrechteLinie{9});
    // Coordinates that are no numbers are left out, they break nothing.
    const double nan = std::nan("");
    f.elemente.push_back(Pfeil{{nan, 1}, {2, 2}});
    Linie luecke;
    // The middle point is NaN, so the line has a gap between its outer two points.
    luecke.punkte = {{1, 1}, {nan, 2}, {2, 1}};
    f.elemente.push_back(luecke);
    f.elemente.push_back(Rechteck{nan, 1, 1, 1, "black", std::nullopt});
    f.legende = Legende{{{"Linie", "black", 1.5, true}}};
    return f;
}

// Records a failure naming the path when the file is missing or unreadable, yet still returns the
// null image so the caller's checks run and fail as well.
QImage lesen(const QString& pfad) {
    QImage bild(pfad);
    EXPECT_FALSE(bild.isNull()) << pfad.toStdString();
    return bild;
}

// The PNG pixel of a data point of alle_elemente().
QColor pixel_bei(const QImage& bild, const Figur& f, double x, double y) {
    // Lays out the 10 % margins at 100 pixels per inch, rounded to whole pixels, and scales by dpi
    // / 100. For (3, 3): s = 1.8, the axes span 189..1703 across and 50..450 down, px = 189 + 0.3
    // * 1514 = 643.2 and py = 450 - 120 = 330, giving pixel (1157, 594).
    const double s = f.dpi / 100.0;
    const double breite = std::lround(f.breite_zoll * 100), hoehe = std::lround(f.hoehe_zoll * 100);
    const double links = std::lround(0.1 * breite), rechts = breite - std::lround(0.1 * breite);
    const double oben = std::lround(0.1 * hoehe), unten = hoehe - std::lround(0.1 * hoehe);
    // y counts up from the lower axes edge because image rows grow downwards.
    const double px = links + x / 10 * (rechts - links), py = unten - y / 10 * (unten - oben);
    return bild.pixelColor(static_cast<int>(px * s), static_cast<int>(py * s));
}

// 56 years with 14 leap days make 20454 days to 1 January 2026, plus 151 days for January to May
// gives 20605; the fraction .4 still falls on that day.
TEST(Tagesnummer, ZaehltDieTageSeitDem1Januar1970) {
    EXPECT_EQ(tagesnummer(QDate(2026, 6, 1)), 20605.0);
    EXPECT_EQ(tagesnummer(QDate(1970, 1, 1)), 0.0);
    EXPECT_EQ(datum_aus_tagesnummer(20605.4), QDate(2026, 6, 1));
}

// Each test gets a fresh temporary folder, removed with the fixture, so files written by one test
// never meet another.
class FigurGui : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    QString pfad(const QString& name) const { return tmp.filePath(name); }
};

TEST_F(FigurGui, PngHatDieGroesseDerFigurBeiIhrerAufloesungUndZeigtDieElemente) {
    const Figur f = alle_elemente();
    figur_als_png_speichern(f, pfad("a.png"));
    const QImage bild = lesen(pfad("a.png"));
    EXPECT_EQ(bild.width(), 3405);
    EXPECT_EQ(bild.height(), 900);
    EXPECT_EQ(pixel_bei(bild, f, 3, 3), QColor(255, 0, 0));     // inside the red rectangle
    EXPECT_EQ(pixel_bei(bild, f, 7, 6), QColor(0, 255, 0));     // inside the diamond
    EXPECT_EQ(pixel_bei(bild, f, 3, 4.6), QColor(255, 255, 255)); // above the rectangle

    // The other layouts: tight, axis on top, date axis, reversed axes,
    // no frame, rotated labels.
    Figur eng = f;
    // Without fixed margins the renderer picks the layout itself, so only the pixel size is
    // checked for these variants.
    eng.raender.reset();
    eng.x.oben = true;
    eng.x.umgekehrt = true;
    eng.y.umgekehrt = true;
    eng.rahmen = false;
    // 6.4 x 4.8 inches at 300 dpi: 1920 x 1440 pixels.
    eng.dpi = 300;
    eng.breite_zoll = 6.4;
    eng.hoehe_zoll = 4.8;
    Figur datum = f;
    // The x range is in day numbers, 20605 to 20635, which the date labels turn back into dates.
    datum.x.min = tagesnummer(QDate(2026, 6, 1));
    datum.x.max = tagesnummer(QDate(2026, 7, 1));
    datum.x.datum_beschriftung = true;
    datum.x.tick_drehung = 30;
    datum.dpi = 150;
    for (const Figur& g : {eng, datum}) {
        figur_als_png_speichern(g, pfad("b.png"));
        const QImage b = lesen(pfad("b.png"));
        // The size is floored, not rounded: 3405.6 at 180 dpi would become 3405.
        EXPECT_EQ(b.width(), static_cast<int>(std::floor(g.breite_zoll * g.dpi)));
        EXPECT_EQ(b.height(), static_cast<int>(std::floor(g.hoehe_zoll * g.dpi)));
    }
}

TEST_F(FigurGui, EngZugeschnittenesPngUmfasstNurDenInhalt) {
    Figur f;
    f.breite_zoll = 6;
    f.hoehe_zoll = 4;
    f.dpi = 100;
    f.eng_zuschneiden = true;
    f.rahmen = false;
    f.raender = Raender{0, 1, 1, 0};
    // Empty tick lists leave no labels, so the rectangle is the only content the crop keeps.
    f.x.ticks = std::vector<Tick>{};
    f.y.ticks = std::vector<Tick>{};
    f.x.min = f.y.min = 0;
    f.x.max = f.y.max = 10;
    // Spans 4..6 of 0..10 on a 600 x 400 pixel figure: 120 x 80 pixels.
    f.elemente.push_back(Rechteck{4, 4, 2, 2, "#0000ff", std::nullopt});
    figur_als_png_speichern(f, pfad("eng.png"));
    const QImage bild = lesen(pfad("eng.png"));
    // The 120 x 80 pixel rectangle plus 10 pixels (0.1 inch) on each side.
    EXPECT_NEAR(bild.width(), 140, 2);
    EXPECT_NEAR(bild.height(), 100, 2);
    // The centre of the cropped image is the blue rectangle; the corner at (3, 3) is inside the
    // white padding.
    EXPECT_EQ(bild.pixelColor(bild.width() / 2, bild.height() / 2), QColor(0, 0, 255));
    EXPECT_EQ(bild.pixelColor(3, 3), QColor(255, 255, 255));
}

TEST_F(FigurGui, NichtSchreibbaresZielIstEinFehlerMitGrundUndSchreibtNichts) {
    const Figur f = alle_elemente();
    // One path lies in a folder that does not exist, the other is the temporary folder itself, a
    // directory.
    for (const QString& ziel : {pfad("fehlt/a.png"), tmp.path()}) {
        try {
            figur_als_png_speichern(f, ziel);
            ADD_FAILURE() << "kein Fehler für " << ziel.toStdString();
        } catch (const Fehler& e) {
            // The message must be longer than the path plus two characters, so it carries a reason
            // besides the path.
            EXPECT_GT(std::string(e.what()).size(), ziel.toStdString().size() + 2) << e.what();
        }
    }
    // No folder is created for the missing one, the directory stays a directory and no file is
    // left behind.
    EXPECT_FALSE(QFile::exists(pfad("fehlt")));
    EXPECT_TRUE(QFileInfo(tmp.path()).isDir());
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

TEST_F(FigurGui, UnzeichenbareFigurWirftVorDemFenster) {
    Figur f = alle_elemente();
    // The unreadable colour makes the figure undrawable.
    f.elemente.push_back(Rechteck{1, 1, 1, 1, "keine-farbe", std::nullopt});
    QWidget eltern;
    const auto vorher = eltern.findChildren<QWidget*>().size();
    // The error comes before any child widget is made, so the parent's child count stays the same.
    EXPECT_THROW(figur_fenster_oeffnen(f, &eltern), Fehler);
    EXPECT_THROW(figur_als_png_speichern(f, pfad("x.png")), Fehler);
    EXPECT_EQ(eltern.findChildren<QWidget*>().size(), vorher);
    EXPECT_FALSE(QFile::exists(pfad("x.png")));
}

TEST_F(FigurGui, FensterZaehltTitelHochGehoertZumElternfensterUndVerschwindetBeimSchliessen) {
    QWidget eltern;
    SkriptDialoge dialoge;
    const Figur f = alle_elemente();
    QPointer<QWidget> erstes = figur_fenster_oeffnen(f, &eltern, &dialoge);
    QPointer<QWidget> zweites = figur_fenster_oeffnen(f, &eltern, &dialoge);
    ASSERT_TRUE(erstes && zweites);
    // The counter carries over between windows, so only the step from one title to the next is
    // checked; mid(7) skips "Figure ".
    const int n = erstes->windowTitle().mid(7).toInt();
    EXPECT_EQ(erstes->windowTitle(), QStringLiteral("Figure %1").arg(n));
    EXPECT_EQ(zweites->windowTitle(), QStringLiteral("Figure %1").arg(n + 1));
    EXPECT_EQ(erstes->parentWidget(), &eltern);
    EXPECT_TRUE(erstes->isWindow());
    EXPECT_TRUE(erstes->isVisible());
    EXPECT_EQ(erstes->objectName(), QStringLiteral("diagrammfenster"));
    // With WA_DeleteOnClose, closing the window deletes it, which the end of the test relies on.
    EXPECT_TRUE(erstes->testAttribute(Qt::WA_DeleteOnClose));

    // Pan, then reset the view.
    auto* plot = erstes->findChild<QCustomPlot*>(QStringLiteral("diagramm"));
    ASSERT_NE(plot, nullptr);
    // 1892 x 500 pixels do not fit the screen: scaled down, aspect kept.
    const QRect frei = erstes->screen()->availableGeometry();
    EXPECT_LE(plot->width(), frei.width());
    EXPECT_NEAR(double(plot->width()) / plot->height(), 18.92 / 5, 0.05);
    const QCPRange x = plot->xAxis->range(), y = plot->yAxis->range();
    // Moves both axes away from the drawn ranges so the reset has something to undo; the original
    // ranges must then come back exactly.
    plot->xAxis->setRange(3, 4);
    plot->yAxis->setRange(-20, 4);
    erstes->findChild<QPushButton*>(QStringLiteral("ansicht_zuruecksetzen"))->click();
    EXPECT_EQ(plot->xAxis->range(), x);
    EXPECT_EQ(plot->yAxis->range(), y);

    // Save as PNG through the seam: once into a folder that is missing
    // (an error), then properly.
    dialoge.datei(pfad("fehlt/f.png"));
    dialoge.datei(pfad("f.png"));
    auto* speichern = erstes->findChild<QPushButton*>(QStringLiteral("als_png_speichern"));
    speichern->click();
    // The first click fails and shows exactly one error with the export prefix.
    ASSERT_EQ(dialoge.nur("fehler").size(), 1u);
    EXPECT_TRUE(QString::fromStdString(dialoge.nur("fehler")[0].text).startsWith("PNG-Export fehlgeschlagen:\n"));
    speichern->click();
    // The second click adds no error and writes the PNG at the figure's own 180 dpi, 3405 pixels
    // wide.
    EXPECT_EQ(dialoge.nur("fehler").size(), 1u);
    EXPECT_EQ(lesen(pfad("f.png")).width(), 3405);

    erstes->close();
    // Closing only posts the deletion; sending the DeferredDelete events runs it, so the QPointer
    // turns null while the second window lives on.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(erstes.isNull());
    EXPECT_FALSE(zweites.isNull());
}

}  // namespace
