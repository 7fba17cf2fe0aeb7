// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/grid_row.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/input_pair.h"
#include "engine/number_text.h"
#include "engine/units.h"
#include "engine/validators.h"
#include "engine/worksheet.h"
#include "recording_engine.h"

namespace kaldrix::engine {
namespace {

struct GridRowTest : RecordingEngineTest {};

TEST_F(GridRowTest, SolvesFromTheFirstTwoFactorsAndWritesTheCells) {
    std::optional<InputKind> pair;
    EXPECT_EQ(SolveRow(1, {"70", "", "50", "40", "1000"}, pair), GridRowStatus::Solved);
    EXPECT_EQ(pair, InputKind::DbRh);
    const auto cells = GridRowCells(e, 1, "1000");
    // 70 F, 50 %: wet bulb 58.4 (the real-gas reference's 58.4406 F), dew point 50.5.
    EXPECT_EQ(cells[1], "70");
    EXPECT_EQ(cells[2], "58.4");
    EXPECT_EQ(cells[3], "50");
    EXPECT_EQ(cells[4], "50.5");
    EXPECT_EQ(cells[5], "1000");
    EXPECT_EQ(cells[6], "13.516");
    EXPECT_EQ(cells[8], "25.367");
    EXPECT_EQ(cells[10], "0.0078161");
    EXPECT_EQ(cells[11], "54.7");
    EXPECT_EQ(cells[17], "1.399");  // 0.2437 / 0.1742
    EXPECT_EQ(cells[18], "73.98");
    EXPECT_EQ(cells[20], "4438.8");
    EXPECT_TRUE(cells[0].empty());
    EXPECT_TRUE(messages.empty());
}

// Above the boiling point (156 F at 30000 Pa) the degree of saturation has no value. Below it
// it is W / W_s = RH (P - p_ws) / (P - p_w): at 150 F (p_ws 25.6 kPa) and 10 %, about 1.6 %.
TEST(GridRowCells, DegreeOfSaturationAboveTheBoilingPointIsNotApplicable) {
    const GridRow hot = SolveGridRow({"170", "", "10", "", "1000"}, 30000);
    ASSERT_EQ(hot.Status, GridRowStatus::Solved);
    EXPECT_EQ(GridRowCells(*hot.State, 1000, false, "1000")[13], "n/a");
    const GridRow below = SolveGridRow({"150", "", "10", "", "1000"}, 30000);
    ASSERT_EQ(below.Status, GridRowStatus::Solved);
    EXPECT_NEAR(ParseLeadingNumber(GridRowCells(*below.State, 1000, false, "1000")[13]), 1.6, 0.1);
}

TEST_F(GridRowTest, ThreeFactorsUseDbAndWb) {
    std::optional<InputKind> pair;
    EXPECT_EQ(SolveRow(2, {"70", "60", "50", "", ""}, pair), GridRowStatus::Solved);
    EXPECT_EQ(pair, InputKind::DbWb);
    EXPECT_EQ(e.StateTable[2].WetBulb, 60);
    EXPECT_NE(e.StateTable[2].RelHumidity, 50);
}

TEST_F(GridRowTest, NoInputNamesTheSlot) {
    std::optional<InputKind> pair;
    EXPECT_EQ(SolveRow(3, {"", "", "50", "", "1000"}, pair), GridRowStatus::NoInput);
    EXPECT_FALSE(pair.has_value());
    EXPECT_EQ(e.PairError, 1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "No input was given for # 3");
}

TEST_F(GridRowTest, FailedCheckShowsTheLastMessageAndKeepsTheConvertedFactors) {
    e.StateTable[1].RelHumidity = 33;
    e.StateTable[1].DewPoint = 44;
    std::optional<InputKind> pair;
    EXPECT_EQ(SolveRow(1, {"200", "60x", "120", "", "500"}, pair), GridRowStatus::CheckFailed);
    EXPECT_EQ(pair, InputKind::DbWb);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], " Dry bulb can not be more than 190 ");
    // DB+WB converts WB, DB and CFM only.
    EXPECT_EQ(e.StateTable[1].DryBulb, 200);
    EXPECT_EQ(e.StateTable[1].WetBulb, 60);
    EXPECT_EQ(e.StateTable[1].Cfm, 500);
    EXPECT_EQ(e.StateTable[1].RelHumidity, 33);
    EXPECT_EQ(e.StateTable[1].DewPoint, 44);

    // DB+RH converts all five: the empty wet bulb and dew point become 0.
    messages.clear();
    EXPECT_EQ(SolveRow(1, {"200", "", "120", "", "7"}, pair), GridRowStatus::CheckFailed);
    EXPECT_EQ(pair, InputKind::DbRh);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], " RH can not exceed 100 % ");
    EXPECT_EQ(e.StateTable[1].WetBulb, 0);
    EXPECT_EQ(e.StateTable[1].DewPoint, 0);
    EXPECT_EQ(e.StateTable[1].Cfm, 7);
}

TEST_F(GridRowTest, ValidatorRejectionIsReported) {
    std::optional<InputKind> pair;
    EXPECT_EQ(SolveRow(1, {"70", "", "", "-70", ""}, pair), GridRowStatus::Rejected);
    EXPECT_EQ(e.PairError, 1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].substr(0, 30), " That combination can not exis");
}

