// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/altitude.h"

#include <cmath>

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

}  // namespace kaldrix::engine
