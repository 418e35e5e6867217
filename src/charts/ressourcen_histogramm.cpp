/*
 * Turns computed resource loads into a figure: rows of resources sorted by name plus a sum row,
 * and columns for every calendar position from the earliest to the latest of loads and task spans.
 * The one-argument entry builds a Terminrechner and the histogram and hands both on. The drawing
 * step checks for empty input, widens and limits the column range, initialises capacities, sums
 * the loads per column, then adds load cells, capacity labels, sum cells, shading from
 * tagesachse_erzeugen and the axes. A cell turns red, with bold white text, when its load exceeds
 * the resource's capacity.
 */
#include "charts/ressourcen_histogramm.h"

#include <algorithm>
#include <vector>

#include "charts/tagesachse.h"
#include "controlling/ressourcen.h"
#include "core/fehler.h"
#include "core/konvertierung.h"
#include "core/projekt.h"
#include "core/vorgangstermine.h"
#include "core/zahlformat.h"

namespace {

// At unit spacing between days, a width of 0.8 leaves a 0.2 gap between neighbouring cells.
constexpr double spaltenbreite = 0.8;
constexpr const char* ressourcen_farbe = "#1f77b4";
constexpr const char* ueberlast_farbe = "#ff4d4d";
constexpr const char* summenfarbe = "#b0b0b0";
// Heights in row units; sum cells are slightly taller than load cells.
constexpr double zellenhoehe = 0.55;
constexpr double summenhoehe = 0.65;
constexpr double zellentext_pt = 8;

// Adds with an overflow check and throws Fehler instead of wrapping around.
std::int64_t summe_pruefen(std::int64_t a, std::int64_t b) {
    std::int64_t ergebnis = 0;
    if (__builtin_add_overflow(a, b, &ergebnis))
        throw Fehler("Die Dauer eines Vorgangs ist zu groß für das Ressourcen-Histogramm.");
    return ergebnis;
}

// Widens [von, bis] by the first and last calendar position of every task;
// a task whose span cannot be computed stands in with its entered start and
// start + dauer - 1 (these conversions may throw).
void um_vorgaenge_erweitern(const Projekt& projekt, const Terminrechner& termine, std::int64_t& von,
                            std::int64_t& bis) {
    for (const Vorgangssatz& v : projekt.vorgaenge) {
        std::int64_t erste = 0, letzte = 0;
        try {
            const Kalenderspanne spanne = termine.kalenderspanne(v);
            erste = spanne.start_position;
            letzte = spanne.end_position;
        } catch (const std::exception&) {
            // Missing values count as zero. dauer 0 or below gives letzte = erste, e.g. start 10
            // with dauer 3 spans 10 to 12, and with dauer 0 only 10.
            erste = ganzzahl_oder_null(v, "start");
            letzte = summe_pruefen(erste, std::max<std::int64_t>(ganzzahl_oder_null(v, "dauer") - 1, 0));
        }
        von = std::min(von, erste);
        bis = std::max(bis, letzte);
    }
}

// One load cell centred on (x, y): the box, then its number in the middle.
void zelle_anfuegen(figur::Figur& f, double x, double y, double hoehe, const char* fuellung, double linienbreite,
                    std::int64_t wert, bool fett, const char* textfarbe) {
    // Box of width spaltenbreite centred on x, with the given height.
    figur::Rechteck zelle;
    zelle.x = x - spaltenbreite / 2;
    zelle.y = y - hoehe / 2;
    zelle.breite = spaltenbreite;
    zelle.hoehe = hoehe;
    zelle.fuellung = fuellung;
    zelle.kante = "black";
    zelle.linienbreite = linienbreite;
    f.elemente.emplace_back(std::move(zelle));

    figur::Text t;
    t.ort = {x, y};
    t.text = std::to_string(wert);
    t.groesse_pt = zellentext_pt;
    t.fett = fett;
    t.farbe = textfarbe;
    t.h = figur::HAusrichtung::Mitte;
    t.v = figur::VAusrichtung::Mitte;
    f.elemente.emplace_back(std::move(t));
}

}  // namespace

