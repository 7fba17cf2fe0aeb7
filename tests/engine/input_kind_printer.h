// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// An input kind in a test's messages by its solve mode ("4"), none as "none".

#include <optional>
#include <ostream>

#include "engine/moist_air.h"

namespace kaldrix::engine {

inline std::ostream& operator<<(std::ostream& out, InputKind kind) {
    return out << ModeNumber(kind);
}

inline std::ostream& operator<<(std::ostream& out, const std::optional<InputKind>& kind) {
    return kind ? out << *kind : out << "none";
}

}  // namespace kaldrix::engine
