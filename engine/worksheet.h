// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The worksheet: an adapter of the engine's core for the callers that promise its table and
// results (the command line's SolveResults output, and the tests that hold it to the core). It
// solves through SolveMoistAir (moist_air.h), ValidatePair (validators.h), the processes on
// Conditions (processes.h) and SolveGridRow (grid_row.h), and stores each state as its rounded
// StateTable row (SolvedRow, state_row.h) and SolveResults, counting SolveCount. No window
// reaches it: the windows keep their own states.

#include <array>
#include <string>
#include <string_view>

#include "engine/grid_row.h"
#include "engine/messages.h"
#include "engine/moist_air.h"
#include "engine/processes.h"
#include "engine/state_row.h"
#include "engine/validators.h"

namespace kaldrix::engine {

// The worksheet: the shared state table of the calculator and the grid, and the flags of the
// last validation. One object, owned by the caller (the program context, or a test), passed to
// every worksheet operation (SolveState, the validators and processes on an Worksheet&). No
// globals. Callers that need no table solve with the stateless core (moist_air.h) instead.
struct Worksheet {
    std::array<StateRow, StateCount> StateTable{};
    std::array<double, 13> SolveResults{};  // indices 1 to 12 are used
    int CurrentState = 0;
    double BarometricPressure = 101325.0;
    int LocalCfmMode = 0;  // 1: flows are local (actual) CFM; 0: standard CFM
    long long SolveCount = 0;

    // Flags and the pending message of the pair validators and processes (set, never cleared).
    int PairError = 0;
    int RhError = 0;
    MessageId PendingMessage = MessageId::None;
    int SavedState = 0;

