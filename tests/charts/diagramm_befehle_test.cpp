// The resource histogram and milestone trend commands through the main
// window: guards, PNG files and chart windows.
#include <QApplication>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include "core/fehler.h"
#include "charts/figur_hilfen.h"
#include "hilfen.h"

namespace {

using Diagrammbefehle = MitTaktora;

// A file that cannot be loaded gives a null image whose size is empty, so a single size comparison
// checks both that the file exists and its pixel dimensions.
QSize bildgroesse(const QString& pfad) { return QImage(pfad).size(); }

// Two snapshots of the sample project's milestones.
Json zwei_snapshots() {
    // Two snapshots a week apart in which only the end milestone moves by one day, so the trend
    // has two points and one change to draw.
    return Json::array({Json{{"datum", "14.12.2025 09:30"},
                             {"meilensteine", {{"Projektstart", "15.12.2025"}, {"Projektende", "07.01.2026"}}}},
                        Json{{"datum", "21.12.2025 09:30"},
                             {"meilensteine", {{"Projektstart", "15.12.2025"}, {"Projektende", "08.01.2026"}}}}});
}

}  // namespace

TEST_F(Diagrammbefehle, HistogrammHinweisOhneFenster) {
    // Emptying every task's resource list leaves no load at all, so the command only warns and
    // opens no chart window.
    for (Vorgangssatz& v : app->projekt.vorgaenge) v.setzen("ressourcen", Json::array());
    const std::size_t vorher = diagrammfenster(app.get()).size();
    menue("ressourcen_histogramm_anzeigen");
    ASSERT_EQ(dialoge.meldungen.size(), 1u);
    EXPECT_EQ(dialoge.letzte().art, "warnung");
    EXPECT_EQ(dialoge.letzte().titel, "Hinweis");
    EXPECT_EQ(dialoge.letzte().text, "Es sind keine Ressourcenbelastungen vorhanden.");
    EXPECT_EQ(diagrammfenster(app.get()).size(), vorher);

    // The report's run is silent and writes nothing.
    app->plot_ressourcen_histogramm(false, pfad("ressourcen.png"));
    // With no window requested and no loads, the run adds no dialog, writes no PNG, and records no
    // resource capacities.
    EXPECT_EQ(dialoge.meldungen.size(), 1u);
    EXPECT_FALSE(QFile::exists(pfad("ressourcen.png")));
    EXPECT_EQ(app->projekt.ressourcen_kapazitaeten, Json::object());
}

TEST_F(Diagrammbefehle, MtaHinweiseOhneFenster) {
    const std::size_t vorher = diagrammfenster(app.get()).size();
    menue("mta_diagramm_anzeigen");
    ASSERT_EQ(dialoge.meldungen.size(), 1u);
    EXPECT_EQ(dialoge.letzte().art, "warnung");
    EXPECT_EQ(dialoge.letzte().titel, "MTA");
    EXPECT_EQ(dialoge.letzte().text, "Es sind noch keine MTA-Snapshots vorhanden.");

    // The first snapshot has no milestones, the second a date without a time and a short milestone
    // date, and the third is a bare number; the test expects none of them to yield MTA data.
    app->projekt.mta_snapshots = Json::array({Json{{"datum", "14.12.2025 09:30:00"}, {"meilensteine", Json::object()}},
                                              Json{{"datum", "14.12.2025"}, {"meilensteine", {{"A", "1.1.26"}}}}, 7});
    menue("mta_diagramm_anzeigen");
    ASSERT_EQ(dialoge.meldungen.size(), 2u);
    EXPECT_EQ(dialoge.letzte().titel, "MTA");
    EXPECT_EQ(dialoge.letzte().text, "Aus den vorhandenen Snapshots konnten keine MTA-Daten erzeugt werden.");
    EXPECT_EQ(diagrammfenster(app.get()).size(), vorher);

    // Both silent runs, first with the unusable snapshots and then with none, must add no dialog
    // and must not write the file.
    app->plot_mta_diagramm(false, pfad("mta.png"));
    app->projekt.mta_snapshots = Json::array();
    app->plot_mta_diagramm(false, pfad("mta.png"));
    EXPECT_EQ(dialoge.meldungen.size(), 2u);
    EXPECT_FALSE(QFile::exists(pfad("mta.png")));
}

TEST_F(Diagrammbefehle, PngFehlerErreichtDenAufrufer) {
    app->projekt.mta_snapshots = zwei_snapshots();
    // Saving into a folder that does not exist fails; the error must reach the caller as a thrown
    // error rather than a message dialog.
    const QString fehlender_ordner = pfad("fehlt/bild.png");
    EXPECT_THROW(app->plot_ressourcen_histogramm(false, fehlender_ordner), Fehler);
    EXPECT_THROW(app->plot_mta_diagramm(false, fehlender_ordner), Fehler);
    EXPECT_FALSE(QFile::exists(fehlender_ordner));
    EXPECT_TRUE(dialoge.meldungen.empty());
}

