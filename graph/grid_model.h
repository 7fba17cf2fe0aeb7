// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The grid/graph window's model (frmgraph1 without its widgets): the grid of states Grid1 as cell
// texts, the boxes and options of the range, CFM and clearing panels, which of the window's
// displays show, and every command of the window: "Calculate grid", the generation from two
// ranges and a CFM span, the imports from the calculator and the clipboard, the clearing
// options, the cell editor's keys and "Process Deltas". It runs with no widget; the view shows
// it and forwards input.
//
// The grid is the chart's source (ChartSource) and the line graph's host (LineGraphHost). The
// model owns the window's line graph; the chart is drawn by the window when the model asks
// (chartRequested).
//
// grid_model.cpp holds the grid, its panels, the calculation, the clearing options and the cell
// editor; grid_generation.cpp the generation from ranges; grid_model_imports.cpp the imports of
// the calculator's states and of the clipboard; grid_chart_display.cpp the chart on the window.

#include <QColor>
#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/grid_row.h"
#include "graph/chart_painter.h"
#include "graph/grid_imports.h"
#include "graph/line_graph_model.h"
#include "graph/output_model.h"
#include "platform/busy_scope.h"
#include "platform/delta_table.h"
#include "platform/program.h"

namespace kaldrix::calculator {
struct CalculatorContext;
}

