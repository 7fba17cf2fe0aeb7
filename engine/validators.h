// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string_view>

#include "engine/messages.h"
#include "engine/moist_air.h"

namespace kaldrix::engine {

// What a validator did.
enum class PairOutcome {
    Solved,      // the pair has a state
    Rejected,    // the pair can not exist (NegativeRh): a nearby feasible state is suggested
    Refused,     // the RH or the dew point is out of the validator's range, nothing solved
    Unsolvable,  // passed every test but has no state at this pressure (Unsolvable)
    BadSlot,     // the state number is outside the table, or the kind is no pair of fields
};

// A validator's verdict: its outcome, the message for the user (None when Solved or BadSlot) and
// the state.
struct PairVerdict {
    PairOutcome Kind = PairOutcome::Solved;
    MessageId Message = MessageId::None;
    // The message is flagged, not shown: the RH+Dew validator's dew-point range, which every
    // caller's own range check comes before (the callers decide).
    bool Silent = false;
    // Solved: the state. Rejected: the one to present instead, the state at 0.1 % RH of the
    // pair's dry bulb (DB+WB, DB+Dew) or wet bulb (WB+Dew) with its wet bulb or dew point raised
    // by 0.05, so that its rounded value passes the test again.
    std::optional<MoistAirState> State;
    // DB+WB, DB+Dew and WB+Dew: the 0.1 % state had a state (it is solved, and on the worksheet
    // stored, as one more solve).
    bool ProbeSolved = false;
};

// The pair validators of a Calc press, on values, stateless: one of the six pairs of fields
// (InputKind DbRh to WbDew) and its values at a barometric pressure (Pa). DB+RH, WB+RH and
// RH+Dew refuse RH at or below 0 (RH+Dew also above 100, and dew points outside -200 to 190,
// silently); DB+WB, DB+Dew and WB+Dew compare with the state at 0.1 % RH of the dry bulb (wet
// bulb) and reject a wet bulb below its wet bulb, or a dew point below its rounded dew point;
// where that state does not exist, the pair is solved and stands or falls by itself. Another
// kind (the humidity-ratio pairs) is a BadSlot.
//
// With ProbeWhere::NearTheEdge the probed pairs are solved first, and the 0.1 % state only where
// the pair has no state or less than 0.105 % RH: above that, the pair is proved to pass (at a
// fixed dry bulb, or wet bulb, its wet bulb and dew point rise with RH, and 5 % more RH than the
// edge's is more than 0.3 F of dew point, beyond the 0.05 F the rounding of the edge's may move
// it). The verdict is the same, only the probe is not solved (ProbeSolved false): for batches of
// rows, which have no worksheet to record the probe in.
enum class ProbeWhere { Always, NearTheEdge };
PairVerdict ValidatePair(InputKind pair, double db, double wb, double rh, double dew,
                         double pressure, ProbeWhere probe = ProbeWhere::Always);

}  // namespace kaldrix::engine
