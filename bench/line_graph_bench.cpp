// Speed of the line graph in the grid/graph window: the 9,450 rows of a 945 x 10 generation
// (DB 50 to 94 by 1, RH 10 to 90 by 4, CFM 1000 to 10000 by 1000; and 945 x 100) drawn as "Line
// Graph" does it, with the four sets of the first item and every statistics line, and shown on
// the window. Target: under 1 s for 9,450 rows. And one print job of the chart and the state
// table of 6 states into a PDF file.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>

#include "calculator/calculator_context.h"
#include "graph/grid_window.h"
#include "platform/program.h"
#include "platform/testing/fake_services.h"

namespace {

namespace graph = kaldrix::graph;

// DB from 50 by 1, RH by 4, CFM from 1000 by 1000.
void Generate(graph::GridModel& grid, const char* dbTo, const char* rhFrom, const char* rhTo,
              const char* cfmTo) {
    grid.SetRange(1, graph::RangeType::DryBulb);
    grid.SetBoxText(graph::GridBox::Range1From, "50");
    grid.SetBoxText(graph::GridBox::Range1To, dbTo);
    grid.SetBoxText(graph::GridBox::Range1Step, "1");
    grid.SetRange(2, graph::RangeType::RelHumidity);
    grid.SetBoxText(graph::GridBox::Range2From, rhFrom);
    grid.SetBoxText(graph::GridBox::Range2To, rhTo);
    grid.SetBoxText(graph::GridBox::Range2Step, "4");
    grid.SetBoxText(graph::GridBox::CfmFrom, "1000");
    grid.SetBoxText(graph::GridBox::CfmTo, cfmTo);
    grid.SetBoxText(graph::GridBox::CfmStep, "1000");
    grid.Generate();
}

// state.range(0) CFM values of 945 rows each.
void BM_LineGraph(benchmark::State& state) {
    kaldrix::platform::testing::FakeServices fakes;
    kaldrix::Program program(fakes.services);
    kaldrix::calculator::CalculatorContext calculators;
    graph::GridWindow window(program, calculators);
    window.resize(1000, 700);
    window.show();
    QApplication::processEvents();
    graph::GridModel& grid = window.Model();
    const int cfmValues = static_cast<int>(state.range(0));
    const QByteArray cfmTo = QByteArray::number(1000 * cfmValues);
    Generate(grid, "94", "10", "90", cfmTo.constData());
    grid.LineGraph().ChooseStatistics(graph::StatisticsItemCount - 1);  // "All"
    for (auto _ : state) {
        grid.LineGraph().GraphUpdate();
        window.repaint();  // the graph drawn on the window
        if (grid.LineGraph().Data().points != 945 * cfmValues || !fakes.messages.shown.empty()) {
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
    Generate(grid, "51", "50", "58", "1000");  // DB 50 and 51 by RH 50, 54, 58: 6 states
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

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
