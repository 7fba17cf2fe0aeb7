// SPDX-License-Identifier: GPL-3.0-or-later
#include "graph/grid_output_view.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

#include "graph/preferences_window.h"
#include "platform/ui/accelerators.h"
#include "platform/ui/controls.h"
#include "platform/ui/select_all.h"

namespace kaldrix::graph {

namespace {

// Qt's print preview of the job on the printer's page, before it is printed: "Print" goes on to
// the print (and to the print dialog where the job goes to a file), "Back" returns to the window
// with nothing printed. True for "Print".
bool PreviewBeforePrint(QWidget* parent, const QPageLayout& page,
                        const std::function<void(QPagedPaintDevice&)>& paint) {
    // Declared before the dialog so that it is destroyed after it: the preview widget, a child of
    // the dialog, works on this printer through a pointer.
    QPrinter printer(QPrinter::HighResolution);
    // An invalid layout is not applied, so the printer keeps its default page; the window's size
    // then falls back on the proportions of a 210 by 297 sheet.
    if (page.isValid()) printer.setPageLayout(page);
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("PrintPreview"));
    dialog.setWindowTitle(QStringLiteral("Print Preview"));
    auto* preview = new QPrintPreviewWidget(&printer, &dialog);
    preview->setObjectName(QStringLiteral("PreviewPages"));
    // The widget asks for its pages through this signal, possibly more than once, so paint must be
    // able to run repeatedly. Capturing it by reference holds because exec() below does not return
    // until the dialog is closed.
    QObject::connect(preview, &QPrintPreviewWidget::paintRequested,
                     [&paint](QPrinter* pages) { paint(*pages); });
    auto* buttons = new QDialogButtonBox(&dialog);
    QPushButton* print = buttons->addButton(QStringLiteral("&Print"), QDialogButtonBox::AcceptRole);
    print->setObjectName(QStringLiteral("PreviewPrint"));
    buttons->addButton(QStringLiteral("&Back"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("PreviewBack"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(preview, 1);
    layout->addWidget(buttons);
    // A page to read: most of the screen's height, the page's proportions across.
    const QRect screen = parent ? parent->screen()->availableGeometry() : QRect(0, 0, 1024, 768);
    // Only the ratio of width to height is used, so the unit of the page layout does not matter.
    const QSizeF paper = page.isValid() ? page.fullRect().size() : QSizeF(210, 297);
    // With 1000 pixels available, the height is 850; a 210 by 297 page then gives 850 * 210 / 297
    // = 601, plus 80 for what surrounds the page, so 681 across. A landscape page gives 1202 + 80
    // = 1282. The width is held to nine tenths of the screen's.
    const int height = screen.height() * 85 / 100;
    dialog.resize(std::min(screen.width() * 9 / 10,
                           static_cast<int>(height * paper.width() / paper.height()) + 80),
                  height);
    // Default and focused, so Enter goes straight on to the print.
    print->setDefault(true);
    print->setFocus();
    // Escape and closing the window reject the dialog as "Back" does, so they give false too.
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace

// Builds the controls column by column with the small helpers below, then connects the model's
// signals and fills the controls from it. The object names are more than labels: ShowFields finds
// the controls by them, so a name changed here must be changed there.
OutputPanel::OutputPanel(GridModel& model, QWidget* parent) : QGroupBox(parent), model_(model) {
    setObjectName(QStringLiteral("Frame3"));
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->setSpacing(4);
    auto* heading = new QLabel(OutputHeading);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    layout->addWidget(heading);

    auto* groups = new QHBoxLayout;
    groups->setSpacing(8);
    // The layout is always a QVBoxLayout, which is what lets the callers below cast box->layout()
    // to that type without a check.
    const auto group = [](const QString& caption) {
        auto* box = new QGroupBox(caption);
        auto* l = new QVBoxLayout(box);
        l->setContentsMargins(6, 4, 6, 4);
        l->setSpacing(2);
        return box;
    };
    // The field is passed as a pointer to member, so one handler serves every check box. toggled
    // is also sent when ShowFields changes the tick, which then writes the value just shown back
    // to the model.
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
        // Radio buttons under one parent widget exclude each other unless they are in a button
        // group. "Print" holds two pairs, colour and page size, so without a group for each,
        // choosing "B and W" would untick "Full Page Chart".
        auto* options = new QButtonGroup(into);
        auto* a = new QRadioButton(first);
        a->setObjectName(firstName);
        auto* b = new QRadioButton(second);
        b->setObjectName(secondName);
        options->addButton(a, 0);
        options->addButton(b, 1);
        // A change of option sends this twice, once for the option going off and once for the one
        // coming on. Only the second is taken: id 1 stores true, id 0 stores false.
        connect(options, &QButtonGroup::idToggled, this, [this, field](int id, bool checked) {
            if (checked) model_.Output().Change([&](OutputFields& f) { f.*field = id == 1; });
        });
        into->addWidget(a);
        into->addWidget(b);
    };
    // The command is a pointer to a method of OutputModel without arguments, called on the model's
    // output at each click.
    const auto button = [this](const QString& caption, const QString& name,
                               void (OutputModel::*command)()) {
        QPushButton* b = ui::CommandButton(caption, name);
        connect(b, &QPushButton::clicked, this, [this, command] { (model_.Output().*command)(); });
        return b;
    };
    const auto box = [this](const QString& name, QString OutputFields::*field) {
        auto* edit = new QLineEdit;
        edit->setObjectName(name);
        // textEdited is sent for the user's typing but not for text set by the program, so
        // ShowFields can fill the box without the text coming back as an edit.
        connect(edit, &QLineEdit::textEdited, this, [this, field](const QString& text) {
            model_.Output().Change([&](OutputFields& f) { f.*field = text; });
        });
        // Sends the box's events through eventFilter, which selects the text when the focus
        // enters.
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
    // Wide enough for four digits in the panel's font; it limits the width shown, not the length
    // of what can be typed.
    copies->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
    copiesRow->addWidget(copies);
    copiesRow->addStretch(1);
    printLayout->addLayout(copiesRow);
    // "Print" and "Print Graph" show the pages first (where there is something to print; the
    // command says otherwise why not).
    QPushButton* printButton =
        ui::CommandButton(QStringLiteral("&Print"), QStringLiteral("PrintChart"));
    // The order of the test matters: with nothing to preview, the preview is skipped and Print()
    // runs at once; otherwise Print() runs only if the preview returns true. "Back" therefore
    // leaves the model's print command uncalled.
    connect(printButton, &QPushButton::clicked, this, [this] {
        OutputModel& output = model_.Output();
        if (!output.CanPreviewPrint() || PreviewBeforePrint(this, output.PrinterPageLayout(),
                                                            [&output](QPagedPaintDevice& pages) {
                                                                output.PaintPrintPreview(pages);
                                                            })) {
            output.Print();
        }
    });
    printLayout->addWidget(printButton);
    printLayout->addWidget(button(QStringLiteral("Printer &Setup"), QStringLiteral("printsetup"),
                                  &OutputModel::PrinterSetup));
    printLayout->addWidget(button(QStringLiteral("P&references"), QStringLiteral("prefer"),
                                  &OutputModel::Preferences));
    printLayout->addStretch(1);
    groups->addWidget(print);

    auto* middle = new QVBoxLayout;
    QGroupBox* chartFile = group(QStringLiteral("Chart file"));
    QLineEdit* chartName = box(QStringLiteral("Text2"), &OutputFields::chartFileName);
    // The folder is read once, when the panel is built, and the graph's file name box below takes
    // over the same tip.
    chartName->setToolTip(
        QStringLiteral("Saved in %1").arg(QDir::toNativeSeparators(model_.Output().SaveFolder())));
    chartFile->layout()->addWidget(chartName);
    QPushButton* saveChart = button(ui::WithAccelerator(SaveChartCaption, QLatin1Char('V')),
                                    QStringLiteral("Command1"), &OutputModel::SaveChart);
    saveChart->setToolTip(SaveChartTip);
    chartFile->layout()->addWidget(saveChart);
    middle->addWidget(chartFile);
    QGroupBox* copy = group(QStringLiteral("Grid to clipboard or file"));
    auto* copyLayout = static_cast<QVBoxLayout*>(copy->layout());
    auto* orientation = new QVBoxLayout;
    pair(orientation, QStringLiteral("Portrait"), QStringLiteral("Option9"),
         QStringLiteral("Landscape"), QStringLiteral("Option10"), &OutputFields::landscape);
    // Each option's note under it.
    orientation->insertWidget(1, new QLabel(QStringLiteral("(Headings across the top)")));
    // The pair put Portrait at 0 and Landscape at 1; the insertion at 1 moved Landscape to 2, so
    // this note, appended at 3, comes directly under it. The notes must be placed after the pair
    // is built.
    orientation->addWidget(new QLabel(QStringLiteral("(Headings down the side)")));
    copyLayout->addLayout(orientation);
    copyLayout->addWidget(button(QStringLiteral("&Copy Grid to Clipboard"),
                                 QStringLiteral("ClipGrid"), &OutputModel::CopyGrid));
    QPushButton* saveGrid = button(ui::WithAccelerator(SaveGridCaption, QLatin1Char('D')),
                                   QStringLiteral("SaveGrid"), &OutputModel::SaveGrid);
    saveGrid->setToolTip(QStringLiteral("The grid as a CSV file, its headings across the top"));
    copyLayout->addWidget(saveGrid);
    middle->addWidget(copy);
    middle->addStretch(1);
    groups->addLayout(middle);

    QGroupBox* graphOutput = group(QStringLiteral("Line graph"));
    auto* graphLayout = static_cast<QVBoxLayout*>(graphOutput->layout());
    auto* sizes = new QHBoxLayout;
    pair(sizes, QStringLiteral("Small"), QStringLiteral("PrintSmall"), QStringLiteral("Large"),
         QStringLiteral("PrintLarge"), &OutputFields::printLarge);
    graphLayout->addLayout(sizes);
    QPushButton* printGraph =
        ui::CommandButton(QStringLiteral("Print &Graph"), QStringLiteral("PrintGraph"));
    // The same gate as for "Print", but with the graph's own test, painter and command; the three
    // must stay together so that the preview shows the job that is printed.
    connect(printGraph, &QPushButton::clicked, this, [this] {
        OutputModel& output = model_.Output();
        if (!output.CanPreviewGraph() || PreviewBeforePrint(this, output.PrinterPageLayout(),
                                                            [&output](QPagedPaintDevice& pages) {
                                                                output.PaintGraphPreview(pages);
                                                            })) {
            output.PrintGraph();
        }
    });
    graphLayout->addWidget(printGraph);
    QGroupBox* save = group(QStringLiteral("Line graph to save"));
    save->setObjectName(QStringLiteral("GraphSave"));
    auto* formats = new QHBoxLayout;
    // The first option clears the field, so graphAsBmp false means the vector format.
    pair(formats, GraphAsVectorCaption, QStringLiteral("WMFSave"), QStringLiteral("As BMP"),
         QStringLiteral("BMPsave"), &OutputFields::graphAsBmp);
    static_cast<QVBoxLayout*>(save->layout())->addLayout(formats);
    QLineEdit* graphName = box(QStringLiteral("GraphFileName"), &OutputFields::graphFileName);
    graphName->setToolTip(chartName->toolTip());
    save->layout()->addWidget(graphName);
    save->layout()->addWidget(button(QStringLiteral("Save graph to dis&k"),
                                     QStringLiteral("Command7"), &OutputModel::SaveGraph));
    graphLayout->addWidget(save);
    graphLayout->addWidget(button(QStringLiteral("Graph to clip&board"), QStringLiteral("Command4"),
                                  &OutputModel::GraphToClipboard));
    graphLayout->addStretch(1);
    groups->addWidget(graphOutput);

    auto* look = new QVBoxLayout;
    look->addWidget(new QLabel(StatisticsLabel));
    statistics_ = new QComboBox;
    statistics_->setObjectName(QStringLiteral("Combo2"));
    // The item's position is its identity: ChooseStatistics receives the index and
    // ShowGraphChoices sets it, so the entries must be added in the order of StatisticsItems, with
    // nothing put between them.
    for (const StatisticsItem& item : StatisticsItems()) statistics_->addItem(item.text);
    statistics_->setMaxVisibleItems(StatisticsItemCount);
    // activated is sent for a choice by the user, even of the entry already shown, and not for
    // setCurrentIndex, so a refresh from the model does not come back as a choice.
    connect(statistics_, &QComboBox::activated, this,
            [this](int index) { model_.LineGraph().ChooseStatistics(index); });
    look->addWidget(statistics_);
    // Also sets backgrounds_ and blackLines_, which ShowGraphChoices uses without a null check, so
    // it has to come before the first call of that method.
    look->addWidget(BuildGraphStylePanel());
    look->addStretch(1);
    groups->addLayout(look);
    // Until this line the groups' layouts belong to no widget, and the boxes in them are not yet
    // children of the panel. Adding them here gives the boxes their parent, without which
    // findChild in ShowFields would find none of the controls.
    layout->addLayout(groups);

    auto* note = new QLabel(DeltaOrderNote);
    layout->addWidget(note);

    OutputModel& output = model_.Output();
    // Shown, the panel takes the keyboard focus, so that Alt and the letters reach its buttons.
    connect(&output, &OutputModel::shownChanged, this, [this, printButton](bool shown) {
        // Visible first, since a hidden widget cannot take the keyboard focus at once.
        setVisible(shown);
        if (shown) printButton->setFocus(Qt::OtherFocusReason);
    });
    ui::MarkAcceleratorPart(*this);
    // One signal refreshes all the fields; the controls do not follow theirs separately.
    connect(&output, &OutputModel::fieldsChanged, this, &OutputPanel::ShowFields);
    connect(&output, &OutputModel::busyChanged, this, &ui::ShowBusyPointer);
    // A new preferences window each time, beside the others.
    connect(&output, &OutputModel::preferencesRequested, this,
            [this] { OpenPreferencesWindow(model_.program()); });
    connect(&model_.LineGraph(), &LineGraphModel::choicesChanged, this,
            &OutputPanel::ShowGraphChoices);
    // The first filling comes after the controls exist and have their place in the panel. The
    // signals report later changes only, so the state at the start has to be fetched here, as does
    // the visibility below.
    ShowGraphChoices();
    ShowFields();
    setVisible(output.Shown());
}

// Returns the panel without a parent; the layout it is added to gives it one. The button group
// belongs to the panel and goes with it.
QGroupBox* OutputPanel::BuildGraphStylePanel() {
    auto* panel = new QGroupBox(StylePanelCaption);
    panel->setObjectName(QStringLiteral("GraphStyle"));
    auto* layout = new QGridLayout(panel);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setVerticalSpacing(2);
    backgrounds_ = new QButtonGroup(panel);
    // Ties each background to its button's object name; the order in the array also sets the place
    // in the grid.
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
        // The button's id is the value of the enumeration itself, so the click handler and
        // ShowGraphChoices convert by a cast alone, whatever the order of the options.
        backgrounds_->addButton(option, static_cast<int>(options[i].background));
        // Two to a row: options 0 and 1 go to row 0, options 2 and 3 to row 1. The check box below
        // takes row 2 across both columns.
        layout->addWidget(option, i / 2, i % 2);
    }
    // The choice (also by the arrow keys), not the focus, sets the background.
    connect(backgrounds_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked) model_.LineGraph().ChooseBackground(static_cast<GraphBackground>(id));
    });
    blackLines_ = new QCheckBox(BlackLinesCaption);
    blackLines_->setObjectName(QStringLiteral("mono"));
    // clicked, unlike toggled, is not sent by setChecked, so ShowGraphChoices can set the tick
    // without causing a click. The model is told of the click only, not of the new tick.
    connect(blackLines_, &QCheckBox::clicked, this,
            [this] { model_.LineGraph().ClickBlackLinesOnly(); });
    layout->addWidget(blackLines_, 2, 0, 1, 2);
    return panel;
}

// Shows the model's choices without sending them back. The list and the check box need no guard,
// as they are connected to signals of user action; the backgrounds are connected to idToggled,
// which setChecked also sends, and so need the blocker.
void OutputPanel::ShowGraphChoices() {
    const LineGraphModel& graph = model_.LineGraph();
    statistics_->setCurrentIndex(graph.StatisticsIndex());
    {
        // Blocks the group, which is the sender of idToggled, and not the buttons; they still
        // exclude each other. The inner braces end the block as soon as the option is set.
        const QSignalBlocker blocker(backgrounds_);
        if (QAbstractButton* option = backgrounds_->button(static_cast<int>(graph.Background())))
            option->setChecked(true);
    }
    blackLines_->setChecked(graph.BlackLinesOnly());
}

// Runs at the start and after each fieldsChanged. Setting a tick that differs sends toggled, so
// its handler stores the same value again; the text boxes are connected to textEdited and stay
// silent.
void OutputPanel::ShowFields() {
    const OutputFields& f = model_.Output().Fields();
    // QAbstractButton covers check boxes and radio buttons alike. A name that is not found is
    // passed over without a message, so a misspelt one shows only as a control that does not
    // follow the model.
    const auto tick = [this](const char* name, bool ticked) {
        if (auto* b = findChild<QAbstractButton*>(QString::fromLatin1(name))) b->setChecked(ticked);
    };
    tick("callchart", f.printChart);
    tick("callgrid", f.printGrid);
    tick("calldelta", f.printDeltas);
    // Only the option that applies is ticked, and its group unticks the other: blackAndWhite true
    // ticks "printbw". Unticking would not do, as an exclusive group does not let its checked
    // button be cleared.
    tick(f.blackAndWhite ? "printbw" : "printcolor", true);
    tick(f.fullPage ? "FullPage" : "halfpage", true);
    tick(f.landscape ? "Option10" : "Option9", true);
    tick(f.printLarge ? "PrintLarge" : "PrintSmall", true);
    tick(f.graphAsBmp ? "BMPsave" : "WMFSave", true);
    // A refresh can arrive while the user is in the box; setting the text plainly would send the
    // cursor to the end.
    const auto text = [this](const char* name, const QString& value) {
        if (auto* edit = findChild<QLineEdit*>(QString::fromLatin1(name)))
            ui::SetTextKeepingCursor(edit, value);
    };
    text("copies", f.copies);
    text("Text2", f.chartFileName);
    text("GraphFileName", f.graphFileName);
}

// Sees the events of the boxes before they do. The reason for the focus is handed on, so that the
// selection can depend on how the box was entered.
bool OutputPanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        if (auto* edit = qobject_cast<QLineEdit*>(watched))
            ui::SelectAllOnEntry(edit, static_cast<QFocusEvent*>(event)->reason());
    }
    // The event still goes on to the box; were it held back here, the box would not learn that it
    // has the focus.
    return QGroupBox::eventFilter(watched, event);
}

}  // namespace kaldrix::graph
