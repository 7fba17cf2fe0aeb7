// SPDX-License-Identifier: GPL-3.0-or-later
// The stateless core against the worksheet: SolveMoistAir and SolveState agree to the last bit
// in every mode, and the core's state agrees with itself; the validators, the processes and the
// grid row on values agree with theirs on the worksheet.

#include "engine/moist_air.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

#include "engine/grid_row.h"
#include "engine/input_pair.h"
#include "engine/processes.h"
#include "engine/rounding.h"
#include "engine/units.h"
#include "engine/validators.h"
#include "engine/worksheet.h"
#include "tests/engine/input_kind_printer.h"

namespace kaldrix::engine {
namespace {

// One pair in both forms: the worksheet's arguments and the core's input.
struct Pair {
    InputKind mode;
    double db, wb, dew, rh, w, h;  // h molar, J/mol
};

PairInput CoreInput(const Pair& p) {
    switch (p.mode) {
        case InputKind::DbRh:
            return PairInput::DbRh(p.db, p.rh);
        case InputKind::DbWb:
            return PairInput::DbWb(p.db, p.wb);
        case InputKind::DbDew:
            return PairInput::DbDew(p.db, p.dew);
        case InputKind::WbRh:
            return PairInput::WbRh(p.wb, p.rh);
        case InputKind::DewRh:
            return PairInput::DewRh(p.dew, p.rh);
        case InputKind::WbDew:
            return PairInput::WbDew(p.wb, p.dew);
        case InputKind::EnthalpyHumRatio:
            return PairInput::MolarEnthalpyHumRatio(p.h, p.w, p.db);
        default:
            return PairInput::DbHumRatio(p.db, p.w);
    }
}

// The pairs of one state in every mode (the H+W search starts 10 F off), plus pairs around it
// that may have no state (a wet bulb or dew point above the dry bulb, a dew point far below).
std::vector<Pair> PairsAround(const MoistAirState& s) {
    const double db = s.DryBulb, wb = s.WetBulb, dew = s.DewPoint, rh = s.RelHumidity;
    const double w = s.HumRatio, h = s.MolarEnthalpy;
    return {
        {InputKind::DbRh, db, 0, 0, rh, 0, 0},
        {InputKind::DbWb, db, wb, 0, 0, 0, 0},
        {InputKind::DbDew, db, 0, dew, 0, 0, 0},
        {InputKind::WbRh, 0, wb, 0, rh, 0, 0},
        {InputKind::DewRh, 0, 0, dew, rh, 0, 0},
        {InputKind::WbDew, 0, wb, dew, 0, 0, 0},
        {InputKind::EnthalpyHumRatio, db - 10, 0, 0, 0, w, h},
        {InputKind::DbHumRatio, db, 0, 0, 0, w, 0},
        {InputKind::DbWb, db, db + 3, 0, 0, 0, 0},
        {InputKind::DbDew, db, 0, db + 3, 0, 0, 0},
        {InputKind::WbDew, 0, wb, dew - 80, 0, 0, 0},
        {InputKind::DbHumRatio, db, 0, 0, 0, 2 * w + 0.01, 0},
    };
}

// Bitwise equality, so that +0 and -0 differ and the message shows the bits that moved.
void ExpectSameBits(double worksheet, double core, const char* what) {
    EXPECT_EQ(std::signbit(worksheet), std::signbit(core)) << what;
    EXPECT_EQ(worksheet, core) << what << ": " << worksheet << " vs " << core << " (difference "
                               << worksheet - core << ")";
}

// One pair through both: the worksheet solves into slot 2 (with a flow, in the flow mode given),
// the core into a value; both find a state or neither does, and every number the worksheet
// holds is the core's, as SolveResults and rounded in the row.
void Compare(const Pair& p, double pressure, int localCfm, int& solved, int& failed) {
    Worksheet e;
    e.BarometricPressure = pressure;
    e.LocalCfmMode = localCfm;
    e.CurrentState = 2;
    e.StateTable[2].Cfm = 1500;
    double rh = p.rh, w = p.w, h = p.h;
    const SolveStatus status = SolveState(e, p.db, p.wb, p.dew, rh, w, h, ModeNumber(p.mode));
    const SolvedState core = SolveMoistAir(CoreInput(p), pressure);
    SCOPED_TRACE(::testing::Message() << "mode " << p.mode << " db " << p.db << " wb " << p.wb
                                      << " dew " << p.dew << " rh " << p.rh << " w " << p.w
                                      << " at " << pressure << " Pa, local CFM " << localCfm);
    ASSERT_EQ(status == SolveStatus::Ok, core.State.has_value());
    if (!core.State) {
        EXPECT_NE(core.Reason, NoStateReason::None);
        EXPECT_EQ(e.SolveCount, 0);
        ++failed;
        return;
    }
    ++solved;
    const MoistAirState& s = *core.State;
    EXPECT_EQ(core.Reason, NoStateReason::None);
    EXPECT_EQ(e.SolveCount, 1);
    EXPECT_EQ(s.Pressure, pressure);

    const auto& r = e.SolveResults;
    ExpectSameBits(r[1], s.DryBulb, "dry bulb");
    ExpectSameBits(r[2], s.WetBulb, "wet bulb");
    ExpectSameBits(r[3], s.DewPoint, "dew point");
    ExpectSameBits(r[4], s.RelHumidity, "RH");
    ExpectSameBits(r[5], s.MoleFracAir, "x_a");
    ExpectSameBits(r[6], s.HumRatio, "W");
    ExpectSameBits(r[7], s.SpecHumidity, "q");
    ExpectSameBits(r[8], s.DegSaturation, "mu");
    // Standard CFM puts the standard volume in the flow slot.
    ExpectSameBits(r[9], localCfm ? s.SpecVolume : 13.34, "flow volume");
    ExpectSameBits(r[10], s.Enthalpy, "enthalpy");
    ExpectSameBits(r[11], s.DryAirEnthalpy, "dry-air enthalpy");
    ExpectSameBits(r[12], s.Entropy, "entropy");

    // The in-out arguments of the mode.
    switch (p.mode) {
        case InputKind::DbWb:
        case InputKind::DbDew:
        case InputKind::WbDew:
        case InputKind::EnthalpyHumRatio:
        case InputKind::DbHumRatio:
            ExpectSameBits(rh, s.RelHumidity, "RH written back");
            break;
        default:
            ExpectSameBits(rh, p.rh, "RH given");
    }
    if (p.mode != InputKind::EnthalpyHumRatio) ExpectSameBits(h, s.MolarEnthalpy, "h written back");
    ExpectSameBits(w, s.HumRatio, "W");

    // The row shows the state rounded as the fields and the report show it.
    const StateRow& row = e.StateTable[2];
    ExpectSameBits(row.DryBulb, RoundTo(s.DryBulb, 1), "row dry bulb");
    ExpectSameBits(row.WetBulb, RoundTo(s.WetBulb, 1), "row wet bulb");
    ExpectSameBits(row.DewPoint, RoundTo(s.DewPoint, 1), "row dew point");
    ExpectSameBits(row.RelHumidity, RoundTo(s.RelHumidity, 1), "row RH");
    ExpectSameBits(row.MoleFracAir, RoundTo(100 * s.MoleFracAir, 2), "row x_a");
    ExpectSameBits(row.HumRatio, RoundTo(s.HumRatio, 7), "row W");
    ExpectSameBits(row.HumRatioRaw, s.HumRatio, "row W raw");
    ExpectSameBits(row.SpecVolume, RoundTo(s.SpecVolume, 3), "row volume");
    ExpectSameBits(row.Density, RoundTo(s.Density, 5), "row density");
    ExpectSameBits(row.EnthalpyRaw, s.Enthalpy, "row enthalpy raw");
    ExpectSameBits(row.Enthalpy, RoundTo(s.Enthalpy, 3), "row enthalpy");
    ExpectSameBits(row.Grains, RoundTo(s.Grains, 1), "row grains");
    ExpectSameBits(row.Entropy, RoundTo(s.Entropy, 5), "row entropy");
    ExpectSameBits(row.Cv, RoundTo(s.Cv, 4), "row Cv");
    ExpectSameBits(row.Cp, RoundTo(s.Cp, 4), "row Cp");
    ExpectSameBits(row.SoundSpeed, std::floor(s.SoundSpeed), "row sound");
    EXPECT_EQ(row.Cfm, 1500);
    EXPECT_EQ(row, SolvedRow(s, StateRow{.Cfm = 1500}, localCfm != 0));

    // The state agrees with itself: the definitions of the derived properties.
    EXPECT_DOUBLE_EQ(s.Density * s.SpecVolume, 1);
    EXPECT_DOUBLE_EQ(s.Grains, 7000 * s.HumRatio);
    EXPECT_DOUBLE_EQ(s.SpecHumidity * (1 + s.HumRatio), s.HumRatio);
    EXPECT_NEAR(HumRatioFromMoleFrac(s.MoleFracAir), s.HumRatio, 1e-14 * (1 + s.HumRatio));
    EXPECT_NEAR(EnglishEnthalpy(s.MolarEnthalpy, s.MoleFracAir), s.Enthalpy, 1e-12);
}

// Pressures from the lowest the solver takes through the altitude list to the highest.
const double Pressures[] = {LowestPressure, 7246, 30000, 59294.91, 101325, 150000, HighestPressure};

TEST(MoistAir, CoreAndWorksheetAgreeToTheLastBitInEveryMode) {
    int solved = 0, failed = 0;
    for (const double P : Pressures) {
        for (double db = -148; db <= 190; db += 17) {
            for (const double rh : {0.1, 3.0, 25.0, 50.0, 80.0, 100.0}) {
                const SolvedState start = SolveMoistAir(PairInput::DbRh(db, rh), P);
                if (!start.State) continue;
                for (const Pair& p : PairsAround(*start.State)) {
                    for (const int localCfm : {0, 1}) Compare(p, P, localCfm, solved, failed);
                }
            }
        }
    }
    // Most pairs of existing states solve; the pairs beside them often do not.
    EXPECT_GT(solved, 2500);
    EXPECT_GT(failed, 200);
}

TEST(MoistAir, NoStateSaysWhy) {
    EXPECT_EQ(SolveMoistAir(PairInput::DbRh(70, 50), 4999).Reason, NoStateReason::Pressure);
    EXPECT_EQ(SolveMoistAir(PairInput::DbRh(70, 50), 200001).Reason, NoStateReason::Pressure);
    PairInput eight = PairInput::DbRh(70, 50);
    eight.Kind = static_cast<InputKind>(8);
    EXPECT_EQ(SolveMoistAir(eight, 101325).Reason, NoStateReason::UnknownInput);
    // Below the formulation's range of -148 F: the state is found, and refused.
    EXPECT_EQ(SolveMoistAir(PairInput::DbRh(-149, 50), 101325).Reason,
              NoStateReason::Contradictory);
    // 0.05 lb/lb at 70 F is about three times saturation: no wet bulb fits it.
    EXPECT_EQ(SolveMoistAir(PairInput::DbHumRatio(70, 0.05), 101325).Reason, NoStateReason::NoRoot);
    // A wet bulb of 150 F in 70 F air has no humidity ratio.
    const SolvedState hot = SolveMoistAir(PairInput::DbWb(70, 150), 101325);
    EXPECT_FALSE(hot.State);
    EXPECT_NE(hot.Reason, NoStateReason::None);
    const SolvedState nan = SolveMoistAir(PairInput::DbRh(std::nan(""), 50), 101325);
    EXPECT_FALSE(nan.State);
}

// The English enthalpy input is the molar one converted at the pair's own humidity ratio.
TEST(MoistAir, EnglishEnthalpyInputGivesTheStateItCameFrom) {
    const MoistAirState s = *SolveMoistAir(PairInput::DbRh(70, 50), 101325).State;
    const SolvedState back =
        SolveMoistAir(PairInput::EnthalpyHumRatio(s.Enthalpy, s.HumRatio, 60), 101325);
    ASSERT_TRUE(back.State);
    EXPECT_NEAR(back.State->DryBulb, 70, 1e-6);
    EXPECT_NEAR(back.State->RelHumidity, 50, 1e-5);
}

// Solves share nothing: threads solving at once get the values a single thread gets.
TEST(MoistAir, SolvesFromManyThreadsAtOnceAgreeWithOneThread) {
    std::vector<PairInput> inputs;
    for (double db = -40; db <= 180; db += 4) {
        for (const double rh : {5.0, 40.0, 90.0}) inputs.push_back(PairInput::DbRh(db, rh));
    }
    std::vector<double> serial;
    for (const PairInput& in : inputs) serial.push_back(SolveMoistAir(in, 80000).State->WetBulb);

    constexpr int Threads = 4;
    std::vector<std::vector<double>> parallel(Threads);
    std::vector<std::thread> workers;
    for (int t = 0; t < Threads; ++t) {
        workers.emplace_back([&inputs, &result = parallel[t]] {
            for (int round = 0; round < 3; ++round) {
                result.clear();
                for (const PairInput& in : inputs) {
                    result.push_back(SolveMoistAir(in, 80000).State->WetBulb);
                }
            }
        });
    }
    for (std::thread& worker : workers) worker.join();
    for (const std::vector<double>& result : parallel) EXPECT_EQ(result, serial);
}

}  // namespace
}  // namespace kaldrix::engine

