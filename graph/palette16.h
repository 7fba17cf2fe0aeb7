// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The 16-colour palette that every colour setting of the chart and the line graph indexes.

#include <QColor>

#include <array>
#include <optional>

namespace kaldrix::graph {

inline constexpr int PaletteSize = 16;

inline constexpr std::array<QRgb, PaletteSize> Palette16{{
    qRgb(0, 0, 0),        // 0 black
    qRgb(0, 0, 128),      // 1 dark blue
    qRgb(0, 128, 0),      // 2 dark green
    qRgb(0, 128, 128),    // 3 teal
    qRgb(128, 0, 0),      // 4 dark red
    qRgb(128, 0, 128),    // 5 purple
    qRgb(128, 128, 0),    // 6 olive
    qRgb(192, 192, 192),  // 7 light grey
    qRgb(128, 128, 128),  // 8 grey
    qRgb(0, 0, 255),      // 9 blue
    qRgb(0, 255, 0),      // 10 green
    qRgb(0, 255, 255),    // 11 cyan
    qRgb(255, 0, 0),      // 12 red
    qRgb(255, 0, 255),    // 13 magenta
    qRgb(255, 255, 0),    // 14 yellow
    qRgb(255, 255, 255),  // 15 white
}};

// The palette colour of an index; nothing outside 0 to 15.
inline std::optional<QColor> PaletteColour(int index) {
    if (index < 0 || index >= PaletteSize) return std::nullopt;
    return QColor(Palette16[static_cast<std::size_t>(index)]);
}

}  // namespace kaldrix::graph
