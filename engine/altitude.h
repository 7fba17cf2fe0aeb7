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

}  // namespace kaldrix::engine
