// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The curves the psychrometric chart draws, at one barometric pressure: the grains of air at
// whole dry bulbs and every tenth of relative humidity, and on demand the lines of constant wet
// bulb, enthalpy and specific volume and the dew point of any moisture.
// All of it is solved by the engine's stateless core, so every curve is the engine's own at
// that pressure; no window's states, solve count or pressure are read or written.

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace kaldrix::graph {

// A point of a chart curve: dry bulb F, grains of moisture per lb of dry air.
struct CurvePoint {
    double dryBulb = 0;
    double grains = 0;
};

class ChartTables {
  public:
    // Dry bulbs of DbGrains, whole degrees F: every dew point a solved state can have (the
    // formulation holds from -148 F) 10 degrees lower, up to 10 degrees above the hottest state
    // the grid takes (190 F). Entries the engine has no state for (below -148 F, above the
    // boiling point at low pressures) are empty.
    static constexpr int DbGrainsFirst = -160;
    static constexpr int DbGrainsLast = 200;
    // Computes the table at a barometric pressure in Pa (3,610 solves, about 11 ms).
    explicit ChartTables(double pressure);

    // The tables at a pressure, computed on first use and kept for the last few pressures
    // asked for. Thread-safe.
    static std::shared_ptr<const ChartTables> At(double pressure);

    double Pressure() const { return pressure_; }
    // The hottest whole dry bulb with saturated air (below the boiling point at low pressures).
    int HottestSaturated() const { return hottest_; }

    // Grains of moisture per lb of dry air of air at dryBulb (a whole degree F in the table's
    // range) and relative humidity 10 k % (k = 1 to 10; 10 is the saturation curve), to 4
    // places. Nothing for an index outside the table or an entry without a state.
    std::optional<double> DbGrains(double dryBulb, int k) const;

    // The saturation grains at any dry bulb (the table's at a whole degree), and the grains at
    // a dry bulb and relative humidity, solved.
    std::optional<double> SaturationGrains(double dryBulb) const;
    std::optional<double> Grains(double dryBulb, double relHumidity) const;

    // The dew point, F, of air holding grains: where the saturation curve reaches them.
    // Nothing for no moisture or more than saturated air holds at the table's hottest.
    std::optional<double> DewPoint(double grains) const;

    // The line of constant wet bulb (F, in the table's range), on the solver's own wet-bulb
    // balance: from saturation at the wet bulb, in rising dry bulbs, to zero moisture or to the
    // table's hottest dry bulb; computed on first use (about 36 solves). Empty when there is
    // none.
    std::vector<CurvePoint> WetBulbLine(double wetBulb) const;
    // The dry bulb at which that line reaches zero moisture; nothing beyond the table.
    std::optional<double> WbZeroDryBulb(double wetBulb) const;
    // The same line between two dry bulbs (a state's own wet-bulb line, from the state to
    // saturation), solved; the first point at fromDryBulb.
    std::vector<CurvePoint> WetBulbSegment(double wetBulb, double fromDryBulb) const;

    // The lines of constant enthalpy (BTU per lb of dry air) and of constant specific volume
    // (ft3 per lb of dry air), from saturation to zero moisture, computed on first use. Empty
    // when the line lies outside the table's dry bulbs.
    std::vector<CurvePoint> EnthalpyLine(double enthalpy) const;
    std::vector<CurvePoint> VolumeLine(double volume) const;

  private:
    double pressure_;
    int hottest_ = DbGrainsLast;
    std::vector<std::optional<double>> dbGrains_;  // by dry bulb, then k
    struct WetBulb {
        std::vector<CurvePoint> line;
        std::optional<double> zero;
    };
    const WetBulb& WetBulbOf(double wetBulb) const;
    mutable std::mutex linesMutex_;
    mutable std::map<double, WetBulb> wetBulbLines_;
    mutable std::map<double, std::vector<CurvePoint>> enthalpyLines_;
    mutable std::map<double, std::vector<CurvePoint>> volumeLines_;
};

}  // namespace kaldrix::graph
