// The task list refresh, the working database round trip and the start of
// the main window.
#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>

#include "bench_hilfen.h"
#include "core/vorgang_abfragen.h"
#include "persistence/datenbank.h"
#include "ui/qt_dialoge.h"
#include "ui/taktora.h"
#include "ui/vorgangsliste.h"

namespace {

std::unique_ptr<Taktora> fenster_mit(StilleDialoge& dialoge, Projekt projekt) {
    auto app = std::make_unique<Taktora>(dialoge);
    projekt.netzplanwerte_anzeigen = true;
    projekt.kritischer_pfad_anzeigen = true;
    app->projekt = std::move(projekt);
    return app;
}

void BM_liste_aktualisieren(benchmark::State& state) {
    StilleDialoge dialoge;
    Projekt projekt = zufallsprojekt(10000, 20000, 2000, 24);
    if (state.range(0) == 1) {  // one dependency cycle among the tasks
        projekt.abhaengigkeiten.push_back(neue_abhaengigkeit(5000, 10));
        projekt.abhaengigkeiten.push_back(neue_abhaengigkeit(10, 5000));
    }
    auto app = fenster_mit(dialoge, std::move(projekt));
    for (auto _ : state) app->liste_aktualisieren();
    state.counters["zeilen"] = app->listbox->model()->rowCount();
}
BENCHMARK(BM_liste_aktualisieren)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The refresh of a large project: 100,000 tasks and 200,000 links.
void BM_liste_aktualisieren_gross(benchmark::State& state) {
    StilleDialoge dialoge;
    auto app = fenster_mit(dialoge, zufallsprojekt(100000, 200000, 2000, 24));
    for (auto _ : state) app->liste_aktualisieren();
    state.counters["zeilen"] = app->listbox->model()->rowCount();
}
BENCHMARK(BM_liste_aktualisieren_gross)->Unit(benchmark::kMillisecond);

void BM_db_speichern_und_laden(benchmark::State& state) {
    StilleDialoge dialoge;
    auto app = fenster_mit(dialoge, zufallsprojekt(10000, 20000, 2000, 24));
    for (auto _ : state) {
        app->vorgaenge_in_db_speichern_mit_hinweis();
        app->vorgaenge_aus_db_laden_mit_hinweis();
    }
}
BENCHMARK(BM_db_speichern_und_laden)->Unit(benchmark::kMillisecond);

void BM_projekt_speichern(benchmark::State& state) {
    StilleDialoge dialoge;
    auto app = fenster_mit(dialoge, zufallsprojekt(10000, 20000, 2000, 24));
    for (auto _ : state) app->projektdatei_speichern();
}
BENCHMARK(BM_projekt_speichern)->Unit(benchmark::kMillisecond);

// Load with the transfer into the working database and the list refresh.
void BM_projekt_laden(benchmark::State& state) {
    StilleDialoge dialoge;
    auto app = fenster_mit(dialoge, zufallsprojekt(10000, 20000, 2000, 24));
    app->projektdatei_speichern();
    for (auto _ : state) app->projektdatei_laden();
}
BENCHMARK(BM_projekt_laden)->Unit(benchmark::kMillisecond);

void BM_start_bis_fenster(benchmark::State& state) {
    StilleDialoge dialoge;
    for (auto _ : state) {
        Taktora app(dialoge);
        app.show();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_start_bis_fenster)->Unit(benchmark::kMillisecond);

}  // namespace
