// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/grid_row.h"

#include <cmath>

#include "engine/input_pair.h"
#include "engine/number_text.h"
#include "engine/report.h"
#include "engine/rounding.h"
#include "engine/state_units.h"
#include "engine/validators.h"
#include "engine/worksheet.h"

namespace kaldrix::engine {

namespace {

// The input fields a grid row reads, in the order of its cells.
constexpr unsigned CellFields[5] = {FieldDb, FieldWb, FieldRh, FieldDew, FieldCfm};

GridRowStatus StatusOf(PairOutcome outcome) {
    switch (outcome) {
        case PairOutcome::Solved:
            return GridRowStatus::Solved;
        case PairOutcome::Rejected:
            return GridRowStatus::Rejected;
        case PairOutcome::Refused:
            return GridRowStatus::Refused;
        case PairOutcome::Unsolvable:
            return GridRowStatus::Unsolvable;
        case PairOutcome::BadSlot:
            break;
    }
    return GridRowStatus::BadSlot;
}

GridRow FromVerdict(GridRow row, const PairVerdict& verdict) {
    row.Status = StatusOf(verdict.Kind);
    row.Message = verdict.Message;
    row.Silent = verdict.Silent;
    row.State = verdict.State;
    row.ProbeSolved = verdict.ProbeSolved;
    return row;
}

// The pair and the numbers of the converted factors; the others are left in `values`.
GridRow ReadRow(const std::array<std::string_view, 5>& cells, std::array<double, 5>& values) {
    GridRow row;
    row.Pair = ChooseInputPairFromFields(cells[0], cells[1], cells[2], cells[3]);
    const unsigned fields = row.Pair ? GridConvertedFields(*row.Pair) : 0;
    for (int i = 0; i < 5; ++i) {
        if (fields & CellFields[i]) values[i] = ParseLeadingNumber(cells[i]);
    }
    row.Cfm = ParseLeadingNumber(cells[4]);
    return row;
}

std::array<std::string, GridColumnCount> Cells(const StateRow& r,
                                               const std::array<double, 13>& results,
                                               std::string_view cfmCell) {
    std::array<std::string, GridColumnCount> cells;
    const auto n = [](double x) { return FormatNumber(x); };
    cells[1] = n(RoundTo(results[1], 1));
    cells[2] = n(RoundTo(results[2], 1));
    cells[3] = n(RoundTo(results[4], 1));
    cells[4] = n(RoundTo(results[3], 1));
    cells[5] = std::string(cfmCell);
    cells[6] = n(r.SpecVolume);
    cells[7] = n(r.Density);
    cells[8] = n(r.Enthalpy);
    cells[9] = n(r.Entropy);
    cells[10] = n(r.HumRatio);
    cells[11] = n(r.Grains);
    cells[12] = n(r.SpecHumidity);
    cells[13] = r.SaturationExists ? n(r.DegSaturation) : std::string(NotApplicableCell);
    cells[14] = n(r.MoleFracAir);
    cells[15] = n(r.Cv);
    cells[16] = n(r.Cp);
    // A row with no specific heat has no ratio (0/0).
    if (r.Cv != 0) cells[17] = n(RoundTo(r.Cp / r.Cv, 3));
    cells[18] = n(r.DryLbPerMin);
    cells[19] = n(r.MoistLbPerMin);
    cells[20] = n(r.DryLbPerHour);
    cells[21] = n(r.MoistLbPerHour);
    cells[22] = n(r.SoundSpeed);
    cells[23] = n(Floor(r.BtuPerHourRaw));
    return cells;
}

constexpr std::array<std::string_view, GridRowColumnCount> InchPoundHeadings() {
    std::array<std::string_view, GridRowColumnCount> h{};
    for (int c = 0; c < GridColumnCount; ++c) h[c] = GridColumnHeadings[c];
    h[24] = "Vapor\r\nPress.\r\npsia";
    h[25] = "Sat. Press.\r\nat D.B.\r\npsia";
    h[26] = "Sat. Hum Ratio\r\nat D.B.\r\nLb/Lb";
    h[27] = "Abs. Hum.\r\nGr/Ft^3";
    return h;
}

constexpr std::array<std::string_view, GridRowColumnCount> SiHeadings{{
    "",
    " D.B.\r\nC",
    " W.B.\r\nC",
    " Rel.\r\nHum.",
    " Dew\r\nPoint C",
    " Flow\r\nm^3/h",
    "Spec    Vol\r\nm^3/kg",
    "Density\r\nkg/m^3",
    "Enthalpy\r\nkJ/kg",
    "Entropy\r\nkJ/kg    /K",
    "Hum Ratio\r\nkg/kg",
    "Moisture\r\n    g/kg",
    "Spec Hum\r\nkg/kg",
    "Degree of Sat\r\n%",
    "Mole Fraction dry air\r\n%",
    "Isochoric Spec. Heat\r\nkJ/(kg K)",
    "Isobaric Spec. Heat\r\nkJ/(kg K)",
    "Spec. Heat Ratio",
    "kg/min dry air",
    "kg/min moist air",
    "kg/h    dry air",
    "kg/h moist air",
    "Vel. of\r\nSound\r\n  m/s",
    "Total Heat W",
    "Vapor\r\nPress.\r\nkPa",
    "Sat. Press.\r\nat D.B.\r\nkPa",
    "Sat. Hum Ratio\r\nat D.B.\r\nkg/kg",
    "Abs. Hum.\r\ng/m^3",
}};

constexpr bool SiHeadingsNameTheirUnits() {
    for (const auto& u : GridHeadingUnits) {
        if (!HeadingEndsIn(SiHeadings[static_cast<std::size_t>(u.column)],
                           UnitOf(u.quantity, UnitSystem::Si).Symbol))
            return false;
    }
    return true;
}
static_assert(SiHeadingsNameTheirUnits(), "the SI headings' units are the units module's");

}  // namespace

const std::array<std::string_view, GridRowColumnCount>& GridRowHeadings(UnitSystem system) {
    static constexpr std::array<std::string_view, GridRowColumnCount> inchPound =
        InchPoundHeadings();
    return system == UnitSystem::Si ? SiHeadings : inchPound;
}

std::array<std::string, GridAddedColumnCount> GridAddedCells(const StateRow& row) {
    const auto n = [](double x) { return FormatNumber(x); };
    return {n(row.VapourPressure), n(row.SatPressure),
            row.SaturationExists ? n(row.SatHumRatio) : std::string(NotApplicableCell),
            n(row.AbsHumidity)};
}

std::array<std::string, GridRowColumnCount> GridRowCellsIn(UnitSystem system,
                                                           const MoistAirState& state, double cfm,
                                                           bool localCfm,
                                                           std::string_view cfmCell) {
    const StateRow row = RowIn(system, state, cfm, localCfm);
    const auto cells = Cells(row, SolveResultsIn(system, state, localCfm), cfmCell);
    const auto added = GridAddedCells(row);
    std::array<std::string, GridRowColumnCount> all;
    for (int c = 0; c < GridColumnCount; ++c) all[c] = cells[c];
    for (int c = 0; c < GridAddedColumnCount; ++c) all[GridColumnCount + c] = added[c];
    return all;
}

GridRow SolveGridRow(const std::array<std::string_view, 5>& cells, double pressure,
                     ProbeWhere probe) {
    std::array<double, 5> v{};
    const GridRow read = ReadRow(cells, v);
    GridRow row = SolveGridRow(read.Pair, v[0], v[1], v[2], v[3], pressure, probe);
    row.Cfm = read.Cfm;
    return row;
}

GridRow SolveGridRow(std::optional<InputKind> pair, double db, double wb, double rh, double dew,
                     double pressure, ProbeWhere probe) {
    GridRow row;
    row.Pair = pair;
    if (!pair) {
        row.Status = GridRowStatus::NoInput;
        row.Message = MessageId::NoInput;
        return row;
    }
    if (const MessageId failed = CheckInputPair(*pair, db, wb, rh, dew);
        failed != MessageId::None) {
        row.Status = GridRowStatus::CheckFailed;
        row.Message = failed;
        return row;
    }
    return FromVerdict(row, ValidatePair(*pair, db, wb, rh, dew, pressure, probe));
}

std::array<std::string, GridColumnCount> GridRowCells(const MoistAirState& state, double cfm,
                                                      bool localCfm, std::string_view cfmCell) {
    StateRow before;
    before.Cfm = cfm;
    return Cells(SolvedRow(state, before, localCfm), SolveResultsOf(state, localCfm), cfmCell);
}

GridRow RecordGridRow(Worksheet& e, int slot, const std::array<std::string_view, 5>& cells,
                      GridRow row) {
    e.PairError = 0;
    if (slot < 0 || slot >= StateCount) {
        e.PairError = 1;
        row.Status = GridRowStatus::BadSlot;
        row.Message = MessageId::None;
        row.State.reset();
        return row;
    }
    // The converted factors go into the slot's row; the others keep what the row held.
    StateRow& r = e.StateTable[slot];
    std::array<double, 5> v{r.DryBulb, r.WetBulb, r.RelHumidity, r.DewPoint, r.Cfm};
    ReadRow(cells, v);
    if (row.Pair) {
        r.DryBulb = v[0];
        r.WetBulb = v[1];
        r.RelHumidity = v[2];
        r.DewPoint = v[3];
        r.Cfm = v[4];
    }
    switch (row.Status) {
        case GridRowStatus::NoInput:
        case GridRowStatus::CheckFailed:
            e.Fail(row.Message);
            return row;
        case GridRowStatus::BadSlot:
            e.PairError = 1;
            return row;
        default:
            break;
    }
    // The validator's part.
    e.CurrentState = slot;
    const bool probed =
        row.Pair == InputKind::DbWb || row.Pair == InputKind::DbDew || row.Pair == InputKind::WbDew;
    if (probed) e.SavedState = slot;
    switch (row.Status) {
        case GridRowStatus::Solved:
            if (row.ProbeSolved) ++e.SolveCount;
            if (!StoreSolvedState(e, *row.State)) {
                row.Status = GridRowStatus::Unsolvable;
                row.Message = MessageId::Unsolvable;
                row.State.reset();
                e.Fail(row.Message);
            }
            break;
        case GridRowStatus::Rejected:
            ++e.SolveCount;
            RecordVerdict(e, {PairOutcome::Rejected, row.Message, row.Silent, row.State, true});
            break;
        case GridRowStatus::Refused:
            RecordVerdict(e, {PairOutcome::Refused, row.Message, row.Silent, row.State, false});
            break;
        default:
            RecordVerdict(e, {PairOutcome::Unsolvable, row.Message, row.Silent, row.State, false});
            break;
    }
    return row;
}

GridRow SolveGridRow(Worksheet& e, int slot, const std::array<std::string_view, 5>& cells) {
    return RecordGridRow(e, slot, cells, SolveGridRow(cells, e.BarometricPressure));
}

std::array<std::string, GridColumnCount> GridRowCells(const Worksheet& e, int slot,
                                                      std::string_view cfmCell) {
    if (slot < 0 || slot >= StateCount) return {};
    return Cells(e.StateTable[slot], e.SolveResults, cfmCell);
}

}  // namespace kaldrix::engine
