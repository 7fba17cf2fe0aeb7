// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the checks, the validators and the processes have to tell the user, by name. The engine
// shows nothing and holds no texts: its callers turn an id into the program's text (one table,
// platform/message_texts.h) and show it their own way (a message box, a line on stderr, a cell).

namespace kaldrix::engine {

enum class MessageId {
    None,
    // No two input factors were given; the text names the state.
    NoInput,
    // The range checks of an input pair (CheckInputPair).
    DryBulbBelowRange,
    DryBulbAboveRange,
    WetBulbBelowRange,
    WetBulbAboveRange,
    DewPointBelowRange,
    DewPointAboveRange,
    DewPointAboveRangeForRh,  // the RH+Dew pair's own wording
    RhNotAboveZero,
    RhAbove100,
    WetBulbAboveDryBulb,
    DewPointAboveDryBulb,
    DewPointAboveWetBulb,
    // The validators.
    ValidatorRhNotAboveZero,
    ValidatorRhAbove100,
    DewPointOutOfProgramRange,
    NegativeRh,  // the pair can not exist; a nearby state is suggested
    // A pair that passed every check and has no state at this pressure; also a process whose
    // states along the way have none.
    Unsolvable,
    // The processes.
    NegativeMixedFlow,
    ZeroMixedFlow,
};

}  // namespace kaldrix::engine
