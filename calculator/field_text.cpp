// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculator/field_text.h"

#include <cmath>

namespace kaldrix::calculator {

std::optional<int> StateNumberFromText(const QString& text) {
    const double x = FieldNumber(text);
    // Far beyond any state number, but well inside int: such values still fail every range test.
    constexpr double limit = 1e6;
    if (std::floor(x) != x || std::fabs(x) > limit) return std::nullopt;
    return static_cast<int>(x);
}

}  // namespace kaldrix::calculator
