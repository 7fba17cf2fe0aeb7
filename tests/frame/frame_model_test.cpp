// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDir>

#include "frame/frame_model.h"
#include "platform/testing/fake_services.h"

namespace kaldrix::frame {
namespace {

using platform::testing::FakeServices;

const QString UserMessage = "freeuser is less than 20 %, can not load.  Not enough memory. ";
const QString GdiMessage = "freeGDI is less than 20 %, can not load .  Not enough memory.";
const QString SystemMessage = "freesys is less than 20 %, can not load.  Not enough memory. ";

struct FrameModelTest : ::testing::Test {
    FakeServices fakes;
    Program program{fakes.services};
    FrameModel model{program};
};

struct GuardCase {
    int user, gdi, system;
    QString message;  // empty: passes
};

TEST_F(FrameModelTest, GuardChecksUserThenGdiThenSystemAndStopsAtTheFirstFailure) {
    const GuardCase cases[] = {
        {20, 20, 20, ""},           {19, 100, 100, UserMessage},
        {100, 19, 100, GdiMessage}, {100, 100, 19, SystemMessage},
        {19, 19, 19, UserMessage},  {20, 19, 19, GdiMessage},
        {20, 20, 0, SystemMessage}, {100, 100, 100, ""},
    };
    for (const GuardCase& c : cases) {
        fakes.messages.Clear();
        fakes.systemInfo.freeUser = c.user;
        fakes.systemInfo.freeGdi = c.gdi;
        fakes.systemInfo.freeSystem = c.system;
        const bool passed = model.CheckFreeResources();
        EXPECT_EQ(passed, c.message.isEmpty()) << c.user << " " << c.gdi << " " << c.system;
        if (c.message.isEmpty()) {
            EXPECT_TRUE(fakes.messages.shown.empty());
        } else {
            EXPECT_EQ(fakes.messages.Texts(), QStringList{c.message});
            EXPECT_EQ(fakes.messages.shown[0].kind,
                      platform::testing::FakeMessageService::Kind::Information);
        }
    }
}

TEST_F(FrameModelTest, RefusedWindowsChangeNothingShared) {
    program.settings.Change([](platform::SettingValues& s) { s.ReportStyle = s.UnitsMode = 0; });
    fakes.systemInfo.freeUser = 19;
    EXPECT_FALSE(model.PrepareWindow(CalculatorWindows).has_value());
    fakes.systemInfo.freeUser = 100;
    fakes.systemInfo.freeSystem = 19;
    EXPECT_FALSE(model.PrepareWindow(GraphWindows).has_value());
    EXPECT_EQ(model.WindowCount(CalculatorWindows), 0);
    EXPECT_EQ(model.WindowCount(GraphWindows), 0);
    EXPECT_EQ(program.settings->UnitsMode, 0);
    EXPECT_EQ(program.settings->ReportStyle, 0);
    EXPECT_EQ(fakes.messages.Texts(), (QStringList{UserMessage, SystemMessage}));
}

TEST_F(FrameModelTest, WindowsAreNumberedOnwardsWithSpacedCaptions) {
    program.settings.Change([](platform::SettingValues& s) { s.ReportStyle = 0; });
    for (int n = 1; n <= 3; ++n) {
        const auto ticket = model.PrepareWindow(CalculatorWindows);
        ASSERT_TRUE(ticket.has_value());
        EXPECT_EQ(ticket->number, n);
        EXPECT_EQ(ticket->caption, QString(" Calculator : %1 ").arg(n));
    }
    EXPECT_EQ(program.settings->UnitsMode, 1);
    EXPECT_EQ(program.settings->ReportStyle, 1);
    // raised to 1 only when below it
    program.settings.Change([](platform::SettingValues& s) { s.ReportStyle = 2; });
    model.PrepareWindow(CalculatorWindows);
    EXPECT_EQ(program.settings->ReportStyle, 2);

    const auto graph = model.PrepareWindow(GraphWindows);
    ASSERT_TRUE(graph.has_value());
    EXPECT_EQ(graph->number, 1);
    EXPECT_EQ(graph->caption, QString(" Grid & Graph : 1 "));
    EXPECT_EQ(model.PrepareWindow(GraphWindows)->caption, QString(" Grid & Graph : 2 "));
    EXPECT_EQ(model.WindowCount(CalculatorWindows), 4);
}

// The preferences window is neither guarded nor counted; the examples may set a counter, which
// then goes on from there.
TEST_F(FrameModelTest, KindsWithoutGuardOrCounterAndCountersTheExamplesSet) {
    fakes.systemInfo.freeUser = 0;
    const auto preferences = model.PrepareWindow(PreferencesWindow);
    ASSERT_TRUE(preferences.has_value());
    EXPECT_EQ(preferences->number, 0);
    EXPECT_TRUE(preferences->caption.isEmpty());
    EXPECT_TRUE(fakes.messages.shown.empty());
    fakes.systemInfo.freeUser = 100;
    model.SetWindowCount(CalculatorWindows, 1);
    EXPECT_EQ(model.PrepareWindow(CalculatorWindows)->caption, QString(" Calculator : 2 "));
    EXPECT_EQ(model.WindowCount(CalculatorWindows), 2);
    EXPECT_EQ(model.WindowCount(GraphWindows), 0);
}

TEST_F(FrameModelTest, StartupSetsTheSharedValuesAndKeepsTheWorkingDirectory) {
    const QString before = QDir::currentPath();
    program.settings.SetBarometricPressure(94210);
    program.settings.Change([](platform::SettingValues& s) {
        s.Chart.ChartProcessLines = false;
        s.Chart.ChartTicks = false;
    });
    model.FrameStartup();
    EXPECT_EQ(program.settings.BarometricPressure(), 101325.0);
    EXPECT_TRUE(program.settings->Chart.ChartProcessLines);
    EXPECT_TRUE(program.settings->Chart.ChartTicks);
    EXPECT_EQ(QDir::currentPath(), before);
    EXPECT_FALSE(program.UserDirectory.isEmpty());
}

TEST_F(FrameModelTest, ProgramRolesPreferTheEnvironmentThenTheClassicNameThenTheDesktop) {
    auto& launcher = fakes.launcher;
    EXPECT_TRUE(model.ResolveProgram(CalculatorRole()).isEmpty());
    launcher.executables["xcalc"] = "/usr/bin/xcalc";
    launcher.executables["kcalc"] = "/usr/bin/kcalc";
    EXPECT_EQ(model.ResolveProgram(CalculatorRole()), QString("/usr/bin/kcalc"));
    launcher.executables["Calc.exe"] = "/opt/win/Calc.exe";
    EXPECT_EQ(model.ResolveProgram(CalculatorRole()), QString("/opt/win/Calc.exe"));
    launcher.environment["KALDRIX_CALCULATOR"] = "xcalc";
    EXPECT_EQ(model.ResolveProgram(CalculatorRole()), QString("/usr/bin/xcalc"));
    launcher.environment["KALDRIX_CALCULATOR"] = "/home/u/bin/my calc";
    EXPECT_EQ(model.ResolveProgram(CalculatorRole()), QString("/home/u/bin/my calc"));
    launcher.environment["KALDRIX_CALCULATOR"] = "nosuchcalc";
    EXPECT_TRUE(model.ResolveProgram(CalculatorRole()).isEmpty());

    launcher.executables["gnote"] = "/usr/bin/gnote";
    EXPECT_EQ(model.ResolveProgram(CardFileRole()), QString("/usr/bin/gnote"));
    launcher.environment["KALDRIX_CARDFILE"] = "/usr/local/bin/cards";
    EXPECT_EQ(model.ResolveProgram(CardFileRole()), QString("/usr/local/bin/cards"));
}

TEST_F(FrameModelTest, PopUpCalculatorStartsOneCopyAndShutdownEndsOnlyThatOne) {
    auto& launcher = fakes.launcher;
    launcher.executables["gnome-calculator"] = "/usr/bin/gnome-calculator";
    model.PopUpCalculator();
    model.PopUpCalculator();  // still running: not started again
    ASSERT_EQ(launcher.started.size(), 1U);
    EXPECT_EQ(launcher.started[0].program, QString("/usr/bin/gnome-calculator"));
    EXPECT_TRUE(launcher.started[0].arguments.isEmpty());
    const std::int64_t first = launcher.running.at(0);

    launcher.running.clear();  // the user closed it
    model.PopUpCalculator();
    ASSERT_EQ(launcher.started.size(), 2U);
    const std::int64_t second = launcher.running.at(0);
    launcher.running.push_back(77);  // some other program
    model.CloseStartedCalculator();
    EXPECT_EQ(launcher.terminated, std::vector<std::int64_t>{second});
    EXPECT_NE(first, second);
    EXPECT_EQ(launcher.running, std::vector<std::int64_t>{77});
    EXPECT_TRUE(fakes.messages.shown.empty());
}

TEST_F(FrameModelTest, PopUpCardFileStartsEveryTime) {
    fakes.launcher.executables["xpad"] = "/usr/bin/xpad";
    model.PopUpCardFile();
    model.PopUpCardFile();
    EXPECT_EQ(fakes.launcher.started.size(), 2U);
    model.CloseStartedCalculator();
    EXPECT_TRUE(fakes.launcher.terminated.empty());
}

TEST_F(FrameModelTest, AProgramThatCannotStartIsReported) {
    model.PopUpCalculator();
    EXPECT_EQ(
        fakes.messages.Texts(),
        QStringList{
            "No calculator program was found. Set KALDRIX_CALCULATOR to the program to start."});
    fakes.messages.Clear();
    fakes.launcher.executables["Cardfile.exe"] = "/w/Cardfile.exe";
    fakes.launcher.startSucceeds = false;
    model.PopUpCardFile();
    EXPECT_EQ(fakes.messages.Texts(),
              QStringList{"The card-file program \"/w/Cardfile.exe\" could not be started."});
    EXPECT_FALSE(model.StartedCalculatorRunning());
}

}  // namespace
}  // namespace kaldrix::frame
