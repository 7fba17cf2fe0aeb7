// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/properties.h"

#include <cmath>

#include "engine/units.h"

namespace kaldrix::engine {

namespace {

constexpr double IcePoint = 273.15;

// Pressure derivatives of the virial equation; the temperature derivatives of B and C are
// deliberately left out of dP/dT.
struct PressureSlopes {
    double dPdT;
    double dPdv;
};

PressureSlopes PressureSlopesAt(double T, double v, double xa, const VirialCoefficients& c) {
    const double R = GasConstant;
    const double B = MixtureB(c, xa).value;
    const double C = MixtureC(c, xa).value;
    return {R * (1 + B / v + C / (v * v)) / v,
            -R * T * (1 + 2 * B / v + 3 * C / (v * v)) / (v * v)};
}

}  // namespace

double MoistAirEnthalpy(double T, double v, double xa, const VirialCoefficients& c) {
    const double R = GasConstant;
    const double xw = 1 - xa;
    const double T2 = T * T;
    const double T3 = T2 * T;
    const double T4 = T3 * T;
    const double T5 = T4 * T;
    const double sumA = 28.709015 * T + 0.0026431805 * T2 - 1.0405863e-05 * T3 + 1.866041e-08 * T4 -
                        9.7843331e-12 * T5;
    const double sumW = 32.491829 * T + 0.0065576345 * T2 - 2.6442147e-05 * T3 +
                        5.1751789e-08 * T4 - 3.1541624e-11 * T5;
    const VirialTerm B = MixtureB(c, xa);
    const VirialTerm C = MixtureC(c, xa);
    return xa * (6.3290874 + sumA - 7914.1982) + xw * (-0.005008 + sumW + 35994.17) +
           R * T * ((B.value - T * B.slope) / v + (C.value - (T / 2) * C.slope) / (v * v)) * 1e-6;
}

double MoistAirEnthalpy(double T, double v, double xa) {
    return MoistAirEnthalpy(T, v, xa, VirialCoefficientsAt(T));
}

double DryAirEnthalpy(double T, double va, const VirialCoefficients& c) {
    const double R = GasConstant;
    const double T2 = T * T;
    const double T3 = T2 * T;
    const double T4 = T3 * T;
    const double T5 = T4 * T;
    const double sumA = 28.709015 * T + 0.0026431805 * T2 - 1.0405863e-05 * T3 + 1.866041e-08 * T4 -
                        9.7843331e-12 * T5;
    return -7907.8691 + sumA +
           R * T *
               ((c.Baa.value - T * c.Baa.slope) / va +
                (c.Caaa.value - (T / 2) * c.Caaa.slope) / (va * va)) /
               1e6;
}

double DryAirEnthalpy(double T, double va) {
    return DryAirEnthalpy(T, va, VirialCoefficientsAt(T));
}

double CondensedWaterEnthalpy(double T, double pws) {
    const double T2 = T * T;
    const double T3 = T2 * T;
    const double T4 = T3 * T;
    if (T > IcePoint) {
        double L;
        if (T > 373.125) {
            L = -1141.837121 + 4.194325677 * T - 6.908894163e-05 * T2 + 1.05555302e-07 * T3 -
                7.111382234e-11 * T4;
            if (T > 403.128) L = L - 6.059e-07 * std::exp(3.1 * std::log(T - 403.128));
        } else {
            L = -1141.138 + 4.1930463 * T - 8.134865e-05 * T2 + 1.451133e-07 * T3 -
                1.00523e-10 * T4 - 0.563473 * std::exp(-0.036 * (T - 273.15) * Ln10);
        }
        return (L - 0.01214) * MolarMassWater +
               T * CondensedMolarVolume(T) * SaturationPressureSlope(T, pws) * 1e-6;
    }
    return (-647.595 + 0.274292 * T + 0.002910583 * T2 + 1.083437e-06 * T3 + 1.07e-06 * pws) *
           MolarMassWater;
}

double CondensedWaterEnthalpy(double T) {
    return CondensedWaterEnthalpy(T, SaturationPressure(T));
}

double SaturatedVapourEnthalpy(double T) {
    const double R = GasConstant;
    const double T2 = T * T;
    const double T3 = T2 * T;
    const double T4 = T3 * T;
    const double T5 = T4 * T;
    const double G = 1997.98 + 1.8035706 * T + 0.00036400463 * T2 - 1.4677622e-06 * T3 +
                     2.8726608e-09 * T4 - 1.7508262e-12 * T5;
    const double pws = SaturationPressure(T);
    if (T > IcePoint) {
        return G * MolarMassWater -
               R * T2 * pws * (WaterSeriesBSlope(T) + WaterSeriesCSlope(T) * pws / 2) * 1e-6;
    }
    return G * MolarMassWater - R * T2 * pws * WaterSeriesBSlope(T) * 1e-6;
}

double MoistAirEntropy(double P, double T, double v, double xa, const VirialCoefficients& c) {
    const double R = GasConstant;
    const double xw = 1 - xa;
    const double T2 = T * T;
    const double T3 = T2 * T;
    const double T4 = T3 * T;
    const double T5 = T4 * T;
    const double lnT = std::log(T);
    const double sumSa =
        0.0052863609 * T - 1.5608795e-05 * T2 + 2.4880547e-08 * T3 - 1.2230416e-11 * T4;
    const double sumSw = 0.019743819 * T - 7.0128225e-05 * T2 + 1.4866252e-07 * T3 -
                         1.4524437e-10 * T4 + 5.5663583e-14 * T5;
    const VirialTerm B = MixtureB(c, xa);
    const VirialTerm C = MixtureC(c, xa);
    // The pressure-ratio term -R ln(P / BarometricPressure) is zero: P is the barometric pressure.
    return xa * (34.373874 + sumSa + 28.709015 * lnT - 196.125465) +
           xw * (2.196603 + sumSw + 32.284652 * lnT - 63.31449) +
           (xa * R * std::log(P * v / (xa * R * T)) + xw * R * std::log(P * v / (xw * R * T)) -
            R * ((B.value + T * B.slope) / v + (C.value + T * C.slope) / (2 * v * v))) *
               1e-6;
}

double MoistAirEntropy(double P, double T, double v, double xa) {
    return MoistAirEntropy(P, T, v, xa, VirialCoefficientsAt(T));
}

double IsochoricHeatCapacity(double T, double v, double xa, const VirialCoefficients& c) {
    const double R = GasConstant;
    const double xw = 1 - xa;
    const double T2 = T * T;
    const double T3 = T2 * T;
    const double T4 = T3 * T;
    const double ca = 28.709015 / T + 0.0052863609 + 2 * (-1.5608795e-05) * T +
                      3 * (2.4880547e-08) * T2 + 4 * (-1.2230416e-11) * T3;
    const double cw = 32.284652 / T + 0.019743819 + 2 * (-7.0128225e-05) * T +
                      3 * (1.4866252e-07) * T2 + 4 * (-1.4524437e-10) * T3 +
                      5 * (5.5663583e-14) * T4;
    const VirialTerm B = MixtureB(c, xa);
    const VirialTerm C = MixtureC(c, xa);
    return T * (xa * ca + xw * cw +
                (-R / T - R * ((2 * B.slope + T * B.curvature) / v +
                               (2 * C.slope + T * C.curvature) / (2 * v * v))) *
                    1e-6);
}

double IsochoricHeatCapacity(double T, double v, double xa) {
    return IsochoricHeatCapacity(T, v, xa, VirialCoefficientsAt(T));
}

double IsobaricHeatCapacity(double T, double v, double xa, double cv, const VirialCoefficients& c) {
    const PressureSlopes p = PressureSlopesAt(T, v, xa, c);
    return cv - (T * p.dPdT * p.dPdT / p.dPdv) * 1e-6;
}

double IsobaricHeatCapacity(double T, double v, double xa, double cv) {
    return IsobaricHeatCapacity(T, v, xa, cv, VirialCoefficientsAt(T));
}

double SoundVelocity(double T, double v, double xa, double cv, const VirialCoefficients& c) {
    const PressureSlopes p = PressureSlopesAt(T, v, xa, c);
    const double M = xa * MolarMassAir;  // dry-air mass per mole of mixture
    const double L = 1e-5 * M * T * p.dPdT * p.dPdT / cv - 10 * M * p.dPdv;
    return std::sqrt(L) * v / (100 * M);
}

double SoundVelocity(double T, double v, double xa, double cv) {
    return SoundVelocity(T, v, xa, cv, VirialCoefficientsAt(T));
}

}  // namespace kaldrix::engine
