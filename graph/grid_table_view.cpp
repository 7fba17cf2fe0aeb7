// SPDX-License-Identifier: GPL-3.0-or-later
#include "graph/grid_table_view.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionHeader>

#include <algorithm>

#include "platform/display_text.h"

namespace kaldrix::graph {

namespace {

// The editor's background, 16777088: red 128, green 255, blue 255.
const QColor EditorColour(128, 255, 255);

// Rows measured for the columns' widths, and the room beside a cell's text, in pixels.
constexpr int MeasuredRows = 50;
constexpr int CellPadding = 10;

}  // namespace

// ---- CellEditor ----

CellEditor::CellEditor(QWidget* parent) : QLineEdit(parent) {
    setObjectName(QStringLiteral("mygridbox"));
    setFrame(false);
    QPalette pal = palette();
    pal.setColor(QPalette::Base, EditorColour);
    pal.setColor(QPalette::Text, Qt::black);
    setPalette(pal);
    setAutoFillBackground(true);
}

bool CellEditor::event(QEvent* event) {
    // Tab and Shift+Tab would otherwise walk the focus chain, which the table takes as a move of
    // its current cell away from the editor: the table decides (GridTableView::EditorTab).
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            if (key->key() == Qt::Key_Backtab ||
                (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier))) {
                emit tabPressed(false);
                return true;
            }
            if (key->key() == Qt::Key_Tab) {
                emit tabPressed(true);
                return true;
            }
        }
    }
    return QLineEdit::event(event);
}

void CellEditor::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Down:
            emit keyPressed(EditorKey::Down);
            return;
        case Qt::Key_Up:
            emit keyPressed(EditorKey::Up);
            return;
        case Qt::Key_Left:
            emit keyPressed(EditorKey::Left);
            return;
        case Qt::Key_Right:
            emit keyPressed(EditorKey::Right);
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            emit keyPressed(EditorKey::Enter);  // consumed: no beep, no default button
            return;
        case Qt::Key_Escape:
            emit keyPressed(EditorKey::Escape);
            return;
        default:
            QLineEdit::keyPressEvent(event);
    }
}

void CellEditor::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    emit left();
}

// ---- GridTableView ----

GridTableView::GridTableView(GridModel& model, QWidget* parent)
    : QTableView(parent), model_(model) {
    setObjectName(QStringLiteral("Grid1"));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    // Tab leaves the table (its cells have the arrow keys).
    setTabKeyNavigation(false);
    setModel(&tableModel_);

    QHeaderView* columns = horizontalHeader();
    columns->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
    columns->setSectionResizeMode(QHeaderView::Interactive);
    // Room for the headings' four lines (a name that wraps twice, and its unit).
    columns->setFixedHeight(Px(HeadingRowTwips) + 2 * fontMetrics().height());
    for (int c = 1; c < GridColumns; ++c)
        setColumnWidth(c - 1, Px(ColumnWidthTwips[static_cast<std::size_t>(c)]));
    QHeaderView* rows = verticalHeader();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(fontMetrics().height() + 6);
    rows->setFixedWidth(Px(ColumnWidthTwips[0]));
    rows->setDefaultAlignment(Qt::AlignCenter);
    setMinimumHeight(Px(3000));

    editor_ = new CellEditor(viewport());
    connect(editor_, &CellEditor::keyPressed, this,
            [this](EditorKey key) { model_.EditorKeyPressed(key, editor_->text()); });
    connect(editor_, &CellEditor::tabPressed, this, &GridTableView::EditorTab);
    connect(editor_, &CellEditor::left, this, [this] { model_.LeaveEditor(editor_->text()); });
    connect(this, &QAbstractItemView::pressed, this, [this](const QModelIndex& index) {
        model_.LeaveEditor(editor_->text());
        model_.PressCell(GridTableModel::GridRow(index.row()),
                         GridTableModel::GridColumn(index.column()));
    });
    connect(this, &GridTableView::currentMovedByKey, this, [this] {
        const QModelIndex current = currentIndex();
        if (current.isValid()) {
            model_.SetCurrentCell(GridTableModel::GridRow(current.row()),
                                  GridTableModel::GridColumn(current.column()));
            // An editor still shown (the grid was entered by the focus chain) goes along.
            if (!editor_->isHidden()) ShowCurrentCell(false);
        }
    });
    // A drag over the cells and a press on a row's or column's heading move the table's
    // current cell as a press on a cell does.
    connect(this, &GridTableView::currentMovedByMouse, this, &GridTableView::FollowTableCurrent);
    connect(rows, &QHeaderView::sectionPressed, this, &GridTableView::FollowTableCurrent);
    connect(rows, &QHeaderView::sectionEntered, this, &GridTableView::FollowTableCurrent);
    connect(columns, &QHeaderView::sectionPressed, this, &GridTableView::FollowTableCurrent);
    connect(columns, &QHeaderView::sectionEntered, this, &GridTableView::FollowTableCurrent);
    connect(this, &GridTableView::editRequested, this, [this](const QString& typed) {
        model_.PressCell(model_.CurrentRow(), model_.CurrentColumn());
        if (!typed.isEmpty() && !editor_->isHidden()) editor_->setText(typed);
    });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        model_.SetTopRow(value + 1);
        PlaceEditor();
    });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &GridTableView::PlaceEditor);
    connect(columns, &QHeaderView::sectionResized, this, &GridTableView::PlaceEditor);

    instructions_ = new QLabel(platform::DisplayText(InstructionsText()), viewport());
    instructions_->setObjectName(QStringLiteral("undergrid"));
    instructions_->setWordWrap(true);
    instructions_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    instructions_->setFrameShape(QFrame::Box);
    instructions_->setMargin(6);
    instructions_->setAutoFillBackground(true);
    instructions_->installEventFilter(this);

    connect(&model_, &GridModel::gridReset, this, &GridTableView::ShowGrid);
    connect(&model_, &GridModel::editorMoved, this, [this] { ShowCurrentCell(true); });
    // The current cell written by a command (or a worked example) shows in the editor over it;
    // else leaving the editor would write its old text back.
    connect(&model_, &GridModel::cellChanged, this, [this](int row, int column) {
        if (column == 0) WidenRowNumbers(model_.Cell(row, 0));
        if (row != model_.CurrentRow() || column != model_.CurrentColumn()) return;
        const QString text = model_.Cell(row, column);
        if (editor_->text() != text) editor_->setText(text);
    });
    connect(&model_, &GridModel::topRowChanged, this, &GridTableView::ScrollToTopRow);
    WidenColumns();
}

