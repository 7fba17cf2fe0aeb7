// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A calculator window as the frame, the other windows and the examples see it: its model, and its
// widget only for the key events they send. The frame's window kind CalculatorWindows opens it.

#include "calculator/calculator_model.h"
#include "platform/ui/child_window.h"

namespace kaldrix::calculator {

class CalculatorChild : public ui::ChildWindow {
  public:
    virtual CalculatorModel& Model() = 0;
};

}  // namespace kaldrix::calculator
