// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The grid as a table for a view (Grid1's QTableView): the data rows 1 to Rows - 1 as the table's
// rows, columns 1 to 23 as its columns, the headings as the horizontal header and the row
// numbers of column 0 as the vertical one. It holds nothing of its own but the row count the
// view knows; the view is refreshed once after every change of many cells (gridReset), and a
// single typed cell refreshes only that cell.

#include <QAbstractTableModel>

namespace kaldrix::graph {

class GridModel;

class GridTableModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit GridTableModel(GridModel& grid, QObject* parent = nullptr);

    // The grid's row and column of a table index, and back.
    static int GridRow(int tableRow) { return tableRow + 1; }
    static int GridColumn(int tableColumn) { return tableColumn + 1; }
    QModelIndex IndexOf(int gridRow, int gridColumn) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

  private:
    void Reset();
    void CellChanged(int row, int column);

    GridModel& grid_;
    int rows_ = 0;  // the data rows the view was last told of
};

}  // namespace kaldrix::graph
