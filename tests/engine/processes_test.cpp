// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/processes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "csv_table.h"
#include "engine/properties.h"
#include "engine/units.h"
#include "engine/worksheet.h"
#include "recording_engine.h"

namespace kaldrix::engine {
namespace {

using testing::CsvTable;

struct ProcessTest : RecordingEngineTest {
    void SetUp() override {
        RecordingEngineTest::SetUp();
        e.CurrentState = 3;
    }

    // Solves dry bulb and RH into the current slot; returns the unrounded wet bulb.
    double WetBulbOf(double dryBulb, double relHumidity) {
        double rh = relHumidity, w = 0, h = 0;
        EXPECT_EQ(SolveState(e, dryBulb, 0, 0, rh, w, h, ModeNumber(InputKind::DbRh)),
                  SolveStatus::Ok);
        return e.SolveResults[2];
    }
};

TEST_F(ProcessTest, MixingTwoEqualFlowsOfOneStateGivesThatState) {
    for (int localCfm : {1, 0}) {
        e.LocalCfmMode = localCfm;
        const double wb = WetBulbOf(70, 50);
        const auto mixed = Shown(MixAirStreams(e, 70, wb, 1000, 70, 50, 1000));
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

// Mixing conserves dry air, water and enthalpy: per lb of dry air the mixture's humidity ratio
// and enthalpy are the dry-air-mass means of the streams'. The streams are solved on their own
// first (stream 1 from DB+WB, stream 2 from DB+RH, as the mixing solves them).
TEST_F(ProcessTest, MixingConservesDryAirWaterAndEnthalpy) {
    struct Case {
        int localCfm;
        double db1, wb1, rh1, cfm1, db2, rh2, cfm2;  // stream 1 from wb1, or from rh1 when 0
    };
    const Case cases[] = {
        {0, 95, 75, 0, 1000, 70, 50, 1000},  {1, 60, 0, 50, 3000, 90, 40, 1000},
        {1, 95, 0, 60, 1000, 50, 50, 1000},  {1, 20, 0, 80, 500, 75, 50, 4500},
        {0, 160, 0, 20, 1000, 40, 20, 1000},
    };
    for (const Case& c : cases) {
        e.LocalCfmMode = c.localCfm;
        const double wb1 = c.wb1 != 0 ? c.wb1 : WetBulbOf(c.db1, c.rh1);
        double rh1 = 0, w1 = 0, h1 = 0;
        ASSERT_EQ(SolveState(e, c.db1, wb1, 0, rh1, w1, h1, ModeNumber(InputKind::DbWb)),
                  SolveStatus::Ok);
        const double e1 = e.SolveResults[10], m1 = c.cfm1 / e.SolveResults[9];
        WetBulbOf(c.db2, c.rh2);
        const double w2 = e.SolveResults[6], e2 = e.SolveResults[10];
        const double m2 = c.cfm2 / e.SolveResults[9];

        ASSERT_TRUE(Shown(MixAirStreams(e, c.db1, wb1, c.cfm1, c.db2, c.rh2, c.cfm2)).has_value())
            << c.db1 << " + " << c.db2;
        EXPECT_NEAR(e.SolveResults[6], (m1 * w1 + m2 * w2) / (m1 + m2), 1e-12) << c.db1;
        EXPECT_NEAR(e.SolveResults[10], (m1 * e1 + m2 * e2) / (m1 + m2), 1e-9) << c.db1;
        EXPECT_EQ(e.StateTable[3].Cfm, c.cfm1 + c.cfm2);
        // Standard CFM: the dry air of the mixture is that of the streams.
        if (c.localCfm == 0) {
            EXPECT_NEAR(e.StateTable[3].DryLbPerMin, m1 + m2, 0.005);
        }
    }
}

TEST_F(ProcessTest, StandardCfmMixesByCfmOver1334) {
    // Standard CFM: both streams weigh CFM / 13.34 lb/min whatever their own volumes, so equal
    // CFMs of 60 F and 90 F give the plain mean humidity ratio.
    e.LocalCfmMode = 0;
    const double wb1 = WetBulbOf(60, 50);
    const double w1 = e.SolveResults[6];
    WetBulbOf(90, 40);
    const double w2 = e.SolveResults[6];
    ASSERT_TRUE(Shown(MixAirStreams(e, 60, wb1, 1000, 90, 40, 1000)).has_value());
    // (Stream 1 is solved again from its wet bulb: its W agrees to about 1e-9. Weights by the
    // actual volumes, 13.2 and 14.1 ft3/lb, would move the mean by about 1e-4.)
    EXPECT_NEAR(e.SolveResults[6], (w1 + w2) / 2, 1e-8);
    // 2000 CFM over 13.34 ft3/lb.
    EXPECT_EQ(e.StateTable[3].DryLbPerMin, 149.93);
}

TEST_F(ProcessTest, MixingFlowsThatSumToZeroStopsWithAMessage) {
    WetBulbOf(70, 50);
    const auto solves = e.SolveCount;
    const auto mixed = Shown(MixAirStreams(e, 70, 58.4, 0, 70, 50, 0));
    EXPECT_FALSE(mixed.has_value());
    EXPECT_EQ(e.PairError, 1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], " Mixed air flow can not be zero. ");
    EXPECT_EQ(e.SolveCount, solves + 2);  // the two streams, no mixture
    for (double x : e.SolveResults) EXPECT_TRUE(std::isfinite(x));
}

// A negative flow would put the "mixture" beyond both streams (1000 CFM of 70 F with -3000 of
// 90 F gave -2000 CFM at 99.8 F); mixing refuses it before it solves anything, on the worksheet
// and on values alike.
TEST_F(ProcessTest, MixingRefusesNegativeFlows) {
    const double flows[][2] = {{1000, -3000}, {-1000, 3000}, {-1000, -3000}};
    for (const auto& f : flows) {
        messages.clear();
        e.PairError = 0;
        const auto solves = e.SolveCount;
        EXPECT_FALSE(Shown(MixAirStreams(e, 70, 60, f[0], 90, 40, f[1])).has_value());
        EXPECT_EQ(e.PairError, 1);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0], " Air flows to mix can not be negative. ");
        EXPECT_EQ(e.SolveCount, solves);
        const ProcessOutcome onValues = MixAirStreams(Conditions{}, 70, 60, f[0], 90, 40, f[1]);
        EXPECT_FALSE(onValues.State);
        EXPECT_EQ(onValues.Message, MessageId::NegativeMixedFlow);
    }
}

TEST_F(ProcessTest, ZeroHeatOrWaterReturnsTheIncomingDryBulb) {
    // Many of these start the enthalpy re-solve within an ulp of its root.
    for (double db = 55; db <= 100; db += 5) {
        for (double rh = 20; rh <= 90; rh += 10) {
            const auto heated = Shown(AddHeat(e, db, rh, 74, 0));
            ASSERT_TRUE(heated.has_value()) << db << " " << rh;
            EXPECT_NEAR(*heated, db, 1e-6) << db << " " << rh;
            const double wb = WetBulbOf(db, rh);
            const auto watered = Shown(AddWaterToAir(e, db, wb, 74, 0, 60));
            ASSERT_TRUE(watered.has_value()) << db << " " << rh;
            EXPECT_NEAR(*watered, db, 1e-6) << db << " " << rh;
        }
    }
    EXPECT_TRUE(messages.empty());
}

// Heat at constant humidity ratio: exactly q / (60 m) BTU per lb of dry air.
TEST_F(ProcessTest, AddHeatRaisesTheEnthalpyByHeatOverMassFlow) {
    struct Case {
        double db, rh, flow, heat;
    };
    const Case cases[] = {{70, 50, 74, 10000},
                          {30, 80, 10, 500},
                          {95, 40, 200, -50000},
                          {150, 10, 5, 2000},
                          {-20, 60, 74, 3000}};
    for (const Case& c : cases) {
        WetBulbOf(c.db, c.rh);
        const double e1 = e.SolveResults[10], w1 = e.SolveResults[6];
        const auto heated = Shown(AddHeat(e, c.db, c.rh, c.flow, c.heat));
        ASSERT_TRUE(heated.has_value()) << c.db;
        EXPECT_NEAR(e.SolveResults[10] - e1, c.heat / (c.flow * 60), 1e-9) << c.db;
        EXPECT_NEAR(e.SolveResults[6], w1, 1e-12 * (1 + w1)) << c.db;
        EXPECT_EQ(*heated, e.SolveResults[1]);
    }
    // 10000 BTU/h into 74 lb/min: 2.252 BTU/lb, about 9.2 F at cp 0.244.
    Shown(AddHeat(e, 70, 50, 74, 10000));
    EXPECT_NEAR(e.SolveResults[1], 70 + 10000.0 / (74 * 60) / 0.2437, 0.1);
}

// Water at its temperature: the humidity ratio rises by water / (60 m) and the enthalpy per lb
// of dry air by that times the enthalpy of the water on the moist-air reference (liquid water
// zero at the triple point): liquid below the boiling point at the pressure, steam at or above.
// The expected enthalpies are IAPWS-95's (data/iapws_water.csv), per lb with the engine's 2.32444
// J/g per BTU/lb.
TEST_F(ProcessTest, AddWaterBringsTheEnthalpyOfTheWaterAtItsTemperature) {
    const CsvTable water("iapws_water.csv");
    const auto waterEnthalpy = [&](double t, bool steam) {
        for (std::size_t i = 0; i < water.size(); ++i) {
            if (water.Number(i, "t_F") == t) {
                return water.Number(i, steam ? "h_saturated_vapour_kJ_per_kg"
                                             : "h_saturated_liquid_kJ_per_kg") /
                       JoulesPerGramPerBtuPerLb;
            }
        }
        ADD_FAILURE() << "no water row at " << t;
        return 0.0;
    };
    struct Case {
        double db, rh, flow, water, waterTemperature;
        bool steam;
        double pressure;
    };
    const Case cases[] = {
        {95, 40, 10, 1, 60, false, 101325},
        {70, 50, 10, 1, 40, false, 101325},
        {70, 20, 74, 10, 150, false, 101325},
        {70, 50, 10, 1, 230, true, 101325},
        {40, 30, 74, 10, 300, true, 101325},
        {70, 20, 74, 20, 212, true, 101325},
        // 200 F water boils at 69692 Pa (10,000 ft, boiling point 193.5 F).
        {70, 20, 74, 20, 200, true, 69692},
        {70, 20, 74, 20, 200, false, 101325},
    };
    for (const Case& c : cases) {
        e.BarometricPressure = c.pressure;
        const double wb = WetBulbOf(c.db, c.rh);
        const double e1 = e.SolveResults[10], w1 = e.SolveResults[6];
        const auto after = Shown(AddWaterToAir(e, c.db, wb, c.flow, c.water, c.waterTemperature));
        ASSERT_TRUE(after.has_value()) << c.waterTemperature;
        const double added = c.water / (60 * c.flow);
        EXPECT_NEAR(e.SolveResults[6] - w1, added, 1e-6 * added) << c.waterTemperature;
        const double perLbWater = (e.SolveResults[10] - e1) / added;
        EXPECT_NEAR(perLbWater, waterEnthalpy(c.waterTemperature, c.steam), 0.15)
            << c.waterTemperature << " F at " << c.pressure << " Pa";
    }
    // Spraying water below the wet bulb's own temperature cools the air (95 F / 75 F wet bulb).
    e.BarometricPressure = 101325;
    ASSERT_TRUE(Shown(AddWaterToAir(e, 95, 75, 10, 1, 60)).has_value());
    EXPECT_LT(e.SolveResults[1], 95);
    EXPECT_LT(e.SolveResults[2], 75);
}

TEST_F(ProcessTest, HeatToDryBulb) {
    const auto none = Shown(HeatToDryBulb(e, 70, 50, 70, 10));
    ASSERT_TRUE(none.has_value());
    EXPECT_EQ(*none, 0);

    // 70 to 90 F at constant W = 0.0078161: about (0.240 + 0.444 W) x 20 BTU/lb, x 600 lb/h.
    const auto q = Shown(HeatToDryBulb(e, 70, 50, 90, 10));
    ASSERT_TRUE(q.has_value());
    EXPECT_NEAR(*q, (0.240 + 0.444 * 0.0078161) * 20 * 600, 0.01 * 2900);
    EXPECT_EQ(e.StateTable[3].ProcessResult, *q);
    EXPECT_EQ(e.StateTable[3].DryBulb, 90);
    EXPECT_EQ(e.StateTable[3].HumRatio, 0.0078161);
    // Cooling back gives the heat with its sign turned.
    const auto back = Shown(HeatToDryBulb(e, 90, e.StateTable[3].RelHumidity, 70, 10));
    ASSERT_TRUE(back.has_value());
    EXPECT_NEAR(*back, -*q, 0.01 * 2900);
}

TEST_F(ProcessTest, HumidifyToWetBulbWithTheIncomingWetBulbAddsNoWater) {
    for (double waterTemperature : {40.0, 70.0, 150.0, 212.0}) {
        const auto dew = Shown(HumidifyToWetBulb(e, 95, 70, 70, waterTemperature, 10));
        ASSERT_TRUE(dew.has_value());
        EXPECT_NEAR(e.StateTable[3].ProcessResult, 0, 1e-6) << waterTemperature;
        EXPECT_NEAR(e.SolveResults[1], 95, 1e-6);
    }
}

// The target wet bulb is reached with the water the balances need: the added water and its
// enthalpy per lb of dry air as for AddWaterToAir, and the wet bulb of the result the target.
TEST_F(ProcessTest, HumidifyToWetBulbReachesTheTarget) {
    struct Case {
        double db, wb, target, waterTemperature;
    };
    const Case cases[] = {{95, 70, 75, 212},
                          {70, 55, 60, 250},
                          {162.8, 135, 140, 250},
                          {80, 65, 66, 212},
                          {40, 30, 33, 212}};
    for (const Case& c : cases) {
        double rh = 0, w1 = 0, h1 = 0;
        ASSERT_EQ(SolveState(e, c.db, c.wb, 0, rh, w1, h1, ModeNumber(InputKind::DbWb)),
                  SolveStatus::Ok);
        const double e1 = e.SolveResults[10];
        const auto dew = Shown(HumidifyToWetBulb(e, c.db, c.wb, c.target, c.waterTemperature, 10));
        ASSERT_TRUE(dew.has_value()) << c.target;
        EXPECT_NEAR(e.SolveResults[2], c.target, 1e-4) << c.target;
        EXPECT_EQ(*dew, e.SolveResults[3]);
        const double added = e.SolveResults[6] - w1;
        EXPECT_NEAR(e.StateTable[3].ProcessResult, 600 * added, 1e-9) << c.target;
        // The enthalpy rose by the water's: liquid below boiling, steam above.
        const double t = FahrenheitToKelvin(c.waterTemperature);
        const double hw =
            c.waterTemperature < 212 ? CondensedWaterEnthalpy(t) : SaturatedVapourEnthalpy(t);
        EXPECT_NEAR(e.SolveResults[10] - e1, added * MolarEnthalpyToBtuPerLb(hw, MolarMassWater),
                    1e-6)
            << c.target;
    }
}

TEST_F(ProcessTest, HumidifyToAnUnreachableWetBulbFails) {
    // 175 F water barely moves a 135 F wet bulb: 149.3 F would need 4.7 lb of water per lb of dry
    // air, far past saturation (the Newton estimate used to be taken anyway: WB 212 above DB
    // 206.3). Water at the wet bulb's own temperature cannot move it at all.
    EXPECT_FALSE(Shown(HumidifyToWetBulb(e, 162.8, 135, 149.3, 175, 10)).has_value());
    EXPECT_FALSE(Shown(HumidifyToWetBulb(e, 95, 70, 75, 70, 10)).has_value());
    EXPECT_EQ(e.PairError, 1);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back(), " That combination can not be solved at this pressure. ");
}

