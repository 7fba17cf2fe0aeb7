// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculator/process_panels.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <array>
#include <initializer_list>

#include "calculator/calculator_window.h"
#include "platform/display_text.h"
#include "platform/ui/accelerators.h"

namespace kaldrix::calculator {

namespace {

// Builds the five process panels and keeps them in step with ProcessModel, which holds their texts
// and runs the calculations. Typing passes a box's text to the model, and a button's click starts
// one of its processes. Changes come back through signals that lead to Refresh, which rewrites the
// boxes, captions, options and summary in the program's units. The build methods fill the lists
// and pointers that Refresh walks, so all panels must be built before its first call.
QLabel* Caption(const QString& text, QWidget* parent) {
    return new QLabel(text, parent);
}

// Inserts before the trailing stretch of a frame's content.
void AddBeforeStretch(QVBoxLayout* layout, QWidget* panel, bool first) {
    // Index 0 puts the panel above whatever the frame already holds, its trailing stretch
    // included.
    if (first) {
        layout->insertWidget(0, panel);
    } else {
        layout->insertWidget(layout->count() > 0 ? layout->count() - 1 : 0, panel);
    }
}

}  // namespace

// The window is the QObject parent, so Qt deletes this view together with it and drops the
// connections made with this as receiver.
ProcessPanelsView::ProcessPanelsView(CalculatorWindow& window) : QObject(&window), window_(window) {
    // The window sets the busy pointer and the focus; the panels follow the model's texts.
    connect(&Processes(), &ProcessModel::panelsChanged, this, [this] { Refresh(); });

    QVBoxLayout* frame3 = window.Frame3Layout();
    // This panel goes in first at the top, and the fixed indexes 1 to 3 below count on that.
    // Changing one insertion shifts the order of the others.
    AddBeforeStretch(frame3, BuildRoomLoad(), true);
    frame3->insertWidget(1, BuildMixing());
    frame3->insertWidget(2, BuildAddHeatOrWater());
    frame3->insertWidget(3, BuildTarget());
    AddBeforeStretch(window.Frame2Layout(), BuildSystemLoad(), true);

    // The check-box panel's Clear with "All" empties boxes of these panels too; a change of the
    // units shows them in the new ones.
    connect(&window.Model(), &CalculatorModel::panelChanged, this, [this] { Refresh(); });
    connect(&window.Model().program().settings, &platform::Settings::changed, this,
            [this] { Refresh(); });
    // None of the connected signals has to have fired yet, so the starting texts, such as the low
    // limit of 32.5 F, are brought into the boxes here.
    Refresh();
    window.InstallKeyPreview();
}

ProcessPanelsView::~ProcessPanelsView() = default;

// Fetched from the window's model on each call; the view keeps no process values of its own apart
// from what the widgets show.
ProcessModel& ProcessPanelsView::Processes() {
    return window_.Model().Processes();
}

// Creates a box and, when given a member, ties it to that panel text in both directions: bound_
// serves Refresh, the signal serves typing. Width is counted in zeros of the widget's font, plus
// 14 pixels for frame and margins.
QLineEdit* ProcessPanelsView::Edit(QWidget* parent, const QString& name,
                                   QString ProcessPanels::*member, int widthChars) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setFixedWidth(
        edit->fontMetrics().horizontalAdvance(QString(widthChars, QLatin1Char('0'))) + 14);
    if (member) {
        bound_.emplace_back(edit, member);
        // textEdited fires for the user's typing but not for setText. With textChanged, each
        // Refresh in SI would send the converted, rounded text back into the model as if it had
        // been typed.
        connect(edit, &QLineEdit::textEdited, this,
                [this, member](const QString& text) { Processes().TypeBox(member, text); });
    }
    return edit;
}

// The button comes back unconnected; each build method connects its click to the model's process.
QPushButton* ProcessPanelsView::Button(QWidget* parent, const QString& caption, QChar letter,
                                       const QString& name) {
    // Each panel is a part of the window for the accelerators: its "Calculate" shares the
    // letter of the others'.
    ui::MarkAcceleratorPart(*parent);
    auto* b = new QPushButton(ui::WithAccelerator(caption, letter), parent);
    b->setObjectName(name);
    b->setAutoDefault(true);  // Enter on a focused button presses it
    return b;
}

// The button belongs to no group yet. The build method adds it to a QButtonGroup under its enum
// value, the id that Refresh selects by.
QRadioButton* ProcessPanelsView::Option(QWidget* parent, const QString& caption,
                                        const QString& name) {
    auto* o = new QRadioButton(caption, parent);
    o->setObjectName(name);
    return o;
}

