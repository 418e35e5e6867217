// Benchmark of the project overview text; run by hand:
// build-test/taktora_bench --benchmark_filter=Projektuebersicht
#include <benchmark/benchmark.h>

#include "bench_hilfen.h"
#include "controlling/baseline.h"
#include "core/konvertierung.h"
#include "reports/projektuebersicht.h"

namespace {

// 10,000 tasks with as many acyclic links, 20 resources, 100 free days, a
// baseline from which every tenth task deviates, capacities below the loads
// (so the overload list is long) and a few snapshots: every section of the
// text has work to do.
void BM_Projektuebersicht(benchmark::State& state) {
    Projekt p = zufallsprojekt(10000, 10000, 2000, 100, 20);
    baseline_neu_setzen(p, "14.12.2025 09:30");
    for (std::size_t i = 0; i < p.vorgaenge.size(); i += 10)
        p.vorgaenge[i].setzen("dauer", ganzzahl(p.vorgaenge[i]["dauer"]) + 1);
    for (int r = 0; r < 20; r += 2) p.ressourcen_kapazitaeten["Ressource " + std::to_string(r)] = 0.5;
    for (int i = 0; i < 10; ++i)
        p.mta_snapshots.push_back(Json::parse(R"({"datum": "05.01.2026 10:00", "meilensteine": {"Ende": "28.01.2026"}})"));
    const QDateTime zeitpunkt(QDate(2026, 1, 5), QTime(9, 0));
    std::size_t laenge = 0;
    for (auto _ : state) {
        std::string text = projektuebersicht_erzeugen(p, "V2.102b", zeitpunkt);
        laenge = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.counters["zeichen"] = static_cast<double>(laenge);
}
BENCHMARK(BM_Projektuebersicht)->Unit(benchmark::kMillisecond);

}  // namespace
