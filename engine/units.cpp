// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/units.h"

#include <cctype>

namespace kaldrix::engine {

namespace {

// Gives the unit systems their display names and finds a system from a typed name, comparing
// letters without regard to case.
bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The cast matters because tolower is undefined for negative char values.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string_view UnitSystemName(UnitSystem system) {
    return system == UnitSystem::Si ? "SI" : "I-P";
}

std::optional<UnitSystem> UnitSystemNamed(std::string_view name) {
    if (SameLetters(name, "I-P") || SameLetters(name, "ip")) return UnitSystem::InchPound;
    // The whole text must match, so "SI " with a blank gives nothing.
    if (SameLetters(name, "SI")) return UnitSystem::Si;
    return std::nullopt;
}

}  // namespace kaldrix::engine
