// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Numbers in the windows' texts (fields, boxes, cells, captions, messages): written with the
// engine's one number text, read with its one leading-number read, as QString.

#include <QString>

namespace kaldrix::platform {

// The general short number text of x ("72", "0.5", never "nan").
QString NumberText(double x);

// The leading-number read of a field or cell ("72F" is 72, "abc" and "" are 0).
double FieldNumber(const QString& text);

}  // namespace kaldrix::platform
