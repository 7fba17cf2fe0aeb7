// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The statistics lines of one data set of the line graph. A set's points are plotted at x = 1,
// 2, ..., n (the grid's row numbers). Plain standard C++; every function is defined for any
// number of values, including none and one.

#include <span>
#include <vector>

namespace kaldrix::graph {

// The arithmetic mean; 0 for no values.
double Mean(std::span<const double> values);
// The smallest and the largest value; 0 for no values.
double Minimum(std::span<const double> values);
double Maximum(std::span<const double> values);
// The population standard deviation (divided by n, not n - 1): the spread of the plotted
// points themselves, not an estimate for a larger population. 0 for fewer than two values.
double StandardDeviation(std::span<const double> values);

// A straight line y = intercept + slope x.
struct StraightLine {
    double intercept = 0;
    double slope = 0;
    double At(double x) const { return intercept + slope * x; }
};

// The least-squares line through the points (i, values[i - 1]), i = 1..n. A single point (no
// spread in x) gives the horizontal line through it; no values give y = 0.
StraightLine BestFit(std::span<const double> values);

// The bits of the graph's statistics value.
inline constexpr int StatisticsMean = 1;
inline constexpr int StatisticsMinMax = 2;
inline constexpr int StatisticsStandardDeviation = 4;
inline constexpr int StatisticsBestFit = 8;

enum class StatisticsKind {
    Mean,
    Minimum,
    Maximum,
    MeanPlusDeviation,
    MeanMinusDeviation,
    BestFit
};

// One statistics line, drawn across the set from x = 1 to x = n.
struct StatisticsLine {
    StatisticsKind kind;
    double startY;  // at x = 1
    double endY;    // at x = n
};

// The lines the statistics value asks for, in the order mean, minimum, maximum, mean + one
// standard deviation, mean - one standard deviation, best fit. A set without values has none;
// a line whose value is not finite (values near the limits of a double) is left out.
std::vector<StatisticsLine> StatisticsLines(std::span<const double> values, int statistics);

}  // namespace kaldrix::graph
