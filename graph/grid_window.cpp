// SPDX-License-Identifier: GPL-3.0-or-later
#include "graph/grid_window.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFontInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "graph/line_graph_view.h"
#include "graph/palette16.h"
#include "graph/preferences_window.h"
#include "platform/display_text.h"
#include "platform/ui/canvas_scroll_area.h"
#include "platform/ui/select_all.h"

namespace kaldrix::graph {

namespace {

// The editor's background, 16777088: red 128, green 255, blue 255.
const QColor EditorColour(128, 255, 255);

// The status line is repainted at most this often while a long command runs (the command runs
// in the handler and no events are processed meanwhile).
constexpr int StatusRepaintMs = 100;

// Rows measured for the columns' widths, and the room beside a cell's text, in pixels.
constexpr int MeasuredRows = 50;
constexpr int CellPadding = 10;

void SetTextKeepingCursor(QLineEdit* edit, const QString& text) {
    if (edit->text() != text) edit->setText(text);
}

const char* const RangeOptionNames[2][4] = {{"Input1DB", "Input1WB", "Input1RH", "Input1Dew"},
                                            {"Input2DB", "Input2WB", "Input2RH", "Input2Dew"}};
const char* const RangeOptionCaptions[4] = {"DB", "WB", "RH", "Dew"};

}  // namespace

// ---- TitlePicture ----

TitlePicture::TitlePicture(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("splashbox"));
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QFont TitlePicture::TitleFont() {
    QFont font;
    font.setFamilies(
        {QStringLiteral("Calligrapher"), QStringLiteral("URW Chancery L"), QStringLiteral("Z003")});
    font.setStyleHint(QFont::Cursive);
    font.setPointSize(44);
    const QString found = QFontInfo(font).family();
    if (!font.families().contains(found)) {
        // No script face: an italic serif keeps the title's look.
        font.setStyleHint(QFont::Serif);
        font.setItalic(true);
    }
    return font;
}

void TitlePicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(rect(), Qt::black);
    painter.setFont(TitleFont());
    const QFontMetricsF metrics(painter.font());
    const double dpi = logicalDpiX();
    // Each text's top-left corner, in twips, and its colour.
    const struct {
        double x, y;
        int colour;
    } texts[] = {{40, 710, 10}, {110, 660, 12}, {70, 680, 5}};
    for (const auto& t : texts) {
        painter.setPen(QColor(Palette16[static_cast<std::size_t>(t.colour)]));
        painter.drawText(QPointF(t.x * dpi / 1440, t.y * dpi / 1440 + metrics.ascent()),
                         QStringLiteral("Dezuvud-Azadu"));
    }
}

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
    // its current cell away from the editor. They commit and move as in a spreadsheet: Tab as
    // Enter (along the row, then to the next row's D.B.), Shift+Tab as Left.
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            if (key->key() == Qt::Key_Backtab ||
                (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier))) {
                emit keyPressed(EditorKey::Left);
                return true;
            }
            if (key->key() == Qt::Key_Tab) {
                emit keyPressed(EditorKey::Enter);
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

GridTableView::GridTableView(QWidget* parent) : QTableView(parent) {
    setObjectName(QStringLiteral("Grid1"));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setWordWrap(false);
    setCornerButtonEnabled(false);
}

QSize GridTableView::sizeHint() const {
    if (!model()) return QTableView::sizeHint();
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

void GridTableView::mouseMoveEvent(QMouseEvent* event) {
    const QModelIndex before = currentIndex();
    QTableView::mouseMoveEvent(event);
    if (currentIndex() != before) emit currentMovedByMouse();
}

// ---- GridWindow ----

GridWindow::GridWindow(Program& program, calculator::CalculatorContext& calculators,
                       QWidget* parent)
    : QWidget(parent), model_(program, calculators) {
    setObjectName(QStringLiteral("frmgraph1"));
    setWindowTitle(QStringLiteral("DezuvudAzadu"));

    scroll_ = ui::CanvasScrollArea::FillWindow(this);

    canvas_ = new QWidget;
    canvas_->setObjectName(QStringLiteral("Picture1"));
    auto* layout = new QVBoxLayout(canvas_);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(6);

    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    top->addWidget(BuildButtons(), 0, Qt::AlignTop);
    auto* ranges = new QVBoxLayout;
    ranges->setSpacing(4);
    ranges->addWidget(BuildRangePanel(1));
    ranges->addWidget(BuildRangePanel(2));
    ranges->addWidget(BuildCfmPanel());
    ranges->addStretch(1);
    top->addLayout(ranges);
    top->addWidget(BuildDisplayArea(), 1);
    layout->addLayout(top);

    status_ = new QLabel(canvas_);
    status_->setObjectName(QStringLiteral("GraphStat"));
    status_->setFrameShape(QFrame::StyledPanel);
    layout->addWidget(status_);
    BuildGrid();
    // The output panel lies over the grid.
    auto* gridArea = new QWidget;
    auto* gridStack = new QGridLayout(gridArea);
    gridStack->setContentsMargins(0, 0, 0, 0);
    gridStack->addWidget(table_, 0, 0);
    gridStack->addWidget(BuildOutputPanel(), 0, 0, Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(gridArea, 1);
    scroll_->setWidget(canvas_);

    largeDisplay_ = new QWidget(this);
    largeDisplay_->setObjectName(QStringLiteral("largeDisplay"));
    largeDisplay_->setAutoFillBackground(true);
    largeLayout_ = new QGridLayout(largeDisplay_);
    largeLayout_->setContentsMargins(0, 0, 0, 0);
    largeDisplay_->hide();

    connect(&model_, &GridModel::gridReset, this, &GridWindow::ShowGrid);
    connect(&model_, &GridModel::editorMoved, this, [this] { ShowCurrentCell(true); });
    // The current cell written by a command (or a worked example) shows in the editor over it;
    // else leaving the editor would write its old text back.
    connect(&model_, &GridModel::cellChanged, this, [this](int row, int column) {
        if (column == 0) WidenRowNumbers(model_.Cell(row, 0));
        if (row != model_.CurrentRow() || column != model_.CurrentColumn()) return;
        const QString text = model_.Cell(row, column);
        if (editor_->text() != text) editor_->setText(text);
    });
    connect(&model_, &GridModel::topRowChanged, this, &GridWindow::ScrollToTopRow);
    connect(&model_, &GridModel::boxesChanged, this, &GridWindow::ShowBoxes);
    connect(&model_, &GridModel::displaysChanged, this, &GridWindow::ShowDisplays);
    connect(&model_, &GridModel::statusChanged, this, &GridWindow::ShowStatus);
    connect(&model_, &GridModel::busyChanged, this, [](bool busy) {
        if (busy) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
        } else {
            QApplication::restoreOverrideCursor();
        }
    });
    connect(&model_, &GridModel::focusRequested, this, [this](const QString& name) {
        if (QWidget* w = Control(name)) w->setFocus(Qt::OtherFocusReason);
    });
    connect(&model_, &GridModel::chartRequested, this, &GridWindow::DrawChart);
    connect(&model_, &GridModel::chartPictureChanged, chart_, qOverload<>(&QWidget::update));
    connect(&model_, &GridModel::chartSizeChanged, this, &GridWindow::PlaceChart);
    connect(&model_, &GridModel::raiseRequested, this, &GridWindow::BringToFront);
    LineGraphModel& graph = model_.LineGraph();
    connect(&graph, &LineGraphModel::choicesChanged, this, &GridWindow::ShowGraphControls);
    connect(&graph, &LineGraphModel::sizeChanged, this, &GridWindow::ShowGraphSize);
    OutputModel& output = model_.Output();
    output.AttachViews(this);
    connect(&output, &OutputModel::shownChanged, outputPanel_, &QWidget::setVisible);
    connect(&output, &OutputModel::fieldsChanged, this, &GridWindow::ShowOutputFields);
    connect(&output, &OutputModel::busyChanged, this, [](bool busy) {
        if (busy) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
        } else {
            QApplication::restoreOverrideCursor();
        }
    });
    // A new preferences window each time, beside the others.
    connect(&output, &OutputModel::preferencesRequested, this,
            [this] { OpenPreferencesWindow(model_.program()); });

    // Enter on a focused button presses it; the boxes select their text when entered.
    for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(true);
    for (const auto& [edit, box] : boxes_) edit->installEventFilter(this);

    ShowBoxes();
    ShowStatus(model_.StatusText());
    ShowGraphControls();
    ShowOutputFields();
    outputPanel_->setVisible(output.Shown());
    ShowDisplays();
    ShowCurrentCell(true);
}

GridWindow::~GridWindow() {
    model_.Output().AttachViews(nullptr);
    // The controls go while the model they call back into still exists.
    delete largeDisplay_;
    delete scroll_;
}

int GridWindow::Px(double twips) const {
    return TwipsToPixels(twips, logicalDpiX());
}

QWidget* GridWindow::Control(const QString& name) const {
    return findChild<QWidget*>(name);
}

QSize GridWindow::sizeHint() const {
    return canvas_->sizeHint() + QSize(scroll_->verticalScrollBar()->sizeHint().width(),
                                       scroll_->horizontalScrollBar()->sizeHint().height());
}

QPushButton* GridWindow::MakeButton(const QString& caption, const QString& name) {
    auto* b = new QPushButton(caption);
    b->setObjectName(name);
    b->setAutoDefault(true);  // Enter on a focused button presses it
    return b;
}

QLineEdit* GridWindow::MakeBox(GridBox box, const QString& name) {
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    edit->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("-000000.0")) + 10);
    connect(edit, &QLineEdit::textEdited, this,
            [this, box](const QString& text) { model_.SetBoxText(box, text); });
    boxes_.emplace_back(edit, box);
    return edit;
}

