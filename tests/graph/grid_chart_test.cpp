// SPDX-License-Identifier: GPL-3.0-or-later
// The psychrometric chart in the grid/graph window, offscreen: the picture drawn outside the
// paint events and shown until the next drawing, the refusals, the chart following the
// settings, the small and large displays with the size button, the click on the chart, and no
// drawing inside a drawing.

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <set>

#include "calculator/calculator_context.h"
#include "graph/chart_options.h"
#include "graph/grid_window.h"
#include "graph/palette16.h"
#include "platform/testing/widget_test.h"
#include "tests/graph/commonest_colour.h"
#include "tests/graph/grid_window_fixture.h"

namespace kaldrix::graph {
namespace {

using testing::CommonestColour;

QRgb Palette(int index) {
    return PaletteColour(index)->rgb();
}

// The colours of an image's pixels.
std::set<QRgb> ColoursOf(const QImage& image) {
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y));
    return colours;
}

class GridChartTest : public testing::GridWindowFixture {
  protected:
    void SetUp() override {
        window.resize(1000, 700);
        GridWindowFixture::SetUp();
    }
    QPushButton& SizeButton() { return *Get<QPushButton>("PsychSize"); }

    // Rows typed as DB and RH with their CFM, not yet calculated.
    void Type(std::initializer_list<std::pair<const char*, const char*>> states) {
        Model().CreateBlankGrid();
        int r = 1;
        for (const auto& [db, rh] : states) {
            Model().PressCell(r, 1);
            Model().EditorKeyPressed(EditorKey::Enter, QString::fromLatin1(db));
            Model().EditorKeyPressed(EditorKey::Enter, QString());
            Model().EditorKeyPressed(EditorKey::Enter, QString::fromLatin1(rh));
            Model().EditorKeyPressed(EditorKey::Enter, QString());
            Model().EditorKeyPressed(EditorKey::Enter, QStringLiteral("1000"));
            ++r;
        }
        Model().CutRows(r);
    }
    void TypeThreeStates() { Type({{"75", "50"}, {"95", "40"}, {"55", "90"}}); }
    void PressChart() { QTest::mouseClick(Get<QPushButton>("PsychChart"), Qt::LeftButton); }
    // The chart area as it is on the screen.
    QImage Shown() { return Get("PB2")->grab().toImage(); }
};

TEST_F(GridChartTest, PsychChartDrawsThePictureTheWindowShows) {
    TypeThreeStates();
    QSignalSpy drawn(&Model(), &GridModel::chartPictureChanged);
    EXPECT_FALSE(Get("PB2")->isVisible());
    EXPECT_EQ(Get<QPushButton>("PsychChart")->text(), "Ps&ych Chart");
    PressChart();
    EXPECT_EQ(drawn.count(), 1);
    // The rows were calculated first (their specific volumes are there).
    for (int r = 1; r <= 3; ++r) EXPECT_FALSE(Model().Cell(r, 6).isEmpty()) << r;
    EXPECT_TRUE(Get("PB2")->isVisible());
    EXPECT_FALSE(Get("splashbox")->isVisible());
    EXPECT_FALSE(Get("Graph1")->isVisible());

    // The picture fills the chart area inside its border, on the black of background 0, with
    // the marks of states 1 to 3 in colours 10, 11 and 12 and the white text.
    QWidget* area = Get("PB2");
    const QImage& picture = Model().ChartPicture();
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size() / picture.devicePixelRatio(), area->contentsRect().size());
    EXPECT_EQ(CommonestColour(picture), Palette(0));
    const std::set<QRgb> colours = ColoursOf(picture);
    for (int c : {10, 11, 12, 15, 7}) EXPECT_TRUE(colours.count(Palette(c))) << c;
    EXPECT_FALSE(colours.count(Palette(13)));  // no state 4
    // Anti-aliased: edges blend into colours of no palette entry.
    int blended = 0;
    for (QRgb c : colours) {
        bool palette = false;
        for (int i = 0; i < PaletteSize; ++i) palette = palette || c == Palette(i);
        if (!palette) ++blended;
    }
    EXPECT_GT(blended, 10);

    // Painting shows the picture (beside the size button over it) and draws nothing.
    const QImage shown = Shown().convertToFormat(QImage::Format_RGB32);
    const QImage expected = picture.convertToFormat(QImage::Format_RGB32);
    const QRect inner = area->contentsRect();
    const QRect button = SizeButton().geometry();
    int differing = 0;
    for (int y = 0; y < inner.height(); ++y)
        for (int x = 0; x < inner.width(); ++x)
            if (!button.contains(inner.topLeft() + QPoint(x, y)) &&
                shown.pixel(inner.topLeft() + QPoint(x, y)) != expected.pixel(x, y))
                ++differing;
    EXPECT_EQ(differing, 0);
    for (int i = 0; i < 3; ++i) area->repaint();
    EXPECT_EQ(drawn.count(), 1);
}