QWidget* ProcessPanelsView::Help(QWidget* parent, const QString& text) {
    return new HelpLabel(text, window_.Model(), parent);
}

template <class W>
W* ProcessPanelsView::WithUnit(W* widget) {
    // The text at this moment is kept as the I-P caption, and Refresh always looks up from it,
    // never from the caption shown. That is why switching units back and forth works; the widget
    // must still carry its I-P caption when passed in.
    unitCaptions_.emplace_back(widget, widget->text());
    return widget;
}

// Copies the model's state into the widgets and may run at any time after construction.
// Programmatic changes here do not count as typing, and the option handlers that do fire find the
// model already holding the same choice.
void ProcessPanelsView::Refresh() {
    const ProcessPanels& p = Processes().panels;
    for (const auto& [edit, member] : bound_) {
        const QString shown = Processes().ShownBox(member);
        // Setting an equal text would still move the cursor to the end and clear the undo history,
        // so boxes that already match are left alone.
        if (edit->text() != shown) edit->setText(shown);
    }
    for (const auto& [widget, inchPound] : unitCaptions_) {
        const QString caption = Processes().UnitCaption(inchPound);
        // QLabel and QAbstractButton have no common base with setText, so each is tried; the cast
        // that does not fit gives null.
        if (auto* label = qobject_cast<QLabel*>(widget)) label->setText(caption);
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) button->setText(caption);
    }
    // These boxes hold state numbers, which are the same in both unit systems, so their texts are
    // copied without ShownBox. Index 0 is unused in both arrays.
    for (int k = 1; k <= 5; ++k) {
        if (mixingBoxes_[k]->text() != p.mixStates[k]) mixingBoxes_[k]->setText(p.mixStates[k]);
    }
    const auto select = [](QButtonGroup* group, int id) {
        // checkedId gives -1 when nothing is checked, so a None option in an empty group goes on
        // into the branch below and finds no button to clear.
        if (group->checkedId() == id) return;
        if (id == 0) {
            // No option: an exclusive group cannot be emptied directly.
            group->setExclusive(false);
            if (QAbstractButton* b = group->checkedButton()) b->setChecked(false);
            group->setExclusive(true);
        } else if (QAbstractButton* b = group->button(id)) {
            // Checking the button emits idToggled, whose handler hands the same option back to the
            // model. ChooseAddOption returns at once for an unchanged option.
            b->setChecked(true);
        }
    };
    // The cast works because the build methods register each button under its enum value. None is
    // 0 and has no button, which select treats as clearing the group.
    select(addOptions_, static_cast<int>(p.addOption));
    select(targetOptions_, static_cast<int>(p.targetOption));
    const QString summary =
        platform::DisplayText(Processes().ShownBox(&ProcessPanels::systemResults));
    // The comparison keeps the reader's selection and scroll position when a refresh brings the
    // same summary.
    if (results_->toPlainText() != summary) results_->setPlainText(summary);
    results_->setVisible(p.systemResultsVisible);
}

// The panels are laid out narrow: the process frames are as wide as a report column.

namespace {

// A row of widgets followed by a stretch.
QHBoxLayout* Row(std::initializer_list<QWidget*> widgets, int spacing = 6) {
    // Created without a parent: the layout that receives it through addLayout takes ownership.
    auto* row = new QHBoxLayout;
    row->setSpacing(spacing);
    for (QWidget* w : widgets) row->addWidget(w);
    // The stretch takes the spare width, which keeps the widgets packed at the left instead of
    // spread across the frame.
    row->addStretch(1);
    return row;
}

QGridLayout* PanelGrid(QGroupBox* box) {
    // Passing the box to the constructor makes the grid its layout, so the caller has nothing to
    // install.
    auto* grid = new QGridLayout(box);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    return grid;
}

}  // namespace