QWidget* GridWindow::BuildButtons() {
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    const struct {
        const char* caption;
        const char* name;
        void (GridModel::*command)();
    } buttons[] = {
        {"Calculate grid", "CalcGrid", &GridModel::CalculateGrid},
        {"Generate ", "RangeGen", &GridModel::Generate},
        {"Import  ZizidorIvur", "PsychroImport", &GridModel::ImportCalculatorStates},
        {"Import Clip", "OtherImport", &GridModel::ImportClip},
        {"Clear Grid", "GridClear", &GridModel::ClearGrid},
        {"Set CFM span", "CFMSpanSet", &GridModel::SetCfmSpan},
        {"Psych Chart", "PsychChart", &GridModel::PsychChart},
        {"Process Deltas", "ProcessDelta", &GridModel::ProcessDeltas},
    };
    for (const auto& b : buttons) {
        QPushButton* button =
            MakeButton(QString::fromLatin1(b.caption), QString::fromLatin1(b.name));
        connect(button, &QPushButton::clicked, this,
                [this, command = b.command] { (model_.*command)(); });
        layout->addWidget(button);
        if (button->objectName() == QLatin1String("ProcessDelta")) deltas_ = button;
        if (button->objectName() == QLatin1String("PsychChart")) psychChart_ = button;
    }
    // The line graph and the output panel.
    QPushButton* lineGraph = MakeButton(GraphUpdateCaption, QStringLiteral("GraphUpdate"));
    connect(lineGraph, &QPushButton::clicked, this, [this] { model_.LineGraph().GraphUpdate(); });
    layout->addWidget(lineGraph);
    QPushButton* output = MakeButton(QStringLiteral("Output"), QStringLiteral("OutOptions"));
    connect(output, &QPushButton::clicked, this, [this] { model_.Output().OutOptions(); });
    layout->addWidget(output);
    // Disabled until the program gives the deltas window.
    deltas_->setEnabled(model_.DeltasAttached());
    layout->addStretch(1);
    return column;
}

