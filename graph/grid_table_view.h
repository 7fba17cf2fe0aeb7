// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The grid Grid1 of the grid/graph window: the table of the grid's cells with its cell editor
// mygridbox and the instructions box undergrid over it. It shows the GridModel's cells, current
// cell and top row, and forwards the table's and the editor's keys and presses to the model.
// The table view refreshes once per change of many cells; a typed cell refreshes alone.

#include <QLineEdit>
#include <QTableView>

#include "graph/grid_model.h"
#include "graph/grid_table_model.h"

class QLabel;

namespace kaldrix::graph {

// The cell editor mygridbox: its arrow keys, Enter and Esc are the model's, Tab and Shift+Tab
// those of Enter and Left; leaving it keeps what was typed.
class CellEditor : public QLineEdit {
    Q_OBJECT
  public:
    explicit CellEditor(QWidget* parent = nullptr);

  signals:
    void keyPressed(EditorKey key);
    // Tab (forward) or Shift+Tab.
    void tabPressed(bool forward);
    void left();

  protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

// Grid1: the table of the grid's cells. Its own keys move the current cell; Enter, F2 or a
// typed character open the cell editor on it. Tab in the editor moves along the rows as Enter
// does, and from the last row's CFM cell it leaves the grid for the window's next control (its
// buttons); Shift+Tab goes back the same way, from the first row's D.B. cell to the control
// before the grid. Tab in the table itself leaves it.
class GridTableView : public QTableView {
    Q_OBJECT
  public:
    explicit GridTableView(GridModel& model, QWidget* parent = nullptr);
    QSize sizeHint() const override;

    CellEditor& Editor() const { return *editor_; }

    // The editor over the current cell (or hidden), and the instructions box in its place:
    // after the window's displays or size changed.
    void PlaceEditor();
    void PlaceInstructions();
    // The instructions box and the editor as the model's displays say.
    void ShowDisplays();
    // The current cell alone selected, the editor on it with its text selected (and focused).
    void ShowCurrentCell(bool focus);

  signals:
    void currentMovedByKey();
    void currentMovedByMouse();
    void editRequested(const QString& typed);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    // The viewport's: the instructions follow its width.
    void resizeEvent(QResizeEvent* event) override;
    // Entered by Tab or Shift+Tab while the editor shows, the grid gives the focus to it: the
    // grid is one stop of the tab chain.
    void focusInEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    int Px(double twips) const;
    void ShowGrid();
    void WidenColumns();
    int RowNumberWidth(const QString& label) const;
    void SizeRowNumbers();
    void WidenRowNumbers(const QString& label);
    // The table's current cell moved by the mouse: the model and the editor follow it.
    void FollowTableCurrent();
    void EditorTab(bool forward);
    // The focus to the window's next (or previous) control outside the grid.
    void LeaveGrid(bool forward);
    void ScrollToTopRow(int row);

    GridModel& model_;
    GridTableModel tableModel_{model_};
    CellEditor* editor_ = nullptr;
    QLabel* instructions_ = nullptr;
};

}  // namespace kaldrix::graph
