/*
 * Builds the network diagram figure from a project and its computed plan.
 * netzplan_diagramm_erzeugen places each task that has an id and a plan record at (faz, minus the
 * row distance times its list index) and derives the axis limits from these centres. It then calls
 * netzplanknoten_zeichnen once per placed task; that function adds a frame, cell separators and
 * six value texts around the name, which netzplan_name_umbruch wraps. Dependencies between placed
 * tasks follow as arrows. Critical colours apply only when the project's critical-path switch is
 * on.
 */
#include "charts/netzplan_diagramm.h"

#include <QChar>
#include <QString>

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "core/konvertierung.h"
#include "core/projekt.h"
#include "core/vorgang_abfragen.h"

namespace {

// Node colours are used for both the frame edge and the texts. farbe_kritisch applies only to
// critical tasks while the critical-path switch is on.
constexpr const char* farbe_kritisch = "#b00000";
constexpr const char* farbe_normal = "#008000";
// Arrow colours: red only when both ends are critical and the switch is on.
constexpr const char* pfeil_kritisch = "red";
constexpr const char* pfeil_normal = "black";

// White space by the same rule as trimming (QChar::isSpace).
bool ist_leer(char32_t c) { return QChar::isSpace(c); }

// Turns code points back into UTF-8 by way of QString.
std::string als_utf8(const std::u32string& text) { return QString::fromStdU32String(text).toStdString(); }

// Shared style of every node text: centred on (x, y) in data units at 5.8 pt. It uses z 5, so
// texts lie above the separators (z 4) and the frame (z 3). The name text overrides size, weight
// and line spacing.
figur::Text zellentext(double x, double y, std::string text, const std::string& farbe) {
    figur::Text t;
    t.ort = {x, y};
    t.bezug = figur::Bezug::Daten;
    t.text = std::move(text);
    t.groesse_pt = 5.8;
    t.farbe = farbe;
    t.h = figur::HAusrichtung::Mitte;
    t.v = figur::VAusrichtung::Mitte;
    t.z = 5;
    return t;
}

// Separator at z 4, between the white frame and the texts.
figur::Linie trennlinie(figur::Punkt a, figur::Punkt b, const std::string& farbe) {
    figur::Linie l;
    l.punkte = {a, b};
    l.farbe = farbe;
    l.linienbreite = 0.9;
    l.z = 4;
    return l;
}

// Label followed by the decimal value, e.g. zelle("FAZ ", 12) gives "FAZ 12".
std::string zelle(const char* label, std::int64_t wert) { return label + std::to_string(wert); }

}  // namespace

std::string netzplan_name_umbruch(std::string_view text, std::ptrdiff_t max_len) {
    // Code points, so that every character counts once whatever its UTF-8 length.
    const std::u32string name = qs(trimmen(text)).toStdU32String();
    // Length is counted in code points, never in UTF-8 bytes.
    const auto passt = [max_len](const std::u32string& s) { return static_cast<std::ptrdiff_t>(s.size()) <= max_len; };
    // A name that fits is returned only trimmed; its inner runs of white space, line breaks
    // included, stay as they are.
    if (passt(name)) return als_utf8(name);

    // Greedy fill, e.g. with max_len 18: "Fundament gießen und aushärten" gives "Fundament gießen"
    // (16). Adding "und" would make 20, so that line is closed. "und aushärten" (13) follows,
    // giving "Fundament gießen\nund aushärten".
    std::vector<std::u32string> zeilen;
    std::u32string aktuelle_zeile;
    std::size_t i = 0;
    while (i < name.size()) {
        while (i < name.size() && ist_leer(name[i])) ++i;
        // A word runs from here to the next white space.
        std::size_t anfang = i;
        while (i < name.size() && !ist_leer(name[i])) ++i;
        // Nothing but white space was left, so there is no further word.
        if (i == anfang) break;
        std::u32string wort = name.substr(anfang, i - anfang);
        // Words are joined by a single space, so runs of white space collapse when wrapping.
        std::u32string test_zeile = aktuelle_zeile.empty() ? wort : aktuelle_zeile + U' ' + wort;
        if (passt(test_zeile)) {
            aktuelle_zeile = std::move(test_zeile);
        } else {
            // A word longer than max_len still becomes a line of its own, longer than max_len. The
            // emptiness check avoids an empty first line when the very first word does not fit.
            if (!aktuelle_zeile.empty()) zeilen.push_back(std::move(aktuelle_zeile));
            aktuelle_zeile = std::move(wort);
        }
    }
    if (!aktuelle_zeile.empty()) zeilen.push_back(std::move(aktuelle_zeile));

    // The third line may end up to three code points over max_len once "..." is appended.
    if (zeilen.size() > 3) {
        zeilen.resize(3);
        zeilen[2] += U"...";
    }
    std::u32string ergebnis;
    for (std::size_t k = 0; k < zeilen.size(); ++k) {
        if (k > 0) ergebnis += U'\n';
        ergebnis += zeilen[k];
    }
    return als_utf8(ergebnis);
}

