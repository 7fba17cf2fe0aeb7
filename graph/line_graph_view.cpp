// SPDX-License-Identifier: GPL-3.0-or-later
#include "graph/line_graph_view.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QLineSeries>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QSvgGenerator>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <limits>

#include "graph/line_statistics.h"
#include "graph/palette16.h"

namespace kaldrix::graph {

namespace {

constexpr qreal DataLineWidth = 2;
constexpr qreal StatisticsLineWidth = 1.5;

// A set's or the background's colour index; black for one outside the palette.
QColor Colour(int index) {
    return PaletteColour(index).value_or(QColor(Qt::black));
}

// Texts and axes in black on the light backgrounds, in white on the dark ones.
QColor TextColourOn(const QColor& background) {
    return background.lightnessF() > 0.5 ? QColor(Qt::black) : QColor(Qt::white);
}

Qt::PenStyle PatternStyle(int pattern) {
    switch (pattern) {
        case 1:
            return Qt::DashLine;
        case 2:
            return Qt::DotLine;
        case 3:
            return Qt::DashDotLine;
        case 4:
            return Qt::DashDotDotLine;
        default:
            return Qt::SolidLine;
    }
}

// A statistics line is thin, in a shade of its set's colour half way to the background, and
// dashed in a pattern of its kind that no data line has, so that it is told from the data also
// with "Black lines only".
QPen StatisticsPen(StatisticsKind kind, const QColor& setColour, const QColor& background) {
    const auto mix = [](int a, int b) { return (a + b) / 2; };
    const QColor shade(mix(setColour.red(), background.red()),
                       mix(setColour.green(), background.green()),
                       mix(setColour.blue(), background.blue()));
    QPen pen(shade, StatisticsLineWidth, Qt::CustomDashLine);
    switch (kind) {
        case StatisticsKind::Mean:
            pen.setDashPattern({12, 4});
            break;
        case StatisticsKind::Minimum:
        case StatisticsKind::Maximum:
            pen.setDashPattern({2, 4});
            break;
        case StatisticsKind::MeanPlusDeviation:
        case StatisticsKind::MeanMinusDeviation:
            pen.setDashPattern({12, 3, 2, 3});
            break;
        case StatisticsKind::BestFit:
            pen.setDashPattern({24, 3, 2, 3, 2, 3});
            break;
    }
    return pen;
}

void StyleAxis(QValueAxis& axis, const QColor& text) {
    axis.setLabelsColor(text);
    axis.setTitleBrush(text);
    axis.setLinePenColor(text);
    QColor grid = text;
    grid.setAlphaF(0.25);
    axis.setGridLineColor(grid);
    grid.setAlphaF(0.12);
    axis.setMinorGridLineColor(grid);
}

// The x axis labels every `labelEvery` points of the table, or every 2, 5, 10, 20, ... times
// that where the widest label (the last point's number) and a digit's gap would not fit between
// two labels of the plot area's width; a tick stays every `tickEvery` points. The labels are then
// shown whole, where the axis would cut them to "1..." in a small graph of many points.
void FitXLabels(QValueAxis& x, const AxisSpacing& spacing, int points, double plotWidth) {
    const QFontMetricsF metrics(x.labelsFont());
    const double room = metrics.horizontalAdvance(QString::number(points)) +
                        metrics.horizontalAdvance(QLatin1Char('0'));
    const double perPoint = plotWidth / std::max(x.max() - x.min(), 1.0);
    const int base = std::max(spacing.labelEvery, 1);
    int every = base;
    for (int power = 1; every * perPoint < room && every < points; power *= 10) {
        for (const int factor : {2, 5, 10}) {
            every = base * power * factor;
            if (every * perPoint >= room) break;
        }
    }
    if (x.tickInterval() == every) return;
    x.setTickInterval(every);
    x.setMinorTickCount(std::max(every / std::max(spacing.tickEvery, 1) - 1, 0));
}

// The value axis's caption ("DB F, WB F, RH %, Dew F") in as many lines, broken after its
// commas, as it takes for each line to fit along the plot area's height less the title's
// padding: the axis would otherwise cut a long caption to "DB F, WB ..." in the window's small
// graph.
void FitValueCaption(QValueAxis& y, const QString& caption, double plotHeight) {
    const QFontMetricsF metrics(y.titleFont());
    const double room = plotHeight - metrics.height();
    const QStringList parts = caption.split(QStringLiteral(", "));
    QStringList lines;
    QString line;
    for (const QString& part : parts) {
        const QString longer = line.isEmpty() ? part : line + QStringLiteral(", ") + part;
        if (!line.isEmpty() && metrics.horizontalAdvance(longer + QLatin1Char(',')) > room) {
            lines << line + QLatin1Char(',');
            line = part;
        } else {
            line = longer;
        }
    }
    lines << line;
    const QString title = lines.join(QStringLiteral("<br>"));
    if (y.titleText() != title) y.setTitleText(title);
}

struct Range {
    double low = std::numeric_limits<double>::infinity();
    double high = -std::numeric_limits<double>::infinity();
    void Take(double y) {
        low = std::min(low, y);
        high = std::max(high, y);
    }
};

}  // namespace

QChart* NewLineGraphChart(const LineGraphData& data) {
    auto* chart = new QChart;
    const QColor background = Colour(data.background);
    const QColor text = TextColourOn(background);
    chart->setBackgroundBrush(background);
    chart->setBackgroundRoundness(0);
    // The background to the chart's edges, as the graph's own area on every target.
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setTitle(data.axisCaption);
    chart->setTitleBrush(text);
    QFont titleFont = chart->titleFont();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.25);
    chart->setTitleFont(titleFont);
    chart->legend()->setAlignment(Qt::AlignBottom);
    // A piece of each set's own line, so black patterned lines are told apart in the legend too.
    chart->legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);
    chart->legend()->setLabelColor(text);

    auto* x = new QValueAxis;
    x->setRange(1, std::max(data.points, 2));
    x->setTickType(QValueAxis::TicksDynamic);
    x->setTickAnchor(0);
    x->setTickInterval(data.spacing.labelEvery);
    x->setMinorTickCount(
        std::max(data.spacing.labelEvery / std::max(data.spacing.tickEvery, 1) - 1, 0));
    x->setLabelFormat(QStringLiteral("%.0f"));
    x->setTruncateLabels(false);
    x->setTitleText(RowAxisCaption);
    StyleAxis(*x, text);
    QObject::connect(chart, &QChart::plotAreaChanged, x,
                     [x, spacing = data.spacing, points = data.points](const QRectF& area) {
                         FitXLabels(*x, spacing, points, area.width());
                     });
    auto* y = new QValueAxis;
    y->setLabelFormat(QStringLiteral("%g"));
    y->setTruncateLabels(false);
    y->setTitleText(data.valueCaption);
    StyleAxis(*y, text);
    QObject::connect(chart, &QChart::plotAreaChanged, y,
                     [y, caption = data.valueCaption](const QRectF& area) {
                         FitValueCaption(*y, caption, area.height());
                     });
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);

    Range range;
    auto attach = [&](QLineSeries* series) {
        chart->addSeries(series);
        series->attachAxis(x);
        series->attachAxis(y);
    };
    // Data lines first, so the legend lists the sets in their order.
    for (const LineGraphSet& set : data.sets) {
        auto* series = new QLineSeries;
        series->setName(set.legend);
        QPen pen(Colour(set.colour), DataLineWidth,
                 data.patterned ? PatternStyle(set.pattern) : Qt::SolidLine);
        series->setPen(pen);
        QList<QPointF> points;
        points.reserve(static_cast<qsizetype>(set.values.size()));
        for (std::size_t i = 0; i < set.values.size(); ++i) {
            points.append({static_cast<double>(i + 1), set.values[i]});
            range.Take(set.values[i]);
        }
        series->replace(points);  // at once: a large grid's points one by one would be slow
        attach(series);
    }
    // Each statistics line after the data, with its value in the legend.
    for (const LineGraphSet& set : data.sets) {
        const double last = static_cast<double>(set.values.size());
        for (const StatisticsLine& line : StatisticsLines(set.values, data.statistics)) {
            auto* series = new QLineSeries;
            series->setName(StatisticsLegend(set.legend, line));
            series->setPen(StatisticsPen(line.kind, Colour(set.colour), background));
            series->append(1, line.startY);
            series->append(last, line.endY);
            range.Take(line.startY);
            range.Take(line.endY);
            attach(series);
        }
    }
    if (!(range.low <= range.high)) range = {0, 1};
    if (range.low == range.high) {
        // A constant set: room above and below the line.
        const double pad = std::max(std::abs(range.low) * 0.1, 1.0);
        range.low -= pad;
        range.high += pad;
    }
    y->setRange(range.low, range.high);
    y->applyNiceNumbers();
    return chart;
}