    // A pair or process that failed: PairError set and its message kept as PendingMessage (for
    // the caller to show).
    void Fail(MessageId message) {
        PairError = 1;
        PendingMessage = message;
    }
};

enum class SolveStatus { Ok, Failed };

// The worksheet adapter of SolveMoistAir (moist_air.h): solves the pair that 'mode' names (the
// solve mode of an InputKind, ModeNumber of moist_air.h) at
// e.BarometricPressure and stores the state as StoreSolvedState does, then writes the in-out
// arguments of that mode.
// Temperatures in F, relHumidity in per cent, humRatio in lb/lb, enthalpy the internal molar
// enthalpy in J/mol (not BTU/lb).
// Written back: mode 1, 4, 5: humRatio, enthalpy; 2, 3, 6: relHumidity, humRatio, enthalpy;
// 7: relHumidity; 9: relHumidity, enthalpy.
//
// Failed when the pair has no state (see NoStateReason), for an unknown mode, a CurrentState
// outside 0 to 11, or a row that would hold a number that is not finite (a flow too large for
// the state). A failed solve writes nothing at all: SolveResults, the row, the arguments and
// SolveCount stay as they were.
SolveStatus SolveState(Worksheet& e, double dryBulb, double wetBulb, double dewPoint,
                       double& relHumidity, double& humRatio, double& enthalpy, int mode);

// SolveResults of a solved state: 1 to 12 = dry bulb, wet bulb, dew point, RH, x_a, W,
// specific humidity, degree of saturation (0 where saturated air does not exist at the dry bulb),
// the flow's specific volume
// (FlowSpecVolume), enthalpy, dry-air enthalpy, entropy.
std::array<double, 13> SolveResultsOf(const MoistAirState& state, bool localCfm);

// The worksheet's write of a solved state: SolveResults, the row of e.CurrentState (SolvedRow
// with the flow mode e.LocalCfmMode) and one more SolveCount. False, and nothing written, when
// CurrentState names no row or the row would hold a number that is not finite.
bool StoreSolvedState(Worksheet& e, const MoistAirState& state);

// ---- The validators on the worksheet ----
// `state` is the caller's state-number variable (normally e.CurrentState itself); the solve goes
// into that slot and CurrentState is set to it. Each reads the five entries with the
// leading-number read (empty or non-numeric text is 0), stores the CFM in the slot's row and
// validates as ValidatePair, solving the 0.1 % probe into ScratchState (SavedState keeps the
// state number meanwhile) and the pair into the slot. Nothing is shown: the verdict's message
// is the caller's to show. The flags are set, never cleared (callers clear PairError and RhError
// before the call): RhError = 1 for a refused RH; PairError = 1 for the other refusals, a
// rejection, an unsolvable pair and a bad slot, with PendingMessage = the message (and for a
// rejection SolveResults hold the suggested state). An unsolvable pair leaves the slot's row and
// SolveResults as they were.
PairVerdict SolveFromDbRh(Worksheet& e, int& state, std::string_view db, std::string_view wb,
                          std::string_view rh, std::string_view dew, std::string_view cfm);
PairVerdict SolveFromDbWb(Worksheet& e, int& state, std::string_view db, std::string_view wb,
                          std::string_view rh, std::string_view dew, std::string_view cfm);
PairVerdict SolveFromDbDew(Worksheet& e, int& state, std::string_view db, std::string_view wb,
                           std::string_view rh, std::string_view dew, std::string_view cfm);
PairVerdict SolveFromWbRh(Worksheet& e, int& state, std::string_view db, std::string_view wb,
                          std::string_view rh, std::string_view dew, std::string_view cfm);
PairVerdict SolveFromDewRh(Worksheet& e, int& state, std::string_view db, std::string_view wb,
                           std::string_view rh, std::string_view dew, std::string_view cfm);
PairVerdict SolveFromWbDew(Worksheet& e, int& state, std::string_view db, std::string_view wb,
                           std::string_view rh, std::string_view dew, std::string_view cfm);

// The same validators on numbers that were already read (for callers that compute the values,
// such as trial states of a search).
PairVerdict SolveFromDbRh(Worksheet& e, int& state, double db, double wb, double rh, double dew,
                          double cfm);
PairVerdict SolveFromDbWb(Worksheet& e, int& state, double db, double wb, double rh, double dew,
                          double cfm);
PairVerdict SolveFromDbDew(Worksheet& e, int& state, double db, double wb, double rh, double dew,
                           double cfm);
PairVerdict SolveFromWbRh(Worksheet& e, int& state, double db, double wb, double rh, double dew,
                          double cfm);
PairVerdict SolveFromDewRh(Worksheet& e, int& state, double db, double wb, double rh, double dew,
                           double cfm);
PairVerdict SolveFromWbDew(Worksheet& e, int& state, double db, double wb, double rh, double dew,
                           double cfm);

// The flags and results a verdict leaves on the worksheet, as the validators above set them:
// RhError = 1 for a refused RH; PairError = 1 and PendingMessage for the other refusals, a
// rejection (whose suggested state also goes into SolveResults) and an unsolvable pair.
void RecordVerdict(Worksheet& e, const PairVerdict& verdict);

// Dispatches on the six pairs of fields; another kind is a BadSlot (PairError = 1, nothing else
// done).
PairVerdict SolveFromPair(Worksheet& e, InputKind pair, int& state, std::string_view db,
                          std::string_view wb, std::string_view rh, std::string_view dew,
                          std::string_view cfm);
PairVerdict SolveFromPair(Worksheet& e, InputKind pair, int& state, double db, double wb, double rh,
                          double dew, double cfm);

// ---- Grid rows on the worksheet ----
// What a row solved on values (SolveGridRow(cells, pressure) at the worksheet's pressure) leaves
// in the worksheet, recorded without solving again, so that a batch can solve its rows on values
// (on any thread) and record them in row order. PairError is cleared first. The converted
// factors (the pair's, the CFM, and for DB+RH all five) go into the slot's DryBulb, WetBulb,
// RelHumidity, DewPoint and Cfm (the others keep what the row held); a failed check or NoInput
// sets PairError and PendingMessage. From the validator on, as the slot's validator
// (SolveFromPair) sets it: CurrentState = slot; a solved state stored as a solve stores it
// (SolveResults, the slot's row, one more SolveCount, and one more for the 0.1 % probe of DB+WB,
// DB+Dew and WB+Dew where it had a state); a rejection's SolveResults are the suggested state; the
// flags and PendingMessage of a rejection, a refusal or an unsolvable pair. The probe's own state
// is not written into the scratch row. A solved state the slot's row can not hold (a flow too
// large) comes back Unsolvable, with its message and no state.
GridRow RecordGridRow(Worksheet& e, int slot, const std::array<std::string_view, 5>& cells,
                      GridRow row);

// SolveGridRow on values at the worksheet's pressure, recorded into the slot (RecordGridRow).
// Nothing is shown.
GridRow SolveGridRow(Worksheet& e, int slot, const std::array<std::string_view, 5>& cells);

// The texts of the slot's solved row (its row and SolveResults), as above.
std::array<std::string, GridColumnCount> GridRowCells(const Worksheet& e, int slot,
                                                      std::string_view cfmCell);

// ---- The processes on the worksheet ----
// Every state along the way is solved into the row of e.CurrentState as SolveState stores it,
// at e.BarometricPressure and in the flow mode e.LocalCfmMode, so afterwards the row and
// SolveResults describe the result; the operations with an Amount store it as the row's
// ProcessResult. Mixing stores the summed CFM in the row before the mixture is solved. On a
// failure PairError is 1 and PendingMessage the message (the row holds what was solved before
// it); a CurrentState outside the table fails at once with PairError = 1 and no message. Nothing
// is shown: the outcome's message is the caller's to show.
ProcessOutcome MixAirStreams(Worksheet& e, double dryBulb1, double wetBulb1, double cfm1,
                             double dryBulb2, double relHumidity2, double cfm2);
ProcessOutcome AddHeat(Worksheet& e, double dryBulb, double relHumidity, double dryAirFlow,
                       double heat);
ProcessOutcome AddWaterToAir(Worksheet& e, double dryBulb, double wetBulb, double dryAirFlow,
                             double water, double waterTemperature);
ProcessOutcome HumidifyToDewPoint(Worksheet& e, double dryBulb, double wetBulb,
                                  double targetDewPoint, double waterTemperature,
                                  double dryAirFlow);
ProcessOutcome HumidifyToWetBulb(Worksheet& e, double dryBulb, double wetBulb, double targetWetBulb,
                                 double waterTemperature, double dryAirFlow);
ProcessOutcome HeatToDryBulb(Worksheet& e, double dryBulb, double relHumidity, double targetDryBulb,
                             double dryAirFlow);

// ---- The property report of the worksheet ----
// The multi-line property report of state e.CurrentState, as the calculator's report box shows
// it: CRLF line ends, tab indents, numbers in the general number text. The two moist-air flow
// lines divide by SolveResults[9], so build the report right after solving the state. A state
// whose typed wet bulb was the root over liquid water ends with a line that says so.
std::string BuildPropertyReport(const Worksheet& e);

}  // namespace kaldrix::engine
