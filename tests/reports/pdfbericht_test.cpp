// The PDF report, written offscreen and read back with the poppler tools
// (pdfinfo, pdftotext, pdfimages).
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>

#include "core/fehler.h"
#include "core/konvertierung.h"
#include "hilfen.h"
#include "reports/kennzahlen.h"
#include "reports/pdfbericht_gui.h"

namespace {

std::string werkzeug(const QString& programm, const QStringList& argumente) {
    QProcess prozess;
    prozess.start(programm, argumente);
    if (!prozess.waitForFinished(60000) || prozess.exitStatus() != QProcess::NormalExit || prozess.exitCode() != 0) {
        ADD_FAILURE() << programm.toStdString() << " ist nicht gelaufen (poppler-utils installiert?): "
                      << prozess.readAllStandardError().toStdString();
        return {};
    }
    return prozess.readAllStandardOutput().toStdString();
}

// The text of every page, white space runs collapsed to one blank.
std::vector<std::string> seiten(const QString& pdf) {
    const QString text = QString::fromStdString(werkzeug(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}));
    std::vector<std::string> ergebnis;
    QStringList teile = text.split(QChar('\f'));
    if (!teile.isEmpty() && teile.last().trimmed().isEmpty()) teile.removeLast();
    for (const QString& seite : teile)
        ergebnis.push_back(utf8(seite.simplified()));
    return ergebnis;
}

std::string seitengroesse_und_anzahl(const QString& pdf) {
    const std::string info = werkzeug(QStringLiteral("pdfinfo"), {pdf});
    std::string ergebnis;
    for (const QString& zeile : QString::fromStdString(info).split(QChar('\n')))
        if (zeile.startsWith(QStringLiteral("Pages:")) || zeile.startsWith(QStringLiteral("Page size:")))
            ergebnis += utf8(zeile.simplified()) + "\n";
    return ergebnis;
}

std::string inhalt(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string("<fehlt>");
}

bool enthaelt(const std::string& text, const std::string& teil) { return text.find(teil) != std::string::npos; }

// A writer frame with the clock and version of the tests and no chart
// images.
Berichtsrahmen rahmen_ohne_bilder() {
    Berichtsrahmen rahmen;
    rahmen.externe_version = "V2.102b";
    rahmen.erstellt = QDateTime(QDate(2025, 12, 15), QTime(8, 5));
    return rahmen;
}

