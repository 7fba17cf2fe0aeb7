#include "engine/processes.h"

#include <cmath>

#include "engine/properties.h"
#include "engine/saturation.h"
#include "engine/solver.h"
#include "engine/units.h"
#include "engine/validators.h"

namespace kaldrix::engine {

namespace {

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

// The enthalpy (J per mole of water) of water added at waterTemperature (F), on the moist-air
// enthalpy's own reference: liquid below the boiling point at the barometric pressure (ice at or
// below 32 F), saturated vapour (steam) at or above it.
double AddedWaterEnthalpy(double P, double waterTemperature) {
    const double T = FahrenheitToKelvin(waterTemperature);
    return SaturationPressure(T) < P ? CondensedWaterEnthalpy(T) : SaturatedVapourEnthalpy(T);
}

// Molar enthalpy (per mole of the mixture of humidity ratio w) per gram of dry air, and back.
double PerDryAir(double h, double w) {
    return h / (MoleFracFromHumRatio(w) * MolarMassAir);
}
double PerMoleOfMixture(double e, double w) {
    return e * MoleFracFromHumRatio(w) * MolarMassAir;
}

// The molar enthalpy of moist air of humidity ratio w that took up w - w1 of water of molar
// enthalpy hw from air of molar enthalpy h1 and humidity ratio w1. The balance holds per lb of
// dry air, e = e1 + (w - w1) hw / M_w; the incoming enthalpy is per mole of the incoming mixture,
// the result per mole of the outgoing one.
double EnthalpyAfterWater(double h1, double w1, double w, double hw) {
    return PerMoleOfMixture(PerDryAir(h1, w1) + (w - w1) * hw / MolarMassWater, w);
}

// The wet bulb of the row just solved is the target, to what the fields show and better.
bool ReachedWetBulb(const Engine& e, double target) {
    return std::fabs(e.SolveResults[2] - target) <= 0.01;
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
    // Dry air, water and enthalpy are conserved per lb of dry air: the enthalpies per lb dry
    // air averaged with dry-air mass weights, then per mole of the mixture.
    const double w = (m1 * w1 + m2 * w2) / m;
    const double h = PerMoleOfMixture((m1 * PerDryAir(h1, w1) + m2 * PerDryAir(h2, w2)) / m, w);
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
    const double h =
        EnthalpyAfterWater(h1, w1, w, AddedWaterEnthalpy(e.BarometricPressure, waterTemperature));
    if (!SolveOutgoing(e, dryBulb, w, h)) return std::nullopt;
    return e.SolveResults[1];
}

std::optional<double> HumidifyToDewPoint(Engine& e, double dryBulb, double wetBulb,
                                         double targetDewPoint, double waterTemperature,
                                         double /*spare*/, double dryAirFlow) {
    double rh = 0, w1 = 0, h1 = 0;
    if (!Solve(e, dryBulb, wetBulb, 0, rh, w1, h1, 2)) return std::nullopt;
    // Saturated at the target dew point, with the enhancement factor, as a solved dew point is.
    const double P = e.BarometricPressure;
    const double w = SaturationHumRatio(P, FahrenheitToKelvin(targetDewPoint));
    const double h = EnthalpyAfterWater(h1, w1, w, AddedWaterEnthalpy(P, waterTemperature));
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
    const double hw = AddedWaterEnthalpy(P, waterTemperature);
    const double tStar = FahrenheitToKelvin(targetWetBulb);
    const double hfStar = CondensedWaterEnthalpy(tStar);
    const SaturationState sat = SaturationAt(P, tStar);
    const double hsStar = MoistAirEnthalpy(
        tStar, MoistAirMolarVolume(P, tStar, sat.xas, sat.coefficients), sat.xas, sat.coefficients);

    // Per lb of dry air (J/g): the air takes up W - W1 of water of enthalpy e_w, e = e1 +
    // (W - W1) e_w, and leaves with the target wet bulb, e + (W_s* - W) e_f* = e_s*. The balance
    // B(W) = e1 + (W - W1) e_w + (W_s* - W) e_f* - e_s* is linear in W; Newton's method on it,
    // with the residual F = B / L* in humidity ratio (L* the latent heat at the target), stops
    // at once where the target is the incoming wet bulb (F vanishes at W = W1, whatever the
    // water), and never converges where water at the wet bulb's own enthalpy cannot move it.
    const double ew = hw / MolarMassWater;
    const double efStar = hfStar / MolarMassWater;
    const double esStar = hsStar / (sat.xas * MolarMassAir);
    const double latent = SaturatedVapourEnthalpy(tStar) / MolarMassWater - efStar;
    const double e1 = PerDryAir(h1, w1);
    const auto balance = [&](double w) {
        return e1 + (w - w1) * ew + (sat.Ws - w) * efStar - esStar;
    };

    double w = w1;
    double f = balance(w) / latent;
    for (int n = 1; std::fabs(f) > 1e-08 && n < 25; ++n) {
        w = w - balance(w) / (ew - efStar);
        f = balance(w) / latent;
    }
    if (!(std::fabs(f) <= 1e-08)) {
        e.FailWithMessage(UnsolvableMessage);
        return std::nullopt;
    }

    const double h = EnthalpyAfterWater(h1, w1, w, hw);
    if (!SolveOutgoing(e, dryBulb, w, h)) return std::nullopt;
    if (!ReachedWetBulb(e, targetWetBulb)) {
        e.FailWithMessage(UnsolvableMessage);
        return std::nullopt;
    }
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
