// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace kaldrix::platform {

// The program's texts break their lines with CR LF (a few with LF CR); message boxes, labels and
// text boxes show them as plain line breaks. Copies and reports keep the texts as they are.
inline QString DisplayText(QString text) {
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1String("\n\r"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

}  // namespace kaldrix::platform
