/*
 * Checks the form's texts in a fixed order and builds a new task record from them. It also picks a
 * default predecessor by scanning every task and orders task positions by a computed key. The
 * first failing check decides the message.
 */
#include "core/vorgang_regeln.h"

#include <algorithm>
#include <numeric>

#include "core/fehler.h"
#include "core/ganzzahlrechnung.h"
#include "core/konvertierung.h"
#include "core/projekt.h"

std::vector<std::string> ressourcen_aufteilen(std::string_view text) {
    std::vector<std::string> namen;
    std::size_t anfang = 0;
    // Looping while anfang <= size also reads the piece after the last comma. For "a,,b," the
    // pieces are "a", "", "b", "", and only "a" and "b" are kept. An empty text gives an empty
    // list.
    while (anfang <= text.size()) {
        std::size_t ende = text.find(',', anfang);
        if (ende == std::string_view::npos) ende = text.size();
        std::string name = trimmen(text.substr(anfang, ende - anfang));
        if (!name.empty()) namen.push_back(std::move(name));
        anfang = ende + 1;
    }
    return namen;
}

Formularpruefung formulardaten_pruefen(const Formulareingaben& eingaben) {
    const std::string name = trimmen(eingaben.name);
    const std::vector<std::string> ressourcen = ressourcen_aufteilen(trimmen(eingaben.ressourcen));
    // The name is checked before the resources, and both before any number, so an empty name wins
    // over every other fault.
    if (name.empty()) return {std::nullopt, "Bitte einen Namen eingeben."};
    if (ressourcen.empty()) return {std::nullopt, "Bitte mindestens eine Ressource eingeben."};

    std::int64_t start = 0, dauer = 0, fertigstellung = 0;
    // Any of the three conversions failing gives one shared message; the sign and range checks run
    // only after all three converted.
    try {
        start = ganzzahl_aus_text(trimmen(eingaben.start));
        dauer = ganzzahl_aus_text(trimmen(eingaben.dauer));
        fertigstellung = ganzzahl_aus_text(trimmen(eingaben.fertigstellung));
    } catch (const Fehler&) {
        return {std::nullopt, "Start, Dauer und Fertigstellung müssen ganze Zahlen sein."};
    }
    if (start < 0 || dauer < 0) return {std::nullopt, "Start und Dauer müssen >= 0 sein."};
    // Beyond the calendar's span no value can become a date, and the plan's
    // sums stay far from wrapping around.
    if (!ist_planwert(start) || !ist_planwert(dauer))
        return {std::nullopt, "Start und Dauer dürfen höchstens " + std::to_string(PLANWERT_GRENZE) + " sein."};
    // The percentage bounds are inclusive, so 0 and 100 pass.
    if (fertigstellung < 0 || fertigstellung > 100)
        return {std::nullopt, "Fertigstellung muss zwischen 0 und 100 Prozent liegen."};

    return {neuer_vorgang(name, start, dauer, fertigstellung, ressourcen), {}};
}

std::optional<std::string> standard_vorgaenger_name_ermitteln(const Projekt& projekt, std::int64_t neuer_start) {
    // Ends are summed in 128 bits: start and duration may each use the whole
    // 64-bit range without the sum wrapping around.
    using Ende = __int128;
    struct Kandidat {
        Ende ende;
        std::int64_t start;
        std::string name;
    };
    std::optional<Kandidat> bester;
    for (const Vorgangssatz& v : projekt.vorgaenge) {
        std::string name = trimmen(text_oder_leer(v, "name"));
        // Nameless tasks and "Projektende" in any letter case never become the default
        // predecessor.
        if (name.empty() || klein(name) == "projektende") continue;
        const std::int64_t start = ganzzahl_oder_null(v, "start");
        const Ende ende = Ende{start} + ganzzahl_oder_null(v, "dauer");
        // Only tasks ending at or before the new start qualify: start 2 with duration 3 ends at 5
        // and still qualifies for a new start of 5.
        if (ende > neuer_start) continue;
        // On equal ends the later start wins, then the greater name; the strict comparison keeps
        // the earlier of two fully equal tasks.
        if (!bester || std::tie(ende, start, name) > std::tie(bester->ende, bester->start, bester->name))
            bester = Kandidat{ende, start, std::move(name)};
    }
    if (bester) return bester->name;
    for (const Vorgangssatz& v : projekt.vorgaenge) {
        std::string name = trimmen(text_oder_leer(v, "name"));
        // This match ignores case, but the trimmed name is returned as written.
        if (klein(name) == "projektstart") return name;
    }
    return std::nullopt;
}

Sortierschluessel sortier_schluessel(const Vorgangssatz& vorgang) {
    const std::int64_t dauer = ganzzahl_oder_null(vorgang, "dauer");
    // A duration of 0 gives flag 0, so a milestone sorts before tasks with the same start.
    return {ganzzahl_oder_null(vorgang, "start"), dauer == 0 ? 0 : 1, dauer, klein(text_oder_leer(vorgang, "name"))};
}

std::vector<std::size_t> sortierte_reihenfolge(const Projekt& projekt) {
    std::vector<Sortierschluessel> schluessel;
    schluessel.reserve(projekt.vorgaenge.size());
    for (const Vorgangssatz& v : projekt.vorgaenge) schluessel.push_back(sortier_schluessel(v));
    std::vector<std::size_t> reihenfolge(schluessel.size());
    std::iota(reihenfolge.begin(), reihenfolge.end(), std::size_t{0});
    // Positions are sorted instead of records, and stable_sort keeps list order for equal keys.
    std::stable_sort(reihenfolge.begin(), reihenfolge.end(),
                     [&](std::size_t a, std::size_t b) { return schluessel[a] < schluessel[b]; });
    return reihenfolge;
}
