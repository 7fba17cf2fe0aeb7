// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame/toolbar_icons.h"

#include <QPainter>
#include <QPainterPath>

namespace kaldrix::frame {

namespace {

// The 16-colour palette's entries the pictures use.
const QColor Black(0, 0, 0);
const QColor White(255, 255, 255);
const QColor Grey(128, 128, 128);
const QColor LightGrey(192, 192, 192);
const QColor Yellow(255, 255, 0);
const QColor DarkYellow(128, 128, 0);
const QColor Navy(0, 0, 128);
const QColor Blue(0, 0, 255);
const QColor Teal(0, 128, 128);
const QColor Red(255, 0, 0);

void Page(QPainter& p, int x, int y, int w, int h) {
    // A sheet with a folded top-right corner.
    const int fold = 4;
    QPolygon sheet;
    sheet << QPoint(x, y) << QPoint(x + w - fold, y) << QPoint(x + w, y + fold)
          << QPoint(x + w, y + h) << QPoint(x, y + h);
    p.setPen(Black);
    p.setBrush(White);
    p.drawPolygon(sheet);
    p.drawLine(x + w - fold, y, x + w - fold, y + fold);
    p.drawLine(x + w - fold, y + fold, x + w, y + fold);
}

void Lines(QPainter& p, int x, int y, int w, int count) {
    p.setPen(Grey);
    for (int i = 0; i < count; ++i) p.drawLine(x, y + 2 * i, x + w, y + 2 * i);
}

}  // namespace

QPixmap DrawToolbarPixmap(ToolbarIcon icon, qreal scale) {
    const bool wide =
        icon == ToolbarIcon::Cut || icon == ToolbarIcon::Copy || icon == ToolbarIcon::Paste;
    QPixmap pixmap(QSize(wide ? 25 : 24, 22) * scale);
    pixmap.setDevicePixelRatio(scale);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    switch (icon) {
        case ToolbarIcon::New:
            Page(p, 6, 2, 12, 17);
            break;
        case ToolbarIcon::Open: {
            // A folder, its front flap open.
            p.setPen(Black);
            p.setBrush(DarkYellow);
            p.drawRect(2, 6, 16, 12);
            p.drawRect(2, 4, 6, 2);
            QPolygon flap;
            flap << QPoint(5, 10) << QPoint(22, 10) << QPoint(18, 18) << QPoint(2, 18);
            p.setBrush(Yellow);
            p.drawPolygon(flap);
            // The arrow of "open".
            p.setPen(QPen(Black, 1));
            p.drawLine(14, 3, 18, 1);
            p.drawLine(18, 1, 21, 4);
            p.drawLine(21, 4, 21, 7);
            break;
        }
        case ToolbarIcon::Cut: {
            // Scissors: two blades crossing, two round handles.
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(Black, 1.4));
            p.drawLine(QPointF(8.5, 2), QPointF(15, 13));
            p.drawLine(QPointF(16.5, 2), QPointF(10, 13));
            p.setPen(QPen(Navy, 1.6));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QPointF(8.5, 16.5), 3.2, 3.2);
            p.drawEllipse(QPointF(16.5, 16.5), 3.2, 3.2);
            break;
        }
        case ToolbarIcon::Copy:
            Page(p, 3, 2, 11, 13);
            Lines(p, 5, 6, 6, 4);
            Page(p, 10, 7, 11, 13);
            Lines(p, 12, 11, 6, 4);
            break;
        case ToolbarIcon::Paste: {
            // A clipboard with a sheet on it.
            p.setPen(Black);
            p.setBrush(DarkYellow);
            p.drawRect(3, 3, 13, 16);
            p.setBrush(LightGrey);
            p.drawRect(6, 1, 7, 4);
            Page(p, 11, 8, 11, 12);
            Lines(p, 13, 12, 6, 4);
            break;
        }
    }
    return pixmap;
}

QIcon DrawToolbarIcon(ToolbarIcon icon) {
    QIcon drawn(DrawToolbarPixmap(icon));
    drawn.addPixmap(DrawToolbarPixmap(icon, 2));
    return drawn;
}

QString ToolbarThemeIconName(ToolbarIcon icon) {
    switch (icon) {
        case ToolbarIcon::New:
            return QStringLiteral("document-new");
        case ToolbarIcon::Open:
            return QStringLiteral("document-open");
        case ToolbarIcon::Cut:
            return QStringLiteral("edit-cut");
        case ToolbarIcon::Copy:
            return QStringLiteral("edit-copy");
        case ToolbarIcon::Paste:
            return QStringLiteral("edit-paste");
    }
    return {};
}

QIcon ToolbarButtonIcon(ToolbarIcon icon) {
    return QIcon::fromTheme(ToolbarThemeIconName(icon), DrawToolbarIcon(icon));
}

QPixmap DrawProgramLogo(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(White);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = size;
    // Grid of the chart.
    p.setPen(QPen(LightGrey, 1));
    for (int i = 1; i < 6; ++i) {
        p.drawLine(QPointF(s * i / 6, s * 0.1), QPointF(s * i / 6, s * 0.9));
        p.drawLine(QPointF(s * 0.1, s * i / 6), QPointF(s * 0.9, s * i / 6));
    }
    // The saturation curve and two relative-humidity lines below it.
    const auto curve = [&](double fraction, const QColor& colour, double width) {
        QPainterPath path;
        for (int i = 0; i <= 40; ++i) {
            const double x = 0.1 + 0.8 * i / 40.0;
            const double y = 0.9 - fraction * 0.78 * (std::exp(3.0 * (x - 0.1) / 0.8) - 1.0) /
                                       (std::exp(3.0) - 1.0);
            const QPointF point(s * x, s * y);
            if (i == 0)
                path.moveTo(point);
            else
                path.lineTo(point);
        }
        p.setPen(QPen(colour, width));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    };
    curve(0.5, Teal, s / 48);
    curve(0.75, Teal, s / 48);
    curve(1.0, Blue, s / 24);
    // Axes.
    p.setPen(QPen(Navy, s / 32));
    p.drawLine(QPointF(s * 0.1, s * 0.9), QPointF(s * 0.9, s * 0.9));
    p.drawLine(QPointF(s * 0.9, s * 0.9), QPointF(s * 0.9, s * 0.1));
    // A state point.
    p.setPen(Qt::NoPen);
    p.setBrush(Red);
    p.drawEllipse(QPointF(s * 0.62, s * 0.66), s / 22, s / 22);
    return pixmap;
}

}  // namespace kaldrix::frame
