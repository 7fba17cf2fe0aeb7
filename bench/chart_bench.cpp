// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the chart: a full redraw of six states into a 1920 x 1080 image, as the window's
// large display draws it (anti-aliased, every line family, text block and process lines).
// Target: under 16 ms, one frame of a 60 Hz screen.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <chrono>
#include <cstdio>

#include "graph/chart_painter.h"
#include "graph/chart_tables.h"

namespace {

namespace graph = kaldrix::graph;

graph::ChartCells SixStates() {
    // DB, WB, RH, Dew, Grains, Enthalpy of an air-handling system's states.
    const char* states[6][6] = {
        {"95", "75", "39.8", "66.8", "98.9", "38.437"},
        {"75", "62.5", "50", "55.1", "64.9", "28.184"},
        {"80", "66.8", "50.5", "60", "77.6", "31.394"},
        {"55", "53.8", "92.9", "53", "60", "22.528"},
        {"60", "55.9", "77.6", "53", "60", "23.749"},
        {"72", "60.4", "51.2", "53", "60", "26.682"},
    };
    graph::ChartCells grid;
    for (const auto& s : states) {
        graph::ChartCells::Row row;
        for (int i = 0; i < 4; ++i) row[i + 1] = s[i];
        row[5] = "4000";
        row[6] = "13.7";
        row[8] = s[5];
        row[11] = s[4];
        grid.AppendRow(row);
    }
    return grid;
}

void BM_ChartRedraw(benchmark::State& state) {
    auto grid = SixStates();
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
            chart.Draw(painter, grid, graph::ChartPressure, options, graph::ChartTarget::Window(0));
        benchmark::DoNotOptimize(outcome.result);
    }
}
BENCHMARK(BM_ChartRedraw)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The tables are computed once, on the first drawing of the run.
    const auto start = std::chrono::steady_clock::now();
    graph::ChartTables::Standard();
    const std::chrono::duration<double, std::milli> built =
        std::chrono::steady_clock::now() - start;
    std::printf("Chart tables computed in %.1f ms\n", built.count());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
