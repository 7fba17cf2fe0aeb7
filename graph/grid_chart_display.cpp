// SPDX-License-Identifier: GPL-3.0-or-later
// The chart of the grid on its window: drawn into a picture the window shows, its size, redrawn
// as the grid, the chart's settings and the chart area's size change, and read by pointing.
#include <QPainter>
#include <QScopedValueRollback>

#include <cmath>

#include "graph/chart_readout.h"
#include "graph/grid_model.h"
#include "graph/palette16.h"

namespace kaldrix::graph {

// ---- The chart on the window ----

void GridModel::PsychChart() {
    emit chartRequested();
}

void GridModel::DrawChart(const ChartSurface& surface) {
    // The window's own display decides the chart's box (the shared mark may be another
    // window's).
    ChartOptions options = program_.settings->Chart;
    options.ChartLargeMode = chartLarge_;
    DrawChartOf(*this, StatesPressure(), options, program_.settings->Units, surface, true);
}

void GridModel::ChartAreaResized(const ChartSurface& surface) {
    if (placingChart_ || !Shown(GridDisplay::Chart) || chart_.Drawing() || chartPicture_.isNull() ||
        surface.pixels == chartPicture_.size())
        return;
    ChartOptions options = drawnOptions_;
    options.ChartLargeMode = chartLarge_;
    DrawChartOf(drawnRows_, drawnPressure_, options, drawnUnits_, surface, false);
}

void GridModel::DrawChartOf(ChartSource& rows, double pressure, const ChartOptions& options,
                            engine::UnitSystem units, const ChartSurface& surface, bool fromGrid) {
    if (chart_.Drawing()) return;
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
        outcome = chart_.Draw(painter, rows, pressure, options, surface.target, units);
    }
    if (outcome.result == ChartResult::Busy) return;
    if (outcome.showChartArea && !picture.isNull()) {
        chartPicture_ = std::move(picture);
        drawnOptions_ = options;
        drawnUnits_ = units;
        if (fromGrid) {
            drawnRevision_ = gridRevision_;
            drawnPressure_ = pressure;
            // The rows as drawn, for a drawing at another size.
            drawnRows_.Clear();
            for (int r = 1; r <= outcome.dataRows; ++r) {
                const Row& row = RowAt(r);
                ChartRows::Row cells;
                for (std::size_t i = 0; i < ChartRows::Columns.size(); ++i)
                    cells[i] = row[static_cast<std::size_t>(ChartRows::Columns[i])];
                drawnRows_.AppendRow(std::move(cells));
            }
        }
        drawn_ = outcome;
        drawn_.messages.clear();
        Show(GridDisplay::TitlePicture, false);
        Show(GridDisplay::Chart, true);
        emit chartPictureChanged();
        if (fromGrid) {
            // Only six states are numbered: the status line says so of a grid of more, after
            // what it says (the calculation's result), and no longer once the grid holds six or
            // fewer.
            LeaveChart();
            const bool shown = Shown(GridDisplay::Status);
            QString said = shown ? status_ : QString();
            if (!chartNote_.isEmpty() && said.endsWith(chartNote_))
                said = said.chopped(chartNote_.size()).trimmed();
            chartNote_ = NumberedStatesNote(outcome.dataRows);
            if (!chartNote_.isEmpty()) {
                ShowStatus(said.isEmpty() ? chartNote_ : said + ' ' + chartNote_);
            } else if (shown && said.isEmpty() && !status_.isEmpty()) {
                ClearStatus();
            } else if (shown && said != status_) {
                ShowStatus(said);
            }
        }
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
    {
        // The chart is drawn once, from the grid, when it has its new place.
        const QScopedValueRollback placing(placingChart_, true);
        emit chartSizeChanged();
    }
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
    // The chart area's own change of size draws a small chart again (ChartAreaResized).
    if (chartLarge_ && Shown(GridDisplay::ChartSize)) PsychSize();
}

void GridModel::FollowChartSettings() {
    // A change of the chart's settings or of the unit system redraws a chart drawn from the grid as
    // it is (a grid edited since waits for the next drawing, which calculates it first).
    ChartOptions options = program_.settings->Chart;
    options.ChartLargeMode = chartLarge_;
    if (ChartAsDrawn() && !(options == drawnOptions_ && program_.settings->Units == drawnUnits_))
        emit chartRequested();
}

// ---- Reading the chart by pointing ----

void GridModel::PointAtChart(QPointF pixels) {
    if (!Shown(GridDisplay::Chart) || chart_.Drawing() || !drawn_.frame) {
        LeaveChart();
        return;
    }
    const ChartFrame& frame = *drawn_.frame;
    const QPointF twips = frame.TwipsAt(pixels);
    QString text;
    if (const auto row = graph::RowAt(drawn_, twips, MarkReachPixels / frame.pixelsPerTwipX)) {
        // The row's own state while the grid is as drawn; else the state where its mark is.
        auto state = ChartAsDrawn() ? RowState(*row) : std::nullopt;
        if (!state) {
            for (const ChartMark& mark : drawn_.marks)
                if (mark.row == *row) state = StateAt(frame, mark.at);
        }
        if (state) text = RowReadout(*row, *state, frame.units);
    } else if (const auto state = StateAt(frame, twips)) {
        text = StateReadout(*state, frame.units);
    }
    if (text.isEmpty()) {
        LeaveChart();
        return;
    }
    ShowChartReadout(text);
}

void GridModel::ShowChartReadout(const QString& text) {
    if (!pointing_) {
        statusBeforePointing_ = status_;
        statusShownBeforePointing_ = Shown(GridDisplay::Status);
    }
    ShowStatus(text);
    // After ShowStatus, which ends any reading of the chart.
    pointing_ = true;
}

void GridModel::LeaveChart() {
    if (!pointing_) return;
    pointing_ = false;
    SetStatus(statusBeforePointing_);
    Show(GridDisplay::Status, statusShownBeforePointing_);
}

}  // namespace kaldrix::graph
