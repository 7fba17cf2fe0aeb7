// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The scrolling canvas of the calculator, deltas and grid/graph windows.

#include <QScrollArea>

namespace kaldrix::ui {

// The canvas's scroll area: scroll bars only when needed, small step max / 16 + 1 and large step
// max / 4 + 1 of the overhang; the thumbs are as long as the part in view.
class CanvasScrollArea : public QScrollArea {
    Q_OBJECT
  public:
    explicit CanvasScrollArea(QWidget* parent = nullptr);
    // One without a frame that fills the whole inner area of window, and keeps its canvas (set
    // with setWidget) at least as large as itself.
    static CanvasScrollArea* FillWindow(QWidget* window);
    void ApplySteps();
    // Both bars back to 0 (a maximised window shows the canvas from its origin).
    void ShowOrigin();

  protected:
    bool event(QEvent* event) override;
};

}  // namespace kaldrix::ui
