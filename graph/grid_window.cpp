// SPDX-License-Identifier: GPL-3.0-or-later
#include "graph/grid_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFontInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "graph/grid_chart_view.h"
#include "graph/grid_output_view.h"
#include "graph/grid_range_panels.h"
#include "graph/line_graph_view.h"
#include "graph/palette16.h"
#include "platform/texts/window_names.h"
#include "platform/ui/accelerators.h"
#include "platform/ui/canvas_scroll_area.h"
#include "platform/ui/controls.h"

namespace kaldrix::graph {

namespace {

// The status line is repainted at most this often while a long command runs (the command runs
// in the handler and no events are processed meanwhile).
constexpr int StatusRepaintMs = 100;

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
                         QString::fromUtf8(platform::GridGraphName));
    }
}

// ---- GridWindow ----

GridWindow::GridWindow(Program& program, calculator::CalculatorContext& calculators,
                       QWidget* parent)
    : QWidget(parent), model_(program, calculators) {
    setObjectName(QStringLiteral("frmgraph1"));
    setWindowTitle(QString::fromUtf8(platform::GridGraphName));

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
    ranges->addWidget(new RangePanel(1, model_));
    ranges->addWidget(new RangePanel(2, model_));
    cfmPanel_ = new CfmPanel(model_);
    ranges->addWidget(cfmPanel_);
    ranges->addStretch(1);
    top->addLayout(ranges);
    top->addWidget(BuildDisplayArea(), 1);
    // The chart beside the buttons takes two thirds of the height the window gives, the grid
    // below the rest.
    layout->addLayout(top, 2);

    status_ = new QLabel(canvas_);
    status_->setObjectName(QStringLiteral("GraphStat"));
    status_->setFrameShape(QFrame::StyledPanel);
    // Its place stays while it is hidden: the chart above it keeps its size.
    QSizePolicy statusPolicy = status_->sizePolicy();
    statusPolicy.setRetainSizeWhenHidden(true);
    status_->setSizePolicy(statusPolicy);
    layout->addWidget(status_);
    // The pressure the grid's rows were solved at, over the grid.
    pressure_ = new QLabel(canvas_);
    pressure_->setObjectName(QStringLiteral("GridPressure"));
    layout->addWidget(pressure_);
    table_ = new GridTableView(model_, canvas_);
    // The output panel lies over the grid.
    auto* gridArea = new QWidget;
    auto* gridStack = new QGridLayout(gridArea);
    gridStack->setContentsMargins(0, 0, 0, 0);
    gridStack->addWidget(table_, 0, 0);
    outputPanel_ = new OutputPanel(model_);
    gridStack->addWidget(outputPanel_, 0, 0, Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(gridArea, 1);
    scroll_->setWidget(canvas_);

    largeDisplay_ = new QWidget(this);
    largeDisplay_->setObjectName(QStringLiteral("largeDisplay"));
    largeDisplay_->setAutoFillBackground(true);
    largeLayout_ = new QGridLayout(largeDisplay_);
    largeLayout_->setContentsMargins(0, 0, 0, 0);
    largeLayout_->setSpacing(0);
    largeLayout_->setRowStretch(0, 1);  // the status line under a large chart keeps its height
    largeDisplay_->hide();

    connect(&model_, &GridModel::displaysChanged, this, &GridWindow::ShowDisplays);
    const auto showPressure = [this] { pressure_->setText(model_.PressureCaption()); };
    connect(&model_, &GridModel::gridReset, this, showPressure);
    connect(&model_, &GridModel::cellChanged, this, showPressure);
    connect(&model_, &GridModel::statusChanged, this, &GridWindow::ShowStatus);
    connect(&model_, &GridModel::busyChanged, this, &ui::ShowBusyPointer);
    connect(&model_, &GridModel::focusRequested, this, [this](const QString& name) {
        if (QWidget* w = Control(name)) w->setFocus(Qt::OtherFocusReason);
    });
    connect(&model_, &GridModel::chartRequested, this, &GridWindow::DrawChart);
    connect(&model_, &GridModel::chartPictureChanged, chart_, qOverload<>(&QWidget::update));
    connect(&model_, &GridModel::chartPictureChanged, this, &GridWindow::PlaceChartSizeButton);
    connect(&model_, &GridModel::chartSizeChanged, this, &GridWindow::PlaceChart);
    connect(&model_, &GridModel::raiseRequested, this, &GridWindow::BringToFront);
    LineGraphModel& graph = model_.LineGraph();
    connect(&graph, &LineGraphModel::choicesChanged, this, &GridWindow::ShowGraphContent);
    connect(&graph, &LineGraphModel::sizeChanged, this, &GridWindow::ShowGraphSize);
    model_.Output().AttachViews(this);
    // Enter on a focused button presses it (the line graph's too); Alt and its underlined letter
    // press it from anywhere in the window, the panel that has the focus first.
    for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(true);
    new ui::ButtonAccelerators(*this);

    ShowStatus(model_.StatusText());
    showPressure();
    ShowGraphContent();
    ShowDisplays();
    table_->ShowCurrentCell(true);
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

QWidget* GridWindow::BuildButtons() {
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    // Each with its underlined letter; none is a letter of the frame's menus.
    const struct {
        const char* caption;
        char letter;
        const char* name;
        void (GridModel::*command)();
    } buttons[] = {
        {"Calculate grid", 'C', "CalcGrid", &GridModel::CalculateGrid},
        {"Generate ", 'G', "RangeGen", &GridModel::Generate},
        {"Import Calculator", 'I', "PsychroImport", &GridModel::ImportCalculatorStates},
        {"Import Clip", 'T', "OtherImport", &GridModel::ImportClip},
        {"Clear Grid", 'R', "GridClear", &GridModel::ClearGrid},
        {"Set CFM span", 'S', "CFMSpanSet", &GridModel::SetCfmSpan},
        {"Psych Chart", 'Y', "PsychChart", &GridModel::PsychChart},
        {"Process Deltas", 'D', "ProcessDelta", &GridModel::ProcessDeltas},
    };
    for (const auto& b : buttons) {
        QPushButton* button = ui::CommandButton(
            ui::WithAccelerator(QString::fromLatin1(b.caption), QLatin1Char(b.letter)),
            QString::fromLatin1(b.name));
        connect(button, &QPushButton::clicked, this,
                [this, command = b.command] { (model_.*command)(); });
        layout->addWidget(button);
        if (button->objectName() == QLatin1String("ProcessDelta")) deltas_ = button;
        if (button->objectName() == QLatin1String("PsychChart")) psychChart_ = button;
        if (button->objectName() == QLatin1String("CFMSpanSet")) {
            // Named in the program's units.
            const auto name = [this, button] {
                button->setText(ui::WithAccelerator(model_.CellUnits() == engine::UnitSystem::Si
                                                        ? QStringLiteral("Set m3/h span")
                                                        : QStringLiteral("Set CFM span"),
                                                    QLatin1Char('S')));
            };
            name();
            connect(&model_, &GridModel::gridReset, button, name);
        }
    }
    // The line graph and the output panel.
    QPushButton* lineGraph = ui::CommandButton(
        ui::WithAccelerator(GraphUpdateCaption, QLatin1Char('N')), QStringLiteral("GraphUpdate"));
    connect(lineGraph, &QPushButton::clicked, this, [this] { model_.LineGraph().GraphUpdate(); });
    layout->addWidget(lineGraph);
    QPushButton* output =
        ui::CommandButton(ui::WithAccelerator(QStringLiteral("Output"), QLatin1Char('U')),
                          QStringLiteral("OutOptions"));
    connect(output, &QPushButton::clicked, this, [this] { model_.Output().OutOptions(); });
    layout->addWidget(output);
    // Disabled until the program gives the deltas window.
    deltas_->setEnabled(model_.DeltasAttached());
    layout->addStretch(1);
    return column;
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
    connect(chart_, &ChartView::pointed, this,
            [this](QPointF pixels) { model_.PointAtChart(pixels); });
    connect(chart_, &ChartView::left, this, [this] { model_.LeaveChart(); });
    connect(chart_, &ChartView::resized, this, [this] {
        // A chart area hidden by the window is drawn when it is shown (one about to be
        // shown is not visible yet).
        if (!chart_->isHidden()) model_.ChartAreaResized(chart_->Surface(chart_->size()));
    });
    connect(&chart_->SizeButton(), &QPushButton::clicked, this, [this] { model_.PsychSize(); });
    graph_ = new LineGraphView(model_.LineGraph());
    // The graph takes the place it is given (the chart view would ask for more).
    graph_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    graph_->setMinimumSize(1, 1);
    stack->addWidget(title_, 0, 0);
    stack->addWidget(chart_, 0, 0);
    stack->addWidget(graph_, 0, 0);
    clearingPanel_ = new ClearingPanel(model_);
    stack->addWidget(clearingPanel_, 0, 0, Qt::AlignLeft | Qt::AlignTop);
    // The graph's size button, against the right edge while the graph is small.
    graphSize_ = ui::CommandButton(SizeButtonCaption(model_.LineGraph().SizeCaption()),
                                   QStringLiteral("GraphSize"));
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
            [this](const QString& text) { ui::SetTextKeepingCursor(titleBox_, text); });
    layout->addWidget(titleBox_, 1);
    content_ = new QComboBox;
    content_->setObjectName(QStringLiteral("Combo1"));
    for (const ContentItem& item : ContentItems()) content_->addItem(item.text);
    content_->setMaxVisibleItems(ContentItemCount);
    // The items name the units the grid shows.
    const auto nameItems = [this] {
        for (int i = 0; i < ContentItemCount; ++i) {
            content_->setItemText(i, ContentItemText(ContentItems()[static_cast<std::size_t>(i)],
                                                     model_.CellUnits()));
        }
    };
    nameItems();
    connect(&model_, &GridModel::gridReset, this, nameItems);
    connect(content_, &QComboBox::activated, this,
            [this](int index) { model_.LineGraph().ChooseContent(index); });
    layout->addWidget(content_);
    return row;
}

// ---- Showing the model ----

void GridWindow::ShowDisplays() {
    title_->setVisible(model_.Shown(GridDisplay::TitlePicture));
    chart_->setVisible(model_.Shown(GridDisplay::Chart));
    chart_->SizeButton().setVisible(model_.Shown(GridDisplay::ChartSize));
    psychChart_->setVisible(model_.Shown(GridDisplay::ChartButton));
    PlaceChartSizeButton();
    ShowGraphSize();
    // The large chart keeps its status line (it reads the chart by pointing).
    status_->setVisible(model_.Shown(GridDisplay::Status) || model_.ChartLarge());
    cfmPanel_->setVisible(model_.Shown(GridDisplay::CfmPanel));
    clearingPanel_->setVisible(model_.Shown(GridDisplay::ClearingPanel));
    if (!clearingPanel_->isHidden()) clearingPanel_->raise();
    table_->ShowDisplays();
}

void GridWindow::ShowGraphContent() {
    content_->setCurrentIndex(model_.LineGraph().ContentIndex());
}

void GridWindow::ShowGraphSize() {
    // The enlarged graph covers the whole window (the canvas, its controls and scroll bars are
    // hidden under it); the small one has its place beside the grid's buttons.
    const LineGraphModel& graph = model_.LineGraph();
    const bool shown = model_.Shown(GridDisplay::LineGraph);
    const bool large = shown && graph.Large();
    graphSize_->setText(SizeButtonCaption(graph.SizeCaption()));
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

// ---- Window events ----

void GridWindow::closeEvent(QCloseEvent* event) {
    model_.CloseWindow();
    event->accept();
}

void GridWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Only the window's own resize (the chart's change of display moves its children alone): a
    // large chart returns to the small display first, not drawn at the new size on its way.
    model_.WindowResized();
    largeDisplay_->setGeometry(rect());
    const auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (isMaximized() || (sub && sub->isMaximized())) scroll_->ShowOrigin();
    table_->PlaceEditor();
    table_->PlaceInstructions();
}

