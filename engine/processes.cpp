#include "engine/processes.h"

#include <cmath>

#include "engine/properties.h"
#include "engine/saturation.h"
#include "engine/solver.h"
#include "engine/units.h"
#include "engine/validators.h"

namespace kaldrix::engine {

namespace {

constexpr double WaterToAirMassRatio = MolarMassWater / MolarMassAir;

// One solve into e.CurrentState; on failure the no-solution message is shown.
bool Solve(Engine& e, double dryBulb, double wetBulb, double dewPoint, double& relHumidity,
           double& humRatio, double& enthalpy, int mode) {
    if (e.CurrentState < 0 || e.CurrentState >= StateCount) {
        e.PairError = 1;
        return false;
    }
    if (SolveState(e, dryBulb, wetBulb, dewPoint, relHumidity, humRatio, enthalpy, 0, mode) ==
        SolveStatus::Ok) {
        return true;
    }
    e.FailWithMessage(UnsolvableMessage);
    return false;
}

// The same for arguments the caller does not need back.
bool SolveValues(Engine& e, double dryBulb, double wetBulb, double dewPoint, double relHumidity,
                 double humRatio, double enthalpy, int mode) {
    return Solve(e, dryBulb, wetBulb, dewPoint, relHumidity, humRatio, enthalpy, mode);
}

// Re-solves the outgoing state from enthalpy and humidity ratio, the old dry bulb as the start.
bool SolveOutgoing(Engine& e, double startDryBulb, double humRatio, double enthalpy) {
    if (!std::isfinite(humRatio) || !std::isfinite(enthalpy)) {
        e.FailWithMessage(UnsolvableMessage);
        return false;
    }
    return SolveValues(e, startDryBulb, 0, 0, 0, humRatio, enthalpy, 7);
}

// Stores the amount of a process in the row; an amount too large for a double (from an absurd
// flow) is a failure, not a value.
bool StoreProcessResult(Engine& e, double amount) {
    if (!std::isfinite(amount)) {
        e.FailWithMessage(UnsolvableMessage);
        return false;
    }
    e.StateTable[e.CurrentState].ProcessResult = amount;
    return true;
}

// Enthalpy per unit of humidity ratio that water at temperature waterTemperature (F) brings in,
// for a final humidity ratio w.
double VapourEnthalpyPerHumRatio(double waterTemperature, double w) {
    return SaturatedVapourEnthalpy(FahrenheitToKelvin(waterTemperature)) /
           (w + WaterToAirMassRatio);
}

}  // namespace

std::optional<double> MixAirStreams(Engine& e, double dryBulb1, double wetBulb1, double cfm1,
                                    double /*spare1*/, double dryBulb2, double relHumidity2,
                                    double cfm2, double /*spare2*/) {
    double rh1 = 0, w1 = 0, h1 = 0;
    if (!Solve(e, dryBulb1, wetBulb1, 0, rh1, w1, h1, 2)) return std::nullopt;
    const double m1 = cfm1 / e.SolveResults[9];
    const double t1 = e.SolveResults[1];
    w1 = e.SolveResults[6];

    double rh2 = relHumidity2, w2 = 0, h2 = 0;
    if (!Solve(e, dryBulb2, 0, 0, rh2, w2, h2, 1)) return std::nullopt;
    const double m2 = cfm2 / e.SolveResults[9];
    const double t2 = e.SolveResults[1];
    w2 = e.SolveResults[6];

    // Flows that cancel have no mixture. One part in a million: two solves of one state (from
    // different pairs) differ by less than that in specific volume.
    const double m = m1 + m2;
    if (!std::isfinite(m) || std::fabs(m) <= 1e-6 * (std::fabs(m1) + std::fabs(m2))) {
        e.FailWithMessage(ZeroMixedFlowMessage);
        return std::nullopt;
    }
    // Molar enthalpies averaged with dry-air mass weights.
    const double h = (m1 * h1 + m2 * h2) / m;
    const double w = (m1 * w1 + m2 * w2) / m;
    const double t0 = t1 + m2 * (t2 - t1) / m;

    e.StateTable[e.CurrentState].Cfm = cfm1 + cfm2;
    if (!SolveOutgoing(e, t0, w, h)) return std::nullopt;
    return e.SolveResults[2];
}

std::optional<double> AddHeat(Engine& e, double dryBulb, double relHumidity, double dryAirFlow,
                              double /*spare*/, double heat) {
    double rh = relHumidity, w = 0, h = 0;
    if (!Solve(e, dryBulb, 0, 0, rh, w, h, 1)) return std::nullopt;
    // The added BTU per lb dry air, as J per mole of mixture.
    const double xa = MoleFracFromHumRatio(w);
    const double heated =
        h + (heat / (dryAirFlow * 60)) * JoulesPerGramPerBtuPerLb * xa * MolarMassAir;
    if (!SolveOutgoing(e, dryBulb, w, heated)) return std::nullopt;
    return e.SolveResults[1];
}

std::optional<double> AddWaterToAir(Engine& e, double dryBulb, double wetBulb, double dryAirFlow,
                                    double water, double waterTemperature) {
    double rh = 0, w1 = 0, h1 = 0;
    if (!Solve(e, dryBulb, wetBulb, 0, rh, w1, h1, 2)) return std::nullopt;
    const double w = water / (60 * dryAirFlow) + w1;
    const double h = h1 + VapourEnthalpyPerHumRatio(waterTemperature, w) * (w - w1);
    if (!SolveOutgoing(e, dryBulb, w, h)) return std::nullopt;
    return e.SolveResults[1];
}

std::optional<double> HumidifyToDewPoint(Engine& e, double dryBulb, double wetBulb,
                                         double targetDewPoint, double waterTemperature,
                                         double /*spare*/, double dryAirFlow) {
    double rh = 0, w1 = 0, h1 = 0;
    if (!Solve(e, dryBulb, wetBulb, 0, rh, w1, h1, 2)) return std::nullopt;
    // As in the dew-point solves: the vapour fraction without the enhancement factor.
    const double xa =
        1 - SaturationPressure(FahrenheitToKelvin(targetDewPoint)) / e.BarometricPressure;
    const double w = HumRatioFromMoleFrac(xa);
    const double h = h1 + VapourEnthalpyPerHumRatio(waterTemperature, w) * (w - w1);
    if (!SolveOutgoing(e, dryBulb, w, h)) return std::nullopt;
    if (!StoreProcessResult(e, dryAirFlow * 60 * (w - w1))) return std::nullopt;
    return e.SolveResults[1];
}

std::optional<double> HumidifyToWetBulb(Engine& e, double dryBulb, double wetBulb,
                                        double targetWetBulb, double waterTemperature,
                                        double /*spare*/, double dryAirFlow) {
    double rh = 0, w1 = 0, h1 = 0;
    if (!Solve(e, dryBulb, wetBulb, 0, rh, w1, h1, 2)) return std::nullopt;

    const double P = e.BarometricPressure;
    const double hw = SaturatedVapourEnthalpy(FahrenheitToKelvin(waterTemperature));
    const double tStar = FahrenheitToKelvin(targetWetBulb);
    const double hfStar = CondensedWaterEnthalpy(tStar);
    const SaturationState sat = SaturationAt(P, tStar);
    const double hsStar = MoistAirEnthalpy(
        tStar, MoistAirMolarVolume(P, tStar, sat.xas, sat.coefficients), sat.xas, sat.coefficients);
    const double wsStar = sat.Ws;

    // F(W) = W - N(W) / Dn(W) with k(W) = (W + r) / h_w; both N and Dn are linear in W, so
    // F'(W) = 1 - (N' Dn - N Dn') / Dn^2 with N' = A / h_w and Dn' = -h_f* / h_w.
    const double a = hsStar - wsStar * hfStar - h1;
    const auto numerator = [&](double w) { return (w + WaterToAirMassRatio) / hw * a + w1; };
    const auto denominator = [&](double w) { return 1 - (w + WaterToAirMassRatio) / hw * hfStar; };
    const auto residual = [&](double w) { return w - numerator(w) / denominator(w); };
    const auto slope = [&](double w) {
        const double dn = denominator(w);
        return 1 - (a / hw * dn + numerator(w) * hfStar / hw) / (dn * dn);
    };

    double w = w1;
    double f = residual(w);
    for (int n = 1; std::fabs(f) > 1e-08 && n < 25; ++n) {
        const double next = w - f / slope(w);
        if (!std::isfinite(next)) break;  // keep the last usable W
        w = next;
        f = residual(w);
    }

    const double h = h1 + (hw / (w + WaterToAirMassRatio)) * (w - w1);
    if (!SolveOutgoing(e, dryBulb, w, h)) return std::nullopt;
    if (!StoreProcessResult(e, dryAirFlow * 60 * (w - w1))) return std::nullopt;
    return e.SolveResults[3];
}

std::optional<double> HeatToDryBulb(Engine& e, double dryBulb, double relHumidity,
                                    double targetDryBulb, double dryAirFlow) {
    if (!SolveValues(e, dryBulb, 0, 0, relHumidity, 0, 0, 1)) return std::nullopt;
    const double e1 = e.SolveResults[10];
    const double w1 = e.SolveResults[6];
    if (!SolveValues(e, targetDryBulb, 0, 0, 0, w1, 0, 9)) return std::nullopt;
    const double e2 = e.SolveResults[10];
    const double q = (e2 - e1) * dryAirFlow * 60;
    if (!StoreProcessResult(e, q)) return std::nullopt;
    return q;
}

}  // namespace kaldrix::engine
