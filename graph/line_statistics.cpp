// SPDX-License-Identifier: GPL-3.0-or-later
#include "graph/line_statistics.h"

#include <algorithm>
#include <cmath>

namespace kaldrix::graph {

// Turns one data set into the level and sloped lines drawn over its graph. StatisticsLines is the
// entry: it computes the mean once, asks the other functions for what the bits of `statistics`
// request, and drops lines that came out infinite or NaN. The functions share no state, but
// StandardDeviation and BestFit build on Mean, so its care with very large values carries into
// them.
double Mean(std::span<const double> values) {
    if (values.empty()) return 0;
    const double n = static_cast<double>(values.size());
    double sum = 0;
    for (double v : values) sum += v;
    if (std::isfinite(sum)) return sum / n;
    // Values near the limits of a double: summing their shares does not overflow.
    double mean = 0;
    // 1e308 and 1.5e308 add up to infinity, but 0.5e308 + 0.75e308 gives their mean, 1.25e308.
    for (double v : values) mean += v / n;
    return mean;
}

double Minimum(std::span<const double> values) {
    // min_element returns end() for an empty range, which must not be dereferenced.
    return values.empty() ? 0 : *std::min_element(values.begin(), values.end());
}

double Maximum(std::span<const double> values) {
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

double StandardDeviation(std::span<const double> values) {
    if (values.size() < 2) return 0;
    // Two passes: the deviations from the mean, not sum(x^2) - n mean^2, which cancels badly for
    // values with a small spread around a large mean (dry bulbs around 70 F).
    const double mean = Mean(values);
    const double n = static_cast<double>(values.size());
    double variance = 0;
    for (double v : values) variance += (v - mean) * (v - mean) / n;
    return std::sqrt(variance);
}

StraightLine BestFit(std::span<const double> values) {
    const double n = static_cast<double>(values.size());
    const double meanY = Mean(values);
    // One value would leave sxx at 0 and make the slope 0 / 0.
    if (values.size() < 2) return {meanY, 0};
    // The mean of 1..n. For {2, 4, 9}: meanX 2, meanY 5, sxx 2, sxy 7, so the slope is 3.5 and the
    // intercept -2.
    const double meanX = (n + 1) / 2;
    double sxx = 0;
    double sxy = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const double dx = static_cast<double>(i + 1) - meanX;
        sxx += dx * dx;
        sxy += dx * (values[i] - meanY);
    }
    const double slope = sxy / sxx;  // sxx > 0 for two or more points
    return {meanY - slope * meanX, slope};
}

std::vector<StatisticsLine> StatisticsLines(std::span<const double> values, int statistics) {
    std::vector<StatisticsLine> lines;
    // Without this, Mean's 0 for no values would become a line at y = 0.
    if (values.empty()) return lines;
    auto level = [&lines](StatisticsKind kind, double y) { lines.push_back({kind, y, y}); };
    const double mean = Mean(values);
    if (statistics & StatisticsMean) level(StatisticsKind::Mean, mean);
    if (statistics & StatisticsMinMax) {
        level(StatisticsKind::Minimum, Minimum(values));
        level(StatisticsKind::Maximum, Maximum(values));
    }
    if (statistics & StatisticsStandardDeviation) {
        const double deviation = StandardDeviation(values);
        level(StatisticsKind::MeanPlusDeviation, mean + deviation);
        level(StatisticsKind::MeanMinusDeviation, mean - deviation);
    }
    if (statistics & StatisticsBestFit) {
        const StraightLine fit = BestFit(values);
        lines.push_back(
            {StatisticsKind::BestFit, fit.At(1), fit.At(static_cast<double>(values.size()))});
    }
    std::erase_if(lines, [](const StatisticsLine& line) {
        return !std::isfinite(line.startY) || !std::isfinite(line.endY);
    });
    return lines;
}

}  // namespace kaldrix::graph
