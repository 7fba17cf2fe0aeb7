// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The desktop program's windows put together on a program context: the frame, every window kind
// registered with its factory, the connections between the windows, the notepads and the worked
// examples. app/main.cpp makes one on the desktop's services; the examples' tests make one on
// fakes.

#include <memory>

#include "calculator/calculator_context.h"
#include "platform/program.h"

namespace kaldrix::calculator {
class DeltasWindows;
}
namespace kaldrix::graph {
class GridWindowImports;
}
namespace kaldrix::editor {
class EditorWindows;
}
namespace kaldrix::examples {
class ExampleRunner;
}
namespace kaldrix::frame {
class FrameWindow;
}

namespace kaldrix::app {

class Desktop {
  public:
    explicit Desktop(Program& program);
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    frame::FrameWindow& Frame() const { return *frame_; }
    calculator::CalculatorContext& Calculators() { return calculators_; }
    editor::EditorWindows& Editors() { return *editors_; }
    examples::ExampleRunner& Examples() { return *examples_; }

  private:
    Program& program_;
    calculator::CalculatorContext calculators_;
    std::unique_ptr<calculator::DeltasWindows> deltas_;
    std::unique_ptr<frame::FrameWindow> frame_;
    std::unique_ptr<graph::GridWindowImports> gridImports_;
    editor::EditorWindows* editors_ = nullptr;     // the frame's child
    examples::ExampleRunner* examples_ = nullptr;  // the frame's child
};

}  // namespace kaldrix::app
