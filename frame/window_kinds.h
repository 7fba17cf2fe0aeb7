// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The kinds of window the frame opens, each with the rules it opens them by: the menu item that
// opens one, the caption rule, the counter, the guard, the shared settings set first. The window
// folders give the factories (FrameWindow::Windows().Register in app/desktop.cpp); docs/
// architecture.md has the recipe for a new kind.

#include <cstdint>

#include "platform/texts/window_names.h"

namespace kaldrix {
struct Program;
}
namespace kaldrix::ui {
class ChildWindow;
}
namespace kaldrix::calculator {
class CalculatorChild;
}
namespace kaldrix::graph {
class GridChild;
class PreferencesChild;
}  // namespace kaldrix::graph

namespace kaldrix::frame {

struct WindowKindRules {
    const char* name;           // names the kind's counter
    const char* menuItem;       // the frame's item that opens one, enabled once registered
    const char* captionPrefix;  // caption = prefix + number + " "; nullptr: the window's own
    bool guarded;               // the resource guard runs first (and may refuse)
    bool counted;               // numbered by the kind's counter: it never decreases
    bool standing;              // one window, shown again while it is open; outside the frame
    void (*prepare)(Program& program);  // shared settings set before one opens, or nullptr
};

// A kind with the typed interface of its windows: what its factory returns and Open gives back.
template <class Child>
struct WindowKind : WindowKindRules {};

// Before a calculator window opens: UnitsMode 1, and ReportStyle raised to 1 when it is below.
void PrepareCalculatorSettings(Program& program);

inline constexpr WindowKind<calculator::CalculatorChild> CalculatorWindows{
    {"calculator", "mnupsychro", platform::CalculatorCaptionPrefix, true, true, false,
     &PrepareCalculatorSettings}};
inline constexpr WindowKind<graph::GridChild> GraphWindows{
    {"grid/graph", "mnugraph1", platform::GridGraphCaptionPrefix, true, true, false, nullptr}};
inline constexpr WindowKind<graph::PreferencesChild> PreferencesWindow{
    {"preferences", "mnupref", nullptr, false, false, true, nullptr}};

}  // namespace kaldrix::frame
