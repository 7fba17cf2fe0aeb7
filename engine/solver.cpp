// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/solver.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/properties.h"
#include "engine/root_finder.h"
#include "engine/saturation.h"
#include "engine/units.h"

namespace kaldrix::engine {

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Where the condensed phase changes from ice to liquid water.
constexpr double IcePoint = 273.15;

constexpr double WaterToAirMassRatio = MolarMassWater / MolarMassAir;  // r

// The saturation terms at the temperatures one solve evaluated last, and at its dry bulb. A
// search asks for its root's terms again right after it ends (the checks, the next search's
// start), the Newton step after a root revisits its points, and the checks at the end ask for
// the dry bulb's; the same function of the same arguments gives the same bits, so a look-up
// changes no value.
class SaturationMemo {
  public:
    explicit SaturationMemo(double P) : P_(P) {}

    double Pressure() const { return P_; }

    // SaturationAt(P, T, wanted); valid until the seventh evaluation after it.
    const SaturationState& At(double T, VirialDerivatives wanted) {
        for (Entry& e : entries_) {
            if (e.T == T) return Upgraded(e, wanted);
        }
        Entry& e = entries_[next_];
        next_ = next_ + 1 == entries_.size() ? 1 : next_ + 1;
        return Evaluated(e, T, wanted);
    }

    // The same, kept for the rest of the solve: the dry bulb's.
    const SaturationState& Kept(double T, VirialDerivatives wanted) {
        Entry& kept = entries_[0];
        if (kept.T != T) {
            const auto found = std::find_if(entries_.begin() + 1, entries_.end(),
                                            [&](const Entry& e) { return e.T == T; });
            if (found == entries_.end()) return Evaluated(kept, T, wanted);
            kept = *found;
        }
        return Upgraded(kept, wanted);
    }

  private:
    struct Entry {
        double T = NaN;
        VirialDerivatives level = VirialDerivatives::None;
        SaturationState s;
    };

    const SaturationState& Evaluated(Entry& e, double T, VirialDerivatives wanted) {
        FillSaturationState(P_, T, wanted, e.s);
        e.T = T;
        e.level = wanted;
        return e.s;
    }

    static const SaturationState& Upgraded(Entry& e, VirialDerivatives wanted) {
        if (e.level < wanted) {
            AddVirialDerivatives(e.T, wanted, e.s.coefficients);
            e.level = wanted;
        }
        return e.s;
    }

    double P_;
    std::array<Entry, 8> entries_;  // [0] the kept one
    std::size_t next_ = 1;
};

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
    double hs;   // enthalpy of saturated moist air
    double hf;   // condensed-water enthalpy
    double ws;   // saturation humidity ratio
    double xas;  // saturation mole fraction of dry air
};

WetBulbTerms WetBulbTermsAt(SaturationMemo& memo, double Twb) {
    const SaturationState& s = memo.At(Twb, VirialDerivatives::First);
    const double v = MoistAirMolarVolume(memo.Pressure(), Twb, s.xas, s.coefficients);
    return {MoistAirEnthalpy(Twb, v, s.xas, s.coefficients), CondensedWaterEnthalpy(Twb, s.pws),
            s.Ws, s.xas};
}

// Below this dry bulb (K) saturated air exists at every pressure of the solver's range: the
// saturation pressure at 300 K, 3.5 kPa, is far below the lowest barometric pressure.
constexpr double BelowBoilingEverywhere = 300;

// The residual of one case with its parameters. What does not depend on x (the virial
// coefficients at the fixed dry bulb of case 1, the dry-air fractions of the given humidity
// ratios) is evaluated once, in the constructor.
class Residual {
  public:
    Residual(SaturationMemo& memo, double p3, double p4, double p5, double p6, int caseNumber)
        : memo_(&memo), P_(memo.Pressure()), p3_(p3), p4_(p4), p5_(p5), p6_(p6), case_(caseNumber) {
        if (case_ == 1) fixed_ = memo.Kept(p3_, VirialDerivatives::First).coefficients;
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
                const SaturationState& s = memo_->At(x, VirialDerivatives::First);
                const double hf = CondensedWaterEnthalpy(x, s.pws);
                const double v = MoistAirMolarVolume(P_, x, s.xas, s.coefficients);
                const double hs = MoistAirEnthalpy(x, v, s.xas, s.coefficients);
                return WetBulbBalance(p3_, xa_, hs, hf, s.xas) / 100;
            }
            case 3:  // x = dew point; p3 = W
                return (p3_ - memo_->At(x, VirialDerivatives::None).Ws) / 100;
            case 4: {  // x = dry bulb; p3 = RH
                const SaturationState& s = memo_->At(x, VirialDerivatives::First);
                const double xa = 1 - p3_ * (1 - s.xas) / 100;
                const double v = MoistAirMolarVolume(P_, x, xa, s.coefficients);
                const double h = MoistAirEnthalpy(x, v, xa, s.coefficients);
                return WetBulbBalance(h, xa, p4_, p5_, xa_) / WetBulbBalanceScale;
            }
            case 5:  // x = dry bulb; p3 = x_target
                return (p3_ - memo_->At(x, VirialDerivatives::None).xas) * 10;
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

