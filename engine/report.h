// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "engine/state_table.h"
#include "engine/units.h"

namespace kaldrix::engine {

// What the report and the grid show for the degree of saturation and the saturation humidity
// ratio at the dry bulb above the boiling point, where they have no value.
inline constexpr std::string_view NotApplicableAboveBoiling =
    "not applicable above the boiling point";
inline constexpr std::string_view NotApplicableCell = "n/a";

// The report of a row in the system's units: the worksheet's row in I-P, or a row of
// RowIn(system, ...) (state_units.h). The moist-air flow lines divide the row's air flow by
// moistFlowVolume, the flow volume per mass of dry air in the same units (in I-P the last
// solve's SolveResults[9]). After the lines of the I-P report come the vapour pressure, the
// saturation pressure and humidity ratio at the dry bulb, the absolute humidity and the dew
// point, named "Frost Point" below freezing, where it is the frost point; and the note of a typed
// liquid wet bulb.
std::string BuildPropertyReport(const StateRow& row, double moistFlowVolume, UnitSystem system);

}  // namespace kaldrix::engine
