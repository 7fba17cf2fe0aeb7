// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/processes.h"

#include <cmath>

#include "engine/properties.h"
#include "engine/saturation.h"
#include "engine/units.h"
#include "engine/worksheet.h"

namespace kaldrix::engine {

namespace {

ProcessOutcome Failed(MessageId message) {
    return {std::nullopt, message, 0, 0};
}

ProcessOutcome Done(const MoistAirState& state, double value, double amount = 0) {
    return {state, MessageId::None, value, amount};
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

// The processes once for both ways of solving. Steps has Solve(PairInput), which gives the state
// of a pair or nothing, and MixedCfm(cfm), told the summed flow of a mixing before its mixture
// is solved.

// The outgoing state from enthalpy and humidity ratio, the old dry bulb as the start.
template <class Steps>
std::optional<MoistAirState> SolveOutgoing(Steps& steps, double startDryBulb, double humRatio,
                                           double enthalpy) {
    if (!std::isfinite(humRatio) || !std::isfinite(enthalpy)) return std::nullopt;
    return steps.Solve(PairInput::MolarEnthalpyHumRatio(enthalpy, humRatio, startDryBulb));
}

// An amount too large for a double (from an absurd flow) is a failure, not a value.
ProcessOutcome WithAmount(const MoistAirState& state, double value, double amount) {
    if (!std::isfinite(amount)) return Failed(MessageId::Unsolvable);
    return Done(state, value, amount);
}

template <class Steps>
ProcessOutcome Mix(const Conditions& c, Steps& steps, double dryBulb1, double wetBulb1, double cfm1,
                   double dryBulb2, double relHumidity2, double cfm2) {
    // A negative flow would put the mixture beyond both streams (an extrapolation, not a
    // mixture), and flows that sum below zero have no mixture at all.
    if (cfm1 < 0 || cfm2 < 0) return Failed(MessageId::NegativeMixedFlow);
    const auto s1 = steps.Solve(PairInput::DbWb(dryBulb1, wetBulb1));
    if (!s1) return Failed(MessageId::Unsolvable);
    const double m1 = cfm1 / FlowSpecVolume(*s1, c.LocalCfm);
    const auto s2 = steps.Solve(PairInput::DbRh(dryBulb2, relHumidity2));
    if (!s2) return Failed(MessageId::Unsolvable);
    const double m2 = cfm2 / FlowSpecVolume(*s2, c.LocalCfm);
    const double t1 = s1->DryBulb, w1 = s1->HumRatio, h1 = s1->MolarEnthalpy;
    const double t2 = s2->DryBulb, w2 = s2->HumRatio, h2 = s2->MolarEnthalpy;

    // Flows that cancel have no mixture. One part in a million: two solves of one state (from
    // different pairs) differ by less than that in specific volume.
    const double m = m1 + m2;
    if (!std::isfinite(m) || std::fabs(m) <= 1e-6 * (std::fabs(m1) + std::fabs(m2))) {
        return Failed(MessageId::ZeroMixedFlow);
    }
    // Dry air, water and enthalpy are conserved per lb of dry air: the enthalpies per lb dry
    // air averaged with dry-air mass weights, then per mole of the mixture.
    const double w = (m1 * w1 + m2 * w2) / m;
    const double h = PerMoleOfMixture((m1 * PerDryAir(h1, w1) + m2 * PerDryAir(h2, w2)) / m, w);
    const double t0 = t1 + m2 * (t2 - t1) / m;

    steps.MixedCfm(cfm1 + cfm2);
    const auto mixed = SolveOutgoing(steps, t0, w, h);
    if (!mixed) return Failed(MessageId::Unsolvable);
    return Done(*mixed, mixed->WetBulb);
}

template <class Steps>
ProcessOutcome Heat(Steps& steps, double dryBulb, double relHumidity, double dryAirFlow,
                    double heat) {
    const auto in = steps.Solve(PairInput::DbRh(dryBulb, relHumidity));
    if (!in) return Failed(MessageId::Unsolvable);
    // The added BTU per lb dry air, as J per mole of mixture.
    const double w = in->HumRatio;
    const double xa = MoleFracFromHumRatio(w);
    const double heated = in->MolarEnthalpy + (heat / (dryAirFlow * MinutesPerHour)) *
                                                  JoulesPerGramPerBtuPerLb * xa * MolarMassAir;
    const auto out = SolveOutgoing(steps, dryBulb, w, heated);
    if (!out) return Failed(MessageId::Unsolvable);
    return Done(*out, out->DryBulb);
}

template <class Steps>
ProcessOutcome Water(const Conditions& c, Steps& steps, double dryBulb, double wetBulb,
                     double dryAirFlow, double water, double waterTemperature) {
    const auto in = steps.Solve(PairInput::DbWb(dryBulb, wetBulb));
    if (!in) return Failed(MessageId::Unsolvable);
    const double w1 = in->HumRatio;
    const double w = water / (MinutesPerHour * dryAirFlow) + w1;
    const double h = EnthalpyAfterWater(in->MolarEnthalpy, w1, w,
                                        AddedWaterEnthalpy(c.Pressure, waterTemperature));
    const auto out = SolveOutgoing(steps, dryBulb, w, h);
    if (!out) return Failed(MessageId::Unsolvable);
    return Done(*out, out->DryBulb);
}

template <class Steps>
ProcessOutcome ToDewPoint(const Conditions& c, Steps& steps, double dryBulb, double wetBulb,
                          double targetDewPoint, double waterTemperature, double dryAirFlow) {
    const auto in = steps.Solve(PairInput::DbWb(dryBulb, wetBulb));
    if (!in) return Failed(MessageId::Unsolvable);
    const double w1 = in->HumRatio;
    // Saturated at the target dew point, with the enhancement factor, as a solved dew point is.
    const double P = c.Pressure;
    const double w = SaturationHumRatio(P, FahrenheitToKelvin(targetDewPoint));
    const double h =
        EnthalpyAfterWater(in->MolarEnthalpy, w1, w, AddedWaterEnthalpy(P, waterTemperature));
    const auto out = SolveOutgoing(steps, dryBulb, w, h);
    if (!out) return Failed(MessageId::Unsolvable);
    return WithAmount(*out, out->DryBulb, dryAirFlow * MinutesPerHour * (w - w1));
}

template <class Steps>
ProcessOutcome ToWetBulb(const Conditions& c, Steps& steps, double dryBulb, double wetBulb,
                         double targetWetBulb, double waterTemperature, double dryAirFlow) {
    const auto in = steps.Solve(PairInput::DbWb(dryBulb, wetBulb));
    if (!in) return Failed(MessageId::Unsolvable);
    const double w1 = in->HumRatio, h1 = in->MolarEnthalpy;

    const double P = c.Pressure;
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
    if (!(std::fabs(f) <= 1e-08)) return Failed(MessageId::Unsolvable);

    const double h = EnthalpyAfterWater(h1, w1, w, hw);
    const auto out = SolveOutgoing(steps, dryBulb, w, h);
    if (!out) return Failed(MessageId::Unsolvable);
    // The wet bulb of the state just solved is the target, to what the fields show and better.
    if (!(std::fabs(out->WetBulb - targetWetBulb) <= 0.01)) return Failed(MessageId::Unsolvable);
    return WithAmount(*out, out->DewPoint, dryAirFlow * MinutesPerHour * (w - w1));
}

template <class Steps>
ProcessOutcome ToDryBulb(Steps& steps, double dryBulb, double relHumidity, double targetDryBulb,
                         double dryAirFlow) {
    const auto in = steps.Solve(PairInput::DbRh(dryBulb, relHumidity));
    if (!in) return Failed(MessageId::Unsolvable);
    const auto out = steps.Solve(PairInput::DbHumRatio(targetDryBulb, in->HumRatio));
    if (!out) return Failed(MessageId::Unsolvable);
    const double q = (out->Enthalpy - in->Enthalpy) * dryAirFlow * MinutesPerHour;
    return WithAmount(*out, q, q);
}

// Solves on values only.
struct ValueSteps {
    double pressure;

    std::optional<MoistAirState> Solve(const PairInput& input) const {
        return SolveMoistAir(input, pressure).State;
    }
    void MixedCfm(double /*cfm*/) const {}
};

// Solves into the worksheet row of e.CurrentState.
struct WorksheetSteps {
    Worksheet& e;

    std::optional<MoistAirState> Solve(const PairInput& input) const {
        std::optional<MoistAirState> solved = SolveMoistAir(input, e.BarometricPressure).State;
        if (solved && !StoreSolvedState(e, *solved)) solved.reset();
        return solved;
    }
    void MixedCfm(double cfm) const { e.StateTable[e.CurrentState].Cfm = cfm; }
};

Conditions WorksheetConditions(const Worksheet& e) {
    return {e.BarometricPressure, e.LocalCfmMode != 0};
}

// Runs a process on the worksheet: a CurrentState outside the table fails at once; a failure
// sets PairError and PendingMessage; storesAmount: the amount goes into the row's ProcessResult.
template <class Run>
ProcessOutcome OnWorksheet(Worksheet& e, bool storesAmount, Run&& run) {
    if (e.CurrentState < 0 || e.CurrentState >= StateCount) {
        e.PairError = 1;
        return Failed(MessageId::None);
    }
    WorksheetSteps steps{e};
    const ProcessOutcome outcome = run(WorksheetConditions(e), steps);
    if (!outcome.State) {
        e.Fail(outcome.Message);
    } else if (storesAmount) {
        e.StateTable[e.CurrentState].ProcessResult = outcome.Amount;
    }
    return outcome;
}

}  // namespace

ProcessOutcome MixAirStreams(const Conditions& c, double dryBulb1, double wetBulb1, double cfm1,
                             double dryBulb2, double relHumidity2, double cfm2) {
    ValueSteps steps{c.Pressure};
    return Mix(c, steps, dryBulb1, wetBulb1, cfm1, dryBulb2, relHumidity2, cfm2);
}

ProcessOutcome AddHeat(const Conditions& c, double dryBulb, double relHumidity, double dryAirFlow,
                       double heat) {
    ValueSteps steps{c.Pressure};
    return Heat(steps, dryBulb, relHumidity, dryAirFlow, heat);
}

ProcessOutcome AddWaterToAir(const Conditions& c, double dryBulb, double wetBulb, double dryAirFlow,
                             double water, double waterTemperature) {
    ValueSteps steps{c.Pressure};
    return Water(c, steps, dryBulb, wetBulb, dryAirFlow, water, waterTemperature);
}

ProcessOutcome HumidifyToDewPoint(const Conditions& c, double dryBulb, double wetBulb,
                                  double targetDewPoint, double waterTemperature,
                                  double dryAirFlow) {
    ValueSteps steps{c.Pressure};
    return ToDewPoint(c, steps, dryBulb, wetBulb, targetDewPoint, waterTemperature, dryAirFlow);
}

ProcessOutcome HumidifyToWetBulb(const Conditions& c, double dryBulb, double wetBulb,
                                 double targetWetBulb, double waterTemperature, double dryAirFlow) {
    ValueSteps steps{c.Pressure};
    return ToWetBulb(c, steps, dryBulb, wetBulb, targetWetBulb, waterTemperature, dryAirFlow);
}

ProcessOutcome HeatToDryBulb(const Conditions& c, double dryBulb, double relHumidity,
                             double targetDryBulb, double dryAirFlow) {
    ValueSteps steps{c.Pressure};
    return ToDryBulb(steps, dryBulb, relHumidity, targetDryBulb, dryAirFlow);
}

ProcessOutcome MixAirStreams(Worksheet& e, double dryBulb1, double wetBulb1, double cfm1,
                             double dryBulb2, double relHumidity2, double cfm2) {
    return OnWorksheet(e, false, [&](const Conditions& c, WorksheetSteps& steps) {
        return Mix(c, steps, dryBulb1, wetBulb1, cfm1, dryBulb2, relHumidity2, cfm2);
    });
}

ProcessOutcome AddHeat(Worksheet& e, double dryBulb, double relHumidity, double dryAirFlow,
                       double heat) {
    return OnWorksheet(e, false, [&](const Conditions&, WorksheetSteps& steps) {
        return Heat(steps, dryBulb, relHumidity, dryAirFlow, heat);
    });
}

ProcessOutcome AddWaterToAir(Worksheet& e, double dryBulb, double wetBulb, double dryAirFlow,
                             double water, double waterTemperature) {
    return OnWorksheet(e, false, [&](const Conditions& c, WorksheetSteps& steps) {
        return Water(c, steps, dryBulb, wetBulb, dryAirFlow, water, waterTemperature);
    });
}

ProcessOutcome HumidifyToDewPoint(Worksheet& e, double dryBulb, double wetBulb,
                                  double targetDewPoint, double waterTemperature,
                                  double dryAirFlow) {
    return OnWorksheet(e, true, [&](const Conditions& c, WorksheetSteps& steps) {
        return ToDewPoint(c, steps, dryBulb, wetBulb, targetDewPoint, waterTemperature, dryAirFlow);
    });
}

ProcessOutcome HumidifyToWetBulb(Worksheet& e, double dryBulb, double wetBulb, double targetWetBulb,
                                 double waterTemperature, double dryAirFlow) {
    return OnWorksheet(e, true, [&](const Conditions& c, WorksheetSteps& steps) {
        return ToWetBulb(c, steps, dryBulb, wetBulb, targetWetBulb, waterTemperature, dryAirFlow);
    });
}

ProcessOutcome HeatToDryBulb(Worksheet& e, double dryBulb, double relHumidity, double targetDryBulb,
                             double dryAirFlow) {
    return OnWorksheet(e, true, [&](const Conditions&, WorksheetSteps& steps) {
        return ToDryBulb(steps, dryBulb, relHumidity, targetDryBulb, dryAirFlow);
    });
}

}  // namespace kaldrix::engine
