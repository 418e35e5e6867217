/*
 * Turns the stored milestone trend snapshots into one series per milestone and draws them as a
 * chart of forecast dates over report days. mta_datenpunkte_sammeln reads each snapshot's day from
 * its datum stamp and each milestone's forecast date, and groups the points by milestone name in
 * the order the names first appear. mta_figur then orders the series by name, sorts each series'
 * points by report day and gives every series a colour and a legend entry.
 */
#include "charts/mta_diagramm.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "charts/figur_datum.h"
#include "core/konvertierung.h"

namespace {

// The white-space characters of the C locale.
bool ist_leerraum(char z) { return z == ' ' || z == '\t' || z == '\n' || z == '\r' || z == '\f' || z == '\v'; }

// One or two digits up to `hoechstens`, then the end of the text or the stop
// character.
std::optional<int> zeitteil(std::string_view& text, int hoechstens) {
    std::size_t i = 0;
    int wert = 0;
    while (i < text.size() && i < 2 && text[i] >= '0' && text[i] <= '9') wert = wert * 10 + (text[i++] - '0');
    // No digit, or a value above the limit, such as 24 for hours or 60 for minutes, yields
    // nothing.
    if (i == 0 || wert > hoechstens) return std::nullopt;
    text.remove_prefix(i);
    return wert;
}

// The calendar day of a snapshot's time stamp: "%d.%m.%Y %H:%M" (white
// space between date and time), else "%d.%m.%Y"; the time of day is checked
// and then dropped.
std::optional<QDate> stichtag_lesen(const std::string& roh) {
    const std::string text = trimmen(roh);
    std::size_t luecke = 0;
    while (luecke < text.size() && !ist_leerraum(text[luecke])) ++luecke;
    // A stamp without white space is a date alone.
    if (luecke == text.size()) return datum_lesen(text);
    std::optional<QDate> tag = datum_lesen(std::string_view(text).substr(0, luecke));
    if (!tag) return std::nullopt;
    std::string_view zeit = std::string_view(text).substr(luecke);
    while (!zeit.empty() && ist_leerraum(zeit.front())) zeit.remove_prefix(1);
    // A time such as 9:5 is accepted; a missing colon, an hour above 23 or a missing minute part
    // rejects the whole stamp.
    if (!zeitteil(zeit, 23) || zeit.empty() || zeit.front() != ':') return std::nullopt;
    zeit.remove_prefix(1);
    // Any text left after the minutes rejects the stamp.
    if (!zeitteil(zeit, 59) || !zeit.empty()) return std::nullopt;
    return tag;
}

constexpr std::array<const char*, 10> farbzyklus{"#1f77b4", "#ff7f0e", "#2ca02c", "#d62728", "#9467bd",
                                                 "#8c564b", "#e377c2", "#7f7f7f", "#bcbd22", "#17becf"};

}  // namespace

std::vector<MtaReihe> mta_datenpunkte_sammeln(const Json& mta_snapshots) {
    std::vector<MtaReihe> reihen;
    if (!mta_snapshots.is_array()) return reihen;
    std::unordered_map<std::string, std::size_t> index;
    for (const Json& snapshot : mta_snapshots) {
        // An entry that is no record is skipped like one without a readable date.
        if (!snapshot.is_object()) continue;
        std::optional<QDate> stichtag = stichtag_lesen(text_oder_leer(snapshot, "datum"));
        if (!stichtag) continue;
        auto it = snapshot.find("meilensteine");
        if (it == snapshot.end() || !it->is_object()) continue;
        for (auto eintrag = it->begin(); eintrag != it->end(); ++eintrag) {
            std::optional<QDate> termin = datum_lesen(als_text(eintrag.value()));
            if (!termin) continue;
            // A known name returns its existing series index; a new name appends an empty series
            // under that index.
            auto [pos, neu] = index.emplace(eintrag.key(), reihen.size());
            if (neu) reihen.push_back({eintrag.key(), {}});
            // Points from several snapshots with the same day are all kept.
            reihen[pos->second].punkte.push_back({*stichtag, *termin});
        }
    }
    return reihen;
}

figur::Figur mta_figur(const std::vector<MtaReihe>& reihen) {
    std::vector<const MtaReihe*> geordnet;
    geordnet.reserve(reihen.size());
    for (const MtaReihe& r : reihen) geordnet.push_back(&r);
    std::sort(geordnet.begin(), geordnet.end(),
              [](const MtaReihe* a, const MtaReihe* b) { return text_kleiner(a->name, b->name); });

    figur::Figur f;
    f.breite_zoll = 12;
    f.hoehe_zoll = 7;
    f.dpi = 150;
    f.eng_zuschneiden = true;
    f.raender.reset();  // tight layout
    figur::Legende legende;
    legende.groesse_pt = 8;
    for (std::size_t i = 0; i < geordnet.size(); ++i) {
        std::vector<MtaPunkt> punkte = geordnet[i]->punkte;
        // The stable sort keeps snapshot order among points with the same report day.
        std::stable_sort(punkte.begin(), punkte.end(),
                         [](const MtaPunkt& a, const MtaPunkt& b) { return a.stichtag < b.stichtag; });
        figur::Linie linie;
        linie.punkte.reserve(punkte.size());
        // Both axes carry day numbers, which the date labels of both axes then show as dates.
        for (const MtaPunkt& p : punkte) linie.punkte.push_back({figur::tagesnummer(p.stichtag), figur::tagesnummer(p.termin)});
        // Colours repeat after ten series: the eleventh takes the first colour again.
        linie.farbe = farbzyklus[i % farbzyklus.size()];
        linie.linienbreite = 1.8;
        linie.kreis_marker = true;
        linie.legende = geordnet[i]->name;
        legende.eintraege.push_back({linie.legende, linie.farbe, linie.linienbreite, true});
        f.elemente.emplace_back(std::move(linie));
    }
    f.legende = std::move(legende);

    f.titel = "Meilensteintrendanalyse (MTA)";
    f.x.beschriftung = "Berichts- / Stichtag";
    f.y.beschriftung = "Prognostizierter Meilensteintermin";
    f.x.datum_beschriftung = true;
    f.y.datum_beschriftung = true;
    f.x.tick_drehung = 30;
    figur::Gitter gitter;
    gitter.stil = figur::Linienstil::Gestrichelt;
    gitter.alpha = 0.5;
    f.x.gitter = gitter;
    f.y.gitter = gitter;
    return f;
}
