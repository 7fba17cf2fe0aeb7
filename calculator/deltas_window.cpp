// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculator/deltas_window.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "engine/number_text.h"
#include "platform/ui/canvas_scroll_area.h"
#include "platform/ui/controls.h"

namespace kaldrix::calculator {

namespace {

// The window's design measures are in twips; a logical pixel is 1/96 inch.
int Pixels(int twips) {
    // An inch is 1440 twips, so a pixel is 15. Adding 7 first rounds to the nearest pixel: 1450
    // twips are 96.67 pixels, and 1457 / 15 gives 97.
    return (twips + 7) / 15;
}

// Room around a cell's text.
constexpr int CellPadding = 16;

}  // namespace

// Builds the widgets once; afterwards ShowModel carries the model's state to the screen, and user
// input goes the other way, into the model, whose computations emit changed. The order below
// matters: ShowModel uses the grid, labels, buttons and boxes without null checks, so it must not
// run before they exist.
DeltasWindow::DeltasWindow(Program& program, QWidget* parent) : QDialog(parent), model_(program) {
    setObjectName(QStringLiteral("frmdelta"));
    setWindowTitle(QStringLiteral("Process Deltas"));
    setModal(true);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);

    scroll_ = ui::CanvasScrollArea::FillWindow(this);

    canvas_ = new QWidget;
    canvas_->setObjectName(QStringLiteral("canvas"));
    auto* layout = new QVBoxLayout(canvas_);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(8);

    // The model's row 0 and column 0 become the table's headers, so the grid is one smaller each
    // way and model cell (r, c) is item (r - 1, c - 1).
    grid_ = new QTableWidget(DeltaRows - 1, DeltaColumns - 1, canvas_);
    grid_->setObjectName(QStringLiteral("DeltaGrid"));
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::ContiguousSelection);
    grid_->setWordWrap(false);
    // FitGrid sizes the grid to its whole content, so it needs no scroll bars of its own;
    // scrolling is left to the area around the canvas.
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->horizontalHeader()->setHighlightSections(false);
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grid_->verticalHeader()->setHighlightSections(false);
    for (int c = 1; c < DeltaColumns; ++c) {
        // A new QTableWidget has no items, and asking for one gives null. ShowModel sets texts on
        // them unchecked, so they are all created here.
        grid_->setHorizontalHeaderItem(c - 1, new QTableWidgetItem);
        for (int r = 1; r < DeltaRows; ++r) grid_->setItem(r - 1, c - 1, new QTableWidgetItem);
    }
    for (int r = 1; r < DeltaRows; ++r) grid_->setVerticalHeaderItem(r - 1, new QTableWidgetItem);
    // Every column as wide as the widest text it can take, so that no order cuts one.
    const QFontMetrics cells(grid_->font());
    const QFontMetrics headings(grid_->horizontalHeader()->font());
    for (const QString& sample : {QStringLiteral("Heat & Dehumidify"),
                                  QStringLiteral("No volume Deltas"), QStringLiteral("-0000000")}) {
        // The samples stand for a long process text, the refusal FillColumn writes and a long
        // negative figure. Measuring them once keeps the columns from changing width with each
        // computation.
        dataColumnMinimum_ =
            std::max(dataColumnMinimum_, cells.horizontalAdvance(sample) + CellPadding);
    }
    dataColumnMinimum_ =
        std::max(dataColumnMinimum_,
                 headings.horizontalAdvance(QStringLiteral("From 6 To 6")) + CellPadding);
    layout->addWidget(grid_, 0, Qt::AlignLeft);

    pressure_ = new QLabel(canvas_);
    pressure_->setObjectName(QStringLiteral("deltapressure"));
    layout->addWidget(pressure_);
    status_ = new QLabel(canvas_);
    status_->setObjectName(QStringLiteral("deltastatus"));
    // Its line is kept when it is empty, so that the controls stay where they are.
    status_->setMinimumHeight(status_->fontMetrics().height());
    layout->addWidget(status_);
    layout->addWidget(BuildControls());
    layout->addStretch(1);
    scroll_->setWidget(canvas_);

    // Connected before Open is called, so the first computation reaches the widgets by itself; the
    // direct ShowModel call below shows the model while it is still uncomputed.
    connect(&model_, &DeltasModel::changed, this, &DeltasWindow::ShowModel);
    connect(&model_, &DeltasModel::busyChanged, this, &ui::ShowBusyPointer);
    ShowModel();
    orderButtons_[0]->setFocus(Qt::OtherFocusReason);
}