QGroupBox* ProcessPanelsView::BuildRoomLoad() {
    auto* box = new QGroupBox(QStringLiteral("Room Load Process"));
    box->setObjectName(QStringLiteral("roomloadpanel"));
    auto* grid = PanelGrid(box);

    auto* sensible = Edit(box, QStringLiteral("sensiblebtu"), &ProcessPanels::roomSensible);
    auto* latent = Edit(box, QStringLiteral("latentbtu"), &ProcessPanels::roomLatent);
    auto* lowlimit = Edit(box, QStringLiteral("lowlimitdb"), &ProcessPanels::lowestDryBulb);
    // Bound like an input box so that Refresh shows the ratio the model found. Read-only and
    // without focus, it takes no typing and the Tab key passes it by.
    roomshr_ = Edit(box, QStringLiteral("roomshr"), &ProcessPanels::roomShr);
    roomshr_->setReadOnly(true);
    roomshr_->setFocusPolicy(Qt::NoFocus);

    const std::pair<const char*, QLineEdit*> rows[] = {
        {"Sensible load BTUH", sensible},
        {"Latent load BTUH", latent},
        {"Low limit DB to try", lowlimit},
        {"Room load SHR is", roomshr_},
    };
    int row = 0;
    for (const auto& [caption, edit] : rows) {
        // All four captions go through WithUnit, though two of them name no unit; UnitCaption
        // hands those back unchanged.
        auto* label = WithUnit(Caption(QString::fromLatin1(caption), box));
        label->setBuddy(edit);
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1, Qt::AlignLeft);
        ++row;
    }
    auto* calculate =
        Button(box, QStringLiteral("Calculate"), QLatin1Char('C'), QStringLiteral("Command6"));
    auto* table = Button(box, QStringLiteral("Build table of RSHR  line"), QLatin1Char('B'),
                         QStringLiteral("Command5"));
    table->setMinimumWidth(table->sizeHint().width() + 12);
    // The loop above leaves row at 4, so this line fills row 4 and moves on, and the table button
    // lands in row 5. Both span the three columns, so they do not widen the caption column.
    grid->addLayout(Row({calculate, Help(box, RoomLoadHelpText())}), row++, 0, 1, 3);
    grid->addLayout(Row({table}), row, 0, 1, 3);
    // The empty third column takes the spare width, keeping captions and boxes together at the
    // left.
    grid->setColumnStretch(2, 1);

    connect(calculate, &QPushButton::clicked, this, [this] { Processes().RoomLoad(); });
    // Opening a grid window with the table belongs to the grid; the table is on the clipboard.
    connect(table, &QPushButton::clicked, this, [this] { Processes().BuildRshrTable(); });
    return box;
}

QGroupBox* ProcessPanelsView::BuildMixing() {
    auto* box = new QGroupBox(QStringLiteral("Adiabatic Mixing"));
    box->setObjectName(QStringLiteral("mixingpanel"));
    auto* layout = new QVBoxLayout(box);
    layout->setSpacing(4);
    auto* boxes = new QHBoxLayout;
    boxes->setSpacing(3);
    for (int k = 1; k <= 5; ++k) {
        if (k > 1) boxes->addWidget(Caption(QStringLiteral("And"), box));
        // Made by hand instead of through Edit, because a pointer to member can name the mixStates
        // array but not one element of it. Refresh therefore fills these boxes in a loop of its
        // own.
        auto* edit = new QLineEdit(box);
        edit->setObjectName(QStringLiteral("S") + QString::number(k));
        edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("00")) + 12);
        edit->setAlignment(Qt::AlignCenter);
        // k is captured by value, so each box keeps its own index after the loop ends. The text
        // goes straight into panels, as a state number needs no conversion.
        connect(edit, &QLineEdit::textEdited, this,
                [this, k](const QString& text) { Processes().panels.mixStates[k] = text; });
        mixingBoxes_[k] = edit;
        boxes->addWidget(edit);
    }
    boxes->addStretch(1);
    layout->addLayout(boxes);
    auto* combine =
        Button(box, QStringLiteral("Combine"), QLatin1Char('C'), QStringLiteral("Combine"));
    layout->addLayout(Row({combine, Help(box, MixingHelpText())}));
    connect(combine, &QPushButton::clicked, this, [this] { Processes().Combine(); });
    return box;
}

