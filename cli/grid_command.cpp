// kaldrix-cli grid: solves a batch of states, one per input line, like one row of the grid
// window each, and writes the grid's 23 columns. Streams: memory does not grow with the rows.

#include <QCommandLineParser>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "cli/cli_support.h"
#include "cli/commands.h"
#include "cli/grid_input.h"
#include "engine/grid_row.h"
#include "engine/number_text.h"
#include "platform/texts/message_texts.h"

namespace kaldrix::cli {

namespace {

namespace eng = kaldrix::engine;

// The state number a row's messages name ("No input was given for # 1"): each row is one
// state, solved on its own.
constexpr int Slot = 1;

// The input columns as messages name them.
constexpr std::array<const char*, GridInputCells> CellNames = {"DB", "WB", "RH", "Dew", "CFM"};

// A header line names the columns: some text, and no cell that starts with a number.
bool IsHeader(const std::array<std::string, GridInputCells>& cells) {
    bool anyText = false;
    for (const std::string& cell : cells) {
        if (eng::HasLeadingNumber(cell)) return false;
        anyText = anyText || !cell.empty();
    }
    return anyText;
}

std::string CellName(int column) {
    return "column " + std::to_string(column + 1) + " (" + CellNames[column] + ")";
}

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

class RowWriter {
  public:
    explicit RowWriter(bool csv) : separator_(csv ? ',' : '\t'), csv_(csv) {}

    void Add(std::string_view cell) {
        if (!first_) line_ += separator_;
        first_ = false;
        if (csv_ && cell.find_first_of(",\"") != std::string_view::npos) {
            line_ += '"';
            for (char c : cell) {
                if (c == '"') line_ += '"';
                line_ += c;
            }
            line_ += '"';
        } else if (!csv_ && cell.find('\t') != std::string_view::npos) {
            for (char c : cell) line_ += c == '\t' ? ' ' : c;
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

// A message as one line of text: each line end becomes one blank, every other character (the
// leading and trailing blanks of the program's messages included) stays as it is.
std::string OneLineMessage(std::string_view message) {
    std::string text;
    text.reserve(message.size());
    for (std::size_t i = 0; i < message.size(); ++i) {
        const char c = message[i];
        if (c == '\r' && i + 1 < message.size() && message[i + 1] == '\n') continue;
        text += (c == '\r' || c == '\n') ? ' ' : c;
    }
    return text;
}

int Fail(CliOutput& output, const std::string& message) {
    WriteErr(output, "kaldrix-cli grid: " + message + "\n");
    return ExitBadArguments;
}

int FailIo(CliOutput& output, const std::string& message) {
    WriteErr(output, "kaldrix-cli grid: " + message + "\n");
    return ExitIoError;
}

// Why a record's cells cannot be solved as they stand, or empty. Cells that are not wholly a
// number keep the grid's reading (their leading number) and are reported on stderr, or with
// strict fail the row.
std::string CheckCells(const GridInputRecord& record, bool strict, CliOutput& output) {
    for (int column = 0; column < GridInputCells; ++column) {
        const std::string& cell = record.cells[static_cast<std::size_t>(column)];
        if (cell.empty() || eng::ParseWholeNumber(cell)) continue;
        const std::string note = CellName(column) + ": '" + Shown(cell) + "' is not a number";
        if (strict) return note;
        WriteErr(output, "kaldrix-cli grid: line " + std::to_string(record.line) + ", " + note +
                             "; read as " + eng::FormatNumber(eng::ParseLeadingNumber(cell)) +
                             "\n");
    }
    const std::string& cfm = record.cells[GridInputCells - 1];
    if (std::fabs(eng::ParseLeadingNumber(cfm)) > MaxFlowCfm) {
        return CellName(GridInputCells - 1) + ": '" + Shown(cfm) + "' is out of range " +
               FlowRangeText;
    }
    return {};
}

}  // namespace

int RunGridCommand(const QStringList& arguments, CliOutput& output) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Solves a batch of states like one row of the grid window each.\n"
        "Input lines: DB, WB, RH, Dew, CFM (F, F, %, F, CFM), tab- or comma-separated, cells\n"
        "quoted as spreadsheets write them; lines end in LF, CR LF or CR; UTF-8 (with or without\n"
        "a byte-order mark) or UTF-16 with its byte-order mark. An empty cell is missing;\n"
        "header lines (text and no number) before the first row and blank lines are skipped.\n"
        "Each row is solved from its first two factors in the order DB, WB, RH, Dew. A cell that\n"
        "is not wholly a number (\"72F\", \"50,5\") is read by its leading number and reported\n"
        "on stderr with its line and column.\n"
        "Output: a header line, then per row the grid's 23 columns (D.B. to Total BTU Content).\n"
        "A row that fails its checks or validation, or that can not be read whole (a last line\n"
        "without line end may have been cut off): its line number and message on stderr, and\n"
        "the batch stops there unless --keep-going is given; exit status 2 if any row failed.\n"
        "Exit status 4 when reading the input or writing the output fails.");
    parser.addHelpOption();
    parser.addPositionalArgument("file", "The input file; standard input when absent or \"-\".");
    parser.addOption(
        QCommandLineOption("format", "Output format: tsv (default) or csv.", "format", "tsv"));
    parser.addOption(QCommandLineOption(
        "keep-going", "Write the message of a failed row into its line and go on."));
    parser.addOption(QCommandLineOption(
        "strict", "A cell that is not wholly a number makes its row a failed row."));
    AddEngineOptions(parser);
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
    if (parser.positionalArguments().size() > 1) {
        return Fail(output, "give one input file at most");
    }

