// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A solved state as the program shows and keeps it: its row (state_table.h), every property
// rounded as the program shows it and the flows and loads of an air flow. A window keeps the rows
// of its own states; the worksheet stores the same rows in its StateTable.

#include "engine/moist_air.h"
#include "engine/state_table.h"

namespace kaldrix::engine {

// The row that shows a solved state: `before` (the slot's row) with every
// property replaced by the state's, rounded as the program shows it, and the flows from its Cfm
// (local or standard CFM). Cfm and ProcessResult stay; LbPerBtu and Ft3PerBtu keep their values
// where their divisor is zero.
StateRow SolvedRow(const MoistAirState& state, const StateRow& before, bool localCfm);

// True when every number of the row is finite (a flow too large for the state makes one that
// is not: such a row shows no state).
bool RowIsFinite(const StateRow& row);

}  // namespace kaldrix::engine
