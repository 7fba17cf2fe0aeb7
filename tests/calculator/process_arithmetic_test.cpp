// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculator/process_arithmetic.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kaldrix::calculator {
namespace {

// Hyland-Wexler 1983 saturation enthalpies (kJ/kg, liquid zero at the triple point), converted with
// the program's 2.32444444444444 J/g per BTU/lb.
constexpr double KjPerKgPerBtuPerLb = 2.32444444444444;
double F(double kelvin) {
    return kelvin * 1.8 - 459.67;
}

TEST(LatentLoadOfWater, VapourAtTheWarmerMinusCondensedAtTheColder) {
    struct Case {
        double t1, t2, w, expectedBtuh;
        const char* what;
    };
    const Case cases[] = {
        // h_g(323.15 K) 2591.29, h_f(273.16 K) 0.0
        {F(323.15), F(273.16), 10, 10 * 2591.29 / KjPerKgPerBtuPerLb, "liquid below"},
        // the order of the dry bulbs does not matter
        {F(273.16), F(323.15), 10, 10 * 2591.29 / KjPerKgPerBtuPerLb, "swapped"},
        // ice at 223.15 K: h_i -429.413
        {F(323.15), F(223.15), 2, 2 * (2591.29 + 429.413) / KjPerKgPerBtuPerLb, "ice"},
        // 273.15 K counts as ice (h_i -333.409), vapour at 373.15 K 2675.46
        {F(373.15), F(273.15), 1, (2675.46 + 333.409) / KjPerKgPerBtuPerLb, "ice at 273.15 K"},
        {75, 55, 0, 0, "no water"},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(LatentLoadOfWater(c.t1, c.t2, c.w), c.expectedBtuh,
                    std::fabs(c.expectedBtuh) * 1e-3 + 1e-9)
            << c.what;
    }
    // Negative water (a process that adds moisture) gives a negative load.
    EXPECT_LT(LatentLoadOfWater(75, 55, -1), 0);
}

TEST(RoomShr, RoundedToHundredthsAndNothingForNoLoad) {
    EXPECT_EQ(RoomShrOf(30000, 10000), 0.75);
    EXPECT_EQ(RoomShrOf(90000, 10000), 0.9);
    EXPECT_EQ(RoomShrOf(2, 1), 0.67);  // 0.6666...
    EXPECT_EQ(RoomShrOf(1, 7), 0.13);  // 0.125 rounds half up
    EXPECT_FALSE(RoomShrOf(1, -1).has_value());
}

TEST(TrialShr, RatioOfTheSplitAndNoneForAZeroTotal) {
    engine::StateRow from;
    engine::StateRow to;
    from.Tons = 5;
    to.Tons = 5;
    EXPECT_FALSE(TrialShrOf(SplitOfProcess(from, to, 75, 75)).has_value());

    // No water removed: the whole load is sensible.
    from.Tons = 8;
    to.Tons = 6;
    from.DryLbPerHour = to.DryLbPerHour = 4000;
    from.Grains = to.Grains = 60;
    const LoadSplit dry = SplitOfProcess(from, to, 75, 55);
    EXPECT_DOUBLE_EQ(dry.totalTons, 2);
    EXPECT_DOUBLE_EQ(dry.waterLbPerHour, 0);
    EXPECT_EQ(TrialShrOf(dry), 1.0);

    // 4000 lb/h from 70 to 58.75 grains removes 6.43 lb/h; each pound carries h_g(75 F) - h_f(55
    // F), 1094.2 - 23.1 = 1071.1 BTU/lb by the steam tables.
    to.Grains = 58.75;
    from.Grains = 70;
    const LoadSplit wet = SplitOfProcess(from, to, 75, 55);
    EXPECT_NEAR(wet.waterLbPerHour, 4000 * 11.25 / 7000, 1e-9);
    EXPECT_NEAR(wet.latentTons * 12000 / wet.waterLbPerHour, 1071.1, 1.5);
    EXPECT_NEAR(wet.sensibleTons, 2 - wet.latentTons, 1e-12);
}

TEST(SearchCase, LaterTestsOverrideEarlierOnes) {
    struct Case {
        std::optional<double> shr100, shr1;
        SearchCase expected;
    };
    const double room = 0.75;
    const Case cases[] = {
        {0.9, 0.5, SearchCase::HumiditySearch}, {0.9, 0.8, SearchCase::DryBulbSearchAt20},
        {0.6, 0.8, SearchCase::Flag3},          {0.6, 0.5, SearchCase::DryBulbSearchAt100},
        {0.75, 0.5, SearchCase::At100},         {0.9, 0.75, SearchCase::At01},
        {0.75, 0.75, SearchCase::At01},         {std::nullopt, 0.5, SearchCase::None},
        {0.9, std::nullopt, SearchCase::None},  {std::nullopt, 0.75, SearchCase::At01},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChooseSearchCase(c.shr100, c.shr1, room), c.expected)
            << (c.shr100 ? *c.shr100 : -1) << " " << (c.shr1 ? *c.shr1 : -1);
    }
}