// Runs the report with the sample project, calendar from Monday 05.01.2026
// and the clock on that day at 09:00; the chart images go to a temporary
// folder below the test's own one, which must be empty afterwards.
class PdfBericht : public MitTaktora {
protected:
    void SetUp() override {
        MitTaktora::SetUp();
        app->projekt.projektkalender_startdatum = "05.01.2026";
        dialoge.datum_heute = QDate(2026, 1, 5);
        dialoge.zeitpunkt = QDateTime(QDate(2026, 1, 5), QTime(9, 0));
        ASSERT_TRUE(QDir().mkpath(pfad(QStringLiteral("tmp"))));
        m_tmpdir_alt = qgetenv("TMPDIR");
        qputenv("TMPDIR", pfad(QStringLiteral("tmp")).toLocal8Bit());
    }
    void TearDown() override {
        if (m_tmpdir_alt.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", m_tmpdir_alt);
        MitTaktora::TearDown();
    }
    void bericht(std::optional<QString> ziel) {
        dialoge.datei(ziel);
        menue("projektbericht_pdf_erstellen");
        EXPECT_TRUE(QDir(pfad(QStringLiteral("tmp"))).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
            << "temporärer Ordner nicht entfernt";
    }

    QByteArray m_tmpdir_alt;
};

}  // namespace

TEST_F(PdfBericht, BeispielprojektSeitenUndTexte) {
    const QString ziel = pfad(QStringLiteral("bericht.pdf"));
    bericht(ziel);

    ASSERT_EQ(dialoge.dateianfragen.size(), 1u);
    const Dateianfrage& anfrage = dialoge.dateianfragen[0];
    EXPECT_EQ(anfrage.titel, "Projektbericht als PDF speichern");
    EXPECT_EQ(anfrage.standard_endung, ".pdf");
    EXPECT_EQ(anfrage.anfangsname, "projektbericht.pdf");
    ASSERT_EQ(anfrage.typen.size(), 1u);
    EXPECT_EQ(anfrage.typen[0].name, QStringLiteral("PDF-Dateien"));
    EXPECT_EQ(anfrage.typen[0].muster, QStringLiteral("*.pdf"));
    ASSERT_EQ(dialoge.meldungen.size(), 2u);
    EXPECT_EQ(dialoge.letzte().art, "info");
    EXPECT_EQ(dialoge.letzte().titel, "Erfolg");
    EXPECT_EQ(dialoge.letzte().text, "Der Projektbericht wurde als PDF erstellt.");
    EXPECT_FALSE(app->projekt.datei_geaendert);

    // Eight sections, one page each: no empty page after the first one.
    EXPECT_EQ(seitengroesse_und_anzahl(ziel), "Pages: 8\nPage size: 841.89 x 595.28 pts (A4)\n");
    const std::vector<std::string> s = seiten(ziel);
    ASSERT_EQ(s.size(), 8u);
    for (const char* zeile :
         {"Pelu Taktora - Projektbericht mit Ressourcenanalyse", "Version: V2.102b", "Erstellt am: 05.01.2026 09:00",
          "Heute 05.01.2026", "Projektstart laut Kalender 05.01.2026", "Projektende laut Kalender 28.01.2026",
          "Status Projekt läuft", "Anzahl Vorgänge 7", "Anzahl Meilensteine 2", "Anzahl Ressourcen 3",
          "Projektdauer 17 Arbeitstage", "Kritische Vorgänge 6", "Projektstartdatum 05.01.2026",
          "Arbeitstage Montag, Dienstag, Mittwoch, Donnerstag, Freitag",
          "Freie Tage / Feiertage Keine freien Tage eingetragen",
          "Initialisierung → Definition → Planung → Durchführung → Abschluss → Projektende"})
        EXPECT_TRUE(enthaelt(s[0], zeile)) << zeile << "\n" << s[0];

    const char* ueberschriften[] = {"Projektstatus", "Vorgangsliste mit Kalenderdaten", "Ressourcenanalyse",
                                    "Baseline und Terminabweichungen", "Gantt-Diagramm", "Netzplan",
                                    "Ressourcen-Histogramm", "Meilensteintrendanalyse (MTA)"};
    for (std::size_t i = 0; i < s.size(); ++i) {
        EXPECT_TRUE(enthaelt(s[i], ueberschriften[i])) << i << "\n" << s[i];
        EXPECT_TRUE(enthaelt(s[i], "Seite " + std::to_string(i + 1) + " ")) << s[i];
        EXPECT_TRUE(enthaelt(s[i], "Erstellt am: 05.01.2026 09:00")) << s[i];
    }
    EXPECT_TRUE(enthaelt(s[1], "1 Projektstart 0 0 0 100 % 05.01.2026 05.01.2026 Projektleitung")) << s[1];
    EXPECT_TRUE(enthaelt(s[2], "Team 5 16 1.0 06.01.2026 27.01.2026 Initialisierung, Definition, Planung, Durchführung, Abschluss")) << s[2];
    EXPECT_TRUE(enthaelt(s[2], "(16 Arbeitstage).")) << s[2];
    EXPECT_TRUE(enthaelt(s[3], "Baseline-Ampel: GRAU - Keine Baseline vorhanden (max. Endabweichung: +0)")) << s[3];
    EXPECT_TRUE(enthaelt(s[7], "Es sind noch keine MTA-Snapshots vorhanden.")) << s[7];
}

TEST_F(PdfBericht, LangeTabelleMitKopfAufJederSeiteUndNamenAlsText) {
    const std::vector<std::string> namen{"<x>", "A & B", "<b>fett</b>", "&rarr; &amp;"};
    for (int i = 0; i < 80; ++i)
        app->projekt.vorgaenge.push_back(
            neuer_vorgang(i < 4 ? namen[i] : "Vorgang " + std::to_string(i), i, 1, 0, {i < 4 ? namen[i] : "Team"}));
    // A name longer than a page can hold in its column.
    app->projekt.vorgaenge.push_back(neuer_vorgang(std::string(2000, 'N') + "ENDE", 0, 1, 0, {"Team"}));
    const QString ziel = pfad(QStringLiteral("bericht.pdf"));
    bericht(ziel);
    ASSERT_EQ(dialoge.letzte().titel, "Erfolg") << dialoge.letzte().text;

    const std::vector<std::string> s = seiten(ziel);
    int tabellenseiten = 0;
    for (std::size_t i = 1; i < s.size() && !enthaelt(s[i], "Ressourcenanalyse"); ++i) {
        ++tabellenseiten;
        EXPECT_TRUE(enthaelt(s[i], "ID Vorgang Start Auto-Start Dauer Fertig % Startdatum Enddatum Ressourcen"))
            << s[i];
    }
    EXPECT_GE(tabellenseiten, 2);
    // The layout mode joins short words; the plain text order keeps the blanks.
    const std::string roh = werkzeug(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), ziel, QStringLiteral("-")});
    for (const std::string& name : namen) EXPECT_TRUE(enthaelt(roh, " " + name + " ")) << name;
    EXPECT_TRUE(enthaelt(roh, "NENDE")) << roh;
}

