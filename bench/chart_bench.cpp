// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the chart:
// - a full redraw into a 1920 x 1080 image, as the window's large display draws it
//   (anti-aliased, every line family on by default, text block and process lines) of six
//   numbered states and 945 further rows drawn as marks (a generated grid). Target: under
//   16 ms, one frame of a 60 Hz screen;
// - the chart's tables for a pressure not drawn before (a new altitude), with every wet-bulb line
//   of the scale. Target: under 100 ms.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "engine/grid_row.h"
#include "engine/number_text.h"
#include "graph/chart_painter.h"
#include "graph/chart_tables.h"

namespace {

namespace graph = kaldrix::graph;
namespace engine = kaldrix::engine;

// Six states of an air-handling system, then a generated grid of 945 rows: dry bulbs 40 to 100 F
// by relative humidities 10 to 90 %, each solved as the grid solves its rows.
graph::ChartCells Grid() {
    std::vector<std::array<std::string, 2>> inputs{{"95", "40"}, {"75", "50"}, {"80", "48"},
                                                   {"55", "93"}, {"60", "78"}, {"72", "51"}};
    for (int i = 0; i < 945; ++i)
        inputs.push_back(
            {engine::FormatNumber(40 + (i / 15)), engine::FormatNumber(10 + 5 * (i % 15))});
    graph::ChartCells grid;
    for (const auto& [db, rh] : inputs) {
        const engine::GridRow solved = engine::SolveGridRow({db, "", rh, "", "1000"}, 101325);
        if (!solved.State) continue;
        const auto cells = engine::GridRowCells(*solved.State, solved.Cfm, false, "1000");
        graph::ChartCells::Row row;
        for (int c = 1; c < engine::GridColumnCount; ++c) row[c] = QString::fromStdString(cells[c]);
        grid.AppendRow(row);
    }
    return grid;
}

void BM_ChartRedraw(benchmark::State& state) {
    auto grid = Grid();
    graph::ChartOptions options;
    options.ChartLargeMode = true;
    // The grid window's picture: opaque, at the screen's 96 dots an inch.
    QImage image(1920, 1080, QImage::Format_RGB32);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    graph::ChartPainter chart;
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        const auto outcome =
            chart.Draw(painter, grid, 101325, options, graph::ChartTarget::Window(0));
        if (outcome.result != graph::ChartResult::Drawn || outcome.marks.size() != 951)
            state.SkipWithError("the chart was not drawn whole");
        benchmark::DoNotOptimize(outcome.result);
    }
}
BENCHMARK(BM_ChartRedraw)->Unit(benchmark::kMillisecond);

void BM_ChartTablesNewPressure(benchmark::State& state) {
    // Every run a pressure of its own, from 5,000 ft up: the RH table and every wet-bulb line of
    // the I-P scale a chart can show (5 F apart from -145 to 195 F; a chart draws a few of them).
    double pressure = 84307;
    for (auto _ : state) {
        const graph::ChartTables tables(pressure);
        for (int t = -145; t <= 195; t += 5) benchmark::DoNotOptimize(tables.WetBulbLine(t));
        pressure -= 7.5;
    }
}
BENCHMARK(BM_ChartTablesNewPressure)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
