// SPDX-License-Identifier: GPL-3.0-or-later
// The grid's imports: the calculator's states and the clipboard's text.
#include <algorithm>
#include <string>

#include "calculator/calculator_context.h"
#include "engine/number_text.h"
#include "graph/grid_model.h"

namespace kaldrix::graph {

std::vector<std::vector<QString>> PastedBlock(const QString& text) {
    std::vector<std::vector<QString>> lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    while (start <= n && static_cast<int>(lines.size()) < PasteRows) {
        qsizetype end = start;
        while (end < n && text[end] != QLatin1Char('\r') && text[end] != QLatin1Char('\n')) ++end;
        // A text that ends with its last line's break has no further line.
        if (end == n && start == n && !lines.empty()) break;
        std::vector<QString> fields;
        qsizetype fieldStart = start;
        while (static_cast<int>(fields.size()) < PasteColumns) {
            qsizetype fieldEnd = fieldStart;
            while (fieldEnd < end && text[fieldEnd] != QLatin1Char('\t')) ++fieldEnd;
            fields.push_back(
                text.mid(fieldStart, std::min<qsizetype>(fieldEnd - fieldStart, PastedCellLimit)));
            if (fieldEnd >= end) break;
            fieldStart = fieldEnd + 1;
        }
        lines.push_back(std::move(fields));
        if (end == n) break;
        start = end + ((text[end] == QLatin1Char('\r') && end + 1 < n &&
                        text[end + 1] == QLatin1Char('\n'))
                           ? 2
                           : 1);
    }
    return lines;
}

// ---- C. Import the calculator's states ----

void GridModel::ImportCalculatorStates() {
    Show(GridDisplay::Instructions, false);
    SetRowCount(1);
    int n = 0;
    while (n < 6 && calculators_.StateCalculated[static_cast<std::size_t>(n + 1)] == 1) ++n;
    if (n < 1) {
        emit gridReset();
        return;
    }
    SetRowCount(n);
    const engine::Engine& e = program_.engine;
    for (int k = 1; k <= n; ++k) {
        const engine::StateRow& state = e.StateTable[static_cast<std::size_t>(k)];
        Row& row = RowAt(k);
        const std::string cfm = engine::FormatNumber(state.Cfm);
        const auto texts = engine::GridRowCells(e, k, cfm);
        for (int c = 6; c < GridColumns; ++c)
            row[static_cast<std::size_t>(c)] = texts[static_cast<std::size_t>(c)];
        row[0] = engine::FormatNumber(k);
        row[1] = engine::FormatNumber(state.DryBulb);
        row[2] = engine::FormatNumber(state.WetBulb);
        row[3] = engine::FormatNumber(state.RelHumidity);
        row[4] = engine::FormatNumber(state.DewPoint);
        row[CfmColumn] = cfm;
    }
    MoveCurrent(1, 1);
    emit gridReset();
    emit chartRequested();
}

// ---- D. Import clipboard text ----

void GridModel::ImportClip() {
    const platform::BusyScope busy(busy_);
    Show(GridDisplay::Instructions, false);
    lineGraph_.SetTitleText(QString());
    // The paste fills a new grid: the block's cells from the text, every other cell empty.
    const std::vector<std::vector<QString>> block = PastedBlock(program_.Clipboard().Text());
    rows_.assign(PasteGridRows - 1, Row{});
    for (std::size_t r = 0; r < block.size(); ++r) {
        for (std::size_t f = 0; f < block[r].size(); ++f)
            rows_[r][f + 1] = block[r][f].toStdString();
    }
    int r = 1;
    for (; r < Rows(); ++r) {
        Row& row = RowAt(r);
        if (row[1].empty() && row[2].empty() && row[3].empty() && row[4].empty()) break;
        row[0] = engine::FormatNumber(r);
    }
    SetRowCount(std::max(r, 2) - 1);
    MoveCurrent(1, 1);
    CalculateGrid();  // which refreshes the view once
}

}  // namespace kaldrix::graph