namespace kaldrix::graph {

// ---- Columns ----
// 0 the row number, 1 to 5 the inputs (DB, WB, RH, Dew, CFM), 6 to 23 the solved properties,
// 24 to 27 the vapour pressure, the saturation pressure and humidity ratio at the dry bulb and
// the absolute humidity.
inline constexpr int GridColumns = engine::GridRowColumnCount;
inline constexpr int CfmColumn = 5;

// The width of each column and the height of the heading row, in twips (1/1440 inch).
inline constexpr std::array<int, GridColumns> ColumnWidthTwips{{
    500, 550, 550, 500, 550, 600, 750, 800, 850, 800,  800, 700, 750,  850,
    850, 900, 800, 650, 800, 800, 800, 800, 800, 1000, 750, 900, 1000, 800,
}};
inline constexpr int HeadingRowTwips = 600;
// Twips to pixels at a resolution in dots per inch, rounded.
int TwipsToPixels(double twips, double dotsPerInch);

// A column's heading in the unit system; its lines are separated by CR LF.
QString ColumnHeading(int column, engine::UnitSystem units = engine::UnitSystem::InchPound);

// ---- Limits ----
// The most rows a generation makes from its two ranges (per CFM value): the line graph's limit.
inline constexpr int GenerationRowLimit = LineGraphPointLimit;
// The most data rows any command makes (a generation with its CFM values, a blank grid, the Down
// key): enough for every generation of whole CFM spans a user types, small enough for memory.
inline constexpr int GridRowLimit = 100000;
// The block a clipboard text is pasted into: rows 1 to 945, columns 1 to 6, of a grid of 948 rows.
inline constexpr int PasteRows = 945;
inline constexpr int PasteColumns = 6;
inline constexpr int PasteGridRows = 948;
// A pasted field is cut to this many characters (a cell is read by its leading number).
inline constexpr int PastedCellLimit = 255;
// The "No input" message of a row names its slot: row r in a grid of up to this many data rows,
// 1 in a larger one.
inline constexpr int SlotRowLimit = 7;

// ---- Texts ----
// The instructions box undergrid at opening.
QString InstructionsText();
QString GeneratingStatus(double rows);
QString CalculatingStatus(int row, int dataRows);
// The status line at the end of a calculation: "Calculated 35 rows.", "Stopped at row 12 of 35.".
QString CalculatedStatus(int dataRows);
QString StoppedStatus(int row, int dataRows);

// ---- Panels ----
// The range types of "Range Input 1" and "Range Input 2": the factor's column, 0 when no option
// is selected.
enum class RangeType { None = 0, DryBulb = 1, WetBulb = 2, RelHumidity = 3, DewPoint = 4 };

// The boxes of the range, CFM and clearing panels.
enum class GridBox {
    Range1From,
    Range1To,
    Range1Step,
    Range2From,
    Range2To,
    Range2Step,
    CfmFrom,
    CfmTo,
    CfmStep,
    ClearRows,  // "And the last  xxx rows."
    RowCreate,  // "Create a blank grid with xxx rows."
    Count
};

// The boxes of one range: From, To, Step.
struct RangeBoxes {
    GridBox from, to, step;
};
inline constexpr RangeBoxes Range1Boxes{GridBox::Range1From, GridBox::Range1To,
                                        GridBox::Range1Step};
inline constexpr RangeBoxes Range2Boxes{GridBox::Range2From, GridBox::Range2To,
                                        GridBox::Range2Step};
inline constexpr RangeBoxes CfmBoxes{GridBox::CfmFrom, GridBox::CfmTo, GridBox::CfmStep};

// The check boxes of the clearing panel, in column order: DB, WB, RH, Dew, CFM.
inline constexpr int ClearBoxCount = 5;

// What the window shows besides the grid and its panels' fixed controls.
enum class GridDisplay {
    Instructions,   // undergrid
    TitlePicture,   // splashbox
    Chart,          // PB2
    LineGraph,      // Graph1
    Status,         // GraphStat
    CfmPanel,       // CFMgenVal
    ClearingPanel,  // Frame4
    CellEditor,     // mygridbox
    ChartButton,    // PsychChart, "Psych Chart"
    ChartSize,      // PsychSize, the chart's size button
    Count
};

// The chart's size button: its caption in the small display, and in the large one.
inline const QString ChartSizeCaptionSmall = QStringLiteral("Full Screen");
inline const QString ChartSizeCaptionLarge = QStringLiteral("1/4 Screen");

// The chart's picture on the window: its size in the device's own pixels (logical size x
// pixelRatio), the screen's logical dots per inch, and the window target's metrics.
struct ChartSurface {
    QSize pixels;
    double pixelRatio = 1;
    double dotsPerInch = 96;
    ChartTarget target;
};

// The number of values of a range from `from` to `to` in steps of `step` (step > 0): the values
// from + k step for k = 0, 1, ... up to `to`, counted by index, so that fractional steps such as
// 0.1 give every value (a tolerance of 1e-9 step). 0 when `to` is below `from`; at most `limit`.
int RangeValueCount(double from, double to, double step, int limit);

// The cells a clipboard text fills, read as kaldrix-cli reads its rows (platform/grid_text:
// tab- or comma-separated, quoted cells, CR LF, LF or CR line ends): its first PasteRows rows of
// PasteColumns cells, each cut to PastedCellLimit characters (a blank line is a row of empty
// cells), and how many rows holding a cell the text has beyond them.
struct PastedText {
    std::vector<std::vector<QString>> rows;
    long long rowsBeyond = 0;
};
PastedText PastedBlock(const QString& text);

enum class EditorKey { Down, Up, Left, Right, Enter, Escape };

class GridModel : public QObject, public ChartSource, public LineGraphHost {
    Q_OBJECT
  public:
    // Opening the window: the grid of one empty row labelled "1" with (1, 1) current and the
    // cell editor on it, the boxes' initial texts, the instructions and the title picture; the
    // grid's table of deltas empty with 99999 in entry (1, 1) (no delta sequence chosen yet); the
    // chart's defaults while the preferences have not been opened.
    GridModel(Program& program, calculator::CalculatorContext& calculators,
              QObject* parent = nullptr);

    Program& program() const { return program_; }
    LineGraphModel& LineGraph() { return lineGraph_; }
    // The output panel Frame3.
    OutputModel& Output() { return output_; }

