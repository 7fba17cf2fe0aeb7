#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/engine.h"

namespace kaldrix::engine {

// Columns of a grid of states: 0 the row number, 1 to 5 the inputs (DB, WB, RH, Dew, CFM),
// 6 to 23 the solved properties.
inline constexpr int GridColumnCount = 24;

// Column headings; the lines of a heading are separated by CRLF.
inline constexpr std::array<std::string_view, GridColumnCount> GridColumnHeadings{{
    "",
    " D.B.",
    " W.B.",
    " Rel.\r\nHum.",
    " Dew\r\nPoint",
    " CFM",
    "Spec    Vol\r\nFt^3/lb",
    "Density\r\nLb/Ft^3",
    "Enthalpy\r\nBTU/Lb",
    "Entropy\r\nBTU/Lb    /F",
    "Hum Ratio\r\nLb/Lb",
    "Grains\r\n    /Lb",
    "Spec Hum\r\nLb/Lb",
    "Degree of Sat",
    "Mole Fraction dry air",
    "Isochoric Spec. Heat",
    "Isobaric Spec. Heat",
    "Spec. Heat Ratio",
    "Lb/min dry air",
    "Lb/min moist air",
    "Lb/hr    dry air",
    "Lb/hr moist air",
    "Vel. of\r\nSound\r\n  F.P.S.",
    "Total BTU Content",
}};

enum class GridRowStatus {
    Solved,
    NoInput,      // no two factors: "No input was given for # " + slot shown, PairError = 1
    CheckFailed,  // a range check failed: its (last) message shown, PairError = 1
    Rejected,     // the validator rejected the pair (message shown, PairError = 1)
    Refused,      // the validator refused the RH or dew point (RhError or PairError = 1)
    Unsolvable,   // no solution at this pressure (message shown, PairError = 1)
    BadSlot,      // slot outside the state table, PairError = 1
};

// Solves one grid row the way the grid's calculation does: picks the pair from the non-empty
// cells (first two in the order DB, WB, RH, Dew), reads the pair's factors (and the CFM; for
// DB+RH all five) into the slot's DryBulb, WetBulb, RelHumidity, DewPoint and Cfm, runs the
// pair's range checks and then its validator with the slot's five values. Messages go out
// through e.ShowMessage. pair receives the pair code (0 when there is none). PairError is
// cleared first.
GridRowStatus SolveGridRow(Engine& e, int slot, const std::array<std::string_view, 5>& cells,
                           int& pair);

// The texts of a solved row, indexed by column: 1 to 4 the solved DB, WB, RH and Dew from
// SolveResults rounded to 0.1, 5 the CFM cell as given, 6 to 23 the slot's stored values in
// the general number text (17 = Cp / Cv to 3 places, empty when Cv is 0; 23 = BtuPerHourRaw
// cut to a whole number). Index 0 is left empty for the caller's row number.
std::array<std::string, GridColumnCount> GridRowCells(const Engine& e, int slot,
                                                      std::string_view cfmCell);

}  // namespace kaldrix::engine