TEST_F(ProcessTest, HumidifyToDewPoint) {
    const double w1 = [&] {
        double rh = 0, w = 0, h = 0;
        SolveState(e, 80, 60, 0, rh, w, h, ModeNumber(InputKind::DbWb));
        return w;
    }();
    const auto dryBulb = Shown(HumidifyToDewPoint(e, 80, 60, 60, 70, 10));
    ASSERT_TRUE(dryBulb.has_value());
    // The target and the solved dew point have the same definition (with the enhancement factor).
    EXPECT_NEAR(e.SolveResults[3], 60, 1e-6);
    // Above the wet bulb only steam gets there.
    for (const auto& [target, waterTemperature] :
         {std::pair{57.0, 70.0}, std::pair{65.0, 230.0}, std::pair{20.0, 70.0}}) {
        ASSERT_TRUE(Shown(HumidifyToDewPoint(e, 80, 60, target, waterTemperature, 10)).has_value());
        EXPECT_NEAR(e.SolveResults[3], target, 1e-6);
    }
    ASSERT_TRUE(Shown(HumidifyToDewPoint(e, 80, 60, 60, 70, 10)).has_value());
    EXPECT_NEAR(e.StateTable[3].ProcessResult, 600 * (e.SolveResults[6] - w1), 1e-9);
    EXPECT_GT(e.StateTable[3].ProcessResult, 0);
    // A target below the incoming dew point gives a negative quantity, not a refusal.
    ASSERT_TRUE(Shown(HumidifyToDewPoint(e, 80, 60, 30, 70, 10)).has_value());
    EXPECT_LT(e.StateTable[3].ProcessResult, 0);
    EXPECT_TRUE(messages.empty());
}