TEST_F(GridRowTest, CellsOfARowWithoutSpecificHeatAndANegativeTotal) {
    StateRow& r = e.StateTable[4];
    r.Cv = 0;
    r.Cp = 0;
    r.BtuPerHourRaw = -10.5;
    const auto cells = GridRowCells(e, 4, "x");
    EXPECT_EQ(cells[17], "");     // no 0 / 0
    EXPECT_EQ(cells[23], "-11");  // cut down to a whole number
    EXPECT_EQ(cells[5], "x");
    EXPECT_EQ(cells[15], "0");
}

// A row solved on values and recorded leaves the worksheet as the slot's own validator leaves it
// when the grid calls it (the converted factors stored first, the checks, then SolveFromPair):
// the slot's row, SolveResults, the flags, CurrentState and SolveCount. Only the 0.1 % probe's
// state is not written into the scratch row.
TEST(RecordGridRow, LeavesTheWorksheetAsTheValidatorDoes) {
    const std::array<std::string_view, 5> rows[] = {
        {"70", "", "50", "40", "1000"},  // DB+RH from three factors
        {"70", "60", "50", "", "500"},   // DB+WB, probed
        {"75", "", "", "55", "2,000"},   // DB+Dew, probed
        {"", "58.4", "", "50.5", "7"},   // WB+Dew, probed
        {"", "60", "40", "", ""},        // WB+RH
        {"", "", "50", "45", "1"},       // RH+Dew
        {"70", "", "", "-70", "10"},     // rejected: the suggested state in SolveResults
        {"", "60", "0", "", "10"},       // refused by the validator (after the range check)
        {"200", "60x", "120", "", "5"},  // a failed range check
        {"", "", "", "", "5"},           // no input
        {"70", "", "50", "", "1e308"},   // solved, but the flows do not fit the row
    };
    for (const int slot : {1, 6}) {
        for (const auto& cells : rows) {
            SCOPED_TRACE(::testing::Message()
                         << cells[0] << "|" << cells[1] << "|" << cells[2] << "|" << cells[3] << "|"
                         << cells[4] << " in " << slot);
            Worksheet recorded, validated;
            for (Worksheet* e : {&recorded, &validated}) {
                e->LocalCfmMode = 1;
                e->StateTable[slot].RelHumidity = 33;  // kept unless converted
                e->CurrentState = 3;
            }
            const GridRow row = RecordGridRow(recorded, slot, cells,
                                              SolveGridRow(cells, recorded.BarometricPressure));

            // The validator's way, by hand.
            Worksheet& v = validated;
            const std::optional<InputKind> pair =
                ChooseInputPairFromFields(cells[0], cells[1], cells[2], cells[3]);
            StateRow& r = v.StateTable[slot];
            double* fields[5] = {&r.DryBulb, &r.WetBulb, &r.RelHumidity, &r.DewPoint, &r.Cfm};
            const unsigned bits[5] = {FieldDb, FieldWb, FieldRh, FieldDew, FieldCfm};
            MessageId expected = MessageId::None;
            if (!pair) {
                v.Fail(MessageId::NoInput);
                expected = MessageId::NoInput;
            } else {
                for (int i = 0; i < 5; ++i) {
                    if (GridConvertedFields(*pair) & bits[i])
                        *fields[i] = ParseLeadingNumber(cells[i]);
                }
                expected = CheckInputPair(*pair, r.DryBulb, r.WetBulb, r.RelHumidity, r.DewPoint);
                if (expected != MessageId::None) {
                    v.Fail(expected);
                } else {
                    int state = slot;
                    const PairVerdict verdict = SolveFromPair(v, *pair, state, r.DryBulb, r.WetBulb,
                                                              r.RelHumidity, r.DewPoint, r.Cfm);
                    expected = verdict.Message;
                    // The probe of the scratch row is the only difference.
                    v.StateTable[ScratchState] = StateRow{};
                }
            }
            EXPECT_EQ(row.Message, expected);
            EXPECT_EQ(row.State.has_value(),
                      row.Status == GridRowStatus::Solved || row.Status == GridRowStatus::Rejected);
            EXPECT_EQ(recorded.StateTable, validated.StateTable);
            EXPECT_EQ(recorded.SolveResults, validated.SolveResults);
            EXPECT_EQ(recorded.CurrentState, validated.CurrentState);
            EXPECT_EQ(recorded.SolveCount, validated.SolveCount);
            EXPECT_EQ(recorded.PairError, validated.PairError);
            EXPECT_EQ(recorded.RhError, validated.RhError);
            EXPECT_EQ(recorded.PendingMessage, validated.PendingMessage);
        }
    }
}

