// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The engine's records in either unit system: each property of a solved state and each field of
// a state-table row with its quantity (units.h), and a row or the solve results of a state shown
// in SI units. A solved state is in I-P units; its SI values come through the quantities' bases
// from its unrounded values and are rounded as an SI row shows them.

#include <array>
#include <string>
#include <string_view>

#include "engine/moist_air.h"
#include "engine/state_table.h"
#include "engine/units.h"

namespace kaldrix::engine {

// A property of MoistAirState: its name, member and quantity, and whether the state holds it in
// I-P units (most) or in the quantity's base (the pressures, in Pa).
struct StateProperty {
    std::string_view Name;
    double MoistAirState::*Member;
    Quantity Of;
    bool HeldInBase = false;
};
inline constexpr std::array<StateProperty, 23> StateProperties{{
    {"Pressure", &MoistAirState::Pressure, Quantity::BarometricPressure, true},
    {"DryBulb", &MoistAirState::DryBulb, Quantity::Temperature},
    {"WetBulb", &MoistAirState::WetBulb, Quantity::Temperature},
    {"DewPoint", &MoistAirState::DewPoint, Quantity::Temperature},
    {"RelHumidity", &MoistAirState::RelHumidity, Quantity::Percent},
    {"MoleFracAir", &MoistAirState::MoleFracAir, Quantity::Fraction},
    {"HumRatio", &MoistAirState::HumRatio, Quantity::HumRatio},
    {"SpecHumidity", &MoistAirState::SpecHumidity, Quantity::HumRatio},
    {"DegSaturation", &MoistAirState::DegSaturation, Quantity::Fraction},
    {"SpecVolume", &MoistAirState::SpecVolume, Quantity::SpecVolume},
    {"Density", &MoistAirState::Density, Quantity::Density},
    {"Enthalpy", &MoistAirState::Enthalpy, Quantity::Enthalpy},
    {"DryAirEnthalpy", &MoistAirState::DryAirEnthalpy, Quantity::Enthalpy},
    {"Entropy", &MoistAirState::Entropy, Quantity::Entropy},
    {"Grains", &MoistAirState::Grains, Quantity::MoistureContent},
    {"Cv", &MoistAirState::Cv, Quantity::SpecificHeat},
    {"Cp", &MoistAirState::Cp, Quantity::SpecificHeat},
    {"SoundSpeed", &MoistAirState::SoundSpeed, Quantity::SoundSpeed},
    {"MolarEnthalpy", &MoistAirState::MolarEnthalpy, Quantity::MolarEnthalpy},
    {"VapourPressure", &MoistAirState::VapourPressure, Quantity::VapourPressure, true},
    {"SatPressure", &MoistAirState::SatPressure, Quantity::VapourPressure, true},
    {"SatHumRatio", &MoistAirState::SatHumRatio, Quantity::HumRatio},
    {"AbsHumidity", &MoistAirState::AbsHumidity, Quantity::AbsoluteHumidity},
}};

// A property of a state as the system shows it, unrounded.
double ShownValue(const StateProperty& property, const MoistAirState& state, UnitSystem system);

// The quantity of each field of a state-table row, in the order of StateRowFields, and the
// places an SI row rounds it to (-1: not rounded).
struct RowFieldUnit {
    std::string_view Name;
    Quantity Of;
    int SiPlaces;
};
inline constexpr std::array<RowFieldUnit, StateRowFields.size()> RowFieldUnits{{
    {"DryBulb", Quantity::Temperature, 1},
    {"WetBulb", Quantity::Temperature, 1},
    {"DewPoint", Quantity::Temperature, 1},
    {"RelHumidity", Quantity::Percent, 1},
    {"MoleFracAir", Quantity::Percent, 2},
    {"HumRatio", Quantity::HumRatio, 7},
    {"HumRatioRaw", Quantity::HumRatio, -1},
    {"SpecHumidity", Quantity::HumRatio, 4},
    {"DegSaturation", Quantity::Percent, 2},
    {"SpecVolume", Quantity::SpecVolume, 4},
    {"Density", Quantity::Density, 4},
    {"FlowSpecVolumeRaw", Quantity::SpecVolume, -1},
    {"FlowSpecVolume", Quantity::SpecVolume, 4},
    {"FlowDensity", Quantity::Density, 4},
    {"EnthalpyRaw", Quantity::Enthalpy, -1},
    {"Enthalpy", Quantity::Enthalpy, 3},
    {"Grains", Quantity::MoistureContent, 2},
    {"Entropy", Quantity::Entropy, 5},
    // Typed flows come back through two factors: 6 places take off what that leaves.
    {"Cfm", Quantity::AirFlow, 6},
    {"DryLbPerMin", Quantity::MassPerMinute, 2},
    {"DryLbPerHour", Quantity::MassPerHour, 2},
    {"Cfh", Quantity::AirFlowPerHour, 6},
    {"BtuPerFt3", Quantity::HeatPerVolume, 2},
    {"BtuPerMin", Quantity::HeatPerMinute, 3},
    {"BtuPerHour", Quantity::HeatFlow, 1},
    {"BtuPerHourRaw", Quantity::HeatFlow, -1},
    {"Tons", Quantity::Load, -1},
    {"LbPerBtu", Quantity::MassPerHeat, 4},
    {"Ft3PerBtu", Quantity::VolumePerHeat, 4},
    {"MoistLbPerMin", Quantity::MassPerMinute, 2},
    {"MoistLbPerHour", Quantity::MassPerHour, 2},
    {"Cv", Quantity::SpecificHeat, 4},
    {"Cp", Quantity::SpecificHeat, 4},
    {"SoundSpeed", Quantity::SoundSpeed, 1},
    {"VapourPressure", Quantity::VapourPressure, 4},
    {"SatPressure", Quantity::VapourPressure, 4},
    {"SatHumRatio", Quantity::HumRatio, 7},
    {"AbsHumidity", Quantity::AbsoluteHumidity, 2},
}};

inline constexpr bool RowFieldUnitsInOrder() {
    for (std::size_t i = 0; i < StateRowFields.size(); ++i) {
        if (RowFieldUnits[i].Name != StateRowFields[i].Name) return false;
    }
    return true;
}
static_assert(RowFieldUnitsInOrder(), "RowFieldUnits follows StateRowFields");

// The quantities of SolveResults 1 to 12 (index 0 unused).
inline constexpr std::array<Quantity, 13> SolveResultQuantities{{
    Quantity::Fraction,
    Quantity::Temperature,
    Quantity::Temperature,
    Quantity::Temperature,
    Quantity::Percent,
    Quantity::Fraction,
    Quantity::HumRatio,
    Quantity::HumRatio,
    Quantity::Fraction,
    Quantity::SpecVolume,
    Quantity::Enthalpy,
    Quantity::Enthalpy,
    Quantity::Entropy,
}};

// The row of a solved state with the air flow `cfm` (CFM) in the system: in I-P the worksheet's
// row (SolvedRow); in SI every field from the state's unrounded values, in the SI unit of its
// quantity, rounded to its SI places. The heat contents of the SI row (kJ/m3, kW, W) are those
// of the SI enthalpy, whose zero is dry air at 0 C; converting an I-P content would keep the
// I-P zero at 0 F. Fields whose divisor is zero (LbPerBtu, Ft3PerBtu) are 0.
StateRow RowIn(UnitSystem system, const MoistAirState& state, double cfm, bool localCfm);

// SolveResults of a solved state (SolveResultsOf) in the system, unrounded; and the worksheet's
// SolveResults (I-P) in the system.
std::array<double, 13> SolveResultsIn(UnitSystem system, const MoistAirState& state, bool localCfm);
std::array<double, 13> SolveResultsIn(UnitSystem system,
                                      const std::array<double, 13>& inchPoundResults);

// A field's or a cell's text typed in the system as the engine reads it, in I-P units: its
// leading number (as a field is read: "72F" is 72, "abc" is 0) converted, in the general number
// text; an empty text stays empty (missing), and in I-P the text stays as it is. A value beyond
// 1e308 once converted (1e308 C) is 1e308 of its sign: out of range, never 0.
std::string FieldTextInInchPound(std::string_view text, Quantity quantity, UnitSystem system);

// The other way: a field's or a cell's I-P text as the system shows it. In SI its leading
// number converted and rounded to as many places as the text has after its point, at least
// minPlaces and at most two more ("70" F with 1 is "21.1" C, "588.577964" CFM with 0 is "1000"
// m3/h); an empty text, a text that is no number, and every text in I-P stay as they are.
std::string ShownFieldText(std::string_view inchPoundText, Quantity quantity, UnitSystem system,
                           int minPlaces);

}  // namespace kaldrix::engine
