// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/desktop.h"

#include "calculator/calculator_window.h"
#include "calculator/deltas_window.h"
#include "editor/editor_windows.h"
#include "examples/example_runner.h"
#include "examples/example_scripts.h"
#include "frame/frame_window.h"
#include "graph/grid_window.h"
#include "graph/preferences_window.h"

namespace kaldrix::app {

Desktop::Desktop(Program& program)
    : program_(program),
      deltas_(std::make_unique<calculator::DeltasWindows>(program)),
      frame_(std::make_unique<frame::FrameWindow>(program)) {
    calculators_.deltas = deltas_.get();
    frame::FrameWindow& frame = *frame_;
    // Window factories: each window folder registers its window kinds here (docs/architecture.md),
    // and the windows' receivers go to the windows that open them.
    frame.Windows().Register(frame::CalculatorWindows, [this](int) {
        return new calculator::CalculatorWindow(program_, calculators_);
    });
    frame.Windows().Register(frame::PreferencesWindow,
                             [this](int) { return new graph::PreferencesWindow(program_); });
    frame.Windows().Register(frame::GraphWindows,
                             [this](int) { return new graph::GridWindow(program_, calculators_); });
    // The calculators' "Grid & Graph" and the RSHR table open grid/graph windows as the frame does.
    gridImports_ = std::make_unique<graph::GridWindowImports>(
        [&frame] { return frame.Windows().Open(frame::GraphWindows); });
    calculators_.grid = gridImports_.get();
    editors_ = new editor::EditorWindows(program, frame, &frame);
    frame.AttachNotepads(*editors_);

    examples_ = new examples::ExampleRunner(program, frame, frame.Windows(), frame.Model(),
                                            *editors_, &frame);
    calculators_.exampleRunning = [this] { return examples_->ExampleRunning(); };
    for (const examples::ExampleItem& item : examples::ExampleItems()) {
        frame.RegisterExample(QString::fromLatin1(item.menuItem),
                              [this, script = item.script] { examples_->Run(script()); });
    }
}

Desktop::~Desktop() {
    // The child windows (and their models) go before the contexts they were given; the examples'
    // runner goes with the frame, so the calculators stop asking it first.
    calculators_.exampleRunning = nullptr;
    frame_.reset();
}

}  // namespace kaldrix::app
