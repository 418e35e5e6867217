// The renderer of figure descriptions: one QCustomPlot per figure. The
// elements are not turned into QCustomPlot items one by one; each z level
// gets one layerable that paints its elements in a single pass, so charts
// with tens of thousands of cells and texts stay fast. Axes, grids and tick
// labels are QCustomPlot's own, placed on layers between the element levels.
#include "charts/figur_gui.h"

#include <QBuffer>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImageWriter>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

#include <qcustomplot.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "charts/figur_datum.h"
#include "charts/schnellpng_gui.h"
#include "core/dateischreiben.h"
#include "core/fehler.h"
#include "ui/dialoge.h"

namespace {

using namespace figur;

// Layout resolution of a figure: 100 pixels per inch, the screen size of a
// figure. A PNG renders the same layout scaled by dpi / 100.
constexpr double kPixelProZoll = 100.0;
// Marks a tick label that is drawn bold (never part of a label's text).
const QChar kFettMarke(0x0001);

// Converts points into layout pixels; a window that is too large for the
// screen is laid out with fewer pixels per inch.
struct Massstab {
    // Starts at 100 layout pixels per inch; only figur_fenster_oeffnen lowers it, by the factor
    // that fits the figure on the screen, so fonts, pens and the window shrink together.
    double pixel_pro_zoll = kPixelProZoll;
    // Points to layout pixels: at 100 pixels per inch, 10 pt gives 10 * 100 / 72 ≈ 13.89 px, and
    // 0.8 pt gives about 1.11 px.
    double px(double pt) const { return pt * pixel_pro_zoll / 72.0; }
};

// Colours as the descriptions give them: "#rrggbb", a named colour or the
// plotting library's short names ("k", "r", "C0" ...).
QColor farbe_lesen(const std::string& text, double alpha = 1.0) {
    // Built once on first use; the hex values are what the short names resolve to before Qt parses
    // them.
    static const std::map<std::string, const char*> kurz = {
        {"k", "#000000"},  {"r", "#ff0000"},  {"g", "#008000"},  {"b", "#0000ff"},  {"c", "#00bfbf"},
        {"m", "#bf00bf"},  {"y", "#bfbf00"},  {"w", "#ffffff"},  {"C0", "#1f77b4"}, {"C1", "#ff7f0e"},
        {"C2", "#2ca02c"}, {"C3", "#d62728"}, {"C4", "#9467bd"}, {"C5", "#8c564b"}, {"C6", "#e377c2"},
        {"C7", "#7f7f7f"}, {"C8", "#bcbd22"}, {"C9", "#17becf"}};
    QColor farbe;
    // Lookup order: short names first, then "none" as a fully transparent colour, and anything
    // else goes to QColor::fromString, which accepts "#rrggbb" and named colours.
    if (auto it = kurz.find(text); it != kurz.end())
        farbe = QColor(QString::fromLatin1(it->second));
    else if (text == "none")
        farbe = QColor(0, 0, 0, 0);
    else
        farbe = QColor::fromString(QString::fromStdString(text));
    // An unknown colour throws here. Colours are read while the plot is built, so a bad colour
    // fails before anything is shown or written.
    if (!farbe.isValid()) throw Fehler("Unbekannte Farbe im Diagramm: \"" + text + "\"");
    // The requested alpha is clamped to 0..1 and multiplies the colour's own alpha. For example,
    // "#ff0000" with alpha 0.5 ends at 0.5, and with alpha 2 it ends at 1. "none" stays fully
    // transparent.
    if (text != "none") farbe.setAlphaF(std::clamp(alpha, 0.0, 1.0) * farbe.alphaF());
    return farbe;
}

// Rounds the point size to whole pixels, at least 1 px: 8 pt at 100 pixels per inch is 11.1, so 11
// px. Hinting is switched off so glyphs are not snapped to the pixel grid, which keeps text widths
// proportional when a PNG is drawn scaled.
QFont schrift(double pt, bool fett, const Massstab& m) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(m.px(pt)))));
    f.setBold(fett);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// A width of zero or less gives no pen at all. Qt would otherwise draw a zero-width pen as a
// one-pixel cosmetic line, so an edge width of 0 would still show.
QPen stift(const std::string& farbe, double breite_pt, Linienstil stil, const Massstab& m, double alpha = 1.0,
           Qt::PenCapStyle kappe = Qt::SquareCap) {
    if (breite_pt <= 0) return QPen(Qt::NoPen);
    // The width is converted to layout pixels. Round joins smooth the corners of polylines;
    // rectangle and arrow pens switch to miter joins afterwards.
    QPen p(farbe_lesen(farbe, alpha), m.px(breite_pt), Qt::SolidLine, kappe, Qt::RoundJoin);
    if (stil == Linienstil::Gestrichelt) {
        // The usual dashed pattern: 3.7 on, 1.6 off, in line widths.
        p.setCapStyle(Qt::FlatCap);
        // Qt measures dash patterns in pen widths, so the dashes scale with the line. Flat caps
        // keep each dash at the pattern's length, because square caps would lengthen every dash by
        // one line width.
        p.setDashPattern({3.7, 1.6});
    }
    return p;
}

// An element with everything resolved that does not depend on the view:
// pens, brushes, fonts, text lines and their widths.
struct Vorbereitet {
    // No pen and no brush by default, so an element type that sets neither draws nothing of that
    // part.
    QPen stift = QPen(Qt::NoPen);
    QBrush pinsel = QBrush(Qt::NoBrush);
    // In layout pixels; 0 means the line has no markers.
    double marker_radius = 0;  // circle markers of a line
    double kopf_laenge = 0, kopf_breite = 0;  // arrow head
    // Texts
    QFont schrift;
    // One entry per text line. Splitting always yields at least one entry, even for an empty text,
    // so the height computed in draw is never negative.
    QStringList zeilen;
    // Pixel width of each line, used for per-line centring and right alignment. `breite` is the
    // widest line and sets the block and box width.
    std::vector<double> breiten;
    double breite = 0, ascent = 0, descent = 0, zeilenabstand = 0;
    QColor textfarbe;
    bool box = false;
    QPen boxstift = QPen(Qt::NoPen);
    QBrush boxpinsel = QBrush(Qt::NoBrush);
    // Box padding in pixels, which is also the corner radius of the box.
    double boxpad = 0;
};

// Everything the layerables need, owned through a shared_ptr held by the Diagramm and by each
// layerable. The figure is a copy, so the caller's Figur may change or go away after construction.
struct Zeichnung {
    Figur figur;
    Massstab massstab;
    // Entry i belongs to figur.elemente[i]; Elementschicht reads both with the same index, so the
    // two must stay equal in length and order.
    std::vector<Vorbereitet> vorbereitet;  // parallel to figur.elemente
    // Legend
    QFont legendenschrift;
    // These three are parallel to the legend's entries: the pen of the handle line, the marker
    // colour, and the text width that sizes the legend box.
    std::vector<QPen> legendenstifte;
    std::vector<QColor> legendenfarben;
    std::vector<double> legendenbreiten;
    QFont titelschrift;
};

// Resolves the view-independent parts of one element. A bad colour throws from here, which is
// inside the Diagramm constructor.
Vorbereitet vorbereiten(const Element& element, const Massstab& m) {
    Vorbereitet v;
    std::visit(
        [&](const auto& e) {
            using T = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<T, Rechteck>) {
                // An empty fill becomes "none", that is, a transparent brush. The element's alpha
                // applies to both the fill and the edge.
                v.pinsel = QBrush(farbe_lesen(e.fuellung.empty() ? "none" : e.fuellung, e.alpha));
                if (e.kante)
                    v.stift = stift(*e.kante, e.linienbreite, Linienstil::Durchgezogen, m, e.alpha);
                // Miter joins give the rectangle sharp corners; on a NoPen the call has no visible
                // effect.
                v.stift.setJoinStyle(Qt::MiterJoin);
            } else if constexpr (std::is_same_v<T, Polygon>) {
                // The polygon has no alpha field, so fill and edge are fully opaque unless the
                // colour itself says otherwise.
                v.pinsel = QBrush(farbe_lesen(e.fuellung.empty() ? "none" : e.fuellung));
                if (e.kante) v.stift = stift(*e.kante, e.linienbreite, Linienstil::Durchgezogen, m);
                v.stift.setJoinStyle(Qt::MiterJoin);
            } else if constexpr (std::is_same_v<T, Linie>) {
                v.stift = stift(e.farbe, e.linienbreite, e.stil, m);
                // The line colour also becomes a brush, which fills the circle markers.
                v.pinsel = QBrush(farbe_lesen(e.farbe));
                // Markers have a fixed radius of 3 pt, about 4.17 px at 100 pixels per inch,
                // whatever the line width.
                v.marker_radius = e.kreis_marker ? m.px(3.0) : 0;
            } else if constexpr (std::is_same_v<T, Pfeil>) {
                // Flat caps end the shaft exactly at `nach`, where the head's tip lies, instead of
                // half a line width beyond it.
                v.stift = stift(e.farbe, e.linienbreite, Linienstil::Durchgezogen, m, 1.0, Qt::FlatCap);
                v.stift.setJoinStyle(Qt::MiterJoin);
                // The open "->" head scales with the default text size (10 pt).
                v.kopf_laenge = m.px(4.0);
                // The head reaches 4 pt back from the tip and 2 pt to each side of the shaft,
                // about 5.56 px and 2.78 px at 100 pixels per inch.
                v.kopf_breite = m.px(2.0);
            } else if constexpr (std::is_same_v<T, Text>) {
                v.schrift = schrift(e.groesse_pt, e.fett, m);
                v.textfarbe = farbe_lesen(e.farbe);
                v.zeilen = QString::fromStdString(e.text).split(QLatin1Char('\n'));
                const QFontMetricsF fm(v.schrift);
                for (const QString& z : v.zeilen) {
                    // Widths come from the unhinted font at layout size; draw places the lines
                    // from these numbers without measuring again.
                    v.breiten.push_back(fm.horizontalAdvance(z));
                    v.breite = std::max(v.breite, v.breiten.back());
                }
                v.ascent = fm.ascent();
                v.descent = fm.descent();
                // The line spacing is in pixels of the whole font size, not the line height: 1.2
                // with a 14 px font gives 16.8 px between baselines.
                v.zeilenabstand = e.zeilenabstand * v.schrift.pixelSize();
                if (e.box) {
                    v.box = true;
                    v.boxpinsel = QBrush(farbe_lesen(e.box->fuellung, e.box->alpha));
                    v.boxstift = stift(e.box->kante, e.box->linienbreite, Linienstil::Durchgezogen, m,
                                       e.box->alpha);
                    // The padding scales with the font: 0.3 with a 14 px font gives 4.2 px on each
                    // side.
                    v.boxpad = e.box->pad * v.schrift.pixelSize();
                }
            } else if constexpr (std::is_same_v<T, Band>) {
                // A band has only a brush; draw paints it with no pen.
                v.pinsel = QBrush(farbe_lesen(e.farbe, e.alpha));
            } else if constexpr (std::is_same_v<T, SenkrechteLinie>) {
                // Flat caps make the line end exactly at the axes' top and bottom edges.
                v.stift = stift(e.farbe, e.linienbreite, e.stil, m, 1.0, Qt::FlatCap);
            }
        },
        element);
    return v;
}

