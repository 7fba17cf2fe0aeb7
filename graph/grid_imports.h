// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What other windows hand the grid/graph windows, by value, and where the grid's "Import
// Calculator" takes its states from. The receiving side owns these: the graph folder implements
// GridImports (one object for the program) and declares CalculatorStatesSource, which the
// calculators' context implements; app/desktop.cpp connects them. Header only, QtCore and the
// engine's value types only (kaldrix_graph_connections), so the calculator links it without the
// graph folder.

#include <QString>

#include <optional>
#include <vector>

#include "engine/moist_air.h"

namespace kaldrix::graph {

// One calculated state as a grid takes it: the solved state (at the pressure it was solved at,
// MoistAirState::Pressure), the input pair it was solved from, its air flow, and whether that
// flow is local (actual) CFM.
struct ImportedState {
    engine::MoistAirState state;
    engine::PairInput input;
    double cfm = 0;
    bool localCfm = false;
};
using ImportedStates = std::vector<ImportedState>;

class GridImports {
  public:
    virtual ~GridImports() = default;
    // The calculator's "Grid & Graph" (after its resource tests and the Calc of every state with
    // a dry bulb): a new grid/graph window, counted and captioned by the frame, whose rows are
    // these states (the calculator's leading calculated states 1 upward).
    virtual void OpenWithCalculatorStates(const ImportedStates& states) = 0;
    // Step 6 of the calculator's "Build table of RSHR  line": a new grid/graph window, counted
    // and captioned by the frame, that reads this table as its "Import Clip" reads the clipboard.
    virtual void OpenWithTable(const QString& table) = 0;
};

// The calculator windows as the grid's "Import Calculator" sees them.
class CalculatorStatesSource {
  public:
    virtual ~CalculatorStatesSource() = default;
    // The leading calculated states (1 upward) of the calculator window that was active last;
    // nothing when no calculator window is open.
    virtual std::optional<ImportedStates> ActiveCalculatorStates() const = 0;
};

}  // namespace kaldrix::graph