TEST(Bracket, HalvesTheUpdatedBracketButStepsAtLeastOneTenth) {
    Bracket humidity{0.1, 100};
    EXPECT_DOUBLE_EQ(humidity.Lower(100), 50.05);
    EXPECT_DOUBLE_EQ(humidity.Raise(50.05), 75.025);
    EXPECT_DOUBLE_EQ(humidity.lo, 50.05);
    EXPECT_DOUBLE_EQ(humidity.hi, 100);

    Bracket narrow{50, 50.1};
    EXPECT_NEAR(narrow.Lower(50.1), 50.0, 1e-12);
    Bracket low{0.1, 0.15};
    // The minimum step may leave the bracket: 0.05 below lo.
    EXPECT_NEAR(low.Lower(0.15), 0.05, 1e-12);
}

TEST(SupplyCfm, LoadMatchingFlowAndNoneForEqualDryBulbs) {
    const auto cfm = SupplyCfm(20000, 75, 55);
    ASSERT_TRUE(cfm.has_value());
    EXPECT_NEAR(*cfm, 909.0909, 1e-3);
    EXPECT_EQ(std::floor(*cfm), 909);
    EXPECT_FALSE(SupplyCfm(20000, 75, 75).has_value());
    EXPECT_LT(*SupplyCfm(20000, 75, 80), 0);  // a negative delta gives a negative flow
}

TEST(SystemSummary, ExactSpacingTabsAndCutDownWholeNumbers) {
    SystemSummary s;
    s.totalTons = 10.456;
    s.sensibleTons = 7.89;
    s.latentTons = 2.566;
    s.roomShr = 0.9;
    s.mixedCfm = 1000;
    s.outdoorCfm = 129;  // 12.9 % is cut to 12
    EXPECT_EQ(SystemSummaryText(s), QStringLiteral("Total tons 10.46\tGSHR      0.75\t\r\n"
                                                   "Sens. tons  7.89\tRSHR        0.9\r\n"
                                                   "Latent tons 2.57\t\r\n"
                                                   "CFM / Ton   95\t% O.A.       12"));
}

TEST(SystemSummary, PlaceholderWhereADivisorIsZero) {
    SystemSummary s;  // all zero: no tons, no mixed flow
    s.roomShr = 0.75;
    const QString text = SystemSummaryText(s);
    EXPECT_EQ(text, QStringLiteral("Total tons 0\tGSHR      n/a\t\r\n"
                                   "Sens. tons  0\tRSHR        0.75\r\n"
                                   "Latent tons 0\t\r\n"
                                   "CFM / Ton   n/a\t% O.A.       n/a"));
    EXPECT_FALSE(text.contains(QStringLiteral("inf")));
    EXPECT_FALSE(text.contains(QStringLiteral("nan")));
}

TEST(SystemSummary, BypassAndLoadLines) {
    // BPF = (56 - 50) / (80 - 50) = 0.2; Lbtuh = floor(2.5661 x 12000) = floor(30793.2).
    EXPECT_EQ(BypassText(56, 50, 80, QStringLiteral("50"), 64152.7, 2.5661),
              QStringLiteral("\r\nBPF   \t  0.2\tADP        50\r\nSens.  64152    Lat. 30793"));
    EXPECT_EQ(BypassText(56, 50.3, 57.1234, QStringLiteral("50.3"), 1000, 0.1),
              QStringLiteral("\r\nBPF   \t  0.835\tADP        50.3\r\nSens.  1000    Lat. 1200"));
    EXPECT_EQ(BypassText(56, 50, 50, QStringLiteral("50"), 0, 0),
              QStringLiteral("\r\nBPF   \t  n/a\tADP        50\r\nSens.  0    Lat. 0"));
}

TEST(RshrTable, LineLayoutAndInclusiveWalk) {
    EXPECT_EQ(RshrTableLine(QStringLiteral("55"), QStringLiteral("50.2"), QStringLiteral("909")),
              QStringLiteral("55\t\t50.2\t\t909\r\n"));
    EXPECT_EQ(TableWalkPasses(55, 74), 191);  // 55.0, 55.1, ..., 74.0
    EXPECT_EQ(TableWalkPasses(20, 21), 11);   // counting by 0.1 in doubles would lose 21.0
    EXPECT_EQ(TableWalkPasses(0, 1), 11);
    EXPECT_EQ(TableWalkPasses(55, 55), 1);
    EXPECT_EQ(TableWalkPasses(74, 55), 0);
}

TEST(StateNumbers, OnlyWholeNumbers) {
    EXPECT_EQ(StateNumberFromText(QStringLiteral("3")), 3);
    EXPECT_EQ(StateNumberFromText(QStringLiteral("")), 0);
    EXPECT_EQ(StateNumberFromText(QStringLiteral("7")), 7);
    EXPECT_FALSE(StateNumberFromText(QStringLiteral("2.5")).has_value());
    EXPECT_FALSE(StateNumberFromText(QStringLiteral("0.5")).has_value());
}

}  // namespace
}  // namespace kaldrix::calculator
