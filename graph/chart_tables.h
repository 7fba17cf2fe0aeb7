// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The three tables the psychrometric chart draws its curves from, all at standard sea-level
// pressure (101325 Pa).

#include <array>
#include <optional>

namespace kaldrix::graph {

// The pressure the chart's curves are computed for; the chart draws at no other.
inline constexpr double ChartPressure = 101325.0;

class ChartTables {
  public:
    // Dry bulbs of DbGrains, whole degrees F.
    static constexpr int DbGrainsFirst = -50;
    static constexpr int DbGrainsLast = 190;
    // Entries 0 to DewByGrainsLast of DewByGrains, each 10 grains apart.
    static constexpr int DewByGrainsLast = 366;
    // Wet bulbs of WbZeroDryBulb, F, every 5 degrees.
    static constexpr int WbZeroFirst = -40;
    static constexpr int WbZeroLast = 105;
    static constexpr int WbZeroStep = 5;
    static constexpr int WbZeroCount = (WbZeroLast - WbZeroFirst) / WbZeroStep + 1;

    // The tables of the program, computed once on first use (about 7,000 solves by the engine's
    // stateless core, about 35 ms: no window's states, solve count or pressure are read or
    // written). Thread-safe.
    static const ChartTables& Standard();

    // Grains of moisture per lb of dry air of air at dryBulb (a whole degree F, -50 to 190)
    // and relative humidity 10 k % (k = 1 to 10; 10 is the saturation curve), to 4 places.
    // Nothing for an index outside the table.
    std::optional<double> DbGrains(double dryBulb, int k) const;

    // The dew point, F to 0.1, of air holding 10 k grains per lb of dry air (k = 0 to 366;
    // entry 0 is 5.0, where the table's walk up the saturation curve starts). Nothing outside.
    std::optional<double> DewByGrains(double k) const;

    // The dry bulb at which the line of constant wet bulb (a multiple of 5 F, -40 to 105)
    // reaches zero moisture, on the solver's own wet-bulb balance (so that the chart's wet-bulb
    // lines meet the states of that wet bulb), to 4 places. Nothing outside.
    std::optional<double> WbZeroDryBulb(double wetBulb) const;

  private:
    ChartTables();

    std::array<std::array<double, 10>, DbGrainsLast - DbGrainsFirst + 1> dbGrains_{};
    std::array<double, DewByGrainsLast + 1> dewByGrains_{};
    std::array<double, WbZeroCount> wbZeroDryBulb_{};
};

}  // namespace kaldrix::graph
