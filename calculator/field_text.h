// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Numbers in the calculator's text fields and boxes: written with the shared number text, read
// with the shared leading-number read (platform/number_text.h), and state numbers accepted only
// when they are whole.

#include <QString>

#include <optional>

#include "platform/number_text.h"

namespace kaldrix::calculator {

using platform::FieldNumber;
using platform::NumberText;

// A state number typed into a box: its value when it is a whole number, otherwise nothing (a
// state number of 2.5 must not select state 2 or 3, and never indexes outside the states).
// An empty box reads as 0.
std::optional<int> StateNumberFromText(const QString& text);

}  // namespace kaldrix::calculator