// ---- The chart ----

void GridWindow::DrawChart() {
    // The chart area fills the display area in the small display and the window above its status
    // line in the large.
    model_.DrawChart(chart_->Surface(model_.ChartLarge() ? chart_->size() : displayArea_->size()));
}

void GridWindow::PlaceChart() {
    auto* canvasLayout = static_cast<QVBoxLayout*>(canvas_->layout());
    const bool large = model_.ChartLarge();
    if (large && chart_->parentWidget() != largeDisplay_) {
        // Over the whole window with the status line under it; the canvas with the grid, its
        // buttons, panels, scroll bars, the title box and the cell editor is hidden.
        displayStack_->removeWidget(chart_);
        statusIndex_ = canvasLayout->indexOf(status_);
        canvasLayout->removeWidget(status_);
        largeLayout_->addWidget(chart_, 0, 0);
        largeLayout_->addWidget(status_, 1, 0);
        largeDisplay_->setGeometry(rect());
        largeDisplay_->show();
        largeDisplay_->raise();
        scroll_->hide();
    } else if (!large && chart_->parentWidget() == largeDisplay_) {
        largeLayout_->removeWidget(chart_);
        largeLayout_->removeWidget(status_);
        displayStack_->addWidget(chart_, 0, 0);
        canvasLayout->insertWidget(statusIndex_, status_);
        largeDisplay_->hide();
        scroll_->show();
    }
    ShowDisplays();
    // Laid out now, so that the chart is drawn at the size it is shown at.
    if (large) {
        largeLayout_->activate();
    } else {
        layout()->activate();
        canvas_->layout()->activate();
        displayStack_->activate();
    }
}

void GridWindow::PlaceChartSizeButton() {
    chart_->PlaceSizeButton(model_.ChartLarge() ? chart_->width() : displayArea_->width());
}

void GridWindow::BringToFront() {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        if (QMdiArea* area = sub->mdiArea()) area->setActiveSubWindow(sub);
    }
    window()->raise();
    window()->activateWindow();
}

}  // namespace kaldrix::graph
