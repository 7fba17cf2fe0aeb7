// Speed of the grid/graph window: 945 rows from two ranges (DB 50 to 94 by 1, RH 10 to 90 by 4)
// at each of 10 CFM values (1000 to 10000), 9,450 rows generated, calculated and shown in the
// window's table, as "Generate " does it. Target: under 1 s.

#include <benchmark/benchmark.h>

#include <QApplication>

#include "calculator/calculator_context.h"
#include "graph/grid_window.h"
#include "platform/program.h"
#include "platform/testing/fake_services.h"

namespace {

namespace graph = kaldrix::graph;

void BM_GenerateAndCalculate945x10(benchmark::State& state) {
    kaldrix::platform::testing::FakeServices fakes;
    kaldrix::Program program(fakes.services);
    kaldrix::calculator::CalculatorContext calculators;
    graph::GridWindow window(program, calculators);
    window.resize(1000, 700);
    window.show();
    QApplication::processEvents();
    graph::GridModel& grid = window.Model();
    grid.SetRange(1, graph::RangeType::DryBulb);
    grid.SetBoxText(graph::GridBox::Range1From, "50");
    grid.SetBoxText(graph::GridBox::Range1To, "94");
    grid.SetBoxText(graph::GridBox::Range1Step, "1");
    grid.SetRange(2, graph::RangeType::RelHumidity);
    grid.SetBoxText(graph::GridBox::Range2From, "10");
    grid.SetBoxText(graph::GridBox::Range2To, "90");
    grid.SetBoxText(graph::GridBox::Range2Step, "4");
    grid.SetBoxText(graph::GridBox::CfmFrom, "1000");
    grid.SetBoxText(graph::GridBox::CfmTo, "10000");
    grid.SetBoxText(graph::GridBox::CfmStep, "1000");
    for (auto _ : state) {
        grid.Generate();
        window.repaint();  // the table drawn with its new rows
        if (grid.DataRowCount() != 9450 || !fakes.messages.shown.empty()) {
            state.SkipWithError("the grid was not generated and calculated whole");
            break;
        }
    }
    state.counters["rows"] = grid.DataRowCount();
}
BENCHMARK(BM_GenerateAndCalculate945x10)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