LineGraphView::LineGraphView(const LineGraphModel& model, QWidget* parent) : QChartView(parent) {
    setObjectName(QStringLiteral("Graph1"));
    setRenderHint(QPainter::Antialiasing);
    setFrameShape(QFrame::NoFrame);
    ShowData(model.Data());
    connect(&model, &LineGraphModel::dataChanged, this, [this, &model] { ShowData(model.Data()); });
}

void LineGraphView::ShowData(const LineGraphData& data) {
    QChart* previous = chart();
    setChart(NewLineGraphChart(data));
    delete previous;  // the view gives up the chart it showed
}

void RenderLineGraph(QPainter& painter, const QRectF& target, const LineGraphData& data,
                     const QSizeF& size) {
    QGraphicsScene scene;
    QChart* chart = NewLineGraphChart(data);
    scene.addItem(chart);  // the scene owns the chart
    QSizeF chartSize = size;
    if (!data.pressureCaption.isEmpty()) {
        // The pressure of the states on a line of its own under the graph, on the paper's
        // colour, so a print or a picture away from the window still says it.
        auto* pressure = new QGraphicsSimpleTextItem(data.pressureCaption);
        scene.addItem(pressure);
        const qreal line = QFontMetricsF(pressure->font()).height();
        chartSize.setHeight(std::max(size.height() - 1.5 * line, line));
        pressure->setPos(line / 2, chartSize.height() + line / 4);
    }
    chart->setGeometry(QRectF(QPointF(0, 0), chartSize));
    // Laid out again now: the x axis's labels were spaced for this size while it was laid out,
    // and a scene that is not shown would not lay it out again before the drawing.
    chart->layout()->activate();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    scene.render(&painter, target, QRectF(QPointF(0, 0), size));
    painter.restore();
}