TEST(RecordGridRow, ARowTheSlotCanNotHoldIsUnsolvable) {
    Worksheet e;
    const std::array<std::string_view, 5> cells = {"70", "", "50", "", "1e308"};
    const GridRow solved = SolveGridRow(cells, e.BarometricPressure);
    ASSERT_EQ(solved.Status, GridRowStatus::Solved);
    const GridRow row = RecordGridRow(e, 2, cells, solved);
    EXPECT_EQ(row.Status, GridRowStatus::Unsolvable);
    EXPECT_EQ(row.Message, MessageId::Unsolvable);
    EXPECT_FALSE(row.State);
    EXPECT_EQ(e.PairError, 1);
    EXPECT_EQ(e.SolveCount, 0);
    EXPECT_EQ(e.StateTable[2].Cfm, 1e308);
}

// The columns after the window's 24, and every column in SI units. 70 F / 50 %: the vapour
// pressure, the saturation pressure and humidity ratio at 70 F and the absolute humidity as the
// report's hand values. 20 C / 50 % at 1000 m3/h of standard air, by hand (ASHRAE Fundamentals
// ch. 1): W 0.0072963 (7.30 g/kg), h 38.64 kJ/kg, wet bulb 13.8 C from the wet-bulb equation,
// dew point 9.3 C (p_ws(T_d) = p_w / f = 1.1701 kPa), dry air 1000 m3/h / 0.83279 m3/kg =
// 1200.8 kg/h (20.01 kg/min), heat content 38.64 x 1200.8 / 3.6 = 12889 W.
TEST(GridRowCellsIn, AddedColumnsAndSiUnits) {
    const MoistAirState ip = *SolveMoistAir(PairInput::DbRh(70, 50), 101325).State;
    const auto inchPound = GridRowCellsIn(UnitSystem::InchPound, ip, 1000, true, "1000");
    const auto window = GridRowCells(ip, 1000, true, "1000");
    for (int c = 0; c < GridColumnCount; ++c) EXPECT_EQ(inchPound[c], window[c]) << c;
    EXPECT_EQ(inchPound[24], "0.18238");
    EXPECT_EQ(inchPound[25], "0.36328");
    EXPECT_EQ(inchPound[26], "0.0158311");
    EXPECT_EQ(inchPound[27], "4.05");

    const MoistAirState s = *SolveMoistAir(PairInput::DbRh(68, 50), 101325).State;
    const double cfm = ToInchPound(Quantity::AirFlow, UnitSystem::Si, 1000);
    const auto si = GridRowCellsIn(UnitSystem::Si, s, cfm, false, "1000");
    const auto number = [&](int c) { return ParseLeadingNumber(si[c]); };
    EXPECT_EQ(si[1], "20");
    EXPECT_NEAR(number(2), 13.8, 0.1);
    EXPECT_EQ(si[3], "50");
    EXPECT_NEAR(number(4), 9.3, 0.1);
    EXPECT_EQ(si[5], "1000");
    EXPECT_NEAR(number(8), 38.64, 0.08);
    EXPECT_NEAR(number(10), 0.0072963, 1.5e-5);
    EXPECT_NEAR(number(11), 7.30, 0.015);
    EXPECT_NEAR(number(18), 20.01, 0.01);
    EXPECT_NEAR(number(20), 1200.8, 0.1);
    EXPECT_NEAR(number(23), 12889, 30);
    EXPECT_NEAR(number(24), 1.1748, 0.002);
    EXPECT_NEAR(number(25), 2.3392, 0.001);
    EXPECT_NEAR(number(26), 0.014761, 1.5e-5);
    EXPECT_NEAR(number(27), 8.684, 0.02);
}

// Above the boiling point at the pressure (250 F at sea level) there is no saturation humidity
// ratio and no degree of saturation at the dry bulb: both cells say so.
TEST(GridRowCellsIn, NoSaturationAboveTheBoilingPoint) {
    const MoistAirState s = *SolveMoistAir(PairInput::DbHumRatio(250, 0.01), 101325).State;
    EXPECT_EQ(s.SatHumRatio, 0);
    const auto cells = GridRowCellsIn(UnitSystem::InchPound, s, 1000, false, "1000");
    EXPECT_EQ(cells[26], "n/a");
    EXPECT_EQ(cells[13], "n/a");
    EXPECT_FALSE(cells[25].empty());
}

// Every SI heading names SI units only; the I-P ones are the window's.
TEST(GridRowHeadings, EachSystemsUnits) {
    for (int c = 0; c < GridColumnCount; ++c) {
        EXPECT_EQ(GridRowHeadings(UnitSystem::InchPound)[c], GridColumnHeadings[c]);
    }
    const std::vector<std::string> inchPoundUnits = {"F",   "Lb", "BTU",  "Ft",
                                                     "CFM", "Gr", "psia", "F.P.S."};
    for (const std::string_view heading : GridRowHeadings(UnitSystem::Si)) {
        std::string word;
        for (const char c : std::string(heading) + " ") {
            if (c == ' ' || c == '\r' || c == '\n' || c == '/' || c == '^') {
                EXPECT_EQ(std::count(inchPoundUnits.begin(), inchPoundUnits.end(), word), 0)
                    << heading;
                word.clear();
            } else {
                word += c;
            }
        }
    }
    EXPECT_EQ(GridRowHeadings(UnitSystem::Si)[8], "Enthalpy\r\nkJ/kg");
}

}  // namespace
}  // namespace kaldrix::engine
