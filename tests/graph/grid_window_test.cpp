// SPDX-License-Identifier: GPL-3.0-or-later
// The grid/graph window on the offscreen platform: its controls and initial texts, the cell
// editor's keys, the boxes, the table's refresh, and the ways other windows open it (the frame's
// Psychro&Graph, the calculator's "Grid & Graph", the RSHR table).

#include "graph/grid_window.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineSeries>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <vector>

#include "calculator/calculator_window.h"
#include "calculator/deltas_opener.h"
#include "frame/frame_window.h"
#include "graph/line_graph_view.h"
#include "graph/preferences_window.h"
#include "platform/testing/widget_test.h"
#include "tests/graph/grid_window_fixture.h"

namespace kaldrix::graph {
namespace {

class GridWindowTest : public testing::GridWindowFixture {
  protected:
    QWidget* Focus() const { return QApplication::focusWidget(); }
    void Key(int key) { QTest::keyClick(Focus(), Qt::Key(key)); }
    void Type(const QString& text) { QTest::keyClicks(Focus(), text); }
};

TEST_F(GridWindowTest, ControlsCaptionsAndInitialTexts) {
    EXPECT_EQ(window.objectName(), "frmgraph1");
    const std::vector<std::pair<const char*, const char*>> buttons = {
        {"CalcGrid", "&Calculate grid"},
        {"RangeGen", "&Generate "},
        {"PsychroImport", "&Import Calculator"},
        {"OtherImport", "Impor&t Clip"},
        {"GridClear", "Clea&r Grid"},
        {"CFMSpanSet", "&Set CFM span"},
        {"ProcessDelta", "Process &Deltas"},
        {"CFMvalGo", "C&ontinue"},
        {"ClearColumns", "&Clear them"},
        {"ClearGridNo", "&Don't"},
        {"gridclear2", "C&ontinue"},
        {"Input1DB", "DB"},
        {"Input1WB", "WB"},
        {"Input1RH", "RH"},
        {"Input1Dew", "Dew"},
        {"Input2DB", "DB"},
        {"Input2Dew", "Dew"},
        {"DBclear", "DB"},
        {"WBclear", "WB"},
        {"RHclear", "RH"},
        {"DEWclear", "Dew"},
        {"CFMclear", "CFM"},
    };
    for (const auto& [name, caption] : buttons) {
        auto* b = Get<QAbstractButton>(name);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->text(), QString::fromLatin1(caption)) << name;
        if (auto* push = qobject_cast<QPushButton*>(b)) {
            EXPECT_TRUE(push->autoDefault()) << name;
        }
    }
    const std::vector<std::pair<const char*, const char*>> panels = {
        {"Frame1", "Range Input 1"},
        {"Frame2", "Range Input 2"},
        {"CFMgenVal", "CFM values to generate"},
        {"Frame4", "Clearing options"},
    };
    for (const auto& [name, caption] : panels)
        EXPECT_EQ(Get<QGroupBox>(name)->title(), QString::fromLatin1(caption)) << name;
    const std::vector<std::pair<const char*, const char*>> boxes = {
        {"Range1From", ""},       {"Range1to", ""},    {"Range1step", "1"},
        {"Range2from", ""},       {"range2to", ""},    {"range2step", "1"},
        {"RangeCFMFrom", "1000"}, {"RangeCFMTo", ""},  {"RangeCFMStep", "1000"},
        {"ClearRows", "0"},       {"rowcreate", "10"}, {"titlehere", "Graph Title here"},
    };
    for (const auto& [name, text] : boxes)
        EXPECT_EQ(Get<QLineEdit>(name)->text(), QString::fromLatin1(text)) << name;

    // Shown at opening: the panels, the title picture, the instructions, the editor on (1, 1).
    for (const char* name : {"Frame1", "Frame2", "CalcGrid", "GridClear", "CFMSpanSet", "titlehere",
                             "splashbox", "undergrid", "mygridbox", "Grid1"})
        EXPECT_TRUE(Get(name)->isVisible()) << name;
    for (const char* name : {"PB2", "Graph1", "CFMgenVal", "Frame4", "GraphStat"})
        EXPECT_FALSE(Get(name)->isVisible()) << name;
    EXPECT_EQ(Get<QLabel>("undergrid")->text(),
              "     This space will be filled with grid rows if you click on any applicable "
              "controls, for instance :\n\n\tThe grid.  If you do this, as you use the down "
              "arrow, the grid will expand to accept your data.\n\tGenerate range.\n\tImport ( "
              "Calculator or other )\n\tClear grid.");
    EXPECT_FALSE(Get("ProcessDelta")->isEnabled());  // no deltas window given
    EXPECT_EQ(Focus(), &window.Editor());
}

TEST_F(GridWindowTest, TheTableShowsTheGridWithItsHeadingsAndWidths) {
    GridTableView& table = window.Table();
    EXPECT_EQ(table.model()->columnCount(), 27);
    EXPECT_EQ(table.model()->rowCount(), 1);
    EXPECT_EQ(table.model()->headerData(0, Qt::Horizontal).toString(), " D.B.");
    EXPECT_EQ(table.model()->headerData(21, Qt::Horizontal).toString(), "Vel. of\nSound\n  F.P.S.");
    EXPECT_EQ(table.model()->headerData(0, Qt::Vertical).toString(), "1");
    const double dpi = table.logicalDpiX();
    EXPECT_EQ(table.columnWidth(0), TwipsToPixels(550, dpi));
    // A heading's unit is not broken: the isochoric specific heat's column is as wide as it.
    EXPECT_GE(table.columnWidth(14), TwipsToPixels(900, dpi));
    EXPECT_GE(table.columnWidth(14),
              table.horizontalHeader()->fontMetrics().horizontalAdvance("BTU/(lb F)"));
    EXPECT_TRUE(table.model()
                    ->headerData(14, Qt::Horizontal)
                    .toString()
                    .endsWith(QStringLiteral("\nBTU/(lb\u00a0F)")));
    EXPECT_EQ(table.verticalHeader()->width(), TwipsToPixels(500, dpi));
    EXPECT_GE(table.height(), TwipsToPixels(3000, dpi));
}

TEST_F(GridWindowTest, TheRowNumbersColumnFitsTheWidestRowNumber) {
    QHeaderView* rows = window.Table().verticalHeader();
    // The room the style leaves a row's label inside the column, against the label's own width.
    const auto fits = [rows](const QString& label) {
        QStyleOptionHeader option;
        option.initFrom(rows);
        option.orientation = Qt::Vertical;
        option.rect = QRect(0, 0, rows->width(), rows->defaultSectionSize());
        const QRect room = rows->style()->subElementRect(QStyle::SE_HeaderLabel, &option, rows);
        return room.width() >= rows->fontMetrics().horizontalAdvance(label);
    };
    const int twipsWidth = TwipsToPixels(500, window.Table().logicalDpiX());
    Model().SetBoxText(GridBox::RowCreate, QStringLiteral("9450"));
    Model().CreateBlankGrid();
    ASSERT_EQ(window.Table().model()->headerData(9449, Qt::Vertical).toString(), "9450");
    EXPECT_TRUE(fits(QStringLiteral("9450"))) << rows->width();
    EXPECT_GT(rows->width(), twipsWidth);
    // The copy's labels are wider still.
    Model().Output().CopyGrid();
    ASSERT_EQ(window.Table().model()->headerData(9449, Qt::Vertical).toString(), "Row 9450");
    EXPECT_TRUE(fits(QStringLiteral("Row 9450"))) << rows->width();
    // A small grid has the column's own width again.
    Model().SetBoxText(GridBox::RowCreate, QStringLiteral("10"));
    Model().CreateBlankGrid();
    EXPECT_EQ(rows->width(), twipsWidth);
}

TEST_F(GridWindowTest, TheCellEditorsKeys) {
    CellEditor& editor = window.Editor();
    QPalette::ColorRole base = QPalette::Base;
    EXPECT_EQ(editor.palette().color(base), QColor(128, 255, 255));
    Type("70");
    Key(Qt::Key_Return);  // to W.B.
    Key(Qt::Key_Return);
    Type("50");
    Key(Qt::Key_Return);
    Key(Qt::Key_Return);
    Type("1000");
    Key(Qt::Key_Return);  // the last CFM cell: a new row, its D.B. cell
    EXPECT_EQ(Model().Cell(1, 1), "70");
    EXPECT_EQ(Model().Cell(1, 3), "50");
    EXPECT_EQ(Model().Cell(1, 5), "1000");
    EXPECT_EQ(Model().Rows(), 3);
    EXPECT_EQ(window.Table().model()->rowCount(), 2);
    EXPECT_EQ(Model().CurrentRow(), 2);
    EXPECT_EQ(Model().CurrentColumn(), 1);
    EXPECT_FALSE(Get("undergrid")->isVisible());  // typing took its space
    EXPECT_EQ(Focus(), &editor);
    const QRect cell = window.Table().visualRect(window.Table().model()->index(1, 0));
    EXPECT_EQ(editor.geometry(), cell);

    Type("80");
    Key(Qt::Key_Up);  // back on 70, all of it selected, the caret at its start
    EXPECT_EQ(Model().Cell(2, 1), "80");
    EXPECT_EQ(editor.text(), "70");
    EXPECT_EQ(editor.selectedText(), "70");
    EXPECT_EQ(editor.cursorPosition(), 0);
    const QModelIndexList selected = window.Table().selectionModel()->selectedIndexes();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected[0], window.Table().model()->index(0, 0));
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);  // the last row: one more
    EXPECT_EQ(Model().Rows(), 4);
    EXPECT_EQ(window.Table().model()->headerData(2, Qt::Vertical).toString(), "3");

    Type("99");
    Key(Qt::Key_Escape);  // nothing committed; the grid takes the focus
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(Focus(), &window.Table());
    EXPECT_EQ(Model().Cell(3, 1), "");
    // Enter in the grid opens the editor on its current cell.
    Key(Qt::Key_Return);
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(Focus(), &editor);
    Type("75");
    // Leaving the editor keeps what was typed.
    Get("CalcGrid")->setFocus();
    EXPECT_EQ(Model().Cell(3, 1), "75");
}

