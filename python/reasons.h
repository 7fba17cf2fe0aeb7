// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Why a row of the Python module has no state, as a small code per row (the solve runs without
// the interpreter) that the module turns into the reason's name: the names of the engine's
// messages (the checks and validators of a grid row), the reasons the core finds no state, and
// the flows a process refuses.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/messages.h"
#include "engine/moist_air.h"

namespace kaldrix::python {

using ReasonCode = std::uint8_t;

// Code 0: the row has a state.
inline constexpr ReasonCode Solved = 0;

// The largest flow a process takes, either way, as the command line's (CFM or lb/min).
inline constexpr double MaxFlow = 1e15;

// The flows of a process, checked as the calculator checks them.
enum class FlowReason {
    NoCfm1,            // a mixing's first CFM is 0
    NoCfm2,            // its second CFM is 0
    CfmOutOfRange,     // a CFM beyond 1e15 either way
    FlowNotAboveZero,  // a dry-air flow that is not above 0
    FlowOutOfRange,    // a dry-air flow beyond 1e15 lb/min either way
};

struct Reason {
    std::string Name;       // empty for code 0
    std::string Message;    // the program's text, lines separated by LF
    std::string MessageSi;  // the same with its limits in SI units, as --units si writes it
};

// Every reason, indexed by its code.
const std::vector<Reason>& Reasons();

ReasonCode CodeOf(engine::MessageId message);
ReasonCode CodeOf(engine::NoStateReason reason);
ReasonCode CodeOf(FlowReason reason);

}  // namespace kaldrix::python
