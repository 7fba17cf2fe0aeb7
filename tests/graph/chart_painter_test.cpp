// SPDX-License-Identifier: GPL-3.0-or-later
// The chart's layout as drawn: every primitive recorded in twips (see recording_device.h).
// Expected positions come from the chart's rules, the standard tables' published rows and the
// engine's states.

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "graph/chart_painter.h"
#include "tests/graph/chart_drawing.h"

namespace kaldrix::graph {
namespace {

using namespace testing;

// DB 75 / WB 62.5 with its dew point in the 50s.
ChartCells::Row State75() {
    return State("75", "62.5", "50.3", "55.4", "65.6");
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
    // The dew points of 30, 50 and 100 grains: 35.1 (left of the chart), 48.2 and 67.1 F.
    const QColor lines = Palette(ChartOptions{}.ChartLineColour);
    const auto dew = [](double grains) { return EngineState(90, grains, 101325)->DewPoint; };
    EXPECT_NEAR(dew(50), 48.2, 0.1);
    EXPECT_TRUE(drawn.HasLine({f.right, drawn.Y(30)}, {f.left, drawn.Y(30)}, lines));
    EXPECT_TRUE(drawn.HasLine({f.right, drawn.Y(50)}, {drawn.X(dew(50)), drawn.Y(50)}, lines));
    EXPECT_TRUE(drawn.HasLine({f.right, drawn.Y(100)}, {drawn.X(dew(100)), drawn.Y(100)}, lines));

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
    // The saturation at 80 F (156.4 grains) below the top (170).
    auto grid = Grid({State("80", "72.5", "65", "55.4", "65.6")});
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
    // The second wet-bulb title, 10 degrees before the right edge, above its saturation.
    const auto title = drawn.device->TextsReading("80 Wb");
    ASSERT_EQ(title.size(), 1u);
    EXPECT_TRUE(Drawn::Near(title[0].topLeft,
                            drawn.P(80, EngineGrains(80, 100, 101325)) - QPointF(150, 270), 0.5));
    // A dry bulb of 100 or more moves its axis value 50 further left.
    auto hot = Grid({State("100", "70", "20", "55.4", "65.6")});
    const auto hotDrawn = Draw(hot);
    const auto labels = hotDrawn.device->TextsReading("100");
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [&](const Recorded& t) {
        return Drawn::Near(t.topLeft, {hotDrawn.X(100) - 185, hotDrawn.Frame().bottom + 50});
    }));
}

// A dew point below 0 F starts the chart 10 degrees below it, rounded down to a ten, on the
// window and the printer alike, with nothing to say.
TEST(ChartPainter, ColdDewPointsOnWindowAndPrinter) {
    auto grid = Grid({State("20", "14", "35", "-5", "5.3", "6.5")});
    const auto window = Draw(grid);
    ASSERT_EQ(window.outcome.result, ChartResult::Drawn);
    EXPECT_EQ(window.Frame().dbMin, -20);
    EXPECT_EQ(window.Frame().dbMax, 30);
    EXPECT_TRUE(window.outcome.messages.isEmpty());

    ChartOptions options;
    options.ChartLargeMode = true;
    const auto printed = Draw(grid, options, ChartTarget::Printer(7920), 101325, 12240, 15840);
    ASSERT_EQ(printed.outcome.result, ChartResult::Drawn);
    EXPECT_TRUE(printed.outcome.messages.isEmpty());
    EXPECT_EQ(printed.Frame().dbMin, -20);
    EXPECT_EQ(printed.Frame().left, 600);
    EXPECT_EQ(printed.Frame().top, 500);
    EXPECT_DOUBLE_EQ(printed.Frame().right, 0.86 * 12240);
    EXPECT_EQ(printed.Frame().bottom, 7920 - 400);
}

