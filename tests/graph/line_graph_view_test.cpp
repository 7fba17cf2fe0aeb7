// SPDX-License-Identifier: GPL-3.0-or-later
#include "graph/line_graph_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

#include "graph/palette16.h"
#include "platform/testing/widget_test.h"
#include "tests/graph/solved_grid.h"

namespace kaldrix::graph {
namespace {

using testing::TestGraphHost;

// The text must match the whole entry, leading blanks included, which is why callers pass "
// DB & WB" with its indent. A text that is not found records a failure without stopping the test
// and yields ContentNone.
int IndexOfContent(const char* text) {
    for (int i = 0; i < ContentItemCount; ++i)
        if (ContentItems()[static_cast<std::size_t>(i)].text == QLatin1String(text)) return i;
    ADD_FAILURE() << "no content item " << text;
    return ContentNone;
}

// Keeps the chart's own order of series, on which the tests rely when they index lines by
// position. The chart still owns the lines, so the tests collect them anew after each change of
// the model.
std::vector<QLineSeries*> LinesOf(const QChart& chart) {
    std::vector<QLineSeries*> lines;
    for (QAbstractSeries* series : chart.series())
        if (auto* line = qobject_cast<QLineSeries*>(series)) lines.push_back(line);
    return lines;
}

// Gives null both when the chart has no axis in that direction and when its first one is not a
// QValueAxis.
QValueAxis* AxisOf(const QChart& chart, Qt::Orientation orientation) {
    const QList<QAbstractAxis*> axes = chart.axes(orientation);
    return axes.isEmpty() ? nullptr : qobject_cast<QValueAxis*>(axes.first());
}

// Each test gets a fresh host and model, fills the host first and then builds the view it needs.
// Some tests draw from the model's data with no view at all.
class LineGraphViewTest : public platform::testing::WidgetTest {
  protected:
    // Must stay declared before the model, which is constructed with a reference to it: members
    // are built in this order and destroyed in reverse.
    TestGraphHost host;
    LineGraphModel model{host};
};

TEST_F(LineGraphViewTest, TheViewShowsTheModelsSetsAndFollowsEachDrawing) {
    host.FillNumbered(3);  // cell (r, c) reads c * 1000 + r
    // The view is built before the title and the content are chosen, and nothing refreshes it by
    // hand, so the checks below hold only if it follows the model.
    LineGraphView view(model);
    model.SetTitleText(QStringLiteral("Coil test"));
    model.ChooseContent(IndexOfContent("            DB & WB"));

    const QChart& chart = *view.chart();
    EXPECT_EQ(chart.title(), QStringLiteral("Coil test"));
    EXPECT_EQ(chart.backgroundBrush().color(), QColor(Palette16[3]));
    std::vector<QLineSeries*> lines = LinesOf(chart);
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_EQ(lines[0]->name(), QStringLiteral("DB"));
    EXPECT_EQ(lines[1]->name(), QStringLiteral("WB"));
    // x is the row number counted from 1 and y the cell: row 2 of column 1 gives (2, 1 * 1000 + 2)
    // = (2, 1002).
    EXPECT_EQ(lines[0]->points(), (QList<QPointF>{{1, 1001}, {2, 1002}, {3, 1003}}));
    EXPECT_EQ(lines[1]->points(), (QList<QPointF>{{1, 2001}, {2, 2002}, {3, 2003}}));
    EXPECT_EQ(lines[0]->pen().color(), QColor(Palette16[9]));
    EXPECT_EQ(lines[1]->pen().color(), QColor(Palette16[10]));
    EXPECT_EQ(lines[0]->pen().style(), Qt::SolidLine);
    // Stops here on a missing axis, since the next line dereferences the pointer.
    ASSERT_NE(AxisOf(chart, Qt::Horizontal), nullptr);
    EXPECT_EQ(AxisOf(chart, Qt::Horizontal)->titleText(), QStringLiteral("Row"));
    EXPECT_EQ(AxisOf(chart, Qt::Vertical)->titleText(), QStringLiteral("DB F, WB F"));

    // Mean + MinMax: three statistics lines per set across the set, each in the legend with its
    // value.
    model.ChooseStatistics(3);
    // The chart is asked for again after the change, so the checks do not depend on the view
    // keeping the same QChart object.
    const QChart& withStatistics = *view.chart();
    lines = LinesOf(withStatistics);
    // Two data lines and three statistics lines for each of the two sets: 2 + 2 * 3 = 8.
    ASSERT_EQ(lines.size(), 8U);
    QStringList legend;
    for (QLegendMarker* marker : withStatistics.legend()->markers())
        if (marker->isVisible()) legend << marker->label();
    EXPECT_EQ(legend, (QStringList{"DB", "WB", "DB Mean 1002", "DB Min 1001", "DB Max 1003",
                                   "WB Mean 2002", "WB Min 2001", "WB Max 2003"}));
    // The statistics follow all data lines, set by set, so DB has indices 2 to 4 and WB 5 to 7. A
    // level line needs only two points, at the first and last row; the mean is (1001 + 1002 +
    // 1003) / 3 = 1002.
    EXPECT_EQ(lines[2]->points(), (QList<QPointF>{{1, 1002}, {3, 1002}}));  // DB mean
    EXPECT_EQ(lines[3]->points(), (QList<QPointF>{{1, 1001}, {3, 1001}}));  // DB minimum
    EXPECT_EQ(lines[4]->points(), (QList<QPointF>{{1, 1003}, {3, 1003}}));  // DB maximum
    // Every line lies inside the value axis.
    const QValueAxis* y = AxisOf(withStatistics, Qt::Vertical);
    EXPECT_LE(y->min(), 1001);
    EXPECT_GE(y->max(), 2003);
}

// With one colour for all lines only the pen pattern tells the sets apart, so each of the four
// must have its own, in the order of the sets.
TEST_F(LineGraphViewTest, BlackLinesOnlyDrawsBlackPatternedLines) {
    host.FillNumbered(4);
    LineGraphView view(model);
    model.ClickBlackLinesOnly();
    const std::vector<QLineSeries*> lines = LinesOf(*view.chart());
    ASSERT_EQ(lines.size(), 4U);
    const Qt::PenStyle patterns[] = {Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                     Qt::DashDotDotLine};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(lines[i]->pen().color(), QColor(Qt::black));
        EXPECT_EQ(lines[i]->pen().style(), patterns[i]);
    }
}

TEST_F(LineGraphViewTest, StatisticsLinesLookUnlikeEveryDataLine) {
    host.FillNumbered(4);
    LineGraphView view(model);
    model.ChooseStatistics(15);  // "All": six lines per set
    // Colours must come first: both rounds share one model, and the click in the second round
    // stays in effect.
    for (const bool black : {false, true}) {
        SCOPED_TRACE(black ? "black lines only" : "colours");
        if (black) model.ClickBlackLinesOnly();
        const std::vector<QLineSeries*> lines = LinesOf(*view.chart());
        // Four data lines come first, then six statistics lines for each set: 4 + 4 * 6 = 28.
        ASSERT_EQ(lines.size(), 4U + 4 * 6);
        for (std::size_t s = 0; s < 4; ++s) {
            const QPen data = lines[s]->pen();
            for (std::size_t k = 0; k < 6; ++k) {
                // The lines of set s start at 4 + 6 s; for s = 1 and k = 2 the index is 4 + 6 + 2
                // = 12.
                const QPen statistics = lines[4 + s * 6 + k]->pen();
                EXPECT_NE(statistics.color(), data.color()) << s << " " << k;
                EXPECT_LT(statistics.widthF(), data.widthF());
                // Qt reports CustomDashLine once a pen has a dash pattern of its own, so this
                // style can not coincide with the solid or the built-in patterned pens of the data
                // lines.
                EXPECT_EQ(statistics.style(), Qt::CustomDashLine);
            }
        }
    }
}

TEST_F(LineGraphViewTest, TheXAxisRunsOverTheRowsWithTheSpacingOfTheTable) {
    host.FillNumbered(100);
    LineGraphView view(model);
    model.GraphUpdate();
    const QValueAxis* x = AxisOf(*view.chart(), Qt::Horizontal);
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->min(), 1);
    EXPECT_EQ(x->max(), 100);
    // TicksDynamic sets ticks at a fixed interval from an anchor instead of dividing 1 to 100 into
    // equal parts. The tick interval checked next has an effect only in this mode.
    EXPECT_EQ(x->tickType(), QValueAxis::TicksDynamic);
    EXPECT_EQ(x->tickInterval(), 10);
    EXPECT_EQ(x->minorTickCount(), 1);  // a tick every 5 points
}

