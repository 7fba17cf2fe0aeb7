// SPDX-License-Identifier: GPL-3.0-or-later
// The worked examples run on the program's windows put together as on the desktop, headless,
// with a message service that answers at once: what each leaves behind.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <cmath>
#include <functional>

#include "app/desktop.h"
#include "calculator/calculator_child.h"
#include "examples/example_runner.h"
#include "examples/example_scripts.h"
#include "examples/graph_examples.h"
#include "frame/frame_window.h"
#include "graph/grid_child.h"
#include "platform/system_information.h"
#include "platform/testing/widget_test.h"

namespace kaldrix::examples {
namespace {

// Answers every box at once, as the fake does, and lets a test act when a given box shows.
class ActingMessages final : public platform::MessageService {
  public:
    explicit ActingMessages(platform::testing::FakeMessageService& record) : record_(record) {}
    void Information(const QString& text) override {
        record_.Information(text);
        if (onMessage) onMessage(text);
    }
    platform::Answer YesNoCancel(const QString& text) override { return record_.YesNoCancel(text); }
    void Error(const QString& text) override { record_.Error(text); }
    void Exclamation(const QString& text) override { record_.Exclamation(text); }
    std::function<void(const QString&)> onMessage;

  private:
    platform::testing::FakeMessageService& record_;
};

class ExamplesTest : public platform::testing::WidgetTest {
  protected:
    ExamplesTest() {
        fakes.services.messages = &messages;
        desktop.Frame().FrameStartup();
        desktop.Frame().show();
        desktop.Frame().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&desktop.Frame()));
        desktop.Examples().SetPause([this](int seconds) { pauses.push_back(seconds); });
    }
    ~ExamplesTest() override {
        // The preferences window stands outside the frame.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w != &desktop.Frame() && w->isVisible()) w->close();
        }
    }

    // Runs the item of the Examples menu, then what it queued; it is to run to its last step
    // unless the test says otherwise.
    void RunItem(const char* item, bool toTheEnd = true) {
        QAction* action = desktop.Frame().MenuItem(QString::fromLatin1(item));
        ASSERT_NE(action, nullptr);
        ASSERT_TRUE(action->isEnabled()) << item;
        action->trigger();
        EXPECT_EQ(desktop.Examples().LastEndedEarly(), !toTheEnd) << item;
        QCoreApplication::processEvents();
        DeletePending();
    }

    QList<QMdiSubWindow*> Children() const {
        return desktop.Frame().ChildArea()->subWindowList(QMdiArea::CreationOrder);
    }
    QStringList Captions() const {
        QStringList captions;
        for (QMdiSubWindow* sub : Children()) captions << sub->widget()->windowTitle();
        return captions;
    }
    calculator::CalculatorChild* CalculatorAt(int i) const {
        return dynamic_cast<calculator::CalculatorChild*>(Children().value(i)->widget());
    }
    // State n of the example's (first) calculator as its window holds it.
    const engine::StateRow& Row(int n) const { return CalculatorAt(0)->Model().Row(n); }

    ActingMessages messages{fakes.messages};
    app::Desktop desktop{program};
    std::vector<int> pauses;
};

graph::GridChild* GraphAt(const QList<QMdiSubWindow*>& children, int i) {
    return dynamic_cast<graph::GridChild*>(children.value(i)->widget());
}

// ---- Mixed RA and OA, SA target ----

TEST_F(ExamplesTest, MixedAirMixesStatesOneAndTwoIntoThreeAndChartsThem) {
    RunItem("mnuEnthalex1");
    EXPECT_EQ(Captions(), (QStringList{" Calculator Mixing Example: 1 ", " Grid & Graph : 1 "}));
    EXPECT_EQ(fakes.messages.Texts(),
              (QStringList{
                  "OK, here's some sample data: an OA spec, a RA spec, and a SA spec. ",
                  "   Here are the 'Processes' entries to do the adiabatic mix.' ",
                  "States 1 & 2 have been mixed, and the result placed in state 3.",
                  "Now lets see the graph full screen.",
                  " Note that the green and the cyan are the initial return and outdoor air "
                  "states (1 and 2).  The red is the adiabatic mix process result (3).\r\n\r\n"
                  "  The final process represented is from red (mixed air) to magenta (supply air "
                  "target, 4) .",
              }));
    calculator::CalculatorModel& calc = CalculatorAt(0)->Model();
    // 8000 CFM at 75 F, 60 % and 2000 CFM at 85 F, 80 % of standard air mix by mass:
    // W = (8000 x 0.011116 + 2000 x 0.020872) / 10000 = 0.013067, h 32.80 BTU/lb, so 77.0 F.
    EXPECT_NEAR(calc.FieldValue(3, calculator::Field::Db), 77.0, 0.15);
    EXPECT_NEAR(Row(3).HumRatio, 0.013067, 0.0001);
    EXPECT_EQ(calc.FieldText(3, calculator::Field::Cfm), QStringLiteral("10000"));
    EXPECT_TRUE(CalculatorAt(0)->Model().Calculated(4));
    EXPECT_FALSE(calc.ProcessesShown());  // pressed twice
    // The grid holds the four states, its chart drawn and back in the small display.
    graph::GridModel& grid = GraphAt(Children(), 1)->Model();
    EXPECT_EQ(grid.DataRowCount(), 4);
    EXPECT_EQ(grid.Cell(3, 1), calc.FieldText(3, calculator::Field::Db));
    EXPECT_FALSE(grid.ChartPicture().isNull());
    EXPECT_FALSE(grid.ChartLarge());
    // The colours the message names are the chart's: states 1 to 4 in green, cyan, red and
    // magenta.
    const QImage chart = grid.ChartPicture().convertToFormat(QImage::Format_RGB32);
    for (const QRgb colour :
         {qRgb(0, 255, 0), qRgb(0, 255, 255), qRgb(255, 0, 0), qRgb(255, 0, 255)}) {
        bool found = false;
        for (int y = 0; y < chart.height() && !found; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(chart.constScanLine(y));
            for (int x = 0; x < chart.width() && !found; ++x)
                found = qRgb(qRed(line[x]), qGreen(line[x]), qBlue(line[x])) == colour;
        }
        EXPECT_TRUE(found) << std::hex << colour;
    }
    EXPECT_TRUE(program.settings->Chart.ChartProcessLines);
    // Tiled one above the other.
    EXPECT_EQ(Children()[0]->geometry().left(), Children()[1]->geometry().left());
    EXPECT_LT(Children()[0]->geometry().bottom(), Children()[1]->geometry().top());
    EXPECT_EQ(CalculatorAt(0)->Model().LastUsedState(), 4);
    EXPECT_FALSE(desktop.Examples().ExampleRunning());
}

