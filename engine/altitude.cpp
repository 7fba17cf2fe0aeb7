#include "engine/altitude.h"

#include <cmath>

namespace kaldrix::engine {

namespace {

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

}  // namespace

double PressureFromInchesOfMercury(double inchesOfMercury) {
    return std::floor(inchesOfMercury * 3386.417566258);
}

std::optional<double> AltitudePressure(std::string_view item) {
    const std::string_view wanted = Trim(item);
    for (const AltitudeItem& a : AltitudeList) {
        if (Trim(a.Text) == wanted) return PressureFromInchesOfMercury(a.InchesOfMercury);
    }
    return std::nullopt;
}

}  // namespace kaldrix::engine