QGroupBox* ProcessPanelsView::BuildAddHeatOrWater() {
    auto* box = new QGroupBox(QStringLiteral("Add Heat or Water"));
    box->setObjectName(QStringLiteral("addpanel"));
    auto* layout = new QVBoxLayout(box);
    layout->setSpacing(4);
    auto* amount = Edit(box, QStringLiteral("HWamount"), &ProcessPanels::addAmount, 9);
    // The three captions carry units and are registered for conversion; in SI they read "W", "kW"
    // and "kg/h of H2O @".
    auto* btuh = WithUnit(Option(box, QStringLiteral("BTUH"), QStringLiteral("AddBTU")));
    auto* kwh = WithUnit(Option(box, QStringLiteral("KWH"), QStringLiteral("AddKWH")));
    auto* water = WithUnit(Option(box, QStringLiteral("Lbs of H2O @"), QStringLiteral("AddWater")));
    auto* temperature =
        Edit(box, QStringLiteral("AddWaterTemp"), &ProcessPanels::waterTemperature, 4);
    auto* add = Button(box, QStringLiteral("Add"), QLatin1Char('A'), QStringLiteral("AddHW"));
    // Ids are given explicitly as enum values because Qt would otherwise assign negative ids of
    // its own, which Refresh could not match to an option.
    addOptions_ = new QButtonGroup(box);
    addOptions_->addButton(btuh, static_cast<int>(AddOption::Btuh));
    addOptions_->addButton(kwh, static_cast<int>(AddOption::Kwh));
    addOptions_->addButton(water, static_cast<int>(AddOption::Water));
    // A change of choice emits twice, once for the button going off and once for the one coming
    // on. Only the second is passed on, so the amount is read again once per change.
    connect(addOptions_, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on) Processes().ChooseAddOption(static_cast<AddOption>(id));
    });
    layout->addLayout(Row({amount, btuh, kwh}));
    // The temperature's unit is a separate label, since the water option's caption ends before the
    // box; in SI it changes from "F" to "C".
    layout->addLayout(Row({water, temperature, WithUnit(Caption(QStringLiteral("F"), box))}, 4));
    layout->addLayout(Row({add, Help(box, AddHeatOrWaterHelpText())}));
    connect(add, &QPushButton::clicked, this, [this] { Processes().AddHeatOrWater(); });
    return box;
}

QGroupBox* ProcessPanelsView::BuildTarget() {
    auto* box = new QGroupBox(QStringLiteral("Calculate to a target condition"));
    box->setObjectName(QStringLiteral("targetpanel"));
    auto* layout = new QVBoxLayout(box);
    layout->setSpacing(4);
    auto* target = Edit(box, QStringLiteral("TargetData"), &ProcessPanels::targetValue, 5);
    // These captions name a kind of temperature and no unit, so they are not registered with
    // WithUnit.
    auto* db = Option(box, QStringLiteral("DB"), QStringLiteral("TargetDB"));
    auto* wb = Option(box, QStringLiteral("WB"), QStringLiteral("TargetWB"));
    auto* dew = Option(box, QStringLiteral("Dew"), QStringLiteral("TargetDew"));
    auto* calculate =
        Button(box, QStringLiteral("Calculate"), QLatin1Char('C'), QStringLiteral("Target"));
    targetOptions_ = new QButtonGroup(box);
    targetOptions_->addButton(db, static_cast<int>(TargetOption::DryBulb));
    targetOptions_->addButton(wb, static_cast<int>(TargetOption::WetBulb));
    targetOptions_->addButton(dew, static_cast<int>(TargetOption::DewPoint));
    // The option is stored directly, with no reading again of the value as for the amount: all
    // three targets are temperatures, so the typed text keeps its meaning.
    connect(targetOptions_, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on) Processes().panels.targetOption = static_cast<TargetOption>(id);
    });
    layout->addLayout(Row({target, db, wb, dew}));
    layout->addLayout(Row({calculate, Help(box, TargetHelpText())}));
    connect(calculate, &QPushButton::clicked, this, [this] { Processes().CalculateToTarget(); });
    return box;
}

