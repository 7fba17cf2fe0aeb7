// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The psychrometric chart of a grid's states at any pressure, drawn onto any QPainter (the
// window's image, a printed page, a picture file, SVG) in twips through one transform to the
// device, and read back through its inverse (the state under the pointer). No widgets: the
// caller shows the messages and the window's other displays from the outcome.

#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/grid_row.h"
#include "engine/moist_air.h"
#include "engine/units.h"
#include "graph/chart_options.h"

class QPainter;

namespace kaldrix::graph {

// The grid the chart reads has the grid's columns (engine::GridColumnCount): 1 dry bulb, 2 wet
// bulb, 3 relative humidity, 4 dew point, 6 specific volume (empty until the row is calculated),
// 8 enthalpy, 11 grains.

// The grid as the chart reads it: row 0 is the heading row, data rows are 1 to Rows() - 1.
class ChartSource {
  public:
    virtual ~ChartSource() = default;
    virtual int Rows() const = 0;
    // The cell's text; empty outside the grid.
    virtual QString Cell(int row, int column) const = 0;
    // The grid keeps rows 0 to rows - 1 (cut at its first row without any of the four factors).
    virtual void CutRows(int rows) = 0;
    // The chart is about to be drawn: the window hides its instructions, chart, size button and
    // line graph (so that a calculation started by the chart redraws neither).
    virtual void HideDisplays() {}
    // A data row has not been calculated: the window calculates the grid.
    virtual void Calculate() {}
    // The units of the cells' values (the chart may show others).
    virtual engine::UnitSystem CellUnits() const { return engine::UnitSystem::InchPound; }
};

// A grid held as texts (tests, batch output, benchmarks). Starts with its heading row.
class ChartCells : public ChartSource {
  public:
    using Row = std::array<QString, engine::GridColumnCount>;

    // Appends a data row; its column 0 is given the row number.
    void AppendRow(Row cells);

    int Rows() const override { return static_cast<int>(rows_.size()); }
    QString Cell(int row, int column) const override;
    void CutRows(int rows) override;

  private:
    std::vector<Row> rows_{Row{}};
};

// The cells of a grid's data rows that the chart reads, kept apart from the grid: a chart drawn
// again as it was drawn, whatever became of the grid since.
class ChartRows : public ChartSource {
  public:
    // The columns the chart reads: the four factors, the specific volume, enthalpy and grains.
    static constexpr std::array<int, 7> Columns{{1, 2, 3, 4, 6, 8, 11}};
    using Row = std::array<std::string, Columns.size()>;

    // Appends a data row: its cells of Columns, in their order.
    void AppendRow(Row cells) { rows_.push_back(std::move(cells)); }
    void Clear() { rows_.clear(); }

    int Rows() const override { return static_cast<int>(rows_.size()) + 1; }
    QString Cell(int row, int column) const override;
    void CutRows(int rows) override;

  private:
    std::vector<Row> rows_;
};

// Where the chart is drawn. The surface is the painter's device, in twips.
struct ChartTarget {
    enum class Kind { Window, Printer };
    Kind kind = Kind::Window;
    // Window: the chart area's top in its window, the width of the window's vertical scroll
    // bar, and the area's outer size with its border (0: the surface's own size), all in twips.
    double areaTop = 0;
    double scrollBarWidth = 0;
    double outerWidth = 0;
    double outerHeight = 0;
    // Printer: the chart's height on the page in twips; its width is the page's.
    double chartHeight = 0;
    // The labels' font, measured and drawn at the device's own resolution.
    QFont font = DefaultFont();