// A generation while the chart shows: the old chart goes at once, without a message, and the
// chart of the new rows comes when their calculation ends, which the status line says.
TEST_F(GridChartTest, AGenerationClearsTheOldChartWithoutAWordAndDrawsTheNewRows) {
    TypeThreeStates();
    PressChart();
    ASSERT_FALSE(Model().ChartPicture().isNull());
    QList<bool> emptied;  // whether the picture was empty at each change
    QObject::connect(&Model(), &GridModel::chartPictureChanged,
                     [&] { emptied << Model().ChartPicture().isNull(); });
    Model().SetRange(1, RangeType::DryBulb);
    Model().SetBoxText(GridBox::Range1From, "60");
    Model().SetBoxText(GridBox::Range1To, "80");
    Model().SetBoxText(GridBox::Range1Step, "5");
    Model().SetRange(2, RangeType::RelHumidity);
    Model().SetBoxText(GridBox::Range2From, "30");
    Model().SetBoxText(GridBox::Range2To, "60");
    Model().SetBoxText(GridBox::Range2Step, "10");
    Get<QPushButton>("RangeGen")->click();
    EXPECT_TRUE(fakes.messages.Texts().isEmpty());
    EXPECT_EQ(Model().DataRowCount(), 20);
    EXPECT_EQ(emptied, (QList<bool>{true, false}));
    EXPECT_TRUE(Get("PB2")->isVisible());
    EXPECT_EQ(Get<QLabel>("GraphStat")->text(), "Calculated 20 rows.");
}

// Seven states are drawn (the seventh as a mark), at 1,000 ft too; only an empty grid is
// refused.
TEST_F(GridChartTest, AnyNumberOfStatesAtAnyPressureAndTheRefusalOfNone) {
    Type({{"60", "50"},
          {"65", "50"},
          {"70", "50"},
          {"75", "50"},
          {"80", "50"},
          {"85", "50"},
          {"90", "50"}});
    PressChart();
    EXPECT_TRUE(fakes.messages.Texts().isEmpty());
    EXPECT_TRUE(Get("PB2")->isVisible());
    program.settings.SetBarometricPressure(97732);
    PressChart();
    EXPECT_TRUE(fakes.messages.Texts().isEmpty());
    EXPECT_TRUE(Get("PB2")->isVisible());
    EXPECT_TRUE(SizeButton().isVisible());
    EXPECT_FALSE(Get("Graph1")->isVisible());

    // No data row.
    Model().CreateBlankGrid();
    PressChart();
    EXPECT_EQ(fakes.messages.Texts(), QStringList{NoDataMessage});
    EXPECT_FALSE(Get("PB2")->isVisible());
}

TEST_F(GridChartTest, TheChartFollowsTheChartSettings) {
    TypeThreeStates();
    PressChart();
    QSignalSpy drawn(&Model(), &GridModel::chartPictureChanged);
    ASSERT_EQ(CommonestColour(Model().ChartPicture()), Palette(0));

    // A colour scheme (the preferences' swatch 15): drawn again at once, on white.
    program.settings.Change(
        [](platform::SettingValues& s) { ApplyColourScheme(*SchemeOfSwatch(15), s.Chart); });
    EXPECT_EQ(drawn.count(), 1);
    EXPECT_EQ(CommonestColour(Model().ChartPicture()), Palette(15));
    EXPECT_EQ(CommonestColour(Shown()), Palette(15));
    // Long lines reach the chart's bottom; ticks do not.
    program.settings.Change([](platform::SettingValues& s) { s.Chart.ChartTicks = false; });
    EXPECT_EQ(drawn.count(), 2);

    // Settings the chart does not draw: nothing drawn.
    program.settings.Change([](platform::SettingValues& s) { s.ClipboardAppend = true; });
    EXPECT_EQ(drawn.count(), 2);
    // Another pressure: the grid's rows are solved again there, and the chart drawn of them.
    program.settings.SetBarometricPressure(97732);
    EXPECT_EQ(drawn.count(), 3);
    EXPECT_EQ(Model().PressureCaption(), "Barometric pressure 97732 Pa (1,000 ft)");
    program.settings.SetBarometricPressure(101325);
    EXPECT_EQ(drawn.count(), 4);

    // A grid edited since the drawing waits for the next drawing (which calculates it).
    Model().SetCell(2, 1, QStringLiteral("90"));
    program.settings.Change([](platform::SettingValues& s) { s.Chart.ChartShowRh = false; });
    EXPECT_EQ(drawn.count(), 4);
    EXPECT_TRUE(fakes.messages.Texts().isEmpty());
}

