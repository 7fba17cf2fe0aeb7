#pragma once

// The state solver. Public entry points of the engine core:
//   solver.h      SolveState (a complete state from one input pair into SolveResults and the
//                 StateTable row of CurrentState), FindRoot, SolverResidual, DewPointEstimate,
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

#include <optional>

#include "engine/engine.h"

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

// The barometric pressures the solver is tested over, Pa: from below the lowest item of the
// altitude list (60,000 ft, 7,246 Pa) to about two atmospheres. A solve at any other pressure
// fails.
inline constexpr double LowestPressure = 5000;
inline constexpr double HighestPressure = 200000;

// Solves a complete moist-air state at e.BarometricPressure from the pair that 'mode' names and
// writes SolveResults, the StateTable row of e.CurrentState (all but Cfm and ProcessResult) and
// the in-out arguments of that mode, then increments SolveCount.
// Temperatures in F, relHumidity in per cent, humRatio in lb/lb, enthalpy the internal molar
// enthalpy in J/mol (not BTU/lb). 'spare' is never read.
// Written back: mode 1, 4, 5: humRatio, enthalpy; 2, 3, 6: relHumidity, humRatio, enthalpy;
// 7: relHumidity; 9: relHumidity, enthalpy.
//
// Failed when the pair has no state inside the property functions' domain (a root finder that
// cannot bracket, a logarithm of a negative number, an overflow: any value that is not finite),
// when the solved state contradicts itself (relative humidity above 100 %, a wet bulb above the
// dry bulb or below the dew point, no saturated air at the wet bulb or the dew point, a dry
// bulb outside -148 to 392 F, heat capacities that are not positive), for NaN or infinite
// arguments, a pressure outside LowestPressure to HighestPressure, an unknown mode or a
// CurrentState outside 0 to 11. A failed
// solve writes nothing at all: SolveResults, the row, the arguments and SolveCount stay as they
// were. Always returns; every loop inside is bounded.
SolveStatus SolveState(Engine& e, double dryBulb, double wetBulb, double dewPoint,
                       double& relHumidity, double& humRatio, double& enthalpy, double spare,
                       int mode);

// Residual functions 1 to 7 of the solver (x is the quantity solved for; p3 to p6 as below,
// starred values at the wet bulb: h_s*, h_f*, W_s*):
//   1 x_a   (T, h_s*, h_f*, W_s*)   2 T_wb (h, W)            3 T_dp (W)
//   4 T     (RH, h_s*, h_f*, W_s*)  5 T    (x_target)        6 T    (x_a, h_s*, h_f*, W_s*)
//   7 T     (x_a, h)
// Any other case number gives NaN.
double SolverResidual(double P, double x, double p3, double p4, double p5, double p6,
                      int caseNumber);

// Bracketing Brent root of SolverResidual for 'caseNumber' from the start x1. Returns the root
// (after 25 iterations the current estimate), or nothing when no root can be bracketed within
// a bounded expansion or a residual is not finite. When the first residual is too small to move
// x (x1 + f1 == x1), x1 is the root to the resolution of x and is returned.
std::optional<double> FindRoot(double P, double x1, double p3, double p4, double p5, double p6,
                               int caseNumber);

// Starting dew point (K) from the dry bulb T (K) and the vapour partial pressure pw (Pa); the
// branch is chosen by the dry bulb.
double DewPointEstimate(double T, double pw);

// Starting humidity ratio W0 (lb/lb) of mode 2 from the dry bulb t and wet bulb tStar (F) and
// the saturation humidity ratio at the wet bulb.
double WetBulbEstimate(double t, double tStar, double wsStar);

}  // namespace kaldrix::engine
