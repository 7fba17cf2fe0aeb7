// SPDX-License-Identifier: GPL-3.0-or-later
// The preferences window's model, with no widget: what it shows, what it writes, and how several
// windows share the one set of settings.

#include "graph/preferences_model.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QSignalSpy>

#include <memory>

#include "engine/grid_row.h"
#include "graph/chart_options.h"
#include "graph/chart_painter.h"
#include "platform/testing/fake_services.h"

namespace kaldrix::graph {
namespace {

int AltitudeIndex(const char* text) {
    const int index = PreferencesModel::AltitudeTexts().indexOf(QLatin1String(text));
    EXPECT_GE(index, 0) << text;
    return index;
}

class PreferencesModelTest : public ::testing::Test {
  protected:
    // A preferences window loading, as each new one does.
    std::unique_ptr<PreferencesModel> Open() {
        auto model = std::make_unique<PreferencesModel>(program);
        model->Load();
        return model;
    }
    const platform::ChartSettings& Chart() const { return program.settings->Chart; }

    platform::testing::FakeServices fakes;
    Program program{fakes.services};
};

TEST_F(PreferencesModelTest, AltitudeListTextsAndExactPressures) {
    const QStringList texts = PreferencesModel::AltitudeTexts();
    ASSERT_EQ(texts.size(), 20);
    EXPECT_EQ(texts.front(), "-1,000 ft ");
    EXPECT_EQ(texts.at(1), "  -500 ft ");
    EXPECT_EQ(texts.at(2), "sea level ");
    EXPECT_EQ(texts.back(), "60,000 ft ");

    auto prefs = Open();
    prefs->ChooseAltitude(AltitudeIndex(" 1,000 ft "));
    EXPECT_EQ(program.settings.BarometricPressure(), 97732);
    EXPECT_EQ(program.settings.BarometricPressure(), 97732);  // what every solve reads
    EXPECT_EQ(prefs->Shown().altitude, AltitudeIndex(" 1,000 ft "));
    prefs->ChooseAltitude(AltitudeIndex("sea level "));
    // Exactly: 29.921 x 3386.417566258 = 101325.0000000056, floored.
    EXPECT_EQ(program.settings.BarometricPressure(), 101325.0);
    EXPECT_EQ(prefs->Shown().altitude, AltitudeIndex("sea level "));

    // Each item's pressure selects that item again, and only that one.
    for (int i = 0; i < texts.size(); ++i) {
        prefs->ChooseAltitude(i);
        EXPECT_EQ(prefs->Shown().altitude, i) << texts.at(i).toStdString();
    }
    EXPECT_EQ(program.settings.BarometricPressure(), 7246);

    // Only an exact match selects an item (the altitude example leaves 101325.01).
    program.settings.SetBarometricPressure(101325.01);
    EXPECT_FALSE(Open()->Shown().altitude.has_value());
    // An index that is no item's (a list with nothing selected) changes nothing.
    prefs->ChooseAltitude(-1);
    prefs->ChooseAltitude(20);
    EXPECT_EQ(program.settings.BarometricPressure(), 101325.01);
}

// The pressure the list sets is the one the chart is drawn at.
TEST_F(PreferencesModelTest, TheChartIsDrawnAtTheChosenAltitude) {
    ChartCells grid;
    const engine::GridRow solved = engine::SolveGridRow({"75", "62.5", "", "", "1000"}, 101325);
    ASSERT_TRUE(solved.State.has_value());
    const auto cells = engine::GridRowCells(*solved.State, solved.Cfm, false, "1000");
    ChartCells::Row row;
    for (int c = 0; c < engine::GridColumnCount; ++c) row[c] = QString::fromStdString(cells[c]);
    grid.AppendRow(row);

    const auto draw = [&] {
        QImage image(640, 400, QImage::Format_RGB32);
        QPainter painter(&image);
        ChartPainter chart;
        return chart.Draw(painter, grid, program.settings.BarometricPressure(), Chart(),
                          ChartTarget::Window(0));
    };
    auto prefs = Open();
    prefs->ChooseAltitude(AltitudeIndex(" 1,000 ft "));
    const ChartOutcome high = draw();
    EXPECT_EQ(high.result, ChartResult::Drawn);
    EXPECT_TRUE(high.messages.isEmpty());
    EXPECT_EQ(high.frame->pressure, 97732);
    prefs->ChooseAltitude(AltitudeIndex("sea level "));
    EXPECT_EQ(draw().frame->pressure, 101325);
}

TEST_F(PreferencesModelTest, SwatchElevenGivesBackgroundThreeAndIsSelectedOnReopening) {
    auto prefs = Open();
    EXPECT_EQ(prefs->Shown().swatch, 0);  // the start-up scheme
    prefs->PressSwatch(11);
    EXPECT_EQ(Chart().ChartBackColour, 3);
    EXPECT_EQ(Chart().RhColourOdd, 1);
    EXPECT_EQ(Chart().RhColourEven, 0);
    EXPECT_EQ(Chart().StateColours, (std::array<int, 6>{0, 4, 5, 9, 12, 13}));
    EXPECT_EQ(Chart().ChartTextColour, 0);
    EXPECT_EQ(Chart().ChartLineColour, 7);
    EXPECT_EQ(prefs->Shown().whiteText, false);  // "Black" selected
    prefs.reset();
    EXPECT_EQ(Open()->Shown().swatch, 11);
}

TEST_F(PreferencesModelTest, SwatchSixSelectsWhiteAndItsStateColours) {
    auto prefs = Open();
    prefs->PressSwatch(15);
    EXPECT_EQ(prefs->Shown().whiteText, false);
    prefs->PressSwatch(6);
    EXPECT_EQ(prefs->Shown().whiteText, true);
    EXPECT_EQ(Chart().ChartTextColour, 15);
    EXPECT_EQ(Chart().ChartBackColour, 6);
    EXPECT_EQ(Chart().StateColours, (std::array<int, 6>{0, 1, 9, 12, 13, 5}));
    EXPECT_EQ(prefs->Shown().swatch, 6);
    // A swatch index that is none of the eight changes nothing.
    prefs->PressSwatch(3);
    EXPECT_EQ(Chart().ChartBackColour, 6);
}

// Opening shows the settings and writes none of them: after a black-and-white print (background
// 15, every state black) the state colours stay black, though swatch 15 is shown selected.
TEST_F(PreferencesModelTest, OpeningOnlyShowsTheSchemeItDoesNotApplyIt) {
    program.settings.Change([](platform::SettingValues& s) {
        s.ChartDefaultsSet = true;
        ApplyColourScheme(BlackAndWhiteScheme, s.Chart);
    });
    const platform::SettingValues before = *program.settings;
    auto prefs = Open();
    EXPECT_EQ(*program.settings, before);
    EXPECT_EQ(prefs->Shown().swatch, 15);
    EXPECT_EQ(Chart().StateColours, (std::array<int, 6>{0, 0, 0, 0, 0, 0}));
    // A background that is no scheme's selects no swatch; a label colour other than 0 or 15
    // selects neither "White" nor "Black".
    program.settings.Change([](platform::SettingValues& s) {
        s.Chart.ChartBackColour = 5;
        s.Chart.ChartTextColour = 7;
    });
    EXPECT_FALSE(prefs->Shown().swatch.has_value());
    EXPECT_FALSE(prefs->Shown().whiteText.has_value());
}

TEST_F(PreferencesModelTest, FirstOpeningTurnsTheChartOptionsOnOnce) {
    // As a worked example leaves them before the window ever opened.
    program.settings.Change([](platform::SettingValues& s) {
        s.Chart.ChartShowText = false;
        s.Chart.ChartShowRh = false;
        s.Chart.ChartShowWb = false;
        s.Chart.ChartProcessLines = false;
        s.Chart.ChartTicks = false;
        ApplyColourScheme(*SchemeOfSwatch(8), s.Chart);
    });
    ASSERT_FALSE(program.settings->ChartDefaultsSet);
    auto prefs = Open();
    const PreferencesShown shown = prefs->Shown();
    EXPECT_TRUE(shown.showRh && shown.showWb && shown.showText && shown.processLines);
    EXPECT_TRUE(shown.ticks);
    EXPECT_TRUE(program.settings->ChartDefaultsSet);
    EXPECT_EQ(Chart().ChartBackColour, 8);  // the colours are not part of it

    // Unticking process lines persists across reopening; so do long lines.
    prefs->SetChartOption(&platform::ChartSettings::ChartProcessLines, false);
    prefs->SetChartOption(&platform::ChartSettings::ChartTicks, false);
    prefs.reset();
    const PreferencesShown reopened = Open()->Shown();
    EXPECT_FALSE(reopened.processLines);
    EXPECT_FALSE(reopened.ticks);
    EXPECT_FALSE(Chart().ChartProcessLines);
}

TEST_F(PreferencesModelTest, CfmClipboardAndUnits) {
    program.settings.Change([](platform::SettingValues& s) { s.UnitsMode = 1; });
    auto prefs = Open();
    EXPECT_FALSE(prefs->Shown().localCfm);
    EXPECT_FALSE(prefs->Shown().appendClips);
    prefs->ChooseLocalCfm(true);
    EXPECT_EQ(program.settings.LocalCfmMode(), 1);
    EXPECT_TRUE(prefs->Shown().localCfm);
    prefs->ChooseAppendClips(true);
    EXPECT_TRUE(program.settings->ClipboardAppend);
    prefs.reset();
    auto reopened = Open();
    EXPECT_TRUE(reopened->Shown().localCfm);
    EXPECT_TRUE(reopened->Shown().appendClips);
    reopened->ChooseLocalCfm(false);
    reopened->ChooseAppendClips(false);
    EXPECT_EQ(program.settings.LocalCfmMode(), 0);
    EXPECT_FALSE(program.settings->ClipboardAppend);
    // The preferences' units are their own setting, kept in the settings file: the
    // calculators' UnitsMode stays.
    EXPECT_FALSE(reopened->Shown().si);
    reopened->ChooseUnits(engine::UnitSystem::Si);
    EXPECT_TRUE(reopened->Shown().si);
    EXPECT_EQ(fakes.profile.GetPrivateProfileString("Preferences", "Units", ""), "SI");
    reopened->ChooseUnits(engine::UnitSystem::InchPound);
    EXPECT_EQ(program.settings->Units, engine::UnitSystem::InchPound);
    EXPECT_EQ(fakes.profile.GetPrivateProfileString("Preferences", "Units", ""), "I-P");
    EXPECT_EQ(program.settings->UnitsMode, 1);
}

// Two windows write the same settings; each hears every change (and the chart with them), and a
// choice that changes nothing is no change.
// The chart's enthalpy and volume lines, fixed ranges and shaded zone: off and automatic until
// chosen; ends that make no range of the chart's are not written.
TEST_F(PreferencesModelTest, TheChartsLinesRangesAndZone) {
    using Axis = PreferencesModel::Axis;
    auto prefs = Open();
    const PreferencesShown start = prefs->Shown();
    EXPECT_FALSE(start.showEnthalpy);
    EXPECT_FALSE(start.showVolume);
    EXPECT_FALSE(start.dryBulbRange.Fixed);
    EXPECT_FALSE(start.grainsRange.Fixed);
    EXPECT_FALSE(start.zone.Show);

    prefs->SetChartOption(&platform::ChartSettings::ChartShowVolume, true);
    EXPECT_TRUE(prefs->Shown().showVolume);
    prefs->SetRangeFixed(Axis::DryBulb, true);
    EXPECT_TRUE(prefs->SetRangeEnds(Axis::DryBulb, QStringLiteral(" 20 "), QStringLiteral("100")));
    EXPECT_EQ(Chart().DryBulbRange, (platform::ChartAxisRange{true, 20, 100}));
    const std::pair<const char*, const char*> refused[] = {
        {"100", "20"}, {"50", "50.5"}, {"-200", "50"}, {"50", "250"}, {"", "90"}, {"5O", "90"},
    };
    for (const auto& [from, to] : refused) {
        EXPECT_FALSE(prefs->SetRangeEnds(Axis::DryBulb, QLatin1String(from), QLatin1String(to)))
            << from << ":" << to;
        EXPECT_EQ(Chart().DryBulbRange, (platform::ChartAxisRange{true, 20, 100}));
    }
    EXPECT_FALSE(prefs->SetRangeEnds(Axis::Grains, QStringLiteral("-5"), QStringLiteral("100")));
    EXPECT_TRUE(prefs->SetRangeEnds(Axis::Grains, QStringLiteral("0"), QStringLiteral("250")));
    EXPECT_FALSE(Chart().GrainsRange.Fixed);  // its ends kept for when it is fixed

    prefs->ShowZone(true);
    EXPECT_TRUE(prefs->SetZone(QStringLiteral("64.5"), QStringLiteral("80.6"), QString(),
                               QStringLiteral("60"), QString(), QStringLiteral("100")));
    const platform::ChartZone& z = Chart().Zone;
    EXPECT_TRUE(z.Show);
    EXPECT_EQ(z.DbFrom, 64.5);
    EXPECT_EQ(z.DbTo, 80.6);
    EXPECT_FALSE(z.RhFrom.has_value());
    EXPECT_EQ(z.RhTo, 60);
    EXPECT_FALSE(z.GrainsFrom.has_value());
    EXPECT_EQ(z.GrainsTo, 100);
    EXPECT_FALSE(prefs->SetZone(QStringLiteral("80"), QStringLiteral("64"), {}, {}, {}, {}));
    EXPECT_FALSE(prefs->SetZone(QStringLiteral("64"), QStringLiteral("80"), QStringLiteral("70"),
                                QStringLiteral("60"), {}, {}));
    EXPECT_FALSE(prefs->SetZone(QStringLiteral("64"), QStringLiteral("80"), QStringLiteral("x"), {},
                                {}, {}));
    EXPECT_EQ(Chart().Zone, z);

    // The chart is drawn with them: from 20 to 100 F.
    ChartCells grid;
    const engine::GridRow solved = engine::SolveGridRow({"75", "62.5", "", "", "1000"}, 101325);
    ASSERT_TRUE(solved.State.has_value());
    const auto cells = engine::GridRowCells(*solved.State, solved.Cfm, false, "1000");
    ChartCells::Row row;
    for (int c = 0; c < engine::GridColumnCount; ++c) row[c] = QString::fromStdString(cells[c]);
    grid.AppendRow(row);
    QImage image(640, 400, QImage::Format_RGB32);
    QPainter painter(&image);
    ChartPainter chart;
    const ChartOutcome drawn = chart.Draw(painter, grid, 101325, Chart(), ChartTarget::Window(0));
    ASSERT_EQ(drawn.result, ChartResult::Drawn);
    EXPECT_EQ(drawn.frame->dbMin, 20);
    EXPECT_EQ(drawn.frame->dbMax, 100);
}

// In SI the ranges and the zone are shown and typed in C and g/kg and kept in F and grains:
// 68 F = 20 C, 79 F = 26.11 C, 30 F = -1.11 C, 200 grains = 28.57 g/kg (7 grains a gram per kg);
// -10 C = 14 F, 40 C = 104 F, 2 and 20 g/kg = 14 and 140 grains.
TEST_F(PreferencesModelTest, TheChartsRangesAndZoneInSi) {
    using Axis = PreferencesModel::Axis;
    auto prefs = Open();
    prefs->ChooseUnits(engine::UnitSystem::Si);
    PreferencesShown shown = prefs->Shown();
    EXPECT_EQ(shown.dryBulbCaption, "Dry bulb C");
    EXPECT_EQ(shown.moistureCaption, "g/kg");
    EXPECT_EQ(shown.zone.DbFrom, 20);
    EXPECT_EQ(shown.zone.DbTo, 26.11);
    EXPECT_EQ(shown.dryBulbRange.From, -1.11);
    EXPECT_EQ(shown.grainsRange.To, 28.57);

    EXPECT_TRUE(prefs->SetRangeEnds(Axis::DryBulb, QStringLiteral("-10"), QStringLiteral("40")));
    EXPECT_NEAR(Chart().DryBulbRange.From, 14, 1e-9);
    EXPECT_NEAR(Chart().DryBulbRange.To, 104, 1e-9);
    EXPECT_TRUE(prefs->SetRangeEnds(Axis::Grains, QStringLiteral("2"), QStringLiteral("20")));
    EXPECT_NEAR(Chart().GrainsRange.From, 14, 1e-9);
    EXPECT_NEAR(Chart().GrainsRange.To, 140, 1e-9);
    // -110 C is -166 F, below the chart's -160 F.
    EXPECT_FALSE(prefs->SetRangeEnds(Axis::DryBulb, QStringLiteral("-110"), QStringLiteral("0")));
    EXPECT_NEAR(Chart().DryBulbRange.From, 14, 1e-9);

    EXPECT_TRUE(prefs->SetZone(QStringLiteral("18"), QStringLiteral("27"), QStringLiteral("20"),
                               QStringLiteral("80"), QString(), QStringLiteral("12")));
    const platform::ChartZone& z = Chart().Zone;
    EXPECT_NEAR(z.DbFrom, 64.4, 1e-9);
    EXPECT_NEAR(z.DbTo, 80.6, 1e-9);
    EXPECT_EQ(z.RhFrom, 20);  // per cent in either system
    EXPECT_NEAR(*z.GrainsTo, 84, 1e-9);
    EXPECT_EQ(prefs->Shown().zone.GrainsTo, 12);

    prefs->ChooseUnits(engine::UnitSystem::InchPound);
    shown = prefs->Shown();
    EXPECT_EQ(shown.dryBulbCaption, "Dry bulb F");
    EXPECT_EQ(shown.moistureCaption, "Grains /Lb");
    EXPECT_NEAR(shown.dryBulbRange.To, 104, 1e-9);
}

// An elevation or a pressure typed with its unit sets the pressure (the standard atmosphere:
// 1600 m is 83523.5 Pa, ASHRAE's 101.325 (1 - 2.25577e-5 Z)^5.2559 kPa), shown with its inHg
// (83523 / 3386.418) and the elevation in ft (1600 / 0.3048); text it does not take sets
// nothing and says why, with the limits (-6122.8 m = -20088 ft, 20576 m = 67507 ft; 5000 Pa
// = 1.48 inHg, 200000 Pa = 59.06 inHg).
TEST_F(PreferencesModelTest, TypedElevationOrPressure) {
    const auto model = Open();
    EXPECT_EQ(model->Shown().pressure.toStdString(), "101325 Pa = 29.92 inHg (0 ft)");
    EXPECT_TRUE(model->TypeElevationOrPressure("1600 m"));
    EXPECT_NEAR(program.settings.BarometricPressure(), 83523.5, 1);
    EXPECT_EQ(model->Shown().pressure.toStdString(), "83524 Pa = 24.66 inHg (5249 ft)");
    EXPECT_FALSE(model->Shown().altitude.has_value());
    EXPECT_TRUE(model->TypeElevationOrPressure("29.921 inHg"));
    EXPECT_NEAR(program.settings.BarometricPressure(), 101325, 1e-6);
    EXPECT_TRUE(model->TypeElevationOrPressure("84321 Pa"));
    EXPECT_EQ(model->Shown().altitude, AltitudeIndex(" 5,000 ft "));
    EXPECT_TRUE(fakes.messages.shown.empty());

    const struct {
        const char* text;
        const char* message;
    } refused[] = {
        {"abc",
         " Type an elevation or a barometric pressure with its unit: 1600 m, 5280 ft, "
         "29.92 inHg, 14.7 psia or 101.325 kPa. "},
        {"1600",
         " Type an elevation or a barometric pressure with its unit: 1600 m, 5280 ft, "
         "29.92 inHg, 14.7 psia or 101.325 kPa. "},
        {"30000 m", " The elevation must lie within -6123 to 20576 m (-20088 to 67507 ft). "},
        {"3 kPa", " The pressure must lie within 5000 to 200000 Pa (1.48 to 59.06 inHg). "},
    };
    for (const auto& r : refused) {
        fakes.messages.shown.clear();
        EXPECT_FALSE(model->TypeElevationOrPressure(r.text));
        ASSERT_EQ(fakes.messages.shown.size(), 1u) << r.text;
        EXPECT_EQ(fakes.messages.shown[0].text.toStdString(), r.message);
        EXPECT_EQ(program.settings.BarometricPressure(), 84321);
    }
    fakes.messages.shown.clear();
    EXPECT_TRUE(model->TypeElevationOrPressure("  "));
    EXPECT_TRUE(fakes.messages.shown.empty());

    // In SI: kPa and metres.
    program.ChooseUnits(engine::UnitSystem::Si);
    EXPECT_TRUE(model->TypeElevationOrPressure("5280 ft"));
    EXPECT_EQ(model->Shown().pressure.toStdString(), "83.428 kPa (1609 m)");
}

TEST_F(PreferencesModelTest, SeveralWindowsShareTheSettings) {
    auto first = Open();
    auto second = Open();
    QSignalSpy firstHeard(first.get(), &PreferencesModel::changed);
    QSignalSpy secondHeard(second.get(), &PreferencesModel::changed);
    QSignalSpy settingsChanged(&program.settings, &platform::Settings::changed);

    first->SetChartOption(&platform::ChartSettings::ChartShowWb, false);
    EXPECT_FALSE(second->Shown().showWb);
    second->ChooseWhiteText(false);
    EXPECT_EQ(first->Shown().whiteText, false);
    first->ChooseAltitude(AltitudeIndex(" 5,000 ft "));
    EXPECT_EQ(second->Shown().altitude, AltitudeIndex(" 5,000 ft "));
    EXPECT_EQ(firstHeard.count(), 3);
    EXPECT_EQ(secondHeard.count(), 3);
    EXPECT_EQ(settingsChanged.count(), 3);

    second->ChooseWhiteText(false);
    second->ChooseAltitude(AltitudeIndex(" 5,000 ft "));
    first->PressSwatch(0);  // the start-up scheme, with the black label text chosen above
    first->PressSwatch(0);
    EXPECT_EQ(settingsChanged.count(), 4);
}

}  // namespace
}  // namespace kaldrix::graph
