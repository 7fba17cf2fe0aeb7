// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kaldrix::engine {

// The general short number text used wherever a number is put into a message, report,
// caption, field or cell: up to 15 significant digits, trailing zeros dropped, exponent only
// outside the ordinary range (as "1e-05"), leading zero before the point, never "-0".
// Locale-free. A non-finite value (which must never reach the user) gives "0".
std::string FormatNumber(double x);

// The leading-number read of a field: leading blanks skipped, then the longest prefix of the
// form [+-]digits[.digits][(e|E)[+-]digits] (".5" and "-.5" accepted), whose whole-number
// digits may be grouped by commas in threes ("1,000", "12,500.5"; the first group 1 to 3 digits
// not starting with 0). Text that does not begin with a number, and a number too large for a
// double, read as 0. No hexadecimal, inf or nan. Locale-free.
double ParseLeadingNumber(std::string_view text);

// True when the text holds a leading number in the sense above.
bool HasLeadingNumber(std::string_view text);

// True when the text's leading number is too large for a double either way ("1e309", "-2e400"),
// which the read above gives as 0. A number too small for one ("1e-400") is not: it reads as 0.
bool LeadingNumberTooLarge(std::string_view text);

// The same read for a text that must be wholly a number: blanks at its ends aside, the text is
// one leading number from start to end, and its value fits a double. Nothing otherwise.
std::optional<double> ParseWholeNumber(std::string_view text);

// The text without the blanks (spaces and tabs) at its ends.
std::string_view TrimBlanks(std::string_view text);

}  // namespace kaldrix::engine