Histogrammbild ressourcen_histogramm_zeichnen(Projekt& projekt) {
    const Terminrechner termine(projekt);
    const Histogramm histogramm = ressourcen_histogramm_berechnen(projekt, termine);
    return ressourcen_histogramm_zeichnen(projekt, histogramm, termine);
}

Histogrammbild ressourcen_histogramm_zeichnen(Projekt& projekt, const Histogramm& histogramm,
                                              const Terminrechner& termine) {
    Histogrammbild bild;
    if (histogramm.ressourcen.empty()) {
        bild.hinweis = "Es sind keine Ressourcenbelastungen vorhanden.";
        return bild;
    }

    // Rows: the resources sorted by name, each with its days ascending.
    std::vector<Ressourcenlast> zeilen = histogramm.ressourcen;
    std::sort(zeilen.begin(), zeilen.end(),
              [](const Ressourcenlast& a, const Ressourcenlast& b) { return text_kleiner(a.ressource, b.ressource); });
    // The first resource with days seeds c_min and c_max; resources with empty day lists are
    // passed over.
    bool hat_last = false;
    std::int64_t c_min = 0, c_max = 0;
    for (Ressourcenlast& r : zeilen) {
        // Sorting the pairs orders by position first, so front and back hold the smallest and
        // largest position.
        std::sort(r.tage.begin(), r.tage.end());
        if (r.tage.empty()) continue;
        c_min = hat_last ? std::min(c_min, r.tage.front().first) : r.tage.front().first;
        c_max = hat_last ? std::max(c_max, r.tage.back().first) : r.tage.back().first;
        hat_last = true;
    }
    // Every resource had an empty day list.
    if (!hat_last) {
        bild.hinweis = "Es sind keine Werte für Ressourcen vorhanden.";
        return bild;
    }

    // Every task widens the column range, milestones and tasks without
    // resources included.
    um_vorgaenge_erweitern(projekt, termine, c_min, c_max);
    // The span must not overflow and must stay below histogramm_max_spalten. E.g. c_min 5 and
    // c_max 40 give 36 columns.
    std::int64_t spannweite = 0;
    if (__builtin_sub_overflow(c_max, c_min, &spannweite) || spannweite >= histogramm_max_spalten)
        throw Fehler("Das Projekt umfasst zu viele Kalendertage für das Ressourcen-Histogramm (höchstens " +
                     std::to_string(histogramm_max_spalten) + ").");
    const std::int64_t spalten = spannweite + 1;

    // Capacities are set before ressourcen_kapazitaet_fuer reads them below.
    ressourcen_kapazitaeten_initialisieren(projekt);

    std::vector<std::int64_t> summen(static_cast<std::size_t>(spalten), 0);
    for (const Ressourcenlast& r : zeilen)
        for (const auto& [position, last] : r.tage) summen[static_cast<std::size_t>(position - c_min)] += last;

    const std::size_t anzahl_zeilen = zeilen.size() + 1;
    figur::Figur f;
    // 1.25 inches per row with at least 5; 0.42 inches per column plus 8, kept within 12 to 22.
    // E.g. 30 columns give 20.6 inches and 5 columns give 12.
    f.hoehe_zoll = std::max(5.0, 1.25 * static_cast<double>(anzahl_zeilen));
    f.breite_zoll = std::max(12.0, std::min(22.0, 0.42 * static_cast<double>(spalten) + 8.0));
    f.dpi = 180;
    f.raender = figur::Raender{0.18, 0.92, 0.86, 0.2};

    // Resource rows: a cell per booked day, then the capacity label.
    std::size_t zellen = 0;
    for (const Ressourcenlast& r : zeilen) zellen += r.tage.size();
    // Reserves two elements per load cell, one label per row, up to two per column (sum cell and
    // shading band) and the note.
    f.elemente.reserve(2 * zellen + zeilen.size() + 2 * static_cast<std::size_t>(spalten) + 1);
    for (std::size_t zeile = 0; zeile < zeilen.size(); ++zeile) {
        const Ressourcenlast& r = zeilen[zeile];
        const double y = static_cast<double>(zeile);
        const double kapazitaet = ressourcen_kapazitaet_fuer(projekt, r.ressource);
        for (const auto& [position, last] : r.tage) {
            // Loads of zero or below get no cell but still count in the column sums.
            if (last <= 0) continue;
            const double x = static_cast<double>(position);
            // Compared as double, e.g. load 3 against capacity 2.5 is an overload: red fill, edge
            // 1.2, bold white number.
            const bool ueberlastet = static_cast<double>(last) > kapazitaet;
            zelle_anfuegen(f, x, y, zellenhoehe, ueberlastet ? ueberlast_farbe : ressourcen_farbe,
                           ueberlastet ? 1.2 : 0.8, last, ueberlastet, ueberlastet ? "white" : "black");
        }
        figur::Text kapa;
        // The label sits 1.6 columns right of the last day, inside the x range that ends at c_max
        // + 3.5.
        kapa.ort = {static_cast<double>(c_max) + 1.6, y};
        kapa.text = "Kapa: " + zahl_eine_nachkommastelle(kapazitaet);
        kapa.groesse_pt = 8;
        kapa.h = figur::HAusrichtung::Links;
        kapa.v = figur::VAusrichtung::Mitte;
        f.elemente.emplace_back(std::move(kapa));
    }

    // Sum row: grey cells in the default edge width, never an overload.
    const double summen_y = static_cast<double>(zeilen.size());
    // Only columns with a positive sum get a cell.
    for (std::int64_t i = 0; i < spalten; ++i) {
        const std::int64_t summe = summen[static_cast<std::size_t>(i)];
        if (summe <= 0) continue;
        zelle_anfuegen(f, static_cast<double>(c_min + i), summen_y, summenhoehe, summenfarbe,
                       figur::Rechteck{}.linienbreite, summe, true, "black");
    }

    // Day axis: weekday labels, a date on the first column and every 1st of
    // a month, non-working days shaded.
    Tagesachse achse = tagesachse_erzeugen(projekt, c_min, c_max, c_min, c_min);
    // Only the shading bands become elements; the ticks go to the x axis further down.
    for (figur::Band& band : achse.baender) f.elemente.emplace_back(std::move(band));

    std::vector<figur::Tick> y_ticks;
    y_ticks.reserve(anzahl_zeilen);
    for (std::size_t zeile = 0; zeile < zeilen.size(); ++zeile)
        y_ticks.push_back({static_cast<double>(zeile), zeilen[zeile].ressource, false});
    y_ticks.push_back({summen_y, "Summe", true});
    f.y.ticks = std::move(y_ticks);
    // Reversed so the rows follow the sorted order from the top, with the sum row last.
    f.y.umgekehrt = true;
    f.y.beschriftung = "Ressourcen";

    f.x.ticks = std::move(achse.ticks);
    // A smaller tick font is used above 35 columns.
    f.x.tick_groesse_pt = spalten <= 35 ? 7 : 6;
    f.x.beschriftung = "Kalendertage / Arbeitstage gemäß Projektkalender";
    // 0.75 of margin left of the first column, 3.5 right of the last for the capacity labels.
    f.x.min = static_cast<double>(c_min) - 0.75;
    f.x.max = static_cast<double>(c_max) + 3.5;
    figur::Gitter gitter;
    gitter.stil = figur::Linienstil::Gestrichelt;
    gitter.alpha = 0.6;
    f.x.gitter = gitter;

    f.titel = "Kalenderbasiertes Ressourcen-Histogramm mit Kapazitätsprüfung";
    f.titel_abstand_pt = 20;

    figur::Text hinweis;
    // Placed in figure coordinates, at the lower left below the axes.
    hinweis.ort = {0.18, 0.035};
    hinweis.bezug = figur::Bezug::Figur;
    hinweis.text = "Blau = Ressourcenlast   |   Grau = Summe   |   Rot = Kapazitätsüberlastung";
    hinweis.groesse_pt = 8;
    hinweis.h = figur::HAusrichtung::Links;
    hinweis.v = figur::VAusrichtung::Unten;
    f.elemente.emplace_back(std::move(hinweis));

    bild.figur = std::move(f);
    return bild;
}
