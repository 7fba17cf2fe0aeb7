// SPDX-License-Identifier: GPL-3.0-or-later
#include "graph/grid_chart_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyle>

#include <algorithm>
#include <cmath>

#include "platform/ui/accelerators.h"
#include "platform/ui/controls.h"

namespace kaldrix::graph {

QString SizeButtonCaption(const QString& caption) {
    return ui::WithAccelerator(
        caption, caption.startsWith(QLatin1Char('1')) ? QLatin1Char('1') : QLatin1Char('L'));
}

ChartView::ChartView(const GridModel& model, QWidget* parent) : QFrame(parent), model_(model) {
    setObjectName(QStringLiteral("PB2"));
    setFrameShape(QFrame::Box);
    setAttribute(Qt::WA_OpaquePaintEvent);
    size_ = ui::CommandButton(SizeButtonCaption(ChartSizeCaptionSmall), QStringLiteral("PsychSize"),
                              this);
    size_->setFont(ChartTarget::DefaultFont());
    size_->hide();
}

ChartSurface ChartView::Surface(const QSize& outer) const {
    const int frame = frameWidth();
    const QSize inner = (outer - QSize(2 * frame, 2 * frame)).expandedTo(QSize(0, 0));
    const double dpi = logicalDpiX();
    const double ratio = devicePixelRatioF();
    const double twipsPerPixel = 1440.0 / dpi;
    ChartSurface surface;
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
    size_->resize(std::max(px(1000), hint.width()), std::max(px(276), hint.height()));
    const int x = model_.ChartLarge() ? width / 2 : width - px(2952);
    size_->move(std::clamp(x, 0, std::max(0, width - size_->width())), 0);
}

void ChartView::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect inner = contentsRect();
    painter.setClipRect(inner);
    painter.fillRect(inner, model_.ChartBackground());
    painter.drawImage(inner.topLeft(), model_.ChartPicture());
}

void ChartView::mousePressEvent(QMouseEvent* event) {
    QFrame::mousePressEvent(event);
    if (event->button() == Qt::LeftButton) emit pressed();
}

}  // namespace kaldrix::graph
