// SPDX-License-Identifier: GPL-3.0-or-later
// The chart of the grid on its window: drawn into a picture the window shows, its size, and
// redrawn as the grid, the chart's settings and the window's size change.
#include <QPainter>

#include <cmath>

#include "graph/grid_model.h"
#include "graph/palette16.h"

namespace kaldrix::graph {

// ---- The chart on the window ----

void GridModel::PsychChart() {
    emit chartRequested();
}

void GridModel::DrawChart(const ChartSurface& surface) {
    if (chart_.Drawing()) return;
    // The window's own display decides the chart's box (the shared mark may be another
    // window's).
    ChartOptions options = program_.settings->Chart;
    options.ChartLargeMode = chartLarge_;
    QImage picture;
    if (!surface.pixels.isEmpty()) {
        picture = QImage(surface.pixels, QImage::Format_RGB32);
        picture.setDevicePixelRatio(surface.pixelRatio);
        const int dotsPerMetre = static_cast<int>(std::lround(surface.dotsPerInch / 0.0254));
        picture.setDotsPerMeterX(dotsPerMetre);
        picture.setDotsPerMeterY(dotsPerMetre);
        picture.fill(Qt::black);
    }
    ChartOutcome outcome;
    {
        // A chart area of no size still has the refusals and the calculation, and no drawing.
        QPainter painter;
        if (!picture.isNull() && painter.begin(&picture))
            painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        outcome = chart_.Draw(painter, *this, StatesPressure(), options, surface.target);
    }
    if (outcome.result == ChartResult::Busy) return;
    if (outcome.showChartArea && !picture.isNull()) {
        chartPicture_ = std::move(picture);
        drawnRevision_ = gridRevision_;
        drawnOptions_ = options;
        Show(GridDisplay::TitlePicture, false);
        Show(GridDisplay::Chart, true);
        emit chartPictureChanged();
    }
    for (const QString& message : outcome.messages) program_.Messages().Information(message);
    if (outcome.showSizeButton) Show(GridDisplay::ChartSize, true);
}

QColor GridModel::ChartBackground() const {
    return PaletteColour(drawnOptions_.ChartBackColour).value_or(QColor(Qt::black));
}

QString GridModel::ChartSizeCaption() const {
    return chartLarge_ ? ChartSizeCaptionLarge : ChartSizeCaptionSmall;
}

void GridModel::PsychSize() {
    chartLarge_ = !chartLarge_;
    program_.settings.Change(
        [large = chartLarge_](platform::SettingValues& s) { s.Chart.ChartLargeMode = large; });
    emit chartSizeChanged();
    emit chartRequested();
}

void GridModel::ClickChart() {
    Show(GridDisplay::ChartButton, true);
    emit chartRequested();
    Show(GridDisplay::ChartSize, true);
    emit raiseRequested();
}

bool GridModel::ChartAsDrawn() const {
    return Shown(GridDisplay::Chart) && !chart_.Drawing() && drawnRevision_ == gridRevision_;
}

void GridModel::WindowResized() {
    if (chartLarge_ && Shown(GridDisplay::ChartSize)) {
        PsychSize();
        return;
    }
    if (ChartAsDrawn()) emit chartRequested();
}

void GridModel::FollowChartSettings() {
    // A change of the chart's settings redraws a chart drawn from the grid as it is (a grid
    // edited since waits for the next drawing, which calculates it first).
    ChartOptions options = program_.settings->Chart;
    options.ChartLargeMode = chartLarge_;
    if (ChartAsDrawn() && !(options == drawnOptions_)) emit chartRequested();
}

}  // namespace kaldrix::graph
