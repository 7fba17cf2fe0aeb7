// SPDX-License-Identifier: GPL-3.0-or-later
#include "graph/grid_chart_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyle>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "platform/ui/accelerators.h"
#include "platform/ui/controls.h"

namespace kaldrix::graph {

// Shows the picture the model already holds and turns mouse and size events into signals; the
// chart itself is drawn elsewhere. Surface measures the area a drawing may fill, the model draws a
// picture of that size, and paintEvent copies it inside the frame. PlaceSizeButton reads the
// labels of the last chart drawn, so it has to run after a drawing to avoid the current ones.
// ClearOfLabels does its search, in the view's logical pixels.
QPoint ClearOfLabels(const std::vector<QRect>& labels, QSize size, int preferredX, QRect bounds) {
    const int lowestX = bounds.left();
    // QRect::right() is the last pixel inside, hence the + 1. The max keeps the clamp range valid
    // when the box is wider than the bounds.
    const int highestX = std::max(lowestX, bounds.right() + 1 - size.width());
    const auto clear = [&](const QRect& box) {
        return std::none_of(labels.begin(), labels.end(),
                            [&](const QRect& label) { return label.intersects(box); });
    };
    // The top edge first, then under each label, from the top down.
    std::vector<int> bands{bounds.top()};
    for (const QRect& label : labels) bands.push_back(label.bottom() + 1);
    // The sort skips the first entry so that the top edge is tried first whatever the labels'
    // positions.
    std::sort(bands.begin() + 1, bands.end());
    constexpr int Gap = 2;
    for (const int y : bands) {
        if (y + size.height() > bounds.bottom() + 1) continue;
        // The preferred place, or just beside a label in the band.
        std::vector<int> places{preferredX};
        for (const QRect& label : labels) {
            if (label.bottom() < y || label.top() >= y + size.height()) continue;
            // A label at x 100, 50 wide, offers a 40 wide box x 152 on its right and 58 on its
            // left, two pixels clear of it either way.
            places.push_back(label.right() + 1 + Gap);
            places.push_back(label.left() - Gap - size.width());
        }
        std::optional<int> best;
        for (int x : places) {
            // Clamped before the test, since moving a place back into the bounds can put it on a
            // label.
            x = std::clamp(x, lowestX, highestX);
            if (!clear(QRect(QPoint(x, y), size))) continue;
            if (!best || std::abs(x - preferredX) < std::abs(*best - preferredX)) best = x;
        }
        if (best) return {*best, y};
    }
    return {std::clamp(preferredX, lowestX, highestX), bounds.top()};
}

QString SizeButtonCaption(const QString& caption) {
    return ui::WithAccelerator(
        caption, caption.startsWith(QLatin1Char('1')) ? QLatin1Char('1') : QLatin1Char('L'));
}

ChartView::ChartView(const GridModel& model, QWidget* parent) : QFrame(parent), model_(model) {
    setObjectName(QStringLiteral("PB2"));
    setFrameShape(QFrame::Box);
    // Qt no longer erases the background, so paintEvent must cover the whole area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    size_ = ui::CommandButton(SizeButtonCaption(ChartSizeCaptionSmall), QStringLiteral("PsychSize"),
                              this);
    size_->setFont(ChartTarget::DefaultFont());
    size_->hide();
    // Without tracking, moves arrive only while a button is held and pointing would read nothing.
    setMouseTracking(true);
}

ChartSurface ChartView::Surface(const QSize& outer) const {
    const int frame = frameWidth();
    const QSize inner = (outer - QSize(2 * frame, 2 * frame)).expandedTo(QSize(0, 0));
    const double dpi = logicalDpiX();
    const double ratio = devicePixelRatioF();
    const double twipsPerPixel = 1440.0 / dpi;
    ChartSurface surface;
    // Device pixels here, but twips come from logical ones: at 96 dpi and ratio 1.5, 400 logical
    // pixels are 600 device pixels and 6000 twips.
    surface.pixels = QSize(static_cast<int>(std::lround(inner.width() * ratio)),
                           static_cast<int>(std::lround(inner.height() * ratio)));
    surface.pixelRatio = ratio;
    surface.dotsPerInch = dpi;
    surface.target =
        ChartTarget::Window(style()->pixelMetric(QStyle::PM_ScrollBarExtent) * twipsPerPixel);
    surface.target.outerWidth = outer.width() * twipsPerPixel;
    surface.target.outerHeight = outer.height() * twipsPerPixel;
    return surface;
}

void ChartView::PlaceSizeButton(int width) {
    size_->setText(SizeButtonCaption(model_.ChartSizeCaption()));
    const QSize hint = size_->sizeHint();
    const auto px = [this](double twips) { return TwipsToPixels(twips, logicalDpiX()); };
    // The caption is set first because the hint depends on it; a hint larger than the nominal size
    // wins.
    size_->resize(std::max(px(1000), hint.width()), std::max(px(276), hint.height()));
    const int x = model_.ChartLarge() ? width / 2 : width - px(2952);
    // The labels of the chart drawn, where the picture lies in this frame.
    const double scale = logicalDpiX() / 1440.0;
    const QPointF origin = contentsRect().topLeft();
    std::vector<QRect> labels;
    labels.reserve(model_.DrawnChart().labels.size());
    for (const QRectF& label : model_.DrawnChart().labels) {
        // Labels are in twips from the picture's corner; toAlignedRect rounds outward, so partly
        // covered pixels count as label.
        labels.push_back(
            QRectF(origin + label.topLeft() * scale, label.size() * scale).toAlignedRect());
    }
    size_->move(ClearOfLabels(labels, size_->size(), x, QRect(0, 0, width, height())));
}

void ChartView::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect inner = contentsRect();
    painter.setClipRect(inner);
    // Fills what the picture leaves bare, as when it is null or smaller than the area.
    painter.fillRect(inner, model_.ChartBackground());
    painter.drawImage(inner.topLeft(), model_.ChartPicture());
}

void ChartView::mousePressEvent(QMouseEvent* event) {
    QFrame::mousePressEvent(event);
    if (event->button() == Qt::LeftButton) emit pressed();
}

void ChartView::mouseMoveEvent(QMouseEvent* event) {
    QFrame::mouseMoveEvent(event);
    // Measured from the corner where paintEvent puts the picture, so the frame's width doesn't
    // shift the reading.
    emit pointed(event->position() - contentsRect().topLeft());
}

void ChartView::leaveEvent(QEvent* event) {
    QFrame::leaveEvent(event);
    emit left();
}

void ChartView::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    emit resized();
}

}  // namespace kaldrix::graph
