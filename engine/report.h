// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "engine/engine.h"

namespace kaldrix::engine {

// The multi-line property report of state e.CurrentState, as the calculator's report box shows
// it: CRLF line ends, tab indents, numbers in the general number text. The two moist-air flow
// lines divide by SolveResults[9], so build the report right after solving the state.
std::string BuildPropertyReport(const Engine& e);

}  // namespace kaldrix::engine
