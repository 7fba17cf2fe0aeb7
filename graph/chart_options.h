// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the chart reads of the program's settings, and the colour schemes the preferences offer.

#include <array>
#include <optional>
#include <string_view>

#include "platform/chart_settings.h"

namespace kaldrix::graph {

// The chart settings, as the program's settings hold them (program.settings->Chart); every
// colour is a Palette16 index.
using ChartOptions = platform::ChartSettings;

// A complete colour scheme, chosen by its background.
struct ColourScheme {
    int Swatch;             // the swatch's index in the preferences: 0, 2, 4, 6, 7, 8, 11, 15
    int SwatchColour;       // the palette colour the swatch is painted in
    std::string_view Name;  // the swatch colour's name, for the command line
    int ChartBackColour;
    int RhColourOdd;
    int RhColourEven;
    std::array<int, 6> StateColours;
    int ChartTextColour;  // 15 "White" or 0 "Black"
    int ChartLineColour;
};

inline constexpr std::array<ColourScheme, 8> ColourSchemes{{
    {0, 0, "black", 0, 6, 8, {{10, 11, 12, 13, 14, 15}}, 15, 7},
    {2, 2, "green", 2, 5, 4, {{9, 11, 12, 13, 14, 15}}, 0, 0},
    {4, 4, "maroon", 4, 6, 8, {{10, 11, 12, 13, 14, 15}}, 0, 0},
    {6, 6, "olive", 6, 2, 3, {{0, 1, 9, 12, 13, 5}}, 15, 7},
    {7, 7, "silver", 7, 6, 8, {{10, 11, 12, 13, 14, 15}}, 0, 0},
    {8, 8, "grey", 8, 1, 0, {{10, 11, 12, 13, 14, 15}}, 0, 7},
    {11, 3, "teal", 3, 1, 0, {{0, 4, 5, 9, 12, 13}}, 0, 7},
    {15, 15, "white", 15, 6, 8, {{0, 1, 9, 12, 13, 5}}, 0, 7},
}};

// The scheme a black-and-white print sets (and leaves set afterwards).
inline constexpr ColourScheme BlackAndWhiteScheme{
    15, 15, "black and white", 15, 6, 8, {{0, 0, 0, 0, 0, 0}}, 0, 7};

// The scheme of a swatch index, or of a name; nothing for any other.
std::optional<ColourScheme> SchemeOfSwatch(int swatch);
std::optional<ColourScheme> SchemeNamed(std::string_view name);

// Sets the scheme's colours; the other settings stay.
void ApplyColourScheme(const ColourScheme& scheme, ChartOptions& options);

}  // namespace kaldrix::graph