// ---- System load ( non-saturated ADP ) ----

TEST_F(ExamplesTest, NonSaturatedAdpLeavesTheCoilPointOffTheSaturationLine) {
    RunItem("mnusysnoadp");
    EXPECT_EQ(Captions(), (QStringList{" Calculator O/A load Example : 1 ", " Grid & Graph : 1 "}));
    ASSERT_EQ(fakes.messages.Texts().size(), 2);
    EXPECT_TRUE(fakes.messages.Texts()[0].startsWith(
        QStringLiteral("    Here's a common problem situation - lots of outdoor air")));
    calculator::CalculatorModel& calc = CalculatorAt(0)->Model();
    EXPECT_EQ(calc.Name(5), QStringLiteral("Apparatus Dew Point"));
    // 3000 CFM of 95 F, 70 % outdoor air: the coil's line never meets saturation.
    EXPECT_LT(calc.FieldValue(5, calculator::Field::Rh), 100);
    EXPECT_GT(calc.FieldValue(5, calculator::Field::Rh), 0);
    graph::GridModel& grid = GraphAt(Children(), 1)->Model();
    EXPECT_EQ(grid.DataRowCount(), 5);
    EXPECT_TRUE(grid.ChartLarge());
    EXPECT_FALSE(program.settings->Chart.ChartShowText);
    EXPECT_FALSE(desktop.Examples().ExampleRunning());
}

// ---- Simple Psych Chart, Process Lines ----

TEST_F(ExamplesTest, SimplePsychChartChartsFourStatesWithoutAMessage) {
    program.settings.Change([](platform::SettingValues& s) { s.Chart.ChartLargeMode = true; });
    RunItem("mnupc1");
    EXPECT_EQ(Captions(), QStringList{" Grid & Graph example : 1 "});
    EXPECT_EQ(fakes.messages.Texts(), QStringList{});
    graph::GridModel& grid = GraphAt(Children(), 0)->Model();
    ASSERT_EQ(grid.DataRowCount(), 4);
    for (int row = 1; row <= 4; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(grid.Cell(row, 1).toDouble(), 50 + 10 * row);
        EXPECT_EQ(grid.Cell(row, 3).toDouble(), 50 + 10 * row);
        EXPECT_EQ(grid.Cell(row, 5).toDouble(), 1000);
    }
    EXPECT_TRUE(grid.Shown(graph::GridDisplay::Chart));
    EXPECT_FALSE(grid.Shown(graph::GridDisplay::LineGraph));
    EXPECT_FALSE(grid.ChartPicture().isNull());
    EXPECT_FALSE(program.settings->Chart.ChartLargeMode);
}

TEST_F(ExamplesTest, ProcessLinesPressesTheSizeButtonOnceAfterTheExample) {
    int sizePresses = 0;
    bool largeAtTheEnd = true;
    QAction* item = desktop.Frame().MenuItem(QStringLiteral("mnuex7"));
    QObject::connect(item, &QAction::triggered, [&] {
        // Runs after the example's own handler: the queued press has not come yet.
        graph::GridChild* grid = GraphAt(Children(), 0);
        largeAtTheEnd = grid->Model().ChartLarge();
        auto* size = grid->Widget().findChild<QPushButton*>(QStringLiteral("PsychSize"));
        QObject::connect(size, &QPushButton::clicked, [&sizePresses] { ++sizePresses; });
    });
    RunItem("mnuex7");
    EXPECT_FALSE(largeAtTheEnd);
    EXPECT_EQ(sizePresses, 1);
    graph::GridModel& grid = GraphAt(Children(), 0)->Model();
    EXPECT_TRUE(grid.ChartLarge());
    ASSERT_EQ(grid.DataRowCount(), 6);
    const double rows[6][3] = {{100, 60, 1500}, {65, 30, 1500}, {80, 70, 1500},
                               {95, 30, 1500},  {60, 60, 1500}, {100, 60, 1500}};
    for (int row = 1; row <= 6; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(grid.Cell(row, 1).toDouble(), rows[row - 1][0]);
        EXPECT_EQ(grid.Cell(row, 4).toDouble(), rows[row - 1][1]);
        EXPECT_EQ(grid.Cell(row, 5).toDouble(), rows[row - 1][2]);
    }
    EXPECT_TRUE(program.settings->Chart.ChartProcessLines);
    EXPECT_TRUE(program.settings->Chart.ChartTicks);
    EXPECT_TRUE(fakes.messages.Texts().isEmpty());
}

