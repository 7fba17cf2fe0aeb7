// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A preferences window as the frame, the other windows and the examples see it: its model, and its
// widget. The frame's window kind PreferencesWindow shows the one standing window.

#include "graph/preferences_model.h"
#include "platform/ui/child_window.h"

namespace kaldrix::graph {

class PreferencesChild : public ui::ChildWindow {
  public:
    virtual PreferencesModel& Model() = 0;
};

}  // namespace kaldrix::graph
