// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Internal units of the engine: kelvin, pascal, mole, J/mol, cm3/mol (virial B in cm3/mol,
// C in cm6/mol2). Everything that leaves the engine is converted to English units here.

namespace kaldrix::engine {

// Physical constants.
inline constexpr double MolarMassAir = 28.9645;     // g/mol, dry air
inline constexpr double MolarMassWater = 18.01528;  // g/mol, water
inline constexpr double GasConstant = 8314410.0;    // Pa cm3/(mol K), that is 8.31441 J/(mol K)
inline constexpr double Ln10 = 2.30258509299405;
inline constexpr double Pi = 3.14159265358979;
inline constexpr int LargestRoot = 2;  // root index of the largest of three cubic roots
inline constexpr double StandardSpecVolume = 13.34;  // ft3/lb, standard air

// Conversion factors and the English reference offsets (dry-air enthalpy and entropy zero at 0 F).
inline constexpr double PascalsPerPsi = 6894.75729316836;
inline constexpr double JoulesPerGramPerBtuPerLb = 2.32444444444444;
inline constexpr double JoulesPerGramKPerBtuPerLbF = 4.184;
inline constexpr double Ft3PerLbPerCm3PerGram = 0.0160184633739601;
inline constexpr double MetresPerFoot = 0.3048;
inline constexpr double EnthalpyOffsetBtuPerLb = 7.6921;
inline constexpr double EntropyOffsetBtuPerLbF = 0.016177;

inline constexpr double FahrenheitToKelvin(double t) {
    return (t + 459.67) / 1.8;
}
inline constexpr double KelvinToFahrenheit(double T) {
    return 1.8 * T - 459.67;
}
inline constexpr double CelsiusToFahrenheit(double t) {
    return t * 9 / 5 + 32;
}
inline constexpr double PascalToPsi(double p) {
    return p / PascalsPerPsi;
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

}  // namespace kaldrix::engine