TEST_F(LineGraphViewTest, TheValueAxisStaysFiniteForHugeAndConstantValues) {
    host.FillNumbered(3);
    // Close to the largest double, about 1.797e308: a margin of a tenth of the value would give
    // 1.87e308, which overflows to infinity.
    for (int r = 1; r <= 3; ++r) host.SetCell(r, 1, QStringLiteral("1.7e308"));
    LineGraphView view(model);
    model.ChooseContent(IndexOfContent("            DB & WB"));
    const QValueAxis* y = AxisOf(*view.chart(), Qt::Vertical);
    EXPECT_TRUE(std::isfinite(y->min()));
    EXPECT_TRUE(std::isfinite(y->max()));
    EXPECT_GE(y->max(), 1.7e308);

    // One constant set: the line lies inside the axis, not on its edge.
    model.ChooseContent(IndexOfContent("Grains"));
    for (int r = 1; r <= 3; ++r) host.SetCell(r, 11, QStringLiteral("50"));
    // The cells were changed after the content was chosen, so the model has to read them again
    // before the axis is checked.
    model.GraphUpdate();
    const QValueAxis* constant = AxisOf(*view.chart(), Qt::Vertical);
    // With equal smallest and largest values an axis without a margin would have no height; the
    // strict comparisons ask for room on both sides of 50.
    EXPECT_LT(constant->min(), 50);
    EXPECT_GT(constant->max(), 50);
}