double z_von(const Element& e) {
    // Every element type has a `z` member, so the generic lambda compiles for all alternatives of
    // the variant.
    return std::visit([](const auto& x) { return x.z; }, e);
}

// ---------------------------------------------------------------------------
// Axes

// Draws tick labels that start with kFettMarke in bold (without the mark);
// the histogram's "Summe" row is the one case.
class FettMaler : public QCPAxisPainterPrivate {
public:
    using QCPAxisPainterPrivate::QCPAxisPainterPrivate;

protected:
    // The label is measured and drawn from the data this returns, so stripping the mark and
    // switching to bold here affects both the size and the drawing of the label.
    TickLabelData getTickLabelData(const QFont& font, const QString& text) const override {
        if (text.startsWith(kFettMarke)) {
            QFont fett(font);
            fett.setBold(true);
            return QCPAxisPainterPrivate::getTickLabelData(fett, text.mid(1));
        }
        return QCPAxisPainterPrivate::getTickLabelData(font, text);
    }
};

// An axis that uses FettMaler and can report its layout needs before a replot.
class Achsenlinie : public QCPAxis {
public:
    Achsenlinie(QCPAxisRect* rechteck, AxisType typ) : QCPAxis(rechteck, typ) {
        // The base constructor has already made its own painter. It is replaced by a FettMaler,
        // and the new painter is given the axis side itself.
        delete mAxisPainter;
        mAxisPainter = new FettMaler(rechteck->parentPlot());
        mAxisPainter->type = typ;
    }
    // The room the axis needs outside the axes rectangle (ticks, labels, title).
    int platzbedarf() {
        // The tick vectors are computed from the current range first, so the margin is measured
        // from the labels that this replot will draw and not from those of the last one.
        setupTickVectors();
        return calculateMargin();
    }
    // With exponent substitution off, a label that contains the letter e, such as a date or a free
    // tick text, is drawn as it stands rather than split into a mantissa and an exponent.
    void ohne_exponent() { mAxisPainter->substituteExponent = false; }

    // How far the tick labels of a horizontal axis reach beyond its left and
    // right ends when the axis is `laenge` pixels long (for the tight layout).
    std::pair<int, int> ueberhang(double laenge) {
        // The ticks come from the current range, as in platzbedarf.
        setupTickVectors();
        // A hidden axis, an axis without ticks or tick labels, or an empty range has no overhang.
        if (!mVisible || !mTicks || !mTickLabels || mRange.size() <= 0) return {0, 0};
        const QFontMetrics fm(mTickLabelFont);
        const double winkel = qDegreesToRadians(std::abs(mAxisPainter->tickLabelRotation));
        double links = 0, rechts = 0;
        for (int i = 0; i < mTickVector.size() && i < mTickVectorLabels.size(); ++i) {
            // Ticks outside the visible range draw no label, so they cannot hang over the ends.
            if (!mRange.contains(mTickVector[i])) continue;
            QString text = mTickVectorLabels[i];
            if (text.startsWith(kFettMarke)) text.remove(0, 1);
            if (text.isEmpty()) continue;
            const QRect kasten = fm.boundingRect(QRect(), Qt::TextDontClip | Qt::AlignHCenter, text);
            // Position of the tick along the axis as a fraction from its left end; reversal
            // mirrors it. On a range of 0..10, a tick at 2.5 on a 400 px axis lies at x = 100, or
            // at 300 when reversed.
            double anteil = (mTickVector[i] - mRange.lower) / mRange.size();
            if (mRangeReversed) anteil = 1.0 - anteil;
            const double x = anteil * laenge;
            double nach_links = kasten.width() / 2.0, nach_rechts = nach_links;
            if (winkel > 1e-6) {
                // A rotated label hangs from its end at the tick.
                const double quer = kasten.height() * std::sin(winkel) / 2;
                // How far the rotated box reaches along the axis: its width projected, plus half
                // its height across. Which side gets the long reach depends on the sign of the
                // rotation and on whether the axis is the bottom one.
                const double lang = kasten.width() * std::cos(winkel) + quer;
                const bool nach_links_haengend = (mAxisPainter->tickLabelRotation < 0) == (mAxisType == atBottom);
                nach_links = nach_links_haengend ? lang : quer;
                nach_rechts = nach_links_haengend ? quer : lang;
            }
            // The overhang is how far a label reaches past the end. Example: a 60 px wide
            // unrotated label centred at x = 10 reaches 30 - 10 = 20 px beyond the left end.
            links = std::max(links, nach_links - x);
            rechts = std::max(rechts, nach_rechts - (laenge - x));
        }
        // Rounded up to whole pixels so the margin never cuts a label.
        return {static_cast<int>(std::ceil(links)), static_cast<int>(std::ceil(rechts))};
    }
};

// Numeric ticks labelled with as many decimals as the tick step needs, the
// same for all labels of the axis ("0.00", "0.25", "0.50"), and a true
// minus sign.
class ZahlenTicker : public QCPAxisTicker {
protected:
    // QCustomPlot creates the tick vector before it asks for the labels, so the step stored here
    // is the one getTickLabel uses for the same ticks.
    QVector<double> createTickVector(double schritt, const QCPRange& bereich) override {
        m_schritt = schritt;
        return QCPAxisTicker::createTickVector(schritt, bereich);
    }
    QString getTickLabel(double tick, const QLocale&, QChar, int) override {
        // Finds the fewest decimals, at most 8, at which the step becomes a whole number. For a
        // step of 0.25, the values 0.25 and 2.5 fail and 25 passes, so 2 decimals; for a step of
        // 5, none.
        int stellen = 0;
        for (double s = std::abs(m_schritt); stellen < 8; ++stellen, s *= 10)
            if (std::abs(s - std::round(s)) < 1e-6 * std::max(1.0, s)) break;
        // A tick that is zero up to rounding, such as -1e-17, is set to 0 so it is not labelled
        // with a minus sign.
        if (std::abs(tick) < std::abs(m_schritt) * 1e-9) tick = 0;
        QString text = QString::number(tick, 'f', stellen);
        // U+2212 is the typographic minus sign, which replaces the ASCII hyphen.
        if (text.startsWith(QLatin1Char('-'))) text.replace(0, 1, QChar(0x2212));
        return text;
    }

private:
    double m_schritt = 1;
};

// Tick positions on day numbers (whole days, weeks, months), labelled as dates.
class DatumsTicker : public QCPAxisTicker {
protected:
    double getTickStep(const QCPRange& bereich) override {
        // The raw step is the range divided by the wished tick count, with at least one tick so
        // the division is never by zero.
        const double roh = bereich.size() / std::max(1, tickCount());
        // Candidate steps in days: 1, 2 and 3 days, a week, two weeks, then average month and year
        // lengths (30.436875 is 365.2425 / 12) up to ten years.
        static const double schritte[] = {1, 2, 3, 7, 14, 30.436875, 61.07375, 91.310625, 182.62125, 365.2425,
                                          730.485, 1826.2125, 3652.425};
        // The first candidate not smaller than the raw step wins. A range of 100 days over 5 ticks
        // gives a raw 20 days, so the step is 30.436875 days, about one month.
        for (double s : schritte)
            if (s >= roh) return s;
        // Beyond ten years per tick, the step is a whole number of decades.
        return std::ceil(roh / 3652.425) * 3652.425;
    }
    // No sub ticks, since a date axis has no sensible fractions of a step.
    int getSubTickCount(double) override { return 0; }
    QString getTickLabel(double tick, const QLocale&, QChar, int) override {
        // The day number is rounded to a date and formatted as "dd.MM.yyyy".
        return datum_aus_tagesnummer(tick).toString(QStringLiteral("dd.MM.yyyy"));
    }
    QVector<double> createTickVector(double schritt, const QCPRange& bereich) override {
        QVector<double> ticks = QCPAxisTicker::createTickVector(schritt, bereich);
        // Fractional month and year steps would place ticks between days. Rounding moves each tick
        // onto a whole day, so it sits exactly at the date its label shows.
        for (double& t : ticks) t = std::round(t);
        return ticks;
    }
};

