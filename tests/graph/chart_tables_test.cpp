// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <vector>

#include "engine/moist_air.h"
#include "graph/chart_options.h"
#include "graph/chart_tables.h"

namespace kaldrix::graph {
namespace {

const ChartTables& Tables() {
    static const auto tables = ChartTables::At(101325);
    return *tables;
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

// The dew point of a moisture: where the saturation curve reaches it. The published rows of the
// standard chart give it to 0.1 F (the first tenth of a degree whose saturation shows as much).
TEST(ChartTables, DewPointsOfTheTellingRows) {
    const std::array<std::pair<int, double>, 8> rows{{
        {10, 11.6},
        {20, 25.9},
        {30, 35.1},
        {50, 48.2},
        {100, 67.1},
        {200, 87.4},
        {300, 99.8},
        {500, 115.8},
    }};
    for (const auto& [grains, dew] : rows) {
        ASSERT_TRUE(Tables().DewPoint(grains)) << grains;
        EXPECT_NEAR(*Tables().DewPoint(grains), dew, 0.1) << grains;
        // On the saturation curve.
        EXPECT_NEAR(*Tables().SaturationGrains(*Tables().DewPoint(grains)), grains, 1e-6);
    }
    EXPECT_FALSE(Tables().DewPoint(0));
    EXPECT_FALSE(Tables().DewPoint(1e6));  // more than saturated air holds at 200 F
}

// Where the wet-bulb lines reach dry air, against the ASHRAE Handbook (Fundamentals, ch. 1): its
// wet-bulb equations give W = ((1093 - 0.556 t*) Ws* - 0.240 (t - t*)) / (1093 + 0.444 t - t*)
// above freezing and W = ((1220 - 0.04 t*) Ws* - 0.240 (t - t*)) / (1220 + 0.444 t - 0.48 t*)
// over ice, so with W = 0 the dry bulb t = t* + (1093 - 0.556 t*) Ws* / 0.240 (1220 - 0.04 t*
// over ice); Ws* from its Table 2 (2021) at the wet bulbs that are whole degrees C. The
// Handbook's equations take constant specific heats: the rise of the dry bulb above the wet
// bulb agrees to 1 %. The line of 95 F reaches dry air beyond the tables: its moisture at their
// hottest dry bulb agrees to 1 % of Ws*.
TEST(ChartTables, WetBulbLinesOnTheHandbooksWetBulbEquations) {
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
        const double latent = row.ice ? 1220 - 0.04 * t : 1093 - 0.556 * t;
        const auto dryBulb = Tables().WbZeroDryBulb(t);
        if (dryBulb) {
            const double rise = latent * row.ws / 0.240;
            EXPECT_NEAR(*dryBulb - t, rise, 0.01 * rise) << t;
            EXPECT_EQ(Tables().WetBulbLine(t).back().dryBulb, *dryBulb);
            continue;
        }
        EXPECT_EQ(t, 95);
        const CurvePoint end = Tables().WetBulbLine(t).back();
        ASSERT_EQ(end.dryBulb, ChartTables::DbGrainsLast);
        const double w =
            (latent * row.ws - 0.240 * (end.dryBulb - t)) / (1093 + 0.444 * end.dryBulb - t);
        EXPECT_NEAR(end.grains / 7000, w, 0.01 * row.ws);
    }
}

// The wet-bulb lines at every pressure: every point, and the middle of every chord between
// them, has the line's wet bulb as the engine solves it, within 0.01 F, from saturation down to
// zero moisture, cold or hot (on ice below 32 F, and above 100 F).
TEST(ChartTables, WetBulbLinesFollowTheSolverAtEveryPressure) {
    for (double p : {101325.0, 84307.0, 69681.0}) {
        const auto tables = ChartTables::At(p);
        for (int t = -145; t <= 180; t += 5) {
            const auto& line = tables->WetBulbLine(t);
            ASSERT_GE(line.size(), 17u) << p << " Pa, " << t << " F";
            EXPECT_EQ(line.front().dryBulb, t);
            EXPECT_NEAR(line.front().grains, *tables->DbGrains(t, 10), 1e-9);
            const auto wetBulb = [&](double db, double grains) {
                // Dry air has no dew point to solve: the least moisture a chart shows (a
                // thousandth of saturation's in the cold) instead.
                const double g = grains > 0 ? grains : std::min(0.005, line.front().grains / 1000);
                const auto s =
                    engine::SolveMoistAir(engine::PairInput::DbHumRatio(db, g / 7000), p);
                return s.State ? s.State->WetBulb : std::nan("");
            };
            for (std::size_t i = 1; i < line.size(); ++i) {
                const CurvePoint& a = line[i - 1];
                const CurvePoint& b = line[i];
                EXPECT_GT(b.dryBulb, a.dryBulb);
                EXPECT_LT(b.grains, a.grains);
                EXPECT_NEAR(wetBulb(b.dryBulb, b.grains), t, 0.01) << p << " Pa, " << t;
                EXPECT_NEAR(wetBulb((a.dryBulb + b.dryBulb) / 2, (a.grains + b.grains) / 2), t,
                            0.01)
                    << p << " Pa, " << t << " F between " << a.dryBulb << " and " << b.dryBulb;
            }
            // To zero moisture, or to the hottest dry bulb of the tables.
            EXPECT_TRUE(line.back().grains == 0 ||
                        line.back().dryBulb == tables->HottestSaturated())
                << t;
        }
    }
}

// The pressure's own curves: at 5,000 ft air holds about a fifth more moisture at saturation.
TEST(ChartTables, KeptPerPressure) {
    const auto sea = ChartTables::At(101325);
    const auto high = ChartTables::At(84307);
    EXPECT_EQ(sea->Pressure(), 101325);
    EXPECT_EQ(high->Pressure(), 84307);
    EXPECT_EQ(ChartTables::At(101325), sea);  // the same tables again
    const double ratio = *high->DbGrains(80, 10) / *sea->DbGrains(80, 10);
    EXPECT_NEAR(ratio, 1.21, 0.005);
    // At 10,000 ft (69681 Pa) water boils at about 193 F: no saturated air above it.
    const auto higher = ChartTables::At(69681);
    EXPECT_EQ(higher->HottestSaturated(), 193);
    EXPECT_FALSE(higher->DbGrains(194, 10));
    EXPECT_TRUE(sea->DbGrains(200, 10));
}

// The lines of constant enthalpy and specific volume, from saturation to nearly dry air: every
// point, and the middle of every chord, at the line's level.
TEST(ChartTables, EnthalpyAndVolumeLinesKeepTheirLevel) {
    for (double p : {101325.0, 84307.0, 69681.0}) {
        const auto tables = ChartTables::At(p);
        const struct {
            std::vector<CurvePoint> line;
            double level, within;
            double (*value)(const engine::MoistAirState&);
        } lines[] = {
            {tables->EnthalpyLine(30), 30, 0.01,
             [](const engine::MoistAirState& s) { return s.Enthalpy; }},
            {tables->EnthalpyLine(-10), -10, 0.01,
             [](const engine::MoistAirState& s) { return s.Enthalpy; }},
            {tables->VolumeLine(14 * 101325 / p), 14 * 101325 / p, 0.001,
             [](const engine::MoistAirState& s) { return s.SpecVolume; }},
        };
        for (const auto& l : lines) {
            ASSERT_GE(l.line.size(), 13u) << p << " Pa, " << l.level;
            // Dry air has no dew point to solve: the least moisture a chart shows instead. A
            // point on the saturation curve may lie a rounding above it.
            const auto value = [&](double db, double grains) {
                const auto s = engine::SolveMoistAir(
                    engine::PairInput::DbHumRatio(db, std::max(grains, 0.005) / 7000 * (1 - 1e-9)),
                    p);
                return s.State ? l.value(*s.State) : std::nan("");
            };
            // Saturated at the top, dry at the bottom.
            EXPECT_NEAR(*tables->SaturationGrains(l.line.front().dryBulb), l.line.front().grains,
                        1e-3);
            EXPECT_EQ(l.line.back().grains, 0);
            for (std::size_t i = 0; i < l.line.size(); ++i) {
                const CurvePoint& b = l.line[i];
                EXPECT_NEAR(value(b.dryBulb, b.grains), l.level, l.within) << p << " Pa";
                if (i == 0) continue;
                const CurvePoint& a = l.line[i - 1];
                EXPECT_NEAR(value((a.dryBulb + b.dryBulb) / 2, (a.grains + b.grains) / 2), l.level,
                            l.within)
                    << p << " Pa, " << l.level;
            }
        }
    }
}

TEST(ChartTables, NoLookupOutsideATable) {
    constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double Inf = std::numeric_limits<double>::infinity();
    // Below the formulation's -148 F the table has entries without a state.
    for (double t :
         std::initializer_list<double>{-161.0, -150.0, 201.0, 70.5, NaN, Inf, -Inf, 1e300})
        EXPECT_FALSE(Tables().DbGrains(t, 10)) << t;
    EXPECT_TRUE(Tables().DbGrains(-148, 10));
    EXPECT_FALSE(Tables().DbGrains(70, 0));
    EXPECT_FALSE(Tables().DbGrains(70, 11));
    for (double t : std::initializer_list<double>{-165.0, 205.0, NaN, Inf}) {
        EXPECT_FALSE(Tables().WbZeroDryBulb(t)) << t;
        EXPECT_TRUE(Tables().WetBulbLine(t).empty()) << t;
    }
    // Any wet bulb inside has its line, between its neighbours'.
    EXPECT_GT(*Tables().WbZeroDryBulb(12.5), *Tables().WbZeroDryBulb(10));
    EXPECT_LT(*Tables().WbZeroDryBulb(12.5), *Tables().WbZeroDryBulb(15));
    // The line of 150 F reaches zero moisture far beyond the tables' dry bulbs.
    EXPECT_FALSE(Tables().WbZeroDryBulb(150));
    EXPECT_FALSE(Tables().WetBulbLine(150).empty());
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