TEST_F(Diagrammbefehle, HistogrammPngUndFenster) {
    // The sample project: 24 calendar days (positions 1 to 24), three
    // resources: 0.42 * 24 + 8.0 = 18.08 by 5 inches at 180 dpi.
    app->plot_ressourcen_histogramm(false, pfad("ressourcen.png"));
    // The width is 18.08 inches × 180 dpi = 3254.4, truncated to 3254 pixels; the height is 5
    // inches × 180 dpi = 900 pixels.
    EXPECT_EQ(bildgroesse(pfad("ressourcen.png")), QSize(3254, 900));
    // Each of the three resources gets a recorded capacity of 1.0, yet the project is still not
    // marked as changed.
    EXPECT_EQ(app->projekt.ressourcen_kapazitaeten,
              (Json{{"PL", 1.0}, {"Projektleitung", 1.0}, {"Team", 1.0}}));
    EXPECT_FALSE(app->projekt.datei_geaendert);

    // A path wins over the window.
    const std::size_t vorher = diagrammfenster(app.get()).size();
    // For the histogram, asking for a window while also giving a path writes the file and opens no
    // window.
    app->plot_ressourcen_histogramm(true, pfad("zwei.png"));
    EXPECT_TRUE(QFile::exists(pfad("zwei.png")));
    EXPECT_EQ(diagrammfenster(app.get()).size(), vorher);

    // Each command opens one more window; the empty path counts as none.
    menue("ressourcen_histogramm_anzeigen");
    EXPECT_EQ(diagrammfenster(app.get()).size(), vorher + 1);
    // An empty path with a window requested opens a window; an empty path without one does
    // nothing.
    app->plot_ressourcen_histogramm(true, QString());
    EXPECT_EQ(diagrammfenster(app.get()).size(), vorher + 2);
    app->plot_ressourcen_histogramm(false, QString());
    EXPECT_EQ(diagrammfenster(app.get()).size(), vorher + 2);
    EXPECT_TRUE(dialoge.meldungen.empty());
}

TEST_F(Diagrammbefehle, HistogrammMitSchwierigenDaten) {
    // Capacity 0, names with markup characters or 200 characters and 1,000
    // tasks on one day draw without trouble.
    app->projekt.vorgaenge.clear();
    app->projekt.abhaengigkeiten.clear();
    // The 1,000 tasks with ids 1 to 1000 each carry both awkward resource names: the markup one
    // and the 200-character one.
    for (std::int64_t i = 0; i < 1000; ++i)
        app->projekt.vorgaenge.push_back(
            vorgang_mit_id(i + 1, "V", 0, 1, {"<b>Team</b> & <i>", std::string(200, 'R')}));
    // A zero capacity for the markup-named resource must not break the drawing.
    app->projekt.ressourcen_kapazitaeten = Json{{"<b>Team</b> & <i>", 0}};
    app->plot_ressourcen_histogramm(false, pfad("schwer.png"));
    // Only a readable, non-empty image is checked here; the exact size is not fixed.
    EXPECT_FALSE(bildgroesse(pfad("schwer.png")).isEmpty());
    const std::size_t vorher = diagrammfenster(app.get()).size();
    menue("ressourcen_histogramm_anzeigen");
    EXPECT_EQ(diagrammfenster(app.get()).size(), vorher + 1);
}

TEST_F(Diagrammbefehle, MtaPngUndFenster) {
    app->projekt.mta_snapshots = zwei_snapshots();
    const std::size_t vorher = diagrammfenster(app.get()).size();
    // A path without a window request writes the file and leaves the window count unchanged.
    app->plot_mta_diagramm(false, pfad("mta.png"));
    const QSize groesse = bildgroesse(pfad("mta.png"));
    // Cropped to the drawn content: smaller than the full 12 x 7 inches at 150 dpi.
    EXPECT_GT(groesse.width(), 0);
    // The full canvas would be 1800 × 1050 pixels, and the crop must come in below both.
    EXPECT_LT(groesse.width(), 12 * 150);
    EXPECT_LT(groesse.height(), 7 * 150);
    EXPECT_EQ(diagrammfenster(app.get()).size(), vorher);

    // With a path and a window both happen.
    app->plot_mta_diagramm(true, pfad("mta2.png"));
    EXPECT_TRUE(QFile::exists(pfad("mta2.png")));
    EXPECT_EQ(diagrammfenster(app.get()).size(), vorher + 1);
    menue("mta_diagramm_anzeigen");
    EXPECT_EQ(diagrammfenster(app.get()).size(), vorher + 2);
    EXPECT_TRUE(dialoge.meldungen.empty());
}
