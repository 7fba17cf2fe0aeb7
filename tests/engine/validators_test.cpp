// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/validators.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "csv_table.h"
#include "engine/input_pair.h"
#include "engine/rounding.h"
#include "engine/worksheet.h"
#include "recording_engine.h"

namespace kaldrix::engine {
namespace {

struct ValidatorTest : RecordingEngineTest {};

TEST_F(ValidatorTest, DbRhSolvesTheStateAndStoresTheCfm) {
    e.CurrentState = 1;
    EXPECT_EQ(Shown(SolveFromDbRh(e, e.CurrentState, "70", "", "50", "", "1000")),
              PairOutcome::Solved);
    const StateRow& r = e.StateTable[1];
    // The state table of the solver: 70 F, 50 % at 101325 Pa (the wet bulb is the real-gas
    // reference's 58.4406 F).
    EXPECT_EQ(r.WetBulb, 58.4);
    EXPECT_EQ(r.DewPoint, 50.5);
    EXPECT_EQ(r.HumRatio, 0.0078161);
    EXPECT_EQ(r.Enthalpy, 25.367);
    EXPECT_EQ(r.Cfm, 1000);
    EXPECT_EQ(e.PairError, 0);
    EXPECT_EQ(e.RhError, 0);
    EXPECT_TRUE(messages.empty());
}

TEST_F(ValidatorTest, EntriesAreReadWithTheLeadingNumberRead) {
    e.CurrentState = 2;
    EXPECT_EQ(Shown(SolveFromDbRh(e, e.CurrentState, "70F", "junk", "50 %", "", "1,000")),
              PairOutcome::Solved);
    EXPECT_EQ(e.StateTable[2].DryBulb, 70);
    EXPECT_EQ(e.StateTable[2].RelHumidity, 50);
    EXPECT_EQ(e.StateTable[2].Cfm, 1000);  // thousands separators
    EXPECT_EQ(Shown(SolveFromDbRh(e, e.CurrentState, "70", "", "50", "", "1,5")),
              PairOutcome::Solved);
    EXPECT_EQ(e.StateTable[2].Cfm, 1);  // a decimal comma ends the number
}

TEST_F(ValidatorTest, ZeroOrLetterRhIsRefusedWithoutASolve) {
    struct Case {
        PairVerdict (*validator)(Worksheet&, int&, std::string_view, std::string_view,
                                 std::string_view, std::string_view, std::string_view);
        const char* rh;
    };
    const Case cases[] = {
        {SolveFromDbRh, "abc"}, {SolveFromDbRh, "0"},  {SolveFromDbRh, "-5"},
        {SolveFromWbRh, "abc"}, {SolveFromDewRh, "0"},
    };
    for (const Case& c : cases) {
        messages.clear();
        e.RhError = 0;
        e.CurrentState = 4;
        const long long solves = e.SolveCount;
        EXPECT_EQ(Shown(c.validator(e, e.CurrentState, "70", "60", c.rh, "50", "500")),
                  PairOutcome::Refused);
        EXPECT_EQ(e.RhError, 1);
        EXPECT_EQ(e.SolveCount, solves);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0], "Can not have negative or zero RH % ");
        EXPECT_EQ(e.StateTable[4].Cfm, 500);  // the CFM is stored before the tests
    }
}