QGroupBox* GridWindow::BuildRangePanel(int range) {
    auto* panel = new QGroupBox(range == 1 ? QStringLiteral("Range Input 1")
                                           : QStringLiteral("Range Input 2"));
    panel->setObjectName(range == 1 ? QStringLiteral("Frame1") : QStringLiteral("Frame2"));
    auto* layout = new QGridLayout(panel);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setHorizontalSpacing(6);
    layout->setVerticalSpacing(2);
    auto* group = new QButtonGroup(panel);
    rangeOptions_[static_cast<std::size_t>(range - 1)] = group;
    auto* options = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        auto* option = new QRadioButton(QString::fromLatin1(RangeOptionCaptions[i]));
        option->setObjectName(QString::fromLatin1(RangeOptionNames[range - 1][i]));
        group->addButton(option, i + 1);
        options->addWidget(option);
    }
    connect(group, &QButtonGroup::idToggled, this, [this, range](int id, bool checked) {
        if (checked) model_.SetRange(range, static_cast<RangeType>(id));
    });
    layout->addLayout(options, 0, 0, 1, 3);
    const GridBox boxes[2][3] = {{GridBox::Range1From, GridBox::Range1To, GridBox::Range1Step},
                                 {GridBox::Range2From, GridBox::Range2To, GridBox::Range2Step}};
    const char* const names[2][3] = {{"Range1From", "Range1to", "Range1step"},
                                     {"Range2from", "range2to", "range2step"}};
    const char* const labels[3] = {"From", "To", "Step"};
    for (int i = 0; i < 3; ++i) {
        layout->addWidget(new QLabel(QString::fromLatin1(labels[i])), 1, i);
        layout->addWidget(MakeBox(boxes[range - 1][i], QString::fromLatin1(names[range - 1][i])), 2,
                          i);
    }
    return panel;
}

QGroupBox* GridWindow::BuildCfmPanel() {
    cfmPanel_ = new QGroupBox(QStringLiteral("CFM values to generate"));
    cfmPanel_->setObjectName(QStringLiteral("CFMgenVal"));
    auto* layout = new QGridLayout(cfmPanel_);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setHorizontalSpacing(6);
    layout->setVerticalSpacing(2);
    const GridBox boxes[3] = {GridBox::CfmFrom, GridBox::CfmTo, GridBox::CfmStep};
    const char* const names[3] = {"RangeCFMFrom", "RangeCFMTo", "RangeCFMStep"};
    const char* const labels[3] = {"From", "To", "Step"};
    for (int i = 0; i < 3; ++i) {
        layout->addWidget(new QLabel(QString::fromLatin1(labels[i])), 0, i);
        layout->addWidget(MakeBox(boxes[i], QString::fromLatin1(names[i])), 1, i);
    }
    QPushButton* go = MakeButton(QStringLiteral("Continue"), QStringLiteral("CFMvalGo"));
    connect(go, &QPushButton::clicked, this, [this] { model_.CloseCfmPanel(); });
    layout->addWidget(go, 1, 3);
    // Its place stays when it is hidden: the panels above and the grid below do not move.
    QSizePolicy policy = cfmPanel_->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    cfmPanel_->setSizePolicy(policy);
    return cfmPanel_;
}

QWidget* GridWindow::BuildDisplayArea() {
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);

    // The title picture, the chart and the line graph share one place; the clearing panel lies
    // over it.
    auto* area = new QWidget;
    area->setObjectName(QStringLiteral("displayArea"));
    area->setMinimumSize(Px(6372), Px(2796));
    displayArea_ = area;
    auto* stack = new QGridLayout(area);
    displayStack_ = stack;
    stack->setContentsMargins(0, 0, 0, 0);
    title_ = new TitlePicture;
    chart_ = new ChartView(model_);
    connect(chart_, &ChartView::pressed, this, [this] { model_.ClickChart(); });
    connect(&chart_->SizeButton(), &QPushButton::clicked, this, [this] { model_.PsychSize(); });
    graph_ = new LineGraphView(model_.LineGraph());
    // The graph takes the place it is given (the chart view would ask for more).
    graph_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    graph_->setMinimumSize(1, 1);
    stack->addWidget(title_, 0, 0);
    stack->addWidget(chart_, 0, 0);
    stack->addWidget(graph_, 0, 0);
    stack->addWidget(BuildClearingPanel(), 0, 0, Qt::AlignLeft | Qt::AlignTop);
    // The graph's size button, against the right edge while the graph is small.
    graphSize_ = MakeButton(model_.LineGraph().SizeCaption(), QStringLiteral("GraphSize"));
    connect(graphSize_, &QPushButton::clicked, this, [this] { model_.LineGraph().ToggleSize(); });
    stack->addWidget(graphSize_, 0, 0, Qt::AlignRight | Qt::AlignTop);
    layout->addWidget(area, 1);
    layout->addWidget(BuildGraphControls());
    return column;
}

QWidget* GridWindow::BuildGraphControls() {
    // The graph's title box and its content selector Combo1.
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    titleBox_ = new QLineEdit(model_.LineGraph().TitleText());
    titleBox_->setObjectName(QStringLiteral("titlehere"));
    connect(titleBox_, &QLineEdit::textEdited, this,
            [this](const QString& text) { model_.LineGraph().SetTitleText(text); });
    connect(&model_.LineGraph(), &LineGraphModel::titleTextChanged, this,
            [this](const QString& text) { SetTextKeepingCursor(titleBox_, text); });
    layout->addWidget(titleBox_, 1);
    content_ = new QComboBox;
    content_->setObjectName(QStringLiteral("Combo1"));
    for (const ContentItem& item : ContentItems()) content_->addItem(item.text);
    content_->setMaxVisibleItems(ContentItemCount);
    connect(content_, &QComboBox::activated, this,
            [this](int index) { model_.LineGraph().ChooseContent(index); });
    layout->addWidget(content_);
    return row;
}

