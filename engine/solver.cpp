#include "engine/solver.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/properties.h"
#include "engine/rounding.h"
#include "engine/saturation.h"
#include "engine/units.h"

namespace kaldrix::engine {

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Where the condensed phase changes from ice to liquid water.
constexpr double IcePoint = 273.15;

// Bound of the bracket expansion. Every feasible pair brackets in far fewer steps (the width
// grows 2.2-fold per step); past this the pair has no root.
constexpr int MaxExpansionSteps = 100;

bool SameSign(double a, double b) {
    return (a > 0 && b > 0) || (a < 0 && b < 0);
}

constexpr double WaterToAirMassRatio = MolarMassWater / MolarMassAir;  // r

// The adiabatic-saturation balance (ASHRAE Fundamentals, ch. 1): one pound of dry air of enthalpy
// h, taking up W_s* - W of water condensed at the wet bulb T*, leaves saturated at T*. It holds
// per unit of dry air; with the molar values (per mole of mixture, h_f* per mole of water) it
// reads h / x_a + (W_s* - W) h_f* / r = h_s* / x_as*, and since W / r = (1 - x_a) / x_a,
//   (h - h_f*) / x_a = (h_s* - h_f*) / x_as*.
// The residuals use it multiplied by x_a x_as*, which keeps them bounded where either fraction
// goes to 0 (air near the boiling point) and finite where h_f* is 0 (liquid water at 32.018 F,
// where the balance divided by h_f* has no usable scale).
double WetBulbBalance(double h, double xa, double hsStar, double hfStar, double xasStar) {
    return xasStar * (h - hfStar) - xa * (hsStar - hfStar);
}

// Cases 1, 4 and 6 (the wet bulb given, the state solved for) divide it by the latent heat of
// water (about 45 kJ/mol) per unit of humidity ratio, so that the residual reads like the error
// in humidity ratio, as the root finder's first step expects.
constexpr double WetBulbBalanceScale = 45000 / WaterToAirMassRatio;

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
// coefficients at the fixed dry bulb of case 1, the dry-air fractions of the given humidity
// ratios) is evaluated once, in the constructor.
class Residual {
  public:
    Residual(double P, double p3, double p4, double p5, double p6, int caseNumber)
        : P_(P), p3_(p3), p4_(p4), p5_(p5), p6_(p6), case_(caseNumber) {
        if (case_ == 1) fixed_ = VirialCoefficientsAt(p3_, VirialDerivatives::First);
        if (case_ == 1 || case_ == 4 || case_ == 6) xa_ = MoleFracFromHumRatio(p6_);  // x_as*
        if (case_ == 2) xa_ = MoleFracFromHumRatio(p4_);  // the state's x_a
    }

