// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A grid/graph window as the frame, the other windows and the examples see it: its model, and its
// widget only for the key events they send. The frame's window kind GraphWindows opens it.

#include <functional>

#include "graph/grid_imports.h"
#include "graph/grid_model.h"
#include "platform/ui/child_window.h"

namespace kaldrix::graph {

class GridChild : public ui::ChildWindow {
  public:
    virtual GridModel& Model() = 0;
};

// What the calculators hand the grid/graph windows: a new window, opened as the frame opens one
// (counted, captioned, shown), with the states or the table it is given. app/desktop.cpp gives
// the way to open one (the frame's GraphWindows); nothing happens when it gives no window.
class GridWindowImports : public GridImports {
  public:
    explicit GridWindowImports(std::function<GridChild*()> open) : open_(std::move(open)) {}

    void OpenWithCalculatorStates(const ImportedStates& states) override {
        GridChild* window = open_();
        if (!window) return;
        if (states.empty()) {
            window->Model().program().ShowMessage(platform::WindowMessage::NoCalculatedStates);
            return;
        }
        window->Model().ImportStates(states);
    }
    void OpenWithTable(const QString& table) override {
        if (GridChild* window = open_()) window->Model().ImportText(table);
    }

  private:
    std::function<GridChild*()> open_;
};

}  // namespace kaldrix::graph
