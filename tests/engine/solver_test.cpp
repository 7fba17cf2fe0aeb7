// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/solver.h"
#include "engine/worksheet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "csv_table.h"
#include "engine/properties.h"
#include "engine/saturation.h"
#include "engine/units.h"
#include "tests/engine/input_kind_printer.h"

namespace kaldrix::engine {
namespace {

constexpr double Atmosphere = 101325.0;
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// A fresh engine at one atmosphere that solves into slot 1.
Worksheet MakeEngine(int localCfmMode = 1) {
    Worksheet e;
    e.LocalCfmMode = localCfmMode;
    e.CurrentState = 1;
    return e;
}

struct Inputs {
    double db = 0, wb = 0, dew = 0, rh = 0, w = 0, h = 0;
};

SolveStatus Solve(Worksheet& e, Inputs& in, InputKind mode) {
    return SolveState(e, in.db, in.wb, in.dew, in.rh, in.w, in.h, ModeNumber(mode));
}

struct StateCase {
    InputKind mode;
    Inputs in;
    double wetBulb, dewPoint, relHumidity, humRatio, enthalpy;
};

// The wet bulbs are those of the real-gas reference (data/iapws_moist_air.csv: 58.4406 F and
// -1.6641 F); the rest is independent of the wet bulb. 95 F / 75 F is compared with the
// reference in real_gas_reference_test.cpp.
TEST(SolveState, TableOfStates) {
    const StateCase cases[] = {
        {InputKind::DbRh, {70, 0, 0, 50}, 58.4, 50.5, 50.0, 0.0078161, 25.367},
        {InputKind::DbRh, {0, 0, 0, 50}, -1.7, -12.9, 50.0, 0.0003935, 0.418},
        {InputKind::DbRh, {32, 0, 0, 100}, 32.0, 32.0, 100.0, 0.0037899, 11.768},
    };
    for (auto c : cases) {
        Worksheet e = MakeEngine();
        ASSERT_EQ(Solve(e, c.in, c.mode), SolveStatus::Ok) << c.in.db;
        const StateRow& r = e.StateTable[1];
        EXPECT_DOUBLE_EQ(r.DryBulb, c.in.db);
        EXPECT_DOUBLE_EQ(r.WetBulb, c.wetBulb) << c.in.db;
        EXPECT_DOUBLE_EQ(r.DewPoint, c.dewPoint) << c.in.db;
        EXPECT_DOUBLE_EQ(r.RelHumidity, c.relHumidity) << c.in.db;
        EXPECT_DOUBLE_EQ(r.HumRatio, c.humRatio) << c.in.db;
        EXPECT_DOUBLE_EQ(r.Enthalpy, c.enthalpy) << c.in.db;
        EXPECT_EQ(e.SolveCount, 1);
        EXPECT_TRUE(r.EverSolved);
    }
}

TEST(SolveState, WritesBackTheArgumentsOfItsMode) {
    Worksheet e = MakeEngine();
    Inputs in{70, 0, 0, 50};
    ASSERT_EQ(Solve(e, in, InputKind::DbRh), SolveStatus::Ok);
    EXPECT_DOUBLE_EQ(in.w, e.SolveResults[6]);
    // The enthalpy comes back molar: converted it is results 10.
    EXPECT_NEAR(EnglishEnthalpy(in.h, MoleFracFromHumRatio(in.w)), e.SolveResults[10], 1e-12);
    EXPECT_DOUBLE_EQ(in.rh, 50);
    EXPECT_DOUBLE_EQ(in.db, 70);

    Inputs byWb{95, 75, 0, -1, 0, 0};
    ASSERT_EQ(Solve(e, byWb, InputKind::DbWb), SolveStatus::Ok);
    EXPECT_DOUBLE_EQ(byWb.rh, e.SolveResults[4]);
    EXPECT_DOUBLE_EQ(byWb.w, e.SolveResults[6]);

    Inputs byW{70, 0, 0, -1, 0.0078161, 0};
    ASSERT_EQ(Solve(e, byW, InputKind::DbHumRatio), SolveStatus::Ok);
    EXPECT_NEAR(byW.rh, 50, 0.01);
    EXPECT_DOUBLE_EQ(byW.w, 0.0078161);
    EXPECT_NE(byW.h, 0);
}

TEST(SolveState, DewPointsAsInputsTakeTheEnhancementFactor) {
    // The dew point of 70 F / 50 % gives 50.0 % and its humidity ratio back.
    Worksheet e = MakeEngine();
    Inputs first{70, 0, 0, 50};
    ASSERT_EQ(Solve(e, first, InputKind::DbRh), SolveStatus::Ok);
    const double dew = e.SolveResults[3];
    Inputs in{70, 0, dew, 0};
    ASSERT_EQ(Solve(e, in, InputKind::DbDew), SolveStatus::Ok);
    EXPECT_DOUBLE_EQ(e.StateTable[1].RelHumidity, 50.0);
    EXPECT_DOUBLE_EQ(e.StateTable[1].HumRatio, 0.0078161);
    EXPECT_NEAR(in.w, first.w, 1e-7 * first.w);
    // x_a = 1 - f p_ws(T_dp) / P, the definition a solved dew point has.
    const double Tdp = FahrenheitToKelvin(dew);
    EXPECT_DOUBLE_EQ(e.SolveResults[5],
                     1 - EnhancementFactor(Atmosphere, Tdp) * SaturationPressure(Tdp) / Atmosphere);
    // Saturated at 60 F is 60 F, from the dew point and RH, and below 32 F over ice.
    for (const double t : {60.0, 20.0}) {
        Inputs saturated{0, 0, t, 100};
        ASSERT_EQ(Solve(e, saturated, InputKind::DewRh), SolveStatus::Ok);
        EXPECT_NEAR(e.SolveResults[1], t, 1e-6);
        EXPECT_NEAR(e.SolveResults[2], t, 1e-6);
    }
    // A dew point 1 F below the dry bulb: the wet bulb lies between them.
    Inputs close{120, 0, 119, 0};
    ASSERT_EQ(Solve(e, close, InputKind::DbDew), SolveStatus::Ok);
    EXPECT_GT(e.SolveResults[2], 119);
    EXPECT_LT(e.SolveResults[2], 120);
}

TEST(SolveState, EnthalpyAndHumidityRatioFindTheDryBulb) {
    Worksheet e = MakeEngine();
    Inputs first{70, 0, 0, 50};
    ASSERT_EQ(Solve(e, first, InputKind::DbRh), SolveStatus::Ok);
    Inputs in{60, 0, 0, 0, first.w, first.h};
    ASSERT_EQ(Solve(e, in, InputKind::EnthalpyHumRatio), SolveStatus::Ok);
    const StateRow& r = e.StateTable[1];
    EXPECT_DOUBLE_EQ(r.DryBulb, 70.0);
    EXPECT_DOUBLE_EQ(r.WetBulb, 58.4);
    EXPECT_DOUBLE_EQ(r.DewPoint, 50.5);
    EXPECT_DOUBLE_EQ(r.RelHumidity, 50.0);
    EXPECT_NEAR(in.rh, 50.0, 1e-6);
}

TEST(SolveState, ExactStartOfTheEnthalpyModeReturns) {
    // Re-solving a state from its own dry bulb: the first residual is within rounding of zero,
    // so x1 + f1 == x1 (mixing two equal streams does this). It must return that state.
    Worksheet e = MakeEngine();
    for (const double db : {55.0, 70.0, 85.0, 100.0}) {
        for (const double rh : {20.0, 50.0, 90.0}) {
            Inputs first{db, 0, 0, rh};
            ASSERT_EQ(Solve(e, first, InputKind::DbRh), SolveStatus::Ok);
            const double t = e.SolveResults[1];
            Inputs again{t, 0, 0, 0, first.w, first.h};
            ASSERT_EQ(Solve(e, again, InputKind::EnthalpyHumRatio), SolveStatus::Ok)
                << db << " " << rh;
            EXPECT_NEAR(e.SolveResults[1], t, 1e-6) << db << " " << rh;
        }
    }
}

TEST(SolveState, WetBulbAndRelativeHumidityFindTheDryBulb) {
    // 58.4406 F is the reference wet bulb of 70 F / 50 %.
    Worksheet e = MakeEngine();
    Inputs in{0, 58.4406, 0, 50};
    ASSERT_EQ(Solve(e, in, InputKind::WbRh), SolveStatus::Ok);
    EXPECT_DOUBLE_EQ(e.StateTable[1].DryBulb, 70.0);
}

TEST(SolveState, WetBulbsWhereLiquidWaterHasNoEnthalpy) {
    // The enthalpy of liquid water is 0 at 32.018 F: the wet-bulb balance divided by it had no
    // scale there, and these pairs found no state.
    Worksheet e = MakeEngine();
    Inputs byDb{40, 32.02, 0, 0};
    ASSERT_EQ(Solve(e, byDb, InputKind::DbWb), SolveStatus::Ok);
    const double w = byDb.w;
    Inputs byRh{0, 32.02, 0, e.SolveResults[4]};
    ASSERT_EQ(Solve(e, byRh, InputKind::WbRh), SolveStatus::Ok);
    EXPECT_NEAR(e.SolveResults[1], 40, 1e-4);
    Inputs byDew{0, 32.02, e.SolveResults[3], 0};
    ASSERT_EQ(Solve(e, byDew, InputKind::WbDew), SolveStatus::Ok);
    EXPECT_NEAR(e.SolveResults[1], 40, 1e-4);
    EXPECT_NEAR(byDew.w, w, 1e-9);
}

// A search for the dry bulb of a wet bulb and a low RH can close on the jump of its residual
// where the saturation terms at a trial dry bulb stop existing, far above the boiling point.
// WB 148.5 F at 0.1 % gave DB 324.6 F and W 0.003289, whose own wet bulb is 107.24 F (IAPWS,
// data/iapws_dry_bulb_and_humidity_ratio.csv); such inputs have no state.
TEST(SolveMoistAir, AGivenWetBulbMustHoldAtTheSolvedState) {
    const testing::CsvTable t("iapws_dry_bulb_and_humidity_ratio.csv");
    const std::size_t last = t.size() - 1;
    ASSERT_EQ(t.Text(last, "t_db_F"), "324.595");
    const auto found = SolveMoistAir(
        PairInput::DbHumRatio(t.Number(last, "t_db_F"), t.Number(last, "W")), Atmosphere);
    ASSERT_TRUE(found.State);
    EXPECT_NEAR(found.State->WetBulb, t.Number(last, "t_wb_F"), 0.02);

    const struct {
        double pressure, wetBulb, relHumidity;
    } cases[] = {
        {Atmosphere, 148.5, 0.1}, {Atmosphere, 153, 0.1},   {Atmosphere, 164, 0.15},
        {Atmosphere, 171, 0.2},   {Atmosphere, 180.5, 0.3}, {84307, 143, 0.1},
        {84307, 155, 0.15},       {69681, 156, 0.15},       {69681, 165, 0.2},
    };
    for (const auto& c : cases) {
        const SolvedState s = SolveMoistAir(PairInput::WbRh(c.wetBulb, c.relHumidity), c.pressure);
        EXPECT_FALSE(s.State) << c.wetBulb << " F, " << c.relHumidity << " % at " << c.pressure
                              << ": DB " << s.State->DryBulb;
        EXPECT_TRUE(s.Reason == NoStateReason::Contradictory || s.Reason == NoStateReason::NoRoot)
            << static_cast<int>(s.Reason);
    }
}

// Between 32 and about 34 F the wet-bulb balance of a state can have a root over ice and one over
// liquid water. A wet bulb typed over liquid water solves the state it defines; that state's wet
// bulb is its ice root, as from any other pair (the IAPWS states of
// data/iapws_liquid_wet_bulb.csv), and the typed one is kept beside it.
TEST(SolveMoistAir, ALiquidWetBulbBesideAnIceRootShowsTheIceRoot) {
    const testing::CsvTable t("iapws_liquid_wet_bulb.csv");
    ASSERT_EQ(t.size(), 9u);
    int withIceRoot = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const double p = t.Number(i, "p_Pa"), db = t.Number(i, "t_db_F");
        const double typed = t.Number(i, "t_wb_liquid_F"), wb = t.Number(i, "t_wb_F");
        SCOPED_TRACE(::testing::Message() << db << " / " << typed << " F at " << p << " Pa");
        const auto s = SolveMoistAir(PairInput::DbWb(db, typed), p).State;
        ASSERT_TRUE(s);
        // W of the liquid balance: the formulations differ by 0.035 % of W_s* there.
        EXPECT_NEAR(s->HumRatio, t.Number(i, "W"), 2e-6);
        EXPECT_NEAR(s->WetBulb, wb, 0.02);
        const bool iceRoot = typed - wb > 0.1;
        withIceRoot += iceRoot;
        EXPECT_EQ(s->LiquidWetBulb.has_value(), iceRoot);
        if (iceRoot) {
            EXPECT_EQ(*s->LiquidWetBulb, typed);
        }
        // The same state from its other pairs with the typed wet bulb, and from DB + W.
        const SolvedState again[] = {
            SolveMoistAir(PairInput::WbRh(typed, s->RelHumidity), p),
            SolveMoistAir(PairInput::WbDew(typed, s->DewPoint), p),
            SolveMoistAir(PairInput::DbHumRatio(db, s->HumRatio), p),
        };
        for (const SolvedState& a : again) {
            ASSERT_TRUE(a.State);
            EXPECT_NEAR(a.State->DryBulb, db, 1e-3);
            EXPECT_NEAR(a.State->WetBulb, s->WetBulb, 1e-3);
        }
    }
    EXPECT_EQ(withIceRoot, 7);
}

// A wet bulb of exactly 32 F is read over ice (the condensed phase is ice at 273.15 K), and the
// state it gives shows 32 F again: 40 F / 32 F gave W 0.002205, whose wet bulb was 32.56 F.
TEST(SolveMoistAir, AWetBulbOf32FIsOnTheIceBranchForInputAndOutput) {
    for (const double p : {Atmosphere, 84307.0, 69681.0}) {
        for (const double db : {33.0, 40.0, 45.0}) {
            SCOPED_TRACE(::testing::Message() << db << " F at " << p << " Pa");
            const auto s = SolveMoistAir(PairInput::DbWb(db, 32), p).State;
            ASSERT_TRUE(s);
            EXPECT_EQ(s->WetBulb, 32);
            EXPECT_FALSE(s->LiquidWetBulb);
            const auto again = SolveMoistAir(PairInput::DbHumRatio(db, s->HumRatio), p).State;
            ASSERT_TRUE(again);
            EXPECT_NEAR(again->WetBulb, 32, 1e-6);
        }
    }
}

TEST(SolveState, StatesAboveTheInputRangeSolveWhereTheyExist) {
    // Wet bulb or dew point with a low RH lie at dry bulbs above 190 F: they exist, below the
    // formulation's 392 F, and their own wet bulb and dew point are the inputs.
    struct Case {
        InputKind mode;
        Inputs in;
        double dryBulbAbove;
    };
    const Case cases[] = {
        {InputKind::WbRh, {0, 120, 0, 4}, 240},
        {InputKind::DewRh, {0, 0, 40, 1}, 200},
        {InputKind::DewRh, {0, 0, 150, 10}, 260},
        {InputKind::WbDew, {0, 100, 32, 0}, 260},
    };
    for (auto c : cases) {
        Worksheet e = MakeEngine();
        const Inputs given = c.in;
        ASSERT_EQ(Solve(e, c.in, c.mode), SolveStatus::Ok) << c.mode;
        EXPECT_GT(e.SolveResults[1], c.dryBulbAbove);
        if (c.mode != InputKind::DewRh) {
            EXPECT_NEAR(e.SolveResults[2], given.wb, 1e-6);
        }
        if (c.mode != InputKind::WbRh) {
            EXPECT_NEAR(e.SolveResults[3], given.dew, 1e-6);
        }
        if (c.mode != InputKind::WbDew) {
            EXPECT_NEAR(e.SolveResults[4], given.rh, 1e-6);
        }
    }
}

TEST(WetBulbEstimate, StartOfTheWetBulbMode) {
    const double wsStar = SaturationHumRatio(Atmosphere, FahrenheitToKelvin(75));
    EXPECT_NEAR(WetBulbEstimate(95, 75, wsStar), 0.014146, 5e-7);
}

TEST(DewPointEstimate, NearTheDewPoint) {
    // 70 F / 50 %: dew point about 50.5 F; 0 F / 50 %: frost point about -12.9 F.
    const auto estimate = [](double db, double rh) {
        const double T = FahrenheitToKelvin(db);
        const double xa = 1 - rh * (1 - SaturationMoleFractionAt(Atmosphere, T)) / 100;
        return KelvinToFahrenheit(DewPointEstimate(T, (1 - xa) * Atmosphere));
    };
    EXPECT_NEAR(estimate(70, 50), 50.5, 0.5);
    EXPECT_NEAR(estimate(0, 50), -12.9, 1.5);
}

TEST(SolveState, StandardCfmReplacesOnlyTheFlowVolume) {
    Worksheet local = MakeEngine(1);
    Worksheet standard = MakeEngine(0);
    local.StateTable[1].Cfm = standard.StateTable[1].Cfm = 1000;
    Inputs a{70, 0, 0, 50}, b{70, 0, 0, 50};
    ASSERT_EQ(Solve(local, a, InputKind::DbRh), SolveStatus::Ok);
    ASSERT_EQ(Solve(standard, b, InputKind::DbRh), SolveStatus::Ok);
    for (int i = 1; i <= 12; ++i) {
        if (i == 9) continue;
        EXPECT_EQ(local.SolveResults[i], standard.SolveResults[i]) << i;
    }
    EXPECT_EQ(standard.SolveResults[9], 13.34);
    const StateRow& s = standard.StateTable[1];
    const StateRow& l = local.StateTable[1];
    // The actual volume still shows; the flows use 13.34 ft3/lb.
    EXPECT_DOUBLE_EQ(s.SpecVolume, 13.516);
    EXPECT_DOUBLE_EQ(s.Density, l.Density);
    EXPECT_NEAR(s.Density, 1 / 13.516, 1e-5);
    EXPECT_DOUBLE_EQ(s.FlowSpecVolume, 13.34);
    EXPECT_DOUBLE_EQ(s.FlowSpecVolumeRaw, 13.34);
    EXPECT_DOUBLE_EQ(s.FlowDensity, 0.07496);  // 1 / 13.34 = 0.074962..
    EXPECT_DOUBLE_EQ(l.FlowSpecVolume, 13.516);
    // Hand arithmetic from 1000 CFM, 13.34 ft3/lb and 25.3671755 BTU/lb (W 0.0078161):
    EXPECT_DOUBLE_EQ(s.DryLbPerMin, 74.96);        // 74.9625
    EXPECT_DOUBLE_EQ(s.DryLbPerHour, 74.96 * 60);  // from the rounded value
    EXPECT_DOUBLE_EQ(s.Cfh, 60000);
    EXPECT_DOUBLE_EQ(s.BtuPerFt3, 1.9);           // 1.90159
    EXPECT_DOUBLE_EQ(s.BtuPerMin, 1901.6);        // 1901.587
    EXPECT_DOUBLE_EQ(s.BtuPerHour, 60000 * 1.9);  // Cfh times the rounded BtuPerFt3
    EXPECT_NEAR(s.BtuPerHourRaw, 114095.2, 0.1);
    EXPECT_NEAR(s.Tons, 9.5079, 1e-4);
    EXPECT_DOUBLE_EQ(s.LbPerBtu, 0.039);          // 1 / 25.367
    EXPECT_DOUBLE_EQ(s.Ft3PerBtu, 0.53);          // 1 / 1.90
    EXPECT_DOUBLE_EQ(s.MoistLbPerMin, 75.55);     // 1000 * 1.0078161 / 13.34
    EXPECT_DOUBLE_EQ(s.MoistLbPerHour, 4532.91);  // 60000 * 1.0078161 / 13.34
    EXPECT_NEAR(l.DryLbPerMin, 1000 / 13.516, 0.01);
    EXPECT_FALSE(s.TonsEmpty);
    EXPECT_DOUBLE_EQ(s.Cfm, 1000);  // callers' field, not written
}

TEST(SolveState, RoundsHalfUpAndGrainsFromTheUnroundedRatio) {
    Worksheet e = MakeEngine();
    Inputs cold{-10.25, 0, 0, 50};
    ASSERT_EQ(Solve(e, cold, InputKind::DbRh), SolveStatus::Ok);
    EXPECT_DOUBLE_EQ(e.StateTable[1].DryBulb, -10.2);
    Inputs warm{10.25, 0, 0, 50};
    ASSERT_EQ(Solve(e, warm, InputKind::DbRh), SolveStatus::Ok);
    EXPECT_DOUBLE_EQ(e.StateTable[1].DryBulb, 10.3);

    Inputs byW{80, 0, 0, 0, 0.0123456789};
    ASSERT_EQ(Solve(e, byW, InputKind::DbHumRatio), SolveStatus::Ok);
    EXPECT_DOUBLE_EQ(e.StateTable[1].HumRatio, 0.0123457);
    EXPECT_DOUBLE_EQ(e.StateTable[1].HumRatioRaw, 0.0123456789);
    EXPECT_DOUBLE_EQ(e.StateTable[1].Grains, 86.4);          // 86.4197523 before rounding
    EXPECT_DOUBLE_EQ(e.StateTable[1].SpecHumidity, 0.0122);  // W / (1 + W) = 0.0121951
}

TEST(SolveState, KeepsDivisionsByZeroOutOfTheRow) {
    // An enthalpy of 0.05 BTU/lb rounds BtuPerFt3 to 0: Ft3PerBtu keeps the slot's value.
    Worksheet e = MakeEngine(0);
    e.StateTable[1].Ft3PerBtu = 12.5;
    const double w = 0.0002;
    Inputs in{0, 0, 0, 0, w, MolarEnthalpyFromEnglish(0.05, MoleFracFromHumRatio(w))};
    ASSERT_EQ(Solve(e, in, InputKind::EnthalpyHumRatio), SolveStatus::Ok);
    EXPECT_DOUBLE_EQ(e.StateTable[1].BtuPerFt3, 0);
    EXPECT_DOUBLE_EQ(e.StateTable[1].Ft3PerBtu, 12.5);
    EXPECT_DOUBLE_EQ(e.StateTable[1].LbPerBtu, 20);  // 1 / 0.05
    EXPECT_NEAR(e.SolveResults[10], 0.05, 1e-12);
}

TEST(SolveState, SolveResultsFollowTheLastSolveOfAnySlot) {
    Worksheet e = MakeEngine();
    Inputs a{70, 0, 0, 50};
    ASSERT_EQ(Solve(e, a, InputKind::DbRh), SolveStatus::Ok);
    e.CurrentState = 2;
    Inputs b{95, 75, 0, 0};
    ASSERT_EQ(Solve(e, b, InputKind::DbWb), SolveStatus::Ok);
    EXPECT_DOUBLE_EQ(e.SolveResults[1], 95);
    EXPECT_DOUBLE_EQ(e.StateTable[1].DryBulb, 70);
    EXPECT_DOUBLE_EQ(e.StateTable[2].DryBulb, 95);
    EXPECT_EQ(e.SolveCount, 2);
}

// A failed solve leaves everything as it was.
void ExpectUnchanged(const Worksheet& before, const Worksheet& after) {
    EXPECT_EQ(after.SolveCount, before.SolveCount);
    EXPECT_EQ(std::memcmp(&after.SolveResults, &before.SolveResults, sizeof before.SolveResults),
              0);
    for (int i = 0; i < StateCount; ++i) {
        EXPECT_EQ(std::memcmp(&after.StateTable[i], &before.StateTable[i], sizeof(StateRow)), 0)
            << "row " << i;
    }
}

struct FailCase {
    const char* what;
    int mode;  // SolveState's number of the pair
    Inputs in;
    double pressure = Atmosphere;
};

TEST(SolveState, PairsWithoutAStateFailAndWriteNothing) {
    const FailCase cases[] = {
        // Dry bulbs above the formulation's 392 F.
        {"wet bulb 120 F at 1 %", ModeNumber(InputKind::WbRh), {0, 120, 0, 1}},
        {"wet bulb 150 F at 1 %", ModeNumber(InputKind::WbRh), {0, 150, 0, 1}},
        {"wet bulb 190 F at 0.001 %", ModeNumber(InputKind::WbRh), {0, 190, 0, 0.001}},
        {"wet bulb 130 F with dew point 60 F", ModeNumber(InputKind::WbDew), {0, 130, 60, 0}},
        // States that contradict themselves.
        {"70 F with W 0.02: RH 125 %", ModeNumber(InputKind::DbHumRatio), {70, 0, 0, 0, 0.02}},
        {"W 0.01 with 0 BTU/lb: -43 F at RH 15,000 %",
         ModeNumber(InputKind::EnthalpyHumRatio),
         {70, 0, 0, 0, 0.01, MolarEnthalpyFromEnglish(0, MoleFracFromHumRatio(0.01))}},
        {"W 0.01 with -1000 BTU/lb",
         ModeNumber(InputKind::EnthalpyHumRatio),
         {70, 0, 0, 0, 0.01, MolarEnthalpyFromEnglish(-1000, MoleFracFromHumRatio(0.01))}},
        {"wet bulb 185 F with dew point 165 F at 10,000 ft",
         ModeNumber(InputKind::WbDew),
         {0, 185, 165, 0},
         69692},
        {"wet bulb 174.6 F with dew point 125.7 F at 50000 Pa",
         ModeNumber(InputKind::WbDew),
         {0, 174.6, 125.7, 0},
         50000},
        {"dew point above the dry bulb", ModeNumber(InputKind::DbDew), {70, 0, 80, 0}},
        {"pressure 1e12 Pa", ModeNumber(InputKind::DbRh), {70, 0, 0, 50}, 1e12},
        {"pressure 4000 Pa", ModeNumber(InputKind::DbRh), {70, 0, 0, 50}, 4000},
        {"dry air has no entropy", ModeNumber(InputKind::DbRh), {70, 0, 0, 0}},
        {"no water vapour at all", ModeNumber(InputKind::DbHumRatio), {70, 0, 0, 0, 0}},
        {"NaN dry bulb", ModeNumber(InputKind::DbRh), {NaN, 0, 0, 50}},
        {"NaN humidity", ModeNumber(InputKind::DbRh), {70, 0, 0, NaN}},
        {"infinite dry bulb", ModeNumber(InputKind::DbRh), {Inf, 0, 0, 50}},
        {"infinite wet bulb", ModeNumber(InputKind::DbWb), {70, Inf, 0, 0}},
        {"NaN dew point", ModeNumber(InputKind::DbDew), {70, 0, NaN, 0}},
        {"infinite enthalpy", ModeNumber(InputKind::EnthalpyHumRatio), {60, 0, 0, 0, 0.008, Inf}},
        {"NaN humidity ratio", ModeNumber(InputKind::DbHumRatio), {70, 0, 0, 0, NaN}},
        {"negative humidity", ModeNumber(InputKind::DbRh), {70, 0, 0, -20}},
        {"unassigned mode 8", 8, {70, 60, 50, 50, 0.008, 1000}},
        {"mode 0", 0, {70, 60, 50, 50, 0.008, 1000}},
    };
    for (auto c : cases) {
        Worksheet e = MakeEngine();
        e.StateTable[1].Cfm = 500;
        Inputs seed{72, 0, 0, 45};
        ASSERT_EQ(Solve(e, seed, InputKind::DbRh), SolveStatus::Ok);
        e.BarometricPressure = c.pressure;
        const Worksheet before = e;
        const Inputs args = c.in;
        EXPECT_EQ(SolveState(e, c.in.db, c.in.wb, c.in.dew, c.in.rh, c.in.w, c.in.h, c.mode),
                  SolveStatus::Failed)
            << c.what;
        ExpectUnchanged(before, e);
        EXPECT_EQ(std::memcmp(&args, &c.in, sizeof args), 0) << c.what;
    }
}

TEST(SolveState, RefusesASlotOutsideTheTable) {
    for (const int slot : {-1, 12, 48213}) {
        Worksheet e = MakeEngine();
        e.CurrentState = slot;
        const Worksheet before = e;
        Inputs in{70, 0, 0, 50};
        EXPECT_EQ(Solve(e, in, InputKind::DbRh), SolveStatus::Failed) << slot;
        ExpectUnchanged(before, e);
    }
}

TEST(FindRoot, ReturnsTheStartWhenItCannotMove) {
    // Case 5 at the saturation mole fraction of 300 K is solved by 300 K itself.
    const double x = SaturationMoleFractionAt(Atmosphere, 300);
    const auto root = FindRoot(Atmosphere, 300, x, 0, 0, 0, 5);
    ASSERT_TRUE(root.has_value());
    EXPECT_NEAR(*root, 300, 1e-6);
}

TEST(FindRoot, GivesUpWhenThereIsNoRoot) {
    // A negative humidity ratio has no dew point; an unknown case has no residual.
    EXPECT_FALSE(FindRoot(Atmosphere, 280, -0.01, 0, 0, 0, 3).has_value());
    EXPECT_FALSE(FindRoot(Atmosphere, 280, 0, 0, 0, 0, 8).has_value());
    EXPECT_FALSE(FindRoot(Atmosphere, NaN, 0.008, 0, 0, 0, 3).has_value());
}

TEST(SolverResidual, VanishesAtTheSolvedState) {
    Worksheet e = MakeEngine();
    Inputs in{70, 0, 0, 50};
    ASSERT_EQ(Solve(e, in, InputKind::DbRh), SolveStatus::Ok);
    const double T = FahrenheitToKelvin(e.SolveResults[1]);
    const double Twb = FahrenheitToKelvin(e.SolveResults[2]);
    const double Tdp = FahrenheitToKelvin(e.SolveResults[3]);
    const double xa = e.SolveResults[5];
    EXPECT_NEAR(SolverResidual(Atmosphere, Twb, in.h, in.w, 0, 0, 2), 0, 1e-6);
    EXPECT_NEAR(SolverResidual(Atmosphere, Tdp, in.w, 0, 0, 0, 3), 0, 1e-10);
    EXPECT_NEAR(SolverResidual(Atmosphere, T, xa, in.h, 0, 0, 7), 0, 1e-9);
    // The wet-bulb balance at the wet bulb, solved for x_a, T (with RH) and T (with x_a).
    const SaturationState s = SaturationAt(Atmosphere, Twb);
    const double hs = MoistAirEnthalpy(Twb, MoistAirMolarVolume(Atmosphere, Twb, s.xas), s.xas);
    const double hf = CondensedWaterEnthalpy(Twb);
    EXPECT_NEAR(SolverResidual(Atmosphere, xa, T, hs, hf, s.Ws, 1), 0, 1e-8);
    EXPECT_NEAR(SolverResidual(Atmosphere, T, 50, hs, hf, s.Ws, 4), 0, 1e-8);
    EXPECT_NEAR(SolverResidual(Atmosphere, T, xa, hs, hf, s.Ws, 6), 0, 1e-8);
    EXPECT_TRUE(std::isnan(SolverResidual(Atmosphere, T, 0, 0, 0, 0, 8)));
}

}  // namespace
}  // namespace kaldrix::engine
