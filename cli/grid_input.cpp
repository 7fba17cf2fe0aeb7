// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/grid_input.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <poll.h>
#include <unistd.h>

#include "engine/number_text.h"

namespace kaldrix::cli {

namespace {

constexpr std::size_t ChunkBytes = 1 << 16;

int IsBlank(unsigned char c) {
    return c == ' ' || c == '\t';
}

// With tabs as separators, only spaces are blanks around a cell.
int IsSpace(unsigned char c) {
    return c == ' ';
}

// The parser's buffer holds the cell being read: refusing to grow it past the longest cell
// makes the parser stop with CSV_ENOMEM instead of gathering the rest of the input.
void* LimitedRealloc(void* block, std::size_t size) {
    if (size > MaxCellBytes + 1) return nullptr;
    return std::realloc(block, size);
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

GridInput::GridInput(std::FILE* in) : in_(in) {
    StartParser();
}

GridInput::~GridInput() {
    csv_free(&parser_);
}

void GridInput::StartParser() {
    // Strict: a quote out of place is reported rather than read as some other cell.
    csv_init(&parser_, CSV_STRICT | CSV_STRICT_FINI);
    csv_set_realloc_func(&parser_, LimitedRealloc);
    if (tabs_) {
        csv_set_delim(&parser_, CSV_TAB);
        csv_set_space_func(&parser_, IsSpace);
    }
}

std::optional<GridInputRecord> GridInput::Next(bool wait) {
    while (ready_.empty() && !ended_) {
        if (!wait && InputWaiting()) return std::nullopt;
        ReadChunk();
    }
    if (ready_.empty()) return std::nullopt;
    GridInputRecord record = std::move(ready_.front());
    ready_.pop_front();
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
    Decode(std::string_view(buffer, static_cast<std::size_t>(n)), n == 0);
    if (n == 0) {
        Finish();
        ended_ = true;
    }
}

void GridInput::Decode(std::string_view bytes, bool last) {
    if (encoding_ == Encoding::Unknown) {
        undecided_ += bytes;
        if (undecided_.size() < 3 && !last) return;
        std::string_view head = undecided_;
        if (StartsWith(head, "\xEF\xBB\xBF")) {
            encoding_ = Encoding::Utf8;
            head.remove_prefix(3);
        } else if (StartsWith(head, "\xFF\xFE") || StartsWith(head, "\xFE\xFF")) {
            encoding_ = Encoding::Utf16;
            utf16_ = QStringDecoder(head[0] == '\xFF' ? QStringConverter::Utf16LE
                                                      : QStringConverter::Utf16BE);
            head.remove_prefix(2);
        } else {
            encoding_ = Encoding::Utf8;
        }
        const std::string first(head);
        undecided_.clear();
        Decode(first, last);
        return;
    }
    if (encoding_ == Encoding::Utf16) {
        const QString text =
            utf16_.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
        Feed(text.toStdString());
    } else {
        Feed(bytes);
    }
}

void GridInput::Feed(std::string_view text) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            lastWasCr_ = false;
            continue;
        }
        // The LF of a CR LF belongs to the line the CR ended; it goes with the next line.
        const bool secondOfPair = c == '\n' && lastWasCr_;
        lastWasCr_ = c == '\r';
        if (secondOfPair) continue;
        FeedLine(text.substr(start, i + 1 - start));
        start = i + 1;
        ++line_;
    }
    if (start < text.size()) FeedLine(text.substr(start));
}

void GridInput::FeedLine(std::string_view line) {
    if (skipping_) {
        // The rest of a line whose record failed.
        if (!line.empty() && (line.back() == '\r' || line.back() == '\n')) skipping_ = false;
        return;
    }
    if (!separatorChosen_ && line.find_first_of("\t,") != std::string_view::npos) {
        separatorChosen_ = true;
        tabs_ = line.find('\t') != std::string_view::npos;
        if (tabs_) {
            csv_set_delim(&parser_, CSV_TAB);
            csv_set_space_func(&parser_, IsSpace);
        }
    }
    if (!inRecord_) {
        for (char c : line) {
            const auto u = static_cast<unsigned char>(c);
            if (c == '\r' || c == '\n' || (tabs_ ? IsSpace(u) : IsBlank(u))) continue;
            inRecord_ = true;
            record_.line = line_;
            break;
        }
    }
    if (csv_parse(&parser_, line.data(), line.size(), OnCell, OnRecordEnd, this) < line.size()) {
        FailRecord(csv_error(&parser_) == CSV_EPARSE
                       ? "a double quote out of place (a quoted cell is written \"...\", with \"\" "
                         "for a quote in it)"
                       : "a cell longer than 1 MiB (is a double quote not closed?)");
        skipping_ = line.back() != '\r' && line.back() != '\n';
    }
}

void GridInput::Finish() {
    if (csv_fini(&parser_, OnCell, OnRecordEnd, this) != 0) {
        FailRecord("a quoted cell is not closed by the end of the input");
    }
}

void GridInput::FailRecord(const std::string& problem) {
    GridInputRecord failed = std::move(record_);
    if (!inRecord_) failed.line = line_;
    failed.problem = problem;
    ready_.push_back(std::move(failed));
    record_ = GridInputRecord{};
    cell_ = 0;
    inRecord_ = false;
    csv_free(&parser_);
    StartParser();
}

void GridInput::OnCell(void* data, std::size_t size, void* self) {
    auto& input = *static_cast<GridInput*>(self);
    if (input.cell_ < GridInputCells) {
        input.record_.cells[static_cast<std::size_t>(input.cell_)] =
            engine::TrimBlanks(std::string_view(static_cast<const char*>(data), size));
    }
    ++input.cell_;
}

void GridInput::OnRecordEnd(int terminator, void* self) {
    auto& input = *static_cast<GridInput*>(self);
    GridInputRecord record = std::move(input.record_);
    input.record_ = GridInputRecord{};
    input.cell_ = 0;
    input.inRecord_ = false;
    bool any = false;
    for (const std::string& cell : record.cells) any = any || !cell.empty();
    if (!any) return;  // a line of empty cells is a blank line
    // From csv_fini: the input ended inside the line.
    if (terminator == -1) {
        record.problem = "the last line has no line end: the input may have been cut off";
    }
    input.ready_.push_back(std::move(record));
}

}  // namespace kaldrix::cli
