// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/settings.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <array>

#include "platform/profile_file.h"

namespace kaldrix::platform {
namespace {

// The start-up values are the preferences' defaults: the colour scheme of background 0 (RH lines
// 6 and 8, states 10 to 15, white text 15, lines 7), every line family, ticks and process lines.
TEST(SettingsTest, StartWithThePreferencesDefaults) {
    const Settings settings;
    const ChartSettings& chart = settings->Chart;
    EXPECT_EQ(chart.ChartBackColour, 0);
    EXPECT_EQ(chart.RhColourOdd, 6);
    EXPECT_EQ(chart.RhColourEven, 8);
    EXPECT_EQ(chart.StateColours, (std::array<int, 6>{10, 11, 12, 13, 14, 15}));
    EXPECT_EQ(chart.ChartTextColour, 15);
    EXPECT_EQ(chart.ChartLineColour, 7);
    EXPECT_TRUE(chart.ChartShowRh && chart.ChartShowWb && chart.ChartShowText);
    EXPECT_TRUE(chart.ChartProcessLines && chart.ChartTicks);
    EXPECT_FALSE(chart.ChartLargeMode);
    EXPECT_FALSE(settings->ChartDefaultsSet);
    EXPECT_FALSE(settings->ClipboardAppend);
    EXPECT_EQ(settings->DeltaMode, DeltaOrder::Unset);
    EXPECT_EQ(settings->UnitsMode, 0);
    EXPECT_EQ(settings->ReportStyle, 0);
    EXPECT_EQ(settings.BarometricPressure(), 101325.0);
    EXPECT_EQ(settings.LocalCfmMode(), 0);
}

TEST(SettingsTest, EachChangeIsSignalledOnceAndOnlyWhenSomethingChanged) {
    Settings settings;
    QSignalSpy changed(&settings, &Settings::changed);
    settings.Change([](SettingValues& s) {
        s.Chart.ChartShowRh = false;
        s.Chart.StateColours[5] = 0;
        s.DeltaMode = DeltaOrder::ConstantTo;
    });
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(settings->Chart.ChartShowRh);
    EXPECT_EQ(settings->Chart.StateColours[5], 0);
    settings.Change([](SettingValues& s) { s.Chart.ChartShowRh = false; });  // as it was
    settings.SetBarometricPressure(101325);
    settings.SetLocalCfmMode(0);
    EXPECT_EQ(changed.count(), 1);
    settings.SetBarometricPressure(97732);
    settings.SetLocalCfmMode(1);
    EXPECT_EQ(changed.count(), 3);
}

// The unit system in the settings file: a file from before SI units (no key), or a value that is
// not a system, means I-P; SI is written as "SI" in section "Preferences" beside what the file
// held.
TEST(SettingsTest, UnitsInTheSettingsFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("Kaldrix.INI");
    const auto readFrom = [&](const QByteArray& content) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        file.close();
        IniProfileService profile(path);
        return ReadUnits(profile);
    };
    using engine::UnitSystem;
    EXPECT_EQ(readFrom(""), UnitSystem::InchPound);
    EXPECT_EQ(readFrom("[Recent Files]\r\nRecentFile1=a.txt\r\n"), UnitSystem::InchPound);
    EXPECT_EQ(readFrom("[Preferences]\r\nUnits=SI\r\n"), UnitSystem::Si);
    EXPECT_EQ(readFrom("[preferences]\r\nunits = si\r\n"), UnitSystem::Si);
    EXPECT_EQ(readFrom("[Preferences]\r\nUnits=I-P\r\n"), UnitSystem::InchPound);
    EXPECT_EQ(readFrom("[Preferences]\r\nUnits=metric\r\n"), UnitSystem::InchPound);

    readFrom("[Recent Files]\r\nRecentFile1=a.txt\r\n");
    IniProfileService profile(path);
    ASSERT_TRUE(WriteUnits(profile, UnitSystem::Si));
    EXPECT_EQ(ReadUnits(profile), UnitSystem::Si);
    EXPECT_EQ(profile.GetPrivateProfileString("Recent Files", "RecentFile1", ""), "a.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("[Preferences]\r\nUnits=SI"));
    ASSERT_TRUE(WriteUnits(profile, UnitSystem::InchPound));
    EXPECT_EQ(profile.GetPrivateProfileString("Preferences", "Units", ""), "I-P");
}

}  // namespace
}  // namespace kaldrix::platform