TEST_F(ValidatorTest, DewRhRefusesRhAbove100AndFlagsTheDewPointRangeSilently) {
    e.CurrentState = 1;
    EXPECT_EQ(Shown(SolveFromDewRh(e, e.CurrentState, "", "", "100.5", "50", "")),
              PairOutcome::Refused);
    EXPECT_EQ(e.RhError, 1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Can not have RH > 100 % ");

    for (const char* dew : {"191", "-200.5"}) {
        messages.clear();
        e.PairError = 0;
        e.PendingMessage = MessageId::None;
        EXPECT_EQ(Shown(SolveFromDewRh(e, e.CurrentState, "", "", "50", dew, "")),
                  PairOutcome::Refused);
        EXPECT_EQ(e.PairError, 1);
        EXPECT_EQ(platform::MessageText(e.PendingMessage),
                  "DewPoint value is out of program range ( -200 to 190 )");
        EXPECT_TRUE(messages.empty()) << dew;
    }
}

TEST_F(ValidatorTest, DbDewBelowThe01PercentDewPointIsRejected) {
    e.CurrentState = 2;
    EXPECT_EQ(Shown(SolveFromDbDew(e, e.CurrentState, "70", "", "", "-70", "800")),
              PairOutcome::Rejected);
    EXPECT_EQ(e.PairError, 1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0],
              " That combination can not exist, it would result in negative RH.\r\n\r\n"
              " Click on calculate to use the numbers presented, or enter new numbers.");
    EXPECT_EQ(platform::MessageText(e.PendingMessage), messages[0]);
    // The probe: slot 7 holds 70 F at 0.1 %, its dew point about -64.5 F, its wet bulb 43.6 F.
    const StateRow& probe = e.StateTable[ScratchState];
    EXPECT_EQ(probe.DryBulb, 70);
    EXPECT_EQ(probe.RelHumidity, 0.1);
    EXPECT_NEAR(probe.DewPoint, -64.5, 0.15);
    EXPECT_NEAR(probe.WetBulb, 43.6, 0.15);
    // The suggested dew point is the probe's, raised by 0.05.
    EXPECT_NEAR(e.SolveResults[3] - 0.05, probe.DewPoint, 0.05);
    EXPECT_NEAR(e.SolveResults[1], 70, 1e-9);
    // The state number is restored; the state's own row is not solved.
    EXPECT_EQ(e.CurrentState, 2);
    EXPECT_EQ(e.SavedState, 2);
    EXPECT_EQ(e.StateTable[2].DryBulb, 0);
    EXPECT_EQ(e.StateTable[2].Cfm, 800);

    // Pressing Calc again with the presented numbers is accepted.
    messages.clear();
    e.PairError = 0;
    const double suggested = RoundTo(e.SolveResults[3], 1);
    EXPECT_EQ(Shown(SolveFromDbDew(e, e.CurrentState, 70, 0, 0, suggested, 800)),
              PairOutcome::Solved);
    EXPECT_TRUE(messages.empty());
    EXPECT_NEAR(e.StateTable[2].RelHumidity, 0.1, 0.05);
}

TEST_F(ValidatorTest, DbWbIsRejectedOnlyBelowThe01PercentWetBulb) {
    e.CurrentState = 3;
    ASSERT_EQ(Shown(SolveFromDbRh(e, e.CurrentState, "70", "", "0.1", "", "")),
              PairOutcome::Solved);
    const double probeWetBulb = e.SolveResults[2];

    EXPECT_EQ(Shown(SolveFromDbWb(e, e.CurrentState, 70, probeWetBulb - 0.01, 0, 0, 0)),
              PairOutcome::Rejected);
    EXPECT_EQ(e.PairError, 1);
    EXPECT_EQ(e.StateTable[ScratchState].WetBulb, RoundTo(probeWetBulb, 1));
    EXPECT_DOUBLE_EQ(e.SolveResults[2], probeWetBulb + 0.05);

    // The suggested wet bulb, as the field shows it, is accepted.
    e.PairError = 0;
    messages.clear();
    const double suggested = RoundTo(e.SolveResults[2], 1);
    EXPECT_EQ(Shown(SolveFromDbWb(e, e.CurrentState, 70, suggested, 0, 0, 0)), PairOutcome::Solved);
    // The 0.1 % wet bulb itself is the 0.1 % state.
    EXPECT_EQ(Shown(SolveFromDbWb(e, e.CurrentState, 70, probeWetBulb, 0, 0, 0)),
              PairOutcome::Solved);
    EXPECT_NEAR(e.SolveResults[4], 0.1, 1e-6);
    EXPECT_TRUE(messages.empty());
}

