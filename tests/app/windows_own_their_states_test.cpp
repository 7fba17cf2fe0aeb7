// SPDX-License-Identifier: GPL-3.0-or-later
// The program's windows side by side, on the desktop's own wiring: each window owns its states,
// data moves between windows only through their connections, by value, and every number names
// the pressure it was solved at. Each case is what a user did with two windows of one kind open.

#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMdiSubWindow>

#include <cmath>

#include "app/desktop.h"
#include "calculator/calculator_child.h"
#include "calculator/deltas_model.h"
#include "frame/frame_window.h"
#include "graph/grid_child.h"
#include "platform/testing/widget_test.h"

namespace kaldrix::app {
namespace {

using calculator::Field;
using Entry = platform::DeltaTexts::Entry;

// The deltas window's side, without the modal window: the model opened on the states handed.
struct RecordingDeltas : calculator::DeltasWindowOpener {
    explicit RecordingDeltas(Program& program) : model(program) {}
    platform::DeltaTexts ShowDeltas(const calculator::DeltaStates& states) override {
        ++shown;
        model.Open(states);
        return model.Table();
    }
    calculator::DeltasModel model;
    int shown = 0;
};

// 2000 SCFM of standard air (13.34 ft3/lb) is 2000 / 13.34 = 149.93 lb/min of dry air.
constexpr double DryAirFlow = 149.93;
// The coil from 95 F / 75 F WB (38.272 BTU/lb, the solver's table) to 55 F / 54 F WB (22.57
// BTU/lb, ASHRAE Fundamentals ch. 1, eqs. 32-35): 149.93 x 60 x 15.70 / 12000 = 11.77 tons.
constexpr double CoilTons = 11.77;

class WindowsOwnTheirStates : public platform::testing::WidgetTest {
  protected:
    WindowsOwnTheirStates() {
        desktop.Calculators().deltas = &deltas;
        frame.show();
    }
    ~WindowsOwnTheirStates() override { frame.ChildArea()->closeAllSubWindows(); }

    calculator::CalculatorModel& OpenCalculator() {
        calculator::CalculatorChild* calc = frame.Windows().Open(frame::CalculatorWindows);
        EXPECT_NE(calc, nullptr);
        return calc->Model();
    }
    graph::GridModel& OpenGrid() {
        graph::GridChild* grid = frame.Windows().Open(frame::GraphWindows);
        EXPECT_NE(grid, nullptr);
        return grid->Model();
    }
    graph::GridModel& LastGrid() const {
        const auto subs = frame.ChildArea()->subWindowList(QMdiArea::CreationOrder);
        auto* grid = dynamic_cast<graph::GridChild*>(subs.last()->widget());
        EXPECT_NE(grid, nullptr);
        return grid->Model();
    }
    static void Type(calculator::CalculatorModel& calc, int n, const QString& db, const QString& wb,
                     const QString& rh, const QString& cfm) {
        calc.SetFieldText(n, Field::Db, db);
        calc.SetFieldText(n, Field::Wb, wb);
        calc.SetFieldText(n, Field::Rh, rh);
        calc.SetFieldText(n, Field::Cfm, cfm);
    }
    // 78 F / 50 %, 95 F / 75 F WB and 55 F / 54 F WB, each 2000 SCFM, calculated.
    static void ThreeStates(calculator::CalculatorModel& calc) {
        Type(calc, 1, "78", "", "50", "2000");
        Type(calc, 2, "95", "75", "", "2000");
        Type(calc, 3, "55", "54", "", "2000");
        for (int n = 1; n <= 3; ++n) ASSERT_TRUE(calc.CalculateState(n)) << n;
    }
    static void ExpectSolvedRows(const graph::GridModel& grid, int rows) {
        ASSERT_EQ(grid.DataRowCount(), rows);
        for (int r = 1; r <= rows; ++r) {
            EXPECT_GT(grid.Cell(r, 11).toDouble(), 0) << "grains of row " << r;
            EXPECT_NEAR(grid.Cell(r, 18).toDouble(), DryAirFlow, 0.005) << "dry air of row " << r;
            EXPECT_GT(grid.Cell(r, 23).toDouble(), 0) << "total BTU of row " << r;
        }
    }
    double DeltaNumber(int column, int entry) const {
        return deltas.model.Table().At(column, entry).toDouble();
    }

