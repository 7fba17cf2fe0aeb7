// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculator/calculator_window.h"

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "calculator/calculator_keyboard.h"
#include "calculator/help_texts.h"
#include "calculator/process_panels.h"
#include "platform/display_text.h"
#include "platform/texts/window_names.h"
#include "platform/ui/accelerators.h"
#include "platform/ui/controls.h"
#include "platform/ui/select_all.h"

namespace kaldrix::calculator {

namespace {

// Both name tables follow the order of Field, because the code turns the index f straight into
// Field(f) and also uses it as the row in the form. ControlName adds the state number, so f = 0 of
// state 3 gives "db3" and "LabelDB3". Reordering one table alone would put names on the wrong
// boxes.
const char* const FieldNames[FieldCount] = {"db", "wb", "rh", "dew", "cfm"};
const char* const LabelNames[FieldCount] = {"LabelDB", "LabelWB", "LabelRH", "LabelDew",
                                            "LabelCFM"};

// The colour holds red in its lowest byte, then green, then blue, which is the reverse of the
// usual RRGGBB notation. 0x00C0FF gives red 255, green 192 and blue 0. Bits above the lowest 24
// are ignored.
QColor ColourOf(std::uint32_t value) {
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

// "Processes" or "Processes off", the R underlined (P is the frame's Psychro menu).
QString OptionsButtonCaption(const QString& caption) {
    return ui::WithAccelerator(caption, QLatin1Char('R'));
}

}  // namespace

// ---- HelpLabel ----

HelpLabel::HelpLabel(QString text, CalculatorModel& model, QWidget* parent)
    : QLabel(QStringLiteral(" ?"), parent), text_(std::move(text)), model_(model) {
    setCursor(Qt::WhatsThisCursor);
    setToolTip(tr("Help"));
    QFont f = font();
    f.setBold(true);
    setFont(f);
    setForegroundRole(QPalette::Link);
}

void HelpLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    // The text is put into the current units at the moment of the click, so a label built in I-P
    // shows SI help after a switch without being rebuilt.
    model_.Message(HelpTextIn(text_, model_.Units()));
}

// ---- CalculatorWindow ----

CalculatorWindow::CalculatorWindow(Program& program, CalculatorContext& calculators,
                                   QWidget* parent)
    : QWidget(parent), model_(program, calculators) {
    const QString platform = QGuiApplication::platformName();
    // Wayland is matched by prefix because its platform plugins carry longer names such as
    // "wayland-egl"; X11 has the single name "xcb".
    x11ScanCodes_ =
        platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"));
    setObjectName(QStringLiteral("frmpsychro"));
    setWindowTitle(QString::fromUtf8(platform::CalculatorName));

    scroll_ = ui::CanvasScrollArea::FillWindow(this);

    // Created without a parent: setWidget below hands the canvas to the scroll area, which owns it
    // from then on.
    canvas_ = new QWidget;
    canvas_->setObjectName(QStringLiteral("Picture1"));
    auto* canvasLayout = new QVBoxLayout(canvas_);
    canvasLayout->setContentsMargins(10, 10, 10, 10);
    canvasLayout->setSpacing(10);

    // States 1, 3, 5 on the left, 2, 4, 6 on the right; built in state order for the tab chain.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(10);
    for (int n = FirstState; n <= LastState; ++n) {
        // Integer division gives the row and the remainder the column: state 4 goes to row 1,
        // column 1, and state 5 to row 2, column 0.
        grid->addWidget(BuildStatePanel(n), (n - 1) / 2, (n - 1) % 2);
    }
    canvasLayout->addLayout(grid);
    canvasLayout->addWidget(BuildBottomButtons());
    canvasLayout->addStretch(1);
    scroll_->setWidget(canvas_);

    // The frames are children of the canvas but stay out of its layout, so they can lie over the
    // report columns where PositionFrames puts them. Both must exist before ProcessPanelsView
    // fills them.
    BuildFrame2();
    BuildFrame3();
    new ProcessPanelsView(*this);  // the process panels inside Frame2 and Frame3

    // The model is already built by now, so anything it signalled in its constructor was missed.
    // The connections are made first and the Show calls below then bring every control up to date
    // once.
    connect(&model_, &CalculatorModel::stateChanged, this, &CalculatorWindow::ShowState);
    connect(&model_, &CalculatorModel::panelChanged, this, &CalculatorWindow::ShowPanel);
    connect(&model_, &CalculatorModel::cfmCaptionChanged, this, &CalculatorWindow::ShowCfmCaption);
    connect(&model_, &CalculatorModel::focusRequested, this, &CalculatorWindow::FocusControl);
    connect(&model_.Processes(), &ProcessModel::busyChanged, this, &ui::ShowBusyPointer);
    connect(&model_.Processes(), &ProcessModel::processesButtonFocusRequested, this,
            [this] { optionsButton_->setFocus(Qt::OtherFocusReason); });

    for (int n = FirstState; n <= LastState; ++n) ShowState(n);
    ShowPanel();
    ShowCfmCaption();
    // Needs all panels and bottom buttons in place under this window, since setTabOrder links only
    // widgets that share a window.
    SetTabChain();
    InstallKeyPreview();
    gridButton_->setEnabled(model_.GridAttached());
    deltasButton_->setEnabled(model_.DeltasAttached());
    states_[FirstState].name->setFocus(Qt::OtherFocusReason);
    // Alt and a button's letter: the letter is the last key, so a digit after it is typed.
    new ui::ButtonAccelerators(*this, [this] { sequence_ = KeySequence(); });
}

CalculatorWindow::~CalculatorWindow() {
    // The controls go while the model and the bindings they call back into still exist.
    removeEventFilter(this);
    // Deleting the scroll area takes the canvas and all controls on it along. Left to the QWidget
    // destructor this would happen after the members are gone, and the destroyed handlers set in
    // BindBox would then remove their entries from a boxes_ that no longer exists.
    delete scroll_;
}

QString CalculatorWindow::ControlName(const QString& base, int index) {
    // A negative index means a control without a number: ("calc", 3) gives "calc3", while
    // ("outbox", -1) stays "outbox".
    return index < 0 ? base : base + QString::number(index);
}

QWidget* CalculatorWindow::Control(const QString& base, int index) const {
    // Searches the whole widget tree below the window by object name, so the names set while
    // building are what the model's focus requests depend on. Returns null when nothing has that
    // name.
    return findChild<QWidget*>(ControlName(base, index));
}

QWidget* CalculatorWindow::BuildStatePanel(int n) {
    // Fills the panel record of state n as it builds, and the later Show functions write through
    // these pointers. The frame is returned without a parent; adding it to the grid gives it one.
    StatePanel& p = states_[n];
    auto* panel = new QFrame;
    panel->setObjectName(ControlName(QStringLiteral("statepanel"), n));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setFrameShadow(QFrame::Raised);
    p.panel = panel;

    // Widths below are measured from the panel's font instead of being fixed in pixels, so the
    // boxes keep room for their texts at other font sizes.
    const QFontMetrics fm(panel->font());
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(8, 6, 8, 8);
    layout->setSpacing(6);

    auto* top = new QHBoxLayout;
    top->setSpacing(6);
    p.number = new QLabel(QString::number(n), panel);
    p.number->setObjectName(ControlName(QStringLiteral("statenumber"), n));
    QFont big = p.number->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.25);
    p.number->setFont(big);
    p.number->setMinimumWidth(fm.horizontalAdvance(QStringLiteral("00")));
    p.number->setAlignment(Qt::AlignCenter);
    p.name = new QLineEdit(panel);
    p.name->setObjectName(ControlName(QStringLiteral("psychname"), n));
    p.name->setPlaceholderText(tr("State name"));
    // Each state is a part of the window for the accelerators: Alt+C is the Calc of the state
    // that has the focus.
    ui::MarkAcceleratorPart(*panel);
    p.calc =
        ui::CommandButton(QStringLiteral("&Calc"), ControlName(QStringLiteral("calc"), n), panel);
    p.clear = ui::CommandButton(QStringLiteral("C&lear"), ControlName(QStringLiteral("clearme"), n),
                                panel);
    p.clip =
        ui::CommandButton(QStringLiteral("Cl&ip"), ControlName(QStringLiteral("clip"), n), panel);
    top->addWidget(p.number);
    top->addWidget(p.name, 1);
    top->addWidget(p.calc);
    top->addWidget(p.clear);
    top->addWidget(p.clip);
    layout->addLayout(top);

