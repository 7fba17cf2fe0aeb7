// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace kaldrix::engine {

// One item of the altitude list: its text (blanks included, as the list shows it) and the
// barometric pressure of that altitude in inches of mercury.
struct AltitudeItem {
    std::string_view Text;
    double InchesOfMercury;
};

inline constexpr std::array<AltitudeItem, 20> AltitudeList{{
    {"-1,000 ft ", 31.02}, {"  -500 ft ", 30.47}, {"sea level ", 29.921}, {"   500 ft ", 29.38},
    {" 1,000 ft ", 28.86}, {" 2,000 ft ", 27.82}, {" 3,000 ft ", 26.82},  {" 4,000 ft ", 25.82},
    {" 5,000 ft ", 24.9},  {" 6,000 ft ", 23.98}, {" 7,000 ft ", 23.09},  {" 8,000 ft ", 22.22},
    {" 9,000 ft ", 21.39}, {"10,000 ft ", 20.58}, {"15,000 ft ", 16.89},  {"20,000 ft ", 13.76},
    {"30,000 ft ", 8.9},   {"40,000 ft ", 5.56},  {"50,000 ft ", 3.44},   {"60,000 ft ", 2.14},
}};

// The pressure an altitude item sets: whole pascals, floor(inHg x 3386.417566258), computed
// each time (29.921 inHg gives exactly 101325).
double PressureFromInchesOfMercury(double inchesOfMercury);

// The pressure of the item whose text, with leading and trailing blanks trimmed, equals the
// trimmed text given; nullopt when there is none.
std::optional<double> AltitudePressure(std::string_view item);

// The standard atmosphere of the altitude list: the US Standard Atmosphere 1976 (the ICAO
// standard atmosphere), whose troposphere is ASHRAE's p = 101.325 (1 - 2.25577e-5 Z)^5.2559 kPa.
// Layers by geopotential elevation: from sea level (101325 Pa, 288.15 K) the temperature falls
// 6.5 K/km to 11 km, stays at 216.65 K to 20 km, rises 1 K/km above; below sea level the first
// layer goes on. The list's items up to 30,000 ft are its pressures to their printed digits
// (from 40,000 ft the items lie 0.4 to 1 % above it). Pressure in Pa at an elevation in m, and
// the elevation of a pressure.
double StandardAtmospherePressure(double metres);
double StandardAtmosphereElevation(double pascals);

// The elevations the engine is tested at: those of its pressures, HighestPressure (about
// -6,100 m) to LowestPressure (about 20,600 m).
double LowestElevation();
double HighestElevation();

// A barometric pressure typed as a number and its unit: an elevation ("1600 m", "5,280 ft"),
// converted with the standard atmosphere, or a pressure ("29.92 inHg", "14.7 psia", "14.7 psi",
// "101.325 kPa", "101325 Pa"). Blanks around and between are allowed; the units match without
// regard to case.
struct TypedPressure {
    enum class Status {
        Ok,
        NoNumber,     // the text does not start with a number (or the number is too large)
        NoUnit,       // a number without a unit
        UnknownUnit,  // a unit other than those above
        OutOfRange,   // an elevation or pressure beyond the engine's tested range
    };
    Status Result = Status::NoNumber;
    double Pressure = 0;     // Pa (also when out of range)
    bool Elevation = false;  // typed as an elevation
    double Metres = 0;       // the elevation typed, when Elevation
};
TypedPressure ReadTypedPressure(std::string_view text);

}  // namespace kaldrix::engine
