// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The process deltas window as the windows that open it see it (the calculator's "Deltas", the
// grid/graph window's "Process Deltas"). The deltas window implements it; app/main.cpp hands it
// to the calculators (CalculatorContext::deltas).

namespace kaldrix::calculator {

class DeltasWindowOpener {
  public:
    virtual ~DeltasWindowOpener() = default;
    // Shows the modal window over the shared StateTable rows 1 to 6 and returns when it is
    // closed. highestCalculated is the highest state whose StateCalculated is 1 (0: none).
    virtual void ShowDeltas(int highestCalculated) = 0;
};

}  // namespace kaldrix::calculator
