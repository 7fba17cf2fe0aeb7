// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/grid_rows.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <string_view>
#include <utility>

#include "cli/cli_support.h"
#include "engine/number_text.h"
#include "engine/state_units.h"
#include "engine/worksheet.h"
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

}  // namespace

void AddGridInputOptions(QCommandLineParser& parser) {
    parser.addPositionalArgument("file", "The input file; standard input when absent or \"-\".");
    parser.addOption(QCommandLineOption(
        "strict", "A cell that is not wholly a number makes its row a failed row."));
    AddEngineOptions(parser);
}

bool ReadGridRowOptions(const QCommandLineParser& parser, GridRowOptions& options,
                        std::string& error) {
    if (!ReadUnitsOption(parser, options.units, error)) return false;
    // Only the pressure and the flow mode: the rows are solved on their own, with no worksheet.
    eng::Worksheet e;
    if (!ApplyEngineOptions(parser, e, error)) return false;
    options.pressure = e.BarometricPressure;
    options.localCfm = e.LocalCfmMode != 0;
    options.strict = parser.isSet("strict");
    return true;
}

GridRows::GridRows(const QString& path, const GridRowOptions& options, CliOutput& output,
                   std::string command)
    : options_(options), output_(output), command_(std::move(command)) {
    std::FILE* in = output.inStream != nullptr ? output.inStream : stdin;
    if (path != "-") {
        // Built in place: GCC 12's -Wrestrict warns falsely on "'" + std::string&& and on
        // assigning a one-character literal.
        inName_.assign(1, '\'');
        inName_ += Shown(path, 200);
        inName_ += '\'';
        file_.reset(std::fopen(path.toStdString().c_str(), "rb"));
        if (!file_) {
            readError_ = "can not read " + inName_ + ": " + std::strerror(errno);
            return;
        }
        in = file_.get();
    } else if (output.inClosed) {
        readError_ = "can not read standard input: " + std::string(std::strerror(EBADF));
        return;
    }
    in_ = in;
    input_ = std::make_unique<GridInput>(in);
}

GridRows::~GridRows() = default;

std::optional<GridLine> GridRows::Next() {
    std::optional<GridInputRecord> record = NextRecord();
    if (!record) return std::nullopt;
    GridLine line = Solve(std::move(*record));
    WriteErr(output_, line.notes);
    return line;
}

std::optional<GridInputRecord> GridRows::NextRecord(bool wait) {
    if (!input_) return std::nullopt;
    while (std::optional<GridInputRecord> record = input_->Next(wait)) {
        // Header lines are known by their text, before the first row.
        if (!rowsStarted_ && record->problem.empty() && IsHeader(record->cells)) continue;
        rowsStarted_ = true;
        return record;
    }
    if (input_->Ended() && !input_->ReadError().empty()) {
        readError_ = "can not read " + inName_ + ": " + input_->ReadError();
    }
    return std::nullopt;
}

GridLine GridRows::Solve(GridInputRecord record) const {
    GridLine line;
    line.line = record.line;
    line.message = std::move(record.problem);
    if (line.message.empty()) line.message = CheckCells(record, line.notes);
    line.cells = std::move(record.cells);
    if (line.message.empty()) {
        const std::array<std::string, GridInputCells> inchPound = InchPoundCells(line.cells);
        std::array<std::string_view, GridInputCells> cells;
        for (int i = 0; i < GridInputCells; ++i) cells[i] = inchPound[i];
        // Output only: no worksheet records the probes, so they are solved near the edge only.
        const eng::GridRow row =
            eng::SolveGridRow(cells, options_.pressure, eng::ProbeWhere::NearTheEdge);
        if (row.Status == eng::GridRowStatus::Solved) {
            line.columns = eng::GridRowCellsIn(options_.units, *row.State, row.Cfm,
                                               options_.localCfm, line.cells[4]);
            line.state = row.State;
            line.cfm = row.Cfm;
        } else {
            line.message =
                OneLineMessage(platform::CommandLineMessageText(row.Message, Slot, options_.units));
        }
    }
    return line;
}

std::array<std::string, GridInputCells> GridRows::InchPoundCells(
    const std::array<std::string, GridInputCells>& cells) const {
    if (options_.units == eng::UnitSystem::InchPound) return cells;
    // DB, WB, RH, Dew, CFM; an empty cell stays missing, any other is read by its number.
    constexpr eng::Quantity quantities[GridInputCells] = {
        eng::Quantity::Temperature, eng::Quantity::Temperature, eng::Quantity::Percent,
        eng::Quantity::Temperature, eng::Quantity::AirFlow};
    std::array<std::string, GridInputCells> converted;
    for (int i = 0; i < GridInputCells; ++i) {
        converted[i] = eng::FieldTextInInchPound(cells[i], quantities[i], options_.units);
    }
    return converted;
}

std::array<std::string, eng::GridColumnCount> GridRows::InchPoundColumns(
    const GridLine& line) const {
    if (!line.state) return {};
    const std::string cfmCell = options_.units == eng::UnitSystem::InchPound
                                    ? line.cells[GridInputCells - 1]
                                    : eng::FormatNumber(line.cfm);
    return eng::GridRowCells(*line.state, line.cfm, options_.localCfm, cfmCell);
}

// Why a record's cells cannot be solved as they stand, or empty. Cells that are not wholly a
// number keep the grid's reading (their leading number) and are noted for stderr, or with
// strict fail the row; a number too large for a double fails it.
std::string GridRows::CheckCells(const GridInputRecord& record, std::string& notes) const {
    for (int column = 0; column < GridInputCells; ++column) {
        const std::string& cell = record.cells[static_cast<std::size_t>(column)];
        if (cell.empty() || eng::ParseWholeNumber(cell)) continue;
        // Read as 0 by the grid's rule, a number too large for a double is out of range.
        if (eng::LeadingNumberTooLarge(cell)) {
            return CellName(column) + ": '" + Shown(cell) + "' is out of range " + NumberRangeText;
        }
        const std::string note = CellName(column) + ": '" + Shown(cell) + "' is not a number";
        if (options_.strict) return note;
        notes += "kaldrix-cli " + command_ + ": line " + std::to_string(record.line) + ", " + note +
                 "; read as " + eng::FormatNumber(eng::ParseLeadingNumber(cell)) + "\n";
    }
    const std::string& cfm = record.cells[GridInputCells - 1];
    const double flow =
        eng::ToInchPound(eng::Quantity::AirFlow, options_.units, eng::ParseLeadingNumber(cfm));
    if (std::fabs(flow) > MaxFlowCfm) {
        return CellName(GridInputCells - 1) + ": '" + Shown(cfm) + "' is out of range " +
               FlowRangeText(options_.units);
    }
    return {};
}

}  // namespace kaldrix::cli
