// SPDX-License-Identifier: GPL-3.0-or-later
#include "graph/print_cursor.h"

#include <QFontMetricsF>
#include <QPaintDevice>

#include <algorithm>
#include <utility>

namespace kaldrix::graph {

PrintCursor::PrintCursor(QPainter& painter, double width, double height, double dotsPerInch,
                         std::function<bool()> newPage)
    : painter_(painter),
      width_(width),
      height_(height),
      dpi_(dotsPerInch),
      newPage_(std::move(newPage)) {
    FitFont(1);
}

void PrintCursor::FitFont(int columns, double pointSize) {
    QFont font(QStringLiteral("Monospace"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSizeF(pointSize);
    QPaintDevice* device = painter_.device();
    const auto advanceOf = [device](const QFont& f) {
        return QFontMetricsF(f, device).horizontalAdvance(QLatin1Char('0'));
    };
    double advance = advanceOf(font);
    // The advance is not quite proportional to the size (hinting): a few steps settle it.
    for (int i = 0; i < 20 && advance > 0 && advance * columns > width_; ++i) {
        font.setPointSizeF(font.pointSizeF() * width_ / (advance * columns) * 0.99);
        advance = advanceOf(font);
    }
    font_ = font;
    const QFontMetricsF metrics(font_, device);
    advance_ = std::max(advance, 1e-3);
    ascent_ = metrics.ascent();
    lineHeight_ = std::max(metrics.lineSpacing(), 1.0);
}

void PrintCursor::Tab(int column) {
    if (column_ > column) EndLine();
    column_ = std::max(column, 1);
}

void PrintCursor::TabOnLine(int column) {
    // A text that ends right before the column would run into the next one: one blank first.
    const bool room = column_ < column || (column_ == column && visibleEnd_ < column);
    column_ = room ? std::max(column, 1) : visibleEnd_ + 1;
}

void PrintCursor::Print(const QString& text) {
    if (text.isEmpty()) return;
    KeepOnPage();
    // A text that starts beyond the right edge would not show: it is not drawn (a grid of
    // thousands of states prints only the first across the page).
    const double x = (column_ - 1) * advance_;
    if (x < width_) {
        painter_.save();
        painter_.setFont(font_);
        painter_.setPen(colour_);
        painter_.drawText(QPointF(x, y_ + ascent_), text);
        painter_.restore();
    }
    qsizetype visible = text.size();
    while (visible > 0 && text.at(visible - 1) == QLatin1Char(' ')) --visible;
    if (visible > 0) visibleEnd_ = column_ + static_cast<int>(visible);
    column_ += static_cast<int>(text.size());
}

void PrintCursor::EndLine() {
    y_ += lineHeight_;
    column_ = 1;
    visibleEnd_ = 1;
}

void PrintCursor::MoveDown(double twips) {
    y_ += twips * dpi_ / 1440;
    column_ = 1;
    visibleEnd_ = 1;
}

void PrintCursor::MoveTo(double y) {
    y_ = y;
    column_ = 1;
    visibleEnd_ = 1;
}

bool PrintCursor::NewPage() {
    if (!newPage_ || !newPage_()) return false;
    ++page_;
    y_ = 0;
    column_ = 1;
    visibleEnd_ = 1;
    colour_ = Qt::black;  // a new page is white
    return true;
}

void PrintCursor::KeepOnPage() {
    // A line that would pass the bottom goes to the top of the next page, at its column.
    if (y_ + lineHeight_ <= height_ || y_ <= 0) return;
    const int column = column_;
    const int visibleEnd = visibleEnd_;
    if (NewPage()) {
        column_ = column;
        visibleEnd_ = visibleEnd;
    }
}

}  // namespace kaldrix::graph
