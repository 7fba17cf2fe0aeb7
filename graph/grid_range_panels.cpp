// SPDX-License-Identifier: GPL-3.0-or-later
#include "graph/grid_range_panels.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/ui/accelerators.h"
#include "platform/ui/controls.h"
#include "platform/ui/select_all.h"

namespace kaldrix::graph {

namespace {

// Connects small input panels to one shared GridModel, which holds the values while the panels
// only show them. The common base makes the edit boxes, sends typed text to the model and rereads
// them when boxesChanged arrives. Each derived panel builds its own layout and extends the virtual
// ShowBoxes with what it has besides boxes: options, a title in the current units or ticks.
// Controls must therefore exist before ShowBoxes first runs for that panel. Buttons call commands
// of the model and do no work on the grid themselves.
const char* const RangeOptionNames[2][4] = {{"Input1DB", "Input1WB", "Input1RH", "Input1Dew"},
                                            {"Input2DB", "Input2WB", "Input2RH", "Input2Dew"}};
// The order counts: the position plus one is the button's id, which is cast to RangeType. It must
// also match the columns of RangeOptionNames.
const char* const RangeOptionCaptions[4] = {"DB", "WB", "RH", "Dew"};
const char* const SpanLabels[3] = {"From", "To", "Step"};

QGridLayout* PanelGrid(QGroupBox* panel) {
    auto* layout = new QGridLayout(panel);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setHorizontalSpacing(6);
    layout->setVerticalSpacing(2);
    return layout;
}

}  // namespace

// ---- GridBoxPanel ----

GridBoxPanel::GridBoxPanel(const QString& caption, const QString& name, GridModel& model,
                           QWidget* parent)
    : QGroupBox(caption, parent), model_(model) {
    setObjectName(name);
    // The call inside the lambda is virtual, so a signal that arrives once the panel is built
    // reaches the derived version of ShowBoxes.
    connect(&model_, &GridModel::boxesChanged, this, [this] { ShowBoxes(); });
}

// Makes a box, fills it from the model and enters it in boxes_, through which ShowBoxes later
// refreshes it. A box made in another way would miss the refresh and the selection on entry. The
// caller adds it to a layout, which gives it its parent.
QLineEdit* GridBoxPanel::MakeBox(GridBox box, const QString& name) {
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    edit->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("-000000.0")) + 10);
    edit->setText(model_.BoxText(box));
    // Sent for typing only, so the text that ShowBoxes sets does not return to the model as an
    // edit.
    connect(edit, &QLineEdit::textEdited, this,
            [this, box](const QString& text) { model_.SetBoxText(box, text); });
    edit->installEventFilter(this);
    boxes_.emplace_back(edit, box);
    return edit;
}

void GridBoxPanel::ShowBoxes() {
    // Refreshes all the boxes, perhaps including the one being typed in, hence the call that keeps
    // the cursor.
    for (const auto& [edit, box] : boxes_) ui::SetTextKeepingCursor(edit, model_.BoxText(box));
}

// Selects the text on entry and then lets the event go on, so the box still handles its own focus.
bool GridBoxPanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        if (auto* edit = qobject_cast<QLineEdit*>(watched))
            ui::SelectAllOnEntry(edit, static_cast<QFocusEvent*>(event)->reason());
    }
    return QGroupBox::eventFilter(watched, event);
}

// ---- RangePanel ----

RangePanel::RangePanel(int range, GridModel& model, QWidget* parent)
    : GridBoxPanel(range == 1 ? QStringLiteral("Range Input 1") : QStringLiteral("Range Input 2"),
                   range == 1 ? QStringLiteral("Frame1") : QStringLiteral("Frame2"), model, parent),
      range_(range) {
    QGridLayout* layout = PanelGrid(this);
    options_ = new QButtonGroup(this);
    auto* options = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        auto* option = new QRadioButton(QString::fromLatin1(RangeOptionCaptions[i]));
        option->setObjectName(QString::fromLatin1(RangeOptionNames[range - 1][i]));
        // Ids run from 1 to 4, which leaves 0 free for "no type chosen"; ShowBoxes relies on that.
        options_->addButton(option, i + 1);
        options->addWidget(option);
    }
    // The option going off reports as well, with checked false; taking it would set the type that
    // has just been left.
    connect(options_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked) model_.SetRange(range_, static_cast<RangeType>(id));
    });
    layout->addLayout(options, 0, 0, 1, 3);
    // Rows are chosen by range - 1, so range must be 1 or 2; the constructor does not check it.
    const GridBox boxes[2][3] = {{GridBox::Range1From, GridBox::Range1To, GridBox::Range1Step},
                                 {GridBox::Range2From, GridBox::Range2To, GridBox::Range2Step}};
    const char* const names[2][3] = {{"Range1From", "Range1to", "Range1step"},
                                     {"Range2from", "range2to", "range2step"}};
    for (int i = 0; i < 3; ++i) {
        layout->addWidget(new QLabel(QString::fromLatin1(SpanLabels[i])), 1, i);
        layout->addWidget(MakeBox(boxes[range - 1][i], QString::fromLatin1(names[range - 1][i])), 2,
                          i);
    }
    // MakeBox has already filled the texts; this call is needed for the option. In a constructor
    // it runs this class's version, which needs options_ and its buttons in place.
    ShowBoxes();
}

void RangePanel::ShowBoxes() {
    GridBoxPanel::ShowBoxes();
    // Ticking an option here sends its id to SetRange again, with the type the model has just
    // given.
    const int id = static_cast<int>(model_.Range(range_));
    if (id == 0) {
        // An exclusive group keeps one option; unselecting all takes it off for a moment.
        if (QAbstractButton* checked = options_->checkedButton()) {
            // The order is needed: while the group is exclusive, its checked button cannot be
            // unticked. The untick reports checked false, which the handler ignores, so the model
            // is not given a type.
            options_->setExclusive(false);
            checked->setChecked(false);
            options_->setExclusive(true);
        }
    } else if (QAbstractButton* option = options_->button(id)) {
        option->setChecked(true);
    }
}

