// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <initializer_list>
#include <limits>

#include "engine/moist_air.h"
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

// Where the wet-bulb lines reach dry air, against the ASHRAE Handbook (Fundamentals, ch. 1): with
// W = 0 its wet-bulb equations give t = t* + (1093 - 0.556 t*) Ws* / 0.240 above freezing and
// t = t* + (1220 - 0.04 t*) Ws* / 0.240 over ice, Ws* from its Table 2 (2021) at the wet bulbs
// that are whole degrees C. The Handbook's equations take constant specific heats: the rise of
// the dry bulb above the wet bulb agrees to 1 %.
TEST(ChartTables, WbZeroDryBulbOnTheHandbooksWetBulbEquations) {
    const struct {
        double wetBulb;
        double ws;  // lb/lb, saturated at the wet bulb
        bool ice;
    } rows[] = {{-40, 0.0000793, true},
                {5, 0.0010207, true},
                {50, 0.0076627, false},
                {95, 0.036760, false}};
    for (const auto& row : rows) {
        const double t = row.wetBulb;
        const double rise = (row.ice ? 1220 - 0.04 * t : 1093 - 0.556 * t) * row.ws / 0.240;
        const auto dryBulb = Tables().WbZeroDryBulb(t);
        ASSERT_TRUE(dryBulb) << t;
        EXPECT_NEAR(*dryBulb - t, rise, 0.01 * rise) << t;
    }
}

// The chart's straight wet-bulb lines from saturation to dry air agree with the wet bulb the
// program computes for the states they cross, over the moisture a chart shows (20 grains up):
// within 0.25 F for the wet bulbs of air conditioning (to 80 F), within 0.6 F to 100 F (the
// lines are chords of slightly curved lines).
TEST(ChartTables, WetBulbLinesMeetTheStatesOfTheirWetBulb) {
    for (int t = ChartTables::WbZeroFirst; t <= 100; t += ChartTables::WbZeroStep) {
        const double saturated = *Tables().DbGrains(t, 10);
        const double dry = *Tables().WbZeroDryBulb(t);
        const double limit = t <= 80 ? 0.25 : 0.6;
        for (int i = 1; i < 50; ++i) {
            const double f = i / 50.0;
            const double dryBulb = t + (dry - t) * f;
            const double grains = saturated * (1 - f);
            if (grains < 20 || dryBulb > 190) continue;
            const auto state = engine::SolveMoistAir(
                engine::PairInput::DbHumRatio(dryBulb, grains / 7000), ChartPressure);
            ASSERT_TRUE(state.State) << t << " F at " << dryBulb;
            EXPECT_NEAR(state.State->WetBulb, t, limit) << t << " F at " << dryBulb;
        }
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