// The editor stands over the grid's current cell, the table's current cell is the same one, and
// the editor holds that cell's text.
void ExpectEditorOnCurrentCell(GridWindow& window, int row, int column) {
    GridModel& model = window.Model();
    GridTableView& table = window.Table();
    EXPECT_EQ(model.CurrentRow(), row);
    EXPECT_EQ(model.CurrentColumn(), column);
    const QModelIndex index = table.model()->index(row - 1, column - 1);
    EXPECT_EQ(table.currentIndex(), index);
    EXPECT_EQ(window.Editor().geometry(), table.visualRect(index));
    EXPECT_TRUE(window.Editor().isVisible());
}

// Tab and Shift+Tab, which spreadsheet users press by habit: Tab commits as Enter does and moves
// on along the row (from CFM to the next row's D.B.), Shift+Tab commits and moves left; the
// editor goes with the current cell.
TEST_F(GridWindowTest, TabAndShiftTabCommitAndMoveTheEditor) {
    CellEditor& editor = window.Editor();
    const auto key = [&](Qt::Key k, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(&editor, k, modifiers);
    };
    const auto type = [&](const char* text) {
        QTest::keyClicks(&editor, QString::fromLatin1(text));
    };
    type("80");
    key(Qt::Key_Tab);
    ExpectEditorOnCurrentCell(window, 1, 2);
    EXPECT_EQ(editor.text(), "");
    type("62");
    key(Qt::Key_Return);
    EXPECT_EQ(Model().Cell(1, 1), "80");
    EXPECT_EQ(Model().Cell(1, 2), "62");
    ExpectEditorOnCurrentCell(window, 1, 3);

    // A row typed with Tab over the cells left empty; Tab in CFM goes to the next row.
    key(Qt::Key_Escape);
    QTest::mousePress(window.Table().viewport(), Qt::LeftButton, {},
                      window.Table().visualRect(window.Table().model()->index(0, 1)).center());
    ASSERT_EQ(Focus(), &editor);
    key(Qt::Key_Backtab);  // Shift+Tab as the window system may deliver it
    ExpectEditorOnCurrentCell(window, 1, 1);
    EXPECT_EQ(editor.text(), "80");
    EXPECT_EQ(editor.selectedText(), "80");
    EXPECT_EQ(editor.cursorPosition(), 0);
    type("75");
    key(Qt::Key_Tab);
    key(Qt::Key_Tab);
    type("50");
    key(Qt::Key_Tab);
    key(Qt::Key_Tab);
    type("1000");
    key(Qt::Key_Return);  // Enter in the last row's CFM adds a row
    EXPECT_EQ(Model().Cell(1, 1), "75");
    EXPECT_EQ(Model().Cell(1, 2), "62");
    EXPECT_EQ(Model().Cell(1, 3), "50");
    EXPECT_EQ(Model().Cell(1, 4), "");
    EXPECT_EQ(Model().Cell(1, 5), "1000");
    EXPECT_EQ(Model().DataRowCount(), 2);
    ExpectEditorOnCurrentCell(window, 2, 1);

    // Shift+Tab goes back along the row, committing, and from D.B. to the row above's CFM; Tab
    // from a CFM that is not the last row's goes on to the next row.
    type("95");
    key(Qt::Key_Tab);
    type("40");
    key(Qt::Key_Tab, Qt::ShiftModifier);
    ExpectEditorOnCurrentCell(window, 2, 1);
    EXPECT_EQ(Model().Cell(2, 2), "40");
    EXPECT_EQ(editor.selectedText(), "95");
    type("96");
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    ExpectEditorOnCurrentCell(window, 1, 5);
    EXPECT_EQ(Model().Cell(2, 1), "96");
    EXPECT_EQ(editor.text(), "1000");
    key(Qt::Key_Tab);
    ExpectEditorOnCurrentCell(window, 2, 1);
    EXPECT_EQ(Model().DataRowCount(), 2);
    EXPECT_EQ(Focus(), &editor);
}

