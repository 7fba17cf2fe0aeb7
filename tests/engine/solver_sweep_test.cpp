// SPDX-License-Identifier: GPL-3.0-or-later
// Sweeps over the whole valid region and beyond it: every solve returns, either Ok with finite
// fields or Failed with nothing written; solved states come back through the inverse modes.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/saturation.h"
#include "engine/units.h"
#include "engine/worksheet.h"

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

bool RowIsFinite(const StateRow& r) {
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
    Engine& e;
    int failures = 0;
    int solves = 0;

    SolveStatus operator()(double db, double wb, double dew, double& rh, double& w, double& h,
                           int mode) {
        const Engine before = e;
        const SolveStatus status = SolveState(e, db, wb, dew, rh, w, h, 0, mode);
        ++solves;
        const auto where = [&] {
            return ::testing::Message()
                   << "mode " << mode << " db " << db << " wb " << wb << " dew " << dew << " rh "
                   << rh << " at " << e.BarometricPressure;
        };
        if (status == SolveStatus::Ok) {
            bool finite = RowIsFinite(e.StateTable[e.CurrentState]);
            for (int i = 1; i <= 12; ++i) finite = finite && std::isfinite(e.SolveResults[i]);
            EXPECT_TRUE(finite) << where();
            const auto& r = e.SolveResults;
            EXPECT_LT(r[4], 100.05) << where();
            EXPECT_LE(r[2], r[1] + 0.01) << where();
            EXPECT_GE(r[2], r[3] - 0.01) << where();
            EXPECT_LE(r[1], 392) << where();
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
        Engine e;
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
                ASSERT_EQ(solve(db, 0, 0, rh, w, h, ModeDbRh), SolveStatus::Ok) << where();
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
                if (rh0 < 100 && expectOk(solve(db, wb, 0, rh2, w2, h2, ModeDbWb))) {
                    EXPECT_NEAR(w2, w1, 1e-7 + 1e-6 * w1) << where();
                }
                // DB + W gives the relative humidity back.
                double rh9 = 0, w9 = w1, h9 = 0;
                if (expectOk(solve(db, 0, 0, rh9, w9, h9, ModeDbHumRatio))) {
                    // 1 - x_a through W keeps about 1e-16 / (1 - x_a) of relative precision.
                    EXPECT_NEAR(rh9, rh0, rh0 * (1e-9 + 1e-15 / vapour)) << where();
                    EXPECT_NEAR(h9, h1, 1e-9 * std::fabs(h1) + 1e-9) << where();
                }
                // H + W from a start 10 F off gives the dry bulb back.
                double rh7 = 0, w7 = w1, h7 = h1;
                if (expectOk(solve(db - 10, 0, 0, rh7, w7, h7, ModeEnthalpyHumRatio))) {
                    EXPECT_NEAR(e.SolveResults[1], db, 1e-4) << where();
                    // At 32 F the saturation composition steps from liquid to ice by up to
                    // 0.015 %, and the re-solve may land on either side.
                    EXPECT_NEAR(rh7, rh0, (db == 32 ? 2e-4 : 1e-4) * rh0) << where();
                }
                // WB + RH gives the dry bulb back.
                double rh4 = rh0, w4 = 0, h4 = 0;
                if (expectOk(solve(0, wb, 0, rh4, w4, h4, ModeWbRh))) {
                    EXPECT_NEAR(e.SolveResults[1], db, 1e-3) << where();
                }
                // The dew point, with the enhancement factor as it was solved, gives the same
                // humidity ratio back from the dry bulb, and the dry bulb from RH or wet bulb.
                double rh3 = 0, w3 = 0, h3 = 0;
                if (expectOk(solve(db, 0, dew, rh3, w3, h3, ModeDbDew))) {
                    EXPECT_NEAR(w3, w1, 1e-7 * w1 + 1e-15) << where();
                }
                double rh5 = rh0, w5 = 0, h5 = 0;
                if (expectOk(solve(0, 0, dew, rh5, w5, h5, ModeDewRh))) {
                    EXPECT_NEAR(e.SolveResults[1], db, 0.01) << where();
                }
                double rh6 = 0, w6 = 0, h6 = 0;
                if (rh0 < 100 && expectOk(solve(0, wb, dew, rh6, w6, h6, ModeWbDew))) {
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
        Engine e;
        e.BarometricPressure = P;
        e.CurrentState = 5;
        Checked solve{e};
        for (const double a : temperatures) {
            for (const double b : temperatures) {
                double rh = 0, w = 0, h = 0;
                solve(a, b, 0, rh, w, h, ModeDbWb);
                solve(a, 0, b, rh, w, h, ModeDbDew);
                solve(0, a, b, rh, w, h, ModeWbDew);
            }
            for (const double rh0 : humidities) {
                double rh = rh0, w = 0, h = 0;
                solve(a, 0, 0, rh, w, h, ModeDbRh);
                rh = rh0;
                solve(0, a, 0, rh, w, h, ModeWbRh);
                rh = rh0;
                solve(0, 0, a, rh, w, h, ModeDewRh);
            }
            for (const double w0 : {-0.01, 0.0, 0.001, 0.02, 0.5}) {
                for (const double e0 : {-20.0, 0.0, 25.0, 200.0}) {
                    double rh = 0, w = w0,
                           h = MolarEnthalpyFromEnglish(e0, MoleFracFromHumRatio(w0));
                    solve(a, 0, 0, rh, w, h, ModeEnthalpyHumRatio);
                    w = w0;
                    solve(a, 0, 0, rh, w, h, ModeDbHumRatio);
                }
            }
        }
        EXPECT_GT(solve.failures, 0);
    }
}

}  // namespace
}  // namespace kaldrix::engine
