// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Saturation and real-gas core: saturation pressure, virial coefficients of dry air, water
// vapour and their cross terms, mixture rules, molar volumes, the condensed phase and the
// enhancement factor. Kelvin, pascals and mole fractions of dry air (x_a) in; internal units
// out. No function guards its arguments: out-of-domain input gives NaN or infinity, which the
// solver detects.

namespace kaldrix::engine {

// A coefficient with its first and second temperature derivatives.
struct VirialTerm {
    double value = 0;
    double slope = 0;      // d/dT
    double curvature = 0;  // d2/dT2
};

// Second (cm3/mol) and third (cm6/mol2) virial coefficients at one temperature.
// aa dry air, ww water vapour, aw cross; aaa, aaw, aww, www for the third coefficients.
struct VirialCoefficients {
    VirialTerm Baa, Baw, Bww;
    VirialTerm Caaa, Caaw, Caww, Cwww;
    // exp(1737.29 / T) and exp(3645.09 / T), of which B_ww and C_www are made; their
    // derivatives need them again.
    double ExpB = 0, ExpC = 0;
};

// Saturation vapour pressure over ice (below 273.15 K) or liquid water, Pa, and its slope, Pa/K.
double SaturationPressure(double T);
// Its logarithm, the formulation's exponent (p_ws = exp of it), and that exponent's slope, 1/K.
double LnSaturationPressure(double T);
double LnSaturationPressureSlope(double T);
double SaturationPressureSlope(double T);
// The same with p_ws(T) already known.
double SaturationPressureSlope(double T, double pws);

// T-slopes of the pressure-series coefficients of water vapour, b (1/Pa) and c (1/Pa^2):
// b = 7e-9 - 1.47184e-9 exp(1737.29 / T), c = 1.04e-15 - 3.35297e-18 exp(3645.09 / T).
double WaterSeriesBSlope(double T);
double WaterSeriesCSlope(double T);

// Which temperature derivatives to evaluate; the others are left 0. The root finder needs the
// slopes at most (enthalpy), the molar volume and the enhancement factor only the values.
enum class VirialDerivatives { None, First, Both };
VirialCoefficients VirialCoefficientsAt(double T,
                                        VirialDerivatives wanted = VirialDerivatives::Both);
// The same into c (every member written), without a copy.
void FillVirialCoefficients(double T, VirialDerivatives wanted, VirialCoefficients& c);
// The derivatives `wanted` added to coefficients at T: the same values as if VirialCoefficientsAt
// had been asked for them.
void AddVirialDerivatives(double T, VirialDerivatives wanted, VirialCoefficients& c);

// Mixture rules at dry-air mole fraction xa. Inline: most callers need only the value or the
// value and the slope, and the rest is then not computed.
inline VirialTerm MixtureB(const VirialCoefficients& c, double xa) {
    const double xw = 1 - xa;
    const double aa = xa * xa;
    const double aw = 2 * xa * xw;
    const double ww = xw * xw;
    return {aa * c.Baa.value + aw * c.Baw.value + ww * c.Bww.value,
            aa * c.Baa.slope + aw * c.Baw.slope + ww * c.Bww.slope,
            aa * c.Baa.curvature + aw * c.Baw.curvature + ww * c.Bww.curvature};
}

inline VirialTerm MixtureC(const VirialCoefficients& c, double xa) {
    const double xw = 1 - xa;
    const double aaa = xa * xa * xa;
    const double aaw = 3 * xa * xa * xw;
    const double aww = 3 * xa * xw * xw;
    const double www = xw * xw * xw;
    return {aaa * c.Caaa.value + aaw * c.Caaw.value + aww * c.Caww.value + www * c.Cwww.value,
            aaa * c.Caaa.slope + aaw * c.Caaw.slope + aww * c.Caww.slope + www * c.Cwww.slope,
            aaa * c.Caaa.curvature + aaw * c.Caaw.curvature + aww * c.Caww.curvature +
                www * c.Cwww.curvature};
}

// One real root of x^3 + a1 x^2 + a2 x + a3 = 0: of three real roots the one at rootIndex
// (0 smallest, 2 largest); of one real root that one, whatever the index.
double CubicRoot(double a1, double a2, double a3, int rootIndex);
// One real root of a y^2 + b y + c = 0: rootIndex 0 the smaller, 2 the larger.
double QuadraticRoot(double a, double b, double c, int rootIndex);

// Molar volume (cm3/mol) of moist air at (P, T, xa): the largest root of the virial equation.
double MoistAirMolarVolume(double P, double T, double xa);
double MoistAirMolarVolume(double P, double T, double xa, const VirialCoefficients& c);
double DryAirMolarVolume(double P, double T);
double DryAirMolarVolume(double P, double T, const VirialCoefficients& c);

// Molar volume of liquid water above 273.15 K, of ice at or below (cm3/mol).
double CondensedMolarVolume(double T);
// Isothermal compressibility of the condensed phase (1/Pa).
double CondensedCompressibility(double T);
// Henry's-law term of air dissolved in water (1/Pa) at pressure P; exactly 0 below 273.15 K.
double HenryTerm(double T, double P);

// Enhancement factor of the saturation composition at (P, T), or -1 when the fixed-point
// iteration does not converge within 24 updates.
double EnhancementFactor(double P, double T);
double EnhancementFactor(double P, double T, double pws, const VirialCoefficients& c);

// Saturation mole fraction of dry air, x_as = 1 - f p_ws / P.
inline double SaturationMoleFraction(double P, double pws, double f) {
    return 1 - f * pws / P;
}

// Everything known about saturation at one temperature, evaluated once.
struct SaturationState {
    double T = 0;
    double pws = 0;                   // saturation pressure, Pa
    double lnpws = 0;                 // its logarithm
    double f = 0;                     // enhancement factor
    double xas = 0;                   // saturation mole fraction of dry air
    double Ws = 0;                    // saturation humidity ratio, lb/lb
    VirialCoefficients coefficients;  // with the derivatives asked for
};
SaturationState SaturationAt(double P, double T,
                             VirialDerivatives wanted = VirialDerivatives::Both);
// The same into s (every member written), without a copy.
void FillSaturationState(double P, double T, VirialDerivatives wanted, SaturationState& s);

// The temperature (K) at which the saturation pressure over liquid water is pws: the boiling
// point at the barometric pressure pws.
double SaturationTemperature(double pws);

// Shorthands: x_as(T) and W_s(T) at pressure P.
double SaturationMoleFractionAt(double P, double T);
double SaturationHumRatio(double P, double T);

}  // namespace kaldrix::engine