// A result that contradicts itself is no result: cooling at constant humidity ratio below the
// dew point (70 F / 50 % to 20 F: RH 360 %), humidifying to a dew point above the dry bulb (RH
// 133 %), mixing hot humid air with cold air into fog, more water than the air can take up.
TEST_F(ProcessTest, ImpossibleResultsFail) {
    EXPECT_FALSE(Shown(HeatToDryBulb(e, 70, 50, 20, 10)).has_value());
    EXPECT_FALSE(Shown(HumidifyToDewPoint(e, 70, 60, 80, 60, 10)).has_value());
    EXPECT_FALSE(Shown(MixAirStreams(e, 160, 140, 1000, 40, 20, 1000)).has_value());
    EXPECT_FALSE(Shown(AddWaterToAir(e, 95, 75, 10, 10, 60)).has_value());
    EXPECT_EQ(messages.size(), 4u);
    for (const std::string& m : messages) {
        EXPECT_EQ(m, " That combination can not be solved at this pressure. ");
    }
}

TEST_F(ProcessTest, UnreachableStatesFailWithAMessageInsteadOfNonFiniteValues) {
    // A water temperature below absolute zero and a flow of zero have no outgoing state.
    EXPECT_FALSE(Shown(AddWaterToAir(e, 70, 60, 10, 5, -500)).has_value());
    EXPECT_FALSE(Shown(AddHeat(e, 70, 50, 0, 1000)).has_value());
    EXPECT_EQ(e.PairError, 1);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back(), " That combination can not be solved at this pressure. ");
    for (double x : e.SolveResults) EXPECT_TRUE(std::isfinite(x));
}

}  // namespace
}  // namespace kaldrix::engine