    // Cases 3 to 7 search a temperature over many expansion steps; cases 1 and 2 start close
    // to their roots (about one step).
    bool Predictable() const { return case_ >= 3 && case_ <= 7; }

    // The size of the rounding errors in the residual's values: each is a difference of terms
    // of order 1 in its own units (W_s near 0.6 (1 - x_as), x_as, or enthalpies of 1e4 J/mol
    // over their scales).
    double Resolution() const {
        switch (case_) {
            case 3:
                return 1e-18;
            case 5:
                return 1e-15;
            case 7:
                return 1e-13;
            default:
                return 1e-16;
        }
    }

    // Whether the residual is monotone in x between a and b (temperatures). Cases 3 to 5 go
    // through the saturation terms at x, which rise with the temperature on either side of the
    // ice point (where the condensed phase, and with it p_ws and f, changes) and below the
    // boiling point (where x_as reaches 0 and W_s grows without bound, and beyond which f may
    // not exist). Cases 6 and 7 go through the enthalpy at a fixed composition, which rises
    // with the temperature wherever the heat capacity is positive. Both hold far beyond the
    // formulation's range of 173.15 to 473.15 K; outside 150 to 500 K nothing is vouched for.
    bool MonotoneBetween(double a, double b) const {
        const double lo = std::min(a, b);
        const double hi = std::max(a, b);
        if (!(lo > 150 && hi < 500)) return false;
        switch (case_) {
            case 3:
            case 4:
            case 5:
                if (lo <= IcePoint && hi >= IcePoint) return false;
                return hi < BelowBoilingEverywhere ||
                       memo_->At(hi, VirialDerivatives::None).pws < 0.9 * P_;
            case 6:
            case 7:
                return true;
            default:
                return false;
        }
    }

  private:
    SaturationMemo* memo_;
    double P_, p3_, p4_, p5_, p6_;
    int case_;
    VirialCoefficients fixed_{};
    double xa_ = NaN;
};

// The root of a residual from the start x1: the first two points, the bracket (the predicted
// walk where the case allows it, or the search given), Brent's method.
std::optional<Root> RootOf(const Residual& F, double x1, BracketSearch search) {
    const FirstPoints first = FirstPointsFrom(F, x1);
    if (first.root) return first.root;
    if (!first.points) return std::nullopt;
    std::optional<Bracket> bracket;
    if (search != nullptr) {
        bracket = search([&F](double x) { return F(x); }, *first.points);
    } else if (F.Predictable()) {
        bracket = PredictBracket(
            F, *first.points, [&F](double a, double b) { return F.MonotoneBetween(a, b); },
            F.Resolution());
    } else {
        bracket = WalkBracket(F, *first.points);
    }
    if (!bracket) return std::nullopt;
    return BrentRoot(F, *bracket);
}

// What one solve shares between its searches.
struct SolveContext {
    SaturationMemo memo;
    BracketSearch search = nullptr;  // nullptr: the solver's own (RootOf)
};

// The root of one case, as the solver uses it: the root finder's result, then one Newton step
// with the slope over a small step, kept where it lowers the residual. The finder stops within
// its tolerance (about 2e-5 K, or 6e-8 in x_a), while a solved value is typed back as an input
// (a dew point or a wet bulb from the fields, a process target): the step takes it to the last
// digits, so that solving again from another pair gives the same state.
std::optional<double> SolveFor(SolveContext& ctx, double x1, double p3, double p4, double p5,
                               double p6, int caseNumber) {
    const Residual F(ctx.memo, p3, p4, p5, p6, caseNumber);
    const auto root = RootOf(F, x1, ctx.search);
    if (!root) return std::nullopt;
    const double x = root->x;
    const double fx = root->f;
    const double h = 1e-7 * std::max(1.0, std::fabs(x));
    const double slope = (F(x + h) - fx) / h;
    const double refined = x - fx / slope;
    if (std::isfinite(refined) && std::fabs(F(refined)) < std::fabs(fx)) return refined;
    return x;
}

// Secant steps on F from x0 (residual f0) and x1 until a step below `accept`, whose end is
// taken as the root without evaluating it (the secant's error there is the product of the last
// two errors times the residual's relative curvature). Nothing where a point is not finite, or
// not `allowed`, or the steps do not settle within eight.
template <class Function, class Allowed>
std::optional<double> SecantSearch(const Function& F, double x0, double f0, double x1,
                                   double accept, const Allowed& allowed) {
    for (int step = 0; step < 8; ++step) {
        if (!std::isfinite(x1) || !allowed(x1)) return std::nullopt;
        const double f1 = F(x1);
        const double x2 = x1 - f1 * (x1 - x0) / (f1 - f0);
        if (!std::isfinite(x2)) return std::nullopt;
        if (std::fabs(x2 - x1) < accept) return x2;
        x0 = x1;
        f0 = f1;
        x1 = x2;
    }
    return std::nullopt;
}