int GridTableView::Px(double twips) const {
    return TwipsToPixels(twips, logicalDpiX());
}

QSize GridTableView::sizeHint() const {
    // The inputs and the first properties, and ten rows.
    int width = verticalHeader()->width() + 2 * frameWidth();
    for (int c = 0; c < 9 && c < model()->columnCount(); ++c) width += columnWidth(c);
    const int height = horizontalHeader()->height() + 10 * verticalHeader()->defaultSectionSize() +
                       2 * frameWidth();
    return {width, height};
}

void GridTableView::keyPressEvent(QKeyEvent* event) {
    // A key the cell editor left unused (PageDown, Ctrl+End, ...) would move the current cell
    // away from the editor and its text: only the grid's own keys move it.
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_F2) {
        emit editRequested(QString());
        return;
    }
    const QString text = event->text();
    if (!text.isEmpty() && text[0].isPrint() &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        emit editRequested(text);
        return;
    }
    QTableView::keyPressEvent(event);
    emit currentMovedByKey();
}

void GridTableView::EditorTab(bool forward) {
    const int row = model_.CurrentRow();
    const int column = model_.CurrentColumn();
    if (forward && !(row == model_.DataRowCount() && column == CfmColumn)) {
        model_.EditorKeyPressed(EditorKey::Enter, editor_->text());  // along the row, then down
        return;
    }
    if (!forward && column > 1) {
        model_.EditorKeyPressed(EditorKey::Left, editor_->text());
        return;
    }
    if (!forward && row > 1) {
        // Back to the previous row's CFM cell, as Tab came from there.
        model_.LeaveEditor(editor_->text());
        model_.PressCell(row - 1, CfmColumn);
        return;
    }
    model_.LeaveEditor(editor_->text());
    LeaveGrid(forward);
}

void GridTableView::LeaveGrid(bool forward) {
    // The window the grid is in: the focus stays inside it, wrapping round as Tab does.
    QWidget* root = this;
    while (root->parentWidget() && !root->isWindow() && root->windowType() != Qt::SubWindow)
        root = root->parentWidget();
    for (QWidget* w = forward ? nextInFocusChain() : previousInFocusChain(); w && w != this;
         w = forward ? w->nextInFocusChain() : w->previousInFocusChain()) {
        if (isAncestorOf(w) || !root->isAncestorOf(w)) continue;
        if (!w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus)) continue;
        if (w->focusProxy()) continue;
        w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return;
    }
}

void GridTableView::focusInEvent(QFocusEvent* event) {
    QTableView::focusInEvent(event);
    const Qt::FocusReason reason = event->reason();
    if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) && !editor_->isHidden())
        editor_->setFocus(reason);
}

void GridTableView::mouseMoveEvent(QMouseEvent* event) {
    const QModelIndex before = currentIndex();
    QTableView::mouseMoveEvent(event);
    if (currentIndex() != before) emit currentMovedByMouse();
}

void GridTableView::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    PlaceInstructions();
}

bool GridTableView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == instructions_ && event->type() == QEvent::MouseButtonPress) {
        model_.ClickInstructions();
        return true;
    }
    return QTableView::eventFilter(watched, event);
}

// ---- Showing the model ----

void GridTableView::ShowGrid() {
    SizeRowNumbers();
    WidenColumns();
    ShowCurrentCell(false);
    PlaceInstructions();
}

