// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The arithmetic of the calculator's processes, apart from any window: load splits, sensible heat
// ratios, the room-load search cases, the load-matching flow, the system summary and the lines
// of the sensible-heat-ratio table. Every division that a degenerate input can bring to zero
// returns nothing instead of an infinity or NaN.

#include <QString>

#include <optional>

#include "calculator/field_text.h"
#include "engine/state_table.h"
#include "engine/units.h"

namespace kaldrix::calculator {

// Sensible heat per CFM and degree F, total heat per CFM and BTU/lb, the provisional room flow of
// the room-load probes and of the system load. Grains per pound and BTU/h per ton are the units
// module's (engine/units.h).
inline constexpr double SensibleHeatFactor = 1.1;
inline constexpr double TotalHeatFactor = 4.45;
using engine::BtuhPerTon;
using engine::GrainsPerPound;
inline constexpr double ProvisionalCfm = 1000.0;
inline constexpr double KwToBtuh = 3414.368;

// Latent load (BTU/h) of w lb/h of water condensed between the dry bulbs t1 and t2 (F): the
// saturated-vapour enthalpy at the warmer minus the condensed-water enthalpy at the colder one.
double LatentLoadOfWater(double t1, double t2, double w);

// The water a process removes from the air (lb/h, from minus to: each flow's dry air in lb/h times
// its grains per lb over 7000) and its latent load (BTU/h, LatentLoadOfWater between the two dry
// bulbs): the moisture part of every load split, the processes' and the deltas'.
struct WaterLoad {
    double waterLbPerHour = 0;
    double latentBtuh = 0;
};
struct FlowMoisture {
    double dryLbPerHour = 0;
    double grains = 0;
    double dryBulb = 0;
};
WaterLoad WaterLoadOf(const FlowMoisture& from, const FlowMoisture& to);

// Room sensible heat ratio S / (S + L), rounded to 0.01; nothing when S + L is 0.
std::optional<double> RoomShrOf(double sensible, double latent);

// The load split of the process from state row `from` to state row `to` (from minus to).
struct LoadSplit {
    double totalTons = 0;
    double waterLbPerHour = 0;
    double latentTons = 0;
    double sensibleTons = 0;
};
LoadSplit SplitOfProcess(const engine::StateRow& from, const engine::StateRow& to,
                         double fromDryBulb, double toDryBulb);

// The sensible heat ratio of a split rounded to 0.01; nothing when the total is 0 (a trial point
// equal to its reference has no ratio, and no comparison with it holds).
std::optional<double> TrialShrOf(const LoadSplit& split);

// Ratios compare as rounded numbers; a missing ratio compares false with everything.
inline bool Above(std::optional<double> a, double b) {
    return a && *a > b;
}
inline bool Below(std::optional<double> a, double b) {
    return a && *a < b;
}
inline bool Equal(std::optional<double> a, double b) {
    return a && *a == b;
}

// The search cases of the room load, from the ratios at the two ends of the line at the low-limit
// dry bulb (100 % and 0.1 % relative humidity); later tests override earlier ones.
enum class SearchCase {
    None,                // no test holds (a ratio is missing): keep the scratch point
    HumiditySearch,      // 1
    DryBulbSearchAt20,   // 2
    Flag3,               // 3
    DryBulbSearchAt100,  // 4
    At100,               // 5
    At01,                // 6
};
SearchCase ChooseSearchCase(std::optional<double> shr100, std::optional<double> shr1,
                            double roomShr);

// The next trial of a bisection along one coordinate: the bound on the side of the last trial moves
// to it, and the next trial lies half the bracket (never less than 0.1) from that bound.
struct Bracket {
    double lo = 0;
    double hi = 0;
    // The trial was too high: hi = value, next = hi - step.
    double Lower(double value);
    // The trial was too low: lo = value, next = lo + step.
    double Raise(double value);
    double Step() const;
};

// Load-matching supply flow S / (1.1 (room dry bulb - supply dry bulb)); nothing when the two dry
// bulbs are equal.
std::optional<double> SupplyCfm(double sensible, double roomDryBulb, double supplyDryBulb);

// a / b when b is not 0 and the quotient is finite.
std::optional<double> Quotient(double a, double b);

// The coil summary of the system load.
struct SystemSummary {
    double totalTons = 0;     // T
    double sensibleTons = 0;  // St
    double latentTons = 0;    // Lt
    double roomShr = 0;       // the room's ratio, from the first room-load run
    double mixedCfm = 0;      // CFM of state 3
    double outdoorCfm = 0;    // CFM of state 2
};
// Shown in place of a figure whose divisor is 0.
inline const QString NoFigure = QStringLiteral("n/a");
// The first four lines; in SI the loads in kW and the flow per load in m3/h per kW.
QString SystemSummaryText(const SystemSummary& s,
                          engine::UnitSystem units = engine::UnitSystem::InchPound);
// The bypass-factor line and the load line appended at the end. BPF is rounded to 0.001. In SI
// the apparatus dew point in C (to 0.1) and the loads in W.
QString BypassText(double supplyDryBulb, double adpDryBulb, double mixedDryBulb,
                   const QString& adpDryBulbText, double coilSensible, double latentTons,
                   engine::UnitSystem units = engine::UnitSystem::InchPound);

// One line of the table of the room sensible-heat-ratio line.
QString RshrTableLine(const QString& dryBulb, const QString& relHumidity, const QString& cfm);

// Passes of the table walk from `start` up to `end` in steps of 0.1, both ends included, counted
// on integers so that no end is lost to rounding.
int TableWalkPasses(double start, double end);

}  // namespace kaldrix::calculator
