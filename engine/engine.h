// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

#include "engine/messages.h"
#include "state_table.h"

namespace kaldrix::engine {

// The worksheet: the shared state table of the calculator and the grid, and the flags of the
// last validation. One object, owned by the caller (the program context, or a test), passed to
// every worksheet operation (SolveState, the validators and processes on an Engine&). No
// globals. Callers that need no table solve with the stateless core (moist_air.h) instead.
struct Engine {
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

}  // namespace kaldrix::engine
