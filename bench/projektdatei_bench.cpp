// Benchmarks of the project file: writing and reading a large project whose
// baseline holds an entry per task.
#include <benchmark/benchmark.h>

#include "core/projekt.h"
#include "core/vorgang_abfragen.h"
#include "persistence/projektdatei.h"

namespace {

// The links form one chain, id-1 to id, giving anzahl-1 links. Starts and durations are id % 2000
// and id % 10, so id 2005 gets start 5 and duration 5.
Projekt grosses_projekt(std::int64_t anzahl) {
    Projekt p(QDate(2025, 12, 14));
    p.vorgaenge.clear();
    Json baseline_vorgaenge = Json::object();
    for (std::int64_t id = 1; id <= anzahl; ++id) {
        Json v = Json::object();
        v["id"] = id;
        v["name"] = "Vorgang " + std::to_string(id);
        v["start"] = id % 2000;
        v["dauer"] = id % 10;
        v["fertigstellung"] = 0;
        v["ressourcen"] = {"Team"};
        // v is pushed as a copy because its name and start are read again for the baseline entry.
        p.vorgaenge.push_back(v);
        if (id > 1) p.abhaengigkeiten.push_back(neue_abhaengigkeit(id - 1, id));
        // Baseline entries are keyed by the id as text and carry an effective start equal to the
        // start, with ende 0.
        json_anhaengen_neu(baseline_vorgaenge, std::to_string(id),
                           Json{{"id", id}, {"name", v["name"]}, {"start", v["start"]},
                                {"effektiver_start", v["start"]}, {"dauer", v["dauer"]}, {"ende", 0}});
    }
    p.baseline["vorgaenge"] = std::move(baseline_vorgaenge);
    return p;
}

void BM_projektdatei_schreiben(benchmark::State& state) {
    Projekt p = grosses_projekt(state.range(0));
    // A fixed timestamp makes every iteration produce the same text.
    for (auto _ : state) benchmark::DoNotOptimize(projektdatei_text(p, "07.06.2026 10:15"));
}
BENCHMARK(BM_projektdatei_schreiben)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_projektdatei_auswerten(benchmark::State& state) {
    Projekt p = grosses_projekt(state.range(0));
    // The text is built once outside the loop, so only the parsing is timed.
    const std::string text = projektdatei_text(p, "07.06.2026 10:15");
    for (auto _ : state) benchmark::DoNotOptimize(projektdatei_auswerten(text, p));
}
BENCHMARK(BM_projektdatei_auswerten)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
