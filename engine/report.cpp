// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/report.h"

#include <cmath>

#include "engine/number_text.h"
#include "engine/rounding.h"

namespace kaldrix::engine {

namespace {

// Moist-air flow rounded to 2 places. With no solve yet the flow volume is 0; the line then
// shows 0 rather than a non-finite value.
double MoistFlow(double numerator, double flowSpecVolume) {
    if (flowSpecVolume == 0) return 0;
    const double value = RoundTo(numerator / flowSpecVolume, 2);
    return std::isfinite(value) ? value : 0;
}

}  // namespace

std::string BuildPropertyReport(const Engine& e) {
    const int s = e.CurrentState;
    if (s < 0 || s >= StateCount) return {};
    const StateRow& row = e.StateTable[s];
    const double flowVolume = e.SolveResults[9];
    const std::string eol = "\r\n";
    const std::string tab = "\t";
    const auto n = [](double x) { return FormatNumber(x); };

    std::string t;
    t.reserve(900);
    t += "Specific Volume = " + eol + tab + n(row.SpecVolume) + "   Ft^3/lb dry air" + eol;
    t += "Density = " + eol + tab + n(row.Density) + "   Lb dry air/Ft ^3  " + eol;
    t += "Enthalpy = " + eol + tab + n(row.Enthalpy) + "   BTU/Lb dry air " + eol;
    t += "Entropy = " + eol + tab + n(row.Entropy) + "   BTU/Lb dry air/F" + eol + eol;
    t += "_______Humidity values________" + eol + eol;
    t += "Humidity Ratio = " + eol + "       " + n(row.HumRatio) + "   Lb H2O/lb dry air" + eol;
    t += "Grains = " + eol + tab + n(row.Grains) + "   / Lb dry air" + eol;
    t += "Specific Humidity = " + eol + tab + n(row.SpecHumidity) + " LbH2O/Lb moist air" + eol;
    t += "Degree of Saturation = " + eol + tab + n(row.DegSaturation) + "   (saturation = 100)" +
         eol;
    t += "Mole Fraction of dry air =  " + eol + tab + n(row.MoleFracAir) + eol;
    t += eol + "_____Specific Heat Values_____" + eol + eol;
    t += "Isochoric Specific Heat - Cv" + eol + tab + n(row.Cv) + "   BTU / LB / F" + eol;
    t += "Isobaric Specific Heat - Cp" + eol + tab + n(row.Cp) + "   BTU / LB / F" + eol;
    if (row.Cv > 0) {
        t += "Spec Heat ratio " + tab + n(RoundTo(row.Cp / row.Cv, 3)) + eol;
    }
    t += eol + "______Mass Flow, Sound_____" + eol;
    t += "LB / Minute dry air= " + eol + tab + n(row.DryLbPerMin) + eol;
    t += "LB / Minute moist air = " + eol + tab +
         n(MoistFlow(row.Cfm * (1 + row.HumRatio), flowVolume)) + eol;
    t += "LB / Hour dry air= " + eol + tab + n(row.DryLbPerHour) + eol;
    t += "LB / Hour moist air = " + eol + tab +
         n(MoistFlow(row.Cfm * 60 * (1 + row.HumRatio), flowVolume)) + eol;
    t += "Velocity of Sound =" + eol + tab + n(row.SoundSpeed) + eol;
    return t;
}

}  // namespace kaldrix::engine
