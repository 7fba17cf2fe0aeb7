// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The units of the program, in one place. The engine computes in its own units: kelvin, pascal,
// mole, J/mol, cm3/mol (virial B in cm3/mol, C in cm6/mol2). The first part below turns them
// into the English (I-P) values of a solved state; the second part (UnitSystem, Quantity) shows
// any quantity in I-P or SI units. Every conversion constant of the program is written here,
// once.

#include <optional>
#include <string_view>

namespace kaldrix::engine {

// Physical constants.
inline constexpr double MolarMassAir = 28.9645;     // g/mol, dry air
inline constexpr double MolarMassWater = 18.01528;  // g/mol, water
inline constexpr double GasConstant = 8314410.0;    // Pa cm3/(mol K), that is 8.31441 J/(mol K)
inline constexpr double Ln10 = 2.30258509299405;
inline constexpr double Pi = 3.14159265358979;
inline constexpr int LargestRoot = 2;  // root index of the largest of three cubic roots
inline constexpr double StandardSpecVolume = 13.34;  // ft3/lb, standard air

// The English units by their definitions in SI units (exact, apart from the inch of mercury,
// which is the altitude list's own).
inline constexpr double MetresPerFoot = 0.3048;
inline constexpr double KilogramsPerPound = 0.45359237;
inline constexpr double GrainsPerPound = 7000.0;
inline constexpr double InchesPerFoot = 12.0;
inline constexpr double CubicInchesPerGallon = 231.0;  // the US gallon
inline constexpr double BtuhPerTon = 12000.0;          // a ton of refrigeration
inline constexpr double PascalsPerPsi = 6894.75729316836;
inline constexpr double PascalsPerInchOfMercury = 3386.417566258;
inline constexpr double SecondsPerMinute = 60.0;
inline constexpr double SecondsPerHour = 3600.0;
inline constexpr double MinutesPerHour = 60.0;
// Degrees: a kelvin is 1.8 F; 0 F is 459.67 R, 0 C is 32 F.
inline constexpr double FahrenheitPerKelvin = 1.8;
inline constexpr double RankineAtZeroFahrenheit = 459.67;
inline constexpr double FahrenheitAtZeroCelsius = 32;

// The BTU of the formulation is the thermochemical one (4.184 J/(g K) per BTU/(lb F) exactly,
// so 1 BTU/lb = 4.184 x 5/9 J/g and 1 BTU = 1054.350 J), not the international 1055.056 J:
// every I-P heat the program shows is in it, and SI values convert with it.
inline constexpr double JoulesPerGramPerBtuPerLb = 2.32444444444444;
inline constexpr double JoulesPerGramKPerBtuPerLbF = 4.184;
inline constexpr double Ft3PerLbPerCm3PerGram = 0.0160184633739601;

// The reference states. The engine's own (Hyland and Wexler 1983) are those of ASHRAE's SI
// tables: enthalpy and entropy of dry air zero at 0 C and 101.325 kPa, of liquid water zero at
// its triple point (0.01 C). The I-P values put the zero of dry air at 0 F instead, as ASHRAE's
// I-P tables do: these offsets are added to every enthalpy and entropy per lb of dry air.
inline constexpr double EnthalpyOffsetBtuPerLb = 7.6921;
inline constexpr double EntropyOffsetBtuPerLbF = 0.016177;

inline constexpr double FahrenheitToKelvin(double t) {
    return (t + RankineAtZeroFahrenheit) / FahrenheitPerKelvin;
}
inline constexpr double KelvinToFahrenheit(double T) {
    return FahrenheitPerKelvin * T - RankineAtZeroFahrenheit;
}

// m is the mass in grams that one mole of the value refers to: x_a * MolarMassAir per lb of dry
// air, MolarMassAir for pure dry air, MolarMassWater for pure water.
inline constexpr double MolarEnthalpyToBtuPerLb(double h, double m) {
    return h / (JoulesPerGramPerBtuPerLb * m);
}
inline constexpr double BtuPerLbToMolarEnthalpy(double e, double m) {
    return e * JoulesPerGramPerBtuPerLb * m;
}
inline constexpr double MolarEntropyToBtuPerLbF(double s, double m) {
    return s / (JoulesPerGramKPerBtuPerLbF * m);
}
inline constexpr double MolarVolumeToFt3PerLb(double v, double m) {
    return v * Ft3PerLbPerCm3PerGram / m;
}
inline constexpr double MetresPerSecondToFeetPerSecond(double u) {
    return u / MetresPerFoot;
}

// Mole fraction of dry air x_a and humidity ratio W (lb water per lb dry air).
inline constexpr double HumRatioFromMoleFrac(double xa) {
    return (1 - xa) * MolarMassWater / (xa * MolarMassAir);
}
inline constexpr double MoleFracFromHumRatio(double w) {
    return 1 / (w * MolarMassAir / MolarMassWater + 1);
}
inline constexpr double SpecificHumidity(double w) {
    return w / (1 + w);
}
inline constexpr double DegreeOfSaturation(double w, double wSat) {
    return w / wSat;
}

// Enthalpy as the program shows it (BTU per lb dry air, zero of dry air at 0 F) and back to the
// internal molar enthalpy of the mixture, for a state of dry-air mole fraction xa.
inline constexpr double EnglishEnthalpy(double h, double xa) {
    return MolarEnthalpyToBtuPerLb(h, xa * MolarMassAir) + EnthalpyOffsetBtuPerLb;
}
inline constexpr double MolarEnthalpyFromEnglish(double e, double xa) {
    return BtuPerLbToMolarEnthalpy(e - EnthalpyOffsetBtuPerLb, xa * MolarMassAir);
}
// Pure dry air at its own molar volume.
inline constexpr double EnglishDryAirEnthalpy(double ha) {
    return MolarEnthalpyToBtuPerLb(ha, MolarMassAir) + EnthalpyOffsetBtuPerLb;
}
inline constexpr double EnglishEntropy(double s, double xa) {
    return MolarEntropyToBtuPerLbF(s, xa * MolarMassAir) + EntropyOffsetBtuPerLbF;
}
inline constexpr double EnglishSpecVolume(double v, double xa) {
    return MolarVolumeToFt3PerLb(v, xa * MolarMassAir);
}
// Condensed water per lb of water, no offset.
inline constexpr double EnglishCondensedWaterEnthalpy(double hf) {
    return MolarEnthalpyToBtuPerLb(hf, MolarMassWater);
}

// ---- Unit systems: every quantity the program shows, in I-P or SI units ----

enum class UnitSystem { InchPound, Si };

// Each quantity has a base, the engine's SI quantity (the Celsius temperature, pascal, kJ per kg
// of dry air with the engine's reference states, ...), and a unit in each system: shown = base x
// Factor + Offset. A value shown in one system converts to the other through the base, so SI
// values are the engine's own quantities, never the I-P numbers passed through an international
// BTU.
enum class Quantity {
    Temperature,            // base C (K - 273.15, so that C and F convert without rounding); F, C
    TemperatureDifference,  // base K; F, K
    Percent,                // relative humidity, degree of saturation and mole fraction x 100
    Fraction,               // a ratio of like quantities, and plain numbers
    VapourPressure,         // base Pa; psia, kPa
    BarometricPressure,     // base Pa; inHg, kPa
    Elevation,              // base m; ft, m
    HumRatio,               // base kg/kg dry air; lb/lb, kg/kg (also the specific humidity)
    MoistureContent,        // the humidity ratio as grains/lb or g/kg
    SpecVolume,             // base m3/kg dry air; ft3/lb, m3/kg
    Density,                // base kg dry air/m3; lb/ft3, kg/m3
    Enthalpy,               // base kJ/kg dry air (engine's reference); BTU/lb (zero at 0 F), kJ/kg
    EnthalpyDifference,     // base kJ/kg; BTU/lb, kJ/kg
    Entropy,                // base kJ/(kg K) (engine's reference); BTU/(lb F) (zero at 0 F)
    SpecificHeat,           // base kJ/(kg K); BTU/(lb F), kJ/(kg K)
    SoundSpeed,             // base m/s; ft/s, m/s
    AbsoluteHumidity,       // water per volume of moist air, base kg/m3; grains/ft3, g/m3
    AirFlow,                // base m3/s; CFM, m3/h
    AirFlowPerHour,         // base m3/s; ft3/h, m3/h
    DryAirFlow,             // a mass flow given per minute (the processes' flow): lb/min, kg/h
    MassPerMinute,          // base kg/s; lb/min, kg/min
    MassPerHour,            // base kg/s; lb/h, kg/h (also water)
    LiquidFlow,             // base m3/s; US gal/h, L/h
    HeatFlow,               // base W; BTU/h, W
    HeatPerMinute,          // base W; BTU/min, kW
    Load,                   // base W; tons, kW
    HeatPerVolume,          // base kJ/m3; BTU/ft3, kJ/m3
    MassPerHeat,            // base kg/kJ; lb/BTU, kg/kJ
    VolumePerHeat,          // base m3/kJ; ft3/BTU, m3/kJ
    MolarEnthalpy,          // the engine's own, J per mole of moist air, in either system
};
inline constexpr int QuantityCount = static_cast<int>(Quantity::MolarEnthalpy) + 1;

// A unit: its symbol (plain ASCII, as the command line and data files name it) and its place
// on the base.
struct Unit {
    std::string_view Symbol;
    double Factor = 1;
    double Offset = 0;
};

// The units of one quantity.
struct QuantityUnits {
    Quantity Of;
    Unit InchPound;
    Unit Si;
};

namespace unit_detail {
// The BTU of the formulation in joules, and the foot cubed in cubic metres.
inline constexpr double JoulesPerBtu = JoulesPerGramPerBtuPerLb * 1000 * KilogramsPerPound;
inline constexpr double CubicMetresPerCubicFoot = MetresPerFoot * MetresPerFoot * MetresPerFoot;
inline constexpr double CubicMetresPerGallon = CubicInchesPerGallon * CubicMetresPerCubicFoot /
                                               (InchesPerFoot * InchesPerFoot * InchesPerFoot);
// ft3/lb per m3/kg (1 m3/kg is 1000 cm3/g).
inline constexpr double Ft3PerLbPerM3PerKg = 1000 * Ft3PerLbPerCm3PerGram;
}  // namespace unit_detail

inline constexpr QuantityUnits UnitTable[QuantityCount] = {
    {Quantity::Temperature, {"F", FahrenheitPerKelvin, FahrenheitAtZeroCelsius}, {"C", 1}},
    {Quantity::TemperatureDifference, {"F", FahrenheitPerKelvin}, {"K", 1}},
    {Quantity::Percent, {"%", 1}, {"%", 1}},
    {Quantity::Fraction, {"1", 1}, {"1", 1}},
    {Quantity::VapourPressure, {"psia", 1 / PascalsPerPsi}, {"kPa", 1e-3}},
    {Quantity::BarometricPressure, {"inHg", 1 / PascalsPerInchOfMercury}, {"kPa", 1e-3}},
    {Quantity::Elevation, {"ft", 1 / MetresPerFoot}, {"m", 1}},
    {Quantity::HumRatio, {"lb/lb", 1}, {"kg/kg", 1}},
    {Quantity::MoistureContent, {"gr/lb", GrainsPerPound}, {"g/kg", 1000}},
    {Quantity::SpecVolume, {"ft3/lb", unit_detail::Ft3PerLbPerM3PerKg}, {"m3/kg", 1}},
    {Quantity::Density, {"lb/ft3", 1 / unit_detail::Ft3PerLbPerM3PerKg}, {"kg/m3", 1}},
    {Quantity::Enthalpy,
     {"BTU/lb", 1 / JoulesPerGramPerBtuPerLb, EnthalpyOffsetBtuPerLb},
     {"kJ/kg", 1}},
    {Quantity::EnthalpyDifference, {"BTU/lb", 1 / JoulesPerGramPerBtuPerLb}, {"kJ/kg", 1}},
    {Quantity::Entropy,
     {"BTU/(lb F)", 1 / JoulesPerGramKPerBtuPerLbF, EntropyOffsetBtuPerLbF},
     {"kJ/(kg K)", 1}},
    {Quantity::SpecificHeat, {"BTU/(lb F)", 1 / JoulesPerGramKPerBtuPerLbF}, {"kJ/(kg K)", 1}},
    {Quantity::SoundSpeed, {"ft/s", 1 / MetresPerFoot}, {"m/s", 1}},
    {Quantity::AbsoluteHumidity,
     {"gr/ft3", GrainsPerPound / unit_detail::Ft3PerLbPerM3PerKg},
     {"g/m3", 1000}},
    {Quantity::AirFlow,
     {"CFM", SecondsPerMinute / unit_detail::CubicMetresPerCubicFoot},
     {"m3/h", SecondsPerHour}},
    {Quantity::AirFlowPerHour,
     {"ft3/h", SecondsPerHour / unit_detail::CubicMetresPerCubicFoot},
     {"m3/h", SecondsPerHour}},
    {Quantity::DryAirFlow,
     {"lb/min", SecondsPerMinute / KilogramsPerPound},
     {"kg/h", SecondsPerHour}},
    {Quantity::MassPerMinute,
     {"lb/min", SecondsPerMinute / KilogramsPerPound},
     {"kg/min", SecondsPerMinute}},
    {Quantity::MassPerHour, {"lb/h", SecondsPerHour / KilogramsPerPound}, {"kg/h", SecondsPerHour}},
    {Quantity::LiquidFlow,
     {"gal/h", SecondsPerHour / unit_detail::CubicMetresPerGallon},
     {"L/h", SecondsPerHour * 1000}},
    {Quantity::HeatFlow, {"BTU/h", SecondsPerHour / unit_detail::JoulesPerBtu}, {"W", 1}},
    {Quantity::HeatPerMinute,
     {"BTU/min", SecondsPerMinute / unit_detail::JoulesPerBtu},
     {"kW", 1e-3}},
    {Quantity::Load,
     {"tons", SecondsPerHour / unit_detail::JoulesPerBtu / BtuhPerTon},
     {"kW", 1e-3}},
    {Quantity::HeatPerVolume,
     {"BTU/ft3", 1000 * unit_detail::CubicMetresPerCubicFoot / unit_detail::JoulesPerBtu},
     {"kJ/m3", 1}},
    {Quantity::MassPerHeat,
     {"lb/BTU", unit_detail::JoulesPerBtu / (1000 * KilogramsPerPound)},
     {"kg/kJ", 1}},
    {Quantity::VolumePerHeat,
     {"ft3/BTU", unit_detail::JoulesPerBtu / (1000 * unit_detail::CubicMetresPerCubicFoot)},
     {"m3/kJ", 1}},
    {Quantity::MolarEnthalpy, {"J/mol", 1}, {"J/mol", 1}},
};

inline constexpr bool UnitTableInOrder() {
    for (int i = 0; i < QuantityCount; ++i) {
        if (static_cast<int>(UnitTable[i].Of) != i) return false;
    }
    return true;
}
static_assert(UnitTableInOrder(), "UnitTable lists the quantities in their order");

inline constexpr const Unit& UnitOf(Quantity q, UnitSystem system) {
    const QuantityUnits& u = UnitTable[static_cast<int>(q)];
    return system == UnitSystem::Si ? u.Si : u.InchPound;
}

// A value of the quantity shown in the system, from its base value, and back.
inline constexpr double FromBase(Quantity q, UnitSystem system, double base) {
    const Unit& u = UnitOf(q, system);
    return base * u.Factor + u.Offset;
}
inline constexpr double ToBase(Quantity q, UnitSystem system, double shown) {
    const Unit& u = UnitOf(q, system);
    return (shown - u.Offset) / u.Factor;
}

// A value shown in one system as the other shows it (the same value when the systems are the
// same).
inline constexpr double Convert(Quantity q, UnitSystem from, UnitSystem to, double value) {
    if (from == to) return value;
    return FromBase(q, to, ToBase(q, from, value));
}

// The engine's solved states are in I-P units: their values as the system shows them.
inline constexpr double FromInchPound(Quantity q, UnitSystem to, double value) {
    return Convert(q, UnitSystem::InchPound, to, value);
}
inline constexpr double ToInchPound(Quantity q, UnitSystem from, double value) {
    return Convert(q, from, UnitSystem::InchPound, value);
}

// "I-P" or "SI", as the settings file and the help write the systems.
std::string_view UnitSystemName(UnitSystem system);
// The system of a name: "I-P" or "ip", "SI" or "si", in any case; nothing for any other text.
std::optional<UnitSystem> UnitSystemNamed(std::string_view name);

}  // namespace kaldrix::engine