TEST_F(ExamplesTest, EveryItemOfTheExamplesMenuIsEnabled) {
    const char* const items[] = {"mnuEnthalex1", "mnuexample3", "mnucomplex",  "load1",
                                 "sysmult",      "mnusysnoadp", "mnugraphex1", "mnugraphex2",
                                 "mnugraphex3",  "mnugraphex4", "mnugraphex5", "mnupc1",
                                 "mnuex7",       "mnualtitude", "mnutester"};
    for (const char* item : items) {
        QAction* action = desktop.Frame().MenuItem(QString::fromLatin1(item));
        ASSERT_NE(action, nullptr) << item;
        EXPECT_TRUE(action->isEnabled()) << item;
    }
}

// ---- System load ( single ) ----

// The coil summary "Total tons 12.1\tGSHR      0.77\t..." read by its labels.
double SummaryFigure(const QString& summary, const QString& label) {
    const QRegularExpression re(QRegularExpression::escape(label) +
                                QStringLiteral("\\s*(-?[0-9.]+)"));
    const QRegularExpressionMatch m = re.match(summary);
    EXPECT_TRUE(m.hasMatch()) << label.toStdString() << " in " << summary.toStdString();
    return m.captured(1).toDouble();
}

TEST_F(ExamplesTest, SystemLoadSingleDesignsTheSystemInItsOwnWindow) {
    RunItem("load1");
    EXPECT_EQ(Captions(), QStringList{" Calculator O/A load Example : 1 "});
    const QStringList texts = fakes.messages.Texts();
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].startsWith(QStringLiteral("   The entries in the System Load section")));
    EXPECT_TRUE(texts[0].contains(QStringLiteral("needed.\r\n\r\n When it's done")));
    EXPECT_TRUE(texts[0].endsWith(QStringLiteral("lower your coil split a few degrees.' ")));
    EXPECT_FALSE(desktop.Examples().ExampleRunning());
    EXPECT_EQ(program.settings.LocalCfmMode(), 0);

    calculator::CalculatorModel& calc = CalculatorAt(0)->Model();
    EXPECT_TRUE(calc.ProcessesShown());
    EXPECT_EQ(calc.OptionsCaption(), QStringLiteral("Processes off"));
    EXPECT_EQ(calc.Name(1), QStringLiteral("Room air"));
    EXPECT_EQ(calc.Name(4), QStringLiteral("Supply Air"));
    EXPECT_EQ(calc.Name(5), QStringLiteral("Apparatus Dew Point"));

    // A hand check of the design (ASHRAE Fundamentals, ch. 1: Hyland-Wexler saturation, ideal-gas
    // humidity ratio and enthalpy, standard air 13.34 ft3/lb):
    //   supply flow   90000 / (1.1 x 18) = 4545 CFM, supply at 75 - 18 = 57 F;
    //   room 75 F, 50 %: W 0.009236, h 28.11 BTU/lb; outdoor 95/75 F: W 0.014065, h 38.32;
    //   mixed (3545 + 1000 CFM): W 0.010298, h 30.35; supply W 0.009236 - 10000 / (20443 lb/h x
    //   1061) = 0.008775, h 23.21; total 20443 x (30.35 - 23.21) / 12000 = 12.16 tons; water
    //   20443 x (0.010298 - 0.008775) = 31.1 lb/h, latent 31.1 x 1061 / 12000 = 2.75 tons.
    const QString summary = calc.Processes().panels.systemResults;
    const double total = SummaryFigure(summary, QStringLiteral("Total tons "));
    const double sensible = SummaryFigure(summary, QStringLiteral("Sens. tons  "));
    const double latent = SummaryFigure(summary, QStringLiteral("Latent tons "));
    EXPECT_NEAR(total, 12.16, 0.03 * 12.16);
    EXPECT_NEAR(latent, 2.75, 0.05 * 2.75);
    EXPECT_NEAR(sensible + latent, total, 0.011);
    EXPECT_NEAR(SummaryFigure(summary, QStringLiteral("GSHR      ")), 9.41 / 12.16, 0.02);
    // The room's own ratio, 90000 / (90000 + 10000).
    EXPECT_DOUBLE_EQ(SummaryFigure(summary, QStringLiteral("RSHR        ")), 0.9);
    EXPECT_NEAR(SummaryFigure(summary, QStringLiteral("CFM / Ton   ")), 4545 / 12.16, 12);
    // 1000 / 4545 = 22.0 %, cut to a whole number.
    EXPECT_DOUBLE_EQ(SummaryFigure(summary, QStringLiteral("% O.A.       ")), 22);
    EXPECT_DOUBLE_EQ(Row(4).Cfm, 4545);
    EXPECT_DOUBLE_EQ(Row(4).DryBulb, 57);
    // The apparatus dew point lies below the supply air, the bypass factor between 0 and 1.
    const double adp = SummaryFigure(summary, QStringLiteral("ADP        "));
    EXPECT_LT(adp, 57);
    EXPECT_GT(adp, 40);
}

