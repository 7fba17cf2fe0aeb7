// kaldrix-cli grid: solves a batch of states, one per input line, like one row of the grid
// window each, and writes the grid's 23 columns. Streams: memory does not grow with the rows.

#include <QCommandLineParser>
#include <array>
#include <string>
#include <string_view>

#include "cli/cli_support.h"
#include "cli/commands.h"
#include "cli/grid_rows.h"
#include "engine/grid_row.h"

namespace kaldrix::cli {

namespace {

namespace eng = kaldrix::engine;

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

int Fail(CliOutput& output, const std::string& message) {
    WriteErr(output, "kaldrix-cli grid: " + message + "\n");
    return ExitBadArguments;
}

int FailIo(CliOutput& output, const std::string& message) {
    WriteErr(output, "kaldrix-cli grid: " + message + "\n");
    return ExitIoError;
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
    parser.addOption(
        QCommandLineOption("format", "Output format: tsv (default) or csv.", "format", "tsv"));
    parser.addOption(QCommandLineOption(
        "keep-going", "Write the message of a failed row into its line and go on."));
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
    if (parser.positionalArguments().size() > 1) {
        return Fail(output, "give one input file at most");
    }

    GridRowOptions options;
    std::string error;
    if (!ReadGridRowOptions(parser, options, error)) return Fail(output, error);
    const bool keepGoing = parser.isSet("keep-going");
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

    GridRows rows(parser.positionalArguments().value(0, "-"), options, output, "grid");
    bool anyFailed = false;
    while (const std::optional<GridLine> row = rows.Next()) {
        if (row->columns) {
            for (int column = 1; column < eng::GridColumnCount; ++column) {
                writer.Add((*row->columns)[column]);
            }
            if (!writeLine(writer.Finish())) return FailIo(output, output.writeError);
            continue;
        }
        anyFailed = true;
        WriteErr(output, "kaldrix-cli grid: line " + std::to_string(row->line) + ": " +
                             row->message + "\n");
        if (!keepGoing) break;
        for (const std::string& cell : row->cells) writer.Add(cell);
        writer.Add(row->message);
        for (int column = 7; column < eng::GridColumnCount; ++column) writer.Add("");
        if (!writeLine(writer.Finish())) return FailIo(output, output.writeError);
    }
    if (!rows.ReadError().empty()) return FailIo(output, rows.ReadError());
    if (!writeLine({})) return FailIo(output, output.writeError);
    return anyFailed ? ExitBadArguments : ExitOk;
}

}  // namespace kaldrix::cli