// The texts the chart shows below its plot area (the x axis's labels) and left of it (the value
// axis's), with where each stands.
struct AxisLabels {
    std::vector<std::pair<QString, QRectF>> x, y;
};
// Finds the labels by their place among the scene's text items. Each list keeps the order in which
// the scene returns its items, which need not run from left to right, so callers that compare
// neighbours must sort first.
AxisLabels AxisLabelsOf(const QChart& chart) {
    AxisLabels labels;
    // The plot area is in the chart's coordinates and the labels' boxes are in the scene's;
    // comparing them directly needs the chart to stand at the scene's origin.
    const QRectF plot = chart.plotArea();
    for (QGraphicsItem* item : chart.scene()->items()) {
        auto* text = qgraphicsitem_cast<QGraphicsTextItem*>(item);
        // The axes' titles start with a letter, their labels do not.
        if (!text || !text->isVisible() || text->toPlainText().isEmpty() ||
            text->toPlainText().front().isLetter())
            continue;
        const QRectF at = text->sceneBoundingRect();
        // A label centred on a tick at the plot's edge sticks out by half its width, so a whole
        // width is allowed on either side. With the plot starting at 50, a label 30 wide centred
        // there starts at 35, and the limit is 20.
        if (at.top() >= plot.bottom() - 1 && at.left() >= plot.left() - at.width() &&
            at.right() <= plot.right() + at.width() && at.top() < plot.bottom() + at.height())
            labels.x.emplace_back(text->toPlainText(), at);
        else if (at.right() <= plot.left() + 1 && at.left() > plot.left() - 4 * at.width() &&
                 at.top() >= plot.top() - at.height() && at.bottom() <= plot.bottom() + at.height())
            labels.y.emplace_back(text->toPlainText(), at);
    }
    return labels;
}

