// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A grid of solved rows for the graph's pictures and widget tests: dry bulbs from 60 F in steps
// of 5 F (outer) by relative humidities from 10 % in steps of 10 % (inner), 1000 CFM rising by
// 100 CFM a row, each row solved by the engine as the grid's calculation solves it.

#include <QString>

#include <string>

#include "engine/grid_row.h"
#include "engine/number_text.h"
#include "tests/graph/test_graph_host.h"

namespace kaldrix::graph::testing {

inline void FillSolvedGrid(TestGraphHost& host, int rowCount) {
    host.rows.assign(static_cast<std::size_t>(rowCount), TestGraphHost::Row{});
    for (int r = 1; r <= rowCount; ++r) {
        const std::string db = engine::FormatNumber(60 + 5 * ((r - 1) / 10));
        const std::string rh = engine::FormatNumber(10 + 10 * ((r - 1) % 10));
        const std::string cfm = engine::FormatNumber(1000 + 100 * (r - 1));
        // At sea level, in standard CFM.
        const engine::GridRow solved = engine::SolveGridRow({db, "", rh, "", cfm}, 101325);
        if (solved.Status != engine::GridRowStatus::Solved) continue;  // left empty: reads as 0
        const auto cells = engine::GridRowCells(*solved.State, solved.Cfm, false, cfm);
        auto& row = host.rows[static_cast<std::size_t>(r - 1)];
        row[0] = QString::number(r);
        for (int c = 1; c < engine::GridColumnCount; ++c)
            row[static_cast<std::size_t>(c)] =
                QString::fromStdString(cells[static_cast<std::size_t>(c)]);
    }
}

}  // namespace kaldrix::graph::testing