TEST_F(PdfBericht, FehlerAbbruchUndOhneVorgaenge) {
    // A missing folder: error, no file.
    const QString fehlt = pfad(QStringLiteral("fehlt/bericht.pdf"));
    bericht(fehlt);
    ASSERT_EQ(dialoge.meldungen.size(), 2u);
    EXPECT_EQ(dialoge.letzte().art, "fehler");
    EXPECT_EQ(dialoge.letzte().titel, "Fehler");
    EXPECT_TRUE(enthaelt(dialoge.letzte().text, "PDF-Erstellung fehlgeschlagen:\nDie Datei '")) << dialoge.letzte().text;
    EXPECT_FALSE(QFile::exists(fehlt));

    // A task record without name fails the report; the existing file stays
    // as it was and no temporary file is left beside it.
    const QString ziel = pfad(QStringLiteral("bericht.pdf"));
    {
        QFile f(ziel);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("alt");
    }
    app->projekt.vorgaenge[2].erase("name");
    bericht(ziel);
    EXPECT_EQ(dialoge.letzte().text, "PDF-Erstellung fehlgeschlagen:\nDem Vorgang Nr. 3 fehlt das Feld 'name'.");
    EXPECT_EQ(inhalt(ziel), "alt");
    EXPECT_EQ(QDir(pfad(QString())).entryList({QStringLiteral("bericht.pdf*")}, QDir::Files),
              QStringList{QStringLiteral("bericht.pdf")});

    // Cancelled: nothing but the dialog.
    dialoge.meldungen.clear();
    bericht(std::nullopt);
    ASSERT_EQ(dialoge.meldungen.size(), 1u);
    EXPECT_EQ(dialoge.meldungen[0].art, "speichern");

    // No tasks: only the note, no dialog.
    dialoge.meldungen.clear();
    app->projekt.vorgaenge.clear();
    menue("projektbericht_pdf_erstellen");
    ASSERT_EQ(dialoge.meldungen.size(), 1u);
    EXPECT_EQ(dialoge.meldungen[0].art, "warnung");
    EXPECT_EQ(dialoge.meldungen[0].titel, "Hinweis");
    EXPECT_EQ(dialoge.meldungen[0].text, "Keine Vorgänge vorhanden.");
}

