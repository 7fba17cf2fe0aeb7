// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the grid/graph window's benchmarks share: a shown window on fake services, and the boxes
// of a range generation filled as a user types them.

#include <QApplication>
#include <QByteArray>

#include "calculator/calculator_context.h"
#include "graph/grid_window.h"
#include "platform/program.h"
#include "platform/testing/fake_services.h"

namespace kaldrix::bench {

// A grid window as the desktop shows it, 1000 x 700.
struct ShownGridWindow {
    platform::testing::FakeServices fakes;
    Program program{fakes.services};
    calculator::CalculatorContext calculators;
    graph::GridWindow window{program, calculators};

    ShownGridWindow() {
        window.resize(1000, 700);
        window.show();
        QApplication::processEvents();
    }
    graph::GridModel& Grid() { return window.Model(); }
};

// Range 1 DB from 50 by 1, range 2 RH by 4, CFM from 1000 by 1000; "Generate " not pressed.
inline void FillGeneration(graph::GridModel& grid, const char* dbTo, const char* rhFrom,
                           const char* rhTo, const QByteArray& cfmTo) {
    grid.SetRange(1, graph::RangeType::DryBulb);
    grid.SetBoxText(graph::GridBox::Range1From, "50");
    grid.SetBoxText(graph::GridBox::Range1To, dbTo);
    grid.SetBoxText(graph::GridBox::Range1Step, "1");
    grid.SetRange(2, graph::RangeType::RelHumidity);
    grid.SetBoxText(graph::GridBox::Range2From, rhFrom);
    grid.SetBoxText(graph::GridBox::Range2To, rhTo);
    grid.SetBoxText(graph::GridBox::Range2Step, "4");
    grid.SetBoxText(graph::GridBox::CfmFrom, "1000");
    grid.SetBoxText(graph::GridBox::CfmTo, QString::fromLatin1(cfmTo));
    grid.SetBoxText(graph::GridBox::CfmStep, "1000");
}

}  // namespace kaldrix::bench