TEST(ChartPainter, NoDataRowIsRefused) {
    WindowGrid empty;
    const auto drawn = Draw(empty);
    EXPECT_EQ(drawn.outcome.result, ChartResult::NoData);
    EXPECT_EQ(drawn.outcome.messages, QStringList{NoDataMessage});
    EXPECT_EQ(empty.hides, 1);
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
    const QPointF e(drawn.X(70.5), drawn.Y(EngineGrains(70.5, 100, 101325)));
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
    // Its wet-bulb line, from the state to the saturation point of its wet bulb.
    const QPointF e(drawn.X(70.5), drawn.Y(EngineGrains(70.5, 100, 101325)));
    const auto lines = drawn.LinesIn(c);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const Recorded& l) {
        return Drawn::Near(l.line.p1(), p) && l.line.dx() < 0 && l.line.dy() < 0;
    }));
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [&](const Recorded& l) { return Drawn::Near(l.line.p2(), e, 0.5); }));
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
    // Then the pressure, named after its altitude item, in the text colour.
    const auto pressure = drawn.device->TextsReading(" Pressure 101325 Pa (sea level)");
    ASSERT_EQ(pressure.size(), 1u);
    EXPECT_TRUE(Drawn::Near(pressure[0].topLeft, {0, 4 * lh}));
    EXPECT_EQ(pressure[0].pen, Palette(options.ChartTextColour));

    // Without the block, the pressure alone at its start.
    options.ChartShowText = false;
    drawn = Draw(grid, options, ChartTarget::Window(ScrollBar), 84321);
    EXPECT_DOUBLE_EQ(drawn.Frame().left, (box.w / 30) / box.ratio);
    EXPECT_TRUE(drawn.device->TextsReading(lines[0].first).empty());
    const auto alone = drawn.device->TextsReading(" Pressure 84321 Pa (5,000 ft)");
    ASSERT_EQ(alone.size(), 1u);
    EXPECT_TRUE(Drawn::Near(alone[0].topLeft, {0, 0}));
}

