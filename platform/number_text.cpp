// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/number_text.h"

#include "engine/number_text.h"

namespace kaldrix::platform {

// Passes numbers between QString and the engine's std::string, leaving how they are written and
// read to the engine.
QString NumberText(double x) {
    return QString::fromStdString(engine::FormatNumber(x));
}

double FieldNumber(const QString& text) {
    return engine::ParseLeadingNumber(text.toStdString());
}

}  // namespace kaldrix::platform
