/*
 * Tests the help features with GoogleTest and Qt. It checks the generated help index text line by
 * line, the help window opened from the menu, the Textfenster class with its button row, the
 * licence message box, the about box with its logo or grey notice, and the empty border of the
 * shipped logo. Three local helpers find visible top-level windows by exact title, split text into
 * lines and order a button row from left to right. Tests built on the MitTaktora fixture drive the
 * menu through menue(...) and check app and the messages recorded in dialoge.meldungen.
 */
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "hilfen.h"
#include "ui/hilfe_text.h"
#include "ui/textfenster.h"

namespace {

// A window counts only while it is visible, so a window that was closed or hidden drops out. The
// result follows the order of QApplication::topLevelWidgets().
std::vector<QWidget*> offene_fenster(const QString& titel) {
    std::vector<QWidget*> gefunden;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == titel) gefunden.push_back(w);
    return gefunden;
}

// Empty pieces are kept, and the piece after the last '\n' is always pushed, so N newlines give
// N+1 lines. For example "a\nb" gives {"a","b"}, "a\n" gives {"a",""} and "" gives {""}.
std::vector<std::string> zeilen_von(const std::string& text) {
    std::vector<std::string> zeilen;
    std::size_t anfang = 0;
    for (std::size_t ende; (ende = text.find('\n', anfang)) != std::string::npos; anfang = ende + 1)
        zeilen.push_back(text.substr(anfang, ende - anfang));
    zeilen.push_back(text.substr(anfang));
    return zeilen;
}

// The buttons of a window's button row, from left to right.
std::vector<QPushButton*> knoepfe_von_links(QWidget* fenster) {
    // Requires a child widget named "button_frame". The buttons are then sorted by the x
    // coordinate of their top-left corner mapped into fenster, so the order findChildren returns
    // plays no part.
    auto knoepfe = fenster->findChild<QWidget*>(QStringLiteral("button_frame"))->findChildren<QPushButton*>();
    std::vector<QPushButton*> ergebnis(knoepfe.begin(), knoepfe.end());
    std::sort(ergebnis.begin(), ergebnis.end(), [fenster](QPushButton* a, QPushButton* b) {
        return a->mapTo(fenster, QPoint()).x() < b->mapTo(fenster, QPoint()).x();
    });
    return ergebnis;
}

TEST(Hilfetext, HatDieZeilenUndLinealeDerTextdokumente) {
    const std::string text = hilfe_index_text_erzeugen();
    const std::vector<std::string> zeilen = zeilen_von(text);
    // By zeilen_von's rule, 119 lines means the text holds 118 newlines.
    ASSERT_EQ(zeilen.size(), 119u);
    // Because there is no trailing newline, the last line is the closing "=" ruler itself rather
    // than an empty string.
    EXPECT_NE(text.back(), '\n');
    const std::string gleich(72, '='), strich(72, '-');
    EXPECT_EQ(zeilen[0], "Pelu Taktora - Hilfeindex");
    EXPECT_EQ(zeilen[1], gleich);
    EXPECT_EQ(zeilen[118], gleich);
    EXPECT_EQ(zeilen[117], "");
    // Every section heading ("1. ERSTE SCHRITTE" ... "10. VERSIONSAUSZUG")
    // carries a ruler of "-"; nothing else is a ruler.
    const std::regex ueberschrift("[0-9]+\\. [A-ZÄÖÜ() -]+");
    int abschnitt = 0;
    // The loop starts at 2 to skip the title and its ruler. It stops one line early so zeilen[i +
    // 1] stays in range, and the closing ruler is never examined.
    for (std::size_t i = 2; i + 1 < zeilen.size(); ++i) {
        if (std::regex_match(zeilen[i], ueberschrift)) {
            ++abschnitt;
            // The number before the first dot must equal the running count, so headings run 1, 2,
            // 3 ... without gaps or repeats.
            EXPECT_EQ(zeilen[i].substr(0, zeilen[i].find('.')), std::to_string(abschnitt));
            EXPECT_EQ(zeilen[i + 1], strich) << zeilen[i];
        } else if (zeilen[i].find("---") == 0 || zeilen[i].find("===") == 0) {
            EXPECT_TRUE(std::regex_match(zeilen[i - 1], ueberschrift)) << zeilen[i - 1];
        }
    }
    EXPECT_EQ(abschnitt, 10);
    // Leading blanks and umlauts are kept.
    EXPECT_EQ(zeilen[12], "  4. Vorgänger auswählen");
    EXPECT_EQ(zeilen[48], "  FP  = freier Puffer");
    EXPECT_EQ(zeilen[113], "V2.086b  - Fußzeile entfernt, Über-Taktora-Fenster");
}

