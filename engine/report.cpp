// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/report.h"

#include <cmath>

#include "engine/number_text.h"
#include "engine/rounding.h"
#include "engine/worksheet.h"

namespace kaldrix::engine {

namespace {

// Moist-air flow rounded to 2 places. With no solve yet the flow volume is 0; the line then
// shows 0 rather than a non-finite value.
double MoistFlow(double numerator, double flowSpecVolume) {
    if (flowSpecVolume == 0) return 0;
    const double value = RoundTo(numerator / flowSpecVolume, 2);
    return std::isfinite(value) ? value : 0;
}

// The unit texts of the report in each system, in the order of its lines.
struct ReportUnits {
    const char* specVolume;
    const char* density;
    const char* enthalpy;
    const char* entropy;
    const char* humRatio;
    const char* grainsLabel;
    const char* grains;
    const char* specHumidity;
    const char* specificHeat;
    const char* dryPerMinute;
    const char* moistPerMinute;
    const char* dryPerHour;
    const char* moistPerHour;
    const char* soundSpeed;
    const char* pressure;
    const char* absHumidity;
    const char* temperature;
    double freezing;
};

constexpr ReportUnits InchPoundReport{
    "   Ft^3/lb dry air",
    "   Lb dry air/Ft ^3  ",
    "   BTU/Lb dry air ",
    "   BTU/Lb dry air/F",
    "   Lb H2O/lb dry air",
    "Grains = ",
    "   / Lb dry air",
    " LbH2O/Lb moist air",
    "   BTU / LB / F",
    "LB / Minute dry air= ",
    "LB / Minute moist air = ",
    "LB / Hour dry air= ",
    "LB / Hour moist air = ",
    "",
    "   psia",
    "   Grains/Ft^3 moist air",
    "   F",
    32,
};

constexpr ReportUnits SiReport{
    "   m^3/kg dry air",
    "   kg dry air/m^3  ",
    "   kJ/kg dry air ",
    "   kJ/kg dry air/K",
    "   kg H2O/kg dry air",
    "Moisture = ",
    "   g H2O/kg dry air",
    " kgH2O/kg moist air",
    "   kJ / kg / K",
    "kg / Minute dry air= ",
    "kg / Minute moist air = ",
    "kg / Hour dry air= ",
    "kg / Hour moist air = ",
    "   m/s",
    "   kPa",
    "   g H2O/m^3 moist air",
    "   C",
    0,
};

}  // namespace

std::string BuildPropertyReport(const Worksheet& e) {
    const int s = e.CurrentState;
    if (s < 0 || s >= StateCount) return {};
    return BuildPropertyReport(e.StateTable[s], e.SolveResults[9], UnitSystem::InchPound);
}

std::string BuildPropertyReport(const StateRow& row, double moistFlowVolume, UnitSystem system) {
    const bool si = system == UnitSystem::Si;
    const ReportUnits& u = si ? SiReport : InchPoundReport;
    const std::string eol = "\r\n";
    const std::string tab = "\t";
    const auto n = [](double x) { return FormatNumber(x); };
    // Moist air per minute and per hour: in I-P the air flow is per minute; in SI, per hour.
    const double moist = row.Cfm * (1 + row.HumRatio);
    const double perMinute = si ? moist / MinutesPerHour : moist;
    const double perHour = si ? moist : row.Cfm * MinutesPerHour * (1 + row.HumRatio);

    std::string t;
    t.reserve(1300);
    t += "Specific Volume = " + eol + tab + n(row.SpecVolume) + u.specVolume + eol;
    t += "Density = " + eol + tab + n(row.Density) + u.density + eol;
    t += "Enthalpy = " + eol + tab + n(row.Enthalpy) + u.enthalpy + eol;
    t += "Entropy = " + eol + tab + n(row.Entropy) + u.entropy + eol + eol;
    t += "_______Humidity values________" + eol + eol;
    t += "Humidity Ratio = " + eol + "       " + n(row.HumRatio) + u.humRatio + eol;
    t += u.grainsLabel + eol + tab + n(row.Grains) + u.grains + eol;
    t += "Specific Humidity = " + eol + tab + n(row.SpecHumidity) + u.specHumidity + eol;
    // Above the boiling point there is no saturated air at the dry bulb to compare with.
    t += "Degree of Saturation = " + eol + tab +
         (row.SaturationExists ? n(row.DegSaturation) + "   (saturation = 100)"
                               : std::string(NotApplicableAboveBoiling)) +
         eol;
    t += "Mole Fraction of dry air =  " + eol + tab + n(row.MoleFracAir) + eol;
    t += eol + "_____Specific Heat Values_____" + eol + eol;
    t += "Isochoric Specific Heat - Cv" + eol + tab + n(row.Cv) + u.specificHeat + eol;
    t += "Isobaric Specific Heat - Cp" + eol + tab + n(row.Cp) + u.specificHeat + eol;
    if (row.Cv > 0) {
        t += "Spec Heat ratio " + tab + n(RoundTo(row.Cp / row.Cv, 3)) + eol;
    }
    t += eol + "______Mass Flow, Sound_____" + eol;
    t += u.dryPerMinute + eol + tab + n(row.DryLbPerMin) + eol;
    t += u.moistPerMinute + eol + tab + n(MoistFlow(perMinute, moistFlowVolume)) + eol;
    t += u.dryPerHour + eol + tab + n(row.DryLbPerHour) + eol;
    t += u.moistPerHour + eol + tab + n(MoistFlow(perHour, moistFlowVolume)) + eol;
    t += "Velocity of Sound =" + eol + tab + n(row.SoundSpeed) + u.soundSpeed + eol;

    t += eol + "_____Vapor and Saturation_____" + eol;
    t += "Vapor Pressure = " + eol + tab + n(row.VapourPressure) + u.pressure + eol;
    t += "Saturation Pressure at D.B. = " + eol + tab + n(row.SatPressure) + u.pressure + eol;
    t += "Sat. Humidity Ratio at D.B. = " + eol + tab +
         (row.SaturationExists ? n(row.SatHumRatio) + u.humRatio
                               : std::string(NotApplicableAboveBoiling)) +
         eol;
    t += "Absolute Humidity = " + eol + tab + n(row.AbsHumidity) + u.absHumidity + eol;
    // Below freezing the dew point is that over ice, the frost point.
    if (row.DewPoint < u.freezing) {
        t += "Frost Point = " + eol + tab + n(row.DewPoint) + u.temperature + " (over ice)" + eol;
    } else {
        t += "Dew Point = " + eol + tab + n(row.DewPoint) + u.temperature + eol;
    }
    // Short enough for the calculator's report box: the wet bulb shown (over ice) is the state's.
    if (row.LiquidWetBulb) {
        t += "Note: W.B. typed, " + n(*row.LiquidWetBulb) + (si ? " C" : " F") + ", is over water" +
             eol;
    }
    return t;
}

}  // namespace kaldrix::engine