// The node is a 3×3 grid of cells, each breite/3 by hoehe/3. It appends 14 elements in this order:
// frame, 2 horizontal and 4 vertical separators, 3 top texts, the name, 3 bottom texts. This count
// is what the caller reserves per node.
void netzplanknoten_zeichnen(figur::Figur& ax, double x, double y, const Vorgangssatz& vorgang, const Werte& werte,
                             const std::string& kantenfarbe, const std::string& textfarbe) {
    constexpr double breite = netzplanknoten_breite;
    constexpr double hoehe = netzplanknoten_hoehe;
    constexpr double zellen_breite = breite / 3;
    constexpr double zellen_hoehe = hoehe / 3;
    // (x, y) is the centre; links and unten give the frame's lower-left corner.
    const double links = x - breite / 2;
    const double unten = y - hoehe / 2;

    figur::Rechteck rahmen;
    rahmen.x = links;
    rahmen.y = unten;
    rahmen.breite = breite;
    rahmen.hoehe = hoehe;
    rahmen.fuellung = "white";
    rahmen.kante = kantenfarbe;
    rahmen.linienbreite = 1.2;
    rahmen.z = 3;
    ax.elemente.emplace_back(std::move(rahmen));

    // Horizontal separators across the whole width; vertical ones only in the
    // top and bottom rows, the name's row stays open.
    for (int r = 1; r <= 2; ++r) {
        // With hoehe 1.25, the lines lie about 0.417 and 0.833 above the bottom edge.
        const double hy = unten + r * zellen_hoehe;
        ax.elemente.emplace_back(trennlinie({links, hy}, {links + breite, hy}, kantenfarbe));
    }
    for (int c = 1; c <= 2; ++c) {
        // With breite 3.4, the lines are at links + 1.133 and links + 2.267. Each is drawn twice,
        // spanning only the bottom and the top row.
        const double sx = links + c * zellen_breite;
        ax.elemente.emplace_back(trennlinie({sx, unten}, {sx, unten + zellen_hoehe}, kantenfarbe));
        ax.elemente.emplace_back(trennlinie({sx, unten + 2 * zellen_hoehe}, {sx, unten + hoehe}, kantenfarbe));
    }

    // Columns are centred at (c + 0.5) cell widths, in the middle of the top row (2.5 cell heights
    // up).
    const std::string obere_texte[3] = {zelle("FAZ ", werte.faz), zelle("FP ", werte.fp), zelle("FEZ ", werte.fez)};
    for (int c = 0; c < 3; ++c)
        ax.elemente.emplace_back(zellentext(links + (c + 0.5) * zellen_breite, unten + 2.5 * zellen_hoehe,
                                            obere_texte[c], textfarbe));

    // The task's "name" text, wrapped at the default 18 code points, centred on the node.
    figur::Text name = zellentext(x, y, netzplan_name_umbruch(text_oder_leer(vorgang, "name")), textfarbe);
    name.groesse_pt = 6.6;
    name.fett = true;
    name.zeilenabstand = 0.9;
    ax.elemente.emplace_back(std::move(name));

    // GP shows werte.puffer.
    const std::string untere_texte[3] = {zelle("SAZ ", werte.saz), zelle("GP ", werte.puffer),
                                         zelle("SEZ ", werte.sez)};
    for (int c = 0; c < 3; ++c)
        ax.elemente.emplace_back(zellentext(links + (c + 0.5) * zellen_breite, unten + 0.5 * zellen_hoehe,
                                            untere_texte[c], textfarbe));
}

