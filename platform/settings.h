// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's settings as one typed object: the start-up values, and changed() after every
// change, which the windows that show them follow (the chart redraws). The preferences window
// edits them; nothing is saved, every run starts with these values.
//
//   program.settings->ClipboardAppend                                  read
//   program.settings.Change([](SettingValues& s) { s.Chart.ChartTicks = false; });   write
//   program.settings.SetBarometricPressure(97732);
//
// The barometric pressure and the CFM mode are written only through their setters, so that every
// change is signalled: the windows solve their states at this pressure and follow its changes.

#include <QObject>

#include <cstdint>

#include "engine/units.h"
#include "platform/chart_settings.h"

namespace kaldrix::platform {

class ProfileService;  // platform/profile_file.h

// The unit system in the settings file: section "Preferences", key "Units", "I-P" or "SI". A
// file without the key, or with another value, means I-P, as every file before SI units did.
inline const QString UnitsSection = QStringLiteral("Preferences");
inline const QString UnitsKey = QStringLiteral("Units");
engine::UnitSystem ReadUnits(ProfileService& profile);
// False when the file could not be written (the choice still holds for the run).
bool WriteUnits(ProfileService& profile, engine::UnitSystem units);

// The deltas window's order, "seq", "to" or "from"; Unset until the window first opens.
enum class DeltaOrder { Unset, Sequential, ConstantTo, ConstantFrom };

struct SettingValues {
    // 1: the calculator's, the deltas window's and the grid's clipboard texts are appended to
    // the clipboard's text after two line breaks; 0: they replace it.
    bool ClipboardAppend = false;
    // Set by the frame before a calculator window opens: 1 (English units), and the report
    // style raised to 1 (the full property report).
    std::int16_t UnitsMode = 0;
    std::int16_t ReportStyle = 0;
    // The preferences' unit system of every window (I-P or SI), kept in the settings file
    // (ReadUnits). Apart from UnitsMode, which the calculators read.
    engine::UnitSystem Units = engine::UnitSystem::InchPound;
    DeltaOrder DeltaMode = DeltaOrder::Unset;
    ChartSettings Chart;
    // 1 once the preferences window has applied the chart's first-opening defaults.
    bool ChartDefaultsSet = false;

    bool operator==(const SettingValues&) const = default;
};

class Settings : public QObject {
    Q_OBJECT
  public:
    explicit Settings(QObject* parent = nullptr);

    const SettingValues& operator*() const { return values_; }
    const SettingValues* operator->() const { return &values_; }

    // Applies edit to the settings; changed() once when any of them differs afterwards.
    template <class Edit>
    void Change(Edit&& edit) {
        const SettingValues before = values_;
        edit(values_);
        if (!(values_ == before)) emit changed();
    }

    // Pascals; 101325 at start-up.
    double BarometricPressure() const;
    void SetBarometricPressure(double pascals);
    // 1: air flows are actual (local) CFM; 0: standard CFM.
    int LocalCfmMode() const;
    void SetLocalCfmMode(int mode);

  signals:
    void changed();

  private:
    SettingValues values_;
    double pressure_ = 101325;
    int localCfmMode_ = 0;
};

}  // namespace kaldrix::platform
