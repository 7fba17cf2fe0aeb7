// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The input of kaldrix-cli grid: lines of cells as people and spreadsheets write them, read with
// libcsv (RFC 4180 quoting: quoted cells, doubled quotes, separators and line breaks inside
// quotes). Line ends may be CR LF, LF or CR, mixed. A UTF-8 byte-order mark is skipped, and
// UTF-16 (little or big endian, known by its byte-order mark) is decoded. The separator is a tab
// when the first line that holds a tab or a comma holds a tab, and a comma otherwise. Streams:
// memory does not grow with the lines.

#include <csv.h>

#include <QStringDecoder>
#include <array>
#include <cstdio>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

namespace kaldrix::cli {

// The cells a grid row reads: DB, WB, RH, Dew and CFM. Further cells of a line are ignored.
inline constexpr int GridInputCells = 5;

// A cell longer than this ends the record as a failed one: no number is that long, and a quote
// left open would otherwise gather the rest of the input into one cell.
inline constexpr std::size_t MaxCellBytes = 1 << 20;

struct GridInputRecord {
    long long line = 0;  // the line of the input the record starts on, from 1
    std::array<std::string, GridInputCells> cells;  // unquoted, blanks around them dropped
    std::string problem;  // why the record could not be read whole; empty when it was
};

class GridInput {
  public:
    explicit GridInput(std::FILE* in);
    ~GridInput();
    GridInput(const GridInput&) = delete;
    GridInput& operator=(const GridInput&) = delete;

    // The next record that holds any cell (blank lines and lines of empty cells are skipped),
    // or nothing at the end of the input or at a read error. With `wait` false, also nothing
    // where the next record needs more input and none is there yet (a producer that has not
    // written it); Ended() tells the cases apart.
    std::optional<GridInputRecord> Next(bool wait = true);
    // The input is read to its end (or to a read error) and every record taken.
    bool Ended() const { return ended_ && ready_.empty(); }
    // The system's reason of the read error that ended the input; empty when it ended well.
    const std::string& ReadError() const { return readError_; }

  private:
    enum class Encoding { Unknown, Utf8, Utf16 };

    bool InputWaiting() const;
    void ReadChunk();
    void Decode(std::string_view bytes, bool last);
    void Feed(std::string_view text);
    void FeedLine(std::string_view line);
    void Finish();
    void StartParser();
    void FailRecord(const std::string& problem);
    static void OnCell(void* data, std::size_t size, void* self);
    static void OnRecordEnd(int terminator, void* self);

    std::FILE* in_;
    csv_parser parser_{};
    Encoding encoding_ = Encoding::Unknown;
    std::string undecided_;  // the first bytes, until the byte-order mark is known
    QStringDecoder utf16_;
    bool separatorChosen_ = false;
    bool tabs_ = false;
    long long line_ = 1;      // the line being fed
    bool lastWasCr_ = false;  // the last character fed was a CR (so an LF after it ends nothing)
    bool inRecord_ = false;
    bool skipping_ = false;   // the rest of a line whose record failed is dropped
    GridInputRecord record_;  // the record being read
    int cell_ = 0;            // its next cell
    std::deque<GridInputRecord> ready_;
    bool ended_ = false;
    std::string readError_;
};

}  // namespace kaldrix::cli
