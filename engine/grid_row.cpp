#include "engine/grid_row.h"

#include <cmath>
#include <optional>

#include "engine/input_pair.h"
#include "engine/number_text.h"
#include "engine/rounding.h"
#include "engine/validators.h"

namespace kaldrix::engine {

GridRowStatus SolveGridRow(Engine& e, int slot, const std::array<std::string_view, 5>& cells,
                           int& pair) {
    e.PairError = 0;
    int failed = 0;
    pair = ChooseInputPairFromFields(cells[0], cells[1], cells[2], cells[3], failed);
    if (slot < 0 || slot >= StateCount) {
        e.PairError = 1;
        return GridRowStatus::BadSlot;
    }
    if (pair == PairNone) {
        e.FailWithMessage("No input was given for # " + FormatNumber(slot));
        return GridRowStatus::NoInput;
    }

    // The converted factors go into the slot's row; the others keep what the row held.
    StateRow& row = e.StateTable[slot];
    const unsigned fields = NormalisedFields(pair, CheckTable::Grid);
    double* const targets[] = {&row.DryBulb, &row.WetBulb, &row.RelHumidity, &row.DewPoint,
                               &row.Cfm};
    const unsigned bits[] = {FieldDb, FieldWb, FieldRh, FieldDew, FieldCfm};
    for (int i = 0; i < 5; ++i) {
        if (fields & bits[i]) *targets[i] = ParseLeadingNumber(cells[i]);
    }

    const std::optional<std::string> message = CheckInputPair(
        pair, row.DryBulb, row.WetBulb, row.RelHumidity, row.DewPoint, CheckTable::Grid);
    if (message) {
        e.FailWithMessage(*message);
        return GridRowStatus::CheckFailed;
    }

    int state = slot;
    switch (SolveFromPair(e, pair, state, row.DryBulb, row.WetBulb, row.RelHumidity, row.DewPoint,
                          row.Cfm)) {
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

std::array<std::string, GridColumnCount> GridRowCells(const Engine& e, int slot,
                                                      std::string_view cfmCell) {
    std::array<std::string, GridColumnCount> cells;
    if (slot < 0 || slot >= StateCount) return cells;
    const StateRow& r = e.StateTable[slot];
    const auto n = [](double x) { return FormatNumber(x); };
    cells[1] = n(RoundTo(e.SolveResults[1], 1));
    cells[2] = n(RoundTo(e.SolveResults[2], 1));
    cells[3] = n(RoundTo(e.SolveResults[4], 1));
    cells[4] = n(RoundTo(e.SolveResults[3], 1));
    cells[5] = std::string(cfmCell);
    cells[6] = n(r.SpecVolume);
    cells[7] = n(r.Density);
    cells[8] = n(r.Enthalpy);
    cells[9] = n(r.Entropy);
    cells[10] = n(r.HumRatio);
    cells[11] = n(r.Grains);
    cells[12] = n(r.SpecHumidity);
    cells[13] = n(r.DegSaturation);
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

}  // namespace kaldrix::engine