    // Only the pressure and the flow mode: the rows are solved on their own, with no worksheet.
    eng::Engine e;
    std::string error;
    if (!ApplyEngineOptions(parser, e, error)) return Fail(output, error);
    const double pressure = e.BarometricPressure;
    const bool localCfm = e.LocalCfmMode != 0;

    const QString path = parser.positionalArguments().value(0, "-");
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(nullptr, std::fclose);
    std::FILE* in = output.inStream != nullptr ? output.inStream : stdin;
    std::string inName = "standard input";
    if (path != "-") {
        inName = "'" + Shown(path, 200) + "'";
        file.reset(std::fopen(path.toStdString().c_str(), "rb"));
        if (!file) return FailIo(output, "can not read " + inName + ": " + std::strerror(errno));
        in = file.get();
    } else if (output.inClosed) {
        return FailIo(output, "can not read standard input: " + std::string(std::strerror(EBADF)));
    }

    const bool keepGoing = parser.isSet("keep-going");
    const bool strict = parser.isSet("strict");
    RowWriter writer(format == "csv");
    // The header goes out with the first row (or at the end), so that input that can not be
    // read at all gives no output.
    bool headerWritten = false;
    const auto writeLine = [&](std::string_view line) {
        if (!headerWritten) {
            headerWritten = true;
            RowWriter header(format == "csv");
            for (int column = 1; column < eng::GridColumnCount; ++column) {
                header.Add(OneLineHeading(eng::GridColumnHeadings[column]));
            }
            if (!WriteOut(output, header.Finish())) return false;
        }
        return WriteOut(output, line);
    };

    GridInput input(in);
    bool rowsStarted = false;
    bool anyFailed = false;
    while (const std::optional<GridInputRecord> record = input.Next()) {
        // Header lines are known by their text, before the first row.
        if (!rowsStarted && record->problem.empty() && IsHeader(record->cells)) continue;
        rowsStarted = true;
        std::array<std::string_view, GridInputCells> cells;
        for (int i = 0; i < GridInputCells; ++i) cells[i] = record->cells[i];

        std::string message = record->problem;
        if (message.empty()) message = CheckCells(*record, strict, output);
        if (message.empty()) {
            const eng::GridRow row = eng::SolveGridRow(cells, pressure);
            if (row.Status == eng::GridRowStatus::Solved) {
                const auto solved = eng::GridRowCells(*row.State, row.Cfm, localCfm, cells[4]);
                for (int column = 1; column < eng::GridColumnCount; ++column) {
                    writer.Add(solved[column]);
                }
                if (!writeLine(writer.Finish())) return FailIo(output, output.writeError);
                continue;
            }
            message = OneLineMessage(platform::MessageText(row.Message, Slot));
        }

        anyFailed = true;
        WriteErr(output,
                 "kaldrix-cli grid: line " + std::to_string(record->line) + ": " + message + "\n");
        if (!keepGoing) break;
        for (std::string_view cell : cells) writer.Add(cell);
        writer.Add(message);
        for (int column = 7; column < eng::GridColumnCount; ++column) writer.Add("");
        if (!writeLine(writer.Finish())) return FailIo(output, output.writeError);
    }
    if (!input.ReadError().empty()) {
        return FailIo(output, "can not read " + inName + ": " + input.ReadError());
    }
    if (!writeLine({})) return FailIo(output, output.writeError);
    return anyFailed ? ExitBadArguments : ExitOk;
}

}  // namespace kaldrix::cli