// ---------------------------------------------------------------------------
// The plot

class Diagramm;

// Points with NaN or infinite coordinates are left out.
bool endlich(const Punkt& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Paints the elements of one z level in their order. Shapes and lines are
// clipped to the axes rectangle, texts are not.
class Elementschicht : public QCPLayerable {
public:
    // Registers itself on the named layer of the plot; the plot owns it as a Qt child.
    Elementschicht(Diagramm* plot, const QString& ebene, std::shared_ptr<const Zeichnung> zeichnung,
                   std::vector<std::size_t> indizes);

protected:
    // Antialiasing is forced on for every element, whatever hints the plot sets.
    void applyDefaultAntialiasingHint(QCPPainter* painter) const override { painter->setAntialiasing(true); }
    void draw(QCPPainter* painter) override;

private:
    Diagramm* m_plot;
    std::shared_ptr<const Zeichnung> m_zeichnung;
    // Indices into figur.elemente for this z level, in the figure's order. Elements with equal z
    // are therefore painted in their list order.
    std::vector<std::size_t> m_indizes;
};

// The title above the axes and the legend, above everything else.
class Ueberlagerung : public QCPLayerable {
public:
    // Registers on the topmost layer that ebenen_einrichten creates.
    Ueberlagerung(Diagramm* plot, const QString& ebene, std::shared_ptr<const Zeichnung> zeichnung);

protected:
    void applyDefaultAntialiasingHint(QCPPainter* painter) const override { painter->setAntialiasing(true); }
    void draw(QCPPainter* painter) override;

private:
    void legende_zeichnen(QCPPainter* painter);
    Diagramm* m_plot;
    std::shared_ptr<const Zeichnung> m_zeichnung;
};

// A QCustomPlot that builds its axes and layers from one figure in the constructor and recomputes
// its margins before every replot.
class Diagramm : public QCustomPlot {
public:
    Diagramm(const Figur& figur, const Massstab& massstab, QWidget* eltern = nullptr);

    // Bottom, left, top and right axes. Data coordinates always go through x() and y().
    Achsenlinie* x() const { return m_x; }
    Achsenlinie* y() const { return m_y; }
    Achsenlinie* x2() const { return m_x2; }
    Achsenlinie* y2() const { return m_y2; }
    // The prepared drawing shared with the layerables; the save button reads the figure from it.
    const Zeichnung& zeichnung() const { return *m_zeichnung; }
    // The inner axes rectangle in layout pixels, as left by the last geometrie_setzen.
    QRectF achsenrechteck() const { return QRectF(axisRect()->rect()); }

    // Sets the axes rectangle for a plot of that size: the figure's margins,
    // or a tight layout around the axes' texts and the title.
    void geometrie_setzen(const QSize& groesse);
    // Renders the layout of `layout` size scaled by `skala` into an image of
    // exactly `pixel` size (white background).
    QImage bild(const QSize& layout, const QSize& pixel, double skala);

    // Restores the ranges captured at the end of the constructor. The replot recomputes the
    // margins, since tick labels can change with the range.
    void ansicht_zuruecksetzen() {
        m_x->setRange(m_x_anfang);
        m_y->setRange(m_y_anfang);
        replot();
    }

    // Maps a point in the given reference system to layout pixels.
    QPointF nach_pixel(double x, double y, Bezug bezug) const;

private:
    void achsen_einrichten();
    void achse_einrichten(Achsenlinie* achse, const Achse& a, bool beschriftet);
    void ebenen_einrichten();

    // Shared with every layerable, so the prepared data lives as long as the longest holder.
    std::shared_ptr<Zeichnung> m_zeichnung;
    Achsenlinie *m_x = nullptr, *m_y = nullptr, *m_x2 = nullptr, *m_y2 = nullptr;
    // The starting ranges, which the reset button restores.
    QCPRange m_x_anfang, m_y_anfang;
};

// The data range of all elements along one axis (texts do not count).
std::optional<QCPRange> datenbereich(const Figur& f, bool x_achse) {
    // Starts as an empty interval (+inf..-inf); if no finite value is seen, lo stays above hi.
    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    auto nimm = [&](double v) {
        // NaN and infinite coordinates do not widen the range.
        if (!std::isfinite(v)) return;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    };
    auto punkt = [&](const Punkt& p) { nimm(x_achse ? p.x : p.y); };
    for (const Element& e : f.elemente) {
        std::visit(
            [&](const auto& el) {
                using T = std::decay_t<decltype(el)>;
                if constexpr (std::is_same_v<T, Rechteck>) {
                    // Both edges are taken, so a negative width or height still yields the right
                    // span.
                    nimm(x_achse ? el.x : el.y);
                    nimm(x_achse ? el.x + el.breite : el.y + el.hoehe);
                } else if constexpr (std::is_same_v<T, Polygon>) {
                    for (const Punkt& p : el.ecken) punkt(p);
                } else if constexpr (std::is_same_v<T, Linie>) {
                    for (const Punkt& p : el.punkte) punkt(p);
                } else if constexpr (std::is_same_v<T, Pfeil>) {
                    punkt(el.von);
                    punkt(el.nach);
                } else if constexpr (std::is_same_v<T, Band>) {
                    // Bands and vertical lines span the whole axes height, so they only count for
                    // the x range.
                    if (x_achse) {
                        nimm(el.von);
                        nimm(el.bis);
                    }
                } else if constexpr (std::is_same_v<T, SenkrechteLinie>) {
                    if (x_achse) nimm(el.x);
                }
            },
            e);
    }
    // No finite data: the caller falls back to 0..1.
    if (lo > hi) return std::nullopt;
    return QCPRange(lo, hi);
}

// The axis range: fixed limits where given, else the data range with 5 %
// margin on each side; (0, 1) without data.
QCPRange bereich_bestimmen(const Figur& f, const Achse& a, bool x_achse) {
    // Fixed limits replace only their own side; the other side keeps its data bound plus margin.
    std::optional<QCPRange> daten = datenbereich(f, x_achse);
    double lo = 0, hi = 1;
    if (daten) {
        lo = daten->lower;
        hi = daten->upper;
        // A single value, or all values equal, is first widened by 5 % of its size, at least 0.05.
        // A single date 20605 gives d = 1030.25, so 19574.75..21635.25; the 5 % margin of 2060.5
        // then makes it 19471.725..21738.275.
        if (hi - lo <= 1e-12 * std::max(1.0, std::abs(lo))) {
            const double d = std::max(std::abs(lo) * 0.05, 0.05);
            lo -= d;
            hi += d;
        }
        // Data from 0 to 10 gets 0.5 on each side and shows -0.5..10.5.
        const double rand = (hi - lo) * 0.05;
        lo -= rand;
        hi += rand;
    }
    if (a.min) lo = *a.min;
    if (a.max) hi = *a.max;
    // Non-finite limits fail here, while the plot is being built.
    if (!std::isfinite(lo) || !std::isfinite(hi)) throw Fehler("Ungültiger Achsenbereich im Diagramm.");
    // A minimum above the maximum is swapped; achsen_einrichten reverses the axis instead, so the
    // given minimum still lies at the origin.
    if (lo > hi) std::swap(lo, hi);
    // Equal fixed limits would give an empty range, so the range is opened by 0.5 on each side.
    if (hi - lo <= 0) {
        lo -= 0.5;
        hi += 0.5;
    }
    return QCPRange(lo, hi);
}

// Order matters: the size check and element preparation can throw before any axis exists; the axes
// must exist before the layers, and the ranges are read only after both are set up.
Diagramm::Diagramm(const Figur& figur, const Massstab& massstab, QWidget* eltern) : QCustomPlot(eltern) {
    // The negated comparisons also reject NaN sizes.
    if (!(figur.breite_zoll > 0) || !(figur.hoehe_zoll > 0) || figur.breite_zoll > 1000 ||
        figur.hoehe_zoll > 1000)
        throw Fehler("Ungültige Diagrammgröße.");
    m_zeichnung = std::make_shared<Zeichnung>();
    Zeichnung& z = *m_zeichnung;
    z.figur = figur;
    z.massstab = massstab;
    z.vorbereitet.reserve(figur.elemente.size());
    // Prepared once, in element order, which keeps vorbereitet parallel to elemente.
    for (const Element& e : figur.elemente) z.vorbereitet.push_back(vorbereiten(e, massstab));
    z.titelschrift = schrift(figur.titel_groesse_pt, false, massstab);
    if (figur.legende) {
        z.legendenschrift = schrift(figur.legende->groesse_pt, false, massstab);
        const QFontMetricsF fm(z.legendenschrift);
        for (const Legendeneintrag& e : figur.legende->eintraege) {
            // Legend pens are always solid, whatever style the line in the chart has.
            z.legendenstifte.push_back(stift(e.farbe, e.linienbreite, Linienstil::Durchgezogen, massstab));
            z.legendenfarben.push_back(farbe_lesen(e.farbe));
            // Widths in the legend font, used to size the legend box.
            z.legendenbreiten.push_back(fm.horizontalAdvance(QString::fromStdString(e.text)));
        }
    }

    setBackground(QBrush(Qt::white));
    setAntialiasedElements(QCP::aeAll);
    achsen_einrichten();
    ebenen_einrichten();
    m_x_anfang = m_x->range();
    m_y_anfang = m_y->range();
    // Every replot first recomputes the margins for the current widget size, so resizing, zooming
    // and dragging, which change the tick labels, also re-lay out the axes.
    connect(this, &QCustomPlot::beforeReplot, this, [this] { geometrie_setzen(size()); });
}

// The same settings go to both axes of a direction; `beschriftet` decides which of them shows tick
// labels, tick marks and the axis label.
void Diagramm::achse_einrichten(Achsenlinie* achse, const Achse& a, bool beschriftet) {
    const Massstab& m = m_zeichnung->massstab;
    const Figur& f = m_zeichnung->figur;
    achse->setVisible(true);
    // Zero padding and offset put the spine on the edge of the axes rectangle.
    achse->setPadding(0);
    achse->setOffset(0);
    achse->setSubTicks(false);
    // Ticks point only outwards, away from the data.
    achse->setTickLengthIn(0);
    // Without `rahmen` the spines disappear, but the ticks and labels stay.
    achse->setBasePen(f.rahmen ? QPen(Qt::black, m.px(0.8), Qt::SolidLine, Qt::SquareCap) : QPen(Qt::NoPen));
    achse->setTickPen(QPen(Qt::black, m.px(0.8), Qt::SolidLine, Qt::FlatCap));
    achse->setTickLabelFont(schrift(a.tick_groesse_pt, false, m));
    achse->setTickLabelColor(Qt::black);
    achse->setLabelFont(schrift(a.beschriftung_groesse_pt, false, m));
    achse->setLabelColor(Qt::black);
    // 3.5 pt between tick and label, 4 pt between the labels and the axis title.
    achse->setTickLabelPadding(static_cast<int>(std::lround(m.px(3.5))));
    achse->setLabelPadding(static_cast<int>(std::lround(m.px(4.0))));
    // The figure gives degrees counter-clockwise and QCustomPlot counts clockwise, so the sign is
    // flipped.
    achse->setTickLabelRotation(-a.tick_drehung);
    achse->setSelectableParts(QCPAxis::spNone);

    // A date axis takes precedence over an explicit tick list.
    if (a.datum_beschriftung) {
        achse->setTicker(QSharedPointer<QCPAxisTicker>(new DatumsTicker));
        achse->ohne_exponent();
    } else if (a.ticks) {
        // Fixed ticks carry their texts; a bold tick gets the marker that FettMaler strips when it
        // draws.
        auto ticker = QSharedPointer<QCPAxisTickerText>::create();
        for (const Tick& t : *a.ticks) {
            QString text = QString::fromStdString(t.text);
            if (t.fett) text.prepend(kFettMarke);
            ticker->addTick(t.position, text);
        }
        achse->setTicker(ticker);
        achse->ohne_exponent();
    } else {
        // Numeric ticks aim at about 6 per axis; labels come from ZahlenTicker.
        auto ticker = QSharedPointer<ZahlenTicker>::create();
        ticker->setTickCount(6);
        achse->setTicker(ticker);
        achse->setNumberFormat(QStringLiteral("g"));
    }
    // Only an empty list switches ticks off; no list at all means automatic ticks.
    const bool ticks_da = !(a.ticks && a.ticks->empty());
    achse->setTicks(ticks_da);
    // Only the labelled side shows tick labels, so the bare side takes no margin for them.
    achse->setTickLabels(beschriftet && ticks_da);
    const bool marken = beschriftet && a.tickmarken;
    // Tick marks are 3.5 pt long and only on the labelled side, if the axis asks for them.
    achse->setTickLengthOut(marken ? static_cast<int>(std::lround(m.px(3.5))) : 0);
    // No pen at all: a tick of length 0 would still leave a dot.
    if (!marken) achse->setTickPen(QPen(Qt::NoPen));
    // The unlabelled side gets an empty title, so it reserves no room for one.
    achse->setLabel(beschriftet ? QString::fromStdString(a.beschriftung) : QString());
}

void Diagramm::achsen_einrichten() {
    const Figur& f = m_zeichnung->figur;
    QCPAxisRect* r = axisRect();
    // The default axes are removed, so all four sides are Achsenlinie and use FettMaler and
    // platzbedarf.
    for (QCPAxis* a : r->axes()) r->removeAxis(a);
    m_x = new Achsenlinie(r, QCPAxis::atBottom);
    m_y = new Achsenlinie(r, QCPAxis::atLeft);
    m_x2 = new Achsenlinie(r, QCPAxis::atTop);
    m_y2 = new Achsenlinie(r, QCPAxis::atRight);
    r->addAxis(QCPAxis::atBottom, m_x);
    r->addAxis(QCPAxis::atLeft, m_y);
    r->addAxis(QCPAxis::atTop, m_x2);
    r->addAxis(QCPAxis::atRight, m_y2);
    // Pointed at the new axes, so code that uses the plot's default axis members reaches these.
    xAxis = m_x;
    yAxis = m_y;
    xAxis2 = m_x2;
    yAxis2 = m_y2;
    // Automatic margins are off; geometrie_setzen alone decides where the axes rectangle lies.
    r->setAutoMargins(QCP::msNone);
    r->setMinimumMargins(QMargins());
    r->setMinimumSize(1, 1);
    // Dragging and zooming move only the bottom and left axes; the connections below carry their
    // ranges to the top and right.
    r->setRangeDragAxes(m_x, m_y);
    r->setRangeZoomAxes(m_x, m_y);

    // The x axis carries its ticks below, or above with `oben`; the opposite
    // axes are bare spines. Coordinates always go through the bottom and
    // left axes; the top axis follows the bottom one.
    achse_einrichten(m_x, f.x, !f.x.oben);
    // The top axis is labelled only when the x ticks go above.
    achse_einrichten(m_x2, f.x, f.x.oben);
    achse_einrichten(m_y, f.y, true);
    achse_einrichten(m_y2, f.y, false);
    // achse_einrichten left ticks on the top axis, so they are switched off here when the x ticks
    // are below.
    if (!f.x.oben) {
        m_x2->setTicks(false);
        m_x2->setTickLabels(false);
    }
    // The right axis is always a bare spine.
    m_y2->setTicks(false);
    m_y2->setTickLabels(false);

    const QCPRange xb = bereich_bestimmen(f, f.x, true);
    const QCPRange yb = bereich_bestimmen(f, f.y, false);
    // When both limits are given with min above max, the range was swapped, so the reversal flag
    // is toggled. With x.min = 10 and x.max = 0, the range is 0..10 reversed and 10 stays at the
    // left.
    bool x_umgekehrt = f.x.umgekehrt, y_umgekehrt = f.y.umgekehrt;
    if (f.x.min && f.x.max && *f.x.min > *f.x.max) x_umgekehrt = !x_umgekehrt;
    if (f.y.min && f.y.max && *f.y.min > *f.y.max) y_umgekehrt = !y_umgekehrt;
    // Both horizontal axes get the same range and direction, so the top spine's ticks match the
    // bottom axis.
    for (QCPAxis* a : {static_cast<QCPAxis*>(m_x), static_cast<QCPAxis*>(m_x2)}) {
        a->setRange(xb);
        a->setRangeReversed(x_umgekehrt);
    }
    for (QCPAxis* a : {static_cast<QCPAxis*>(m_y), static_cast<QCPAxis*>(m_y2)}) {
        a->setRange(yb);
        a->setRangeReversed(y_umgekehrt);
    }
    // Only the range follows; drag and zoom do not change the direction.
    connect(m_x, qOverload<const QCPRange&>(&QCPAxis::rangeChanged), m_x2,
            qOverload<const QCPRange&>(&QCPAxis::setRange));
    connect(m_y, qOverload<const QCPRange&>(&QCPAxis::rangeChanged), m_y2,
            qOverload<const QCPRange&>(&QCPAxis::setRange));

    const Massstab& m = m_zeichnung->massstab;
    auto gitter = [&](Achsenlinie* achse, const std::optional<Gitter>& g) {
        if (!g) {
            achse->grid()->setVisible(false);
            return;
        }
        achse->grid()->setVisible(true);
        achse->grid()->setSubGridVisible(false);
        // Without a zero-line pen, the line at zero is drawn with the normal grid pen like every
        // other grid line.
        achse->grid()->setZeroLinePen(QPen(Qt::NoPen));
        achse->grid()->setPen(stift(g->farbe, g->linienbreite, g->stil, m, g->alpha, Qt::FlatCap));
    };
    gitter(m_x, f.x.gitter);
    gitter(m_y, f.y.gitter);
    // Only the bottom and left axes draw grids.
    m_x2->grid()->setVisible(false);
    m_y2->grid()->setVisible(false);
}

// Layers from bottom to top in z order: one per z level of the elements, the
// grid of each axis at its z (1.5 by default: above patches, below lines),
// the axes' spines, ticks and labels at 2.5, and the title and legend on top.
void Diagramm::ebenen_einrichten() {
    // Builds one layer per entry above QCustomPlot's background layer, then a final layer for the
    // title and legend.
    const Figur& f = m_zeichnung->figur;
    struct Eintrag {
        double z;
        // `art` selects what the layer holds; only element levels carry indices.
        int art;  // 0 elements, 1 x grid, 2 y grid, 3 axes
        std::vector<std::size_t> indizes;
    };
    std::map<double, std::vector<std::size_t>> nach_z;
    for (std::size_t i = 0; i < f.elemente.size(); ++i) {
        double z = z_von(f.elemente[i]);
        // A non-finite z is treated as 0, so such elements still get a level.
        if (!std::isfinite(z)) z = 0;
        // The map keeps the levels in ascending z, and each level's indices stay in element order.
        nach_z[z].push_back(i);
    }
    std::vector<Eintrag> eintraege;
    for (auto& [z, indizes] : nach_z) eintraege.push_back({z, 0, std::move(indizes)});
    if (f.x.gitter) eintraege.push_back({f.x.gitter->z, 1, {}});
    if (f.y.gitter) eintraege.push_back({f.y.gitter->z, 2, {}});
    // At 2.5 the axes lie above lines and arrows (2) and below texts (3).
    eintraege.push_back({2.5, 3, {}});
    // The stable sort keeps the push order on equal z: elements, then the x grid, then the y grid,
    // then the axes. A grid at z 1 therefore lies above patches at z 1.
    std::stable_sort(eintraege.begin(), eintraege.end(),
                     [](const Eintrag& a, const Eintrag& b) { return a.z < b.z; });

    QCPLayer* darunter = layer(QStringLiteral("background"));
    int nummer = 0;
    for (Eintrag& e : eintraege) {
        // Unique names ebene0, ebene1, ... in z order.
        const QString name = QStringLiteral("ebene%1").arg(nummer++);
        // Each new layer goes directly above the one before, so the stack follows the sorted
        // entries.
        addLayer(name, darunter, QCustomPlot::limAbove);
        QCPLayer* ebene = layer(name);
        switch (e.art) {
            // The layerable is a Qt child of the plot, which frees it.
            case 0: new Elementschicht(this, name, m_zeichnung, std::move(e.indizes)); break;
            case 1: m_x->grid()->setLayer(ebene); break;
            case 2: m_y->grid()->setLayer(ebene); break;
            default:
                // All four axes share one layer, together with their ticks and labels.
                for (QCPAxis* a : axisRect()->axes()) a->setLayer(ebene);
                break;
        }
        darunter = ebene;
    }
    addLayer(QStringLiteral("titel_legende"), darunter, QCustomPlot::limAbove);
    // A Qt child of the plot, like the element layers.
    new Ueberlagerung(this, QStringLiteral("titel_legende"), m_zeichnung);
}

// Called before every replot and before rendering a PNG, with the size actually used.
void Diagramm::geometrie_setzen(const QSize& groesse) {
    const Figur& f = m_zeichnung->figur;
    const Massstab& m = m_zeichnung->massstab;
    const int w = groesse.width(), h = groesse.height();
    QMargins raender;
    if (f.raender) {
        const Raender& r = *f.raender;
        // Fractions become pixels, with right and top taken as positions. For 640 x 480 with the
        // defaults: left 0.125 * 640 = 80, top (1 - 0.88) * 480 ≈ 58, right (1 - 0.9) * 640 = 64,
        // bottom 0.11 * 480 ≈ 53.
        raender = QMargins(static_cast<int>(std::lround(r.links * w)),
                           static_cast<int>(std::lround((1.0 - r.oben) * h)),
                           static_cast<int>(std::lround((1.0 - r.rechts) * w)),
                           static_cast<int>(std::lround(r.unten * h)));
    } else {
        // Tight layout: the axes' ticks, labels and the title fit, with a pad
        // of 1.08 font sizes (10 pt) around.
        const int pad = static_cast<int>(std::lround(1.08 * m.px(10)));
        // The pad is about 15 px at 100 pixels per inch. The top needs the top axis' room (little
        // when bare) plus the title's height and gap.
        int oben = pad + m_x2->platzbedarf();
        if (!f.titel.empty())
            oben += static_cast<int>(std::ceil(QFontMetricsF(m_zeichnung->titelschrift).height() +
                                               m.px(f.titel_abstand_pt)));
        int links = pad + m_y->platzbedarf(), rechts = pad + m_y2->platzbedarf();
        // Tick labels at the ends of the x axis may reach beyond it.
        const auto [ueber_links, ueber_rechts] = (f.x.oben ? m_x2 : m_x)->ueberhang(std::max(1, w - links - rechts));
        // The left and right margins grow only as far as the x labels actually hang over the ends.
        // The overhang was measured for the width left between the y margins, at least 1 px.
        links = std::max(links, pad + ueber_links);
        rechts = std::max(rechts, pad + ueber_rechts);
        // The bottom margin comes from the bottom axis even with `oben`; bare, it needs little.
        raender = QMargins(links, oben, rechts, pad + m_x->platzbedarf());
    }
    // Never more margin than room: keep at least one pixel of axes.
    auto begrenzen = [](int& a, int& b, int gesamt) {
        // Example: a = 60, b = 50 on 100 px gives zuviel = 11. Side a gives up 6 (to 54) and b
        // gives up 5 (to 45), leaving 99 px of margin and 1 px of axes.
        const int zuviel = a + b - (gesamt - 1);
        if (zuviel > 0) {
            const int weg_a = std::min(a, (zuviel + 1) / 2);
            a -= weg_a;
            b = std::max(0, b - (zuviel - weg_a));
        }
    };
    int l = raender.left(), r = raender.right(), o = raender.top(), u = raender.bottom();
    begrenzen(l, r, w);
    begrenzen(o, u, h);
    // Margins are set last, so the axes rectangle reflects this size when drawing starts.
    axisRect()->setMargins(QMargins(l, o, r, u));
}

// Lays the plot out at the layout size and paints it scaled, so a PNG at any dpi has the same
// layout as the window at 100 pixels per inch.
QImage Diagramm::bild(const QSize& layout, const QSize& pixel, double skala) {
    QImage ergebnis(pixel, QImage::Format_RGB32);
    // A null image means the pixel buffer could not be allocated.
    if (ergebnis.isNull()) throw Fehler("Das Bild ist zu groß für den Speicher.");
    ergebnis.fill(Qt::white);
    // Label caching is switched off, since cached label pixmaps at layout resolution would look
    // blurred when scaled up.
    setPlottingHint(QCP::phCacheLabels, false);
    const QRect alt = viewport();
    // The viewport is set to the layout size and restored after drawing, so an open window keeps
    // its own view.
    setViewport(QRect(QPoint(0, 0), layout));
    geometrie_setzen(layout);
    QCPPainter painter;
    painter.begin(&ergebnis);
    painter.setMode(QCPPainter::pmNoCaching);
    // Above a scale of 1, pens must not be cosmetic, so line widths grow with the image.
    if (skala > 1.0) painter.setMode(QCPPainter::pmNonCosmetic);
    painter.scale(skala, skala);
    // Draws all layers in order into the scaled painter, bypassing the widget's own buffer.
    draw(&painter);
    painter.end();
    setViewport(alt);
    return ergebnis;
}

// Example: Achsen (0.5, 0.5) is the centre of the axes rectangle. Figur uses the whole viewport.
// Both have y pointing up, hence subtraction from the bottom.
QPointF Diagramm::nach_pixel(double x, double y, Bezug bezug) const {
    const QRectF r = achsenrechteck();
    switch (bezug) {
        case Bezug::Daten: return QPointF(m_x->coordToPixel(x), m_y->coordToPixel(y));
        case Bezug::Achsen: return QPointF(r.left() + x * r.width(), r.bottom() - y * r.height());
        case Bezug::XDatenYAchsen: return QPointF(m_x->coordToPixel(x), r.bottom() - y * r.height());
        case Bezug::Figur: {
            const QRectF v(viewport());
            return QPointF(v.left() + x * v.width(), v.bottom() - y * v.height());
        }
    }
    // Only reached with a value outside the enumeration.
    return {};
}

Elementschicht::Elementschicht(Diagramm* plot, const QString& ebene, std::shared_ptr<const Zeichnung> zeichnung,
                               std::vector<std::size_t> indizes)
    : QCPLayerable(plot, ebene), m_plot(plot), m_zeichnung(std::move(zeichnung)), m_indizes(std::move(indizes)) {}

// Paints this level's elements in order with the current axis ranges, switching clipping, pen and
// brush only when they change.
void Elementschicht::draw(QCPPainter* painter) {
    const Zeichnung& z = *m_zeichnung;
    const QRectF achsen = m_plot->achsenrechteck();
    const QRectF sichtbar = QRectF(m_plot->viewport());
    const QCPAxis* xa = m_plot->x();
    const QCPAxis* ya = m_plot->y();
    // Data coordinates always map through the bottom and left axes.
    auto px = [&](const Punkt& p) { return QPointF(xa->coordToPixel(p.x), ya->coordToPixel(p.y)); };
    // The finite points of a polygon or polyline in pixels.
    auto pixelzug = [&](const std::vector<Punkt>& punkte) {
        // Non-finite points are dropped, so a line with a NaN point joins its neighbours directly.
        QPolygonF zug;
        zug.reserve(static_cast<int>(punkte.size()));
        for (const Punkt& e : punkte)
            if (endlich(e)) zug << px(e);
        return zug;
    };

    // Starting at -1 makes the first call always set a clip rectangle.
    int beschnitten = -1;  // 1: clipped to the axes, 0: the whole figure
    auto beschneiden = [&](bool ja) {
        if (beschnitten == static_cast<int>(ja)) return;
        // Shapes clip to the axes rectangle; texts clip only to the figure, so they may stand
        // outside the axes.
        painter->setClipRect(ja ? achsen : sichtbar);
        beschnitten = ja;
    };
    // Pens and brushes are set only when they change: the cells of a large
    // chart share few styles.
    bool stift_gesetzt = false, pinsel_gesetzt = false;
    // Comparing with the last pen and brush avoids thousands of identical state changes in charts
    // with many cells.
    QPen letzter_stift;
    QBrush letzter_pinsel;
    auto stil = [&](const QPen& s, const QBrush& b) {
        if (!stift_gesetzt || s != letzter_stift) {
            painter->setPen(s);
            letzter_stift = s;
            stift_gesetzt = true;
        }
        if (!pinsel_gesetzt || b != letzter_pinsel) {
            painter->setBrush(b);
            letzter_pinsel = b;
            pinsel_gesetzt = true;
        }
    };

    // Points into z.vorbereitet, which lives for the whole draw call.
    const QFont* letzte_schrift = nullptr;

    for (std::size_t i : m_indizes) {
        const Element& element = z.figur.elemente[i];
        const Vorbereitet& v = z.vorbereitet[i];
        if (const auto* r = std::get_if<Rechteck>(&element)) {
            // Normalised because y grows downwards in pixels and axes may be reversed, which gives
            // negative sizes.
            const QRectF rect = QRectF(px({r->x, r->y}), px({r->x + r->breite, r->y + r->hoehe})).normalized();
            // QRectF::intersects is false for a rectangle of zero width or height, so such
            // rectangles are never skipped; clipping keeps them inside the axes.
            if (!rect.intersects(achsen) && !(rect.width() == 0 || rect.height() == 0)) continue;
            beschneiden(true);
            stil(v.stift, v.pinsel);
            painter->drawRect(rect);
        } else if (const auto* p = std::get_if<Polygon>(&element)) {
            const QPolygonF poly = pixelzug(p->ecken);
            // A polygon without finite corners has an empty bounding rectangle and is skipped.
            if (!poly.boundingRect().intersects(achsen)) continue;
            beschneiden(true);
            stil(v.stift, v.pinsel);
            painter->drawPolygon(poly);
        } else if (const auto* l = std::get_if<Linie>(&element)) {
            const QPolygonF zug = pixelzug(l->punkte);
            beschneiden(true);
            stil(v.stift, QBrush(Qt::NoBrush));
            // A single point draws no line but still gets its marker.
            if (zug.size() > 1) painter->drawPolyline(zug);
            if (v.marker_radius > 0) {
                // The marker edge is solid and 1 pt wide even on dashed lines.
                QPen rand = v.stift;
                rand.setStyle(Qt::SolidLine);
                rand.setWidthF(z.massstab.px(1.0));
                stil(rand, v.pinsel);
                for (const QPointF& q : zug) painter->drawEllipse(q, v.marker_radius, v.marker_radius);
            }
        } else if (const auto* a = std::get_if<Pfeil>(&element)) {
            // Both ends must be finite, or the arrow is skipped.
            if (!endlich(a->von) || !endlich(a->nach)) continue;
            const QPointF von = px(a->von), nach = px(a->nach);
            beschneiden(true);
            stil(v.stift, QBrush(Qt::NoBrush));
            painter->drawLine(von, nach);
            const QLineF strecke(nach, von);
            // An arrow whose two ends fall on the same pixel gets a shaft of zero length and no
            // head.
            if (strecke.length() > 0) {
                // `richtung` points from the tip back along the shaft and `quer` at right angles.
                // The head is an open V through the tip from `basis` plus and minus the
                // half-width.
                const QPointF richtung = (von - nach) / strecke.length();
                const QPointF quer(-richtung.y(), richtung.x());
                const QPointF basis = nach + richtung * v.kopf_laenge;
                const QPointF kopf[3] = {basis + quer * v.kopf_breite, nach, basis - quer * v.kopf_breite};
                painter->drawPolyline(kopf, 3);
            }
        } else if (const auto* t = std::get_if<Text>(&element)) {
            if (!endlich(t->ort)) continue;
            // The anchor point in pixels; texts in Achsen or Figur coordinates keep their place
            // when the view is dragged.
            const QPointF ort = m_plot->nach_pixel(t->ort.x, t->ort.y, t->bezug);
            const int n = static_cast<int>(v.zeilen.size());
            // Height of the block: with 2 lines, a 14 px font and 1.2 spacing, 16.8 px plus ascent
            // and descent.
            const double hoehe = (n - 1) * v.zeilenabstand + v.ascent + v.descent;
            double links = ort.x();
            // The block's left and top follow from the anchor and the alignments; Unten puts the
            // block's bottom at the anchor.
            if (t->h == HAusrichtung::Mitte) links -= v.breite / 2;
            if (t->h == HAusrichtung::Rechts) links -= v.breite;
            double oben = ort.y();
            if (t->v == VAusrichtung::Mitte) oben -= hoehe / 2;
            if (t->v == VAusrichtung::Unten) oben -= hoehe;
            QRectF block(links, oben, v.breite, hoehe);
            // The box grows by the padding on every side, and the visibility test includes it.
            if (v.box) block.adjust(-v.boxpad, -v.boxpad, v.boxpad, v.boxpad);
            // Only blocks wholly outside the figure are skipped.
            if (!block.intersects(sichtbar)) continue;
            beschneiden(false);
            if (v.box) {
                stil(v.boxstift, v.boxpinsel);
                painter->drawRoundedRect(block, v.boxpad, v.boxpad);
            }
            // The font is compared by value, because texts at different indices often share the
            // same font.
            if (!letzte_schrift || !(*letzte_schrift == v.schrift)) {
                painter->setFont(v.schrift);
                letzte_schrift = &v.schrift;
            }
            // A pen of the text colour draws the glyphs; the brush is cleared so a box brush does
            // not carry over.
            stil(QPen(v.textfarbe), QBrush(Qt::NoBrush));
            for (int k = 0; k < n; ++k) {
                double lx = links;
                // Each line is aligned on its own around the anchor, not inside the block's width.
                if (t->h == HAusrichtung::Mitte) lx = ort.x() - v.breiten[k] / 2;
                if (t->h == HAusrichtung::Rechts) lx = ort.x() - v.breiten[k];
                // The baseline of line k lies one ascent below the block top plus k line spacings.
                painter->drawText(QPointF(lx, oben + v.ascent + k * v.zeilenabstand), v.zeilen[k]);
            }
        } else if (const auto* b = std::get_if<Band>(&element)) {
            if (!std::isfinite(b->von) || !std::isfinite(b->bis)) continue;
            const double x1 = xa->coordToPixel(b->von), x2 = xa->coordToPixel(b->bis);
            // A band always covers the full axes height; the x ends may come in either order.
            const QRectF rect(QPointF(std::min(x1, x2), achsen.top()), QPointF(std::max(x1, x2), achsen.bottom()));
            if (!rect.intersects(achsen)) continue;
            beschneiden(true);
            stil(QPen(Qt::NoPen), v.pinsel);
            painter->drawRect(rect);
        } else if (const auto* s = std::get_if<SenkrechteLinie>(&element)) {
            if (!std::isfinite(s->x)) continue;
            const double x = xa->coordToPixel(s->x);
            beschneiden(true);
            stil(v.stift, QBrush(Qt::NoBrush));
            // The line runs the full axes height at any y range.
            painter->drawLine(QPointF(x, achsen.top()), QPointF(x, achsen.bottom()));
        }
    }
}

Ueberlagerung::Ueberlagerung(Diagramm* plot, const QString& ebene, std::shared_ptr<const Zeichnung> zeichnung)
    : QCPLayerable(plot, ebene), m_plot(plot), m_zeichnung(std::move(zeichnung)) {}

// Paints the title and the legend in the current view; the legend is placed again on every draw.
void Ueberlagerung::draw(QCPPainter* painter) {
    const Zeichnung& z = *m_zeichnung;
    const Figur& f = z.figur;
    // The title lies outside the axes rectangle, so only the figure's edges clip.
    painter->setClipRect(QRectF(m_plot->viewport()));
    if (!f.titel.empty()) {
        // Centred over the axes, its bottom `titel_abstand_pt` above the
        // axes' top or above the top axis' ticks and labels.
        const QRectF achsen = m_plot->achsenrechteck();
        // `unten` is the bottom of the title block, `titel_abstand_pt` above the axes, and above
        // the top axis' labels when they are shown there.
        double unten = achsen.top() - z.massstab.px(f.titel_abstand_pt);
        if (f.x.oben) unten -= m_plot->x2()->platzbedarf();
        const QFontMetricsF fm(z.titelschrift);
        const QString titel = QString::fromStdString(f.titel);
        const QStringList zeilen = titel.split(QLatin1Char('\n'));
        painter->setFont(z.titelschrift);
        painter->setPen(Qt::black);
        // Title lines are 1.2 font sizes apart.
        const double abstand = 1.2 * z.titelschrift.pixelSize();
        for (int k = 0; k < zeilen.size(); ++k) {
            // The last line's descent ends at `unten`, and earlier lines stack upwards from it.
            const double grundlinie = unten - fm.descent() - (zeilen.size() - 1 - k) * abstand;
            const double w = fm.horizontalAdvance(zeilen[k]);
            // Each title line is centred on the axes rectangle, not on the figure.
            painter->drawText(QPointF(achsen.center().x() - w / 2, grundlinie), zeilen[k]);
        }
    }
    // A legend without entries draws nothing.
    if (f.legende && !f.legende->eintraege.empty()) legende_zeichnen(painter);
}

// True when the segment a-b touches the rectangle.
bool schneidet(const QPointF& a, const QPointF& b, const QRectF& r) {
    // A segment that touches the rectangle either has an end inside it or crosses one of its four
    // edges.
    if (r.contains(a) || r.contains(b)) return true;
    const QLineF s(a, b);
    const QLineF kanten[4] = {QLineF(r.topLeft(), r.topRight()), QLineF(r.topRight(), r.bottomRight()),
                              QLineF(r.bottomRight(), r.bottomLeft()), QLineF(r.bottomLeft(), r.topLeft())};
    for (const QLineF& k : kanten)
        if (s.intersects(k, nullptr) == QLineF::BoundedIntersection) return true;
    return false;
}

// Sizes the legend box from the font, tries the standard places in order and draws it at the one
// covering the fewest points and segments.
void Ueberlagerung::legende_zeichnen(QCPPainter* painter) {
    const Zeichnung& z = *m_zeichnung;
    const Legende& legende = *z.figur.legende;
    const QFontMetricsF fm(z.legendenschrift);
    const double fs = z.legendenschrift.pixelSize();
    // Every measure is a fraction of the font size; at 8 pt (11 px) the inner margin is 4.4, the
    // row gap 5.5, the handle 22 and the handle gap 8.8 px.
    const double rand = 0.4 * fs, zeilenluecke = 0.5 * fs, griff = 2.0 * fs, griff_abstand = 0.8 * fs,
                 achsenabstand = 0.5 * fs;
    const double zeile = fm.height();
    double textbreite = 0;
    for (double b : z.legendenbreiten) textbreite = std::max(textbreite, b);
    const int n = static_cast<int>(legende.eintraege.size());
    // The box width is the two margins, the handle, its gap and the widest text; the height is n
    // rows plus n - 1 gaps.
    const double breite = 2 * rand + griff + griff_abstand + textbreite;
    const double hoehe = 2 * rand + n * zeile + (n - 1) * zeilenluecke;

    // The standard places in their order of preference.
    const QRectF a = m_plot->achsenrechteck().adjusted(achsenabstand, achsenabstand, -achsenabstand, -achsenabstand);
    // The box is kept half a font size inside the axes edges. These are the possible x (left,
    // right, centre) and y (top, bottom, middle) positions of its top-left corner.
    const double l = a.left(), r = a.right() - breite, mx = a.center().x() - breite / 2;
    const double o = a.top(), u = a.bottom() - hoehe, my = a.center().y() - hoehe / 2;
    const QPointF orte[] = {{r, o}, {l, o}, {l, u}, {r, u}, {r, my}, {l, my}, {r, my}, {mx, u}, {mx, o}, {mx, my}};

    // Counts the drawn points and line segments each place would cover.
    std::vector<std::vector<QPointF>> linien;
    // Only Linie elements count, with their points mapped through the current view.
    for (const Element& e : z.figur.elemente)
        if (const auto* lin = std::get_if<Linie>(&e)) {
            std::vector<QPointF> punkte;
            for (const Punkt& p : lin->punkte)
                punkte.emplace_back(m_plot->x()->coordToPixel(p.x), m_plot->y()->coordToPixel(p.y));
            linien.push_back(std::move(punkte));
        }
    QRectF beste;
    long wenigste = -1;
    // Strictly fewer is needed to replace the best place, so on ties the earlier place wins, with
    // upper right first.
    for (const QPointF& ort : orte) {
        const QRectF kasten(ort, QSizeF(breite, hoehe));
        long zahl = 0;
        for (const auto& punkte : linien) {
            for (std::size_t i = 0; i < punkte.size(); ++i) {
                if (kasten.contains(punkte[i])) ++zahl;
                // Each point inside the box counts once, and so does each segment that touches it.
                if (i + 1 < punkte.size() && schneidet(punkte[i], punkte[i + 1], kasten)) ++zahl;
            }
        }
        if (wenigste < 0 || zahl < wenigste) {
            wenigste = zahl;
            beste = kasten;
        }
    }

    // The edge is grey and the fill white, both about 80 % opaque, so data under the legend stays
    // faintly visible.
    painter->setPen(QPen(QColor(204, 204, 204, 204), z.massstab.px(1.0)));
    painter->setBrush(QColor(255, 255, 255, 204));
    painter->drawRoundedRect(beste, 0.2 * fs, 0.2 * fs);
    painter->setFont(z.legendenschrift);
    for (int i = 0; i < n; ++i) {
        const Legendeneintrag& e = legende.eintraege[static_cast<std::size_t>(i)];
        // Row tops are spaced one text height plus the row gap apart.
        const double oben = beste.top() + rand + i * (zeile + zeilenluecke);
        const double mitte_y = oben + zeile / 2;
        const double x0 = beste.left() + rand;
        painter->setPen(z.legendenstifte[static_cast<std::size_t>(i)]);
        painter->setBrush(Qt::NoBrush);
        // Each entry shows a short line in its colour and width as the handle.
        painter->drawLine(QPointF(x0, mitte_y), QPointF(x0 + griff, mitte_y));
        if (e.kreis_marker) {
            const QColor& farbe = z.legendenfarben[static_cast<std::size_t>(i)];
            painter->setPen(QPen(farbe, z.massstab.px(1.0)));
            painter->setBrush(farbe);
            // The marker sits in the middle of the handle with the 3 pt radius used in the chart.
            painter->drawEllipse(QPointF(x0 + griff / 2, mitte_y), z.massstab.px(3.0), z.massstab.px(3.0));
        }
        painter->setPen(Qt::black);
        // The text starts after the handle and its gap, with its baseline one ascent below the row
        // top.
        painter->drawText(QPointF(x0 + griff + griff_abstand, oben + fm.ascent()), QString::fromStdString(e.text));
    }
}

// ---------------------------------------------------------------------------
// PNG

QSize layoutgroesse(const Figur& f, double pixel_pro_zoll) {
    // At least 1 px each way; the defaults 6.4 x 4.8 inches at 100 pixels per inch give 640 x 480.
    return QSize(std::max(1, static_cast<int>(std::lround(f.breite_zoll * pixel_pro_zoll))),
                 std::max(1, static_cast<int>(std::lround(f.hoehe_zoll * pixel_pro_zoll))));
}

// The bounding box of all pixels that are not white.
QRect inhalt(const QImage& bild) {
    // Only the colour bits are compared, so the alpha byte of the RGB32 pixels does not matter.
    // Without any non-white pixel, `rechts` stays -1 and the result is a null rectangle.
    int links = bild.width(), rechts = -1, oben = bild.height(), unten = -1;
    for (int y = 0; y < bild.height(); ++y) {
        const auto* zeile = reinterpret_cast<const QRgb*>(bild.constScanLine(y));
        int erstes = -1, letztes = -1;
        for (int x = 0; x < bild.width(); ++x)
            if ((zeile[x] & 0xffffff) != 0xffffff) {
                erstes = x;
                break;
            }
        if (erstes < 0) continue;
        // The scan from the right stops at the first hit from the left, so a row is read at most
        // once.
        for (int x = bild.width() - 1; x >= erstes; --x)
            if ((zeile[x] & 0xffffff) != 0xffffff) {
                letztes = x;
                break;
            }
        links = std::min(links, erstes);
        rechts = std::max(rechts, letztes);
        oben = std::min(oben, y);
        // Rows are scanned top to bottom, so the last row with content is the bottom.
        unten = y;
    }
    if (rechts < 0) return QRect();
    return QRect(QPoint(links, oben), QPoint(rechts, unten));
}

// Checks the size, lays out a plot at 100 pixels per inch, renders it scaled to the dpi and, if
// asked, crops it to its content.
QImage figur_rendern(const Figur& figur) {
    // The negated comparison also rejects a NaN resolution.
    if (!(figur.dpi > 0) || figur.dpi > 2400) throw Fehler("Ungültige Auflösung des Diagramms.");
    // Checked before anything is drawn, so a figure that is too large fails
    // at once.
    const double breite = std::max(1.0, std::floor(figur.breite_zoll * figur.dpi + 1e-9));
    // The tiny epsilon stops a product that falls a hair below a whole number from losing a pixel
    // to floor. The check uses doubles, so huge sizes cannot wrap around in integers before they
    // are rejected.
    const double hoehe = std::max(1.0, std::floor(figur.hoehe_zoll * figur.dpi + 1e-9));
    if (!(breite * hoehe <= static_cast<double>(MAX_BILDPUNKTE))) {
        const QLocale deutsch(QLocale::German, QLocale::Germany);
        throw BildZuGross(QStringLiteral("Das Bild wäre mit %1 x %2 Pixeln zu groß; möglich sind höchstens %3 Pixel.")
                              .arg(deutsch.toString(breite, 'f', 0), deutsch.toString(hoehe, 'f', 0),
                                   deutsch.toString(static_cast<qlonglong>(MAX_BILDPUNKTE)))
                              .toStdString());
    }
    // Default scale: the PNG layout is always that of a 100-pixels-per-inch screen.
    Diagramm plot(figur, Massstab{});
    const QSize layout = layoutgroesse(figur, kPixelProZoll);
    // The pixel size comes from floor and may differ by a pixel from the layout times the scale;
    // bild fills exactly this size.
    const QSize pixel(static_cast<int>(breite), static_cast<int>(hoehe));
    plot.resize(layout);
    // For example, dpi 200 gives scale 2: a 640 x 480 layout becomes a 1280 x 960 image.
    QImage bild = plot.bild(layout, pixel, figur.dpi / kPixelProZoll);
    if (figur.eng_zuschneiden) {
        const QRect kasten = inhalt(bild);
        if (!kasten.isNull()) {
            // A margin of 0.1 inch, 10 px at 100 dpi, around the content.
            const int pad = static_cast<int>(std::lround(0.1 * figur.dpi));
            const QRect ziel = kasten.adjusted(-pad, -pad, pad, pad);
            // The new image starts white, so any margin not covered by the copied image stays
            // white.
            QImage zugeschnitten(ziel.size(), QImage::Format_RGB32);
            zugeschnitten.fill(Qt::white);
            QPainter p(&zugeschnitten);
            p.drawImage(QPoint(0, 0), bild, ziel);
            p.end();
            bild = std::move(zugeschnitten);
        }
    }
    // The resolution is stored in the PNG as dots per metre: 100 dpi gives about 3937.
    const int punkte_pro_meter = static_cast<int>(std::lround(figur.dpi / 0.0254));
    bild.setDotsPerMeterX(punkte_pro_meter);
    bild.setDotsPerMeterY(punkte_pro_meter);
    return bild;
}

[[noreturn]] void schreibfehler(const QString& pfad, const QString& grund) {
    // Every error message starts with the path in the platform's separators.
    throw Fehler(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(pfad), grund).toStdString());
}

