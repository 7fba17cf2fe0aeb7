// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/messages.h"
#include "engine/moist_air.h"
#include "engine/state_table.h"
#include "engine/units.h"
#include "engine/validators.h"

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
    "Degree of Sat\r\n%",
    "Mole Fraction dry air\r\n%",
    "Isochoric Spec. Heat\r\nBTU/(lb F)",
    "Isobaric Spec. Heat\r\nBTU/(lb F)",
    "Spec. Heat Ratio",
    "Lb/min dry air",
    "Lb/min moist air",
    "Lb/hr    dry air",
    "Lb/hr moist air",
    "Vel. of\r\nSound\r\n  F.P.S.",
    "Total BTU/h",
}};

// The headings' units where the units module names them (per cent, the specific heats, the
// total heat flow), for the columns that show them in either system.
inline constexpr struct {
    int column;
    Quantity quantity;
} GridHeadingUnits[] = {{13, Quantity::Percent},
                        {14, Quantity::Percent},
                        {15, Quantity::SpecificHeat},
                        {16, Quantity::SpecificHeat},
                        {23, Quantity::HeatFlow}};

// A heading ends in its unit's symbol.
constexpr bool HeadingEndsIn(std::string_view heading, std::string_view unit) {
    return heading.size() >= unit.size() && heading.substr(heading.size() - unit.size()) == unit;
}
constexpr bool HeadingsNameTheirUnits() {
    for (const auto& u : GridHeadingUnits) {
        if (!HeadingEndsIn(GridColumnHeadings[static_cast<std::size_t>(u.column)],
                           UnitOf(u.quantity, UnitSystem::InchPound).Symbol))
            return false;
    }
    return true;
}
static_assert(HeadingsNameTheirUnits(), "the headings' units are the units module's");

// A grid row's columns after those 24: 24 the vapour pressure, 25 the saturation pressure and 26
// the saturation humidity ratio at the dry bulb, 27 the absolute humidity.
inline constexpr int GridAddedColumnCount = 4;
inline constexpr int GridRowColumnCount = GridColumnCount + GridAddedColumnCount;

// The quantity of each column of a grid row and the places an SI cell shows it to (column 0, the
// row number, and 17, the heat ratio, are plain numbers).
struct GridColumnUnit {
    Quantity Of;
    int SiPlaces;
};
inline constexpr std::array<GridColumnUnit, GridRowColumnCount> GridColumnUnits{{
    {Quantity::Fraction, 0},         {Quantity::Temperature, 1},    {Quantity::Temperature, 1},
    {Quantity::Percent, 1},          {Quantity::Temperature, 1},    {Quantity::AirFlow, 0},
    {Quantity::SpecVolume, 4},       {Quantity::Density, 4},        {Quantity::Enthalpy, 3},
    {Quantity::Entropy, 5},          {Quantity::HumRatio, 7},       {Quantity::MoistureContent, 2},
    {Quantity::HumRatio, 4},         {Quantity::Percent, 2},        {Quantity::Percent, 2},
    {Quantity::SpecificHeat, 4},     {Quantity::SpecificHeat, 4},   {Quantity::Fraction, 3},
    {Quantity::MassPerMinute, 2},    {Quantity::MassPerMinute, 2},  {Quantity::MassPerHour, 2},
    {Quantity::MassPerHour, 2},      {Quantity::SoundSpeed, 1},     {Quantity::HeatFlow, 0},
    {Quantity::VapourPressure, 4},   {Quantity::VapourPressure, 4}, {Quantity::HumRatio, 7},
    {Quantity::AbsoluteHumidity, 2},
}};

// The headings of every column of a grid row in the unit system (in I-P, columns 0 to 23 are
// GridColumnHeadings).
const std::array<std::string_view, GridRowColumnCount>& GridRowHeadings(UnitSystem system);

enum class GridRowStatus {
    Solved,
    NoInput,      // no two factors (NoInput, naming the row's slot)
    CheckFailed,  // a range check failed (its message, the last failing check's)
    Rejected,     // the validator rejected the pair (NegativeRh)
    Refused,      // the validator refused the RH or the dew point
    Unsolvable,   // no solution at this pressure (Unsolvable)
    BadSlot,      // slot outside the state table
};

// What a grid row gave.
struct GridRow {
    GridRowStatus Status = GridRowStatus::Solved;
    MessageId Message = MessageId::None;  // None when Solved
    bool Silent = false;                  // as PairVerdict::Silent
    std::optional<InputKind> Pair;        // none when fewer than two factors are given
    double Cfm = 0;                       // the CFM cell's number
    // Solved: the row's state (Rejected: the state the validator suggests instead).
    std::optional<MoistAirState> State;
    bool ProbeSolved = false;  // as PairVerdict::ProbeSolved
};

// Solves one grid row the way the grid's calculation does, stateless: picks the pair from the
// non-empty cells (first two in the order DB, WB, RH, Dew), reads the pair's factors and the CFM
// with the leading-number read, runs the pair's range checks and then its validator
// (ValidatePair, which solves the probe of DB+WB, DB+Dew and WB+Dew as `probe` says) at the
// pressure (Pa).
GridRow SolveGridRow(const std::array<std::string_view, 5>& cells, double pressure,
                     ProbeWhere probe = ProbeWhere::Always);

// The same from the numbers of a row already read and its pair (none gives NoInput):
// the pair's range checks and then its validator. Only the pair's factors are read; Cfm is 0.
// For callers that hold numbers, not cells (the Python module), so that they solve every row as
// the grid does.
GridRow SolveGridRow(std::optional<InputKind> pair, double db, double wb, double rh, double dew,
                     double pressure, ProbeWhere probe = ProbeWhere::Always);

// The texts of a solved row, indexed by column: 1 to 4 the solved DB, WB, RH and Dew rounded to
// 0.1, 5 the CFM cell as given, 6 to 23 the state's properties as the state table rounds them
// (SolvedRow, with the flows of `cfm` in the flow mode given) in the general number text
// (17 = Cp / Cv to 3 places, empty when Cv is 0; 23 = the total BTU/h cut to a whole number).
// Index 0 is left empty for the caller's row number.
std::array<std::string, GridColumnCount> GridRowCells(const MoistAirState& state, double cfm,
                                                      bool localCfm, std::string_view cfmCell);

// The texts of columns 24 to 27 of a row (a worksheet row or a row of RowIn, state_units.h) in
// the general number text; the saturation humidity ratio is empty where the row has none.
std::array<std::string, GridAddedColumnCount> GridAddedCells(const StateRow& row);

// Every column of a solved row in the unit system: in I-P, columns 0 to 23 as GridRowCells and
// 24 to 27 as GridAddedCells; in SI the same from the state's SI row (RowIn) and SI solve
// results (23 = the heat content, W, cut to a whole number). The CFM cell stays as given.
std::array<std::string, GridRowColumnCount> GridRowCellsIn(UnitSystem system,
                                                           const MoistAirState& state, double cfm,
                                                           bool localCfm, std::string_view cfmCell);

}  // namespace kaldrix::engine
