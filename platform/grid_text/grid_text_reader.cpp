// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/grid_text/grid_text_reader.h"

#include <cstdlib>
#include <new>
#include <utility>

namespace kaldrix::platform {

namespace {

bool IsBlank(unsigned char c) {
    return c == ' ' || c == '\t';
}

// With tabs as separators, only spaces are blanks around a cell.
int IsSpaceBlank(unsigned char c) {
    return c == ' ' ? 1 : 0;
}
int IsSpaceOrTabBlank(unsigned char c) {
    return IsBlank(c) ? 1 : 0;
}

// The parser's buffer holds the cell being read: refusing to grow it past the longest cell
// makes the parser stop with CSV_ENOMEM instead of gathering the rest of the input. Memory that
// runs out is told apart from that (and thrown as std::bad_alloc once the parser has returned).
thread_local bool memoryRanOut = false;

void* LimitedRealloc(void* block, std::size_t size) {
    if (size > MaxCellBytes + 1) return nullptr;
    void* grown = std::realloc(block, size);
    if (grown == nullptr) memoryRanOut = true;
    return grown;
}

// After a parse that stopped: memory that ran out is no long cell.
void ThrowIfMemoryRanOut() {
    if (memoryRanOut) {
        memoryRanOut = false;
        throw std::bad_alloc();
    }
}

bool Blank(std::string_view text) {
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
    }
    return true;
}

std::string_view TrimBlanks(std::string_view cell) {
    while (!cell.empty() && IsBlank(static_cast<unsigned char>(cell.front()))) {
        cell.remove_prefix(1);
    }
    while (!cell.empty() && IsBlank(static_cast<unsigned char>(cell.back()))) {
        cell.remove_suffix(1);
    }
    return cell;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

constexpr char32_t Replacement = 0xFFFD;

bool IsHighSurrogate(char32_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}
bool IsLowSurrogate(char32_t u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}

std::string LinesTaken(std::size_t lines) {
    if (lines == 0) return {};
    // Whether those lines are then read as rows is the reader's caller's: a batch may stop here.
    if (lines == 1) return "; the quote took in the next line";
    return "; the quote took in the next " + std::to_string(lines) + " lines";
}

}  // namespace

GridTextReader::GridTextReader(Options options) : options_(options) {
    StartParser();
}

GridTextReader::~GridTextReader() {
    EndParser();
}

void GridTextReader::StartParser() {
    // Strict: a quote out of place is reported rather than read as some other cell.
    csv_init(&parser_, CSV_STRICT | CSV_STRICT_FINI);
    csv_set_realloc_func(&parser_, LimitedRealloc);
    if (tabs_) {
        csv_set_delim(&parser_, CSV_TAB);
        csv_set_space_func(&parser_, IsSpaceBlank);
    } else {
        csv_set_space_func(&parser_, IsSpaceOrTabBlank);
    }
    parserLive_ = true;
}

void GridTextReader::EndParser() {
    if (parserLive_) csv_free(&parser_);
    parserLive_ = false;
}

GridTextRecord GridTextReader::TakeRecord() {
    GridTextRecord record = std::move(ready_.front());
    ready_.pop_front();
    return record;
}

void GridTextReader::Feed(std::string_view bytes) {
    if (finished_ || bytes.empty()) return;
    Decode(bytes);
}

void GridTextReader::Decode(std::string_view bytes) {
    if (encoding_ == Encoding::Unknown) {
        head_ += bytes;
        if (head_.size() < 3 && !finished_) return;
        std::string_view head = head_;
        if (StartsWith(head, "\xEF\xBB\xBF")) {
            encoding_ = Encoding::Utf8;
            head.remove_prefix(3);
        } else if (StartsWith(head, "\xFF\xFE")) {
            encoding_ = Encoding::Utf16Le;
            head.remove_prefix(2);
        } else if (StartsWith(head, "\xFE\xFF")) {
            encoding_ = Encoding::Utf16Be;
            head.remove_prefix(2);
        } else {
            encoding_ = Encoding::Utf8;
        }
        const std::string rest(head);
        head_.clear();
        if (!rest.empty()) Decode(rest);
        return;
    }
    if (encoding_ == Encoding::Utf8) {
        Split(bytes);
    } else {
        DecodeUtf16(bytes);
    }
}

// Code units may be split between pieces, and surrogate pairs between units of two pieces:
// both wait for their other half. A lone surrogate becomes U+FFFD.
void GridTextReader::DecodeUtf16(std::string_view bytes) {
    decoded_.clear();
    std::size_t i = 0;
    const bool little = encoding_ == Encoding::Utf16Le;
    while (i < bytes.size()) {
        unsigned char b0 = 0;
        unsigned char b1 = 0;
        if (!oddByte_.empty()) {
            b0 = static_cast<unsigned char>(oddByte_[0]);
            b1 = static_cast<unsigned char>(bytes[i]);
            oddByte_.clear();
            i += 1;
        } else if (i + 1 < bytes.size()) {
            b0 = static_cast<unsigned char>(bytes[i]);
            b1 = static_cast<unsigned char>(bytes[i + 1]);
            i += 2;
        } else {
            oddByte_.assign(1, bytes[i]);
            break;
        }
        const char32_t unit = little ? (char32_t{b1} << 8 | b0) : (char32_t{b0} << 8 | b1);
        if (highHalf_ != 0) {
            if (IsLowSurrogate(unit)) {
                AppendUtf8(decoded_, 0x10000 + ((highHalf_ - 0xD800) << 10) + (unit - 0xDC00));
                highHalf_ = 0;
                continue;
            }
            AppendUtf8(decoded_, Replacement);
            highHalf_ = 0;
        }
        if (IsHighSurrogate(unit)) {
            highHalf_ = unit;
        } else {
            AppendUtf8(decoded_, IsLowSurrogate(unit) ? Replacement : unit);
        }
    }
    Split(decoded_);
}

// Whole lines go to the parser, each with its line end; a line longer than MaxLineBytes goes in
// pieces. The LF of a CR LF split between two pieces of input ends the line its CR ended.
void GridTextReader::Split(std::string_view text) {
    std::size_t i = 0;
    if (lastWasCr_ && !text.empty()) {
        lastWasCr_ = false;
        if (text[0] == '\n') {
            i = 1;
            if (inRecord_ && !skipping_) {
                if (!taken_.empty()) {
                    taken_.back().text += '\n';
                    ++takenBytes_;
                }
                if (csv_parse(&parser_, "\n", 1, OnCell, OnRecordEnd, this) < 1) {
                    ThrowIfMemoryRanOut();
                    Fail(csv_error(&parser_) == CSV_EPARSE ? Failure::Quote : Failure::Long);
                }
                Drain();
            }
        }
    }
    while (i < text.size()) {
        const std::size_t at = text.find_first_of("\r\n", i);
        if (at == std::string_view::npos) {
            partial_.append(text.substr(i));
            if (partial_.size() >= MaxLineBytes) {
                const bool start = !overlong_;
                overlong_ = true;
                Process(partial_, lineNumber_, start);
                partial_.clear();
            }
            return;
        }
        std::size_t end = at + 1;
        if (text[at] == '\r') {
            if (end < text.size() && text[end] == '\n') {
                ++end;
            } else if (end == text.size()) {
                lastWasCr_ = true;
            }
        }
        if (partial_.empty()) {
            Process(text.substr(i, end - i), lineNumber_, !overlong_, true);
        } else {
            partial_.append(text.substr(i, end - i));
            Process(partial_, lineNumber_, !overlong_, true);
            partial_.clear();
        }
        overlong_ = false;
        ++lineNumber_;
        i = end;
    }
}

void GridTextReader::Process(std::string_view text, long long number, bool start, bool end) {
    if (skipping_) {
        // The rest of a long line whose record failed.
        if (end) skipping_ = false;
        return;
    }
    ParseLine(text, number, start, end);
    Drain();
}

void GridTextReader::Drain() {
    while (!again_.empty()) {
        const Line line = std::move(again_.front());
        again_.pop_front();
        ParseLine(line.text, line.number, true, true);
    }
}

void GridTextReader::ParseLine(std::string_view text, long long number, bool start, bool end) {
    if (text.empty()) return;
    if (!separatorChosen_ && start && text.find_first_of("\t,") != std::string_view::npos) {
        separatorChosen_ = true;
        tabs_ = text.find('\t') != std::string_view::npos;
        if (tabs_) {
            csv_set_delim(&parser_, CSV_TAB);
            csv_set_space_func(&parser_, IsSpaceBlank);
        }
    }
    const bool whole = start && end;
    if (!inRecord_) {
        if (whole && Blank(text)) {
            if (options_.blankLines) {
                GridTextRecord blank;
                blank.line = number;
                blank.cells.assign(options_.cells, {});
                blank.blank = true;
                ready_.push_back(std::move(blank));
            }
            return;
        }
        inRecord_ = true;
        recordLine_ = number;
        record_ = GridTextRecord{};
        record_.cells.assign(options_.cells, {});
        cell_ = 0;
        taken_.clear();
        takenBytes_ = 0;
        takenOpen_ = true;
    }
    if (!whole) takenOpen_ = false;
    if (csv_parse(&parser_, text.data(), text.size(), OnCell, OnRecordEnd, this) < text.size()) {
        ThrowIfMemoryRanOut();
        Fail(csv_error(&parser_) == CSV_EPARSE ? Failure::Quote : Failure::Long, text, number,
             whole, end);
        return;
    }
    if (!inRecord_ || !end) return;
    // The record runs on over this line's end (a quoted cell holds the line break): the line is
    // kept, to be read again should the record fail.
    if (takenOpen_) {
        taken_.push_back({std::string(text), number});
        takenBytes_ += text.size();
    }
    if (takenBytes_ > MaxLineBytes) Fail(Failure::LongRow);
}

void GridTextReader::Fail(Failure failure, std::string_view current, long long currentNumber,
                          bool currentWhole, bool currentEnds) {
    GridTextRecord failed;
    failed.line = recordLine_;
    std::vector<Line> lines;
    if (takenOpen_) {
        lines = std::move(taken_);
        if (currentWhole) lines.push_back({std::string(current), currentNumber});
    }
    std::size_t again = 0;
    if (!lines.empty()) {
        // The record's first line, as it stands; the lines its quote took in are read again.
        failed.cells = LiteralCells(lines.front().text);
        again = lines.size() - 1;
        again_.insert(again_.begin(), std::make_move_iterator(lines.begin() + 1),
                      std::make_move_iterator(lines.end()));
    } else {
        failed.cells = std::move(record_.cells);
        failed.cells.resize(options_.cells);
    }
    switch (failure) {
        case Failure::Quote:
            failed.problem =
                "a double quote out of place (a quoted cell is written \"...\", with \"\" for a "
                "quote in it)";
            break;
        case Failure::Long:
            failed.problem = "a cell longer than 1 MiB (is a double quote not closed?)";
            break;
        case Failure::LongRow:
            failed.problem = "a row longer than 4 MiB (is a double quote not closed?)";
            break;
        case Failure::Unclosed:
            failed.problem = "a quoted cell is not closed by the end of the input";
            break;
    }
    failed.problem += LinesTaken(again);
    ready_.push_back(std::move(failed));

    record_ = GridTextRecord{};
    cell_ = 0;
    inRecord_ = false;
    taken_.clear();
    takenBytes_ = 0;
    // The rest of a long line is not read again: it is dropped up to its end.
    if (!currentEnds && !current.empty()) skipping_ = true;
    EndParser();
    StartParser();
}

void GridTextReader::Finish() {
    if (finished_) return;
    finished_ = true;
    if (encoding_ == Encoding::Unknown) Decode({});
    // A UTF-16 text that ends in half a code unit, or in half a surrogate pair, was cut off
    // inside a character.
    const bool cutInCharacter = !oddByte_.empty() || highHalf_ != 0;
    if (!partial_.empty()) {
        Process(partial_, lineNumber_, !overlong_, true);
        partial_.clear();
    }
    skipping_ = false;
    for (;;) {
        if (csv_fini(&parser_, OnCell, OnRecordEnd, this) == 0) break;
        Fail(Failure::Unclosed);
        Drain();
    }
    if (cutInCharacter && !reportedCut_) {
        GridTextRecord cut;
        cut.line = lineNumber_;
        cut.cells.assign(options_.cells, {});
        cut.problem = "the input ends inside a character: it may have been cut off";
        ready_.push_back(std::move(cut));
    }
}

std::vector<std::string> GridTextReader::LiteralCells(std::string_view line) const {
    while (!line.empty() && line.front() == '\n') line.remove_prefix(1);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
    const char separator = tabs_ ? '\t' : ',';
    std::vector<std::string> cells;
    std::size_t from = 0;
    while (cells.size() < options_.cells) {
        const std::size_t to = std::min(line.find(separator, from), line.size());
        cells.emplace_back(TrimBlanks(line.substr(from, to - from)));
        if (to >= line.size()) break;
        from = to + 1;
    }
    cells.resize(options_.cells);
    return cells;
}

void GridTextReader::OnCell(void* data, std::size_t size, void* self) {
    auto& reader = *static_cast<GridTextReader*>(self);
    if (reader.cell_ < reader.options_.cells) {
        // Blanks around a cell are dropped, inside its quotes too: " 50 " is 50.
        reader.record_.cells[reader.cell_] =
            std::string(TrimBlanks(std::string_view(static_cast<const char*>(data), size)));
    }
    ++reader.cell_;
}

void GridTextReader::OnRecordEnd(int terminator, void* self) {
    auto& reader = *static_cast<GridTextReader*>(self);
    GridTextRecord record = std::move(reader.record_);
    record.line = reader.recordLine_;
    reader.record_ = GridTextRecord{};
    reader.cell_ = 0;
    reader.inRecord_ = false;
    reader.taken_.clear();
    reader.takenBytes_ = 0;
    bool any = false;
    for (const std::string& cell : record.cells) any = any || !cell.empty();
    if (!any) {
        // A line of empty cells is a blank line.
        if (!reader.options_.blankLines) return;
        record.blank = true;
    }
    // From csv_fini: the input ended inside the line.
    if (terminator == -1 && reader.options_.lastLineEnd) {
        record.problem = "the last line has no line end: the input may have been cut off";
        reader.reportedCut_ = true;
    }
    reader.ready_.push_back(std::move(record));
}

}  // namespace kaldrix::platform
