// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/settings.h"

#include "engine/engine.h"

namespace kaldrix::platform {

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