namespace kaldrix::engine {
namespace {

const double SomePressures[] = {30000, 101325, 150000};

// The validators on values give what the worksheet's give: the same verdict, the same state to
// the bit, and what the worksheet stores is that state (the suggested one for a rejection).
TEST(StatelessValidators, AgreeWithTheWorksheet) {
    const double temperatures[] = {-160, -100, 0, 40, 70, 95, 150, 189, 195};
    const double humidities[] = {-1, 0, 0.1, 20, 50, 100, 101};
    int kinds[5] = {};
    for (const double P : SomePressures) {
        for (const int localCfm : {0, 1}) {
            // The six pairs of fields, and a humidity-ratio kind, which no validator takes.
            for (const InputKind pair :
                 {InputKind::DbRh, InputKind::DbWb, InputKind::DbDew, InputKind::WbRh,
                  InputKind::DewRh, InputKind::WbDew, InputKind::DbHumRatio}) {
                for (const double t : temperatures) {
                    for (const double rh : humidities) {
                        for (const double depression : {-2.0, 0.0, 10.0, 60.0}) {
                            // db = t; wb and dew below it (or below the wet bulb for WB+Dew).
                            const double wb = t - depression / 2, dew = t - depression;
                            const PairVerdict value = ValidatePair(pair, t, wb, rh, dew, P);
                            Worksheet e;
                            e.BarometricPressure = P;
                            e.LocalCfmMode = localCfm;
                            int state = 2;
                            const PairVerdict sheet =
                                SolveFromPair(e, pair, state, t, wb, rh, dew, 0);
                            SCOPED_TRACE(::testing::Message()
                                         << "pair " << pair << " " << t << " " << rh << " "
                                         << depression << " at " << P);
                            EXPECT_EQ(value.Kind, sheet.Kind);
                            EXPECT_EQ(value.Message, sheet.Message);
                            EXPECT_EQ(value.Silent, sheet.Silent);
                            ASSERT_EQ(value.State.has_value(), sheet.State.has_value());
                            ++kinds[static_cast<int>(value.Kind)];
                            if (!value.State) continue;
                            const auto results = SolveResultsOf(*value.State, localCfm != 0);
                            EXPECT_EQ(e.SolveResults, results);
                            if (value.Kind == PairOutcome::Solved) {
                                EXPECT_EQ(e.StateTable[2],
                                          SolvedRow(*value.State, StateRow{}, localCfm != 0));
                            }
                        }
                    }
                }
            }
        }
    }
    // Every kind of verdict came up.
    for (const int count : kinds) EXPECT_GT(count, 0);
}

// The processes on values give the worksheet's value, amount and final state.
TEST(StatelessProcesses, AgreeWithTheWorksheet) {
    struct Case {
        int operation;
        double a, b, c, d, e, f;
    };
    const Case cases[] = {
        {0, 95, 75, 1000, 70, 50, 1000}, {0, 70, 58.4406, 1000, 70, 50, -1000},
        {0, 20, 15, 500, 75, 50, 4500},  {1, 70, 50, 74, 10000, 0, 0},
        {1, -20, 60, 74, 3000, 0, 0},    {1, 70, 50, 74, 1e300, 0, 0},
        {2, 95, 75, 74, 1, 60, 0},       {2, 70, 58.4406, 74, 5, 230, 0},
        {3, 95, 75, 57, 60, 74, 0},      {3, 70, 58.4406, 30, 60, 74, 0},
        {4, 95, 75, 76, 60, 74, 0},      {4, 70, 58.4406, 90, 60, 74, 0},
        {5, 70, 50, 120, 74, 0, 0},      {5, 95, 40, 55, 74, 0, 0},
        {5, 70, 50, 500, 74, 0, 0},
    };
    int failures = 0;
    for (const double P : SomePressures) {
        for (const int localCfm : {0, 1}) {
            const Conditions conditions{P, localCfm != 0};
            for (const Case& k : cases) {
                Worksheet e;
                e.BarometricPressure = P;
                e.LocalCfmMode = localCfm;
                e.CurrentState = 3;
                ProcessOutcome value, sheet;
                switch (k.operation) {
                    case 0:
                        value = MixAirStreams(conditions, k.a, k.b, k.c, k.d, k.e, k.f);
                        sheet = MixAirStreams(e, k.a, k.b, k.c, k.d, k.e, k.f);
                        break;
                    case 1:
                        value = AddHeat(conditions, k.a, k.b, k.c, k.d);
                        sheet = AddHeat(e, k.a, k.b, k.c, k.d);
                        break;
                    case 2:
                        value = AddWaterToAir(conditions, k.a, k.b, k.c, k.d, k.e);
                        sheet = AddWaterToAir(e, k.a, k.b, k.c, k.d, k.e);
                        break;
                    case 3:
                        value = HumidifyToDewPoint(conditions, k.a, k.b, k.c, k.d, k.e);
                        sheet = HumidifyToDewPoint(e, k.a, k.b, k.c, k.d, k.e);
                        break;
                    case 4:
                        value = HumidifyToWetBulb(conditions, k.a, k.b, k.c, k.d, k.e);
                        sheet = HumidifyToWetBulb(e, k.a, k.b, k.c, k.d, k.e);
                        break;
                    default:
                        value = HeatToDryBulb(conditions, k.a, k.b, k.c, k.d);
                        sheet = HeatToDryBulb(e, k.a, k.b, k.c, k.d);
                        break;
                }
                SCOPED_TRACE(::testing::Message()
                             << "operation " << k.operation << " from " << k.a << " at " << P);
                ASSERT_EQ(value.State.has_value(), sheet.State.has_value());
                EXPECT_EQ(value.Message, sheet.Message);
                if (!value.State) {
                    ++failures;
                    EXPECT_NE(value.Message, MessageId::None);
                    EXPECT_EQ(e.PairError, 1);
                    EXPECT_EQ(e.PendingMessage, value.Message);
                    continue;
                }
                EXPECT_EQ(value.Value, sheet.Value);
                EXPECT_EQ(value.Amount, sheet.Amount);
                EXPECT_EQ(e.SolveResults, SolveResultsOf(*value.State, localCfm != 0));
                if (k.operation >= 3) {
                    EXPECT_EQ(e.StateTable[3].ProcessResult, value.Amount);
                }
            }
        }
    }
    EXPECT_GT(failures, 0);  // flows that cancel, an unreachable wet bulb, an absurd heat
}

// A grid row on values gives the worksheet row's status, message and cells.
TEST(StatelessGridRow, AgreesWithTheWorksheet) {
    const std::array<std::string_view, 5> rows[] = {
        {"70", "", "50", "40", "1000"},   {"70", "60", "50", "", ""},
        {"", "", "50", "", "1000"},       {"200", "60x", "120", "", "500"},
        {"70", "", "", "-70", ""},        {"", "58.4", "", "50.5", "7"},
        {"", "", "50", "191", "1"},       {"", "150", "1", "", "1"},
        {"72F", "", "50 %", "", "1,000"},
    };
    for (const double P : SomePressures) {
        for (const int localCfm : {0, 1}) {
            Worksheet e;
            e.BarometricPressure = P;
            e.LocalCfmMode = localCfm;
            for (const auto& cells : rows) {
                const GridRow value = SolveGridRow(cells, P);
                const GridRow sheet = SolveGridRow(e, 1, cells);
                SCOPED_TRACE(::testing::Message() << cells[0] << "|" << cells[1] << "|" << cells[2]
                                                  << "|" << cells[3] << " at " << P);
                EXPECT_EQ(value.Status, sheet.Status);
                EXPECT_EQ(value.Message, sheet.Message);
                EXPECT_EQ(value.Pair, sheet.Pair);
                EXPECT_EQ(value.Cfm, sheet.Cfm);
                if (value.Status != GridRowStatus::Solved) continue;
                EXPECT_EQ(GridRowCells(*value.State, value.Cfm, localCfm != 0, cells[4]),
                          GridRowCells(e, 1, cells[4]));
            }
        }
    }
}

}  // namespace
}  // namespace kaldrix::engine
