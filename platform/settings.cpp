// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/settings.h"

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

Settings::Settings(QObject* parent) : QObject(parent) {}

double Settings::BarometricPressure() const {
    return pressure_;
}

void Settings::SetBarometricPressure(double pascals) {
    if (pressure_ == pascals) return;
    pressure_ = pascals;
    emit changed();
}

int Settings::LocalCfmMode() const {
    return localCfmMode_;
}

void Settings::SetLocalCfmMode(int mode) {
    if (localCfmMode_ == mode) return;
    localCfmMode_ = mode;
    emit changed();
}

}  // namespace kaldrix::platform