// ---------------------------------------------------------------------------
// The chart window

int& fensterzaehler() {
    // Counts windows over the program's life; the number is never reused, even after a window
    // closes.
    static int zaehler = 0;
    return zaehler;
}

}  // namespace

void figur_als_png_speichern(const Figur& figur, const QString& pfad, PngArt art) {
    // Rendering comes first, so a figure that cannot be drawn fails before the file is touched.
    const QImage bild = figur_rendern(figur);
    if (QFileInfo(pfad).isDir()) schreibfehler(pfad, QStringLiteral("Der Pfad ist ein Ordner."));
    // Encoded in memory, then written whole: the image writers never meet a
    // file that refuses bytes, and the file gets all of them or none.
    QByteArray png;
    // The buffer grows the byte array as the encoder writes into it.
    QBuffer puffer(&png);
    puffer.open(QIODevice::WriteOnly);
    if (art == PngArt::Schnell) {
        // The art chooses between png_schnell_schreiben and Qt's own PNG writer.
        png_schnell_schreiben(bild, puffer);
    } else {
        QImageWriter schreiber(&puffer, "png");
        schreiber.setQuality(80);  // a lighter zlib level: faster to write, files a little larger
        if (!schreiber.write(bild)) schreibfehler(pfad, schreiber.errorString());
    }
    try {
        // A write error is thrown again with the path in front.
        datei_sicher_schreiben(pfad, png);
    } catch (const Fehler& e) {
        schreibfehler(pfad, QString::fromUtf8(e.what()));
    }
}