// 302 points (the speed test's grid) in the window's small graph and in the large one: every
// label reads a whole number, and none runs into its neighbour.
TEST_F(LineGraphViewTest, TheAxisLabelsShowTheirWholeNumbers) {
    host.FillNumbered(302);
    for (const QSize size : {QSize(420, 220), QSize(1280, 800)}) {
        SCOPED_TRACE(size.width());
        LineGraphView view(model);
        // Size and visibility come before the update, and the waiting events are handled after it,
        // because the labels' final places are read from the scene right afterwards.
        view.resize(size);
        view.show();
        model.GraphUpdate();
        QApplication::processEvents();
        const AxisLabels labels = AxisLabelsOf(*view.chart());
        ASSERT_GE(labels.x.size(), 3U);
        ASSERT_GE(labels.y.size(), 3U);
        bool last = false;
        for (const auto* axis : {&labels.x, &labels.y}) {
            for (const auto& [text, at] : *axis) {
                bool number = false;
                // The conversion fails on a text shortened with dots or written with a decimal
                // point, so it also catches labels that were cut.
                text.toInt(&number);
                EXPECT_TRUE(number) << text.toStdString();
                if (text == QStringLiteral("300")) last = true;
            }
        }
        EXPECT_TRUE(last);
        // A copy, since the labels are const and the comparison of neighbours needs them ordered
        // by their left edges.
        std::vector<std::pair<QString, QRectF>> x = labels.x;
        std::sort(x.begin(), x.end(),
                  [](const auto& a, const auto& b) { return a.second.left() < b.second.left(); });
        for (std::size_t i = 1; i < x.size(); ++i)
            EXPECT_LE(x[i - 1].second.right(), x[i].second.left())
                << x[i - 1].first.toStdString() << " " << x[i].first.toStdString();
    }
    // The small picture drawn for a file has the same labels.
    const QString svg =
        QString::fromUtf8(LineGraphFile(model.Data(), GraphFileFormat::Svg, QSize(420, 220)));
    // Captures the content of each text element, which works because the picture keeps its texts
    // as text and not as outlines.
    static const QRegularExpression textElement(QStringLiteral(">([^<]*)</text>"));
    int pointLabels = 0;
    bool last = false;
    for (const QRegularExpressionMatch& m : textElement.globalMatch(svg)) {
        const QString text = m.captured(1);
        if (text.isEmpty() || text.front().isLetter()) continue;  // titles, legend
        bool number = false;
        const int value = text.toInt(&number);
        EXPECT_TRUE(number) << text.toStdString();
        // The cells start at 1001 and the rows end at 302, so the size of the number tells a row
        // label from a value label.
        if (number && value <= 302) ++pointLabels;
        if (text == QStringLiteral("300")) last = true;
    }
    EXPECT_TRUE(last);
    // Three-digit labels of some 20 pixels each: no more than 15 stand apart in 420 pixels.
    EXPECT_GE(pointLabels, 3);
    EXPECT_LE(pointLabels, 15);
}

// The four temperatures and the RH of the window's first choice in its small graph: the value
// axis shows its whole caption, in two lines where one is longer than the plot is high.
TEST_F(LineGraphViewTest, TheValueAxisShowsItsWholeCaption) {
    host.FillNumbered(3);
    model.ChooseContent(ContentAtOpening);
    for (const QSize size : {QSize(420, 220), QSize(1280, 800)}) {
        SCOPED_TRACE(size.width());
        LineGraphView view(model);
        view.resize(size);
        view.show();
        model.GraphUpdate();
        QApplication::processEvents();
        ASSERT_EQ(model.Data().valueCaption, QStringLiteral("DB F, WB F, RH %, Dew F"));
        QStringList titles;
        for (QGraphicsItem* item : view.chart()->scene()->items()) {
            auto* text = qgraphicsitem_cast<QGraphicsTextItem*>(item);
            if (!text || !text->isVisible()) continue;
            QString shown = text->toPlainText();
            if (!shown.startsWith(QStringLiteral("DB F"))) continue;
            // A caption broken into two lines may hold either kind of line break; both become
            // blanks, so one expected text serves both sizes.
            shown.replace(QChar::LineSeparator, QLatin1Char(' '));
            shown.replace(QLatin1Char('\n'), QLatin1Char(' '));
            titles << shown;
        }
        // Comparing the whole list also requires exactly one visible title, and a shortened
        // caption would not be equal.
        EXPECT_EQ(titles, QStringList{QStringLiteral("DB F, WB F, RH %, Dew F")});
    }
}