// In cold air the wet bulbs of the whole RH range lie within a degree (0.4 F at -40 F), and a
// margin beyond the 0.1 % wet bulb refused real states up to 23.6 % RH at -40 F. The lowest wet
// bulb accepted (in steps of 0.01 F) is now the 0.1 % one of the IAPWS formulation to within
// the formulations' difference, and its RH at most what the rounding of a wet bulb typed to
// 0.1 F can mean there (the IAPWS state 0.05 F above the edge).
TEST(PairValidity, DbWbAcceptsColdDryAirDownToThe01PercentWetBulb) {
    const testing::CsvTable t("iapws_nearly_dry_air.csv");
    ASSERT_EQ(t.size(), 4u);
    for (std::size_t i = 0; i < t.size(); ++i) {
        const double p = t.Number(i, "p_Pa"), db = t.Number(i, "t_db_F");
        const double edge = t.Number(i, "t_wb_at_0.1_pct_F");
        SCOPED_TRACE(::testing::Message() << db << " F");
        std::optional<double> lowest;
        double lowestRh = 0;
        for (int k = -30; k <= 30 && !lowest; ++k) {
            const double wb = RoundTo(edge, 2) + 0.01 * k;
            const PairVerdict v = ValidatePair(InputKind::DbWb, db, wb, 0, 0, p);
            if (v.Kind == PairOutcome::Solved) {
                lowest = wb;
                lowestRh = v.State->RelHumidity;
            } else {
                EXPECT_EQ(v.Kind, PairOutcome::Rejected) << wb;
            }
        }
        ASSERT_TRUE(lowest);
        EXPECT_GE(*lowest, edge - 0.02);
        EXPECT_LE(*lowest, edge + 0.02);
        EXPECT_LE(lowestRh, t.Number(i, "RH_at_wb_plus_0.05_F_pct"));
    }
    // The help's example, -30 F with a wet bulb of -30.7 F, is accepted: it lies within 0.05 F
    // above the edge (-30.712 F).
    const PairVerdict example = ValidatePair(InputKind::DbWb, -30, -30.7, 0, 0, 101325);
    ASSERT_EQ(example.Kind, PairOutcome::Solved);
    EXPECT_GT(example.State->RelHumidity, 0.1);
    EXPECT_LE(example.State->RelHumidity, t.Number(1, "RH_at_wb_plus_0.05_F_pct"));
}

// A wet bulb above 112.9 F (at sea level; 99.7 F at 69681 Pa) has no state at 0.1 % RH within
// the formulation's range, so the probe of WB+Dew fails; the pair itself then decides. The IAPWS
// states of data/iapws_wet_bulb_and_dew_point.csv, up to the highest wet bulb the input checks
// take, at sea level, 84307 and 69681 Pa.
TEST(PairValidity, WbDewBeyondTheProbesReachIsDecidedByThePair) {
    const testing::CsvTable t("iapws_wet_bulb_and_dew_point.csv");
    ASSERT_EQ(t.size(), 12u);
    for (std::size_t i = 0; i < t.size(); ++i) {
        const double p = t.Number(i, "p_Pa"), wb = t.Number(i, "t_wb_F");
        const double dew = t.Number(i, "t_dp_F");
        SCOPED_TRACE(::testing::Message() << wb << " / " << dew << " F at " << p << " Pa");
        ASSERT_FALSE(SolveMoistAir(PairInput::WbRh(wb, 0.1), p).State);
        const PairVerdict v = ValidatePair(InputKind::WbDew, 0, wb, 0, dew, p);
        ASSERT_EQ(v.Kind, PairOutcome::Solved);
        // Where W is near 1 lb/lb (wet bulbs near boiling) the dry bulb moves most with the
        // formulations' difference in saturation.
        EXPECT_NEAR(v.State->DryBulb, t.Number(i, "t_db_F"), 0.2);
        EXPECT_NEAR(v.State->HumRatio / t.Number(i, "W"), 1, 1e-3);
        if (t.Has(i, "RH_pct")) {
            ASSERT_TRUE(v.State->SaturationExists);
            EXPECT_NEAR(v.State->RelHumidity, t.Number(i, "RH_pct"), 0.1);
        }
    }
    // A dew point above the wet bulb is still no state.
    EXPECT_EQ(ValidatePair(InputKind::WbDew, 0, 120, 0, 121, 101325).Kind, PairOutcome::Unsolvable);
}

