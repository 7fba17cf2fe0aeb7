// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/state_row.h"

#include <cmath>

#include "engine/rounding.h"
#include "engine/units.h"

namespace kaldrix::engine {

StateRow SolvedRow(const MoistAirState& s, const StateRow& before, bool localCfm) {
    StateRow row = before;
    row.DryBulb = RoundTo(s.DryBulb, 1);
    row.WetBulb = RoundTo(s.WetBulb, 1);
    row.DewPoint = RoundTo(s.DewPoint, 1);
    row.RelHumidity = RoundTo(s.RelHumidity, 1);
    row.MoleFracAir = RoundTo(s.MoleFracAir * 100, 2);
    row.HumRatio = RoundTo(s.HumRatio, 7);
    row.HumRatioRaw = s.HumRatio;
    row.SpecHumidity = RoundTo(s.SpecHumidity, 4);
    row.DegSaturation = RoundTo(s.DegSaturation * 100, 2);
    row.LiquidWetBulb = s.LiquidWetBulb;
    row.SpecVolume = RoundTo(s.SpecVolume, 3);
    row.Density = RoundTo(s.Density, 5);
    const double flowV = FlowSpecVolume(s, localCfm);
    row.FlowSpecVolumeRaw = flowV;
    row.FlowSpecVolume = RoundTo(flowV, 3);
    row.FlowDensity = RoundTo(1 / flowV, 5);
    row.EnthalpyRaw = s.Enthalpy;
    row.Enthalpy = RoundTo(s.Enthalpy, 3);
    row.Grains = RoundTo(s.Grains, 1);
    row.Entropy = RoundTo(s.Entropy, 5);
    row.DryLbPerMin = RoundTo(row.Cfm / flowV, 2);
    row.DryLbPerHour = row.DryLbPerMin * MinutesPerHour;
    row.Cfh = row.Cfm * MinutesPerHour;
    row.BtuPerFt3 = RoundTo(s.Enthalpy / flowV, 2);
    row.BtuPerMin = RoundTo(row.Cfm * s.Enthalpy / flowV, 1);
    row.BtuPerHour = row.Cfh * row.BtuPerFt3;
    row.BtuPerHourRaw = s.Enthalpy * row.Cfh / flowV;
    row.Tons = s.Enthalpy * row.Cfh / flowV / BtuhPerTon;
    row.TonsEmpty = false;
    // These two keep the slot's previous value when their divisor is zero.
    if (s.Enthalpy != 0) row.LbPerBtu = RoundTo(1 / s.Enthalpy, 3);
    if (row.BtuPerFt3 != 0) row.Ft3PerBtu = RoundTo(1 / row.BtuPerFt3, 2);
    row.MoistLbPerMin = RoundTo(row.Cfm * (1 + row.HumRatio) / flowV, 2);
    row.MoistLbPerHour = RoundTo(row.Cfm * MinutesPerHour * (1 + row.HumRatio) / flowV, 2);
    row.Cv = RoundTo(s.Cv, 4);
    row.Cp = RoundTo(s.Cp, 4);
    row.SoundSpeed = Floor(s.SoundSpeed);
    row.VapourPressure =
        RoundTo(FromBase(Quantity::VapourPressure, UnitSystem::InchPound, s.VapourPressure), 5);
    row.SatPressure =
        RoundTo(FromBase(Quantity::VapourPressure, UnitSystem::InchPound, s.SatPressure), 5);
    row.SatHumRatio = RoundTo(s.SatHumRatio, 7);
    row.SaturationExists = s.SaturationExists;
    row.AbsHumidity = RoundTo(s.AbsHumidity, 2);
    row.EverSolved = true;
    return row;
}

bool RowIsFinite(const StateRow& r) {
    for (const StateRowField& field : StateRowFields) {
        if (!std::isfinite(r.*field.Member)) return false;
    }
    return true;
}

}  // namespace kaldrix::engine
