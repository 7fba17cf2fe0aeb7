// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculator/process_model.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <cmath>

#include "calculator/help_texts.h"
#include "calculator/process_arithmetic.h"
#include "engine/rounding.h"
#include "graph/grid_imports.h"
#include "platform/program.h"
#include "platform/testing/fake_services.h"
#include "test_calculator.h"

namespace kaldrix::calculator {
namespace {

using F = Field;
using platform::testing::FakeServices;

QString Q(const char* s) {
    return QString::fromUtf8(s);
}

// The grid side of the RSHR table: the table it was handed.
struct RecordingGrid : graph::GridImports {
    void OpenWithCalculatorStates(const graph::ImportedStates&) override {}
    void OpenWithTable(const QString& t) override { table = t; }
    QString table;
};

class ProcessModelTest : public ::testing::Test {
  protected:
    ProcessModelTest() {
        QObject::connect(&model, &ProcessModel::busyChanged,
                         [this](bool on) { ++(on ? busyOn : busyOff); });
        QObject::connect(&model, &ProcessModel::processesButtonFocusRequested,
                         [this] { ++focused; });
    }

    // A room state 75 F / 50 % in state n.
    void Room(int n, const char* cfm = "") { calc.Fill(n, Q("75"), Q(""), Q("50"), Q(""), Q(cfm)); }
    // The room-load panel's inputs: source and result boxes, the two loads and the low limit.
    void RoomLoadInputs(const char* source, const char* result, const char* sensible,
                        const char* latent, const char* lowLimit) {
        calc.SetSource(Q(source));
        calc.SetResult(Q(result));
        model.panels.roomSensible = Q(sensible);
        model.panels.roomLatent = Q(latent);
        model.panels.lowestDryBulb = Q(lowLimit);
    }
    double Num(int n, F f) const { return FieldNumber(calc.Text(n, f)); }
    const engine::StateRow& Row(int n) const { return calc.model.Row(n); }
    QStringList Messages() const { return fakes.messages.Texts(); }
    static bool Finite(const QString& text) {
        return !text.contains(Q("inf")) && !text.contains(Q("nan"));
    }

