// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A grid/graph window as the line graph sees it: a table of cell texts, recorded messages,
// status line and speed-test report, with the free-resource figures of the system-information
// texts computed from the fake system information.

#include <QString>
#include <QStringList>
#include <QTime>

#include <array>
#include <vector>

#include "graph/line_graph_model.h"
#include "platform/system_information.h"
#include "platform/testing/fake_services.h"

namespace kaldrix::graph::testing {

class TestGraphHost : public LineGraphHost {
  public:
    using Row = std::array<QString, 24>;
    std::vector<Row> rows;  // data row r is rows[r - 1]

    platform::testing::FakeMessageService messages;
    platform::testing::FakeSystemInfoService systemInfo;
    QStringList statusShown;  // every text the status line showed
    bool statusVisible = false;
    bool statusCleared = false;
    int graphShown = 0;
    QString speedReport;
    QTime now{14, 5, 9};
    engine::UnitSystem units = engine::UnitSystem::InchPound;  // the units the cells are in
    QString pressureCaption;

    // A grid of n rows whose cell (r, c) reads c * 1000 + r.
    void FillNumbered(int n) {
        rows.assign(static_cast<std::size_t>(n), Row{});
        for (int r = 1; r <= n; ++r)
            for (int c = 1; c < 24; ++c)
                rows[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c)] =
                    QString::number(c * 1000 + r);
    }
    void SetCell(int row, int column, const QString& text) {
        if (static_cast<int>(rows.size()) < row) rows.resize(static_cast<std::size_t>(row));
        rows[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column)] = text;
    }

    int DataRowCount() const override { return static_cast<int>(rows.size()); }
    engine::UnitSystem CellUnits() const override { return units; }
    QString CellText(int row, int column) const override {
        return rows.at(static_cast<std::size_t>(row - 1)).at(static_cast<std::size_t>(column));
    }
    QString PressureCaption() const override { return pressureCaption; }
    platform::MessageService& Messages() override { return messages; }
    void ShowStatus(const QString& text) override {
        statusShown << text;
        statusVisible = true;
    }
    void HideStatus() override { statusVisible = false; }
    void ClearStatus() override {
        statusVisible = false;
        statusCleared = true;
    }
    void ShowGraph() override { ++graphShown; }
    QString& SpeedReport() override { return speedReport; }
    QString AvailableMemory() override { return platform::AvailableMemoryText(systemInfo); }
    QTime CurrentTime() override { return now; }
};

}  // namespace kaldrix::graph::testing
