// Draws Taktora's logo (assets/logo.png): a rounded blue square holding three
// Gantt bars that follow one another, and beside it the name "Taktora" over
// the line "PROJEKTPLANUNG", on a transparent background. Everything drawn
// keeps a clear margin of RAND pixels to every edge; the name's font size is
// chosen as the largest that fits. Built and run by scripts/logo_zeichnen.sh.
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QTransform>

#include <cstdio>
#include <cstdlib>
#include <iterator>

namespace {

constexpr int BREITE = 232;
constexpr int HOEHE = 84;
constexpr double RAND = 4;

const QString SCHRIFT_FETT = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
const QString SCHRIFT_NORMAL = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");

// The family of a font file, loaded into the application so the drawing does
// not depend on the machine's font configuration.
QString familie_laden(const QString& datei) {
    const int id = QFontDatabase::addApplicationFont(datei);
    const QStringList familien = QFontDatabase::applicationFontFamilies(id);
    if (familien.isEmpty()) {
        std::fprintf(stderr, "Schrift nicht ladbar: %s\n", qPrintable(datei));
        std::exit(1);
    }
    return familien.first();
}

// The outline of a text in a font of the given pixel size, its baseline
// starting at (0, 0). Drawn at 100 px and scaled, since QFont takes whole
// pixel sizes only; letter spacing is in pixels of the final size.
QPainterPath umriss(const QString& text, const QString& familie, double pixel, bool fett,
                    double zeichenabstand = 0) {
    constexpr double GROSS = 100;
    QFont f(familie);
    f.setPixelSize(int(GROSS));
    f.setBold(fett);
    f.setKerning(true);
    if (zeichenabstand != 0) f.setLetterSpacing(QFont::AbsoluteSpacing, zeichenabstand * GROSS / pixel);
    QPainterPath pfad;
    pfad.addText(0, 0, f, text);
    return QTransform::fromScale(pixel / GROSS, pixel / GROSS).map(pfad);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "Aufruf: %s ZIEL.png\n", argv[0]);
        return 2;
    }
    const QString fett = familie_laden(SCHRIFT_FETT);
    const QString normal = familie_laden(SCHRIFT_NORMAL);

    QImage bild(BREITE, HOEHE, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::transparent);
    QPainter maler(&bild);
    maler.setRenderHint(QPainter::Antialiasing);
    maler.setPen(Qt::NoPen);

    // The icon: a square with rounded corners, shaded from the top left to
    // the bottom right, filling the height between the margins.
    const QRectF symbol(RAND, RAND, HOEHE - 2 * RAND, HOEHE - 2 * RAND);
    QLinearGradient verlauf(symbol.topLeft(), symbol.bottomRight());
    verlauf.setColorAt(0, QColor("#1f5f8a"));
    verlauf.setColorAt(1, QColor("#16425f"));
    maler.setBrush(verlauf);
    maler.drawRoundedRect(symbol, 12, 12);

    // Three bars, each starting where the one before ends, one row lower,
    // joined by a pale line from the end of one down to the next.
    struct Balken {
        QRectF rechteck;
        const char* farbe;
    };
    const Balken balken[] = {
        {QRectF(12, 17, 26, 11), "#f2b134"},
        {QRectF(38, 34, 20, 11), "#ffffff"},
        {QRectF(58, 51, 12, 11), "#7fc8a9"},
    };
    QPen verbindung(QColor(255, 255, 255, 150), 2);
    verbindung.setCapStyle(Qt::FlatCap);
    maler.setPen(verbindung);
    for (std::size_t i = 0; i + 1 < std::size(balken); ++i) {
        const QRectF& von = balken[i].rechteck;
        const double x = von.right() + 1;
        maler.drawLine(QPointF(x, von.bottom() - 1), QPointF(x, balken[i + 1].rechteck.top() + 1));
    }
    maler.setPen(Qt::NoPen);
    for (const Balken& b : balken) {
        maler.setBrush(QColor(b.farbe));
        maler.drawRoundedRect(b.rechteck, 2.5, 2.5);
    }

    // The name, as large as fits between the icon and the right margin (at
    // most 34 px), and under it the subtitle in small spaced-out capitals.
    const double text_links = symbol.right() + 12;
    const double text_rechts = BREITE - RAND;
    const QString name = QStringLiteral("Taktora");
    double groesse = 34;
    QPainterPath name_umriss = umriss(name, fett, groesse, true);
    while (name_umriss.boundingRect().width() > text_rechts - text_links) {
        groesse -= 0.25;
        name_umriss = umriss(name, fett, groesse, true);
    }
    const QPainterPath zeile_umriss =
        umriss(QStringLiteral("PROJEKTPLANUNG"), normal, 11, false, 1.5);

    // The name's top and the subtitle's baseline sit as far from the icon's
    // middle line as each other; the gap between the two lines is fixed.
    const QRectF name_kasten = name_umriss.boundingRect();
    const QRectF zeile_kasten = zeile_umriss.boundingRect();
    const double abstand = 13;  // from the name's baseline to the subtitle's top
    const double block = -name_kasten.top() + abstand - zeile_kasten.top();
    const double name_grundlinie = symbol.center().y() - block / 2 - name_kasten.top();
    const double zeile_grundlinie = name_grundlinie + abstand - zeile_kasten.top();

    maler.setBrush(QColor("#1f3a4d"));
    maler.drawPath(name_umriss.translated(text_links - name_kasten.left(), name_grundlinie));
    maler.setBrush(QColor("#4d6475"));
    maler.drawPath(zeile_umriss.translated(text_links + 3 - zeile_kasten.left(), zeile_grundlinie));
    maler.end();

    if (!bild.convertToFormat(QImage::Format_ARGB32).save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "Kann %s nicht schreiben\n", argv[1]);
        return 1;
    }
    std::printf("%s: %dx%d, Namensschrift %.2f px\n", argv[1], BREITE, HOEHE, groesse);
    return 0;
}
