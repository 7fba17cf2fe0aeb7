// SPDX-License-Identifier: GPL-3.0-or-later
// The psychrometric chart in the grid/graph window, offscreen: the picture drawn outside the
// paint events and shown until the next drawing, the refusals, the chart following the
// settings, the small and large displays with the size button (over no label), the chart drawn
// again at every size of its area, the click on the chart, no drawing inside a drawing, and the
// chart read by pointing on the status line.

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <set>
#include <tuple>

#include "calculator/calculator_context.h"
#include "engine/altitude.h"
#include "engine/moist_air.h"
#include "graph/chart_options.h"
#include "graph/chart_readout.h"
#include "graph/grid_chart_view.h"
#include "graph/grid_window.h"
#include "graph/palette16.h"
#include "platform/testing/widget_test.h"
#include "tests/graph/commonest_colour.h"
#include "tests/graph/grid_window_fixture.h"
#include "tests/graph/recording_device.h"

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
    QString Status() { return Get<QLabel>("GraphStat")->text(); }

    // Where the chart puts a dry bulb (F) and grains in the chart area, in its pixels.
    QPoint PixelOf(double db, double grains) {
        const ChartFrame& f = *Model().DrawnChart().frame;
        return PixelAt({f.X(db), f.Y(grains)});
    }
    QPoint PixelAt(QPointF twips) {
        const ChartFrame& f = *Model().DrawnChart().frame;
        const QPointF inPicture(twips.x() * f.pixelsPerTwipX, twips.y() * f.pixelsPerTwipY);
        return (inPicture + QPointF(Get("PB2")->contentsRect().topLeft())).toPoint();
    }
    void Point(QPoint at) {
        QTest::mouseMove(Get("PB2"), at);
        QApplication::processEvents();
    }
    QPoint MarkOf(int row) {
        for (const ChartMark& mark : Model().DrawnChart().marks)
            if (mark.row == row) return PixelAt(mark.at);
        ADD_FAILURE() << "no mark of row " << row;
        return {};
    }

    // The boxes of the texts of the chart shown, in the chart area's pixels: the chart drawn
    // again on the recording device (twips) from the grid's cells, at the chart area's size and
    // target, each text as wide and high as the chart area's font makes it.
    std::vector<QRect> TextBoxes() {
        auto* view = Get<ChartView>("PB2");
        const ChartSurface surface = view->Surface(view->size());
        const double twipsPerPixel = 1440.0 / view->logicalDpiX();
        ChartCells rows;
        for (int r = 1; r < Model().Rows(); ++r) {
            ChartCells::Row row;
            for (int c = 0; c < engine::GridColumnCount; ++c) row[c] = Model().Cell(r, c);
            rows.AppendRow(row);
        }
        ChartOptions options = program.settings->Chart;
        options.ChartLargeMode = Model().ChartLarge();
        testing::RecordingDevice device(
            static_cast<int>(
                std::lround(surface.pixels.width() / surface.pixelRatio * twipsPerPixel)),
            static_cast<int>(
                std::lround(surface.pixels.height() / surface.pixelRatio * twipsPerPixel)));
        {
            QPainter painter(&device);
            ChartPainter chart;
            EXPECT_EQ(
                chart.Draw(painter, rows, Model().StatesPressure(), options, surface.target).result,
                ChartResult::Drawn);
        }
        const QFontMetricsF metrics(surface.target.font, view);
        std::vector<QRect> boxes;
        for (const auto& text : device.Texts()) {
            const QPointF at =
                text.topLeft / twipsPerPixel + QPointF(view->contentsRect().topLeft());
            boxes.push_back(
                QRectF(at, QSizeF(metrics.horizontalAdvance(text.text), metrics.height()))
                    .toAlignedRect());
        }
        return boxes;
    }
};

// A number after a name in a read-out ("DB 75.0 F" gives 75 for "DB").
double ReadOut(const QString& text, const QString& name) {
    const auto match =
        QRegularExpression("(?:^|\\s|\\()" + QRegularExpression::escape(name) + " (-?[0-9.]+)")
            .match(text);
    EXPECT_TRUE(match.hasMatch()) << name.toStdString() << " in " << text.toStdString();
    return match.captured(1).toDouble();
}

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
    EXPECT_EQ(Get<QLabel>("GraphStat")->text(),
              "Calculated 20 rows. Only states 1 to 6 are numbered; rows 7 to 20 are drawn as "
              "marks.");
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
    // Over the whole window, with the status line under it.
    QWidget* status = Get("GraphStat");
    EXPECT_EQ(area->mapTo(&window, QPoint(0, 0)), QPoint(0, 0));
    EXPECT_EQ(area->width(), window.width());
    EXPECT_TRUE(status->isVisible());
    EXPECT_EQ(status->mapTo(&window, QPoint(0, 0)).y(), area->height());
    EXPECT_EQ(area->height() + status->height(), window.height());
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

