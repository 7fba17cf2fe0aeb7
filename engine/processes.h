#pragma once

#include <optional>
#include <string_view>

#include "engine/engine.h"

namespace kaldrix::engine {

// The air processes. Each solves the incoming state into the row of e.CurrentState, computes
// the outgoing enthalpy and humidity ratio and solves the outgoing state into the same row, so
// afterwards the row and SolveResults describe the result. Temperatures in F, relative humidity
// in %, air flows in CFM, dry-air flows in lb/min, heat in BTU/h, water in lb/h. The spare
// arguments are never read.
//
// They return the operation's value, or nullopt when a state along the way cannot be solved at
// this pressure or the mixed flow is zero: PairError is then 1 and the message has been shown
// through e.ShowMessage (the row holds what was solved before the failure). No process refuses a
// target that the formulas can reach: targets below the incoming state give negative amounts.

// Shown when the two flows of a mixing add up to zero.
inline constexpr std::string_view ZeroMixedFlowMessage = " Mixed air flow can not be zero. ";

// Adiabatic mixing of stream 1 (dry bulb, wet bulb) with stream 2 (dry bulb, RH); stores the
// summed CFM in the row. Returns the wet bulb of the mixture.
std::optional<double> MixAirStreams(Engine& e, double dryBulb1, double wetBulb1, double cfm1,
                                    double spare1, double dryBulb2, double relHumidity2,
                                    double cfm2, double spare2);

// Adds heat at constant humidity ratio. Returns the dry bulb after heating.
std::optional<double> AddHeat(Engine& e, double dryBulb, double relHumidity, double dryAirFlow,
                              double spare, double heat);

// Adds water (or steam) at the given temperature. Returns the dry bulb after the addition.
std::optional<double> AddWaterToAir(Engine& e, double dryBulb, double wetBulb, double dryAirFlow,
                                    double water, double waterTemperature);

// Adds water at the given temperature up to a target dew point. Returns the dry bulb after
// humidifying; ProcessResult of the row = water added, lb/h.
std::optional<double> HumidifyToDewPoint(Engine& e, double dryBulb, double wetBulb,
                                         double targetDewPoint, double waterTemperature,
                                         double spare, double dryAirFlow);

// Adds water at the given temperature up to a target wet bulb. Returns the dew point after
// humidifying; ProcessResult of the row = water added, lb/h.
std::optional<double> HumidifyToWetBulb(Engine& e, double dryBulb, double wetBulb,
                                        double targetWetBulb, double waterTemperature, double spare,
                                        double dryAirFlow);

// Heats or cools at constant humidity ratio to a target dry bulb. Returns the heat added,
// BTU/h (negative for cooling), also stored as ProcessResult of the row.
std::optional<double> HeatToDryBulb(Engine& e, double dryBulb, double relHumidity,
                                    double targetDryBulb, double dryAirFlow);

}  // namespace kaldrix::engine
