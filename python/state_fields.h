// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The properties of a solved state as the Python module hands them out: one line per field of
// engine::MoistAirState, in its order. A new property of the state is one more line here; the
// results, the docstrings and the Dask columns all follow this table.

#include <array>
#include <string_view>

#include "engine/moist_air.h"

namespace kaldrix::python {

struct StateField {
    std::string_view Name;  // the key of the result
    double engine::MoistAirState::*Member;
    std::string_view Unit;  // I-P units
    std::string_view Description;
};

inline constexpr std::array<StateField, 19> StateFields{{
    {"pressure", &engine::MoistAirState::Pressure, "Pa", "barometric pressure"},
    {"dry_bulb", &engine::MoistAirState::DryBulb, "F", "dry bulb"},
    {"wet_bulb", &engine::MoistAirState::WetBulb, "F",
     "thermodynamic wet bulb (over ice below 32 F)"},
    {"dew_point", &engine::MoistAirState::DewPoint, "F", "dew point (frost point below 32 F)"},
    {"rel_humidity", &engine::MoistAirState::RelHumidity, "%", "relative humidity"},
    {"mole_frac_air", &engine::MoistAirState::MoleFracAir, "1", "mole fraction of dry air"},
    {"hum_ratio", &engine::MoistAirState::HumRatio, "lb/lb", "humidity ratio, water per dry air"},
    {"spec_humidity", &engine::MoistAirState::SpecHumidity, "lb/lb",
     "specific humidity, water per moist air"},
    {"deg_saturation", &engine::MoistAirState::DegSaturation, "1",
     "degree of saturation, W over W at saturation"},
    {"spec_volume", &engine::MoistAirState::SpecVolume, "ft3/lb", "specific volume per dry air"},
    {"density", &engine::MoistAirState::Density, "lb/ft3", "dry air per volume (1 / spec_volume)"},
    {"enthalpy", &engine::MoistAirState::Enthalpy, "BTU/lb",
     "enthalpy per dry air (dry air at 0 F is 0)"},
    {"dry_air_enthalpy", &engine::MoistAirState::DryAirEnthalpy, "BTU/lb",
     "enthalpy of the dry air alone at this dry bulb"},
    {"entropy", &engine::MoistAirState::Entropy, "BTU/(lb F)", "entropy per dry air"},
    {"grains", &engine::MoistAirState::Grains, "gr/lb", "grains of water per dry air"},
    {"cv", &engine::MoistAirState::Cv, "BTU/(lb F)", "specific heat at constant volume"},
    {"cp", &engine::MoistAirState::Cp, "BTU/(lb F)", "specific heat at constant pressure"},
    {"sound_speed", &engine::MoistAirState::SoundSpeed, "ft/s", "velocity of sound"},
    {"molar_enthalpy", &engine::MoistAirState::MolarEnthalpy, "J/mol",
     "the engine's own enthalpy, per mole of moist air"},
}};

// A property added to the state and not to the table stops the build here.
static_assert(sizeof(engine::MoistAirState) == StateFields.size() * sizeof(double),
              "every property of MoistAirState has its line in StateFields");

}  // namespace kaldrix::python
