#include "engine/solver.h"

#include <cmath>
#include <limits>

#include "engine/properties.h"
#include "engine/rounding.h"
#include "engine/saturation.h"
#include "engine/units.h"

namespace kaldrix::engine {

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Bound of the bracket expansion. Every feasible pair brackets in far fewer steps (the width
// grows 2.2-fold per step); past this the pair has no root.
constexpr int MaxExpansionSteps = 100;

bool SameSign(double a, double b) {
    return (a > 0 && b > 0) || (a < 0 && b < 0);
}

// Values at the wet bulb that the wet-bulb balance needs, evaluated once per solve.
struct WetBulbTerms {
    double hs;  // enthalpy of saturated moist air
    double hf;  // condensed-water enthalpy
    double ws;  // saturation humidity ratio
};

WetBulbTerms WetBulbTermsAt(double P, double Twb) {
    const SaturationState s = SaturationAt(P, Twb, VirialDerivatives::First);
    const double v = MoistAirMolarVolume(P, Twb, s.xas, s.coefficients);
    return {MoistAirEnthalpy(Twb, v, s.xas, s.coefficients), CondensedWaterEnthalpy(Twb, s.pws),
            s.Ws};
}

// The residual of one case with its parameters. What does not depend on x (the virial
// coefficients at the fixed dry bulb of case 1) is evaluated once, in the constructor.
class Residual {
  public:
    Residual(double P, double p3, double p4, double p5, double p6, int caseNumber)
        : P_(P), p3_(p3), p4_(p4), p5_(p5), p6_(p6), case_(caseNumber) {
        if (case_ == 1) fixed_ = VirialCoefficientsAt(p3_, VirialDerivatives::First);
    }

    double operator()(double x) const {
        switch (case_) {
            case 1: {  // x = x_a at the dry bulb T = p3
                const double T = p3_;
                const double v = MoistAirMolarVolume(P_, T, x, fixed_);
                const double h = MoistAirEnthalpy(T, v, x, fixed_);
                return p6_ - (p4_ - h) / p5_ - HumRatioFromMoleFrac(x);
            }
            case 2: {  // x = wet bulb; p3 = h, p4 = W
                const SaturationState s = SaturationAt(P_, x, VirialDerivatives::First);
                const double hf = CondensedWaterEnthalpy(x, s.pws);
                const double v = MoistAirMolarVolume(P_, x, s.xas, s.coefficients);
                const double hs = MoistAirEnthalpy(x, v, s.xas, s.coefficients);
                return (p3_ + (s.Ws - p4_) * hf - hs) / 100;
            }
            case 3:  // x = dew point; p3 = W
                return (p3_ - SaturationAt(P_, x, VirialDerivatives::None).Ws) / 100;
            case 4: {  // x = dry bulb; p3 = RH
                const SaturationState s = SaturationAt(P_, x, VirialDerivatives::First);
                const double xa = 1 - p3_ * (1 - s.xas) / 100;
                const double v = MoistAirMolarVolume(P_, x, xa, s.coefficients);
                const double h = MoistAirEnthalpy(x, v, xa, s.coefficients);
                return p6_ - (p4_ - h) / p5_ - HumRatioFromMoleFrac(xa);
            }
            case 5:  // x = dry bulb; p3 = x_target
                return (p3_ - SaturationAt(P_, x, VirialDerivatives::None).xas) * 10;
            case 6: {  // x = dry bulb; p3 = x_a
                const VirialCoefficients c = VirialCoefficientsAt(x, VirialDerivatives::First);
                const double v = MoistAirMolarVolume(P_, x, p3_, c);
                const double h = MoistAirEnthalpy(x, v, p3_, c);
                return p6_ - (p4_ - h) / p5_ - HumRatioFromMoleFrac(p3_);
            }
            case 7: {  // x = dry bulb; p3 = x_a, p4 = h
                const VirialCoefficients c = VirialCoefficientsAt(x, VirialDerivatives::First);
                const double v = MoistAirMolarVolume(P_, x, p3_, c);
                return (p4_ - MoistAirEnthalpy(x, v, p3_, c)) / 1000;
            }
            default:
                return NaN;
        }
    }

  private:
    double P_, p3_, p4_, p5_, p6_;
    int case_;
    VirialCoefficients fixed_{};
};

// Brent's method with the bracket expansion in front of it.
template <class Function>
std::optional<double> Brent(const Function& F, double x1) {
    const double tol = 1e-08;
    double f1 = F(x1);
    if (!std::isfinite(x1) || !std::isfinite(f1)) return std::nullopt;
    double x2 = x1 + f1;
    // A residual too small to move x: x1 is the root to the resolution of x (the expansion
    // below would never move either).
    if (x2 == x1) return x1;
    double f2 = F(x2);
    if (!std::isfinite(x2) || !std::isfinite(f2)) return std::nullopt;

    for (int step = 0; SameSign(f1, f2); ++step) {
        if (step == MaxExpansionSteps) return std::nullopt;
        if (std::fabs(f1) < std::fabs(f2)) {
            x1 = x1 + 1.2 * (x1 - x2);
            f1 = F(x1);
            if (!std::isfinite(x1) || !std::isfinite(f1)) return std::nullopt;
        } else {
            x2 = x2 + 1.2 * (x2 - x1);
            f2 = F(x2);
            if (!std::isfinite(x2) || !std::isfinite(f2)) return std::nullopt;
        }
    }

    double a = x1, b = x2, fa = f1, fb = f2, fc = fb, c = 0, d = 0, e = 0;
    for (int iteration = 0; iteration < 25; ++iteration) {
        if (SameSign(fb, fc)) {
            c = a;
            fc = fa;
            d = b - a;
            e = d;
        }
        if (std::fabs(fc) < std::fabs(fb)) {
            a = b;
            b = c;
            c = a;
            fa = fb;
            fb = fc;
            fc = fa;
        }
        const double tol1 = 2 * RootEps * std::fabs(b) + 0.5 * tol;
        const double xm = 0.5 * (c - b);
        if (std::fabs(xm) <= tol1 || fb == 0) return b;
        if (std::fabs(e) >= tol1 && std::fabs(fa) > std::fabs(fb)) {
            const double s = fb / fa;
            double p, q;
            if (a == c) {
                p = 2 * xm * s;
                q = 1 - s;
            } else {
                q = fa / fc;
                const double r = fb / fc;
                p = s * (2 * xm * q * (q - r) - (b - a) * (r - 1));
                q = (q - 1) * (r - 1) * (s - 1);
            }
            if (p > 0) q = -q;
            p = std::fabs(p);
            const double min1 = 3 * xm * q - std::fabs(tol1 * q);
            const double min2 = std::fabs(e * q);
            if (2 * p < (min1 < min2 ? min1 : min2)) {
                e = d;
                d = p / q;
            } else {
                d = xm;
                e = d;
            }
        } else {
            d = xm;
            e = d;
        }
        a = b;
        fa = fb;
        if (std::fabs(d) > tol1) {
            b = b + d;
        } else {
            b = xm > 0 ? b + std::fabs(tol1) : b - std::fabs(tol1);
        }
        fb = F(b);
        if (!std::isfinite(fb)) return std::nullopt;
    }
    return b;
}

std::optional<double> FindRootFrom(double P, double x1, double p3, double p4, double p5, double p6,
                                   int caseNumber) {
    return Brent(Residual(P, p3, p4, p5, p6, caseNumber), x1);
}

// The unrounded quantities of one solve, internal units.
struct Solution {
    double T = NaN, Twb = NaN, Tdp = NaN;
    double xa = NaN, RH = NaN, W = NaN, q = NaN, mu = NaN;
    double v = NaN, h = NaN, ha = NaN, s = NaN;
};

// Volume, dry-air enthalpy and entropy at the solved T and x_a (the enthalpy too unless given).
void CompleteState(double P, Solution& st, const VirialCoefficients& c, bool computeEnthalpy) {
    st.v = MoistAirMolarVolume(P, st.T, st.xa, c);
    if (computeEnthalpy) st.h = MoistAirEnthalpy(st.T, st.v, st.xa, c);
    st.ha = DryAirEnthalpy(st.T, DryAirMolarVolume(P, st.T, c), c);
    st.s = MoistAirEntropy(P, st.T, st.v, st.xa, c);
}

bool WetBulbByCase2(double P, Solution& st) {
    const auto root = FindRootFrom(P, st.T, st.h, st.W, 0, 0, 2);
    if (!root) return false;
    st.Twb = *root;
    return true;
}

bool DewPointByCase3(double P, Solution& st) {
    const auto root = FindRootFrom(P, DewPointEstimate(st.T, (1 - st.xa) * P), st.W, 0, 0, 0, 3);
    if (!root) return false;
    st.Tdp = *root;
    return true;
}

// The saturation terms at t mean something: below the boiling point the enhancement factor
// always converges; far above it (from about 250 F at the lowest pressures) it returns -1 and
// relative humidity and saturation quantities computed with it are meaningless.
bool SaturationDefined(double P, double t) {
    return SaturationPressure(t) < P || EnhancementFactor(P, t) > 0;
}

bool RowFinite(const StateRow& r) {
    for (const StateRowField& field : StateRowFields) {
        if (!std::isfinite(r.*field.Member)) return false;
    }
    return true;
}

}  // namespace

double SolverResidual(double P, double x, double p3, double p4, double p5, double p6,
                      int caseNumber) {
    return Residual(P, p3, p4, p5, p6, caseNumber)(x);
}

std::optional<double> FindRoot(double P, double x1, double p3, double p4, double p5, double p6,
                               int caseNumber) {
    return FindRootFrom(P, x1, p3, p4, p5, p6, caseNumber);
}

double DewPointEstimate(double T, double pw) {
    const double alpha = std::log(pw / PascalsPerPsi);
    double td;
    if (T < 273.15) {
        td = 90.12 + 26.412 * alpha + 0.8927 * alpha * alpha;
    } else {
        td = 100.45 + 33.193 * alpha + 2.319 * alpha * alpha + 0.17074 * alpha * alpha * alpha +
             1.2063 * std::exp(0.1984 * alpha);
    }
    return FahrenheitToKelvin(td);
}

double WetBulbEstimate(double t, double tStar, double wsStar) {
    return ((1093 - 0.556 * tStar) * wsStar - 0.24 * (t - tStar)) / (1093 + 0.444 * t - tStar);
}

SolveStatus SolveState(Engine& e, double dryBulb, double wetBulb, double dewPoint,
                       double& relHumidity, double& humRatio, double& enthalpy, double /*spare*/,
                       int mode) {
    if (e.CurrentState < 0 || e.CurrentState >= StateCount) return SolveStatus::Failed;
    const double P = e.BarometricPressure;
    Solution st;
    VirialCoefficients c{};  // at the solved dry bulb
    double wsAtT = NaN;      // saturation humidity ratio at the dry bulb (for mu)

    // Saturation at the solved dry bulb: RH from x_a, mu, and the coefficients of the rest.
    const auto saturationAtDryBulb = [&]() {
        const SaturationState s = SaturationAt(P, st.T);
        c = s.coefficients;
        wsAtT = s.Ws;
        return s.xas;
    };

    switch (mode) {
        case ModeDbRh: {
            st.T = FahrenheitToKelvin(dryBulb);
            st.RH = relHumidity;
            const double xas = saturationAtDryBulb();
            st.xa = 1 - st.RH * (1 - xas) / 100;
            st.W = HumRatioFromMoleFrac(st.xa);
            CompleteState(P, st, c, true);
            if (!WetBulbByCase2(P, st) || !DewPointByCase3(P, st)) return SolveStatus::Failed;
            break;
        }
        case ModeDbWb: {
            st.Twb = FahrenheitToKelvin(wetBulb);
            const WetBulbTerms star = WetBulbTermsAt(P, st.Twb);
            st.T = FahrenheitToKelvin(dryBulb);
            const double xa0 = MoleFracFromHumRatio(WetBulbEstimate(dryBulb, wetBulb, star.ws));
            const auto xa = FindRootFrom(P, xa0, st.T, star.hs, star.hf, star.ws, 1);
            if (!xa) return SolveStatus::Failed;
            st.xa = *xa;
            st.RH = 100 * (1 - st.xa) / (1 - saturationAtDryBulb());
            st.W = HumRatioFromMoleFrac(st.xa);
            CompleteState(P, st, c, true);
            if (!DewPointByCase3(P, st)) return SolveStatus::Failed;
            break;
        }
        case ModeDbDew: {
            st.Tdp = FahrenheitToKelvin(dewPoint);
            st.xa = 1 - SaturationPressure(st.Tdp) / P;
            st.T = FahrenheitToKelvin(dryBulb);
            st.RH = 100 * (1 - st.xa) / (1 - saturationAtDryBulb());
            st.W = HumRatioFromMoleFrac(st.xa);
            CompleteState(P, st, c, true);
            if (!WetBulbByCase2(P, st)) return SolveStatus::Failed;
            break;
        }
        case ModeWbRh: {
            st.Twb = FahrenheitToKelvin(wetBulb);
            st.RH = relHumidity;
            const WetBulbTerms star = WetBulbTermsAt(P, st.Twb);
            const auto T = FindRootFrom(P, st.Twb, st.RH, star.hs, star.hf, star.ws, 4);
            if (!T) return SolveStatus::Failed;
            st.T = *T;
            st.xa = 1 - st.RH * (1 - saturationAtDryBulb()) / 100;
            st.W = HumRatioFromMoleFrac(st.xa);
            CompleteState(P, st, c, true);
            if (!DewPointByCase3(P, st)) return SolveStatus::Failed;
            break;
        }
        case ModeDewRh: {
            st.Tdp = FahrenheitToKelvin(dewPoint);
            st.RH = relHumidity;
            st.xa = 1 - SaturationPressure(st.Tdp) / P;
            const double xTarget = 1 - 100 * (1 - st.xa) / st.RH;
            const auto T = FindRootFrom(P, st.Tdp, xTarget, 0, 0, 0, 5);
            if (!T) return SolveStatus::Failed;
            st.T = *T;
            c = VirialCoefficientsAt(st.T);
            wsAtT = HumRatioFromMoleFrac(xTarget);
            st.W = HumRatioFromMoleFrac(st.xa);
            CompleteState(P, st, c, true);
            if (!WetBulbByCase2(P, st)) return SolveStatus::Failed;
            break;
        }
        case ModeWbDew: {
            st.Tdp = FahrenheitToKelvin(dewPoint);
            st.xa = 1 - SaturationPressure(st.Tdp) / P;
            st.Twb = FahrenheitToKelvin(wetBulb);
            const WetBulbTerms star = WetBulbTermsAt(P, st.Twb);
            const auto T = FindRootFrom(P, st.Twb, st.xa, star.hs, star.hf, star.ws, 6);
            if (!T) return SolveStatus::Failed;
            st.T = *T;
            st.RH = 100 * (1 - st.xa) / (1 - saturationAtDryBulb());
            st.W = HumRatioFromMoleFrac(st.xa);
            CompleteState(P, st, c, true);
            break;
        }
        case ModeEnthalpyHumRatio: {
            st.W = humRatio;
            st.xa = MoleFracFromHumRatio(st.W);
            st.h = enthalpy;
            const auto T = FindRootFrom(P, FahrenheitToKelvin(dryBulb), st.xa, st.h, 0, 0, 7);
            if (!T) return SolveStatus::Failed;
            st.T = *T;
            st.RH = 100 * (1 - st.xa) / (1 - saturationAtDryBulb());
            CompleteState(P, st, c, false);
            if (!WetBulbByCase2(P, st) || !DewPointByCase3(P, st)) return SolveStatus::Failed;
            break;
        }
        case ModeDbHumRatio: {
            st.W = humRatio;
            st.xa = MoleFracFromHumRatio(st.W);
            st.T = FahrenheitToKelvin(dryBulb);
            st.RH = 100 * (1 - st.xa) / (1 - saturationAtDryBulb());
            CompleteState(P, st, c, true);
            if (!WetBulbByCase2(P, st) || !DewPointByCase3(P, st)) return SolveStatus::Failed;
            break;
        }
        default:
            return SolveStatus::Failed;
    }
    if (!(st.xa > 0 && st.xa < 1) || !SaturationDefined(P, st.T) || !SaturationDefined(P, st.Twb) ||
        !SaturationDefined(P, st.Tdp)) {
        return SolveStatus::Failed;
    }
    st.q = SpecificHumidity(st.W);
    st.mu = DegreeOfSaturation(st.W, wsAtT);

    // Output assembly: everything is computed first and written only when all of it is finite.
    std::array<double, 13> results{};
    results[1] = KelvinToFahrenheit(st.T);
    results[2] = KelvinToFahrenheit(st.Twb);
    results[3] = KelvinToFahrenheit(st.Tdp);
    results[4] = st.RH;
    results[5] = st.xa;
    results[6] = st.W;
    results[7] = st.q;
    results[8] = st.mu;
    results[9] = EnglishSpecVolume(st.v, st.xa);
    results[10] = EnglishEnthalpy(st.h, st.xa);
    results[11] = EnglishDryAirEnthalpy(st.ha);
    results[12] = EnglishEntropy(st.s, st.xa);

    StateRow row = e.StateTable[e.CurrentState];
    row.DryBulb = RoundTo(results[1], 1);
    row.WetBulb = RoundTo(results[2], 1);
    row.DewPoint = RoundTo(results[3], 1);
    row.RelHumidity = RoundTo(results[4], 1);
    row.MoleFracAir = RoundTo(results[5] * 100, 2);
    row.HumRatio = RoundTo(results[6], 7);
    row.HumRatioRaw = results[6];
    row.SpecHumidity = RoundTo(results[7], 4);
    row.DegSaturation = RoundTo(results[8] * 100, 2);
    row.SpecVolume = RoundTo(results[9], 3);
    row.Density = RoundTo(1 / results[9], 5);
    if (e.LocalCfmMode == 0) results[9] = StandardSpecVolume;
    const double flowV = results[9];
    row.FlowSpecVolumeRaw = flowV;
    row.FlowSpecVolume = RoundTo(flowV, 3);
    row.FlowDensity = RoundTo(1 / flowV, 5);
    row.EnthalpyRaw = results[10];
    row.Enthalpy = RoundTo(results[10], 3);
    row.Grains = RoundTo(results[6] * 7000, 1);
    row.Entropy = RoundTo(results[12], 5);
    row.DryLbPerMin = RoundTo(row.Cfm / flowV, 2);
    row.DryLbPerHour = row.DryLbPerMin * 60;
    row.Cfh = row.Cfm * 60;
    row.BtuPerFt3 = RoundTo(results[10] / flowV, 2);
    row.BtuPerMin = RoundTo(row.Cfm * results[10] / flowV, 1);
    row.BtuPerHour = row.Cfh * row.BtuPerFt3;
    row.BtuPerHourRaw = results[10] * row.Cfh / flowV;
    row.Tons = results[10] * row.Cfh / flowV / 12000;
    row.TonsEmpty = false;
    // These two keep the slot's previous value when their divisor is zero.
    if (results[10] != 0) row.LbPerBtu = RoundTo(1 / results[10], 3);
    if (row.BtuPerFt3 != 0) row.Ft3PerBtu = RoundTo(1 / row.BtuPerFt3, 2);
    row.MoistLbPerMin = RoundTo(row.Cfm * (1 + row.HumRatio) / flowV, 2);
    row.MoistLbPerHour = RoundTo(row.Cfm * 60 * (1 + row.HumRatio) / flowV, 2);

    const double cv = IsochoricHeatCapacity(st.T, st.v, st.xa, c);
    const double cp = IsobaricHeatCapacity(st.T, st.v, st.xa, cv, c);
    const double sound = SoundVelocity(st.T, st.v, st.xa, cv, c);
    const double m = st.xa * MolarMassAir;
    row.Cv = RoundTo(MolarEntropyToBtuPerLbF(cv, m), 4);
    row.Cp = RoundTo(MolarEntropyToBtuPerLbF(cp, m), 4);
    row.SoundSpeed = Floor(MetresPerSecondToFeetPerSecond(sound));
    row.EverSolved = true;

    for (int i = 1; i <= 12; ++i) {
        if (!std::isfinite(results[i])) return SolveStatus::Failed;
    }
    if (!RowFinite(row)) return SolveStatus::Failed;

    e.SolveResults = results;
    e.StateTable[e.CurrentState] = row;
    switch (mode) {
        case ModeDbRh:
        case ModeWbRh:
        case ModeDewRh:
            humRatio = st.W;
            enthalpy = st.h;
            break;
        case ModeDbWb:
        case ModeDbDew:
        case ModeWbDew:
            relHumidity = st.RH;
            humRatio = st.W;
            enthalpy = st.h;
            break;
        case ModeEnthalpyHumRatio:
            relHumidity = st.RH;
            break;
        case ModeDbHumRatio:
            relHumidity = st.RH;
            enthalpy = st.h;
            break;
        default:
            break;
    }
    e.SolveCount = e.SolveCount + 1;
    return SolveStatus::Ok;
}

}  // namespace kaldrix::engine
