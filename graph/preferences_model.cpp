// SPDX-License-Identifier: GPL-3.0-or-later
#include "graph/preferences_model.h"

#include "engine/altitude.h"
#include "engine/moist_air.h"
#include "engine/number_text.h"
#include "engine/rounding.h"
#include "engine/units.h"
#include "graph/chart_options.h"
#include "graph/chart_tables.h"

namespace kaldrix::graph {

namespace {

// Translates between the program's settings and the values a preferences window shows. Shown()
// builds a complete snapshot from the settings, and the commands write choices back, after which
// the relayed changed() tells a window to take a new snapshot. Chart temperatures and moisture
// stay stored in F and grains per lb, so they are converted on the way out in Shown() and on the
// way in by the Typed() helpers. Typed text is parsed and checked as a whole before anything is
// written, so a refused entry leaves the settings as they were.
QString Number(double x, int places) {
    return QString::fromStdString(engine::FormatNumber(engine::RoundTo(x, places)));
}

// A range in metres and feet, or in Pa and inHg.
QString Range(engine::Quantity quantity, double low, double high, const char* base) {
    const auto ip = [&](double x) {
        return engine::FromBase(quantity, engine::UnitSystem::InchPound, x);
    };
    // This overload of fromLatin1 reads up to a terminating null, so the symbols in the unit table
    // must be null-terminated.
    const QString ipSymbol =
        QString::fromLatin1(engine::UnitOf(quantity, engine::UnitSystem::InchPound).Symbol.data());
    // Feet are shown whole, but inches of mercury need two decimals: one inHg is about 3386 Pa, so
    // whole numbers would blur the limits.
    const int places = quantity == engine::Quantity::Elevation ? 0 : 2;
    return Number(low, 0) + QStringLiteral(" to ") + Number(high, 0) + QLatin1Char(' ') +
           QLatin1String(base) + QStringLiteral(" (") + Number(ip(low), places) +
           QStringLiteral(" to ") + Number(ip(high), places) + QLatin1Char(' ') + ipSymbol +
           QLatin1Char(')');
}

}  // namespace

// Parses the text again to find out why it was refused. It expects a text that did not parse as
// Ok; an accepted one would get the general hint about units.
QString TypedPressureRefusal(const QString& typed) {
    const engine::TypedPressure t = engine::ReadTypedPressure(typed.toStdString());
    if (t.Result == engine::TypedPressure::Status::OutOfRange) {
        return t.Elevation ? QStringLiteral(" The elevation must lie within ") +
                                 Range(engine::Quantity::Elevation, engine::LowestElevation(),
                                       engine::HighestElevation(), "m") +
                                 QStringLiteral(". ")
                           : QStringLiteral(" The pressure must lie within ") +
                                 Range(engine::Quantity::BarometricPressure, engine::LowestPressure,
                                       engine::HighestPressure, "Pa") +
                                 QStringLiteral(". ");
    }
    // Reached for every status but OutOfRange, such as a text that could not be read, so the
    // answer shows the accepted forms.
    return QStringLiteral(
        " Type an elevation or a barometric pressure with its unit: 1600 m, 5280 ft, 29.92 inHg, "
        "14.7 psia or 101.325 kPa. ");
}

PreferencesModel::PreferencesModel(Program& program, QObject* parent)
    : QObject(parent), program_(program) {
    // Signal connected to signal: a change made by another window or by the program reaches this
    // model's listeners just as its own writes do.
    connect(&program_.settings, &platform::Settings::changed, this, &PreferencesModel::changed);
}

void PreferencesModel::Load() {
    // Once the flag is set, the user's own choices for these options must survive the opening of
    // further windows.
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

// Fills the snapshot in the stored units first and converts the chart's figures at the end if SI
// is chosen. Fields that find no match keep their empty default, which the window shows as no
// selection.
PreferencesShown PreferencesModel::Shown() const {
    const platform::SettingValues& s = *program_.settings;
    PreferencesShown shown;
    const double pressure = program_.settings.BarometricPressure();
    for (std::size_t i = 0; i < engine::AltitudeList.size(); ++i) {
        // Exact comparison of doubles works here because ChooseAltitude() derives its pressure
        // with the same function from the same table figure. A typed pressure that is merely close
        // selects no item.
        if (engine::PressureFromInchesOfMercury(engine::AltitudeList[i].InchesOfMercury) ==
            pressure) {
            shown.altitude = static_cast<int>(i);
            break;
        }
    }
    const double metres = engine::StandardAtmosphereElevation(pressure);
    if (s.Units == engine::UnitSystem::Si) {
        shown.pressure = Number(pressure / 1000, 3) + QStringLiteral(" kPa (") + Number(metres, 0) +
                         QStringLiteral(" m)");
    } else {
        // Whole pascals hide small differences: 101325.01 is shown as 101325 Pa although no
        // altitude item is then selected.
        shown.pressure = Number(pressure, 0) + QStringLiteral(" Pa = ") +
                         Number(engine::FromBase(engine::Quantity::BarometricPressure,
                                                 engine::UnitSystem::InchPound, pressure),
                                2) +
                         QStringLiteral(" inHg (") +
                         Number(engine::FromBase(engine::Quantity::Elevation,
                                                 engine::UnitSystem::InchPound, metres),
                                0) +
                         QStringLiteral(" ft)");
    }
    shown.si = s.Units == engine::UnitSystem::Si;
    shown.localCfm = program_.settings.LocalCfmMode() == 1;
    shown.appendClips = s.ClipboardAppend;
    shown.showRh = s.Chart.ChartShowRh;
    shown.showWb = s.Chart.ChartShowWb;
    shown.showText = s.Chart.ChartShowText;
    shown.processLines = s.Chart.ChartProcessLines;
    shown.ticks = s.Chart.ChartTicks;
    // Two separate tests, not one assignment, so that a label colour other than 15 or 0 leaves
    // whiteText empty.
    if (s.Chart.ChartTextColour == 15) shown.whiteText = true;
    if (s.Chart.ChartTextColour == 0) shown.whiteText = false;
    for (const ColourScheme& scheme : ColourSchemes) {
        // The background colour is the key of the match, and the first scheme that has it gives
        // the swatch index.
        if (scheme.ChartBackColour == s.Chart.ChartBackColour) {
            shown.swatch = scheme.Swatch;
            break;
        }
    }
    shown.showEnthalpy = s.Chart.ChartShowEnthalpy;
    shown.showVolume = s.Chart.ChartShowVolume;
    shown.dryBulbRange = s.Chart.DryBulbRange;
    shown.grainsRange = s.Chart.GrainsRange;
    shown.zone = s.Chart.Zone;
    // In inch-pound units the stored figures are shown as they are, neither converted nor rounded.
    if (shown.si) {
        // In C and g/kg, to two places.
        const auto shownIn = [](engine::Quantity q, double inchPound) {
            // Rounding keeps the conversion from filling the boxes with digits: 70 F becomes 21.11
            // C, and 70 grains per lb becomes 10 g/kg. Only the snapshot is rounded, not the
            // setting.
            return engine::RoundTo(engine::FromInchPound(q, engine::UnitSystem::Si, inchPound), 2);
        };
        const auto degrees = [&](double f) { return shownIn(engine::Quantity::Temperature, f); };
        const auto moisture = [&](double g) {
            return shownIn(engine::Quantity::MoistureContent, g);
        };
        shown.dryBulbRange.From = degrees(shown.dryBulbRange.From);
        shown.dryBulbRange.To = degrees(shown.dryBulbRange.To);
        shown.grainsRange.From = moisture(shown.grainsRange.From);
        shown.grainsRange.To = moisture(shown.grainsRange.To);
        // Refers to the zone in the snapshot. Its RH limits are per cent in both unit systems and
        // are left alone.
        platform::ChartZone& z = shown.zone;
        z.DbFrom = degrees(z.DbFrom);
        z.DbTo = degrees(z.DbTo);
        // A limit that is not set stays unset; converting it would need a value that is not there.
        if (z.GrainsFrom) z.GrainsFrom = moisture(*z.GrainsFrom);
        if (z.GrainsTo) z.GrainsTo = moisture(*z.GrainsTo);
        shown.dryBulbCaption = QStringLiteral("Dry bulb C");
        shown.moistureCaption = QStringLiteral("g/kg");
    }
    return shown;
}

QStringList PreferencesModel::AltitudeTexts() {
    QStringList texts;
    for (const engine::AltitudeItem& item : engine::AltitudeList) {
        // The length is passed explicitly, so the item's text needs no terminating null. The order
        // matters too: a position in this list is the index ChooseAltitude() takes.
        texts << QString::fromLatin1(item.Text.data(), static_cast<qsizetype>(item.Text.size()));
    }
    return texts;
}

void PreferencesModel::ChooseAltitude(int index) {
    // Also catches -1, the index of a combo box without a selection.
    if (index < 0 || index >= static_cast<int>(engine::AltitudeList.size())) return;
    program_.settings.SetBarometricPressure(engine::PressureFromInchesOfMercury(
        engine::AltitudeList[static_cast<std::size_t>(index)].InchesOfMercury));
}

bool PreferencesModel::TypeElevationOrPressure(const QString& text) {
    if (text.trimmed().isEmpty()) return true;
    const engine::TypedPressure typed = engine::ReadTypedPressure(text.toStdString());
    if (typed.Result != engine::TypedPressure::Status::Ok) {
        program_.Messages().Information(TypedPressureRefusal(text));
        return false;
    }
    // A typed elevation has already been turned into a pressure by the engine, so both kinds of
    // entry end in the same setter.
    program_.settings.SetBarometricPressure(typed.Pressure);
    return true;
}

void PreferencesModel::ChooseUnits(engine::UnitSystem units) {
    // Goes through the program and not straight to the settings, unlike the other choices here.
    program_.ChooseUnits(units);
}

void PreferencesModel::ChooseLocalCfm(bool local) {
    program_.settings.SetLocalCfmMode(local ? 1 : 0);
}

void PreferencesModel::ChooseAppendClips(bool append) {
    program_.settings.Change([append](platform::SettingValues& s) { s.ClipboardAppend = append; });
}

// The pointer to member names the field to write, so one function serves all the on/off options of
// the chart.
void PreferencesModel::SetChartOption(bool platform::ChartSettings::*option, bool on) {
    program_.settings.Change([option, on](platform::SettingValues& s) { s.Chart.*option = on; });
}

void PreferencesModel::ChooseWhiteText(bool white) {
    program_.settings.Change(
        [white](platform::SettingValues& s) { s.Chart.ChartTextColour = white ? 15 : 0; });
}

namespace {

platform::ChartAxisRange platform::ChartSettings::*RangeOf(PreferencesModel::Axis axis) {
    return axis == PreferencesModel::Axis::DryBulb ? &platform::ChartSettings::DryBulbRange
                                                   : &platform::ChartSettings::GrainsRange;
}

// A typed number: nothing for an empty text or one that is not wholly a number.
std::optional<double> Typed(const QString& text) {
    // "Whole" means that the entire text must be a number, not that the number is an integer.
    // Surrounding spaces are allowed.
    return engine::ParseWholeNumber(text.trimmed().toStdString());
}

// A typed number of a quantity in the program's units, in the chart's own (F, grains per lb).
std::optional<double> Typed(const QString& text, engine::Quantity q, engine::UnitSystem units) {
    const auto typed = Typed(text);
    if (!typed) return typed;
    // With SI units, 20 typed for a temperature becomes 68 F.
    return engine::ToInchPound(q, units, *typed);
}

// The limits a chart's axis takes.
bool AxisRange(PreferencesModel::Axis axis, std::optional<double> from, std::optional<double> to) {
    // Written as a negated >= so that a NaN difference is refused as well. Ends of 70 and 70.5
    // fail, 70 and 71 pass.
    if (!from || !to || !(*to - *from >= 1)) return false;
    if (axis == PreferencesModel::Axis::DryBulb)
        return *from >= ChartTables::DbGrainsFirst && *to <= ChartTables::DbGrainsLast;
    // The upper bound also refuses an infinite end.
    return *from >= 0 && *to <= 1e6;
}

}  // namespace

void PreferencesModel::SetRangeFixed(Axis axis, bool fixed) {
    // The outer parentheses are needed because the member access .Fixed binds tighter than .*
    // does. The ends are not touched, so switching to automatic and back restores the same range.
    program_.settings.Change(
        [axis, fixed](platform::SettingValues& s) { (s.Chart.*RangeOf(axis)).Fixed = fixed; });
}

// Takes both ends together, since whether one is valid depends on the other. In SI, 20 and 30 for
// the dry bulb are stored as 68 and 86 F.
bool PreferencesModel::SetRangeEnds(Axis axis, const QString& from, const QString& to) {
    const engine::Quantity q =
        axis == Axis::DryBulb ? engine::Quantity::Temperature : engine::Quantity::MoistureContent;
    const engine::UnitSystem units = program_.settings->Units;
    const auto a = Typed(from, q, units);
    const auto b = Typed(to, q, units);
    if (!AxisRange(axis, a, b)) return false;
    program_.settings.Change([axis, a, b](platform::SettingValues& s) {
        platform::ChartAxisRange& range = s.Chart.*RangeOf(axis);
        range.From = *a;
        range.To = *b;
    });
    return true;
}

void PreferencesModel::ShowZone(bool show) {
    program_.settings.Change([show](platform::SettingValues& s) { s.Chart.Zone.Show = show; });
}

// The dry bulbs are required and the other limits optional. All six texts are judged together, and
// one bad text keeps the whole zone as it was.
bool PreferencesModel::SetZone(const QString& dbFrom, const QString& dbTo, const QString& rhFrom,
                               const QString& rhTo, const QString& grainsFrom,
                               const QString& grainsTo) {
    using engine::Quantity;
    const engine::UnitSystem units = program_.settings->Units;
    const auto a = Typed(dbFrom, Quantity::Temperature, units);
    const auto b = Typed(dbTo, Quantity::Temperature, units);
    const auto rh0 = Typed(rhFrom), rh1 = Typed(rhTo);
    const auto g0 = Typed(grainsFrom, Quantity::MoistureContent, units);
    const auto g1 = Typed(grainsTo, Quantity::MoistureContent, units);
    const auto given = [](const QString& text) { return !text.trimmed().isEmpty(); };
    // Typed() gives nothing both for an empty text and for an unreadable one. This tells them
    // apart: an empty RH box means no limit, while "5x" refuses the zone.
    const bool typedWell = (!given(rhFrom) || rh0) && (!given(rhTo) || rh1) &&
                           (!given(grainsFrom) || g0) && (!given(grainsTo) || g1);
    // Each pair must rise strictly, but only where both limits are given: RH 40 to 60 holds, 60 to
    // 40 does not, and 40 alone does. An upper limit of 0 is refused, as it would leave no states
    // below it.
    const bool holds = a && b && *a < *b && *a >= ChartTables::DbGrainsFirst &&
                       *b <= ChartTables::DbGrainsLast && (!rh0 || (*rh0 >= 0 && *rh0 < 100)) &&
                       (!rh1 || (*rh1 > 0 && *rh1 <= 100)) && (!rh0 || !rh1 || *rh0 < *rh1) &&
                       (!g0 || *g0 >= 0) && (!g1 || *g1 > 0) && (!g0 || !g1 || *g0 < *g1);
    if (!typedWell || !holds) return false;
    program_.settings.Change([&](platform::SettingValues& s) {
        platform::ChartZone& z = s.Chart.Zone;
        z.DbFrom = *a;
        z.DbTo = *b;
        // An empty optional is written too, which removes a limit set earlier.
        z.RhFrom = rh0;
        z.RhTo = rh1;
        z.GrainsFrom = g0;
        z.GrainsTo = g1;
    });
    return true;
}

void PreferencesModel::PressSwatch(int swatch) {
    // The swatch index is looked up, not used as a position in the list of schemes, because the
    // indices have gaps.
    const std::optional<ColourScheme> scheme = SchemeOfSwatch(swatch);
    if (!scheme) return;
    program_.settings.Change(
        [&scheme](platform::SettingValues& s) { ApplyColourScheme(*scheme, s.Chart); });
}

}  // namespace kaldrix::graph