QImage LineGraphImage(const LineGraphData& data, const QSize& size, qreal pixelRatio) {
    const QSize pixels(qRound(size.width() * pixelRatio), qRound(size.height() * pixelRatio));
    QImage image(pixels, QImage::Format_RGB32);
    image.setDevicePixelRatio(pixelRatio);
    image.fill(Qt::white);
    QPainter painter(&image);
    RenderLineGraph(painter, QRectF(QPointF(0, 0), QSizeF(size)), data, size);
    return image;
}

QByteArray LineGraphFile(const LineGraphData& data, GraphFileFormat format, const QSize& size,
                         qreal pixelRatio) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (format == GraphFileFormat::Svg) {
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(size);
        svg.setViewBox(QRect(QPoint(0, 0), size));
        svg.setTitle(data.axisCaption);
        svg.setDescription(GraphDescription);
        QPainter painter(&svg);
        RenderLineGraph(painter, QRectF(QPointF(0, 0), QSizeF(size)), data, size);
        painter.end();
        return bytes;
    }
    const QImage image = LineGraphImage(data, size, pixelRatio);
    if (!image.save(&buffer, format == GraphFileFormat::Bmp ? "BMP" : "PNG")) return {};
    return bytes;
}

bool PrintLineGraph(QPagedPaintDevice& printer, const LineGraphData& data, GraphPrintSize size) {
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    const qreal share = size == GraphPrintSize::Small ? 0.3 : 0.8;
    const int resolution = printer.logicalDpiX();
    const QRectF page = printer.pageLayout().paintRectPixels(resolution);
    const QRectF target(0, 0, page.width() * share, page.height() * share);
    // Drawn as the graph looks at its size in points, but never smaller than a small window,
    // so the texts keep their room on the small print.
    const qreal pointsPerPixel = 72.0 / resolution;
    QSizeF logical(target.width() * pointsPerPixel, target.height() * pointsPerPixel);
    if (logical.width() < 480) logical *= 480 / logical.width();
    RenderLineGraph(painter, target, data, logical);
    return painter.end();
}

void CopyLineGraph(platform::ClipboardService& clipboard, const LineGraphData& data,
                   const QSize& size, qreal pixelRatio) {
    clipboard.SetImage(LineGraphImage(data, size, pixelRatio));
}

}  // namespace kaldrix::graph