TEST_F(GridWindowTest, EveryButtonShownHasALetterOfItsOwn) {
    using platform::testing::ExpectButtonAccelerators;
    using platform::testing::FrameMenuLetters;
    ExpectButtonAccelerators(window, FrameMenuLetters);
    // Every panel at once, with the line graph's place.
    Get<QPushButton>("OutOptions")->click();
    Get<QPushButton>("GridClear")->click();
    Get<QPushButton>("CFMSpanSet")->click();
    for (const char* name : {"Frame3", "Frame4", "CFMgenVal", "GraphSize"})
        ASSERT_TRUE(Get(name)->isVisible()) << name;
    ExpectButtonAccelerators(window, FrameMenuLetters);
    // The chart with its size button instead of the graph's.
    Model().SetCell(1, 1, QStringLiteral("70"));
    Model().SetCell(1, 3, QStringLiteral("50"));
    Get<QPushButton>("PsychChart")->click();
    ASSERT_TRUE(Get("PsychSize")->isVisible());
    ExpectButtonAccelerators(window, FrameMenuLetters);
}

// A keyboard-only user types a row, leaves the grid by Tab from its last cell and reaches
// "Calculate grid" by Tab, or presses it from the grid with its letter.
TEST_F(GridWindowTest, TheKeyboardLeavesTheGridAndReachesCalculateGrid) {
    CellEditor& editor = window.Editor();
    auto* calculate = Get<QPushButton>("CalcGrid");
    EXPECT_EQ(calculate->text(), "&Calculate grid");
    // DB 70, RH 50, CFM 1000.
    const auto typeRow = [&] {
        QTest::keyClicks(&editor, QStringLiteral("70"));
        QTest::keyClick(&editor, Qt::Key_Tab);
        QTest::keyClick(&editor, Qt::Key_Tab);
        QTest::keyClicks(&editor, QStringLiteral("50"));
        QTest::keyClick(&editor, Qt::Key_Tab);
        QTest::keyClick(&editor, Qt::Key_Tab);
        QTest::keyClicks(&editor, QStringLiteral("1000"));
    };
    typeRow();
    QTest::keyClick(&editor, Qt::Key_Tab);  // from the last row's CFM: out of the grid
    EXPECT_EQ(Model().DataRowCount(), 1);
    EXPECT_EQ(Model().Cell(1, 5), "1000");
    // The next stop is the first button: the window's controls come round again.
    ASSERT_EQ(Focus(), calculate);
    QTest::keyClick(calculate, Qt::Key_Return);
    EXPECT_EQ(Model().Cell(1, 2), "58.4");  // the wet bulb of 70 F, 50 % at sea level

    // Shift+Tab in the first cell leaves the grid backwards.
    Model().MakeOneEmptyRow();
    QTest::mouseClick(window.Table().viewport(), Qt::LeftButton, {},
                      window.Table().visualRect(window.Table().model()->index(0, 0)).center());
    ASSERT_EQ(Focus(), &editor);
    QTest::keyClick(&editor, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Focus(), Get("Combo1"));  // the graph's content list, above the grid

    // Alt+C from the grid's editor presses "Calculate grid".
    QTest::mouseClick(window.Table().viewport(), Qt::LeftButton, {},
                      window.Table().visualRect(window.Table().model()->index(0, 0)).center());
    typeRow();
    QTest::keyClick(&editor, Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(Focus(), calculate);
    EXPECT_EQ(Model().Cell(1, 2), "58.4");
}

// Keys the editor has no use for do not move the grid's current cell away from it; what was
// typed stays in the editor for its cell.
TEST_F(GridWindowTest, KeysTheEditorDoesNotUseLeaveTheCurrentCell) {
    Model().SetBoxText(GridBox::RowCreate, "40");
    Model().CreateBlankGrid();
    GridTableView& table = window.Table();
    CellEditor& editor = window.Editor();
    QTest::mousePress(table.viewport(), Qt::LeftButton, {},
                      table.visualRect(table.model()->index(1, 1)).center());
    QTest::mouseRelease(table.viewport(), Qt::LeftButton, {},
                        table.visualRect(table.model()->index(1, 1)).center());
    ASSERT_EQ(Focus(), &editor);
    QTest::keyClicks(&editor, "55");
    const std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys = {
        {Qt::Key_PageDown, {}},
        {Qt::Key_PageUp, {}},
        {Qt::Key_Home, Qt::ControlModifier},
        {Qt::Key_End, Qt::ControlModifier},
        {Qt::Key_Home, {}},
        {Qt::Key_End, {}},
        {Qt::Key_Tab, Qt::ControlModifier},
    };
    for (const auto& [k, modifiers] : keys) {
        SCOPED_TRACE(QKeySequence(k | modifiers).toString().toStdString());
        QTest::keyClick(&editor, k, modifiers);
        ExpectEditorOnCurrentCell(window, 2, 2);
        EXPECT_EQ(editor.text(), "55");
        EXPECT_EQ(Focus(), &editor);
    }
    QTest::keyClick(&editor, Qt::Key_Return);
    EXPECT_EQ(Model().Cell(2, 2), "55");
    ExpectEditorOnCurrentCell(window, 2, 3);

    // The grid entered along the focus chain while the editor shows gives the focus to it.
    table.setFocus(Qt::TabFocusReason);
    EXPECT_EQ(Focus(), &editor);
    QTest::keyClick(&editor, Qt::Key_Down);
    ExpectEditorOnCurrentCell(window, 3, 3);
    // The table focused otherwise while the editor shows: its own keys take the editor along.
    table.setFocus(Qt::OtherFocusReason);
    QTest::keyClick(&table, Qt::Key_Down);
    ExpectEditorOnCurrentCell(window, 4, 3);
    EXPECT_EQ(Focus(), &table);
}

// The mouse moves the table's current cell in more ways than a press on a cell: a press on a
// row's or column's heading, or a drag over the cells. The editor commits and follows.
TEST_F(GridWindowTest, TheEditorFollowsTheCurrentCellTheMouseMoves) {
    Model().SetBoxText(GridBox::RowCreate, "20");
    Model().CreateBlankGrid();
    GridTableView& table = window.Table();
    CellEditor& editor = window.Editor();
    const auto centre = [&](int row, int column) {
        return table.visualRect(table.model()->index(row - 1, column - 1)).center();
    };
    QTest::mousePress(table.viewport(), Qt::LeftButton, {}, centre(1, 1));
    QTest::mouseRelease(table.viewport(), Qt::LeftButton, {}, centre(1, 1));
    QTest::keyClicks(&editor, "70");

    // A press on row 4's number.
    QHeaderView* rows = table.verticalHeader();
    const QPoint number(rows->width() / 2,
                        rows->sectionViewportPosition(3) + rows->sectionSize(3) / 2);
    QTest::mousePress(rows->viewport(), Qt::LeftButton, {}, number);
    QTest::mouseRelease(rows->viewport(), Qt::LeftButton, {}, number);
    EXPECT_EQ(Model().Cell(1, 1), "70");
    ExpectEditorOnCurrentCell(window, 4, 1);
    QTest::keyClicks(&editor, "71");

    // A press on the R.H. heading.
    QHeaderView* columns = table.horizontalHeader();
    const QPoint heading(columns->sectionViewportPosition(2) + columns->sectionSize(2) / 2,
                         columns->height() / 2);
    QTest::mousePress(columns->viewport(), Qt::LeftButton, {}, heading);
    QTest::mouseRelease(columns->viewport(), Qt::LeftButton, {}, heading);
    EXPECT_EQ(Model().Cell(4, 1), "71");
    const int column3Row = Model().CurrentRow();
    ExpectEditorOnCurrentCell(window, column3Row, 3);
    QTest::keyClicks(&editor, "50");

    // A drag from (2, 2) to (3, 4) with the button held.
    QTest::mousePress(table.viewport(), Qt::LeftButton, {}, centre(2, 2));
    EXPECT_EQ(Model().Cell(column3Row, 3), "50");
    QMouseEvent move(QEvent::MouseMove, centre(3, 4), table.viewport()->mapToGlobal(centre(3, 4)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(table.viewport(), &move);
    QTest::mouseRelease(table.viewport(), Qt::LeftButton, {}, centre(3, 4));
    ExpectEditorOnCurrentCell(window, 3, 4);
    QTest::keyClicks(&editor, "1000");
    QTest::keyClick(&editor, Qt::Key_Return);
    EXPECT_EQ(Model().Cell(3, 4), "1000");
    EXPECT_EQ(Model().Cell(2, 2), "");
}

TEST_F(GridWindowTest, AMousePressOpensTheEditorOnTheCell) {
    Model().SetBoxText(GridBox::RowCreate, "5");
    Model().CreateBlankGrid();
    GridTableView& table = window.Table();
    const QRect cell = table.visualRect(table.model()->index(2, 3));
    QTest::mousePress(table.viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(Model().CurrentRow(), 3);
    EXPECT_EQ(Model().CurrentColumn(), 4);
    EXPECT_EQ(window.Editor().geometry(), cell);
    EXPECT_EQ(Focus(), &window.Editor());
    QTest::mouseRelease(table.viewport(), Qt::LeftButton, {}, cell.center());
}

// The press that gives a box the focus would place the caret: the text is selected after it.
TEST_F(GridWindowTest, AClickIntoABoxThenTypingReplacesItsText) {
    auto* step = Get<QLineEdit>("Range1step");
    ASSERT_EQ(step->text(), "1");
    QTest::mouseClick(step, Qt::LeftButton);
    ASSERT_EQ(Focus(), step);
    Type("10");
    EXPECT_EQ(Model().BoxText(GridBox::Range1Step), "10");
}

TEST_F(GridWindowTest, BoxesSelectTheirTextAndRowCountEnterGoesToContinue) {
    auto* from = Get<QLineEdit>("RangeCFMFrom");
    Model().SetCfmSpan();
    EXPECT_EQ(Focus(), from);
    EXPECT_EQ(from->selectedText(), "1000");
    Type("500");
    EXPECT_EQ(Model().BoxText(GridBox::CfmFrom), "500");

    Model().ClearGrid();
    auto* rows = Get<QLineEdit>("rowcreate");
    EXPECT_EQ(Focus(), rows);
    EXPECT_EQ(rows->selectedText(), "10");
    Type("3");
    Key(Qt::Key_Return);
    EXPECT_EQ(Focus(), Get("gridclear2"));
    EXPECT_EQ(Model().Rows(), 2);  // the key itself does nothing more
    Key(Qt::Key_Return);           // Enter on the focused button presses it
    EXPECT_EQ(Model().Rows(), 4);
    EXPECT_FALSE(Get("Frame4")->isVisible());
}

TEST_F(GridWindowTest, OptionsAndCheckBoxesFollowTheModelBothWays) {
    Get<QRadioButton>("Input1RH")->click();
    Get<QRadioButton>("Input2Dew")->click();
    EXPECT_EQ(Model().Range(1), RangeType::RelHumidity);
    EXPECT_EQ(Model().Range(2), RangeType::DewPoint);
    Model().ClearGrid();  // preselects DB and WB
    EXPECT_TRUE(Get<QCheckBox>("DBclear")->isChecked());
    EXPECT_TRUE(Get<QCheckBox>("WBclear")->isChecked());
    EXPECT_FALSE(Get<QCheckBox>("RHclear")->isChecked());
    Get<QCheckBox>("CFMclear")->click();
    EXPECT_TRUE(Model().ClearTicked(4));
    Get<QPushButton>("gridclear2")->click();  // a blank grid unselects every range option
    for (const char* name : {"Input1DB", "Input1WB", "Input1RH", "Input1Dew", "Input2DB",
                             "Input2WB", "Input2RH", "Input2Dew"})
        EXPECT_FALSE(Get<QRadioButton>(name)->isChecked()) << name;
}

TEST_F(GridWindowTest, AGenerationRefreshesTheTableOnce) {
    QAbstractItemModel* table = window.Table().model();
    QSignalSpy resets(table, &QAbstractItemModel::modelReset);
    QSignalSpy cells(table, &QAbstractItemModel::dataChanged);
    Get<QRadioButton>("Input1DB")->click();
    Get<QRadioButton>("Input2RH")->click();
    Model().SetBoxText(GridBox::Range1From, "60");
    Model().SetBoxText(GridBox::Range1To, "90");
    Model().SetBoxText(GridBox::Range1Step, "10");
    Model().SetBoxText(GridBox::Range2From, "20");
    Model().SetBoxText(GridBox::Range2To, "80");
    Model().SetBoxText(GridBox::Range2Step, "20");
    Get<QPushButton>("RangeGen")->click();
    EXPECT_TRUE(fakes.messages.Texts().isEmpty());
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(cells.count(), 0);
    EXPECT_EQ(table->rowCount(), 16);
    EXPECT_EQ(table->index(15, 0).data().toString(), "90");
    EXPECT_EQ(table->index(15, 2).data().toString(), "80");
    EXPECT_TRUE(Get("GraphStat")->isVisible());
    EXPECT_EQ(Get<QLabel>("GraphStat")->text(), "Calculated 16 rows.");  // the result at the end
    EXPECT_EQ(Get<QLineEdit>("range2step")->text(), "20");
    EXPECT_EQ(Get<QLineEdit>("RangeCFMTo")->text(), "1000");
    EXPECT_EQ(window.Editor().text(), "60");  // the editor on (1, 1)
    // A column's numbers fit it.
    const QFontMetrics metrics(window.Table().font());
    EXPECT_GE(window.Table().columnWidth(9),
              metrics.horizontalAdvance(table->index(0, 9).data().toString()));
}

TEST_F(GridWindowTest, SetCfmSpanShowsTheLineGraphAndThePanel) {
    Get<QPushButton>("CFMSpanSet")->click();
    EXPECT_TRUE(Get("Graph1")->isVisible());
    EXPECT_TRUE(Get("CFMgenVal")->isVisible());
    EXPECT_FALSE(Get("splashbox")->isVisible());
    Get<QPushButton>("CFMvalGo")->click();
    EXPECT_FALSE(Get("CFMgenVal")->isVisible());
    EXPECT_TRUE(Get("Graph1")->isVisible());
    // The title box is the graph's.
    auto* title = Get<QLineEdit>("titlehere");
    title->setFocus();
    title->selectAll();
    Type("Supply air");
    EXPECT_EQ(Model().LineGraph().TitleText(), "Supply air");
}

TEST_F(GridWindowTest, ClickingTheInstructionsHidesThem) {
    QWidget* instructions = Get("undergrid");
    QTest::mouseClick(instructions, Qt::LeftButton);
    EXPECT_FALSE(instructions->isVisible());
}

TEST_F(GridWindowTest, TheTitlePictureHasAFont) {
    const QFont font = TitlePicture::TitleFont();
    EXPECT_EQ(font.pointSize(), 44);
    EXPECT_EQ(font.families().value(0), "Calligrapher");
    // Drawn on black in colours 10, 12 and 5.
    QWidget* title = Get("splashbox");
    const QImage image = title->grab().toImage();
    EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::black));
    bool green = false, red = false, purple = false;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            green |= c == QColor(0, 255, 0);
            red |= c == QColor(255, 0, 0);
            purple |= c == QColor(128, 0, 128);
        }
    }
    EXPECT_TRUE(green);
    EXPECT_TRUE(red);
    EXPECT_TRUE(purple);
}

