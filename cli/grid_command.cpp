// SPDX-License-Identifier: GPL-3.0-or-later
// kaldrix-cli grid: solves a batch of states, one per input line, like one row of the grid
// window each, and writes the grid's 27 columns. Streams: memory does not grow with the rows.

#include <malloc.h>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCommandLineParser>
#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/cli_support.h"
#include "cli/commands.h"
#include "cli/grid_rows.h"
#include "engine/grid_row.h"
#include "engine/parallel_batch.h"

namespace kaldrix::cli {

namespace {

namespace eng = kaldrix::engine;

// The most threads --jobs takes.
constexpr int MaxJobs = 1024;

// A heading on one line: its lines joined by one blank, runs of blanks closed up.
std::string OneLineHeading(std::string_view heading) {
    std::string text;
    for (char c : heading) {
        const char d = (c == '\r' || c == '\n') ? ' ' : c;
        if (d == ' ' && (text.empty() || text.back() == ' ')) continue;
        text += d;
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// One output line per row, whatever its cells hold: in CSV a cell that holds a comma, a double
// quote or a line break is quoted (RFC 4180), in TSV a tab or a line break (CR, LF or CR LF) in
// a cell becomes one blank.
class RowWriter {
  public:
    explicit RowWriter(bool csv) : separator_(csv ? ',' : '\t'), csv_(csv) {}

    void Add(std::string_view cell) {
        if (!first_) line_ += separator_;
        first_ = false;
        if (csv_ && cell.find_first_of(",\"\r\n") != std::string_view::npos) {
            line_ += '"';
            for (char c : cell) {
                if (c == '"') line_ += '"';
                line_ += c;
            }
            line_ += '"';
        } else if (!csv_ && cell.find_first_of("\t\r\n") != std::string_view::npos) {
            for (std::size_t i = 0; i < cell.size(); ++i) {
                const char c = cell[i];
                if (c == '\r' && i + 1 < cell.size() && cell[i + 1] == '\n') continue;
                line_ += (c == '\t' || c == '\r' || c == '\n') ? ' ' : c;
            }
        } else {
            line_ += cell;
        }
    }

    // The finished line, ready for the next one.
    std::string_view Finish() {
        line_ += '\n';
        first_ = true;
        finished_.swap(line_);
        line_.clear();
        return finished_;
    }

  private:
    char separator_;
    bool csv_;
    bool first_ = true;
    std::string line_;
    std::string finished_;
};

int Fail(CliOutput& output, const std::string& message) {
    WriteErr(output, "kaldrix-cli grid: " + message + "\n");
    return ExitBadArguments;
}

int FailIo(CliOutput& output, const std::string& message) {
    WriteErr(output, "kaldrix-cli grid: " + message + "\n");
    return ExitIoError;
}

// The threads this process may run on: every core of the machine unless it is held to fewer.
int AvailableCores() {
    cpu_set_t cores;
    if (sched_getaffinity(0, sizeof cores, &cores) == 0) return std::max(1, CPU_COUNT(&cores));
    return eng::HardwareThreads();
}

// A solve needs little stack (16 KiB measured, 27 KiB with the sanitizers): the batch's
// threads get this much, not the process's default of 8 MiB, so that many fit in a limited
// address space.
constexpr std::size_t ThreadStackBytes = std::size_t{1} << 20;
// glibc's malloc gives each thread that allocates an arena of its own (up to 8 a core), and
// reserves this much address space for each.
constexpr std::size_t ArenaBytes = std::size_t{64} << 20;

// The address space the process uses now.
std::size_t AddressSpaceUsed() {
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm == nullptr) return 0;
    unsigned long long pages = 0;
    const bool read = std::fscanf(statm, "%llu", &pages) == 1;
    std::fclose(statm);
    return read ? static_cast<std::size_t>(pages) * static_cast<std::size_t>(sysconf(_SC_PAGESIZE))
                : 0;
}

// Threads for the batch within what memory allows: small stacks always; under an address-space
// limit (ulimit -v), fewer threads and malloc arenas, each taking at most a quarter of what the
// limit leaves, so the rows keep the rest.
int ThreadsForMemory(int jobs) {
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) == 0) {
        if (pthread_attr_setstacksize(&attributes, ThreadStackBytes) == 0) {
            pthread_setattr_default_np(&attributes);
        }
        pthread_attr_destroy(&attributes);
    }
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return jobs;
    const std::size_t used = AddressSpaceUsed();
    if (used >= limit.rlim_cur) return 1;
    const std::size_t quarter = (limit.rlim_cur - used) / 4;
    // The main arena counts.
    mallopt(M_ARENA_MAX, static_cast<int>(std::clamp<std::size_t>(quarter / ArenaBytes, 1,
                                                                  static_cast<std::size_t>(jobs))));
    return static_cast<int>(
        std::clamp<std::size_t>(quarter / ThreadStackBytes, 1, static_cast<std::size_t>(jobs)));
}

// The output is the input file: its own rows would be read back and solved again until the disk
// is full (grid rows.tsv >> rows.tsv). Only regular files: a terminal is input and output at
// once by design.
bool OutputIsInput(const CliOutput& output, int input) {
    if (output.outStream == nullptr || input < 0) return false;
    struct stat in {};
    struct stat out {};
    return fstat(input, &in) == 0 && fstat(fileno(output.outStream), &out) == 0 &&
           S_ISREG(in.st_mode) && S_ISREG(out.st_mode) && in.st_dev == out.st_dev &&
           in.st_ino == out.st_ino;
}

// Rows are read, solved and written in windows of at most this many: memory stays the same
// whatever the length of the input, and the threads get enough rows to share.
constexpr std::size_t WindowRows = 4096;

// One window: its records, then their rows and output lines, solved on the threads.
struct Window {
    std::vector<GridInputRecord> records;
    std::vector<GridLine> rows;
    std::vector<std::string> lines;

