#include "engine/processes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/solver.h"
#include "engine/units.h"
#include "recording_engine.h"

namespace kaldrix::engine {
namespace {

struct ProcessTest : RecordingEngineTest {
    void SetUp() override {
        RecordingEngineTest::SetUp();
        e.CurrentState = 3;
    }

    // Solves dry bulb and RH into the current slot; returns the unrounded wet bulb.
    double WetBulbOf(double dryBulb, double relHumidity) {
        double rh = relHumidity, w = 0, h = 0;
        EXPECT_EQ(SolveState(e, dryBulb, 0, 0, rh, w, h, 0, ModeDbRh), SolveStatus::Ok);
        return e.SolveResults[2];
    }
};

TEST_F(ProcessTest, MixingTwoEqualFlowsOfOneStateGivesThatState) {
    for (int localCfm : {1, 0}) {
        e.LocalCfmMode = localCfm;
        const double wb = WetBulbOf(70, 50);
        const auto mixed = MixAirStreams(e, 70, wb, 1000, 0, 70, 50, 1000, 0);
        ASSERT_TRUE(mixed.has_value());
        EXPECT_NEAR(*mixed, wb, 1e-4);  // the root finder's resolution
        const StateRow& r = e.StateTable[3];
        EXPECT_EQ(r.DryBulb, 70);
        EXPECT_EQ(r.HumRatio, 0.0078161);
        EXPECT_EQ(r.Enthalpy, 25.367);
        EXPECT_EQ(r.Cfm, 2000);
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(ProcessTest, MixingWeighsByDryAirMass) {
    // 3000 CFM of 60 F / 50 % with 1000 CFM of 90 F / 40 %.
    const double wb1 = WetBulbOf(60, 50);
    const double w1 = e.SolveResults[6], e1 = e.SolveResults[10], v1 = e.SolveResults[9];
    double rh = 40, w2in = 0, h2 = 0;
    ASSERT_EQ(SolveState(e, 90, 0, 0, rh, w2in, h2, 0, ModeDbRh), SolveStatus::Ok);
    const double w2 = e.SolveResults[6], e2 = e.SolveResults[10], v2 = e.SolveResults[9];
    double rh1 = 0, w1b = 0, h1 = 0;
    ASSERT_EQ(SolveState(e, 60, wb1, 0, rh1, w1b, h1, 0, ModeDbWb), SolveStatus::Ok);
    const double m1 = 3000 / v1, m2 = 1000 / v2;

    ASSERT_TRUE(MixAirStreams(e, 60, wb1, 3000, 0, 90, 40, 1000, 0).has_value());
    // The humidity ratio is the dry-air-mass mean.
    const double w = (m1 * w1 + m2 * w2) / (m1 + m2);
    EXPECT_NEAR(e.SolveResults[6], w, 1e-8);
    // The molar enthalpies (per mole of mixture) are averaged with the same weights; shown per
    // lb of dry air that is close to, but not exactly, the mean of the two enthalpies.
    const double hMix = (m1 * h1 + m2 * h2) / (m1 + m2);
    EXPECT_NEAR(e.SolveResults[10], EnglishEnthalpy(hMix, MoleFracFromHumRatio(w)), 1e-6);
    EXPECT_NEAR(e.SolveResults[10], (m1 * e1 + m2 * e2) / (m1 + m2), 0.05);
    EXPECT_GT(e.SolveResults[1], 60);
    EXPECT_LT(e.SolveResults[1], 90);
    EXPECT_EQ(e.StateTable[3].Cfm, 4000);
}

TEST_F(ProcessTest, StandardCfmMixesByCfmOver1334) {
    // Standard CFM: both streams weigh CFM / 13.34 lb/min whatever their own volumes, so equal
    // CFMs of 60 F and 90 F give the plain mean humidity ratio.
    e.LocalCfmMode = 0;
    const double wb1 = WetBulbOf(60, 50);
    const double w1 = e.SolveResults[6];
    WetBulbOf(90, 40);
    const double w2 = e.SolveResults[6];
    ASSERT_TRUE(MixAirStreams(e, 60, wb1, 1000, 0, 90, 40, 1000, 0).has_value());
    // (Stream 1 is solved again from its wet bulb: its W agrees to about 1e-9. Weights by the
    // actual volumes, 13.2 and 14.1 ft3/lb, would move the mean by about 1e-4.)
    EXPECT_NEAR(e.SolveResults[6], (w1 + w2) / 2, 1e-8);
    // 2000 CFM over 13.34 ft3/lb.
    EXPECT_EQ(e.StateTable[3].DryLbPerMin, 149.93);
}

TEST_F(ProcessTest, MixingFlowsThatSumToZeroStopsWithAMessage) {
    const double wb = WetBulbOf(70, 50);
    const auto solves = e.SolveCount;
    const auto mixed = MixAirStreams(e, 70, wb, 1000, 0, 70, 50, -1000, 0);
    EXPECT_FALSE(mixed.has_value());
    EXPECT_EQ(e.PairError, 1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], " Mixed air flow can not be zero. ");
    EXPECT_EQ(e.SolveCount, solves + 2);  // the two streams, no mixture
    for (double x : e.SolveResults) EXPECT_TRUE(std::isfinite(x));
}

TEST_F(ProcessTest, ZeroHeatOrWaterReturnsTheIncomingDryBulb) {
    // Many of these start the enthalpy re-solve within an ulp of its root.
    for (double db = 55; db <= 100; db += 5) {
        for (double rh = 20; rh <= 90; rh += 10) {
            const auto heated = AddHeat(e, db, rh, 74, 0, 0);
            ASSERT_TRUE(heated.has_value()) << db << " " << rh;
            EXPECT_NEAR(*heated, db, 1e-6) << db << " " << rh;
            const double wb = WetBulbOf(db, rh);
            const auto watered = AddWaterToAir(e, db, wb, 74, 0, 60);
            ASSERT_TRUE(watered.has_value()) << db << " " << rh;
            EXPECT_NEAR(*watered, db, 1e-6) << db << " " << rh;
        }
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(ProcessTest, AddHeatRaisesTheEnthalpyByHeatOverMassFlow) {
    WetBulbOf(70, 50);
    const double e1 = e.SolveResults[10], w1 = e.SolveResults[6];
    // 10000 BTU/h into 74 lb/min: 10000 / 4440 = 2.252 BTU/lb, about 9.2 F at cp 0.244.
    const auto heated = AddHeat(e, 70, 50, 74, 0, 10000);
    ASSERT_TRUE(heated.has_value());
    EXPECT_NEAR(e.SolveResults[10] - e1, 10000.0 / (74 * 60), 1e-6);
    EXPECT_NEAR(e.SolveResults[6], w1, 1e-12);
    EXPECT_NEAR(*heated, 70 + 10000.0 / (74 * 60) / 0.2437, 0.1);
}

TEST_F(ProcessTest, HeatToDryBulb) {
    const auto none = HeatToDryBulb(e, 70, 50, 70, 10);
    ASSERT_TRUE(none.has_value());
    EXPECT_EQ(*none, 0);

    // 70 to 90 F at constant W = 0.0078161: about (0.240 + 0.444 W) x 20 BTU/lb, x 600 lb/h.
    const auto q = HeatToDryBulb(e, 70, 50, 90, 10);
    ASSERT_TRUE(q.has_value());
    EXPECT_NEAR(*q, (0.240 + 0.444 * 0.0078161) * 20 * 600, 0.01 * 2900);
    EXPECT_EQ(e.StateTable[3].ProcessResult, *q);
    EXPECT_EQ(e.StateTable[3].DryBulb, 90);
    EXPECT_EQ(e.StateTable[3].HumRatio, 0.0078161);
    // Cooling back gives the heat with its sign turned.
    const auto back = HeatToDryBulb(e, 90, e.StateTable[3].RelHumidity, 70, 10);
    ASSERT_TRUE(back.has_value());
    EXPECT_NEAR(*back, -*q, 0.01 * 2900);
}

TEST_F(ProcessTest, HumidifyToWetBulbWithTheIncomingWetBulbAddsNoWater) {
    for (double waterTemperature : {40.0, 70.0, 150.0, 212.0}) {
        const auto dew = HumidifyToWetBulb(e, 95, 70, 70, waterTemperature, 0, 10);
        ASSERT_TRUE(dew.has_value());
        EXPECT_NEAR(e.StateTable[3].ProcessResult, 0, 1e-6) << waterTemperature;
        EXPECT_NEAR(e.SolveResults[1], 95, 1e-6);
    }
}

TEST_F(ProcessTest, HumidifyToWetBulbReachesTheTarget) {
    const auto dew = HumidifyToWetBulb(e, 95, 70, 75, 70, 0, 10);
    ASSERT_TRUE(dew.has_value());
    EXPECT_NEAR(e.SolveResults[2], 75, 1e-4);
    EXPECT_EQ(*dew, e.SolveResults[3]);
    // Water added = 600 lb/h x the rise of W, which is positive.
    EXPECT_GT(e.StateTable[3].ProcessResult, 0);
}

TEST_F(ProcessTest, HumidifyToDewPoint) {
    const double w1 = [&] {
        double rh = 0, w = 0, h = 0;
        SolveState(e, 80, 60, 0, rh, w, h, 0, ModeDbWb);
        return w;
    }();
    const auto dryBulb = HumidifyToDewPoint(e, 80, 60, 60, 70, 0, 10);
    ASSERT_TRUE(dryBulb.has_value());
    // The target is taken without the enhancement factor, the solved dew point with it.
    EXPECT_NEAR(e.SolveResults[3], 60, 0.15);
    EXPECT_NEAR(e.StateTable[3].ProcessResult, 600 * (e.SolveResults[6] - w1), 1e-9);
    EXPECT_GT(e.StateTable[3].ProcessResult, 0);
    // A target below the incoming dew point gives a negative quantity, not a refusal.
    ASSERT_TRUE(HumidifyToDewPoint(e, 80, 60, 30, 70, 0, 10).has_value());
    EXPECT_LT(e.StateTable[3].ProcessResult, 0);
    EXPECT_TRUE(messages.empty());
}

TEST_F(ProcessTest, UnreachableStatesFailWithAMessageInsteadOfNonFiniteValues) {
    // A water temperature below absolute zero and a flow of zero have no outgoing state.
    EXPECT_FALSE(AddWaterToAir(e, 70, 60, 10, 5, -500).has_value());
    EXPECT_FALSE(AddHeat(e, 70, 50, 0, 0, 1000).has_value());
    EXPECT_EQ(e.PairError, 1);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back(), " That combination can not be solved at this pressure. ");
    for (double x : e.SolveResults) EXPECT_TRUE(std::isfinite(x));
}

}  // namespace
}  // namespace kaldrix::engine
