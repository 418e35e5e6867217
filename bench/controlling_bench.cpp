// Benchmarks of the controlling rules on a large project; run by hand:
// build/taktora_bench --benchmark_filter=Controlling
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>

#include "controlling/baseline.h"
#include "controlling/projektpruefung.h"
#include "controlling/ressourcen.h"
#include "core/konvertierung.h"
#include "core/netzplan.h"
#include "core/projekt.h"
#include "core/vorgang_abfragen.h"

namespace {

constexpr std::int64_t anzahl_vorgaenge = 10000;
constexpr std::int64_t anzahl_ressourcen = 20;
constexpr std::int64_t arbeitstage = 2000;

// 10,000 tasks of 1 to 20 working days with 1 to 3 of 20 resources, starting
// anywhere in the first 2,000 working days of a calendar with 100 free days;
// about one link per task, each from a task that ends before its successor
// starts, so the plan keeps the tasks within the 2,000 days. The plan is
// stored, as after a refresh of the task list.
Projekt grossprojekt() {
    Projekt p(QDate(2025, 12, 14));
    p.vorgaenge.clear();
    std::mt19937_64 zufall(4711);
    struct Roh {
        std::int64_t start, dauer;
    };
    std::vector<Roh> roh;
    for (std::int64_t i = 0; i < anzahl_vorgaenge; ++i)
        roh.push_back({static_cast<std::int64_t>(zufall() % arbeitstage), 1 + static_cast<std::int64_t>(zufall() % 20)});
    std::sort(roh.begin(), roh.end(), [](const Roh& a, const Roh& b) { return a.start < b.start; });
    for (std::int64_t i = 0; i < anzahl_vorgaenge; ++i) {
        std::vector<std::string> ressourcen;
        for (std::uint64_t k = 0, n = 1 + zufall() % 3; k < n; ++k)
            ressourcen.push_back("Ressource " + std::to_string(1 + zufall() % anzahl_ressourcen));
        Vorgangssatz v = neuer_vorgang("Vorgang " + std::to_string(i + 1), roh[i].start, roh[i].dauer,
                               static_cast<std::int64_t>(zufall() % 101), ressourcen);
        v.setzen("id", i + 1);
        p.vorgaenge.push_back(std::move(v));
    }
    for (std::int64_t i = 0; i < anzahl_vorgaenge; ++i) {
        std::int64_t j = static_cast<std::int64_t>(zufall() % anzahl_vorgaenge);
        if (roh[j].start >= roh[i].start + roh[i].dauer) p.abhaengigkeiten.push_back(neue_abhaengigkeit(i + 1, j + 1));
    }
    for (int i = 0; i < 100; ++i)
        p.projektkalender_freie_tage.push_back(datum_text(QDate(2026, 1, 1).addDays(i * 29)));
    for (std::int64_t r = 1; r <= anzahl_ressourcen; r += 4)
        p.ressourcen_kapazitaeten["Ressource " + std::to_string(r)] = 2.0;
    p.netzplan_werte = netzplan_berechnen(p);
    return p;
}

void BM_Controlling_last_und_ueberlastungen(benchmark::State& state) {
    const Projekt p = grossprojekt();
    for (auto _ : state) {
        benchmark::DoNotOptimize(ressourcen_histogramm_berechnen(p));
        benchmark::DoNotOptimize(ressourcen_ueberlastungen_ermitteln(p));
    }
    std::size_t buchungstage = 0;
    for (const Ressourcenlast& r : ressourcen_histogramm_berechnen(p).ressourcen) buchungstage += r.tage.size();
    state.counters["belegte_tage"] = static_cast<double>(buchungstage);
    state.counters["ueberlastungen"] = static_cast<double>(ressourcen_ueberlastungen_ermitteln(p).size());
}
BENCHMARK(BM_Controlling_last_und_ueberlastungen)->Unit(benchmark::kMillisecond);

// With a baseline of which a tenth of the tasks deviates.
void BM_Controlling_projektpruefung(benchmark::State& state) {
    Projekt p = grossprojekt();
    baseline_neu_setzen(p, "14.12.2025 09:30");
    for (std::size_t i = 0; i < p.vorgaenge.size(); i += 10)
        p.vorgaenge[i].setzen("dauer", ganzzahl(p.vorgaenge[i]["dauer"]) + 1);
    p.netzplan_werte = netzplan_berechnen(p);
    for (auto _ : state) benchmark::DoNotOptimize(projektpruefung_durchfuehren(p, "14.12.2025 09:31"));
}
BENCHMARK(BM_Controlling_projektpruefung)->Unit(benchmark::kMillisecond);

void BM_Controlling_baseline_neu_setzen(benchmark::State& state) {
    Projekt p = grossprojekt();
    for (auto _ : state) {
        baseline_neu_setzen(p, "14.12.2025 09:30");
        benchmark::DoNotOptimize(p.baseline);
    }
}
BENCHMARK(BM_Controlling_baseline_neu_setzen)->Unit(benchmark::kMillisecond);

}  // namespace
