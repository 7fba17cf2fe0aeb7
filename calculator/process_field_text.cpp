#include "calculator/process_field_text.h"

#include <cmath>

#include "engine/number_text.h"

namespace kaldrix::calculator {
inline namespace process_text {

QString NumberText(double x) { return QString::fromStdString(engine::FormatNumber(x)); }

double FieldNumber(const QString& text) { return engine::ParseLeadingNumber(text.toStdString()); }

std::optional<int> StateNumberFromText(const QString& text) {
    const double value = FieldNumber(text);
    if (value != std::floor(value) || std::fabs(value) > 1e6) return std::nullopt;
    return static_cast<int>(value);
}

}  // namespace process_text
}  // namespace kaldrix::calculator
