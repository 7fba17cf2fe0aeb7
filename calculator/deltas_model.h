// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The process deltas window's model (frmdelta without its widgets): the loads and differences
// between the states 1 to 6 it is handed by the window that opened it (DeltaStates), in the
// sequential, constant 'To' and constant 'From' orders, written into its own table of texts
// (DeltaTexts); the columns to copy, the Copy text and the printed table. It runs with no widget;
// the view shows it and forwards input.
//
// Grid cells are addressed as the window's table shows them: row 0 the headings, column 0 the
// row labels, rows 1 to 10 the entries 2 to 11 of the table's column.

#include <QObject>
#include <QString>

#include <array>

#include "calculator/deltas_opener.h"
#include "engine/state_table.h"
#include "engine/units.h"
#include "platform/busy_scope.h"
#include "platform/delta_table.h"
#include "platform/program.h"

class QPagedPaintDevice;

namespace kaldrix::calculator {

inline constexpr int DeltaRows = 11;    // the heading row and ten rows of values
inline constexpr int DeltaColumns = 7;  // the label column and the six pairs of states
// The copy boxes 1 to 6: box k copies the k-th column shown (five in every order that hides a
// column, six while none is hidden).
inline constexpr int DeltaCopyBoxes = 6;

// Column widths in twips: the label column, a data column before and after a computation, and a
// column that must not be seen.
inline constexpr int DeltaLabelWidth = 1500;
inline constexpr int DeltaColumnWidthInitial = 1450;
inline constexpr int DeltaColumnWidth = 1530;
inline constexpr int DeltaHiddenWidth = 1;

// The grid's row labels (row 0 has none), in I-P or SI units (kW for tons, g/kg for grains,
// kg and litres of water per hour, W, m3/h per kW).
const QString& DeltaRowLabel(int row, engine::UnitSystem units = engine::UnitSystem::InchPound);

// One printed line: its label (none on the heading line), the print column of its first value,
// the table entry it shows and the text after each value. Print columns count from 1.
struct DeltaPrintLine {
    QString label;
    int firstColumn;
    int entry;
    QString suffix;
};
// The print column of the labels, and the width of one value slot.
inline constexpr int DeltaPrintLabelColumn = 6;
inline constexpr int DeltaPrintSlot = 15;
// The print needs this many character columns on a line: it chooses its font size by it.
inline constexpr int DeltaPrintColumns = 120;
const std::array<DeltaPrintLine, 11>& DeltaPrintLines(
    engine::UnitSystem units = engine::UnitSystem::InchPound);

class DeltasModel : public QObject {
    Q_OBJECT
  public:
    explicit DeltasModel(Program& program, QObject* parent = nullptr);

    Program& program() const { return program_; }

    // Opening the window over the states of the window that opened it: the order made
    // sequential when none was chosen yet in this run, the option of the states' selected state
    // chosen when it is 1 to 6, then computed (which empties the table first).
    void Open(const DeltaStates& states);
    // The barometric pressure the states were solved at, as the window names it.
    QString PressureCaption() const;

    // The order buttons: each sets its order (kept for the run) and computes.
    void Sequential();    // "Sequential Deltas"
    void ConstantTo();    // "Constant 'To' state"
    void ConstantFrom();  // "Constant 'From' state"
    // An option button "1" to "6": the state of the constant orders; computes again in the
    // current order (the sequential order does not use it).
    void ChooseState(int state);
    int ChosenState() const { return chosen_; }  // 0: none
    platform::DeltaOrder Order() const;

    // Fills the table by the current order. A constant order with no
    // chosen state takes the highest calculated one and says so in StatusText(); with none
    // calculated it leaves the columns with their initial headings and empty cells.
    void Compute();

    // The window's table of texts, as the last computation left it.
    const platform::DeltaTexts& Table() const { return table_; }

    QString CellText(int row, int column) const;
    int ColumnWidth(int column) const;  // twips
    bool ColumnHidden(int column) const { return ColumnWidth(column) == DeltaHiddenWidth; }
    // A line under the table that says what the window chose for the user; empty when nothing.
    QString StatusText() const { return status_; }

    // The columns shown, and the k-th of them (1 to ShownColumnCount(); 0 outside).
    int ShownColumnCount() const;
    int ShownColumn(int k) const;

    // The copy boxes 1 to ShownColumnCount(): box k copies ShownColumn(k).
    bool Ticked(int box) const;
    void SetTicked(int box, bool ticked);
    // "Copy": the ticked boxes' columns on the clipboard (ClipboardAppend applied once), in the
    // order they are shown; a box beyond the columns shown copies nothing.
    void Copy();
    QString CopyText() const;

    // "Print Deltas": the table printed on the program's printer, in a fixed-pitch font; with no
    // printer installed the print dialog offers a PDF file first. False when nothing was printed
    // (cancelled, or the printer could not start; that shows a message).
    bool PrintDeltas();
    // The same table printed on any page device (a printer, a PDF file). False when it cannot
    // be painted on.
    bool PrintDeltasOn(QPagedPaintDevice& device) const;

  signals:
    void changed();
    void busyChanged(bool busy);

  private:
    void SetOrder(platform::DeltaOrder order);
    void FillColumn(int column, int from, int to, platform::DeltaOrder order);

    Program& program_;
    platform::BusyDepth busy_{[this](bool busy) { emit busyChanged(busy); }};
    DeltaStates states_;
    platform::DeltaTexts table_;
    int highestCalculated_ = 0;
    int chosen_ = 0;
    bool preselected_ = false;  // chosen_ was taken for the user, who has not chosen since
    bool computed_ = false;
    engine::UnitSystem units_;  // the units the columns were last worked in
    int hiddenColumn_ = 0;      // 0: none
    QString status_;
    std::array<bool, DeltaCopyBoxes + 1> ticked_{};  // index 0 unused
};

}  // namespace kaldrix::calculator
