// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The worksheet adapter of the engine's core: solves through SolveMoistAir (moist_air.h) and
// stores each state in the worksheet (Engine, engine.h) as its rounded StateTable row and
// SolveResults.

#include <array>

#include "engine/engine.h"
#include "engine/moist_air.h"
#include "engine/state_row.h"

namespace kaldrix::engine {

// Solve modes: the input pair a state is solved from (8 is unassigned).
inline constexpr int ModeDbRh = 1;
inline constexpr int ModeDbWb = 2;
inline constexpr int ModeDbDew = 3;
inline constexpr int ModeWbRh = 4;
inline constexpr int ModeDewRh = 5;
inline constexpr int ModeWbDew = 6;
inline constexpr int ModeEnthalpyHumRatio = 7;
inline constexpr int ModeDbHumRatio = 9;

enum class SolveStatus { Ok, Failed };

// The worksheet adapter of SolveMoistAir (moist_air.h): solves the pair that 'mode' names at
// e.BarometricPressure and stores the state as StoreSolvedState does, then writes the in-out
// arguments of that mode.
// Temperatures in F, relHumidity in per cent, humRatio in lb/lb, enthalpy the internal molar
// enthalpy in J/mol (not BTU/lb).
// Written back: mode 1, 4, 5: humRatio, enthalpy; 2, 3, 6: relHumidity, humRatio, enthalpy;
// 7: relHumidity; 9: relHumidity, enthalpy.
//
// Failed when the pair has no state (see NoStateReason), for an unknown mode, a CurrentState
// outside 0 to 11, or a row that would hold a number that is not finite (a flow too large for
// the state). A failed solve writes nothing at all: SolveResults, the row, the arguments and
// SolveCount stay as they were.
SolveStatus SolveState(Engine& e, double dryBulb, double wetBulb, double dewPoint,
                       double& relHumidity, double& humRatio, double& enthalpy, int mode);

// SolveResults of a solved state: 1 to 12 = dry bulb, wet bulb, dew point, RH, x_a, W,
// specific humidity, degree of saturation (0 where saturated air does not exist at the dry bulb),
// the flow's specific volume
// (FlowSpecVolume), enthalpy, dry-air enthalpy, entropy.
std::array<double, 13> SolveResultsOf(const MoistAirState& state, bool localCfm);

// The worksheet's write of a solved state: SolveResults, the row of e.CurrentState (SolvedRow
// with the flow mode e.LocalCfmMode) and one more SolveCount. False, and nothing written, when
// CurrentState names no row or the row would hold a number that is not finite.
bool StoreSolvedState(Engine& e, const MoistAirState& state);

}  // namespace kaldrix::engine
