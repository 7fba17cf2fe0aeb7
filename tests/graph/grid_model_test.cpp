// SPDX-License-Identifier: GPL-3.0-or-later
// The grid/graph window's model with no widget: the grid's layout, the calculation, the
// generation, the imports, the clearing panel, the cell editor's keys and the window's
// connections.

#include "graph/grid_model.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QStringList>

#include <string>
#include <vector>

#include "calculator/calculator_context.h"
#include "calculator/calculator_model.h"
#include "calculator/deltas_opener.h"
#include "engine/grid_row.h"
#include "engine/input_pair.h"
#include "platform/testing/fake_services.h"
#include "platform/texts/window_texts.h"

namespace kaldrix::graph {
namespace {

using Cells = std::array<QString, 5>;  // DB, WB, RH, Dew, CFM

// Drives a real GridModel over fake platform services: the program reads its clipboard and system
// figures from the fakes and leaves its messages there, so a test acts on the grid and then
// compares cells, boxes and message texts. Each test gets a fresh fixture, with a grid window
// already open before its first line runs.
class GridModelTest : public ::testing::Test {
  protected:
    // The order of these members matters. The program is built on the fakes' services, and the
    // grid on the program and the calculators, so each must stand after what it refers to; C++
    // destroys them in the reverse order, the grid first.
    platform::testing::FakeServices fakes;
    Program program{fakes.services};
    calculator::CalculatorContext calculators;
    GridModel grid{program, calculators};

