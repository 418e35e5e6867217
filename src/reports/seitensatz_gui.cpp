/*
 * Lays out paragraphs, images and tables onto pages of a fixed frame and paints them later. Each
 * layout call appends drawing steps (text lines, plain texts, filled areas, grid lines, images) to
 * the current page's list, with m_y as the vertical cursor on that page; seite_malen replays one
 * page's list onto a painter. Spacing is deferred: abstand and a paragraph's nach add to a pending
 * gap, and a requested page break waits too, until element_beginnen in the next element applies
 * them, or drops them when the page is still empty. Text-line steps point into layouts owned by
 * m_layouts, so the Seitensatz must stay alive until painting is done.
 */
#include "reports/seitensatz_gui.h"

#include <QPainter>
#include <QPen>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <numeric>

namespace satz {

namespace {

// Cell padding in points, and the grid: 0.5 pt grey on every cell edge.
constexpr double ZELLRAND_LINKS = 4, ZELLRAND_RECHTS = 4, ZELLRAND_OBEN = 2, ZELLRAND_UNTEN = 2;
constexpr double GITTERSTAERKE = 0.5;
const QColor GITTERFARBE(128, 128, 128);  // grey
const QColor KOPFFARBE(211, 211, 211);    // light grey
// Rounding slack when a height is compared with the rest of a page.
constexpr double TOLERANZ = 1e-6;

// The baseline of a line lies at four fifths of its leading.
double grundlinie(double zeilenabstand) { return 0.8 * zeilenabstand; }

}  // namespace

QFont schrift(int groesse, bool fett) {
    QFont f(QStringLiteral("Helvetica"));
    // The pixel size comes from the point size through Masse::pt, with the fraction dropped by the
    // int cast.
    f.setPixelSize(static_cast<int>(Masse::pt(groesse)));
    f.setBold(fett);
    // No ligatures: "fi" stays two letters, also for text extraction.
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}

// A cell set for its column: the lines of a paragraph, or one plain line.
struct Seitensatz::Zellsatz {
    // Points into m_layouts; null for a plain cell.
    const QTextLayout* layout = nullptr;  // paragraph cells
    QString text;                         // plain cells
    QFont schrift;
    // A plain cell always counts one line; a paragraph cell takes its layout's line count, at
    // least 1.
    int zeilen = 1;
    double zeilenabstand = 0;
    // Height for a number of lines at the fixed leading: 3 lines at 12 give 36.
    double hoehe(int anzahl) const { return anzahl * zeilenabstand; }
};

// Starts with one empty page, so m_seiten.back() is always valid.
Seitensatz::Seitensatz(QSizeF rahmen, const Stil& textstil) : m_rahmen(rahmen), m_textstil(textstil) {
    m_seiten.emplace_back();
}

Seitensatz::~Seitensatz() = default;

const QTextLayout* Seitensatz::layout_setzen(const QString& text, const QFont& schrift, double breite,
                                             Qt::Alignment ausrichtung, double zeilenabstand) {
    QString inhalt = text;
    // Line feeds become line separators, so breaks stay within the one text the layout holds.
    inhalt.replace(QLatin1Char('\n'), QChar::LineSeparator);
    auto layout = std::make_unique<QTextLayout>(inhalt, schrift);
    QTextOption option(ausrichtung);
    // Breaks at word boundaries, and inside a word only where the word alone is wider than the
    // line.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setUseDesignMetrics(true);
    layout->setTextOption(option);
    layout->beginLayout();
    double y = 0;
    for (QTextLine zeile = layout->createLine(); zeile.isValid(); zeile = layout->createLine()) {
        zeile.setLineWidth(breite);
        zeile.setPosition(QPointF(0, y + grundlinie(zeilenabstand) - zeile.ascent()));
        y += zeilenabstand;
    }
    layout->endLayout();
    // Stored so the returned pointer stays valid for painting; the unique_ptr keeps the layout's
    // address fixed when the vector grows.
    m_layouts.push_back(std::move(layout));
    return m_layouts.back().get();
}

void Seitensatz::neue_seite() {
    m_seiten.emplace_back();
    // The pending gap is not cleared here; element_beginnen does that.
    m_y = 0;
}

void Seitensatz::element_beginnen() {
    // A requested break after existing content starts a fresh page. On an empty page, both the
    // break and the pending gap are dropped, so no page starts with blank space. For example,
    // abstand(6) followed by a paragraph on a page with content moves m_y down by 6.
    if (m_umbruch && !seite_leer())
        neue_seite();
    else if (!seite_leer())
        m_y += m_abstand;
    m_umbruch = false;
    m_abstand = 0;
}

// Gaps add up: abstand(4) called twice leaves 8 before the next element.
void Seitensatz::abstand(double hoehe) { m_abstand += hoehe; }

void Seitensatz::seitenumbruch() {
    // Clears any pending gap, so spacing asked for before the break does not carry onto the new
    // page.
    m_umbruch = true;
    m_abstand = 0;
}

void Seitensatz::absatz(const QString& text, const Stil& stil) {
    element_beginnen();
    // stil.vor is applied even at the top of a page, unlike the deferred gap.
    m_y += stil.vor;
    const QTextLayout* layout =
        layout_setzen(text, schrift(stil.groesse, stil.fett), m_rahmen.width(), stil.ausrichtung, stil.zeilenabstand);
    for (int i = 0; i < layout->lineCount(); ++i) {
        // Checked per line, so a paragraph can span pages. The check is skipped on an empty page,
        // so a line taller than the frame is still placed.
        if (m_y + stil.zeilenabstand > m_rahmen.height() + TOLERANZ && !seite_leer()) neue_seite();
        // The offset subtracts i leadings because line i already carries its own y inside the
        // layout; together they put the line at m_y.
        m_seiten.back().push_back(Textzeile{layout, i, QPointF(0, m_y - i * stil.zeilenabstand)});
        m_y += stil.zeilenabstand;
    }
    // Becomes the pending gap, and is dropped if the next element opens a page.
    m_abstand += stil.nach;
}

void Seitensatz::bild(QImage bild, QSizeF groesse) {
    element_beginnen();
    // An image is never split. It moves to a new page when it does not fit, but on an empty page
    // it is placed even if taller than the frame.
    if (m_y + groesse.height() > m_rahmen.height() + TOLERANZ && !seite_leer()) neue_seite();
    m_seiten.back().push_back(Bild{std::move(bild), QRectF(QPointF(0, m_y), groesse)});
    m_y += groesse.height();
}

// Sets lines [ab[c], ab[c] + anzahl[c]) of every cell into a row whose top
// lies at `y` and whose content is `inhalt` high; middle-aligned cells are
// centred in it.
void Seitensatz::zeile_setzen(const std::vector<Zellsatz>& zellen, const std::vector<double>& xs, double y,
                              const std::vector<int>& ab, const std::vector<int>& anzahl, double inhalt,
                              bool mittig) {
    std::vector<Schritt>& seite = m_seiten.back();
    for (std::size_t c = 0; c < zellen.size(); ++c) {
        const Zellsatz& z = zellen[c];
        if (anzahl[c] == 0) continue;
        // Centring uses half the difference: with row content 36 and a cell of 12, the cell starts
        // 12 lower.
        const double oben = y + ZELLRAND_OBEN + (mittig ? (inhalt - z.hoehe(anzahl[c])) / 2 : 0);
        const double x = xs[c] + ZELLRAND_LINKS;
        if (z.layout) {
            // Offset by ab[c] lines so the first line shown lands at oben. The loop is also capped
            // at lineCount, since a layout with no lines still counts as one line.
            for (int i = ab[c]; i < ab[c] + anzahl[c] && i < z.layout->lineCount(); ++i)
                seite.push_back(Textzeile{z.layout, i, QPointF(x, oben - ab[c] * z.zeilenabstand)});
        } else if (!z.text.isEmpty()) {
            // A plain cell is drawn whole as its single line at its baseline whenever anzahl is
            // nonzero.
            seite.push_back(Text{z.text, z.schrift, QPointF(x, oben + grundlinie(z.zeilenabstand))});
        }
    }
}

void Seitensatz::tabelle(const Tabelle& t) {
    const std::size_t spalten = t.breiten_cm.size();
    if (spalten == 0) return;
    // Holds the spalten + 1 column edges.
    std::vector<double> xs(spalten + 1);
    double gesamt = 0;
    for (double b : t.breiten_cm) gesamt += Masse::cm(b);
    // Centred horizontally: in a 20 cm frame, columns of 3 and 5 cm start at 6 cm. A table wider
    // than the frame starts at a negative x.
    xs[0] = (m_rahmen.width() - gesamt) / 2;
    for (std::size_t s = 0; s < spalten; ++s) xs[s + 1] = xs[s] + Masse::cm(t.breiten_cm[s]);
    auto innenbreite = [&](std::size_t s) { return xs[s + 1] - xs[s] - ZELLRAND_LINKS - ZELLRAND_RECHTS; };
    // Only AlignVCenter centres; any other value aligns cells to the top.
    const bool mittig = t.vertikal == Qt::AlignVCenter;

    // The fonts of the table, made once for all its cells.
    const QFont absatzschrift = schrift(m_textstil.groesse, m_textstil.fett);
    const QFont zellschrift = schrift(t.zellschrift);
    const QFont fettschrift = schrift(t.zellschrift, true);
    // Paragraph cells use the document's text style and wrap to the column's inner width. Plain
    // cells use the cell font size, bold in the header or when flagged, with a leading of 1.2
    // times that size, and never wrap.
    auto zelle_setzen = [&](const Zelle& zelle, std::size_t spalte, bool kopf) {
        Zellsatz z;
        if (zelle.absatz) {
            z.schrift = absatzschrift;
            z.zeilenabstand = m_textstil.zeilenabstand;
            z.layout = layout_setzen(zelle.text, z.schrift, innenbreite(spalte), m_textstil.ausrichtung,
                                     z.zeilenabstand);
            z.zeilen = std::max(1, z.layout->lineCount());
        } else {
            z.schrift = zelle.fett || kopf ? fettschrift : zellschrift;
            z.zeilenabstand = t.zellschrift * 1.2;
            z.text = zelle.text;
        }
        return z;
    };
    auto zeile_aufbauen = [&](const std::vector<Zelle>& zellen, bool kopf) {
        std::vector<Zellsatz> ergebnis;
        ergebnis.reserve(spalten);
        for (std::size_t s = 0; s < spalten; ++s)
            ergebnis.push_back(zelle_setzen(s < zellen.size() ? zellen[s] : Zelle{}, s, kopf));
        return ergebnis;
    };
    auto inhaltshoehe = [](const std::vector<Zellsatz>& zellen) {
        double h = 0;
        for (const Zellsatz& z : zellen) h = std::max(h, z.hoehe(z.zeilen));
        return h;
    };
    const double rand = ZELLRAND_OBEN + ZELLRAND_UNTEN;

    std::vector<Zelle> kopfzellen;
    for (const QString& text : t.kopf) kopfzellen.push_back(Zelle{text});
    const std::vector<Zellsatz> kopf = zeile_aufbauen(kopfzellen, true);
    const double kopfinhalt = inhaltshoehe(kopf);
    const double kopfhoehe = kopfinhalt + rand;
    const std::vector<int> nullen(spalten, 0);
    std::vector<int> alle(spalten);
    for (std::size_t s = 0; s < spalten; ++s) alle[s] = kopf[s].zeilen;

    // The part of the table on the current page: its top and the bottom edge
    // of every row set so far.
    double teil_oben = 0;
    std::vector<double> kanten;
    auto kopf_setzen = [&] {
        teil_oben = m_y;
        // The background is added before the text, and steps are painted in order, so the text
        // lies on top.
        m_seiten.back().push_back(Flaeche{QRectF(xs.front(), m_y, xs.back() - xs.front(), kopfhoehe), KOPFFARBE});
        zeile_setzen(kopf, xs, m_y, nullen, alle, kopfinhalt, mittig);
        m_y += kopfhoehe;
        kanten.push_back(m_y);
    };
    auto teil_abschliessen = [&] {
        std::vector<Schritt>& seite = m_seiten.back();
        const double unten = kanten.back();
        seite.push_back(Gitterlinie{QLineF(xs.front(), teil_oben, xs.back(), teil_oben)});
        // kanten holds each row's bottom edge, the header's first; the top line is added
        // separately. The vertical lines run from teil_oben to the last edge at every column edge.
        for (double k : kanten) seite.push_back(Gitterlinie{QLineF(xs.front(), k, xs.back(), k)});
        for (double x : xs) seite.push_back(Gitterlinie{QLineF(x, teil_oben, x, unten)});
        kanten.clear();
    };
    auto naechste_seite = [&] {
        teil_abschliessen();
        neue_seite();
        kopf_setzen();
    };

    // What must fit below the header for a row to start on a page: all of
    // it, or its first line where it is taller than a page.
    auto mindesthoehe = [&](const std::vector<Zellsatz>& zellen) {
        const double ganz = inhaltshoehe(zellen) + rand;
        // With a 500 frame, a 20 header and a 600 row, 620 exceeds the frame, so only the largest
        // leading plus padding is required.
        if (kopfhoehe + ganz <= m_rahmen.height() + TOLERANZ) return ganz;
        double zeile = 0;
        for (const Zellsatz& z : zellen) zeile = std::max(zeile, z.zeilenabstand);
        return zeile + rand;
    };

    element_beginnen();
    // A table without rows still prints its header, on a new page when it does not fit.
    if (t.zeilen.empty()) {
        if (kopfhoehe > rest() + TOLERANZ && !seite_leer()) neue_seite();
        kopf_setzen();
    }
    // The rows are set one by one, so only one row's cells are held at a
    // time besides the paragraph layouts.
    for (std::size_t r = 0; r < t.zeilen.size(); ++r) {
        const std::vector<Zellsatz> zeile = zeile_aufbauen(t.zeilen[r], false);
        if (r == 0) {
            // The header stays with the first row.
            if (kopfhoehe + mindesthoehe(zeile) > rest() + TOLERANZ && !seite_leer()) neue_seite();
            kopf_setzen();
        }
        const double inhalt = inhaltshoehe(zeile);
        // A row that fits whole below a repeated header moves to the next page; a row taller than
        // that stays here and is split below.
        if (inhalt + rand > rest() + TOLERANZ && kopfhoehe + inhalt + rand <= m_rahmen.height() + TOLERANZ)
            naechste_seite();
        if (inhalt + rand <= rest() + TOLERANZ) {
            std::vector<int> anzahl(spalten);
            for (std::size_t s = 0; s < spalten; ++s) anzahl[s] = zeile[s].zeilen;
            zeile_setzen(zeile, xs, m_y, nullen, anzahl, inhalt, mittig);
            m_y += inhalt + rand;
            kanten.push_back(m_y);
            continue;
        }
        // A row taller than a page breaks between the lines of its cells,
        // and continues below the header on the next page.
        std::vector<int> ab(spalten, 0);
        while (true) {
            const double platz = rest() - rand;
            std::vector<int> anzahl(spalten, 0);
            bool passt = false;
            double hoehe = 0;
            for (std::size_t s = 0; s < spalten; ++s) {
                const Zellsatz& z = zeile[s];
                const int uebrig = z.zeilen - ab[s];
                // Each cell takes as many remaining lines as fit: with 50 of space and a leading
                // of 12 that is 4, since 50 / 12 = 4.17 is truncated.
                anzahl[s] = std::min(uebrig, static_cast<int>((platz + TOLERANZ) / z.zeilenabstand));
                // A single entry in kanten means only the header is on this page; forcing one line
                // there guarantees progress.
                if (uebrig > 0 && anzahl[s] == 0 && kanten.size() == 1) anzahl[s] = 1;  // never an endless loop
                passt = passt || anzahl[s] > 0;
                hoehe = std::max(hoehe, z.hoehe(anzahl[s]));
            }
            // Nothing fits below the rows already on this page: the part is closed, a new page
            // starts with the header, and the loop retries.
            if (!passt) {
                naechste_seite();
                continue;
            }
            // Split parts are always top-aligned.
            zeile_setzen(zeile, xs, m_y, ab, anzahl, hoehe, false);
            m_y += hoehe + rand;
            kanten.push_back(m_y);
            bool fertig = true;
            for (std::size_t s = 0; s < spalten; ++s) {
                ab[s] += anzahl[s];
                fertig = fertig && ab[s] >= zeile[s].zeilen;
            }
            if (fertig) break;
            // A part that does not finish the row is always followed by a new page with the header
            // repeated.
            naechste_seite();
        }
    }
    // Draws the grid of the last part of the table.
    teil_abschliessen();
}

void Seitensatz::seite_malen(QPainter& maler, int seite) const {
    QPen gitter(GITTERFARBE, GITTERSTAERKE);
    // Square caps extend each line by half its width, so the grid lines meet fully at the corners.
    gitter.setCapStyle(Qt::SquareCap);
    // at() throws std::out_of_range for a page number outside the list.
    for (const Schritt& schritt : m_seiten.at(static_cast<std::size_t>(seite))) {
        if (const auto* z = std::get_if<Textzeile>(&schritt)) {
            maler.setPen(Qt::black);
            // Draws one line of the layout in the layout's own font, shifted by ort.
            z->layout->lineAt(z->zeile).draw(&maler, z->ort);
        } else if (const auto* t = std::get_if<Text>(&schritt)) {
            maler.setPen(Qt::black);
            maler.setFont(t->schrift);
            maler.drawText(t->grundlinie, t->text);
        } else if (const auto* f = std::get_if<Flaeche>(&schritt)) {
            maler.fillRect(f->rechteck, f->farbe);
        } else if (const auto* g = std::get_if<Gitterlinie>(&schritt)) {
            maler.setPen(gitter);
            maler.drawLine(g->linie);
        } else if (const auto* b = std::get_if<Bild>(&schritt)) {
            maler.drawImage(b->ziel, b->bild);
        }
    }
}

}  // namespace satz
