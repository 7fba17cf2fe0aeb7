// kaldrix-cli grid: solves a batch of states, one per input line, like one row of the grid
// window each, and writes the grid's 23 columns. Streams: memory does not grow with the rows.

#include <QCommandLineParser>
#include <array>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_support.h"
#include "cli/commands.h"
#include "engine/grid_row.h"
#include "engine/number_text.h"

namespace kaldrix::cli {

namespace {

namespace eng = kaldrix::engine;

constexpr int Slot = 1;

// The first five fields of an input line: tab-separated when the line holds a tab, otherwise
// comma-separated. Blanks around a field are dropped; a field left empty is missing.
std::array<std::string_view, 5> SplitFields(std::string_view line) {
    const char separator = line.find('\t') != std::string_view::npos ? '\t' : ',';
    std::array<std::string_view, 5> fields{};
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::size_t end = line.find(separator);
        const std::string_view field = line.substr(0, end);
        fields[i] = eng::TrimBlanks(field);
        if (end == std::string_view::npos) break;
        line.remove_prefix(end + 1);
    }
    return fields;
}

// A header line names the columns: some text, and no field that starts with a number.
bool IsHeader(const std::array<std::string_view, 5>& fields) {
    bool anyText = false;
    for (std::string_view f : fields) {
        if (eng::HasLeadingNumber(f)) return false;
        anyText = anyText || !f.empty();
    }
    return anyText;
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

}  // namespace

int RunGridCommand(const QStringList& arguments, CliOutput& output) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Solves a batch of states like one row of the grid window each.\n"
        "Input lines: DB, WB, RH, Dew, CFM (F, F, %, F, CFM), tab- or comma-separated; an empty\n"
        "field is missing; an optional header line; blank lines are skipped. Each row is solved\n"
        "from its first two factors in the order DB, WB, RH, Dew.\n"
        "Output: a header line, then per row the grid's 23 columns (D.B. to Total BTU Content).\n"
        "A row that fails its checks or validation: its row number and message on stderr, and\n"
        "the batch stops there unless --keep-going is given; exit status 2 if any row failed.");
    parser.addHelpOption();
    parser.addPositionalArgument("file", "The input file; standard input when absent or \"-\".");
    parser.addOption(
        QCommandLineOption("format", "Output format: tsv (default) or csv.", "format", "tsv"));
    parser.addOption(QCommandLineOption(
        "keep-going", "Write the message of a failed row into its line and go on."));
    AddEngineOptions(parser);
    if (!parser.parse(arguments)) return Fail(output, parser.errorText().toStdString());
    if (parser.isSet("help")) {
        WriteOut(
            output,
            CommandHelp(parser, QStringLiteral("kaldrix-cli grid [options] [file]")).toStdString());
        return ExitOk;
    }
    const QString format = parser.value("format");
    if (format != "tsv" && format != "csv") {
        return Fail(output, "--format: '" + format.toStdString() + "' is not tsv or csv");
    }
    if (parser.positionalArguments().size() > 1) {
        return Fail(output, "give one input file at most");
    }

    eng::Engine e;
    std::string error;
    if (!ApplyEngineOptions(parser, e, error)) return Fail(output, error);
    std::string rowMessage;
    e.Notify = [&rowMessage](const std::string& text) { rowMessage = text; };

    std::ifstream file;
    std::istream* in = output.in != nullptr ? output.in : &std::cin;
    const QString path = parser.positionalArguments().value(0, "-");
    if (path != "-") {
        file.open(path.toStdString(), std::ios::binary);
        if (!file) return Fail(output, "can not read '" + path.toStdString() + "'");
        in = &file;
    }

    const bool keepGoing = parser.isSet("keep-going");
    RowWriter writer(format == "csv");
    for (int column = 1; column < eng::GridColumnCount; ++column) {
        writer.Add(OneLineHeading(eng::GridColumnHeadings[column]));
    }
    WriteOut(output, writer.Finish());

    std::string line;
    long long row = 0;
    bool first = true;
    bool anyFailed = false;
    while (std::getline(*in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const bool firstLine = first;
        first = false;
        if (eng::TrimBlanks(line).empty()) continue;
        const std::array<std::string_view, 5> fields = SplitFields(line);
        if (firstLine && IsHeader(fields)) continue;
        ++row;

        rowMessage.clear();
        e.PendingMessage.clear();
        int pair = 0;
        const eng::GridRowStatus status = eng::SolveGridRow(e, Slot, fields, pair);
        if (status == eng::GridRowStatus::Solved) {
            const auto cells = eng::GridRowCells(e, Slot, fields[4]);
            for (int column = 1; column < eng::GridColumnCount; ++column) {
                writer.Add(cells[column]);
            }
            WriteOut(output, writer.Finish());
            continue;
        }

        anyFailed = true;
        const std::string message =
            OneLineMessage(rowMessage.empty() ? e.PendingMessage : rowMessage);
        WriteErr(output, "kaldrix-cli grid: row " + std::to_string(row) + ": " + message + "\n");
        if (!keepGoing) break;
        for (std::string_view field : fields) writer.Add(field);
        writer.Add(message);
        for (int column = 7; column < eng::GridColumnCount; ++column) writer.Add("");
        WriteOut(output, writer.Finish());
    }
    return anyFailed ? ExitBadArguments : ExitOk;
}

}  // namespace kaldrix::cli
