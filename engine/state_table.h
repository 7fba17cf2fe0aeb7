// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace kaldrix::engine {

// Slot numbers of the shared state table.
inline constexpr int StateCount = 12;  // rows 0 to 11
inline constexpr int ScratchState = 7;

// One solved state in English units. A solve writes every field except Cfm and
// ProcessResult, which callers write.
struct StateRow {
    double DryBulb = 0;
    double WetBulb = 0;
    double DewPoint = 0;
    double RelHumidity = 0;
    double MoleFracAir = 0;
    double HumRatio = 0;
    double HumRatioRaw = 0;
    double SpecHumidity = 0;
    double DegSaturation = 0;
    double SpecVolume = 0;
    double Density = 0;
    double FlowSpecVolumeRaw = 0;
    double FlowSpecVolume = 0;
    double FlowDensity = 0;
    double EnthalpyRaw = 0;
    double Enthalpy = 0;
    double Grains = 0;
    double Entropy = 0;
    double Cfm = 0;
    double DryLbPerMin = 0;
    double DryLbPerHour = 0;
    double Cfh = 0;
    double BtuPerFt3 = 0;
    double BtuPerMin = 0;
    double BtuPerHour = 0;
    double BtuPerHourRaw = 0;
    double Tons = 0;
    double LbPerBtu = 0;
    double Ft3PerBtu = 0;
    double MoistLbPerMin = 0;
    double MoistLbPerHour = 0;
    double Cv = 0;
    double Cp = 0;
    double SoundSpeed = 0;
    double VapourPressure = 0;  // psia
    double SatPressure = 0;     // psia, at the dry bulb
    double SatHumRatio = 0;     // lb/lb, at the dry bulb (0 where SaturationExists is false)
    double AbsHumidity = 0;     // grains per ft3 of moist air
    double ProcessResult = 0;
    // "Empty" markers: a value that reads as 0 but tests as never set.
    bool TonsEmpty = true;    // cleared states set Tons to empty
    bool EverSolved = false;  // a solve has written this row since start-up
    // Saturated air exists at the dry bulb (false above the boiling point at the pressure, where
    // DegSaturation and SatHumRatio are 0 and shown as not applicable).
    bool SaturationExists = true;
    // The wet bulb given (F) when it was the root over liquid water of a state whose wet bulb is
    // the one over ice (MoistAirState::LiquidWetBulb).
    std::optional<double> LiquidWetBulb{};

    bool operator==(const StateRow&) const = default;
};

// The number fields of a row under their own names, in the order above: everything a solved row
// shows (Cfm included). ProcessResult, the air processes' own value, is not among them.
struct StateRowField {
    std::string_view Name;
    double StateRow::*Member;
};
inline constexpr std::array<StateRowField, 38> StateRowFields{{
    {"DryBulb", &StateRow::DryBulb},
    {"WetBulb", &StateRow::WetBulb},
    {"DewPoint", &StateRow::DewPoint},
    {"RelHumidity", &StateRow::RelHumidity},
    {"MoleFracAir", &StateRow::MoleFracAir},
    {"HumRatio", &StateRow::HumRatio},
    {"HumRatioRaw", &StateRow::HumRatioRaw},
    {"SpecHumidity", &StateRow::SpecHumidity},
    {"DegSaturation", &StateRow::DegSaturation},
    {"SpecVolume", &StateRow::SpecVolume},
    {"Density", &StateRow::Density},
    {"FlowSpecVolumeRaw", &StateRow::FlowSpecVolumeRaw},
    {"FlowSpecVolume", &StateRow::FlowSpecVolume},
    {"FlowDensity", &StateRow::FlowDensity},
    {"EnthalpyRaw", &StateRow::EnthalpyRaw},
    {"Enthalpy", &StateRow::Enthalpy},
    {"Grains", &StateRow::Grains},
    {"Entropy", &StateRow::Entropy},
    {"Cfm", &StateRow::Cfm},
    {"DryLbPerMin", &StateRow::DryLbPerMin},
    {"DryLbPerHour", &StateRow::DryLbPerHour},
    {"Cfh", &StateRow::Cfh},
    {"BtuPerFt3", &StateRow::BtuPerFt3},
    {"BtuPerMin", &StateRow::BtuPerMin},
    {"BtuPerHour", &StateRow::BtuPerHour},
    {"BtuPerHourRaw", &StateRow::BtuPerHourRaw},
    {"Tons", &StateRow::Tons},
    {"LbPerBtu", &StateRow::LbPerBtu},
    {"Ft3PerBtu", &StateRow::Ft3PerBtu},
    {"MoistLbPerMin", &StateRow::MoistLbPerMin},
    {"MoistLbPerHour", &StateRow::MoistLbPerHour},
    {"Cv", &StateRow::Cv},
    {"Cp", &StateRow::Cp},
    {"SoundSpeed", &StateRow::SoundSpeed},
    {"VapourPressure", &StateRow::VapourPressure},
    {"SatPressure", &StateRow::SatPressure},
    {"SatHumRatio", &StateRow::SatHumRatio},
    {"AbsHumidity", &StateRow::AbsHumidity},
}};

}  // namespace kaldrix::engine
