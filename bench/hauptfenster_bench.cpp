// The task list refresh, the working database round trip and the start of
// the main window, also with a large working database.
#include <QApplication>
#include <QDir>

#include <SQLiteCpp/SQLiteCpp.h>
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "bench_hilfen.h"
#include "core/anwendung.h"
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

// The start with a large working database: tasks and links written straight
// into a fresh taktora.db of the program's own schema, then the main window
// built and shown. The counter spitze_mb is the peak resident memory of the
// process during its first start, which like a real start finds no memory
// left over from an earlier one (the peak is reset before it through
// /proc/self/clear_refs); spitze_spaeter_mb is the highest peak of the later
// starts in the same process, ru_maxrss_mb the peak of the whole process.
std::int64_t spitze_kb() {
    std::ifstream status("/proc/self/status");
    std::string zeile;
    while (std::getline(status, zeile))
        if (zeile.rfind("VmHWM:", 0) == 0) return std::stoll(zeile.substr(6));
    return 0;
}

void spitze_zuruecksetzen() {
    std::ofstream aufraeumen("/proc/self/clear_refs");
    aufraeumen << "5";
}

void grosse_datenbank_schreiben(std::int64_t anzahl) {
    datenbank_initialisieren();
    SQLite::Database db(DB_DATEI, SQLite::OPEN_READWRITE);
    SQLite::Transaction transaktion(db);
    db.exec("DELETE FROM vorgaenge");
    db.exec("DELETE FROM abhaengigkeiten");
    std::mt19937_64 zufall(42);
    SQLite::Statement vorgang(db,
                              "INSERT INTO vorgaenge (id, name, start, dauer, fertigstellung, ressourcen) "
                              "VALUES (?, ?, ?, ?, ?, ?)");
    for (std::int64_t id = 1; id <= anzahl; ++id) {
        vorgang.bind(1, id);
        vorgang.bind(2, "Vorgang " + std::to_string(id));
        vorgang.bind(3, static_cast<std::int64_t>(zufall() % 2000));
        vorgang.bind(4, static_cast<std::int64_t>(zufall() % 10));
        vorgang.bind(5, static_cast<std::int64_t>(zufall() % 101));
        vorgang.bind(6, "Ressource " + std::to_string(zufall() % 24));
        vorgang.exec();
        vorgang.reset();
    }
    SQLite::Statement link(db, "INSERT INTO abhaengigkeiten (vorgaenger_id, nachfolger_id) VALUES (?, ?)");
    for (std::int64_t i = 0; i < 2 * anzahl; ++i) {
        std::int64_t a = 1 + static_cast<std::int64_t>(zufall() % static_cast<std::uint64_t>(anzahl));
        std::int64_t b = 1 + static_cast<std::int64_t>(zufall() % static_cast<std::uint64_t>(anzahl));
        if (a == b) continue;
        link.bind(1, std::min(a, b));
        link.bind(2, std::max(a, b));
        link.exec();
        link.reset();
    }
    transaktion.commit();
}

void BM_start_bis_fenster_db(benchmark::State& state) {
    const QString vorher = QDir::currentPath();
    const QString verzeichnis = QStringLiteral("start_%1").arg(state.range(0));
    QDir().mkpath(verzeichnis);
    QDir::setCurrent(verzeichnis);
    // Written by a child process, so that the heap of the measured process
    // holds none of the memory freed after writing, as at a real start.
    pid_t kind = fork();
    if (kind == 0) {
        grosse_datenbank_schreiben(state.range(0));
        _exit(0);
    }
    int status = 0;
    waitpid(kind, &status, 0);
    StilleDialoge dialoge;
    std::int64_t erste_spitze = 0, spaetere_spitze = 0;
    for (auto _ : state) {
        spitze_zuruecksetzen();
        {
            Taktora app(dialoge);
            app.show();
            QApplication::processEvents();
            const std::int64_t spitze = spitze_kb();
            if (erste_spitze == 0)
                erste_spitze = spitze;
            else
                spaetere_spitze = std::max(spaetere_spitze, spitze);
        }
    }
    struct rusage nutzung {};
    getrusage(RUSAGE_SELF, &nutzung);
    state.counters["spitze_mb"] = static_cast<double>(erste_spitze) / 1024.0;
    state.counters["spitze_spaeter_mb"] = static_cast<double>(spaetere_spitze) / 1024.0;
    state.counters["ru_maxrss_mb"] = static_cast<double>(nutzung.ru_maxrss) / 1024.0;
    QDir::setCurrent(vorher);
}
BENCHMARK(BM_start_bis_fenster_db)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
