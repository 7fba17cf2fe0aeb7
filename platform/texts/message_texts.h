// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's texts of the engine's messages: one table for every caller that shows them (the
// calculator's message boxes, kaldrix-cli's stderr, the grid's cells). Standard C++ only, so the
// command-line program and the window models link it alike.

#include <string>

#include "engine/messages.h"
#include "engine/units.h"

namespace kaldrix::platform {

// The text of a message, leading and trailing blanks and CR LF line breaks included, exactly as
// it is shown. stateNumber is the state a NoInput message names; the others ignore it. None has
// the empty text.
std::string MessageText(engine::MessageId id, int stateNumber = 0);

// The same in a unit system: in SI the range checks' limits (-150, 190 and -200 F) are written
// in C (-101.11, 87.78, -128.89); every other text is the same.
std::string MessageText(engine::MessageId id, int stateNumber, engine::UnitSystem system);

// The same as kaldrix-cli and the Python module give it: the windows' advice to click Calculate
// and use the numbers shown, after the message's blank line, names a button they do not have, so
// it is left out.
std::string CommandLineMessageText(engine::MessageId id, int stateNumber,
                                   engine::UnitSystem system = engine::UnitSystem::InchPound);

}  // namespace kaldrix::platform
