// The task commands of the input form on a large project.
#include <QLineEdit>

#include <benchmark/benchmark.h>

#include <memory>

#include "bench_hilfen.h"
#include "persistence/datenbank.h"
#include "ui/qt_dialoge.h"
#include "ui/taktora.h"

namespace {

// " Hinzufügen " with the default predecessor: checks, writes all tasks,
// reloads them, sets and stores the links, reloads them and refreshes the list.
void BM_vorgang_hinzufuegen(benchmark::State& state) {
    StilleDialoge dialoge;
    auto app = std::make_unique<Taktora>(dialoge);
    app->projekt = zufallsprojekt(10000, 20000, 2000, 24);
    vorgaenge_in_db_speichern(app->projekt);
    abhaengigkeiten_in_db_speichern(app->projekt);
    app->liste_aktualisieren();
    for (auto _ : state) {
        app->entry_name->setText(QStringLiteral("Neu"));
        app->entry_start->setText(QStringLiteral("1500"));
        app->entry_dauer->setText(QStringLiteral("3"));
        app->entry_ressourcen->setText(QStringLiteral("Team"));
        app->vorgang_hinzufuegen();
    }
    state.counters["vorgaenge"] = static_cast<double>(app->projekt.vorgaenge.size());
    state.counters["links"] = static_cast<double>(app->projekt.abhaengigkeiten.size());
}
BENCHMARK(BM_vorgang_hinzufuegen)->Unit(benchmark::kMillisecond);

}  // namespace