    // ---- The grid ----
    // Rows with the heading row 0 (at least 1); data rows are 1 to Rows() - 1.
    int Rows() const override { return static_cast<int>(rows_.size()) + 1; }
    int DataRowCount() const override { return static_cast<int>(rows_.size()); }
    // A cell's text in the program's units: row 0 the headings, empty outside the grid. The
    // grid holds its cells in I-P units, as the engine reads them; in SI a cell shows the text
    // typed there in SI, its solved row's SI value, or its I-P number converted.
    QString Cell(int row, int column) const override;
    QString CellText(int row, int column) const override { return Cell(row, column); }
    engine::UnitSystem CellUnits() const override { return program_.settings->Units; }
    // A data row's cell (columns 0 to 27) in I-P units, as the examples write them.
    void SetCell(int row, int column, const QString& text);
    // What the user types into a cell, in the program's units (in SI read as SI: a row typed in
    // SI is the row typed in I-P).
    void TypeCell(int row, int column, const QString& text);
    // Keeps rows 0 to rows - 1 (at least the heading row).
    void CutRows(int rows) override;
    // The grid of one empty data row labelled "1", (1, 1) current.
    void MakeOneEmptyRow();
    // Cell (1, 1) current, the first row at the top.
    void SelectFirstCell();
    // The slot number a data row's messages name: its number in a grid of up to 7 data rows,
    // else 1.
    int RowSlot(int row) const;
    // A data row's solved state (none until a calculation or an import solves it; a change of
    // its inputs takes it away).
    std::optional<engine::MoistAirState> RowState(int row) const;
    // The pressure the grid's solved rows were solved at, as the window names it beside the grid
    // (empty while no row is solved); it says so when they are of an older pressure than the
    // program's.
    QString PressureCaption() const override;
    // The pressure the grid's states are of, which its chart, its prints and its deltas take: the
    // solved rows', else the program's (at which a calculation solves them).
    double StatesPressure() const;
    // The range generation filled the grid and its calculation has not ended yet (GridGenerated:
    // the grid's own mark; the calculation then takes the rows as generated).
    bool Generated() const { return generated_; }
    // The working texts of the last calculation: factor 0 to 4 (DB, WB, RH, Dew, CFM) of slot 0
    // to 7.
    QString WorkingText(int factor, int slot) const;

    // The current cell and the top visible data row.
    int CurrentRow() const { return currentRow_; }
    int CurrentColumn() const { return currentColumn_; }
    int TopRow() const { return topRow_; }
    // The view scrolled, or the grid's own keys moved the current cell (F.3's rule applies).
    void SetTopRow(int row);
    void SetCurrentCell(int row, int column);

    // ---- Commands ----
    void CalculateGrid();  // "Calculate grid"
    void Generate();       // "Generate "
    // "Import Calculator": the states of the calculator window active last (a message when
    // none is open or it has no calculated state; the grid then stays as it is).
    void ImportCalculatorStates();
    // The grid's rows from calculated states, by value (a calculator's "Grid & Graph").
    void ImportStates(const ImportedStates& states);
    void ImportClip();  // "Import Clip": ImportText of the clipboard's text
    // A text of tab-separated lines pasted as "Import Clip" pastes (the RSHR table's grid).
    void ImportText(const QString& text);
    void ClearGrid();        // "Clear Grid": the clearing panel, its boxes preselected
    void ClearColumns();     // "Clear them"
    void DontClear();        // "Don't"
    void CreateBlankGrid();  // "Continue" of the clearing panel
    void SetCfmSpan();       // "Set CFM span"
    void CloseCfmPanel();    // "Continue" of the CFM panel
    bool DeltasAttached() const;
    void ProcessDeltas();  // "Process Deltas": the table it showed last is the grid's to print
    const platform::DeltaTexts& DeltaTable() const { return deltaTable_; }
    // A mouse press on a data cell: the cell editor opens on it.
    void PressCell(int row, int column);
    // A key in the cell editor, which holds `text`: committed into the current cell (not for
    // Escape), then the move.
    void EditorKeyPressed(EditorKey key, const QString& text);
    // The cell editor, which holds `text`, is left for another control or cell: what was typed
    // stays in the current cell (after Escape the editor is hidden and nothing is kept).
    void LeaveEditor(const QString& text);
    void ClickInstructions();

