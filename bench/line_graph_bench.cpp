// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the line graph in the grid/graph window: the 9,450 rows of a 945 x 10 generation
// (DB 50 to 94 by 1, RH 10 to 90 by 4, CFM 1000 to 10000 by 1000; and 945 x 100) drawn as "Line
// Graph" does it, with the four sets of the first item and every statistics line, and shown on
// the window. Target: under 1 s for 9,450 rows. And one print job of the chart and the state
// table of 6 states into a PDF file.

#include <benchmark/benchmark.h>

#include <QDir>

#include "bench/grid_window_setup.h"

namespace {

namespace graph = kaldrix::graph;

// state.range(0) CFM values of 945 rows each.
void BM_LineGraph(benchmark::State& state) {
    kaldrix::bench::ShownGridWindow shown;
    graph::GridModel& grid = shown.Grid();
    const int cfmValues = static_cast<int>(state.range(0));
    kaldrix::bench::FillGeneration(grid, "94", "10", "90", QByteArray::number(1000 * cfmValues));
    grid.Generate();
    grid.LineGraph().ChooseStatistics(graph::StatisticsItemCount - 1);  // "All"
    for (auto _ : state) {
        grid.LineGraph().GraphUpdate();
        shown.window.repaint();  // the graph drawn on the window
        if (grid.LineGraph().Data().points != 945 * cfmValues ||
            !shown.fakes.messages.shown.empty()) {
            state.SkipWithError("the graph was not drawn from the whole grid");
            break;
        }
    }
    state.counters["points"] = grid.LineGraph().Data().points;
}
BENCHMARK(BM_LineGraph)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PrintChartAndStateTable(benchmark::State& state) {
    kaldrix::platform::testing::FakeServices fakes;
    fakes.printer.pdfPath = QDir::temp().filePath(QStringLiteral("kaldrix-bench-print.pdf"));
    kaldrix::Program program(fakes.services);
    kaldrix::calculator::CalculatorContext calculators;
    graph::GridModel grid(program, calculators);
    // DB 50 and 51 by RH 50, 54, 58: 6 states
    kaldrix::bench::FillGeneration(grid, "51", "50", "58", "1000");
    grid.Generate();
    grid.Output().Change([](graph::OutputFields& f) { f.printDeltas = false; });
    for (auto _ : state) {
        grid.Output().Print();
        if (fakes.printer.jobsAsked == 0 || !fakes.messages.shown.empty()) {
            state.SkipWithError("nothing was printed");
            break;
        }
    }
    QDir().remove(fakes.printer.pdfPath);
}
BENCHMARK(BM_PrintChartAndStateTable)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