// The read-out's texts, of a state given by hand: each quantity in the chosen system with its
// places, the frost point below freezing, and the chart's pressure with its altitude item.
TEST(ChartReadoutText, NamesEveryQuantityInEitherSystem) {
    engine::MoistAirState s;
    s.Pressure = 101325;
    s.DryBulb = 75;
    s.HumRatio = 0.00932;
    s.Grains = 65.24;
    s.RelHumidity = 50.04;
    s.WetBulb = 62.52;
    s.DewPoint = 55.1;
    s.Enthalpy = 28.183;
    s.SpecVolume = 13.6763;
    EXPECT_EQ(StateReadout(s, engine::UnitSystem::InchPound),
              "DB 75.0 F  W 0.00932 lb/lb (65.2 gr/lb)  RH 50.0 %  WB 62.5 F  Dew 55.1 F  "
              "h 28.18 BTU/lb  v 13.676 ft3/lb  at 101325 Pa (sea level)");
    EXPECT_EQ(RowReadout(7, s, engine::UnitSystem::InchPound).left(15), "Row 7:  DB 75.0");
    // 75 F = 23.89 C; 65.24 gr/lb = 9.32 g/kg; 62.52 F = 16.96 C; 55.1 F = 12.83 C.
    const QString si = StateReadout(s, engine::UnitSystem::Si);
    EXPECT_TRUE(si.startsWith("DB 23.9 C  W 9.32 g/kg  RH 50.0 %  WB 17.0 C  Dew 12.8 C  h "))
        << si.toStdString();
    EXPECT_TRUE(si.endsWith(" at 101.325 kPa (sea level)")) << si.toStdString();
    // The I-P enthalpy counts from dry air at 0 F, the SI one from dry air at 0 C, 0.240 x 32 =
    // 7.68 BTU/lb above: (28.183 - 7.68) x 2.326 = 47.69 kJ/kg (2.324 for the thermochemical
    // BTU).
    EXPECT_NEAR(ReadOut(si, "h"), 47.69, 0.08) << si.toStdString();
    // 13.6763 ft3/lb x 0.0624280 = 0.8538 m3/kg.
    EXPECT_NEAR(ReadOut(si, "v"), 0.8538, 0.00015) << si.toStdString();

    s.DryBulb = 20;
    s.DewPoint = 10;
    s.Pressure = 84321.09;
    const QString cold = StateReadout(s, engine::UnitSystem::InchPound);
    EXPECT_TRUE(cold.contains("  Frost 10.0 F  ")) << cold.toStdString();
    EXPECT_TRUE(cold.endsWith(" at 84321.09 Pa")) << cold.toStdString();
}

TEST(ChartReadoutText, TheNoteOfStatesBeyondTheNumberedOnes) {
    EXPECT_EQ(NumberedStatesNote(6), "");
    EXPECT_EQ(NumberedStatesNote(7), "Only states 1 to 6 are numbered; row 7 is drawn as a mark.");
    EXPECT_EQ(NumberedStatesNote(2000),
              "Only states 1 to 6 are numbered; rows 7 to 2000 are drawn as marks.");
}

