// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Rows of cells as people and spreadsheets write them, read with libcsv (RFC 4180 quoting:
// quoted cells, doubled quotes, separators and line breaks inside quotes): the input of
// kaldrix-cli grid and chart, and the text pasted into the grid window. Standard C++ and libcsv,
// so that the command line (built without the windows too) and the grid's model share it.
//
// - Line ends may be CR LF, LF or CR, mixed.
// - A UTF-8 byte-order mark is skipped; UTF-16 (little or big endian, known by its byte-order
//   mark) is decoded, also where a character is split between two pieces of input.
// - The separator is a tab when the first whole line that holds a tab or a comma holds a tab,
//   and a comma otherwise, however the input arrives in pieces.
// - A record that can not be read (a quote out of place, a cell beyond MaxCellBytes, a quote
//   not closed by the end of the input) is given with its problem and with the cells of its first
//   line split at the separator as they stand; where its quote took in the lines after it, those
//   are read again as rows of their own, so one stray quote never swallows the rows after it.
// - Memory does not grow with the number of lines: at most about MaxLineBytes are held.

#include <csv.h>

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace kaldrix::platform {

// A cell longer than this ends its record as a failed one: no number is that long, and a quote
// left open would otherwise gather the rest of the input into one cell.
inline constexpr std::size_t MaxCellBytes = 1 << 20;
// A line longer than this is read in pieces (and is not kept for reading again).
inline constexpr std::size_t MaxLineBytes = 4 << 20;

struct GridTextRecord {
    long long line = 0;              // the line the record starts on, from 1
    std::vector<std::string> cells;  // Options::cells of them, blanks around them dropped
    std::string problem;             // why the record could not be read whole; empty when it was
    bool blank = false;              // a blank line (only with Options::blankLines)
};

class GridTextReader {
  public:
    struct Options {
        std::size_t cells = 5;  // the cells kept of each record; further ones are dropped
        // Blank lines and lines of empty cells are given as blank records (a pasted grid ends at
        // its first empty row); otherwise they are skipped.
        bool blankLines = false;
        // A last line without a line end is a problem (the input may have been cut off); a
        // pasted text's last line needs none.
        bool lastLineEnd = true;
    };

    explicit GridTextReader(Options options);
    GridTextReader() : GridTextReader(Options{}) {}
    ~GridTextReader();
    GridTextReader(const GridTextReader&) = delete;
    GridTextReader& operator=(const GridTextReader&) = delete;

    // The next piece of the input, cut anywhere.
    void Feed(std::string_view bytes);
    // The end of the input: the last records are given.
    void Finish();

    // Records as they are complete, in the order of the input.
    bool HasRecord() const { return !ready_.empty(); }
    GridTextRecord TakeRecord();
    // Finish() was called and every record taken.
    bool Ended() const { return finished_ && ready_.empty(); }

  private:
    enum class Encoding { Unknown, Utf8, Utf16Le, Utf16Be };
    enum class Failure { Quote, Long, LongRow, Unclosed };
    struct Line {
        std::string text;  // with its line end
        long long number = 0;
    };

    void Decode(std::string_view bytes);
    void DecodeUtf16(std::string_view bytes);
    void Split(std::string_view text);
    void Process(std::string_view text, long long number, bool start, bool end = false);
    void Drain();
    void ParseLine(std::string_view text, long long number, bool start, bool end);
    void Fail(Failure failure, std::string_view current = {}, long long currentNumber = 0,
              bool currentWhole = false, bool currentEnds = true);
    void EndParser();
    void StartParser();
    std::vector<std::string> LiteralCells(std::string_view line) const;
    static void OnCell(void* data, std::size_t size, void* self);
    static void OnRecordEnd(int terminator, void* self);

    Options options_;
    csv_parser parser_{};
    bool parserLive_ = false;

    Encoding encoding_ = Encoding::Unknown;
    std::string head_;       // the first bytes, until the byte-order mark is known
    std::string oddByte_;    // UTF-16: the first byte of a unit split between pieces
    char32_t highHalf_ = 0;  // UTF-16: a high surrogate waiting for its low one
    std::string decoded_;    // UTF-16 turned into UTF-8

    std::string partial_;     // the line being read, until its line end
    bool overlong_ = false;   // the line being read is longer than MaxLineBytes: fed in pieces
    bool lastWasCr_ = false;  // the last line ended in CR (an LF after it belongs to it)
    long long lineNumber_ = 1;

    bool separatorChosen_ = false;
    bool tabs_ = false;

    // The record being read, and the lines it has taken in (its first line on, while it runs on
    // over a line end), to read them again when it fails.
    bool inRecord_ = false;
    bool skipping_ = false;  // the rest of a long line whose record failed is dropped
    long long recordLine_ = 0;
    GridTextRecord record_;
    std::size_t cell_ = 0;
    std::vector<Line> taken_;
    std::size_t takenBytes_ = 0;
    bool takenOpen_ = true;  // every line of the record so far is in taken_
    bool reportedCut_ = false;
    // Lines to read again, before any new input.
    std::deque<Line> again_;

    std::deque<GridTextRecord> ready_;
    bool finished_ = false;
};

}  // namespace kaldrix::platform
