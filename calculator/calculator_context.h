// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the calculator windows of the program share: the per-state marks and the windows their
// buttons open. One for the program, made in app/main.cpp beside the program context (a test
// makes its own) and given to every calculator window; the grid/graph windows read
// StateCalculated from it for their import.

#include <array>

namespace kaldrix::graph {
class GridImports;
}

namespace kaldrix::calculator {

class DeltasWindowOpener;

struct CalculatorContext {
    CalculatorContext() = default;
    CalculatorContext(const CalculatorContext&) = delete;
    CalculatorContext& operator=(const CalculatorContext&) = delete;

    // Per calculator state 1..7 (index 0 unused): the input pair it is solved from (0: choose
    // afresh), and 1 after a calculation ran (0 after clearing).
    std::array<int, 8> InputPair{};
    std::array<int, 8> StateCalculated{};

    // The receivers of the calculator's "DezuvudAzadu" (and of the RSHR table's grid) and of
    // its "Deltas": set once at start-up, before the first calculator window opens. While one
    // is unset its button is disabled.
    graph::GridImports* grid = nullptr;
    DeltasWindowOpener* deltas = nullptr;
};

}  // namespace kaldrix::calculator
