// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QSignalSpy>

#include <cmath>

#include "calculator/field_text.h"
#include "calculator_fixture.h"
#include "engine/input_pair.h"
#include "platform/texts/message_texts.h"

namespace kaldrix::calculator {
namespace {

using testing::CalculatorFixture;

using CalculateStateTest = CalculatorFixture;

TEST(CalculatorContextTest, StartsWithNoCalculatorAndNoReceivers) {
    const CalculatorContext calculators;
    EXPECT_EQ(calculators.ActiveLast(), nullptr);
    EXPECT_FALSE(calculators.ActiveCalculatorStates().has_value());
    EXPECT_EQ(calculators.grid, nullptr);
    EXPECT_EQ(calculators.deltas, nullptr);
}

// Saturated air: wet bulb and dew point equal the dry bulb, so the rounded fields are known
// without any property table.
TEST_F(CalculateStateTest, SaturatedStateIsWrittenBackRoundedWithItsReport) {
    model.SetName(1, "Coil leaving");
    Type(1, "50", "", "100", "", "1000");
    model.CalculateState(1);

    EXPECT_TRUE(Messages().isEmpty()) << Messages().join("|").toStdString();
    EXPECT_EQ(model.LastCalculationFailed(), false);
    EXPECT_EQ(model.State(1).pair, engine::InputKind::DbRh);
    EXPECT_EQ(model.Calculated(1), true);
    EXPECT_EQ(model.LastUsedState(), 1);
    EXPECT_EQ(Text(1, Field::Db), "50");
    EXPECT_EQ(Text(1, Field::Wb), "50");
    EXPECT_EQ(Text(1, Field::Dew), "50");
    EXPECT_EQ(Text(1, Field::Rh), "100");
    EXPECT_EQ(Text(1, Field::Cfm), "1000");
    EXPECT_EQ(model.Name(1), "Coil leaving");
    EXPECT_EQ(Colour(1, Field::Db), ColourGreen);
    EXPECT_EQ(Colour(1, Field::Rh), ColourGreen);
    EXPECT_EQ(Colour(1, Field::Wb), ColourWhite);
    EXPECT_EQ(Colour(1, Field::Dew), ColourWhite);
    EXPECT_EQ(Colour(1, Field::Cfm), ColourWhite);
    EXPECT_TRUE(model.Report(1).startsWith("Specific Volume = \r\n\t"));
    EXPECT_EQ(model.Row(1).Cfm, 1000);
    EXPECT_NEAR(model.Row(1).DryBulb, 50, 1e-9);
}

// A textbook state (ASHRAE Fundamentals 2017 I-P example 1: 100 F, wet bulb 65 F gives about
// 13 % RH and a dew point near 40 F): the fields show one decimal at most.
TEST_F(CalculateStateTest, FieldsShowTheSolvedStateToOneDecimal) {
    Type(2, "100", "65", "", "", "");
    model.CalculateState(2);
    ASSERT_TRUE(Messages().isEmpty()) << Messages().join("|").toStdString();
    EXPECT_EQ(model.State(2).pair, engine::InputKind::DbWb);
    const double rh = FieldNumber(Text(2, Field::Rh));
    const double dew = FieldNumber(Text(2, Field::Dew));
    EXPECT_NEAR(rh, 13, 1.0);
    EXPECT_NEAR(dew, 40, 1.5);
    for (Field f : {Field::Db, Field::Wb, Field::Rh, Field::Dew}) {
        const double x = FieldNumber(Text(2, f));
        EXPECT_NEAR(x * 10, std::round(x * 10), 1e-9) << Text(2, f).toStdString();
    }
    EXPECT_EQ(Text(2, Field::Cfm), "0");  // the validator reads an empty flow as 0
}

TEST_F(CalculateStateTest, PairIsChosenFromTheFirstTwoFilledFields) {
    struct Case {
        const char *db, *wb, *rh, *dew;
        std::optional<engine::InputKind> pair;
    };
    const Case cases[] = {
        {"70", "60", "50", "50", engine::InputKind::DbWb},
        {"", "", "50", "50", engine::InputKind::DewRh},
        {"", "60", "", "50", engine::InputKind::WbDew},
        {"70", "", "", "50", engine::InputKind::DbDew},
    };
    for (const Case& c : cases) {
        model.ClearState(1);
        Type(1, c.db, c.wb, c.rh, c.dew, "1000");
        model.CalculateState(1);
        EXPECT_EQ(model.State(1).pair, c.pair) << c.db << "/" << c.wb << "/" << c.rh;
    }
}

TEST_F(CalculateStateTest, RememberedPairIsUsedAfterTheFieldsChange) {
    Type(1, "75", "", "50", "", "1000");
    model.CalculateState(1);
    ASSERT_EQ(model.State(1).pair, engine::InputKind::DbRh);
    model.SetFieldText(1, Field::Rh, "");
    model.SetFieldText(1, Field::Wb, "60");
    fakes.messages.Clear();
    model.CalculateState(1);
    EXPECT_EQ(Messages(), QStringList{" RH must be greater than 0 "});
    EXPECT_EQ(model.LastCalculationFailed(), true);
    EXPECT_EQ(model.State(1).pair, engine::InputKind::DbRh);
    EXPECT_EQ(Text(1, Field::Rh), "0");
}

// Another window opens and solves its own state 1 from another pair, then closes: each window
// solves its states from their own inputs, with their own pairs and rows.
TEST_F(CalculateStateTest, EachWindowKeepsThePairsOfItsOwnStates) {
    Type(1, "70", "", "50", "", "1000");
    model.CalculateState(1);
    const QString wetBulb = Text(1, Field::Wb);
    const QString report = model.Report(1);
    const engine::StateRow row = model.Row(1);
    {
        CalculatorModel other(program, calculators);
        EXPECT_EQ(model.State(1).pair, engine::InputKind::DbRh);
        other.SetFieldText(1, Field::Db, "75");
        other.SetFieldText(1, Field::Wb, "60");
        other.CalculateState(1);
        EXPECT_EQ(other.State(1).pair, engine::InputKind::DbWb);
        EXPECT_EQ(model.State(1).pair, engine::InputKind::DbRh);
        EXPECT_TRUE(model.Row(1) == row);

        model.CalculateState(1);
        EXPECT_EQ(Text(1, Field::Rh), "50");
        other.CalculateState(1);
        EXPECT_EQ(other.FieldText(1, Field::Wb), "60");
        other.CloseWindow();
    }
    model.CalculateState(1);
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join("|").toStdString();
    EXPECT_EQ(Text(1, Field::Db), "70");
    EXPECT_EQ(Text(1, Field::Rh), "50");
    EXPECT_EQ(Text(1, Field::Wb), wetBulb);
    EXPECT_EQ(Colour(1, Field::Rh), ColourGreen);
    EXPECT_EQ(Colour(1, Field::Wb), ColourWhite);
    EXPECT_EQ(model.Report(1), report);
    EXPECT_TRUE(model.Row(1) == row);
}

TEST_F(CalculateStateTest, TextBeforeTheChecksIsReadAsItsLeadingNumber) {
    Type(1, "72F", "", "abc", "", "");
    model.CalculateState(1);
    EXPECT_EQ(Text(1, Field::Db), "72");
    EXPECT_EQ(Text(1, Field::Rh), "0");
    EXPECT_EQ(Messages(), QStringList{" RH must be greater than 0 "});
    EXPECT_EQ(model.Calculated(1), false);
    EXPECT_TRUE(model.Report(1).isEmpty());
}

// A flow written the US way: 1000 CFM of standard air is 1000 / 13.34 = 74.96 lb/min.
TEST_F(CalculateStateTest, AFlowWithThousandsSeparatorsIsReadWhole) {
    Type(1, "70", "", "50", "", "1,000");
    model.CalculateState(1);
    ASSERT_TRUE(Messages().isEmpty()) << Messages().join("|").toStdString();
    EXPECT_EQ(model.Row(1).Cfm, 1000);
    EXPECT_DOUBLE_EQ(model.Row(1).DryLbPerMin, 74.96);
}

TEST_F(CalculateStateTest, RangeLimitsAndTheirMessages) {
    struct Case {
        const char *db, *wb, *rh, *dew;
        const char* message;  // nullptr: passes the checks
    };
    const Case cases[] = {
        {"-148", "", "50", "", nullptr},
        {"190", "", "50", "", nullptr},
        {"-150.1", "", "50", "", " Dry Bulb can not be less than -150 "},
        {"190.1", "", "50", "", " Dry bulb can not be more than 190 "},
        {"70", "", "0", "", " RH must be greater than 0 "},
        {"70", "", "100", "", nullptr},
        {"70", "", "100.1", "", " RH can not exceed 100 % "},
        {"70", "71", "", "", " Wet bulb can not exceed Dry bulb "},
        {"70", "", "", "71", " Dewpoint can not exceed Dry bulb "},
        {"", "", "50", "190.1", " Dewpoint bulb can not be more than 190 "},
        {"", "60", "", "61", " Dewpoint can not exceed Wet bulb "},
        {"", "-150.5", "50", "", " Wet Bulb can not be less than -150 "},
        {"", "190.1", "50", "", " Wet bulb can not be more than 190 "},
        {"200", "195", "", "", " Wet bulb can not be more than 190 "},
        {"70", "", "", "-150.1", " Dewpoint can not be less than -150 "},
        {"200", "", "", "195", " Dewpoint can not be more than 190 "},
        {"", "", "50", "-150.5", " Dewpoint can not be less than -150 "},
        {"", "60", "", "-151", " Dewpoint can not be less than -150 "},
    };
    for (const Case& c : cases) {
        model.ClearState(4);
        fakes.messages.Clear();
        Type(4, c.db, c.wb, c.rh, c.dew, "1000");
        model.CalculateState(4);
        if (c.message) {
            EXPECT_EQ(Messages(), QStringList{c.message}) << c.db << " " << c.rh;
            EXPECT_EQ(model.LastCalculationFailed(), true);
            EXPECT_EQ(model.Calculated(4), false);
        } else {
            EXPECT_TRUE(Messages().isEmpty())
                << c.db << " " << c.rh << ": " << Messages().join("|").toStdString();
            EXPECT_EQ(model.Calculated(4), true);
        }
    }
    // -150 F passes the check, but lies below the formulation's -148 F: no state.
    model.ClearState(4);
    fakes.messages.Clear();
    Type(4, "-150", "", "50", "", "1000");
    model.CalculateState(4);
    EXPECT_EQ(Messages(), QStringList{" That combination can not be solved at this pressure. "});
    EXPECT_EQ(model.LastCalculationFailed(), true);
}

// A temperature typed in SI beyond the largest double once in F (1e308 C) is refused by the range
// check that refuses 1e307 C, and never solved as 0 F.
TEST_F(CalculateStateTest, ATemperatureTooLargeOnceInFahrenheitIsOutOfRange) {
    program.ChooseUnits(engine::UnitSystem::Si);
    const auto calculate = [this](Field field, const char* text) {
        model.ClearState(1);
        fakes.messages.Clear();
        model.TypeFieldText(1, field, QString::fromLatin1(text));
        model.TypeFieldText(1, Field::Rh, QStringLiteral("50"));
        model.CalculateState(1);
        EXPECT_FALSE(model.Calculated(1)) << text;
        return Messages().join(QLatin1Char('|')).toStdString();
    };
    EXPECT_EQ(calculate(Field::Db, "1e308"), calculate(Field::Db, "1e307"));
    EXPECT_EQ(calculate(Field::Db, "-1e308"), calculate(Field::Db, "-1e307"));
    EXPECT_EQ(calculate(Field::Wb, "1e308"), calculate(Field::Wb, "1e307"));
    EXPECT_TRUE(calculate(Field::Db, "1e308").starts_with(" Dry bulb can not be more than"));
    program.ChooseUnits(engine::UnitSystem::InchPound);
}

// A range check names its limit in the units the user works in: 190 F is (190 - 32) / 1.8 =
// 87.78 C, -150 F is -101.11 C.
TEST_F(CalculateStateTest, ARangeMessageNamesItsLimitInTheProgramsUnits) {
    const struct {
        engine::UnitSystem units;
        const char* dryBulb;
        const char* message;
    } cases[] = {
        {engine::UnitSystem::Si, "100", " Dry bulb can not be more than 87.78 "},
        {engine::UnitSystem::Si, "-102", " Dry Bulb can not be less than -101.11 "},
        {engine::UnitSystem::InchPound, "191", " Dry bulb can not be more than 190 "},
    };
    for (const auto& c : cases) {
        program.ChooseUnits(c.units);
        model.ClearState(1);
        fakes.messages.Clear();
        model.TypeFieldText(1, Field::Db, QString::fromLatin1(c.dryBulb));
        model.TypeFieldText(1, Field::Rh, QStringLiteral("50"));
        model.CalculateState(1);
        EXPECT_EQ(Messages(), QStringList{QString::fromLatin1(c.message)}) << c.dryBulb;
    }
    program.ChooseUnits(engine::UnitSystem::InchPound);
}

TEST_F(CalculateStateTest, OnlyTheLastFailingCheckIsShown) {
    Type(1, "200", "", "0", "", "");
    model.CalculateState(1);
    EXPECT_EQ(Messages(), QStringList{" RH must be greater than 0 "});
}

TEST_F(CalculateStateTest, StateWithNoInputIsStillMarkedCalculated) {
    model.CalculateState(3);
    EXPECT_EQ(Messages(), QStringList{"No input was given for # 3"});
    EXPECT_EQ(model.LastCalculationFailed(), true);
    EXPECT_EQ(model.Calculated(3), true);
    EXPECT_FALSE(model.State(3).pair.has_value());
}

// A pair the validator rejects shows the nearby feasible numbers and keeps the old report; a
// second Calc accepts them.
TEST_F(CalculateStateTest, RejectedPairPresentsNumbersThatASecondCalcAccepts) {
    Type(1, "70", "", "", "-70", "");
    model.CalculateState(1);
    ASSERT_EQ(Messages().size(), 1);
    EXPECT_TRUE(Messages()[0].startsWith(" That combination can not exist"));
    EXPECT_EQ(model.LastCalculationFailed(), true);
    EXPECT_TRUE(model.Report(1).isEmpty());
    const double presented = FieldNumber(Text(1, Field::Dew));
    EXPECT_GT(presented, -70);  // raised to the 0.1 % dew point of 70 F (about -64.5 F)
    EXPECT_NEAR(presented, -64.5, 1.0);
    fakes.messages.Clear();
    model.CalculateState(1);
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join("|").toStdString();
    EXPECT_FALSE(model.Report(1).isEmpty());
}

// After a Calc that fails, the report of the state solved before must not stand beside the
// rejected inputs: a failed range check, a pair the validator rejects and no input at all. The
// state keeps the pair it was first solved from, so each case starts from a state solved from
// the pair that leads to its failure; no input is reached after the pair is forgotten, as after
// a process result. The message tells which way the Calc went.
TEST_F(CalculateStateTest, AFailedCalcTakesAwayTheEarlierReport) {
    struct Case {
        const char* name;
        const char *db, *wb, *rh, *dew;  // solved first
        const char *newDb, *newWb, *newRh, *newDew;
        bool forgetPair;
        std::optional<engine::InputKind> pair;  // the pair the failed Calc used
        const char* message;                    // the start of the one message shown
    };
    const Case cases[] = {
        {"range check", "75", "", "50", "", "200", "", "50", "", false, engine::InputKind::DbRh,
         " Dry bulb can not be more than 190 "},
        {"RH not above 0", "75", "", "50", "", "70", "", "0", "", false, engine::InputKind::DbRh,
         " RH must be greater than 0 "},
        // Below the 0.1 % RH dew point of 70 F (about -64.5 F): the nearby state is presented.
        {"rejected pair", "75", "", "", "50", "70", "", "", "-70", false, engine::InputKind::DbDew,
         " That combination can not exist"},
        {"no input", "75", "", "50", "", "", "", "", "", true, std::nullopt,
         "No input was given for # 1"},
    };
    for (const Case& c : cases) {
        model.ClearState(1);
        Type(1, c.db, c.wb, c.rh, c.dew, "1000");
        fakes.messages.Clear();
        model.CalculateState(1);
        ASSERT_TRUE(Messages().isEmpty()) << c.name << ": " << Messages().join("|").toStdString();
        ASSERT_FALSE(model.Report(1).isEmpty()) << c.name;
        Type(1, c.newDb, c.newWb, c.newRh, c.newDew, "1000");
        if (c.forgetPair) model.ForgetInputPair(1);
        QSignalSpy changed(&model, &CalculatorModel::stateChanged);
        model.CalculateState(1);
        EXPECT_EQ(model.State(1).pair, c.pair) << c.name;
        ASSERT_EQ(Messages().size(), 1) << c.name;
        EXPECT_TRUE(Messages()[0].startsWith(QString::fromLatin1(c.message)))
            << c.name << ": " << Messages()[0].toStdString();
        EXPECT_EQ(model.LastCalculationFailed(), true) << c.name;
        EXPECT_TRUE(model.Report(1).isEmpty()) << c.name;
        EXPECT_GE(changed.count(), 1) << c.name;  // the view is told
        // The rejected pair's fields show the nearby state, above the typed dew point.
        if (c.pair == engine::InputKind::DbDew) {
            EXPECT_GT(FieldNumber(Text(1, Field::Dew)), -70);
        }
    }
}

TEST_F(CalculateStateTest, ClearStateEmptiesTheStateAndItsSharedRow) {
    Type(2, "75", "", "50", "", "1000");
    model.SetName(2, "Room");
    model.CalculateState(2);
    ASSERT_GT(model.Row(2).DryLbPerMin, 0);
    model.ClearState(2);
    EXPECT_FALSE(model.State(2).pair.has_value());
    EXPECT_EQ(model.Calculated(2), false);
    EXPECT_TRUE(model.Name(2).isEmpty());
    for (int f = 0; f < FieldCount; ++f) {
        EXPECT_TRUE(Text(2, Field(f)).isEmpty());
        EXPECT_EQ(Colour(2, Field(f)), ColourWhite);
    }
    EXPECT_TRUE(model.Report(2).isEmpty());
    const engine::StateRow& row = model.Row(2);
    EXPECT_TRUE(row.TonsEmpty);
    EXPECT_EQ(row.Tons, 0);
    EXPECT_EQ(row.DryLbPerMin, 0);
    EXPECT_EQ(row.Grains, 0);
    EXPECT_EQ(row.DryLbPerHour, 0);
    EXPECT_EQ(row.BtuPerHourRaw, 0);
}

TEST_F(CalculateStateTest, ClosingTheWindowResetsTheSharedRows) {
    Type(5, "75", "", "50", "", "1000");
    model.CalculateState(5);
    QSignalSpy changed(&model, &CalculatorModel::stateChanged);
    model.CloseWindow();
    EXPECT_EQ(model.LastUsedState(), 0);
    EXPECT_TRUE(Text(5, Field::Db).isEmpty());
    EXPECT_TRUE(model.Report(5).isEmpty());
    EXPECT_EQ(Colour(5, Field::Db), ColourWhite);
    EXPECT_TRUE(model.Row(5).TonsEmpty);
    EXPECT_EQ(model.Row(5).Grains, 0);
    EXPECT_EQ(changed.count(), 6);
}

TEST_F(CalculateStateTest, CfmLabelsFollowTheLocalCfmMode) {
    EXPECT_EQ(model.CfmCaption(), "SCFM");
    QSignalSpy changed(&model, &CalculatorModel::cfmCaptionChanged);
    program.settings.SetLocalCfmMode(1);
    EXPECT_EQ(model.CfmCaption(), "SCFM");  // until the pointer passes over the window
    model.RefreshCfmLabels();
    EXPECT_EQ(model.CfmCaption(), "CFM");
    model.RefreshCfmLabels();
    EXPECT_EQ(changed.count(), 1);
    CalculatorModel opened(program, calculators);
    EXPECT_EQ(opened.CfmCaption(), "CFM");
}

using LocalCfmTest = CalculatorFixture;

TEST_F(LocalCfmTest, CarryScalesTheFlowByTheVolumeRatio) {
    program.settings.SetLocalCfmMode(1);
    Type(1, "55", "", "90", "", "1000");
    Type(2, "95", "", "30", "", "555");
    model.CalculateState(1);
    model.LocalCfmCarry(1, 2);
    EXPECT_EQ(Text(2, Field::Cfm), "555");  // state 2 has no volume yet: no carry

    model.CalculateState(2);
    const double v1 = model.Row(1).FlowSpecVolumeRaw;
    const double v2 = model.Row(2).FlowSpecVolumeRaw;
    // Actual volumes as a psychrometric chart reads them: about 13.2 and 14.2 ft3/lb.
    EXPECT_NEAR(v1, 13.2, 0.1);
    EXPECT_NEAR(v2, 14.2, 0.1);
    model.LocalCfmCarry(1, 2);
    EXPECT_EQ(FieldNumber(Text(2, Field::Cfm)), std::floor(1000 / (v1 / v2) + 0.5));
}

TEST_F(LocalCfmTest, ProcessCarriesTheFlowAtLocalVolumesAndEndsInStandardMode) {
    Type(1, "55", "", "90", "", "1000");
    Type(2, "95", "", "30", "", "");
    model.SetBoxText(PanelBox::SourceState, "1");
    model.SetBoxText(PanelBox::ResultState, "2");
    model.LocalCfmProcess();
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join("|").toStdString();
    EXPECT_EQ(program.settings.LocalCfmMode(), 0);
    const double v1 = model.Row(1).FlowSpecVolumeRaw;
    const double v2 = model.Row(2).FlowSpecVolumeRaw;
    ASSERT_GT(v1, 0);
    // Warmer air takes more room: the same mass flow needs more local CFM.
    EXPECT_GT(v2, v1);
    EXPECT_EQ(FieldNumber(Text(2, Field::Cfm)), std::floor(1000 / (v1 / v2) + 0.5));
    EXPECT_EQ(model.Row(2).Cfm, FieldNumber(Text(2, Field::Cfm)));
}

TEST_F(LocalCfmTest, ProcessNeedsBothStates) {
    Type(1, "55", "", "90", "", "1000");
    model.SetBoxText(PanelBox::SourceState, "1");
    model.SetBoxText(PanelBox::ResultState, "2");
    model.LocalCfmProcess();
    EXPECT_EQ(Messages(),
              (QStringList{"No input was given for # 2", " Must have result state data "}));
    EXPECT_EQ(program.settings.LocalCfmMode(), 0);

    fakes.messages.Clear();
    model.SetBoxText(PanelBox::SourceState, "");
    model.LocalCfmProcess();
    EXPECT_EQ(Messages().last(), " Must have source state data ");
    EXPECT_EQ(program.settings.LocalCfmMode(), 0);
}

}  // namespace
}  // namespace kaldrix::calculator

namespace kaldrix::calculator {
namespace {

using ProcessHostTest = testing::CalculatorFixture;

// The processes run on this window's states through its own Calc.
TEST_F(ProcessHostTest, MixingRunsOnTheCalculatorStates) {
    model.SetName(1, "Room air");
    Type(1, "75", "", "50", "", "3000");
    model.SetName(2, "Outside Air");
    Type(2, "95", "75", "", "", "1000");
    model.Processes().panels.mixStates[1] = "1";
    model.Processes().panels.mixStates[2] = "2";
    model.SetBoxText(PanelBox::ResultState, "3");
    ASSERT_TRUE(model.Processes().Combine()) << Messages().join("|").toStdString();
    EXPECT_EQ(model.Name(3), "Room air + Outside Air");
    EXPECT_EQ(Text(3, Field::Cfm), "4000");
    const double db = FieldNumber(Text(3, Field::Db));
    EXPECT_NEAR(db, (3 * 75 + 95) / 4.0, 0.5);  // mass-weighted, close to the flow-weighted mean
    EXPECT_EQ(model.Calculated(3), true);
    EXPECT_FALSE(model.Report(3).isEmpty());
}

}  // namespace
}  // namespace kaldrix::calculator
