// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/settings.h"

#include "engine/engine.h"
#include "platform/profile_file.h"

namespace kaldrix::platform {

engine::UnitSystem ReadUnits(ProfileService& profile) {
    const QString value = profile.GetPrivateProfileString(UnitsSection, UnitsKey, QString());
    return engine::UnitSystemNamed(value.trimmed().toStdString())
        .value_or(engine::UnitSystem::InchPound);
}

bool WriteUnits(ProfileService& profile, engine::UnitSystem units) {
    const std::string_view name = engine::UnitSystemName(units);
    return profile.WritePrivateProfileString(
        UnitsSection, UnitsKey,
        QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
}

Settings::Settings(engine::Engine& engine, QObject* parent) : QObject(parent), engine_(engine) {}

double Settings::BarometricPressure() const {
    return engine_.BarometricPressure;
}

void Settings::SetBarometricPressure(double pascals) {
    if (engine_.BarometricPressure == pascals) return;
    engine_.BarometricPressure = pascals;
    emit changed();
}

int Settings::LocalCfmMode() const {
    return engine_.LocalCfmMode;
}

void Settings::SetLocalCfmMode(int mode) {
    if (engine_.LocalCfmMode == mode) return;
    engine_.LocalCfmMode = mode;
    emit changed();
}

}  // namespace kaldrix::platform
