// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/settings.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <array>

#include "engine/engine.h"

namespace kaldrix::platform {
namespace {

// The start-up values are the preferences' defaults: the colour scheme of background 0 (RH lines
// 6 and 8, states 10 to 15, white text 15, lines 7), every line family, ticks and process lines.
TEST(SettingsTest, StartWithThePreferencesDefaults) {
    engine::Engine engine;
    const Settings settings(engine);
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
    engine::Engine engine;
    Settings settings(engine);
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

// The pressure and the CFM mode are the engine's own values: every solve reads what was set.
TEST(SettingsTest, PressureAndCfmModeAreTheEnginesValues) {
    engine::Engine engine;
    Settings settings(engine);
    settings.SetBarometricPressure(84321);
    settings.SetLocalCfmMode(1);
    EXPECT_EQ(engine.BarometricPressure, 84321.0);
    EXPECT_EQ(engine.LocalCfmMode, 1);
    engine.BarometricPressure = 69692;  // as the command line sets it
    EXPECT_EQ(settings.BarometricPressure(), 69692.0);
}

}  // namespace
}  // namespace kaldrix::platform
