// SPDX-License-Identifier: GPL-3.0-or-later
// The chart rendered for real: into images in every colour scheme, both display sizes, and into
// SVG. With KALDRIX_CHART_PNG_DIR set, the images are also written there to be looked at.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <QSvgRenderer>

#include <string>

#include "engine/grid_row.h"
#include "graph/chart_painter.h"
#include "graph/chart_tables.h"
#include "graph/palette16.h"
#include "tests/graph/commonest_colour.h"

namespace kaldrix::graph {
namespace {

// Six states of an air-handling system, solved as the grid solves its rows.
ChartCells SystemStates() {
    const std::array<std::array<std::string_view, 5>, 6> inputs{{
        {"95", "75", "", "", "1000"},  // outside air
        {"75", "", "50", "", "3000"},  // room
        {"80", "", "", "60", "4000"},  // mixed
        {"55", "", "", "53", "4000"},  // off the coil
        {"60", "", "", "53", "4000"},  // reheated
        {"72", "", "", "53", "4000"},  // supply after the fan and duct gains
    }};
    ChartCells grid;
    for (int r = 0; r < 6; ++r) {
        // At sea level, in standard CFM.
        const engine::GridRow solved = engine::SolveGridRow(inputs[r], 101325);
        EXPECT_EQ(solved.Status, engine::GridRowStatus::Solved);
        if (!solved.State) continue;
        const auto cells = engine::GridRowCells(*solved.State, solved.Cfm, false, inputs[r][4]);
        ChartCells::Row row;
        for (int c = 0; c < engine::GridColumnCount; ++c) row[c] = QString::fromStdString(cells[c]);
        grid.AppendRow(row);
    }
    return grid;
}

QImage Render(ChartCells& grid, const ChartOptions& options, QSize pixels, double ratio) {
    QImage image(pixels * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.setDotsPerMeterX(3780);  // 96 dots per inch
    image.setDotsPerMeterY(3780);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    ChartPainter chart;
    const auto outcome = chart.Draw(painter, grid, 101325, options,
                                    ChartTarget::Window(options.ChartLargeMode ? 0 : 255));
    painter.end();
    EXPECT_EQ(outcome.result, ChartResult::Drawn);
    return image;
}

using graph::testing::CommonestColour;

TEST(ChartRender, EverySchemeInBothSizes) {
    auto grid = SystemStates();
    const QString dir = qEnvironmentVariable("KALDRIX_CHART_PNG_DIR");
    for (const auto& scheme : ColourSchemes) {
        for (bool large : {false, true}) {
            ChartOptions options;
            ApplyColourScheme(scheme, options);
            options.ChartLargeMode = large;
            // The small display's area (6372 x 2796 twips) at 96 dots an inch and twice that;
            // the large one filling a 1280 x 800 window.
            const QSize size = large ? QSize(1280, 800) : QSize(425, 186);
            const double ratio = large ? 1 : 2;
            const QImage image = Render(grid, options, size, ratio);
            EXPECT_EQ(CommonestColour(image), Palette16[scheme.ChartBackColour])
                << scheme.Name << (large ? " large" : " small");
            if (!dir.isEmpty()) {
                const QString name =
                    QStringLiteral("chart-%1-%2.png")
                        .arg(QString::fromUtf8(scheme.Name.data(), int(scheme.Name.size())),
                             large ? "large" : "small");
                EXPECT_TRUE(image.save(QDir(dir).filePath(name)));
            }
        }
    }
}

// On a picture of twice the pixels per logical pixel (a screen scaled to 200 %) the chart is the
// same drawing at twice the resolution: its lines as wide in logical pixels, so it covers about
// four times the pixels (3.3 with the edges' anti-aliasing; with lines one device pixel wide,
// 2.5).
TEST(ChartRender, HighResolutionPictureKeepsTheLinesWidths) {
    auto grid = SystemStates();
    ChartOptions options;
    options.ChartShowText = false;
    const auto covered = [&](double ratio) {
        const QImage image = Render(grid, options, QSize(425, 186), ratio);
        const QRgb back = CommonestColour(image);
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) != back;
        return double(n);
    };
    EXPECT_GT(covered(2) / covered(1), 3);
}

// Half a letter page at 150 dots an inch, black and white, as a print draws it.
TEST(ChartRender, PrintedPage) {
    auto grid = SystemStates();
    ChartOptions options;
    ApplyColourScheme(BlackAndWhiteScheme, options);
    options.ChartLargeMode = true;
    QImage page(1275, 1650, QImage::Format_RGB32);
    page.setDotsPerMeterX(5906);
    page.setDotsPerMeterY(5906);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.setRenderHint(QPainter::Antialiasing);
    ChartPainter chart;
    const auto outcome =
        chart.Draw(painter, grid, 101325, options, ChartTarget::Printer(0.5 * 11 * 1440));
    painter.end();
    EXPECT_EQ(outcome.result, ChartResult::Drawn);
    EXPECT_DOUBLE_EQ(outcome.frame->right, 0.86 * 8.5 * 1440);
    EXPECT_EQ(CommonestColour(page), qRgb(255, 255, 255));
    const QString dir = qEnvironmentVariable("KALDRIX_CHART_PNG_DIR");
    if (!dir.isEmpty()) {
        EXPECT_TRUE(page.save(QDir(dir).filePath("chart-printed.png")));
    }
}

TEST(ChartRender, SvgThatParses) {
    auto grid = SystemStates();
    QBuffer buffer;
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(QSize(1280, 800));
    svg.setResolution(96);
    ChartOptions options;
    options.ChartLargeMode = true;
    QPainter painter(&svg);
    ChartPainter chart;
    EXPECT_EQ(chart.Draw(painter, grid, 101325, options, ChartTarget::Window(0)).result,
              ChartResult::Drawn);
    painter.end();
    QSvgRenderer parsed(buffer.data());
    EXPECT_TRUE(parsed.isValid());
    EXPECT_TRUE(buffer.data().contains("Dry Bulb Temperature"));
    EXPECT_TRUE(buffer.data().contains("BTU/Lb"));
}

}  // namespace
}  // namespace kaldrix::graph
