// SPDX-License-Identifier: GPL-3.0-or-later
// Sweeps over the whole valid region and beyond it: every solve returns, either Ok with finite
// fields or Failed with nothing written; solved states come back through the inverse modes.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/input_pair.h"
#include "engine/rounding.h"
#include "engine/saturation.h"
#include "engine/units.h"
#include "engine/validators.h"
#include "engine/worksheet.h"
#include "tests/engine/input_kind_printer.h"

namespace kaldrix::engine {
namespace {

// The ends of the solver's pressure range, the ends of the altitude list (7,246 and 105,046 Pa)
// and of 8.6 to 16.6 psia, and pressures between.
const double Pressures[] = {LowestPressure, 7246,   30000,  59294.91,       72435,
                            101325,         105046, 114457, HighestPressure};

std::vector<double> Steps(double from, double to, double step) {
    std::vector<double> values;
    for (int i = 0; from + i * step <= to + 1e-9; ++i) values.push_back(from + i * step);
    return values;
}

bool EveryFieldFinite(const StateRow& r) {
    const double values[] = {r.DryBulb,
                             r.WetBulb,
                             r.DewPoint,
                             r.RelHumidity,
                             r.MoleFracAir,
                             r.HumRatio,
                             r.HumRatioRaw,
                             r.SpecHumidity,
                             r.DegSaturation,
                             r.SpecVolume,
                             r.Density,
                             r.FlowSpecVolumeRaw,
                             r.FlowSpecVolume,
                             r.FlowDensity,
                             r.EnthalpyRaw,
                             r.Enthalpy,
                             r.Grains,
                             r.Entropy,
                             r.DryLbPerMin,
                             r.DryLbPerHour,
                             r.Cfh,
                             r.BtuPerFt3,
                             r.BtuPerMin,
                             r.BtuPerHour,
                             r.BtuPerHourRaw,
                             r.Tons,
                             r.LbPerBtu,
                             r.Ft3PerBtu,
                             r.MoistLbPerMin,
                             r.MoistLbPerHour,
                             r.Cv,
                             r.Cp,
                             r.SoundSpeed};
    for (const double v : values) {
        if (!std::isfinite(v)) return false;
    }
    return true;
}

// Solves and checks the outcome: Ok leaves finite results and a finite row that agree with
// themselves (RH at most 100 %, the wet bulb between the dew point and the dry bulb, to
// rounding), Failed leaves the engine exactly as it was.
struct Checked {
    Worksheet& e;
    int failures = 0;
    int solves = 0;

