// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The state solver. Public entry points of the engine core:
//   moist_air.h   SolveMoistAir: a complete state (MoistAirState) from one input pair
//                 (PairInput) at a pressure, stateless
//   solver.h      the worksheet adapter SolveState (into SolveResults and the StateTable row of
//                 CurrentState), SolvedRow, FindRoot, SolverResidual, DewPointEstimate,
//                 WetBulbEstimate, the mode numbers
//   saturation.h  SaturationPressure(+Slope), VirialCoefficientsAt, MixtureB/C, CubicRoot,
//                 QuadraticRoot, MoistAirMolarVolume, DryAirMolarVolume, CondensedMolarVolume,
//                 CondensedCompressibility, HenryTerm, EnhancementFactor,
//                 SaturationMoleFraction(At), SaturationHumRatio, SaturationAt
//   properties.h  MoistAirEnthalpy, DryAirEnthalpy, CondensedWaterEnthalpy,
//                 SaturatedVapourEnthalpy, MoistAirEntropy, IsochoricHeatCapacity,
//                 IsobaricHeatCapacity, SoundVelocity
//   units.h       constants, F<->K, HumRatioFromMoleFrac, MoleFracFromHumRatio, English units
//                 with the reference offsets (EnglishEnthalpy, MolarEnthalpyFromEnglish, ...)

#include <array>
#include <functional>
#include <optional>

#include "engine/engine.h"
#include "engine/moist_air.h"
#include "engine/root_finder.h"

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
// enthalpy in J/mol (not BTU/lb). 'spare' is never read.
// Written back: mode 1, 4, 5: humRatio, enthalpy; 2, 3, 6: relHumidity, humRatio, enthalpy;
// 7: relHumidity; 9: relHumidity, enthalpy.
//
// Failed when the pair has no state (see NoStateReason), for an unknown mode, a CurrentState
// outside 0 to 11, or a row that would hold a number that is not finite (a flow too large for
// the state). A failed solve writes nothing at all: SolveResults, the row, the arguments and
// SolveCount stay as they were.
SolveStatus SolveState(Engine& e, double dryBulb, double wetBulb, double dewPoint,
                       double& relHumidity, double& humRatio, double& enthalpy, double spare,
                       int mode);

// The row of the state table that shows a solved state: `before` (the slot's row) with every
// property replaced by the state's, rounded as the program shows it, and the flows from its Cfm
// (local or standard CFM). Cfm and ProcessResult stay; LbPerBtu and Ft3PerBtu keep their values
// where their divisor is zero.
StateRow SolvedRow(const MoistAirState& state, const StateRow& before, bool localCfm);

// SolveResults of a solved state: 1 to 12 = dry bulb, wet bulb, dew point, RH, x_a, W,
// specific humidity, degree of saturation, the flow's specific volume (FlowSpecVolume), enthalpy,
// dry-air enthalpy, entropy.
std::array<double, 13> SolveResultsOf(const MoistAirState& state, bool localCfm);

// The worksheet's write of a solved state: SolveResults, the row of e.CurrentState (SolvedRow
// with the flow mode e.LocalCfmMode) and one more SolveCount. False, and nothing written, when
// CurrentState names no row or the row would hold a number that is not finite.
bool StoreSolvedState(Engine& e, const MoistAirState& state);

// Residual functions 1 to 7 of the solver (x is the quantity solved for; p3 to p6 as below,
// starred values at the wet bulb: h_s*, h_f*, W_s*):
//   1 x_a   (T, h_s*, h_f*, W_s*)   2 T_wb (h, W)            3 T_dp (W)
//   4 T     (RH, h_s*, h_f*, W_s*)  5 T    (x_target)        6 T    (x_a, h_s*, h_f*, W_s*)
//   7 T     (x_a, h)
// Any other case number gives NaN.
double SolverResidual(double P, double x, double p3, double p4, double p5, double p6,
                      int caseNumber);

// A bracket expansion in place of the solver's own: from the first two points, (x1, f1) and
// (x1 + f1, f2) with residuals of the same sign, to the bracket the plain walk of WalkBracket
// (root_finder.h) finds, or nothing. The tests hand in a plain walk of their own to show that
// the solver's predicted walk gives the same brackets.
using BracketSearch = std::optional<Bracket> (*)(const std::function<double(double)>& residual,
                                                 const Bracket& first);

// Bracketing Brent root of SolverResidual for 'caseNumber' from the start x1. Returns the root
// (after 25 iterations the current estimate), or nothing when no root can be bracketed within
// a bounded expansion or a residual is not finite. When the first residual is too small to move
// x (x1 + f1 == x1), x1 is the root to the resolution of x and is returned. `search` replaces
// the bracket expansion (nullptr: the solver's own).
std::optional<double> FindRoot(double P, double x1, double p3, double p4, double p5, double p6,
                               int caseNumber, BracketSearch search = nullptr);

// SolveMoistAir with every bracket expansion of the solve done by `search` (nullptr: the
// solver's own, as SolveMoistAir).
SolvedState SolveMoistAirWith(const PairInput& input, double pressure, BracketSearch search);

// Starting dew point (K) from the dry bulb T (K) and the vapour partial pressure pw (Pa); the
// branch is chosen by the dry bulb.
double DewPointEstimate(double T, double pw);

// Starting humidity ratio W0 (lb/lb) of mode 2 from the dry bulb t and wet bulb tStar (F) and
// the saturation humidity ratio at the wet bulb.
double WetBulbEstimate(double t, double tStar, double wsStar);

}  // namespace kaldrix::engine