// ---- The line graph's controls and the output panel ----

TEST_F(GridWindowTest, AGeneratedGridOfAHundredRowsShowsItsLineGraphWithStatistics) {
    auto* content = Get<QComboBox>("Combo1");
    auto* statistics = Get<QComboBox>("Combo2");
    ASSERT_EQ(content->count(), 18);
    EXPECT_EQ(content->itemText(17), "Enthalpy BTU/lb");  // after the older items
    EXPECT_EQ(content->currentText(), "Graph DB, WB, RH, & Dew ");
    EXPECT_EQ(content->itemText(11), "Gross Enthalpy ");
    ASSERT_EQ(statistics->count(), 16);
    EXPECT_EQ(statistics->currentText(), "None");
    EXPECT_EQ(Get<QPushButton>("GraphUpdate")->text(), "Li&ne Graph");

    // DB 60 to 105 by 5, RH 10 to 100 by 10: 100 rows.
    Model().SetRange(1, RangeType::DryBulb);
    Model().SetBoxText(GridBox::Range1From, QStringLiteral("60"));
    Model().SetBoxText(GridBox::Range1To, QStringLiteral("105"));
    Model().SetBoxText(GridBox::Range1Step, QStringLiteral("5"));
    Model().SetRange(2, RangeType::RelHumidity);
    Model().SetBoxText(GridBox::Range2From, QStringLiteral("10"));
    Model().SetBoxText(GridBox::Range2To, QStringLiteral("100"));
    Model().SetBoxText(GridBox::Range2Step, QStringLiteral("10"));
    Get<QPushButton>("RangeGen")->click();
    ASSERT_EQ(Model().DataRowCount(), 100);
    Get<QPushButton>("GraphUpdate")->click();
    auto* graph = Get<LineGraphView>("Graph1");
    EXPECT_TRUE(graph->isVisible());
    EXPECT_TRUE(Get("GraphSize")->isVisible());
    EXPECT_FALSE(Get("GraphStat")->isVisible());  // "Graphing" while it draws
    EXPECT_EQ(graph->chart()->series().size(), 4);

    // "All": six statistics lines for each of the four sets.
    emit statistics->activated(15);
    EXPECT_EQ(Model().LineGraph().Data().statistics, 15);
    EXPECT_EQ(graph->chart()->series().size(), 4 + 4 * 6);
    emit content->activated(11);  // "Gross Enthalpy "
    ASSERT_EQ(graph->chart()->series().size(), 1 + 6);
    const auto* btus = qobject_cast<QLineSeries*>(graph->chart()->series().at(0));
    ASSERT_NE(btus, nullptr);
    EXPECT_EQ(btus->count(), 100);
    EXPECT_EQ(btus->name(), "Total BTU/h / 10000");
    EXPECT_DOUBLE_EQ(btus->at(0).y(), Model().Cell(1, 23).toDouble() / 10000);

    // The style: "Red", then black patterned lines.
    Get<QRadioButton>("Graphred")->click();
    EXPECT_EQ(Model().LineGraph().Background(), GraphBackground::Red);
    Get<QCheckBox>("mono")->click();
    EXPECT_TRUE(Model().LineGraph().BlackLinesOnly());
    EXPECT_TRUE(Get<QCheckBox>("mono")->isChecked());
    EXPECT_EQ(qobject_cast<QLineSeries*>(graph->chart()->series().at(0))->pen().color(),
              QColor(Qt::black));
    // Driven through the model, the controls follow.
    Model().LineGraph().ChooseStatistics(4);
    EXPECT_EQ(statistics->currentText(), "Standard Deviation");
}