TEST_F(GridChartTest, SizeButtonSwitchesBetweenTheSmallAndTheLargeDisplay) {
    TypeThreeStates();
    PressChart();
    QWidget* area = Get("PB2");
    QWidget* display = Get("displayArea");
    ASSERT_TRUE(SizeButton().isVisible());
    EXPECT_EQ(SizeButton().text(), "Fu&ll Screen");
    EXPECT_EQ(area->size(), display->size());
    const QSize small = Model().ChartPicture().size();
    // In the chart's top margin, where the chart area's width falls in its window.
    EXPECT_EQ(SizeButton().y(), 0);
    EXPECT_EQ(SizeButton().x(), display->width() - qRound(2952 * area->logicalDpiX() / 1440.0));

    QTest::mouseClick(&SizeButton(), Qt::LeftButton);
    EXPECT_TRUE(Model().ChartLarge());
    EXPECT_TRUE(program.settings->Chart.ChartLargeMode);
    EXPECT_EQ(area->geometry(), window.rect());
    EXPECT_TRUE(area->isVisible());
    for (const char* name : {"Grid1", "CalcGrid", "PsychChart", "ProcessDelta", "Frame1", "Frame2",
                             "titlehere", "mygridbox"})
        EXPECT_FALSE(Get(name)->isVisible()) << name;
    EXPECT_FALSE(window.findChild<QAbstractScrollArea*>()->isVisible());
    EXPECT_EQ(SizeButton().text(), "&1/4 Screen");
    EXPECT_EQ(SizeButton().x(), window.width() / 2);
    EXPECT_EQ(Model().ChartPicture().size() / Model().ChartPicture().devicePixelRatio(),
              area->contentsRect().size());
    EXPECT_NE(Model().ChartPicture().size(), small);

    QTest::mouseClick(&SizeButton(), Qt::LeftButton);
    EXPECT_FALSE(Model().ChartLarge());
    EXPECT_FALSE(program.settings->Chart.ChartLargeMode);
    EXPECT_EQ(SizeButton().text(), "Fu&ll Screen");
    for (const char* name : {"Grid1", "CalcGrid", "PsychChart", "Frame1", "titlehere"})
        EXPECT_TRUE(Get(name)->isVisible()) << name;
    EXPECT_EQ(area->parentWidget(), display);
    EXPECT_EQ(Model().ChartPicture().size(), small);

    // A resize of the window while the chart fills it returns the chart to the small display.
    QTest::mouseClick(&SizeButton(), Qt::LeftButton);
    ASSERT_TRUE(Model().ChartLarge());
    window.resize(1100, 760);
    QApplication::processEvents();
    EXPECT_FALSE(Model().ChartLarge());
    EXPECT_EQ(SizeButton().text(), "Fu&ll Screen");
    EXPECT_TRUE(Get("Grid1")->isVisible());
    EXPECT_EQ(area->size(), display->size());
    // The small chart was drawn again at its new size.
    EXPECT_EQ(Model().ChartPicture().size() / Model().ChartPicture().devicePixelRatio(),
              area->contentsRect().size());
    EXPECT_TRUE(fakes.messages.Texts().isEmpty());
}

TEST_F(GridChartTest, ClickOnTheChartRedrawsItWithTheCurrentSettings) {
    TypeThreeStates();
    PressChart();
    QSignalSpy drawn(&Model(), &GridModel::chartPictureChanged);
    // A flow edited (the grid changed since the drawing): a new scheme waits for the click.
    Model().SetCell(1, 5, QStringLiteral("2000"));
    program.settings.Change(
        [](platform::SettingValues& s) { ApplyColourScheme(*SchemeOfSwatch(15), s.Chart); });
    EXPECT_EQ(drawn.count(), 0);
    EXPECT_EQ(CommonestColour(Model().ChartPicture()), Palette(0));
    QTest::mouseClick(Get("PB2"), Qt::LeftButton, {}, QPoint(200, 100));
    EXPECT_EQ(drawn.count(), 1);
    EXPECT_EQ(CommonestColour(Model().ChartPicture()), Palette(15));
    EXPECT_TRUE(SizeButton().isVisible());
    EXPECT_TRUE(Get("PsychChart")->isVisible());
    EXPECT_TRUE(fakes.messages.Texts().isEmpty());
}

// The chart's tables, built at its first drawing in this process, are no solves of the
// windows' states: the solve count stays as the grid left it.
TEST_F(GridChartTest, TheChartsTablesAreNoSolvesOfTheStates) {
    TypeThreeStates();
    Model().CalculateGrid();
    const long long before = program.SolveCount;
    EXPECT_EQ(before, 3);
    PressChart();
    ASSERT_TRUE(Get("PB2")->isVisible());
    EXPECT_EQ(program.SolveCount, before);
}

TEST_F(GridChartTest, NoDrawingInsideADrawing) {
    // A peer that asks for the chart whenever the settings change: the grid's calculation,
    // which the chart starts for the uncalculated rows, changes them (units, report style).
    TypeThreeStates();
    int asked = 0;
    QObject peer;
    QObject::connect(&program.settings, &platform::Settings::changed, &peer, [&] {
        ++asked;
        EXPECT_TRUE(Model().ChartDrawing());
        Model().PsychChart();
    });
    QSignalSpy drawn(&Model(), &GridModel::chartPictureChanged);
    PressChart();
    EXPECT_GE(asked, 1);
    EXPECT_EQ(drawn.count(), 1);
    EXPECT_FALSE(Model().ChartDrawing());
    EXPECT_TRUE(Get("PB2")->isVisible());
}

}  // namespace
}  // namespace kaldrix::graph
