// SPDX-License-Identifier: GPL-3.0-or-later
#include "graph/chart_options.h"

namespace kaldrix::graph {

// Matches Swatch, not SwatchColour: 11 gives teal, which is painted in colour 3, while 3 itself
// gives nothing.
std::optional<ColourScheme> SchemeOfSwatch(int swatch) {
    for (const auto& scheme : ColourSchemes)
        if (scheme.Swatch == swatch) return scheme;
    return std::nullopt;
}

// The match is exact and case-sensitive; "black and white" is not in the table, so it finds
// nothing.
std::optional<ColourScheme> SchemeNamed(std::string_view name) {
    for (const auto& scheme : ColourSchemes)
        if (scheme.Name == name) return scheme;
    return std::nullopt;
}

// Swatch, SwatchColour and Name are not carried into the options.
void ApplyColourScheme(const ColourScheme& scheme, ChartOptions& options) {
    options.ChartBackColour = scheme.ChartBackColour;
    options.RhColourOdd = scheme.RhColourOdd;
    options.RhColourEven = scheme.RhColourEven;
    options.StateColours = scheme.StateColours;
    options.ChartTextColour = scheme.ChartTextColour;
    options.ChartLineColour = scheme.ChartLineColour;
}

}  // namespace kaldrix::graph