    double operator()(double x) const {
        switch (case_) {
            case 1: {  // x = x_a at the dry bulb T = p3
                const double T = p3_;
                const double v = MoistAirMolarVolume(P_, T, x, fixed_);
                const double h = MoistAirEnthalpy(T, v, x, fixed_);
                return WetBulbBalance(h, x, p4_, p5_, xa_) / WetBulbBalanceScale;
            }
            case 2: {  // x = wet bulb; p3 = h, p4 = W
                const SaturationState s = SaturationAt(P_, x, VirialDerivatives::First);
                const double hf = CondensedWaterEnthalpy(x, s.pws);
                const double v = MoistAirMolarVolume(P_, x, s.xas, s.coefficients);
                const double hs = MoistAirEnthalpy(x, v, s.xas, s.coefficients);
                return WetBulbBalance(p3_, xa_, hs, hf, s.xas) / 100;
            }
            case 3:  // x = dew point; p3 = W
                return (p3_ - SaturationAt(P_, x, VirialDerivatives::None).Ws) / 100;
            case 4: {  // x = dry bulb; p3 = RH
                const SaturationState s = SaturationAt(P_, x, VirialDerivatives::First);
                const double xa = 1 - p3_ * (1 - s.xas) / 100;
                const double v = MoistAirMolarVolume(P_, x, xa, s.coefficients);
                const double h = MoistAirEnthalpy(x, v, xa, s.coefficients);
                return WetBulbBalance(h, xa, p4_, p5_, xa_) / WetBulbBalanceScale;
            }
            case 5:  // x = dry bulb; p3 = x_target
                return (p3_ - SaturationAt(P_, x, VirialDerivatives::None).xas) * 10;
            case 6: {  // x = dry bulb; p3 = x_a
                const VirialCoefficients c = VirialCoefficientsAt(x, VirialDerivatives::First);
                const double v = MoistAirMolarVolume(P_, x, p3_, c);
                const double h = MoistAirEnthalpy(x, v, p3_, c);
                return WetBulbBalance(h, p3_, p4_, p5_, xa_) / WetBulbBalanceScale;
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
    double xa_ = NaN;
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

// The root of one case, as the solver uses it: the root finder's result, then one Newton step
// with the slope over a small step, kept where it lowers the residual. The finder stops within
// its tolerance (about 2e-5 K, or 6e-8 in x_a), while a solved value is typed back as an input
// (a dew point or a wet bulb from the fields, a process target): the step takes it to the last
// digits, so that solving again from another pair gives the same state.
std::optional<double> SolveFor(double P, double x1, double p3, double p4, double p5, double p6,
                               int caseNumber) {
    const Residual F(P, p3, p4, p5, p6, caseNumber);
    const auto root = Brent(F, x1);
    if (!root) return root;
    const double x = *root;
    const double fx = F(x);
    const double h = 1e-7 * std::max(1.0, std::fabs(x));
    const double slope = (F(x + h) - fx) / h;
    const double refined = x - fx / slope;
    if (std::isfinite(refined) && std::fabs(F(refined)) < std::fabs(fx)) return refined;
    return x;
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

// Limits of "beyond rounding" for a state's own properties. Temperatures: far above the root
// finder's tolerance (about 2e-5 K), far below what the fields show. Relative humidity: the
// saturation composition steps by up to 0.015 % at 273.15 K, where the condensed phase changes
// from ice to liquid, and a saturated state found just across the step must stay saturated;
// below 100.05 % the field still shows 100.
constexpr double TemperatureSlack = 0.01 / 1.8;  // K (0.01 F)
constexpr double RelHumiditySlack = 0.05;        // per cent

// The range of the formulation (Hyland and Wexler 1983): 173.15 to 473.15 K, -148 to 392 F.
constexpr double LowestTemperature = 173.15 - TemperatureSlack;
constexpr double HighestTemperature = 473.15;

bool DewPointByCase3(double P, Solution& st) {
    const auto root = SolveFor(P, DewPointEstimate(st.T, (1 - st.xa) * P), st.W, 0, 0, 0, 3);
    if (!root) return false;
    // A root of the residual is not always a dew point: W_s jumps from +inf to negative values
    // at the boiling point, where the bracket can close on the jump.
    const double xw = 1 - st.xa;
    if (!(std::fabs((1 - SaturationMoleFractionAt(P, *root)) - xw) <= 1e-4 * xw)) return false;
    st.Tdp = *root;
    return true;
}

// A wet bulb lies between the dew point and the dry bulb, where saturated air exists.
bool PlausibleWetBulb(double P, const Solution& st, double Twb) {
    return Twb <= st.T + TemperatureSlack && Twb >= st.Tdp - TemperatureSlack &&
           SaturationMoleFractionAt(P, Twb) > 0;
}

// The wet bulb by case 2 from the dry bulb; the dew point must be known. Where that start finds
// no wet bulb (a dry bulb at or near the boiling point at this pressure, where saturated air at
// the start hardly exists), again from the dew point, no hotter than just below boiling. The dry
// bulb comes first: from the dew point everywhere, the search lands on the liquid-water root
// where, from about 32 to 40 F, the ice root below 32 F is the wet bulb.
bool WetBulbByCase2(double P, Solution& st) {
    std::optional<double> wetBulb = SolveFor(P, st.T, st.h, st.W, 0, 0, 2);
    if (!wetBulb || !PlausibleWetBulb(P, st, *wetBulb)) {
        const double start = std::min(st.Tdp, SaturationTemperature(P) - 0.1);
        wetBulb = SolveFor(P, start, st.h, st.W, 0, 0, 2);
        if (!wetBulb || !PlausibleWetBulb(P, st, *wetBulb)) return false;
    }
    // The condensed phase, and with it the balance, steps from ice to liquid at 273.15 K, so
    // between about 32 and 40 F the balance has a root on either side; which one a search finds
    // depends on its path. The ice root is the wet bulb wherever it exists, as every wet bulb
    // below 32 F is one over ice: it exists where the balance just below 273.15 K has the sign
    // it has above a root (the residual falls with the wet bulb).
    if (*wetBulb > IcePoint && st.Tdp < IcePoint) {
        const double belowIcePoint = IcePoint - 1e-7;
        if (Residual(P, st.h, st.W, 0, 0, 2)(belowIcePoint) < 0) {
            const auto ice = SolveFor(P, belowIcePoint, st.h, st.W, 0, 0, 2);
            if (ice && *ice < IcePoint && PlausibleWetBulb(P, st, *ice)) wetBulb = ice;
        }
    }
    st.Twb = *wetBulb;
    return true;
}

// The saturation terms at t mean something: below the boiling point the enhancement factor
// always converges; far above it (from about 250 F at the lowest pressures) it returns -1 and
// relative humidity and saturation quantities computed with it are meaningless.
bool SaturationDefined(double P, double t) {
    return SaturationPressure(t) < P || EnhancementFactor(P, t) > 0;
}

// A solved state whose own properties contradict each other is no state: relative humidity
// above 100 %, a wet bulb above the dry bulb or below the dew point, no saturated air at the wet
// bulb or the dew point (their vapour pressure would exceed the barometric pressure), or a dry
// bulb outside the formulation's range. The wet bulb and the dew point lie below the dry bulb
// and may lie below that range: by hundredths of a degree for the wet bulb, and where the
// humidity ratio is below 1e-7 for the dew point.
bool Consistent(double P, const Solution& st) {
    return st.xa > 0 && st.xa < 1 && st.T >= LowestTemperature && st.T <= HighestTemperature &&
           SaturationDefined(P, st.T) && st.RH < 100 + RelHumiditySlack &&
           PlausibleWetBulb(P, st, st.Twb) && SaturationMoleFractionAt(P, st.Tdp) > 0;
}

bool RowFinite(const StateRow& r) {
    for (const StateRowField& field : StateRowFields) {
        if (!std::isfinite(r.*field.Member)) return false;
    }
    return true;
}

bool StateFinite(const MoistAirState& s) {
    for (const double x :
         {s.DryBulb, s.WetBulb, s.DewPoint, s.RelHumidity, s.MoleFracAir, s.HumRatio,
          s.SpecHumidity, s.DegSaturation, s.SpecVolume, s.Density, s.Enthalpy, s.DryAirEnthalpy,
          s.Entropy, s.Grains, s.Cv, s.Cp, s.SoundSpeed, s.MolarEnthalpy}) {
        if (!std::isfinite(x)) return false;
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

PairInput PairInput::EnthalpyHumRatio(double enthalpy, double humRatio, double startDryBulb) {
    return MolarEnthalpyHumRatio(MolarEnthalpyFromEnglish(enthalpy, MoleFracFromHumRatio(humRatio)),
                                 humRatio, startDryBulb);
}

namespace {

SolvedState NoState(NoStateReason reason) {
    return {std::nullopt, reason};
}

}  // namespace

SolvedState SolveMoistAir(const PairInput& in, double P) {
    if (!(P >= LowestPressure && P <= HighestPressure)) return NoState(NoStateReason::Pressure);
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
    const SolvedState noRoot = NoState(NoStateReason::NoRoot);

    switch (in.Kind) {
        case InputKind::DbRh: {
            st.T = FahrenheitToKelvin(in.DryBulb);
            st.RH = in.RelHumidity;
            const double xas = saturationAtDryBulb();
            st.xa = 1 - st.RH * (1 - xas) / 100;
            st.W = HumRatioFromMoleFrac(st.xa);
            CompleteState(P, st, c, true);
            if (!DewPointByCase3(P, st) || !WetBulbByCase2(P, st)) return noRoot;
            break;
        }
        case InputKind::DbWb: {
            st.Twb = FahrenheitToKelvin(in.WetBulb);
            const WetBulbTerms star = WetBulbTermsAt(P, st.Twb);
            st.T = FahrenheitToKelvin(in.DryBulb);
            const double xa0 =
                MoleFracFromHumRatio(WetBulbEstimate(in.DryBulb, in.WetBulb, star.ws));
            const auto xa = SolveFor(P, xa0, st.T, star.hs, star.hf, star.ws, 1);
            if (!xa) return noRoot;
            st.xa = *xa;
            st.RH = 100 * (1 - st.xa) / (1 - saturationAtDryBulb());
            st.W = HumRatioFromMoleFrac(st.xa);
            CompleteState(P, st, c, true);
            if (!DewPointByCase3(P, st)) return noRoot;
            break;
        }
        case InputKind::DbDew: {
            st.Tdp = FahrenheitToKelvin(in.DewPoint);
            st.xa = SaturationMoleFractionAt(P, st.Tdp);
            st.T = FahrenheitToKelvin(in.DryBulb);
            st.RH = 100 * (1 - st.xa) / (1 - saturationAtDryBulb());
            st.W = HumRatioFromMoleFrac(st.xa);
            CompleteState(P, st, c, true);
            if (!WetBulbByCase2(P, st)) return noRoot;
            break;
        }
        case InputKind::WbRh: {
            st.Twb = FahrenheitToKelvin(in.WetBulb);
            st.RH = in.RelHumidity;
            const WetBulbTerms star = WetBulbTermsAt(P, st.Twb);
            const auto T = SolveFor(P, st.Twb, st.RH, star.hs, star.hf, star.ws, 4);
            if (!T) return noRoot;
            st.T = *T;
            st.xa = 1 - st.RH * (1 - saturationAtDryBulb()) / 100;
            st.W = HumRatioFromMoleFrac(st.xa);
            CompleteState(P, st, c, true);
            if (!DewPointByCase3(P, st)) return noRoot;
            break;
        }
        case InputKind::DewRh: {
            st.Tdp = FahrenheitToKelvin(in.DewPoint);
            st.RH = in.RelHumidity;
            st.xa = SaturationMoleFractionAt(P, st.Tdp);
            const double xTarget = 1 - 100 * (1 - st.xa) / st.RH;
            auto T = SolveFor(P, st.Tdp, xTarget, 0, 0, 0, 5);
            // From the dew point at a few per cent RH or less, the bracket expansion can leap
            // over the dry bulb into the region above boiling where saturation is undefined;
            // then again from where p_ws alone gives the vapour fraction the dry bulb needs.
            if (!T) T = SolveFor(P, SaturationTemperature((1 - xTarget) * P), xTarget, 0, 0, 0, 5);
            if (!T) return noRoot;
            st.T = *T;
            c = VirialCoefficientsAt(st.T);
            wsAtT = HumRatioFromMoleFrac(xTarget);
            st.W = HumRatioFromMoleFrac(st.xa);
            CompleteState(P, st, c, true);
            if (!WetBulbByCase2(P, st)) return noRoot;
            break;
        }
        case InputKind::WbDew: {
            st.Tdp = FahrenheitToKelvin(in.DewPoint);
            st.xa = SaturationMoleFractionAt(P, st.Tdp);
            st.Twb = FahrenheitToKelvin(in.WetBulb);
            const WetBulbTerms star = WetBulbTermsAt(P, st.Twb);
            const auto T = SolveFor(P, st.Twb, st.xa, star.hs, star.hf, star.ws, 6);
            if (!T) return noRoot;
            st.T = *T;
            st.RH = 100 * (1 - st.xa) / (1 - saturationAtDryBulb());
            st.W = HumRatioFromMoleFrac(st.xa);
            CompleteState(P, st, c, true);
            break;
        }
        case InputKind::EnthalpyHumRatio: {
            st.W = in.HumRatio;
            st.xa = MoleFracFromHumRatio(st.W);
            st.h = in.MolarEnthalpy;
            const auto T = SolveFor(P, FahrenheitToKelvin(in.DryBulb), st.xa, st.h, 0, 0, 7);
            if (!T) return noRoot;
            st.T = *T;
            st.RH = 100 * (1 - st.xa) / (1 - saturationAtDryBulb());
            CompleteState(P, st, c, false);
            if (!DewPointByCase3(P, st) || !WetBulbByCase2(P, st)) return noRoot;
            break;
        }
        case InputKind::DbHumRatio: {
            st.W = in.HumRatio;
            st.xa = MoleFracFromHumRatio(st.W);
            st.T = FahrenheitToKelvin(in.DryBulb);
            st.RH = 100 * (1 - st.xa) / (1 - saturationAtDryBulb());
            CompleteState(P, st, c, true);
            if (!DewPointByCase3(P, st) || !WetBulbByCase2(P, st)) return noRoot;
            break;
        }
        default:
            return NoState(NoStateReason::UnknownInput);
    }
    if (!Consistent(P, st)) return NoState(NoStateReason::Contradictory);

    MoistAirState s;
    s.Pressure = P;
    s.DryBulb = KelvinToFahrenheit(st.T);
    s.WetBulb = KelvinToFahrenheit(st.Twb);
    s.DewPoint = KelvinToFahrenheit(st.Tdp);
    s.RelHumidity = st.RH;
    s.MoleFracAir = st.xa;
    s.HumRatio = st.W;
    s.SpecHumidity = SpecificHumidity(st.W);
    s.DegSaturation = DegreeOfSaturation(st.W, wsAtT);
    s.SpecVolume = EnglishSpecVolume(st.v, st.xa);
    s.Density = 1 / s.SpecVolume;
    s.Enthalpy = EnglishEnthalpy(st.h, st.xa);
    s.DryAirEnthalpy = EnglishDryAirEnthalpy(st.ha);
    s.Entropy = EnglishEntropy(st.s, st.xa);
    s.Grains = st.W * 7000;
    s.MolarEnthalpy = st.h;

    const double cv = IsochoricHeatCapacity(st.T, st.v, st.xa, c);
    const double cp = IsobaricHeatCapacity(st.T, st.v, st.xa, cv, c);
    const double m = st.xa * MolarMassAir;
    s.Cv = MolarEntropyToBtuPerLbF(cv, m);
    s.Cp = MolarEntropyToBtuPerLbF(cp, m);
    s.SoundSpeed = MetresPerSecondToFeetPerSecond(SoundVelocity(st.T, st.v, st.xa, cv, c));
    // Heat capacities are positive in every real state.
    if (!(cv > 0 && cp > 0)) return NoState(NoStateReason::Contradictory);
    if (!StateFinite(s)) return NoState(NoStateReason::NotFinite);
    return {s, NoStateReason::None};
}

double FlowSpecVolume(const MoistAirState& state, bool localCfm) {
    return localCfm ? state.SpecVolume : StandardSpecVolume;
}

std::array<double, 13> SolveResultsOf(const MoistAirState& s, bool localCfm) {
    std::array<double, 13> results{};
    results[1] = s.DryBulb;
    results[2] = s.WetBulb;
    results[3] = s.DewPoint;
    results[4] = s.RelHumidity;
    results[5] = s.MoleFracAir;
    results[6] = s.HumRatio;
    results[7] = s.SpecHumidity;
    results[8] = s.DegSaturation;
    results[9] = FlowSpecVolume(s, localCfm);
    results[10] = s.Enthalpy;
    results[11] = s.DryAirEnthalpy;
    results[12] = s.Entropy;
    return results;
}

StateRow SolvedRow(const MoistAirState& s, const StateRow& before, bool localCfm) {
    StateRow row = before;
    row.DryBulb = RoundTo(s.DryBulb, 1);
    row.WetBulb = RoundTo(s.WetBulb, 1);
    row.DewPoint = RoundTo(s.DewPoint, 1);
    row.RelHumidity = RoundTo(s.RelHumidity, 1);
    row.MoleFracAir = RoundTo(s.MoleFracAir * 100, 2);
    row.HumRatio = RoundTo(s.HumRatio, 7);
    row.HumRatioRaw = s.HumRatio;
    row.SpecHumidity = RoundTo(s.SpecHumidity, 4);
    row.DegSaturation = RoundTo(s.DegSaturation * 100, 2);
    row.SpecVolume = RoundTo(s.SpecVolume, 3);
    row.Density = RoundTo(s.Density, 5);
    const double flowV = FlowSpecVolume(s, localCfm);
    row.FlowSpecVolumeRaw = flowV;
    row.FlowSpecVolume = RoundTo(flowV, 3);
    row.FlowDensity = RoundTo(1 / flowV, 5);
    row.EnthalpyRaw = s.Enthalpy;
    row.Enthalpy = RoundTo(s.Enthalpy, 3);
    row.Grains = RoundTo(s.Grains, 1);
    row.Entropy = RoundTo(s.Entropy, 5);
    row.DryLbPerMin = RoundTo(row.Cfm / flowV, 2);
    row.DryLbPerHour = row.DryLbPerMin * 60;
    row.Cfh = row.Cfm * 60;
    row.BtuPerFt3 = RoundTo(s.Enthalpy / flowV, 2);
    row.BtuPerMin = RoundTo(row.Cfm * s.Enthalpy / flowV, 1);
    row.BtuPerHour = row.Cfh * row.BtuPerFt3;
    row.BtuPerHourRaw = s.Enthalpy * row.Cfh / flowV;
    row.Tons = s.Enthalpy * row.Cfh / flowV / 12000;
    row.TonsEmpty = false;
    // These two keep the slot's previous value when their divisor is zero.
    if (s.Enthalpy != 0) row.LbPerBtu = RoundTo(1 / s.Enthalpy, 3);
    if (row.BtuPerFt3 != 0) row.Ft3PerBtu = RoundTo(1 / row.BtuPerFt3, 2);
    row.MoistLbPerMin = RoundTo(row.Cfm * (1 + row.HumRatio) / flowV, 2);
    row.MoistLbPerHour = RoundTo(row.Cfm * 60 * (1 + row.HumRatio) / flowV, 2);
    row.Cv = RoundTo(s.Cv, 4);
    row.Cp = RoundTo(s.Cp, 4);
    row.SoundSpeed = Floor(s.SoundSpeed);
    row.EverSolved = true;
    return row;
}

bool StoreSolvedState(Engine& e, const MoistAirState& state) {
    if (e.CurrentState < 0 || e.CurrentState >= StateCount) return false;
    const bool localCfm = e.LocalCfmMode != 0;
    const StateRow row = SolvedRow(state, e.StateTable[e.CurrentState], localCfm);
    if (!RowFinite(row)) return false;
    e.SolveResults = SolveResultsOf(state, localCfm);
    e.StateTable[e.CurrentState] = row;
    e.SolveCount = e.SolveCount + 1;
    return true;
}

SolveStatus SolveState(Engine& e, double dryBulb, double wetBulb, double dewPoint,
                       double& relHumidity, double& humRatio, double& enthalpy, double /*spare*/,
                       int mode) {
    const PairInput in{
        static_cast<InputKind>(mode), dryBulb, wetBulb, dewPoint, relHumidity, humRatio, enthalpy};
    if (e.CurrentState < 0 || e.CurrentState >= StateCount) return SolveStatus::Failed;
    const SolvedState solved = SolveMoistAir(in, e.BarometricPressure);
    if (!solved.State || !StoreSolvedState(e, *solved.State)) return SolveStatus::Failed;
    const MoistAirState& s = *solved.State;
    switch (in.Kind) {
        case InputKind::DbRh:
        case InputKind::WbRh:
        case InputKind::DewRh:
            humRatio = s.HumRatio;
            enthalpy = s.MolarEnthalpy;
            break;
        case InputKind::DbWb:
        case InputKind::DbDew:
        case InputKind::WbDew:
            relHumidity = s.RelHumidity;
            humRatio = s.HumRatio;
            enthalpy = s.MolarEnthalpy;
            break;
        case InputKind::EnthalpyHumRatio:
            relHumidity = s.RelHumidity;
            break;
        case InputKind::DbHumRatio:
            relHumidity = s.RelHumidity;
            enthalpy = s.MolarEnthalpy;
            break;
    }
    return SolveStatus::Ok;
}

}  // namespace kaldrix::engine