    // ---- The chart on the window ----
    // "Psych Chart": the window draws the chart (chartRequested).
    void PsychChart();
    // The chart drawn into the chart's picture, at the pressure of the grid's states and in the
    // program's unit system, which the window shows until the next drawing; the refusals'
    // messages; the status line's note when the grid holds more states than the chart numbers. A
    // drawing asked for while one runs does nothing.
    void DrawChart(const ChartSurface& surface);
    // The chart area took another size: the chart shown is drawn again at it, as it was drawn
    // (the rows and settings it was drawn from, also when the grid changed since; nothing is
    // calculated).
    void ChartAreaResized(const ChartSurface& surface);
    const QImage& ChartPicture() const { return chartPicture_; }
    // What the last drawing on the window drew: its frame, marks and labels.
    const ChartOutcome& DrawnChart() const { return drawn_; }
    // The pointer over the chart's picture, at a place in its logical pixels: the status line
    // reads the state there (the row of a state's mark near it), at the chart's pressure; off
    // the chart's box, or when the pointer leaves the chart, it says again what it said before.
    void PointAtChart(QPointF pixels);
    void LeaveChart();
    // The background the picture was drawn on (what shows beside it until the next drawing).
    QColor ChartBackground() const;
    bool ChartDrawing() const { return chart_.Drawing(); }
    // The size button (B): to the large display and back, redrawn each time.
    void PsychSize();
    QString ChartSizeCaption() const;
    // The chart fills the window.
    bool ChartLarge() const { return chartLarge_; }
    // A click on the chart: "Psych Chart" shown, the chart redrawn, the size button shown, the
    // window brought to the front.
    void ClickChart();
    // The window was resized: the large chart returns to the small display; a small one is
    // drawn again at its new size while the grid is as it was drawn.
    void WindowResized();
    // Closing the window: the calculator states' flows and totals reset, the chart's large mode
    // cleared.
    void CloseWindow();

    // The grid's Rows as a program sets them (the worked examples): rows - 1 data rows, at
    // least one; new rows are empty, rows cut off are gone.
    void SetRows(int rows);
    // One of the window's displays shown or hidden, as a program does it.
    void SetShown(GridDisplay display, bool shown) { Show(display, shown); }

    // ---- Panels ----
    QString BoxText(GridBox box) const;
    void SetBoxText(GridBox box, const QString& text);
    // range 1 or 2.
    RangeType Range(int range) const;
    void SetRange(int range, RangeType type);
    // Clearing panel check boxes 0 to 4: DB, WB, RH, Dew, CFM.
    bool ClearTicked(int box) const;
    void SetClearTicked(int box, bool ticked);
    bool Shown(GridDisplay display) const;
    QString StatusText() const { return status_; }

    // ---- ChartSource ----
    void HideDisplays() override;
    void Calculate() override { CalculateGrid(); }

    // ---- LineGraphHost ----
    platform::MessageService& Messages() override { return program_.Messages(); }
    void ShowStatus(const QString& text) override;
    void HideStatus() override;
    void ClearStatus() override;
    void ShowGraph() override;
    QString& SpeedReport() override { return program_.SpeedReport; }
    QString AvailableMemory() override;
    QTime CurrentTime() override;

  signals:
    // Many cells, the rows, or the current cell changed (the view refreshes once).
    void gridReset();
    void cellChanged(int row, int column);
    // The cell editor moved to the current cell: it shows its text, all of it selected.
    void editorMoved();
    void topRowChanged(int row);
    void boxesChanged();
    void displaysChanged();
    void statusChanged(const QString& text);
    void busyChanged(bool busy);
    // A control by its control name ("Grid1", "RangeCFMFrom", "rowcreate").
    void focusRequested(const QString& control);
    // Draw the chart (after the import, and at the end of a calculation while it shows): the
    // window measures its chart area and calls DrawChart.
    void chartRequested();
    // The chart's picture was drawn anew.
    void chartPictureChanged();
    // The chart went to the large display or back (ChartLarge).
    void chartSizeChanged();
    // Bring the window to the front.
    void raiseRequested();

  private:
    // A solved row: the state, the input cells it was solved from (columns 1 to 5) and the flow
    // mode of its flows, so that a change of the program's pressure can solve it again.
    struct RowSolution {
        engine::MoistAirState state;
        std::array<std::string, 5> inputs;
        double cfm = 0;
        bool localCfm = false;
    };
    // Texts typed into a row's inputs (columns 1 to 5) in SI, and the I-P texts they gave: shown
    // while the cells still hold those.
    struct TypedCells {
        std::array<std::string, 5> typed;
        std::array<std::string, 5> inchPound;
    };
    // A solved row's cells in SI, and what they were made from.
    struct SiCells {
        double pressure = 0, dryBulb = 0, humRatio = 0, cfm = 0;
        bool localCfm = false;
        std::string cfmCell;
        std::array<std::string, GridColumns> cells;
    };
    // A row's cells, columns 0 to 27, and its solution.
    struct Row : std::array<std::string, GridColumns> {
        std::optional<RowSolution> solution;
        std::shared_ptr<TypedCells> typed;
        mutable std::shared_ptr<SiCells> si;
    };
    // A cell given in the program's units into a row (the generation, the paste).
    void PutCell(Row& row, int column, const std::string& text) const;
    // An input typed in SI (columns 1 to 5) and the I-P text it gave.
    static void RememberTyped(Row& row, int column, const std::string& typed,
                              const std::string& held);
    std::string ShownCell(const Row& row, int column) const;