QGroupBox* GridWindow::BuildGraphStylePanel() {
    auto* panel = new QGroupBox(StylePanelCaption);
    panel->setObjectName(QStringLiteral("GraphStyle"));
    auto* layout = new QGridLayout(panel);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setVerticalSpacing(2);
    backgrounds_ = new QButtonGroup(panel);
    const struct {
        GraphBackground background;
        const char* name;
    } options[] = {{GraphBackground::Blue, "Blueoption"},
                   {GraphBackground::Grey, "Greyoption"},
                   {GraphBackground::Red, "Graphred"},
                   {GraphBackground::White, "graphwhite"}};
    for (int i = 0; i < 4; ++i) {
        auto* option = new QRadioButton(BackgroundCaption(options[i].background));
        option->setObjectName(QString::fromLatin1(options[i].name));
        backgrounds_->addButton(option, static_cast<int>(options[i].background));
        layout->addWidget(option, i / 2, i % 2);
    }
    // The choice (also by the arrow keys), not the focus, sets the background.
    connect(backgrounds_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked) model_.LineGraph().ChooseBackground(static_cast<GraphBackground>(id));
    });
    blackLines_ = new QCheckBox(BlackLinesCaption);
    blackLines_->setObjectName(QStringLiteral("mono"));
    connect(blackLines_, &QCheckBox::clicked, this,
            [this] { model_.LineGraph().ClickBlackLinesOnly(); });
    layout->addWidget(blackLines_, 2, 0, 1, 2);
    return panel;
}

QGroupBox* GridWindow::BuildOutputPanel() {
    outputPanel_ = new QGroupBox;
    outputPanel_->setObjectName(QStringLiteral("Frame3"));
    outputPanel_->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(outputPanel_);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->setSpacing(4);
    auto* heading = new QLabel(OutputHeading);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    layout->addWidget(heading);

    auto* groups = new QHBoxLayout;
    groups->setSpacing(8);
    const auto group = [](const QString& caption) {
        auto* box = new QGroupBox(caption);
        auto* l = new QVBoxLayout(box);
        l->setContentsMargins(6, 4, 6, 4);
        l->setSpacing(2);
        return box;
    };
    const auto check = [this](const QString& caption, const QString& name,
                              bool OutputFields::*field) {
        auto* box = new QCheckBox(caption);
        box->setObjectName(name);
        connect(box, &QCheckBox::toggled, this, [this, field](bool ticked) {
            model_.Output().Change([&](OutputFields& f) { f.*field = ticked; });
        });
        return box;
    };
    // Two options for one field: the second sets it, the first clears it.
    const auto pair = [this](QBoxLayout* into, const QString& first, const QString& firstName,
                             const QString& second, const QString& secondName,
                             bool OutputFields::*field) {
        auto* options = new QButtonGroup(into);
        auto* a = new QRadioButton(first);
        a->setObjectName(firstName);
        auto* b = new QRadioButton(second);
        b->setObjectName(secondName);
        options->addButton(a, 0);
        options->addButton(b, 1);
        connect(options, &QButtonGroup::idToggled, this, [this, field](int id, bool checked) {
            if (checked) model_.Output().Change([&](OutputFields& f) { f.*field = id == 1; });
        });
        into->addWidget(a);
        into->addWidget(b);
    };
    const auto button = [this](const QString& caption, const QString& name,
                               void (OutputModel::*command)()) {
        QPushButton* b = MakeButton(caption, name);
        b->setAutoDefault(true);
        connect(b, &QPushButton::clicked, this, [this, command] { (model_.Output().*command)(); });
        return b;
    };
    const auto box = [this](const QString& name, QString OutputFields::*field) {
        auto* edit = new QLineEdit;
        edit->setObjectName(name);
        connect(edit, &QLineEdit::textEdited, this, [this, field](const QString& text) {
            model_.Output().Change([&](OutputFields& f) { f.*field = text; });
        });
        edit->installEventFilter(this);
        return edit;
    };

    QGroupBox* print = group(QStringLiteral("Print"));
    auto* printLayout = static_cast<QVBoxLayout*>(print->layout());
    printLayout->addWidget(check(QStringLiteral("Print Chart"), QStringLiteral("callchart"),
                                 &OutputFields::printChart));
    printLayout->addWidget(
        check(QStringLiteral("Print Grid"), QStringLiteral("callgrid"), &OutputFields::printGrid));
    printLayout->addWidget(check(QStringLiteral("Print Deltas"), QStringLiteral("calldelta"),
                                 &OutputFields::printDeltas));
    auto* colours = new QHBoxLayout;
    pair(colours, QStringLiteral("Color"), QStringLiteral("printcolor"), QStringLiteral("B and W"),
         QStringLiteral("printbw"), &OutputFields::blackAndWhite);
    printLayout->addLayout(colours);
    auto* pages = new QVBoxLayout;
    pair(pages, QStringLiteral("1/2 Page Chart"), QStringLiteral("halfpage"),
         QStringLiteral("Full Page Chart"), QStringLiteral("FullPage"), &OutputFields::fullPage);
    printLayout->addLayout(pages);
    auto* copiesRow = new QHBoxLayout;
    copiesRow->addWidget(new QLabel(QStringLiteral("Copies")));
    QLineEdit* copies = box(QStringLiteral("copies"), &OutputFields::copies);
    copies->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
    copiesRow->addWidget(copies);
    copiesRow->addStretch(1);
    printLayout->addLayout(copiesRow);
    printLayout->addWidget(
        button(QStringLiteral("Print"), QStringLiteral("PrintChart"), &OutputModel::Print));
    printLayout->addWidget(button(QStringLiteral("Printer Setup"), QStringLiteral("printsetup"),
                                  &OutputModel::PrinterSetup));
    printLayout->addWidget(
        button(QStringLiteral("Preferences"), QStringLiteral("prefer"), &OutputModel::Preferences));
    printLayout->addStretch(1);
    groups->addWidget(print);

    auto* middle = new QVBoxLayout;
    QGroupBox* chartFile = group(QStringLiteral("Chart file"));
    QLineEdit* chartName = box(QStringLiteral("Text2"), &OutputFields::chartFileName);
    chartName->setToolTip(
        QStringLiteral("Saved in %1").arg(QDir::toNativeSeparators(model_.Output().SaveFolder())));
    chartFile->layout()->addWidget(chartName);
    chartFile->layout()->addWidget(
        button(QStringLiteral("Save as BMP"), QStringLiteral("Command1"), &OutputModel::SaveChart));
    middle->addWidget(chartFile);
    QGroupBox* copy = group(QStringLiteral("Grid to clipboard"));
    auto* copyLayout = static_cast<QVBoxLayout*>(copy->layout());
    auto* orientation = new QVBoxLayout;
    pair(orientation, QStringLiteral("Portrait"), QStringLiteral("Option9"),
         QStringLiteral("Landscape"), QStringLiteral("Option10"), &OutputFields::landscape);
    // Each option's note under it.
    orientation->insertWidget(1, new QLabel(QStringLiteral("(Headings across the top)")));
    orientation->addWidget(new QLabel(QStringLiteral("(Headings down the side)")));
    copyLayout->addLayout(orientation);
    copyLayout->addWidget(button(QStringLiteral("Copy Grid to Clipboard"),
                                 QStringLiteral("ClipGrid"), &OutputModel::CopyGrid));
    middle->addWidget(copy);
    middle->addStretch(1);
    groups->addLayout(middle);

    QGroupBox* graphOutput = group(QStringLiteral("Line graph"));
    auto* graphLayout = static_cast<QVBoxLayout*>(graphOutput->layout());
    auto* sizes = new QHBoxLayout;
    pair(sizes, QStringLiteral("Small"), QStringLiteral("PrintSmall"), QStringLiteral("Large"),
         QStringLiteral("PrintLarge"), &OutputFields::printLarge);
    graphLayout->addLayout(sizes);
    graphLayout->addWidget(button(QStringLiteral("Print Graph"), QStringLiteral("PrintGraph"),
                                  &OutputModel::PrintGraph));
    QGroupBox* save = group(QStringLiteral("Line graph to save"));
    save->setObjectName(QStringLiteral("GraphSave"));
    auto* formats = new QHBoxLayout;
    pair(formats, QStringLiteral("As WMF"), QStringLiteral("WMFSave"), QStringLiteral("As BMP"),
         QStringLiteral("BMPsave"), &OutputFields::graphAsBmp);
    static_cast<QVBoxLayout*>(save->layout())->addLayout(formats);
    QLineEdit* graphName = box(QStringLiteral("GraphFileName"), &OutputFields::graphFileName);
    graphName->setToolTip(chartName->toolTip());
    save->layout()->addWidget(graphName);
    save->layout()->addWidget(button(QStringLiteral("Save graph to disk"),
                                     QStringLiteral("Command7"), &OutputModel::SaveGraph));
    graphLayout->addWidget(save);
    graphLayout->addWidget(button(QStringLiteral("Graph to clipboard"), QStringLiteral("Command4"),
                                  &OutputModel::GraphToClipboard));
    graphLayout->addStretch(1);
    groups->addWidget(graphOutput);

    auto* look = new QVBoxLayout;
    look->addWidget(new QLabel(StatisticsLabel));
    statistics_ = new QComboBox;
    statistics_->setObjectName(QStringLiteral("Combo2"));
    for (const StatisticsItem& item : StatisticsItems()) statistics_->addItem(item.text);
    statistics_->setMaxVisibleItems(StatisticsItemCount);
    connect(statistics_, &QComboBox::activated, this,
            [this](int index) { model_.LineGraph().ChooseStatistics(index); });
    look->addWidget(statistics_);
    look->addWidget(BuildGraphStylePanel());
    look->addStretch(1);
    groups->addLayout(look);
    layout->addLayout(groups);

    auto* note = new QLabel(DeltaOrderNote);
    layout->addWidget(note);
    return outputPanel_;
}

