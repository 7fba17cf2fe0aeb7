// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "editor/search.h"

namespace kaldrix::editor {
namespace {

// Runs searches one after the other the way the window does: the caret of the next search is
// the selection start the previous one left.
struct Searcher {
    SearchState state;
    QString text;
    int caret = 0;

    SearchMatch Next() {
        const SearchMatch match = FindNextMatch(state, text, caret);
        if (match.found) caret = match.start;
        return match;
    }
};

TEST(FindNextMatchTest, DownwardsThroughAbab) {
    Searcher s{{QStringLiteral("ab"), false, 1, true, 0}, QStringLiteral("abab")};
    SearchMatch m = s.Next();
    EXPECT_TRUE(m.found);
    EXPECT_EQ(m.start, 0);  // characters 1-2
    EXPECT_EQ(m.length, 2);
    m = s.Next();
    EXPECT_TRUE(m.found);
    EXPECT_EQ(m.start, 2);  // characters 3-4
    EXPECT_FALSE(s.Next().found);
    EXPECT_EQ(s.state.SearchLastPos, 2);
    EXPECT_FALSE(s.state.SearchFresh);
}

TEST(FindNextMatchTest, UpwardsFromTheStartFindsNothing) {
    for (bool fresh : {true, false}) {
        SearchState state{QStringLiteral("a"), false, 0, fresh, 0};
        EXPECT_FALSE(FindNextMatch(state, QStringLiteral("aaaa"), 0).found) << fresh;
    }
}

TEST(FindNextMatchTest, UpwardsStepsBackOverEachMatch) {
    Searcher s{{QStringLiteral("ab"), false, 0, true, 0}, QStringLiteral("ab ab"), 5};
    EXPECT_EQ(s.Next().start, 3);
    EXPECT_EQ(s.Next().start, 0);
    EXPECT_FALSE(s.Next().found);
}

TEST(FindNextMatchTest, UpwardsSkipsTheCharacterJustBeforeTheCaret) {
    // A fresh upward search from caret s first tries text position s - 1, not s: "a" right
    // before the caret is not found. Deliberate: these are the positions the search defines.
    SearchState state{QStringLiteral("a"), false, 0, true, 0};
    EXPECT_FALSE(FindNextMatch(state, QStringLiteral("xa"), 2).found);
    state.SearchFresh = true;
    EXPECT_EQ(FindNextMatch(state, QStringLiteral("ax"), 2).start, 0);
}

TEST(FindNextMatchTest, AMovedCaretStartsAtTheCaretItself) {
    SearchState state{QStringLiteral("ab"), false, 1, false, 0};
    EXPECT_EQ(FindNextMatch(state, QStringLiteral("abab"), 2).start, 2);  // caret 2 != last pos 0
    EXPECT_EQ(FindNextMatch(state, QStringLiteral("abab"), 0).start, 0);  // caret 0 != last pos 2
}

TEST(FindNextMatchTest, MatchCaseBothWays) {
    struct Case {
        const char* text;
        const char* searched;
        bool matchCase;
        int start;  // -1: not found
    };
    const Case cases[] = {
        {"Cooling COIL", "coil", false, 8},
        {"Cooling COIL", "coil", true, -1},
        {"Cooling COIL coil", "coil", true, 13},
        {"Cooling COIL", "COIL", true, 8},
        // Positions stay those of the text: "ß" would become "SS" if both were upper-cased.
        {"Maße x", "X", false, 5},
    };
    for (const Case& c : cases) {
        SearchState state{QString::fromUtf8(c.searched), c.matchCase, 1, true, 0};
        const SearchMatch m = FindNextMatch(state, QString::fromUtf8(c.text), 0);
        EXPECT_EQ(m.found ? m.start : -1, c.start) << c.text << " / " << c.searched;
    }
}

TEST(FindNextMatchTest, MessageQuotesTheTextAsTyped) {
    EXPECT_EQ(CannotFindMessage(QStringLiteral("Ab")), QStringLiteral("Cannot find \"Ab\""));
}

}  // namespace
}  // namespace kaldrix::editor