    static ChartTarget Window(double scrollBarWidth, double areaTop = 0);
    static ChartTarget Printer(double chartHeight);
    static QFont DefaultFont();
};

// The barometric pressure a chart is drawn at, and its name: the altitude item or the elevation
// it came from. A pressure alone is named after the altitude item of exactly that pressure.
struct ChartPressure {
    ChartPressure(double pascals);  // NOLINT(google-explicit-constructor): a pressure is one
    ChartPressure(double pascals, QString name);
    double pascals;
    QString name;
};

// How the chart names its pressure, in the text block and on every printout and picture:
// " Pressure 84321 Pa (5,000 ft)", in SI " Pressure 84.321 kPa (5,000 ft)".
QString PressureText(const ChartPressure& pressure,
                     engine::UnitSystem units = engine::UnitSystem::InchPound);
// The pressure and its name alone: "84321 Pa (5,000 ft)".
QString PressureValueText(const ChartPressure& pressure, engine::UnitSystem units);

enum class ChartResult {
    Drawn,
    NoData,   // no data row: NoDataMessage
    Stopped,  // an empty dew point, wet bulb or grains cell (or a surface of no size)
    Failed,   // an arithmetic or lookup failure ended the drawing; what was drawn stays
    Busy,     // asked to draw while drawing: nothing done
};

inline const QString NoDataMessage = QStringLiteral(" Must have at least 1 row of data");

// The states drawn with their numbers, process lines and text block; the grid's further rows
// are drawn as small marks in the states' colours.
inline constexpr int NumberedStates = 6;

// The frame of one drawing: the chart box (twips), the axis ranges (F, grains, whatever units
// the axes show), the scales, the pressure, the axes' units and the surface's logical pixels
// per twip, with the transform and its inverse.
struct ChartFrame {
    double left = 0, right = 0, top = 0, bottom = 0;
    double dbMin = 0, dbMax = 0, gMin = 0, gMax = 0;
    double sx = 0, sy = 0;
    double pressure = 101325;
    engine::UnitSystem units = engine::UnitSystem::InchPound;
    double pixelsPerTwipX = 1, pixelsPerTwipY = 1;

    double X(double dryBulb) const { return left + (dryBulb - dbMin) * sx; }
    double Y(double grains) const { return bottom - (grains - gMin) * sy; }
    double DryBulbAt(double x) const { return dbMin + (x - left) / sx; }
    double GrainsAt(double y) const { return gMin + (bottom - y) / sy; }
    // A place on the surface in its logical pixels, in twips.
    QPointF TwipsAt(QPointF pixels) const {
        return {pixels.x() / pixelsPerTwipX, pixels.y() / pixelsPerTwipY};
    }
};

// A state drawn: its grid row and where its mark is, twips.
struct ChartMark {
    int row = 0;
    QPointF at;
};

struct ChartOutcome {
    ChartResult result = ChartResult::Stopped;
    // The messages to show, in order.
    QStringList messages;
    // Known once the ranges are computed.
    std::optional<ChartFrame> frame;
    // What the window shows afterwards: the chart area once the drawing began (its background
    // was set), the size button once the drawing ended, finished or failed.
    bool showChartArea = false;
    bool showSizeButton = false;
    // The data rows the chart read, and the marks it drew, in row order (the first
    // NumberedStates of them numbered).
    int dataRows = 0;
    std::vector<ChartMark> marks;
    // The box of every text drawn (twips): what nothing laid over the chart may cover.
    std::vector<QRectF> labels;
};

// The state under a place of a drawn chart (twips): the dry bulb and moisture the drawing's
// transform puts there, solved at the chart's pressure. Nothing outside the chart box or above
// the saturation curve.
std::optional<engine::MoistAirState> StateAt(const ChartFrame& frame, QPointF twips);

// The row of the mark nearest a place (twips), when it is within reach twips; nothing else.
std::optional<int> RowAt(const ChartOutcome& outcome, QPointF twips, double reach);

// Draws the chart. One painter object per window: a drawing asked for while one runs (from the
// grid calculation the chart starts) returns Busy.
class ChartPainter {
  public:
    // In the unit system's axes, labels and text block.
    ChartOutcome Draw(QPainter& painter, ChartSource& grid, const ChartPressure& pressure,
                      const ChartOptions& options, const ChartTarget& target,
                      engine::UnitSystem units = engine::UnitSystem::InchPound);
    bool Drawing() const { return drawing_; }

  private:
    bool drawing_ = false;
};

}  // namespace kaldrix::graph
