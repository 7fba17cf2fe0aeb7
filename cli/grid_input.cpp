// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/grid_input.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include <poll.h>
#include <unistd.h>

namespace kaldrix::cli {

namespace {

constexpr std::size_t ChunkBytes = 1 << 16;

}  // namespace

GridInput::GridInput(std::FILE* in)
    : in_(in), reader_(platform::GridTextReader::Options{GridInputCells, false, true}) {}

std::optional<GridInputRecord> GridInput::Next(bool wait) {
    while (!reader_.HasRecord() && !ended_) {
        if (!wait && InputWaiting()) return std::nullopt;
        ReadChunk();
    }
    if (!reader_.HasRecord()) return std::nullopt;
    platform::GridTextRecord taken = reader_.TakeRecord();
    GridInputRecord record;
    record.line = taken.line;
    for (std::size_t i = 0; i < record.cells.size() && i < taken.cells.size(); ++i) {
        record.cells[i] = std::move(taken.cells[i]);
    }
    record.problem = std::move(taken.problem);
    return record;
}

// A read would wait: no bytes, no end and no error to report are there yet. (A file always has
// them.)
bool GridInput::InputWaiting() const {
    pollfd ready{fileno(in_), POLLIN, 0};
    return ::poll(&ready, 1, 0) == 0;
}

void GridInput::ReadChunk() {
    char buffer[ChunkBytes];
    ssize_t n = 0;
    do {
        // What is there, not a full buffer: rows from a slow producer come out as they arrive.
        n = ::read(fileno(in_), buffer, sizeof buffer);
    } while (n < 0 && errno == EINTR);
    if (n < 0) {
        readError_ = std::strerror(errno);
        ended_ = true;
        return;
    }
    if (n == 0) {
        reader_.Finish();
        ended_ = true;
        return;
    }
    reader_.Feed(std::string_view(buffer, static_cast<std::size_t>(n)));
}

}  // namespace kaldrix::cli
