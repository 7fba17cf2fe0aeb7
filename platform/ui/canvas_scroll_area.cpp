// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/canvas_scroll_area.h"

#include <QEvent>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace kaldrix::ui {

CanvasScrollArea::CanvasScrollArea(QWidget* parent) : QScrollArea(parent) {
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // No stop of the tab chain of its own: Tab goes from control to control of the canvas (the
    // canvas follows the focus).
    setFocusPolicy(Qt::NoFocus);
    horizontalScrollBar()->setObjectName(QStringLiteral("HScroll1"));
    verticalScrollBar()->setObjectName(QStringLiteral("VScroll1"));
    for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()}) {
        connect(bar, &QScrollBar::rangeChanged, this, [this] { ApplySteps(); });
        // The large step is a quarter of the overhang. It is applied here, not as the bar's page
        // step, which also sizes the thumb: the thumb keeps showing how much of the canvas is in
        // view.
        connect(bar, &QAbstractSlider::actionTriggered, bar, [bar](int action) {
            const int large = bar->maximum() / 4 + 1;
            if (action == QAbstractSlider::SliderPageStepAdd) {
                bar->setSliderPosition(std::min(bar->maximum(), bar->value() + large));
            } else if (action == QAbstractSlider::SliderPageStepSub) {
                bar->setSliderPosition(std::max(bar->minimum(), bar->value() - large));
            }
        });
    }
}

CanvasScrollArea* CanvasScrollArea::FillWindow(QWidget* window) {
    auto* area = new CanvasScrollArea(window);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(area);
    return area;
}

void CanvasScrollArea::ApplySteps() {
    for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()}) {
        bar->setSingleStep(bar->maximum() / 16 + 1);
    }
}

void CanvasScrollArea::ShowOrigin() {
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
}

bool CanvasScrollArea::event(QEvent* event) {
    const bool result = QScrollArea::event(event);
    // The base class resets the steps whenever it lays the scroll bars out.
    if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest) ApplySteps();
    return result;
}

}  // namespace kaldrix::ui
