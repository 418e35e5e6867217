// The PDF report of a large project, through the menu command (key figures,
// chart images, layout, writing).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "bench_hilfen.h"
#include "controlling/baseline.h"
#include "core/konvertierung.h"
#include "ui/taktora.h"

namespace {

void BM_pdf_bericht(benchmark::State& state) {
    StilleDialoge dialoge;
    dialoge.datei = QStringLiteral("bericht.pdf");
    auto app = std::make_unique<Taktora>(dialoge);
    app->projekt = zufallsprojekt(state.range(0), 2 * state.range(0), 200, 12, 20);
    // With a baseline and a changed plan, so the deviation table is long too.
    baseline_neu_setzen(app->projekt, "05.01.2026 09:00");
    for (Vorgangssatz& v : app->projekt.vorgaenge) v.setzen("dauer", ganzzahl(v["dauer"]) + 1);
    for (auto _ : state) app->projektbericht_pdf_erstellen();
}
BENCHMARK(BM_pdf_bericht)->Arg(1000)->Unit(benchmark::kMillisecond);

// A report whose histogram is tall: 60 one-day tasks in a row, each on one of
// `ressourcen` resources. Its peak memory is read by running it alone under
// /usr/bin/time -v.
void BM_pdf_bericht_ressourcen(benchmark::State& state) {
    StilleDialoge dialoge;
    dialoge.datei = QStringLiteral("bericht.pdf");
    auto app = std::make_unique<Taktora>(dialoge);
    app->projekt.vorgaenge.clear();
    for (std::int64_t k = 0; k < 60; ++k)
        app->projekt.vorgaenge.push_back(
            neuer_vorgang("Vorgang " + std::to_string(k), k, 1, 0, {"R" + std::to_string(k % state.range(0))}));
    for (std::int64_t r = 60; r < state.range(0); ++r)
        app->projekt.vorgaenge.push_back(neuer_vorgang("Zusatz " + std::to_string(r), r % 60, 1, 0,
                                                       {"R" + std::to_string(r)}));
    for (auto _ : state) app->projektbericht_pdf_erstellen();
}
BENCHMARK(BM_pdf_bericht_ressourcen)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