// A drawing refused for too few rows leaves no "Graphing" behind: not on the status line after
// the message, nor when a calculation that stops on a row shows the line again.
TEST_F(GridWindowTest, ARefusedLineGraphLeavesNoGraphingOnTheStatusLine) {
    auto* status = Get<QLabel>("GraphStat");
    Model().LineGraph().GraphUpdate();  // one row
    ASSERT_EQ(fakes.messages.Texts().size(), 1);
    EXPECT_FALSE(status->isVisible());
    Model().SetCell(1, 1, "70");
    Model().SetCell(1, 2, "80");  // a wet bulb above the dry bulb: the calculation stops
    Model().CalculateGrid();
    ASSERT_EQ(fakes.messages.Texts().size(), 2);
    EXPECT_TRUE(status->isVisible());
    EXPECT_NE(status->text(), GraphingStatus);
}

TEST_F(GridWindowTest, TheSizeButtonEnlargesTheGraphOverTheWindowAndBack) {
    Model().LineGraph().GraphUpdate();  // one row: the message, and the graph's place shown
    EXPECT_EQ(fakes.messages.Texts(),
              QStringList{" Must have at least 2 rows of data to show a line graph"});
    auto* size = Get<QPushButton>("GraphSize");
    EXPECT_EQ(size->text(), "&Large");
    size->click();
    EXPECT_EQ(size->text(), "&1/4 screen");
    QWidget* graph = Get("Graph1");
    EXPECT_TRUE(graph->isVisible());
    EXPECT_EQ(graph->mapTo(&window, QPoint(0, 0)), QPoint(0, 0));
    EXPECT_EQ(graph->size(), window.size());
    EXPECT_FALSE(Get("CalcGrid")->isVisible());
    EXPECT_FALSE(Get("titlehere")->isVisible());
    EXPECT_FALSE(Get("Grid1")->isVisible());
    // The chart's button too: nothing of the window shows over the graph.
    ASSERT_TRUE(Model().Shown(GridDisplay::ChartButton));
    EXPECT_FALSE(Get("PsychChart")->isVisible());
    const QPoint chartButton = Get("PsychChart")->mapTo(&window, QPoint(4, 4));
    EXPECT_TRUE(graph->isAncestorOf(window.childAt(chartButton)) ||
                window.childAt(chartButton) == graph);
    window.resize(window.size() + QSize(40, 30));
    QApplication::processEvents();
    EXPECT_EQ(graph->size(), window.size());
    size->click();
    EXPECT_EQ(size->text(), "&Large");
    EXPECT_TRUE(Get("CalcGrid")->isVisible());
    EXPECT_TRUE(Get("Grid1")->isVisible());
    EXPECT_TRUE(Get("PsychChart")->isVisible());
    EXPECT_TRUE(graph->isVisible());
    EXPECT_LT(graph->width(), window.width());
}

