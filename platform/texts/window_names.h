// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The names the program's windows go by, and their numbered captions: a window's caption is
// its caption prefix (a blank, the name, " : "), its number and a blank (" Calculator : 1 ").
// The buttons that open a window, its title picture and the texts that name it use the name.
// Standard C++ only.

#include <string_view>

namespace kaldrix::platform {

inline constexpr char CalculatorName[] = "Calculator";
inline constexpr char GridGraphName[] = "Grid & Graph";

inline constexpr char CalculatorCaptionPrefix[] = " Calculator : ";
inline constexpr char GridGraphCaptionPrefix[] = " Grid & Graph : ";

// A caption prefix is its name between a blank and " : ".
constexpr bool IsCaptionPrefix(std::string_view prefix, std::string_view name) {
    return prefix.size() == name.size() + 4 && prefix.substr(0, 1) == " " &&
           prefix.substr(1, name.size()) == name && prefix.substr(name.size() + 1) == " : ";
}
static_assert(IsCaptionPrefix(CalculatorCaptionPrefix, CalculatorName));
static_assert(IsCaptionPrefix(GridGraphCaptionPrefix, GridGraphName));

}  // namespace kaldrix::platform