TEST_F(LineGraphViewTest, PicturesOpenAgainWithTheirSize) {
    testing::FillSolvedGrid(host, 30);
    model.ChooseStatistics(StatisticsItemCount - 1);
    const QSize size(640, 360);
    for (const auto& [format, ratio] :
         {std::pair{GraphFileFormat::Bmp, 1.0}, std::pair{GraphFileFormat::Png, 1.0},
          std::pair{GraphFileFormat::Png, 2.0}}) {
        const QByteArray bytes = LineGraphFile(model.Data(), format, size, ratio);
        QImage image;
        ASSERT_TRUE(image.loadFromData(bytes, format == GraphFileFormat::Bmp ? "BMP" : "PNG"));
        // The ratio multiplies the pixels: 640 x 360 at 2 gives 1280 x 720.
        EXPECT_EQ(image.size(), size * ratio);
        // The graph's background fills the picture's corner.
        EXPECT_EQ(image.pixelColor(2, 2), QColor(Palette16[3]));
    }
    EXPECT_EQ(GraphFileSuffix(GraphFileFormat::Bmp), QStringLiteral(".bmp"));
    EXPECT_EQ(GraphFileSuffix(GraphFileFormat::Svg), QStringLiteral(".svg"));
}

TEST_F(LineGraphViewTest, TheVectorFileIsAnSvgOfTheGraph) {
    testing::FillSolvedGrid(host, 30);
    model.SetTitleText(QStringLiteral("Vector title"));
    model.GraphUpdate();
    // No view exists in this test: the file is drawn from the model's data alone, which
    // GraphUpdate must have filled before.
    const QByteArray svg = LineGraphFile(model.Data(), GraphFileFormat::Svg, QSize(640, 360));
    QSvgRenderer renderer(svg);
    ASSERT_TRUE(renderer.isValid());
    EXPECT_EQ(renderer.viewBox(), QRect(0, 0, 640, 360));
    EXPECT_TRUE(svg.contains("Vector title"));
    EXPECT_TRUE(svg.contains(">Dew<"));  // the legend's text, as text
    // Either element will do, as the test does not fix how the lines are written.
    EXPECT_TRUE(svg.contains("<polyline") || svg.contains("<path"));
}

TEST_F(LineGraphViewTest, GraphToClipboardPutsItsPictureThere) {
    host.FillNumbered(5);
    model.GraphUpdate();
    platform::testing::FakeClipboardService clipboard;
    // Text placed there beforehand shows that the copied picture replaces the clipboard's content.
    clipboard.text = QStringLiteral("abc");
    CopyLineGraph(clipboard, model.Data(), QSize(500, 300), 2);
    EXPECT_EQ(clipboard.imageSetCount, 1);
    EXPECT_EQ(clipboard.image.size(), QSize(1000, 600));
    EXPECT_TRUE(clipboard.text.isEmpty());
}

// The bounding box of the non-white pixels of page 1 of a PDF, rendered at 72 dots per inch.
QRect InkOfFirstPage(const QString& pdf, const QString& folder) {
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty()) {
        ADD_FAILURE() << "pdftoppm (poppler-utils) is not installed";
        return {};
    }
    const QString stem = folder + QStringLiteral("/page");
    QProcess process;
    // With -singlefile the tool adds only ".png" to the stem and no page number, so the name read
    // below is fixed. A second call in the same folder overwrites the picture.
    process.start(pdftoppm, {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("72"),
                             QStringLiteral("-f"), QStringLiteral("1"),
                             QStringLiteral("-singlefile"), pdf, stem});
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        ADD_FAILURE() << "pdftoppm failed";
        return {};
    }
    const QImage page(stem + QStringLiteral(".png"));
    // Starts as a null rectangle, grows by one pixel at a time and stays null for a blank page. At
    // 72 dots per inch a pixel is a point, so callers can compare it with page measures in points.
    QRect ink;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (page.pixelColor(x, y) != QColor(Qt::white)) ink |= QRect(x, y, 1, 1);
    return ink;
}

