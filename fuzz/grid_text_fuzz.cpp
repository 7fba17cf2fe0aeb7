// SPDX-License-Identifier: GPL-3.0-or-later
// Arbitrary bytes into the reader of grid rows (the command line's input, the grid's pasted
// text), whole and in pieces. No input may hang or crash; however the input is cut, the records
// are the same; every record has its cells, and they come in the order of their lines.
//
// Input: one settings byte (the reader's options, the size of the pieces), then the text.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/grid_text/grid_text_reader.h"

using kaldrix::platform::GridTextReader;
using kaldrix::platform::GridTextRecord;

namespace {

void Require(bool condition) {
    if (!condition) __builtin_trap();
}

std::vector<GridTextRecord> Read(std::string_view input, GridTextReader::Options options,
                                 std::size_t piece) {
    GridTextReader reader(options);
    std::vector<GridTextRecord> records;
    for (std::size_t i = 0; i < input.size(); i += piece) {
        reader.Feed(input.substr(i, piece));
        while (reader.HasRecord()) records.push_back(reader.TakeRecord());
    }
    reader.Finish();
    while (reader.HasRecord()) records.push_back(reader.TakeRecord());
    Require(reader.Ended());
    return records;
}

bool Same(const GridTextRecord& a, const GridTextRecord& b) {
    return a.line == b.line && a.cells == b.cells && a.problem == b.problem && a.blank == b.blank;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::uint8_t settings = data[0];
    const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
    GridTextReader::Options options;
    options.cells = (settings & 1) ? 6 : 5;
    options.blankLines = (settings & 2) != 0;
    options.lastLineEnd = (settings & 4) != 0;
    const std::size_t piece = 1 + (settings >> 3);

    const std::vector<GridTextRecord> whole = Read(input, options, input.size() + 1);
    const std::vector<GridTextRecord> pieces = Read(input, options, piece);
    Require(whole.size() == pieces.size());
    long long line = 1;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        Require(Same(whole[i], pieces[i]));
        Require(whole[i].cells.size() == options.cells);
        Require(whole[i].line >= line);
        line = whole[i].line;
        Require(!whole[i].blank || options.blankLines);
    }
    return 0;
}
