// SPDX-License-Identifier: GPL-3.0-or-later
#include "recording_device.h"

#include <QFontMetricsF>
#include <QPaintEngine>
#include <QTextItem>
#include <QTransform>

#include <climits>

namespace kaldrix::graph::testing {

// Turns painter calls into a list of items that tests can query. The device owns the engine and
// hands it to QPainter through paintEngine(); pen, brush and transform changes arrive in
// updateState and are held, and later draw calls combine them with the shape, mapped to device
// coordinates, and append to the device's items_. The queries at the end copy items out in drawing
// order. Nothing empties the list, so a device painted on twice holds both pictures.
class RecordingEngine : public QPaintEngine {
  public:
    // Claiming all features keeps QPainter from emulating some itself, for example by turning
    // transformed shapes into paths, which drawPath drops.
    explicit RecordingEngine(RecordingDevice& device)
        : QPaintEngine(QPaintEngine::AllFeatures), device_(device) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    // Only the parts flagged dirty are copied; the others keep their values from earlier updates.
    void updateState(const QPaintEngineState& state) override {
        if (state.state() & DirtyPen) pen_ = state.pen();
        if (state.state() & DirtyBrush) brush_ = state.brush();
        if (state.state() & DirtyTransform) transform_ = state.transform();
    }

    void drawLines(const QLineF* lines, int count) override {
        for (int i = 0; i < count; ++i) {
            Recorded item = Styled(Recorded::Kind::Line);
            item.line = transform_.map(lines[i]);
            device_.items_.push_back(item);
        }
    }
    // Integer lines pass through the QLineF overload one by one, so mapping and styling happen in
    // one place.
    void drawLines(const QLine* lines, int count) override {
        for (int i = 0; i < count; ++i) {
            const QLineF line(lines[i]);
            drawLines(&line, 1);
        }
    }

    void drawRects(const QRectF* rects, int count) override {
        for (int i = 0; i < count; ++i) {
            Recorded item = Styled(Recorded::Kind::Box);
            // mapRect gives the bounding rectangle of the mapped shape, so under a rotation the
            // box is larger than what was drawn.
            item.rect = transform_.mapRect(rects[i]);
            device_.items_.push_back(item);
        }
    }
    void drawRects(const QRect* rects, int count) override {
        for (int i = 0; i < count; ++i) {
            const QRectF rect(rects[i]);
            drawRects(&rect, 1);
        }
    }

    void drawEllipse(const QRectF& rect) override {
        Recorded item = Styled(Recorded::Kind::Ellipse);
        item.rect = transform_.mapRect(rect);
        device_.items_.push_back(item);
    }

    void drawTextItem(const QPointF& p, const QTextItem& textItem) override {
        Recorded item = Styled(Recorded::Kind::Text);
        const QPointF baseline = transform_.map(p);
        // Qt passes the baseline's start; the ascent, measured at this device's resolution, is
        // taken off to reach the top. A baseline at y 1000 with ascent 200 gives 800.
        item.topLeft = baseline - QPointF(0, QFontMetricsF(textItem.font(), &device_).ascent());
        item.text = textItem.text();
        device_.items_.push_back(item);
    }

    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPath(const QPainterPath&) override {}
    // The mode is not recorded, so open polylines and filled polygons look alike in the list.
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode) override {
        Recorded item = Styled(Recorded::Kind::Polygon);
        for (int i = 0; i < count; ++i) item.polygon << transform_.map(points[i]);
        device_.items_.push_back(item);
    }

  private:
    Recorded Styled(Recorded::Kind kind) const {
        Recorded item{};
        item.kind = kind;
        // NoPen gives an invalid colour, yet width and style are still recorded.
        item.pen = pen_.style() == Qt::NoPen ? QColor() : pen_.color();
        item.penWidth = pen_.widthF();
        item.penStyle = pen_.style();
        item.brush = brush_.style() == Qt::NoBrush ? QColor() : brush_.color();
        return item;
    }

    RecordingDevice& device_;
    QPen pen_;
    QBrush brush_;
    QTransform transform_;
};

RecordingDevice::RecordingDevice(int width, int height)
    : width_(width), height_(height), engine_(std::make_unique<RecordingEngine>(*this)) {}

// Defined here, where QPaintEngine is a complete type, as deleting through engine_ requires.
RecordingDevice::~RecordingDevice() = default;

QPaintEngine* RecordingDevice::paintEngine() const {
    return engine_.get();
}

int RecordingDevice::metric(PaintDeviceMetric metric) const {
    switch (metric) {
        case PdmWidth:
            return width_;
        case PdmHeight:
            return height_;
        case PdmWidthMM:
            // Multiplying first keeps the precision: 14400 units are 10 inches, 14400 * 254 /
            // 14400 = 254 mm. Fractions are cut, so 1440 units give 25.
            return width_ * 254 / (10 * Dpi);
        case PdmHeightMM:
            return height_ * 254 / (10 * Dpi);
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return Dpi;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(devicePixelRatioFScale());
        default:
            return QPaintDevice::metric(metric);
    }
}

std::vector<Recorded> RecordingDevice::Items(Recorded::Kind kind) const {
    std::vector<Recorded> found;
    for (const auto& item : items_)
        if (item.kind == kind) found.push_back(item);
    return found;
}

std::vector<Recorded> RecordingDevice::TextsReading(const QString& text) const {
    std::vector<Recorded> found;
    for (const auto& item : items_)
        if (item.kind == Recorded::Kind::Text && item.text == text) found.push_back(item);
    return found;
}

}  // namespace kaldrix::graph::testing
