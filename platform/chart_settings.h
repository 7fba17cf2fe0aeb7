// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The psychrometric chart's settings, which the chart reads at every drawing. Every colour is a
// palette index (0 to 15, graph/palette16.h). The values are the program's start-up values: the
// colour scheme of background 0, every line family, ticks and process lines.

#include <array>

namespace kaldrix::platform {

struct ChartSettings {
    int ChartBackColour = 0;
    int ChartTextColour = 15;
    int ChartLineColour = 7;
    int RhColourOdd = 6;   // the 10, 30, 50, 70 and 90 % lines
    int RhColourEven = 8;  // the 20, 40, 60 and 80 % lines and the wet-bulb lines
    std::array<int, 6> StateColours{{10, 11, 12, 13, 14, 15}};  // states 1 to 6
    bool ChartShowRh = true;
    bool ChartShowWb = true;
    bool ChartShowText = true;
    bool ChartProcessLines = true;
    bool ChartTicks = true;       // false: long lines across the chart
    bool ChartLargeMode = false;  // the chart fills its window ("L")

    bool operator==(const ChartSettings&) const = default;
};

}  // namespace kaldrix::platform