TEST_F(ExamplesTest, AnExampleTheGuardRefusesOpensNothingAndEndsRunning) {
    fakes.systemInfo.freeGdi = 19;
    RunItem("load1", false);
    EXPECT_TRUE(Children().isEmpty());
    EXPECT_FALSE(desktop.Examples().ExampleRunning());
    EXPECT_EQ(fakes.messages.Texts(),
              QStringList{"freeGDI is less than 20 %, can not load .  Not enough memory."});
}

// ---- System load ( multiple ) ----

TEST_F(ExamplesTest, SystemLoadMultipleNumbersItsWindowsOneAndTwoAndLaterOnesFromThree) {
    for (int i = 0; i < 3; ++i) desktop.Frame().MenuItem(QStringLiteral("mnupsychro"))->trigger();
    RunItem("sysmult");
    EXPECT_EQ(fakes.messages.Texts().size(), 1);
    desktop.Frame().MenuItem(QStringLiteral("mnupsychro"))->trigger();
    EXPECT_EQ(Captions(), (QStringList{
                              " Calculator : 1 ",
                              " Calculator : 2 ",
                              " Calculator : 3 ",
                              " Calculator O/A load Example : 1 ",
                              " Calculator O/A load Example : 2 ",
                              " Calculator : 3 ",
                          }));
    EXPECT_FALSE(desktop.Examples().ExampleRunning());
    // The second system: 75000 / (1.1 x 20) = 3409 CFM of supply air at 72 - 20 = 52 F.
    calculator::CalculatorModel& second = CalculatorAt(4)->Model();
    EXPECT_EQ(second.Name(4), QStringLiteral("Supply Air"));
    EXPECT_EQ(second.FieldText(4, calculator::Field::Cfm), QStringLiteral("3409"));
    EXPECT_EQ(second.FieldText(4, calculator::Field::Db), QStringLiteral("52"));
    // Side by side, the second window's contents scrolled 14 steps to the right.
    const QRect first = Children()[3]->geometry();
    const QRect other = Children()[4]->geometry();
    EXPECT_EQ(first.top(), other.top());
    EXPECT_NE(first.left(), other.left());
    auto* scroll = CalculatorAt(4)->Widget().findChild<QScrollBar*>(QStringLiteral("HScroll1"));
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->value(), std::min(14 * scroll->singleStep(), scroll->maximum()));
    EXPECT_GT(scroll->value(), 0);
}

// ---- 5 OA conditions, vs 1 SA: the calculator's part ----

TEST_F(ExamplesTest, FiveOutdoorConditionsAreAllCalculatedByTheEnterAndTabKeys) {
    desktop.Examples().Run(FiveOutdoorConditionsCalculated());
    EXPECT_FALSE(desktop.Examples().LastEndedEarly());
    EXPECT_EQ(Captions(), QStringList{" Calculator O/A load Example : 1 "});
    EXPECT_EQ(fakes.messages.Texts(),
              QStringList{"OK, here are some sample days.  Note the different inputs used .  Now "
                          "hit enter to see them calculated !"});
    calculator::CalculatorModel& calc = CalculatorAt(0)->Model();
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        EXPECT_TRUE(CalculatorAt(0)->Model().Calculated(n));
        for (auto f : {calculator::Field::Db, calculator::Field::Wb, calculator::Field::Rh,
                       calculator::Field::Dew})
            EXPECT_FALSE(calc.FieldText(n, f).isEmpty());
        EXPECT_FALSE(calc.Report(n).isEmpty());
        EXPECT_EQ(calc.FieldText(n, calculator::Field::Cfm), QStringLiteral("1000"));
    }
    // Hyland-Wexler saturation pressures, ideal mixing: 90 F at 80 % has its dew point at 83.0 F;
    // 55 F with a dew point of 54 F is at 96.4 %; 50 % with a dew point of 65 F is 85.8 F.
    EXPECT_NEAR(calc.FieldValue(2, calculator::Field::Dew), 83.0, 0.15);
    EXPECT_NEAR(calc.FieldValue(6, calculator::Field::Rh), 96.4, 0.15);
    EXPECT_NEAR(calc.FieldValue(3, calculator::Field::Db), 85.8, 0.15);
    EXPECT_FALSE(desktop.Examples().ExampleRunning());
    EXPECT_EQ(QApplication::focusWidget(),
              CalculatorAt(0)->Widget().findChild<QWidget*>(QStringLiteral("psychname1")));
}

// ---- Effects of altitude ----

