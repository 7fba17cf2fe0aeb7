// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The chart area PB2 of the grid/graph window: the chart's picture, drawn by the GridModel
// outside any paint event (GridModel::DrawChart, handed the surface this view measures) and shown
// here until the next drawing, and the size button PsychSize in its top margin. A press on the
// picture is the click on the chart.

#include <QFrame>

#include <vector>

#include "graph/grid_model.h"

class QPushButton;

namespace kaldrix::graph {

// Where a box of `size` goes in `bounds` so that it covers none of `labels`: along the top edge
// as near `preferredX` as it can be, else at the top of the highest band below a label where it
// can; at preferredX on the top edge when nowhere is clear.
QPoint ClearOfLabels(const std::vector<QRect>& labels, QSize size, int preferredX, QRect bounds);

// The caption of a size button, the line graph's or the chart's, with its underlined letter:
// "Large" and "Full Screen" L, "1/4 screen" its 1 (the two are never shown together).
QString SizeButtonCaption(const QString& caption);

class ChartView : public QFrame {
    Q_OBJECT
  public:
    explicit ChartView(const GridModel& model, QWidget* parent = nullptr);
    QPushButton& SizeButton() const { return *size_; }

    // The surface the chart is drawn on when the chart area fills `outer` (the display area in
    // the small display, the window in the large one): its pixels inside the frame, and the
    // window target's metrics.
    ChartSurface Surface(const QSize& outer) const;
    // The size button's caption and place: in the chart's top margin, where the chart area's
    // width falls in its window (the area starts 2952 twips in) in the small display, at half the
    // window in the large one, or as near there as it covers no label of the chart drawn;
    // `width` is the width of the area the chart fills.
    void PlaceSizeButton(int width);

  signals:
    void pressed();
    // The pointer moved over the picture (its logical pixels), or left the chart area.
    void pointed(QPointF pixels);
    void left();
    void resized();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    const GridModel& model_;
    QPushButton* size_ = nullptr;
};

}  // namespace kaldrix::graph