QGroupBox* GridWindow::BuildClearingPanel() {
    clearingPanel_ = new QGroupBox(QStringLiteral("Clearing options"));
    clearingPanel_->setObjectName(QStringLiteral("Frame4"));
    clearingPanel_->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(clearingPanel_);
    layout->setContentsMargins(8, 4, 8, 6);
    layout->setSpacing(4);

    layout->addWidget(new QLabel(QStringLiteral("Clear the indicated columns.")));
    auto* checks = new QHBoxLayout;
    const char* const names[ClearBoxCount] = {"DBclear", "WBclear", "RHclear", "DEWclear",
                                              "CFMclear"};
    const char* const captions[ClearBoxCount] = {"DB", "WB", "RH", "Dew", "CFM"};
    for (int i = 0; i < ClearBoxCount; ++i) {
        auto* box = new QCheckBox(QString::fromLatin1(captions[i]));
        box->setObjectName(QString::fromLatin1(names[i]));
        connect(box, &QCheckBox::toggled, this,
                [this, i](bool ticked) { model_.SetClearTicked(i, ticked); });
        clearBoxes_[static_cast<std::size_t>(i)] = box;
        checks->addWidget(box);
    }
    layout->addLayout(checks);

    // The boxes stand over the "xxx" of their captions.
    const auto sentence = [this](const QString& before, GridBox box, const QString& name,
                                 const QString& after) {
        auto* row = new QHBoxLayout;
        row->setSpacing(2);
        row->addWidget(new QLabel(before));
        QLineEdit* edit = MakeBox(box, name);
        edit->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 10);
        row->addWidget(edit);
        row->addWidget(new QLabel(after));
        row->addStretch(1);
        return row;
    };
    auto* clearRow = sentence(QStringLiteral("And the last  "), GridBox::ClearRows,
                              QStringLiteral("ClearRows"), QStringLiteral(" rows."));
    QPushButton* clear = MakeButton(QStringLiteral("Clear them"), QStringLiteral("ClearColumns"));
    QPushButton* dont = MakeButton(QStringLiteral("Don't"), QStringLiteral("ClearGridNo"));
    clearRow->addWidget(clear);
    clearRow->addWidget(dont);
    layout->addLayout(clearRow);
    auto* createRow = sentence(QStringLiteral("Create a blank grid with "), GridBox::RowCreate,
                               QStringLiteral("rowcreate"), QStringLiteral(" rows."));
    QPushButton* create = MakeButton(QStringLiteral("Continue"), QStringLiteral("gridclear2"));
    createRow->addWidget(create);
    layout->addLayout(createRow);
    connect(clear, &QPushButton::clicked, this, [this] { model_.ClearColumns(); });
    connect(dont, &QPushButton::clicked, this, [this] { model_.DontClear(); });
    connect(create, &QPushButton::clicked, this, [this] { model_.CreateBlankGrid(); });
    return clearingPanel_;
}