TEST(ChartPainter, PressureTexts) {
    EXPECT_EQ(PressureText(101325), " Pressure 101325 Pa (sea level)");
    EXPECT_EQ(PressureText(105046), " Pressure 105046 Pa (-1,000 ft)");
    EXPECT_EQ(PressureText(84307), " Pressure 84307 Pa");  // no item's
    EXPECT_EQ(PressureText(101325.01), " Pressure 101325.01 Pa");
    // The pressure of an elevation (5000 ft in the standard atmosphere) to 0.01 Pa.
    EXPECT_EQ(PressureText(84307.2754513523), " Pressure 84307.28 Pa");
    EXPECT_EQ(PressureText({84307, QStringLiteral("1,524 m")}), " Pressure 84307 Pa (1,524 m)");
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
    EXPECT_EQ(drawn.device->TextsReading("      Pressure 101325 Pa (sea level)").size(), 1u);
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

// The hottest and the coldest states the grid takes are charted whole. An arithmetic or lookup
// failure ends the drawing where it is: what was drawn stays.
TEST(ChartPainter, EveryStateOfTheGridDrawsAndFailuresEndTheDrawing) {
    // A dry bulb of 185 F, a wet bulb of 171 F, a dry bulb of -148 F.
    for (const auto& row : {Solved(185, 10), Solved(178, 80), Solved(-148, 50)}) {
        auto grid = Grid({row});
        const auto drawn = Draw(grid);
        EXPECT_EQ(drawn.outcome.result, ChartResult::Drawn) << row[1].toStdString();
        EXPECT_EQ(drawn.device->Items(Recorded::Kind::Ellipse).size(), 1u);
    }
    // A wet bulb from 0 to 1 F with long lines.
    auto cold = Grid({Solved(2, 60), State75()});
    ChartOptions options;
    options.ChartTicks = false;
    EXPECT_EQ(Draw(cold, options).outcome.result, ChartResult::Drawn);

    // A colour outside the palette: the curves and scales stay, no state is drawn.
    options.StateColours[0] = 16;
    auto drawn = Draw(cold, options);
    EXPECT_EQ(drawn.outcome.result, ChartResult::Failed);
    EXPECT_TRUE(drawn.outcome.showSizeButton);
    EXPECT_FALSE(drawn.device->TextsReading("Dry Bulb Temperature").empty());
    EXPECT_TRUE(drawn.device->Items(Recorded::Kind::Ellipse).empty());

    // Numbers no chart can hold.
    auto wild = Grid({State("1e300", "62.5", "50", "55.4", "65.6")});
    EXPECT_EQ(Draw(wild).outcome.result, ChartResult::Failed);
    auto far = Grid({State("75", "62.5", "50", "55.4", "-1e300")});
    EXPECT_EQ(Draw(far).outcome.result, ChartResult::Failed);
    // A dew point of no state starts the chart at the tables' coldest.
    auto deep = Grid({State("75", "62.5", "50", "-1e300", "65.6")});
    drawn = Draw(deep, {}, ChartTarget::Printer(7920), 101325, 12240, 15840);
    EXPECT_EQ(drawn.outcome.result, ChartResult::Drawn);
    EXPECT_EQ(drawn.Frame().dbMin, -160);
}

TEST(ChartPainter, ASurfaceOfNoSizeIsSkipped) {
    auto grid = Grid({State75()});
    const auto drawn = Draw(grid, {}, ChartTarget::Window(ScrollBar), 101325, 0, 0);
    EXPECT_EQ(drawn.outcome.result, ChartResult::Stopped);
    EXPECT_FALSE(drawn.outcome.showChartArea);
    EXPECT_TRUE(drawn.device->Items().empty());
}

// A generated grid of 2000 rows: the first six numbered, with their text block and process lines;
// every further row a small mark in its state's colour at its own place.
TEST(ChartPainter, ManyStatesAreMarks) {
    ChartCells grid;
    std::vector<std::pair<double, double>> rows;  // dry bulb, grains
    for (int i = 0; i < 2000; ++i) {
        const auto row = Solved(-10 + 0.05 * i, 10 + 8 * (i % 11));
        ASSERT_FALSE(row[11].isEmpty()) << i;
        grid.AppendRow(row);
        rows.emplace_back(row[1].toDouble(), row[11].toDouble());
    }
    const ChartOptions options;
    const auto drawn = DrawLarge(grid, options);
    ASSERT_EQ(drawn.outcome.result, ChartResult::Drawn);
    EXPECT_EQ(drawn.outcome.dataRows, 2000);
    ASSERT_EQ(drawn.outcome.marks.size(), 2000u);
    const auto marks = drawn.device->Items(Recorded::Kind::Ellipse);
    ASSERT_EQ(marks.size(), 2000u);
    std::set<int> seen;
    for (const ChartMark& mark : drawn.outcome.marks) {
        const auto& [db, grains] = rows[static_cast<std::size_t>(mark.row - 1)];
        EXPECT_TRUE(Drawn::Near(mark.at, drawn.P(db, grains))) << mark.row;
        seen.insert(mark.row);
    }
    EXPECT_EQ(seen.size(), 2000u);
    // The further rows drawn first, small, in the colours of states 1 to 6 in turn.
    for (int r = 7; r <= 2000; ++r) {
        const Recorded& mark = marks[static_cast<std::size_t>(r - 7)];
        EXPECT_LT(mark.rect.width(), 40) << r;
        EXPECT_EQ(mark.brush, Palette(options.StateColours[(r - 1) % 6])) << r;
    }
    // Numbers 1 to 6 only, and six states in the text block.
    for (int r = 1; r <= 7; ++r) {
        const auto number = drawn.device->TextsReading(QString::number(r));
        const bool atItsMark = std::any_of(number.begin(), number.end(), [&](const Recorded& t) {
            const auto& [db, grains] = rows[static_cast<std::size_t>(r - 1)];
            return Drawn::Near(t.topLeft, drawn.P(db, grains));
        });
        EXPECT_EQ(atItsMark, r <= 6) << r;
    }
    int blockLines = 0;
    for (const auto& t : drawn.device->Texts()) blockLines += t.text.startsWith(" DB ");
    EXPECT_EQ(blockLines, 6);
}

TEST(ChartPainter, FixedRangesHoldTheirStatesAndNothingElse) {
    auto grid = Grid({State75(), State("95", "75", "39.8", "66.8", "98.9", "38.4")});
    ChartOptions options;
    options.DryBulbRange = {true, 50, 90};
    options.GrainsRange = {true, 15, 120};
    const auto drawn = DrawLarge(grid, options);
    ASSERT_EQ(drawn.outcome.result, ChartResult::Drawn);
    const ChartFrame& f = drawn.Frame();
    EXPECT_EQ(f.dbMin, 50);
    EXPECT_EQ(f.dbMax, 90);
    EXPECT_EQ(f.gMin, 15);
    EXPECT_EQ(f.gMax, 120);
    // The 95 F state lies outside: only the 75 F one is marked.
    ASSERT_EQ(drawn.outcome.marks.size(), 1u);
    EXPECT_EQ(drawn.outcome.marks[0].row, 1);
    // Every curve inside the box.
    const QRectF box(QPointF(f.left, f.top), QPointF(f.right, f.bottom));
    const QRectF slack = box.adjusted(-0.01, -0.01, 0.01, 0.01);
    for (const int colour : {options.RhColourOdd, options.RhColourEven, options.ChartTextColour})
        for (const auto& l : drawn.LinesIn(Palette(colour)))
            EXPECT_TRUE(slack.contains(l.line.p1()) && slack.contains(l.line.p2()));
    // Dry-bulb values every 10, grains every 10 from 20.
    for (const char* label : {"50", "60", "70", "80", "90"})
        EXPECT_FALSE(drawn.device->TextsReading(label).empty()) << label;
    EXPECT_FALSE(drawn.device->TextsReading("20").empty());
    EXPECT_TRUE(drawn.device->TextsReading("15").empty());

    // A range of less than a degree is no range: automatic.
    options.DryBulbRange = {true, 50, 50.5};
    EXPECT_EQ(DrawLarge(grid, options).Frame().dbMin, 40);
}

// The shaded zone: between its dry bulbs, above its lower and below its upper humidity limit.
TEST(ChartPainter, TheZoneLiesBetweenItsLimits) {
    auto grid = Grid({State75()});
    ChartOptions options;
    options.Zone = {.Show = true,
                    .DbFrom = 68,
                    .DbTo = 79,
                    .RhFrom = 30,
                    .RhTo = 60,
                    .GrainsFrom = std::nullopt,
                    .GrainsTo = 80};
    const auto drawn = DrawLarge(grid, options);
    ASSERT_EQ(drawn.outcome.result, ChartResult::Drawn);
    const auto zones = drawn.device->Items(Recorded::Kind::Polygon);
    ASSERT_EQ(zones.size(), 1u);
    // White (the saturation curve's colour) on the black background.
    EXPECT_EQ(zones[0].brush.rgb(), qRgb(255, 255, 255));
    EXPECT_LT(zones[0].brush.alpha(), 128);
    int upper = 0, lower = 0;
    for (const QPointF& at : zones[0].polygon) {
        const double db = drawn.DryBulbAt(at.x());
        EXPECT_GE(db, 68 - 1e-9);
        EXPECT_LE(db, 79 + 1e-9);
        const auto state = EngineState(db, drawn.GrainsAt(at.y()), 101325);
        ASSERT_TRUE(state);
        const bool onRh60 = std::fabs(state->RelHumidity - 60) < 0.01;
        const bool on80 = std::fabs(state->Grains - 80) < 0.01;
        const bool onRh30 = std::fabs(state->RelHumidity - 30) < 0.01;
        EXPECT_TRUE(onRh60 || on80 || onRh30) << db << " F, " << state->RelHumidity << " %";
        EXPECT_LE(state->Grains, 80 + 0.01);
        EXPECT_GE(state->RelHumidity, 30 - 0.01);
        upper += onRh60 || on80;
        lower += onRh30;
    }
    EXPECT_EQ(upper, lower);  // the upper edge, then the lower one back
    // Off by default.
    EXPECT_TRUE(DrawLarge(grid).device->Items(Recorded::Kind::Polygon).empty());
}

// The pointer's read-out inverts the drawing: the pixel under each state's mark reads back that
// state within a pixel's worth, at every pressure; a mark's row is found near it.
TEST(ChartPainter, ThePixelUnderAStateReadsThatState) {
    for (double p : {101325.0, 84307.0, 69681.0}) {
        auto grid = Grid({Solved(95, 40, p), Solved(55, 90, p), Solved(-10, 50, p)});
        QImage image(1280, 800, QImage::Format_RGB32);
        image.setDotsPerMeterX(3780);  // 96 dots an inch
        image.setDotsPerMeterY(3780);
        QPainter painter(&image);
        ChartOptions options;
        options.ChartLargeMode = true;
        ChartPainter chart;
        const auto outcome = chart.Draw(painter, grid, p, options, ChartTarget::Window(0));
        painter.end();
        ASSERT_EQ(outcome.result, ChartResult::Drawn);
        const ChartFrame& f = *outcome.frame;
        ASSERT_EQ(outcome.marks.size(), 3u);
        for (const ChartMark& mark : outcome.marks) {
            const QPointF pixel(std::floor(mark.at.x() * f.pixelsPerTwipX) + 0.5,
                                std::floor(mark.at.y() * f.pixelsPerTwipY) + 0.5);
            const auto read = StateAt(f, f.TwipsAt(pixel));
            ASSERT_TRUE(read) << p << " Pa, row " << mark.row;
            const auto cells = [&](int c) { return grid.Cell(mark.row, c).toDouble(); };
            const double pixelDb = 1 / f.pixelsPerTwipX / f.sx;
            const double pixelGrains = 1 / f.pixelsPerTwipY / f.sy;
            EXPECT_NEAR(read->DryBulb, cells(1), pixelDb) << p;
            EXPECT_NEAR(read->Grains, cells(11), pixelGrains) << p;
            EXPECT_EQ(read->Pressure, p);
            EXPECT_EQ(RowAt(outcome, f.TwipsAt(pixel), 60), mark.row);
        }
        // Nothing outside the box, above saturation, or far from every mark.
        EXPECT_FALSE(StateAt(f, {f.left - 1, f.bottom - 1}));
        EXPECT_FALSE(StateAt(f, {f.left + 1, f.top + 1}));
        EXPECT_FALSE(RowAt(outcome, {f.right, f.top}, 60));
    }
}

}  // namespace
}  // namespace kaldrix::graph