void GridTableView::ShowDisplays() {
    instructions_->setVisible(model_.Shown(GridDisplay::Instructions));
    PlaceEditor();
    PlaceInstructions();
}

void GridTableView::WidenColumns() {
    // The columns start at their widths in twips; a column whose numbers need more in this font
    // is widened to them (never narrowed), measured on the first rows, which hold numbers of the
    // same form as the rest.
    const QFontMetrics metrics(font());
    const int rows = std::min(model_.DataRowCount(), MeasuredRows);
    const QFontMetrics headingMetrics(horizontalHeader()->font());
    for (int c = 1; c < GridColumns; ++c) {
        // A heading's unit line is not broken: the column is as wide as it; nor is any of its
        // words ("Moisture").
        const QStringList heading = model_.Cell(0, c).split(QStringLiteral("\r\n"));
        int needed = heading.size() > 1 ? headingMetrics.horizontalAdvance(heading.last()) : 0;
        for (const QString& line : heading) {
            for (const QString& word : line.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                needed = std::max(needed, headingMetrics.horizontalAdvance(word));
        }
        for (int r = 1; r <= rows; ++r)
            needed = std::max(needed, metrics.horizontalAdvance(model_.Cell(r, c)));
        needed += CellPadding;
        if (needed > columnWidth(c - 1)) setColumnWidth(c - 1, needed);
    }
}

int GridTableView::RowNumberWidth(const QString& label) const {
    // A heading section's room for its text, as the style lays it out.
    const QHeaderView* header = verticalHeader();
    QStyleOptionHeader option;
    option.initFrom(header);
    option.orientation = Qt::Vertical;
    option.text = label;
    return header->style()
        ->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), header)
        .width();
}

void GridTableView::SizeRowNumbers() {
    // The row-number column keeps its width in twips unless its labels need more; the last rows
    // hold the longest row numbers.
    const int rows = model_.DataRowCount();
    int width = Px(ColumnWidthTwips[0]);
    const auto measure = [&](int r) { width = std::max(width, RowNumberWidth(model_.Cell(r, 0))); };
    for (int r = 1; r <= std::min(rows, MeasuredRows); ++r) measure(r);
    for (int r = std::max(MeasuredRows + 1, rows - MeasuredRows + 1); r <= rows; ++r) measure(r);
    verticalHeader()->setFixedWidth(width);
}

void GridTableView::WidenRowNumbers(const QString& label) {
    QHeaderView* header = verticalHeader();
    const int width = RowNumberWidth(label);
    if (width > header->width()) header->setFixedWidth(width);
}

void GridTableView::ScrollToTopRow(int row) {
    verticalScrollBar()->setValue(row - 1);
}

void GridTableView::PlaceEditor() {
    const bool shown = model_.Shown(GridDisplay::CellEditor) && model_.DataRowCount() >= 1;
    if (!shown) {
        // The grid takes the focus first: a focused editor that hides would hand it on along
        // the tab chain, and the grid would take it as a move to its next cell.
        if (editor_->hasFocus()) setFocus(Qt::OtherFocusReason);
        editor_->hide();
        return;
    }
    const QRect cell = visualRect(tableModel_.IndexOf(model_.CurrentRow(), model_.CurrentColumn()));
    if (cell.isValid()) editor_->setGeometry(cell);
    editor_->show();
}

void GridTableView::PlaceInstructions() {
    const int rowHeight = verticalHeader()->defaultSectionSize();
    const int width = std::max(Px(2000), viewport()->width() - 2 * Px(200));
    // As wide as the viewport shown and tall enough for the whole text at that width.
    const int height = std::max(Px(1700), instructions_->heightForWidth(width));
    instructions_->setGeometry(Px(200), 2 * rowHeight, width, height);
}

void GridTableView::FollowTableCurrent() {
    const QModelIndex current = currentIndex();
    if (!current.isValid()) return;
    const int row = GridTableModel::GridRow(current.row());
    const int column = GridTableModel::GridColumn(current.column());
    if (row == model_.CurrentRow() && column == model_.CurrentColumn()) return;
    if (editor_->isHidden()) {
        model_.SetCurrentCell(row, column);
        return;
    }
    model_.LeaveEditor(editor_->text());
    model_.PressCell(row, column);
}

void GridTableView::ShowCurrentCell(bool focus) {
    if (model_.DataRowCount() < 1) {
        PlaceEditor();
        return;
    }
    const QModelIndex index = tableModel_.IndexOf(model_.CurrentRow(), model_.CurrentColumn());
    // The new current cell alone is selected.
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    PlaceEditor();
    const QString text = model_.Cell(model_.CurrentRow(), model_.CurrentColumn());
    editor_->setText(text);
    editor_->setSelection(static_cast<int>(text.size()), -static_cast<int>(text.size()));
    if (focus && !editor_->isHidden()) editor_->setFocus(Qt::OtherFocusReason);
}

}  // namespace kaldrix::graph
