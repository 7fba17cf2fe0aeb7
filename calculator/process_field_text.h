#pragma once

// Numbers in the process panels' fields: the shared number text and leading-number read.

#include <QString>

#include <optional>

namespace kaldrix::calculator {
// Until the calculator's own field-text helpers are in: a namespace of their own, so both can link.
inline namespace process_text {

QString NumberText(double x);
double FieldNumber(const QString& text);

// A state number typed into a box: its value when it is a whole number, otherwise nothing.
std::optional<int> StateNumberFromText(const QString& text);

}  // namespace process_text
}  // namespace kaldrix::calculator
