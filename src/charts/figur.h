#pragma once
// A chart as data: everything a renderer needs to draw one figure with one
// axes, in the chart's own data units, with colours, line widths and font
// sizes in points and an explicit drawing order (z). The chart functions
// build a Figur without a window, so tests can read it as data; the renderer
// (charts/figur_gui.h) turns it into a window or a PNG file.
//
// Conventions of the plotting model:
// - Colours are texts: "#rrggbb" or a named colour ("red", "black", "white").
// - Line widths and font sizes are points; a point is 1/72 inch, and a
//   figure is laid out at 100 pixels per inch.
// - z orders the drawing: larger z lies above. Defaults follow the usual
//   plotting order: patches (rectangles, polygons, spans) 1, grid lines 1.5,
//   lines and arrows 2, texts 3.
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace figur {

struct Punkt {
    double x = 0;
    double y = 0;
};

// The coordinate system of a text's position.
enum class Bezug {
    Daten,          // x and y in data units
    Achsen,         // x and y as fractions of the axes rectangle (0..1, y up)
    XDatenYAchsen,  // x in data units, y as a fraction of the axes height
    Figur           // x and y as fractions of the whole figure (0..1, y up)
};
enum class HAusrichtung { Links, Mitte, Rechts };
enum class VAusrichtung { Oben, Mitte, Unten };
enum class Linienstil { Durchgezogen, Gestrichelt };

// A box drawn behind a text: rounded corners, `pad` in units of the font size.
struct Textbox {
    double pad = 0.3;
    std::string fuellung = "white";
    std::string kante = "black";
    double linienbreite = 1.0;
    double alpha = 1.0;  // of fill and edge
};

// An axis-parallel rectangle from (x, y) with positive width and height in
// data units (a horizontal bar centred on row r with height h has y = r - h/2).
struct Rechteck {
    double x = 0, y = 0, breite = 0, hoehe = 0;
    std::string fuellung;
    std::optional<std::string> kante;  // nothing: no edge
    double linienbreite = 1.0;
    double alpha = 1.0;
    double z = 1;
};

// A closed polygon in data units.
struct Polygon {
    std::vector<Punkt> ecken;
    std::string fuellung;
    std::optional<std::string> kante;
    double linienbreite = 1.0;
    double z = 1;
};

// A polyline through data points; with `kreis_marker` a circle marks each
// point. `legende` names the line in the legend (empty: not in the legend).
struct Linie {
    std::vector<Punkt> punkte;
    std::string farbe = "black";
    double linienbreite = 1.5;
    Linienstil stil = Linienstil::Durchgezogen;
    bool kreis_marker = false;
    std::string legende;
    double z = 2;
};

// A straight arrow with an open head ("->") touching `nach`.
struct Pfeil {
    Punkt von, nach;
    std::string farbe = "black";
    double linienbreite = 1.0;
    double z = 2;
};

struct Text {
    Punkt ort;
    Bezug bezug = Bezug::Daten;
    std::string text;  // may hold line breaks "\n"; each line is aligned by `h`
    double groesse_pt = 10;
    bool fett = false;
    std::string farbe = "black";
    HAusrichtung h = HAusrichtung::Links;
    VAusrichtung v = VAusrichtung::Unten;
    double zeilenabstand = 1.2;  // in units of the font size
    std::optional<Textbox> box;
    double z = 3;
};

// A vertical band over the whole height of the axes, from x `von` to `bis`.
struct Band {
    double von = 0, bis = 0;
    std::string farbe = "#1f77b4";
    double alpha = 1.0;
    double z = 1;
};

// A vertical line over the whole height of the axes at x.
struct SenkrechteLinie {
    double x = 0;
    std::string farbe = "black";
    double linienbreite = 1.5;
    Linienstil stil = Linienstil::Durchgezogen;
    double z = 2;
};

using Element = std::variant<Rechteck, Polygon, Linie, Pfeil, Text, Band, SenkrechteLinie>;

struct Tick {
    double position = 0;
    std::string text;
    bool fett = false;
};

struct Gitter {
    Linienstil stil = Linienstil::Gestrichelt;
    double alpha = 1.0;
    std::string farbe = "#b0b0b0";
    double linienbreite = 0.8;
    double z = 1.5;
};

struct Achse {
    // Nothing: the range follows the data with a margin of 5 % on each side.
    std::optional<double> min, max;
    bool umgekehrt = false;  // larger values towards the origin (y: downwards)
    // Nothing: automatic tick positions with numeric labels. An empty list:
    // no ticks at all.
    std::optional<std::vector<Tick>> ticks;
    // Automatic tick positions on day numbers (days since 01.01.1970, see
    // figur::tagesnummer in charts/figur_datum.h), labelled as dates "%d.%m.%Y".
    bool datum_beschriftung = false;
    double tick_groesse_pt = 10;
    double tick_drehung = 0;  // degrees, counter-clockwise
    bool tickmarken = true;   // the small tick marks
    std::string beschriftung;
    double beschriftung_groesse_pt = 10;
    bool oben = false;  // x axis only: ticks and label above the axes
    std::optional<Gitter> gitter;
};

// Margins of the axes rectangle as fractions of the figure (left and bottom
// from the left and bottom edges; right and top are positions, too).
struct Raender {
    double links = 0.125, rechts = 0.9, oben = 0.88, unten = 0.11;
};

struct Legendeneintrag {
    std::string text;
    std::string farbe;
    double linienbreite = 1.5;
    bool kreis_marker = false;
};

// Placed where it covers the fewest drawn points and lines among the
// standard places (upper right, upper left, lower left, lower right, right,
// centre left, centre right, lower centre, upper centre, centre).
struct Legende {
    std::vector<Legendeneintrag> eintraege;
    double groesse_pt = 8;
};

struct Figur {
    double breite_zoll = 6.4;
    double hoehe_zoll = 4.8;
    double dpi = 100;               // PNG resolution
    bool eng_zuschneiden = false;   // PNG cropped to the drawn content plus 0.1 inch
    std::optional<Raender> raender; // nothing: tight layout around the axes' texts
    std::string titel;
    double titel_groesse_pt = 12;
    double titel_abstand_pt = 6;    // between the axes' top (or top ticks) and the title
    Achse x, y;
    bool rahmen = true;             // the four axis spines
    std::vector<Element> elemente;
    std::optional<Legende> legende;
};

}  // namespace figur
