// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The rows of the commands that read grid input (grid, chart): the input file or standard input,
// the header lines skipped, each row's cells checked and solved like one row of the grid window
// (engine::SolveGridRow), so every such command reads and solves the same rows.

#include <QCommandLineParser>
#include <QString>
#include <array>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "cli/commands.h"
#include "cli/grid_input.h"
#include "engine/grid_row.h"

namespace kaldrix::cli {

// The options of grid input: the file argument, --strict, and the engine's --pressure,
// --altitude and --local-cfm.
void AddGridInputOptions(QCommandLineParser& parser);

struct GridRowOptions {
    double pressure = 101325;  // Pa
    bool localCfm = false;
    bool strict = false;  // a cell that is not wholly a number fails its row
    // The units of the cells read and the columns written (--units).
    engine::UnitSystem units = engine::UnitSystem::InchPound;
};

// Reads them; false with a one-line reason when they are wrong.
bool ReadGridRowOptions(const QCommandLineParser& parser, GridRowOptions& options,
                        std::string& error);

// One row of the input.
struct GridLine {
    long long line = 0;  // the input line the row starts on, from 1
    std::array<std::string, GridInputCells> cells;
    // Solved: the row's columns 1 to 27 as the grid shows them in the options' units (0 is left
    // empty), its state and its flow in CFM.
    std::optional<std::array<std::string, engine::GridRowColumnCount>> columns;
    std::optional<engine::MoistAirState> state;
    double cfm = 0;
    // Not solved: why, on one line (a cell that can not be read, a check or the validator).
    std::string message;
    // What the row has to say on stderr before its own line (the cells that are not wholly
    // numbers, and how they were read).
    std::string notes;
};

class GridRows {
  public:
    // Opens the input: the file, or standard input for "-". command names the command in the
    // notes it writes on stderr ("kaldrix-cli grid: line 4, column 3 (RH): ...").
    GridRows(const QString& path, const GridRowOptions& options, CliOutput& output,
             std::string command);
    ~GridRows();
    GridRows(const GridRows&) = delete;
    GridRows& operator=(const GridRows&) = delete;

    // Why the input could not be opened or read to its end ("can not read 'x': ..."); empty
    // while all is well. Check it after Next() returned nothing.
    const std::string& ReadError() const { return readError_; }
    // The input as the system knows it (for telling whether the output is the same file), and
    // how messages name it ("'rows.csv'", "standard input"); -1 when it could not be opened.
    int InputDescriptor() const { return in_ != nullptr ? fileno(in_) : -1; }
    const std::string& InputName() const { return inName_; }

    // The next row, solved or with its message, its notes written; nothing at the end of the
    // input (or of what could be read).
    std::optional<GridLine> Next();

    // The same in two steps, for rows solved on several threads: the next record read (header
    // lines skipped; `wait` as GridInput::Next), and any record solved into its row, with its
    // notes kept in it. Solve reads nothing but the options and the record, so any number of
    // threads may call it at once.
    std::optional<GridInputRecord> NextRecord(bool wait = true);
    bool Ended() const { return !input_ || input_->Ended(); }
    GridLine Solve(GridInputRecord record) const;

    // A solved row's columns 0 to 23 in I-P units, as the grid window shows them (what the chart
    // draws from, whatever the options' units).
    std::array<std::string, engine::GridColumnCount> InchPoundColumns(const GridLine& line) const;

  private:
    // The input cells in I-P units, as the engine reads them.
    std::array<std::string, GridInputCells> InchPoundCells(
        const std::array<std::string, GridInputCells>& cells) const;
    std::string CheckCells(const GridInputRecord& record, std::string& notes) const;

    GridRowOptions options_;
    CliOutput& output_;
    std::string command_;
    std::string inName_ = "standard input";
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file_{nullptr, std::fclose};
    std::FILE* in_ = nullptr;
    std::unique_ptr<GridInput> input_;
    bool rowsStarted_ = false;
    std::string readError_;
};

}  // namespace kaldrix::cli
