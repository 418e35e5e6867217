// Benchmarks of the resource histogram: building the figure description
// (loads included) and writing the PNG; run by hand:
// build-test/taktora_bench --benchmark_filter=Histogramm
#include <benchmark/benchmark.h>

#include <QFile>


#include "bench_hilfen.h"
#include "charts/figur_gui.h"
#include "charts/ressourcen_histogramm.h"
#include "core/netzplan.h"
#include "core/projekt.h"

namespace {

// 20 resources, each booked by overlapping tasks of 15 working days every 10
// working days over 715 working days: 999 calendar days (positions 1 to 999
// from Sunday 14.12.2025), loads of 1 and 2, capacity 1.5 for every other
// resource. The plan is stored, as after a refresh of the task list.
Projekt histogrammprojekt() {
    Projekt p(QDate(2025, 12, 14));
    p.vorgaenge.clear();
    std::int64_t id = 1;
    for (int r = 0; r < 20; ++r) {
        const std::string name = "Ressource " + std::to_string(r + 1);
        for (std::int64_t start = 0; start + 15 <= 724; start += 10) {
            Vorgangssatz v = neuer_vorgang("Vorgang " + std::to_string(id), start, 15, 0, {name});
            v.setzen("id", id++);
            p.vorgaenge.push_back(std::move(v));
        }
        if (r % 2 == 0) p.ressourcen_kapazitaeten[name] = 1.5;
    }
    p.netzplan_werte = netzplan_berechnen(p);
    return p;
}

void BM_Histogramm_beschreibung(benchmark::State& state) {
    Projekt p = histogrammprojekt();
    std::size_t elemente = 0;
    for (auto _ : state) {
        Histogrammbild bild = ressourcen_histogramm_zeichnen(p);
        elemente = bild.figur->elemente.size();
        benchmark::DoNotOptimize(bild);
    }
    state.counters["elemente"] = static_cast<double>(elemente);
    state.counters["spalten"] = static_cast<double>(ressourcen_histogramm_zeichnen(p).figur->x.ticks->size());
}
BENCHMARK(BM_Histogramm_beschreibung)->Unit(benchmark::kMillisecond);

void BM_Histogramm_png(benchmark::State& state) {
    Projekt p = histogrammprojekt();
    const figur::Figur figur = *ressourcen_histogramm_zeichnen(p).figur;
    const QString pfad = QStringLiteral("histogramm_bench.png");
    png_messen(state, figur, pfad);
    state.counters["bytes"] = static_cast<double>(QFile(pfad).size());
}
BENCHMARK(BM_Histogramm_png)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