TEST_F(GridWindowTest, TheLargeChartIsDrawnAgainAtAnotherPressure) {
    Model().SetBoxText(GridBox::RowCreate, QStringLiteral("2"));
    Model().CreateBlankGrid();
    for (int r = 1; r <= 2; ++r) {
        Model().SetCell(r, 1, QString::number(70 + 5 * r));
        Model().SetCell(r, 3, QStringLiteral("50"));
    }
    Get<QPushButton>("PsychChart")->click();
    Get<QPushButton>("PsychSize")->click();
    ASSERT_TRUE(Model().ChartLarge());
    ASSERT_FALSE(Get("CalcGrid")->isVisible());
    // At 1,000 ft a click on the chart redraws it, still filling the window.
    program.settings.SetBarometricPressure(97732);
    QTest::mouseClick(Get("PB2"), Qt::LeftButton);
    EXPECT_TRUE(fakes.messages.Texts().isEmpty());
    EXPECT_TRUE(Model().ChartLarge());
    EXPECT_FALSE(Get("Graph1")->isVisible());
    EXPECT_FALSE(Get("CalcGrid")->isVisible());
    EXPECT_TRUE(Get("PB2")->isVisible());
}

TEST_F(GridWindowTest, TheOutputPanelsControlsCaptionsAndInitialStates) {
    QWidget* panel = Get("Frame3");
    EXPECT_FALSE(panel->isVisible());
    Get<QPushButton>("OutOptions")->click();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_FALSE(Get("undergrid")->isVisible());
    const std::vector<std::tuple<const char*, const char*, bool>> options = {
        {"callchart", "Print Chart", true},
        {"callgrid", "Print Grid", true},
        {"calldelta", "Print Deltas", true},
        {"printbw", "B and W", true},
        {"printcolor", "Color", false},
        {"halfpage", "1/2 Page Chart", true},
        {"FullPage", "Full Page Chart", false},
        {"Option9", "Portrait", true},
        {"Option10", "Landscape", false},
        {"PrintSmall", "Small", true},
        {"PrintLarge", "Large", false},
        {"BMPsave", "As BMP", false},
        {"WMFSave", "As SVG", true},
        {"Blueoption", "Blue", true},
        {"Greyoption", "Grey", false},
        {"Graphred", "Red", false},
        {"graphwhite", "White ", false},
        {"mono", "Black lines only", false}};
    for (const auto& [name, caption, checked] : options) {
        auto* b = Get<QAbstractButton>(name);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->text(), caption) << name;
        EXPECT_EQ(b->isChecked(), checked) << name;
        EXPECT_TRUE(b->isVisible()) << name;
    }
    const std::vector<std::pair<const char*, const char*>> buttons = {
        {"PrintChart", "&Print"},           {"printsetup", "Printer &Setup"},
        {"prefer", "P&references"},         {"Command1", "Sa&ve as BMP, PNG or SVG"},
        {"SaveGrid", "Save Gri&d"},         {"ClipGrid", "&Copy Grid to Clipboard"},
        {"PrintGraph", "Print &Graph"},     {"Command7", "Save graph to dis&k"},
        {"Command4", "Graph to clip&board"}};
    for (const auto& [name, caption] : buttons) EXPECT_EQ(Get<QPushButton>(name)->text(), caption);
    EXPECT_EQ(Get<QLineEdit>("copies")->text(), "1");
    EXPECT_EQ(Get<QLineEdit>("Text2")->text(), "Chart1");
    EXPECT_EQ(Get<QLineEdit>("GraphFileName")->text(), "mygraph");
    EXPECT_EQ(Get<QGroupBox>("GraphSave")->title(), "Line graph to save");
    EXPECT_EQ(Get<QGroupBox>("GraphStyle")->title(), "Graph style");
    QStringList labels;
    for (const QLabel* label : panel->findChildren<QLabel*>()) labels << label->text();
    for (const char* text : {"Psychrometric Chart Output Options", "Copies", "Statistics lines",
                             "(Headings across the top)", "(Headings down the side)",
                             "Note: You must select 'Process Deltas' first, to set the delta "
                             "sequence."})
        EXPECT_TRUE(labels.contains(QString::fromLatin1(text))) << text;

    // The choices reach the model; "Output" again hides the panel.
    Get<QRadioButton>("Option10")->click();
    EXPECT_TRUE(Model().Output().Fields().landscape);
    Get<QRadioButton>("WMFSave")->click();
    Get<QRadioButton>("BMPsave")->click();
    EXPECT_TRUE(Model().Output().Fields().graphAsBmp);
    EXPECT_FALSE(Get<QRadioButton>("WMFSave")->isChecked());
    auto* copies = Get<QLineEdit>("copies");
    copies->setFocus();
    Type("3");
    EXPECT_EQ(Model().Output().Fields().copies, "3");
    Get<QPushButton>("OutOptions")->click();
    EXPECT_FALSE(panel->isVisible());
}

// Presses `button`, then, in the print preview it opens, the preview's button `answer`
// ("PreviewPrint" or "PreviewBack"). The preview's page count, or -1 when no preview opened.
int PressThroughThePreview(QPushButton* button, const char* answer) {
    int pages = -1;
    QTimer::singleShot(0, [&] {
        QWidget* preview = QApplication::activeModalWidget();
        if (!preview || preview->objectName() != QLatin1String("PrintPreview")) return;
        auto* widget = preview->findChild<QPrintPreviewWidget*>(QStringLiteral("PreviewPages"));
        widget->updatePreview();
        pages = widget->pageCount();
        preview->findChild<QPushButton*>(QString::fromLatin1(answer))->click();
    });
    button->click();
    if (QWidget* left = QApplication::activeModalWidget()) left->close();  // never left open
    return pages;
}

