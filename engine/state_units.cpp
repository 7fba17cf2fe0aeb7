// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/state_units.h"

#include <algorithm>
#include <cmath>

#include "engine/number_text.h"
#include "engine/rounding.h"
#include "engine/worksheet.h"

namespace kaldrix::engine {

namespace {

using Q = Quantity;
// Shows solved I-P states and field texts in a chosen unit system, and turns typed texts back into
// I-P. RowIn hands I-P rows to the worksheet's SolvedRow and SI rows to SiRow, which derives the
// flow and heat fields from unrounded SI values and rounds the row in one last pass. The text
// functions parse a leading number, convert it and format it again. Nothing here keeps state
// between calls.
constexpr UnitSystem Si = UnitSystem::Si;

double Rounded(double x, int places) {
    return places < 0 ? x : RoundTo(x, places);
}

StateRow SiRow(const MoistAirState& s, double cfm, bool localCfm) {
    const auto si = [](Q q, double ip) { return FromInchPound(q, Si, ip); };
    StateRow r;
    r.DryBulb = si(Q::Temperature, s.DryBulb);
    r.WetBulb = si(Q::Temperature, s.WetBulb);
    r.DewPoint = si(Q::Temperature, s.DewPoint);
    r.RelHumidity = s.RelHumidity;
    // The row holds a percentage where the state holds a fraction, and Percent has factor 1 in
    // both systems, so the scaling is done here: 0.98 becomes 98.
    r.MoleFracAir = s.MoleFracAir * 100;
    r.HumRatio = s.HumRatio;
    r.HumRatioRaw = s.HumRatio;
    r.SpecHumidity = s.SpecHumidity;
    r.DegSaturation = s.DegSaturation * 100;
    r.SpecVolume = si(Q::SpecVolume, s.SpecVolume);
    r.Density = 1 / r.SpecVolume;
    const double flowVolume = si(Q::SpecVolume, FlowSpecVolume(s, localCfm));  // m3/kg
    r.FlowSpecVolumeRaw = flowVolume;
    r.FlowSpecVolume = flowVolume;
    r.FlowDensity = 1 / flowVolume;
    const double h = si(Q::Enthalpy, s.Enthalpy);  // kJ/kg dry air, zero at 0 C
    r.EnthalpyRaw = h;
    r.Enthalpy = h;
    r.Grains = si(Q::MoistureContent, s.Grains);
    r.Entropy = si(Q::Entropy, s.Entropy);
    r.Cfm = si(Q::AirFlow, cfm);
    // Both air flow quantities show m3/h in SI, so Cfh equals Cfm there: 1000 CFM gives about 1699
    // in each.
    r.Cfh = si(Q::AirFlowPerHour, cfm * MinutesPerHour);
    // Dry air, kg/s, and the heat content it carries, kW.
    const double dryAir = ToBase(Q::AirFlow, UnitSystem::InchPound, cfm) / flowVolume;
    // kJ/kg times kg/s is kW, the SI unit of BtuPerMin and Tons; the hourly fields are in W, hence
    // their factor of 1000.
    const double content = h * dryAir;
    r.DryLbPerMin = FromBase(Q::MassPerMinute, Si, dryAir);
    r.DryLbPerHour = FromBase(Q::MassPerHour, Si, dryAir);
    r.BtuPerFt3 = h / flowVolume;
    r.BtuPerMin = content;
    r.BtuPerHour = content * 1000;
    r.BtuPerHourRaw = content * 1000;
    r.Tons = content;
    r.TonsEmpty = false;
    if (h != 0) r.LbPerBtu = 1 / h;
    if (r.BtuPerFt3 != 0) r.Ft3PerBtu = 1 / r.BtuPerFt3;
    // Each kg of dry air carries HumRatio kg of water: 2 kg/s at 0.01 is 2.02 kg/s moist.
    r.MoistLbPerMin = FromBase(Q::MassPerMinute, Si, dryAir * (1 + s.HumRatio));
    r.MoistLbPerHour = FromBase(Q::MassPerHour, Si, dryAir * (1 + s.HumRatio));
    r.Cv = si(Q::SpecificHeat, s.Cv);
    r.Cp = si(Q::SpecificHeat, s.Cp);
    r.SoundSpeed = si(Q::SoundSpeed, s.SoundSpeed);
    // The state holds pressures in Pa, the base, so FromInchPound would wrongly read them as psia.
    r.VapourPressure = FromBase(Q::VapourPressure, Si, s.VapourPressure);
    r.SatPressure = FromBase(Q::VapourPressure, Si, s.SatPressure);
    r.SatHumRatio = s.SatHumRatio;
    r.SaturationExists = s.SaturationExists;
    if (s.LiquidWetBulb) r.LiquidWetBulb = si(Q::Temperature, *s.LiquidWetBulb);
    r.AbsHumidity = si(Q::AbsoluteHumidity, s.AbsHumidity);
    r.EverSolved = true;
    // Rounding comes last so that no field above is derived from a rounded one. The two tables are
    // matched by index; LiquidWetBulb has no entry and stays unrounded.
    for (std::size_t i = 0; i < StateRowFields.size(); ++i) {
        double& field = r.*StateRowFields[i].Member;
        field = Rounded(field, RowFieldUnits[i].SiPlaces);
    }
    return r;
}

}  // namespace

double ShownValue(const StateProperty& property, const MoistAirState& state, UnitSystem system) {
    const double value = state.*property.Member;
    // A pressure of 101325 Pa goes straight from the base to 101.325 kPa.
    return property.HeldInBase ? FromBase(property.Of, system, value)
                               : FromInchPound(property.Of, system, value);
}

StateRow RowIn(UnitSystem system, const MoistAirState& state, double cfm, bool localCfm) {
    if (system == Si) return SiRow(state, cfm, localCfm);
    StateRow before;
    before.Cfm = cfm;
    return SolvedRow(state, before, localCfm);
}

std::array<double, 13> SolveResultsIn(UnitSystem system, const MoistAirState& state,
                                      bool localCfm) {
    return SolveResultsIn(system, SolveResultsOf(state, localCfm));
}

std::array<double, 13> SolveResultsIn(UnitSystem system,
                                      const std::array<double, 13>& inchPoundResults) {
    std::array<double, 13> results = inchPoundResults;
    // Index 0 is no result and is passed through unconverted.
    for (std::size_t i = 1; i < results.size(); ++i) {
        results[i] = FromInchPound(SolveResultQuantities[i], system, results[i]);
    }
    return results;
}

std::string ShownFieldText(std::string_view inchPoundText, Quantity quantity, UnitSystem system,
                           int minPlaces) {
    // Without this test a text such as "abc" would be read as 0 and shown as a converted number.
    if (system == UnitSystem::InchPound || !HasLeadingNumber(inchPoundText)) {
        return std::string(inchPoundText);
    }
    // The places of the leading number: the digits after its point.
    const std::string_view t = TrimBlanks(inchPoundText);
    int places = 0;
    const std::size_t point = t.find('.');
    if (point != std::string_view::npos) {
        // Counting stops at the first character that is no digit, so "72.50F" has two places.
        for (std::size_t i = point + 1; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) ++places;
    }
    // A number converted to SI from a long I-P one (588.577964 CFM) shows at most two places
    // more than the least (1000 m3/h, not 999.999999).
    const double value = FromInchPound(quantity, system, ParseLeadingNumber(inchPoundText));
    return FormatNumber(RoundTo(value, std::clamp(places, minPlaces, minPlaces + 2)));
}

std::string FieldTextInInchPound(std::string_view text, Quantity quantity, UnitSystem system) {
    // An empty Celsius field read as 0 would otherwise become 32 F instead of staying missing.
    if (system == UnitSystem::InchPound || text.empty()) return std::string(text);
    const double inchPound = ToInchPound(quantity, system, ParseLeadingNumber(text));
    // 1e308 C is more than the largest double in F, whose text would be 0 (and 0 F solved):
    // beyond 1e308 it is 1e308 of its sign, which the range checks refuse as they refuse 1e308 F.
    if (!(std::fabs(inchPound) <= 1e308)) return FormatNumber(std::copysign(1e308, inchPound));
    return FormatNumber(inchPound);
}

}  // namespace kaldrix::engine
