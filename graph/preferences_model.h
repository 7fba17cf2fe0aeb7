// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The preferences window Prefer without its widgets: what each of its controls shows, read from
// the program's settings, and the commands that write them. Every change is written at once into
// the program's settings (the pressure and the CFM mode through their setters), so any number of
// preferences windows write the same settings; each follows their changed() signal, and so does
// the chart.

#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

#include "platform/chart_settings.h"
#include "platform/program.h"

namespace kaldrix::graph {

inline const QString PreferencesCaption = QStringLiteral("Preferences");
// The note under the chart's settings.
inline const QString PreferencesNote =
    QStringLiteral("Choices take effect at once. A click on a chart draws it again.");

// The label of the box beside the altitude list where an elevation or a pressure is typed, the
// box's hint, and what it says when the text is not one it takes.
inline const QString TypedPressureLabel = QStringLiteral("&Elevation or pressure");
inline const QString TypedPressureHint = QStringLiteral("1600 m, 5280 ft, 29.92 inHg, 101.325 kPa");
QString TypedPressureRefusal(const QString& typed);

// What the window's controls show.
struct PreferencesShown {
    // The altitude item (an index into engine::AltitudeList) whose pressure equals the current
    // barometric pressure exactly; none for any other pressure (101325.01, say).
    std::optional<int> altitude;
    // The barometric pressure in the chosen units with the elevation of the standard atmosphere
    // that has it: "84321 Pa = 24.9 inHg (5000 ft)", in SI "84.321 kPa (1524 m)".
    QString pressure;
    bool si = false;           // "Metric (SI)" selected; otherwise "English (Inch / Pound)"
    bool localCfm = false;     // "Use Local " selected; otherwise "Use Standard"
    bool appendClips = false;  // "Append new clips"; otherwise "Clear with each clip"
    bool showRh = true;
    bool showWb = true;
    bool showText = true;
    bool processLines = true;
    bool ticks = true;  // "Ticks"; otherwise "Long Lines"
    // "White" (true) or "Black" (false); neither for a label colour other than 15 or 0.
    std::optional<bool> whiteText;
    // The swatch (its index: 0, 2, 4, 6, 7, 8, 11, 15) of the current background; none for a
    // background that is no scheme's.
    std::optional<int> swatch;
    bool showEnthalpy = false;
    bool showVolume = false;
    // The chart's fixed ranges and its shaded zone, in the chosen units (F and grains per lb of
    // dry air, or C and g/kg to two places), and the captions of their dry bulbs and moisture.
    platform::ChartAxisRange dryBulbRange;
    platform::ChartAxisRange grainsRange;
    platform::ChartZone zone;
    QString dryBulbCaption = QStringLiteral("Dry bulb F");
    QString moistureCaption = QStringLiteral("Grains /Lb");

    bool operator==(const PreferencesShown&) const = default;
};

class PreferencesModel : public QObject {
    Q_OBJECT
  public:
    explicit PreferencesModel(Program& program, QObject* parent = nullptr);

    // The window loads. The first preferences window of the run (ChartDefaultsSet 0) turns the
    // RH, wet-bulb and text options, the process lines and the ticks on and sets
    // ChartDefaultsSet to 1; the colours stay.
    void Load();

    PreferencesShown Shown() const;

    // The altitude list's texts, in its order.
    static QStringList AltitudeTexts();

    // The user's choices; each writes its setting at once. An altitude outside the list and a
    // swatch index that is no swatch's change nothing.
    void ChooseAltitude(int index);
    // An elevation with its unit (m, ft; converted with the US Standard Atmosphere 1976, which
    // the altitude list follows) or a barometric pressure with its unit (inHg, psia, kPa, Pa),
    // within the engine's tested range: sets the pressure. Any other text sets nothing and shows
    // TypedPressureRefusal; false then. An empty text is no choice (true, nothing set).
    bool TypeElevationOrPressure(const QString& text);
    // "English (Inch / Pound)" or "Metric (SI)": every window's units, kept in the settings file.
    void ChooseUnits(engine::UnitSystem units);
    void ChooseLocalCfm(bool local);
    void ChooseAppendClips(bool append);
    // A chart check box (ChartShowRh, ChartShowWb, ChartShowText, ChartProcessLines,
    // ChartShowEnthalpy, ChartShowVolume) or the state-point option (ChartTicks: "Ticks" true,
    // "Long Lines" false).
    void SetChartOption(bool platform::ChartSettings::*option, bool on);
    // "White" (15) or "Black" (0).
    void ChooseWhiteText(bool white);
    // Pressing the mouse on a swatch applies its whole colour scheme.
    void PressSwatch(int swatch);

    // The chart's axes: automatic or fixed ("Automatic" unticked), and their ends as typed in
    // the program's units (F or C; grains per lb or g/kg of dry air), kept in F and grains. Ends
    // that are no range of the chart's (the dry bulb from
    // -160 to 200 F, the moisture from 0, each at least 1 apart, from below to) are not written:
    // false (the chart keeps the ends that hold while the user goes on typing).
    enum class Axis { DryBulb, Grains };
    void SetRangeFixed(Axis axis, bool fixed);
    bool SetRangeEnds(Axis axis, const QString& from, const QString& to);
    // The shaded zone: shown or not, its dry bulbs (from below to), and its RH (per cent) and
    // moisture limits, each left out by an empty text; in the program's units as the ranges. A zone
    // of no states is not written: false.
    void ShowZone(bool show);
    bool SetZone(const QString& dbFrom, const QString& dbTo, const QString& rhFrom,
                 const QString& rhTo, const QString& grainsFrom, const QString& grainsTo);

  signals:
    // A setting changed, here or anywhere else: Shown() may differ.
    void changed();

  private:
    Program& program_;
};

}  // namespace kaldrix::graph
