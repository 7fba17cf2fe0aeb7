// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/grid_text/grid_text_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kaldrix::platform {
namespace {

using Options = GridTextReader::Options;

const Options Command{5, false, true};
const Options Paste{6, true, false};

// A record as one text: line, cells joined by '|', and the problem after '!'.
std::string Shown(const GridTextRecord& r) {
    std::string text = std::to_string(r.line) + (r.blank ? " blank" : "") + ":";
    for (std::size_t i = 0; i < r.cells.size(); ++i) text += (i ? "|" : "") + r.cells[i];
    if (!r.problem.empty()) text += " ! " + r.problem;
    return text;
}

// Fed in pieces of `piece` bytes (0: all at once).
std::vector<std::string> Read(const std::string& input, Options options, std::size_t piece = 0) {
    GridTextReader reader(options);
    std::vector<std::string> records;
    const std::size_t step = piece == 0 ? input.size() + 1 : piece;
    for (std::size_t i = 0; i < input.size(); i += step) {
        reader.Feed(std::string_view(input).substr(i, step));
        while (reader.HasRecord()) records.push_back(Shown(reader.TakeRecord()));
    }
    reader.Finish();
    while (reader.HasRecord()) records.push_back(Shown(reader.TakeRecord()));
    EXPECT_TRUE(reader.Ended());
    return records;
}

std::string Utf16Le(const std::u16string& text) {
    std::string bytes = "\xFF\xFE";
    for (char16_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    return bytes;
}

// However the input is cut into pieces, the records are the same: the separator, the line
// ends split between CR and LF, quoted line breaks, failures and UTF-16 characters.
TEST(GridTextReader, PiecesOfAnySizeReadTheSame) {
    const std::string inputs[] = {
        "DB, F\tWB, F\n70\t60\t\t\t1000\r\n\r\n75\t\t50\r",
        "DB,WB,\"Rel.\r\nHum.\",Dew,CFM\r\n\"70\",,\"1,000\"\r\n\"7\"x,1\n80,,50,,1",
        "\"open,,50\n70,,50,,1\n\n75,,50,,1\n",
        Utf16Le(u"70,,50,,1000\U0001F321\r\n\xD83C,1\r\n\xDF21,2\r\n"),
        "\xEF\xBB\xBF  70 ,\" 60 \",,,\r\n,,,,\n",
    };
    for (const std::string& input : inputs) {
        for (const Options& options : {Command, Paste}) {
            const std::vector<std::string> whole = Read(input, options);
            ASSERT_FALSE(whole.empty());
            for (std::size_t piece : {1, 2, 3, 7}) {
                EXPECT_EQ(Read(input, options, piece), whole) << input << " in pieces of " << piece;
            }
        }
    }
}

TEST(GridTextReader, RecordsOfTheCommandAndOfAPaste) {
    struct Case {
        std::string input;
        std::vector<std::string> command, paste;
    };
    const Case cases[] = {
        // Blank lines and lines of empty cells end a pasted grid; a pasted text's last line
        // needs no line end.
        {"70\t\t50\n\n\t\t\t\n80\t\t50",
         {"1:70||50||",
          "4:80||50|| ! the last line has no line end: the input may have been cut off"},
         {"1:70||50|||", "2 blank:|||||", "3 blank:|||||", "4:80||50|||"}},
        // A quoted cell is read as one: "50" is 50, "1,000" keeps its comma.
        {"\"70\"\t\"\"\t\"50\"\t\t\"1,000\"\n", {"1:70||50||1,000"}, {"1:70||50||1,000|"}},
        // A quote out of place: the line's cells as they stand, split at the separator.
        {"7\"0,,50\n80,,50\n",
         {"1:7\"0||50|| ! a double quote out of place (a quoted cell is written \"...\", with "
          "\"\" for a quote in it)",
          "2:80||50||"},
         {"1:7\"0||50||| ! a double quote out of place (a quoted cell is written \"...\", with "
          "\"\" for a quote in it)",
          "2:80||50|||"}},
        // A quote never closed: its line as it stands, the lines it took in read again.
        {"\"a\n1,2\n\n3,4\n",
         {"1:\"a|||| ! a quoted cell is not closed by the end of the input; the quote took in "
          "the next 3 lines",
          "2:1|2|||", "4:3|4|||"},
         {"1:\"a||||| ! a quoted cell is not closed by the end of the input; the quote took in "
          "the next 3 lines",
          "2:1|2||||", "3 blank:|||||", "4:3|4||||"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Read(c.input, Command), c.command) << c.input;
        EXPECT_EQ(Read(c.input, Paste), c.paste) << c.input;
    }
}

// The separator is the first whole line's that holds a tab or a comma: lines before it have
// neither, and a header that a piece ends inside still decides on all of it.
TEST(GridTextReader, TheSeparatorOfTheFirstWholeLine) {
    EXPECT_EQ(Read("Temperatures\nDB, F\tWB, F\n70\t60\n", Command, 4),
              (std::vector<std::string>{"1:Temperatures||||", "2:DB, F|WB, F|||", "3:70|60|||"}));
    EXPECT_EQ(Read("70,60\n80\t65\n", Command),
              (std::vector<std::string>{"1:70|60|||", "2:80\t65||||"}));
}

TEST(GridTextReader, Utf16) {
    // A lone surrogate is U+FFFD; a text that ends in half a code unit was cut off.
    EXPECT_EQ(Read(Utf16Le(u"\xD800,1\r\n"), Command),
              (std::vector<std::string>{"1:\xEF\xBF\xBD|1|||"}));
    std::string cut = Utf16Le(u"70,,50\r\n");
    cut.pop_back();
    EXPECT_EQ(
        Read(cut, Command),
        (std::vector<std::string>{
            "1:70||50||", "2:|||| ! the input ends inside a character: it may have been cut off"}));
    // Big endian, and a text of its byte-order mark only.
    EXPECT_EQ(Read(std::string("\xFE\xFF\0007\0000\000,\0001\000\n", 12), Command),
              (std::vector<std::string>{"1:70|1|||"}));
    EXPECT_TRUE(Read("\xFF\xFE", Command).empty());
}

// Cells beyond the limit fail their record instead of gathering the rest of the input; the
// lines the open quote took in are read again, and a line longer than MaxLineBytes is read in
// pieces, its rest dropped after the failure.
TEST(GridTextReader, Limits) {
    std::string lines;
    for (int i = 0; i < 300000; ++i) lines += "1,2\n";  // 4 bytes a line
    const std::vector<std::string> swallowed = Read("\"" + lines, Command, 65536);
    ASSERT_EQ(swallowed.size(), 300000U);
    // The quote's cell holds line 1's 4 bytes after the quote, then 4 bytes of each line; it may
    // reach 1 MiB + 1 bytes (libcsv's buffer), so byte 1,048,578 lies in line 262,145.
    EXPECT_EQ(swallowed[0],
              "1:\"1|2||| ! a cell longer than 1 MiB (is a double quote not closed?); the quote "
              "took in the next 262144 lines");
    EXPECT_EQ(swallowed[1], "2:1|2|||");
    EXPECT_EQ(swallowed.back(), "300000:1|2|||");

    const std::string longLine = "\"" + std::string(MaxLineBytes + 10, '7') + "\n80,1\n";
    EXPECT_EQ(
        Read(longLine, Command, 65536),
        (std::vector<std::string>{
            "1:|||| ! a cell longer than 1 MiB (is a double quote not closed?)", "2:80|1|||"}));
}

}  // namespace
}  // namespace kaldrix::platform