    // A blank grid of the rows' count, then the rows typed into columns 1 to 5.
    void Type(const std::vector<Cells>& rows) {
        // The grid is made the way a user makes it, through the row count box and the blank grid
        // command. That command also sets both ranges back to None, empties their From and To
        // boxes and puts their steps at 1, so a test that needs ranges calls SetRanges after Type.
        grid.SetBoxText(GridBox::RowCreate, QString::number(rows.size()));
        grid.CreateBlankGrid();
        // Row 0 holds the headings and column 0 the row number, hence the two offsets of one.
        // SetCell takes inch-pound values whatever units are shown; TypeCell is the one that reads
        // text in the shown units.
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (int c = 0; c < 5; ++c)
                grid.SetCell(static_cast<int>(r) + 1, c + 1, rows[r][static_cast<std::size_t>(c)]);
    }
    // Leaves the three CFM boxes alone. On a new grid they hold 1000, empty and 1000, which gives
    // the single value 1000; after a generation they hold what that generation wrote back, so a
    // second SetRanges in one test does not start from the opening texts.
    void SetRanges(RangeType type1, const QString& from1, const QString& to1, const QString& step1,
                   RangeType type2, const QString& from2, const QString& to2,
                   const QString& step2) {
        grid.SetRange(1, type1);
        grid.SetBoxText(GridBox::Range1From, from1);
        grid.SetBoxText(GridBox::Range1To, to1);
        grid.SetBoxText(GridBox::Range1Step, step1);
        grid.SetRange(2, type2);
        grid.SetBoxText(GridBox::Range2From, from2);
        grid.SetBoxText(GridBox::Range2To, to2);
        grid.SetBoxText(GridBox::Range2Step, step2);
    }
    QString C(int row, int column) const { return grid.Cell(row, column); }
    QStringList Messages() const { return fakes.messages.Texts(); }
    // The expected text comes from the same platform function for the paste limit, so these tests
    // check the two counts; the wording itself is checked once, where a paste of one row taken and
    // one left out is spelt in full.
    static QString LeftOut(long long taken, long long leftOut) {
        return QString::fromStdString(platform::PastedRowsText(taken, leftOut, PasteRows));
    }
    // A message of the calculation, after the line naming its row.
    static QString OfRow(int row, const QString& message) {
        // The row number is put in before the message is appended, so a percent sign in the
        // message, as in " RH can not exceed 100 % ", does not pass through arg.
        return QStringLiteral("Row %1 of the grid:\r\n").arg(row) + message;
    }
};

// ---- Layout and opening ----

TEST_F(GridModelTest, OpensWithOneNumberedRowAndTheInitialTexts) {
    // Rows counts the heading row, so 2 means one data row. DataRowCount leaves the headings out;
    // both counts are used in this file and differ by one.
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(C(1, 0), "1");
    for (int c = 1; c < GridColumns; ++c) EXPECT_EQ(C(1, c), "") << c;
    EXPECT_EQ(grid.CurrentRow(), 1);
    EXPECT_EQ(grid.CurrentColumn(), 1);
    EXPECT_EQ(grid.BoxText(GridBox::Range1Step), "1");
    EXPECT_EQ(grid.BoxText(GridBox::Range2Step), "1");
    EXPECT_EQ(grid.BoxText(GridBox::CfmFrom), "1000");
    EXPECT_EQ(grid.BoxText(GridBox::CfmTo), "");
    EXPECT_EQ(grid.BoxText(GridBox::CfmStep), "1000");
    EXPECT_EQ(grid.BoxText(GridBox::ClearRows), "0");
    EXPECT_EQ(grid.BoxText(GridBox::RowCreate), "10");
    EXPECT_EQ(grid.Range(1), RangeType::None);
    EXPECT_EQ(grid.Range(2), RangeType::None);
    // Each display is listed with its state at opening, the hidden ones too, so a display that
    // wrongly starts visible is caught as well as one that is missing. The enum is cast to int
    // below so that a failure prints which one it was.
    const std::vector<std::pair<GridDisplay, bool>> displays = {
        {GridDisplay::Instructions, true},   {GridDisplay::TitlePicture, true},
        {GridDisplay::Chart, false},         {GridDisplay::LineGraph, false},
        {GridDisplay::Status, false},        {GridDisplay::CfmPanel, false},
        {GridDisplay::ClearingPanel, false}, {GridDisplay::CellEditor, true}};
    for (const auto& [display, shown] : displays)
        EXPECT_EQ(grid.Shown(display), shown) << static_cast<int>(display);
    EXPECT_TRUE(InstructionsText().startsWith(
        "     This space will be filled with grid rows if you click on any applicable controls, "
        "for instance :\r\n\r\n\tThe grid.  If you do this"));
    EXPECT_TRUE(
        InstructionsText().endsWith("\r\n\tImport ( Calculator or other )\r\n\tClear grid."));
}

TEST_F(GridModelTest, OpeningEmptiesTheDeltaTable) {
    // A second window on the same program, beside the fixture's own. The three cells show that an
    // emptied table is not blank throughout: one cell holds a text and the other two are empty
    // strings.
    GridModel opened(program, calculators);
    EXPECT_EQ(opened.DeltaTable().At(1, 1), "99999");
    EXPECT_EQ(opened.DeltaTable().At(1, 0), "");
    EXPECT_EQ(opened.DeltaTable().At(3, platform::DeltaTexts::TotalTons), "");
}

TEST_F(GridModelTest, HeadingsAndWidths) {
    EXPECT_EQ(C(0, 0), "");
    EXPECT_EQ(C(0, 1), " D.B.");
    EXPECT_EQ(C(0, 3), " Rel.\r\nHum.");
    EXPECT_EQ(C(0, 22), "Vel. of\r\nSound\r\n  F.P.S.");
    EXPECT_EQ(C(0, 23), "Total BTU/h");
    // The columns after the first 24: vapour pressure, saturation pressure and humidity ratio at
    // the dry bulb, absolute humidity.
    EXPECT_EQ(GridColumns, 28);
    EXPECT_EQ(C(0, 24), "Vapor\r\nPress.\r\npsia");
    EXPECT_EQ(C(0, 27), "Abs. Hum.\r\nGr/Ft^3");
    EXPECT_EQ(ColumnWidthTwips[0], 500);
    EXPECT_EQ(ColumnWidthTwips[5], 600);
    EXPECT_EQ(ColumnWidthTwips[15], 900);
    EXPECT_EQ(ColumnWidthTwips[23], 1000);
    // 1440 twips to the inch: 600 twips are 40 pixels at 96 dpi, 80 at 192.
    EXPECT_EQ(TwipsToPixels(HeadingRowTwips, 96), 40);
    EXPECT_EQ(TwipsToPixels(HeadingRowTwips, 192), 80);
    // 550 x 96 / 1440 is 36.67, so 37 shows that the conversion rounds to the nearest pixel;
    // cutting the fraction off would give 36.
    EXPECT_EQ(TwipsToPixels(550, 96), 37);  // 36.67
}

TEST_F(GridModelTest, TheChartDefaultsApplyWhileThePreferencesHaveNotOpened) {
    // The fixture's grid has already applied the defaults once, so the settings are spoilt here
    // and another window is opened to see which come back. It lives in a block of its own because
    // only what its opening leaves in the settings matters.
    program.settings.Change([](platform::SettingValues& s) {
        s.Chart.ChartShowText = s.Chart.ChartShowRh = s.Chart.ChartShowWb = false;
        s.Chart.ChartTextColour = 0;
        s.Chart.StateColours[0] = 3;
        s.Chart.ChartTicks = false;
    });
    { GridModel opened(program, calculators); }
    EXPECT_TRUE(program.settings->Chart.ChartShowText);
    EXPECT_TRUE(program.settings->Chart.ChartShowRh);
    EXPECT_TRUE(program.settings->Chart.ChartShowWb);
    EXPECT_EQ(program.settings->Chart.ChartTextColour, 15);  // background 0's scheme
    EXPECT_EQ(program.settings->Chart.StateColours[0], 10);
    EXPECT_FALSE(program.settings->Chart.ChartTicks);  // not a default of the window

    // After the preferences opened, only a window on background 0 takes its scheme again.
    program.settings.Change([](platform::SettingValues& s) {
        // With this flag set, opening a window respects the display choices: ChartShowText stays
        // false. The text colour still goes from 0 to 15, because the background is still 0 and
        // its scheme is applied on each opening.
        s.ChartDefaultsSet = true;
        s.Chart.ChartShowText = false;
        s.Chart.ChartTextColour = 0;
    });
    { GridModel opened(program, calculators); }
    EXPECT_FALSE(program.settings->Chart.ChartShowText);
    EXPECT_EQ(program.settings->Chart.ChartTextColour, 15);
    // Background 6 brings its own scheme, whose first state colour is 0. Had the opening applied
    // background 0's scheme here too, that colour would be 10 and the background would no longer
    // be 6.
    program.settings.Change(
        [](platform::SettingValues& s) { ApplyColourScheme(*SchemeOfSwatch(6), s.Chart); });
    { GridModel opened(program, calculators); }
    EXPECT_EQ(program.settings->Chart.ChartBackColour, 6);
    EXPECT_EQ(program.settings->Chart.StateColours[0], 0);
}

// ---- A. Calculate grid ----

// The same cells solved by the command line's road (the engine's grid row on values).
std::array<std::string, GridColumns> SolvedAsTheCommandLine(const Cells& cells, double pressure,
                                                            bool localCfm) {
    // These strings own the characters that the views below point into, so they have to live until
    // the last use of the views, which is the final call of the function.
    std::array<std::string, 5> text;
    for (int i = 0; i < 5; ++i)
        text[static_cast<std::size_t>(i)] = cells[static_cast<std::size_t>(i)].toStdString();
    const std::array<std::string_view, 5> view{text[0], text[1], text[2], text[3], text[4]};
    const engine::GridRow row = engine::SolveGridRow(view, pressure);
    // ASSERT can not be used in a function that returns a value, so a failure here is recorded and
    // the function goes on to read the state. Callers must therefore pass cells that can be solved
    // at the given pressure.
    EXPECT_EQ(row.Status, engine::GridRowStatus::Solved);
    // The CFM goes in twice, as the parsed number for the computed columns and as the typed text
    // for its own column. That is why a row typed with "1,200" or "abc" still shows exactly that
    // after it is solved.
    return engine::GridRowCellsIn(engine::UnitSystem::InchPound, *row.State, row.Cfm, localCfm,
                                  view[4]);
}

TEST_F(GridModelTest, RowsAreSolvedAsTheCommandLineSolvesThem) {
    // The first six rows cover the six ways to choose two factors out of DB, WB, RH and Dew. The
    // others add a dry bulb below zero with no CFM, and cells with units after the number. The CFM
    // texts vary too: a thousands comma, a small value and a word.
    const std::vector<Cells> rows = {
        {"70", "", "50", "", "1000"},  {"95", "75", "", "", "2500"},    {"55", "", "", "54", "800"},
        {"", "62", "40", "", "1,200"}, {"", "", "70", "45", "5"},       {"", "50", "", "40", "abc"},
        {"-10", "", "80", "", ""},     {"72F", "", "50 %", "", "1000"},
    };
    // Two pressures by two CFM modes give four passes over the eight rows, so a cell that ignored
    // either setting would differ from the engine's own result in at least one pass.
    for (const double pressure : {101325.0, 84321.0}) {
        for (const int localCfm : {0, 1}) {
            program.settings.SetBarometricPressure(pressure);
            program.settings.SetLocalCfmMode(localCfm);
            // The rows are typed again in each pass because a calculated row holds all four
            // factors, and a second calculation of it stops with the request to clear some.
            Type(rows);
            grid.CalculateGrid();
            EXPECT_TRUE(Messages().isEmpty()) << Messages().join("|").toStdString();
            ASSERT_EQ(grid.DataRowCount(), static_cast<int>(rows.size()));
            for (std::size_t r = 0; r < rows.size(); ++r) {
                const auto expected = SolvedAsTheCommandLine(rows[r], pressure, localCfm != 0);
                const int row = static_cast<int>(r) + 1;
                EXPECT_EQ(C(row, 0), QString::number(row));
                for (int c = 1; c < GridColumns; ++c) {
                    // The comparison is of texts, not numbers, so the places and the rounding of
                    // each column have to agree with the engine as well as its value.
                    EXPECT_EQ(C(row, c).toStdString(), expected[static_cast<std::size_t>(c)])
                        << "row " << row << " column " << c << " at " << pressure;
                }
            }
        }
    }
}

TEST_F(GridModelTest, ACalculatedRowHoldsTheSolvedState) {
    Type({{"70", "", "50", "", "1000"}});
    grid.CalculateGrid();
    // 70 F, 50 %: wet bulb 58.4 (the real-gas reference's 58.4406 F), dew point 50.5.
    EXPECT_EQ(C(1, 1), "70");
    EXPECT_EQ(C(1, 2), "58.4");
    EXPECT_EQ(C(1, 3), "50");
    EXPECT_EQ(C(1, 4), "50.5");
    EXPECT_EQ(C(1, 5), "1000");
    EXPECT_EQ(C(1, 10), "0.0078161");
    EXPECT_EQ(C(1, 17), "1.399");  // Cp / Cv = 0.2437 / 0.1742 to 3 places
    // 1000 standard CFM at 13.34 ft3/lb: 74.96 lb/min of dry air, 4498 lb/h; with 25.37 BTU/lb
    // about 114,000 BTU/h.
    EXPECT_NEAR(C(1, 18).toDouble(), 1000 / 13.34, 0.01);
    // The tolerance of 60 BTU/h covers the rounding of 13.34: half a unit in its last place is
    // 0.037 %, or about 43 in 114,094. A tighter limit would test the rounded constant rather than
    // the grid.
    EXPECT_NEAR(C(1, 23).toDouble(), 1000 / 13.34 * 60 * 25.367, 60);
    // The total is shown as a whole number, so its text must equal the text of its own floor.
    // QString::number keeps six significant digits by default, which is just enough for a value
    // near 114,094; a total of seven digits would need another format here.
    EXPECT_EQ(C(1, 23), QString::number(std::floor(C(1, 23).toDouble())));
}

// In SI a row typed in SI is the row typed in I-P (20 C = 68 F exactly; 1000 m3/h = 588.578
// CFM), and every column shows SI: against the ideal-gas ASHRAE formulas (Hyland-Wexler
// saturation) at 20 C / 50 %: wet bulb 13.78 C, dew point 9.27 C, 0.8402 m3/kg, 38.55 kJ/kg with
// dry air's zero at 0 C, vapour pressure 0.5 x 2.3388 kPa (0.5 % more with the enhancement
// factor), the saturation humidity ratio 0.014758 (ASHRAE 2021 Table 2), 8.64 g/m3 of water.
// Switching the units back and forth shows the same rows, solving nothing.
TEST_F(GridModelTest, InSiTheRowsAreTypedAndShownInSi) {
    // The units are chosen before the grid is made and filled, because TypeCell reads its text in
    // the units shown at that moment.
    program.ChooseUnits(engine::UnitSystem::Si);
    grid.SetBoxText(GridBox::RowCreate, "2");
    grid.CreateBlankGrid();
    grid.TypeCell(1, 1, "20");
    grid.TypeCell(1, 3, "50");
    grid.TypeCell(1, 5, "1000");
    // The second row is entered in inch-pound units through SetCell while the grid shows SI. It
    // must end as the same state as row 1, which shows that cells are held in one system and
    // converted at the edges.
    grid.SetCell(2, 1, "68");
    grid.SetCell(2, 3, "50");
    grid.SetCell(2, 5, "588.578");
    grid.CalculateGrid();
    ASSERT_TRUE(Messages().isEmpty()) << Messages().join("|").toStdString();
    ASSERT_TRUE(grid.RowState(1) && grid.RowState(2));
    // An exact comparison is meant here: 20 x 1.8 + 32 is 68 without a remainder, so any
    // difference would come from the conversion of the typed text.
    EXPECT_EQ(grid.RowState(1)->DryBulb, 68);
    EXPECT_EQ(grid.RowState(1)->HumRatio, grid.RowState(2)->HumRatio);
    EXPECT_EQ(C(0, 1), " D.B.\r\nC");
    EXPECT_EQ(C(0, 8), "Enthalpy\r\nkJ/kg");
    EXPECT_EQ(C(0, 27), "Abs. Hum.\r\ng/m^3");
    for (int r : {1, 2}) {
        EXPECT_EQ(C(r, 1), "20") << r;
        EXPECT_EQ(C(r, 2), "13.8") << r;
        EXPECT_EQ(C(r, 4), "9.3") << r;
        EXPECT_NEAR(C(r, 6).toDouble(), 0.8402, 0.001) << r;
        EXPECT_NEAR(C(r, 8).toDouble(), 38.55, 0.1) << r;
        EXPECT_NEAR(C(r, 24).toDouble(), 1.1694, 0.007) << r;
        EXPECT_NEAR(C(r, 25).toDouble(), 2.3388, 0.012) << r;
        EXPECT_NEAR(C(r, 26).toDouble(), 0.014758, 0.0001) << r;
        EXPECT_NEAR(C(r, 27).toDouble(), 8.64, 0.05) << r;
        // Starts at column 6 because the first five are inputs: the typed texts of the two rows
        // differ, and their shown values are checked one by one above and below.
        for (int c = 6; c < GridColumns; ++c) EXPECT_EQ(C(1, c), C(2, c)) << c;
    }
    EXPECT_EQ(C(1, 5), "1000");
    EXPECT_EQ(C(2, 5), "1000");  // 588.578 CFM shown in m3/h to its places (999.9997)
    // The copy takes the SI headings.
    EXPECT_TRUE(grid.Output().GridCopyText(false).contains("Enthalpy kJ/kg"));

    // The count is taken after the calculation and compared after two changes of units. If a
    // change solved the rows again, the texts would still look right and only this count would
    // show it.
    const long long solves = program.SolveCount;
    program.ChooseUnits(engine::UnitSystem::InchPound);
    EXPECT_EQ(C(0, 1), " D.B.");
    EXPECT_EQ(C(1, 1), "68");
    EXPECT_EQ(C(1, 2), C(2, 2));
    EXPECT_EQ(C(1, 2), "56.8");  // 13.78 C
    program.ChooseUnits(engine::UnitSystem::Si);
    EXPECT_EQ(C(1, 1), "20");
    EXPECT_EQ(C(1, 5), "1000");
    EXPECT_EQ(program.SolveCount, solves);
    program.ChooseUnits(engine::UnitSystem::InchPound);
}

// A generation in SI takes its ranges in SI: 20 to 22 C by 1 K at 50 %, 1000 m3/h; the rows are
// 68, 69.8 and 71.6 F (x 1.8 + 32). The boxes follow a change of the units (1000 CFM = 1699.01
// m3/h) and come back as typed.
TEST_F(GridModelTest, AGenerationInSiTakesItsRangesInSi) {
    program.ChooseUnits(engine::UnitSystem::Si);
    // A box that already holds a value follows the units too: 1000 CFM x 1.69901 is 1699.01 m3/h,
    // shown without decimals.
    EXPECT_EQ(grid.BoxText(GridBox::CfmFrom), "1699");  // the 1000 CFM it opened with
    SetRanges(RangeType::DryBulb, "20", "22", "1", RangeType::RelHumidity, "50", "50", "1");
    grid.SetBoxText(GridBox::CfmFrom, "1000");
    grid.Generate();
    ASSERT_TRUE(Messages().isEmpty()) << Messages().join("|").toStdString();
    ASSERT_EQ(grid.DataRowCount(), 3);
    // The states are held in degrees F, so these are 20, 21 and 22 C converted, while the cells
    // below must show the round SI values. A range converted once and then stepped by 1 instead of
    // 1.8 would give 68, 69 and 70.
    const double expected[] = {68, 69.8, 71.6};
    for (int r = 1; r <= 3; ++r) {
        ASSERT_TRUE(grid.RowState(r));
        EXPECT_DOUBLE_EQ(grid.RowState(r)->DryBulb, expected[r - 1]) << r;
        EXPECT_EQ(C(r, 1), QString::number(19 + r)) << r;
        EXPECT_EQ(C(r, 3), "50") << r;
    }
    EXPECT_EQ(C(1, 5), "1000");
    program.ChooseUnits(engine::UnitSystem::InchPound);
    EXPECT_EQ(grid.BoxText(GridBox::Range1From), "68");
    // A step is a difference of temperatures, so only the factor applies: 1 K is 1.8 F. Converting
    // it as a temperature, with the 32 added, would give 33.8. The relative humidity below is left
    // as it is.
    EXPECT_EQ(grid.BoxText(GridBox::Range1Step), "1.8");
    EXPECT_EQ(grid.BoxText(GridBox::Range2From), "50");
    EXPECT_EQ(grid.BoxText(GridBox::CfmFrom), "589");  // 588.58 CFM
    program.ChooseUnits(engine::UnitSystem::Si);
    EXPECT_EQ(grid.BoxText(GridBox::Range1From), "20");
    // The box remembers more than it shows. Converting the displayed 589 CFM back would give
    // 1000.7 m3/h, so a return to exactly 1000 means the typed value was kept behind the rounded
    // text.
    EXPECT_EQ(grid.BoxText(GridBox::CfmFrom), "1000");
    program.ChooseUnits(engine::UnitSystem::InchPound);
}

TEST_F(GridModelTest, ASecondCalculationOfATypedGridAsksToClearFactors) {
    // The two rows use different pairs, DB with RH and DB with WB, so the clearing below removes a
    // computed wet bulb from row 1 but a typed one from row 2.
    Type({{"70", "", "50", "", "1000"}, {"80", "67", "", "", "1000"}});
    grid.CalculateGrid();
    ASSERT_TRUE(Messages().isEmpty());
    const QString wetBulb = C(1, 2);

    grid.CalculateGrid();  // every row now holds all four factors
    // Both rows hold four factors, yet there is one message and it names row 1: the calculation
    // ends at the first row it can not take.
    EXPECT_EQ(Messages(),
              QStringList{OfRow(1, Program::Text(platform::WindowMessage::ClearOptions))});
    EXPECT_EQ(
        Program::Text(platform::WindowMessage::ClearOptions),
        " You must use 'Clear Grid' to clear out enough factors so that only 2 are left in "
        "each row.\r\n\r\nThis is because KALDRIX will automatically use the first two factors it "
        "sees.");
    fakes.messages.Clear();

    // Clearing WB and Dew leaves DB and RH: calculable again, to the same states.
    grid.ClearGrid();
    // The boxes follow the columns: 0 to 3 are DB, WB, RH and Dew, and 4 is the CFM. Each box is
    // set explicitly, so the test does not depend on what ClearGrid preselected.
    for (int box = 0; box < ClearBoxCount; ++box) grid.SetClearTicked(box, box == 1 || box == 3);
    grid.ClearColumns();
    EXPECT_EQ(C(1, 2), "");
    EXPECT_EQ(C(2, 4), "");
    EXPECT_EQ(C(1, 8), "");  // computed columns emptied with the factors
    EXPECT_EQ(C(1, 23), "");
    EXPECT_EQ(C(1, 5), "1000");
    grid.CalculateGrid();
    EXPECT_TRUE(Messages().isEmpty());
    EXPECT_EQ(C(1, 2), wetBulb);
    // Row 2 was typed with a wet bulb of 67 and is now solved from DB and the RH that the first
    // calculation wrote. Getting 67 back shows that the written RH is precise enough to return to
    // the same state at the shown places.
    EXPECT_EQ(C(2, 2), "67");
}

TEST_F(GridModelTest, TypedRowsEndAtTheFirstRowWithoutFactors) {
    // The cut comes before the solving and raises no message. Row 3 is complete, but it stands
    // after a row without DB, WB, RH or Dew and is dropped with it, which leaves the headings and
    // row 1.
    Type({{"70", "", "50", "", "1000"},
          {"", "", "", "", "500"},  // a CFM alone is no factor
          {"80", "", "40", "", "1000"}});
    grid.CalculateGrid();
    EXPECT_TRUE(Messages().isEmpty());
    EXPECT_EQ(grid.Rows(), 2);

    // The same cut with a wholly empty row: the third row ends the grid, so the headings and two
    // rows stay. Row 2 has no CFM and is solved all the same, since the CFM is not one of the
    // factors.
    Type({{"70", "", "50", "", "1000"}, {"75", "", "50", "", ""}, {}, {"80", "", "40", "", ""}});
    grid.CalculateGrid();
    EXPECT_EQ(grid.Rows(), 3);
    EXPECT_FALSE(C(2, 2).isEmpty());  // row 2 calculated
}

// A grid's messages name a row's slot: its row number in a grid of up to 7 rows, else 1; the
// working texts of a calculation are kept by slot. The rows' results are the grid's alone.
TEST_F(GridModelTest, SlotsNameTheRowsOfSmallGridsAndRowOneOfLargerOnes) {
    // Eight rows are made and the last is taken off, which leaves seven, 61 to 67 F, the largest
    // grid whose rows each have a slot of their own.
    std::vector<Cells> rows;
    for (int r = 1; r <= 8; ++r) rows.push_back({QString::number(60 + r), "", "50", "", "1000"});
    rows.pop_back();
    Type(rows);
    grid.CalculateGrid();
    for (int k = 1; k <= 7; ++k) {
        EXPECT_EQ(grid.RowSlot(k), k);
        EXPECT_EQ(grid.WorkingText(0, k), QString::number(60 + k));
        ASSERT_TRUE(grid.RowState(k).has_value());
        EXPECT_NEAR(grid.RowState(k)->DryBulb, 60 + k, 1e-9);
    }

    // One row more and the whole grid changes over: row 3, which had slot 3 a moment ago, now
    // shares slot 1 with the other rows. Each row overwrites the texts of the one before, so the
    // slot ends with those of row 8.
    rows.push_back({"68", "", "50", "", "1000"});
    Type(rows);
    grid.CalculateGrid();
    EXPECT_EQ(grid.RowSlot(8), 1);
    EXPECT_EQ(grid.RowSlot(3), 1);
    EXPECT_EQ(grid.WorkingText(0, 1), "68");  // the last row
    // Slot 2 held "62" after the seven-row grid. It has to be empty now, or texts of an earlier
    // grid would pass for those of this one.
    EXPECT_EQ(grid.WorkingText(0, 2), "");
    EXPECT_EQ(C(3, 1), "63");
    // The shared slot must not reach the results: row 3 still shows its own wet bulb, the one the
    // engine gives for 63 F, and not that of the last row.
    EXPECT_EQ(C(3, 2), SolvedAsTheCommandLine(rows[2], 101325, false)[2].c_str());
}

TEST_F(GridModelTest, ChecksStopTheCalculationWithTheirLastMessage) {
    // The message is given without the line that names the row, which the loop adds. An empty
    // message means that the calculation is expected to say nothing.
    struct Case {
        Cells cells;
        QString message;
    };
    // The row of 200 F and 120 % breaks two limits, the dry bulb's 190 F and the RH's 100 %. One
    // message is expected, the RH's, which shows that a later check replaces the message of an
    // earlier one instead of adding to it.
    const Case cases[] = {
        // -150 F passes the check; the formulation's range begins at -148 F.
        {{"-150", "", "50", "", ""}, " That combination can not be solved at this pressure. "},
        {{"-150.1", "", "50", "", ""}, " Dry Bulb can not be less than -150 "},
        {{"70", "", "0", "", ""}, " RH must be greater than 0 "},
        {{"200", "", "120", "", ""}, " RH can not exceed 100 % "},
        {{"70", "75", "", "", ""}, " Wet bulb can not exceed Dry bulb "},
        {{"", "", "50", "191", ""}, " Dewpoint bulb can not be more than 190 "},
        {{"", "", "", "", "1000"}, ""},  // cut: no row left, nothing to say
    };
    for (const Case& c : cases) {
        fakes.messages.Clear();
        // The case stands between two good rows, so that one grid shows what happens before, at
        // and after the failure.
        Type({{"60", "", "50", "", "1000"}, c.cells, {"80", "", "50", "", "1000"}});
        grid.CalculateGrid();
        const QStringList expected =
            c.message.isEmpty() ? QStringList{} : QStringList{OfRow(2, c.message)};
        EXPECT_EQ(Messages(), expected) << c.cells[0].toStdString();
        EXPECT_EQ(C(1, 2).toStdString(),
                  SolvedAsTheCommandLine({"60", "", "50", "", "1000"}, 101325, false)[2])
            << "rows before keep their results";
        // Holds for the silent case too, though in another way: there the grid was cut above row
        // 2, and a cell beyond the last row reads as an empty string.
        EXPECT_EQ(C(3, 2), "") << "rows after keep their old contents";
        if (!c.message.isEmpty()) {
            EXPECT_EQ(C(2, 6), "") << "nothing written into the failed row";
        }
    }
}

// In SI a row's range message names the limit in C: 190 F is (190 - 32) / 1.8 = 87.78 C.
TEST_F(GridModelTest, InSiARowsRangeMessageNamesItsLimitInCelsius) {
    program.ChooseUnits(engine::UnitSystem::Si);
    grid.SetBoxText(GridBox::RowCreate, "2");
    grid.CreateBlankGrid();
    grid.TypeCell(1, 1, "20");
    grid.TypeCell(1, 3, "50");
    // 100 C is 212 F, over the limit of 190 F, while row 1 is in range. So the message must name
    // row 2 and give the limit converted, not the number that was typed.
    grid.TypeCell(2, 1, "100");
    grid.TypeCell(2, 3, "50");
    grid.CalculateGrid();
    EXPECT_EQ(Messages(), QStringList{OfRow(2, " Dry bulb can not be more than 87.78 ")});
    program.ChooseUnits(engine::UnitSystem::InchPound);
}

TEST_F(GridModelTest, ARejectedPairStopsWithOneMessageAndWritesNoProbeValues) {
    // A dew point of -70 F passes the range checks but can not be paired with 70 F. The second row
    // is the same, so a calculation that went on after the first refusal would leave two messages.
    Type({{"70", "", "", "-70", "1000"}, {"70", "", "", "-70", "1000"}});
    grid.CalculateGrid();
    ASSERT_EQ(Messages().size(), 1);
    EXPECT_TRUE(Messages()[0].startsWith(OfRow(1, " That combination can not exist")));
    // The typed cells have to survive the refusal and the others stay empty, so the user can
    // correct the row without first clearing values that the attempt left behind.
    EXPECT_EQ(C(1, 1), "70");
    EXPECT_EQ(C(1, 2), "");
    EXPECT_EQ(C(1, 4), "-70");
    EXPECT_EQ(C(1, 6), "");
}

// The failing row of a grid of more than 7 rows is named, not its state slot 1.
TEST_F(GridModelTest, ARowWithoutAPairNamesItsRow) {
    // Nine rows is past the seven that have their own slots, so the failing row works in slot 1.
    // Both numbers in the message, the row line and the one after the # sign, must still be 9.
    std::vector<Cells> rows(9, Cells{"70", "", "50", "", "1000"});
    rows[8] = Cells{"", "60", "", "", "1000"};  // one factor only
    Type(rows);
    grid.CalculateGrid();
    EXPECT_EQ(Messages(), QStringList{OfRow(9, "No input was given for # 9")});
    EXPECT_EQ(grid.StatusText(), "Stopped at row 9 of 9.");
}

TEST_F(GridModelTest, TheStatusLineCountsEveryTenRows) {
    // A spy records only what is emitted after it is made, so it has to exist before Generate: the
    // first status text is sent before any row is solved.
    QSignalSpy status(&grid, &GridModel::statusChanged);
    // 60 to 84 by 1 is 25 values, with one RH and one CFM. Counts are expected at 10 and 20, and
    // the five rows left over get no count of their own.
    SetRanges(RangeType::DryBulb, "60", "84", "1", RangeType::RelHumidity, "50", "", "1");
    grid.Generate();  // 25 rows
    EXPECT_TRUE(Messages().isEmpty());
    QStringList texts;
    for (const auto& args : status) texts << args[0].toString();
    // It ends with the result, not the last count.
    EXPECT_EQ(texts, (QStringList{"Generating 25 rows.", "Calculating #   10  of  25",
                                  "Calculating #   20  of  25", "Calculated 25 rows."}));
    EXPECT_TRUE(grid.Shown(GridDisplay::Status));
}

// A large grid is solved on every core, a window of rows at a time: its texts, the worksheet
// it leaves (the last row's slot, the counters, the flags) and the first failure with its
// message are those of the rows solved and recorded one after the other on one thread.
TEST_F(GridModelTest, ALargeGridIsRecordedAsIfSolvedRowByRow) {
    // The five cases use five different pairs of factors in turn, so neighbouring rows differ in
    // kind and a result recorded in the wrong place would show. The 1400 rows are enough to need
    // more than one window of the parallel solving.
    std::vector<Cells> rows;
    for (int i = 0; i < 1400; ++i) {
        // The CFM runs from 500 to 2400, since % and * bind alike and from the left: i = 7 gives
        // 500 + 7 x 100 = 1200.
        const QString db = QString::number(40 + i % 61), cfm = QString::number(500 + i % 20 * 100);
        switch (i % 5) {
            case 0:
                rows.push_back({db, "", QString::number(10 + i * 7 % 91), "", cfm});
                break;
            case 1:
                // The wet bulb is the dry bulb less 0 to 11, so it does not exceed it and the row
                // can be solved. At i = 36 the two are equal, 76 and 76, which brings saturated
                // rows into the run.
                rows.push_back({db, QString::number(40 + i % 61 - i % 12), "", "", cfm});
                break;
            case 2:
                rows.push_back({db, "", "", QString::number(i % 40), cfm});
                break;
            case 3:
                rows.push_back({"", QString::number(30 + i % 50), "40", "", cfm});
                break;
            default:
                rows.push_back({"", "", QString::number(20 + i % 71), "35", cfm});
                break;
        }
    }
    // The number is a grid row, counted from 1, so the vector index below is one less. The rows
    // are copied in each pass, which leaves the original set unspoilt by the row made to fail.
    for (const int failAt : {0, 1300}) {  // 0: no failed row; else the row (in the third window)
        fakes.messages.Clear();
        std::vector<Cells> typed = rows;
        if (failAt) typed[static_cast<std::size_t>(failAt - 1)] = {"-150.1", "", "50", "", ""};
        Type(typed);
        std::vector<std::array<std::string, GridColumns>> expected;
        for (const Cells& row : typed) {
            std::array<std::string, 5> text;
            for (int f = 0; f < 5; ++f)
                text[static_cast<std::size_t>(f)] = row[static_cast<std::size_t>(f)].toStdString();
            const std::array<std::string_view, 5> cells{text[0], text[1], text[2], text[3],
                                                        text[4]};
            // The reference is built on this thread, one row after the other, and ends at the
            // first row that is not solved. The grid must give the same outcome even if rows after
            // that one were already solved on other cores.
            const engine::GridRow solved = engine::SolveGridRow(cells, 101325);
            if (solved.Status != engine::GridRowStatus::Solved) break;
            expected.push_back(engine::GridRowCellsIn(engine::UnitSystem::InchPound, *solved.State,
                                                      solved.Cfm, false, cells[4]));
        }
        grid.CalculateGrid();
        // Also guards the data: 1299 or 1400 solved rows means that no other row failed by
        // accident and ended the comparison early.
        ASSERT_EQ(expected.size(), failAt ? failAt - 1u : rows.size());
        EXPECT_EQ(Messages(), failAt ? QStringList{OfRow(static_cast<int>(failAt),
                                                         " Dry Bulb can not be less than -150 ")}
                                     : QStringList{});
        for (std::size_t r = 0; r < expected.size(); ++r) {
            for (int c = 1; c < GridColumns; ++c) {
                // ASSERT ends the test at the first wrong cell. With EXPECT, one shifted row could
                // report up to 1400 x 27 = 37,800 failures.
                ASSERT_EQ(C(static_cast<int>(r) + 1, c).toStdString(),
                          expected[r][static_cast<std::size_t>(c)])
                    << "row " << r + 1 << " column " << c;
            }
        }
        if (failAt) {
            EXPECT_EQ(C(failAt + 1, 6), "") << "rows after the failed one are not solved";
        }
        // Each solved row keeps its state; the failed row and those after have none.
        for (std::size_t r = 0; r < expected.size(); ++r)
            ASSERT_TRUE(grid.RowState(static_cast<int>(r) + 1).has_value()) << r + 1;
        if (failAt) {
            EXPECT_FALSE(grid.RowState(failAt).has_value());
        }
    }
}

// ---- B. Generation ----

TEST_F(GridModelTest, TwoRangesGiveTheirRowsInOrder) {
    // Four dry bulbs by four humidities give 16 rows, with range 2 running fastest. Row 6, for
    // instance, has r - 1 = 5: 5 / 4 = 1 gives 70 F and 5 % 4 = 1 gives 40 %.
    SetRanges(RangeType::DryBulb, "60", "90", "10", RangeType::RelHumidity, "20", "80", "20");
    grid.Generate();
    EXPECT_TRUE(Messages().isEmpty());
    ASSERT_EQ(grid.DataRowCount(), 16);
    for (int r = 1; r <= 16; ++r) {
        EXPECT_EQ(C(r, 0), QString::number(r));
        EXPECT_EQ(C(r, 1), QString::number(60 + 10 * ((r - 1) / 4))) << r;
        EXPECT_EQ(C(r, 3), QString::number(20 + 20 * ((r - 1) % 4))) << r;
        EXPECT_EQ(C(r, 5), "1000");
        EXPECT_FALSE(C(r, 2).isEmpty()) << "calculated";
    }
    // A generation marks its grid until a calculation has gone through all of it. This one did, so
    // the mark is gone and the grid counts as an ordinary one.
    EXPECT_FALSE(grid.Generated());
    EXPECT_EQ(grid.BoxText(GridBox::CfmTo), "1000");  // the empty To took the From
}

TEST_F(GridModelTest, TheCfmValuesAreOutermost) {
    // Two wet bulbs, one dry bulb and three CFM values make six rows. The wet bulb alternates from
    // row to row while the CFM changes every second row, and each range lands in its own column
    // although range 1 is not the dry bulb.
    SetRanges(RangeType::WetBulb, "50", "55", "5", RangeType::DryBulb, "70", "", "1");
    grid.SetBoxText(GridBox::CfmFrom, "1000");
    grid.SetBoxText(GridBox::CfmTo, "3000");
    grid.SetBoxText(GridBox::CfmStep, "1000");
    grid.Generate();
    EXPECT_TRUE(Messages().isEmpty());
    ASSERT_EQ(grid.DataRowCount(), 6);
    const char* cfm[] = {"1000", "1000", "2000", "2000", "3000", "3000"};
    for (int r = 1; r <= 6; ++r) {
        EXPECT_EQ(C(r, 5), cfm[r - 1]);
        EXPECT_EQ(C(r, 2), r % 2 ? "50" : "55");
        EXPECT_EQ(C(r, 1), "70");
    }
}

TEST_F(GridModelTest, AnEmptyToGivesTheSingleFromValue) {
    SetRanges(RangeType::DryBulb, "60", "", "1", RangeType::RelHumidity, "50", "50", "5");
    grid.Generate();
    ASSERT_EQ(grid.DataRowCount(), 1);
    EXPECT_EQ(C(1, 1), "60");
    EXPECT_EQ(grid.BoxText(GridBox::Range1To), "60");
    EXPECT_EQ(grid.BoxText(GridBox::Range1Step), "1");  // 0 first, then 1
    // From and To are both 50 here, so the range has a single value as well, and its step of 5 is
    // replaced by 1 just like that of the range with the empty To.
    EXPECT_EQ(grid.BoxText(GridBox::Range2Step), "1");
}

TEST_F(GridModelTest, FractionalStepsGiveEveryValue) {
    // 0.1 has no exact binary form, so adding it up ten times does not give exactly 1. The count
    // and the texts must come out as if it did, with 71 included and no cell such as 70.30000001.
    SetRanges(RangeType::DryBulb, "70", "71", "0.1", RangeType::RelHumidity, "50", "", "1");
    grid.Generate();
    ASSERT_EQ(grid.DataRowCount(), 11);
    const char* values[] = {"70",   "70.1", "70.2", "70.3", "70.4", "70.5",
                            "70.6", "70.7", "70.8", "70.9", "71"};
    for (int r = 1; r <= 11; ++r) EXPECT_EQ(C(r, 1), values[r - 1]);

    // The arguments are from, to, step and the largest count allowed. Both ends count: 10 to 12 by
    // 0.5 is 4 steps and so 5 values.
    EXPECT_EQ(RangeValueCount(10, 12, 0.5, 100), 5);
    EXPECT_EQ(RangeValueCount(0, 1, 0.1, 100), 11);
    EXPECT_EQ(RangeValueCount(50, 70, 0.1, 1000), 201);
    // In doubles 0.3 / 0.1 is 2.9999999999999996. Cutting that to 2 steps would give 3 values and
    // lose the last one, so the count needs a tolerance.
    EXPECT_EQ(RangeValueCount(0, 0.3, 0.1, 100), 4);
    EXPECT_EQ(RangeValueCount(90, 60, 1, 100), 0);
    // The quotient overflows to infinity, which must not be converted to an integer; the limit is
    // returned instead. The step of 0 below would divide by zero and gives no value at all.
    EXPECT_EQ(RangeValueCount(0, 1e300, 1e-300, 100), 100);
    EXPECT_EQ(RangeValueCount(0, 1, 0, 100), 0);
}

TEST_F(GridModelTest, TwoLongRangesAreCutTo945RowsWithTheMessage) {
    // 40 by 40 values would be 1600 rows. Of the 945 kept, 23 dry bulbs fill 23 x 40 = 920, and 25
    // rows remain for the 24th, which is 40 + 23 = 63 F.
    SetRanges(RangeType::DryBulb, "40", "79", "1", RangeType::RelHumidity, "1", "40", "1");
    grid.Generate();
    EXPECT_EQ(Messages(), QStringList{Program::Text(platform::WindowMessage::GenerationLimit,
                                                    GenerationRowLimit)});
    EXPECT_TRUE(Program::Text(platform::WindowMessage::GenerationLimit, GenerationRowLimit)
                    .contains("945"));
    ASSERT_EQ(grid.DataRowCount(), 945);
    // Row 945 is the 25th RH of the 24th dry bulb.
    EXPECT_EQ(C(945, 1), "63");
    EXPECT_EQ(C(945, 3).toDouble(), 25);  // solved back from DB and RH: 25 to 0.1
    EXPECT_EQ(C(945, 0), "945");
    EXPECT_EQ(C(944, 3), "24");
}

TEST_F(GridModelTest, EachCfmValueTakesTheSameCutRows) {
    SetRanges(RangeType::DryBulb, "40", "79", "1", RangeType::RelHumidity, "1", "40", "1");
    // The step box still holds the 1000 it opened with, so there are two values, 1000 and 2000.
    // The limit applies to the rows of one CFM value, not to the grid: 2 x 945 = 1890 rows, and
    // row 946 starts again at 40 F.
    grid.SetBoxText(GridBox::CfmTo, "2000");
    grid.Generate();
    fakes.messages.Clear();
    ASSERT_EQ(grid.DataRowCount(), 1890);
    EXPECT_EQ(C(945, 5), "1000");
    EXPECT_EQ(C(946, 5), "2000");
    EXPECT_EQ(C(946, 1), "40");
    EXPECT_EQ(C(1890, 1), "63");
}

TEST_F(GridModelTest, GenerationStopsWithItsMessagesAndRestoresTheExampleMark) {
    struct Case {
        RangeType type1, type2;
        QString from1, from2, cfmFrom;
        QString message;
    };
    // Two unset types count as the same type, so a generation without any choice gets that
    // message. Each of the other cases leaves out just one From value, so the message shows which
    // check stopped it.
    const Case cases[] = {
        {RangeType::DryBulb, RangeType::DryBulb, "60", "60", "1000",
         Program::Text(platform::WindowMessage::SameRangeType)},
        {RangeType::None, RangeType::None, "60", "60", "1000",
         Program::Text(platform::WindowMessage::SameRangeType)},
        {RangeType::DryBulb, RangeType::WetBulb, "", "60", "1000",
         Program::Text(platform::WindowMessage::NoRange1From)},
        {RangeType::DryBulb, RangeType::WetBulb, "70", "", "1000",
         Program::Text(platform::WindowMessage::NoRange2From)},
        {RangeType::DryBulb, RangeType::WetBulb, "70", "60", "",
         Program::Text(platform::WindowMessage::NoCfmFrom)},
    };
    EXPECT_EQ(Program::Text(platform::WindowMessage::SameRangeType),
              "Input ranges can not be the same type.");
    EXPECT_EQ(Program::Text(platform::WindowMessage::NoRange1From), "Must have a range 1 from.");
    EXPECT_EQ(Program::Text(platform::WindowMessage::NoRange2From), "Must have a range 2 from.");
    for (const Case& c : cases) {
        // A filled grid is put in place first, so that the emptying can be seen. SetRanges has to
        // follow, because making this blank grid resets the ranges.
        Type({{"70", "", "50", "", "1000"}});
        fakes.messages.Clear();
        SetRanges(c.type1, c.from1, "", "1", c.type2, c.from2, "", "1");
        grid.SetBoxText(GridBox::CfmFrom, c.cfmFrom);
        grid.Generate();
        EXPECT_EQ(Messages(), QStringList{c.message});
        // One row is the headings alone, a grid with no data row. The editor must cope with that
        // state: a Down key there neither adds a row nor writes its text over the heading.
        EXPECT_EQ(grid.Rows(), 1) << "emptied to the heading row first";
        EXPECT_TRUE(grid.Generated());
        // No data row: typing does nothing (no commit into the headings).
        grid.EditorKeyPressed(EditorKey::Down, "99");
        EXPECT_EQ(C(0, 1), " D.B.");
        EXPECT_EQ(grid.Rows(), 1);
    }
}

TEST_F(GridModelTest, AStoppedCalculationKeepsTheGeneratedMark) {
    // RH 0 stops the calculation at row 1.
    SetRanges(RangeType::DryBulb, "70", "", "1", RangeType::RelHumidity, "0", "50", "50");
    // The ranges give two rows, with RH 0 and RH 50. The first is refused, so the calculation does
    // not finish and the mark of a generated grid has to stay for the next attempt.
    grid.Generate();
    EXPECT_EQ(Messages(), QStringList{OfRow(1, " RH must be greater than 0 ")});
    fakes.messages.Clear();
    EXPECT_TRUE(grid.Generated());

    // A later row holding DB 70, WB 60 and RH 50 is solved from DB and WB.
    grid.SetCell(1, 3, "40");
    // Row 2 now holds three factors. While the mark is set this raises no message; the first two
    // in column order, DB and WB, decide, and the RH of 50 is overwritten with the 56 % or so that
    // belongs to them.
    grid.SetCell(2, 2, "60");
    grid.CalculateGrid();
    EXPECT_TRUE(Messages().isEmpty());
    EXPECT_EQ(C(2, 1), "70");
    EXPECT_EQ(C(2, 2), "60");
    EXPECT_NE(C(2, 3), "50");
    EXPECT_NEAR(C(2, 3).toDouble(), 56, 1.5);  // 70 F / 60 F is about 56 % RH
    EXPECT_FALSE(grid.Generated());
}

TEST_F(GridModelTest, CountsAreClampedAndTheTotalIsCapped) {
    // A falling range gives no value.
    SetRanges(RangeType::DryBulb, "90", "60", "10", RangeType::RelHumidity, "50", "", "1");
    // 90 up to 60 has no value, so the product of the counts is zero. The result is a grid of
    // headings only, with no message, and the step box goes from 10 to 1 as it does for a single
    // value.
    grid.Generate();
    EXPECT_TRUE(Messages().isEmpty());
    EXPECT_EQ(grid.Rows(), 1);
    EXPECT_EQ(grid.BoxText(GridBox::Range1Step), "1");

    // 945 rows by 1000 CFM values are refused.
    SetRanges(RangeType::DryBulb, "40", "79", "1", RangeType::RelHumidity, "1", "40", "1");
    EXPECT_EQ(grid.BoxText(GridBox::CfmStep), "1");  // the single CFM value's step became 1
    // 1000 to 1,000,000 by 1000 is 1000 values, or 945,000 rows. Both limits speak, first the cut
    // to 945 rows and then the refusal of the total, and the grid stays at its heading row.
    grid.SetBoxText(GridBox::CfmTo, "1000000");
    grid.SetBoxText(GridBox::CfmStep, "1000");
    grid.Generate();
    EXPECT_EQ(
        Messages(),
        (QStringList{Program::Text(platform::WindowMessage::GenerationLimit, GenerationRowLimit),
                     Program::Text(platform::WindowMessage::GridRowLimit, GridRowLimit)}));
    fakes.messages.Clear();
    EXPECT_EQ(grid.Rows(), 1);

    // 105 CFM values of 945 rows (99,225) are not.
    grid.SetBoxText(GridBox::CfmTo, "105000");
    // Range 1 still runs from 40 to 79, and the wet bulbs are 41 to 80, again 1600 pairs cut to
    // 945. The first row pairs a wet bulb of 41 with a dry bulb of 40 and stops the calculation,
    // so all 99,225 rows are built but not solved.
    grid.SetRange(2, RangeType::WetBulb);  // no calculation to wait for: WB 1..40 > DB 40 fails
    grid.SetBoxText(GridBox::Range1From, "40");
    grid.SetBoxText(GridBox::Range2From, "41");
    grid.SetBoxText(GridBox::Range2To, "80");
    grid.Generate();
    EXPECT_EQ(
        Messages(),
        (QStringList{Program::Text(platform::WindowMessage::GenerationLimit, GenerationRowLimit),
                     OfRow(1, " Wet bulb can not exceed Dry bulb ")}));
    fakes.messages.Clear();
    EXPECT_EQ(grid.DataRowCount(), 99225);
    EXPECT_EQ(C(99225, 5), "105000");
}

// ---- C. Import from the calculator ----

TEST_F(GridModelTest, ImportBringsTheLeadingCalculatedStatesSolved) {
    // Given the same context object as the grid. That is the only link between the two, and it is
    // how the grid finds the calculator's states.
    calculator::CalculatorModel calc(program, calculators);
    // The import ends at the first state that is not calculated. State 4 is calculated but stands
    // after the gap, so two rows are expected and not three.
    const char* dryBulbs[] = {"65", "70", "", "80"};  // state 3 is not calculated
    for (int k = 1; k <= 4; ++k) {
        if (!*dryBulbs[k - 1]) continue;
        calc.SetFieldText(k, calculator::Field::Db, dryBulbs[k - 1]);
        calc.SetFieldText(k, calculator::Field::Rh, "50");
        calc.SetFieldText(k, calculator::Field::Cfm, QString::number(1000 * k));
        calc.CalculateState(k);
    }
    // Made after the calculator's own work and just before the import, so the single request
    // counted below belongs to the import.
    QSignalSpy chart(&grid, &GridModel::chartRequested);
    grid.ImportCalculatorStates();
    ASSERT_EQ(grid.DataRowCount(), 2);
    EXPECT_EQ(chart.count(), 1);
    EXPECT_FALSE(grid.Shown(GridDisplay::Instructions));
    for (int k = 1; k <= 2; ++k) {
        // The row of a grid that typed the state's inputs.
        const auto solved = SolvedAsTheCommandLine(
            {dryBulbs[k - 1], "", "50", "", QString::number(1000 * k)}, 101325, false);
        EXPECT_EQ(C(k, 0), QString::number(k));
        for (int c = 1; c < GridColumns; ++c) EXPECT_EQ(C(k, c).toStdString(), solved[c]) << c;
        EXPECT_EQ(C(k, 1).toDouble(), calc.Row(k).DryBulb);
        EXPECT_EQ(C(k, 11).toDouble(), calc.Row(k).Grains);
        EXPECT_GT(calc.Row(k).Grains, 0);
    }
    EXPECT_EQ(grid.PressureCaption(), "Barometric pressure 101325 Pa (sea level)");
    program.ChooseUnits(engine::UnitSystem::Si);
    EXPECT_EQ(grid.PressureCaption(), "Barometric pressure 101.325 kPa (sea level)");
    program.ChooseUnits(engine::UnitSystem::InchPound);
}

TEST_F(GridModelTest, ImportWithoutACalculatedStateSaysSoAndKeepsTheGrid) {
    // No calculator exists in the context yet, which is one of the two reasons for an import to
    // find nothing. The second half of the test creates one and must get the other message.
    Type({{"70", "", "50", "", "1000"}, {"80", "", "50", "", "1000"}});
    grid.ImportCalculatorStates();
    EXPECT_EQ(Messages(), QStringList{" There is no Calculator window to import states from. "});
    fakes.messages.Clear();
    calculator::CalculatorModel calc(program, calculators);
    // The calculator reports the missing input itself. That message is cleared next, so that only
    // the grid's own message is compared.
    calc.CalculateState(1);  // no input: calculated, not solved
    fakes.messages.Clear();
    grid.ImportCalculatorStates();
    EXPECT_EQ(Messages(),
              QStringList{" The Calculator window has no calculated states to import: calculate "
                          "state 1 first. "});
    EXPECT_EQ(grid.Rows(), 3);
    EXPECT_EQ(C(1, 1), "70");
}

// ---- D. Paste ----

TEST_F(GridModelTest, APasteFillsTheRowsAndIsCalculated) {
    for (const QString& lineBreak :
         {QStringLiteral("\r\n"), QStringLiteral("\n"), QStringLiteral("\r")}) {
        // Tabs place the values in columns 1 to 5, so the third line is a wet bulb of 62 and a dew
        // point of 50. The text ends with a line break, which must not count as a fourth row.
        fakes.clipboard.text = "70\t\t50\t\t1000" + lineBreak + "75\t\t45\t\t1200" + lineBreak +
                               "\t62\t\t50\t900" + lineBreak;
        grid.ImportClip();
        EXPECT_TRUE(Messages().isEmpty());
        ASSERT_EQ(grid.DataRowCount(), 3);
        for (int r = 1; r <= 3; ++r) EXPECT_EQ(C(r, 0), QString::number(r));
        EXPECT_EQ(C(1, 1), "70");
        EXPECT_EQ(C(1, 2), "58.4");
        EXPECT_EQ(C(2, 5), "1200");
        EXPECT_EQ(C(3, 2), "62");
        EXPECT_EQ(C(3, 4), "50");
        EXPECT_FALSE(C(3, 1).isEmpty());
    }
}

TEST_F(GridModelTest, APasteWithAnEmptyFirstLineLeavesOneEmptyRow) {
    Type({{"70", "", "50", "", "1000"}});
    // The first line has a CFM but no factor, so the rows end there at once. The grid can not go
    // below one data row: that line is kept, the second is counted as left out, and the
    // calculation then finds no input in row 1.
    fakes.clipboard.text = "\t\t\t\t1000\r\n70\t\t50\r\n";
    grid.ImportClip();
    EXPECT_EQ(Messages(), (QStringList{LeftOut(1, 1), OfRow(1, "No input was given for # 1")}));
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(C(1, 1), "");
    EXPECT_EQ(C(1, 5), "1000");
}

TEST_F(GridModelTest, APasteFillsAtMostTheBlock) {
    // 2000 lines of 10 fields, the sixth a long one: 945 rows of 6 cells.
    QString text;
    // Longer than a pasted cell may be, so the block has to shorten it to PastedCellLimit. It sits
    // in the sixth field, the last one taken, and the four fields after it are dropped.
    const QString longField(1000, QLatin1Char('7'));
    for (int i = 0; i < 2000; ++i) text += "70\t\t50\t\t1000\t" + longField + "\t8\t9\t10\t11\n";
    fakes.clipboard.text = text;
    grid.ImportClip();
    EXPECT_EQ(Messages(), QStringList{LeftOut(945, 1055)});
    EXPECT_EQ(grid.DataRowCount(), 945);
    EXPECT_EQ(C(945, 0), "945");
    EXPECT_EQ(C(1, 6), "13.516");  // the calculated volume replaced the pasted text

    // The block is also read directly, since the calculation has already written over the sixth
    // column in the grid and the shortened text can no longer be seen there.
    const auto block = PastedBlock(text).rows;
    ASSERT_EQ(block.size(), 945u);
    ASSERT_EQ(block[0].size(), 6u);
    EXPECT_EQ(block[0][5].size(), PastedCellLimit);
    EXPECT_EQ(PastedBlock(text).rowsBeyond, 1055);

    // Binary text: control characters and no line breaks are cells like any other.
    QString binary;
    // 7919 is odd, so the 5000 code units all differ. They begin with a null character and include
    // halves of surrogate pairs, such as 55433 at i = 7. Only the size limits are checked; the
    // cells may hold whatever comes out.
    for (int i = 0; i < 5000; ++i) binary += QChar(static_cast<char16_t>((i * 7919) % 65536));
    const auto binaryBlock = PastedBlock(binary).rows;
    EXPECT_LE(binaryBlock.size(), 945u);
    for (const auto& line : binaryBlock) EXPECT_LE(line.size(), 6u);
}

TEST_F(GridModelTest, PastedLinesSplitOnEveryLineBreak) {
    // CR LF is one break, but LF CR is two, which makes the empty third row between c and d. The
    // break at the very end adds none, and each row is filled up to six cells.
    const auto block = PastedBlock("a\tb\r\nc\n\rd\re\r\n").rows;
    ASSERT_EQ(block.size(), 5u);  // a b / c / (empty) / d / e
    const QString e;
    EXPECT_EQ(block[0], (std::vector<QString>{"a", "b", e, e, e, e}));
    EXPECT_EQ(block[1], (std::vector<QString>{"c", e, e, e, e, e}));
    EXPECT_EQ(block[2], (std::vector<QString>(6)));
    EXPECT_EQ(block[3], (std::vector<QString>{"d", e, e, e, e, e}));
    EXPECT_EQ(block[4], (std::vector<QString>{"e", e, e, e, e, e}));
    EXPECT_TRUE(PastedBlock("").rows.empty());
}

// The rows are read as kaldrix-cli reads its input: quoted cells ("50" is 50, "1,000" one cell),
// commas where the text has no tabs, blanks around cells; what is not a number keeps the
// grid's reading by its leading number.
TEST_F(GridModelTest, APasteIsReadAsTheCommandLineReadsItsRows) {
    struct Case {
        const char* name;
        QString text;
        const char* cfm;  // as pasted: the calculation never rewrites it
    };
    // The quotes around "1,000" matter most in the comma-separated case, where a bare comma would
    // split the CFM into two cells. In each case the first and third cells must come out as 70 and
    // 50, since the calculation rewrites the factors but not the CFM.
    const Case cases[] = {
        {"quoted, as spreadsheets copy", "\"70\"\t\"\"\t\"50\"\t\t\"1,000\"\r\n", "1,000"},
        {"comma-separated", "70,,50,,\"1,000\"\n", "1,000"},
        {"blanks around the cells, a lone CR", " 70 \t\t 50\t\t1000 \r", "1000"},
        {"not wholly numbers", "70F\t\t50 %\t\t1000 CFM", "1000 CFM"},
    };
    for (const Case& c : cases) {
        fakes.clipboard.text = c.text;
        grid.ImportClip();
        EXPECT_TRUE(Messages().isEmpty()) << c.name << ": " << Messages().join("|").toStdString();
        ASSERT_EQ(grid.DataRowCount(), 1) << c.name;
        EXPECT_EQ(C(1, 1), "70") << c.name;
        EXPECT_EQ(C(1, 3), "50") << c.name;
        EXPECT_EQ(C(1, 2), "58.4") << c.name;  // as the first paste test's 70 F / 50 %
        EXPECT_EQ(C(1, 5), c.cfm) << c.name;
        // Shows that the CFM was read as a thousand in each spelling. Had "1,000" been read up to
        // its comma, the mass flow would be that of 1 CFM, about 0.07.
        EXPECT_EQ(C(1, 18), "74.96") << c.name;  // 1000 standard CFM / 13.34 ft3/lb
    }
}

// A paste says how many rows of the text it took and how many it left out: beyond the 945 rows
// of the block, and after the first row without factors.
TEST_F(GridModelTest, APasteSaysHowManyRowsItLeftOut) {
    QString text;
    for (int i = 0; i < 100000; ++i) text += "70\t\t50\t\t1000\n";
    fakes.clipboard.text = text;
    grid.ImportClip();
    EXPECT_EQ(Messages(), QStringList{LeftOut(945, 99055)});
    EXPECT_EQ(grid.DataRowCount(), 945);
    fakes.messages.Clear();

    // The blank second line ends the rows, so one is taken. Four lines follow the first, but three
    // are reported: the blank line is not counted as a row left out, while the line with only a
    // CFM is.
    fakes.clipboard.text = "70\t\t50\n\n80\t\t50\n\t\t\t\t1000\n90\t\t50";
    grid.ImportClip();
    EXPECT_EQ(Messages(), QStringList{LeftOut(1, 3)});
    EXPECT_EQ(grid.DataRowCount(), 1);
    EXPECT_EQ(QString::fromStdString(platform::PastedRowsText(1, 1, 945)),
              " 1 row of the clipboard's text was pasted and 1 was left out: the grid takes at "
              "most 945 rows, and its rows end at the first without a DB, WB, RH or Dew value.");
}

// ---- E. Clearing options ----

TEST_F(GridModelTest, ClearGridPreselectsTheFactorsTheRangesDoNotUse) {
    struct Case {
        RangeType type1, type2;
        std::array<bool, 4> ticked;
    };
    // Clearing is meant to leave two factors in a row, so the boxes are ticked for the two that
    // the ranges do not use. With fewer than two ranges chosen there is no such pair, and the four
    // factor boxes stay empty.
    const Case cases[] = {
        {RangeType::DryBulb, RangeType::RelHumidity, {false, true, false, true}},
        {RangeType::WetBulb, RangeType::DewPoint, {true, false, true, false}},
        {RangeType::None, RangeType::None, {false, false, false, false}},
        // Dew and nothing: DB, WB and RH are ticked this way, and so all four are unticked.
        {RangeType::DewPoint, RangeType::None, {false, false, false, false}},
    };
    for (const Case& c : cases) {
        grid.SetRange(1, c.type1);
        grid.SetRange(2, c.type2);
        // The CFM box is not a factor and is no part of the preselection, so a tick made
        // beforehand must still be there once the panel opens.
        grid.SetClearTicked(4, true);
        grid.ClearGrid();
        EXPECT_TRUE(grid.Shown(GridDisplay::ClearingPanel));
        for (int box = 0; box < 4; ++box)
            EXPECT_EQ(grid.ClearTicked(box), c.ticked[static_cast<std::size_t>(box)]) << box;
        EXPECT_TRUE(grid.ClearTicked(4));
        grid.ClearGrid();  // toggles the panel away
        EXPECT_FALSE(grid.Shown(GridDisplay::ClearingPanel));
    }
}

TEST_F(GridModelTest, ClearGridOpensThePanelOnTheRowCount) {
    QSignalSpy focus(&grid, &GridModel::focusRequested);
    // Both boxes are given other values first, so the 10 and the 0 below prove that opening the
    // panel resets them and does not just leave the opening texts.
    grid.SetBoxText(GridBox::RowCreate, "3");
    grid.SetBoxText(GridBox::ClearRows, "5");
    grid.ClearGrid();
    EXPECT_EQ(grid.BoxText(GridBox::RowCreate), "10");
    EXPECT_EQ(grid.BoxText(GridBox::ClearRows), "0");
    ASSERT_EQ(focus.count(), 1);
    EXPECT_EQ(focus[0][0].toString(), "rowcreate");
    EXPECT_FALSE(grid.Shown(GridDisplay::TitlePicture));
    EXPECT_FALSE(grid.Shown(GridDisplay::Instructions));
    grid.DontClear();
    EXPECT_FALSE(grid.Shown(GridDisplay::ClearingPanel));
}

TEST_F(GridModelTest, ClearThemRemovesTheLastRowsOrLeavesOneEmptyRow) {
    struct Case {
        QString clearRows;
        int rowsAfter;  // 2: one empty row
    };
    // The grid has five data rows, six with the headings. "2.9" is cut to 2, a negative number and
    // plain text remove nothing, and both "4" and "1e300" end at one row, the fewest a grid can
    // keep.
    const Case cases[] = {
        {"2", 4}, {"2.9", 4}, {"-5", 6},  // never adds rows
        {"3", 3}, {"4", 2},   {"1e300", 2}, {"abc", 6},
    };
    for (const Case& c : cases) {
        Type({{"60", "", "50", "", "1"},
              {"61", "", "50", "", "2"},
              {"62", "", "50", "", "3"},
              {"63", "", "50", "", "4"},
              {"64", "", "50", "", "5"}});
        grid.ClearGrid();
        grid.SetBoxText(GridBox::ClearRows, c.clearRows);
        grid.SetClearTicked(4, true);  // CFM only: the computed columns stay
        grid.ClearColumns();
        EXPECT_EQ(grid.Rows(), c.rowsAfter) << c.clearRows.toStdString();
        EXPECT_EQ(C(1, 5), "");
        // When only one row is left it is emptied as well, factors included, although just the CFM
        // was ticked. In the other cases row 1 keeps its 60.
        EXPECT_EQ(C(1, 1), c.rowsAfter == 2 ? "" : "60");
        EXPECT_EQ(C(1, 0), "1");
        for (int box = 0; box < ClearBoxCount; ++box) EXPECT_FALSE(grid.ClearTicked(box));
        EXPECT_FALSE(grid.Shown(GridDisplay::ClearingPanel));
    }
}

TEST_F(GridModelTest, ContinueMakesABlankGrid) {
    Type({{"60", "", "50", "", "1"}, {"61", "", "50", "", "2"}});
    grid.CalculateGrid();
    SetRanges(RangeType::DryBulb, "60", "70", "2", RangeType::RelHumidity, "20", "40", "5");
    grid.LineGraph().SetTitleText("My title");
    grid.ClearGrid();
    // The fraction is dropped, so four data rows are made. The grid, the ranges and the graph's
    // title were all filled beforehand, so each check below sees a value go and not one that was
    // blank from the start.
    grid.SetBoxText(GridBox::RowCreate, "4.7");
    grid.CreateBlankGrid();
    EXPECT_EQ(grid.Rows(), 5);
    for (int r = 1; r <= 4; ++r) {
        EXPECT_EQ(C(r, 0), QString::number(r));
        for (int c = 1; c < GridColumns; ++c) EXPECT_EQ(C(r, c), "");
    }
    EXPECT_EQ(grid.Range(1), RangeType::None);
    EXPECT_EQ(grid.Range(2), RangeType::None);
    EXPECT_EQ(grid.BoxText(GridBox::Range1From), "");
    EXPECT_EQ(grid.BoxText(GridBox::Range2To), "");
    EXPECT_EQ(grid.BoxText(GridBox::Range1Step), "1");
    EXPECT_EQ(grid.BoxText(GridBox::Range2Step), "1");
    EXPECT_EQ(grid.LineGraph().TitleText(), "");
    EXPECT_FALSE(grid.Shown(GridDisplay::Status));
    EXPECT_FALSE(grid.Shown(GridDisplay::ClearingPanel));

    // Zero still gives one data row. The next request, for 1e9 rows, is refused with a message
    // before anything is made, so the grid keeps that one row.
    grid.SetBoxText(GridBox::RowCreate, "0");
    grid.CreateBlankGrid();
    EXPECT_EQ(grid.Rows(), 2);

    grid.SetBoxText(GridBox::RowCreate, "1e9");
    grid.CreateBlankGrid();
    EXPECT_EQ(Messages(),
              QStringList{Program::Text(platform::WindowMessage::GridRowLimit, GridRowLimit)});
    EXPECT_EQ(grid.Rows(), 2);
}

// ---- F. The cell editor ----

TEST_F(GridModelTest, EditorKeysCommitAndMove) {
    QSignalSpy moved(&grid, &GridModel::editorMoved);
    // Pressing a cell makes it the current one and hides the instructions. From here on each key
    // first writes the text it is given into the current cell and then moves, which is why later
    // calls repeat the text a cell already has: an empty one would clear it.
    grid.PressCell(1, 1);
    EXPECT_FALSE(grid.Shown(GridDisplay::Instructions));
    grid.EditorKeyPressed(EditorKey::Enter, "70");
    EXPECT_EQ(C(1, 1), "70");
    EXPECT_EQ(grid.CurrentColumn(), 2);
    grid.EditorKeyPressed(EditorKey::Right, "");
    grid.EditorKeyPressed(EditorKey::Right, "50");
    grid.EditorKeyPressed(EditorKey::Right, "");
    EXPECT_EQ(grid.CurrentColumn(), 5);
    grid.EditorKeyPressed(EditorKey::Right, "");
    EXPECT_EQ(grid.CurrentColumn(), 5);  // not right of the CFM
    // Enter in the last CFM cell adds a row and moves to its DB cell.
    grid.EditorKeyPressed(EditorKey::Enter, "1000");
    EXPECT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.CurrentRow(), 2);
    EXPECT_EQ(grid.CurrentColumn(), 1);
    EXPECT_EQ(C(1, 5), "1000");
    EXPECT_EQ(C(2, 0), "2");
    grid.EditorKeyPressed(EditorKey::Left, "75");
    EXPECT_EQ(grid.CurrentColumn(), 1);  // not left of the DB
    grid.EditorKeyPressed(EditorKey::Up, "75");
    EXPECT_EQ(grid.CurrentRow(), 1);
    grid.EditorKeyPressed(EditorKey::Up, "70");
    EXPECT_EQ(grid.CurrentRow(), 1);  // not above row 1
    grid.EditorKeyPressed(EditorKey::Down, "70");
    grid.EditorKeyPressed(EditorKey::Down, "75");
    EXPECT_EQ(grid.Rows(), 4);  // Down on the last row adds one
    EXPECT_EQ(C(3, 0), "3");
    EXPECT_EQ(C(2, 1), "75");
    // Every key emits the signal, even one that can not move: the press and eleven keys make 12,
    // among them the Right at the CFM, the Left at the DB and the Up in row 1.
    EXPECT_EQ(moved.count(), 12);