// The pixel under a place of the chart reads the state there, at the chart's pressure: at sea
// level and at 5,000 ft (84321 Pa) for 70 F and 50 gr/lb, against the ASHRAE (2017, ch. 1)
// relations over IAPWS-IF97 saturation pressures: RH 45.92 % and 38.22 %, dew point 48.25 F and
// 43.41 F, wet bulb 57.38 F and 54.20 F, h 24.60 BTU/lb, v 13.506 and 16.230 ft3/lb.
TEST_F(GridChartTest, ThePointerReadsTheStateUnderItAtTheChartsPressure) {
    struct Case {
        double pascals;
        const char* pressure;
        double rh, dew, wb, v;
    };
    const double fiveThousandFeet = engine::PressureFromInchesOfMercury(24.9);
    for (const Case& c :
         {Case{101325, "at 101325 Pa (sea level)", 45.92, 48.25, 57.38, 13.506},
          Case{fiveThousandFeet, "at 84321 Pa (5,000 ft)", 38.22, 43.41, 54.20, 16.230}}) {
        SCOPED_TRACE(c.pressure);
        program.settings.SetBarometricPressure(c.pascals);
        TypeThreeStates();
        PressChart();
        ASSERT_TRUE(Get("PB2")->isVisible());
        const ChartFrame& f = *Model().DrawnChart().frame;
        // One pixel's worth of dry bulb and grains.
        const double dbPixel = 1 / (f.sx * f.pixelsPerTwipX);
        const double grPixel = 1 / (f.sy * f.pixelsPerTwipY);
        ASSERT_LT(dbPixel, 0.5);
        ASSERT_LT(grPixel, 1.0);
        Point(PixelOf(70, 50));
        const QString text = Status();
        EXPECT_TRUE(Get("GraphStat")->isVisible());
        EXPECT_TRUE(text.endsWith(c.pressure)) << text.toStdString();
        EXPECT_FALSE(text.startsWith("Row")) << text.toStdString();
        EXPECT_NEAR(ReadOut(text, "DB"), 70, dbPixel + 0.05);
        const auto grains = QRegularExpression("\\(([0-9.]+) gr/lb\\)").match(text);
        ASSERT_TRUE(grains.hasMatch()) << text.toStdString();
        EXPECT_NEAR(grains.captured(1).toDouble(), 50, grPixel + 0.05);
        // RH changes by about 0.9 % a grain and 1.6 % a degree here; the dew point by 0.5 F a
        // grain, the wet bulb by 0.25 F a grain and 0.3 F a degree.
        EXPECT_NEAR(ReadOut(text, "RH"), c.rh, 0.9 * grPixel + 1.6 * dbPixel + 0.3);
        EXPECT_NEAR(ReadOut(text, "Dew"), c.dew, 0.5 * grPixel + 0.1);
        EXPECT_NEAR(ReadOut(text, "WB"), c.wb, 0.25 * grPixel + 0.3 * dbPixel + 0.1);
        EXPECT_NEAR(ReadOut(text, "h"), 24.60, 0.12 * grPixel + 0.25 * dbPixel + 0.05);
        EXPECT_NEAR(ReadOut(text, "v"), c.v, 0.01);
    }
}

// Pointing at a state's mark reads its row (a numbered state and a mark beyond six alike); off
// the chart box and when the pointer leaves, the status line says again what it said, here the
// note that only six states are numbered.
TEST_F(GridChartTest, PointingAtAMarkReadsItsRowAndTheNoteComesBack) {
    Type({{"60", "50"},
          {"65", "50"},
          {"70", "50"},
          {"75", "50"},
          {"80", "50"},
          {"85", "50"},
          {"90", "30"},
          {"50", "80"}});
    PressChart();
    ASSERT_TRUE(Get("PB2")->isVisible());
    // After the result of the calculation the chart started.
    const QString note =
        "Calculated 8 rows. Only states 1 to 6 are numbered; rows 7 to 8 are drawn as marks.";
    EXPECT_EQ(Status(), note);
    EXPECT_TRUE(Get("GraphStat")->isVisible());

    for (const auto& [row, db, rh] :
         {std::tuple{2, 65.0, 50.0}, std::tuple{7, 90.0, 30.0}, std::tuple{8, 50.0, 80.0}}) {
        SCOPED_TRACE(row);
        // A pixel off the mark is still the mark.
        Point(MarkOf(row) + QPoint(2, -1));
        const QString text = Status();
        EXPECT_TRUE(text.startsWith(QStringLiteral("Row %1:  DB ").arg(row))) << text.toStdString();
        // The row's own state, not the pixel's.
        EXPECT_EQ(ReadOut(text, "DB"), db);
        EXPECT_EQ(ReadOut(text, "RH"), rh);
    }
    // Above the saturation curve (110 F, 300 gr/lb), then out of the area: the note again.
    Point(PixelOf(110, 300));
    EXPECT_EQ(Status(), note);
    Point(PixelOf(70, 50));
    EXPECT_TRUE(Status().startsWith("DB ")) << Status().toStdString();
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(Get("PB2"), &leave);
    EXPECT_EQ(Status(), note);

    // Six states or fewer: the note goes with the next drawing.
    Model().CutRows(7);
    PressChart();
    EXPECT_FALSE(Status().contains("numbered")) << Status().toStdString();
    EXPECT_TRUE(fakes.messages.Texts().isEmpty());
}