QGroupBox* ProcessPanelsView::BuildSystemLoad() {
    auto* box = new QGroupBox(QStringLiteral("System Load Process"));
    box->setObjectName(QStringLiteral("systemloadpanel"));
    auto* layout = new QVBoxLayout(box);
    layout->setSpacing(4);

    auto* conditions = new QGridLayout;
    conditions->setHorizontalSpacing(4);
    conditions->setVerticalSpacing(4);
    const char* const heads[] = {"DB", "WB", "RH", "Dew"};
    // Headings go into grid row 0 from column 1 on, because column 0 holds the row captions.
    for (int c = 0; c < 4; ++c) {
        auto* head = Caption(QString::fromLatin1(heads[c]), box);
        head->setAlignment(Qt::AlignCenter);
        conditions->addWidget(head, 0, c + 1);
    }
    // Pairs each box's object name with the panel text it edits. The order within a row must
    // follow the headings DB, WB, RH and Dew, since the position alone decides the column.
    struct ConditionRow {
        const char* caption;
        std::array<std::pair<const char*, QString ProcessPanels::*>, 4> fields;
    };
    const ConditionRow rows[] = {
        {"Room (any 2)",
         {{{"Roomdb", &ProcessPanels::roomDryBulb},
           {"roomwb", &ProcessPanels::roomWetBulb},
           {"roomrh", &ProcessPanels::roomRelHumidity},
           {"roomdew", &ProcessPanels::roomDewPoint}}}},
        {"OA (any 2)",
         {{{"oadb", &ProcessPanels::outdoorDryBulb},
           {"oawb", &ProcessPanels::outdoorWetBulb},
           {"oarh", &ProcessPanels::outdoorRelHumidity},
           {"oadew", &ProcessPanels::outdoorDewPoint}}}},
    };
    // Starts at 1 to leave row 0 to the headings.
    int r = 1;
    for (const ConditionRow& row : rows) {
        auto* label = Caption(QString::fromLatin1(row.caption), box);
        conditions->addWidget(label, r, 0);
        for (int c = 0; c < 4; ++c) {
            conditions->addWidget(
                Edit(box, QString::fromLatin1(row.fields[c].first), row.fields[c].second, 3), r,
                c + 1);
        }
        ++r;
    }
    // Column 5 lies past the four value columns and takes the spare width, so the narrow boxes
    // stay under their headings.
    conditions->setColumnStretch(5, 1);
    layout->addLayout(conditions);

    auto* flows = new QGridLayout;
    flows->setHorizontalSpacing(6);
    flows->setVerticalSpacing(4);
    auto* oacfm = Edit(box, QStringLiteral("oacfm"), &ProcessPanels::outdoorCfm, 6);
    auto* oacfmLabel = WithUnit(Caption(QStringLiteral("OA CFM"), box));
    oacfmLabel->setBuddy(oacfm);
    auto* delta = Edit(box, QStringLiteral("airdelta"), &ProcessPanels::supplyAirDelta, 4);
    // In SI this caption gains "(K)", matching UnitOfBox, which converts the box as a temperature
    // difference.
    auto* deltaLabel = WithUnit(Caption(QStringLiteral("RA to SA delta T"), box));
    deltaLabel->setBuddy(delta);
    flows->addWidget(oacfmLabel, 0, 0);
    flows->addWidget(oacfm, 0, 1, Qt::AlignLeft);
    flows->addWidget(deltaLabel, 1, 0);
    flows->addWidget(delta, 1, 1, Qt::AlignLeft);
    flows->setColumnStretch(2, 1);
    layout->addLayout(flows);

    layout->addWidget(Caption(QStringLiteral("Room Loads"), box));
    layout->addLayout(
        Row({Caption(QStringLiteral("Sensible"), box),
             Edit(box, QStringLiteral("syssense"), &ProcessPanels::systemSensible, 6),
             Caption(QStringLiteral("Latent"), box),
             Edit(box, QStringLiteral("syslatent"), &ProcessPanels::systemLatent, 6)}));

    auto* calculate =
        Button(box, QStringLiteral("Calculate"), QLatin1Char('C'), QStringLiteral("systemload"));
    layout->addLayout(Row({calculate, Help(box, SystemLoadHelpText())}));

    // Not tied to a member through Edit: Refresh fills it from the system-load summary and also
    // decides whether it is visible.
    results_ = new QPlainTextEdit(box);
    results_->setObjectName(QStringLiteral("results"));
    results_->setReadOnly(true);
    // Two tab stops to the second column: the figures line up in two columns, and the bypass
    // factor line (label, tab, figure, tab) reaches the same column.
    results_->setTabStopDistance(
        (results_->fontMetrics().horizontalAdvance(QStringLiteral("Sens. tons  999.99")) + 8) /
        2.0);
    // A wrapped line would break the two columns that the tab stops line up; a long line scrolls
    // sideways instead.
    results_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Room for seven lines of the current font plus 8 pixels, so the height follows the font size.
    results_->setMinimumHeight(results_->fontMetrics().lineSpacing() * 7 + 8);
    // Background and text colour are set together. With the grey alone, a desktop theme with light
    // text would make the summary hard to read.
    QPalette grey = results_->palette();
    grey.setColor(QPalette::Base, QColor(0xC0, 0xC0, 0xC0));
    grey.setColor(QPalette::Text, Qt::black);
    results_->setPalette(grey);
    layout->addWidget(results_);

    connect(calculate, &QPushButton::clicked, this, [this] { Processes().SystemLoad(); });
    return box;
}

}  // namespace kaldrix::calculator
