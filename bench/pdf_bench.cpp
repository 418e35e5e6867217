// The PDF report of a large project, through the menu command (key figures,
// chart images, layout, writing).
#include <benchmark/benchmark.h>

#include <memory>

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

}  // namespace