// In SI the chart and its read-out follow the program's choice of units, at once.
TEST_F(GridChartTest, TheChartAndItsReadOutFollowTheUnitSystem) {
    TypeThreeStates();
    PressChart();
    QSignalSpy drawn(&Model(), &GridModel::chartPictureChanged);
    program.settings.Change([](platform::SettingValues& s) { s.Units = engine::UnitSystem::Si; });
    EXPECT_EQ(drawn.count(), 1);
    const ChartFrame& f = *Model().DrawnChart().frame;
    ASSERT_EQ(f.units, engine::UnitSystem::Si);
    // The drawing's transform stays in F and grains: 70 F and 50 gr/lb are 21.1 C and 7.14 g/kg.
    Point(PixelOf(70, 50));
    const QString text = Status();
    EXPECT_NEAR(ReadOut(text, "DB"), 21.1, 0.15) << text.toStdString();
    EXPECT_NEAR(ReadOut(text, "RH"), 45.92, 0.8) << text.toStdString();
    EXPECT_NEAR(ReadOut(text, "W"), 7.14, 0.08) << text.toStdString();
    EXPECT_TRUE(text.endsWith(" at 101.325 kPa (sea level)")) << text.toStdString();
}

// The small chart is drawn again whenever its area changes size: a larger and a smaller window,
// maximised and restored (a restored window cut the chart off at its maximised size).
TEST_F(GridChartTest, TheSmallChartIsDrawnAgainAtEverySizeOfItsArea) {
    TypeThreeStates();
    PressChart();
    QWidget* area = Get("PB2");
    const auto drawnAtItsSize = [&] {
        return Model().ChartPicture().size() / Model().ChartPicture().devicePixelRatio() ==
               area->contentsRect().size();
    };
    ASSERT_TRUE(drawnAtItsSize());
    const QSize first = area->size();
    window.resize(1400, 900);
    QApplication::processEvents();
    EXPECT_GT(area->width(), first.width());
    EXPECT_GT(area->height(), first.height());
    EXPECT_TRUE(drawnAtItsSize());
    window.showMaximized();
    QApplication::processEvents();
    EXPECT_TRUE(drawnAtItsSize());
    const QSize maximised = area->size();
    window.showNormal();
    QApplication::processEvents();
    EXPECT_NE(area->size(), maximised);
    EXPECT_TRUE(drawnAtItsSize());
    // The grid edited since: drawn again as it was drawn, without its calculation.
    Model().SetCell(1, 1, QStringLiteral("85"));
    const long long solves = program.SolveCount;
    window.resize(900, 650);
    QApplication::processEvents();
    EXPECT_TRUE(drawnAtItsSize());
    EXPECT_EQ(program.SolveCount, solves);
    EXPECT_TRUE(fakes.messages.Texts().isEmpty());
}

// The small chart has the height beside the buttons and the grid below: over half the window.
TEST_F(GridChartTest, TheSmallChartUsesTheHeightItHas) {
    window.resize(1600, 1000);
    QApplication::processEvents();
    TypeThreeStates();
    PressChart();
    EXPECT_GT(Get("PB2")->height(), window.height() / 2);
    EXPECT_TRUE(Get("Grid1")->isVisible());
}

// The size button covers no text of the chart, in either display and at window widths where its
// place in the top margin falls on a label; and no text runs past the chart area's right edge
// (the dew-point scale's heading lost its "w").
TEST_F(GridChartTest, TheSizeButtonCoversNoLabel) {
    // From 40 to 100 F: the scales' headings are drawn.
    Type({{"60", "60"}, {"70", "70"}, {"80", "80"}, {"90", "90"}});
    for (const QSize size : {QSize(1000, 700), QSize(520, 500), QSize(1280, 800)}) {
        for (const bool large : {false, true}) {
            SCOPED_TRACE(::testing::Message() << size.width() << (large ? " large" : " small"));
            window.resize(size);
            QApplication::processEvents();
            PressChart();
            if (Model().ChartLarge() != large) QTest::mouseClick(&SizeButton(), Qt::LeftButton);
            ASSERT_EQ(Model().ChartLarge(), large);
            ASSERT_TRUE(SizeButton().isVisible());
            const QRect button = SizeButton().geometry();
            const std::vector<QRect> texts = TextBoxes();
            ASSERT_GT(texts.size(), 20u);
            const QRect area = Get("PB2")->contentsRect();
            for (const QRect& text : texts)
                // A pixel for the rounding of the two fonts' widths.
                EXPECT_LE(text.right(), area.right() + 1) << text.right() << " " << text.y();
            for (const QRect& text : texts)
                EXPECT_FALSE(text.intersects(button))
                    << text.x() << "," << text.y() << " " << text.width() << "x" << text.height()
                    << " under the button at " << button.x() << "," << button.y();
            if (large) QTest::mouseClick(&SizeButton(), Qt::LeftButton);
        }
    }
}

}  // namespace
}  // namespace kaldrix::graph