    SolveStatus operator()(double db, double wb, double dew, double& rh, double& w, double& h,
                           InputKind mode) {
        const Worksheet before = e;
        const SolveStatus status = SolveState(e, db, wb, dew, rh, w, h, ModeNumber(mode));
        ++solves;
        const auto where = [&] {
            return ::testing::Message()
                   << "mode " << mode << " db " << db << " wb " << wb << " dew " << dew << " rh "
                   << rh << " at " << e.BarometricPressure;
        };
        if (status == SolveStatus::Ok) {
            bool finite = EveryFieldFinite(e.StateTable[e.CurrentState]);
            for (int i = 1; i <= 12; ++i) finite = finite && std::isfinite(e.SolveResults[i]);
            EXPECT_TRUE(finite) << where();
            const auto& r = e.SolveResults;
            EXPECT_LT(r[4], 100.05) << where();
            EXPECT_LE(r[2], r[1] + 0.01) << where();
            EXPECT_GE(r[2], r[3] - 0.01) << where();
            EXPECT_LE(r[1], 392) << where();
            // The degree of saturation lies between 0 and 1 where saturated air exists at the
            // dry bulb, and has no value above the boiling point, where it does not.
            const StateRow& row = e.StateTable[e.CurrentState];
            const bool saturable =
                SaturationMoleFractionAt(e.BarometricPressure, FahrenheitToKelvin(r[1])) > 0;
            EXPECT_EQ(row.SaturationExists, saturable) << where();
            if (saturable) {
                EXPECT_GE(r[8], 0) << where();
                EXPECT_LE(r[8], 1.0005) << where();
            }
            EXPECT_EQ(e.SolveCount, before.SolveCount + 1);
        } else {
            ++failures;
            EXPECT_EQ(e.SolveCount, before.SolveCount);
            EXPECT_EQ(std::memcmp(&e.StateTable, &before.StateTable, sizeof e.StateTable), 0);
            EXPECT_EQ(std::memcmp(&e.SolveResults, &before.SolveResults, sizeof e.SolveResults), 0);
        }
        return status;
    }
};

// Every state of dry bulb and RH that exists solves in every mode and comes back through the
// inverse modes. A state exists where the vapour fraction stays below 1 and the saturation
// terms at the dry bulb exist; from 8.6 to 16.6 psia, and below the boiling point at any
// pressure, each such state solves in all modes. (Above the boiling point at the lowest
// pressures, a few pairs of wet bulb and RH at a few per cent do not: their search leaps past
// the dry bulb to where the enhancement factor has no solution. They fail.)
TEST(SolverSweep, ValidRegionSolvesAndInvertsInEveryMode) {
    const std::vector<double> dryBulbs = Steps(-148, 190, 10);
    const double humidities[] = {0.1, 1, 5, 20, 50, 80, 100};
    int solved = 0;
    for (const double P : Pressures) {
        Worksheet e;
        e.BarometricPressure = P;
        e.LocalCfmMode = 1;
        e.CurrentState = 3;
        e.StateTable[3].Cfm = 1000;
        Checked solve{e};
        const double boiling = KelvinToFahrenheit(SaturationTemperature(P));
        for (const double db : dryBulbs) {
            for (const double rh0 : humidities) {
                const double T = FahrenheitToKelvin(db);
                const double xws = EnhancementFactor(P, T) * SaturationPressure(T) / P;
                if (!(rh0 / 100 * xws < 1) || (db >= boiling && EnhancementFactor(P, T) < 0)) {
                    continue;  // no such state
                }
                const bool everyMode = db < boiling - 1 || (P >= 59294 && P <= 114458);
                const auto where = [&] {
                    return ::testing::Message() << db << " F, " << rh0 << " %, " << P << " Pa";
                };
                double rh = rh0, w = 0, h = 0;
                ASSERT_EQ(solve(db, 0, 0, rh, w, h, InputKind::DbRh), SolveStatus::Ok) << where();
                ++solved;
                const double wb = e.SolveResults[2];
                const double dew = e.SolveResults[3];
                const double w1 = w, h1 = h;
                const double vapour = 1 - e.SolveResults[5];  // 1 - x_a
                const auto expectOk = [&](SolveStatus status) {
                    if (everyMode) {
                        EXPECT_EQ(status, SolveStatus::Ok) << where();
                    }
                    return status == SolveStatus::Ok;
                };

                // DB + WB gives the same humidity ratio back.
                double rh2 = 0, w2 = 0, h2 = 0;
                if (rh0 < 100 && expectOk(solve(db, wb, 0, rh2, w2, h2, InputKind::DbWb))) {
                    EXPECT_NEAR(w2, w1, 1e-7 + 1e-6 * w1) << where();
                }
                // DB + W gives the relative humidity back.
                double rh9 = 0, w9 = w1, h9 = 0;
                if (expectOk(solve(db, 0, 0, rh9, w9, h9, InputKind::DbHumRatio))) {
                    // 1 - x_a through W keeps about 1e-16 / (1 - x_a) of relative precision.
                    EXPECT_NEAR(rh9, rh0, rh0 * (1e-9 + 1e-15 / vapour)) << where();
                    EXPECT_NEAR(h9, h1, 1e-9 * std::fabs(h1) + 1e-9) << where();
                }
                // H + W from a start 10 F off gives the dry bulb back.
                double rh7 = 0, w7 = w1, h7 = h1;
                if (expectOk(solve(db - 10, 0, 0, rh7, w7, h7, InputKind::EnthalpyHumRatio))) {
                    EXPECT_NEAR(e.SolveResults[1], db, 1e-4) << where();
                    // At 32 F the saturation composition steps from liquid to ice by up to
                    // 0.015 %, and the re-solve may land on either side.
                    EXPECT_NEAR(rh7, rh0, (db == 32 ? 2e-4 : 1e-4) * rh0) << where();
                }
                // WB + RH gives the dry bulb back.
                double rh4 = rh0, w4 = 0, h4 = 0;
                if (expectOk(solve(0, wb, 0, rh4, w4, h4, InputKind::WbRh))) {
                    EXPECT_NEAR(e.SolveResults[1], db, 1e-3) << where();
                }
                // The dew point, with the enhancement factor as it was solved, gives the same
                // humidity ratio back from the dry bulb, and the dry bulb from RH or wet bulb.
                double rh3 = 0, w3 = 0, h3 = 0;
                if (expectOk(solve(db, 0, dew, rh3, w3, h3, InputKind::DbDew))) {
                    EXPECT_NEAR(w3, w1, 1e-7 * w1 + 1e-15) << where();
                }
                double rh5 = rh0, w5 = 0, h5 = 0;
                if (expectOk(solve(0, 0, dew, rh5, w5, h5, InputKind::DewRh))) {
                    EXPECT_NEAR(e.SolveResults[1], db, 0.01) << where();
                }
                double rh6 = 0, w6 = 0, h6 = 0;
                if (rh0 < 100 && expectOk(solve(0, wb, dew, rh6, w6, h6, InputKind::WbDew))) {
                    EXPECT_NEAR(e.SolveResults[1], db, 1e-3) << where();
                }
            }
        }
        // At every pressure the bulk of the ordinary states solves.
        EXPECT_GT(solve.solves - solve.failures, 0.9 * solve.solves) << P;
    }
    EXPECT_GT(solved, 1500);
}

TEST(SolverSweep, ArbitraryPairsTerminate) {
    // Pairs the validators would refuse (wet bulb or dew point above the dry bulb, humidities
    // out of range) still return, solved or failed.
    const std::vector<double> temperatures = Steps(-150, 190, 20);
    const double humidities[] = {-5, 0, 0.1, 3, 50, 100, 120};
    for (const double P : {7246.0, 101325.0}) {
        Worksheet e;
        e.BarometricPressure = P;
        e.CurrentState = 5;
        Checked solve{e};
        for (const double a : temperatures) {
            for (const double b : temperatures) {
                double rh = 0, w = 0, h = 0;
                solve(a, b, 0, rh, w, h, InputKind::DbWb);
                solve(a, 0, b, rh, w, h, InputKind::DbDew);
                solve(0, a, b, rh, w, h, InputKind::WbDew);
            }
            for (const double rh0 : humidities) {
                double rh = rh0, w = 0, h = 0;
                solve(a, 0, 0, rh, w, h, InputKind::DbRh);
                rh = rh0;
                solve(0, a, 0, rh, w, h, InputKind::WbRh);
                rh = rh0;
                solve(0, 0, a, rh, w, h, InputKind::DewRh);
            }
            for (const double w0 : {-0.01, 0.0, 0.001, 0.02, 0.5}) {
                for (const double e0 : {-20.0, 0.0, 25.0, 200.0}) {
                    double rh = 0, w = w0,
                           h = MolarEnthalpyFromEnglish(e0, MoleFracFromHumRatio(w0));
                    solve(a, 0, 0, rh, w, h, InputKind::EnthalpyHumRatio);
                    w = w0;
                    solve(a, 0, 0, rh, w, h, InputKind::DbHumRatio);
                }
            }
        }
        EXPECT_GT(solve.failures, 0);
    }
}

// A state holds under its own re-solve: from its dry bulb and humidity ratio the same wet bulb
// and dew point come back (the solve from DB + W takes the wet bulb by the ice-root convention).
::testing::AssertionResult HoldsUnderResolve(const MoistAirState& s) {
    const auto again = SolveMoistAir(PairInput::DbHumRatio(s.DryBulb, s.HumRatio), s.Pressure);
    if (!again.State) return ::testing::AssertionFailure() << "no state from DB + W";
    if (!(std::fabs(again.State->WetBulb - s.WetBulb) <= 0.01) ||
        !(std::fabs(again.State->DewPoint - s.DewPoint) <= 0.01)) {
        return ::testing::AssertionFailure()
               << "DB " << s.DryBulb << " WB " << s.WetBulb << " dew " << s.DewPoint
               << "; from DB + W: WB " << again.State->WetBulb << " dew " << again.State->DewPoint;
    }
    return ::testing::AssertionSuccess();
}

const double ValidatorPressures[] = {101325, 84307, 69681, 30000};

// Every real state, given by any pair of its own dry bulb, wet bulb, dew point and RH (unrounded),
// passes the input checks and the validators, except by their documented rules: a temperature
// outside -150 to 190 F, a dew point below the 0.1 % state's rounded to 0.1 F (DB+Dew, WB+Dew),
// a wet bulb below the 0.1 % state's (DB+WB). Every pair accepted gives a state that holds under
// its own re-solve.
TEST(SolverSweep, EveryRealStateIsAcceptedByEachOfItsPairs) {
    const double humidities[] = {0.1, 0.5, 2, 10, 30, 60, 90, 100};
    int accepted = 0;
    for (const double P : ValidatorPressures) {
        for (double db = -140; db <= 190; db += 10) {
            for (const double rh : humidities) {
                const auto s = SolveMoistAir(PairInput::DbRh(db, rh), P).State;
                if (!s) continue;
                const struct {
                    InputKind pair;
                    double db, wb, rh, dew;
                } pairs[] = {
                    {InputKind::DbWb, db, s->WetBulb, 0, 0},
                    {InputKind::DbDew, db, 0, 0, s->DewPoint},
                    {InputKind::WbRh, 0, s->WetBulb, rh, 0},
                    {InputKind::DewRh, 0, 0, rh, s->DewPoint},
                    {InputKind::WbDew, 0, s->WetBulb, 0, s->DewPoint},
                };
                for (const auto& c : pairs) {
                    SCOPED_TRACE(::testing::Message() << "pair " << c.pair << ": " << db << " F, "
                                                      << rh << " % at " << P << " Pa");
                    if (CheckInputPair(c.pair, c.db, c.wb, c.rh, c.dew) != MessageId::None) {
                        EXPECT_TRUE(c.wb < -150 || c.dew < -150);
                        continue;
                    }
                    const PairVerdict v = ValidatePair(c.pair, c.db, c.wb, c.rh, c.dew, P);
                    if (v.Kind == PairOutcome::Rejected) {
                        // The documented rules: the probe's own state.
                        const auto probe =
                            SolveMoistAir(c.pair == InputKind::WbDew ? PairInput::WbRh(c.wb, 0.1)
                                                                     : PairInput::DbRh(c.db, 0.1),
                                          P)
                                .State;
                        ASSERT_TRUE(probe);
                        if (c.pair == InputKind::DbWb) {
                            EXPECT_LT(c.wb, probe->WetBulb);
                        } else {
                            EXPECT_LT(c.dew, RoundTo(probe->DewPoint, 1));
                        }
                        EXPECT_EQ(rh, 0.1);
                        continue;
                    }
                    ASSERT_EQ(v.Kind, PairOutcome::Solved);
                    ++accepted;
                    EXPECT_NEAR(v.State->DryBulb, db, 0.01);
                    EXPECT_NEAR(v.State->HumRatio, s->HumRatio, 1e-6 * s->HumRatio + 1e-9);
                    EXPECT_TRUE(HoldsUnderResolve(*v.State));
                }
            }
        }
    }
    EXPECT_GT(accepted, 4 * 200 * 5);
}

// Pairs typed on a grid, whatever state they name or fail to: every one accepted gives a state
// that holds under its own re-solve (a search that closed on a jump of its residual gave WB 148.5
// F / 0.1 % a dry bulb of 324.6 F whose own wet bulb is 107.2 F).
TEST(SolverSweep, EveryAcceptedPairHoldsUnderItsResolve) {
    const double humidities[] = {0.1, 0.15, 0.2, 0.3, 1, 5, 40, 100};
    int accepted = 0;
    for (const double P : ValidatorPressures) {
        for (double a = -100; a <= 190; a += 2.5) {
            for (const double rh : humidities) {
                for (const InputKind pair : {InputKind::WbRh, InputKind::DewRh}) {
                    const double wb = pair == InputKind::WbRh ? a : 0,
                                 dew = pair == InputKind::DewRh ? a : 0;
                    const PairVerdict v = ValidatePair(pair, 0, wb, rh, dew, P);
                    if (v.Kind != PairOutcome::Solved) continue;
                    ++accepted;
                    EXPECT_TRUE(HoldsUnderResolve(*v.State))
                        << "pair " << pair << ": " << a << " F, " << rh << " % at " << P;
                }
            }
            for (const double below : {0.2, 2.0, 10.0, 40.0}) {
                const PairVerdict v = ValidatePair(InputKind::WbDew, 0, a, 0, a - below, P);
                if (v.Kind != PairOutcome::Solved) continue;
                ++accepted;
                EXPECT_TRUE(HoldsUnderResolve(*v.State)) << a << " / " << a - below << " at " << P;
            }
        }
    }
    EXPECT_GT(accepted, 4000);
}

// Between 32 and 33.75 F a typed wet bulb may be the balance's root over liquid water where the
// state also has one over ice: whichever it is, the state shows one wet bulb, the one its re-solve
// gives (237 of 633 such inputs moved by more than 0.01 F).
TEST(SolverSweep, WetBulbsFrom32To3375FAreOneConvention) {
    int solved = 0, liquid = 0;
    for (const double P : {101325.0, 84307.0, 69681.0}) {
        for (double db = 32.5; db <= 60; db += 2.5) {
            for (int k = 0; k <= 35; ++k) {
                const double wb = 32 + 0.05 * k;
                const auto s = SolveMoistAir(PairInput::DbWb(db, wb), P).State;
                if (!s) continue;
                ++solved;
                liquid += s->LiquidWetBulb.has_value();
                EXPECT_TRUE(HoldsUnderResolve(*s)) << db << " / " << wb << " F at " << P;
                // Shown as the typed wet bulb, or as the ice root below 32 F.
                EXPECT_TRUE(s->WetBulb == wb || (s->LiquidWetBulb && s->WetBulb < 32))
                    << db << " / " << wb << " F at " << P << ": " << s->WetBulb;
            }
        }
    }
    EXPECT_GT(solved, 500);
    EXPECT_GT(liquid, 100);
}

}  // namespace
}  // namespace kaldrix::engine
