// SPDX-License-Identifier: GPL-3.0-or-later
#include "python/state_fields.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <limits>
#include <map>

namespace kaldrix::python {

namespace {

// DryBulb -> dry_bulb, MoleFracAir -> mole_frac_air, Cv -> cv.
std::string PythonName(std::string_view name) {
    std::string text;
    for (char c : name) {
        // The ctype calls are defined only for values an unsigned char can hold (or EOF), so a
        // char that may be negative is converted first.
        const auto u = static_cast<unsigned char>(c);
        // The test on text keeps the first capital from giving a leading underscore. Every later
        // capital gets one, so two in a row are split: AB would become a_b.
        if (std::isupper(u) && !text.empty()) text += '_';
        text += static_cast<char>(std::tolower(u));
    }
    return text;
}

// The words of a property in the docstrings; one that has none here shows its name's words.
const std::map<std::string_view, std::string_view> Descriptions = {
    {"Pressure", "barometric pressure, as given"},
    {"WetBulb", "thermodynamic wet bulb (over ice below freezing)"},
    {"DewPoint", "dew point (the frost point below freezing)"},
    {"MoleFracAir", "mole fraction of dry air"},
    {"HumRatio", "humidity ratio, water per dry air"},
    {"SpecHumidity", "specific humidity, water per moist air"},
    {"DegSaturation", "degree of saturation, W over W_s (NaN above boiling)"},
    {"SpecVolume", "specific volume per dry air"},
    {"Density", "dry air per volume (1 / spec_volume)"},
    {"RelHumidity", "relative humidity"},
    {"Enthalpy", "enthalpy per dry air (zero: dry air at 0 F; SI: at 0 C)"},
    {"DryAirEnthalpy", "enthalpy of the dry air alone at this dry bulb"},
    {"Entropy", "entropy per dry air"},
    {"Grains", "moisture content, water per dry air"},
    {"Cv", "specific heat at constant volume"},
    {"Cp", "specific heat at constant pressure"},
    {"SoundSpeed", "velocity of sound"},
    {"MolarEnthalpy", "the engine's own enthalpy, per mole of moist air"},
    {"VapourPressure", "partial pressure of the water vapour"},
    {"SatPressure", "saturation pressure of water at the dry bulb"},
    {"SatHumRatio", "W_s, W of saturated air at the dry bulb (NaN above boiling)"},
    {"AbsHumidity", "water per volume of moist air"},
};

// The properties that need saturated air at the dry bulb.
constexpr double engine::MoistAirState::*NeedSaturation[] = {
    &engine::MoistAirState::DegSaturation,
    &engine::MoistAirState::SatHumRatio,
};

}  // namespace

// The list is built on the first call and the same one is returned from then on, so references to
// its entries stay good. Each entry points into the engine's table instead of copying the line.
const std::vector<StateField>& StateFields() {
    static const std::vector<StateField> fields = [] {
        std::vector<StateField> f;
        for (const engine::StateProperty& p : engine::StateProperties) {
            const std::string name = PythonName(p.Name);
            const auto words = Descriptions.find(p.Name);
            // The lookup goes by the engine's spelling, not Python's: a key written dry_bulb would
            // never match. Without an entry the Python name serves, its underscores turned to
            // spaces below, as in "mole frac air".
            std::string text = words != Descriptions.end() ? std::string(words->second) : name;
            if (words == Descriptions.end()) {
                for (char& c : text) c = c == '_' ? ' ' : c;
            }
            f.push_back({name, &p, text});
        }
        return f;
    }();
    return fields;
}

// Pressure is settled first and read straight from the state, so the unit system has no effect on
// it.
double ResultValue(const StateField& field, const engine::MoistAirState& state,
                   engine::UnitSystem system) {
    if (field.Property->Of == engine::Quantity::BarometricPressure) {
        return state.*field.Property->Member;
    }
    // Properties are told apart by their member pointer. A new one that depends on saturated air
    // must be added to NeedSaturation too, or it goes on to ShownValue even where saturation does
    // not exist.
    if (!state.SaturationExists &&
        std::ranges::find(NeedSaturation, field.Property->Member) != std::end(NeedSaturation)) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    return engine::ShownValue(*field.Property, state, system);
}

// The pressure exception must match the one in ResultValue, or the number and its unit would
// disagree.
std::string_view ResultUnit(const StateField& field, engine::UnitSystem system) {
    if (field.Property->Of == engine::Quantity::BarometricPressure) return "Pa";
    return engine::UnitOf(field.Property->Of, system).Symbol;
}

}  // namespace kaldrix::python