// "Print" shows the pages first: "Back" prints nothing, "Print" prints them.
TEST_F(GridWindowTest, PrintShowsThePreviewFirst) {
    QTemporaryDir folder;
    fakes.printer.pdfPath = folder.filePath(QStringLiteral("print.pdf"));
    Model().SetCell(1, 1, QStringLiteral("75"));
    Model().SetCell(1, 3, QStringLiteral("50"));
    Model().CalculateGrid();
    Model().Output().Change([](OutputFields& f) { f.printDeltas = false; });
    Get<QPushButton>("OutOptions")->click();

    EXPECT_GE(PressThroughThePreview(Get<QPushButton>("PrintChart"), "PreviewBack"), 1);
    EXPECT_EQ(fakes.printer.jobsAsked, 0);
    EXPECT_FALSE(QFile::exists(fakes.printer.pdfPath));
    EXPECT_GE(PressThroughThePreview(Get<QPushButton>("PrintChart"), "PreviewPrint"), 1);
    EXPECT_EQ(fakes.printer.jobsAsked, 1);
    EXPECT_GT(QFile(fakes.printer.pdfPath).size(), 0);

    // With nothing to print there is no preview: the print says why.
    Model().Output().Change([](OutputFields& f) { f.printDeltas = true; });
    EXPECT_EQ(PressThroughThePreview(Get<QPushButton>("PrintChart"), "PreviewPrint"), -1);
    EXPECT_EQ(fakes.messages.Texts().size(), 1);
    fakes.messages.Clear();
    EXPECT_EQ(fakes.printer.jobsAsked, 1);
}

// The preview shows the page as it will print: drawn at twice the size, its marks cover four
// times the pixels, lines as much as text (a line kept a fixed number of screen pixels wide
// would cover twice the pixels only, and look heavier the smaller the page is shown).
TEST_F(GridWindowTest, ThePreviewDrawsTheLinesAsHeavyAsThePrint) {
    Model().SetCell(1, 1, QStringLiteral("75"));
    Model().SetCell(1, 3, QStringLiteral("50"));
    Model().CalculateGrid();
    Model().Output().Change([](OutputFields& f) {
        f.printGrid = false;  // the chart alone: mostly lines
        f.printDeltas = false;
    });
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    QPrintPreviewWidget preview(&printer);
    QObject::connect(&preview, &QPrintPreviewWidget::paintRequested,
                     [this](QPrinter* pages) { Model().Output().PaintPrintPreview(*pages); });
    preview.resize(700, 900);
    preview.show();
    preview.setZoomMode(QPrintPreviewWidget::CustomZoom);
    // The pixels the page's marks cover, at a zoom at which the whole page is in view.
    const auto covered = [&](double zoom) {
        preview.setZoomFactor(zoom);
        preview.updatePreview();
        QCoreApplication::processEvents();
        const QImage shot = preview.grab().toImage();
        int count = 0;
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x) count += qGray(shot.pixel(x, y)) < 128;
        }
        return count;
    };
    const int small = covered(0.4);
    const int large = covered(0.8);
    ASSERT_GT(small, 1000);
    EXPECT_NEAR(static_cast<double>(large) / small, 4.0, 0.6) << small << " " << large;
}

TEST_F(GridWindowTest, PrinterSetupAndANewPreferencesWindowEachTime) {
    Get<QPushButton>("OutOptions")->click();
    Get<QPushButton>("printsetup")->click();
    EXPECT_EQ(fakes.printer.setupShown, 1);
    Get<QPushButton>("prefer")->click();
    Get<QPushButton>("prefer")->click();
    std::vector<QWidget*> preferences;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<PreferencesWindow*>(w) && w->isVisible()) preferences.push_back(w);
    EXPECT_EQ(preferences.size(), 2U);
    for (QWidget* w : preferences) w->close();
    DeletePending();
}

TEST_F(GridWindowTest, TheGraphIsSavedPrintedAndCopiedAtTheWindowsSize) {
    QTemporaryDir documents;
    ASSERT_TRUE(documents.isValid());
    program.DocumentsDirectory = documents.path();
    fakes.printer.pdfPath = documents.filePath(QStringLiteral("graph.pdf"));
    Model().SetBoxText(GridBox::RowCreate, QStringLiteral("3"));
    Model().CreateBlankGrid();
    for (int r = 1; r <= 3; ++r) {
        Model().SetCell(r, 1, QString::number(60 + r));
        Model().SetCell(r, 3, QString::number(40 + 5 * r));
    }
    Model().CalculateGrid();
    Get<QPushButton>("OutOptions")->click();

    Get<QPushButton>("Command7")->click();  // "As WMF": SVG here
    QSvgRenderer svg(documents.filePath(QStringLiteral("mygraph.svg")));
    EXPECT_TRUE(svg.isValid());
    EXPECT_EQ(svg.viewBoxF().size(), QSizeF(window.size()));
    EXPECT_TRUE(Get("Graph1")->isVisible());  // the graph was drawn first

    Get<QRadioButton>("BMPsave")->click();
    Get<QPushButton>("Command7")->click();
    const QImage bmp(documents.filePath(QStringLiteral("mygraph.bmp")));
    EXPECT_EQ(bmp.size(), window.size() * window.devicePixelRatio());

    Get<QPushButton>("Command4")->click();
    EXPECT_EQ(fakes.clipboard.imageSetCount, 1);
    EXPECT_EQ(fakes.clipboard.image.size(), window.size() * window.devicePixelRatio());

    Get<QRadioButton>("PrintLarge")->click();
    EXPECT_GE(PressThroughThePreview(Get<QPushButton>("PrintGraph"), "PreviewPrint"), 1);
    EXPECT_EQ(fakes.printer.jobsAsked, 1);
    EXPECT_GT(QFile(fakes.printer.pdfPath).size(), 0);
    EXPECT_EQ(Get<QPushButton>("GraphSize")->text(), "&Large");
    EXPECT_TRUE(fakes.messages.Texts().isEmpty()) << fakes.messages.Texts().join("|").toStdString();
}

// ---- Opened by the other windows ----

class RecordingDeltas : public calculator::DeltasWindowOpener {
  public:
    platform::DeltaTexts ShowDeltas(const calculator::DeltaStates& states) override {
        shown.push_back(states.highestCalculated);
        return {};
    }
    std::vector<int> shown;
};

// The program's wiring (app/main.cpp) on a frame of its own.
class GridWindowsInTheFrame : public platform::testing::WidgetTest {
  protected:
    GridWindowsInTheFrame() {
        calculators.deltas = &deltas;
        frame.Windows().Register(frame::CalculatorWindows, [this](int) {
            return new calculator::CalculatorWindow(program, calculators);
        });
        frame.Windows().Register(frame::GraphWindows,
                                 [this](int) { return new GridWindow(program, calculators); });
        calculators.grid = &imports;
    }
    ~GridWindowsInTheFrame() override {
        frame.ChildArea()->closeAllSubWindows();
        DeletePending();
    }
    QStringList Captions() const {
        QStringList captions;
        for (QMdiSubWindow* sub : frame.ChildArea()->subWindowList(QMdiArea::CreationOrder))
            captions << sub->windowTitle();
        return captions;
    }
    GridWindow* LastGrid() const {
        const auto subs = frame.ChildArea()->subWindowList(QMdiArea::CreationOrder);
        return subs.isEmpty() ? nullptr : qobject_cast<GridWindow*>(subs.last()->widget());
    }

