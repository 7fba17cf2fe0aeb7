// SPDX-License-Identifier: GPL-3.0-or-later
// Arbitrary text into the leading-number read, and arbitrary field texts through the checks,
// the validators, the solver, the report, the grid row and the air processes, each on the
// worksheet and on values. No input may hang, crash, or leave a non-finite number in a row that
// was reported as solved, and the stateless core must give what the worksheet gives.
//
// Input: one settings byte (pressure, flow mode, slot, process), then up to six field texts
// separated by newlines: dry bulb, wet bulb, RH, dew point, CFM, and one more for the processes.

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/altitude.h"
#include "engine/grid_row.h"
#include "engine/input_pair.h"
#include "engine/number_text.h"
#include "engine/processes.h"
#include "engine/report.h"
#include "engine/validators.h"
#include "engine/worksheet.h"

using namespace kaldrix::engine;

namespace {

void Require(bool condition) {
    if (!condition) __builtin_trap();
}

void RequireFiniteRow(const Worksheet& e, int slot) {
    const StateRow& r = e.StateTable[slot];
    for (const StateRowField& field : StateRowFields) Require(std::isfinite(r.*field.Member));
    Require(std::isfinite(r.ProcessResult));
    for (int i = 1; i <= 12; ++i) Require(std::isfinite(e.SolveResults[i]));
}

void RequireCleanText(const std::string& text) {
    Require(text.find("nan") == std::string::npos);
    Require(text.find("inf") == std::string::npos);
}

void CheckNumberText(std::string_view text) {
    const double x = ParseLeadingNumber(text);
    Require(std::isfinite(x));
    const std::string shown = FormatNumber(x);
    RequireCleanText(shown);
    // The number text reads back to the same number to its 15 digits.
    const double back = ParseLeadingNumber(shown);
    if (std::fabs(x) >= 1e-300) Require(std::fabs(back - x) <= 1e-14 * std::fabs(x));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0 || size > 512) return 0;
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    CheckNumberText(all);

