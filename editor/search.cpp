// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/search.h"

namespace kaldrix::editor {

SearchMatch FindNextMatch(SearchState& state, const QString& text, int caret) {
    // A repeated search from where the last one ended moves on by one character.
    int step = caret == state.SearchLastPos ? 1 : 0;
    if (state.SearchFresh) step = 0;
    const qsizetype start = qsizetype(caret) + step;
    // Case-insensitive comparison that keeps every character's position (upper-casing can
    // change the length of a text, e.g. "ß" to "SS").
    const Qt::CaseSensitivity cs = state.SearchMatchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;

    qsizetype found = -1;
    if (!state.SearchText.isEmpty()) {
        if (state.SearchDirection == 1) {
            // Text positions count from 1: the first occurrence at or after position start + 1.
            if (start <= text.size()) found = text.indexOf(state.SearchText, start, cs);
        } else if (start >= 2) {
            // Positions start - 1 down to 1, i.e. indices start - 2 down to 0.
            const qsizetype from = std::min<qsizetype>(start - 2, text.size());
            found = text.lastIndexOf(state.SearchText, from, cs);
        }
    }

    SearchMatch match;
    if (found >= 0) {
        match.found = true;
        match.start = static_cast<int>(found);
        match.length = static_cast<int>(state.SearchText.size());
        state.SearchLastPos = match.start;
    } else {
        state.SearchLastPos = caret;
    }
    state.SearchFresh = false;
    return match;
}

QString CannotFindMessage(const QString& searchText) {
    return QStringLiteral("Cannot find \"") + searchText + QLatin1Char('"');
}

}  // namespace kaldrix::editor