void GridWindow::BuildGrid() {
    table_ = new GridTableView(canvas_);
    table_->setModel(&tableModel_);
    QHeaderView* columns = table_->horizontalHeader();
    columns->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
    columns->setSectionResizeMode(QHeaderView::Interactive);
    columns->setFixedHeight(Px(HeadingRowTwips) + fontMetrics().height());
    for (int c = 1; c < GridColumns; ++c)
        table_->setColumnWidth(c - 1, Px(ColumnWidthTwips[static_cast<std::size_t>(c)]));
    QHeaderView* rows = table_->verticalHeader();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(fontMetrics().height() + 6);
    rows->setFixedWidth(Px(ColumnWidthTwips[0]));
    rows->setDefaultAlignment(Qt::AlignCenter);
    table_->setMinimumHeight(Px(3000));

    editor_ = new CellEditor(table_->viewport());
    connect(editor_, &CellEditor::keyPressed, this,
            [this](EditorKey key) { model_.EditorKeyPressed(key, editor_->text()); });
    connect(editor_, &CellEditor::left, this, [this] { model_.LeaveEditor(editor_->text()); });
    connect(table_, &QAbstractItemView::pressed, this, [this](const QModelIndex& index) {
        model_.LeaveEditor(editor_->text());
        model_.PressCell(GridTableModel::GridRow(index.row()),
                         GridTableModel::GridColumn(index.column()));
    });
    connect(table_, &GridTableView::currentMovedByKey, this, [this] {
        const QModelIndex current = table_->currentIndex();
        if (current.isValid()) {
            model_.SetCurrentCell(GridTableModel::GridRow(current.row()),
                                  GridTableModel::GridColumn(current.column()));
            // An editor still shown (the grid was entered by the focus chain) goes along.
            if (!editor_->isHidden()) ShowCurrentCell(false);
        }
    });
    // A drag over the cells and a press on a row's or column's heading move the table's
    // current cell as a press on a cell does.
    connect(table_, &GridTableView::currentMovedByMouse, this, &GridWindow::FollowTableCurrent);
    connect(rows, &QHeaderView::sectionPressed, this, &GridWindow::FollowTableCurrent);
    connect(rows, &QHeaderView::sectionEntered, this, &GridWindow::FollowTableCurrent);
    connect(columns, &QHeaderView::sectionPressed, this, &GridWindow::FollowTableCurrent);
    connect(columns, &QHeaderView::sectionEntered, this, &GridWindow::FollowTableCurrent);
    connect(table_, &GridTableView::editRequested, this, [this](const QString& typed) {
        model_.PressCell(model_.CurrentRow(), model_.CurrentColumn());
        if (!typed.isEmpty() && !editor_->isHidden()) editor_->setText(typed);
    });
    connect(table_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        model_.SetTopRow(value + 1);
        PlaceEditor();
    });
    connect(table_->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            &GridWindow::PlaceEditor);
    connect(columns, &QHeaderView::sectionResized, this, &GridWindow::PlaceEditor);

    instructions_ = new QLabel(platform::DisplayText(InstructionsText()), table_->viewport());
    instructions_->setObjectName(QStringLiteral("undergrid"));
    instructions_->setWordWrap(true);
    instructions_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    instructions_->setFrameShape(QFrame::Box);
    instructions_->setMargin(6);
    instructions_->setAutoFillBackground(true);
    instructions_->installEventFilter(this);
}

// ---- Showing the model ----

void GridWindow::ShowBoxes() {
    for (const auto& [edit, box] : boxes_) SetTextKeepingCursor(edit, model_.BoxText(box));
    for (int range = 1; range <= 2; ++range) {
        QButtonGroup* group = rangeOptions_[static_cast<std::size_t>(range - 1)];
        const int id = static_cast<int>(model_.Range(range));
        if (id == 0) {
            // An exclusive group keeps one option; unselecting all takes it off for a moment.
            if (QAbstractButton* checked = group->checkedButton()) {
                group->setExclusive(false);
                checked->setChecked(false);
                group->setExclusive(true);
            }
        } else if (QAbstractButton* option = group->button(id)) {
            option->setChecked(true);
        }
    }
    for (int i = 0; i < ClearBoxCount; ++i)
        clearBoxes_[static_cast<std::size_t>(i)]->setChecked(model_.ClearTicked(i));
}

void GridWindow::ShowDisplays() {
    instructions_->setVisible(model_.Shown(GridDisplay::Instructions));
    title_->setVisible(model_.Shown(GridDisplay::TitlePicture));
    chart_->setVisible(model_.Shown(GridDisplay::Chart));
    chart_->SizeButton().setVisible(model_.Shown(GridDisplay::ChartSize));
    psychChart_->setVisible(model_.Shown(GridDisplay::ChartButton));
    PlaceChartSizeButton();
    ShowGraphSize();
    status_->setVisible(model_.Shown(GridDisplay::Status));
    cfmPanel_->setVisible(model_.Shown(GridDisplay::CfmPanel));
    clearingPanel_->setVisible(model_.Shown(GridDisplay::ClearingPanel));
    if (!clearingPanel_->isHidden()) clearingPanel_->raise();
    PlaceEditor();
    PlaceInstructions();
}

void GridWindow::ShowGraphControls() {
    const LineGraphModel& graph = model_.LineGraph();
    content_->setCurrentIndex(graph.ContentIndex());
    statistics_->setCurrentIndex(graph.StatisticsIndex());
    {
        const QSignalBlocker blocker(backgrounds_);
        if (QAbstractButton* option = backgrounds_->button(static_cast<int>(graph.Background())))
            option->setChecked(true);
    }
    blackLines_->setChecked(graph.BlackLinesOnly());
}