QWidget* DeltasWindow::BuildControls() {
    auto* controls = new QWidget(canvas_);
    auto* rows = new QVBoxLayout(controls);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(8);

    auto* orders = new QHBoxLayout;
    orders->setSpacing(6);
    // The positions are fixed: the connections below and ShowModel take 0 as sequential, 1 as
    // constant 'To' and 2 as constant 'From'.
    orderButtons_ = {ui::CommandButton(QStringLiteral("&Sequential Deltas"),
                                       QStringLiteral("Sequential"), controls),
                     ui::CommandButton(QStringLiteral("Constant '&To' state"),
                                       QStringLiteral("ConstantTo"), controls),
                     ui::CommandButton(QStringLiteral("Constant '&From' state"),
                                       QStringLiteral("ConstantFrom"), controls)};
    // The order in use shows as the pressed button.
    for (QPushButton* b : orderButtons_) {
        b->setCheckable(true);
        orders->addWidget(b);
    }
    // setChecked does not emit clicked, so ShowModel can update the buttons without starting a
    // computation. Clicking the button already pressed releases it; the computation that follows
    // emits changed, and ShowModel presses it again.
    connect(orderButtons_[0], &QPushButton::clicked, this, [this] { model_.Sequential(); });
    connect(orderButtons_[1], &QPushButton::clicked, this, [this] { model_.ConstantTo(); });
    connect(orderButtons_[2], &QPushButton::clicked, this, [this] { model_.ConstantFrom(); });

    auto* states = new QGroupBox(tr("State"), controls);
    states->setObjectName(QStringLiteral("statechoice"));
    auto* statesLayout = new QHBoxLayout(states);
    statesLayout->setSpacing(10);
    options_ = new QButtonGroup(this);
    for (int t = 1; t < DeltaColumns; ++t) {
        auto* option = new QRadioButton(QString::number(t), states);
        option->setObjectName(QStringLiteral("Option") + QString::number(t));
        options_->addButton(option, t);
        statesLayout->addWidget(option);
        optionButtons_[static_cast<std::size_t>(t)] = option;
        connect(option, &QRadioButton::clicked, this, [this, t] { model_.ChooseState(t); });
    }
    orders->addSpacing(12);
    orders->addWidget(states);
    orders->addStretch(1);
    rows->addLayout(orders);

    auto* outputs = new QHBoxLayout;
    outputs->setSpacing(6);
    auto* frame =
        new QGroupBox(QStringLiteral("Copy selected columns to  the clipboard"), controls);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* frameLayout = new QHBoxLayout(frame);
    frameLayout->setSpacing(10);
    for (int box = 1; box <= DeltaCopyBoxes; ++box) {
        auto* check = new QCheckBox(QString::number(box), frame);
        check->setObjectName(QStringLiteral("Check1") + QString::number(box));
        copyBoxes_[static_cast<std::size_t>(box)] = check;
        frameLayout->addWidget(check);
        // A tick is just stored in the model and starts no computation; the columns are looked up
        // when Copy runs.
        connect(check, &QCheckBox::toggled, this,
                [this, box](bool on) { model_.SetTicked(box, on); });
    }
    auto* copy = ui::CommandButton(QStringLiteral("&Copy"), QStringLiteral("Command1"), frame);
    frameLayout->addSpacing(6);
    frameLayout->addWidget(copy);
    connect(copy, &QPushButton::clicked, this, [this] { model_.Copy(); });
    auto* print =
        ui::CommandButton(QStringLiteral("&Print Deltas"), QStringLiteral("Command2"), controls);
    connect(print, &QPushButton::clicked, this, [this] { model_.PrintDeltas(); });
    outputs->addWidget(frame);
    outputs->addSpacing(12);
    outputs->addWidget(print, 0, Qt::AlignBottom);
    outputs->addStretch(1);
    rows->addLayout(outputs);
    return controls;
}

QWidget* DeltasWindow::Control(const QString& name) const {
    // Searches all descendants by object name, so renaming a control in this file breaks callers
    // that look it up; an unknown name gives null.
    return findChild<QWidget*>(name);
}