    auto* body = new QHBoxLayout;
    body->setSpacing(10);
    auto* form = new QGridLayout;
    form->setHorizontalSpacing(6);
    form->setVerticalSpacing(4);
    // The same order as FieldNames and LabelNames, since one index f runs through all three in the
    // loop below.
    const QString captions[FieldCount] = {model_.Caption(Field::Db), model_.Caption(Field::Wb),
                                          model_.Caption(Field::Rh), model_.Caption(Field::Dew),
                                          model_.CfmCaption()};
    const int fieldWidth = fm.horizontalAdvance(QStringLiteral("-00000.00")) + 12;
    for (int f = 0; f < FieldCount; ++f) {
        p.labels[f] = new QLabel(captions[f], panel);
        p.labels[f]->setObjectName(ControlName(QLatin1String(LabelNames[f]), n));
        p.labels[f]->setMinimumWidth(fm.horizontalAdvance(QStringLiteral("SCFM  ")));
        p.fields[f] = new QLineEdit(panel);
        p.fields[f]->setObjectName(ControlName(QLatin1String(FieldNames[f]), n));
        p.fields[f]->setFixedWidth(fieldWidth);
        p.fields[f]->setAlignment(Qt::AlignRight);
        p.labels[f]->setBuddy(p.fields[f]);
        form->addWidget(p.labels[f], f, 0);
        form->addWidget(p.fields[f], f, 1);
    }
    // The empty row below the last field takes all spare height, which keeps the five fields close
    // together at the top beside a tall report.
    form->setRowStretch(FieldCount, 1);
    body->addLayout(form);

