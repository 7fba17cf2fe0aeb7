// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cmath>

namespace kaldrix::engine {

// Half-up rounding towards plus infinity, also for negative values:
// 0.25 -> 0.3 and -0.25 -> -0.2 at one place. Not std::round (halves away from zero).
inline double RoundTo(double x, int places) {
    const double scale = std::pow(10.0, places);
    return std::floor(x * scale + 0.5) / scale;
}

// "Cut to a whole number".
inline double Floor(double x) {
    return std::floor(x);
}

// Half to even, for table indices (the default floating-point rounding mode).
inline double RoundHalfEven(double x) {
    return std::nearbyint(x);
}

}  // namespace kaldrix::engine