// The ideal-gas parts of the moist-air enthalpy (J/mol) of dry air and of water vapour at T, and
// their heat capacities: the slopes of the balances, for the first step of their secant searches.
struct IdealGasParts {
    double ha, hw, cpa, cpw;
};
IdealGasParts IdealGasPartsAt(double T) {
    const double T2 = T * T, T3 = T2 * T, T4 = T3 * T;
    return {28.709015 * T + 0.0026431805 * T2 - 1.0405863e-05 * T3 + 1.866041e-08 * T4 - 7914.1982,
            32.491829 * T + 0.0065576345 * T2 - 2.6442147e-05 * T3 + 5.1751789e-08 * T4 + 35994.17,
            28.709015 + 2 * 0.0026431805 * T - 3 * 1.0405863e-05 * T2,
            32.491829 + 2 * 0.0065576345 * T - 3 * 2.6442147e-05 * T2};
}

// The unrounded quantities of one solve, internal units.
struct Solution {
    double T = NaN, Twb = NaN, Tdp = NaN;
    double xa = NaN, RH = NaN, W = NaN, q = NaN, mu = NaN;
    double v = NaN, h = NaN, ha = NaN, s = NaN;
    // Saturation mole fractions at the wet bulb and the dew point, for the checks, and at the
    // dry bulb (0 or below: no saturated air there, above the boiling point).
    double xasWb = NaN, xasDp = NaN, xasT = NaN;
    // The given wet bulb was over liquid water, and the state's wet bulb is the ice root.
    bool givenWetBulbOverLiquid = false;
    // The enhancement factor at (or within 1e-6 K of) the dew point.
    double fDp = NaN;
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

double SaturationMoleFractionAt(SolveContext& ctx, double T) {
    return ctx.memo.At(T, VirialDerivatives::None).xas;
}

// The dew point (and x_as there) from the given dew point.
void SetDewPoint(SolveContext& ctx, Solution& st, double Tdp) {
    const SaturationState& s = ctx.memo.At(Tdp, VirialDerivatives::None);
    st.Tdp = Tdp;
    st.xasDp = s.xas;
    st.fDp = s.f;
}

// The temperature at which saturated air holds the vapour fraction xw (the dew point of xw),
// with the saturation terms there (x_as, f of the last evaluation, within 1e-6 K of it).
struct SaturationRoot {
    double T, xas, f;
};

// By Newton's method on ln(f p_ws / (x_w P)), in the variable 1/T, in which ln p_ws is nearly
// linear (Clausius and Clapeyron): the slope of ln p_ws is the formulation's own, that of ln f is
// the secant of the last two points. From a start within a kelvin or so, three evaluations reach
// the last digits; a step below 1e-6 K (and below 1e-9 K^2 over the step before it) is taken
// without evaluating its end, which lies within 1e-14 K of the root. Nothing where an iterate comes
// near the boiling point (the vapour above half the pressure: the enhancement factor there is no
// longer smooth, or has no value), leaves the formulation's range, where the root lies within 0.01
// K of the ice point (where the saturation terms step from ice to liquid), or where the search does
// not settle within twelve steps: the bracketing search takes over.
std::optional<SaturationRoot> NewtonSaturation(SolveContext& ctx, double xw, double start) {
    const double P = ctx.memo.Pressure();
    const double target = std::log(xw * P);
    double T = start;
    double previousT = NaN, previousLnf = NaN;
    for (int step = 0; step < 12; ++step) {
        if (!(T > 150 && T < 500)) return std::nullopt;
        const SaturationState& s = ctx.memo.At(T, VirialDerivatives::None);
        if (!(s.f > 0 && s.xas > 0.5)) return std::nullopt;
        const double lnf = std::log(s.f);
        double slope = LnSaturationPressureSlope(T);
        // On one side of the ice point the enhancement factor is smooth.
        if (std::isfinite(previousT) && (previousT < IcePoint) == (T < IcePoint)) {
            slope += (lnf - previousLnf) / (T - previousT);
        }
        const double lambda = s.lnpws + lnf - target;
        const double next = 1 / (1 / T + lambda / (slope * T * T));
        // The secant slope of ln f is off by its curvature times the last step, so the end of a
        // step is taken unevaluated only where that times this step is small.
        const double lastStep = std::isfinite(previousT) ? std::fabs(T - previousT) : 1;
        if (std::fabs(next - T) < 1e-6 && std::fabs(next - T) * lastStep < 1e-9) {
            // A root in the step of the saturation terms at the ice point is the bracketing
            // search's, which closes on the side the residual changes sign.
            if (std::fabs(next - IcePoint) < 0.01) return std::nullopt;
            return SaturationRoot{next, s.xas, s.f};
        }
        previousT = T;
        previousLnf = lnf;
        T = next;
    }
    return std::nullopt;
}

// The dew point of the state's W, from `start` (nothing: the solver's estimate).
bool DewPointByCase3(SolveContext& ctx, Solution& st, std::optional<double> start = std::nullopt) {
    const double P = ctx.memo.Pressure();
    const double xw = 1 - st.xa;
    const double estimate = start ? *start : DewPointEstimate(st.T, xw * P);
    if (const auto newton = NewtonSaturation(ctx, xw, estimate)) {
        st.Tdp = newton->T;
        st.xasDp = newton->xas;
        st.fDp = newton->f;
        return true;
    }
    const auto root = SolveFor(ctx, DewPointEstimate(st.T, xw * P), st.W, 0, 0, 0, 3);
    if (!root) return false;
    // A root of the residual is not always a dew point: W_s jumps from +inf to negative values
    // at the boiling point, where the bracket can close on the jump.
    const SaturationState& s = ctx.memo.At(*root, VirialDerivatives::None);
    if (!(std::fabs((1 - s.xas) - xw) <= 1e-4 * xw)) return false;
    st.Tdp = *root;
    st.xasDp = s.xas;
    st.fDp = s.f;
    return true;
}

// The state of a given wet bulb at a given dry bulb T (x_a, case 1) or with a given x_a (the dry
// bulb, case 6): the balance is nearly linear in either, so a secant search from the start, its
// first step with the ideal-gas slope, settles in three or four evaluations; where it does not,
// the bracketing search.
std::optional<double> MoleFractionOfWetBulb(SolveContext& ctx, double T, const WetBulbTerms& star,
                                            double xa0) {
    const Residual F(ctx.memo, T, star.hs, star.hf, star.ws, 1);
    const double f0 = F(xa0);
    const IdealGasParts g = IdealGasPartsAt(T);
    const double slope = (star.xas * (g.ha - g.hw) - (star.hs - star.hf)) / WetBulbBalanceScale;
    if (const auto xa = SecantSearch(F, xa0, f0, xa0 - f0 / slope, 1e-12,
                                     [](double xa) { return xa > 0 && xa <= 1; })) {
        return xa;
    }
    return SolveFor(ctx, xa0, T, star.hs, star.hf, star.ws, 1);
}

std::optional<double> DryBulbOfWetBulb(SolveContext& ctx, double xa, const WetBulbTerms& star,
                                       double T0) {
    const Residual F(ctx.memo, xa, star.hs, star.hf, star.ws, 6);
    const double f0 = F(T0);
    const IdealGasParts g = IdealGasPartsAt(T0);
    const double slope = star.xas * (xa * g.cpa + (1 - xa) * g.cpw) / WetBulbBalanceScale;
    if (const auto T = SecantSearch(F, T0, f0, T0 - f0 / slope, 1e-7,
                                    [](double T) { return T > 150 && T < 500; })) {
        return T;
    }
    return SolveFor(ctx, T0, xa, star.hs, star.hf, star.ws, 6);
}

// The dry bulb of an enthalpy h at the mole fraction xa (case 7) by secant steps from T0, the
// first with the ideal-gas heat capacity; where they do not settle, the bracketing search.
std::optional<double> DryBulbOfEnthalpy(SolveContext& ctx, double xa, double h, double T0) {
    const Residual F(ctx.memo, xa, h, 0, 0, 7);
    const double f0 = F(T0);
    const IdealGasParts g = IdealGasPartsAt(T0);
    const double slope = -(xa * g.cpa + (1 - xa) * g.cpw) / 1000;
    if (const auto T = SecantSearch(F, T0, f0, T0 - f0 / slope, 1e-7,
                                    [](double T) { return T > 150 && T < 500; })) {
        return T;
    }
    return SolveFor(ctx, T0, xa, h, 0, 0, 7);
}

// A wet bulb lies between the dew point and the dry bulb, where saturated air exists (x_as,
// the saturation mole fraction at the wet bulb, is above 0).
bool PlausibleWetBulb(const Solution& st, double Twb, double xas) {
    return Twb <= st.T + TemperatureSlack && Twb >= st.Tdp - TemperatureSlack && xas > 0;
}

// How far above 0 the balance at 273.15 K may be for a root at 273.15 K itself: the rounding
// errors of a state solved from a wet bulb of 32 F (about 1e-14; the balance falls by about 0.5
// per kelvin there).
constexpr double IcePointResolution = 1e-10;

// The ice root of the wet-bulb balance of the state (h, W): the wet bulb wherever it exists, as
// every wet bulb below 32 F is one over ice. The condensed phase, and with it the balance, steps
// from ice to liquid at 273.15 K, so between about 32 and 40 F the balance has a root on either
// side. The residual falls with the wet bulb, so an ice root exists where the balance at 273.15 K
// (ice: the condensed phase's enthalpy there is the ice's, as for a wet bulb typed as 32 F) is not
// above zero; a root within the step of the saturation pressure between the two branches (below
// 1e-7 K) is 273.15 K itself, so that 32 F is one point for input and output alike.
std::optional<double> IceWetBulb(SolveContext& ctx, const Solution& st) {
    if (!(st.Tdp < IcePoint)) return std::nullopt;
    const Residual F(ctx.memo, st.h, st.W, 0, 0, 2);
    const double atIcePoint = F(IcePoint);
    if (atIcePoint > IcePointResolution) return std::nullopt;
    const double belowIcePoint = IcePoint - 1e-7;
    if (!(F(belowIcePoint) < 0)) return IcePoint;
    const auto ice = SolveFor(ctx, belowIcePoint, st.h, st.W, 0, 0, 2);
    if (!ice || !(*ice < IcePoint) ||
        !PlausibleWetBulb(st, *ice, SaturationMoleFractionAt(ctx, *ice))) {
        return std::nullopt;
    }
    return ice;
}

// The textbook wet bulb of ideal gases (ASHRAE Fundamentals 2017, ch. 1, eqs. 33 and 35, over
// liquid water and over ice), with the formulation's saturation pressure and the enhancement
// factor of the dew point, by Newton's method: the real-gas wet bulb's start, within a few
// thousandths of a kelvin of it. T, Tdp in K; W in lb/lb.
std::optional<double> IdealGasWetBulb(double P, double T, double W, double Tdp, double f) {
    const double t = T - IcePoint;  // C
    double x = Tdp + 0.35 * (T - Tdp);
    for (int step = 0; step < 20; ++step) {
        const double p = std::exp(LnSaturationPressure(x));
        const double xws = f * p / P;
        if (!(xws > 0 && xws < 0.9)) return std::nullopt;
        const double ws = WaterToAirMassRatio * xws / (1 - xws);
        const double wsSlope = WaterToAirMassRatio * f * p * LnSaturationPressureSlope(x) / P /
                               ((1 - xws) * (1 - xws));
        const double ts = x - IcePoint;
        const bool liquid = ts >= 0;
        const double a = liquid ? 2501 - 2.326 * ts : 2830 - 0.24 * ts;
        const double aSlope = liquid ? -2.326 : -0.24;
        const double b = liquid ? 2501 + 1.86 * t - 4.186 * ts : 2830 + 1.86 * t - 2.1 * ts;
        const double bSlope = liquid ? -4.186 : -2.1;
        const double wi = (a * ws - 1.006 * (t - ts)) / b;
        const double wiSlope = (aSlope * ws + a * wsSlope + 1.006) / b - wi * bSlope / b;
        const double change = (wi - W) / wiSlope;
        if (!std::isfinite(change)) return std::nullopt;
        x -= change;
        if (std::fabs(change) < 1e-6) return x;
    }
    return std::nullopt;
}

// The slope of the wet-bulb balance (case 2) in the wet bulb, to about 1 %: the ideal-gas parts
// of the enthalpies and their heat capacities, the enhancement factor taken as constant.
double WetBulbBalanceSlope(double P, const Solution& st, double Twb, const SaturationState& s) {
    const double xasSlope = -s.f * s.pws * LnSaturationPressureSlope(Twb) / P;
    const double T = Twb, T2 = T * T;
    const IdealGasParts g = IdealGasPartsAt(T);
    const bool liquid = T > IcePoint;
    const double hf = liquid ? (4.1930463 * T - 1141.138) * MolarMassWater
                             : (-647.595 + 0.274292 * T + 0.002910583 * T2) * MolarMassWater;
    const double hfSlope = liquid ? (4.1930463 - 2 * 8.134865e-05 * T) * MolarMassWater
                                  : (0.274292 + 2 * 0.002910583 * T) * MolarMassWater;
    const double hsSlope = s.xas * g.cpa + (1 - s.xas) * g.cpw + (g.ha - g.hw) * xasSlope;
    return (xasSlope * (st.h - hf) - s.xas * hfSlope - st.xa * (hsSlope - hfSlope)) / 100;
}

// The wet bulb by a secant search on the balance (case 2) from the ideal-gas wet bulb: the first
// step with the slope of WetBulbBalanceSlope, then secants; three evaluations reach the last
// digits, and a step below 1e-7 K is taken without evaluating its end (within 1e-14 K of the
// root). Nothing where a step crosses the ice point (where the balance steps with the condensed
// phase) or the search does not settle: the bracketing search takes over.
std::optional<double> SecantWetBulb(SolveContext& ctx, const Solution& st) {
    const double P = ctx.memo.Pressure();
    const auto start = IdealGasWetBulb(P, st.T, st.W, st.Tdp, st.fDp);
    if (!start) return std::nullopt;
    const Residual F(ctx.memo, st.h, st.W, 0, 0, 2);
    const double t0 = *start;
    const double f0 = F(t0);
    const double t1 =
        t0 - f0 / WetBulbBalanceSlope(P, st, t0, ctx.memo.At(t0, VirialDerivatives::First));
    const bool iceSide = t0 < IcePoint;
    return SecantSearch(F, t0, f0, t1, 1e-7, [&](double t) { return (t < IcePoint) == iceSide; });
}

// The wet bulb by case 2 from the dry bulb; the dew point must be known. Where that start finds
// no wet bulb (a dry bulb at or near the boiling point at this pressure, where saturated air at
// the start hardly exists), again from the dew point, no hotter than just below boiling. The dry
// bulb comes first: from the dew point everywhere, the search lands on the liquid-water root
// where, from about 32 to 40 F, the ice root below 32 F is the wet bulb.
bool WetBulbByCase2(SolveContext& ctx, Solution& st) {
    const auto plausible = [&](const std::optional<double>& Twb) {
        return Twb && PlausibleWetBulb(st, *Twb, SaturationMoleFractionAt(ctx, *Twb));
    };
    std::optional<double> wetBulb = SecantWetBulb(ctx, st);
    if (!plausible(wetBulb)) wetBulb = SolveFor(ctx, st.T, st.h, st.W, 0, 0, 2);
    if (!plausible(wetBulb)) {
        const double start = std::min(st.Tdp, SaturationTemperature(ctx.memo.Pressure()) - 0.1);
        wetBulb = SolveFor(ctx, start, st.h, st.W, 0, 0, 2);
        if (!plausible(wetBulb)) return false;
    }
    if (*wetBulb > IcePoint) {
        if (const auto ice = IceWetBulb(ctx, st)) wetBulb = ice;
    }
    st.Twb = *wetBulb;
    st.xasWb = SaturationMoleFractionAt(ctx, st.Twb);
    return true;
}

// A given wet bulb against the state solved from it. The searches that solve a state from its
// wet bulb can close on a jump of their residual instead of a root (where the saturation terms
// at a trial dry bulb stop existing, above the boiling point): the balance must hold at the
// solved state. Its residual reads as an error in humidity ratio: below 1e-9 at every state
// solved (up to W of 7 lb/lb), above 0.01 at those jumps; 1e-6 is about 0.001 K of wet bulb.
// Where it holds at a wet bulb over liquid water and the state also has one over ice, the
// state's wet bulb is the ice root, as the same state solved from any other pair shows it (the
// given one is kept as LiquidWetBulb).
bool GivenWetBulbHolds(SolveContext& ctx, Solution& st, const WetBulbTerms& star) {
    const double balance = WetBulbBalance(st.h, st.xa, star.hs, star.hf, star.xas);
    if (!(std::fabs(balance) / WetBulbBalanceScale <= 1e-6)) return false;
    if (st.Twb > IcePoint) {
        if (const auto ice = IceWetBulb(ctx, st)) {
            st.givenWetBulbOverLiquid = true;
            st.Twb = *ice;
            st.xasWb = SaturationMoleFractionAt(ctx, st.Twb);
        }
    }
    return true;
}

// The saturation terms at t mean something: below the boiling point the enhancement factor
// always converges; far above it (from about 250 F at the lowest pressures) it returns -1 and
// relative humidity and saturation quantities computed with it are meaningless.
bool SaturationDefined(double P, const SaturationState& s) {
    return s.pws < P || s.f > 0;
}

// A solved state whose own properties contradict each other is no state: relative humidity
// above 100 %, a wet bulb above the dry bulb or below the dew point, no saturated air at the wet
// bulb or the dew point (their vapour pressure would exceed the barometric pressure), or a dry
// bulb outside the formulation's range. The wet bulb and the dew point lie below the dry bulb
// and may lie below that range: by hundredths of a degree for the wet bulb, and where the
// humidity ratio is below 1e-7 for the dew point.
bool Consistent(SolveContext& ctx, const Solution& st) {
    const double P = ctx.memo.Pressure();
    return st.xa > 0 && st.xa < 1 && st.T >= LowestTemperature && st.T <= HighestTemperature &&
           SaturationDefined(P, ctx.memo.At(st.T, VirialDerivatives::None)) &&
           st.RH < 100 + RelHumiditySlack && PlausibleWetBulb(st, st.Twb, st.xasWb) && st.xasDp > 0;
}

bool StateFinite(const MoistAirState& s) {
    for (const double x :
         {s.DryBulb,     s.WetBulb,        s.DewPoint,      s.RelHumidity,    s.MoleFracAir,
          s.HumRatio,    s.SpecHumidity,   s.DegSaturation, s.SpecVolume,     s.Density,
          s.Enthalpy,    s.DryAirEnthalpy, s.Entropy,       s.Grains,         s.Cv,
          s.Cp,          s.SoundSpeed,     s.MolarEnthalpy, s.VapourPressure, s.SatPressure,
          s.SatHumRatio, s.AbsHumidity}) {
        if (!std::isfinite(x)) return false;
    }
    return true;
}

SolvedState NoState(NoStateReason reason) {
    return {std::nullopt, reason};
}

}  // namespace

