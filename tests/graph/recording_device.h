// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A paint device that records what is drawn on it instead of drawing: lines, boxes, ellipses,
// polygons and texts in the order drawn, in the device's coordinates. At 1440 dots per inch its
// coordinates are twips, so a chart's geometry can be checked as the chart computes it.

#include <QColor>
#include <QFont>
#include <QLineF>
#include <QPaintDevice>
#include <QPolygonF>
#include <QRectF>
#include <QString>

#include <memory>
#include <vector>

namespace kaldrix::graph::testing {

struct Recorded {
    enum class Kind { Line, Box, Ellipse, Text, Polygon };
    Kind kind;
    QLineF line;        // Line
    QRectF rect;        // Box, Ellipse
    QPointF topLeft;    // Text: its top-left corner
    QPolygonF polygon;  // Polygon
    QString text;
    QColor pen;
    QColor brush;  // invalid when not filled
    double penWidth = 0;
    Qt::PenStyle penStyle = Qt::SolidLine;
};

class RecordingDevice : public QPaintDevice {
  public:
    static constexpr int Dpi = 1440;

    explicit RecordingDevice(int width, int height);
    ~RecordingDevice() override;

    QPaintEngine* paintEngine() const override;
    const std::vector<Recorded>& Items() const { return items_; }
    std::vector<Recorded> Items(Recorded::Kind kind) const;
    std::vector<Recorded> Texts() const { return Items(Recorded::Kind::Text); }
    std::vector<Recorded> Lines() const { return Items(Recorded::Kind::Line); }
    // The texts that read exactly so.
    std::vector<Recorded> TextsReading(const QString& text) const;

  protected:
    int metric(PaintDeviceMetric metric) const override;

  private:
    friend class RecordingEngine;
    int width_;
    int height_;
    std::vector<Recorded> items_;
    std::unique_ptr<QPaintEngine> engine_;
};

}  // namespace kaldrix::graph::testing
