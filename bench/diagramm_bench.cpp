// Benchmarks of the charts; run by hand:
// build-test/taktora_bench --benchmark_filter=Gantt
#include <QDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>

#include "bench_hilfen.h"
#include "charts/figur_gui.h"
#include "charts/gantt.h"
#include "controlling/baseline.h"
#include "core/konvertierung.h"
#include "core/projekt.h"
#include "core/vorgang_abfragen.h"

namespace {

// 1,000 tasks of 1 to 10 working days over about 500 working days, with
// 2,000 links, each from a task that ends before its successor starts, so
// the plan keeps the tasks within the 500 days. A baseline of which a tenth
// of the tasks has moved since; every display switch on.
Projekt gantt_projekt() {
    Projekt p(QDate(2025, 12, 14));
    // Working-day offsets count from 01.06.2026, and the fixed `heute` lies one month after that
    // start.
    p.projektkalender_startdatum = "01.06.2026";
    p.vorgaenge.clear();
    // The fixed seed keeps the tasks and links identical from run to run.
    std::mt19937_64 zufall(815);
    struct Roh {
        std::int64_t start, dauer;
    };
    std::vector<Roh> roh;
    for (int i = 0; i < 1000; ++i)
        roh.push_back({static_cast<std::int64_t>(zufall() % 490), 1 + static_cast<std::int64_t>(zufall() % 10)});
    // Sorting before ids are assigned makes id order follow start order.
    std::sort(roh.begin(), roh.end(), [](const Roh& a, const Roh& b) { return a.start < b.start; });
    for (std::size_t i = 0; i < roh.size(); ++i) {
        // Each task gets one of 20 resources, and about half also get one of 5 teams.
        std::vector<std::string> ressourcen{"Ressource " + std::to_string(1 + zufall() % 20)};
        if (zufall() % 2) ressourcen.push_back("Team " + std::to_string(1 + zufall() % 5));
        Vorgangssatz v = neuer_vorgang("Vorgang " + std::to_string(i + 1), roh[i].start, roh[i].dauer,
                               static_cast<std::int64_t>(zufall() % 101), ressourcen);
        v.setzen("id", static_cast<std::int64_t>(i + 1));
        p.vorgaenge.push_back(std::move(v));
    }
    // Pairs are drawn until exactly 2,000 are accepted. A pair is accepted only if b starts at or
    // after a's end. Since every duration is at least 1, starts rise strictly along each link, so
    // the links are acyclic and a == b is never accepted. Duplicate pairs can occur.
    while (p.abhaengigkeiten.size() < 2000) {
        std::size_t a = zufall() % roh.size(), b = zufall() % roh.size();
        if (roh[b].start >= roh[a].start + roh[a].dauer)
            p.abhaengigkeiten.push_back(neue_abhaengigkeit(static_cast<std::int64_t>(a + 1),
                                                           static_cast<std::int64_t>(b + 1)));
    }
    // The baseline is taken before the durations change. Tasks at indices 0, 10, 20 and so on then
    // run one day longer than in the baseline, so a tenth of the tasks deviate.
    baseline_neu_setzen(p, "01.06.2026 08:00");
    for (std::size_t i = 0; i < p.vorgaenge.size(); i += 10)
        p.vorgaenge[i].setzen("dauer", ganzzahl(p.vorgaenge[i]["dauer"]) + 1);
    p.kritischer_pfad_anzeigen = true;
    p.netzplanwerte_anzeigen = true;
    return p;
}

// A fixed date keeps the generated figure the same on every run.
const QDate heute(2026, 7, 1);

void BM_GanttBeschreibung(benchmark::State& state) {
    Projekt p = gantt_projekt();
    for (auto _ : state) benchmark::DoNotOptimize(gantt_figur_erzeugen(p, heute));
    figur::Figur f = gantt_figur_erzeugen(p, heute);
    // The counters come from one extra figure built after the timed loop, so building it is not
    // measured.
    state.counters["elemente"] = static_cast<double>(f.elemente.size());
    state.counters["tage"] = static_cast<double>(f.x.ticks->size());
}
BENCHMARK(BM_GanttBeschreibung)->Unit(benchmark::kMillisecond);

void BM_GanttPng(benchmark::State& state) {
    Projekt p = gantt_projekt();
    const figur::Figur f = gantt_figur_erzeugen(p, heute);
    const QString pfad = QDir::current().filePath(QStringLiteral("gantt_bench.png"));
    png_messen(state, f, pfad);
}
// Three iterations bound the run time of the costly rendering.
BENCHMARK(BM_GanttPng)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
