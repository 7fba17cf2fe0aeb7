// The stateless core against the worksheet: SolveMoistAir and SolveState agree to the last bit
// in every mode, and the core's state agrees with itself.

#include "engine/moist_air.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

#include "engine/rounding.h"
#include "engine/solver.h"
#include "engine/units.h"

namespace kaldrix::engine {
namespace {

// One pair in both forms: the worksheet's arguments and the core's input.
struct Pair {
    int mode;
    double db, wb, dew, rh, w, h;  // h molar, J/mol
};

PairInput CoreInput(const Pair& p) {
    switch (p.mode) {
        case ModeDbRh:
            return PairInput::DbRh(p.db, p.rh);
        case ModeDbWb:
            return PairInput::DbWb(p.db, p.wb);
        case ModeDbDew:
            return PairInput::DbDew(p.db, p.dew);
        case ModeWbRh:
            return PairInput::WbRh(p.wb, p.rh);
        case ModeDewRh:
            return PairInput::DewRh(p.dew, p.rh);
        case ModeWbDew:
            return PairInput::WbDew(p.wb, p.dew);
        case ModeEnthalpyHumRatio:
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
        {ModeDbRh, db, 0, 0, rh, 0, 0},
        {ModeDbWb, db, wb, 0, 0, 0, 0},
        {ModeDbDew, db, 0, dew, 0, 0, 0},
        {ModeWbRh, 0, wb, 0, rh, 0, 0},
        {ModeDewRh, 0, 0, dew, rh, 0, 0},
        {ModeWbDew, 0, wb, dew, 0, 0, 0},
        {ModeEnthalpyHumRatio, db - 10, 0, 0, 0, w, h},
        {ModeDbHumRatio, db, 0, 0, 0, w, 0},
        {ModeDbWb, db, db + 3, 0, 0, 0, 0},
        {ModeDbDew, db, 0, db + 3, 0, 0, 0},
        {ModeWbDew, 0, wb, dew - 80, 0, 0, 0},
        {ModeDbHumRatio, db, 0, 0, 0, 2 * w + 0.01, 0},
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
    Engine e;
    e.BarometricPressure = pressure;
    e.LocalCfmMode = localCfm;
    e.CurrentState = 2;
    e.StateTable[2].Cfm = 1500;
    double rh = p.rh, w = p.w, h = p.h;
    const SolveStatus status = SolveState(e, p.db, p.wb, p.dew, rh, w, h, 0, p.mode);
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
        case ModeDbWb:
        case ModeDbDew:
        case ModeWbDew:
        case ModeEnthalpyHumRatio:
        case ModeDbHumRatio:
            ExpectSameBits(rh, s.RelHumidity, "RH written back");
            break;
        default:
            ExpectSameBits(rh, p.rh, "RH given");
    }
    if (p.mode != ModeEnthalpyHumRatio) ExpectSameBits(h, s.MolarEnthalpy, "h written back");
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
