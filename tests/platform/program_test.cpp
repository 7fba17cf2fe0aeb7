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

// The messages name the units the user works in: a range limit of 190 F is (190 - 32) / 1.8 =
// 87.78 C, the air flow m3/h and a load W; in I-P the texts are as they were.
TEST(ProgramTest, MessagesNameTheProgramsUnits) {
    FakeServices fakes;
    Program program(fakes.services);
    const auto show = [&](engine::UnitSystem units) {
        program.ChooseUnits(units);
        fakes.messages.shown.clear();
        program.ShowMessage(engine::MessageId::DewPointOutOfProgramRange);
        program.ShowMessage(platform::WindowMessage::MixNeedsCfmOfSources);
        program.ShowMessage(platform::WindowMessage::OutdoorCfmMissing);
        program.ShowMessage(platform::WindowMessage::MustHaveLatentBtu);
        program.ShowMessage(platform::WindowMessage::GenerationLimit, 500);
        QStringList texts;
        for (const auto& m : fakes.messages.shown) texts << m.text;
        return texts;
    };
    const QStringList si = show(engine::UnitSystem::Si);
    ASSERT_EQ(si.size(), 5);
    EXPECT_EQ(si[0], "DewPoint value is out of program range ( -128.89 to 87.78 )");
    EXPECT_EQ(si[1], "Must have an m3/h entry for the source states.");
    EXPECT_EQ(si[2], "Must have m3/h for Outside Air");
    EXPECT_EQ(si[3], " Must have latent W entry");
    EXPECT_TRUE(si[4].endsWith("rows of the ranges are generated for each m3/h value."))
        << si[4].toStdString();
    const QStringList inchPound = show(engine::UnitSystem::InchPound);
    ASSERT_EQ(inchPound.size(), 5);
    EXPECT_EQ(inchPound[0], "DewPoint value is out of program range ( -200 to 190 )");
    EXPECT_EQ(inchPound[1], "Must have a CFM entry for the source states.");
    EXPECT_EQ(inchPound[2], "Must have CFM for Outside Air");
    EXPECT_EQ(inchPound[3], " Must have latent btu entry");
    EXPECT_TRUE(inchPound[4].endsWith("for each CFM value."));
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

namespace kaldrix::platform {
namespace {

// The pressure a window's states were solved at: the altitude item when the pressure is one of
// the list's (floor(inHg x 3386.417566258): 24.9 inHg is 84321 Pa), else the pascals to 0.01.
TEST(PressureTextTest, NamesTheAltitudeItemOrThePascals) {
    EXPECT_EQ(PressureText(101325), "Barometric pressure 101325 Pa (sea level)");
    EXPECT_EQ(PressureText(84321), "Barometric pressure 84321 Pa (5,000 ft)");
    EXPECT_EQ(PressureText(84307.2754513523), "Barometric pressure 84307.28 Pa");
    EXPECT_EQ(PressureText(101325.01), "Barometric pressure 101325.01 Pa");
    EXPECT_EQ(OtherPressureText(101325, 84321, false),
              "Barometric pressure 101325 Pa (sea level), not the 84321 Pa (5,000 ft) of the "
              "preferences");
    EXPECT_EQ(OtherPressureText(101325, 7246, true),
              "Barometric pressure 101325 Pa (sea level), not the 7246 Pa (60,000 ft) of the "
              "preferences: no solution there");
    // In SI in kPa, 84321 Pa / 1000 to 0.001 kPa, as the chart names it.
    const auto si = engine::UnitSystem::Si;
    EXPECT_EQ(PressureText(84321, si), "Barometric pressure 84.321 kPa (5,000 ft)");
    EXPECT_EQ(PressureText(84307.2754513523, si), "Barometric pressure 84.307 kPa");
    EXPECT_EQ(OtherPressureText(101325, 84321, false, si),
              "Barometric pressure 101.325 kPa (sea level), not the 84.321 kPa (5,000 ft) of the "
              "preferences");
}

}  // namespace
}  // namespace kaldrix::platform