    Desktop desktop{program};
    frame::FrameWindow& frame = desktop.Frame();
    RecordingDeltas deltas{program};
};

// A calculator's grid button, its grid closed, then a grid from the menu that imports: the rows
// are the calculator's states solved (moisture, dry-air flows and loads), and the grid's Process
// Deltas shows the coil's load.
TEST_F(WindowsOwnTheirStates, AGridOpenedAfterAnotherClosedImportsTheStatesSolved) {
    calculator::CalculatorModel& calc = OpenCalculator();
    ThreeStates(calc);
    calc.GridButton();
    ExpectSolvedRows(LastGrid(), 3);
    frame.ChildArea()->subWindowList(QMdiArea::CreationOrder).last()->close();

    graph::GridModel& grid = OpenGrid();
    frame.ChildArea()->setActiveSubWindow(
        frame.ChildArea()->subWindowList(QMdiArea::CreationOrder).first());
    grid.ImportCalculatorStates();
    EXPECT_TRUE(fakes.messages.Texts().isEmpty()) << fakes.messages.Texts().join("|").toStdString();
    ExpectSolvedRows(grid, 3);

    grid.ProcessDeltas();
    ASSERT_EQ(deltas.shown, 1);
    EXPECT_EQ(deltas.model.Table().At(2, Entry::Heading), "From 2 To 3");
    EXPECT_NEAR(DeltaNumber(2, Entry::TotalTons), CoilTons, 0.1);
    // The calculator's own Deltas: the same states, the same load.
    calc.DeltasButton();
    EXPECT_NEAR(DeltaNumber(2, Entry::TotalTons), CoilTons, 0.1);
}

// A grid prints the deltas of its own Process Deltas: not a calculator's, and a grid opened
// after them leaves them as they are.
TEST_F(WindowsOwnTheirStates, AGridPrintsTheDeltasOfItsOwnProcessDeltas) {
    calculator::CalculatorModel& calc = OpenCalculator();
    ThreeStates(calc);
    calc.GridButton();
    graph::GridModel& grid = LastGrid();
    ExpectSolvedRows(grid, 3);
    calc.DeltasButton();
    ASSERT_NEAR(DeltaNumber(2, Entry::TotalTons), CoilTons, 0.1);

    graph::OutputModel& output = grid.Output();
    output.Change([](graph::OutputFields& f) {
        f.printChart = false;
        f.printGrid = false;
        f.printDeltas = true;
    });
    const QString noSequence = QStringLiteral(
        " You have selected a Delta print option, but have not selected a Delta order yet.");
    output.Print();
    EXPECT_TRUE(fakes.messages.Texts().join("|").contains(noSequence));
    EXPECT_EQ(fakes.printer.jobsAsked, 0);

    fakes.messages.Clear();
    grid.ProcessDeltas();
    OpenGrid();
    output.Print();
    EXPECT_FALSE(fakes.messages.Texts().join("|").contains(noSequence));
    EXPECT_EQ(fakes.printer.jobsAsked, 1);
}

// A new, empty calculator's grid button opens a grid of its own states: none, and it says so.
TEST_F(WindowsOwnTheirStates, AnEmptyCalculatorsGridHasNoOtherCalculatorsStates) {
    calculator::CalculatorModel& full = OpenCalculator();
    ThreeStates(full);
    calculator::CalculatorModel& empty = OpenCalculator();
    empty.GridButton();
    EXPECT_EQ(fakes.messages.Texts(),
              QStringList{" The Calculator window has no calculated states to import: calculate "
                          "state 1 first. "});
    fakes.messages.Clear();
    const graph::GridModel& grid = LastGrid();
    EXPECT_EQ(grid.DataRowCount(), 1);
    for (int c = 1; c < graph::GridColumns; ++c) EXPECT_EQ(grid.Cell(1, c), "") << c;

    // The user goes back to the first calculator: a grid's import takes its states.
    frame.ChildArea()->setActiveSubWindow(
        frame.ChildArea()->subWindowList(QMdiArea::CreationOrder).first());
    graph::GridModel& importing = OpenGrid();
    importing.ImportCalculatorStates();
    EXPECT_TRUE(fakes.messages.Texts().isEmpty()) << fakes.messages.Texts().join("|").toStdString();
    ExpectSolvedRows(importing, 3);
    EXPECT_EQ(importing.Cell(2, 1), "95");
}

// A grid pasted into in another window changes no state of the calculator: its Deltas compare
// its own states, and state 4, which it never calculated, has no flow to compare.
TEST_F(WindowsOwnTheirStates, AGridsRowsAreNotTheCalculatorsDeltas) {
    calculator::CalculatorModel& calc = OpenCalculator();
    ThreeStates(calc);
    graph::GridModel& grid = OpenGrid();
    fakes.clipboard.text = QStringLiteral(
        "70\t\t50\t\t1000\r\n75\t\t40\t\t1500\r\n80\t\t30\t\t800\r\n60\t\t90\t\t1200\r\n"
        "90\t\t20\t\t3000\r\n");
    grid.ImportClip();
    ASSERT_EQ(grid.DataRowCount(), 5);
    calc.DeltasButton();
    EXPECT_NEAR(DeltaNumber(2, Entry::TotalTons), CoilTons, 0.1);
    EXPECT_EQ(deltas.model.Table().At(3, Entry::Heading), "From 3 To 4");
    EXPECT_EQ(deltas.model.Table().At(3, Entry::TotalTons), "Not equal");
    EXPECT_EQ(calc.Row(4).DryLbPerMin, 0);
}

// Another altitude with a calculator and a grid open: both solve their states again there, and
// every panel and the grid name the pressure.
TEST_F(WindowsOwnTheirStates, AnAltitudeChangeSolvesEveryWindowsStatesAgain) {
    calculator::CalculatorModel& calc = OpenCalculator();
    ThreeStates(calc);
    calc.GridButton();
    graph::GridModel& grid = LastGrid();
    const double seaLevelVolume = grid.Cell(1, 6).toDouble();
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(calc.PressureCaption(n), "Barometric pressure 101325 Pa (sea level)");

    program.settings.SetBarometricPressure(84321);  // 5,000 ft
    for (int n = 1; n <= 3; ++n) {
        ASSERT_TRUE(calc.Solved(n).has_value());
        EXPECT_EQ(calc.Solved(n)->Pressure, 84321) << n;
        EXPECT_EQ(calc.PressureCaption(n), "Barometric pressure 84321 Pa (5,000 ft)") << n;
    }
    // The inputs stay, the other properties follow: 78 F at 50 % still, a lower wet bulb.
    EXPECT_EQ(calc.FieldText(1, Field::Rh), "50");
    EXPECT_LT(calc.FieldValue(1, Field::Wb), 65.0);
    EXPECT_EQ(grid.PressureCaption(), "Barometric pressure 84321 Pa (5,000 ft)");
    // Nearly ideal air: v goes with (1 + 1.6078 W) / P, and at 50 % (p_w = 1.681 kPa at 78 F)
    // W = 0.622 p_w / (P - p_w) is 0.010494 at sea level and 0.012652 at 5,000 ft, so v grows
    // (101325 / 84321) x 1.020342 / 1.016872 = 1.2058 times.
    EXPECT_NEAR(grid.Cell(1, 6).toDouble() / seaLevelVolume, 1.2058, 0.002);
    for (int r = 1; r <= 3; ++r) EXPECT_EQ(grid.RowState(r)->Pressure, 84321) << r;

    // A Calc at the new pressure gives no state of another pressure beside the others.
    ASSERT_TRUE(calc.CalculateState(1));
    EXPECT_EQ(calc.Solved(1)->Pressure, calc.Solved(2)->Pressure);
}

// Two grids: a generation stopped in one leaves the other's check of three factors in place.
TEST_F(WindowsOwnTheirStates, AStoppedGenerationIsOnlyItsOwnGrids) {
    graph::GridModel& generated = OpenGrid();
    generated.SetRange(1, graph::RangeType::DryBulb);
    generated.SetBoxText(graph::GridBox::Range1From, "70");
    generated.SetRange(2, graph::RangeType::RelHumidity);
    generated.SetBoxText(graph::GridBox::Range2From, "0");
    generated.SetBoxText(graph::GridBox::Range2To, "50");
    generated.SetBoxText(graph::GridBox::Range2Step, "50");
    generated.Generate();
    EXPECT_EQ(fakes.messages.Texts(),
              QStringList{"Row 1 of the grid:\r\n RH must be greater than 0 "});
    fakes.messages.Clear();
    EXPECT_TRUE(generated.Generated());

    graph::GridModel& typed = OpenGrid();
    EXPECT_FALSE(typed.Generated());
    typed.SetCell(1, 1, "70");
    typed.SetCell(1, 2, "60");
    typed.SetCell(1, 3, "50");
    typed.CalculateGrid();
    ASSERT_EQ(fakes.messages.Texts().size(), 1);
    EXPECT_TRUE(
        fakes.messages.Texts()[0].startsWith("Row 1 of the grid:\r\n You must use 'Clear Grid'"));
    fakes.messages.Clear();
    EXPECT_EQ(typed.Cell(1, 6), "") << "nothing solved";
}

// The RSHR table's grid reads the table it is handed, whatever the clipboard holds.
TEST_F(WindowsOwnTheirStates, TheTablesGridReadsTheTableItIsHanded) {
    fakes.clipboard.text = QStringLiteral("99\t\t99\t\t99");
    desktop.Calculators().grid->OpenWithTable(QStringLiteral("60\t\t50\t\t1000\r\n"));
    const graph::GridModel& grid = LastGrid();
    ASSERT_EQ(grid.DataRowCount(), 1);
    EXPECT_EQ(grid.Cell(1, 1), "60");
    EXPECT_EQ(grid.Cell(1, 3), "50");
}

}  // namespace
}  // namespace kaldrix::app