    FakeServices fakes;
    Program program{fakes.services};
    CalculatorContext calculators;
    testing::TestCalculator calc{program, calculators};
    ProcessModel& model = calc.model.Processes();
    int busyOn = 0;
    int busyOff = 0;
    int focused = 0;
};

// ---------------------------------------------------------------------------------------------
// Room load

TEST_F(ProcessModelTest, RoomLoadFindsTheSupplyPointAtTheLowLimitAndItsFlow) {
    Room(1);
    RoomLoadInputs("1", "2", "20000", "5000", "55");
    ASSERT_TRUE(model.RoomLoad());
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(Q("|")).toStdString();

    EXPECT_EQ(model.panels.roomShr, Q("0.8"));
    EXPECT_EQ(calc.Text(2, F::Db), Q("55"));
    // 20000 / (1.1 x 20) = 909.09, cut to 909 in both states.
    EXPECT_EQ(calc.Text(1, F::Cfm), Q("909"));
    EXPECT_EQ(calc.Text(2, F::Cfm), Q("909"));
    EXPECT_EQ(calc.Text(1, F::Name), Q("Room Condition Point"));
    EXPECT_EQ(calc.Text(2, F::Name), Q("Supply Air  Point"));
    // Solved afresh from dry bulb and relative humidity.
    EXPECT_EQ(calc.model.State(2).pair, engine::InputKind::DbRh);
    EXPECT_EQ(calc.Colour(2, F::Db), ColourGreen);
    EXPECT_EQ(calc.Colour(2, F::Rh), ColourGreen);
    EXPECT_EQ(calc.Colour(2, F::Wb), ColourWhite);
    // The result state first, then the source.
    EXPECT_EQ(calc.model.LastUsedState(), 1);

    // The supply point lies on the room's ratio line: sensible 1.08 CFM dT over total 4.5 CFM dh
    // (standard-air rules of thumb) is 0.8 within their accuracy, and it is moister than
    // saturation allows nowhere.
    const double sensible = 1.08 * 909 * (Row(1).DryBulb - Row(2).DryBulb);
    const double total = 4.5 * 909 * (Row(1).Enthalpy - Row(2).Enthalpy);
    EXPECT_NEAR(sensible / total, 0.8, 0.03);
    EXPECT_GT(Num(2, F::Rh), 80);
    EXPECT_LT(Num(2, F::Rh), 100);
    EXPECT_LT(Row(2).Grains, Row(1).Grains);
    EXPECT_EQ(busyOn, busyOff);
    EXPECT_GE(busyOn, 1);
}

TEST_F(ProcessModelTest, ADryBulbSearchWithNoAnswerStopsAfterTwentyPasses) {
    // A very dry room (75 F, 5 %): at the low limit both ends of the line have ratios below the
    // room's 0.75, so the point is sought along saturation from 50 F up, where saturated air
    // holds more water than the room (its ratio taken as 1): the bisection does not meet the
    // room's ratio and gives up after 20 passes.
    calc.Fill(1, Q("75"), Q(""), Q("5"), Q(""), Q(""));
    calc.Fill(2, Q("60"), Q(""), Q("40"), Q(""), Q("500"));
    RoomLoadInputs("1", "2", "30000", "10000", "70");
    EXPECT_FALSE(model.RoomLoad());
    EXPECT_EQ(Messages(), QStringList{Q(" 'Must raise DB' loop count > 20.  Failed to resolve.")});
    EXPECT_EQ(calc.Text(2, F::Db), Q("60"));  // the result state is not written
    EXPECT_EQ(calc.Text(2, F::Name), Q(""));
    EXPECT_EQ(busyOn, busyOff);
}

TEST_F(ProcessModelTest, AHumiditySearchThatStepsOverTheRatioStopsAfterTwentyPasses) {
    // A room at 75 F / 95 % has its dew point at about 73.5 F. There the line of ratio 0.75 is
    // met close to saturation, with only 1.5 F of sensible cooling (0.37 BTU/lb): a 0.1 % step
    // of humidity (0.019 BTU/lb of latent) moves the ratio by about 0.03, more than the 0.01 it
    // is compared on, so the search at that dry bulb never lands on it.
    calc.Fill(1, Q("75"), Q(""), Q("95"), Q(""), Q(""));
    RoomLoadInputs("1", "2", "30000", "10000", "73.5");
    EXPECT_FALSE(model.RoomLoad());
    EXPECT_EQ(Messages(),
              QStringList{Q(" 'Attainable at this RH' loop count > 20.  Failed to resolve.")});
    EXPECT_EQ(calc.Text(2, F::Db), Q(""));  // the result state is not written
    EXPECT_EQ(calc.Text(2, F::Name), Q(""));
    EXPECT_EQ(busyOn, busyOff);
}

TEST_F(ProcessModelTest, ALowLimitAboveADryRoomIsTheFlagThreeCase) {
    // Room 75 F / 10 % (about 2 BTU/lb of latent in its water), low limit 95 F: at 0.1 % the
    // trial is heated by 4.9 BTU/lb and dried by 2, a ratio of 4.9 / 2.9 above the room's 0.75;
    // at saturation it gains 37 BTU/lb of latent, a ratio near 0.12 below it. The process says
    // so and goes on with the trial point at 95 F / 0.1 %, whose flow 30000 / (1.1 x -20) is
    // negative.
    calc.Fill(1, Q("75"), Q(""), Q("10"), Q(""), Q(""));
    RoomLoadInputs("1", "2", "30000", "10000", "95");
    EXPECT_TRUE(model.RoomLoad());
    EXPECT_EQ(Messages(), QStringList{Q("Flag 3 error in command 6, Calculator processes")});
    EXPECT_EQ(calc.Text(2, F::Db), Q("95"));
    EXPECT_EQ(calc.Text(2, F::Rh), Q("0.1"));
    EXPECT_EQ(calc.Text(2, F::Cfm), Q("-1364"));
    EXPECT_EQ(calc.Text(1, F::Cfm), Q("-1364"));
    EXPECT_EQ(calc.Text(2, F::Name), Q("Supply Air  Point"));
    EXPECT_EQ(busyOn, busyOff);
}

TEST_F(ProcessModelTest, RoomLoadKeepsAGivenSourceName) {
    Room(3);
    calc.SetText(3, F::Name, Q("Office"));
    RoomLoadInputs("3", "4", "30000", "10000", "55");
    model.RoomLoad();
    EXPECT_EQ(model.panels.roomShr, Q("0.75"));
    EXPECT_EQ(calc.Text(3, F::Name), Q("Office"));
    EXPECT_EQ(calc.Text(4, F::Name), Q("Supply Air  Point"));
}

TEST_F(ProcessModelTest, RoomLoadChecksInOrder) {
    struct Case {
        const char *sensible, *latent, *source, *result, *message;
    };
    const Case cases[] = {
        {"0", "0", "0", "0", "must have a sensible load entry."},
        {"", "5000", "1", "2", "must have a sensible load entry."},
        {"20000", "-1", "1", "2", "must have a latent load entry."},
        {"20000", "5000", "0", "2", " Must have Source state from 1 to 6"},
        {"20000", "5000", "2.5", "2", " Must have Source state from 1 to 6"},
        {"20000", "5000", "7", "2", " Must have Source state from 1 to 6"},
        {"20000", "5000", "1", "", " Must have result state from 1 to 6"},
        {"20000", "5000", "1", "1.5", " Must have result state from 1 to 6"},
        // state 1 is empty: its calculation fails and leaves R.H. at 0
        {"20000", "5000", "1", "2", "Must have data in source state"},
    };
    for (const Case& c : cases) {
        fakes.messages.Clear();
        model.panels.roomSensible = Q(c.sensible);
        model.panels.roomLatent = Q(c.latent);
        calc.SetSource(Q(c.source));
        calc.SetResult(Q(c.result));
        EXPECT_FALSE(model.RoomLoad());
        ASSERT_FALSE(Messages().isEmpty());
        EXPECT_EQ(Messages().back(), Q(c.message)) << c.sensible << " " << c.source;
        EXPECT_EQ(busyOn, busyOff);
    }
}

TEST_F(ProcessModelTest, RoomLoadAtTheRoomDryBulbNeverWritesAnInfiniteFlow) {
    Room(1);
    calc.Fill(2, Q("60"), Q(""), Q("80"), Q(""), Q("500"));
    RoomLoadInputs("1", "2", "20000", "5000", "75");
    model.RoomLoad();
    ASSERT_FALSE(Messages().isEmpty());
    for (int n = 1; n <= 7; ++n) {
        for (F f : {F::Db, F::Wb, F::Rh, F::Dew, F::Cfm}) {
            EXPECT_TRUE(Finite(calc.Text(n, f))) << n << " " << calc.Text(n, f).toStdString();
        }
    }
    EXPECT_EQ(busyOn, busyOff);
}

TEST_F(ProcessModelTest, RoomLoadIntoItsOwnSourceOverwritesTheRoom) {
    // Not refused: like adding heat into the source state, the result replaces the source.
    Room(1);
    RoomLoadInputs("1", "1", "20000", "5000", "55");
    ASSERT_TRUE(model.RoomLoad());
    EXPECT_EQ(calc.Text(1, F::Name), Q("Supply Air  Point"));
    EXPECT_EQ(calc.Text(1, F::Db), Q("55"));
    EXPECT_EQ(calc.Text(1, F::Cfm), Q("909"));
}

TEST_F(ProcessModelTest, RshrTableWalksTheLineInTenthsAndReplacesTheClipboard) {
    Room(1);
    RoomLoadInputs("1", "2", "20000", "5000", "55");
    // The supply point as the room load alone leaves it.
    ASSERT_TRUE(model.RoomLoad());
    const StateRecord supply = calc.model.State(2);
    const StateRecord room = calc.model.State(1);
    program.settings.Change([](platform::SettingValues& s) {
        s.ClipboardAppend = true;
    });  // does not apply to the table
    fakes.clipboard.text = Q("abc");
    RecordingGrid grid;
    calculators.grid = &grid;
    const QString& handedToGrid = grid.table;

    const auto table = model.BuildRshrTable();
    ASSERT_TRUE(table.has_value());
    EXPECT_EQ(fakes.clipboard.text, *table);
    EXPECT_EQ(handedToGrid, *table);
    ASSERT_TRUE(table->endsWith(Q("\r\n")));
    const QStringList lines = table->left(table->size() - 2).split(Q("\r\n"));
    // The supply point, then one line for each of 55.0, 55.1, ... 74.0.
    ASSERT_EQ(lines.size(), 192);
    const QStringList first = lines[0].split(Q("\t"));
    ASSERT_EQ(first.size(), 5);
    EXPECT_EQ(first[0], Q("55"));
    EXPECT_EQ(first[1], Q(""));
    EXPECT_EQ(first[4], Q("909"));
    double previousRh = 101;
    for (int k = 1; k < lines.size(); ++k) {
        const QStringList cells = lines[k].split(Q("\t"));
        ASSERT_EQ(cells.size(), 5) << k;
        const double db = 55 + 0.1 * k;
        EXPECT_EQ(cells[0], NumberText(engine::RoundTo(db, 1))) << k;
        // Load-matching flow 20000 / (1.1 (75 - db)), cut down.
        EXPECT_EQ(cells[4], NumberText(std::floor(20000 / (1.1 * (75 - FieldNumber(cells[0]))))))
            << k;
        const double rh = FieldNumber(cells[2]);
        EXPECT_LE(rh, previousRh) << k;
        previousRh = rh;
    }
    EXPECT_TRUE(lines[1].startsWith(Q("55.1\t\t")));
    EXPECT_TRUE(lines.back().startsWith(Q("74.1\t\t")));
    // Towards the room end the line reaches the room's 50 %.
    EXPECT_NEAR(FieldNumber(lines.back().split(Q("\t"))[2]), 51, 2.5);
    EXPECT_EQ(busyOn, busyOff);

    // The walk leaves both states as the room load computed them: each one solved state, whose
    // Clip is its fields and report and whose fields solve again to themselves.
    for (const auto& [n, before] : {std::pair{2, supply}, std::pair{1, room}}) {
        EXPECT_EQ(calc.model.State(n).fields, before.fields) << n;
        EXPECT_EQ(calc.model.State(n).report, before.report) << n;
        EXPECT_NEAR(Row(n).DryBulb, Num(n, F::Db), 0.05) << n;
        EXPECT_NEAR(Row(n).RelHumidity, Num(n, F::Rh), 0.05) << n;
        calc.model.ClipState(n);
        EXPECT_TRUE(fakes.clipboard.text.endsWith(before.report + Q("\r\n"))) << n;
        EXPECT_TRUE(fakes.clipboard.text.contains(Q("W.B. F   =        \t") + before.fields[1]))
            << n;
        calc.CalculateState(n);
        EXPECT_EQ(calc.model.State(n).fields, before.fields) << n;
    }
    EXPECT_EQ(calc.Text(2, F::Db), Q("55"));
    EXPECT_EQ(calc.Text(2, F::Cfm), Q("909"));
}

TEST_F(ProcessModelTest, RshrTableChecksAfterTheRoomLoad) {
    Room(1);
    RoomLoadInputs("1", "2", "20000", "5000", "0.5");
    fakes.clipboard.text = Q("kept");
    EXPECT_FALSE(model.BuildRshrTable().has_value());
    ASSERT_FALSE(Messages().isEmpty());
    EXPECT_EQ(Messages().back(),
              Q(" Hey, give me a break !  Raise that 'Lowest DB to try' entry !  "));
    EXPECT_EQ(fakes.clipboard.text, Q("kept"));

    fakes.messages.Clear();
    model.panels.roomSensible = Q("");
    EXPECT_FALSE(model.BuildRshrTable().has_value());
    // The room load's own message first, then the table's.
    EXPECT_EQ(Messages(), (QStringList{Q("must have a sensible load entry."),
                                       Q(" Must have sensible btu entry")}));
}

TEST_F(ProcessModelTest, RshrTableChecksInOrder) {
    struct Case {
        const char *sensible, *latent, *lowLimit, *source, *result, *message;
    };
    const Case cases[] = {
        {"0.5", "5000", "55", "1", "2", " Must have sensible btu entry"},
        {"20000", "0.5", "55", "1", "2", " Must have latent btu entry"},
        {"20000", "5000", "0.9", "1", "2",
         " Hey, give me a break !  Raise that 'Lowest DB to try' entry !  "},
        {"20000", "5000", "55", "7", "2", " Must have Source state from 1 to 6"},
        {"20000", "5000", "55", "1", "0", " Must have result state from 1 to 6"},
    };
    for (const Case& c : cases) {
        Room(1);
        fakes.messages.Clear();
        fakes.clipboard.text = Q("kept");
        model.panels.roomSensible = Q(c.sensible);
        model.panels.roomLatent = Q(c.latent);
        model.panels.lowestDryBulb = Q(c.lowLimit);
        calc.SetSource(Q(c.source));
        calc.SetResult(Q(c.result));
        EXPECT_FALSE(model.BuildRshrTable().has_value()) << c.message;
        ASSERT_FALSE(Messages().isEmpty());
        EXPECT_EQ(Messages().back(), Q(c.message));
        EXPECT_EQ(fakes.clipboard.text, Q("kept"));
        EXPECT_EQ(busyOn, busyOff);
    }
}

// When the room load finds no supply point the table has no line to walk: only the room load's
// message, and the result state and the clipboard are left alone.
TEST_F(ProcessModelTest, RshrTableStopsWhenTheRoomLoadFindsNoSupplyPoint) {
    calc.Fill(1, Q("75"), Q(""), Q("5"), Q(""), Q(""));
    calc.Fill(2, Q("74"), Q(""), Q("1"), Q(""), Q("1000"));
    calc.CalculateState(2);
    const StateRecord before = calc.model.State(2);
    RoomLoadInputs("1", "2", "30000", "10000", "70");
    fakes.clipboard.text = Q("kept");
    EXPECT_FALSE(model.BuildRshrTable().has_value());
    EXPECT_EQ(Messages(), QStringList{Q(" 'Must raise DB' loop count > 20.  Failed to resolve.")});
    EXPECT_EQ(calc.model.State(2).fields, before.fields);
    EXPECT_EQ(fakes.clipboard.text, Q("kept"));
    EXPECT_EQ(busyOn, busyOff);
}

// A room far above a saturated supply point: along the walk the trial's humidity runs out
// (0 % at about 129 F), a point that cannot be solved. The walk stops there with the program's
// message instead of reading a ratio from the row of an earlier point, and puts no table out.
TEST_F(ProcessModelTest, RshrTableStopsAtATrialPointThatCannotBeSolved) {
    calc.Fill(1, Q("150"), Q(""), Q("10"), Q(""), Q(""));
    RoomLoadInputs("1", "2", "30000", "10000", "20");
    ASSERT_TRUE(model.RoomLoad());
    const StateRecord supply = calc.model.State(2);
    EXPECT_EQ(supply.fields[2], Q("100"));
    fakes.messages.Clear();
    fakes.clipboard.text = Q("kept");
    EXPECT_FALSE(model.BuildRshrTable().has_value());
    EXPECT_EQ(Messages(), QStringList{Q(" That combination can not be solved at this pressure. ")});
    EXPECT_EQ(fakes.clipboard.text, Q("kept"));
    EXPECT_EQ(calc.model.State(2).fields, supply.fields);
    EXPECT_EQ(calc.model.State(2).report, supply.report);
    EXPECT_EQ(busyOn, busyOff);
}

// ---------------------------------------------------------------------------------------------
// Mixing

class MixingTest : public ProcessModelTest {
  protected:
    MixingTest() {
        calc.SetText(1, F::Name, Q("Room air"));
        Room(1, "1000");
        calc.SetText(2, F::Name, Q("Outside Air"));
        calc.Fill(2, Q("95"), Q("75"), Q(""), Q(""), Q("500"));
        model.panels.mixStates[1] = Q("1");
        model.panels.mixStates[2] = Q("2");
        calc.SetResult(Q("3"));
    }
};

TEST_F(MixingTest, MixesTwoStreamsIntoTheResult) {
    ASSERT_TRUE(model.Combine());
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(Q("|")).toStdString();
    EXPECT_EQ(calc.Text(3, F::Name), Q("Room air + Outside Air"));
    EXPECT_EQ(calc.Text(3, F::Cfm), Q("1500"));
    EXPECT_EQ(model.panels.mixStates[3], Q("0"));  // empty boxes become 0
    // Standard CFM: equal mass per CFM, so two thirds room air: the dry bulb and the moisture are
    // (nearly) the mass-weighted means.
    EXPECT_NEAR(Num(3, F::Db), (2 * 75.0 + 95) / 3, 0.2);
    EXPECT_NEAR(Row(3).Grains, (2 * Row(1).Grains + Row(2).Grains) / 3, 0.3);
    EXPECT_NEAR(Row(3).Enthalpy, (2 * Row(1).Enthalpy + Row(2).Enthalpy) / 3, 0.05);
    // All four fields are filled, so the calculation picks dry bulb and wet bulb.
    EXPECT_EQ(calc.model.State(3).pair, engine::InputKind::DbWb);
    EXPECT_EQ(calc.Colour(3, F::Db), ColourGreen);
    EXPECT_EQ(calc.Colour(3, F::Wb), ColourGreen);
    EXPECT_EQ(calc.Colour(3, F::Rh), ColourWhite);
}

TEST_F(MixingTest, NamesAreCutToTwentyCharactersBeforeJoining) {
    calc.SetText(4, F::Name, Q(""));
    calc.Fill(4, Q("70"), Q(""), Q("40"), Q(""), Q("500"));
    model.panels.mixStates[3] = Q("4");
    ASSERT_TRUE(model.Combine());
    EXPECT_EQ(calc.Text(4, F::Name), Q("State 4"));
    // "Room air + Outside Air" is cut to its first 20 characters before " + State 4" is added.
    EXPECT_EQ(calc.Text(3, F::Name), Q("Room air + Outside A + State 4"));
    EXPECT_EQ(calc.Text(3, F::Cfm), Q("2000"));
    EXPECT_NEAR(Num(3, F::Db), (1000 * 75.0 + 500 * 95 + 500 * 70) / 2000, 0.25);

    calc.SetText(1, F::Name, Q("Return air of the north wing"));
    calc.SetText(2, F::Name, Q("Outdoor air through the louvres"));
    model.panels.mixStates[3] = Q("0");
    ASSERT_TRUE(model.Combine());
    EXPECT_EQ(calc.Text(3, F::Name), Q("Return air of the no + Outdoor air through "));
}

TEST_F(MixingTest, RefusalsInOrder) {
    struct Case {
        const char *s1, *s2, *s3, *s4, *result, *cfm2, *message;
    };
    const Case cases[] = {
        {"", "2", "", "", "3", "500", "  must have an input state in the first and second boxes "},
        {"1", "0", "", "", "3", "500", "  must have an input state in the first and second boxes "},
        {"1", "2", "7", "", "3", "500", "State numbers must be between 1 and 6"},
        {"1", "2", "0.5", "", "3", "500", "State numbers must be between 1 and 6"},
        {"1", "2", "-1", "", "3", "500", "State numbers must be between 1 and 6"},
        {"1", "2", "", "", "3", "", "Must have a CFM entry for the source state."},
        {"1", "2", "", "4", "4", "500", "  Can not combine a state with itself - state # 4"},
        {"1", "2", "", "", "1", "500", "  Can not combine a state with itself - state # 1"},
    };
    for (const Case& c : cases) {
        fakes.messages.Clear();
        calc.SetText(2, F::Cfm, Q(c.cfm2));
        calc.SetText(4, F::Cfm, Q("300"));
        calc.SetText(3, F::Db, Q("untouched"));
        model.panels.mixStates = {Q(""), Q(c.s1), Q(c.s2), Q(c.s3), Q(c.s4), Q("")};
        calc.SetResult(Q(c.result));
        EXPECT_FALSE(model.Combine());
        EXPECT_EQ(Messages(), QStringList{Q(c.message)}) << c.s1 << c.s2 << c.s3 << c.result;
        EXPECT_EQ(calc.Text(3, F::Db), Q("untouched"));
    }
    // The first state's missing flow has its own text.
    fakes.messages.Clear();
    model.panels.mixStates = {Q(""), Q("1"), Q("2"), Q(""), Q(""), Q("")};
    calc.SetResult(Q("3"));
    calc.SetText(1, F::Cfm, Q(""));
    EXPECT_FALSE(model.Combine());
    EXPECT_EQ(Messages(), QStringList{Q("Must have a CFM entry for the source states.")});
}

TEST_F(MixingTest, AResultWithARememberedPairIsSolvedFromThatPair) {
    // State 3 was solved from RH + Dew before: the mixture is solved again from its rounded RH
    // and dew point, so its dry bulb lands within a few tenths of the mixing's own.
    calc.Fill(3, Q(""), Q(""), Q("40"), Q("45"), Q(""));
    calc.CalculateState(3);
    ASSERT_EQ(calc.model.State(3).pair, engine::InputKind::DewRh);
    ASSERT_TRUE(model.Combine());
    EXPECT_EQ(calc.model.State(3).pair, engine::InputKind::DewRh);
    EXPECT_EQ(calc.Colour(3, F::Rh), ColourGreen);
    EXPECT_EQ(calc.Colour(3, F::Dew), ColourGreen);
    EXPECT_NEAR(Num(3, F::Db), (2 * 75.0 + 95) / 3, 0.5);
}

TEST_F(MixingTest, AResultOutsideTheStatesStopsSilently) {
    calc.SetResult(Q(""));
    EXPECT_FALSE(model.Combine());
    EXPECT_TRUE(Messages().isEmpty());
    EXPECT_EQ(program.SolveCount, 0);
    EXPECT_EQ(calc.Result(), Q("0"));
}

TEST_F(MixingTest, AFailedFirstSourceStopsTheMixing) {
    calc.SetText(1, F::Db, Q("200"));  // out of range: its calculation fails, state 2's passes
    calc.SetText(3, F::Db, Q("untouched"));
    EXPECT_FALSE(model.Combine());
    EXPECT_EQ(Messages(), QStringList{Q(" Dry bulb can not be more than 190 ")});
    EXPECT_EQ(calc.Text(3, F::Db), Q("untouched"));
}

// A negative flow in any box is refused before anything is calculated or written: the result
// state keeps what it held (a refusal after the first pair left the result with that pair's
// unrounded mixture and the summed CFM), and the sources are not calculated again.
TEST_F(MixingTest, NegativeFlowsAreRefusedLeavingTheWindowAsItWas) {
    calc.Fill(4, Q("70"), Q(""), Q("40"), Q(""), Q("500"));
    struct Case {
        int state;
        const char* cfm;
        const char* box3;
    };
    const Case cases[] = {{1, "-1000", ""}, {2, "-1000", ""}, {4, "-500", "4"}};
    for (const Case& c : cases) {
        fakes.messages.Clear();
        calc.SetText(c.state, F::Cfm, Q(c.cfm));
        model.panels.mixStates[3] = Q(c.box3);
        calc.Fill(3, Q("60"), Q("50"), Q(""), Q(""), Q("700"));
        const auto solves = program.SolveCount;
        EXPECT_FALSE(model.Combine()) << c.state;
        EXPECT_EQ(Messages(), QStringList{Q(" Air flows to mix can not be negative. ")}) << c.state;
        EXPECT_EQ(calc.Text(3, F::Db), Q("60")) << c.state;
        EXPECT_EQ(calc.Text(3, F::Wb), Q("50")) << c.state;
        EXPECT_EQ(calc.Text(3, F::Cfm), Q("700")) << c.state;
        EXPECT_EQ(program.SolveCount, solves) << c.state;
        calc.SetText(c.state, F::Cfm, Q("500"));
    }
}

TEST_F(MixingTest, LocalCfmConvertsTheFirstPairOnly) {
    program.settings.SetLocalCfmMode(1);
    calc.Fill(2, Q("0"), Q(""), Q("20"), Q(""), Q("500"));
    ASSERT_TRUE(model.Combine()) << Messages().join(Q("|")).toStdString();
    // Mass is conserved: CFM(3) / v(3) = CFM(1) / v(1) + CFM(2) / v(2), within the whole-CFM cut.
    const double mass1 = 1000 / Row(1).FlowSpecVolumeRaw;
    const double mass2 = 500 / Row(2).FlowSpecVolumeRaw;
    EXPECT_NEAR(Num(3, F::Cfm) / Row(3).FlowSpecVolumeRaw, mass1 + mass2, 0.1);
    // Each stream's flow at the mixture's volume (ideal-gas mixing keeps the volume nearly).
    const double v3 = Row(3).FlowSpecVolumeRaw;
    EXPECT_EQ(Num(3, F::Cfm), std::floor(1000 * v3 / Row(1).FlowSpecVolumeRaw +
                                         500 * v3 / Row(2).FlowSpecVolumeRaw + 0.5));
    EXPECT_NEAR(Num(3, F::Cfm), 1500, 10);
    // A third state joins at its own CFM, unconverted. (More 0 F air would cool the mixture,
    // at 85 %, into fog: no state.)
    calc.Fill(4, Q("60"), Q(""), Q("20"), Q(""), Q("500"));
    model.panels.mixStates[3] = Q("4");
    const double firstPair = Num(3, F::Cfm);
    ASSERT_TRUE(model.Combine()) << Messages().join(Q("|")).toStdString();
    EXPECT_EQ(Num(3, F::Cfm), firstPair + 500);
}

// ---------------------------------------------------------------------------------------------
// Add heat or water

// The rounding of a dew point field to 0.1 F moves the humidity ratio by up to 0.05 F x 3.5 % per
// F near 55 F: up to 0.11 grains at 64 grains.
constexpr double GrainsOfTheDewRounding = 0.12;

class AddTest : public ProcessModelTest {
  protected:
    AddTest() {
        // Dry bulb and wet bulb that the calculation gives back unchanged, so the processes start
        // from the exact state.
        calc.Fill(1, Q("75"), Q("62.5"), Q(""), Q(""), Q("1000"));
        calc.SetSource(Q("1"));
        calc.SetResult(Q("2"));
    }
};

TEST_F(AddTest, TenKilowattsAreThirtyFourThousandBtuh) {
    model.panels.addOption = AddOption::Kwh;
    model.panels.addAmount = Q("10");
    model.AddHeatOrWater();
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(Q("|")).toStdString();
    EXPECT_EQ(calc.Text(2, F::Name), Q("State # 1 + 34143.7 BTUH "));
    EXPECT_EQ(calc.Text(2, F::Cfm), Q("1000"));
    // 34143.68 BTU/h into 1000 / 13.34 lb/min of dry air: 7.59 BTU/lb, at a moist-air specific
    // heat of about 0.2445 BTU/(lb F) some 31 F warmer; the moisture is unchanged.
    EXPECT_NEAR(Row(2).DryBulb, 75 + 34143.68 / 60 / (1000 / 13.34) / 0.2445, 0.6);
    // The result is solved again from its dry bulb and dew point, as the fields show them (to
    // 0.1 F): the balances hold to what that rounding allows, 0.05 F x 0.2445 BTU/(lb F) and the
    // moisture of the dew rounding at about 1100 BTU/lb.
    EXPECT_NEAR(Row(2).Grains, Row(1).Grains, GrainsOfTheDewRounding);
    EXPECT_NEAR(Row(2).Enthalpy - Row(1).Enthalpy, 34143.68 / 60 / (1000 / 13.34),
                0.05 * 0.2445 + GrainsOfTheDewRounding / 7000 * 1100);
    const double kwResult = Row(2).DryBulb;

    model.panels.addOption = AddOption::Btuh;
    model.panels.addAmount = Q("34143.68");
    model.AddHeatOrWater();
    EXPECT_EQ(calc.Text(2, F::Name), Q("State # 1 + 34143.7 BTUH "));
    EXPECT_DOUBLE_EQ(Row(2).DryBulb, kwResult);
}

// In SI the boxes are read in SI: 10 kW is 10000 W, which is 34144.28 BTU/h of the formulation's
// BTU (10000 x 3600 / 1054.350), and 2.26796185 kg/h of water is 5 lb/h (x 0.45359237): the same
// states as those amounts typed in I-P. The result's name and the box say the SI amount, the
// captions the SI units; in I-P the box shows the amount it was read as.
TEST_F(AddTest, InSiTheAmountIsTypedAndNamedInSi) {
    program.ChooseUnits(engine::UnitSystem::Si);
    EXPECT_EQ(model.UnitCaption(Q("BTUH")), Q("W"));
    EXPECT_EQ(model.UnitCaption(Q("Lbs of H2O @")), Q("kg/h of H2O @"));
    model.ChooseAddOption(AddOption::Kwh);
    model.TypeBox(&ProcessPanels::addAmount, Q("10"));
    model.AddHeatOrWater();
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(Q("|")).toStdString();
    EXPECT_EQ(calc.Text(2, F::Name), Q("State # 1 + 10000 W "));
    const double siHeated = Row(2).DryBulb;
    model.ChooseAddOption(AddOption::Water);
    model.TypeBox(&ProcessPanels::waterTemperature, Q("15"));
    model.TypeBox(&ProcessPanels::addAmount, Q("2.26796185"));
    EXPECT_EQ(model.ShownBox(&ProcessPanels::addAmount), Q("2.26796185"));
    model.AddHeatOrWater();
    EXPECT_EQ(calc.Text(2, F::Name), Q("State # 1 + 2.3 kg/h of H2O"));
    const double siWatered = Row(2).Grains;

    program.ChooseUnits(engine::UnitSystem::InchPound);
    EXPECT_NEAR(model.ShownBox(&ProcessPanels::addAmount).toDouble(), 5, 1e-6);
    EXPECT_EQ(model.ShownBox(&ProcessPanels::waterTemperature), Q("59"));
    model.AddHeatOrWater();
    EXPECT_EQ(calc.Text(2, F::Name), Q("State # 1 + 5 Lbs of H2O"));
    EXPECT_EQ(Row(2).Grains, siWatered);
    model.ChooseAddOption(AddOption::Btuh);
    model.TypeBox(&ProcessPanels::addAmount, Q("34144.28"));
    model.AddHeatOrWater();
    EXPECT_EQ(Row(2).DryBulb, siHeated);
}

TEST_F(AddTest, WaterIsRecalculatedFromDryBulbAndDewPoint) {
    calc.Fill(2, Q("60"), Q("50"), Q(""), Q(""), Q("100"));
    calc.CalculateState(2);
    ASSERT_EQ(calc.model.State(2).pair, engine::InputKind::DbWb);
    model.panels.addOption = AddOption::Water;
    model.panels.addAmount = Q("5");
    model.AddHeatOrWater();
    EXPECT_EQ(calc.Text(2, F::Name), Q("State # 1 + 5 Lbs of H2O"));
    EXPECT_EQ(calc.model.State(2).pair, engine::InputKind::DbDew);
    EXPECT_EQ(calc.Colour(2, F::Db), ColourGreen);
    EXPECT_EQ(calc.Colour(2, F::Dew), ColourGreen);
    // 5 lb/h into 74.96 lb/min of dry air: W rises by 5 / 60 / 74.96 = 0.001112 (7.78 grains),
    // read back through the dew point as above.
    EXPECT_NEAR(Row(2).Grains, Row(1).Grains + 5.0 / 60 / (1000 / 13.34) * 7000,
                GrainsOfTheDewRounding);
}

TEST_F(AddTest, SourceEqualToResultOverwritesTheSource) {
    calc.SetSource(Q("1"));
    calc.SetResult(Q("1"));
    model.panels.addOption = AddOption::Btuh;
    model.panels.addAmount = Q("10000");
    model.AddHeatOrWater();
    EXPECT_TRUE(Messages().isEmpty());
    EXPECT_EQ(calc.Text(1, F::Name), Q("State # 1 + 10000 BTUH "));
    EXPECT_GT(Num(1, F::Db), 80);
}

TEST_F(AddTest, AnEmptyAmountReturnsTheSourceState) {
    // Adding nothing re-solves right at the root; it must come back, not spin.
    model.panels.addOption = AddOption::Btuh;
    model.panels.addAmount = Q("");
    model.AddHeatOrWater();
    EXPECT_EQ(calc.Text(2, F::Name), Q("State # 1 + 0 BTUH "));
    EXPECT_EQ(calc.Text(2, F::Db), Q("75"));
    model.panels.addOption = AddOption::Water;
    model.AddHeatOrWater();
    EXPECT_EQ(calc.Text(2, F::Db), Q("75"));
    EXPECT_NEAR(Row(2).Grains, Row(1).Grains, GrainsOfTheDewRounding);
}

TEST_F(AddTest, NoOptionLeavesTheResultAlone) {
    calc.Fill(2, Q("60"), Q(""), Q("40"), Q(""), Q(""));
    model.panels.addAmount = Q("5");
    model.AddHeatOrWater();
    EXPECT_EQ(calc.Text(2, F::Db), Q("60"));
    EXPECT_EQ(calc.Text(2, F::Name), Q(""));
    EXPECT_EQ(calc.model.Calculated(1), true);
    EXPECT_EQ(calc.model.Calculated(2), false);
}

TEST_F(AddTest, SourceChecks) {
    struct Case {
        const char *source, *result, *cfm;
        QStringList messages;
    };
    const Case cases[] = {
        {"", "2", "1000", {Q("Need source and result state numbers.")}},
        {"1", "0", "1000", {Q("Need source and result state numbers.")}},
        {"7", "2", "1000", {Q(" Source and Result must be from 1 to 6.")}},
        {"1", "2.5", "1000", {Q(" Source and Result must be from 1 to 6.")}},
        {"0",
         "9",
         "1000",
         {Q("Need source and result state numbers."),
          Q(" Source and Result must be from 1 to 6.")}},
        {"1", "2", "", {Q("Must have a CFM entry for the source state.")}},
    };
    model.panels.addOption = AddOption::Btuh;
    model.panels.addAmount = Q("1000");
    for (const Case& c : cases) {
        fakes.messages.Clear();
        const long long solves = program.SolveCount;
        calc.SetSource(Q(c.source));
        calc.SetResult(Q(c.result));
        calc.SetText(1, F::Cfm, Q(c.cfm));
        model.AddHeatOrWater();
        EXPECT_EQ(Messages(), c.messages) << c.source << " " << c.result;
        EXPECT_EQ(program.SolveCount, solves);
        EXPECT_EQ(calc.model.Calculated(1), false);
    }
}

// ---------------------------------------------------------------------------------------------
// Target

TEST_F(AddTest, DewPointTargetShowsTheFullAmountAndSelectsWater) {
    model.panels.targetOption = TargetOption::DewPoint;
    model.panels.targetValue = Q("60");
    model.CalculateToTarget();
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(Q("|")).toStdString();
    const double water = FieldNumber(model.panels.addAmount);
    // Saturation at 60 F holds W = 0.011087 (ASHRAE): 74.96 lb/min x 60 x (0.011087 - W1).
    EXPECT_NEAR(water, 74.96 * 60 * (0.011087 - Row(1).HumRatio), 0.05);
    EXPECT_NE(water, engine::RoundTo(water, 1));  // full precision in the box
    EXPECT_EQ(calc.Text(2, F::Name),
              Q("State # 1 + ") + NumberText(engine::RoundTo(water, 1)) + Q(" Lbs of H2O"));
    EXPECT_EQ(model.panels.addOption, AddOption::Water);
    // Solved back from dry bulb and dew point: the target itself.
    EXPECT_EQ(calc.Text(2, F::Dew), Q("60"));
    EXPECT_EQ(calc.model.State(2).pair, engine::InputKind::DbDew);
}

TEST_F(AddTest, ATargetAtTheSourcesOwnDewPointAddsAlmostNothing) {
    calc.CalculateState(1);
    model.panels.targetOption = TargetOption::DewPoint;
    model.panels.targetValue = calc.Text(1, F::Dew);
    model.CalculateToTarget();
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(Q("|")).toStdString();
    // The dew point field is rounded to 0.1 F (up to 0.00002 lb/lb here): 0.1 lb/h either way.
    EXPECT_NEAR(FieldNumber(model.panels.addAmount), 0, 0.1);
    EXPECT_EQ(calc.Text(2, F::Db), Q("75"));
}

TEST_F(AddTest, WetBulbTargetIsReached) {
    model.panels.targetOption = TargetOption::WetBulb;
    model.panels.targetValue = Q("65");
    model.CalculateToTarget();
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(Q("|")).toStdString();
    EXPECT_EQ(calc.Text(2, F::Wb), Q("65"));
    EXPECT_EQ(calc.model.State(2).pair, engine::InputKind::DbWb);
    EXPECT_GT(FieldNumber(model.panels.addAmount), 0);
    EXPECT_TRUE(calc.Text(2, F::Name).endsWith(Q(" Lbs of H2O")));
}

TEST_F(AddTest, DryBulbTargetSelectsBtuhSoAddRepeatsTheHeating) {
    model.panels.targetOption = TargetOption::DryBulb;
    model.panels.targetValue = Q("95");
    model.CalculateToTarget();
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(Q("|")).toStdString();
    EXPECT_EQ(calc.Text(2, F::Db), Q("95"));
    EXPECT_EQ(model.panels.addOption, AddOption::Btuh);
    const double heat = FieldNumber(model.panels.addAmount);
    // 74.96 lb/min x 60 x 0.2445 BTU/(lb F) x 20 F.
    EXPECT_NEAR(heat, 74.96 * 60 * 0.2445 * 20, 0.01 * heat);
    EXPECT_TRUE(calc.Text(2, F::Name).endsWith(Q(" BTUH ")));

    calc.ClearState(2);
    model.AddHeatOrWater();
    EXPECT_EQ(calc.Text(2, F::Db), Q("95"));
}

// ---------------------------------------------------------------------------------------------
// System load

class SystemLoadTest : public ProcessModelTest {
  protected:
    SystemLoadTest() {
        // The "System load ( single )" example.
        ProcessPanels& p = model.panels;
        p.roomDryBulb = Q("75");
        p.roomRelHumidity = Q("50");
        p.outdoorDryBulb = Q("95");
        p.outdoorWetBulb = Q("75");
        p.outdoorCfm = Q("1000");
        p.supplyAirDelta = Q("18");
        p.systemSensible = Q("90000");
        p.systemLatent = Q("10000");
    }
};

// The first number after a label in the summary.
double Figure(const QString& summary, const QString& label) {
    const QRegularExpression re(QRegularExpression::escape(label) + Q("\\s*(-?[0-9.e+-]+)"));
    const auto match = re.match(summary);
    EXPECT_TRUE(match.hasMatch()) << label.toStdString() << " in " << summary.toStdString();
    return match.hasMatch() ? FieldNumber(match.captured(1)) : NAN;
}

TEST_F(SystemLoadTest, SingleSystemSummaryIsConsistent) {
    model.SystemLoad();
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join(Q("|")).toStdString();

    EXPECT_EQ(calc.Text(1, F::Name), Q("Room air"));
    EXPECT_EQ(calc.Text(2, F::Name), Q("Outside Air"));
    EXPECT_EQ(calc.Text(3, F::Name), Q("Mixed Air to coil"));
    EXPECT_EQ(calc.Text(4, F::Name), Q("Supply Air"));
    EXPECT_EQ(calc.Text(5, F::Name), Q("Apparatus Dew Point"));

    // Supply point at 75 - 18 = 57 F with 90000 / (1.1 x 18) = 4545 CFM; the return air is that
    // less the 1000 CFM of outdoor air, and the coil sees the whole supply flow.
    EXPECT_EQ(calc.Text(4, F::Db), Q("57"));
    EXPECT_EQ(calc.Text(4, F::Cfm), Q("4545"));
    EXPECT_EQ(calc.Text(1, F::Cfm), Q("3545"));
    EXPECT_EQ(calc.Text(2, F::Cfm), Q("1000"));
    EXPECT_EQ(calc.Text(3, F::Cfm), Q("4545"));
    EXPECT_EQ(calc.Text(5, F::Cfm), Q("4545"));
    EXPECT_NEAR(Num(3, F::Db), (3545 * 75.0 + 1000 * 95) / 4545, 0.2);

    const QString s = model.panels.systemResults;
    EXPECT_TRUE(model.panels.systemResultsVisible);
    const QStringList lines = s.split(Q("\r\n"));
    ASSERT_EQ(lines.size(), 6) << s.toStdString();
    EXPECT_TRUE(lines[0].startsWith(Q("Total tons ")));
    EXPECT_TRUE(lines[0].contains(Q("\tGSHR      ")));
    EXPECT_TRUE(lines[0].endsWith(Q("\t")));
    EXPECT_TRUE(lines[1].startsWith(Q("Sens. tons  ")));
    EXPECT_TRUE(lines[1].endsWith(Q("\tRSHR        0.9")));
    EXPECT_TRUE(lines[2].startsWith(Q("Latent tons ")));
    EXPECT_TRUE(lines[3].startsWith(Q("CFM / Ton   ")));
    EXPECT_TRUE(lines[3].contains(Q("\t% O.A.       ")));
    EXPECT_TRUE(lines[4].startsWith(Q("BPF   \t  ")));
    EXPECT_TRUE(lines[4].contains(Q("\tADP        ")));
    EXPECT_TRUE(lines[5].startsWith(Q("Sens.  ")));
    EXPECT_TRUE(lines[5].contains(Q("    Lat. ")));
    EXPECT_TRUE(Finite(s));

    const double total = Figure(s, Q("Total tons"));
    const double sensible = Figure(s, Q("Sens. tons"));
    const double latent = Figure(s, Q("Latent tons"));
    EXPECT_NEAR(total, sensible + latent, 0.011);
    EXPECT_NEAR(Figure(s, Q("GSHR")), sensible / total, 0.006);
    // The coil takes the room load (90000 + 10000 = 8.3 tons) and the outdoor air's.
    EXPECT_GT(total, 100000.0 / 12000);
    EXPECT_EQ(Figure(s, Q("% O.A.")), std::floor(1000.0 / 4545 * 100));
    const double tons = Row(3).Tons - Row(4).Tons;
    EXPECT_EQ(Figure(s, Q("CFM / Ton")), std::floor(4545 / tons));
    // The coil's loads, sensible from the dry bulbs and latent from the tons.
    EXPECT_EQ(Figure(s, Q("Sens. ")), std::floor(1.1 * 4545 * (Num(3, F::Db) - 57)));
    EXPECT_NEAR(Figure(s, Q("Lat.")), latent * 12000, 60);

    // The apparatus dew point: saturated, below the supply, with a bypass factor in (0, 1).
    EXPECT_EQ(Figure(s, Q("ADP")), Num(5, F::Db));
    EXPECT_LT(Num(5, F::Db), 57);
    EXPECT_GT(Num(5, F::Rh), 95);
    const double bpf = Figure(s, Q("BPF   \t"));
    EXPECT_NEAR(bpf, (57 - Num(5, F::Db)) / (Num(3, F::Db) - Num(5, F::Db)), 0.0006);
    EXPECT_GT(bpf, 0);
    EXPECT_LT(bpf, 1);

    // The panels as the process leaves them.
    EXPECT_EQ(model.panels.lowestDryBulb, Q("32.5"));
    EXPECT_EQ(calc.Source(), Q("1"));
    EXPECT_EQ(calc.Result(), Q("6"));
    EXPECT_EQ(model.panels.mixStates[1], Q(""));
    EXPECT_EQ(model.panels.mixStates[2], Q(""));
    EXPECT_EQ(model.panels.roomSensible, Q("90000"));
    EXPECT_EQ(model.panels.roomLatent, Q("10000"));
    EXPECT_EQ(model.panels.roomShr, Q(""));
    EXPECT_EQ(calc.model.LastUsedState(), 6);
    EXPECT_EQ(busyOn, busyOff);
    EXPECT_EQ(focused, 1);
}

TEST_F(SystemLoadTest, TheFirstSearchIsAtRoomMinusDeltaT) {
    model.panels.supplyAirDelta = Q("20");
    model.SystemLoad();
    EXPECT_EQ(calc.Text(4, F::Db), Q("55"));
    EXPECT_EQ(calc.Text(4, F::Cfm), Q("4090"));  // 90000 / 22
    EXPECT_EQ(model.panels.lowestDryBulb, Q("32.5"));
}

TEST_F(SystemLoadTest, StopsKeepTheUsersLowLimitAndRestoreThePointer) {
    model.panels.outdoorCfm = Q("");
    model.panels.lowestDryBulb = Q("40");
    model.SystemLoad();
    EXPECT_EQ(Messages(), QStringList{Q("Must have CFM for Outside Air")});
    EXPECT_EQ(calc.Text(1, F::Name), Q("Room air"));
    EXPECT_EQ(model.panels.lowestDryBulb, Q("40"));
    EXPECT_EQ(busyOn, busyOff);
    EXPECT_EQ(focused, 1);

    fakes.messages.Clear();
    model.panels.outdoorCfm = Q("1000");
    model.panels.systemLatent = Q("0");
    model.SystemLoad();
    EXPECT_EQ(Messages(), QStringList{Q("must have a latent load entry.")});
}

// "Sens." (1.1 x CFM x the coil's dry-bulb drop) and "Sens. tons" describe the same two states at
// the same flow, and differ by more than the rounding of their inputs: the tons come from the
// air's enthalpy drop, which includes the heat the condensate carries away, w x h_f at the
// supply dry bulb (ASHRAE Fundamentals, ch. 1: q = m (h1 - h2) - m_w h_w2; h_f of liquid water is
// about t - 32 BTU/lb). The rule of thumb leaves it out, to within its own accuracy (half a per
// cent). The cases are the issue's and the help's example, and a bigger, wetter coil.
TEST_F(SystemLoadTest, SensibleLoadAndSensibleTonsDifferByTheCondensatesHeat) {
    struct Case {
        const char *roomDb, *roomRh, *oaDb, *oaWb, *oaCfm, *sensible, *latent, *delta;
    };
    const Case cases[] = {
        {"75", "50", "95", "75", "1000", "60000", "15000", "20"},
        {"75", "50", "95", "75", "1000", "90000", "10000", "18"},
        {"78", "45", "100", "78", "2000", "120000", "30000", "20"},
    };
    for (const Case& c : cases) {
        ProcessPanels& p = model.panels;
        p.roomDryBulb = Q(c.roomDb);
        p.roomRelHumidity = Q(c.roomRh);
        p.outdoorDryBulb = Q(c.oaDb);
        p.outdoorWetBulb = Q(c.oaWb);
        p.outdoorCfm = Q(c.oaCfm);
        p.systemSensible = Q(c.sensible);
        p.systemLatent = Q(c.latent);
        p.supplyAirDelta = Q(c.delta);
        model.SystemLoad();
        ASSERT_TRUE(Messages().isEmpty()) << Messages().join(Q("|")).toStdString();
        const QString s = model.panels.systemResults;
        const double sensible = Figure(s, Q("Sens. "));
        const double latent = Figure(s, Q("Lat."));
        // The two coil states, as the summary read them (the flows are the supply flow).
        ASSERT_EQ(calc.Text(3, F::Cfm), calc.Text(4, F::Cfm));
        EXPECT_EQ(sensible, std::floor(1.1 * Num(3, F::Cfm) * (Num(3, F::Db) - Num(4, F::Db))));
        const double total = (Row(3).Tons - Row(4).Tons) * 12000;
        const double water = Row(3).DryLbPerHour * (Row(3).HumRatio - Row(4).HumRatio);
        const double condensate = water * (Num(4, F::Db) - 32);
        EXPECT_GT(condensate, 0.005 * sensible) << c.sensible;
        EXPECT_NEAR(total - latent - sensible, condensate, 0.005 * sensible) << c.sensible;
        EXPECT_NEAR(Figure(s, Q("Sens. tons")) * 12000 - sensible, condensate,
                    0.005 * sensible + 60)
            << c.sensible;
    }
}

// A very dry room finds no supply point 5 F below it (the room-load search gives up), so the
// supply state is never solved while the mixed air is: the process stops at its data check, and
// the user's low limit comes back although the process never reached the step that restores it.
TEST_F(SystemLoadTest, AnUnsolvedSupplyStateStopsWithNotEnoughData) {
    model.panels.roomRelHumidity = Q("5");
    model.panels.supplyAirDelta = Q("5");
    model.panels.outdoorCfm = Q("400");
    model.panels.systemSensible = Q("30000");
    model.panels.systemLatent = Q("10000");
    model.panels.lowestDryBulb = Q("40");
    model.SystemLoad();
    EXPECT_EQ(Messages(), (QStringList{Q(" 'Must raise DB' loop count > 20.  Failed to resolve."),
                                       Q("Not enough input data.")}));
    EXPECT_EQ(calc.Text(3, F::Name), Q("Mixed Air to coil"));
    EXPECT_EQ(calc.Text(3, F::Cfm), Q("1000"));  // 1000 - 400 of return air and 400 outdoor
    EXPECT_TRUE(model.panels.systemResults.isEmpty());
    EXPECT_EQ(model.panels.lowestDryBulb, Q("40"));
    EXPECT_EQ(busyOn, busyOff);
    EXPECT_EQ(focused, 1);
}

TEST_F(SystemLoadTest, DegenerateInputsGivePlaceholdersNotInfinities) {
    // One room property only: the room cannot be solved, no supply point is found, and the
    // coil summary has nothing to divide by.
    model.panels.roomRelHumidity.clear();
    model.SystemLoad();
    // The stops inside the steps do not stop the process; each shows its own message once.
    EXPECT_EQ(Messages(),
              (QStringList{Q("No input was given for # 1"), Q("No input was given for # 1"),
                           Q("Must have data in source state"),
                           Q("Must have a CFM entry for the source states."),
                           Q("must have a sensible load entry.")}));
    const QString summary = model.panels.systemResults;
    EXPECT_TRUE(Finite(summary)) << summary.toStdString();
    EXPECT_TRUE(summary.contains(Q("n/a"))) << summary.toStdString();
    for (int n = 1; n <= 7; ++n) {
        for (F f : {F::Db, F::Wb, F::Rh, F::Dew, F::Cfm}) {
            EXPECT_TRUE(Finite(calc.Text(n, f))) << n << " " << calc.Text(n, f).toStdString();
        }
    }
    EXPECT_EQ(model.panels.lowestDryBulb, Q("32.5"));
    EXPECT_EQ(busyOn, busyOff);
}

// More outdoor air than the supply flow leaves a negative return flow, which the mixing refuses:
// the process stops there with the mixing's message, instead of computing the coil from whatever
// state 3 held before (a summary of a mixture that was never made).
TEST_F(SystemLoadTest, MoreOutdoorAirThanSupplyStopsAtTheMixing) {
    calc.Fill(3, Q("80"), Q("67"), Q(""), Q(""), Q("3000"));
    calc.SetText(3, F::Name, Q("Old mixture"));
    model.panels.outdoorCfm = Q("5000");  // the supply flow is 4545 CFM
    model.panels.lowestDryBulb = Q("40");
    model.SystemLoad();
    EXPECT_EQ(Messages(), QStringList{Q(" Air flows to mix can not be negative. ")});
    EXPECT_EQ(calc.Text(4, F::Cfm), Q("4545"));
    EXPECT_EQ(calc.Text(3, F::Name), Q("Old mixture"));
    EXPECT_EQ(calc.Text(3, F::Db), Q("80"));
    EXPECT_EQ(calc.Text(3, F::Cfm), Q("3000"));
    EXPECT_TRUE(model.panels.systemResults.isEmpty()) << model.panels.systemResults.toStdString();
    EXPECT_EQ(model.panels.lowestDryBulb, Q("40"));
    EXPECT_EQ(busyOn, busyOff);
    EXPECT_EQ(focused, 1);
}

TEST_F(SystemLoadTest, AStateInMixingBoxThreeIsMixedIn) {
    calc.Fill(6, Q("60"), Q(""), Q("50"), Q(""), Q("500"));
    calc.SetText(6, F::Name, Q("Exhaust"));
    model.panels.mixStates[3] = Q("6");
    model.SystemLoad();
    EXPECT_EQ(calc.Text(3, F::Name), Q("Mixed Air to coil"));
    EXPECT_EQ(model.panels.mixStates[3], Q("6"));
    // The mixture includes state 6: 4545 + 500 CFM went into it before step 13 reset it.
    EXPECT_EQ(calc.Text(3, F::Cfm), Q("4545"));
    EXPECT_LT(Figure(model.panels.systemResults, Q("% O.A.")), std::floor(1000.0 / 4545 * 100));
}

TEST(ProcessHelpTexts, ExactTexts) {
    EXPECT_TRUE(
        SystemLoadHelpText().startsWith(Q("\tEnter any two factors for the desired room "
                                          "condition.\r\n\r\n\tEnter any two factors")));
    EXPECT_TRUE(SystemLoadHelpText().endsWith(
        Q("stays the same.  Your load has not changed, only what you're doing to balance it.")));
    EXPECT_EQ(SystemLoadHelpText().count(Q("\r\n\r\n\t")), 5);
    EXPECT_EQ(MixingHelpText(), Q("  Specify which states to add, and the combined result will be "
                                  "entered in the result state you have specified."));
    EXPECT_EQ(AddHeatOrWaterHelpText(),
              Q("  This option allows you to specify a quantity of heat ( in BTUH or KWH ) or "
                "water to add to the source state. The result will be placed in the result "
                "state.\r\n\r\n  The water may be in liquid or steam state, and the effect on "
                "both latent and sensible will be calculated."));
    EXPECT_TRUE(
        TargetHelpText().endsWith(Q("\r\n\r\n  The heat or water (at the temperature "
                                    "specified above ) used will be displayed, along with "
                                    "the result state. ")));
    EXPECT_TRUE(RoomLoadHelpText().startsWith(
        Q("  This process will calculate the room sensible heat ratio. \r\n\r\n   Using any 2")));
    EXPECT_TRUE(RoomLoadHelpText().contains(Q("you input, it will calculate the input state")));
    EXPECT_TRUE(RoomLoadHelpText().contains(Q("your room point, calculating the load-matching")));
    EXPECT_EQ(RoomLoadHelpText().count(Q("\r\n\r\n")), 4);
}

// In SI the help texts name the panels' SI units; in I-P they are as they were. The room load
// table steps 0.1 F: 0.1 / 1.8 = 0.0556 K.
TEST(ProcessHelpTexts, InSiTheyNameSiUnits) {
    const QString texts[] = {SystemLoadHelpText(),     RoomLoadHelpText(), MixingHelpText(),
                             AddHeatOrWaterHelpText(), TargetHelpText(),   help::CheckBoxPanel,
                             help::LocalCfm,           help::StateNumbers};
    const QRegularExpression inchPound(Q("\\b(CFM|cfm|BTUH?|KWH|[Tt]ons)\\b|degree F"));
    for (const QString& text : texts) {
        EXPECT_EQ(HelpTextIn(text, engine::UnitSystem::InchPound), text);
        const QString si = HelpTextIn(text, engine::UnitSystem::Si);
        EXPECT_FALSE(si.contains(inchPound)) << si.toStdString();
        EXPECT_EQ(si.count(Q("\r\n")), text.count(Q("\r\n"))) << "paragraphs kept";
    }
    const auto si = [](const QString& text) { return HelpTextIn(text, engine::UnitSystem::Si); };
    EXPECT_TRUE(si(AddHeatOrWaterHelpText())
                    .startsWith(Q("  This option allows you to specify a quantity of heat ( in W "
                                  "or kW ) or water to add to the source state.")));
    EXPECT_TRUE(si(RoomLoadHelpText()).contains(Q("for every .0556 K between your ADP")));
    EXPECT_TRUE(si(RoomLoadHelpText()).contains(Q("including balance m3/h, for each one.")));
    EXPECT_TRUE(si(SystemLoadHelpText())
                    .contains(Q("your supply conditions and m3/h will change, but your load in "
                                "kW stays the same.")));
    EXPECT_TRUE(si(help::LocalCfm)
                    .startsWith(Q("  In any local m3/h process, the input m3/h is different from "
                                  "the output m3/h")));
    EXPECT_TRUE(si(help::CheckBoxPanel).contains(Q("after you pass 'm3/h' with the enter key")));
}

}  // namespace
}  // namespace kaldrix::calculator
