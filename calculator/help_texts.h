// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The texts behind the calculator's " ?" labels. Paragraphs are separated by one blank line.

#include <QString>

namespace kaldrix::calculator::help {

inline const QString CheckBoxPanel = QStringLiteral(
    "  You don't have to use this 'calc' control if you are already in a state with data - "
    "simply hit enter a few times,"
    " which will engage the hidden 'calc' button right after you pass 'CFM' with the enter key."
    "\r\n\r\n"
    "  Copy will copy a state from the checked box to the 'to' state, leaving the 'from' state "
    "intact."
    "  Move will move it to the 'to' state, and clear the 'from' state."
    "  Clear, calc, and clip will perform those functions on the indicated states."
    "\r\n\r\n"
    "  This is especially useful when using complex processes in excess of six states."
    "\r\n\r\n"
    "  You can use several states to obtain an intermediate result, then move that result to "
    "State 1, clear the others out, and"
    " then continue with your complex result as a starting point."
    "\r\n\r\n"
    "  You may also wish to simply reorder the states for clearer presentation of display, "
    "whether text, grid, graph, or psych chart.");

inline const QString LocalCfm = QStringLiteral(
    "  In any local cfm process, the input CFM is different from the output CFM, due to "
    "expansion or contraction."
    "\r\n\r\n"
    "  This process takes the source state you've selected, and creates a local CFM process to "
    "the result state ."
    "\r\n\r\n"
    "  You need only have entered any two source state parameters plus source CFM, and any two "
    "result parameters (no CFM needed), as well as specifying the source and result state "
    "numbers."
    "\r\n\r\n"
    "  You do not need to calculate the states before selecting this process, KALDRIX will do "
    "them for you.");

inline const QString StateNumbers = QStringLiteral(
    "  You must always have a source and result state number ( 1 - 6 ) for any process,"
    " except 'System Load Process', which assigns them automatically."
    "\r\n\r\n"
    "  KALDRIX will take a guess at what they should be, based on your most recent state usage.  "
    "You may have to change them.");

}  // namespace kaldrix::calculator::help