double SolverResidual(double P, double x, double p3, double p4, double p5, double p6,
                      int caseNumber) {
    SaturationMemo memo(P);
    return Residual(memo, p3, p4, p5, p6, caseNumber)(x);
}

std::optional<double> FindRoot(double P, double x1, double p3, double p4, double p5, double p6,
                               int caseNumber, BracketSearch search) {
    SaturationMemo memo(P);
    const auto root = RootOf(Residual(memo, p3, p4, p5, p6, caseNumber), x1, search);
    if (!root) return std::nullopt;
    return root->x;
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

SolvedState SolveMoistAir(const PairInput& in, double P) {
    return SolveMoistAirWith(in, P, nullptr);
}

SolvedState SolveMoistAirWith(const PairInput& in, double P, BracketSearch search) {
    if (!(P >= LowestPressure && P <= HighestPressure)) return NoState(NoStateReason::Pressure);
    SolveContext ctx{SaturationMemo(P), search};
    Solution st;
    VirialCoefficients c{};  // at the solved dry bulb
    double wsAtT = NaN;      // saturation humidity ratio at the dry bulb (for mu)

    // Saturation at the solved dry bulb: RH from x_a, mu, and the coefficients of the rest.
    const auto saturationAtDryBulb = [&]() {
        const SaturationState& s = ctx.memo.Kept(st.T, VirialDerivatives::Both);
        c = s.coefficients;
        wsAtT = s.Ws;
        st.xasT = s.xas;
        return s.xas;
    };
    // The given wet bulb: its terms, and x_as there for the checks.
    std::optional<WetBulbTerms> givenWetBulb;
    const auto wetBulbGiven = [&](double wetBulb) {
        st.Twb = FahrenheitToKelvin(wetBulb);
        givenWetBulb = WetBulbTermsAt(ctx.memo, st.Twb);
        st.xasWb = givenWetBulb->xas;
        return *givenWetBulb;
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
            if (!DewPointByCase3(ctx, st) || !WetBulbByCase2(ctx, st)) return noRoot;
            break;
        }
        case InputKind::DbWb: {
            const WetBulbTerms star = wetBulbGiven(in.WetBulb);
            st.T = FahrenheitToKelvin(in.DryBulb);
            const double xa0 =
                MoleFracFromHumRatio(WetBulbEstimate(in.DryBulb, in.WetBulb, star.ws));
            const auto xa = MoleFractionOfWetBulb(ctx, st.T, star, xa0);
            if (!xa) return noRoot;
            st.xa = *xa;
            st.RH = 100 * (1 - st.xa) / (1 - saturationAtDryBulb());
            st.W = HumRatioFromMoleFrac(st.xa);
            CompleteState(P, st, c, true);
            // From the wet bulb, whose saturation terms are known.
            if (!DewPointByCase3(ctx, st, st.Twb)) return noRoot;
            break;
        }
        case InputKind::DbDew: {
            SetDewPoint(ctx, st, FahrenheitToKelvin(in.DewPoint));
            st.xa = st.xasDp;
            st.T = FahrenheitToKelvin(in.DryBulb);
            st.RH = 100 * (1 - st.xa) / (1 - saturationAtDryBulb());
            st.W = HumRatioFromMoleFrac(st.xa);
            CompleteState(P, st, c, true);
            if (!WetBulbByCase2(ctx, st)) return noRoot;
            break;
        }
        case InputKind::WbRh: {
            st.RH = in.RelHumidity;
            const WetBulbTerms star = wetBulbGiven(in.WetBulb);
            const auto T = SolveFor(ctx, st.Twb, st.RH, star.hs, star.hf, star.ws, 4);
            if (!T) return noRoot;
            st.T = *T;
            st.xa = 1 - st.RH * (1 - saturationAtDryBulb()) / 100;
            st.W = HumRatioFromMoleFrac(st.xa);
            CompleteState(P, st, c, true);
            if (!DewPointByCase3(ctx, st)) return noRoot;
            break;
        }
        case InputKind::DewRh: {
            SetDewPoint(ctx, st, FahrenheitToKelvin(in.DewPoint));
            st.RH = in.RelHumidity;
            st.xa = st.xasDp;
            const double xTarget = 1 - 100 * (1 - st.xa) / st.RH;
            // The dry bulb is where saturated air holds the vapour fraction 1 - x_target.
            std::optional<double> T;
            if (const auto newton = NewtonSaturation(ctx, 1 - xTarget, st.Tdp)) T = newton->T;
            if (!T) T = SolveFor(ctx, st.Tdp, xTarget, 0, 0, 0, 5);
            // From the dew point at a few per cent RH or less, the bracket expansion can leap
            // over the dry bulb into the region above boiling where saturation is undefined;
            // then again from where p_ws alone gives the vapour fraction the dry bulb needs.
            if (!T) {
                T = SolveFor(ctx, SaturationTemperature((1 - xTarget) * P), xTarget, 0, 0, 0, 5);
            }
            if (!T) return noRoot;
            st.T = *T;
            c = ctx.memo.Kept(st.T, VirialDerivatives::Both).coefficients;
            wsAtT = HumRatioFromMoleFrac(xTarget);
            st.xasT = xTarget;
            st.W = HumRatioFromMoleFrac(st.xa);
            CompleteState(P, st, c, true);
            if (!WetBulbByCase2(ctx, st)) return noRoot;
            break;
        }
        case InputKind::WbDew: {
            SetDewPoint(ctx, st, FahrenheitToKelvin(in.DewPoint));
            st.xa = st.xasDp;
            const WetBulbTerms star = wetBulbGiven(in.WetBulb);
            const auto T = DryBulbOfWetBulb(ctx, st.xa, star, st.Twb);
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
            const auto T = DryBulbOfEnthalpy(ctx, st.xa, st.h, FahrenheitToKelvin(in.DryBulb));
            if (!T) return noRoot;
            st.T = *T;
            st.RH = 100 * (1 - st.xa) / (1 - saturationAtDryBulb());
            CompleteState(P, st, c, false);
            if (!DewPointByCase3(ctx, st) || !WetBulbByCase2(ctx, st)) return noRoot;
            break;
        }
        case InputKind::DbHumRatio: {
            st.W = in.HumRatio;
            st.xa = MoleFracFromHumRatio(st.W);
            st.T = FahrenheitToKelvin(in.DryBulb);
            st.RH = 100 * (1 - st.xa) / (1 - saturationAtDryBulb());
            CompleteState(P, st, c, true);
            if (!DewPointByCase3(ctx, st) || !WetBulbByCase2(ctx, st)) return noRoot;
            break;
        }
        default:
            return NoState(NoStateReason::UnknownInput);
    }
    if (givenWetBulb && !GivenWetBulbHolds(ctx, st, *givenWetBulb)) {
        return NoState(NoStateReason::Contradictory);
    }
    if (!Consistent(ctx, st)) return NoState(NoStateReason::Contradictory);

    MoistAirState s;
    s.Pressure = P;
    // A temperature given is shown as given (not through kelvin and back). The dew point lies at
    // or below the wet bulb, the wet bulb at or below the dry bulb: where a search ends a rounding
    // error beyond (saturated air), it is the other temperature. So the state's own values typed
    // back pass the input checks.
    const InputKind k = in.Kind;
    const bool dryBulbGiven = k == InputKind::DbRh || k == InputKind::DbWb ||
                              k == InputKind::DbDew || k == InputKind::DbHumRatio;
    const bool dewPointGiven =
        k == InputKind::DbDew || k == InputKind::DewRh || k == InputKind::WbDew;
    const bool wetBulbKept = givenWetBulb && !st.givenWetBulbOverLiquid;
    s.DryBulb = dryBulbGiven ? in.DryBulb : KelvinToFahrenheit(st.T);
    s.WetBulb = std::min(wetBulbKept ? in.WetBulb : KelvinToFahrenheit(st.Twb), s.DryBulb);
    s.DewPoint = std::min(dewPointGiven ? in.DewPoint : KelvinToFahrenheit(st.Tdp), s.WetBulb);
    s.RelHumidity = st.RH;
    s.MoleFracAir = st.xa;
    s.HumRatio = st.W;
    s.SpecHumidity = SpecificHumidity(st.W);
    // Above the boiling point at this pressure saturated air does not exist at the dry bulb: no
    // degree of saturation and no saturation humidity ratio (0), rather than the negative values
    // the formulas give there.
    s.SaturationExists = st.xasT > 0;
    if (s.SaturationExists) {
        s.DegSaturation = DegreeOfSaturation(st.W, wsAtT);
        s.SatHumRatio = wsAtT;
    }
    if (st.givenWetBulbOverLiquid) s.LiquidWetBulb = in.WetBulb;
    s.SpecVolume = EnglishSpecVolume(st.v, st.xa);
    s.Density = 1 / s.SpecVolume;
    s.Enthalpy = EnglishEnthalpy(st.h, st.xa);
    s.DryAirEnthalpy = EnglishDryAirEnthalpy(st.ha);
    s.Entropy = EnglishEntropy(st.s, st.xa);
    s.Grains = st.W * GrainsPerPound;
    s.MolarEnthalpy = st.h;
    s.VapourPressure = (1 - st.xa) * P;
    s.SatPressure = ctx.memo.Kept(st.T, VirialDerivatives::None).pws;
    s.AbsHumidity = s.Grains / s.SpecVolume;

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

}  // namespace kaldrix::engine
