// Arbitrary text into the leading-number read, and arbitrary field texts through the checks,
// the validators, the solver, the report, the grid row and the air processes. No input may hang,
// crash, or leave a non-finite number in a row that was reported as solved.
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

using namespace kaldrix::engine;

namespace {

void Require(bool condition) {
    if (!condition) __builtin_trap();
}

void RequireFiniteRow(const Engine& e, int slot) {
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

    Engine e;
    const unsigned altitude = settings % 21;  // 20: a pressure from the last field
    e.BarometricPressure = altitude < AltitudeList.size()
                               ? PressureFromInchesOfMercury(AltitudeList[altitude].InchesOfMercury)
                               : 101325.0;
    e.LocalCfmMode = (settings >> 5) & 1;
    const int slot = 1 + static_cast<int>((settings >> 6) % 2) * 5;  // 1 or 6

    // The calculator's road: pair, normalised fields, range checks, validator, report.
    int failed = 0;
    const int pair = ChooseInputPairFromFields(fields[0], fields[1], fields[2], fields[3], failed);
    Require(pair >= PairNone && pair <= PairWbDew);
    Require((pair == PairNone) == (failed == 6));
    if (pair != PairNone) {
        const double db = ParseLeadingNumber(fields[0]);
        const double wb = ParseLeadingNumber(fields[1]);
        const double rh = ParseLeadingNumber(fields[2]);
        const double dew = ParseLeadingNumber(fields[3]);
        if (!CheckInputPair(pair, db, wb, rh, dew, CheckTable::Calculator)) {
            e.CurrentState = slot;
            const PairOutcome outcome = SolveFromPair(e, pair, e.CurrentState, fields[0], fields[1],
                                                      fields[2], fields[3], fields[4]);
            Require(e.CurrentState == slot);
            if (outcome == PairOutcome::Solved) {
                RequireFiniteRow(e, slot);
                RequireCleanText(BuildPropertyReport(e));
            }
            if (outcome == PairOutcome::Rejected) {
                for (int i = 1; i <= 12; ++i) Require(std::isfinite(e.SolveResults[i]));
            }
        }
    }

    // The grid's road for the same row.
    int gridPair = 0;
    const GridRowStatus status =
        SolveGridRow(e, slot, {fields[0], fields[1], fields[2], fields[3], fields[4]}, gridPair);
    Require(gridPair == pair);
    if (status == GridRowStatus::Solved) {
        RequireFiniteRow(e, slot);
        const auto cells = GridRowCells(e, slot, fields[4]);
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (i != 5) RequireCleanText(cells[i]);  // 5 is the CFM text as typed
        }
    }

    // One air process on the field values.
    const double a = ParseLeadingNumber(fields[0]);
    const double b = ParseLeadingNumber(fields[1]);
    const double c = ParseLeadingNumber(fields[2]);
    const double d = ParseLeadingNumber(fields[3]);
    const double f = ParseLeadingNumber(fields[4]);
    const double g = ParseLeadingNumber(fields[5]);
    e.CurrentState = slot;
    std::optional<double> result;
    switch ((settings >> 2) % 7) {
        case 0:
            result = MixAirStreams(e, a, b, f, 0, d, c, g, 0);
            break;
        case 1:
            result = AddHeat(e, a, c, f, 0, g);
            break;
        case 2:
            result = AddWaterToAir(e, a, b, f, g, d);
            break;
        case 3:
            result = HumidifyToDewPoint(e, a, b, d, g, 0, f);
            break;
        case 4:
            result = HumidifyToWetBulb(e, a, b, d, g, 0, f);
            break;
        case 5:
            result = HeatToDryBulb(e, a, c, d, f);
            break;
        default:
            break;
    }
    if (result) {
        Require(std::isfinite(*result));
        RequireFiniteRow(e, slot);
    }
    return 0;
}
