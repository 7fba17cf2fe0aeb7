// SPDX-License-Identifier: GPL-3.0-or-later
// The chart's geometry as drawn: every primitive recorded in twips (see recording_device.h).
// Expected positions come from the chart's rules and the standard tables' published rows.

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <functional>
#include <memory>

#include "graph/chart_painter.h"
#include "graph/chart_tables.h"
#include "graph/palette16.h"
#include "recording_device.h"

namespace kaldrix::graph {
namespace {

using testing::Recorded;
using testing::RecordingDevice;

// The small display's chart area, twips, and a vertical scroll bar of 17 pixels.
constexpr int SmallWidth = 6372;
constexpr int SmallHeight = 2796;
constexpr double ScrollBar = 255;

// A solved grid row: the factors, grains, enthalpy and the specific volume that marks it
// calculated.
ChartCells::Row State(QString db, QString wb, QString rh, QString dew, QString grains,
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

// DB 75 / WB 62.5 with its dew point in the 50s.
ChartCells::Row State75() {
    return State("75", "62.5", "50.3", "55.4", "65.6");
}

ChartCells Grid(std::initializer_list<ChartCells::Row> rows) {
    ChartCells grid;
    for (const auto& row : rows) grid.AppendRow(row);
    return grid;
}

// A grid that counts what the chart asks of its window.
class WindowGrid : public ChartCells {
  public:
    void HideDisplays() override { ++hides; }
    void Calculate() override {
        ++calculations;
        if (onCalculate) onCalculate();
    }
    int hides = 0;
    int calculations = 0;
    std::function<void()> onCalculate;
};

struct Drawn {
    ChartOutcome outcome;
    std::unique_ptr<RecordingDevice> device;

    const ChartFrame& Frame() const { return *outcome.frame; }
    double X(double db) const { return Frame().left + (db - Frame().dbMin) * Frame().sx; }
    double Y(double grains) const { return Frame().bottom - (grains - Frame().gMin) * Frame().sy; }
    QPointF P(double db, double grains) const { return {X(db), Y(grains)}; }
    double LineHeight() const {
        return QFontMetricsF(ChartTarget::DefaultFont(), device.get()).height();
    }
    bool HasLine(QPointF a, QPointF b, const QColor& pen) const {
        for (const auto& line : device->Lines())
            if (Near(line.line.p1(), a) && Near(line.line.p2(), b) && line.pen == pen) return true;
        return false;
    }
    // Texts are placed to 1/64 of a device unit.
    static bool Near(QPointF a, QPointF b) { return QLineF(a, b).length() < 0.02; }
};

Drawn Draw(ChartSource& grid, const ChartOptions& options = {},
           const ChartTarget& target = ChartTarget::Window(ScrollBar), double pressure = 101325,
           int width = SmallWidth, int height = SmallHeight) {
    Drawn drawn{{}, std::make_unique<RecordingDevice>(width, height)};
    ChartPainter chart;
    QPainter painter(drawn.device.get());
    drawn.outcome = chart.Draw(painter, grid, pressure, options, target);
    painter.end();
    return drawn;
}

QColor Palette(int index) {
    return *PaletteColour(index);
}

// The window's chart box of the small display.
struct SmallBox {
    double w = SmallWidth - ScrollBar;
    double ratio = double(SmallHeight) / SmallWidth;
    double left = (w / 6) / ratio;
    double right = w - 2.5 * ScrollBar;
    double top = 300;
    double bottom = SmallHeight - 400;
};

TEST(ChartPainter, RangesOfOneState) {
    auto grid = Grid({State75()});
    const auto drawn = Draw(grid);
    ASSERT_EQ(drawn.outcome.result, ChartResult::Drawn);
    EXPECT_TRUE(drawn.outcome.messages.isEmpty());
    EXPECT_TRUE(drawn.outcome.showChartArea);
    EXPECT_TRUE(drawn.outcome.showSizeButton);
    const ChartFrame& f = drawn.Frame();
    const SmallBox box;
    EXPECT_DOUBLE_EQ(f.left, box.left);
    EXPECT_DOUBLE_EQ(f.right, box.right);
    EXPECT_DOUBLE_EQ(f.top, box.top);
    EXPECT_DOUBLE_EQ(f.bottom, box.bottom);
    // Dew point 55.4: 40; 75 + 10; the saturation at 40 F (36.5071 grains) caps the lowest
    // grains: 20; the saturation at Ttop = 70 (110.818): 130.
    EXPECT_EQ(f.dbMin, 40);
    EXPECT_EQ(f.dbMax, 85);
    EXPECT_EQ(f.gMin, 20);
    EXPECT_EQ(f.gMax, 130);
    EXPECT_DOUBLE_EQ(f.sx, (box.right - box.left) / 45);
    EXPECT_DOUBLE_EQ(f.sy, (box.bottom - box.top) / 110);
}

TEST(ChartPainter, ScalesOfOneState) {
    auto grid = Grid({State75()});
    const auto drawn = Draw(grid);
    const ChartFrame& f = drawn.Frame();
    const QColor text = Palette(ChartOptions{}.ChartTextColour);

    // The grains scale in steps of 10 along the right edge, each value 140 above its line,
    // which runs left to the saturation curve (or the chart's left edge).
    for (int g = 20; g <= 130; g += 10) {
        const auto labels = drawn.device->TextsReading(QString::number(g));
        const bool found = std::any_of(labels.begin(), labels.end(), [&](const Recorded& t) {
            return Drawn::Near(t.topLeft, {f.right + 20, drawn.Y(g) - 140}) && t.pen == text;
        });
        EXPECT_TRUE(found) << g;
    }
    const QColor lines = Palette(ChartOptions{}.ChartLineColour);
    EXPECT_TRUE(drawn.HasLine({f.right, drawn.Y(30)}, {f.left, drawn.Y(30)}, lines));  // 35.1
    EXPECT_TRUE(drawn.HasLine({f.right, drawn.Y(50)}, {drawn.X(48.2), drawn.Y(50)}, lines));
    EXPECT_TRUE(drawn.HasLine({f.right, drawn.Y(100)}, {drawn.X(67.1), drawn.Y(100)}, lines));

    // 85 - 40 is no multiple of 10: no headings, and the wet-bulb scale's only title is at 40.
    EXPECT_TRUE(drawn.device->TextsReading(" Grains").empty());
    EXPECT_TRUE(drawn.device->TextsReading(" Dew").empty());
    const auto wb40 = drawn.device->TextsReading("40 Wb");
    ASSERT_EQ(wb40.size(), 1u);
    EXPECT_TRUE(Drawn::Near(wb40[0].topLeft, {f.left - 150, drawn.Y(36.5071) - 270}));
    int titled = 0;
    for (const auto& t : drawn.device->Texts()) titled += t.text.endsWith(" Wb");
    EXPECT_EQ(titled, 1);

    // Dry-bulb values every 10 degrees under the axis.
    for (int db = 40; db <= 80; db += 10) {
        const auto labels = drawn.device->TextsReading(QString::number(db));
        const bool found = std::any_of(labels.begin(), labels.end(), [&](const Recorded& t) {
            return Drawn::Near(t.topLeft, {drawn.X(db) - 135, f.bottom + 50});
        });
        EXPECT_TRUE(found) << db;
    }

    // The dew-point scale on the right: one label 20 below each wet-bulb label, until one lands
    // less than 400 below the top (the one at 70 F, where the saturation is 110.818 grains).
    std::vector<Recorded> dewScale;
    for (const auto& t : drawn.device->Texts())
        if (std::fabs(t.topLeft.x() - (f.right + 430)) < 0.02) dewScale.push_back(t);
    ASSERT_EQ(dewScale.size(), 4u);
    EXPECT_EQ(dewScale[0].text, "40");
    EXPECT_EQ(dewScale[3].text, "70");
    const double y70 = drawn.Y(110.818) - 270 + drawn.LineHeight() + 20;
    EXPECT_NEAR(dewScale[3].topLeft.y(), y70, 0.02);
    EXPECT_LT(y70 - f.top, 400);
    EXPECT_GE(dewScale[2].topLeft.y() - f.top, 400);

    // The axis title, centred under the chart.
    const auto title = drawn.device->TextsReading("Dry Bulb Temperature");
    ASSERT_EQ(title.size(), 1u);
    const double width = QFontMetricsF(ChartTarget::DefaultFont(), drawn.device.get())
                             .horizontalAdvance("Dry Bulb Temperature");
    EXPECT_NEAR(title[0].topLeft.x(),
                std::floor((f.right - f.left) / 2 + f.left) - std::floor(width / 2), 0.02);
    EXPECT_NEAR(title[0].topLeft.y(), f.bottom + 220, 0.02);
}

TEST(ChartPainter, HeadingsWhenTheSpanIsAMultipleOfTen) {
    auto grid = Grid({State("80", "62.5", "37", "55.4", "65.6")});
    const auto drawn = Draw(grid);
    ASSERT_EQ(drawn.outcome.result, ChartResult::Drawn);
    const ChartFrame& f = drawn.Frame();
    EXPECT_EQ(f.dbMin, 40);
    EXPECT_EQ(f.dbMax, 90);
    const auto grains = drawn.device->TextsReading(" Grains");
    const auto dew = drawn.device->TextsReading(" Dew");
    ASSERT_EQ(grains.size(), 1u);
    ASSERT_EQ(dew.size(), 1u);
    EXPECT_TRUE(Drawn::Near(grains[0].topLeft, {f.right - 190, f.top - 300}));
    EXPECT_TRUE(Drawn::Near(dew[0].topLeft, {f.right + 410, f.top - 300}));
    // The second wet-bulb title, 10 degrees before the right edge.
    ASSERT_EQ(drawn.device->TextsReading("80 Wb").size(), 1u);
    EXPECT_NEAR(drawn.device->TextsReading("80 Wb")[0].topLeft.x(), drawn.X(80) - 150, 0.02);
    // A dry bulb of 100 or more moves its axis value 50 further left.
    auto hot = Grid({State("100", "70", "20", "55.4", "65.6")});
    const auto hotDrawn = Draw(hot);
    const auto labels = hotDrawn.device->TextsReading("100");
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [&](const Recorded& t) {
        return Drawn::Near(t.topLeft, {hotDrawn.X(100) - 185, hotDrawn.Frame().bottom + 50});
    }));
}

TEST(ChartPainter, LowDewPointOnWindowAndPrinter) {
    auto grid = Grid({State("20", "14", "35", "-5", "5.3", "6.5")});
    const auto window = Draw(grid);
    ASSERT_EQ(window.outcome.result, ChartResult::Drawn);
    EXPECT_EQ(window.Frame().dbMin, 0);  // the lowest dew point counts as 10
    EXPECT_EQ(window.Frame().dbMax, 30);
    EXPECT_TRUE(window.outcome.messages.isEmpty());

    // The printer says so, and draws from -20.
    ChartOptions options;
    options.ChartLargeMode = true;
    const auto printed = Draw(grid, options, ChartTarget::Printer(7920), 101325, 12240, 15840);
    ASSERT_EQ(printed.outcome.result, ChartResult::Drawn);
    EXPECT_EQ(printed.outcome.messages, QStringList{LowDewPointMessage});
    EXPECT_EQ(printed.Frame().dbMin, -20);
    EXPECT_EQ(printed.Frame().left, 600);
    EXPECT_EQ(printed.Frame().top, 500);
    EXPECT_DOUBLE_EQ(printed.Frame().right, 0.86 * 12240);
    EXPECT_EQ(printed.Frame().bottom, 7920 - 400);
}

TEST(ChartPainter, RefusalsDrawNothing) {
    // Seven states: refused before anything is hidden.
    WindowGrid seven;
    for (int i = 0; i < 7; ++i) seven.AppendRow(State75());
    auto drawn = Draw(seven);
    EXPECT_EQ(drawn.outcome.result, ChartResult::TooManyRows);
    EXPECT_EQ(drawn.outcome.messages, QStringList{TooManyRowsMessage});
    EXPECT_TRUE(drawn.device->Items().empty());
    EXPECT_EQ(seven.hides, 0);
    EXPECT_FALSE(drawn.outcome.showChartArea);

    // No data row.
    WindowGrid empty;
    drawn = Draw(empty);
    EXPECT_EQ(drawn.outcome.result, ChartResult::NoData);
    EXPECT_EQ(drawn.outcome.messages, QStringList{NoDataMessage});
    EXPECT_EQ(empty.hides, 1);
    EXPECT_TRUE(drawn.device->Items().empty());

    // 1,000 ft.
    WindowGrid high;
    high.AppendRow(State75());
    drawn = Draw(high, {}, ChartTarget::Window(ScrollBar), 97732);
    EXPECT_EQ(drawn.outcome.result, ChartResult::NotSeaLevel);
    EXPECT_EQ(drawn.outcome.messages, QStringList{NotSeaLevelMessage});
    EXPECT_TRUE(drawn.device->Items().empty());
    EXPECT_FALSE(drawn.outcome.showChartArea);
}

TEST(ChartPainter, SixStatesDrawAndTheGridIsCutAtItsFirstEmptyRow) {
    ChartCells six;
    for (int i = 0; i < 6; ++i) six.AppendRow(State75());
    EXPECT_EQ(Draw(six).outcome.result, ChartResult::Drawn);
    EXPECT_EQ(Draw(six).device->Items(Recorded::Kind::Ellipse).size(), 6u);

    auto grid = Grid({State75(), ChartCells::Row{}, State("80", "70", "60", "65", "93")});
    const auto drawn = Draw(grid);
    EXPECT_EQ(grid.Rows(), 2);
    ASSERT_EQ(drawn.outcome.result, ChartResult::Drawn);
    const auto marks = drawn.device->Items(Recorded::Kind::Ellipse);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_TRUE(Drawn::Near(marks[0].rect.center(), drawn.P(75, 65.6)));
}

TEST(ChartPainter, UncalculatedRowsAreCalculatedFirstAndNoDrawingReenters) {
    WindowGrid grid;
    auto row = State75();
    row[6].clear();
    grid.AppendRow(row);
    ChartPainter chart;
    RecordingDevice device(SmallWidth, SmallHeight);
    QPainter painter(&device);
    ChartResult inner = ChartResult::Drawn;
    grid.onCalculate = [&] {
        EXPECT_TRUE(chart.Drawing());
        RecordingDevice other(SmallWidth, SmallHeight);
        QPainter second(&other);
        inner = chart.Draw(second, grid, 101325, {}, ChartTarget::Window(ScrollBar)).result;
    };
    const auto outcome = chart.Draw(painter, grid, 101325, {}, ChartTarget::Window(ScrollBar));
    painter.end();
    EXPECT_EQ(grid.calculations, 1);
    EXPECT_EQ(inner, ChartResult::Busy);
    EXPECT_EQ(outcome.result, ChartResult::Drawn);
    EXPECT_FALSE(chart.Drawing());

    WindowGrid calculated;
    calculated.AppendRow(State75());
    Draw(calculated);
    EXPECT_EQ(calculated.calculations, 0);
}

TEST(ChartPainter, EmptyCellsStopSilently) {
    for (int column : {2, 4, 11}) {
        auto row = State75();
        row[column].clear();
        auto grid = Grid({State75(), row});
        const auto drawn = Draw(grid);
        EXPECT_EQ(drawn.outcome.result, ChartResult::Stopped) << column;
        EXPECT_TRUE(drawn.outcome.messages.isEmpty());
        EXPECT_TRUE(drawn.outcome.showChartArea);
        EXPECT_FALSE(drawn.outcome.showSizeButton);
        // Only the background.
        ASSERT_EQ(drawn.device->Items().size(), 1u) << column;
        EXPECT_EQ(drawn.device->Items()[0].brush, Palette(ChartOptions{}.ChartBackColour));
    }
}

TEST(ChartPainter, StateMarkWithTicks) {
    // WB 70.5 indexes the table at 70 (halves to even), whose saturation is 110.818 grains.
    auto grid = Grid({State("80", "70.5", "61", "65.9", "97.2")});
    ChartOptions options;
    const auto drawn = Draw(grid, options);
    ASSERT_EQ(drawn.outcome.result, ChartResult::Drawn);
    const QColor c = Palette(options.StateColours[0]);
    const QPointF p = drawn.P(80, 97.2);
    const double right = drawn.Frame().right;
    EXPECT_TRUE(drawn.HasLine(p, p + QPointF(0, 150), c));
    EXPECT_TRUE(drawn.HasLine(p, p + QPointF(150, 0), c));
    EXPECT_TRUE(drawn.HasLine({right + 440, p.y()}, {right + 600, p.y()}, c));
    const auto marks = drawn.device->Items(Recorded::Kind::Ellipse);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_TRUE(Drawn::Near(marks[0].rect.center(), p));
    EXPECT_DOUBLE_EQ(marks[0].rect.width(), 50);
    EXPECT_EQ(marks[0].brush, c);
    const auto number = drawn.device->TextsReading("1");
    EXPECT_TRUE(std::any_of(number.begin(), number.end(),
                            [&](const Recorded& t) { return Drawn::Near(t.topLeft, p); }));
    // The wet-bulb tick: 100 twips to the left along the line to the saturation point.
    const QPointF e(drawn.X(70.5), drawn.Y(110.818));
    const double f = 100 / (p.x() - e.x());
    EXPECT_TRUE(drawn.HasLine(p, p + (e - p) * f, c));
}

TEST(ChartPainter, StateMarkWithLongLines) {
    auto grid = Grid({State("80", "70.5", "61", "65.9", "97.2")});
    ChartOptions options;
    options.ChartTicks = false;
    const auto drawn = Draw(grid, options);
    ASSERT_EQ(drawn.outcome.result, ChartResult::Drawn);
    const QColor c = Palette(options.StateColours[0]);
    const ChartFrame& f = drawn.Frame();
    const QPointF p = drawn.P(80, 97.2);
    EXPECT_TRUE(drawn.HasLine(p, {p.x(), f.bottom}, c));
    EXPECT_TRUE(drawn.HasLine(p, {f.right, p.y()}, c));
    EXPECT_TRUE(drawn.HasLine({f.right + 440, p.y()}, {f.right + 700, p.y()}, c));
    const auto marks = drawn.device->Items(Recorded::Kind::Ellipse);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_DOUBLE_EQ(marks[0].rect.width(), 44);
    // To the saturation point of 70 F, raised by the half degree in proportion.
    const QPointF e(drawn.X(70.5), drawn.Y(110.818) - 0.5 * f.sy * 110.818 / 70);
    EXPECT_TRUE(drawn.HasLine(p, e, c));
}

TEST(ChartPainter, ProcessLinesRunParallelInBothStatesColours) {
    ChartOptions options;
    const QColor first = Palette(options.StateColours[0]);
    const QColor second = Palette(options.StateColours[1]);
    const auto a = State("60", "50.5", "50", "41.1", "38.5");

    // Up and to the right: both lines moved across that direction, (+20, +20) in the second
    // state's colour and (-20, -20) in the first's.
    auto up = Grid({a, State("80", "67", "50", "59.6", "76.8")});
    auto drawn = Draw(up, options);
    ASSERT_EQ(drawn.outcome.result, ChartResult::Drawn);
    QPointF pa = drawn.P(60, 38.5), pb = drawn.P(80, 76.8);
    EXPECT_TRUE(drawn.HasLine(pa + QPointF(20, 20), pb + QPointF(20, 20), second));
    EXPECT_TRUE(drawn.HasLine(pa - QPointF(20, 20), pb - QPointF(20, 20), first));

    // Down and to the right: (+20, -20) and (-20, +20).
    auto down = Grid({a, State("80", "58", "25", "40.2", "36")});
    drawn = Draw(down, options);
    ASSERT_EQ(drawn.outcome.result, ChartResult::Drawn);
    pa = drawn.P(60, 38.5);
    pb = drawn.P(80, 36);
    EXPECT_TRUE(drawn.HasLine(pa + QPointF(20, -20), pb + QPointF(20, -20), second));
    EXPECT_TRUE(drawn.HasLine(pa + QPointF(-20, 20), pb + QPointF(-20, 20), first));

    // Off: none.
    options.ChartProcessLines = false;
    drawn = Draw(up, options);
    pa = drawn.P(60, 38.5);
    pb = drawn.P(80, 76.8);
    EXPECT_FALSE(drawn.HasLine(pa + QPointF(20, 20), pb + QPointF(20, 20), second));
}

TEST(ChartPainter, TextBlockAndThePlotsLeftEdge) {
    auto grid = Grid({State75(), State("80", "67", "50", "59.6", "76.8", "31.6")});
    ChartOptions options;
    auto drawn = Draw(grid, options);
    const SmallBox box;
    EXPECT_DOUBLE_EQ(drawn.Frame().left, (box.w / 6) / box.ratio);
    const double lh = drawn.LineHeight();
    const std::pair<QString, double> lines[] = {
        {" DB 75   RH 50.3   Grains 65.6", 0},
        {" WB 62.5  Dew 55.4   BTU/Lb 28.2", lh},
        {" DB 80   RH 50   Grains 76.8", 2 * lh},
        {" WB 67  Dew 59.6   BTU/Lb 31.6", 3 * lh},
    };
    for (int i = 0; i < 4; ++i) {
        const auto found = drawn.device->TextsReading(lines[i].first);
        ASSERT_EQ(found.size(), 1u) << i;
        EXPECT_TRUE(Drawn::Near(found[0].topLeft, {0, lines[i].second})) << i;
        EXPECT_EQ(found[0].pen, Palette(options.StateColours[i / 2])) << i;
    }

    options.ChartShowText = false;
    drawn = Draw(grid, options);
    EXPECT_DOUBLE_EQ(drawn.Frame().left, (box.w / 30) / box.ratio);
    EXPECT_TRUE(drawn.device->TextsReading(lines[0].first).empty());
}

TEST(ChartPainter, LargeDisplayAndPrinterTargets) {
    auto grid = Grid({State75(), State("80", "67", "50", "59.6", "76.8", "31.6")});
    ChartOptions options;
    options.ChartLargeMode = true;
    auto drawn = Draw(grid, options, ChartTarget::Window(ScrollBar), 101325, 14000, 9000);
    ASSERT_EQ(drawn.outcome.result, ChartResult::Drawn);
    EXPECT_DOUBLE_EQ(drawn.Frame().left, (14000.0 / 6) / (9000.0 / 14000));
    EXPECT_EQ(drawn.Frame().right, 14000 - 1000);
    EXPECT_EQ(drawn.Frame().bottom, 9000 - 700);
    // An empty line after each state's two.
    const double lh = drawn.LineHeight();
    ASSERT_EQ(drawn.device->TextsReading(" DB 80   RH 50   Grains 76.8").size(), 1u);
    EXPECT_NEAR(drawn.device->TextsReading(" DB 80   RH 50   Grains 76.8")[0].topLeft.y(), 3 * lh,
                0.02);

    // The printer at 1440 dots an inch (under 3 twips a dot): heavier frame, marks and process
    // lines, the text block 100 down with five blanks before each line.
    drawn = Draw(grid, options, ChartTarget::Printer(7920), 101325, 12240, 15840);
    ASSERT_EQ(drawn.outcome.result, ChartResult::Drawn);
    const ChartFrame& f = drawn.Frame();
    int frameBars = 0;
    for (const auto& box : drawn.device->Items(Recorded::Kind::Box)) {
        if (box.penWidth == 10) ++frameBars;
    }
    EXPECT_EQ(frameBars, 3);
    for (const auto& mark : drawn.device->Items(Recorded::Kind::Ellipse))
        EXPECT_EQ(mark.penWidth, 8);
    const QPointF pa = drawn.P(75, 65.6), pb = drawn.P(80, 76.8);
    bool heavy = false;
    for (const auto& line : drawn.device->Lines())
        heavy |= Drawn::Near(line.line.p1(), pa + QPointF(20, 20)) &&
                 Drawn::Near(line.line.p2(), pb + QPointF(20, 20)) && line.penWidth == 3;
    EXPECT_TRUE(heavy);
    const auto first = drawn.device->TextsReading("      DB 75   RH 50.3   Grains 65.6");
    ASSERT_EQ(first.size(), 1u);
    EXPECT_TRUE(Drawn::Near(first[0].topLeft, {0, 100}));
    // Printer positions of the scales.
    EXPECT_TRUE(drawn.HasLine({f.right + 570, f.top - 300}, {f.right + 570, f.bottom + 50},
                              Palette(options.ChartLineColour)));
    // No background: the page is the printing's to fill.
    for (const auto& box : drawn.device->Items(Recorded::Kind::Box))
        EXPECT_LT(box.rect.width(), 12240 - 600);
}

TEST(ChartPainter, RhLabelsAtTheEndOfTheirLines) {
    auto grid = Grid({State75()});
    ChartOptions options;
    options.ChartShowWb = false;
    options.RhColourOdd = 1;
    options.RhColourEven = 2;
    const auto drawn = Draw(grid, options);
    ASSERT_EQ(drawn.outcome.result, ChartResult::Drawn);
    const auto& items = drawn.device->Items();
    int labels = 0;
    for (std::size_t i = 1; i < items.size(); ++i) {
        if (items[i].kind != Recorded::Kind::Text || !items[i].text.endsWith("%")) continue;
        ++labels;
        const Recorded& last = items[i - 1];
        ASSERT_EQ(last.kind, Recorded::Kind::Line) << items[i].text.toStdString();
        EXPECT_EQ(last.pen, Palette(2));
        EXPECT_TRUE(Drawn::Near(items[i].topLeft, last.line.p2() - QPointF(200, 0)));
    }
    EXPECT_EQ(labels, 4);
    for (const char* label : {"80%", "60%", "40%", "20%"})
        EXPECT_EQ(drawn.device->TextsReading(label).size(), 1u) << label;
}

// An arithmetic or lookup failure ends the drawing where it is: what was drawn stays.
TEST(ChartPainter, FailuresEndTheDrawing) {
    // A dry bulb of 185: the range's end, 195, is past the table's 190.
    auto hot = Grid({State("185", "120", "12", "110", "430")});
    auto drawn = Draw(hot);
    EXPECT_EQ(drawn.outcome.result, ChartResult::Failed);
    EXPECT_TRUE(drawn.outcome.showSizeButton);
    EXPECT_EQ(drawn.Frame().dbMax, 195);
    EXPECT_GT(drawn.device->Lines().size(), 0u);  // the saturation curve up to there
    EXPECT_TRUE(drawn.device->Texts().empty());
    EXPECT_TRUE(drawn.device->Items(Recorded::Kind::Ellipse).empty());

    // A wet bulb of 171: the grains scale reaches past DewByGrains' 366th entry.
    auto humid = Grid({State("178", "171", "80", "168", "3000")});
    drawn = Draw(humid);
    EXPECT_EQ(drawn.outcome.result, ChartResult::Failed);
    EXPECT_TRUE(drawn.device->Items(Recorded::Kind::Ellipse).empty());
    EXPECT_FALSE(drawn.device->TextsReading("Dry Bulb Temperature").empty());

    // With long lines, a wet bulb in [0, 1) divides by its whole degree: the mark is drawn,
    // its wet-bulb line and everything after are not.
    auto cold = Grid({State("10", "0.5", "60", "2", "7.5"), State75()});
    ChartOptions options;
    options.ChartTicks = false;
    drawn = Draw(cold, options);
    EXPECT_EQ(drawn.outcome.result, ChartResult::Failed);
    EXPECT_EQ(drawn.device->Items(Recorded::Kind::Ellipse).size(), 1u);
    EXPECT_EQ(drawn.device->Items().back().kind, Recorded::Kind::Text);
    EXPECT_EQ(drawn.device->Items().back().text, "1");
    // With ticks the same state draws (0.5 indexes the table at 0).
    options.ChartTicks = true;
    EXPECT_EQ(Draw(cold, options).outcome.result, ChartResult::Drawn);

    // A colour outside the palette.
    options.StateColours[0] = 16;
    EXPECT_EQ(Draw(cold, options).outcome.result, ChartResult::Failed);

    // Numbers no chart can hold.
    auto wild = Grid({State("1e300", "62.5", "50", "55.4", "65.6")});
    EXPECT_EQ(Draw(wild).outcome.result, ChartResult::Failed);
    auto far = Grid({State("75", "62.5", "50", "55.4", "-1e300")});
    EXPECT_EQ(Draw(far).outcome.result, ChartResult::Failed);
    ChartTarget printer = ChartTarget::Printer(7920);
    auto deep = Grid({State("75", "62.5", "50", "-1e300", "65.6")});
    EXPECT_EQ(Draw(deep, {}, printer, 101325, 12240, 15840).outcome.result, ChartResult::Failed);
}

TEST(ChartPainter, ASurfaceOfNoSizeIsSkipped) {
    auto grid = Grid({State75()});
    const auto drawn = Draw(grid, {}, ChartTarget::Window(ScrollBar), 101325, 0, 0);
    EXPECT_EQ(drawn.outcome.result, ChartResult::Stopped);
    EXPECT_FALSE(drawn.outcome.showChartArea);
    EXPECT_TRUE(drawn.device->Items().empty());
}

}  // namespace
}  // namespace kaldrix::graph