// The report writer itself, with chart images that the test draws: an image
// is stretched to 25 x 13 cm and stored lossless, the logo sits on every
// page, and an image that does not read fails the report.
TEST_F(InTempVerzeichnis, PdfBerichtMitDiagrammbildern) {
    Projekt p = beispiel_mit_ids();
    const Kennzahlen k = projektkennzahlen_ermitteln(p);
    Berichtsrahmen rahmen = rahmen_ohne_bilder();
    rahmen.logo_pfad = QStringLiteral(TAKTORA_QUELLVERZEICHNIS "/assets/logo.png");
    rahmen.bilder = {pfad(QStringLiteral("gantt.png")), pfad(QStringLiteral("netzplan.png")),
                     pfad(QStringLiteral("ressourcen.png")), pfad(QStringLiteral("mta.png"))};
    QImage bild(500, 260, QImage::Format_RGB32);
    bild.fill(Qt::white);
    {
        QPainter maler(&bild);
        maler.fillRect(QRect(20, 20, 300, 100), QColor(30, 90, 200));
        maler.drawText(40, 200, QStringLiteral("Gantt"));
    }
    ASSERT_TRUE(bild.save(rahmen.bilder.gantt));

    const QString ziel = pfad(QStringLiteral("bericht.pdf"));
    projektbericht_pdf_schreiben(p, k, rahmen, ziel);
    const std::string bilder = werkzeug(QStringLiteral("pdfimages"), {QStringLiteral("-list"), ziel});
    int gantt = 0, logos = 0;
    for (const QString& zeile : QString::fromStdString(bilder).split(QChar('\n'))) {
        const QStringList spalten = zeile.simplified().split(QChar(' '));
        if (spalten.size() < 14 || spalten[2] != QStringLiteral("image")) continue;
        EXPECT_NE(spalten[8], QStringLiteral("jpeg")) << zeile.toStdString();
        if (spalten[3] == QStringLiteral("500") && spalten[4] == QStringLiteral("260")) {
            ++gantt;
            EXPECT_EQ(spalten[0], QStringLiteral("5"));  // the Gantt page
            // 500 x 260 pixels on 25 x 13 cm: 50.8 pixels per inch both ways.
            EXPECT_EQ(spalten[12], QStringLiteral("51"));
            EXPECT_EQ(spalten[13], QStringLiteral("51"));
        } else {
            ++logos;
        }
    }
    EXPECT_EQ(gantt, 1) << bilder;
    EXPECT_EQ(logos, 8) << bilder;
    const std::vector<std::string> s = seiten(ziel);
    ASSERT_EQ(s.size(), 8u);
    EXPECT_TRUE(enthaelt(s[7], "Es sind noch keine MTA-Snapshots vorhanden."));

    QFile kaputt(rahmen.bilder.netzplan);
    ASSERT_TRUE(kaputt.open(QIODevice::WriteOnly));
    kaputt.write("kein Bild");
    kaputt.close();
    const std::string vorher = inhalt(ziel);
    try {
        projektbericht_pdf_schreiben(p, k, rahmen, ziel);
        ADD_FAILURE() << "kein Fehler";
    } catch (const Fehler& e) {
        EXPECT_TRUE(enthaelt(e.what(), "Das Diagrammbild 'netzplan.png' kann nicht gelesen werden: ")) << e.what();
    }
    EXPECT_EQ(inhalt(ziel), vorher);
}

// Only the report's own chart images are read beyond the image reader's
// allocation limit: once a report with a chart image is written, the limit is
// what it was, and a logo too large for the limit (6000 x 6000 pixels, 137 MiB
// decoded against Qt's 128 MiB) is left out of the pages as unreadable.
TEST_F(InTempVerzeichnis, PdfBerichtLaesstBildgrenzeStehen) {
    Projekt p = beispiel_mit_ids();
    const Kennzahlen k = projektkennzahlen_ermitteln(p);
    Berichtsrahmen rahmen = rahmen_ohne_bilder();
    rahmen.bilder.gantt = pfad(QStringLiteral("gantt.png"));
    QImage bild(50, 26, QImage::Format_RGB32);
    bild.fill(Qt::white);
    ASSERT_TRUE(bild.save(rahmen.bilder.gantt));
    rahmen.logo_pfad = pfad(QStringLiteral("logo.png"));
    {
        QImage logo(6000, 6000, QImage::Format_RGB32);
        logo.fill(QColor(30, 90, 200));
        ASSERT_TRUE(logo.save(rahmen.logo_pfad));
    }

    const int grenze = QImageReader::allocationLimit();
    ASSERT_GT(grenze, 0);
    const QString ziel = pfad(QStringLiteral("bericht.pdf"));
    projektbericht_pdf_schreiben(p, k, rahmen, ziel);
    EXPECT_EQ(QImageReader::allocationLimit(), grenze);
    const std::string bilder = werkzeug(QStringLiteral("pdfimages"), {QStringLiteral("-list"), ziel});
    EXPECT_FALSE(enthaelt(bilder, "6000")) << bilder;
    EXPECT_TRUE(QString::fromStdString(bilder).contains(QRegularExpression(QStringLiteral("\\s50\\s+26\\s"))))
        << bilder;
}