    grid.EditorKeyPressed(EditorKey::Escape, "99");
    EXPECT_FALSE(grid.Shown(GridDisplay::CellEditor));
    EXPECT_EQ(C(3, 1), "");  // Esc commits nothing
    grid.EditorKeyPressed(EditorKey::Down, "99");
    EXPECT_EQ(grid.Rows(), 4);  // a hidden editor takes no key
    // Pressing a cell brings the editor back after Esc. Column 12 is a computed one, where Enter
    // and Right write the text but stay where they are; only Left moves, to column 11.
    grid.PressCell(3, 12);
    EXPECT_EQ(grid.CurrentColumn(), 12);
    grid.EditorKeyPressed(EditorKey::Enter, "x");
    EXPECT_EQ(C(3, 12), "x");
    EXPECT_EQ(grid.CurrentColumn(), 12);
    grid.EditorKeyPressed(EditorKey::Right, "x");
    EXPECT_EQ(grid.CurrentColumn(), 12);
    grid.EditorKeyPressed(EditorKey::Left, "x");
    EXPECT_EQ(grid.CurrentColumn(), 11);
    // Leaving the editor keeps what it holds; after Esc nothing.
    grid.LeaveEditor("kept");
    EXPECT_EQ(C(3, 11), "kept");
    // Esc hides the editor, and leaving a hidden editor writes nothing. Without that rule the
    // focus change that follows Esc could still store the text the user had just given up.
    grid.EditorKeyPressed(EditorKey::Escape, "");
    grid.LeaveEditor("gone");
    EXPECT_EQ(C(3, 11), "kept");
}

TEST_F(GridModelTest, TheEditorKeepsTheCurrentRowWithinEightRowsOfTheTop) {
    grid.SetBoxText(GridBox::RowCreate, "40");
    grid.CreateBlankGrid();
    QSignalSpy top(&grid, &GridModel::topRowChanged);
    grid.PressCell(9, 1);
    EXPECT_EQ(grid.TopRow(), 1);
    // With row 1 at the top, row 9 is 8 below it and needs no scrolling. Row 12 would be 11 below,
    // so the top becomes 12 - 8 = 4; after five Downs the same sum gives 17 - 8 = 9.
    grid.PressCell(12, 1);
    EXPECT_EQ(grid.TopRow(), 4);  // scrolled so that the row is exactly 8 below
    for (int i = 0; i < 5; ++i) grid.EditorKeyPressed(EditorKey::Down, "");
    EXPECT_EQ(grid.CurrentRow(), 17);
    EXPECT_EQ(grid.TopRow(), 9);
    for (int i = 0; i < 10; ++i) grid.EditorKeyPressed(EditorKey::Up, "");
    EXPECT_EQ(grid.CurrentRow(), 7);
    EXPECT_EQ(grid.TopRow(), 7);  // a row above the top becomes the top
    ASSERT_FALSE(top.isEmpty());
    EXPECT_EQ(top.last()[0].toInt(), 7);

    // The grid's own keys: within 9 rows, then scrolled to 8.
    grid.SetCurrentCell(16, 1);
    // Row 16 is 9 below the top row 7, which the grid's own keys still allow though the editor
    // would not. Row 17 is 10 below and scrolls, and then the editor's distance is used: 17 - 8 =
    // 9.
    EXPECT_EQ(grid.TopRow(), 7);
    grid.SetCurrentCell(17, 1);
    EXPECT_EQ(grid.TopRow(), 9);
}

// ---- The CFM panel, deltas, closing ----

TEST_F(GridModelTest, SetCfmSpanTogglesThePanelOverTheLineGraph) {
    QSignalSpy focus(&grid, &GridModel::focusRequested);
    // Opening the panel also brings up the line graph and asks for the focus; closing it does
    // neither. Of the calls in this test two open the panel, hence the two focus requests at the
    // end.
    grid.SetCfmSpan();
    EXPECT_TRUE(grid.Shown(GridDisplay::CfmPanel));
    EXPECT_TRUE(grid.Shown(GridDisplay::LineGraph));
    EXPECT_FALSE(grid.Shown(GridDisplay::TitlePicture));
    EXPECT_FALSE(grid.Shown(GridDisplay::Chart));
    ASSERT_EQ(focus.count(), 1);
    EXPECT_EQ(focus[0][0].toString(), "RangeCFMFrom");
    grid.SetCfmSpan();
    EXPECT_FALSE(grid.Shown(GridDisplay::CfmPanel));
    grid.SetCfmSpan();
    grid.CloseCfmPanel();
    EXPECT_FALSE(grid.Shown(GridDisplay::CfmPanel));
    EXPECT_EQ(focus.count(), 2);
}

TEST_F(GridModelTest, TheLineGraphRedrawsAfterACalculationWhileItShows) {
    Type({{"60", "", "50", "", "1"}, {"61", "", "50", "", "2"}, {"62", "", "50", "", "3"}});
    // Calculated while the graph is hidden, so its data stay empty. The graph is filled by a
    // calculation made while it shows, not when it is brought up.
    grid.CalculateGrid();
    EXPECT_EQ(grid.LineGraph().Data().points, 0);  // hidden: not drawn
    // Opens the panel for its side effect of showing the line graph, and closes it again; the
    // graph stays in view without the panel.
    grid.SetCfmSpan();
    grid.CloseCfmPanel();
    grid.ClearGrid();
    // The rows hold all four factors after the first calculation, so WB and Dew have to be cleared
    // or the second one would stop with a message and draw nothing.
    grid.SetClearTicked(1, true);
    grid.SetClearTicked(3, true);
    grid.ClearColumns();
    // Emptied so that the line looked for below can only come from the calculation that follows.
    program.SpeedReport.clear();
    grid.CalculateGrid();
    EXPECT_EQ(grid.LineGraph().Data().points, 3);
    ASSERT_EQ(grid.LineGraph().Data().sets.size(), 4u);
    EXPECT_EQ(grid.LineGraph().Data().sets[0].values, (std::vector<double>{60, 61, 62}));
    // The pressure the drawn states were solved at goes with the graph into its prints.
    EXPECT_EQ(grid.LineGraph().Data().pressureCaption, "Barometric pressure 101325 Pa (sea level)");
    EXPECT_TRUE(program.SpeedReport.contains("3 calcs are done, graphing started"));
    EXPECT_FALSE(grid.Shown(GridDisplay::TitlePicture));  // the graph's place
}

// Takes the place of the deltas window. It notes how many states each call offered and keeps a
// copy of the last set, so a test can tell a refused request, with no entry, from one that was
// sent with no solved row, with an entry of 0.
class RecordingDeltas : public calculator::DeltasWindowOpener {
  public:
    platform::DeltaTexts ShowDeltas(const calculator::DeltaStates& states) override {
        shown.push_back(states.highestCalculated);
        last = states;
        return {};
    }
    std::vector<int> shown;
    calculator::DeltaStates last;
};

TEST_F(GridModelTest, ProcessDeltasNeedsResourcesAndAtMostSixRows) {
    RecordingDeltas deltas;
    EXPECT_FALSE(grid.DeltasAttached());
    // The grid looks up the opener through the shared context when it is asked, so setting it
    // after the grid was built is enough for DeltasAttached to change.
    calculators.deltas = &deltas;
    EXPECT_TRUE(grid.DeltasAttached());

    // 12 is the highest value refused and 13 the lowest accepted. The graphics figure is raised to
    // 13 before the system figure is lowered, so each refusal has one cause and one message.
    fakes.systemInfo.freeGdi = 12;
    grid.ProcessDeltas();
    EXPECT_EQ(Messages(),
              QStringList{"freeGDI is less than 13 %, can not load .  Not enough memory."});
    fakes.messages.Clear();
    fakes.systemInfo.freeGdi = 13;
    fakes.systemInfo.freeSystem = 12;
    grid.ProcessDeltas();
    EXPECT_EQ(Messages(),
              QStringList{"freesys is less than 13 %, can not load.  Not enough memory. "});
    fakes.messages.Clear();
    fakes.systemInfo.freeSystem = 13;
    EXPECT_TRUE(deltas.shown.empty());

    // Seven rows are one too many; removing one gives the largest grid that is accepted. The
    // resources are sufficient by now, so the row count is the only reason left to refuse.
    std::vector<Cells> rows(7, Cells{"70", "", "50", "", "1000"});
    Type(rows);
    grid.ProcessDeltas();
    EXPECT_EQ(Messages(), QStringList{Program::Text(platform::WindowMessage::DeltasRows)});
    EXPECT_EQ(Program::Text(platform::WindowMessage::DeltasRows),
              "   The Process Deltas option is only valid if the grid contains 6 entries or "
              "less.\r\n\r\n");
    fakes.messages.Clear();
    rows.pop_back();
    Type(rows);
    grid.ProcessDeltas();
    EXPECT_TRUE(Messages().isEmpty());
    // Rows that were typed but not solved do not stop the request. The opener is called with no
    // calculated state, and the same grid gives six once it has been calculated.
    EXPECT_EQ(deltas.shown, std::vector<int>{0});  // typed rows, none solved yet
    // The grid's own rows, solved: six states of 1000 CFM at 70 F / 50 %.
    grid.CalculateGrid();
    grid.ProcessDeltas();
    EXPECT_EQ(deltas.shown, (std::vector<int>{0, 6}));
    // The states are numbered from 1 as the grid's rows are, so the loop reads entries 1 to 6 and
    // leaves entry 0 alone.
    for (int n = 1; n <= 6; ++n) {
        EXPECT_EQ(deltas.last.rows[static_cast<std::size_t>(n)].Cfm, 1000);
        EXPECT_EQ(deltas.last.rows[static_cast<std::size_t>(n)].DryBulb, 70);
    }
    EXPECT_EQ(deltas.last.pressure, 101325);
}

TEST_F(GridModelTest, ClosingEndsTheLargeChart) {
    Type({{"70", "", "50", "", "1000"}, {"75", "", "50", "", "1000"}});
    grid.CalculateGrid();
    // The large mode is kept in the program's settings and not in the window, so it would outlast
    // the window if closing did not switch it off.
    program.settings.Change([](platform::SettingValues& s) { s.Chart.ChartLargeMode = true; });
    grid.CloseWindow();
    EXPECT_FALSE(program.settings->Chart.ChartLargeMode);
}

// ---- The chart's view of the grid ----

TEST_F(GridModelTest, TheChartReadsAndCutsTheGrid) {
    Type({{"70", "", "50", "", "1000"}, {}, {"80", "", "40", "", "1000"}});
    // The chart works on the grid through this interface, so the calls are made through it and not
    // on the model directly; the two views must show the same rows.
    ChartSource& source = grid;
    EXPECT_EQ(source.Rows(), 4);
    EXPECT_EQ(source.Cell(3, 1), "80");
    // Row 9 does not exist in this grid. Reading it gives an empty string, so the chart can ask
    // for a row past the end without checking first.
    EXPECT_EQ(source.Cell(9, 1), "");
    // The count includes the headings, so 2 leaves one data row. Until this call the empty row and
    // the one after it were still there: reading the grid does not shorten it.
    source.CutRows(2);
    EXPECT_EQ(grid.Rows(), 2);
    source.Calculate();
    EXPECT_EQ(C(1, 2), "58.4");
    grid.SetCfmSpan();
    source.HideDisplays();
    EXPECT_FALSE(grid.Shown(GridDisplay::LineGraph));
}

}  // namespace
}  // namespace kaldrix::graph
