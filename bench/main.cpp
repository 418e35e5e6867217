// Benchmarks of Taktora; run by hand: build-test/taktora_bench
// They run without a display (offscreen) and in a temporary directory, so
// the working database of the repository is never touched.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "core/anwendung.h"

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    speicher_einrichten();
    QApplication app(argc, argv);
    QTemporaryDir verzeichnis;
    QDir::setCurrent(verzeichnis.path());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
