// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The chart read by pointing: what the status line says of the state under the pointer and of
// a state's mark, and its note when a grid holds more states than the chart numbers.

#include <QString>

#include "engine/moist_air.h"
#include "engine/units.h"

namespace kaldrix::graph {

// The pointer reads a mark's row within this many of the window's logical pixels of it.
inline constexpr double MarkReachPixels = 5;

// "DB 75.0 F  W 0.00932 lb/lb (65.2 gr/lb)  RH 50.0 %  WB 62.5 F  Dew 55.1 F  h 28.18 BTU/lb
// v 13.676 ft3/lb  at 101325 Pa" (one line), in SI "DB 23.9 C  W 9.32 g/kg ... at 101.325 kPa";
// the dew point is the frost point ("Frost") below freezing.
QString StateReadout(const engine::MoistAirState& state, engine::UnitSystem units);

// A state's mark: "Row 7:  " and the readout of the row's state.
QString RowReadout(int row, const engine::MoistAirState& state, engine::UnitSystem units);

// The note of a chart of more rows than it numbers: "Only states 1 to 6 are numbered; rows 7 to
// 2000 are drawn as marks." ("row 7 is drawn as a mark." of seven). Empty for a grid of no more.
QString NumberedStatesNote(int dataRows);

}  // namespace kaldrix::graph
