// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The colour most of an image's pixels have: a chart's background.

#include <QImage>

#include <algorithm>
#include <map>

namespace kaldrix::graph::testing {

inline QRgb CommonestColour(const QImage& image) {
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y)];
    return std::max_element(counts.begin(), counts.end(),
                            [](const auto& a, const auto& b) { return a.second < b.second; })
        ->first;
}

}  // namespace kaldrix::graph::testing