QWidget* figur_fenster_oeffnen(const Figur& figur, QWidget* eltern, Dialoge* dialoge) {
    // Scale the whole layout down where the figure does not fit the screen.
    QScreen* bildschirm = eltern && eltern->screen() ? eltern->screen() : QGuiApplication::primaryScreen();
    // The factor stays 1 when there is no screen.
    double faktor = 1.0;
    if (bildschirm) {
        const QRect frei = bildschirm->availableGeometry();
        const QSize voll = layoutgroesse(figur, kPixelProZoll);
        const double reserve_hoehe = 80, reserve_breite = 20;  // title bar, toolbar, frame
        // Room is left for the frame and toolbar. On a 1280 x 720 free area, a 640 x 480 figure
        // gives min(1, 1.97, 1.33) = 1; a 2000 px wide figure gives 1260 / 2000 = 0.63.
        faktor = std::min({1.0, (frei.width() - reserve_breite) / voll.width(),
                           (frei.height() - reserve_hoehe) / voll.height()});
        // Never below a tenth, however large the figure.
        faktor = std::max(faktor, 0.1);
    }
    const Massstab massstab{kPixelProZoll * faktor};

    // Build everything before anything is shown: a figure that cannot be
    // drawn throws here and leaves nothing behind.
    auto fenster = std::make_unique<QWidget>(eltern, Qt::Window);
    // The unique_ptr frees the window if the Diagramm constructor throws below; the plot and the
    // buttons become its children.
    fenster->setObjectName(QStringLiteral("diagrammfenster"));
    // Closing the window deletes it and, with it, the plot.
    fenster->setAttribute(Qt::WA_DeleteOnClose);
    auto* plot = new Diagramm(figur, massstab, fenster.get());
    plot->setObjectName(QStringLiteral("diagramm"));
    // Drag and zoom act on the bottom and left axes set up by achsen_einrichten.
    plot->setInteractions(QCP::iRangeDrag | QCP::iRangeZoom);
    const QSize groesse = layoutgroesse(figur, massstab.pixel_pro_zoll);
    plot->setMinimumSize(100, 80);
    plot->resize(groesse);

    auto* zuruecksetzen = new QPushButton(QStringLiteral("Ansicht zurücksetzen"));
    zuruecksetzen->setObjectName(QStringLiteral("ansicht_zuruecksetzen"));
    auto* speichern = new QPushButton(QStringLiteral("Als PNG speichern"));
    speichern->setObjectName(QStringLiteral("als_png_speichern"));
    // Saving needs the dialogs, so without them the button is disabled.
    speichern->setEnabled(dialoge != nullptr);
    auto* leiste = new QHBoxLayout;
    leiste->setContentsMargins(4, 4, 4, 0);
    leiste->addWidget(zuruecksetzen);
    leiste->addWidget(speichern);
    leiste->addStretch(1);
    auto* aufbau = new QVBoxLayout(fenster.get());
    aufbau->setContentsMargins(0, 0, 0, 0);
    aufbau->setSpacing(0);
    aufbau->addLayout(leiste);
    aufbau->addWidget(plot, 1);

    const int nummer = ++fensterzaehler();
    fenster->setWindowTitle(QStringLiteral("Figure %1").arg(nummer));

    QObject::connect(zuruecksetzen, &QPushButton::clicked, plot, [plot] { plot->ansicht_zuruecksetzen(); });
    // The plot is the connection's context, so the slot cannot run after the plot is gone.
    QObject::connect(speichern, &QPushButton::clicked, plot, [plot, dialoge, nummer] {
        const std::optional<QString> pfad =
            dialoge->datei_speichern(QStringLiteral("Diagramm speichern"),
                                     {{QStringLiteral("PNG-Dateien"), QStringLiteral("*.png")}},
                                     QStringLiteral(".png"), QStringLiteral("Figure_%1.png").arg(nummer));
        if (!pfad) return;
        // The PNG shows the current view.
        Figur kopie = plot->zeichnung().figur;
        // QCPRange keeps lower at most upper, so the reversal test in achsen_einrichten does not
        // fire, and the copied `umgekehrt` alone carries the direction.
        kopie.x.min = plot->x()->range().lower;
        kopie.x.max = plot->x()->range().upper;
        kopie.y.min = plot->y()->range().lower;
        kopie.y.max = plot->y()->range().upper;
        kopie.x.umgekehrt = plot->x()->rangeReversed();
        kopie.y.umgekehrt = plot->y()->rangeReversed();
        try {
            // Saved with the PNG kind the header gives by default.
            figur_als_png_speichern(kopie, *pfad);
        } catch (const std::exception& e) {
            // Any failure is shown in a dialog, and the window stays open.
            dialoge->fehler(QStringLiteral("Fehler"),
                            QStringLiteral("PNG-Export fehlgeschlagen:\n") + QString::fromUtf8(e.what()));
        }
    });

    // The window is the plot's size plus the toolbar's height.
    fenster->resize(groesse.width(), groesse.height() + leiste->sizeHint().height());
    // Ownership passes to Qt only after everything is built; the parent or WA_DeleteOnClose frees
    // the window.
    QWidget* ergebnis = fenster.release();
    ergebnis->show();
    return ergebnis;
}

void figur_ausgeben(const Figur& figur, bool show_plot, const QString& save_path, QWidget* eltern, Dialoge* dialoge,
                    PngArt art) {
    // A save path wins over showing the window; with neither, nothing happens.
    if (!save_path.isEmpty())
        figur_als_png_speichern(figur, save_path, art);
    else if (show_plot)
        figur_fenster_oeffnen(figur, eltern, dialoge);
}