    p.report = new QPlainTextEdit(panel);
    p.report->setObjectName(ControlName(QStringLiteral("psychresult"), n));
    p.report->setReadOnly(true);
    p.report->setLineWrapMode(QPlainTextEdit::NoWrap);
    p.report->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    p.report->setTabStopDistance(fm.horizontalAdvance(QLatin1Char(' ')) * 4);
    p.report->setMinimumWidth(
        fm.horizontalAdvance(QStringLiteral("Specific Humidity = 0.0000000 "
                                            "LbH2O/Lb moist a")));
    // A click can still focus the report for selecting and copying text, but Tab passes it by,
    // which is why SetTabChain leaves it out.
    p.report->setFocusPolicy(Qt::ClickFocus);
    body->addWidget(p.report, 1);
    layout->addLayout(body, 1);
    // The pressure the state was solved at; its line stays when it is empty, so that the panels
    // keep their size.
    p.pressure = new QLabel(panel);
    p.pressure->setObjectName(ControlName(QStringLiteral("pressure"), n));
    p.pressure->setMinimumHeight(fm.height());
    p.pressure->setWordWrap(true);
    layout->addWidget(p.pressure);

    // textEdited fires only for the user's own typing, not for setText, so a text the model writes
    // back through ShowState does not return here as input. TypingIn marks this box as the one
    // being typed in while the model runs, and ShowBoxText then leaves its caret alone.
    connect(p.name, &QLineEdit::textEdited, this, [this, n](const QString& t) {
        const TypingIn typing(typing_, states_[n].name);
        model_.SetName(n, t);
    });
    for (int f = 0; f < FieldCount; ++f) {
        // The lambda captures n and f by value and looks the box up again, because the reference p
        // ends with this function. TypeFieldText is used rather than SetFieldText because the user
        // types in the units shown, which may be SI.
        connect(p.fields[f], &QLineEdit::textEdited, this, [this, n, f](const QString& t) {
            const TypingIn typing(typing_, states_[n].fields[f]);
            model_.TypeFieldText(n, Field(f), t);
        });
    }
    // The buttons only call the model. Its result comes back through stateChanged and ShowState,
    // so nothing is written to the controls here.
    connect(p.calc, &QPushButton::clicked, this, [this, n] { model_.CalculateState(n); });
    connect(p.clear, &QPushButton::clicked, this, [this, n] { model_.ClearState(n); });
    connect(p.clip, &QPushButton::clicked, this, [this, n] { model_.ClipState(n); });
    return panel;
}

