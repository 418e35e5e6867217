#pragma once
// Large random projects for the benchmarks.
#include <QDate>
#include <QString>

#include <benchmark/benchmark.h>

#include <cstdint>

#include "charts/figur.h"
#include "core/projekt.h"
#include "ui/qt_dialoge.h"

// `anzahl` tasks with ids 1..anzahl, starts up to `max_start` working days,
// `links` random links from a lower to a higher id (acyclic), and the given
// number of free days in the calendar; project start Sunday 14.12.2025.
Projekt zufallsprojekt(std::int64_t anzahl, std::int64_t links, std::int64_t max_start = 2000,
                       int freie_tage = 0, int ressourcen = 1);

// Writes `figur` as a PNG to `pfad` once per iteration; a failure ends the
// benchmark with its message.
void png_messen(benchmark::State& state, const figur::Figur& figur, const QString& pfad);

// The answers of a user who confirms everything and always picks the file
// `datei`; nothing waits.
class StilleDialoge : public QtDialoge {
public:
    void info(const QString&, const QString&) override {}
    void warnung(const QString&, const QString&) override {}
    void fehler(const QString&, const QString&) override {}
    bool frage_ja_nein(const QString&, const QString&) override { return true; }
    std::optional<QString> datei_oeffnen(const QString&, const std::vector<Dateityp>&) override { return datei; }
    std::optional<QString> datei_speichern(const QString&, const std::vector<Dateityp>&, const QString&,
                                           const QString&) override {
        return datei;
    }
    QString datei = QStringLiteral("bench.gantt");
};