    Row& RowAt(int row) { return rows_[static_cast<std::size_t>(row - 1)]; }
    const Row& RowAt(int row) const { return rows_[static_cast<std::size_t>(row - 1)]; }
    void SetRowCount(int dataRows);
    void NumberRows(int first, int last);
    void Show(GridDisplay display, bool shown);
    void SetStatus(const QString& text);
    void MoveCurrent(int row, int column);
    void KeepCurrentNearTop(int rows);
    bool AddRowAtEnd();
    void ApplyChartDefaults();
    void ResetToOneEmptyRow();
    bool CalculateRows();
    // A message about a row of the grid, naming it first.
    void ShowRowMessage(int row, const QString& message);
    bool GenerateRows();
    void FollowChartSettings();
    bool ChartAsDrawn() const;
    void DrawChartOf(ChartSource& rows, double pressure, const ChartOptions& options,
                     engine::UnitSystem units, const ChartSurface& surface, bool fromGrid);
    void ShowChartReadout(const QString& text);
    // The program's pressure changed: the solved rows solved again from their inputs.
    void FollowPressure();
    // The program's units changed: the grid and its boxes shown in the new units.
    void FollowUnits();
    engine::UnitSystem units_ = engine::UnitSystem::InchPound;  // the units last shown
    // The range boxes' texts before the last change of units, and the texts it gave them: a
    // change back restores them when they are unchanged.
    std::array<QString, static_cast<int>(GridBox::Count)> boxesBefore_{};
    std::array<QString, static_cast<int>(GridBox::Count)> boxesAfter_{};

    Program& program_;
    calculator::CalculatorContext& calculators_;
    std::vector<Row> rows_;
    std::array<std::array<std::string, engine::ScratchState + 1>, 5> working_{};
    int currentRow_ = 1;
    int currentColumn_ = 1;
    int topRow_ = 1;
    std::array<QString, static_cast<int>(GridBox::Count)> boxes_{};
    std::array<RangeType, 2> ranges_{RangeType::None, RangeType::None};
    std::array<bool, ClearBoxCount> clearTicks_{};
    std::array<bool, static_cast<int>(GridDisplay::Count)> shown_{};
    QString status_;
    platform::BusyDepth busy_{[this](bool busy) { emit busyChanged(busy); }};
    bool generated_ = false;
    // The program's pressure the rows were last solved at or followed; the rows are of an older
    // pressure than the program's (they have no solution at the new one).
    double pressure_ = 0;
    bool oldPressure_ = false;
    LineGraphModel lineGraph_{*this};
    platform::DeltaTexts deltaTable_;
    // The chart: its painter (with the re-entry guard), the picture the window shows, the
    // display it fills, and what the last drawing drew from (the grid's revision, counted at
    // every change of its cells, and the chart's settings), so that the chart follows a change
    // of the settings or of its size without calculating anew.
    ChartPainter chart_;
    QImage chartPicture_;
    bool chartLarge_ = false;
    // The size button's change of display is under way (the chart area's resize is its own).
    bool placingChart_ = false;
    std::uint64_t gridRevision_ = 0;
    std::uint64_t drawnRevision_ = 0;
    ChartOptions drawnOptions_;
    double drawnPressure_ = 0;
    engine::UnitSystem drawnUnits_ = engine::UnitSystem::InchPound;
    ChartOutcome drawn_;
    ChartRows drawnRows_;
    // The status line while the pointer reads the chart, and what it said before.
    bool pointing_ = false;
    QString statusBeforePointing_;
    bool statusShownBeforePointing_ = false;
    QString chartNote_;
    OutputModel output_{*this, program_};
};

}  // namespace kaldrix::graph