// A wet bulb typed over liquid water just above 32 F, where the 0.1 % state's wet bulb is over
// ice, lies above that wet bulb and still may name air drier than the 0.1 % state, or no air at
// all (below the liquid wet bulb of dry air): 49 / 32.04 F was accepted at 0.06 % RH, and its own
// dew point was then refused as DB+Dew; 50 / 32.2 F passed the test and had no state ("can not be
// solved at this pressure"). The IAPWS states of data/iapws_liquid_wet_bulb_edge.csv: below
// 0.1 % RH, or none, is rejected with the 0.1 % state suggested, as for any wet bulb below its;
// above it, solved, and its own values pass again. Probing near the edge only agrees.
TEST(PairValidity, LiquidWetBulbsBesideAnIceProbeAreJudgedByTheirState) {
    const testing::CsvTable t("iapws_liquid_wet_bulb_edge.csv");
    ASSERT_EQ(t.size(), 7u);
    int rejected = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const double p = t.Number(i, "p_Pa"), db = t.Number(i, "t_db_F");
        const double wb = t.Number(i, "t_wb_liquid_F");
        SCOPED_TRACE(::testing::Message() << db << " / " << wb << " F at " << p << " Pa");
        const auto probe = SolveMoistAir(PairInput::DbRh(db, 0.1), p).State;
        ASSERT_TRUE(probe);
        ASSERT_LT(probe->WetBulb, 32);
        const PairVerdict v = ValidatePair(InputKind::DbWb, db, wb, 0, 0, p);
        const PairVerdict edge =
            ValidatePair(InputKind::DbWb, db, wb, 0, 0, p, ProbeWhere::NearTheEdge);
        EXPECT_EQ(edge.Kind, v.Kind);
        if (!t.Has(i, "RH_pct") || t.Number(i, "RH_pct") < 0.1) {
            ++rejected;
            ASSERT_EQ(v.Kind, PairOutcome::Rejected);
            EXPECT_EQ(v.Message, MessageId::NegativeRh);
            EXPECT_EQ(v.State->WetBulb, probe->WetBulb + 0.05);
            continue;
        }
        ASSERT_EQ(v.Kind, PairOutcome::Solved);
        ASSERT_TRUE(v.State->LiquidWetBulb);
        EXPECT_NEAR(v.State->RelHumidity, t.Number(i, "RH_pct"), 0.03);
        for (const InputKind pair : {InputKind::DbDew, InputKind::DbWb}) {
            const PairVerdict again =
                ValidatePair(pair, db, v.State->WetBulb, 0, v.State->DewPoint, p);
            ASSERT_EQ(again.Kind, PairOutcome::Solved) << pair;
            EXPECT_NEAR(again.State->HumRatio, v.State->HumRatio, 1e-9) << pair;
        }
    }
    EXPECT_EQ(rejected, 5);  // five of the seven rows
}

// A batch solves the probed pairs first and the 0.1 % state only near the edge: the verdicts are
// those of probing every time, around the edges of DB+WB, DB+Dew and WB+Dew (the 0.1 % state's
// wet bulb, and its dew point and the rounding of it) and away from them.
TEST(PairValidity, ProbingNearTheEdgeOnlyGivesTheSameVerdicts) {
    const double offsets[] = {-0.3, -0.06, -0.05, -0.04, -0.01, 0,  0.01, 0.04,
                              0.05, 0.06,  0.3,   1,     3,     10, 30};
    int compared = 0, unprobed = 0;
    const auto compare = [&](InputKind pair, double db, double wb, double dew, double p) {
        const PairVerdict always = ValidatePair(pair, db, wb, 0, dew, p);
        const PairVerdict edge = ValidatePair(pair, db, wb, 0, dew, p, ProbeWhere::NearTheEdge);
        SCOPED_TRACE(::testing::Message()
                     << "pair " << pair << " " << db << " " << wb << " " << dew << " at " << p);
        ++compared;
        ASSERT_EQ(edge.Kind, always.Kind);
        EXPECT_EQ(edge.Message, always.Message);
        ASSERT_EQ(edge.State.has_value(), always.State.has_value());
        if (edge.State) {
            EXPECT_EQ(std::memcmp(&*edge.State, &*always.State, sizeof(MoistAirState)), 0);
        }
        if (edge.Kind == PairOutcome::Solved && !edge.ProbeSolved && always.ProbeSolved) {
            ++unprobed;
        }
    };
    for (const double p : {101325.0, 69681.0, 7246.0}) {
        for (double t = -60; t <= 190; t += 10) {
            const auto dry = SolveMoistAir(PairInput::DbRh(t, 0.1), p).State;
            if (dry) {
                for (const double d : offsets) {
                    compare(InputKind::DbWb, t, dry->WetBulb + d, 0, p);
                    compare(InputKind::DbDew, t, 0, dry->DewPoint + d, p);
                    compare(InputKind::DbDew, t, 0, RoundTo(dry->DewPoint, 1) + d, p);
                }
            }
            const auto atWetBulb = SolveMoistAir(PairInput::WbRh(t, 0.1), p).State;
            if (atWetBulb) {
                for (const double d : offsets) {
                    compare(InputKind::WbDew, 0, t, atWetBulb->DewPoint + d, p);
                    compare(InputKind::WbDew, 0, t, RoundTo(atWetBulb->DewPoint, 1) + d, p);
                }
            }
        }
    }
    EXPECT_GT(compared, 3000);
    // Away from the edge the probe is not solved.
    EXPECT_GT(unprobed, compared / 4);
}