QWidget* CalculatorWindow::BuildBottomButtons() {
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("bottombuttons"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    // The grid and graph window's name, its '&' shown.
    gridButton_ = ui::CommandButton(
        ui::WithAccelerator(QString::fromUtf8(platform::GridGraphName), QLatin1Char('G')),
        QStringLiteral("GGMode"), row);
    optionsButton_ = ui::CommandButton(OptionsButtonCaption(model_.OptionsCaption()),
                                       QStringLiteral("Options"), row);
    deltasButton_ =
        ui::CommandButton(QStringLiteral("&Deltas"), QStringLiteral("ProcessDelta"), row);
    // The clip buttons' captions hold only the letters of "Clip" and "All" (a digit with Alt
    // clears a state): they take C, L, I and A, which the states' buttons share with them.
    clipButtons_[0] =
        ui::CommandButton(QStringLiteral("&Clip 1 + 2"), QStringLiteral("ClipMulti12"), row);
    clipButtons_[1] =
        ui::CommandButton(QStringLiteral("C&lip 3 + 4"), QStringLiteral("ClipMulti34"), row);
    clipButtons_[2] =
        ui::CommandButton(QStringLiteral("Cl&ip 5 + 6"), QStringLiteral("ClipMulti56"), row);
    clipButtons_[3] =
        ui::CommandButton(QStringLiteral("Clip &All"), QStringLiteral("ClipMultiall"), row);
    // Room around every caption (the style's own padding lets a long one touch the border);
    // the processes toggle is as wide as the widest caption it takes.
    for (QPushButton* b : {gridButton_, deltasButton_, clipButtons_[0], clipButtons_[1],
                           clipButtons_[2], clipButtons_[3]}) {
        b->setMinimumWidth(b->fontMetrics().horizontalAdvance(b->text()) + 24);
    }
    // Measured on the longer of the two captions, so that switching between "Processes" and
    // "Processes off" does not shift the buttons beside it.
    optionsButton_->setMinimumWidth(
        optionsButton_->fontMetrics().horizontalAdvance(QStringLiteral("Processes off")) + 24);
    layout->addWidget(gridButton_);
    layout->addWidget(optionsButton_);
    layout->addWidget(deltasButton_);
    layout->addStretch(1);
    for (QPushButton* b : clipButtons_) layout->addWidget(b);

    connect(gridButton_, &QPushButton::clicked, this, [this] { model_.GridButton(); });
    connect(optionsButton_, &QPushButton::clicked, this, [this] { model_.ToggleProcesses(); });
    connect(deltasButton_, &QPushButton::clicked, this, [this] { model_.DeltasButton(); });
    // The argument is the first state of the pair, so the three buttons pass 1, 3 and 5.
    connect(clipButtons_[0], &QPushButton::clicked, this, [this] { model_.ClipPair(1); });
    connect(clipButtons_[1], &QPushButton::clicked, this, [this] { model_.ClipPair(3); });
    connect(clipButtons_[2], &QPushButton::clicked, this, [this] { model_.ClipPair(5); });
    connect(clipButtons_[3], &QPushButton::clicked, this, [this] { model_.ClipAll(); });
    return row;
}

namespace {

// A process frame: an opaque group box whose content scrolls when it is taller than the report
// column it covers.
QVBoxLayout* MakeFrameContent(QGroupBox* frame, QVBoxLayout* frameLayout) {
    auto* area = new QScrollArea(frame);
    area->setFrameShape(QFrame::NoFrame);
    // The content takes the width and height of the visible area and scrolls only once its own
    // minimum size no longer fits. FitReportColumns uses that minimum to keep the width
    // sufficient.
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    area->setWidget(content);
    frameLayout->addWidget(area, 1);
    // The returned layout belongs to the scrolled content, not to the frame. Panels added to it
    // scroll; what a caller adds to frameLayout itself, such as the state numbers in Frame3, stays
    // fixed above.
    return layout;
}

}  // namespace

void CalculatorWindow::BuildFrame2() {
    frame2_ = new QGroupBox(canvas_);
    frame2_->setObjectName(QStringLiteral("Frame2"));
    // Without a filled background the reports underneath would show through the group box.
    frame2_->setAutoFillBackground(true);
    auto* frameLayout = new QVBoxLayout(frame2_);
    frameLayout->setContentsMargins(8, 8, 8, 8);
    frame2Content_ = MakeFrameContent(frame2_, frameLayout);

    // The check-box panel.
    auto* panel = new QGroupBox(tr("States"));
    panel->setObjectName(QStringLiteral("checkboxpanel"));
    auto* layout = new QVBoxLayout(panel);
    layout->setSpacing(6);
    // "All" above the six state boxes, which sit in two rows of three.
    auto* boxes = new QGridLayout;
    boxes->setHorizontalSpacing(12);
    boxes->setVerticalSpacing(4);
    for (int i = 0; i <= LastState; ++i) {
        checks_[i] = new QCheckBox(i == 0 ? QStringLiteral("All") : QString::number(i), panel);
        checks_[i]->setObjectName(ControlName(QStringLiteral("statecheck"), i));
        if (i == 0) {
            boxes->addWidget(checks_[i], 0, 0);
        } else {
            // Row 0 belongs to "All", so the states start in row 1, three to a row: box 3 goes to
            // row 1, column 2, and box 5 to row 2, column 1.
            boxes->addWidget(checks_[i], 1 + (i - 1) / 3, (i - 1) % 3);
        }
        // Unlike textEdited, toggled also fires when the program changes the box, so ShowPanel has
        // to block the signals while it sets the ticks.
        connect(checks_[i], &QCheckBox::toggled, this,
                [this, i](bool on) { model_.SetTicked(i, on); });
    }
    boxes->addWidget(new HelpLabel(help::CheckBoxPanel, model_, panel), 0, 4, Qt::AlignRight);
    // The empty column 3 takes the spare width and so pushes the help label in column 4 to the
    // right edge.
    boxes->setColumnStretch(3, 1);
    layout->addLayout(boxes);

    auto* commands = new QHBoxLayout;
    commands->setSpacing(6);
    // This panel reuses the letters of the states' Calc, Clear and Clip buttons, so it has to be
    // an accelerator part of its own to tell them apart.
    ui::MarkAcceleratorPart(*panel);
    auto* clear = ui::CommandButton(QStringLiteral("C&lear"), QStringLiteral("Command1"), panel);
    auto* calc = ui::CommandButton(QStringLiteral("&Calc"), QStringLiteral("Command2"), panel);
    auto* clip = ui::CommandButton(QStringLiteral("Cl&ip"), QStringLiteral("Command3"), panel);
    commands->addWidget(clear);
    commands->addWidget(calc);
    commands->addWidget(clip);
    commands->addStretch(1);
    layout->addLayout(commands);

    auto* transfer = new QHBoxLayout;
    transfer->setSpacing(6);
    auto* copy = ui::CommandButton(QStringLiteral("<  Cop&y"), QStringLiteral("copystate"), panel);
    auto* move = ui::CommandButton(QStringLiteral("<  Mo&ve"), QStringLiteral("movestate"), panel);
    auto* to = new QLabel(QStringLiteral("To >"), panel);
    auto* outbox = new QLineEdit(panel);
    outbox->setObjectName(QStringLiteral("outbox"));
    outbox->setFixedWidth(outbox->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
    outbox->setAlignment(Qt::AlignCenter);
    to->setBuddy(outbox);
    transfer->addWidget(copy);
    transfer->addWidget(move);
    transfer->addWidget(to);
    transfer->addWidget(outbox);
    transfer->addStretch(1);
    layout->addLayout(transfer);
    BindBox(outbox, PanelBox::Outbox);

    connect(clear, &QPushButton::clicked, this, [this] { model_.ClearTicked(); });
    connect(calc, &QPushButton::clicked, this, [this] { model_.CalcTicked(); });
    connect(clip, &QPushButton::clicked, this, [this] { model_.ClipTicked(); });
    connect(copy, &QPushButton::clicked, this, [this] { model_.CopyState(); });
    connect(move, &QPushButton::clicked, this, [this] { model_.MoveState(); });

    frame2Content_->addWidget(panel);
    frame2Content_->addStretch(1);
    // Starts hidden, as the model starts with the processes off. ShowPanel shows both frames
    // together when the model says so.
    frame2_->hide();
}

void CalculatorWindow::BuildFrame3() {
    frame3_ = new QGroupBox(QStringLiteral("For this process, use :"), canvas_);
    frame3_->setObjectName(QStringLiteral("Frame3"));
    frame3_->setAutoFillBackground(true);
    auto* frameLayout = new QVBoxLayout(frame3_);
    frameLayout->setContentsMargins(8, 8, 8, 8);

    auto* numbers = new QHBoxLayout;
    numbers->setSpacing(6);
    auto* stateLabel = new QLabel(QStringLiteral("State #"), frame3_);
    auto* sourceLabel = new QLabel(QStringLiteral("Source"), frame3_);
    auto* resultLabel = new QLabel(QStringLiteral("Result"), frame3_);
    auto* source = new QLineEdit(frame3_);
    auto* result = new QLineEdit(frame3_);
    source->setObjectName(QStringLiteral("SourceState"));
    result->setObjectName(QStringLiteral("ResultState"));
    for (QLineEdit* e : {source, result}) {
        e->setFixedWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
        e->setAlignment(Qt::AlignCenter);
    }
    sourceLabel->setBuddy(source);
    resultLabel->setBuddy(result);
    numbers->addWidget(stateLabel);
    numbers->addSpacing(6);
    numbers->addWidget(sourceLabel);
    numbers->addWidget(source);
    numbers->addSpacing(6);
    numbers->addWidget(resultLabel);
    numbers->addWidget(result);
    numbers->addWidget(new HelpLabel(help::StateNumbers, model_, frame3_));
    numbers->addStretch(1);
    frameLayout->addLayout(numbers);
    // Binding makes the two boxes mirrors of the model: typing goes to it, and a process that
    // changes the numbers shows up here through panelChanged.
    BindBox(source, PanelBox::SourceState);
    BindBox(result, PanelBox::ResultState);

    frame3Content_ = MakeFrameContent(frame3_, frameLayout);

    auto* local = new QGroupBox(tr("Local CFM"));
    // ShowCfmCaption finds this panel and its text by these object names to change the wording
    // with the units. If a name differed there, the lookup would give null and the old wording
    // would silently stay.
    local->setObjectName(QStringLiteral("localcfmpanel"));
    auto* localLayout = new QGridLayout(local);
    auto* text =
        new QLabel(QStringLiteral("Calculate the output local CFM of the implied process."), local);
    text->setObjectName(QStringLiteral("localcfmtext"));
    text->setWordWrap(true);
    ui::MarkAcceleratorPart(*local);
    auto* localcalc =
        ui::CommandButton(QStringLiteral("&Calculate"), QStringLiteral("localcalc"), local);
    localLayout->addWidget(text, 0, 0, 1, 3);
    localLayout->addWidget(localcalc, 1, 0);
    localLayout->addWidget(new HelpLabel(help::LocalCfm, model_, local), 1, 1);
    localLayout->setColumnStretch(2, 1);
    connect(localcalc, &QPushButton::clicked, this, [this] { model_.LocalCfmProcess(); });

    frame3Content_->addWidget(local);
    frame3Content_->addStretch(1);
    frame3_->hide();
}

void CalculatorWindow::BindBox(QLineEdit* edit, PanelBox box) {
    // The map is keyed by the edit, so several edits can show the same model box; ShowPanel
    // refreshes each one from it.
    boxes_.insert(edit, box);
    ShowBoxText(edit, model_.BoxText(box));
    connect(edit, &QLineEdit::textEdited, this, [this, box, edit](const QString& t) {
        const TypingIn typing(typing_, edit);
        model_.SetBoxText(box, t);
    });
    // The pointer serves only as a key here, because the line edit part of the object is already
    // destroyed when this signal comes. Removing the entry keeps ShowPanel from writing to a
    // deleted control.
    connect(edit, &QObject::destroyed, this, [this, edit] { boxes_.remove(edit); });
}

void CalculatorWindow::SetTabChain() {
    QWidget* previous = nullptr;
    // Each call links one control behind the one before it, so the order of the calls is the tab
    // order: per state the name, the five fields, Calc, Clear and Clip, then the bottom row. The
    // first control has no predecessor and is only remembered.
    const auto chain = [&previous](QWidget* w) {
        if (previous) QWidget::setTabOrder(previous, w);
        previous = w;
    };
    for (int n = FirstState; n <= LastState; ++n) {
        const StatePanel& p = states_[n];
        chain(p.name);
        for (QLineEdit* f : p.fields) chain(f);
        chain(p.calc);
        chain(p.clear);
        chain(p.clip);
    }
    chain(gridButton_);
    chain(optionsButton_);
    chain(deltasButton_);
    for (QPushButton* b : clipButtons_) chain(b);
}

// The report boxes are at least as wide as the process panels that lie over them, so the panels
// never scroll sideways (they may scroll down).
void CalculatorWindow::FitReportColumns() {
    int needed = 0;
    // Both columns get the width of the wider frame, so left and right reports keep the same
    // minimum.
    for (QGroupBox* frame : {frame2_, frame3_}) {
        auto* area = frame->findChild<QScrollArea*>();
        if (!area || !area->widget()) continue;
        const QMargins m = frame->layout()->contentsMargins();
        constexpr int border = 8;  // the group box's own frame, both sides
        // The vertical scroll bar is counted even while it is hidden, so its appearance does not
        // squeeze the content. With a content minimum of 300, margins of 8 and 8, a bar of 16 and
        // the border of 8, the report needs 340.
        const int width = area->widget()->minimumSizeHint().width() + m.left() + m.right() +
                          area->verticalScrollBar()->sizeHint().width() + border;
        needed = std::max(needed, width);
    }
    for (int n = FirstState; n <= LastState; ++n) {
        QPlainTextEdit* report = states_[n].report;
        // The minimum is only ever raised, so a repeated call cannot make a report narrower than
        // its text width set in BuildStatePanel.
        report->setMinimumWidth(std::max(report->minimumWidth(), needed));
        // Before the window is first shown a child's new minimum does not reach the layouts
        // above it, and the window would open from their stale, narrower sizes.
        QLayout* layout = states_[n].panel->layout();
        layout->invalidate();
        layout->activate();
        states_[n].panel->updateGeometry();
    }
    // The canvas comes last, because its layout adds up the panel sizes that the loop has just
    // renewed.
    canvas_->layout()->invalidate();
    canvas_->layout()->activate();
}

QSize CalculatorWindow::sizeHint() const {
    const QSize content = canvas_->sizeHint();
    // Room for both scroll bars is added, so at this size the whole canvas fits even where the
    // bars take up space.
    return content + QSize(scroll_->verticalScrollBar()->sizeHint().width(),
                           scroll_->horizontalScrollBar()->sizeHint().height());
}

// ---- Showing the model ----

void CalculatorWindow::ShowBoxText(QLineEdit* edit, const QString& text) {
    // An unchanged text is left alone because setText would move the caret and drop the selection
    // and the undo history.
    if (edit->text() == text) return;
    edit->setText(text);
    // Text the program wrote is shown from its start, as a freshly filled box shows it (a long
    // state name would otherwise show only its end). The box the user is typing in keeps its
    // caret where setText leaves it.
    if (edit != typing_) edit->setCursorPosition(0);
}

void CalculatorWindow::ShowState(int n) {
    // Only the visible states have a panel; a signal for the scratch state 7 ends here.
    if (n < FirstState || n > LastState) return;
    const StatePanel& p = states_[n];
    const StateRecord& s = model_.State(n);
    ShowBoxText(p.name, s.name);
    for (int f = 0; f < FieldCount; ++f) {
        ShowBoxText(p.fields[f], model_.ShownFieldText(n, Field(f)));
        QPalette pal = p.fields[f]->palette();
        pal.setColor(QPalette::Base, ColourOf(s.colours[f]));
        // The field colours come from the model and do not follow the desktop theme, so the text
        // colour is fixed too. A dark theme's light text would be unreadable on a white field.
        pal.setColor(QPalette::Text, Qt::black);
        p.fields[f]->setPalette(pal);
    }
    const QString report = platform::DisplayText(model_.Report(n));
    // Setting the text again would throw away the user's selection and scroll position, so an
    // unchanged report is not touched.
    if (p.report->toPlainText() != report) p.report->setPlainText(report);
    p.pressure->setText(model_.PressureCaption(n));
}

void CalculatorWindow::ShowPanel() {
    for (auto it = boxes_.cbegin(); it != boxes_.cend(); ++it) {
        ShowBoxText(it.key(), model_.BoxText(it.value()));
    }
    for (int i = 0; i <= LastState; ++i) {
        // setChecked would otherwise emit toggled and call SetTicked, turning a mere display
        // refresh into a command to the model.
        const QSignalBlocker block(checks_[i]);
        checks_[i]->setChecked(model_.Ticked(i));
    }
    optionsButton_->setText(OptionsButtonCaption(model_.OptionsCaption()));
    const bool shown = model_.ProcessesShown();
    // isVisibleTo tells whether the frame would show if the canvas did, so the comparison also
    // holds while the window itself is hidden. Frames already in the right state are not placed or
    // raised again.
    if (frame2_->isVisibleTo(canvas_) != shown) {
        // Pending layout changes are applied first, because PositionFrames reads the reports'
        // actual geometry and would otherwise place the frames by old positions.
        if (QLayout* l = canvas_->layout()) l->activate();
        PositionFrames();
        frame2_->setVisible(shown);
        frame3_->setVisible(shown);
        // Raised above the state panels, which are their siblings on the canvas and would
        // otherwise be able to cover them.
        frame2_->raise();
        frame3_->raise();
    }
}

void CalculatorWindow::ShowCfmCaption() {
    // The captions of every field: the flow's follows the CFM mode, all follow the units.
    for (int n = FirstState; n <= LastState; ++n) {
        for (int f = 0; f < FieldCount; ++f) {
            states_[n].labels[f]->setText(model_.Caption(Field(f)));
        }
    }
    // The local flow panel names the flow in the program's units.
    const bool si = model_.Units() == engine::UnitSystem::Si;
    if (auto* local = findChild<QGroupBox*>(QStringLiteral("localcfmpanel")))
        local->setTitle(si ? QStringLiteral("Local m3/h") : QStringLiteral("Local CFM"));
    if (auto* text = findChild<QLabel*>(QStringLiteral("localcfmtext"))) {
        text->setText(
            si ? QStringLiteral("Calculate the output local m3/h of the implied process.")
               : QStringLiteral("Calculate the output local CFM of the implied process."));
    }
}

void CalculatorWindow::PositionFrames() {
    // There is nothing to place until both frames are built.
    if (!frame2_ || !frame3_) return;
    const auto area = [this](int first, int last) {
        QPlainTextEdit* a = states_[first].report;
        QPlainTextEdit* b = states_[last].report;
        // Positions are mapped to the canvas because the frames are its children, while the
        // reports sit deeper, inside their state panels.
        const QPoint topLeft = a->mapTo(canvas_, QPoint(0, 0));
        const QPoint bottomRight = b->mapTo(canvas_, QPoint(b->width(), b->height()));
        // QRect takes its bottom right corner as the last pixel inside. A report at x = 200 with
        // width 300 ends at 500; less 1 that is 499, and the rectangle is again 300 wide.
        return QRect(topLeft, bottomRight - QPoint(1, 1));
    };
    // From the first to the last report of a column: Frame2 covers those of states 1, 3 and 5,
    // Frame3 those of 2, 4 and 6.
    frame2_->setGeometry(area(1, 5));
    frame3_->setGeometry(area(2, 6));
}

void CalculatorWindow::ScrollIntoView(QWidget* w) {
    // The keys move the focus to controls that may lie scrolled away: in a process frame or on
    // the canvas of a small window. The innermost area first, so the outer one sees the result.
    if (!w || w == this || !isAncestorOf(w)) return;
    for (QWidget* p = w->parentWidget(); p && p != this; p = p->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(p);
        // The area's own scroll bars are not on what it scrolls.
        if (!area || !area->widget() || !area->widget()->isAncestorOf(w)) continue;
        // The whole control, not only a field's caret (which is all ensureWidgetVisible shows).
        const QRect r(w->mapTo(area->widget(), QPoint()), w->size());
        // The margins are half the control plus 10 pixels around its centre. A control 80 wide and
        // 24 high centred at (140, 112) asks for x 90 to 190 and y 90 to 134, so it appears with a
        // small gap on each side.
        area->ensureVisible(r.center().x(), r.center().y(), r.width() / 2 + 10,
                            r.height() / 2 + 10);
    }
}

void CalculatorWindow::FocusControl(const QString& base, int index) {
    // A name that finds no control and a disabled control are both passed over, and the focus
    // stays where it was.
    if (QWidget* w = Control(base, index); w && w->isEnabled()) w->setFocus(Qt::OtherFocusReason);
}

// ---- Window events ----

void CalculatorWindow::closeEvent(QCloseEvent* event) {
    // The model is told before the close is accepted, and the close is not refused for any reason.
    model_.CloseWindow();
    event->accept();
}

void CalculatorWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Inside an MDI area the maximized state belongs to the enclosing sub-window and not to this
    // widget, so both are asked. The parent is no sub-window when the window stands alone, hence
    // the null test.
    const auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (isMaximized() || (sub && sub->isMaximized())) scroll_->ShowOrigin();
}

}  // namespace kaldrix::calculator
