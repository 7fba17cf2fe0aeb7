// SPDX-License-Identifier: GPL-3.0-or-later
// Every text the programs show is built into them (or into the help they show): none of them
// holds a word no user can read, or one of the misspellings and wrong names that stood there.
// The programs' files are searched as they are built, in both forms their texts take there (the
// 8-bit texts and the UTF-16 of Qt's string literals), and the help as it is written.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>

#include <algorithm>
#include <cctype>

namespace {

struct Forbidden {
    const char* text;
    bool anyCase;  // else with the letters' case as given here
};

// The three names that stood where the windows' own belong, the misspellings and the texts that
// named a button, a unit or a system that is not there.
const Forbidden Words[] = {
    {"zizidor", true},
    {"dezuvud", true},
    {"ririvuz", true},
    {"Psychcrometric", true},
    {"Backgound", true},
    {"Lbs H20", true},
    {"Gal H20", true},
    {"Sens/Tot Ratio)", false},
    {"&cascade", false},
    {"Clear Options", false},
    {"Total BTU Content", false},
    {"Total BTUs", false},
    {"Total BTU's", false},
    {"As WMF", false},
    {"graph example 1", true},
    {"blue and the green", false},
    {"Mode Win", false},
    {"DOS     =", false},
    {"seconds per state calc", false},
    {"Free GDI =", false},
    {"Use the line graph options", false},
    {"display will be corrupted", false},
};

QByteArray Lower(QByteArray bytes) {
    std::transform(bytes.begin(), bytes.end(), bytes.begin(), [](char c) {
        return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    });
    return bytes;
}

// The text as the file may hold it: 8-bit, and UTF-16 little-endian.
QByteArray Utf16(const QByteArray& text) {
    QByteArray wide;
    for (const char c : text) {
        wide += c;
        wide += '\0';
    }
    return wide;
}

void ExpectNoForbiddenWord(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    const QByteArray bytes = file.readAll();
    ASSERT_GT(bytes.size(), 1000) << path.toStdString();
    const QByteArray lower = Lower(bytes);
    for (const Forbidden& word : Words) {
        const QByteArray text = word.anyCase ? Lower(word.text) : QByteArray(word.text);
        const QByteArray& in = word.anyCase ? lower : bytes;
        EXPECT_FALSE(in.contains(text) || in.contains(Utf16(text)))
            << path.toStdString() << " holds \"" << word.text << '"';
    }
}

TEST(Words, TheDesktopProgramShowsNone) {
    ExpectNoForbiddenWord(QStringLiteral(KALDRIX_PATH));
}

TEST(Words, TheCommandLineShowsNone) {
    ExpectNoForbiddenWord(QStringLiteral(KALDRIX_CLI_PATH));
    ExpectNoForbiddenWord(QStringLiteral(KALDRIX_CLI_CHART_PATH));
}

TEST(Words, TheHelpHoldsNone) {
    ExpectNoForbiddenWord(QStringLiteral(KALDRIX_HELP_PATH));
}

// The search finds what it looks for: a word in either form, in any case where it may.
TEST(Words, TheSearchFindsBothForms) {
    const QByteArray holder = Utf16("xx Import  ZizidorIvur yy") + "Psychcrometric Chart";
    EXPECT_TRUE(Lower(holder).contains(Utf16("zizidor")));
    EXPECT_TRUE(Lower(holder).contains(Lower("Psychcrometric")));
    EXPECT_FALSE(Lower(holder).contains(Utf16("dezuvud")));
}

}  // namespace
