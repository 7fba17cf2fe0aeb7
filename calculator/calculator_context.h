// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the calculator windows of the program share: the windows their buttons open, and which
// calculator window was active last. One for the program, made in app/desktop.cpp beside the
// program context (a test makes its own) and given to every calculator window. Each window keeps
// its own states; the grid/graph windows' "Import Calculator" reads those of the calculator
// active last through this context (graph::CalculatorStatesSource), by value.

#include <functional>
#include <vector>

#include "graph/grid_imports.h"

namespace kaldrix::calculator {

class CalculatorModel;
class DeltasWindowOpener;

struct CalculatorContext : graph::CalculatorStatesSource {
    CalculatorContext() = default;
    CalculatorContext(const CalculatorContext&) = delete;
    CalculatorContext& operator=(const CalculatorContext&) = delete;

    // The receivers of the calculator's "Grid & Graph" (and of the RSHR table's grid) and of
    // its "Deltas": set once at start-up, before the first calculator window opens. While one
    // is unset its button is disabled.
    graph::GridImports* grid = nullptr;
    DeltasWindowOpener* deltas = nullptr;
    // Whether a worked example runs (the examples' own mark; the calculators skip their
    // keyboard shortcuts meanwhile). None: no example runs.
    std::function<bool()> exampleRunning;
    bool ExampleRunning() const { return exampleRunning && exampleRunning(); }

    // The calculator windows open, the one active last at the back. A window is added when it
    // opens, moves to the back when it is activated (or runs a command), and goes when it closes.
    void Opened(CalculatorModel& calculator);
    void Activated(CalculatorModel& calculator);
    void Closed(CalculatorModel& calculator);
    const CalculatorModel* ActiveLast() const;

    // graph::CalculatorStatesSource: the leading calculated states of ActiveLast().
    std::optional<graph::ImportedStates> ActiveCalculatorStates() const override;

  private:
    std::vector<CalculatorModel*> open_;
};

}  // namespace kaldrix::calculator
