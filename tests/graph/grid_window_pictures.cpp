// SPDX-License-Identifier: GPL-3.0-or-later
// Shows a grid/graph window on a generated grid of 100 rows (DB 60 to 105 F by 5, RH 10 to 100 %
// by 10), for looking at the line graph and the output panel as a user sees them:
//
//   grid_window_pictures [--item N] [--statistics N] [--output] [--large] [--rows9450] [--end]
//
// --item: the content item (Combo1, 1 to 16) drawn; --statistics: the statistics item (Combo2,
// 0 to 15); --output: the output panel shown; --large: the graph enlarged; --rows9450: 9,450 rows
// instead (DB 40 to 102 F by 1, RH 10 to 94 % by 6, CFM 1000 to 10000 by 1000); --end: the grid
// scrolled to its last row and column. Not run by the tests.

#include <QApplication>
#include <QScrollBar>
#include <QStringList>
#include <QTableView>

#include "calculator/calculator_context.h"
#include "graph/grid_window.h"
#include "platform/program.h"
#include "platform/testing/fake_services.h"

using namespace kaldrix;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const auto value = [&args](const char* option, int fallback) {
        const qsizetype at = args.indexOf(QString::fromLatin1(option));
        return at >= 0 && at + 1 < args.size() ? args.at(at + 1).toInt() : fallback;
    };
    platform::testing::FakeServices fakes;
    Program program(fakes.services);
    calculator::CalculatorContext calculators;
    graph::GridWindow window(program, calculators);
    graph::GridModel& grid = window.Model();
    grid.SetRange(1, graph::RangeType::DryBulb);
    grid.SetBoxText(graph::GridBox::Range1From, QStringLiteral("60"));
    grid.SetBoxText(graph::GridBox::Range1To, QStringLiteral("105"));
    grid.SetBoxText(graph::GridBox::Range1Step, QStringLiteral("5"));
    grid.SetRange(2, graph::RangeType::RelHumidity);
    grid.SetBoxText(graph::GridBox::Range2From, QStringLiteral("10"));
    grid.SetBoxText(graph::GridBox::Range2To, QStringLiteral("100"));
    grid.SetBoxText(graph::GridBox::Range2Step, QStringLiteral("10"));
    if (args.contains(QStringLiteral("--rows9450"))) {
        grid.SetBoxText(graph::GridBox::Range1From, QStringLiteral("40"));
        grid.SetBoxText(graph::GridBox::Range1To, QStringLiteral("102"));
        grid.SetBoxText(graph::GridBox::Range1Step, QStringLiteral("1"));
        grid.SetBoxText(graph::GridBox::Range2To, QStringLiteral("94"));
        grid.SetBoxText(graph::GridBox::Range2Step, QStringLiteral("6"));
        grid.SetBoxText(graph::GridBox::CfmTo, QStringLiteral("10000"));
    }
    grid.Generate();
    grid.LineGraph().SetTitleText(
        args.contains(QStringLiteral("--rows9450"))
            ? QStringLiteral("Sea level, 9,450 rows")
            : QStringLiteral("Sea level, DB 60 to 105 F, RH 10 to 100 %"));
    grid.LineGraph().ChooseStatistics(value("--statistics", 15));
    grid.LineGraph().ChooseContent(value("--item", 1));
    if (args.contains(QStringLiteral("--output"))) grid.Output().OutOptions();
    window.resize(window.sizeHint().boundedTo(QSize(1260, 1000)));
    window.show();
    if (args.contains(QStringLiteral("--large"))) grid.LineGraph().ToggleSize();
    if (args.contains(QStringLiteral("--end"))) {
        if (auto* table = window.findChild<QTableView*>(QStringLiteral("Grid1"))) {
            table->verticalScrollBar()->setValue(table->verticalScrollBar()->maximum());
            table->horizontalScrollBar()->setValue(table->horizontalScrollBar()->maximum());
        }
    }
    return QApplication::exec();
}
