// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The line graph drawn with Qt Charts: on the screen, and on every output target (a printer
// page, an image, an SVG file, the clipboard). Each target draws the same chart, built from the
// model's data, scaled from the size the graph has on the screen.

#include <QByteArray>
#include <QChartView>
#include <QImage>
#include <QRectF>
#include <QSize>
#include <QString>

#include "graph/line_graph_model.h"
#include "platform/services.h"

class QPainter;
class QPagedPaintDevice;

namespace kaldrix::graph {

// A new chart of the data; the caller owns it.
QChart* NewLineGraphChart(const LineGraphData& data);

// Graph1: shows the model's graph and follows each drawing.
class LineGraphView : public QChartView {
    Q_OBJECT
  public:
    explicit LineGraphView(const LineGraphModel& model, QWidget* parent = nullptr);
    void ShowData(const LineGraphData& data);
};

// Draws the graph into target, as it looks at size (logical pixels) scaled to the target.
void RenderLineGraph(QPainter& painter, const QRectF& target, const LineGraphData& data,
                     const QSizeF& size);

// The graph as a picture of size logical pixels, pixelRatio device pixels to each.
QImage LineGraphImage(const LineGraphData& data, const QSize& size, qreal pixelRatio = 1);

// The file's bytes (GraphFileFormat of line_graph_model.h) (empty if the picture could not be
// encoded).
QByteArray LineGraphFile(const LineGraphData& data, GraphFileFormat format, const QSize& size,
                         qreal pixelRatio = 1);

// "Print Graph": one job of one page with the graph at its top-left corner, 0.3 ("Small") or
// 0.8 ("Large") of the page's printable width and height. False when the printer could not
// start the job.
bool PrintLineGraph(QPagedPaintDevice& printer, const LineGraphData& data, GraphPrintSize size);

// "Graph to clipboard": the picture of the graph replaces the clipboard's contents.
void CopyLineGraph(platform::ClipboardService& clipboard, const LineGraphData& data,
                   const QSize& size, qreal pixelRatio = 1);

}  // namespace kaldrix::graph