    bool Empty() const { return records.empty(); }
    void Clear() {
        records.clear();
        rows.clear();
        lines.clear();
    }
};

// The output line of a row: its 27 columns, or (for --keep-going) its cells, its message and
// empty columns.
std::string LineOf(const GridLine& row, bool csv) {
    RowWriter writer(csv);
    if (row.columns) {
        for (int column = 1; column < eng::GridRowColumnCount; ++column) {
            writer.Add((*row.columns)[column]);
        }
    } else {
        for (const std::string& cell : row.cells) writer.Add(cell);
        writer.Add(row.message);
        for (int column = 7; column < eng::GridRowColumnCount; ++column) writer.Add("");
    }
    return std::string(writer.Finish());
}

}  // namespace

int RunGridCommand(const QStringList& arguments, CliOutput& output) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Solves a batch of states like one row of the grid window each.\n"
        "Input lines: DB, WB, RH, Dew, CFM (F, F, %, F, CFM; with --units si C, C, %, C,\n"
        "m3/h), tab- or comma-separated, cells quoted as spreadsheets write them; lines end in\n"
        "LF, CR LF or CR; UTF-8 (with or without a byte-order mark) or UTF-16 with its\n"
        "byte-order mark. An empty cell is missing; header lines (text and no number) before\n"
        "the first row and blank lines are skipped.\n"
        "Each row is solved from its first two factors in the order DB, WB, RH, Dew. A cell that\n"
        "is not wholly a number (\"72F\", \"50,5\") is read by its leading number and reported\n"
        "on stderr with its line and column.\n"
        "Output: a header line, then per row the grid's 23 columns (D.B. to Total BTU/h)\n"
        "and 4 more: vapour pressure, saturation pressure and humidity ratio at the dry bulb,\n"
        "absolute humidity (empty saturation humidity ratio above the boiling point); in the\n"
        "units of --units, named in the header.\n"
        "Each row is one line: in CSV a cell that holds a comma, a double quote or a line break\n"
        "is quoted; in TSV a tab or a line break (CR, LF or CR LF) in a cell becomes a blank.\n"
        "A row that fails its checks or validation, or that can not be read whole (a last line\n"
        "without line end may have been cut off): its line number and message on stderr, and\n"
        "the batch stops there unless --keep-going is given; exit status 2 if any row failed.\n"
        "Rows are solved on several threads at once and written in their order: the output is\n"
        "the same for any --jobs; under a memory limit fewer threads are used. Input that comes\n"
        "slowly (a pipe) is answered as it comes: what is solved is written before waiting.\n"
        "Exit status 4 when reading the input or writing the output fails, when the output is\n"
        "the input file (nothing is read), or when memory runs out.");
    parser.addHelpOption();
    parser.addOption(
        QCommandLineOption("format", "Output format: tsv (default) or csv.", "format", "tsv"));
    parser.addOption(QCommandLineOption(
        "keep-going", "Write the message of a failed row into its line and go on."));
    parser.addOption(
        QCommandLineOption("jobs", "Solve rows on N threads at once (default: every core).", "N"));
    AddGridInputOptions(parser);
    if (!parser.parse(arguments)) return Fail(output, Shown(parser.errorText(), 100));
    if (const auto repeated = RepeatedOption(parser)) {
        return Fail(output, "--" + Shown(*repeated) + " given twice");
    }
    if (HelpWanted(parser)) {
        WriteOut(
            output,
            CommandHelp(parser, QStringLiteral("kaldrix-cli grid [options] [file]")).toStdString());
        return ExitOk;
    }
    const QString format = parser.value("format");
    if (format != "tsv" && format != "csv") {
        return Fail(output, "--format: '" + Shown(format) + "' is not tsv or csv");
    }
    int jobs = AvailableCores();
    if (parser.isSet("jobs")) {
        bool whole = false;
        jobs = parser.value("jobs").toInt(&whole);
        if (!whole || jobs < 1 || jobs > MaxJobs) {
            return Fail(output, "--jobs: '" + Shown(parser.value("jobs")) +
                                    "' is not a whole number from 1 to " + std::to_string(MaxJobs));
        }
    }
    if (parser.positionalArguments().size() > 1) {
        return Fail(output, "give one input file at most");
    }

    GridRowOptions options;
    std::string error;
    if (!ReadGridRowOptions(parser, options, error)) return Fail(output, error);
    const bool keepGoing = parser.isSet("keep-going");
    const bool csv = format == "csv";
    // The header goes out with the first row (or at the end), so that input that can not be
    // read at all gives no output.
    bool headerWritten = false;
    const auto writeLine = [&](std::string_view line) {
        if (!headerWritten) {
            headerWritten = true;
            RowWriter header(csv);
            for (int column = 1; column < eng::GridRowColumnCount; ++column) {
                header.Add(OneLineHeading(eng::GridRowHeadings(options.units)[column]));
            }
            if (!WriteOut(output, header.Finish())) return false;
        }
        return WriteOut(output, line);
    };

    GridRows rows(parser.positionalArguments().value(0, "-"), options, output, "grid");
    if (OutputIsInput(output, rows.InputDescriptor())) {
        return FailIo(output, output.outName + " is the same file as " + rows.InputName() +
                                  ": the rows written would be read back and solved again");
    }
    // A window's records: the first may wait for input, the others only what is there, so
    // that rows from a slow producer come out as they arrive.
    const auto read = [&](Window& window, bool wait) {
        while (window.records.size() < WindowRows) {
            std::optional<GridInputRecord> record = rows.NextRecord(wait && window.Empty());
            if (!record) break;
            window.records.push_back(std::move(*record));
        }
    };
    // The windows outlive the threads: should the command end in the middle of a window (memory
    // ran out), the threads finish it before the windows go.
    Window windows[3];
    eng::ParallelBatch batch(ThreadsForMemory(jobs));
    const auto start = [&](Window& window) {
        const std::size_t n = window.records.size();
        window.rows.resize(n);
        window.lines.resize(n);
        batch.Start(n, [&window, &rows, csv](std::size_t i) {
            window.rows[i] = rows.Solve(std::move(window.records[i]));
            window.lines[i] = LineOf(window.rows[i], csv);
        });
    };
    // Writes a solved window in order; false where the batch ends (a failed row without
    // --keep-going, or a failed write).
    bool anyFailed = false;
    bool writeFailed = false;
    const auto write = [&](Window& window) {
        for (std::size_t i = 0; i < window.rows.size(); ++i) {
            const GridLine& row = window.rows[i];
            WriteErr(output, row.notes);
            if (!row.columns) {
                anyFailed = true;
                WriteErr(output, "kaldrix-cli grid: line " + std::to_string(row.line) + ": " +
                                     row.message + "\n");
                if (!keepGoing) return false;
            }
            if (!writeLine(window.lines[i])) {
                writeFailed = true;
                return false;
            }
        }
        window.Clear();
        return true;
    };

    // While one window is solved, the one before is written and the next one read.
    Window* solved = &windows[0];
    Window* solving = &windows[1];
    Window* next = &windows[2];
    read(*solving, true);
    bool going = true;
    while (going && !solving->Empty()) {
        start(*solving);
        going = write(*solved);
        if (going) read(*next, false);
        batch.Wait();
        std::swap(solved, solving);
        if (going && next->Empty() && !rows.Ended()) {
            // Nothing more is there yet: what is solved goes out before waiting for input.
            going = write(*solved) && FlushOut(output);
            if (!going && !output.writeError.empty()) writeFailed = true;
            if (going) read(*next, true);
        }
        std::swap(solving, next);
    }
    if (going) going = write(*solved);
    if (writeFailed) return FailIo(output, output.writeError);
    if (going && !rows.ReadError().empty()) return FailIo(output, rows.ReadError());
    if (!writeLine({})) return FailIo(output, output.writeError);
    return anyFailed ? ExitBadArguments : ExitOk;
}

}  // namespace kaldrix::cli
