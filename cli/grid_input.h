// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The input of kaldrix-cli grid and chart: the records of platform::GridTextReader (its rules of
// quoting, line ends, encodings and separators) read from a file or a pipe as the bytes arrive.

#include <array>
#include <cstdio>
#include <optional>
#include <string>

#include "platform/grid_text/grid_text_reader.h"

namespace kaldrix::cli {

// The cells a grid row reads: DB, WB, RH, Dew and CFM. Further cells of a line are ignored.
inline constexpr int GridInputCells = 5;

struct GridInputRecord {
    long long line = 0;  // the line of the input the record starts on, from 1
    std::array<std::string, GridInputCells> cells;  // unquoted, blanks around them dropped
    std::string problem;  // why the record could not be read whole; empty when it was
};

class GridInput {
  public:
    explicit GridInput(std::FILE* in);

    // The next record that holds any cell (blank lines and lines of empty cells are skipped),
    // or nothing at the end of the input or at a read error. With `wait` false, also nothing
    // where the next record needs more input and none is there yet (a producer that has not
    // written it); Ended() tells the cases apart.
    std::optional<GridInputRecord> Next(bool wait = true);
    // The input is read to its end (or to a read error) and every record taken.
    bool Ended() const { return ended_ && !reader_.HasRecord(); }
    // The system's reason of the read error that ended the input; empty when it ended well.
    const std::string& ReadError() const { return readError_; }

  private:
    bool InputWaiting() const;
    void ReadChunk();

    std::FILE* in_;
    platform::GridTextReader reader_;
    bool ended_ = false;
    std::string readError_;
};

}  // namespace kaldrix::cli
