// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The worked examples as data: each example is a list of steps in the words a user would use to
// describe what they do at the keyboard ("guard", "new calculator", "set db(3) = 75", "press
// systemload", "message ...", "pause 2"). The runner (example_runner.h) carries them out on the
// program's own windows; nothing here touches a window.

#include <qnamespace.h>
#include <QString>

#include <functional>
#include <variant>
#include <vector>

#include "platform/program.h"
#include "platform/settings.h"

namespace kaldrix::examples {

// The windows a step works on: the example's latest calculator window or its first one, its
// latest grid/graph window, the preferences window.
enum class Target { Calculator, FirstCalculator, Graph, Preferences };

// The resource guard; when it refuses, the example ends before it opens anything.
struct Guard {};
// ExampleRunning (the windows skip some of their interactive steps while it is 1).
struct Running {
    int value;
};
// Shared settings an example writes, and the current state of its calculator.
enum class Shared {
    LocalCfmMode,
    ChartProcessLines,
    ChartTicks,
    ChartShowText,
    ChartDefaultsSet,
    ChartLargeMode,  // 0: empty, 1: "L"
    LastUsedState,   // of the example's calculator
    BarometricPressure,
};
struct SetShared {
    Shared what;
    double value;
};
// The deltas window's order ("seq", "to", "from").
struct SetDeltaMode {
    platform::DeltaOrder order;
};
// Prepare-calculator: ExampleRunning 1, the calculator settings, LocalCfmMode 0 (unless
// keepCfmMode), a new calculator window captioned prefix + number + " ", its states cleared.
// number 0 counts on from the frame's counter; another number sets the counter to it.
struct PrepareCalculator {
    QString prefix;
    bool keepCfmMode = false;
    int number = 0;
};
// A new grid/graph window captioned prefix + number + " ".
struct NewGraph {
    QString prefix;
};
// The program's one grid/graph window of the speed test (captioned "Grid & Graph", made the
// first time) becomes the example's graph.
struct UseSharedGraph {};
// Shows the target window and makes it the active one.
struct ShowWindow {
    Target target;
};
// The calculator's process frames shown, with "Processes off" on its Options button.
struct SystemLoadPanel {};
// "set F = v": the text of a field (index: the state of a per-state field).
struct Set {
    Target target;
    QString control;
    QString value;
    int index = -1;
};
// The grid Grid1 with this many rows (the heading row included).
struct GridRows {
    int rows;
};
// One of the grid/graph window's displays shown or hidden.
enum class GridDisplayPart { CfmPanel, LineGraph, Chart };
struct ShowDisplay {
    GridDisplayPart display;
    bool shown;
};
// A cell of the grid Grid1.
struct SetCell {
    int row;
    int column;
    QString value;
};
// "select O": an option button or check box selected (its own selection behaviour runs).
struct Select {
    Target target;
    QString control;
    int index = -1;
};
// "press B": the button gets the focus and one Enter; queued: it is processed after the example
// has ended (or before its next key), not at once.
struct Press {
    Target target;
    QString control;
    int index = -1;
    bool queued = false;
};
// The keyboard focus to a control.
struct Focus {
    Target target;
    QString control;
    int index = -1;
};
// Keys sent to the control that has the focus, count times, each waited for (or queued).
struct Keys {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    int count = 1;
    bool queued = false;
};
// Keys sent to one control, which gets the focus first, count times, each waited for.
struct KeysTo {
    Target target;
    QString control;
    Qt::Key key;
    int count = 1;
};
// The frame's menu accelerators and the keys of its child area.
enum class FrameCommand {
    TileHorizontal,  // Alt+W, H
    TileVertical,    // Alt+W, V
    FirstWindow,     // Alt+W, 1: the example's own first window made active
    CloseActive,     // Ctrl+F4
    NewNotepad,      // Alt+F, N, N
    Paste,           // Shift+Insert in the focused field
};
struct Command {
    FrameCommand command;
};
// A plain information box; the example goes on when it is closed.
struct Message {
    QString text;
};
// Waits n seconds, the windows repainting meanwhile.
struct Pause {
    int seconds;
};
struct BusyPointer {
    bool on;
};
struct PutOnClipboard {
    QString text;
};
// A step the words above do not cover (a text the example builds from what it finds).
struct Do {
    std::function<void(Program&)> action;
};

using Step = std::variant<Guard, Running, SetShared, SetDeltaMode, PrepareCalculator, NewGraph,
                          UseSharedGraph, ShowWindow, SystemLoadPanel, Set, GridRows, ShowDisplay,
                          SetCell, Select, Press, Focus, Keys, KeysTo, Command, Message, Pause,
                          BusyPointer, PutOnClipboard, Do>;
using Script = std::vector<Step>;

// Lines joined with CR LF, as every multi-line message of the program is.
QString Lines(std::initializer_list<const char*> lines);

}  // namespace kaldrix::examples
