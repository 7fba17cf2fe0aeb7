// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include "engine/messages.h"
#include "engine/moist_air.h"

namespace kaldrix::engine {

// The air processes. Each solves the incoming state, computes the outgoing enthalpy and humidity
// ratio from the balances of dry air, water and energy, and solves the outgoing state.
// Temperatures in F, relative humidity in %, air flows in CFM, dry-air flows in lb/min, heat in
// BTU/h, water in lb/h. No process refuses a target that the formulas can reach: targets below
// the incoming state give negative amounts.

// What a process did: the outgoing state, or the message of why there is none (Unsolvable when
// a state along the way has no solution or an amount overflows, NegativeMixedFlow when a flow of
// a mixing is negative, ZeroMixedFlow when its flows cancel).
struct ProcessOutcome {
    std::optional<MoistAirState> State;  // the outgoing state
    MessageId Message = MessageId::None;
    double Value = 0;   // the operation's own result (see each operation)
    double Amount = 0;  // the water (lb/h) or heat (BTU/h) added, where the operation has one
};

// ---- Stateless, on values at the given conditions ----

// Adiabatic mixing of stream 1 (dry bulb, wet bulb) with stream 2 (dry bulb, RH); the streams
// weigh their CFM over their flow volume (FlowSpecVolume), and neither may be negative. Value:
// the wet bulb of the mixture.
ProcessOutcome MixAirStreams(const Conditions& c, double dryBulb1, double wetBulb1, double cfm1,
                             double dryBulb2, double relHumidity2, double cfm2);
// Heat at constant humidity ratio. Value: the dry bulb after heating.
ProcessOutcome AddHeat(const Conditions& c, double dryBulb, double relHumidity, double dryAirFlow,
                       double heat);
// Water (or steam) at the given temperature. Value: the dry bulb after the addition.
ProcessOutcome AddWaterToAir(const Conditions& c, double dryBulb, double wetBulb, double dryAirFlow,
                             double water, double waterTemperature);
// Water at the given temperature up to a target dew point. Value: the dry bulb after
// humidifying; Amount: the water added, lb/h.
ProcessOutcome HumidifyToDewPoint(const Conditions& c, double dryBulb, double wetBulb,
                                  double targetDewPoint, double waterTemperature,
                                  double dryAirFlow);
// Water at the given temperature up to a target wet bulb. Value: the dew point after
// humidifying; Amount: the water added, lb/h.
ProcessOutcome HumidifyToWetBulb(const Conditions& c, double dryBulb, double wetBulb,
                                 double targetWetBulb, double waterTemperature, double dryAirFlow);
// Heating or cooling at constant humidity ratio to a target dry bulb. Value and Amount: the heat
// added, BTU/h (negative for cooling).
ProcessOutcome HeatToDryBulb(const Conditions& c, double dryBulb, double relHumidity,
                             double targetDryBulb, double dryAirFlow);

}  // namespace kaldrix::engine
