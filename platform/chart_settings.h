// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The psychrometric chart's settings, which the chart reads at every drawing. Every colour is a
// palette index (0 to 15, graph/palette16.h). The values are the program's start-up values: the
// colour scheme of background 0, the RH and wet-bulb lines, the text block, ticks and process
// lines; no enthalpy or volume lines, automatic ranges, no shaded zone. Temperatures are in F
// and moisture in grains per lb of dry air, whatever units the chart shows.

#include <array>
#include <optional>

namespace kaldrix::platform {

// One axis of the chart: automatic (covering the states shown) or fixed from/to.
struct ChartAxisRange {
    bool Fixed = false;
    double From = 0;
    double To = 0;

    bool operator==(const ChartAxisRange&) const = default;
};

// The shaded zone (a comfort zone, a data hall's envelope): the states between two dry bulbs
// and, where given, between two relative humidities and two humidity ratios.
struct ChartZone {
    bool Show = false;
    double DbFrom = 68;
    double DbTo = 79;
    std::optional<double> RhFrom = 30;  // per cent
    std::optional<double> RhTo = 60;
    std::optional<double> GrainsFrom;
    std::optional<double> GrainsTo;

    bool operator==(const ChartZone&) const = default;
};

struct ChartSettings {
    int ChartBackColour = 0;
    int ChartTextColour = 15;
    int ChartLineColour = 7;
    int RhColourOdd = 6;   // the 10, 30, 50, 70 and 90 % lines, and the enthalpy lines
    int RhColourEven = 8;  // the 20, 40, 60 and 80 % lines, the wet-bulb and volume lines
    std::array<int, 6> StateColours{{10, 11, 12, 13, 14, 15}};  // states 1 to 6
    bool ChartShowRh = true;
    bool ChartShowWb = true;
    bool ChartShowText = true;
    bool ChartProcessLines = true;
    bool ChartTicks = true;       // false: long lines across the chart
    bool ChartLargeMode = false;  // the chart fills its window ("L")
    bool ChartShowEnthalpy = false;
    bool ChartShowVolume = false;
    // Automatic until fixed; the ends a user starts from when fixing one.
    ChartAxisRange DryBulbRange{false, 30, 110};  // F
    ChartAxisRange GrainsRange{false, 0, 200};    // grains per lb of dry air
    ChartZone Zone;

    bool operator==(const ChartSettings&) const = default;
};

}  // namespace kaldrix::platform