void GridWindow::ShowGraphSize() {
    // The enlarged graph covers the whole window (the canvas, its controls and scroll bars are
    // hidden under it); the small one has its place beside the grid's buttons.
    const LineGraphModel& graph = model_.LineGraph();
    const bool shown = model_.Shown(GridDisplay::LineGraph);
    const bool large = shown && graph.Large();
    graphSize_->setText(graph.SizeCaption());
    if (large && graph_->parentWidget() != largeDisplay_) {
        displayStack_->removeWidget(graph_);
        displayStack_->removeWidget(graphSize_);
        largeLayout_->addWidget(graph_, 0, 0);
        largeLayout_->addWidget(graphSize_, 0, 0, Qt::AlignHCenter | Qt::AlignTop);
        largeDisplay_->setGeometry(rect());
        largeDisplay_->show();
        largeDisplay_->raise();
        scroll_->hide();
    } else if (!large && graph_->parentWidget() == largeDisplay_) {
        largeLayout_->removeWidget(graph_);
        largeLayout_->removeWidget(graphSize_);
        displayStack_->addWidget(graph_, 0, 0);
        displayStack_->addWidget(graphSize_, 0, 0, Qt::AlignRight | Qt::AlignTop);
        largeDisplay_->hide();
        scroll_->show();
        if (!clearingPanel_->isHidden()) clearingPanel_->raise();
    }
    graph_->setVisible(shown);
    graphSize_->setVisible(shown);
    graphSize_->raise();
}

void GridWindow::ShowOutputFields() {
    const OutputFields& f = model_.Output().Fields();
    const auto tick = [this](const char* name, bool ticked) {
        if (auto* b = qobject_cast<QAbstractButton*>(Control(QString::fromLatin1(name))))
            b->setChecked(ticked);
    };
    tick("callchart", f.printChart);
    tick("callgrid", f.printGrid);
    tick("calldelta", f.printDeltas);
    tick(f.blackAndWhite ? "printbw" : "printcolor", true);
    tick(f.fullPage ? "FullPage" : "halfpage", true);
    tick(f.landscape ? "Option10" : "Option9", true);
    tick(f.printLarge ? "PrintLarge" : "PrintSmall", true);
    tick(f.graphAsBmp ? "BMPsave" : "WMFSave", true);
    const auto text = [this](const char* name, const QString& value) {
        if (auto* edit = qobject_cast<QLineEdit*>(Control(QString::fromLatin1(name))))
            SetTextKeepingCursor(edit, value);
    };
    text("copies", f.copies);
    text("Text2", f.chartFileName);
    text("GraphFileName", f.graphFileName);
}

QSize GridWindow::LargeDisplaySize() const {
    return size();
}

qreal GridWindow::PixelRatio() const {
    return devicePixelRatioF();
}

bool GridWindow::PrintLineGraph(QPagedPaintDevice& printer, const LineGraphData& data,
                                GraphPrintSize size) {
    return graph::PrintLineGraph(printer, data, size);
}

QImage GridWindow::LineGraphPicture(const LineGraphData& data, const QSize& size,
                                    qreal pixelRatio) {
    return LineGraphImage(data, size, pixelRatio);
}

QByteArray GridWindow::LineGraphFile(const LineGraphData& data, GraphFileFormat format,
                                     const QSize& size, qreal pixelRatio) {
    return graph::LineGraphFile(data, format, size, pixelRatio);
}

void GridWindow::ShowStatus(const QString& text) {
    status_->setText(text);
    // A long calculation runs in its handler: the line is painted now and then, not at every
    // change (which would cost more than the rows).
    if (!statusPainted_.isValid() || statusPainted_.elapsed() >= StatusRepaintMs) {
        if (status_->isVisible()) status_->repaint();
        statusPainted_.start();
    }
}

void GridWindow::ShowGrid() {
    SizeRowNumbers();
    WidenColumns();
    ShowCurrentCell(false);
    PlaceInstructions();
}

void GridWindow::WidenColumns() {
    // The columns start at their widths in twips; a column whose numbers need more in this font
    // is widened to them (never narrowed), measured on the first rows, which hold numbers of the
    // same form as the rest.
    const QFontMetrics metrics(table_->font());
    const int rows = std::min(model_.DataRowCount(), MeasuredRows);
    for (int c = 1; c < GridColumns; ++c) {
        int needed = 0;
        for (int r = 1; r <= rows; ++r)
            needed = std::max(needed, metrics.horizontalAdvance(model_.Cell(r, c)));
        needed += CellPadding;
        if (needed > table_->columnWidth(c - 1)) table_->setColumnWidth(c - 1, needed);
    }
}

int GridWindow::RowNumberWidth(const QString& label) const {
    // A heading section's room for its text, as the style lays it out.
    const QHeaderView* header = table_->verticalHeader();
    QStyleOptionHeader option;
    option.initFrom(header);
    option.orientation = Qt::Vertical;
    option.text = label;
    return header->style()
        ->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), header)
        .width();
}

void GridWindow::SizeRowNumbers() {
    // The row-number column keeps its width in twips unless its labels need more; the last rows
    // hold the longest row numbers.
    const int rows = model_.DataRowCount();
    int width = Px(ColumnWidthTwips[0]);
    const auto measure = [&](int r) { width = std::max(width, RowNumberWidth(model_.Cell(r, 0))); };
    for (int r = 1; r <= std::min(rows, MeasuredRows); ++r) measure(r);
    for (int r = std::max(MeasuredRows + 1, rows - MeasuredRows + 1); r <= rows; ++r) measure(r);
    table_->verticalHeader()->setFixedWidth(width);
}

void GridWindow::WidenRowNumbers(const QString& label) {
    QHeaderView* header = table_->verticalHeader();
    const int width = RowNumberWidth(label);
    if (width > header->width()) header->setFixedWidth(width);
}

void GridWindow::ScrollToTopRow(int row) {
    table_->verticalScrollBar()->setValue(row - 1);
}