// Saturated air typed back with the solved values, unrounded, as a grid or a script passes them
// on: its wet bulb and dew point are its dry bulb, and every pair of them passes the checks and
// gives the state again.
TEST(PairValidity, SaturatedStatesTypedBackRawPassEveryCheck) {
    int checked = 0;
    for (const double p : {101325.0, 84307.0, 69681.0}) {
        for (double db = -40; db <= 190; db += 2.5) {
            SCOPED_TRACE(::testing::Message() << db << " F at " << p << " Pa");
            const auto s = SolveMoistAir(PairInput::DbRh(db, 100), p).State;
            ASSERT_TRUE(s);
            EXPECT_NEAR(s->WetBulb, db, 1e-6);
            EXPECT_NEAR(s->DewPoint, db, 1e-6);
            const struct {
                InputKind pair;
                double db, wb, rh, dew;
            } pairs[] = {
                {InputKind::DbWb, db, s->WetBulb, 0, 0},
                {InputKind::DbDew, db, 0, 0, s->DewPoint},
                {InputKind::WbDew, 0, s->WetBulb, 0, s->DewPoint},
                {InputKind::WbRh, 0, s->WetBulb, 100, 0},
                {InputKind::DewRh, 0, 0, 100, s->DewPoint},
            };
            for (const auto& c : pairs) {
                EXPECT_EQ(CheckInputPair(c.pair, c.db, c.wb, c.rh, c.dew), MessageId::None)
                    << c.pair;
                const PairVerdict v = ValidatePair(c.pair, c.db, c.wb, c.rh, c.dew, p);
                ASSERT_EQ(v.Kind, PairOutcome::Solved) << c.pair;
                EXPECT_NEAR(v.State->DryBulb, db, 1e-6) << c.pair;
                EXPECT_NEAR(v.State->HumRatio, s->HumRatio, 1e-9 * s->HumRatio) << c.pair;
                ++checked;
            }
        }
    }
    EXPECT_EQ(checked, 3 * 93 * 5);
}

TEST_F(ValidatorTest, DbWbAndWbDewAcceptOrdinaryPairs) {
    e.CurrentState = 5;
    // 95 F / 75 F, the real-gas reference (data/iapws_dry_bulb_and_wet_bulb.csv): RH 39.82 %,
    // W 0.0141372, dew point 66.77 F.
    EXPECT_EQ(Shown(SolveFromDbWb(e, e.CurrentState, "95", "75", "", "", "0")),
              PairOutcome::Solved);
    EXPECT_EQ(e.StateTable[5].RelHumidity, 39.8);
    EXPECT_NEAR(e.StateTable[5].HumRatio, 0.0141372, 0.001 * 0.0141372);
    EXPECT_EQ(e.StateTable[5].DewPoint, 66.8);

    // Its wet bulb and dew point give the dry bulb back.
    const double wb = e.SolveResults[2];
    const double dew = e.SolveResults[3];
    e.CurrentState = 6;
    EXPECT_EQ(Shown(SolveFromWbDew(e, e.CurrentState, 0, wb, 0, dew, 0)), PairOutcome::Solved);
    EXPECT_NEAR(e.SolveResults[1], 95, 1e-6);
    EXPECT_TRUE(messages.empty());
}

TEST_F(ValidatorTest, WbDewBelowTheDewPointOfThe01PercentStateIsRejected) {
    e.CurrentState = 1;
    EXPECT_EQ(Shown(SolveFromWbDew(e, e.CurrentState, "", "60", "", "-90", "")),
              PairOutcome::Rejected);
    EXPECT_EQ(e.PairError, 1);
    const StateRow& probe = e.StateTable[ScratchState];
    EXPECT_EQ(probe.WetBulb, 60);
    EXPECT_EQ(probe.RelHumidity, 0.1);
    EXPECT_GT(probe.DryBulb, 60);
    EXPECT_GT(probe.DewPoint, -90);
    EXPECT_NEAR(e.SolveResults[3] - 0.05, probe.DewPoint, 0.05);
    EXPECT_EQ(e.CurrentState, 1);
}

