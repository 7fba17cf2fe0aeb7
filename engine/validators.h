#pragma once

#include <string>
#include <string_view>

#include "engine/engine.h"

namespace kaldrix::engine {

// What a validator did. PairError, RhError and PendingMessage carry the same news for callers
// that test the flags; the outcome also tells whether SolveResults were written by this call.
enum class PairOutcome {
    Solved,      // the state is solved into the slot
    Rejected,    // the pair cannot exist: PairError = 1, message shown, SolveResults hold the
                 // nearby feasible state to present (probe state with the 0.05 adjustment)
    Refused,     // RH or dew-point range refusal (RhError or PairError = 1), nothing solved
    Unsolvable,  // passed every test but has no state at this pressure: PairError = 1,
                 // UnsolvableMessage shown, the slot's row and SolveResults left as they were
    BadSlot,     // the state number is outside the table, or the pair code is unknown:
                 // PairError = 1, nothing done
};

// Shown when a pair passes every check and still has no solution at this pressure.
inline constexpr std::string_view UnsolvableMessage =
    " That combination can not be solved at this pressure. ";

// The rejection message of the three probed validators (DB+WB, DB+Dew, WB+Dew).
inline constexpr std::string_view NegativeRhMessage =
    " That combination can not exist, it would result in negative RH.\r\n\r\n"
    " Click on calculate to use the numbers presented, or enter new numbers.";

// The six pair validators. `state` is the caller's state-number variable (normally
// e.CurrentState itself); the solve goes into that slot and CurrentState is set to it. Each
// reads the five entries with the leading-number read (empty or non-numeric text is 0), stores
// the CFM in the slot's row, rejects what cannot exist (probing with a solve at 0.1 % RH in
// ScratchState) and otherwise solves the slot. Messages go out through e.ShowMessage. The flags
// are set, never cleared: callers clear PairError (and RhError) before the call.
PairOutcome SolveFromDbRh(Engine& e, int& state, std::string_view db, std::string_view wb,
                          std::string_view rh, std::string_view dew, std::string_view cfm);
PairOutcome SolveFromDbWb(Engine& e, int& state, std::string_view db, std::string_view wb,
                          std::string_view rh, std::string_view dew, std::string_view cfm);
PairOutcome SolveFromDbDew(Engine& e, int& state, std::string_view db, std::string_view wb,
                           std::string_view rh, std::string_view dew, std::string_view cfm);
PairOutcome SolveFromWbRh(Engine& e, int& state, std::string_view db, std::string_view wb,
                          std::string_view rh, std::string_view dew, std::string_view cfm);
PairOutcome SolveFromDewRh(Engine& e, int& state, std::string_view db, std::string_view wb,
                           std::string_view rh, std::string_view dew, std::string_view cfm);
PairOutcome SolveFromWbDew(Engine& e, int& state, std::string_view db, std::string_view wb,
                           std::string_view rh, std::string_view dew, std::string_view cfm);

// The same validators on numbers that were already read (for callers that compute the values,
// such as trial states of a search).
PairOutcome SolveFromDbRh(Engine& e, int& state, double db, double wb, double rh, double dew,
                          double cfm);
PairOutcome SolveFromDbWb(Engine& e, int& state, double db, double wb, double rh, double dew,
                          double cfm);
PairOutcome SolveFromDbDew(Engine& e, int& state, double db, double wb, double rh, double dew,
                           double cfm);
PairOutcome SolveFromWbRh(Engine& e, int& state, double db, double wb, double rh, double dew,
                          double cfm);
PairOutcome SolveFromDewRh(Engine& e, int& state, double db, double wb, double rh, double dew,
                           double cfm);
PairOutcome SolveFromWbDew(Engine& e, int& state, double db, double wb, double rh, double dew,
                           double cfm);

// Dispatches on the pair code 1 to 6 (PairDbRh ... PairWbDew of input_pair.h).
PairOutcome SolveFromPair(Engine& e, int pair, int& state, std::string_view db, std::string_view wb,
                          std::string_view rh, std::string_view dew, std::string_view cfm);
PairOutcome SolveFromPair(Engine& e, int pair, int& state, double db, double wb, double rh,
                          double dew, double cfm);

}  // namespace kaldrix::engine
