// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/worksheet.h"

#include <cmath>

#include "engine/rounding.h"
#include "engine/units.h"

namespace kaldrix::engine {

// Entry 0 stays at the zero it is initialised with, and localCfm affects entry 9 alone.
std::array<double, 13> SolveResultsOf(const MoistAirState& s, bool localCfm) {
    std::array<double, 13> results{};
    results[1] = s.DryBulb;
    results[2] = s.WetBulb;
    results[3] = s.DewPoint;
    results[4] = s.RelHumidity;
    results[5] = s.MoleFracAir;
    results[6] = s.HumRatio;
    results[7] = s.SpecHumidity;
    results[8] = s.DegSaturation;
    results[9] = FlowSpecVolume(s, localCfm);
    results[10] = s.Enthalpy;
    results[11] = s.DryAirEnthalpy;
    results[12] = s.Entropy;
    return results;
}

bool StoreSolvedState(Worksheet& e, const MoistAirState& state) {
    if (e.CurrentState < 0 || e.CurrentState >= StateCount) return false;
    const bool localCfm = e.LocalCfmMode != 0;
    // The new row is built from the slot's present one into a local, so the table still holds the
    // old row if the finite check below fails. Keep every write to e after that check.
    const StateRow row = SolvedRow(state, e.StateTable[e.CurrentState], localCfm);
    if (!RowIsFinite(row)) return false;
    e.SolveResults = SolveResultsOf(state, localCfm);
    e.StateTable[e.CurrentState] = row;
    e.SolveCount = e.SolveCount + 1;
    return true;
}

SolveStatus SolveState(Worksheet& e, double dryBulb, double wetBulb, double dewPoint,
                       double& relHumidity, double& humRatio, double& enthalpy, int mode) {
    const std::optional<InputKind> kind = InputKindOfMode(mode);
    // Testing the slot here too spares a solve whose result could not be stored.
    if (!kind || e.CurrentState < 0 || e.CurrentState >= StateCount) return SolveStatus::Failed;
    const PairInput in{*kind, dryBulb, wetBulb, dewPoint, relHumidity, humRatio, enthalpy};
    const SolvedState solved = SolveMoistAir(in, e.BarometricPressure);
    // The order matters: the state is dereferenced only once it is known to exist, and the in-out
    // arguments are touched only after the store succeeded.
    if (!solved.State || !StoreSolvedState(e, *solved.State)) return SolveStatus::Failed;
    const MoistAirState& s = *solved.State;
    // Each case writes back only what the pair did not supply. Temperatures come in by value, so a
    // caller reads solved ones from SolveResults[1] to [3]. A new InputKind needs its own case, or
    // its solve would return Ok with the arguments unchanged.
    switch (in.Kind) {
        case InputKind::DbRh:
        case InputKind::WbRh:
        case InputKind::DewRh:
            humRatio = s.HumRatio;
            // This is MolarEnthalpy, while SolveResults[10] holds Enthalpy, so the two are not
            // interchangeable.
            enthalpy = s.MolarEnthalpy;
            break;
        case InputKind::DbWb:
        case InputKind::DbDew:
        case InputKind::WbDew:
            relHumidity = s.RelHumidity;
            humRatio = s.HumRatio;
            enthalpy = s.MolarEnthalpy;
            break;
        case InputKind::EnthalpyHumRatio:
            relHumidity = s.RelHumidity;
            break;
        case InputKind::DbHumRatio:
            relHumidity = s.RelHumidity;
            enthalpy = s.MolarEnthalpy;
            break;
    }
    return SolveStatus::Ok;
}

}  // namespace kaldrix::engine
