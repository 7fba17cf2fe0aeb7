// SPDX-License-Identifier: GPL-3.0-or-later
#include "graph/grid_table_model.h"

#include <QStringList>

#include "graph/grid_model.h"
#include "platform/display_text.h"

namespace kaldrix::graph {

// Presents the grid to Qt's item views: grid row 0 and column 0 become the headers and the rest
// the cells, so view indexes are one less than grid numbers. Texts are read from the grid on
// request; only the row count is kept, and it changes only within a model reset, so that the views
// learn of it.
GridTableModel::GridTableModel(GridModel& grid, QObject* parent)
    : QAbstractTableModel(parent), grid_(grid), rows_(grid.DataRowCount()) {
    connect(&grid_, &GridModel::gridReset, this, &GridTableModel::Reset);
    connect(&grid_, &GridModel::cellChanged, this, &GridTableModel::CellChanged);
}

void GridTableModel::Reset() {
    beginResetModel();
    rows_ = grid_.DataRowCount();
    endResetModel();
}

void GridTableModel::CellChanged(int row, int column) {
    // Drops row 0, the headings, and rows beyond the count the views know.
    if (row < 1 || row > rows_) return;
    if (column == 0) {
        emit headerDataChanged(Qt::Vertical, row - 1, row - 1);
    } else {
        const QModelIndex index = IndexOf(row, column);
        emit dataChanged(index, index, {Qt::DisplayRole});
    }
}

QModelIndex GridTableModel::IndexOf(int gridRow, int gridColumn) const {
    return index(gridRow - 1, gridColumn - 1);
}

int GridTableModel::rowCount(const QModelIndex& parent) const {
    // A table's cells have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : rows_;
}

int GridTableModel::columnCount(const QModelIndex& parent) const {
    // One less than the grid's columns, as column 0 is the vertical header.
    return parent.isValid() ? 0 : GridColumns - 1;
}

QVariant GridTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || role != Qt::DisplayRole) return {};
    // Empty outside the grid, should the grid have changed since the view was told.
    return grid_.Cell(GridRow(index.row()), GridColumn(index.column()));
}

QVariant GridTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Horizontal) {
        // A heading's unit, its last line, is not broken ("BTU/(lb F)").
        QStringList lines =
            platform::DisplayText(grid_.Cell(0, GridColumn(section))).split(QLatin1Char('\n'));
        if (lines.size() > 1) {
            QString& unit = lines.last();
            // Skips the leading blanks: " BTU/(lb F)" has 11 characters, 10 when trimmed, so the
            // search starts at 1 and only the blank at 8 is replaced.
            const qsizetype start = unit.size() - unit.trimmed().size();
            for (qsizetype i = start; i < unit.size(); ++i) {
                if (unit[i] == QLatin1Char(' ')) unit[i] = QChar::Nbsp;
            }
        }
        return lines.join(QLatin1Char('\n'));
    }
    return grid_.Cell(GridRow(section), 0);
}

}  // namespace kaldrix::graph
