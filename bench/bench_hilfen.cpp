/*
 * Builds seeded random projects and times PNG writing for the benchmarks. zufallsprojekt fills a
 * project with generated tasks, forward links and free calendar days. png_messen runs
 * figur_als_png_speichern inside the benchmark loop.
 */
#include "bench_hilfen.h"

#include <random>

#include "charts/figur_gui.h"
#include "core/konvertierung.h"
#include "core/vorgang_abfragen.h"

Projekt zufallsprojekt(std::int64_t anzahl, std::int64_t links, std::int64_t max_start, int freie_tage,
                       int ressourcen) {
    Projekt p(QDate(2025, 12, 14));
    p.vorgaenge.clear();
    // The fixed seed makes every call with the same arguments produce the same project, so
    // separate runs measure identical data.
    std::mt19937_64 zufall(42);
    for (std::int64_t id = 1; id <= anzahl; ++id) {
        Json v = Json::object();
        v["id"] = id;
        v["name"] = "Vorgang " + std::to_string(id);
        // max_start and ressourcen must be nonzero, because they are used as divisors. Durations
        // fall in 0..9, so a task may have length 0.
        v["start"] = static_cast<std::int64_t>(zufall() % static_cast<std::uint64_t>(max_start));
        v["dauer"] = static_cast<std::int64_t>(zufall() % 10);
        v["fertigstellung"] = 0;
        Json namen = Json::array();
        // Names run from "Ressource 0" to "Ressource ressourcen-1". With the default of 1, every
        // task gets "Ressource 0".
        namen.push_back("Ressource " + std::to_string(zufall() % static_cast<std::uint64_t>(ressourcen)));
        v["ressourcen"] = std::move(namen);
        p.vorgaenge.push_back(std::move(v));
    }
    for (std::int64_t i = 0; i < links; ++i) {
        std::int64_t a = 1 + static_cast<std::int64_t>(zufall() % static_cast<std::uint64_t>(anzahl));
        std::int64_t b = 1 + static_cast<std::int64_t>(zufall() % static_cast<std::uint64_t>(anzahl));
        // Ordering each pair by id keeps every link pointing from a lower to a higher id, so no
        // cycle can arise. Draws with a == b are dropped, so fewer than `links` links may result.
        // Duplicate pairs are kept.
        if (a != b) p.abhaengigkeiten.push_back(neue_abhaengigkeit(std::min(a, b), std::max(a, b)));
    }
    for (int i = 0; i < freie_tage; ++i)
        p.projektkalender_freie_tage.push_back(datum_text(QDate(2026, 1, 1).addDays(i * 29)));
    return p;
}

void png_messen(benchmark::State& state, const figur::Figur& figur, const QString& pfad) {
    for (auto _ : state) {
        try {
            figur_als_png_speichern(figur, pfad);
        } catch (const std::exception& e) {
            // The break leaves the loop at once, so no further timed iteration runs after the
            // error has been reported.
            state.SkipWithError(e.what());
            break;
        }
    }
}
