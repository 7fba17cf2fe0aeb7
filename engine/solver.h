// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The state solver. Public entry points of the engine core:
//   moist_air.h   SolveMoistAir: a complete state (MoistAirState) from one input pair
//                 (PairInput) at a pressure, stateless
//   solver.h      FindRoot, SolverResidual, SolveMoistAirWith, DewPointEstimate,
//                 WetBulbEstimate
//   saturation.h  SaturationPressure(+Slope), VirialCoefficientsAt, MixtureB/C, CubicRoot,
//                 QuadraticRoot, MoistAirMolarVolume, DryAirMolarVolume, CondensedMolarVolume,
//                 CondensedCompressibility, HenryTerm, EnhancementFactor,
//                 SaturationMoleFraction(At), SaturationHumRatio, SaturationAt
//   properties.h  MoistAirEnthalpy, DryAirEnthalpy, CondensedWaterEnthalpy,
//                 SaturatedVapourEnthalpy, MoistAirEntropy, IsochoricHeatCapacity,
//                 IsobaricHeatCapacity, SoundVelocity
//   units.h       constants, F<->K, HumRatioFromMoleFrac, MoleFracFromHumRatio, English units
//                 with the reference offsets (EnglishEnthalpy, MolarEnthalpyFromEnglish, ...)
// The worksheet adapter on top of it (SolveState into SolveResults and the StateTable row of
// CurrentState, SolvedRow, the mode numbers) is worksheet.h.

#include <functional>
#include <optional>

#include "engine/moist_air.h"
#include "engine/root_finder.h"

namespace kaldrix::engine {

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