void DeltasWindow::ShowModel() {
    for (int c = 1; c < DeltaColumns; ++c) {
        grid_->horizontalHeaderItem(c - 1)->setText(model_.CellText(0, c));
        for (int r = 1; r < DeltaRows; ++r) {
            QTableWidgetItem* cell = grid_->item(r - 1, c - 1);
            const QString text = model_.CellText(r, c);
            cell->setText(text);
            // Numbers to the right, texts to the left, as a spreadsheet shows them.
            const bool number = engine::ParseWholeNumber(text.toStdString()).has_value();
            cell->setTextAlignment(Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft));
        }
    }
    for (int r = 1; r < DeltaRows; ++r)
        grid_->verticalHeaderItem(r - 1)->setText(model_.CellText(r, 0));

    const platform::DeltaOrder order = model_.Order();
    orderButtons_[0]->setChecked(order == platform::DeltaOrder::Sequential);
    orderButtons_[1]->setChecked(order == platform::DeltaOrder::ConstantTo);
    orderButtons_[2]->setChecked(order == platform::DeltaOrder::ConstantFrom);

    // No option is selected until a state is chosen.
    options_->setExclusive(false);
    // An exclusive group does not let its checked button be cleared, so exclusivity is lifted
    // around this loop. With a ChosenState() of 0 all six options end up clear.
    for (int t = 1; t < DeltaColumns; ++t) {
        optionButtons_[static_cast<std::size_t>(t)]->setChecked(model_.ChosenState() == t);
    }
    options_->setExclusive(true);

    // A box for each column shown, named by the column it copies.
    for (int box = 1; box <= DeltaCopyBoxes; ++box) {
        QCheckBox* check = copyBoxes_[static_cast<std::size_t>(box)];
        const int column = model_.ShownColumn(box);
        // With one column hidden, ShownColumn(6) is 0 and the sixth box disappears. Its tick is
        // kept, but CopyText stops at the number of columns shown.
        check->setVisible(column != 0);
        check->setToolTip(column != 0 ? model_.CellText(0, column).trimmed() : QString());
    }

    status_->setText(model_.StatusText());
    pressure_->setText(model_.PressureCaption());
    FitGrid();
}

// Run after each change, because the hidden column depends on the order and the label texts on the
// units. It adds up the visible widths and the row heights and fixes the grid to that size.
void DeltasWindow::FitGrid() {
    QHeaderView* labels = grid_->verticalHeader();
    int labelWidth = Pixels(model_.ColumnWidth(0));
    for (int r = 1; r < DeltaRows; ++r) {
        labelWidth =
            std::max(labelWidth,
                     labels->fontMetrics().horizontalAdvance(model_.CellText(r, 0)) + CellPadding);
    }
    labels->setFixedWidth(labelWidth);
    int width = labelWidth;
    for (int c = 1; c < DeltaColumns; ++c) {
        const bool hidden = model_.ColumnHidden(c);
        grid_->setColumnHidden(c - 1, hidden);
        if (hidden) continue;
        const int w = std::max(Pixels(model_.ColumnWidth(c)), dataColumnMinimum_);
        grid_->setColumnWidth(c - 1, w);
        width += w;
    }
    int height = grid_->horizontalHeader()->sizeHint().height();
    for (int r = 0; r < grid_->rowCount(); ++r) height += grid_->rowHeight(r);
    // The frame counts in the widget's size on both sides; without it the last row and column
    // would be cut, with no scroll bar to reach them.
    const int frame = 2 * grid_->frameWidth();
    grid_->setFixedSize(width + frame, height + frame);
}

// Expects the model to be opened already, since the grid's size depends on the computed table.
// With no window to go by, the primary screen is used; with no screen at all, size and position
// are left alone.
void DeltasWindow::PlaceAsDesigned(const QWidget* over) {
    const QScreen* screen = over ? over->screen() : QGuiApplication::primaryScreen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect available = screen->availableGeometry();
    // Works the layout before the window has been shown, so that sizeHint takes in the size
    // FitGrid has just fixed.
    canvas_->layout()->activate();
    const QSize content =
        canvas_->sizeHint() + QSize(scroll_->verticalScrollBar()->sizeHint().width(),
                                    scroll_->horizontalScrollBar()->sizeHint().height());
    const QSize size =
        content.expandedTo(QSize(Pixels(10000), Pixels(3750))).boundedTo(available.size());
    resize(size);
    // Below the calculator's first row of states, as designed; higher only where the screen is
    // too short to show the window there.
    const int top =
        std::min(available.top() + Pixels(3450), available.bottom() + 1 - size.height());
    // On an area 768 pixels high starting at 0, a window 600 high cannot start at 230 (3450 twips)
    // and moves up to 168. The max holds the top edge inside the area.
    move(available.left(), std::max(available.top(), top));
}

void DeltasWindow::keyPressEvent(QKeyEvent* event) {
    // A focused button takes Enter itself (autoDefault); anywhere else Enter presses no button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Accepting and returning keeps QDialog from clicking a default button and the key from
        // passing on to a parent.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void DeltasWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (isMaximized()) scroll_->ShowOrigin();
}

// The order of calls matters: Open fills the table, PlaceAsDesigned measures the result, and exec
// blocks until the window is closed. The window lives on the stack, so its table is returned by
// value, copied before the window is destroyed.
platform::DeltaTexts DeltasWindows::ShowDeltas(const DeltaStates& states) {
    QWidget* over = QApplication::activeWindow();
    DeltasWindow window(program_, over);
    window.Model().Open(states);
    window.PlaceAsDesigned(over);
    window.exec();
    return window.Model().Table();
}

}  // namespace kaldrix::calculator
