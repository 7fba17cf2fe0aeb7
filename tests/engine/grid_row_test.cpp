#include "engine/grid_row.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input_pair.h"
#include "recording_engine.h"

namespace kaldrix::engine {
namespace {

struct GridRowTest : RecordingEngineTest {};

TEST_F(GridRowTest, SolvesFromTheFirstTwoFactorsAndWritesTheCells) {
    int pair = -1;
    EXPECT_EQ(SolveRow(1, {"70", "", "50", "40", "1000"}, pair), GridRowStatus::Solved);
    EXPECT_EQ(pair, PairDbRh);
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

TEST_F(GridRowTest, ThreeFactorsUseDbAndWb) {
    int pair = 0;
    EXPECT_EQ(SolveRow(2, {"70", "60", "50", "", ""}, pair), GridRowStatus::Solved);
    EXPECT_EQ(pair, PairDbWb);
    EXPECT_EQ(e.StateTable[2].WetBulb, 60);
    EXPECT_NE(e.StateTable[2].RelHumidity, 50);
}

TEST_F(GridRowTest, NoInputNamesTheSlot) {
    int pair = -1;
    EXPECT_EQ(SolveRow(3, {"", "", "50", "", "1000"}, pair), GridRowStatus::NoInput);
    EXPECT_EQ(pair, PairNone);
    EXPECT_EQ(e.PairError, 1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "No input was given for # 3");
}

TEST_F(GridRowTest, FailedCheckShowsTheLastMessageAndKeepsTheConvertedFactors) {
    e.StateTable[1].RelHumidity = 33;
    e.StateTable[1].DewPoint = 44;
    int pair = 0;
    EXPECT_EQ(SolveRow(1, {"200", "60x", "120", "", "500"}, pair), GridRowStatus::CheckFailed);
    EXPECT_EQ(pair, PairDbWb);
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
    EXPECT_EQ(pair, PairDbRh);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], " RH can not exceed 100 % ");
    EXPECT_EQ(e.StateTable[1].WetBulb, 0);
    EXPECT_EQ(e.StateTable[1].DewPoint, 0);
    EXPECT_EQ(e.StateTable[1].Cfm, 7);
}

TEST_F(GridRowTest, ValidatorRejectionIsReported) {
    int pair = 0;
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

}  // namespace
}  // namespace kaldrix::engine
