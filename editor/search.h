// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The find dialog's search: one shared search state for the whole program.

#include <QString>

namespace kaldrix::editor {

struct SearchState {
    QString SearchText;
    bool SearchMatchCase = false;
    int SearchDirection = 1;   // 1 down (towards the end), 0 up
    bool SearchFresh = false;  // the next search starts at the caret itself
    int SearchLastPos = 0;     // caret (selection start) after the previous search
};

struct SearchMatch {
    bool found = false;
    int start = 0;  // selection start of the found text
    int length = 0;
};

// One search step in text from the caret (the selection start), with the state's text, case
// and direction; updates SearchLastPos (to the new selection start, or the caret when nothing
// was found) and clears SearchFresh.
SearchMatch FindNextMatch(SearchState& state, const QString& text, int caret);

// "Cannot find " and the search text, as typed, in double quotation marks.
QString CannotFindMessage(const QString& searchText);

}  // namespace kaldrix::editor
