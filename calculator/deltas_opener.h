// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The process deltas window as the windows that open it see it (the calculator's "Deltas", the
// grid/graph window's "Process Deltas"): they hand it their states by value. The deltas window
// implements it; app/desktop.cpp hands it to the calculators (CalculatorContext::deltas).

#include <array>

#include "engine/state_table.h"
#include "platform/delta_table.h"

namespace kaldrix::calculator {

// The states the deltas compare: states 1 to 6 of the window that opened it as their rows show
// them (rounded properties, flows and loads; a state without data has an empty row: no flow, its
// tons empty), all solved at one pressure.
struct DeltaStates {
    std::array<engine::StateRow, 7> rows{};  // index 0 unused
    // The highest state 1 to 6 that holds a calculated state (0: none), and the state selected
    // when the window opens (0: none).
    int highestCalculated = 0;
    int selected = 0;
    double pressure = 101325;  // Pa
};

class DeltasWindowOpener {
  public:
    virtual ~DeltasWindowOpener() = default;
    // Shows the modal window over these states and returns, when it is closed, the table of
    // deltas it showed last (the grid prints it).
    virtual platform::DeltaTexts ShowDeltas(const DeltaStates& states) = 0;
};

}  // namespace kaldrix::calculator
