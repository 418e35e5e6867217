// Benchmarks of the window-free rules; run by hand: build/taktora_bench
#include <benchmark/benchmark.h>


#include "bench_hilfen.h"
#include "core/netzplan.h"
#include "core/projekt.h"
#include "core/vorgang_abfragen.h"
#include "core/vorgangstermine.h"

namespace {

// Only id, name, start and dauer are set, which is the minimum these benchmarks need.
Json vorgang(std::int64_t id, std::int64_t start, std::int64_t dauer) {
    return Json{{"id", id}, {"name", "Vorgang " + std::to_string(id)}, {"start", start}, {"dauer", dauer}};
}

void BM_netzplan_berechnen(benchmark::State& state) {
    // There are twice as many links as tasks, with the default starts up to 2,000 working days.
    Projekt p = zufallsprojekt(state.range(0), 2 * state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(netzplan_berechnen(p));
}
BENCHMARK(BM_netzplan_berechnen)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_zyklus_entsteht_kette(benchmark::State& state) {
    Projekt p(QDate(2025, 12, 14));
    p.vorgaenge.clear();
    // Every task starts at 0 and lasts one working day.
    for (std::int64_t id = 1; id <= state.range(0); ++id) p.vorgaenge.push_back(vorgang(id, 0, 1));
    standard_abhaengigkeiten_erzeugen(p);
    // The query receives the highest id and 1, and its result is kept from being optimised away.
    for (auto _ : state) benchmark::DoNotOptimize(zyklus_entsteht(p, state.range(0), 1));
}
BENCHMARK(BM_zyklus_entsteht_kette)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_vorgangsdaten_2000_arbeitstage(benchmark::State& state) {
    Projekt p(QDate(2025, 12, 14));
    // There are 100 free days, every 17 days from 01.01.2026, formatted as dd.MM.yyyy.
    for (int i = 0; i < 100; ++i)
        p.projektkalender_freie_tage.push_back(
            QDate(2026, 1, 1).addDays(i * 17).toString("dd.MM.yyyy").toStdString());
    // The task has no id. Its start of 2,000 working days forces the date calculation to walk far
    // past all the free days.
    Json v = Json{{"name", "spaet"}, {"start", 2000}, {"dauer", 5}};
    for (auto _ : state) benchmark::DoNotOptimize(projektkalender_vorgangsdaten_berechnen(p, v));
}
BENCHMARK(BM_vorgangsdaten_2000_arbeitstage)->Unit(benchmark::kMicrosecond);

}  // namespace