// Rows of one to four lines over several pages: every row stands whole on
// one page, each word is in the text exactly once (nothing drawn twice and
// hidden), and the grid lines are thin.
TEST_F(InTempVerzeichnis, PdfTabellenzeilenGanzAufEinerSeite) {
    Projekt p(QDate(2026, 1, 5));
    p.vorgaenge.clear();
    const int n = 150;
    for (int k = 1; k <= n; ++k) {
        // A name of 1 to 4 lines, every word of it unique in the report.
        std::string name = "M" + std::to_string(k) + "Q";
        for (int w = 0; w < (k % 4) * 4; ++w)
            name += " w" + std::to_string(k) + "x" + std::to_string(w) + "langeswort";
        Vorgangssatz v = neuer_vorgang(name, 1000 + k, 1, 0, {"Team"});
        v.setzen("id", Json(k));
        p.vorgaenge.push_back(std::move(v));
    }
    const QString ziel = pfad(QStringLiteral("bericht.pdf"));
    const Kennzahlen k = projektkennzahlen_ermitteln(p);
    projektbericht_pdf_schreiben(p, k, rahmen_ohne_bilder(), ziel);

    // The pages of the table, from its heading to the next section.
    const std::string roh = werkzeug(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), ziel, QStringLiteral("-")});
    const QStringList seiten_roh = QString::fromStdString(roh).split(QChar('\f'));
    const QRegularExpression folgeabschnitt(QStringLiteral("(^|\\n)Ressourcenanalyse\\n"));
    int erste = -1, nach_letzter = -1;
    for (int i = 0; i < seiten_roh.size(); ++i) {
        if (erste < 0 && seiten_roh[i].contains(QStringLiteral("Vorgangsliste mit Kalenderdaten"))) erste = i;
        if (erste >= 0 && nach_letzter < 0 && seiten_roh[i].contains(folgeabschnitt)) nach_letzter = i;
    }
    ASSERT_GE(erste, 0);
    ASSERT_GT(nach_letzter, erste + 2);
    // Each row's marker is on exactly one table page, once, and every word
    // of its name and its start stand on that page, each once.
    auto einmal_auf = [&](const QString& wort) {
        int seite = -1;
        for (int i = erste; i < nach_letzter; ++i) {
            const qsizetype n =
                seiten_roh[i].count(QRegularExpression(QStringLiteral("(^|\\s)") + wort + QStringLiteral("\\s")));
            if (n == 0) continue;
            EXPECT_TRUE(seite < 0 && n == 1) << wort.toStdString() << " mehrfach";
            seite = i;
        }
        return seite;
    };
    for (int k = 1; k <= n; ++k) {
        const int seite = einmal_auf(QStringLiteral("M%1Q").arg(k));
        ASSERT_GE(seite, 0) << k;
        for (int w = 0; w < (k % 4) * 4; ++w)
            EXPECT_EQ(einmal_auf(QStringLiteral("w%1x%2langeswort").arg(k).arg(w)), seite) << k << " " << w;
        EXPECT_TRUE(seiten_roh[seite].contains(QStringLiteral(" %1 ").arg(1000 + k))) << k;
    }

    // The table's first page at 288 dpi (4 pixels a point): the table's left
    // edge is the first pixel column that is dark over half the page; just
    // inside it only the horizontal grid lines cross, each about 2 pixels
    // (0.5 pt) thick.
    const QString seitennummer = QString::number(erste + 1);
    ASSERT_EQ(werkzeug(QStringLiteral("pdftoppm"),
                       {QStringLiteral("-f"), seitennummer, QStringLiteral("-l"), seitennummer, QStringLiteral("-r"),
                        QStringLiteral("288"), QStringLiteral("-gray"), QStringLiteral("-png"),
                        QStringLiteral("-singlefile"), ziel, pfad(QStringLiteral("seite"))}),
              "");
    QImage seite(pfad(QStringLiteral("seite.png")));
    ASSERT_FALSE(seite.isNull());
    seite = seite.convertToFormat(QImage::Format_Grayscale8);
    auto dunkel = [&](int x, int y) { return qGray(seite.pixel(x, y)) < 200; };
    int links = -1, oben = 0, unten = 0;
    for (int x = 0; x < seite.width() && links < 0; ++x)
        for (int y = 0, lauf = 0; y < seite.height(); ++y) {
            lauf = dunkel(x, y) ? lauf + 1 : 0;
            if (lauf > seite.height() / 2) {
                links = x;
                oben = y - lauf + 1;
                unten = y;
            }
        }
    ASSERT_GE(links, 0);
    const int x = links + 6;
    int linien = 0, dickste = 0, lauf = 0;
    for (int y = oben; y <= unten + 4; ++y) {
        if (dunkel(x, y)) {
            ++lauf;
        } else if (lauf > 0) {
            ++linien;
            dickste = std::max(dickste, lauf);
            lauf = 0;
        }
    }
    EXPECT_GT(linien, 5);
    EXPECT_LE(dickste, 3);
}

