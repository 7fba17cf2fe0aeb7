// SPDX-License-Identifier: GPL-3.0-or-later
#include "graph/preferences_model.h"

#include "engine/altitude.h"
#include "graph/chart_options.h"

namespace kaldrix::graph {

PreferencesModel::PreferencesModel(Program& program, QObject* parent)
    : QObject(parent), program_(program) {
    connect(&program_.settings, &platform::Settings::changed, this, &PreferencesModel::changed);
}

void PreferencesModel::Load() {
    if (program_.settings->ChartDefaultsSet) return;
    program_.settings.Change([](platform::SettingValues& s) {
        s.Chart.ChartShowRh = true;
        s.Chart.ChartShowWb = true;
        s.Chart.ChartShowText = true;
        s.Chart.ChartProcessLines = true;
        s.Chart.ChartTicks = true;
        s.ChartDefaultsSet = true;
    });
}

PreferencesShown PreferencesModel::Shown() const {
    const platform::SettingValues& s = *program_.settings;
    PreferencesShown shown;
    const double pressure = program_.settings.BarometricPressure();
    for (std::size_t i = 0; i < engine::AltitudeList.size(); ++i) {
        if (engine::PressureFromInchesOfMercury(engine::AltitudeList[i].InchesOfMercury) ==
            pressure) {
            shown.altitude = static_cast<int>(i);
            break;
        }
    }
    shown.localCfm = program_.settings.LocalCfmMode() == 1;
    shown.appendClips = s.ClipboardAppend;
    shown.showRh = s.Chart.ChartShowRh;
    shown.showWb = s.Chart.ChartShowWb;
    shown.showText = s.Chart.ChartShowText;
    shown.processLines = s.Chart.ChartProcessLines;
    shown.ticks = s.Chart.ChartTicks;
    if (s.Chart.ChartTextColour == 15) shown.whiteText = true;
    if (s.Chart.ChartTextColour == 0) shown.whiteText = false;
    for (const ColourScheme& scheme : ColourSchemes) {
        if (scheme.ChartBackColour == s.Chart.ChartBackColour) {
            shown.swatch = scheme.Swatch;
            break;
        }
    }
    return shown;
}

QStringList PreferencesModel::AltitudeTexts() {
    QStringList texts;
    for (const engine::AltitudeItem& item : engine::AltitudeList) {
        texts << QString::fromLatin1(item.Text.data(), static_cast<qsizetype>(item.Text.size()));
    }
    return texts;
}

void PreferencesModel::ChooseAltitude(int index) {
    if (index < 0 || index >= static_cast<int>(engine::AltitudeList.size())) return;
    program_.settings.SetBarometricPressure(engine::PressureFromInchesOfMercury(
        engine::AltitudeList[static_cast<std::size_t>(index)].InchesOfMercury));
}

void PreferencesModel::ChooseEnglishUnits() {
    program_.settings.Change(
        [](platform::SettingValues& s) { s.Units = engine::UnitSystem::InchPound; });
}

void PreferencesModel::ChooseLocalCfm(bool local) {
    program_.settings.SetLocalCfmMode(local ? 1 : 0);
}

void PreferencesModel::ChooseAppendClips(bool append) {
    program_.settings.Change([append](platform::SettingValues& s) { s.ClipboardAppend = append; });
}

void PreferencesModel::SetChartOption(bool platform::ChartSettings::*option, bool on) {
    program_.settings.Change([option, on](platform::SettingValues& s) { s.Chart.*option = on; });
}

void PreferencesModel::ChooseWhiteText(bool white) {
    program_.settings.Change(
        [white](platform::SettingValues& s) { s.Chart.ChartTextColour = white ? 15 : 0; });
}

void PreferencesModel::PressSwatch(int swatch) {
    const std::optional<ColourScheme> scheme = SchemeOfSwatch(swatch);
    if (!scheme) return;
    program_.settings.Change(
        [&scheme](platform::SettingValues& s) { ApplyColourScheme(*scheme, s.Chart); });
}

}  // namespace kaldrix::graph