    calculator::CalculatorContext calculators;
    RecordingDeltas deltas;
    frame::FrameWindow frame{program};
    GridWindowImports imports{[this] { return frame.Windows().Open(frame::GraphWindows); }};
};

TEST_F(GridWindowsInTheFrame, PsychroGraphOpensANumberedGridWindow) {
    QAction* item = frame.MenuItem(QStringLiteral("mnugraph1"));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled());
    item->trigger();
    item->trigger();
    EXPECT_EQ(Captions(), (QStringList{" Grid & Graph : 1 ", " Grid & Graph : 2 "}));
    ASSERT_NE(LastGrid(), nullptr);
    EXPECT_EQ(LastGrid()->property("tag").toInt(), 2);
    EXPECT_TRUE(LastGrid()->Control(QStringLiteral("ProcessDelta"))->isEnabled());

    // The guard refuses below 20 %.
    fakes.systemInfo.freeUser = 19;
    item->trigger();
    EXPECT_EQ(fakes.messages.Texts(),
              QStringList{"freeuser is less than 20 %, can not load.  Not enough memory. "});
    EXPECT_EQ(Captions().size(), 2);
}

// The instructions are read whole: their box takes the table's width as the window opens in the
// frame and as it is resized, and it is as tall as the text needs at its width.
TEST_F(GridWindowsInTheFrame, TheInstructionsShowTheirWholeTextAcrossTheTable) {
    frame.resize(1400, 1000);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    frame.MenuItem(QStringLiteral("mnugraph1"))->trigger();
    GridWindow* grid = LastGrid();
    ASSERT_NE(grid, nullptr);
    auto* instructions = qobject_cast<QLabel*>(grid->Control(QStringLiteral("undergrid")));
    ASSERT_NE(instructions, nullptr);
    const QWidget* viewport = grid->Table().viewport();
    const auto expectWhole = [&](const char* when) {
        QCoreApplication::processEvents();
        ASSERT_TRUE(instructions->isVisible()) << when;
        EXPECT_GT(instructions->width(), viewport->width() * 3 / 4) << when;
        EXPECT_LE(instructions->geometry().right(), viewport->width()) << when;
        EXPECT_GE(instructions->height(), instructions->heightForWidth(instructions->width()))
            << when;
    };
    expectWhole("opened");
    grid->parentWidget()->resize(grid->parentWidget()->width() + 300,
                                 grid->parentWidget()->height());
    expectWhole("widened");
}

TEST_F(GridWindowsInTheFrame, TheCalculatorsGridButtonImportsItsStates) {
    frame.show();
    auto* calc = frame.Windows().Open(frame::CalculatorWindows);
    ASSERT_NE(calc, nullptr);
    calculator::CalculatorModel& m = calc->Model();
    m.SetFieldText(1, calculator::Field::Db, "75");
    m.SetFieldText(1, calculator::Field::Rh, "50");
    m.SetFieldText(1, calculator::Field::Cfm, "1000");
    m.SetFieldText(2, calculator::Field::Db, "55");
    m.SetFieldText(2, calculator::Field::Wb, "54");
    m.SetFieldText(2, calculator::Field::Cfm, "1000");
    m.SetFieldText(4, calculator::Field::Db, "95");  // after an uncalculated state 3
    m.SetFieldText(4, calculator::Field::Rh, "40");
    auto* button =
        qobject_cast<QPushButton*>(static_cast<calculator::CalculatorWindow&>(calc->Widget())
                                       .Control(QStringLiteral("GGMode")));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isEnabled());
    button->click();
    EXPECT_EQ(Captions().last(), " Grid & Graph : 1 ");
    GridWindow* grid = LastGrid();
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->Model().DataRowCount(), 2);
    EXPECT_EQ(grid->Model().Cell(1, 1), "75");
    EXPECT_EQ(grid->Model().Cell(1, 3), "50");
    EXPECT_EQ(grid->Model().Cell(1, 2), m.FieldText(1, calculator::Field::Wb));
    EXPECT_EQ(grid->Model().Cell(2, 2), "54");
    EXPECT_EQ(grid->Model().Cell(2, 5), "1000");
    EXPECT_FALSE(grid->Model().Cell(2, 23).isEmpty());
    // Its chart, drawn at the size of the chart area of the window just opened.
    QWidget* chart = grid->Control(QStringLiteral("PB2"));
    EXPECT_TRUE(chart->isVisible());
    const QImage& picture = grid->Model().ChartPicture();
    EXPECT_EQ(picture.size() / picture.devicePixelRatio(), chart->contentsRect().size());

    // The grid's Process Deltas opens the deltas window over the grid's own rows.
    grid->Model().ProcessDeltas();
    EXPECT_EQ(deltas.shown, std::vector<int>{2});
}

TEST_F(GridWindowsInTheFrame, TheRshrTableOpensAGridOnTheTable) {
    auto* calc = frame.Windows().Open(frame::CalculatorWindows);
    ASSERT_NE(calc, nullptr);
    calculator::CalculatorModel& m = calc->Model();
    m.SetFieldText(1, calculator::Field::Db, "75");
    m.SetFieldText(1, calculator::Field::Rh, "50");
    m.SetBoxText(calculator::PanelBox::SourceState, "1");
    m.SetBoxText(calculator::PanelBox::ResultState, "2");
    m.Processes().panels.roomSensible = "20000";
    m.Processes().panels.roomLatent = "5000";
    m.Processes().panels.lowestDryBulb = "55";
    const auto table = m.Processes().BuildRshrTable();
    ASSERT_TRUE(table.has_value());
    EXPECT_EQ(Captions().last(), " Grid & Graph : 1 ");
    GridWindow* grid = LastGrid();
    ASSERT_NE(grid, nullptr);
    // One row per table line, each calculated from its D.B. and R.H.
    const int lines = static_cast<int>(table->count("\r\n"));
    ASSERT_EQ(grid->Model().DataRowCount(), lines);
    EXPECT_EQ(grid->Model().Cell(1, 1), "55");
    EXPECT_EQ(grid->Model().Cell(1, 5), "909");
    EXPECT_FALSE(grid->Model().Cell(lines, 2).isEmpty());
    EXPECT_TRUE(fakes.messages.Texts().isEmpty());
    EXPECT_EQ(grid->Model().LineGraph().TitleText(), "");  // the paste empties the title box
}

TEST_F(GridWindowsInTheFrame, ClosingAGridWindowEndsTheLargeChart) {
    frame.MenuItem(QStringLiteral("mnugraph1"))->trigger();
    program.settings.Change([](platform::SettingValues& s) { s.Chart.ChartLargeMode = true; });
    frame.ChildArea()->closeAllSubWindows();
    EXPECT_FALSE(program.settings->Chart.ChartLargeMode);
}

}  // namespace
}  // namespace kaldrix::graph
