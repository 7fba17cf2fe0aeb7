// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// State rows made by hand for the deltas tests: only the fields the deltas read, as the states
// a window hands the deltas.

#include "calculator/deltas_opener.h"

namespace kaldrix::calculator::testing {

struct DeltaRow {
    double dryBulb;
    double grains;
    double dryLbPerMin;
    double tons;
    double btuPerHourRaw;
    double cfm;
};

inline void SetDeltaRow(DeltaStates& d, int n, const DeltaRow& r) {
    engine::StateRow& row = d.rows[static_cast<std::size_t>(n)];
    row.DryBulb = r.dryBulb;
    row.Grains = r.grains;
    row.DryLbPerMin = r.dryLbPerMin;
    row.DryLbPerHour = r.dryLbPerMin * 60;
    row.Tons = r.tons;
    row.TonsEmpty = false;
    row.BtuPerHourRaw = r.btuPerHourRaw;
    row.Cfm = r.cfm;
    row.EverSolved = true;
}

// Six states on one dry-air flow of 70 lb/min (4200 lb/h, so 1 grain is 0.6 lb/h of water).
inline void SetSixDeltaRows(DeltaStates& e) {
    SetDeltaRow(e, 1, {80, 77, 70, 10.25, 123000, 1000});  // coil entering
    SetDeltaRow(e, 2, {55, 63, 70, 7.1, 85200, 1000});     // coil leaving: 14 grains removed
    SetDeltaRow(e, 3, {75, 63, 70, 8.0, 96000.25, 1000});  // heated, same moisture
    SetDeltaRow(e, 4, {75, 68, 70, 8.0, 96010.5, 1000});   // humidified at the same total
    SetDeltaRow(e, 5, {90, 68, 70, 9.5, 114000.9, 1200});  // heated again
    SetDeltaRow(e, 6, {60, 58, 70.99, 6.0, 72000, 0});     // cooled, no CFM of its own
}

}  // namespace kaldrix::calculator::testing