    const unsigned settings = data[0];
    std::array<std::string_view, 6> fields{};
    std::string_view rest = all.substr(1);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::size_t end = rest.find('\n');
        fields[i] = rest.substr(0, end);
        CheckNumberText(fields[i]);
        if (end == std::string_view::npos) break;
        rest = rest.substr(end + 1);
    }

    Worksheet e;
    const unsigned altitude = settings % 21;  // 20: a pressure from the last field
    e.BarometricPressure = altitude < AltitudeList.size()
                               ? PressureFromInchesOfMercury(AltitudeList[altitude].InchesOfMercury)
                               : 101325.0;
    e.LocalCfmMode = (settings >> 5) & 1;
    const int slot = 1 + static_cast<int>((settings >> 6) % 2) * 5;  // 1 or 6

    // A flow this large can make a worksheet row overflow where a state on values has no row.
    const bool hugeFlow = !(std::fabs(ParseLeadingNumber(fields[4])) <= 1e15);

    // The calculator's road: pair, normalised fields, range checks, validator, report.
    const std::optional<InputKind> pair =
        ChooseInputPairFromFields(fields[0], fields[1], fields[2], fields[3]);
    Require(!pair || PairFields(*pair) != 0);  // a pair of fields
    if (pair) {
        const double db = ParseLeadingNumber(fields[0]);
        const double wb = ParseLeadingNumber(fields[1]);
        const double rh = ParseLeadingNumber(fields[2]);
        const double dew = ParseLeadingNumber(fields[3]);
        if (CheckInputPair(*pair, db, wb, rh, dew) == MessageId::None) {
            e.CurrentState = slot;
            const PairVerdict verdict = SolveFromPair(e, *pair, e.CurrentState, fields[0],
                                                      fields[1], fields[2], fields[3], fields[4]);
            Require(e.CurrentState == slot);
            if (verdict.Kind == PairOutcome::Solved) {
                RequireFiniteRow(e, slot);
                RequireCleanText(BuildPropertyReport(e));
            }
            if (verdict.Kind == PairOutcome::Rejected) {
                for (int i = 1; i <= 12; ++i) Require(std::isfinite(e.SolveResults[i]));
            }
            // On values: the same verdict and state, unless the flow overflows the worksheet's
            // row (a failure only the worksheet has).
            const PairVerdict value = ValidatePair(*pair, db, wb, rh, dew, e.BarometricPressure);
            if (value.Kind == verdict.Kind) {
                Require(value.Message == verdict.Message);
                Require(value.State.has_value() == verdict.State.has_value());
                if (value.State) {
                    Require(SolveResultsOf(*value.State, e.LocalCfmMode != 0) == e.SolveResults);
                }
            } else {
                Require(hugeFlow && value.Kind == PairOutcome::Solved &&
                        verdict.Kind == PairOutcome::Unsolvable);
            }
        }
    }

    // The grid's road for the same row, on the worksheet and on values.
    const std::array<std::string_view, 5> cells5 = {fields[0], fields[1], fields[2], fields[3],
                                                    fields[4]};
    const GridRow row = SolveGridRow(e, slot, cells5);
    Require(row.Pair == pair);
    const GridRow valueRow = SolveGridRow(cells5, e.BarometricPressure);
    if (valueRow.Status == row.Status) {
        Require(valueRow.Message == row.Message);
    } else {
        Require(hugeFlow && valueRow.Status == GridRowStatus::Solved &&
                row.Status == GridRowStatus::Unsolvable);
    }
    if (row.Status == GridRowStatus::Solved) {
        RequireFiniteRow(e, slot);
        const auto cells = GridRowCells(e, slot, fields[4]);
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (i != 5) RequireCleanText(cells[i]);  // 5 is the CFM text as typed
        }
        Require(GridRowCells(*valueRow.State, valueRow.Cfm, e.LocalCfmMode != 0, fields[4]) ==
                cells);
    }

    // One air process on the field values.
    const double a = ParseLeadingNumber(fields[0]);
    const double b = ParseLeadingNumber(fields[1]);
    const double c = ParseLeadingNumber(fields[2]);
    const double d = ParseLeadingNumber(fields[3]);
    const double f = ParseLeadingNumber(fields[4]);
    const double g = ParseLeadingNumber(fields[5]);
    e.CurrentState = slot;
    const Conditions conditions{e.BarometricPressure, e.LocalCfmMode != 0};
    ProcessOutcome result, value;
    switch ((settings >> 2) % 7) {
        case 0:
            result = MixAirStreams(e, a, b, f, d, c, g);
            value = MixAirStreams(conditions, a, b, f, d, c, g);
            break;
        case 1:
            result = AddHeat(e, a, c, f, g);
            value = AddHeat(conditions, a, c, f, g);
            break;
        case 2:
            result = AddWaterToAir(e, a, b, f, g, d);
            value = AddWaterToAir(conditions, a, b, f, g, d);
            break;
        case 3:
            result = HumidifyToDewPoint(e, a, b, d, g, f);
            value = HumidifyToDewPoint(conditions, a, b, d, g, f);
            break;
        case 4:
            result = HumidifyToWetBulb(e, a, b, d, g, f);
            value = HumidifyToWetBulb(conditions, a, b, d, g, f);
            break;
        case 5:
            result = HeatToDryBulb(e, a, c, d, f);
            value = HeatToDryBulb(conditions, a, c, d, f);
            break;
        default:
            return 0;
    }
    if (result.State) {
        Require(std::isfinite(result.Value));
        RequireFiniteRow(e, slot);
    } else {
        Require(result.Message != MessageId::None);
    }
    // On values: the same outcome, unless a flow overflows the worksheet's row. Then the
    // worksheet has no state where the values have one, or it meets the overflow before the
    // mixing's check of two streams that cancel.
    const bool hugeStreams = !(std::fabs(f) <= 1e15 && std::fabs(g) <= 1e15);
    if (!result.State && result.Message == MessageId::Unsolvable &&
        (value.State || value.Message != MessageId::Unsolvable)) {
        Require(value.State || (hugeStreams && value.Message == MessageId::ZeroMixedFlow));
    } else {
        Require(value.State.has_value() == result.State.has_value());
        Require(value.Message == result.Message);
        if (value.State) Require(value.Value == result.Value && value.Amount == result.Amount);
    }
    return 0;
}