using Hilfe = MitTaktora;

// Calling the menu action twice must give two separate windows with the same title, so each call
// builds a new window instead of raising an existing one.
TEST_F(Hilfe, IndexOeffnetJeEinNichtModalesLesefenster) {
    menue("hilfe_index_anzeigen");
    menue("hilfe_index_anzeigen");
    auto fenster = offene_fenster(QStringLiteral("Hilfe - Index"));
    ASSERT_EQ(fenster.size(), 2u);
    QWidget* hilfe = fenster[0];
    EXPECT_EQ(hilfe->windowModality(), Qt::NonModal);
    // Transient to the main window: X11 sets WM_TRANSIENT_FOR for dialog-type
    // windows only.
    EXPECT_EQ(hilfe->windowType(), Qt::Dialog);
    // windowHandle() can be null before a native window exists, so it is asserted before it is
    // dereferenced on the next line.
    ASSERT_NE(hilfe->windowHandle(), nullptr);
    EXPECT_EQ(hilfe->windowHandle()->transientParent(), app->windowHandle());
    EXPECT_EQ(hilfe->size(), QSize(900, 650));
    EXPECT_EQ(hilfe->minimumSize(), QSize(760, 500));
    auto* textfeld = hilfe->findChild<QPlainTextEdit*>(QStringLiteral("textfeld"));
    ASSERT_NE(textfeld, nullptr);
    EXPECT_EQ(textfeld->toPlainText().toStdString(), hilfe_index_text_erzeugen());
    EXPECT_TRUE(textfeld->isReadOnly());
    EXPECT_EQ(textfeld->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(textfeld->font().family(), "Consolas");
    EXPECT_EQ(textfeld->font().pointSize(), 10);
    EXPECT_EQ(textfeld->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(textfeld->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // Key input is sent to the field as well as checking isReadOnly, so the text must stay exactly
    // as it was generated.
    QTest::keyClicks(textfeld, QStringLiteral("Tippen"));
    EXPECT_EQ(textfeld->toPlainText().toStdString(), hilfe_index_text_erzeugen());

    auto knoepfe = knoepfe_von_links(hilfe);
    ASSERT_EQ(knoepfe.size(), 1u);
    EXPECT_EQ(knoepfe[0]->text(), " Schließen ");
    // Closing one help window must leave the other open, and no message box may be recorded along
    // the way.
    knoepfe[0]->click();
    EXPECT_EQ(offene_fenster(QStringLiteral("Hilfe - Index")).size(), 1u);
    EXPECT_TRUE(dialoge.meldungen.empty());
}

TEST_F(Hilfe, TextfensterOhneUmbruchMitKnoepfenVonRechts) {
    int gespeichert = 0;
    // Builds the window directly instead of through the menu, with two button specs: a save action
    // that counts into gespeichert, and the stock close button from Textfenster::schliessen. The
    // two size pairs are the same values the help index window is checked against.
    auto* fenster = new Textfenster(app.get(), app->aussehen, QStringLiteral("Projekt anzeigen"), {900, 650},
                                    {760, 500}, QStringLiteral(" Formatierte Projektdatei-Ansicht "),
                                    Textfenster::Umbruch::Keiner, QStringLiteral("Zeile 1\nZeile 2"),
                                    {{QStringLiteral(" Projekt speichern "), app->aussehen.button_width,
                                      [&gespeichert] { ++gespeichert; }},
                                     Textfenster::schliessen(app->aussehen.button_width)});
    fenster->show();
    fenster->nach_vorne_holen();
    EXPECT_EQ(fenster->textfeld()->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_TRUE(fenster->textfeld()->isReadOnly());
    EXPECT_EQ(fenster->findChild<QWidget*>(QStringLiteral("rahmen"))->property("title").toString(),
              " Formatierte Projektdatei-Ansicht ");

    // The specs are laid out from the right, so the first spec (save) ends up rightmost and the
    // close button comes first from the left.
    auto knoepfe = knoepfe_von_links(fenster);
    ASSERT_EQ(knoepfe.size(), 2u);
    EXPECT_EQ(knoepfe[0]->text(), " Schließen ");
    EXPECT_EQ(knoepfe[1]->text(), " Projekt speichern ");
    // The custom button runs its callback exactly once and leaves the window open. Only the close
    // button removes it.
    knoepfe[1]->click();
    EXPECT_EQ(gespeichert, 1);
    EXPECT_EQ(offene_fenster(QStringLiteral("Projekt anzeigen")).size(), 1u);
    knoepfe[0]->click();
    EXPECT_TRUE(offene_fenster(QStringLiteral("Projekt anzeigen")).empty());
}

TEST_F(Hilfe, LizenzinformationenInEinerInformationsbox) {
    menue("lizenzinformationen_anzeigen");
    // The licence text goes through the recorded message path, not a window. It must produce
    // exactly one "info" message whose text ends in four newlines.
    ASSERT_EQ(dialoge.meldungen.size(), 1u);
    EXPECT_EQ(dialoge.letzte().art, "info");
    EXPECT_EQ(dialoge.letzte().titel, "Lizenzinformationen");
    EXPECT_EQ(dialoge.letzte().text, "Pelu Taktora - Lizenzinformationen\n\n\n\n");
}

class UeberTaktora : public MitTaktora {
protected:
    // EXPECT rather than ASSERT, because a helper returning a value cannot use ASSERT. The caller
    // gets null when the count is wrong and decides whether to stop.
    QWidget* oeffnen() {
        menue("ueber_taktora_anzeigen");
        auto fenster = offene_fenster(QStringLiteral("Über Taktora"));
        EXPECT_EQ(fenster.size(), 1u);
        return fenster.empty() ? nullptr : fenster[0];
    }
};

TEST_F(UeberTaktora, ZeigtVersionenUndLogoUndHaeltDenGrab) {
    // Places the source tree's logo at the relative path assets/logo.png before opening. The next
    // test shows that without a readable file there the notice label appears instead of the logo.
    ASSERT_TRUE(QDir().mkpath(QStringLiteral("assets")));
    const QString logo = QStringLiteral(TAKTORA_QUELLVERZEICHNIS "/assets/logo.png");
    ASSERT_TRUE(QFile::copy(logo, QStringLiteral("assets/logo.png")));
    QWidget* about = oeffnen();
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->windowModality(), Qt::ApplicationModal);
    // Application-modal and the active modal widget: this is the grab named in the test.
    EXPECT_EQ(QApplication::activeModalWidget(), about);
    // Equal minimum and maximum sizes fix the box at 520 x 420.
    EXPECT_EQ(about->minimumSize(), QSize(520, 420));
    EXPECT_EQ(about->maximumSize(), QSize(520, 420));
    EXPECT_EQ(about->findChild<QLabel*>(QStringLiteral("info_text"))->text(),
              "Pelu Taktora\n\nVersion: V2.102b\nInterne Version: 20260607.102b\nErstellt: 07.06.2026\n\n"
              "Projektmanagement-Planungstool für Lehr-, Schulungs- und Projektzwecke.");
    auto* logo_label = about->findChild<QLabel*>(QStringLiteral("logo_label"));
    ASSERT_NE(logo_label, nullptr);
    // The pixmap has the image's own size, so the logo is shown unscaled.
    EXPECT_EQ(logo_label->pixmap().size(), QImage(logo).size());
    // With a readable logo the notice label is not created at all, not merely hidden.
    EXPECT_EQ(about->findChild<QLabel*>(QStringLiteral("logo_fehler")), nullptr);

    about->findChild<QPushButton*>(QStringLiteral("btn_schliessen"))->click();
    EXPECT_TRUE(offene_fenster(QStringLiteral("Über Taktora")).empty());
    EXPECT_TRUE(dialoge.meldungen.empty());
}

TEST_F(UeberTaktora, OhneLesbaresLogoDerGraueHinweis) {
    // The first round runs with no file at the logo path, the second with a file holding plain
    // text. Both must give the notice label and no logo label.
    for (bool datei_da : {false, true}) {
        SCOPED_TRACE(datei_da);
        if (datei_da) {
            // A file of that name that is no image.
            ASSERT_TRUE(QDir().mkpath(QStringLiteral("assets")));
            QFile kaputt(QStringLiteral("assets/logo.png"));
            ASSERT_TRUE(kaputt.open(QIODevice::WriteOnly));
            kaputt.write("kein Bild");
        }
        QWidget* about = oeffnen();
        ASSERT_NE(about, nullptr);
        EXPECT_EQ(about->findChild<QLabel*>(QStringLiteral("logo_label")), nullptr);
        auto* hinweis = about->findChild<QLabel*>(QStringLiteral("logo_fehler"));
        ASSERT_NE(hinweis, nullptr);
        // Only the prefix is fixed. Some reason must follow it, but its wording is not pinned.
        const QString prefix = QStringLiteral("Logo konnte nicht geladen werden: ");
        EXPECT_TRUE(hinweis->text().startsWith(prefix)) << hinweis->text().toStdString();
        EXPECT_GT(hinweis->text().size(), prefix.size());
        EXPECT_EQ(hinweis->palette().color(QPalette::WindowText), QColor("#555555"));
        EXPECT_NE(about->findChild<QLabel*>(QStringLiteral("info_text")), nullptr);
        // Closed so that the next round's oeffnen() finds exactly one window with this title.
        about->close();
    }
    EXPECT_TRUE(dialoge.meldungen.empty());
}

// The logo as shipped: along every edge a strip of a few pixels holds only
// the background (the colour of the top-left pixel), so nothing drawn is cut
// off where the About box or a PDF page shows it; inside, a good part of the
// image is drawn.
TEST(Logo, RundumFreierRandUmGezeichnetenInhalt) {
    // Converted to ARGB32 so that pixel() values are compared in one format, whatever format the
    // file is stored in.
    const QImage logo = QImage(QStringLiteral(TAKTORA_QUELLVERZEICHNIS "/assets/logo.png"))
                            .convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(logo.size(), QSize(232, 84));
    constexpr int RAND = 3;
    // Any pixel that differs from the top-left pixel counts as drawn.
    const QRgb grund = logo.pixel(0, 0);
    int gezeichnet = 0;
    int am_rand = 0;
    std::string erstes_am_rand;
    for (int y = 0; y < logo.height(); ++y) {
        for (int x = 0; x < logo.width(); ++x) {
            if (logo.pixel(x, y) == grund) continue;
            ++gezeichnet;
            // For the expected 232 x 84 image, the border strip is x 0..2 or 229..231 and y 0..2
            // or 81..83.
            if (x < RAND || y < RAND || x >= logo.width() - RAND || y >= logo.height() - RAND) {
                // Every pixel in the strip is counted, but only the first one's coordinates are
                // kept for the failure message.
                if (am_rand++ == 0) erstes_am_rand = std::to_string(x) + "," + std::to_string(y);
            }
        }
    }
    EXPECT_EQ(am_rand, 0) << "erstes gezeichnetes Pixel am Rand bei " << erstes_am_rand;
    // More than a quarter must be drawn: 232 * 84 / 4 = 4872 pixels.
    EXPECT_GT(gezeichnet, logo.width() * logo.height() / 4);
}

}  // namespace