void GridWindow::PlaceEditor() {
    const bool shown = model_.Shown(GridDisplay::CellEditor) && model_.DataRowCount() >= 1;
    if (!shown) {
        // The grid takes the focus first: a focused editor that hides would hand it on along
        // the tab chain, and the grid would take it as a move to its next cell.
        if (editor_->hasFocus()) table_->setFocus(Qt::OtherFocusReason);
        editor_->hide();
        return;
    }
    const QRect cell =
        table_->visualRect(tableModel_.IndexOf(model_.CurrentRow(), model_.CurrentColumn()));
    if (cell.isValid()) editor_->setGeometry(cell);
    editor_->show();
}

void GridWindow::PlaceInstructions() {
    const int rowHeight = table_->verticalHeader()->defaultSectionSize();
    const int width = std::max(Px(2000), table_->viewport()->width() - 2 * Px(200));
    instructions_->setGeometry(Px(200), 2 * rowHeight, width, Px(1700));
}

void GridWindow::FollowTableCurrent() {
    const QModelIndex current = table_->currentIndex();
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

void GridWindow::ShowCurrentCell(bool focus) {
    if (model_.DataRowCount() < 1) {
        PlaceEditor();
        return;
    }
    const QModelIndex index = tableModel_.IndexOf(model_.CurrentRow(), model_.CurrentColumn());
    // The new current cell alone is selected.
    table_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    PlaceEditor();
    const QString text = model_.Cell(model_.CurrentRow(), model_.CurrentColumn());
    editor_->setText(text);
    editor_->setSelection(static_cast<int>(text.size()), -static_cast<int>(text.size()));
    if (focus && !editor_->isHidden()) editor_->setFocus(Qt::OtherFocusReason);
}

// ---- Input ----

bool GridWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == instructions_ && event->type() == QEvent::MouseButtonPress) {
        model_.ClickInstructions();
        return true;
    }
    if (event->type() == QEvent::FocusIn) {
        if (auto* edit = qobject_cast<QLineEdit*>(watched)) {
            ui::SelectAllOnEntry(edit, static_cast<QFocusEvent*>(event)->reason());
        }
    }
    if (event->type() == QEvent::KeyPress && watched->objectName() == QLatin1String("rowcreate")) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Control(QStringLiteral("gridclear2"))->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void GridWindow::closeEvent(QCloseEvent* event) {
    model_.CloseWindow();
    event->accept();
}

void GridWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    largeDisplay_->setGeometry(rect());
    const auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (isMaximized() || (sub && sub->isMaximized())) scroll_->ShowOrigin();
    PlaceEditor();
    PlaceInstructions();
    // Only the window's own resize: the chart's change of display moves its children alone.
    model_.WindowResized();
}

// ---- The chart ----

void GridWindow::DrawChart() {
    // The chart area fills the display area in the small display and the window in the large.
    const QSize outer = model_.ChartLarge() ? size() : displayArea_->size();
    const int frame = chart_->frameWidth();
    const QSize inner = (outer - QSize(2 * frame, 2 * frame)).expandedTo(QSize(0, 0));
    const double dpi = chart_->logicalDpiX();
    const double ratio = chart_->devicePixelRatioF();
    const double twipsPerPixel = 1440.0 / dpi;
    ChartSurface surface;
    surface.pixels = QSize(static_cast<int>(std::lround(inner.width() * ratio)),
                           static_cast<int>(std::lround(inner.height() * ratio)));
    surface.pixelRatio = ratio;
    surface.dotsPerInch = dpi;
    surface.target =
        ChartTarget::Window(style()->pixelMetric(QStyle::PM_ScrollBarExtent) * twipsPerPixel);
    surface.target.outerWidth = outer.width() * twipsPerPixel;
    surface.target.outerHeight = outer.height() * twipsPerPixel;
    model_.DrawChart(surface);
}

void GridWindow::PlaceChart() {
    if (model_.ChartLarge()) {
        // Over the whole window; the canvas with the grid, its buttons, panels, scroll bars, the
        // title box and the cell editor is hidden.
        displayStack_->removeWidget(chart_);
        chart_->setParent(this);
        chart_->setGeometry(rect());
        scroll_->hide();
        chart_->raise();
    } else {
        chart_->setParent(displayArea_);
        displayStack_->addWidget(chart_, 0, 0);
        scroll_->show();
        // Laid out now, so that the chart is drawn at the size it is shown at.
        layout()->activate();
        canvas_->layout()->activate();
        displayStack_->activate();
    }
    ShowDisplays();
}

void GridWindow::PlaceChartSizeButton() {
    QPushButton& button = chart_->SizeButton();
    button.setText(model_.ChartSizeCaption());
    const QSize hint = button.sizeHint();
    button.resize(std::max(Px(1000), hint.width()), std::max(Px(276), hint.height()));
    // In the chart's top margin: small, where the chart area's width falls in its window (the
    // area starts 2952 twips in); large, at half the window.
    const int width = model_.ChartLarge() ? size().width() : displayArea_->width();
    const int x = model_.ChartLarge() ? width / 2 : width - Px(2952);
    button.move(std::clamp(x, 0, std::max(0, width - button.width())), 0);
}

void GridWindow::BringToFront() {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        if (QMdiArea* area = sub->mdiArea()) area->setActiveSubWindow(sub);
    }
    window()->raise();
    window()->activateWindow();
}

// ---- ChartView ----

ChartView::ChartView(const GridModel& model, QWidget* parent) : QFrame(parent), model_(model) {
    setObjectName(QStringLiteral("PB2"));
    setFrameShape(QFrame::Box);
    setAttribute(Qt::WA_OpaquePaintEvent);
    size_ = new QPushButton(ChartSizeCaptionSmall, this);
    size_->setObjectName(QStringLiteral("PsychSize"));
    size_->setFont(ChartTarget::DefaultFont());
    size_->setAutoDefault(true);
    size_->hide();
}

void ChartView::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect inner = contentsRect();
    painter.setClipRect(inner);
    painter.fillRect(inner, model_.ChartBackground());
    painter.drawImage(inner.topLeft(), model_.ChartPicture());
}

void ChartView::mousePressEvent(QMouseEvent* event) {
    QFrame::mousePressEvent(event);
    if (event->button() == Qt::LeftButton) emit pressed();
}

}  // namespace kaldrix::graph
