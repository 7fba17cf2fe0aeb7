#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <initializer_list>
#include <limits>

#include "graph/chart_options.h"
#include "graph/chart_tables.h"

namespace kaldrix::graph {
namespace {

const ChartTables& Tables() {
    return ChartTables::Standard();
}

// The published rows of the standard chart: grains of air at RH 10 % ... 100 %, 101325 Pa.
TEST(ChartTables, DbGrainsTellingRows) {
    struct Row {
        int t;
        std::array<double, 10> grains;
    };
    const Row rows[] = {
        {-50, {0.0291, 0.0583, 0.0874, 0.1166, 0.1457, 0.1749, 0.2041, 0.2332, 0.2624, 0.2915}},
        {0, {0.5506, 1.1013, 1.6522, 2.2032, 2.7543, 3.3056, 3.857, 4.4086, 4.9603, 5.5121}},
        {32,
         {2.6385, 5.2801, 7.925, 10.5731, 13.2244, 15.8789, 18.5367, 21.1977, 23.8619, 26.5294}},
        {70,
         {10.8336, 21.7213, 32.6634, 43.6604, 54.7127, 65.8206, 76.9847, 88.2053, 99.4829,
          110.818}},
        {100,
         {28.4714, 57.3176, 86.5461, 116.1645, 146.1806, 176.6027, 207.4388, 238.6976, 270.3878,
          302.5183}},
        {190,
         {297.2637, 638.094, 1032.8259, 1495.3437, 2044.7487, 2708.0625, 3524.8072, 4555.1804,
          5895.6077, 7710.8245}},
    };
    for (const auto& row : rows) {
        for (int k = 1; k <= 10; ++k) {
            const auto value = Tables().DbGrains(row.t, k);
            ASSERT_TRUE(value) << row.t << " F, k " << k;
            // Equal to the printed 4 places.
            EXPECT_NEAR(*value, row.grains[k - 1], 0.5e-4) << row.t << " F, k " << k;
        }
    }
    // The saturation moisture at 40 F that caps a chart's lowest grains.
    EXPECT_NEAR(*Tables().DbGrains(40, 10), 36.5071, 0.5e-4);
}

TEST(ChartTables, DewByGrainsTellingRows) {
    const std::array<std::pair<int, double>, 9> rows{{
        {0, 5.0},
        {1, 11.6},
        {2, 25.9},
        {3, 35.1},
        {5, 48.2},
        {10, 67.1},
        {20, 87.4},
        {30, 99.8},
        {50, 115.8},
    }};
    for (const auto& [k, dew] : rows) {
        ASSERT_TRUE(Tables().DewByGrains(k)) << k;
        EXPECT_NEAR(*Tables().DewByGrains(k), dew, 1e-9) << k;
    }
    // Every entry up to the last holds a dew point, rising with the moisture, below the table's
    // hottest dry bulb.
    double previous = -1000;
    for (int k = 0; k <= ChartTables::DewByGrainsLast; ++k) {
        const auto dew = Tables().DewByGrains(k);
        ASSERT_TRUE(dew) << k;
        EXPECT_GE(*dew, previous) << k;
        previous = *dew;
    }
    EXPECT_LT(previous, 190);
}

TEST(ChartTables, WbZeroDryBulbRows) {
    const std::array<double, 30> dryBulbs{{
        -39.6105, -34.4691, -29.2816, -24.0347, -18.7117, -13.2918, -7.7493,  -2.0526,
        3.837,    9.9666,   16.3932,  23.1853,  30.4253,  38.2114,  46.6601,  53.9707,
        63.0329,  72.8419,  83.5114,  95.1678,  107.952,  122.0196, 137.5418, 154.706,
        173.7164, 194.7934, 218.1742, 244.111,  272.8708, 304.7348,
    }};
    for (int i = 0; i < 30; ++i) {
        const int t = -40 + 5 * i;
        ASSERT_TRUE(Tables().WbZeroDryBulb(t)) << t;
        EXPECT_DOUBLE_EQ(*Tables().WbZeroDryBulb(t), dryBulbs[i]) << t;
    }
}

TEST(ChartTables, NoLookupOutsideATable) {
    constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double Inf = std::numeric_limits<double>::infinity();
    for (double t : std::initializer_list<double>{-51.0, 191.0, 70.5, NaN, Inf, -Inf, 1e300})
        EXPECT_FALSE(Tables().DbGrains(t, 10)) << t;
    EXPECT_FALSE(Tables().DbGrains(70, 0));
    EXPECT_FALSE(Tables().DbGrains(70, 11));
    for (double k : std::initializer_list<double>{-1.0, 367.0, 463.0, 1.5, NaN})
        EXPECT_FALSE(Tables().DewByGrains(k)) << k;
    EXPECT_TRUE(Tables().DewByGrains(366));
    for (double t : std::initializer_list<double>{-45.0, 110.0, 12.0, 70.5, NaN})
        EXPECT_FALSE(Tables().WbZeroDryBulb(t)) << t;
}

TEST(ColourSchemes, BySwatchAndName) {
    // Swatch 11 is painted in colour 3 and gives background 3.
    const auto teal = SchemeOfSwatch(11);
    ASSERT_TRUE(teal);
    EXPECT_EQ(teal->SwatchColour, 3);
    EXPECT_EQ(teal->ChartBackColour, 3);
    // Swatch 6: "White" text and the states 0, 1, 9, 12, 13, 5.
    ChartOptions options;
    options.ChartTicks = false;
    ApplyColourScheme(*SchemeOfSwatch(6), options);
    EXPECT_EQ(options.ChartTextColour, 15);
    EXPECT_EQ(options.StateColours, (std::array<int, 6>{{0, 1, 9, 12, 13, 5}}));
    EXPECT_EQ(options.ChartBackColour, 6);
    EXPECT_FALSE(options.ChartTicks);  // only colours change
    EXPECT_FALSE(SchemeOfSwatch(3));
    for (const auto& scheme : ColourSchemes) {
        ASSERT_TRUE(SchemeNamed(scheme.Name)) << scheme.Name;
        EXPECT_EQ(SchemeNamed(scheme.Name)->Swatch, scheme.Swatch);
    }
    EXPECT_FALSE(SchemeNamed("purple"));
}

}  // namespace
}  // namespace kaldrix::graph