TEST_F(ExamplesTest, EffectsOfAltitudeSolvesEachStateAtItsOwnPressureAndLeavesItChanged) {
    program.settings.SetLocalCfmMode(1);  // this example keeps the CFM mode
    RunItem("mnualtitude");
    EXPECT_EQ(Captions(), QStringList{" Calculator Altitude Example : 1 "});
    EXPECT_EQ(fakes.messages.Texts(),
              QStringList{"Please don't ask what this one proves !  Hey, we all need to "
                          "de-pressurize once in a while !\r\n\r\n  You will have to reset the "
                          "altitude under options - preferences before continuing."});
    EXPECT_EQ(program.settings.BarometricPressure(), 101325.01);
    EXPECT_EQ(program.settings.LocalCfmMode(), 1);
    EXPECT_FALSE(desktop.Examples().ExampleRunning());
    // 70 F, 50 %: W = 0.621945 pw / (p - pw), pw = 0.5 x 2505.2 Pa (Hyland-Wexler), ideal gas;
    // the real-gas enhancement adds a few tenths of a per cent.
    const struct {
        const char* name;
        double humRatio;
    } expected[] = {
        {"-1,000 feet     (105046 Pascals)", 0.007504},
        {"-500 feet     (103184 Pascals)", 0.007641},
        {"sea level     (101325 Pascals)", 0.007783},
        {"2,000 feet     (94210 Pascals)", 0.008379},
        {"10,000 feet     (69692 Pascals)", 0.011381},
        {"60,000 feet     (7246 Pascals)", 0.12995},
    };
    calculator::CalculatorModel& calc = CalculatorAt(0)->Model();
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(calc.Name(n), QString::fromLatin1(expected[n - 1].name));
        EXPECT_EQ(calc.FieldText(n, calculator::Field::Db), QStringLiteral("70"));
        EXPECT_NEAR(Row(n).HumRatio, expected[n - 1].humRatio, 0.01 * expected[n - 1].humRatio);
        EXPECT_FALSE(calc.Report(n).isEmpty());
        // Calc focused the name on the way; the names it left show their start.
        auto* name =
            CalculatorAt(0)->Widget().findChild<QLineEdit*>(QStringLiteral("psychname%1").arg(n));
        ASSERT_NE(name, nullptr);
        if (!name->hasFocus()) {
            EXPECT_EQ(name->cursorPosition(), 0);
        }
    }
    EXPECT_EQ(QApplication::focusWidget(),
              CalculatorAt(0)->Widget().findChild<QWidget*>(QStringLiteral("psychname6")));
}

// ---- 5 OA conditions, vs 1 SA ----

TEST_F(ExamplesTest, FiveOutdoorConditionsGoesOnToTheGraphTheChartAndTheDeltas) {
    // The user closes the modal deltas window when it shows.
    QStringList modals;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&modals] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            modals << modal->objectName();
            modal->close();
        }
    });
    closer.start(0);
    RunItem("mnuexample3");
    closer.stop();
    EXPECT_EQ(modals, QStringList{"frmdelta"});
    EXPECT_EQ(Captions(), (QStringList{" Calculator O/A load Example : 1 ", " Grid & Graph : 1 "}));
    const QString hitEnter = QStringLiteral(
        " Hit enter when ready to continue.  ( You can drag this message box out of the way to "
        "look at the graph ).");
    const QStringList texts = fakes.messages.Texts();
    ASSERT_EQ(texts.size(), 8) << texts.join(QStringLiteral("|")).toStdString();
    EXPECT_EQ(texts[1], QStringLiteral("Now let's look at the same data in Graph / Grid mode."));
    EXPECT_EQ(texts[3], hitEnter);
    EXPECT_EQ(texts[5], hitEnter);
    EXPECT_TRUE(texts[7].endsWith(
        QStringLiteral("LaserJet !\r\n\r\n      I won't do it automatically here, because you "
                       "might not want to print it.")));
    graph::GridModel& grid = GraphAt(Children(), 1)->Model();
    EXPECT_EQ(grid.DataRowCount(), 6);
    // The graph with its mean lines, small again; then the chart.
    EXPECT_EQ(
        graph::StatisticsItems()[static_cast<std::size_t>(grid.LineGraph().StatisticsIndex())].text,
        QStringLiteral("Mean"));
    EXPECT_EQ(grid.LineGraph().Data().points, 6);
    EXPECT_FALSE(grid.LineGraph().Large());
    EXPECT_TRUE(grid.Shown(graph::GridDisplay::Chart));
    EXPECT_EQ(program.settings->DeltaMode, platform::DeltaOrder::ConstantTo);
    EXPECT_FALSE(desktop.Examples().ExampleRunning());
}

// ---- Complex Process ( local CFM ) ----

