#pragma once
// Page setting of the PDF report: a flow of paragraphs, spaces, page breaks,
// tables and images is set into pages of one fixed frame as it is appended;
// then each page is painted on its own. Every page holds exactly what it
// shows: a line of text is drawn on the one page it was set on, and a table
// row stays whole on one page unless it is taller than a page.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <memory>
#include <variant>
#include <vector>

class QPainter;
class QTextLayout;

// Layout units of the report. The writer works at 72 dots per inch, so one
// unit is one point and a centimetre is 72 / 2.54 units.
struct Masse {
    static constexpr double aufloesung = 72.0;
    static constexpr double cm(double wert) { return wert * aufloesung / 2.54; }
    static constexpr double pt(double wert) { return wert * aufloesung / 72.0; }
};

namespace satz {

// A paragraph style: font size and leading in points, bold, alignment, space
// before and after in points.
struct Stil {
    int groesse;
    double zeilenabstand;
    bool fett;
    Qt::Alignment ausrichtung;
    double vor;
    double nach;
};

// One cell of a table: plain text on one line in the table's cell font, or a
// paragraph in the body style that wraps inside its column. Texts are set as
// literal text, never read as markup.
struct Zelle {
    QString text;
    bool absatz = false;
    bool fett = false;
};

struct Tabelle {
    std::vector<double> breiten_cm;
    std::vector<QString> kopf;  // the header row, repeated on every page
    std::vector<std::vector<Zelle>> zeilen;
    int zellschrift = 10;  // points of the plain cells
    Qt::Alignment vertikal = Qt::AlignTop;
};

// The font of the report at `groesse` points. The layout has no paint
// device and its units are points, so sizes are pixel sizes of those units
// and no screen resolution enters the layout.
QFont schrift(int groesse, bool fett = false);

class Seitensatz {
public:
    // `rahmen`: the frame of every page; `textstil`: the style of paragraph
    // cells.
    Seitensatz(QSizeF rahmen, const Stil& textstil);
    ~Seitensatz();
    Seitensatz(const Seitensatz&) = delete;
    Seitensatz& operator=(const Seitensatz&) = delete;

    // A paragraph; it breaks between lines where a page ends.
    void absatz(const QString& text, const Stil& stil);
    // Space before the next element; it falls away where a page ends.
    void abstand(double hoehe);
    // The next element starts a new page (never leaving an empty page).
    void seitenumbruch();
    // A table, centred in the frame, with its header row on every page.
    void tabelle(const Tabelle& t);
    // An image stretched to `groesse`, at the left edge; moves whole to the
    // next page when the rest of the page is too short.
    void bild(QImage bild, QSizeF groesse);

    int seitenzahl() const { return static_cast<int>(m_seiten.size()); }
    // Paints page `seite` (from 0) with the frame's top left corner at the
    // painter's origin.
    void seite_malen(QPainter& maler, int seite) const;

private:
    struct Textzeile {
        const QTextLayout* layout;
        int zeile;
        QPointF ort;  // where the layout's origin lies for this line
    };
    struct Text {
        QString text;
        QFont schrift;
        QPointF grundlinie;
    };
    struct Flaeche {
        QRectF rechteck;
        QColor farbe;
    };
    struct Gitterlinie {
        QLineF linie;
    };
    struct Bild {
        QImage bild;
        QRectF ziel;
    };
    using Schritt = std::variant<Textzeile, Text, Flaeche, Gitterlinie, Bild>;

    struct Zellsatz;

    void zeile_setzen(const std::vector<Zellsatz>& zellen, const std::vector<double>& xs, double y,
                      const std::vector<int>& ab, const std::vector<int>& anzahl, double inhalt, bool mittig);

    const QTextLayout* layout_setzen(const QString& text, const QFont& schrift, double breite,
                                     Qt::Alignment ausrichtung, double zeilenabstand);
    // Starts the next element: applies a pending page break and space.
    void element_beginnen();
    void neue_seite();
    bool seite_leer() const { return m_seiten.back().empty(); }
    double rest() const { return m_rahmen.height() - m_y; }

    QSizeF m_rahmen;
    Stil m_textstil;
    std::vector<std::vector<Schritt>> m_seiten;
    std::vector<std::unique_ptr<QTextLayout>> m_layouts;
    double m_y = 0;
    double m_abstand = 0;
    bool m_umbruch = false;
};

}  // namespace satz
