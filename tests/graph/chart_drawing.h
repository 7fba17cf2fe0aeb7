// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the chart's tests share: grid rows (typed, or solved by the engine as the grid solves
// them), a drawing on the recording device with the drawing's own transform, and the engine's
// values that the drawn geometry is held to.

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "engine/grid_row.h"
#include "engine/moist_air.h"
#include "engine/number_text.h"
#include "graph/chart_painter.h"
#include "graph/palette16.h"
#include "tests/graph/recording_device.h"

namespace kaldrix::graph::testing {

// The small display's chart area, twips, and a vertical scroll bar of 17 pixels.
inline constexpr int SmallWidth = 6372;
inline constexpr int SmallHeight = 2796;
inline constexpr double ScrollBar = 255;
// A large display filling a window of about 930 x 600 pixels.
inline constexpr int LargeWidth = 14000;
inline constexpr int LargeHeight = 9000;

// A grid row as typed: the factors, grains, enthalpy and the specific volume that marks it
// calculated.
inline ChartCells::Row State(QString db, QString wb, QString rh, QString dew, QString grains,
                             QString enthalpy = "28.2") {
    ChartCells::Row row;
    row[1] = db;
    row[2] = wb;
    row[3] = rh;
    row[4] = dew;
    row[5] = "1000";
    row[6] = "13.7";
    row[8] = enthalpy;
    row[11] = grains;
    return row;
}

// A row of dry bulb and relative humidity solved by the engine at a pressure, as the grid
// solves it.
inline ChartCells::Row Solved(double db, double rh, double pressure = 101325) {
    const std::string dbText = engine::FormatNumber(db);
    const std::string rhText = engine::FormatNumber(rh);
    const engine::GridRow solved = engine::SolveGridRow({dbText, "", rhText, "", "1000"}, pressure);
    ChartCells::Row row;
    if (!solved.State) return row;
    const auto cells = engine::GridRowCells(*solved.State, solved.Cfm, false, "1000");
    for (int c = 1; c < engine::GridColumnCount; ++c) row[c] = QString::fromStdString(cells[c]);
    return row;
}

inline ChartCells Grid(std::initializer_list<ChartCells::Row> rows) {
    ChartCells grid;
    for (const auto& row : rows) grid.AppendRow(row);
    return grid;
}

inline QColor Palette(int index) {
    return *PaletteColour(index);
}

// The engine at a pressure: grains of air at a dry bulb and RH, and the state of a dry bulb
// and grains (nothing above saturation).
inline double EngineGrains(double db, double rh, double pressure) {
    const auto s = engine::SolveMoistAir(engine::PairInput::DbRh(db, rh), pressure).State;
    return s ? s->Grains : std::nan("");
}
inline std::optional<engine::MoistAirState> EngineState(double db, double grains, double pressure) {
    // Dry air has no dew point to solve: the least moisture a chart shows instead.
    const double w = std::max(grains, 0.005) / 7000;
    auto s = engine::SolveMoistAir(engine::PairInput::DbHumRatio(db, w), pressure).State;
    // A point drawn on the saturation curve may lie a rounding above it.
    if (!s)
        s = engine::SolveMoistAir(engine::PairInput::DbHumRatio(db, w * (1 - 1e-7)), pressure)
                .State;
    return s;
}

struct Drawn {
    ChartOutcome outcome;
    std::unique_ptr<RecordingDevice> device;

    const ChartFrame& Frame() const { return *outcome.frame; }
    double X(double db) const { return Frame().left + (db - Frame().dbMin) * Frame().sx; }
    double Y(double grains) const { return Frame().bottom - (grains - Frame().gMin) * Frame().sy; }
    QPointF P(double db, double grains) const { return {X(db), Y(grains)}; }
    double DryBulbAt(double x) const { return Frame().dbMin + (x - Frame().left) / Frame().sx; }
    double GrainsAt(double y) const { return Frame().gMin + (Frame().bottom - y) / Frame().sy; }
    double LineHeight() const {
        return QFontMetricsF(ChartTarget::DefaultFont(), device.get()).height();
    }
    bool HasLine(QPointF a, QPointF b, const QColor& pen) const {
        for (const auto& line : device->Lines())
            if (Near(line.line.p1(), a) && Near(line.line.p2(), b) && line.pen == pen) return true;
        return false;
    }
    std::vector<Recorded> LinesIn(const QColor& pen) const {
        std::vector<Recorded> found;
        for (const auto& line : device->Lines())
            if (line.pen == pen) found.push_back(line);
        return found;
    }
    // Texts are placed to 1/64 of a device unit.
    static bool Near(QPointF a, QPointF b, double within = 0.02) {
        return QLineF(a, b).length() < within;
    }
};

inline Drawn Draw(ChartSource& grid, const ChartOptions& options = {},
                  const ChartTarget& target = ChartTarget::Window(ScrollBar),
                  double pressure = 101325, int width = SmallWidth, int height = SmallHeight,
                  engine::UnitSystem units = engine::UnitSystem::InchPound) {
    Drawn drawn{{}, std::make_unique<RecordingDevice>(width, height)};
    ChartPainter chart;
    QPainter painter(drawn.device.get());
    drawn.outcome = chart.Draw(painter, grid, pressure, options, target, units);
    painter.end();
    return drawn;
}

// The large display on a window of LargeWidth x LargeHeight twips.
inline Drawn DrawLarge(ChartSource& grid, ChartOptions options = {}, double pressure = 101325,
                       engine::UnitSystem units = engine::UnitSystem::InchPound) {
    options.ChartLargeMode = true;
    return Draw(grid, options, ChartTarget::Window(0), pressure, LargeWidth, LargeHeight, units);
}

}  // namespace kaldrix::graph::testing
