// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "platform/program.h"
#include "platform/testing/fake_services.h"

namespace kaldrix {
namespace {

using platform::testing::FakeMessageService;
using platform::testing::FakeServices;

TEST(ProgramTest, StartsWithTheStartUpValues) {
    FakeServices fakes;
    Program program(fakes.services);
    EXPECT_EQ(program.settings.BarometricPressure(), 101325.0);
    EXPECT_TRUE(program.settings->Chart.ChartProcessLines);
    EXPECT_TRUE(program.settings->Chart.ChartTicks);
    EXPECT_EQ(program.SolveCount, 0);
}

// The unit system comes from the settings file at start-up, and a choice goes back into it.
TEST(ProgramTest, UnitsFromAndToTheSettingsFile) {
    FakeServices fakes;
    EXPECT_EQ(Program(fakes.services).settings->Units, engine::UnitSystem::InchPound);
    fakes.profile.WritePrivateProfileString("Preferences", "Units", "SI");
    Program program(fakes.services);
    EXPECT_EQ(program.settings->Units, engine::UnitSystem::Si);
    program.ChooseUnits(engine::UnitSystem::InchPound);
    EXPECT_EQ(program.settings->Units, engine::UnitSystem::InchPound);
    EXPECT_EQ(fakes.profile.GetPrivateProfileString("Preferences", "Units", ""), "I-P");
    EXPECT_EQ(Program(fakes.services).settings->Units, engine::UnitSystem::InchPound);
}

TEST(ProgramTest, EngineMessagesBecomeInformationBoxes) {
    FakeServices fakes;
    Program program(fakes.services);
    program.ShowMessage(engine::MessageId::DewPointAboveDryBulb);
    program.ShowMessage(engine::MessageId::None);
    program.ShowMessage(engine::MessageId::NoInput, 4);
    ASSERT_EQ(fakes.messages.shown.size(), 2U);
    EXPECT_EQ(fakes.messages.shown[0].kind, FakeMessageService::Kind::Information);
    EXPECT_EQ(fakes.messages.shown[0].text, QString(" Dewpoint can not exceed Dry bulb "));
    EXPECT_EQ(fakes.messages.shown[1].kind, FakeMessageService::Kind::Information);
    EXPECT_EQ(fakes.messages.shown[1].text, QString("No input was given for # 4"));
}

TEST(FakeServicesTest, ScriptedAnswersAreTakenInOrderThenTheDefault) {
    FakeServices fakes;
    fakes.messages.answers = {platform::Answer::No, platform::Answer::Yes};
    EXPECT_EQ(fakes.messages.YesNoCancel("a"), platform::Answer::No);
    EXPECT_EQ(fakes.messages.YesNoCancel("b"), platform::Answer::Yes);
    EXPECT_EQ(fakes.messages.YesNoCancel("c"), platform::Answer::Cancel);
    EXPECT_EQ(fakes.messages.Texts(), (QStringList{"a", "b", "c"}));
}

}  // namespace
}  // namespace kaldrix
