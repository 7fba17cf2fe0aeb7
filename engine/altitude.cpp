// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/altitude.h"

#include <cctype>
#include <cmath>
#include <string>

#include "engine/moist_air.h"
#include "engine/number_text.h"
#include "engine/units.h"

namespace kaldrix::engine {

double PressureFromInchesOfMercury(double inchesOfMercury) {
    return std::floor(inchesOfMercury * PascalsPerInchOfMercury);
}

std::optional<double> AltitudePressure(std::string_view item) {
    const std::string_view wanted = TrimBlanks(item);
    for (const AltitudeItem& a : AltitudeList) {
        if (TrimBlanks(a.Text) == wanted) return PressureFromInchesOfMercury(a.InchesOfMercury);
    }
    return std::nullopt;
}

namespace {

// US Standard Atmosphere 1976: g0 M / R* per lapse rate, the layers' base elevations (m),
// temperatures (K) and lapse rates (K/m).
constexpr double GravityMolarMassOverR = 9.80665 * 0.0289644 / 8.31432;  // K/m
constexpr double SeaLevelPressure = 101325;
struct Layer {
    double base;
    double temperature;
    double lapse;
};
constexpr Layer Layers[] = {{0, 288.15, -0.0065}, {11000, 216.65, 0}, {20000, 216.65, 0.001}};

// The pressure at h within the layer, from the pressure at its base.
double PressureInLayer(const Layer& layer, double basePressure, double h) {
    const double dh = h - layer.base;
    if (layer.lapse == 0) {
        return basePressure * std::exp(-GravityMolarMassOverR * dh / layer.temperature);
    }
    const double T = layer.temperature + layer.lapse * dh;
    return basePressure * std::pow(T / layer.temperature, -GravityMolarMassOverR / layer.lapse);
}

// The elevation of p within the layer, from the pressure at its base.
double ElevationInLayer(const Layer& layer, double basePressure, double p) {
    if (layer.lapse == 0) {
        return layer.base - layer.temperature * std::log(p / basePressure) / GravityMolarMassOverR;
    }
    const double T =
        layer.temperature * std::pow(p / basePressure, -layer.lapse / GravityMolarMassOverR);
    return layer.base + (T - layer.temperature) / layer.lapse;
}

// The pressure at the base of each layer.
struct LayerBases {
    double pressure[std::size(Layers)];
};
LayerBases BasePressures() {
    LayerBases b{};
    b.pressure[0] = SeaLevelPressure;
    for (std::size_t i = 1; i < std::size(Layers); ++i) {
        b.pressure[i] = PressureInLayer(Layers[i - 1], b.pressure[i - 1], Layers[i].base);
    }
    return b;
}

const LayerBases& Bases() {
    static const LayerBases bases = BasePressures();
    return bases;
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

}  // namespace

double StandardAtmospherePressure(double metres) {
    std::size_t i = std::size(Layers) - 1;
    while (i > 0 && metres < Layers[i].base) --i;
    return PressureInLayer(Layers[i], Bases().pressure[i], metres);
}

double StandardAtmosphereElevation(double pascals) {
    std::size_t i = std::size(Layers) - 1;
    while (i > 0 && pascals > Bases().pressure[i]) --i;
    return ElevationInLayer(Layers[i], Bases().pressure[i], pascals);
}

double LowestElevation() {
    return StandardAtmosphereElevation(HighestPressure);
}

double HighestElevation() {
    return StandardAtmosphereElevation(LowestPressure);
}

TypedPressure ReadTypedPressure(std::string_view text) {
    TypedPressure typed;
    text = TrimBlanks(text);
    // The unit: the letters at the end of the text.
    std::size_t unitStart = text.size();
    while (unitStart > 0 && std::isalpha(static_cast<unsigned char>(text[unitStart - 1]))) {
        --unitStart;
    }
    const std::optional<double> number = ParseWholeNumber(text.substr(0, unitStart));
    if (!number) return typed;
    const std::string unit = Lower(text.substr(unitStart));
    if (unit.empty()) {
        typed.Result = TypedPressure::Status::NoUnit;
        return typed;
    }
    if (unit == "m" || unit == "ft") {
        typed.Elevation = true;
        typed.Metres = unit == "m" ? *number : *number * MetresPerFoot;
        typed.Pressure = StandardAtmospherePressure(typed.Metres);
    } else if (unit == "inhg") {
        typed.Pressure = ToBase(Quantity::BarometricPressure, UnitSystem::InchPound, *number);
    } else if (unit == "psia" || unit == "psi") {
        typed.Pressure = ToBase(Quantity::VapourPressure, UnitSystem::InchPound, *number);
    } else if (unit == "kpa") {
        typed.Pressure = ToBase(Quantity::BarometricPressure, UnitSystem::Si, *number);
    } else if (unit == "pa") {
        typed.Pressure = *number;
    } else {
        typed.Result = TypedPressure::Status::UnknownUnit;
        return typed;
    }
    typed.Result = std::isfinite(typed.Pressure) && typed.Pressure >= LowestPressure &&
                           typed.Pressure <= HighestPressure
                       ? TypedPressure::Status::Ok
                       : TypedPressure::Status::OutOfRange;
    return typed;
}

}  // namespace kaldrix::engine