TEST_F(ExamplesTest, ComplexProcessRunsTwelveStatesInLocalCfmAndPastesItsReports) {
    RunItem("mnucomplex");
    EXPECT_EQ(pauses, (std::vector<int>{2, 4}));
    EXPECT_EQ(program.settings.LocalCfmMode(), 1);
    EXPECT_TRUE(program.settings->ClipboardAppend);
    EXPECT_TRUE(program.settings->Chart.ChartProcessLines);
    EXPECT_TRUE(program.settings->Chart.ChartTicks);
    EXPECT_FALSE(program.settings->Chart.ChartShowText);
    EXPECT_FALSE(desktop.Examples().ExampleRunning());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The calculator was closed by the example; the two charts and the notepad stay.
    QStringList captions = Captions();
    ASSERT_EQ(captions.size(), 3) << captions.join(QStringLiteral("|")).toStdString();
    EXPECT_EQ(captions[0], QStringLiteral(" Grid & Graph : 1 "));
    EXPECT_EQ(captions[1], QStringLiteral(" Grid & Graph : 2 "));
    EXPECT_EQ(fakes.messages.Texts().size(), 12);
    // The second chart's states: 1 the five streams mixed, 2 the outdoor air, 3 their mix,
    // 4 brought to 70 F dry bulb, 5 heated by 5 kW, 6 brought to 70 F wet bulb.
    graph::GridModel& second = GraphAt(Children(), 1)->Model();
    ASSERT_EQ(second.DataRowCount(), 6);
    EXPECT_DOUBLE_EQ(second.Cell(4, 1).toDouble(), 70);
    // 5 kW (17061 BTU/h) into 5076 CFM of 70 F air at about 13.53 ft3/lb (375 lb/min, cp 0.244
    // BTU/(lb F) with W 0.0095): 17061 / (60 x 375 x 0.244) = 3.1 F warmer.
    EXPECT_NEAR(second.Cell(5, 1).toDouble(), 73.1, 0.2);
    EXPECT_DOUBLE_EQ(second.Cell(6, 2).toDouble(), 70);
    EXPECT_EQ(second.Cell(2, 5).toDouble(), 1250);
    // The notepad holds the heading and the reports collected on the clipboard.
    auto* notepad = Children()[2]->widget()->findChild<QPlainTextEdit*>();
    ASSERT_NE(notepad, nullptr);
    const QString text = notepad->toPlainText();
    EXPECT_TRUE(
        text.startsWith(QStringLiteral("\n  Oops, I forgot to mention - Here are just a few "
                                       "of the reports")));
    EXPECT_TRUE(
        text.contains(QStringLiteral("  This is the built in text editor.\n\n        See "
                                     "ya !")));
    EXPECT_TRUE(text.contains(QStringLiteral("Return Air One")));
    EXPECT_EQ(fakes.clipboard.text.left(ComplexProcessReportHeading().size()),
              ComplexProcessReportHeading());
    EXPECT_EQ(notepad->textCursor().position(), 0);  // PgUp to the top
}

// ---- The graph examples ----

struct GraphCase {
    const char* item;
    const char* caption;
    int rows;  // the ranges' values multiplied (and the CFM values)
    const char* content;
    graph::GraphBackground background;
    bool largeAfter;
};

// A case is named by its menu item, in the test's name and where it fails.
void PrintTo(const GraphCase& c, std::ostream* out) {
    *out << c.item;
}

class GraphExamplesTest : public ExamplesTest, public ::testing::WithParamInterface<GraphCase> {};

TEST_P(GraphExamplesTest, GeneratesItsRangesAndGraphsThem) {
    const GraphCase& c = GetParam();
    RunItem(c.item);
    EXPECT_EQ(Captions(), QStringList{QString::fromLatin1(c.caption)});
    graph::GridModel& grid = GraphAt(Children(), 0)->Model();
    EXPECT_EQ(grid.DataRowCount(), c.rows);
    EXPECT_EQ(graph::ContentItems()[static_cast<std::size_t>(grid.LineGraph().ContentIndex())].text,
              QString::fromLatin1(c.content));
    EXPECT_EQ(grid.LineGraph().Background(), c.background);
    EXPECT_EQ(grid.LineGraph().Data().points, c.rows);
    EXPECT_EQ(grid.LineGraph().Large(), c.largeAfter);
    EXPECT_FALSE(desktop.Examples().ExampleRunning());
    const QStringList texts = fakes.messages.Texts();
    ASSERT_GE(texts.size(), 2);
    EXPECT_EQ(texts[1], QStringLiteral(" The inputs have been specified."));
}

// Rows: 7: DB 1, 3, ..., 99 (50) x RH 50, 70; 8: the same the other way round; 9: RH 1 and 100
// (the step cut to To - From) x DB -20 to 130 by 2 (76); 10: 2 x 2 x CFM 1000 to 10000 by 1000.
INSTANTIATE_TEST_SUITE_P(
    Examples, GraphExamplesTest,
    ::testing::Values(GraphCase{"mnugraphex1", " Grid & Graph Example: 1 ", 100,
                                "            DB & Dew", graph::GraphBackground::Red, true},
                      GraphCase{"mnugraphex2", " Grid & Graph  Example: 1 ", 100,
                                "            DB & RH & Dew", graph::GraphBackground::Blue, true},
                      GraphCase{"mnugraphex3", " Grid & Graph Example : 1 ", 152,
                                "    Gross Enth, DB, WB, & RH", graph::GraphBackground::Red, true},
                      GraphCase{"mnugraphex4", " Grid & Graph Example: 1 ", 40,
                                "    Gross Enth, DB, RH, & CFM (/100)",
                                graph::GraphBackground::Blue, true}),
    [](const ::testing::TestParamInfo<GraphCase>& info) { return std::string(info.param.item); });

TEST_F(ExamplesTest, GraphExamplesPressTheSizeButtonAfterExampleRunningIsBackToZero) {
    int runningAtPress = -1;
    QObject::connect(
        desktop.Frame().MenuItem(QStringLiteral("mnugraphex1")), &QAction::triggered, [&] {
            auto* size = GraphAt(Children(), 0)
                             ->Widget()
                             .findChild<QPushButton*>(QStringLiteral("GraphSize"));
            QObject::connect(size, &QPushButton::clicked,
                             [&] { runningAtPress = desktop.Examples().ExampleRunning(); });
        });
    RunItem("mnugraphex1");
    EXPECT_EQ(runningAtPress, 0);
    fakes.messages.Clear();
}