// ---- CfmPanel ----

CfmPanel::CfmPanel(GridModel& model, QWidget* parent)
    : GridBoxPanel(QStringLiteral("CFM values to generate"), QStringLiteral("CFMgenVal"), model,
                   parent) {
    QGridLayout* layout = PanelGrid(this);
    const GridBox boxes[3] = {GridBox::CfmFrom, GridBox::CfmTo, GridBox::CfmStep};
    const char* const names[3] = {"RangeCFMFrom", "RangeCFMTo", "RangeCFMStep"};
    for (int i = 0; i < 3; ++i) {
        layout->addWidget(new QLabel(QString::fromLatin1(SpanLabels[i])), 0, i);
        layout->addWidget(MakeBox(boxes[i], QString::fromLatin1(names[i])), 1, i);
    }
    QPushButton* go = ui::CommandButton(QStringLiteral("C&ontinue"), QStringLiteral("CFMvalGo"));
    connect(go, &QPushButton::clicked, this, [this] { model_.CloseCfmPanel(); });
    // Column 3, beside the three boxes in columns 0 to 2 and on their row.
    layout->addWidget(go, 1, 3);
    ui::MarkAcceleratorPart(*this);
    // Its place stays when it is hidden: the panels above and the grid below do not move.
    QSizePolicy policy = sizePolicy();
    // Set on a copy, which has to be given back to the widget to take effect. By default a layout
    // closes up over a hidden widget.
    policy.setRetainSizeWhenHidden(true);
    setSizePolicy(policy);
}

// The units can change while the panel exists, so the title is chosen again at each refresh:
// "m3/h" for SI, "CFM" otherwise.
void CfmPanel::ShowBoxes() {
    setTitle(model_.CellUnits() == engine::UnitSystem::Si
                 ? QStringLiteral("m3/h values to generate")
                 : QStringLiteral("CFM values to generate"));
    GridBoxPanel::ShowBoxes();
}

// ---- ClearingPanel ----

ClearingPanel::ClearingPanel(GridModel& model, QWidget* parent)
    : GridBoxPanel(QStringLiteral("Clearing options"), QStringLiteral("Frame4"), model, parent) {
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 6);
    layout->setSpacing(4);

    layout->addWidget(new QLabel(QStringLiteral("Clear the indicated columns.")));
    auto* checks = new QHBoxLayout;
    // The position is the number under which the model keeps the tick and the index in
    // clearBoxes_, so the names, the captions and the model must agree on the order.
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
        // Replaces the wider setting made by MakeBox, as these boxes hold row counts within a
        // sentence.
        edit->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 10);
        row->addWidget(edit);
        row->addWidget(new QLabel(after));
        row->addStretch(1);
        return row;
    };
    auto* clearRow = sentence(QStringLiteral("And the last  "), GridBox::ClearRows,
                              QStringLiteral("ClearRows"), QStringLiteral(" rows."));
    QPushButton* clear =
        ui::CommandButton(QStringLiteral("&Clear them"), QStringLiteral("ClearColumns"));
    QPushButton* dont = ui::CommandButton(QStringLiteral("&Don't"), QStringLiteral("ClearGridNo"));
    clearRow->addWidget(clear);
    clearRow->addWidget(dont);
    layout->addLayout(clearRow);
    auto* createRow = sentence(QStringLiteral("Create a blank grid with "), GridBox::RowCreate,
                               QStringLiteral("rowcreate"), QStringLiteral(" rows."));
    QPushButton* create =
        ui::CommandButton(QStringLiteral("C&ontinue"), QStringLiteral("gridclear2"));
    // Kept for eventFilter, which moves the focus to this button.
    createButton_ = create;
    createRow->addWidget(create);
    layout->addLayout(createRow);
    ui::MarkAcceleratorPart(*this);
    connect(clear, &QPushButton::clicked, this, [this] { model_.ClearColumns(); });
    connect(dont, &QPushButton::clicked, this, [this] { model_.DontClear(); });
    connect(create, &QPushButton::clicked, this, [this] { model_.CreateBlankGrid(); });
    // Comes after the check boxes are made, because ShowBoxes uses every entry of clearBoxes_
    // without a null check.
    ShowBoxes();
}

void ClearingPanel::ShowBoxes() {
    GridBoxPanel::ShowBoxes();
    // Grid columns count from 1 and the check boxes from 0, hence the minus one.
    clearBoxes_[CfmColumn - 1]->setText(model_.CellUnits() == engine::UnitSystem::Si
                                            ? QStringLiteral("m3/h")
                                            : QStringLiteral("CFM"));
    for (int i = 0; i < ClearBoxCount; ++i)
        clearBoxes_[static_cast<std::size_t>(i)]->setChecked(model_.ClearTicked(i));
}

// Handles Enter in the one box found by its object name, so that name must stay the same as the
// one given to MakeBox. Other events, the focus among them, go to the base class, which selects
// the text.
bool ClearingPanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched->objectName() == QLatin1String("rowcreate")) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Return is the main key and Enter the one on the number pad.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            createButton_->setFocus(Qt::TabFocusReason);
            // The key ends here and does not reach the box. It only moves the focus: the grid is
            // not created until the button itself is pressed.
            return true;
        }
    }
    return GridBoxPanel::eventFilter(watched, event);
}

}  // namespace kaldrix::graph