TEST_F(LineGraphViewTest, PrintGraphPutsItAtTheTopLeftOfThePageSmallOrLarge) {
    testing::FillSolvedGrid(host, 100);
    model.SetTitleText(QStringLiteral("Printed graph"));
    model.GraphUpdate();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const auto& [size, share] :
         {std::pair{GraphPrintSize::Small, 0.3}, std::pair{GraphPrintSize::Large, 0.8}}) {
        SCOPED_TRACE(share);
        const QString pdf = folder.filePath(QStringLiteral("graph.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        // The PDF is read below while the printer still exists, so this call must itself have
        // finished the document.
        ASSERT_TRUE(PrintLineGraph(printer, model.Data(), size));

        // In points (72 per inch): the printable area's corner, and its share of its size.
        const QRectF area = printer.pageLayout().paintRect(QPageLayout::Point);
        const QRect ink = InkOfFirstPage(pdf, folder.path());
        EXPECT_NEAR(ink.left(), area.left(), 2);
        EXPECT_NEAR(ink.top(), area.top(), 2);
        // For a printable width of 560 points the small graph must cover 560 * 0.3 = 168 pixels;
        // the 2 allows for rounding to whole pixels.
        EXPECT_NEAR(ink.width(), area.width() * share, 2);
        EXPECT_NEAR(ink.height(), area.height() * share, 2);

        QProcess text;
        // The "-" sends the text to standard output. If the tool is not found its name is empty,
        // the process does not start and the wait below returns false, which ends the test.
        text.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")),
                   {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        ASSERT_TRUE(text.waitForFinished(30000));
        const QString printed = QString::fromUtf8(text.readAllStandardOutput());
        EXPECT_TRUE(printed.contains(QStringLiteral("Printed graph"))) << printed.toStdString();
        EXPECT_TRUE(printed.contains(QStringLiteral("Dew")));
    }
}

TEST_F(LineGraphViewTest, ThePrintAndTheSavedGraphNameThePressureOfItsStates) {
    const QString pressure = QStringLiteral("Barometric pressure 84321 Pa (5,000 ft)");
    testing::FillSolvedGrid(host, 20);
    host.pressureCaption = pressure;
    model.GraphUpdate();
    // The host now names another pressure. If the caption were taken from the host at each drawing
    // instead of kept with the sets, the check below would find 101325 Pa.
    host.pressureCaption = QStringLiteral("Barometric pressure 101325 Pa (sea level)");
    model.ChooseContent(ContentNone);  // the previous sets, solved at their own pressure
    ASSERT_EQ(model.Data().pressureCaption, pressure);

    const QByteArray svg = LineGraphFile(model.Data(), GraphFileFormat::Svg, QSize(640, 360));
    EXPECT_TRUE(svg.contains(pressure.toUtf8()));

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString pdf = folder.filePath(QStringLiteral("graph.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    ASSERT_TRUE(PrintLineGraph(printer, model.Data(), GraphPrintSize::Small));
    // Every word with its place on the page (pdftotext -bbox): the pressure's line is the lowest.
    QProcess text;
    text.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")),
               {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString words = QString::fromUtf8(text.readAllStandardOutput());
    // The raw string needs its own delimiter because the pattern contains a bracket followed by a
    // quote, which would end a plain one. The captures are the word's top edge and its text.
    const QRegularExpression word(
        QStringLiteral(R"re(<word xMin="[^"]*" yMin="([^"]*)"[^>]*>([^<]*)<)re"));
    QStringList printed;
    // Tops grow down the page, so the largest is the lowest word. The -1 makes the final
    // comparison fail if "Barometric" is never met.
    double lowest = 0, pressureTop = -1;
    for (const QRegularExpressionMatch& m : word.globalMatch(words)) {
        const double top = m.captured(1).toDouble();
        printed << m.captured(2);
        if (m.captured(2) == QStringLiteral("Barometric")) {
            pressureTop = top;
        } else if (!pressure.contains(m.captured(2))) {
            // Words that occur in the caption, such as "Pa", are left out here, since they stand
            // on the pressure's own line and would equal its top.
            lowest = std::max(lowest, top);
        }
    }
    // The tool lists single words, so they are joined with blanks to find the caption as a whole.
    EXPECT_TRUE(printed.join(' ').contains(pressure)) << printed.join(' ').toStdString();
    EXPECT_GT(pressureTop, lowest);
}

}  // namespace
}  // namespace kaldrix::graph
