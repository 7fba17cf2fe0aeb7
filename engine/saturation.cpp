// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/saturation.h"

#include <algorithm>
#include <cmath>

#include "engine/units.h"

namespace kaldrix::engine {

namespace {

constexpr double IcePoint = 273.15;

double Sign(double x) {
    return x > 0 ? 1.0 : (x < 0 ? -1.0 : 0.0);
}

// Over liquid water, the branch of 273.15 K and above: ln p_ws and its temperature slope.
double LiquidLnSaturationPressure(double T) {
    const double T2 = T * T;
    const double T3 = T2 * T;
    return -5800.2206 / T + 1.3914993 - 0.048640239 * T + 4.1764768e-05 * T2 - 1.4452093e-08 * T3 +
           6.5459673 * std::log(T);
}

double LiquidLnSaturationPressureSlope(double T) {
    const double T2 = T * T;
    return 5800.2206 / T2 - 0.048640239 + 8.3529536e-05 * T - 4.3356279e-08 * T2 + 6.5459673 / T;
}

double LiquidSaturationPressure(double T) {
    return std::exp(LiquidLnSaturationPressure(T));
}

double LiquidSaturationPressureSlope(double T, double pws) {
    return pws * LiquidLnSaturationPressureSlope(T);
}

}  // namespace

double LnSaturationPressure(double T) {
    if (T < IcePoint) {
        const double T2 = T * T;
        const double T3 = T2 * T;
        return -5674.5359 / T + 6.3925247 - 0.009677843 * T + 6.2215701e-07 * T2 +
               2.0747825e-09 * T3 - 9.484024e-13 * T3 * T + 4.1635019 * std::log(T);
    }
    return LiquidLnSaturationPressure(T);
}

double LnSaturationPressureSlope(double T) {
    if (T < IcePoint) {
        const double T2 = T * T;
        return 5674.5359 / T2 - 0.009677843 + 1.24431402e-06 * T + 6.2243475e-09 * T2 -
               3.7936096e-12 * T2 * T + 4.1635019 / T;
    }
    return LiquidLnSaturationPressureSlope(T);
}

double SaturationPressure(double T) {
    return std::exp(LnSaturationPressure(T));
}

double SaturationPressureSlope(double T) {
    return SaturationPressureSlope(T, SaturationPressure(T));
}

double SaturationPressureSlope(double T, double pws) {
    return pws * LnSaturationPressureSlope(T);
}

double WaterSeriesBSlope(double T) {
    return 1.47184e-09 * 1737.29 * std::exp(1737.29 / T) / (T * T);
}
double WaterSeriesCSlope(double T) {
    return 3.35297e-18 * 3645.09 * std::exp(3645.09 / T) / (T * T);
}

namespace {

// Powers of 1/T once: the root finder evaluates the coefficients a few hundred times per solve.
struct InversePowers {
    double i1, i2, i3, i4, i5, i6;
    explicit InversePowers(double T)
        : i1(1 / T), i2(i1 * i1), i3(i2 * i1), i4(i3 * i1), i5(i4 * i1), i6(i5 * i1) {}
};

}  // namespace

void AddVirialDerivatives(double T, VirialDerivatives wanted, VirialCoefficients& c) {
    if (wanted == VirialDerivatives::None) return;
    const bool curvatures = wanted == VirialDerivatives::Both;
    const double R = GasConstant;
    const InversePowers p(T);
    const double i1 = p.i1, i2 = p.i2, i3 = p.i3, i4 = p.i4, i5 = p.i5, i6 = p.i6;
    c.Baa.slope = 6687.72 * i2 + 4202820 * i3 - 277423800 * i4;
    c.Baw.slope = 14113.8 * i2 + 2489070 * i3 + 9395156000 * i5;
    c.Caaa.slope = 190905 * i2 - 126493400 * i3;
    c.Caaw.slope = -105678 * i2 + 131278800 * i3 - 88332600000 * i4 + 12772680000000 * i5;
    if (curvatures) {
        c.Baa.curvature = -13375.44 * i3 - 12608460 * i4 + 1109695200 * i5;
        c.Baw.curvature = -28227.6 * i3 - 7467210 * i4 - 46975780000 * i6;
        c.Caaa.curvature = -381810 * i3 + 379480200 * i4;
        c.Caaw.curvature = 211356 * i3 - 393836400 * i4 + 353330400000 * i5 - 63863400000000 * i6;
    }
    const double g1 = -3478.02 * i2 + 766766 * i3 - 100218000 * i4;
    c.Caww.slope = c.Caww.value * g1;
    if (curvatures) {
        const double g2 = 6956.04 * i3 - 2300298 * i4 + 400872000 * i5;
        c.Caww.curvature = c.Caww.value * g2 + c.Caww.slope * g1;
    }

    // Water vapour from its pressure-series coefficients b and c.
    const double Bww = c.Bww.value;
    const double Cwww = c.Cwww.value;
    const double Eb = R * 1.47184e-09 * 1737.29 * c.ExpB;
    const double Ec = R * R * 3.35297e-18 * 3645.09 * c.ExpC;
    const double dBww = (Eb + Bww) * i1;
    const double dCwww = 2 * Cwww * i1 + Ec + 2 * Bww * dBww;
    c.Bww.slope = dBww;
    c.Cwww.slope = dCwww;
    if (curvatures) {
        const double d2Bww = (Eb * (-1737.29 * i1 - 1) + T * dBww - Bww) * i2;
        c.Bww.curvature = d2Bww;
        c.Cwww.curvature =
            (2 * (T * dCwww - Cwww) - Ec * 3645.09) * i2 + 2 * (Bww * d2Bww + dBww * dBww);
    }
}

VirialCoefficients VirialCoefficientsAt(double T, VirialDerivatives wanted) {
    VirialCoefficients c;
    FillVirialCoefficients(T, wanted, c);
    return c;
}

void FillVirialCoefficients(double T, VirialDerivatives wanted, VirialCoefficients& c) {
    c = VirialCoefficients{};  // the derivatives not wanted are 0
    const double R = GasConstant;
    const InversePowers p(T);
    const double i1 = p.i1, i2 = p.i2, i3 = p.i3, i4 = p.i4;

    c.Baa.value = 34.9568 - 6687.72 * i1 - 2101410 * i2 + 92474600 * i3;
    c.Baw.value = 32.366097 - 14113.8 * i1 - 1244535 * i2 - 2348789000 * i4;
    c.Caaa.value = 1259.75 - 190905 * i1 + 63246700 * i2;
    c.Caaw.value = 482.737 + 105678 * i1 - 65639400 * i2 + 29444200000 * i3 - 3193170000000 * i4;
    const double g = -10.728876 + 3478.02 * i1 - 383383 * i2 + 33406000 * i3;
    c.Caww.value = -1000000 * std::exp(g);

    // Water vapour from its pressure-series coefficients b and c.
    c.ExpB = std::exp(1737.29 * i1);
    c.ExpC = std::exp(3645.09 * i1);
    const double b = 7e-09 - 1.47184e-09 * c.ExpB;
    const double cw = 1.04e-15 - 3.35297e-18 * c.ExpC;
    const double Bww = R * T * b;
    const double BwwOverRT = Bww / (R * T);
    c.Bww.value = Bww;
    c.Cwww.value = R * R * (T * T) * (cw + BwwOverRT * BwwOverRT);
    AddVirialDerivatives(T, wanted, c);
}

double CubicRoot(double a1, double a2, double a3, int rootIndex) {
    const double Q = (a1 * a1 - 3 * a2) / 9;
    const double R3 = (2 * a1 * a1 * a1 - 9 * a1 * a2 + 27 * a3) / 54;
    const double Q3 = Q * Q * Q;
    if (Q3 >= R3 * R3) {
        const double theta = std::acos(R3 / std::sqrt(Q3));
        const double m = -2 * std::sqrt(Q);
        double roots[3] = {m * std::cos(theta / 3) - a1 / 3,
                           m * std::cos((theta + 2 * Pi) / 3) - a1 / 3,
                           m * std::cos((theta + 4 * Pi) / 3) - a1 / 3};
        std::sort(roots, roots + 3);
        return roots[std::clamp(rootIndex, 0, 2)];
    }
    const double y = std::sqrt(R3 * R3 - Q3) + std::fabs(R3);
    const double A = Sign(y) * std::exp(std::log(std::fabs(y)) / 3);
    return -Sign(R3) * (A + Q / A) - a1 / 3;
}

double QuadraticRoot(double a, double b, double c, int rootIndex) {
    const double q = -(b + Sign(b) * std::sqrt(b * b - 4 * a * c)) / 2;
    const double r1 = q / a;
    const double r2 = c / q;
    return rootIndex == 0 ? std::min(r1, r2) : std::max(r1, r2);
}

namespace {

// The gas root of P v / (R T) = 1 + B / v + C / v^2, the largest root of its cubic: one step of
// the fixed-point form from v = RT/P + B, within about 1e-9 of the root in air, then Newton's
// method on v - (RT/P)(1 + B/v + C/v^2). A Newton step below 1e-8 of v leaves an error below
// 1e-16 of it (the error squares, times B/v), so it is the last one. Where the steps do not
// become that small (far outside the states of moist air), the cubic's closed form.
double GasRoot(double RTp, double B, double C) {
    double inverse = 1 / (RTp + B);
    double v = RTp * (1 + inverse * (B + C * inverse));
    for (int n = 0; n < 6; ++n) {
        inverse = 1 / v;
        const double g = v - RTp * (1 + inverse * (B + C * inverse));
        const double slope = 1 + RTp * inverse * inverse * (B + 2 * C * inverse);
        const double step = g / slope;
        v -= step;
        if (std::fabs(step) <= 1e-8 * v) return v;
    }
    const double a1 = -RTp;
    return CubicRoot(a1, a1 * B, a1 * C, LargestRoot);
}

}  // namespace

double MoistAirMolarVolume(double P, double T, double xa, const VirialCoefficients& c) {
    return GasRoot(GasConstant * T / P, MixtureB(c, xa).value, MixtureC(c, xa).value);
}

double MoistAirMolarVolume(double P, double T, double xa) {
    return MoistAirMolarVolume(P, T, xa, VirialCoefficientsAt(T, VirialDerivatives::None));
}

double DryAirMolarVolume(double P, double T, const VirialCoefficients& c) {
    return GasRoot(GasConstant * T / P, c.Baa.value, c.Caaa.value);
}

double DryAirMolarVolume(double P, double T) {
    return DryAirMolarVolume(P, T, VirialCoefficientsAt(T, VirialDerivatives::None));
}

double CondensedMolarVolume(double T) {
    if (T > IcePoint) {
        const double T2 = T * T;
        const double T3 = T2 * T;
        const double T4 = T3 * T;
        const double D = -2403.360201 - 1.40758895 * T + 0.1068287657 * T2 - 0.0002914492351 * T3 +
                         3.73497936e-07 * T4 - 2.1203787e-10 * T4 * T;
        return (-3.424442728 + 0.01619785 * T) / D * MolarMassWater * 1000;
    }
    return (0.001070003 - 2.49936e-08 * T + 3.71611e-10 * T * T) * MolarMassWater * 1000;
}

double CondensedCompressibility(double T) {
    if (T <= IcePoint) return 1e-11 * (8.875 + 0.0165 * T);
    const double T2 = T * T;
    const double T3 = T2 * T;
    const double T4 = T3 * T;
    const double T5 = T4 * T;
    if (T < 373.15) {
        return 1e-11 *
               (50.88496 + 0.6163813 * T + 0.001459187 * T2 + 2.008438e-05 * T3 -
                5.847727e-08 * T4 + 4.10411e-10 * T5) /
               (1 + 0.01967348 * T);
    }
    return 1e-11 *
           (50.884917 + 0.62590623 * T + 0.0013848668 * T2 + 2.1603427e-05 * T3 -
            7.2087667e-08 * T4 + 4.6545054e-10 * T5) /
           (1 + 0.019859983 * T);
}

double HenryTerm(double T, double P) {
    if (T < IcePoint) return 0.0;
    const double tau = 1000 / T;
    const double y1 =
        QuadraticRoot(-0.1021, -0.019 * tau - 0.03741, -0.1482 * tau * tau + 0.851 * tau - 1, 2);
    const double y2 =
        QuadraticRoot(-0.0005943, -0.0512 * tau - 0.1076, -0.147 * tau * tau + 0.8447 * tau - 1, 2);
    // 1 / k = 0.22 x 10^-y2 + 0.78 x 10^-y1: beta = 0.0001 / (k P) without the divisions.
    const double inverseK = 0.22 * std::exp(-y2 * Ln10) + 0.78 * std::exp(-y1 * Ln10);
    return 0.0001 * inverseK / P;
}

double EnhancementFactor(double P, double T, double pws, const VirialCoefficients& c) {
    const double RT = GasConstant * T;
    const double pws2 = pws * pws;
    const double kappa = CondensedCompressibility(T);
    const double beta = HenryTerm(T, P);
    const double vc = CondensedMolarVolume(T);
    const double Baa = c.Baa.value;
    const double Baw = c.Baw.value;
    const double Bww = c.Bww.value;
    const double P2 = P * P;

    // L(x) is ln(1 - beta P x) plus a polynomial in x of degree 4 (without a linear term):
    // its coefficients are formed once, from the terms of Hyland and Wexler's (1983) L.
    const double invRT = 1 / RT;
    const double invRT2 = invRT * invRT;
    const double condensed = ((1 + kappa * pws) * (P - pws) - kappa * (P2 - pws2) / 2) * vc * invRT;
    const double kAa = P * Baa * invRT;  // P B_aa / RT
    const double kAw = P * Baw * invRT;  // P B_aw / RT
    const double kWw = P * Bww * invRT;  // P B_ww / RT
    const double kAaa = P2 * c.Caaa.value * invRT2;
    const double kAaw = P2 * c.Caaw.value * invRT2;
    const double kAww = P2 * c.Caww.value * invRT2;
    const double kWww = P2 * c.Cwww.value * invRT2 / 2;  // P^2 C_www / (2 RT^2)
    // The products of two second coefficients, P^2 B B' / RT^2.
    const double kAaWw = kAa * kWw;
    const double kAaAw = kAa * kAw;
    const double kWwAw = kWw * kAw;
    const double kAaAa = kAa * kAa;
    const double kAwAw = kAw * kAw;
    const double kWwWw = kWw * kWw / 2;  // P^2 B_ww^2 / (2 RT^2)
    const double ratio2 = pws2 / P2;
    // With (1 + 2x)(1 - x)^2 = 1 - 3x^2 + 2x^3, (1 - 3x)(1 - x) = 1 - 4x + 3x^2,
    // (1 + 3x)(1 - x)^3 = 1 - 6x^2 + 8x^3 - 3x^4 and x^2 (1 - x)^2 = x^2 - 2x^3 + x^4:
    const double c0 = condensed - (1 - pws / P) * kWw - (1 - ratio2) * kWww + (1 - ratio2) * kWwWw;
    const double c2 = kAa - 2 * kAw + kWw + 1.5 * kAaw - 3 * kAww + 3 * kWww - kAaWw + 6 * kWwAw -
                      2 * kAwAw - 6 * kWwWw;
    const double c3 = kAaa - 3 * kAaw + 3 * kAww - 2 * kWww + 4 * kAaWw - 4 * kAaAw - 12 * kWwAw +
                      8 * kAwAw + 8 * kWwWw;
    const double c4 = -3 * kAaWw + 6 * kAaAw + 6 * kWwAw - 1.5 * kAaAa - 6 * kAwAw - 3 * kWwWw;
    const double betaP = beta * P;

    // ln(1 - e) for the dissolved-air term; e = beta P x is about 1.5e-5 in air. Below 5e-5 the
    // four terms of the series are exact to the last bit (the next is below 2e-18 of the sum),
    // cheaper than the logarithm, and more accurate than it, which loses the digits of e that
    // 1 - e rounds away.
    const auto lnOneMinus = [](double e) {
        return std::fabs(e) < 5e-5 ? -e * (1 + e * (0.5 + e * (1.0 / 3 + e * 0.25)))
                                   : std::log(1 - e);
    };
    const auto exponent = [&](double x) {
        return c0 + lnOneMinus(betaP * x) + x * x * (c2 + x * (c3 + x * c4));
    };

    // dL/dx evaluated at the first estimate x0; dL/df = dL/dx * dx/df.
    const double x = 1 - pws / P;
    const double dLdx = -betaP / (1 - betaP * x) + x * (2 * c2 + x * (3 * c3 + x * 4 * c4));
    const double D = dLdx * (-pws / P);

    // After the first step the exponent moves by little (f changes by parts in 1e7 and less):
    // g is the previous g times exp of the change, whose series of six terms is exact to the last
    // bit for changes below 1e-3 (the next term is below 2e-21).
    const auto grown = [](double g, double change) {
        if (!(std::fabs(change) < 1e-3)) return g * std::exp(change);
        const double d = change;
        return g * (1 + d * (1 + d / 2 * (1 + d / 3 * (1 + d / 4 * (1 + d / 5)))));
    };
    // err = |(f - g) / g| > 1e-9, with g > 0, without the division.
    const auto unsettled = [](double f, double g) { return std::fabs(f - g) > 1e-9 * g; };
    const double ratio = pws / P;
    double f = 1;
    double L = exponent(1 - f * ratio);
    double gf = std::exp(L);
    int n = 1;
    while (unsettled(f, gf) && n < 25) {
        f = f + (f - gf) / (gf * D - 1);
        const double next = exponent(1 - f * ratio);
        gf = grown(gf, next - L);
        L = next;
        n = n + 1;
    }
    return n < 25 ? f : -1;
}

double EnhancementFactor(double P, double T) {
    return EnhancementFactor(P, T, SaturationPressure(T),
                             VirialCoefficientsAt(T, VirialDerivatives::None));
}

double SaturationTemperature(double pws) {
    // Newton on ln p_ws(T) = ln pws over liquid water; ln p_ws is nearly linear in 1/T, so a few
    // steps from 373.15 K reach the last digit anywhere between the triple and critical points.
    double T = 373.15;
    for (int n = 0; n < 50; ++n) {
        const double p = LiquidSaturationPressure(T);
        const double step = std::log(p / pws) * p / LiquidSaturationPressureSlope(T, p);
        T -= step;
        if (std::fabs(step) < 1e-10 * T) break;
    }
    return T;
}

SaturationState SaturationAt(double P, double T, VirialDerivatives wanted) {
    SaturationState s;
    FillSaturationState(P, T, wanted, s);
    return s;
}

void FillSaturationState(double P, double T, VirialDerivatives wanted, SaturationState& s) {
    s.T = T;
    s.lnpws = LnSaturationPressure(T);
    s.pws = std::exp(s.lnpws);
    FillVirialCoefficients(T, wanted, s.coefficients);
    s.f = EnhancementFactor(P, T, s.pws, s.coefficients);
    s.xas = SaturationMoleFraction(P, s.pws, s.f);
    s.Ws = HumRatioFromMoleFrac(s.xas);
}

double SaturationMoleFractionAt(double P, double T) {
    return SaturationAt(P, T, VirialDerivatives::None).xas;
}

double SaturationHumRatio(double P, double T) {
    return HumRatioFromMoleFrac(SaturationMoleFractionAt(P, T));
}

}  // namespace kaldrix::engine
