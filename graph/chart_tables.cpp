// SPDX-License-Identifier: GPL-3.0-or-later
#include "graph/chart_tables.h"

#include <cmath>
#include <limits>

#include "engine/moist_air.h"
#include "engine/rounding.h"

namespace kaldrix::graph {

namespace {

constexpr double NoValue = std::numeric_limits<double>::quiet_NaN();

// The state at dryBulb and relHumidity at the chart's pressure, from the engine's stateless
// core: no window's states, solve count or pressure are read or touched. Nothing when the pair
// has no state.
std::optional<engine::MoistAirState> SolveAtChartPressure(double dryBulb, double relHumidity) {
    return engine::SolveMoistAir(engine::PairInput::DbRh(dryBulb, relHumidity), ChartPressure)
        .State;
}

// A whole-number index inside first..last, or nothing (also for NaN and infinities).
std::optional<int> TableIndex(double value, int first, int last) {
    if (!(value >= first && value <= last) || value != std::floor(value)) return std::nullopt;
    return static_cast<int>(value) - first;
}

// The wet bulb of nearly dry air at dryBulb holding humRatio, at the chart's pressure.
std::optional<double> WetBulbOfDryAir(double dryBulb, double humRatio) {
    const auto state =
        engine::SolveMoistAir(engine::PairInput::DbHumRatio(dryBulb, humRatio), ChartPressure)
            .State;
    if (!state) return std::nullopt;
    return state->WetBulb;
}

// The dry bulb at which air holding humRatio has the wet bulb: bisection between the wet bulb
// (where such dry air's wet bulb is below it) and 360 F (nearly dry air there has a wet bulb of
// about 110 F, above the table's hottest). Nothing when the wet bulb is not reached.
std::optional<double> DryBulbOfWetBulb(double wetBulb, double humRatio) {
    double cool = wetBulb;
    double hot = 360;
    const auto hottest = WetBulbOfDryAir(hot, humRatio);
    if (!hottest || *hottest < wetBulb) return std::nullopt;
    for (int i = 0; i < 48; ++i) {
        const double middle = (cool + hot) / 2;
        const auto wb = WetBulbOfDryAir(middle, humRatio);
        if (wb && *wb < wetBulb) {
            cool = middle;
        } else {
            hot = middle;
        }
    }
    return (cool + hot) / 2;
}

// The dry bulb at which the line of constant wet bulb reaches zero moisture, on the wet-bulb
// balance the solver uses (adiabatic saturation per lb of dry air; ASHRAE Handbook
// Fundamentals, ch. 1): extrapolated to zero from two nearly dry airs, since the solver finds no
// wet bulb of perfectly dry air. To 4 places.
double ZeroMoistureDryBulb(double wetBulb) {
    constexpr double Dry = 1e-6;  // lb/lb: along the wet-bulb line the dry bulb is linear in it
    const auto a = DryBulbOfWetBulb(wetBulb, Dry);
    const auto b = DryBulbOfWetBulb(wetBulb, 2 * Dry);
    if (!a || !b) return NoValue;
    return engine::RoundTo(2 * *a - *b, 4);
}

}  // namespace

ChartTables::ChartTables() {
    for (int t = DbGrainsFirst; t <= DbGrainsLast; ++t) {
        for (int k = 1; k <= 10; ++k) {
            const auto state = SolveAtChartPressure(t, 10.0 * k);
            dbGrains_[t - DbGrainsFirst][k - 1] =
                state ? engine::RoundTo(state->Grains, 4) : NoValue;
        }
    }
    // Walk up the saturation curve from 5.0 F in tenths of a degree: each entry is the first
    // dew point whose saturated air shows (to the 0.1 grain the program shows) at least 10 k
    // grains.
    // Counting in tenths keeps the steps exact.
    int tenths = 50;
    dewByGrains_[0] = tenths / 10.0;
    for (int k = 1; k <= DewByGrainsLast; ++k) {
        for (;;) {
            const auto state = tenths <= DbGrainsLast * 10
                                   ? SolveAtChartPressure(tenths / 10.0, 100)
                                   : std::nullopt;
            if (!state) {
                dewByGrains_[k] = NoValue;
                break;
            }
            if (engine::RoundTo(state->Grains, 1) >= 10.0 * k) {
                dewByGrains_[k] = tenths / 10.0;
                break;
            }
            ++tenths;
        }
    }
    for (int i = 0; i < WbZeroCount; ++i)
        wbZeroDryBulb_[i] = ZeroMoistureDryBulb(WbZeroFirst + WbZeroStep * i);
}

const ChartTables& ChartTables::Standard() {
    static const ChartTables tables;
    return tables;
}

std::optional<double> ChartTables::DbGrains(double dryBulb, int k) const {
    const auto row = TableIndex(dryBulb, DbGrainsFirst, DbGrainsLast);
    if (!row || k < 1 || k > 10) return std::nullopt;
    const double value = dbGrains_[*row][k - 1];
    if (std::isnan(value)) return std::nullopt;
    return value;
}

std::optional<double> ChartTables::DewByGrains(double k) const {
    const auto index = TableIndex(k, 0, DewByGrainsLast);
    if (!index) return std::nullopt;
    const double value = dewByGrains_[*index];
    if (std::isnan(value)) return std::nullopt;
    return value;
}

std::optional<double> ChartTables::WbZeroDryBulb(double wetBulb) const {
    const auto offset = TableIndex(wetBulb, WbZeroFirst, WbZeroLast);
    if (!offset || *offset % WbZeroStep != 0) return std::nullopt;
    const double value = wbZeroDryBulb_[*offset / WbZeroStep];
    if (std::isnan(value)) return std::nullopt;
    return value;
}

}  // namespace kaldrix::graph
