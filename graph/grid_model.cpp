// SPDX-License-Identifier: GPL-3.0-or-later
#include "graph/grid_model.h"

#include <QTime>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "calculator/calculator_context.h"
#include "calculator/deltas_opener.h"
#include "engine/number_text.h"
#include "engine/parallel_batch.h"
#include "engine/rounding.h"
#include "engine/state_row.h"
#include "engine/state_units.h"
#include "graph/chart_options.h"
#include "graph/palette16.h"
#include "platform/number_text.h"
#include "platform/system_information.h"
#include "platform/texts/message_texts.h"
#include "platform/texts/window_names.h"
#include "platform/texts/window_texts.h"

namespace kaldrix::graph {

namespace {

constexpr int Index(GridBox box) {
    return static_cast<int>(box);
}
constexpr int Index(GridDisplay display) {
    return static_cast<int>(display);
}

using platform::FieldNumber;
using platform::NumberText;

// A box holding a count: its leading number cut to a whole number, never below 0 (kept as a
// double so that a huge one is compared before it becomes an int).
double CountIn(const QString& text) {
    return std::max(0.0, engine::Floor(FieldNumber(text)));
}

}  // namespace

// ---- Free functions ----

int TwipsToPixels(double twips, double dotsPerInch) {
    // A twip is 1/1440 inch. At 96 dots per inch 15 twips make one pixel, and 100 twips come to
    // 6.67 and round to 7.
    return static_cast<int>(std::lround(twips * dotsPerInch / 1440.0));
}

QString ColumnHeading(int column, engine::UnitSystem units) {
    if (column < 0 || column >= GridColumns) return {};
    // The column indexes the heading table directly, so the range check above has to come first.
    // The text is then taken with its length, because a string_view need not end in a null
    // character.
    const std::string_view h = engine::GridRowHeadings(units)[static_cast<std::size_t>(column)];
    return QString::fromLatin1(h.data(), static_cast<qsizetype>(h.size()));
}

QString InstructionsText() {
    return QStringLiteral(
               "     This space will be filled with grid rows if you click on any applicable "
               "controls, for instance :\r\n\r\n"
               "\tThe grid.  If you do this, as you use the down arrow, the grid will expand to "
               "accept your data.\r\n"
               "\tGenerate range.\r\n"
               "\tImport ( ") +
           QString::fromUtf8(platform::CalculatorName) +
           QStringLiteral(" or other )\r\n\tClear grid.");
}

QString CalculatedStatus(int dataRows) {
    // Only a count of exactly 1 takes the singular, so an empty grid reads "0 rows.".
    return QStringLiteral("Calculated ") + NumberText(dataRows) +
           (dataRows == 1 ? QStringLiteral(" row.") : QStringLiteral(" rows."));
}

QString StoppedStatus(int row, int dataRows) {
    return QStringLiteral("Stopped at row ") + NumberText(row) + QStringLiteral(" of ") +
           NumberText(dataRows) + QLatin1Char('.');
}

QString CalculatingStatus(int row, int dataRows) {
    return QStringLiteral("Calculating #   ") + NumberText(row) + QStringLiteral("  of  ") +
           NumberText(dataRows);
}

// ---- Opening ----

GridModel::GridModel(Program& program, calculator::CalculatorContext& calculators, QObject* parent)
    : QObject(parent), program_(program), calculators_(calculators) {
    // No signal goes out here, which suits a model that is still being built.
    ResetToOneEmptyRow();
    boxes_[Index(GridBox::Range1Step)] = QStringLiteral("1");
    boxes_[Index(GridBox::Range2Step)] = QStringLiteral("1");
    boxes_[Index(GridBox::CfmFrom)] = QStringLiteral("1000");
    boxes_[Index(GridBox::CfmStep)] = QStringLiteral("1000");
    boxes_[Index(GridBox::ClearRows)] = QStringLiteral("0");
    boxes_[Index(GridBox::RowCreate)] = QStringLiteral("10");
    shown_[Index(GridDisplay::Instructions)] = true;
    shown_[Index(GridDisplay::TitlePicture)] = true;
    shown_[Index(GridDisplay::CellEditor)] = true;
    // A delta sequence is chosen again for this window's prints: until then its first heading
    // reads 99999.
    deltaTable_.Set(1, platform::DeltaTexts::Heading, QStringLiteral("99999"));
    // This runs before the connections to Settings::changed below, so a settings change made here
    // does not call back into a model whose pressure_ and units_ are not set yet.
    ApplyChartDefaults();
    shown_[Index(GridDisplay::ChartButton)] = true;
    // Both signals count as a change of the grid's contents. Qt runs direct slots in the order
    // they were connected, so a slot connected after construction already reads the raised count.
    connect(this, &GridModel::cellChanged, this, [this] { ++gridRevision_; });
    connect(this, &GridModel::gridReset, this, [this] { ++gridRevision_; });
    // These two are the values that FollowPressure and FollowUnits compare against.
    // Settings::changed carries no word of which setting changed, so each handler finds out by
    // comparing and must have its starting value before it is connected.
    pressure_ = program_.settings.BarometricPressure();
    units_ = program_.settings->Units;
    // The pressure first: a chart redrawn for new settings draws the rows as they are then.
    connect(&program_.settings, &platform::Settings::changed, this, &GridModel::FollowPressure);
    connect(&program_.settings, &platform::Settings::changed, this, &GridModel::FollowUnits);
    connect(&program_.settings, &platform::Settings::changed, this,
            &GridModel::FollowChartSettings);
}

void GridModel::ApplyChartDefaults() {
    const ColourScheme& background0 = ColourSchemes[0];
    program_.settings.Change([&background0](platform::SettingValues& s) {
        // Until the preferences have been opened, every new window shows the chart's text block
        // and its line families in the scheme of background 0; a window that opens on background
        // 0 takes that whole scheme again.
        if (!s.ChartDefaultsSet) {
            s.Chart.ChartShowText = true;
            s.Chart.ChartShowRh = true;
            s.Chart.ChartShowWb = true;
            ApplyColourScheme(background0, s.Chart);
        }
        if (s.Chart.ChartBackColour == 0) ApplyColourScheme(background0, s.Chart);
    });
}

// ---- The grid ----

QString GridModel::Cell(int row, int column) const {
    if (column < 0 || column >= GridColumns) return {};
    // Row 0 is the heading row. Data rows run from 1 to Rows() - 1, so Rows() is one more than
    // DataRowCount() and data row r is held in rows_[r - 1].
    if (row == 0) return ColumnHeading(column, CellUnits());
    if (row < 1 || row >= Rows()) return {};
    return QString::fromStdString(ShownCell(RowAt(row), column));
}

// Cells are held as inch-pound text, and other units are made only for showing. In order of
// preference the text is what the user typed, then a conversion of the held text for a flow or an
// unsolved row, then a cell made from the solved state itself, which carries no rounding from the
// held text.
std::string GridModel::ShownCell(const Row& row, int column) const {
    const std::string& held = row[static_cast<std::size_t>(column)];
    const engine::UnitSystem units = CellUnits();
    if (units == engine::UnitSystem::InchPound || column == 0) return held;
    const engine::GridColumnUnit unit = engine::GridColumnUnits[static_cast<std::size_t>(column)];
    if (column <= CfmColumn && row.typed) {
        const auto f = static_cast<std::size_t>(column - 1);
        // The typed text counts only while the cell still holds the inch-pound text it was
        // converted to. Once a calculation or SetCell has put another text there, the comparison
        // fails and the old typing is passed over without anyone having to delete it.
        if (!row.typed->typed[f].empty() && row.typed->inchPound[f] == held) {
            return row.typed->typed[f];
        }
    }
    if (column == CfmColumn || !row.solution) {
        return engine::ShownFieldText(held, unit.Of, units, unit.SiPlaces);
    }
    // A solved row's SI cells, made again when the row was solved again.
    const RowSolution& s = *row.solution;
    const std::string& cfmCell = row[CfmColumn];
    // The kept cells carry the values they were made from, so nothing that changes a solution has
    // to clear them: a difference in any of these values makes them anew at the next look.
    if (!row.si || row.si->pressure != s.state.Pressure || row.si->dryBulb != s.state.DryBulb ||
        row.si->humRatio != s.state.HumRatio || row.si->cfm != s.cfm ||
        row.si->localCfm != s.localCfm || row.si->cfmCell != cfmCell) {
        // A new object replaces the old one instead of being written over it, so a copy of the row
        // that shares the old cells keeps them unchanged.
        auto si = std::make_shared<SiCells>();
        si->pressure = s.state.Pressure;
        si->dryBulb = s.state.DryBulb;
        si->humRatio = s.state.HumRatio;
        si->cfm = s.cfm;
        si->localCfm = s.localCfm;
        si->cfmCell = cfmCell;
        si->cells = engine::GridRowCellsIn(units, s.state, s.cfm, s.localCfm, cfmCell);
        row.si = std::move(si);
    }
    return row.si->cells[static_cast<std::size_t>(column)];
}

// Takes text in the units on show, as the cell editor delivers it, and stores the inch-pound text
// through SetCell. A caller that already has inch-pound text uses SetCell directly, or the number
// would be converted twice.
void GridModel::TypeCell(int row, int column, const QString& text) {
    if (row < 1 || row >= Rows() || column < 0 || column >= GridColumns) return;
    if (CellUnits() == engine::UnitSystem::InchPound || column == 0) {
        SetCell(row, column, text);
        return;
    }
    const engine::GridColumnUnit unit = engine::GridColumnUnits[static_cast<std::size_t>(column)];
    const std::string typed = text.toStdString();
    const std::string held = engine::FieldTextInInchPound(typed, unit.Of, CellUnits());
    SetCell(row, column, QString::fromStdString(held));
    if (column <= CfmColumn) {
        RememberTyped(RowAt(row), column, typed, held);
        // Any signal from SetCell went out before the typed text was remembered, and SetCell sends
        // none when the held text is the same. This one lets a view read the cell again and find
        // the text just as it was typed.
        emit cellChanged(row, column);
    }
}

void GridModel::RememberTyped(Row& row, int column, const std::string& typed,
                              const std::string& held) {
    // Made on the first use, so rows filled in inch-pound units carry no such record. The column
    // must lie between 1 and CfmColumn, since slot 0 belongs to column 1.
    if (!row.typed) row.typed = std::make_shared<TypedCells>();
    const auto f = static_cast<std::size_t>(column - 1);
    row.typed->typed[f] = typed;
    row.typed->inchPound[f] = held;
}

// Fills a cell of a row from text in the units on show, like TypeCell but on the row itself. It
// sends no signal and leaves the row's solution alone, so both are the caller's concern.
void GridModel::PutCell(Row& row, int column, const std::string& text) const {
    const engine::UnitSystem units = CellUnits();
    std::string& held = row[static_cast<std::size_t>(column)];
    if (units == engine::UnitSystem::InchPound || column == 0) {
        held = text;
        return;
    }
    held = engine::FieldTextInInchPound(
        text, engine::GridColumnUnits[static_cast<std::size_t>(column)].Of, units);
    // An empty text is not remembered, because ShownCell takes an empty entry to mean that nothing
    // was typed.
    if (column <= CfmColumn && !text.empty()) RememberTyped(row, column, text, held);
}

void GridModel::FollowUnits() {
    const engine::UnitSystem units = program_.settings->Units;
    // The handler runs for a change of any setting, and converting the boxes without a change of
    // units would spoil their numbers.
    if (units == units_) return;
    const engine::UnitSystem before = units_;
    units_ = units;
    // The range and flow boxes: their numbers in the new units (a change back restores what
    // they held, unless the user typed since).
    const auto quantity = [this](GridBox box) -> std::optional<engine::Quantity> {
        using engine::Quantity;
        // The unit of a range box depends on the factor chosen for that range. A step is a
        // difference and converts without the offset of the scale: 50 F becomes 10 C as a limit,
        // but a step of 10 F becomes 5.6 C. A range without a factor has no unit, and its boxes
        // keep their text.
        const auto of = [this](int range, bool step) -> std::optional<Quantity> {
            switch (Range(range)) {
                case RangeType::RelHumidity:
                    return Quantity::Percent;
                case RangeType::None:
                    return std::nullopt;
                default:
                    return step ? Quantity::TemperatureDifference : Quantity::Temperature;
            }
        };
        switch (box) {
            case GridBox::Range1From:
            case GridBox::Range1To:
                return of(1, false);
            case GridBox::Range1Step:
                return of(1, true);
            case GridBox::Range2From:
            case GridBox::Range2To:
                return of(2, false);
            case GridBox::Range2Step:
                return of(2, true);
            case GridBox::CfmFrom:
            case GridBox::CfmTo:
            case GridBox::CfmStep:
                return Quantity::AirFlow;
            default:
                return std::nullopt;
        }
    };
    for (int b = 0; b < Index(GridBox::Count); ++b) {
        const auto q = quantity(static_cast<GridBox>(b));
        QString& text = boxes_[static_cast<std::size_t>(b)];
        // The boxes that count rows have no quantity and stay as they are. An empty box stays
        // empty too, instead of gaining a number that nobody entered.
        if (!q || text.isEmpty()) continue;
        const QString was = text;
        // A text equal to the last conversion's result was not edited since, so the text from
        // before is put back instead of converting a rounded number. A step of 1 F shows as 0.6 C,
        // and converting that back would give 1.1 F. The null test tells a box that was never
        // converted from one with a result.
        if (!boxesAfter_[static_cast<std::size_t>(b)].isNull() &&
            boxesAfter_[static_cast<std::size_t>(b)] == text) {
            text = boxesBefore_[static_cast<std::size_t>(b)];
        } else {
            const double value = engine::Convert(*q, before, units, FieldNumber(text));
            const int places = *q == engine::Quantity::AirFlow ? 0 : 1;
            text = NumberText(engine::RoundTo(value, places));
        }
        // The pair is stored anew each time, so the next change of units can undo this one in the
        // same way, whichever direction it goes.
        boxesBefore_[static_cast<std::size_t>(b)] = was;
        boxesAfter_[static_cast<std::size_t>(b)] = text;
    }
    emit boxesChanged();
    // The same rows shown anew: the chart as drawn stays the grid's (its settings' handler draws
    // it again in the new units, from the rows as they are).
    const std::uint64_t revision = gridRevision_;
    emit gridReset();
    // The constructor's slot raised the count during the emit above. Putting it back tells whoever
    // compares revisions that the rows themselves did not change.
    gridRevision_ = revision;
    if (Shown(GridDisplay::LineGraph)) lineGraph_.GraphUpdate();
}

// The text is taken as inch-pound and stored as it is. An equal text returns early, so leaving a
// cell unedited neither drops the row's solution nor sends a signal.
void GridModel::SetCell(int row, int column, const QString& text) {
    if (row < 1 || row >= Rows() || column < 0 || column >= GridColumns) return;
    Row& r = RowAt(row);
    std::string& cell = r[static_cast<std::size_t>(column)];
    std::string value = text.toStdString();
    if (cell == value) return;
    cell = std::move(value);
    // Columns 1 to CfmColumn are the inputs, and a solution no longer belongs to a row whose
    // inputs changed. The computed columns keep their texts until the next calculation or
    // clearing.
    if (column >= 1 && column <= CfmColumn) r.solution.reset();
    emit cellChanged(row, column);
}

// The count includes the heading row: 5 leaves four data rows, and 1 or less leaves none, unlike
// SetRows, which keeps at least one.
void GridModel::CutRows(int rows) {
    SetRowCount(std::max(0, rows - 1));
    emit gridReset();
}

void GridModel::MakeOneEmptyRow() {
    ResetToOneEmptyRow();
    emit gridReset();
}

void GridModel::SelectFirstCell() {
    if (DataRowCount() < 1) return;
    MoveCurrent(1, 1);
    // MoveCurrent does not scroll, so the top row is set here, and its signal is sent only when it
    // really moves.
    if (topRow_ != 1) {
        topRow_ = 1;
        emit topRowChanged(1);
    }
    emit gridReset();
}

// Drops rows from the end or adds blank ones, whose number cells stay empty until NumberRows fills
// them. The current and top rows are pulled back into the grid and stay at 1 when no row is left.
// Sending gridReset is left to the caller.
void GridModel::SetRowCount(int dataRows) {
    rows_.resize(static_cast<std::size_t>(std::max(0, dataRows)));
    currentRow_ = std::clamp(currentRow_, 1, std::max(1, DataRowCount()));
    topRow_ = std::clamp(topRow_, 1, std::max(1, DataRowCount()));
}

void GridModel::SetRows(int rows) {
    // The count includes the heading row, so 11 gives ten data rows. The result is held between
    // one data row and GridRowLimit.
    SetRowCount(std::clamp(rows - 1, 1, GridRowLimit));
    emit gridReset();
}

void GridModel::NumberRows(int first, int last) {
    // A last row beyond the end is harmless because the loop stops at the grid's end, but the
    // first must be at least 1, as the heading has no entry in rows_.
    for (int r = first; r <= last && r < Rows(); ++r) RowAt(r)[0] = engine::FormatNumber(r);
}

// Up to SlotRowLimit each row has its own slot for its working texts. In a larger grid all rows
// share slot 1, which then holds the texts of the row calculated last.
int GridModel::RowSlot(int row) const {
    return DataRowCount() <= SlotRowLimit ? row : 1;
}

QString GridModel::WorkingText(int factor, int slot) const {
    // The five factors are the input columns 1 to 5 counted from 0, the air flow being the last.
    // ScratchState itself is still a valid slot.
    if (factor < 0 || factor >= 5 || slot < 0 || slot > engine::ScratchState) return {};
    return QString::fromStdString(
        working_[static_cast<std::size_t>(factor)][static_cast<std::size_t>(slot)]);
}

void GridModel::ResetToOneEmptyRow() {
    rows_.assign(1, Row{});
    NumberRows(1, 1);
    currentRow_ = 1;
    currentColumn_ = 1;
    topRow_ = 1;
}

// ---- Displays, boxes, options ----

bool GridModel::Shown(GridDisplay display) const {
    return shown_[Index(display)];
}

void GridModel::Show(GridDisplay display, bool shown) {
    // Setting a display to what it already is sends nothing, so callers can set states freely and
    // a slot that repeats the same call does not start a loop.
    if (shown_[Index(display)] == shown) return;
    shown_[Index(display)] = shown;
    emit displaysChanged();
}

QString GridModel::BoxText(GridBox box) const {
    // Count is one past the last box and has no entry in the array, so it reads as empty text, and
    // SetBoxText ignores it.
    return box == GridBox::Count ? QString() : boxes_[Index(box)];
}

void GridModel::SetBoxText(GridBox box, const QString& text) {
    if (box == GridBox::Count || boxes_[Index(box)] == text) return;
    boxes_[Index(box)] = text;
    emit boxesChanged();
}

RangeType GridModel::Range(int range) const {
    return range == 1 || range == 2 ? ranges_[static_cast<std::size_t>(range - 1)]
                                    : RangeType::None;
}

void GridModel::SetRange(int range, RangeType type) {
    if (range != 1 && range != 2) return;
    RangeType& r = ranges_[static_cast<std::size_t>(range - 1)];
    if (r == type) return;
    r = type;
    emit boxesChanged();
}

bool GridModel::ClearTicked(int box) const {
    return box >= 0 && box < ClearBoxCount && clearTicks_[static_cast<std::size_t>(box)];
}

void GridModel::SetClearTicked(int box, bool ticked) {
    if (box < 0 || box >= ClearBoxCount || clearTicks_[static_cast<std::size_t>(box)] == ticked)
        return;
    clearTicks_[static_cast<std::size_t>(box)] = ticked;
    emit boxesChanged();
}

void GridModel::SetStatus(const QString& text) {
    // Any other text ends the chart's read-out.
    pointing_ = false;
    status_ = text;
    emit statusChanged(text);
}

void GridModel::ShowStatus(const QString& text) {
    // The text is set before the line is shown, so that it does not appear with its former text.
    // ClearStatus goes the other way round, hiding the line before emptying it.
    SetStatus(text);
    Show(GridDisplay::Status, true);
}

void GridModel::HideStatus() {
    Show(GridDisplay::Status, false);
}

void GridModel::ClearStatus() {
    Show(GridDisplay::Status, false);
    SetStatus(QString());
}

void GridModel::ShowGraph() {
    // "Import Clip" stays: in this window it is not in the graph's place.
    Show(GridDisplay::Instructions, false);
    Show(GridDisplay::Chart, false);
    Show(GridDisplay::ChartSize, false);
    Show(GridDisplay::TitlePicture, false);
    // The graph has its place beside the grid: a chart that filled the window (refused there at
    // another pressure) gives the window back. It is hidden first, so that the change of its
    // display does not draw it again.
    if (chartLarge_) {
        chartLarge_ = false;
        program_.settings.Change(
            [](platform::SettingValues& s) { s.Chart.ChartLargeMode = false; });
        emit chartSizeChanged();
    }
    Show(GridDisplay::LineGraph, true);
}

void GridModel::HideDisplays() {
    Show(GridDisplay::Instructions, false);
    Show(GridDisplay::Chart, false);
    Show(GridDisplay::ChartSize, false);
    Show(GridDisplay::LineGraph, false);
}

QString GridModel::AvailableMemory() {
    return platform::AvailableMemoryText(program_.SystemInfo());
}

QTime GridModel::CurrentTime() {
    return QTime::currentTime();
}

void GridModel::ClickInstructions() {
    Show(GridDisplay::Instructions, false);
}

// ---- A. Calculate grid ----

namespace {

// Grids of more rows than this are solved on every core, this many rows at a time.
constexpr int ParallelRowsFrom = 64;
// This bounds how many solved rows are held at once before they are written to the grid. A grid of
// 1200 rows goes through as 512, 512 and 176.
constexpr int CalculationWindow = 512;

}  // namespace

void GridModel::CalculateGrid() {
    const platform::BusyScope busy(busy_);
    const bool finished = CalculateRows();
    // Sent for a stopped calculation as well, since the rows before the stop have already been
    // written and must be shown.
    emit gridReset();
    // A calculation stopped by a message keeps the grid's generated mark.
    if (!finished) return;
    if (Shown(GridDisplay::LineGraph)) lineGraph_.GraphUpdate();
    if (Shown(GridDisplay::Chart)) emit chartRequested();
    generated_ = false;
}

// Returns false when a message or a row without a solution stopped the calculation. The rows
// written before that keep their new cells and solutions. The caller sends gridReset.
bool GridModel::CalculateRows() {
    program_.settings.Change([](platform::SettingValues& s) {
        s.UnitsMode = 1;
        if (s.ReportStyle < 1) s.ReportStyle = 1;
    });
    for (auto& texts : working_) texts.fill(std::string());

    // Counts the filled cells among columns 1 to 4. The air flow in column 5 is not one of the
    // factors a state is solved from, so a row with only a flow counts as empty.
    const auto factorCount = [](const Row& row) {
        int n = 0;
        for (int c = 1; c <= 4; ++c) n += row[static_cast<std::size_t>(c)].empty() ? 0 : 1;
        return n;
    };
    if (!generated_) {
        // Typed, imported or pasted rows end at the first row without any of the four factors
        // (an empty first row stays, and has no input).
        const auto empty = std::find_if(rows_.begin(), rows_.end(),
                                        [&](const Row& row) { return factorCount(row) == 0; });
        // The position of the first empty row is also the number of rows before it. With rows 1 to
        // 3 filled and row 4 empty the grid is cut to three rows, and whatever stood below row 4
        // goes with it.
        SetRowCount(std::max(1, static_cast<int>(empty - rows_.begin())));
        // This search comes after the cut, so a row that was just dropped can not stop the
        // calculation. Solving also writes columns 1 to 4, so a grid calculated before can arrive
        // here with more than two factors in a row.
        const auto crowded = std::find_if(rows_.begin(), rows_.end(),
                                          [&](const Row& row) { return factorCount(row) > 2; });
        if (crowded != rows_.end()) {
            ShowRowMessage(static_cast<int>(crowded - rows_.begin()) + 1,
                           Program::Text(platform::WindowMessage::ClearOptions));
            return false;
        }
    }

    Show(GridDisplay::Status, true);
    const double pressure = program_.settings.BarometricPressure();
    const bool localCfm = program_.settings.LocalCfmMode() != 0;
    // Rows this calculation does not reach keep no solution of another pressure.
    if (pressure != pressure_ || oldPressure_) {
        // Comparing with pressure_ alone would not do: FollowPressure moves it to the new pressure
        // even when a row has no solution there and the rows stay at the old one, which
        // oldPressure_ records.
        for (Row& row : rows_) {
            if (row.solution && row.solution->state.Pressure != pressure) row.solution.reset();
        }
        pressure_ = pressure;
        oldPressure_ = false;
    }
    const int dataRows = DataRowCount();
    // The rows are solved on values, a window of them at a time on every core (a large
    // generated grid; a few rows on this thread alone), and then written in row order: the same
    // texts and the same first failure for any number of threads.
    engine::ParallelBatch batch(dataRows > ParallelRowsFrom ? 0 : 1);
    // One row's result, kept apart from the grid until it is that row's turn to be written.
    struct Solved {
        engine::GridRow row;
        std::array<std::string, GridColumns> texts;
    };
    std::vector<Solved> window;
    for (int first = 1; first <= dataRows; first += CalculationWindow) {
        const int count = std::min(CalculationWindow, dataRows - first + 1);
        // Every entry is made new, so no state or text of the former window can show through in
        // this one.
        window.assign(static_cast<std::size_t>(count), Solved{});
        // Each task reads its own row and writes only its own entry of the window, which is why no
        // lock is needed. The grid must not change during the run, as the cells are passed as
        // views into the rows' own strings.
        batch.Run(window.size(), [&](std::size_t i) {
            const Row& row = RowAt(first + static_cast<int>(i));
            const std::array<std::string_view, 5> cells{row[1], row[2], row[3], row[4], row[5]};
            Solved& solved = window[i];
            solved.row = engine::SolveGridRow(cells, pressure);
            // A solved state the row can not show (a flow too large for it) has no solution.
            if (solved.row.Status == engine::GridRowStatus::Solved) {
                engine::StateRow flows;
                flows.Cfm = solved.row.Cfm;
                if (!engine::RowIsFinite(engine::SolvedRow(*solved.row.State, flows, localCfm))) {
                    solved.row.Status = engine::GridRowStatus::Unsolvable;
                    solved.row.Message = engine::MessageId::Unsolvable;
                    solved.row.State.reset();
                }
            }
            // The status is tested again instead of using an else, because the check above may
            // just have turned a solved row into an unsolvable one without a state.
            if (solved.row.Status == engine::GridRowStatus::Solved) {
                solved.texts =
                    engine::GridRowCellsIn(engine::UnitSystem::InchPound, *solved.row.State,
                                           solved.row.Cfm, localCfm, cells[4]);
            }
        });
        for (int i = 0; i < count; ++i) {
            const int r = first + i;
            const int slot = RowSlot(r);
            Row& row = RowAt(r);
            // The inputs are copied before the solved texts overwrite columns 1 to 4 further down,
            // so WorkingText gives what the row was calculated from.
            for (int f = 0; f < 5; ++f) {
                working_[static_cast<std::size_t>(f)][static_cast<std::size_t>(slot)] =
                    row[static_cast<std::size_t>(f + 1)];
            }
            Solved& value = window[static_cast<std::size_t>(i)];
            const engine::GridRow& solved = value.row;
            if (solved.Status != engine::GridRowStatus::Solved) {
                // The message names the row of the grid (and a missing pair its row, not its
                // slot).
                SetStatus(StoppedStatus(r, dataRows));
                // A silent failure, or one without a message, leaves only the status line to tell
                // where the calculation stopped.
                if (!solved.Silent && solved.Message != engine::MessageId::None) {
                    ShowRowMessage(r, QString::fromStdString(platform::MessageText(
                                          solved.Message, r, program_.settings->Units)));
                }
                return false;
            }
            // Counted as a row is written, not as it is solved, so rows of the window that lie
            // behind a failed one do not count and the total does not depend on the threads.
            ++program_.SolveCount;
            RowSolution solution{*solved.State, {}, solved.Cfm, localCfm};
            // These copies must be taken before the loop below replaces the cells. FollowPressure
            // solves from them later, when the cells show results instead of the original pair.
            for (int f = 0; f < 5; ++f)
                solution.inputs[static_cast<std::size_t>(f)] = row[static_cast<std::size_t>(f + 1)];
            row.solution = std::move(solution);
            // The number in column 0 is not touched, and the flow cell keeps the user's own text.
            for (int c = 1; c < GridColumns; ++c) {
                if (c != CfmColumn) {
                    row[static_cast<std::size_t>(c)] =
                        std::move(value.texts[static_cast<std::size_t>(c)]);
                }
            }
            // For 25 rows the line is set at rows 10 and 20, which spares a signal for every
            // single row.
            if (r % 10 == 0) SetStatus(CalculatingStatus(r, dataRows));
        }
    }
    // The status line ends with the result, not with the last count.
    SetStatus(CalculatedStatus(dataRows));
    return true;
}

void GridModel::ShowRowMessage(int row, const QString& message) {
    program_.Messages().Information(Program::Text(platform::WindowMessage::GridRow, row) + message);
}

// ---- E. Clearing options ----

void GridModel::ClearGrid() {
    Show(GridDisplay::TitlePicture, false);
    Show(GridDisplay::Instructions, false);
    Show(GridDisplay::Chart, false);
    // The factors neither range uses are preselected; all three temperatures and RH ticked this
    // way means no range was chosen, and then none is.
    for (int box = 0; box < 4; ++box) {
        // The range types 1 to 4 stand in the same order as the first four tick boxes. With type 1
        // in one range and type 4 in the other, boxes 1 and 2 are ticked, counted from 0.
        const auto type = static_cast<RangeType>(box + 1);
        SetClearTicked(box, Range(1) != type && Range(2) != type);
    }
    if (ClearTicked(0) && ClearTicked(1) && ClearTicked(2)) {
        for (int box = 0; box < 4; ++box) SetClearTicked(box, false);
    }
    SetBoxText(GridBox::ClearRows, QStringLiteral("0"));
    // The same command opens and closes the panel. The state is read before Show changes it, and
    // the row count and the focus are set only on opening. The clearing itself waits for
    // ClearColumns or CreateBlankGrid.
    const bool opening = !Shown(GridDisplay::ClearingPanel);
    Show(GridDisplay::ClearingPanel, opening);
    if (opening) {
        SetBoxText(GridBox::RowCreate, QStringLiteral("10"));
        emit focusRequested(QStringLiteral("rowcreate"));
    }
}

void GridModel::ClearColumns() {
    // Read once before the loop, and before the ticks are taken off further down.
    const bool factors = ClearTicked(0) || ClearTicked(1) || ClearTicked(2) || ClearTicked(3);
    for (Row& row : rows_) {
        // Without one of its inputs a row no longer matches its solution. Clearing the flow alone
        // drops the solution too, but leaves the texts of the computed columns standing.
        if (factors || ClearTicked(4)) row.solution.reset();
        for (int box = 0; box < ClearBoxCount; ++box) {
            if (ClearTicked(box)) row[static_cast<std::size_t>(box + 1)].clear();
        }
        // The computed columns go with the factors, the total BTU content too.
        if (factors) {
            for (int c = 6; c < GridColumns; ++c) row[static_cast<std::size_t>(c)].clear();
        }
    }
    for (int box = 0; box < ClearBoxCount; ++box) SetClearTicked(box, false);
    const double k = CountIn(BoxText(GridBox::ClearRows));
    // Rows() includes the heading, so at least two data rows must remain for the cut. Of ten data
    // rows, 8 to remove leaves two, while 9 or more gives one empty row. The comparison is made in
    // double, so the number is known to be small before it is cut to an int.
    if (Rows() - k > 2) {
        SetRowCount(DataRowCount() - static_cast<int>(k));
    } else {
        ResetToOneEmptyRow();
    }
    Show(GridDisplay::ClearingPanel, false);
    emit gridReset();
    emit focusRequested(QStringLiteral("Grid1"));
}

void GridModel::DontClear() {
    Show(GridDisplay::ClearingPanel, false);
}

void GridModel::CreateBlankGrid() {
    const double n = CountIn(BoxText(GridBox::RowCreate));
    // Too many rows are refused before anything is touched, so the grid stays and the panel
    // remains open for another number.
    if (n > GridRowLimit) {
        program_.ShowMessage(platform::WindowMessage::GridRowLimit, GridRowLimit);
        return;
    }
    Show(GridDisplay::Instructions, false);
    lineGraph_.Clear();
    {
        const platform::BusyScope busy(busy_);
        // A count of 0 still gives one row, so there is a cell to edit. The new rows carry no
        // solutions or remembered typing.
        rows_.assign(static_cast<std::size_t>(std::max(1.0, n)), Row{});
        NumberRows(1, static_cast<int>(n));
        currentRow_ = 1;
        currentColumn_ = 1;
        topRow_ = 1;
        HideStatus();
        SetRange(1, RangeType::None);
        SetRange(2, RangeType::None);
        for (const RangeBoxes& boxes : {Range1Boxes, Range2Boxes}) {
            SetBoxText(boxes.from, QString());
            SetBoxText(boxes.to, QString());
            SetBoxText(boxes.step, QStringLiteral("1"));
        }
    }
    Show(GridDisplay::ClearingPanel, false);
    lineGraph_.SetTitleText(QString());
    emit gridReset();
}

// ---- The CFM panel ----

void GridModel::SetCfmSpan() {
    Show(GridDisplay::TitlePicture, false);
    Show(GridDisplay::Chart, false);
    Show(GridDisplay::LineGraph, true);
    // The panel opens and closes by the same command, while the line graph is shown either way.
    // The focus moves only on opening.
    const bool opening = !Shown(GridDisplay::CfmPanel);
    Show(GridDisplay::CfmPanel, opening);
    if (opening) emit focusRequested(QStringLiteral("RangeCFMFrom"));
}

void GridModel::CloseCfmPanel() {
    Show(GridDisplay::CfmPanel, false);
}

// ---- Process deltas ----

bool GridModel::DeltasAttached() const {
    return calculators_.deltas != nullptr;
}

void GridModel::ProcessDeltas() {
    // The resource test and the row limit come first and tell the user why nothing opens. Without
    // an attached opener the command ends quietly.
    if (!program_.FreeResourcesAllow(13)) return;
    if (DataRowCount() > 6) {
        program_.ShowMessage(platform::WindowMessage::DeltasRows);
        return;
    }
    if (!calculators_.deltas) return;
    // The grid's own rows, as a calculator's states: a row without a solution compares as a
    // cleared state.
    calculator::DeltaStates states;
    states.pressure = StatesPressure();
    for (int r = 1; r <= DataRowCount(); ++r) {
        const std::optional<RowSolution>& solution = RowAt(r).solution;
        // A skipped row keeps its place, so the numbers in the comparison stay those of the grid.
        // With rows 1 and 3 solved the highest is 3, and row 2 stays cleared.
        if (!solution) continue;
        engine::StateRow flows;
        flows.Cfm = solution->cfm;
        states.rows[static_cast<std::size_t>(r)] =
            engine::SolvedRow(solution->state, flows, solution->localCfm);
        states.highestCalculated = r;
    }
    deltaTable_ = calculators_.deltas->ShowDeltas(states);
}

std::optional<engine::MoistAirState> GridModel::RowState(int row) const {
    if (row < 1 || row >= Rows() || !RowAt(row).solution) return std::nullopt;
    return RowAt(row).solution->state;
}

double GridModel::StatesPressure() const {
    // The first solved row speaks for the others: CalculateRows drops solutions at another
    // pressure, and FollowPressure solves all rows again or none.
    for (const Row& row : rows_) {
        if (row.solution) return row.solution->state.Pressure;
    }
    return program_.settings.BarometricPressure();
}

QString GridModel::PressureCaption() const {
    const auto solved = std::find_if(rows_.begin(), rows_.end(),
                                     [](const Row& row) { return row.solution.has_value(); });
    // Without a solved row there is no pressure the grid could be said to stand at, so the caption
    // is empty.
    if (solved == rows_.end()) return {};
    const double pressure = solved->solution->state.Pressure;
    const double program = program_.settings.BarometricPressure();
    const engine::UnitSystem units = program_.settings->Units;
    return QString::fromStdString(
        pressure != program ? platform::OtherPressureText(pressure, program, oldPressure_, units)
                            : platform::PressureText(pressure, units));
}

void GridModel::FollowPressure() {
    const double pressure = program_.settings.BarometricPressure();
    if (pressure == pressure_) return;
    // Taken over before any of the returns below, so a later change of some other setting does not
    // start the same work again.
    pressure_ = pressure;
    // A worked example's rows stay at the pressure it solved them at, and say so.
    if (calculators_.ExampleRunning()) {
        emit gridReset();
        return;
    }
    // Every solved row again from the inputs it was solved from, at the new pressure. When one
    // has no solution there, the grid keeps its rows of the old pressure and says so.
    std::vector<std::pair<Row*, engine::GridRow>> solved;
    // All rows are solved before the first is written. If the fortieth fails, the 39 before it are
    // still unchanged and the grid does not mix two pressures. The row pointers stay valid because
    // rows_ is not resized in between.
    for (Row& row : rows_) {
        if (!row.solution) continue;
        // The inputs kept with the solution are used, since the cells of a solved row now show
        // results. Solving from those would add their rounding at each change of pressure.
        const std::array<std::string, 5>& in = row.solution->inputs;
        const std::array<std::string_view, 5> cells{in[0], in[1], in[2], in[3], in[4]};
        engine::GridRow again = engine::SolveGridRow(cells, pressure);
        engine::StateRow flows;
        flows.Cfm = again.Cfm;
        // The status is tested first because a row that was not solved has no state to read. The
        // finiteness test uses the row's own kind of flow, not the present setting.
        if (again.Status != engine::GridRowStatus::Solved ||
            !engine::RowIsFinite(engine::SolvedRow(*again.State, flows, row.solution->localCfm))) {
            oldPressure_ = true;
            emit gridReset();
            return;
        }
        solved.emplace_back(&row, std::move(again));
    }
    oldPressure_ = false;
    // Nothing solved means nothing depends on the pressure, so no view has to be refreshed.
    if (solved.empty()) return;
    for (auto& [row, again] : solved) {
        ++program_.SolveCount;
        const std::string cfmCell = (*row)[CfmColumn];
        auto texts = engine::GridRowCellsIn(engine::UnitSystem::InchPound, *again.State, again.Cfm,
                                            row->solution->localCfm, cfmCell);
        for (int c = 1; c < GridColumns; ++c) {
            if (c != CfmColumn)
                (*row)[static_cast<std::size_t>(c)] = std::move(texts[static_cast<std::size_t>(c)]);
        }
        // Only the state is replaced. The inputs stay as they were, ready for the next change, and
        // ShownCell notices the new pressure and makes its cells for other units again.
        row->solution->state = *again.State;
    }
    emit gridReset();
    if (Shown(GridDisplay::LineGraph)) lineGraph_.GraphUpdate();
    if (Shown(GridDisplay::Chart)) emit chartRequested();
}

// ---- F. Cell editing ----

void GridModel::MoveCurrent(int row, int column) {
    // Both are held inside the grid, and the column starts at 1 because the row number is not a
    // cell to edit. With no data rows the row stays at 1.
    currentRow_ = std::clamp(row, 1, std::max(1, DataRowCount()));
    currentColumn_ = std::clamp(column, 1, GridColumns - 1);
}

void GridModel::KeepCurrentNearTop(int rows) {
    int top = topRow_;
    if (currentRow_ < top) top = currentRow_;
    // With a margin of 8 and the top at row 1, row 9 still needs no scrolling. Row 10 lies 9 below
    // the top, so the top becomes row 2 and the current row stands ninth.
    if (currentRow_ - top > rows) top = currentRow_ - 8;
    if (top != topRow_) {
        topRow_ = top;
        emit topRowChanged(top);
    }
}

void GridModel::SetTopRow(int row) {
    // No topRowChanged is sent, so a view that reports its own scrolling here gets no echo.
    topRow_ = std::clamp(row, 1, std::max(1, DataRowCount()));
}

void GridModel::SetCurrentCell(int row, int column) {
    if (DataRowCount() < 1) return;
    MoveCurrent(row, column);
    KeepCurrentNearTop(9);
}

void GridModel::PressCell(int row, int column) {
    // A press outside the data cells is ignored instead of being moved to the nearest cell, and so
    // is one on the heading or the row number.
    if (row < 1 || row >= Rows() || column < 1 || column >= GridColumns) return;
    Show(GridDisplay::Instructions, false);
    // The current cell moves before the editor is shown, so a slot that answers displaysChanged
    // already finds the new place. The editor's own signal comes last, after any scrolling.
    MoveCurrent(row, column);
    Show(GridDisplay::CellEditor, true);
    KeepCurrentNearTop(8);
    emit editorMoved();
}

bool GridModel::AddRowAtEnd() {
    if (DataRowCount() >= GridRowLimit) {
        program_.ShowMessage(platform::WindowMessage::GridRowLimit, GridRowLimit);
        return false;
    }
    rows_.emplace_back();
    // This relies on the current row being the last one, as it is when the editor moves down from
    // the end: the added row then is currentRow_ + 1. Calling it from another row would leave the
    // new row without its number.
    NumberRows(currentRow_, currentRow_ + 1);
    emit gridReset();
    return true;
}

void GridModel::EditorKeyPressed(EditorKey key, const QString& text) {
    // A grid of only its heading row has no cell to edit.
    if (DataRowCount() < 1 || !Shown(GridDisplay::CellEditor)) return;
    // Typing fills the grid, which takes the instructions' space.
    Show(GridDisplay::Instructions, false);
    if (key == EditorKey::Escape) {
        // Escape leaves before TypeCell, so the editor's text is dropped and the cell keeps what
        // it held.
        Show(GridDisplay::CellEditor, false);
        emit focusRequested(QStringLiteral("Grid1"));
        return;
    }
    // Every other key stores the text first, while the current row and column still name the cell
    // being edited.
    TypeCell(currentRow_, currentColumn_, text);
    int row = currentRow_;
    int column = currentColumn_;
    // Steps down, adding a row when the current one is the last. At the row limit it returns false
    // and the place does not change.
    const auto down = [&] {
        if (row == DataRowCount() && !AddRowAtEnd()) return false;
        ++row;
        return true;
    };
    switch (key) {
        case EditorKey::Down:
            down();
            break;
        case EditorKey::Up:
            if (row > 1) --row;
            break;
        case EditorKey::Left:
            if (column > 1) --column;
            break;
        case EditorKey::Right:
            if (column < CfmColumn) ++column;
            break;
        case EditorKey::Enter:
            // Enter walks through the input columns and then to column 1 of the next row. When no
            // row can be added it stays on the flow cell, and in a computed column it only stores
            // the text.
            if (column == CfmColumn) {
                if (down()) column = 1;
            } else if (column < CfmColumn) {
                ++column;
            }
            break;
        case EditorKey::Escape:
            break;
    }
    MoveCurrent(row, column);
    KeepCurrentNearTop(8);
    emit editorMoved();
}

void GridModel::LeaveEditor(const QString& text) {
    // After Escape the editor is hidden, so the text it still had is not written when the focus
    // leaves it.
    if (DataRowCount() < 1 || !Shown(GridDisplay::CellEditor)) return;
    TypeCell(currentRow_, currentColumn_, text);
}

// ---- Closing ----

void GridModel::CloseWindow() {
    // The large mode is kept in the program's settings and not only in this window, so it is
    // switched off here and does not outlast the window.
    chartLarge_ = false;
    program_.settings.Change([](platform::SettingValues& s) { s.Chart.ChartLargeMode = false; });
}

}  // namespace kaldrix::graph
