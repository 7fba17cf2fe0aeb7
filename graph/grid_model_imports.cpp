// SPDX-License-Identifier: GPL-3.0-or-later
// The grid's imports: the calculator's states and the clipboard's text.
#include <algorithm>
#include <string>
#include <string_view>

#include "calculator/calculator_context.h"
#include "engine/number_text.h"
#include "graph/grid_model.h"
#include "platform/grid_text/grid_text_reader.h"
#include "platform/texts/window_texts.h"

namespace kaldrix::graph {

PastedText PastedBlock(const QString& text) {
    // A pasted text's last line needs no line end; a blank line is a row (the grid ends there).
    platform::GridTextReader reader({PasteColumns, true, false});
    PastedText pasted;
    const auto take = [&reader, &pasted] {
        while (reader.HasRecord()) {
            const platform::GridTextRecord record = reader.TakeRecord();
            if (static_cast<int>(pasted.rows.size()) == PasteRows) {
                if (!record.blank) ++pasted.rowsBeyond;
                continue;
            }
            // A record that could not be read whole (a quote out of place or never closed) holds
            // the cells of its line as they stand, which the grid reads by their leading numbers.
            std::vector<QString>& row = pasted.rows.emplace_back();
            for (const std::string& cell : record.cells) {
                row.push_back(QString::fromStdString(cell).left(PastedCellLimit));
            }
        }
    };
    // Fed in pieces and taken as it goes: the records of a whole clipboard at once would hold
    // some 300 bytes for each of its lines (300 MB for a million).
    const std::string bytes = text.toStdString();
    constexpr std::size_t Piece = 1 << 16;
    for (std::size_t at = 0; at < bytes.size(); at += Piece) {
        reader.Feed(std::string_view(bytes).substr(at, Piece));
        take();
    }
    reader.Finish();
    take();
    return pasted;
}

// ---- C. Import the calculator's states ----

void GridModel::ImportCalculatorStates() {
    const std::optional<ImportedStates> states = calculators_.ActiveCalculatorStates();
    if (!states) {
        program_.ShowMessage(platform::WindowMessage::NoCalculatorToImport);
        return;
    }
    if (states->empty()) {
        program_.ShowMessage(platform::WindowMessage::NoCalculatedStates);
        return;
    }
    ImportStates(*states);
}

namespace {

// The input cells (DB, WB, RH, Dew, CFM) of the pair a state was solved from.
std::array<std::string, 5> InputCells(const engine::PairInput& in, const std::string& cfm) {
    std::array<std::string, 5> cells;
    const auto put = [&cells](int column, double x) {
        cells[static_cast<std::size_t>(column - 1)] = engine::FormatNumber(x);
    };
    switch (in.Kind) {
        case engine::InputKind::DbRh:
            put(1, in.DryBulb);
            put(3, in.RelHumidity);
            break;
        case engine::InputKind::DbWb:
            put(1, in.DryBulb);
            put(2, in.WetBulb);
            break;
        case engine::InputKind::DbDew:
            put(1, in.DryBulb);
            put(4, in.DewPoint);
            break;
        case engine::InputKind::WbRh:
            put(2, in.WetBulb);
            put(3, in.RelHumidity);
            break;
        case engine::InputKind::DewRh:
            put(3, in.RelHumidity);
            put(4, in.DewPoint);
            break;
        case engine::InputKind::WbDew:
            put(2, in.WetBulb);
            put(4, in.DewPoint);
            break;
        default:
            break;
    }
    cells[4] = cfm;
    return cells;
}

}  // namespace

void GridModel::ImportStates(const ImportedStates& states) {
    Show(GridDisplay::Instructions, false);
    // The rows are the states as they were solved: every column from the solved state (the
    // factors rounded to 0.1 as the calculator shows them), the CFM as given.
    const int n = static_cast<int>(std::min<std::size_t>(states.size(), 6));
    SetRowCount(std::max(n, 1));
    for (Row& row : rows_) row = Row{};
    for (int k = 1; k <= n; ++k) {
        const ImportedState& state = states[static_cast<std::size_t>(k - 1)];
        Row& row = RowAt(k);
        const std::string cfm = engine::FormatNumber(state.cfm);
        const auto texts = engine::GridRowCellsIn(engine::UnitSystem::InchPound, state.state,
                                                  state.cfm, state.localCfm, cfm);
        for (int c = 1; c < GridColumns; ++c)
            row[static_cast<std::size_t>(c)] = texts[static_cast<std::size_t>(c)];
        row[0] = engine::FormatNumber(k);
        row.solution =
            RowSolution{state.state, InputCells(state.input, cfm), state.cfm, state.localCfm};
    }
    if (n < 1) NumberRows(1, 1);
    pressure_ = program_.settings.BarometricPressure();
    oldPressure_ = false;
    MoveCurrent(1, 1);
    emit gridReset();
    emit chartRequested();
}

// ---- D. Import clipboard text ----

void GridModel::ImportClip() {
    ImportText(program_.Clipboard().Text());
}

void GridModel::ImportText(const QString& text) {
    const platform::BusyScope busy(busy_);
    Show(GridDisplay::Instructions, false);
    lineGraph_.SetTitleText(QString());
    // The paste fills a new grid: the block's cells from the text, every other cell empty.
    const PastedText pasted = PastedBlock(text);
    rows_.assign(PasteGridRows - 1, Row{});
    for (std::size_t r = 0; r < pasted.rows.size(); ++r) {
        for (std::size_t f = 0; f < pasted.rows[r].size(); ++f)
            PutCell(rows_[r], static_cast<int>(f + 1), pasted.rows[r][f].toStdString());
    }
    int r = 1;
    for (; r < Rows(); ++r) {
        Row& row = RowAt(r);
        if (row[1].empty() && row[2].empty() && row[3].empty() && row[4].empty()) break;
        row[0] = engine::FormatNumber(r);
    }
    // The rows of the text the grid keeps (its first, even without factors) and those it leaves
    // out are said when any are left out.
    const std::size_t kept = static_cast<std::size_t>(std::max(r - 1, 1));
    long long taken = 0;
    long long leftOut = pasted.rowsBeyond;
    for (std::size_t i = 0; i < pasted.rows.size(); ++i) {
        const auto& cells = pasted.rows[i];
        if (std::all_of(cells.begin(), cells.end(), [](const QString& c) { return c.isEmpty(); }))
            continue;
        ++(i < kept ? taken : leftOut);
    }
    SetRowCount(std::max(r, 2) - 1);
    MoveCurrent(1, 1);
    if (leftOut > 0) {
        program_.Messages().Information(
            QString::fromStdString(platform::PastedRowsText(taken, leftOut, PasteRows)));
    }
    CalculateGrid();  // which refreshes the view once
}

}  // namespace kaldrix::graph