TEST_F(ExamplesTest, FirstThreeGraphsAreGeneratedAndTiledWithoutMessages) {
    RunItem("mnugraphex5");
    EXPECT_TRUE(fakes.messages.Texts().isEmpty());
    EXPECT_EQ(Captions(), (QStringList{" Grid & Graph Example : 1 ", " Grid & Graph : 2 ",
                                       " Grid & Graph : 3 "}));
    const QList<QMdiSubWindow*> children = Children();
    EXPECT_EQ(GraphAt(children, 0)->Model().DataRowCount(), 152);
    EXPECT_EQ(GraphAt(children, 0)->Model().LineGraph().TitleText(),
              QStringLiteral(" Tons, DB & WB,  @ 1-100 F db,  1-100% RH"));
    EXPECT_EQ(GraphAt(children, 1)->Model().DataRowCount(), 100);
    EXPECT_EQ(GraphAt(children, 2)->Model().DataRowCount(), 100);
    EXPECT_EQ(GraphAt(children, 2)->Model().LineGraph().Background(), graph::GraphBackground::Grey);
    for (int i = 1; i < 3; ++i) {
        EXPECT_EQ(children[i]->geometry().left(), children[0]->geometry().left());
        EXPECT_GT(children[i]->geometry().top(), children[i - 1]->geometry().top());
    }
    EXPECT_FALSE(desktop.Examples().ExampleRunning());
}

// ---- Speed Test ----

TEST_F(ExamplesTest, SpeedTestReportsTheTimesOfItsSharedGridOnTheClipboard) {
    QElapsedTimer clock;  // the test's own, around the whole run
    clock.start();
    RunItem("mnutester");
    const qint64 testMilliseconds = clock.elapsed();
    EXPECT_EQ(Captions(), QStringList{"Grid & Graph"});
    EXPECT_EQ(desktop.Frame().Model().WindowCount(frame::GraphWindows), 0);
    EXPECT_EQ(GraphAt(Children(), 0)->Model().DataRowCount(), 302);  // 2 RH x 151 DB
    const QString report = fakes.clipboard.text;
    EXPECT_EQ(report, program.SpeedReport);
    EXPECT_TRUE(report.startsWith(SpeedTestTitle() + QStringLiteral("\r\n\r\n") +
                                  platform::SystemInformationBlock(fakes.systemInfo) +
                                  QStringLiteral("\r\n\r\n")));
    // No figure of another system's: no DOS, Windows mode, 486 or GDI resources.
    for (const char* word : {"DOS", "Win", "486", "GDI", "Free User"})
        EXPECT_FALSE(report.contains(QLatin1String(word))) << word;
    EXPECT_TRUE(report.contains(QStringLiteral("Available memory = \t8,000 MB\r\n")));
    // The two times, in milliseconds from the start and microseconds per state: within the
    // test's own clock, the second after the first, and the per-state figure the total's share.
    const QRegularExpression line(QStringLiteral(
        "\t\t302 states (generated and calculated|and their graph) in (\\d+) ms: (\\d+) "
        "\u00b5s per state\\.\r\n\r\n"));
    QRegularExpressionMatchIterator it = line.globalMatch(report);
    QList<qint64> times;
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const qint64 ms = m.captured(2).toLongLong();
        const qint64 us = m.captured(3).toLongLong();
        EXPECT_LE(ms, testMilliseconds);
        EXPECT_LE(std::abs(us * 302 - ms * 1000), 700) << ms << " ms, " << us << " us";
        times << ms;
    }
    ASSERT_EQ(times.size(), 2);
    EXPECT_LE(times[0], times[1]);
    EXPECT_TRUE(report.contains(QStringLiteral(" Graphing done.\r\n\r\nAvailable memory = \t")));
    // The drawing after the generation's calculation adds its own line.
    EXPECT_TRUE(report.contains(QStringLiteral("   302 calcs are done, graphing started \r\n")));
    const QStringList texts = fakes.messages.Texts();
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].startsWith(
        QStringLiteral("     There is a speed and memory report on your clipboard now.\r\n\r\n"
                       "     This run took ")));
    EXPECT_TRUE(texts[0].contains(QStringLiteral(" ms for the 302 states and their graph.")));
    // The example it is a version of, by its name in the Examples menu.
    const QAction* graphExample = desktop.Frame().MenuItem(QStringLiteral("mnugraphex3"));
    ASSERT_NE(graphExample, nullptr);
    EXPECT_TRUE(texts[0].contains(
        QLatin1Char('\'') + graphExample->text().remove(QLatin1Char('&')) + QLatin1Char('\'')))
        << texts[0].toStdString();
    EXPECT_FALSE(desktop.Examples().ExampleRunning());
    // A second run uses the same window.
    RunItem("mnutester");
    EXPECT_EQ(Captions(), QStringList{"Grid & Graph"});
    EXPECT_EQ(fakes.messages.Texts().size(), 2);
}

// ---- Closing a window in the middle of a run ----

TEST_F(ExamplesTest, ClosingTheExamplesWindowMidRunEndsItCleanly) {
    messages.onMessage = [this](const QString&) {
        // The user closes the example's calculator while its message shows.
        if (!Children().isEmpty()) Children().front()->close();
        DeletePending();
    };
    RunItem("load1", false);
    EXPECT_TRUE(Children().isEmpty());
    EXPECT_FALSE(desktop.Examples().ExampleRunning());
    EXPECT_EQ(fakes.messages.Texts().size(), 1);
    // The system load never ran: no state was solved.
    EXPECT_EQ(program.SolveCount, 0);
    // The program goes on: the next example runs.
    messages.onMessage = nullptr;
    RunItem("load1");
    EXPECT_EQ(Captions(), QStringList{" Calculator O/A load Example : 2 "});
    EXPECT_EQ(fakes.messages.Texts().size(), 2);
}

