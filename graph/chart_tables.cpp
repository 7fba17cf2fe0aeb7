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

// The zero-moisture ends of the wet-bulb lines of the standard chart, -40 to 105 F by 5.
constexpr std::array<double, 30> WbZeroDryBulbs{{
    -39.6105, -34.4691, -29.2816, -24.0347, -18.7117, -13.2918, -7.7493,  -2.0526,
    3.837,    9.9666,   16.3932,  23.1853,  30.4253,  38.2114,  46.6601,  53.9707,
    63.0329,  72.8419,  83.5114,  95.1678,  107.952,  122.0196, 137.5418, 154.706,
    173.7164, 194.7934, 218.1742, 244.111,  272.8708, 304.7348,
}};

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
    return WbZeroDryBulbs[*offset / WbZeroStep];
}

}  // namespace kaldrix::graph
