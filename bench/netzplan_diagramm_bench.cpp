// Benchmarks of the network diagram; run by hand: build-test/taktora_bench --benchmark_filter=Netzplan
#include <benchmark/benchmark.h>

#include <QString>


#include "bench_hilfen.h"
#include "charts/figur_gui.h"
#include "charts/netzplan_diagramm.h"
#include "core/netzplan.h"

namespace {

// 1,000 tasks with 2,000 links and names long enough to be wrapped.
Projekt grosses_netz() {
    Projekt p = zufallsprojekt(1000, 2000, 500);
    for (std::size_t i = 0; i < p.vorgaenge.size(); ++i)
        p.vorgaenge[i].setzen("name", "Arbeitspaket " + std::to_string(i) + " mit längerem Namen für den Umbruch");
    p.kritischer_pfad_anzeigen = true;
    return p;
}

// The description alone, from a computed plan.
void BM_Netzplan_Beschreibung(benchmark::State& state) {
    const Projekt p = grosses_netz();
    const Netzplan plan = netzplan_berechnen(p);
    for (auto _ : state) benchmark::DoNotOptimize(netzplan_diagramm_erzeugen(p, plan));
}
BENCHMARK(BM_Netzplan_Beschreibung)->Unit(benchmark::kMillisecond);

// What a drawing does before rendering: the plan, then the description.
void BM_Netzplan_PlanUndBeschreibung(benchmark::State& state) {
    const Projekt p = grosses_netz();
    for (auto _ : state) {
        const Netzplan plan = netzplan_berechnen(p);
        benchmark::DoNotOptimize(netzplan_diagramm_erzeugen(p, plan));
    }
}
BENCHMARK(BM_Netzplan_PlanUndBeschreibung)->Unit(benchmark::kMillisecond);

// The PNG at 14 x 9 inches and 300 dpi.
void BM_Netzplan_Png(benchmark::State& state) {
    const Projekt p = grosses_netz();
    const NetzplanDiagramm d = netzplan_diagramm_erzeugen(p, netzplan_berechnen(p));
    png_messen(state, d.figur, QStringLiteral("netzplan_bench.png"));
}
BENCHMARK(BM_Netzplan_Png)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