TEST_F(ValidatorTest, WbRhAndDewRhSolveTheDryBulb) {
    e.CurrentState = 1;
    // Wet bulb 58.4406 F (the reference wet bulb of 70 F / 50 %) at 50 % is 70 F.
    EXPECT_EQ(Shown(SolveFromWbRh(e, e.CurrentState, "", "58.4406", "50", "", "")),
              PairOutcome::Solved);
    EXPECT_EQ(e.StateTable[1].DryBulb, 70);
    // Dew point 50.5 F at 50 %: the rounded dew point of 70 F / 50 % (50.533 F).
    EXPECT_EQ(Shown(SolveFromDewRh(e, e.CurrentState, "", "", "50", "50.5", "")),
              PairOutcome::Solved);
    EXPECT_NEAR(e.StateTable[1].DryBulb, 70, 0.1);
}

TEST_F(ValidatorTest, PairsWithoutASolutionLeaveTheRowAsItWas) {
    e.CurrentState = 2;
    ASSERT_EQ(Shown(SolveFromDbRh(e, e.CurrentState, "70", "", "50", "", "1000")),
              PairOutcome::Solved);
    const StateRow before = e.StateTable[2];
    const auto resultsBefore = e.SolveResults;

    struct Case {
        InputKind pair;
        const char *db, *wb, *rh, *dew;
    };
    // Pairs that pass every check but have no state at sea level (their dry bulbs would lie
    // beyond the formulation's 392 F).
    const Case cases[] = {
        {InputKind::WbRh, "", "150", "1", ""},
        {InputKind::DewRh, "", "", "1", "150"},
    };
    for (const Case& c : cases) {
        messages.clear();
        e.PairError = 0;
        EXPECT_EQ(Shown(SolveFromPair(e, c.pair, e.CurrentState, c.db, c.wb, c.rh, c.dew, "1000")),
                  PairOutcome::Unsolvable);
        EXPECT_EQ(e.PairError, 1);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0], " That combination can not be solved at this pressure. ");
        EXPECT_EQ(e.StateTable[2].DryBulb, before.DryBulb);
        EXPECT_EQ(e.StateTable[2].HumRatio, before.HumRatio);
        EXPECT_EQ(e.StateTable[2].SoundSpeed, before.SoundSpeed);
        EXPECT_EQ(e.SolveResults, resultsBefore);
    }
}

TEST_F(ValidatorTest, UnknownPairOrSlotDoesNothing) {
    int state = 12;
    const long long solves = e.SolveCount;
    EXPECT_EQ(Shown(SolveFromDbRh(e, state, "70", "", "50", "", "1")), PairOutcome::BadSlot);
    state = -1;
    EXPECT_EQ(Shown(SolveFromDbWb(e, state, "70", "60", "", "", "1")), PairOutcome::BadSlot);
    state = 1;
    // The humidity-ratio kinds are no pair of fields.
    EXPECT_EQ(Shown(SolveFromPair(e, InputKind::DbHumRatio, state, "70", "60", "", "", "1")),
              PairOutcome::BadSlot);
    EXPECT_EQ(Shown(SolveFromPair(e, InputKind::EnthalpyHumRatio, state, "70", "60", "", "", "1")),
              PairOutcome::BadSlot);
    EXPECT_EQ(e.PairError, 1);
    EXPECT_EQ(e.SolveCount, solves);
    EXPECT_TRUE(messages.empty());
}

TEST_F(ValidatorTest, SolveFromPairDispatchesOnTheCode) {
    const struct {
        InputKind pair;
        const char *db, *wb, *rh, *dew;
    } cases[] = {
        {InputKind::DbRh, "70", "", "50", ""},    {InputKind::DbWb, "70", "58.4", "", ""},
        {InputKind::DbDew, "70", "", "", "50.5"}, {InputKind::WbRh, "", "58.4", "50", ""},
        {InputKind::DewRh, "", "", "50", "50.5"}, {InputKind::WbDew, "", "58.4", "", "50.5"},
    };
    for (const auto& c : cases) {
        e.CurrentState = ModeNumber(c.pair);  // a slot of its own
        EXPECT_EQ(Shown(SolveFromPair(e, c.pair, e.CurrentState, c.db, c.wb, c.rh, c.dew, "1")),
                  PairOutcome::Solved)
            << c.pair;
        // Every pair names the same state to within the rounding of its inputs.
        EXPECT_NEAR(e.StateTable[e.CurrentState].DryBulb, 70, 0.25) << c.pair;
        EXPECT_NEAR(e.StateTable[e.CurrentState].RelHumidity, 50, 1.0) << c.pair;
    }
    EXPECT_TRUE(messages.empty());
}

}  // namespace
}  // namespace kaldrix::engine
