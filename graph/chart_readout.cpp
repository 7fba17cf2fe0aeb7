// SPDX-License-Identifier: GPL-3.0-or-later
#include "graph/chart_readout.h"

#include <string_view>

#include "engine/rounding.h"
#include "graph/chart_painter.h"
#include "platform/number_text.h"

namespace kaldrix::graph {

namespace {

using engine::Quantity;

// A value in the system's units with a fixed number of places (steady while the pointer moves)
// and its unit.
QString Value(Quantity q, engine::UnitSystem units, double inchPound, int places) {
    // The conversion starts from the inch-pound value and comes before the rounding, so the places
    // count in the unit shown.
    const double shown = engine::FromInchPound(q, units, inchPound);
    // No "-0.0".
    const double rounded = engine::RoundTo(shown, places) + 0.0;
    const std::string_view symbol = engine::UnitOf(q, units).Symbol;
    // The symbol is a view, so its length goes along rather than relying on a terminating null.
    // Fixed format keeps trailing zeros: 75 at one place reads 75.0.
    return QString::number(rounded, 'f', places) + ' ' +
           QString::fromLatin1(symbol.data(), static_cast<qsizetype>(symbol.size()));
}

}  // namespace

QString StateReadout(const engine::MoistAirState& s, engine::UnitSystem units) {
    const bool si = units == engine::UnitSystem::Si;
    const QString gap = QStringLiteral("  ");
    QString text = QStringLiteral("DB ") + Value(Quantity::Temperature, units, s.DryBulb, 1);
    text += gap + QStringLiteral("W ");
    // In inch-pound the moisture appears twice, as a ratio and in grains (0.00932 lb/lb times 7000
    // is 65.2 gr/lb). The ratio needs five places because it is so small.
    if (si) {
        text += Value(Quantity::MoistureContent, units, s.Grains, 2);
    } else {
        text += Value(Quantity::HumRatio, units, s.HumRatio, 5) + QStringLiteral(" (") +
                Value(Quantity::MoistureContent, units, s.Grains, 1) + ')';
    }
    text += gap + QStringLiteral("RH ") + Value(Quantity::Percent, units, s.RelHumidity, 1);
    text += gap + QStringLiteral("WB ") + Value(Quantity::Temperature, units, s.WetBulb, 1);
    // The engine's dew point is over ice below freezing.
    text += gap + (s.DewPoint < engine::FahrenheitAtZeroCelsius ? QStringLiteral("Frost ")
                                                                : QStringLiteral("Dew "));
    // The label was chosen from the unrounded Fahrenheit value whatever units are shown, so 31.98
    // F reads "Frost 32.0 F", while exactly freezing reads "Dew".
    text += Value(Quantity::Temperature, units, s.DewPoint, 1);
    text += gap + QStringLiteral("h ") + Value(Quantity::Enthalpy, units, s.Enthalpy, 2);
    // A volume in SI is about a sixteenth of the inch-pound number, hence the extra place.
    text +=
        gap + QStringLiteral("v ") + Value(Quantity::SpecVolume, units, s.SpecVolume, si ? 4 : 3);
    // The bare pressure converts implicitly to a ChartPressure, which brings an altitude's name
    // only when an altitude item has exactly that pressure.
    text += gap + QStringLiteral("at ") + PressureValueText(s.Pressure, units);
    return text;
}

QString RowReadout(int row, const engine::MoistAirState& state, engine::UnitSystem units) {
    return QStringLiteral("Row ") + platform::NumberText(row) + QStringLiteral(":  ") +
           StateReadout(state, units);
}

// dataRows leaves out the heading row 0, so the count is also the last data row's number.
QString NumberedStatesNote(int dataRows) {
    if (dataRows <= NumberedStates) return {};
    if (dataRows == NumberedStates + 1)
        return QStringLiteral("Only states 1 to ") + platform::NumberText(NumberedStates) +
               QStringLiteral(" are numbered; row ") + platform::NumberText(dataRows) +
               QStringLiteral(" is drawn as a mark.");
    return QStringLiteral("Only states 1 to ") + platform::NumberText(NumberedStates) +
           QStringLiteral(" are numbered; rows ") + platform::NumberText(NumberedStates + 1) +
           QStringLiteral(" to ") + platform::NumberText(dataRows) +
           QStringLiteral(" are drawn as marks.");
}

}  // namespace kaldrix::graph
