// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the grid/graph window: 945 rows from two ranges (DB 50 to 94 by 1, RH 10 to 90 by 4)
// at each of 10 CFM values (1000 to 10000), 9,450 rows generated, calculated and shown in the
// window's table, as "Generate " does it. Target: under 1 s.

#include <benchmark/benchmark.h>

#include "bench/grid_window_setup.h"

namespace {

namespace graph = kaldrix::graph;

void BM_GenerateAndCalculate945x10(benchmark::State& state) {
    kaldrix::bench::ShownGridWindow shown;
    graph::GridModel& grid = shown.Grid();
    kaldrix::bench::FillGeneration(grid, "94", "10", "90", "10000");
    for (auto _ : state) {
        grid.Generate();
        shown.window.repaint();  // the table drawn with its new rows
        if (grid.DataRowCount() != 9450 || !shown.fakes.messages.shown.empty()) {
            state.SkipWithError("the grid was not generated and calculated whole");
            break;
        }
    }
    state.counters["rows"] = grid.DataRowCount();
}
BENCHMARK(BM_GenerateAndCalculate945x10)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