TEST_F(ExamplesTest, AnotherExampleAskedForWhileOneRunsIsNotStarted) {
    bool asked = false;
    messages.onMessage = [this, &asked](const QString&) {
        if (asked) return;
        asked = true;
        desktop.Frame().MenuItem(QStringLiteral("mnualtitude"))->trigger();
    };
    RunItem("load1");
    EXPECT_TRUE(asked);
    EXPECT_EQ(Captions(), QStringList{" Calculator O/A load Example : 1 "});
    EXPECT_EQ(fakes.messages.Texts().size(), 1);
    EXPECT_EQ(program.settings.BarometricPressure(), 101325);
}

TEST_F(ExamplesTest, AQueuedPressForAWindowClosedMeanwhileGoesNowhere) {
    desktop.Frame().MenuItem(QStringLiteral("mnupsychro"))->trigger();
    desktop.Frame().MenuItem(QStringLiteral("mnuex7"))->trigger();
    // The grid window closes before its queued size press is processed.
    Children()[1]->close();
    DeletePending();
    desktop.Frame().ChildArea()->setActiveSubWindow(Children()[0]);
    QWidget* name = CalculatorAt(0)->Widget().findChild<QWidget*>(QStringLiteral("psychname1"));
    name->setFocus();
    QCoreApplication::processEvents();
    // An Enter in the name field would have moved the focus on to the dry bulb.
    EXPECT_EQ(QApplication::focusWidget(), name);
    EXPECT_EQ(Children().size(), 1);
}

// ---- The runner's words ----

TEST_F(ExamplesTest, AQueuedPressComesAfterTheExampleHasEnded) {
    // A queued press waits for the example's end: ExampleRunning is 0 by then.
    ExampleRunner& runner = desktop.Examples();
    int runningAtPress = -1;
    runner.Run({
        Running{1},
        PrepareCalculator{QStringLiteral(" Q : ")},
        Set{Target::Calculator, QStringLiteral("db"), QStringLiteral("70"), 1},
        Set{Target::Calculator, QStringLiteral("rh"), QStringLiteral("50"), 1},
        Do{[this, &runningAtPress](Program&) {
            QObject::connect(&CalculatorAt(0)->Model(), &calculator::CalculatorModel::stateChanged,
                             [this, &runningAtPress](int) {
                                 if (runningAtPress < 0)
                                     runningAtPress = desktop.Examples().ExampleRunning();
                             });
        }},
        Press{Target::Calculator, QStringLiteral("calc"), 1, true},
        Running{0},
    });
    EXPECT_EQ(program.SolveCount, 0);  // not yet
    QCoreApplication::processEvents();
    EXPECT_EQ(runningAtPress, 0);
    EXPECT_GT(program.SolveCount, 0);
}

// The window manager's close box pressed during a pause: the example ends there, and the frame
// then closes through its usual path. A key the user types meanwhile reaches no window.
TEST_F(ExamplesTest, AFrameCloseAskedForDuringAPauseEndsTheExampleThenTheFrameCloses) {
    ExampleRunner& runner = desktop.Examples();
    runner.SetPause({});  // the real wait
    int runningAtClose = -1;
    bool exampleGoingAtClose = true;
    QObject::connect(&desktop.Frame(), &frame::FrameWindow::exitRequested, [&] {
        runningAtClose = desktop.Examples().ExampleRunning();
        exampleGoingAtClose = runner.IsRunning();
    });
    QPointer<QLineEdit> name;
    runner.Run({
        Running{1},
        PrepareCalculator{QStringLiteral(" Q : ")},
        Do{[&](Program&) {
            name = CalculatorAt(0)->Widget().findChild<QLineEdit*>(QStringLiteral("psychname1"));
            name->setFocus();
            QTimer::singleShot(20, &desktop.Frame(), [&] {
                QTest::keyClick(name, Qt::Key_X);  // spontaneous, as from the window system
                QTimer::singleShot(20, &desktop.Frame(),
                                   [&] { desktop.Frame().windowHandle()->close(); });
            });
        }},
        Pause{4},
        Message{QStringLiteral("after the pause")},
        Running{0},
    });
    EXPECT_TRUE(runner.LastEndedEarly());
    EXPECT_EQ(fakes.messages.Texts(), QStringList{});
    EXPECT_FALSE(desktop.Examples().ExampleRunning());
    ASSERT_FALSE(name.isNull());
    EXPECT_EQ(name->text(), "");
    EXPECT_EQ(runningAtClose, -1);  // not yet
    EXPECT_TRUE(desktop.Frame().isVisible());
    QCoreApplication::processEvents();
    EXPECT_EQ(runningAtClose, 0);
    EXPECT_FALSE(exampleGoingAtClose);
    EXPECT_FALSE(desktop.Frame().isVisible());
    EXPECT_TRUE(Children().isEmpty() || Children()[0]->isHidden());
}

}  // namespace
}  // namespace kaldrix::examples