// Many resources make a tall histogram image: it is read back whatever its
// size, and an image too large to hold stops the report before it is drawn,
// naming the chart.
TEST_F(PdfBericht, HistogrammVielerRessourcen) {
    auto projekt_mit_ressourcen = [&](int ressourcen) {
        app->projekt.vorgaenge.clear();
        for (int k = 0; k < 60; ++k)
            app->projekt.vorgaenge.push_back(
                neuer_vorgang("Vorgang " + std::to_string(k), k, 1, 0, {"R" + std::to_string(k % ressourcen)}));
        for (int r = 60; r < ressourcen; ++r)
            app->projekt.vorgaenge.push_back(neuer_vorgang("Zusatz " + std::to_string(r), r % 60, 1, 0,
                                                           {"R" + std::to_string(r)}));
    };
    projekt_mit_ressourcen(38);
    const QString ziel = pfad(QStringLiteral("bericht.pdf"));
    bericht(ziel);
    ASSERT_EQ(dialoge.letzte().titel, "Erfolg") << dialoge.letzte().text;
    // 22 x 48.75 inches at 180 dpi: 38 resource rows and the sum row.
    const std::string bilder = werkzeug(QStringLiteral("pdfimages"), {QStringLiteral("-list"), ziel});
    EXPECT_TRUE(QString::fromStdString(bilder).contains(QRegularExpression(QStringLiteral("\\s3960\\s+8775\\s"))))
        << bilder;

    projekt_mit_ressourcen(700);
    QFile::remove(ziel);
    bericht(ziel);
    EXPECT_EQ(dialoge.letzte().titel, "Fehler");
    const std::string& text = dialoge.letzte().text;
    EXPECT_EQ(text.rfind("PDF-Erstellung fehlgeschlagen:\nRessourcen-Histogramm: ", 0), 0u) << text;
    EXPECT_TRUE(enthaelt(text, "zu groß")) << text;
    EXPECT_FALSE(QFile::exists(ziel));
}

// A full disk while the report is written: Fehler with the system's reason,
// an existing file keeps its bytes, a new one is not created, and no
// temporary file is left.
TEST_F(InTempVerzeichnis, PdfAufVollerPlatte) {
    Projekt p = beispiel_mit_ids();
    const Kennzahlen k = projektkennzahlen_ermitteln(p);
    const QString probe = pfad(QStringLiteral("probe.pdf"));
    projektbericht_pdf_schreiben(p, k, rahmen_ohne_bilder(), probe);
    const qint64 groesse = QFileInfo(probe).size();
    ASSERT_TRUE(QFile::remove(probe));

    for (const std::uint64_t noch_frei : {std::uint64_t(0), std::uint64_t(groesse - 1)}) {
        for (const bool vorhanden : {true, false}) {
            SCOPED_TRACE(std::to_string(noch_frei) + (vorhanden ? " vorhanden" : " neu"));
            const QString ziel = pfad(QStringLiteral("bericht.pdf"));
            if (vorhanden) {
                QFile f(ziel);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write("alt");
            }
            std::string fehler;
            {
                VollePlatte voll(noch_frei);
                try {
                    projektbericht_pdf_schreiben(p, k, rahmen_ohne_bilder(), ziel);
                } catch (const Fehler& e) {
                    fehler = e.what();
                }
            }
            EXPECT_TRUE(enthaelt(fehler, "kann nicht geschrieben werden: " + qt_error_string(EFBIG).toStdString()))
                << fehler;
            EXPECT_EQ(QDir(pfad(QString())).entryList(QDir::Files),
                      vorhanden ? QStringList{QStringLiteral("bericht.pdf")} : QStringList{});
            if (vorhanden) {
                EXPECT_EQ(inhalt(ziel), "alt");
            }
            QFile::remove(ziel);
        }
    }
}
