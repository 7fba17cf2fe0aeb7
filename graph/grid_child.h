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

// What the calculators ask of the grid/graph windows: a new window, opened as the frame opens
// one (counted, captioned, shown), that presses its import. app/main.cpp gives the way to open
// one (the frame's GraphWindows); nothing happens when it gives no window.
class GridWindowImports : public GridImports {
  public:
    explicit GridWindowImports(std::function<GridChild*()> open) : open_(std::move(open)) {}

    void OpenWithCalculatorStates() override {
        if (GridChild* window = open_()) window->Model().ImportCalculatorStates();
    }
    // The table is on the clipboard, where "Import Clip" reads it.
    void OpenWithTable(const QString& /*table*/) override {
        if (GridChild* window = open_()) window->Model().ImportClip();
    }

  private:
    std::function<GridChild*()> open_;
};

}  // namespace kaldrix::graph
