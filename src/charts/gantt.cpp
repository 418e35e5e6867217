/*
 * Builds the Gantt chart's figure description from a project. gantt_figur_erzeugen first stores a
 * freshly computed network plan in the project, then derives one Zeile per task (span, duration,
 * resources, critical flag) and uses those rows to place bars or diamonds, baseline marks,
 * progress, deviation markers, resource texts, network value boxes and dependency elbows. Each
 * task sits at y = its row index and at x = its calendar position from the Terminrechner. Axes,
 * title, legend note and today line are set after the rows. netzplanwerte_im_diagramm_anzeigen
 * reads the plan already stored in the project, so that plan must be filled before it is called.
 */
#include "charts/gantt.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "charts/tagesachse.h"
#include "controlling/baseline.h"
#include "controlling/ressourcen.h"
#include "core/fehler.h"
#include "core/id_tabelle.h"
#include "core/konvertierung.h"
#include "core/netzplan.h"
#include "core/projekt.h"
#include "core/vorgang_abfragen.h"
#include "core/vorgangstermine.h"
#include "core/zahlformat.h"

namespace {

// Drawing constants in data units (rows are 1.0 apart).
constexpr double balkenhoehe = 0.3;
// Half width and half height of a milestone diamond, so the diamond is 0.9 wide and 0.5 high; the
// half width also offsets the resource text and the elbow ends from a milestone.
constexpr double meilenstein_breite = 0.45;
constexpr double meilenstein_hoehe = 0.25;
const char* const farbe = "#0078d4";  // RGB (0, 120, 212)
const char* const baseline_farbe = "#b0b0b0";
const char* const baseline_kantenfarbe = "#707070";
// Thinner than the 0.3 task bar; the baseline mark is drawn 0.26 below the row centre, so it
// clears the bar's lower edge at 0.15.
constexpr double baseline_hoehe = 0.14;
// The progress bar is centred on the task bar and drawn above it, so a lighter band of the task
// bar stays visible around it.
const char* const fortschritt_farbe = "#003f7f";
constexpr double fortschritt_hoehe = 0.14;

// Colours of critical bars, and of the frame of the network values box for critical and
// non-critical tasks.
const char* const kritisch_farbe = "red";
const char* const netzplan_farbe = "#008000";
const char* const netzplan_kritisch_farbe = "#b00000";

// What the rows and the elbows need of one task, computed once per drawing.
struct Zeile {
    // Points into projekt.vorgaenge, which is not resized while the rows are drawn.
    const Vorgangssatz* vorgang = nullptr;
    Kalenderspanne spanne;
    std::int64_t dauer = 0;
    bool meilenstein = false;  // dauer 0
    // Stays false when the critical path is hidden, so every bar then gets the normal colour.
    bool kritisch = false;     // on the critical path, when it is shown
    std::string ressourcen;    // the resource names joined with ", "
};

// Length in characters (code points) of a UTF-8 text.
std::int64_t zeichenzahl(const std::string& text) {
    // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx); "Müller" has 7 bytes, and
    // the second byte of ü is skipped, giving 6.
    return std::count_if(text.begin(), text.end(),
                         [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
}

// Percent complete clamped to 0..100; a value that does not convert counts as 0.
std::int64_t fertigstellung_von(const Vorgangssatz& vorgang) {
    try {
        // 150 becomes 100 and -5 becomes 0; an exception from the conversion falls through to 0.
        return std::clamp<std::int64_t>(ganzzahl_oder_null(vorgang, "fertigstellung"), 0, 100);
    } catch (const std::exception&) {
        return 0;
    }
}

figur::Text text_an(double x, double y, std::string inhalt, double groesse_pt) {
    figur::Text t;
    t.ort = {x, y};
    t.text = std::move(inhalt);
    t.groesse_pt = groesse_pt;
    return t;
}

figur::Polygon raute(double x, double y, double halbe_breite, double halbe_hoehe) {
    figur::Polygon p;
    // Corners in the order top, right, bottom, left around the centre (x, y).
    p.ecken = {{x, y - halbe_hoehe}, {x + halbe_breite, y}, {x, y + halbe_hoehe}, {x - halbe_breite, y}};
    return p;
}

figur::Rechteck balken(double x, double mitte_y, double breite, double hoehe) {
    figur::Rechteck r;
    r.x = x;
    // Centres the rectangle vertically on mitte_y: mitte_y 2 with hoehe 0.3 spans 1.85 to 2.15.
    r.y = mitte_y - hoehe / 2;
    r.breite = breite;
    r.hoehe = hoehe;
    return r;
}

// The baseline bar or diamond of row i, placed by the calendar rule of the
// task bars; nothing when the entry cannot be used (every error skips it).
std::optional<figur::Element> baseline_marke(const Json& eintrag, const Terminrechner& termine, double i) {
    try {
        // A record that is not an object, or an empty one, yields no mark.
        if (!eintrag.is_object() || eintrag.empty()) return std::nullopt;
        std::int64_t baseline_start = 0;
        // effektiver_start wins over start; without either the offset is 0, the project start
        // itself.
        if (eintrag.contains("effektiver_start")) baseline_start = ganzzahl(eintrag.at("effektiver_start"));
        else if (eintrag.contains("start")) baseline_start = ganzzahl(eintrag.at("start"));
        std::int64_t baseline_dauer = eintrag.contains("dauer") ? ganzzahl(eintrag.at("dauer")) : 0;
        // Without a project start there is no date to place the mark at.
        if (!termine.projektstart()) return std::nullopt;
        // The stored start is a working-day offset from the project start; the calendar turns it
        // into a date and then adds the duration to get the end date.
        QDate anfang = termine.kalender().arbeitsdatum_nach_offset(*termine.projektstart(), baseline_start);
        QDate ende = termine.kalender().enddatum(anfang, baseline_dauer);
        auto bx = termine.position_fuer_datum(anfang);
        auto ex = termine.position_fuer_datum(ende);
        // Either date outside the positions the calculator knows drops the mark.
        if (!bx || !ex) return std::nullopt;
        const double y = i + 0.26;
        // Diamond and bar share the grey look.
        auto grau = [](auto marke) -> figur::Element {
            marke.fuellung = baseline_farbe;
            marke.kante = baseline_kantenfarbe;
            marke.linienbreite = 0.8;
            // z 2 keeps the baseline mark beneath the progress bar (z 5) and its label (z 6).
            marke.z = 2;
            return marke;
        };
        // A duration of 0 or less gives a small diamond instead of a bar.
        if (baseline_dauer <= 0) return grau(raute(static_cast<double>(*bx), y, 0.24, 0.12));
        // The width counts both end days: positions 4 to 6 give width 3.
        return grau(balken(static_cast<double>(*bx), y, static_cast<double>(*ex - *bx + 1), baseline_hoehe));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::string marker_farbe(std::int64_t endabweichung) {
    // Maps the traffic-light symbol of the end deviation to a colour; any symbol other than ROT or
    // GRÜN falls to yellow.
    const std::string symbol = baseline_ampel_fuer_abweichung(Json(endabweichung)).symbol;
    if (symbol == "ROT") return "#d62728";
    if (symbol == "GRÜN") return "#2ca02c";
    return "#ffcc00";
}

}  // namespace

void netzplanwerte_im_diagramm_anzeigen(figur::Figur& figur, const Projekt& projekt, const Vorgangssatz& vorgang,
                                        std::int64_t start_position, double y_position) {
    Id vorgang_id = get_vorgang_id(vorgang);
    // A task without an id, or without a record in the stored plan, adds nothing.
    if (!vorgang_id) return;
    const Werte* netzplan = projekt.netzplan_werte.finden(*vorgang_id);
    if (!netzplan) return;
    const std::string zeile_oben = "FAZ " + std::to_string(netzplan->faz) + " | FEZ " + std::to_string(netzplan->fez) +
                                   " | FP " + std::to_string(netzplan->fp);
    const std::string zeile_unten = "SAZ " + std::to_string(netzplan->saz) + " | SEZ " +
                                    std::to_string(netzplan->sez) + " | GP " + std::to_string(netzplan->puffer);
    // The frame turns red only when the critical path is shown and the task is critical.
    const std::string rahmenfarbe =
        projekt.kritischer_pfad_anzeigen && netzplan->kritisch ? netzplan_kritisch_farbe : netzplan_farbe;
    // Anchored by its top right corner 0.15 left of the bar start and 0.34 below the row centre,
    // so the box hangs under the row and ends just before the bar.
    figur::Text t = text_an(static_cast<double>(start_position) - 0.15, y_position + 0.34,
                            zeile_oben + "\n" + zeile_unten, 6);
    t.farbe = rahmenfarbe;
    t.h = figur::HAusrichtung::Rechts;
    t.v = figur::VAusrichtung::Oben;
    t.box = figur::Textbox{0.25, "white", rahmenfarbe, 0.8, 0.95};
    figur.elemente.emplace_back(std::move(t));
}

figur::Figur gantt_figur_erzeugen(Projekt& projekt, const QDate& heute) {
    const std::size_t n = projekt.vorgaenge.size();

    // The plan is stored first: every date below reads it. The critical rows
    // come from this same plan; computing it a second time would give the
    // same records.
    projekt.netzplan_werte = netzplan_berechnen(projekt);
    // Built only after netzplan_werte is stored, because the calculator and the baseline view read
    // the plan.
    const Terminrechner termine(projekt);
    const BaselineSicht baseline(projekt, termine);

    // Spans, ids and the largest bar end E, once for all rows.
    std::vector<Zeile> zeilen(n);
    std::vector<std::int64_t> ids;
    std::vector<std::size_t> zeilen_mit_id;
    std::optional<std::int64_t> groesstes_ende;
    std::int64_t max_ressourcen_laenge = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Vorgangssatz& v = projekt.vorgaenge[i];
        // Only checked here, so a task without a name throws before anything is drawn; the name is
        // read again for the row labels.
        vorgang_pflichtfeld(v, "name", i);
        Zeile& z = zeilen[i];
        z.vorgang = &v;
        z.dauer = ganzzahl(vorgang_pflichtfeld(v, "dauer", i));
        z.meilenstein = z.dauer == 0;
        z.spanne = termine.kalenderspanne(v);
        // A milestone ends where it starts; E is the largest of these ends over all rows.
        const std::int64_t ende = z.dauer > 0 ? z.spanne.end_position : z.spanne.start_position;
        groesstes_ende = groesstes_ende ? std::max(*groesstes_ende, ende) : ende;
        z.ressourcen = ressourcen_verbunden(v);
        max_ressourcen_laenge = std::max(max_ressourcen_laenge, zeichenzahl(z.ressourcen));
        // Only tasks with an id can be reached by dependencies: ids[k] belongs to row
        // zeilen_mit_id[k], and the IdTabelle lookup returns that k.
        if (Id id = get_vorgang_id(v)) {
            ids.push_back(*id);
            zeilen_mit_id.push_back(i);
            if (projekt.kritischer_pfad_anzeigen)
                if (const Werte* w = projekt.netzplan_werte.finden(*id)) z.kritisch = w->kritisch;
        }
    }
    const double E = static_cast<double>(groesstes_ende.value_or(0));
    const IdTabelle zeile_nach_id(ids);

    // x range: the bars plus room for the longest resource text.
    const double max_w = E + 1;
    // 0.18 day per character, truncated, but at least 2 days: 30 characters give trunc(5.4) = 5
    // days, 10 characters give 1.8, raised to 2.
    const double zusatz_platz_rechts =
        std::max<double>(2, std::trunc(0.18 * static_cast<double>(max_ressourcen_laenge)));
    const double max_w_erweitert = max_w + zusatz_platz_rechts;
    // The axis starts at -3, hence the extra 3 days in the width checked against the limit.
    if (max_w_erweitert + 3 > static_cast<double>(gantt_max_kalendertage))
        throw Fehler("Das Gantt-Diagramm kann höchstens " + std::to_string(gantt_max_kalendertage) +
                     " Kalendertage darstellen.");

    figur::Figur fig;
    // 8 inches plus 0.42 inch per day of E, kept between 11 and 22: E = 20 gives 16.4, E = 40
    // gives 24.8 and is cut to 22.
    fig.breite_zoll = std::max(11.0, std::min(22.0, 8 + 0.42 * E));
    // 6.8 inches plus 0.12 per row, kept between 7.2 and 10: 10 rows give 8.0.
    fig.hoehe_zoll = std::max(7.2, std::min(10.0, 6.8 + 0.12 * static_cast<double>(n)));
    fig.dpi = 300;
    fig.raender = figur::Raender{0.18, 0.98, 0.76, 0.18};

    // Rows.
    for (std::size_t zi = 0; zi < n; ++zi) {
        const Zeile& z = zeilen[zi];
        const Vorgangssatz& v = *z.vorgang;
        const double i = static_cast<double>(zi);
        const std::string aktuelle_farbe = z.kritisch ? kritisch_farbe : farbe;
        const double start = static_cast<double>(z.spanne.start_position);
        const double kalenderdauer = static_cast<double>(z.spanne.kalenderdauer);

        // Drawn before the bar so that, with equal z, the bar's own elements follow it in the
        // element list.
        if (projekt.baseline_anzeigen)
            if (const Json* eintrag = baseline.daten_fuer_vorgang(v))
                if (auto marke = baseline_marke(*eintrag, termine, i)) fig.elemente.push_back(std::move(*marke));

        if (z.meilenstein) {
            figur::Polygon p = raute(start, i, meilenstein_breite, meilenstein_hoehe);
            p.fuellung = aktuelle_farbe;
            p.kante = "black";
            fig.elemente.emplace_back(std::move(p));
        } else {
            figur::Rechteck r = balken(start, i, kalenderdauer, balkenhoehe);
            r.fuellung = aktuelle_farbe;
            r.kante = "black";
            fig.elemente.emplace_back(std::move(r));

            const std::int64_t fertigstellung = fertigstellung_von(v);
            if (fertigstellung > 0) {
                // A 10-day bar at 40 % gives a 4-day progress bar.
                const double fortschritt_breite = kalenderdauer * static_cast<double>(fertigstellung) / 100;
                figur::Rechteck f = balken(start, i, fortschritt_breite, fortschritt_hoehe);
                f.fuellung = fortschritt_farbe;
                f.kante.reset();
                f.z = 5;
                fig.elemente.emplace_back(std::move(f));
                // The percentage sits 0.08 right of the progress end, drawn over the bar.
                figur::Text t = text_an(start + fortschritt_breite + 0.08, i, std::to_string(fertigstellung) + "%", 7);
                t.v = figur::VAusrichtung::Mitte;
                t.fett = true;
                t.farbe = fortschritt_farbe;
                t.z = 6;
                fig.elemente.emplace_back(std::move(t));
            }
        }

        if (projekt.baseline_anzeigen)
            if (auto abweichung = baseline.abweichung_fuer_vorgang(v); abweichung && abweichung->endabweichung != 0) {
                const std::string mfarbe = marker_farbe(abweichung->endabweichung);
                // Centred over the middle of the bar, or at least 0.4 right of its start for very
                // short bars and milestones, and 0.36 above the row centre, above the bar's top
                // edge at 0.15.
                figur::Text t = text_an(start + std::max(kalenderdauer / 2, 0.4), i - 0.36,
                                        "BL " + zahl_mit_vorzeichen(abweichung->endabweichung), 8);
                t.h = figur::HAusrichtung::Mitte;
                t.v = figur::VAusrichtung::Mitte;
                t.fett = true;
                t.farbe = mfarbe;
                t.z = 20;
                t.box = figur::Textbox{0.18, "white", mfarbe, 0.8, 0.95};
                fig.elemente.emplace_back(std::move(t));
            }

        if (projekt.ressourcen_anzeigen) {
            const std::string& ressourcen = z.ressourcen;
            if (!ressourcen.empty()) {
                // Starts 0.2 right of the diamond's right corner or of the bar's end.
                const double text_x = z.meilenstein ? start + meilenstein_breite + 0.2 : start + kalenderdauer + 0.2;
                // The span holds the task's dates exactly when they can be computed.
                const std::string von = z.spanne.startdatum ? datum_text(*z.spanne.startdatum) : "-";
                const std::string bis = z.spanne.enddatum ? datum_text(*z.spanne.enddatum) : "-";
                figur::Text t = text_an(text_x, i - 0.18, ressourcen + " | " + von + " - " + bis, 8);
                t.v = figur::VAusrichtung::Mitte;
                fig.elemente.emplace_back(std::move(t));
            }
        }

        if (projekt.netzplanwerte_anzeigen)
            netzplanwerte_im_diagramm_anzeigen(fig, projekt, v, z.spanne.start_position, i);
    }

    // Dependency elbows: right out of the predecessor, down to the border
    // below its row, left to half a day before the successor, down (or up)
    // to its row and an arrow onto its start.
    if (projekt.pfeile_anzeigen) {
        for (const Abhaengigkeitssatz& a : projekt.abhaengigkeiten) {
            auto paar = get_abhaengigkeit_ids(a);
            // Dependencies whose ids cannot be read are skipped, as are dependencies to tasks that
            // have no row with an id.
            if (!paar) continue;
            auto vor = zeile_nach_id.finden(paar->first);
            auto nach = zeile_nach_id.finden(paar->second);
            if (!vor || !nach) continue;
            const std::size_t vi = zeilen_mit_id[*vor];
            const std::size_t ni = zeilen_mit_id[*nach];
            const Zeile& vz = zeilen[vi];
            const Zeile& nz = zeilen[ni];
            const double vor_start = static_cast<double>(vz.spanne.start_position);
            // Leaves from the bar's right end, or from the diamond's right corner.
            const double start_x = vz.meilenstein ? vor_start + meilenstein_breite
                                                  : vor_start + static_cast<double>(vz.spanne.kalenderdauer);
            const double start_y = static_cast<double>(vi);
            // Aims at the bar's start, or at the diamond's left corner.
            const double ziel_x = nz.meilenstein ? static_cast<double>(nz.spanne.start_position) - meilenstein_breite
                                                 : static_cast<double>(nz.spanne.start_position);
            const double ziel_y = static_cast<double>(ni);
            // Traced: predecessor in row 1 with a bar from 2 to 6 and successor in row 3 starting
            // at 8 give x_rechts 8.5, y_mitte 1.5 and pfeil_start_x 7.5, so the line runs (6,1),
            // (8.5,1), (8.5,1.5), (7.5,1.5), (7.5,3) and the arrow runs from (7.5,3) to (8,3).
            const double x_rechts = std::max(start_x, ziel_x) + 0.5;
            const double y_mitte = start_y + 0.5;
            const double pfeil_start_x = ziel_x - 0.5;

            std::string pfeilfarbe = "black";
            // An edge is red only when it is in the predecessor's list of critical edges.
            if (projekt.kritischer_pfad_anzeigen)
                if (const Werte* w = projekt.netzplan_werte.finden(paar->first)) {
                    const KantenListe& kanten = w->kritische_kanten();
                    if (std::find(kanten.begin(), kanten.end(), *paar) != kanten.end()) pfeilfarbe = "red";
                }

            figur::Linie linie;
            linie.punkte = {{start_x, start_y},
                            {x_rechts, start_y},
                            {x_rechts, y_mitte},
                            {pfeil_start_x, y_mitte},
                            {pfeil_start_x, ziel_y}};
            linie.farbe = pfeilfarbe;
            linie.linienbreite = 1;
            fig.elemente.emplace_back(std::move(linie));
            figur::Pfeil pfeil;
            pfeil.von = {pfeil_start_x, ziel_y};
            pfeil.nach = {ziel_x, ziel_y};
            pfeil.farbe = pfeilfarbe;
            pfeil.linienbreite = 1;
            fig.elemente.emplace_back(pfeil);
        }
    }

    // Row labels.
    std::vector<figur::Tick> zeilen_ticks;
    zeilen_ticks.reserve(n);
    // One label per row index, read from the task's name.
    for (std::size_t i = 0; i < n; ++i)
        zeilen_ticks.push_back({static_cast<double>(i), als_text(projekt.vorgaenge[i].at("name"))});
    fig.y.ticks = std::move(zeilen_ticks);

    // Title above the top axis.
    if (!projekt.netzplan_werte.empty()) {
        fig.titel = "Projektplan als Gantt-Diagramm | Baseline-Vergleich | Dauer: " +
                    std::to_string(projekt.netzplan_werte.projektdauer()) +
                    " Arbeitstage | Start: " + projekt.projektkalender_startdatum;
    } else {
        fig.titel = "Projektplan als Gantt-Diagramm | Baseline-Vergleich | Netzplanrechnung nicht möglich";
    }
    // Extra space for the day ticks, which sit on the top axis.
    fig.titel_abstand_pt = 30;

    fig.x.beschriftung = "Kalendertage mit Arbeitstagslogik gemäß Projektkalender";

    if (projekt.baseline_anzeigen && baseline.vorhanden()) {
        // Placed in axes coordinates rather than data units, outside the row area.
        figur::Text t = text_an(0.01, -0.14,
                                "Baseline: grau | Aktueller Plan: blau/rot | Dunkelblau = Fortschritt | "
                                "BL +/- Tage = Baseline-Abweichung",
                                8);
        t.bezug = figur::Bezug::Achsen;
        t.v = figur::VAusrichtung::Oben;
        fig.elemente.emplace_back(std::move(t));
    }

    // Day axis: one tick per calendar day, non-working days shaded.
    const auto bis = static_cast<std::int64_t>(max_w_erweitert);
    Tagesachse achse = tagesachse_erzeugen(projekt, -3, bis, 0, 0);
    for (figur::Band& band : achse.baender) fig.elemente.emplace_back(std::move(band));
    fig.x.ticks = std::move(achse.ticks);
    // Starts three days before position 0, leaving space for the network value boxes drawn left of
    // the bars.
    fig.x.min = -3;
    fig.x.max = max_w_erweitert;
    // Ticks shrink from 7 to 6 pt once the axis reaches beyond 35 days.
    fig.x.tick_groesse_pt = max_w_erweitert <= 35 ? 7 : 6;
    fig.x.oben = true;
    fig.x.gitter = figur::Gitter{figur::Linienstil::Gestrichelt, 0.7};

    // Today line, when today lies on the axis.
    if (auto heute_position = termine.position_fuer_datum(heute)) {
        const double p = static_cast<double>(*heute_position);
        // A today position outside -3 .. max_w_erweitert draws no line or label.
        if (p >= -3 && p <= max_w_erweitert) {
            figur::SenkrechteLinie linie;
            linie.x = p;
            linie.farbe = "red";
            linie.stil = figur::Linienstil::Gestrichelt;
            linie.linienbreite = 1.8;
            linie.z = 5;
            fig.elemente.emplace_back(linie);
            // Its x is in data units and its y in axes coordinates, so the label stays near the
            // top while the rows scroll.
            figur::Text t = text_an(p - 0.12, 0.96, "Heute", 8);
            t.bezug = figur::Bezug::XDatenYAchsen;
            t.farbe = "red";
            t.h = figur::HAusrichtung::Rechts;
            t.v = figur::VAusrichtung::Oben;
            t.fett = true;
            t.z = 6;
            t.box = figur::Textbox{0.2, "white", "red", 0.8, 0.9};
            fig.elemente.emplace_back(std::move(t));
        }
    }

    // Rows top down: the y axis runs downwards from -0.7 to n - 0.3.
    fig.y.umgekehrt = true;
    // -0.7 leaves space above row 0 for its deviation marker at -0.36; n - 0.3 ends 0.7 below the
    // last row, covering its baseline mark and the network values box.
    fig.y.min = -0.7;
    fig.y.max = static_cast<double>(n) - 0.3;
    return fig;
}
