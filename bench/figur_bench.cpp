// The renderer on large figures: a grid of 20,000 filled cells with a number
// each (a resource histogram of 20 rows over 1,000 days) at 180 dpi, and
// 1,000 bars with texts and 2,000 elbow lines (a Gantt chart) at 300 dpi.
#include <QDir>

#include <benchmark/benchmark.h>

#include <cstdio>

#include "charts/figur_gui.h"

namespace {

// Each cell is a unit square centred on integer coordinates (offset by -0.5). The reversed y axis
// puts row 0 at the top. The figure holds two elements per cell: 40,000 for 20 x 1000.
figur::Figur zellenfigur(int zeilen, int tage) {
    figur::Figur f;
    f.breite_zoll = 18.92;
    f.hoehe_zoll = 5;
    f.dpi = 180;
    f.raender = figur::Raender{0.06, 0.99, 0.95, 0.12};
    f.y.umgekehrt = true;
    std::vector<figur::Tick> ticks;
    for (int z = 0; z < zeilen; ++z) ticks.push_back({double(z), "Ressource " + std::to_string(z)});
    // The last row is labelled "Summe" in place of its resource name. zeilen must be at least 1,
    // because back() is called on the tick list.
    ticks.back() = {double(zeilen - 1), "Summe", true};
    f.y.ticks = ticks;
    for (int z = 0; z < zeilen; ++z)
        for (int t = 0; t < tage; ++t) {
            // Cells where (t + z) % 3 is nonzero get the first fill and the rest the second: t =
            // 1, z = 0 gets the first, and t = 3, z = 0 the second.
            f.elemente.push_back(figur::Rechteck{double(t) - 0.5, z - 0.5, 1, 1, (t + z) % 3 ? "#ffcccc" : "#ccffcc",
                                                 std::string("#999999"), 0.5});
            figur::Text text;
            text.ort = {double(t), double(z)};
            // Each cell shows one digit, for example t = 3, z = 2 gives 23 % 10 = 3.
            text.text = std::to_string((t * 7 + z) % 10);
            text.groesse_pt = 6;
            text.h = figur::HAusrichtung::Mitte;
            text.v = figur::VAusrichtung::Mitte;
            f.elemente.push_back(text);
        }
    return f;
}

// Each task adds a bar, a label and two elbow lines, so 1,000 tasks give 4,000 elements.
figur::Figur balkenfigur(int vorgaenge) {
    figur::Figur f;
    f.breite_zoll = 17.66;
    f.hoehe_zoll = 7.64;
    f.dpi = 300;
    f.raender = figur::Raender{0.18, 0.98, 0.9, 0.05};
    f.y.umgekehrt = true;
    f.x.oben = true;
    f.x.gitter = figur::Gitter{};
    std::vector<figur::Tick> tage;
    // There are 700 ticks with two-line labels whose day number cycles through 1..31.
    for (int t = 0; t < 700; ++t) tage.push_back({double(t), "Mo\n" + std::to_string(t % 31 + 1) + ".06."});
    f.x.ticks = tage;
    std::vector<figur::Tick> namen;
    for (int i = 0; i < vorgaenge; ++i) {
        namen.push_back({double(i), "Vorgang " + std::to_string(i)});
        // Starts spread over 0..499, for example i = 14 gives 518 % 500 = 18. Each bar is 5 wide
        // and 0.6 tall, centred on row i.
        const double start = (i * 37) % 500;
        f.elemente.push_back(figur::Rechteck{start, i - 0.3, 5, 0.6, "#1f77b4", std::string("black")});
        figur::Text t;
        // The label sits 0.2 to the right of the bar's end.
        t.ort = {start + 5.2, double(i)};
        t.text = "V" + std::to_string(i);
        t.v = figur::VAusrichtung::Mitte;
        t.groesse_pt = 7;
        f.elemente.push_back(t);
        for (int k = 0; k < 2; ++k) {
            figur::Linie l;
            // Each line runs from the bar end one unit right, then vertically to the next or
            // second-next row, wrapping around. For i = 999 of 1000, the targets are rows 0 and 1.
            // vorgaenge must be nonzero.
            l.punkte = {{start + 5, double(i)}, {start + 6, double(i)}, {start + 6, double((i + k + 1) % vorgaenge)}};
            l.linienbreite = 0.8;
            f.elemente.push_back(l);
        }
    }
    f.y.ticks = namen;
    return f;
}

// Every iteration overwrites the same file in the current directory.
void png_schreiben(benchmark::State& state, const figur::Figur& f) {
    const QString pfad = QDir::current().filePath(QStringLiteral("figur_bench.png"));
    for (auto _ : state) figur_als_png_speichern(f, pfad);
}

void BM_Figur_Zellen_20x1000_Png180(benchmark::State& state) {
    png_schreiben(state, zellenfigur(20, 1000));
}
BENCHMARK(BM_Figur_Zellen_20x1000_Png180)->Unit(benchmark::kMillisecond);

void BM_Figur_Balken_1000_Png300(benchmark::State& state) {
    png_schreiben(state, balkenfigur(1000));
}
BENCHMARK(BM_Figur_Balken_1000_Png300)->Unit(benchmark::kMillisecond);

}  // namespace
