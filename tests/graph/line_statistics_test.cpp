// SPDX-License-Identifier: GPL-3.0-or-later
#include "graph/line_statistics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <vector>

namespace kaldrix::graph {
namespace {

// Values worked by hand; x of point i is i (1 to n).
struct HandSet {
    const char* name;
    std::vector<double> values;
    double mean, minimum, maximum, deviation, intercept, slope;
};

// A failing case names its set (not the bytes of its pointers).
void PrintTo(const HandSet& s, std::ostream* out) {
    *out << s.name;
}

class HandSetTest : public ::testing::TestWithParam<HandSet> {};

TEST_P(HandSetTest, StatisticsAgreeWithTheHandCalculation) {
    const HandSet& s = GetParam();
    EXPECT_NEAR(Mean(s.values), s.mean, 1e-12);
    EXPECT_EQ(Minimum(s.values), s.minimum);
    EXPECT_EQ(Maximum(s.values), s.maximum);
    EXPECT_NEAR(StandardDeviation(s.values), s.deviation, 1e-12);
    const StraightLine fit = BestFit(s.values);
    EXPECT_NEAR(fit.intercept, s.intercept, 1e-12);
    EXPECT_NEAR(fit.slope, s.slope, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Sets, HandSetTest,
    ::testing::Values(
        // Mean 5; deviations -3 -1 -1 -1 0 0 2 4, squares sum 32, / 8 = 4, sigma 2.
        // x mean 4.5, Sxx 42, Sxy 34: slope 34/42, intercept 5 - 4.5 * 34/42.
        HandSet{"Textbook", {2, 4, 4, 4, 5, 5, 7, 9}, 5, 2, 9, 2, 5 - 4.5 * 34.0 / 42, 34.0 / 42},
        // On the line y = 1 + 2x: the fit is that line; sigma sqrt((9 + 1 + 1 + 9) / 4).
        HandSet{"OnALine", {3, 5, 7, 9}, 6, 3, 9, std::sqrt(5.0), 1, 2},
        // Falling: y = 10 - x; sigma of 9, 8, 7 is sqrt(2/3).
        HandSet{"Falling", {9, 8, 7}, 8, 7, 9, std::sqrt(2.0 / 3), 10, -1},
        // One point: no spread, no slope (and no division by zero).
        HandSet{"SinglePoint", {42}, 42, 42, 42, 0, 42, 0},
        // A constant set: every line lies on the set.
        HandSet{"Constant", {70.5, 70.5, 70.5, 70.5}, 70.5, 70.5, 70.5, 0, 70.5, 0},
        // Negative values: mean -2, deviations -1 0 1.
        HandSet{"Negative", {-3, -2, -1}, -2, -3, -1, std::sqrt(2.0 / 3), -4, 1}),
    [](const ::testing::TestParamInfo<HandSet>& info) { return std::string(info.param.name); });

TEST(StatisticsLinesTest, EachBitAddsItsLinesInOrder) {
    const std::vector<double> values{2, 4, 4, 4, 5, 5, 7, 9};
    using K = StatisticsKind;
    EXPECT_TRUE(StatisticsLines(values, 0).empty());

    const auto mean = StatisticsLines(values, StatisticsMean);
    ASSERT_EQ(mean.size(), 1U);
    EXPECT_EQ(mean[0].kind, K::Mean);
    EXPECT_DOUBLE_EQ(mean[0].startY, 5);
    EXPECT_DOUBLE_EQ(mean[0].endY, 5);

    // "Standard Deviation" (value 4): the mean plus and minus one deviation, 7 and 3.
    const auto deviation = StatisticsLines(values, StatisticsStandardDeviation);
    ASSERT_EQ(deviation.size(), 2U);
    EXPECT_EQ(deviation[0].kind, K::MeanPlusDeviation);
    EXPECT_DOUBLE_EQ(deviation[0].startY, 7);
    EXPECT_EQ(deviation[1].kind, K::MeanMinusDeviation);
    EXPECT_DOUBLE_EQ(deviation[1].endY, 3);

    const auto all = StatisticsLines(values, 15);
    ASSERT_EQ(all.size(), 6U);
    const K order[] = {
        K::Mean, K::Minimum, K::Maximum, K::MeanPlusDeviation, K::MeanMinusDeviation, K::BestFit};
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(all[i].kind, order[i]);
    EXPECT_EQ(all[1].startY, 2);
    EXPECT_EQ(all[2].startY, 9);
    // The fit across the set: at x = 1 and at x = 8.
    const double slope = 34.0 / 42;
    const double intercept = 5 - 4.5 * slope;
    EXPECT_NEAR(all[5].startY, intercept + slope, 1e-12);
    EXPECT_NEAR(all[5].endY, intercept + 8 * slope, 1e-12);
}

TEST(StatisticsLinesTest, DegenerateSetsGiveFiniteLinesOrNone) {
    EXPECT_TRUE(StatisticsLines({}, 15).empty());

    for (const std::vector<double>& values : {std::vector<double>{42}, {7, 7, 7}}) {
        const auto lines = StatisticsLines(values, 15);
        ASSERT_EQ(lines.size(), 6U);
        for (const StatisticsLine& line : lines) {
            EXPECT_EQ(line.startY, values[0]);
            EXPECT_EQ(line.endY, values[0]);
        }
    }

    // Near the limits of a double: the mean of two huge values is still found; a deviation
    // that overflows is left out instead of drawn at infinity.
    const double huge = std::numeric_limits<double>::max() / 1.5;
    EXPECT_DOUBLE_EQ(Mean(std::vector<double>{huge, huge}), huge);
    const double large = std::numeric_limits<double>::max() / 4;
    const auto lines = StatisticsLines(std::vector<double>{large, -large}, 15);
    for (const StatisticsLine& line : lines) {
        EXPECT_TRUE(std::isfinite(line.startY));
        EXPECT_TRUE(std::isfinite(line.endY));
        EXPECT_NE(line.kind, StatisticsKind::MeanPlusDeviation);
    }
    EXPECT_EQ(lines.size(), 4U);  // mean, minimum, maximum, best fit
}

}  // namespace
}  // namespace kaldrix::graph