NetzplanDiagramm netzplan_diagramm_erzeugen(const Projekt& projekt, const Netzplan& plan) {
    NetzplanDiagramm diagramm;
    if (plan.empty()) {
        diagramm.ergebnis = NetzplanDiagramm::Ergebnis::PlanLeer;
        return diagramm;
    }

    // Node centres by task id, built once: x is the task's faz, y its list
    // row. A task without id or without a record in the plan gets no node but
    // keeps its row; a repeated id takes the row of its last task.
    struct Platz {
        // mitte is the node centre in data units; werte is the record from plan.finden, read for
        // colour and cell values.
        figur::Punkt mitte;
        const Werte* werte = nullptr;
    };
    std::unordered_map<std::int64_t, Platz> positions;
    positions.reserve(projekt.vorgaenge.size());
    std::vector<std::pair<const Vorgangssatz*, std::int64_t>> knoten;  // tasks to draw, in list order
    knoten.reserve(projekt.vorgaenge.size());
    // i counts every task of the list, skipped ones included, so rows keep their gaps. E.g. the
    // third task (i 2) with faz 4 is centred at (4, -3.5).
    for (std::size_t i = 0; i < projekt.vorgaenge.size(); ++i) {
        const Vorgangssatz& v = projekt.vorgaenge[i];
        const Id id = get_vorgang_id(v);
        if (!id) continue;
        const Werte* w = plan.finden(*id);
        if (!w) continue;
        positions[*id] = {{static_cast<double>(w->faz), -netzplan_zeilenabstand * static_cast<double>(i)}, w};
        knoten.emplace_back(&v, *id);
    }
    // The plan has records, but none belongs to a task of the list.
    if (positions.empty()) {
        diagramm.ergebnis = NetzplanDiagramm::Ergebnis::KeinePositionen;
        return diagramm;
    }

    figur::Figur& f = diagramm.figur;
    f.breite_zoll = 14;
    f.hoehe_zoll = 9;
    f.dpi = 300;
    f.raender = figur::Raender{0.08, 0.98, 0.92, 0.08};

    // Seeded from the first entry, which exists here, so no sentinel values are needed.
    double x_min = positions.begin()->second.mitte.x, x_max = x_min;
    double y_min = positions.begin()->second.mitte.y, y_max = y_min;
    for (const auto& [id, platz] : positions) {
        x_min = std::min(x_min, platz.mitte.x);
        x_max = std::max(x_max, platz.mitte.x);
        y_min = std::min(y_min, platz.mitte.y);
        y_max = std::max(y_max, platz.mitte.y);
    }
    // Margins leave room around the nodes (half width 1.7, half height 0.625). E.g. faz 0 to 10
    // gives x from -2.5 to 13.5.
    f.x.min = x_min - 2.5;
    f.x.max = x_max + 3.5;
    f.y.min = y_min - 1.2;
    f.y.max = y_max + 1.2;

    const bool kritisch_zeigen = projekt.kritischer_pfad_anzeigen;
    // 14 elements per node as appended by netzplanknoten_zeichnen, plus at most one arrow per
    // dependency.
    f.elemente.reserve(knoten.size() * 14 + projekt.abhaengigkeiten.size());
    for (const auto& [vorgang, id] : knoten) {
        const Platz& platz = positions.at(id);
        // The same colour is passed for edge and text.
        const std::string farbe = kritisch_zeigen && platz.werte->kritisch ? farbe_kritisch : farbe_normal;
        netzplanknoten_zeichnen(f, platz.mitte.x, platz.mitte.y, *vorgang, *platz.werte, farbe, farbe);
    }

    // One straight arrow per dependency, duplicates included, from just below
    // the predecessor's node to just above the successor's. The arrow lies at
    // the level of the texts (z 3), above the node frames drawn before it.
    for (const Abhaengigkeitssatz& a : projekt.abhaengigkeiten) {
        const auto ids = get_abhaengigkeit_ids(a);
        // Dependencies without both ids are skipped.
        if (!ids) continue;
        const auto von = positions.find(ids->first);
        const auto nach = positions.find(ids->second);
        // Only pairs where both tasks got a node are drawn.
        if (von == positions.end() || nach == positions.end()) continue;
        figur::Pfeil pfeil;
        // The 0.7 offset is just beyond the half node height of 0.625, so the arrow starts and
        // ends outside the frames.
        pfeil.von = {von->second.mitte.x, von->second.mitte.y - 0.7};
        pfeil.nach = {nach->second.mitte.x, nach->second.mitte.y + 0.7};
        const bool beide_kritisch = von->second.werte->kritisch && nach->second.werte->kritisch;
        pfeil.farbe = kritisch_zeigen && beide_kritisch ? pfeil_kritisch : pfeil_normal;
        pfeil.linienbreite = 1.2;
        pfeil.z = 3;
        f.elemente.emplace_back(std::move(pfeil));
    }

    // The title carries the plan's projektdauer in working days.
    f.titel = "Netzplan | Projektdauer: " + std::to_string(plan.projektdauer()) + " Arbeitstage";
    f.titel_abstand_pt = 20;

    f.x.beschriftung = "Arbeitstage / FAZ";
    f.y.beschriftung = "Vorgänge";
    figur::Gitter gitter;
    gitter.stil = figur::Linienstil::Gestrichelt;
    gitter.alpha = 0.5;
    f.x.gitter = gitter;
    f.x.ticks.reset();                         // automatic ticks and numbers
    f.y.ticks = std::vector<figur::Tick>{};    // no y ticks
    f.rahmen = false;
    return diagramm;
}
