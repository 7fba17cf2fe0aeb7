// SPDX-License-Identifier: GPL-3.0-or-later
// The steps of the worked examples as the runner carries them out on the program's windows.
#include "examples/example_runner.h"

#include <QAbstractSlider>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <QWidget>

#include <array>
#include <utility>

#include "calculator/calculator_child.h"
#include "editor/notepad_commands.h"
#include "frame/frame_model.h"
#include "frame/window_registry.h"
#include "graph/grid_child.h"
#include "graph/preferences_child.h"
#include "platform/texts/window_names.h"
#include "platform/ui/controls.h"

namespace kaldrix::examples {

namespace {

// The input fields of a calculator state by their control names.
std::optional<calculator::Field> StateField(const QString& name) {
    using calculator::Field;
    // The comparison is case-sensitive. The name field is in the table too, but the caller has to
    // write it with SetName instead of SetFieldText.
    static const std::array<std::pair<const char*, Field>, 6> fields{{
        {"db", Field::Db},
        {"wb", Field::Wb},
        {"rh", Field::Rh},
        {"dew", Field::Dew},
        {"cfm", Field::Cfm},
        {"psychname", Field::Name},
    }};
    for (const auto& [control, field] : fields) {
        if (name == QLatin1String(control)) return field;
    }
    // No match is not an error yet: the caller goes on to try the other kinds of box.
    return std::nullopt;
}

// The process panels' boxes by their control names.
QString calculator::ProcessPanels::*PanelText(const QString& name) {
    using P = calculator::ProcessPanels;
    // Pointers to members let one branch of the Set step write whichever box was named. The array
    // size must equal the number of entries, because a larger one would add entries with a null
    // name.
    static const std::array<std::pair<const char*, QString P::*>, 20> boxes{{
        {"sensiblebtu", &P::roomSensible},
        {"latentbtu", &P::roomLatent},
        {"lowlimitdb", &P::lowestDryBulb},
        {"HWamount", &P::addAmount},
        {"AddWaterTemp", &P::waterTemperature},
        {"TargetData", &P::targetValue},
        {"Roomdb", &P::roomDryBulb},
        {"roomwb", &P::roomWetBulb},
        {"roomrh", &P::roomRelHumidity},
        {"roomdew", &P::roomDewPoint},
        {"oadb", &P::outdoorDryBulb},
        {"oawb", &P::outdoorWetBulb},
        {"oarh", &P::outdoorRelHumidity},
        {"oadew", &P::outdoorDewPoint},
        {"oacfm", &P::outdoorCfm},
        {"syssense", &P::systemSensible},
        {"syslatent", &P::systemLatent},
        {"airdelta", &P::supplyAirDelta},
        {"roomshr", &P::roomShr},
        {"results", &P::systemResults},
    }};
    for (const auto& [control, member] : boxes) {
        if (name == QLatin1String(control)) return member;
    }
    return nullptr;
}

std::optional<graph::GridBox> GridBoxNamed(const QString& name) {
    using graph::GridBox;
    // The names follow the controls' own uneven spelling, "Range1to" beside "range2to", and must
    // be kept exactly, since the comparison is case-sensitive.
    static const std::array<std::pair<const char*, GridBox>, 11> boxes{{
        {"Range1From", GridBox::Range1From},
        {"Range1to", GridBox::Range1To},
        {"Range1step", GridBox::Range1Step},
        {"Range2from", GridBox::Range2From},
        {"range2to", GridBox::Range2To},
        {"range2step", GridBox::Range2Step},
        {"RangeCFMFrom", GridBox::CfmFrom},
        {"RangeCFMTo", GridBox::CfmTo},
        {"RangeCFMStep", GridBox::CfmStep},
        {"rowclear", GridBox::ClearRows},
        {"rowcreate", GridBox::RowCreate},
    }};
    for (const auto& [control, box] : boxes) {
        if (name == QLatin1String(control)) return box;
    }
    return std::nullopt;
}

}  // namespace

// ---- The steps ----

void ExampleRunner::Execute(ExampleRun& run, const Guard&) {
    // Stop only sets a flag on the run. The step itself returns normally.
    if (!frameModel_.CheckFreeResources()) run.Stop();
}

void ExampleRunner::Execute(ExampleRun& run, const Running& step) {
    running_ = step.value != 0;
    // Lowering the mark does not clear setRunning_. It records that this run raised the mark at
    // some time, so that the end of the run knows whether it has one to take back.
    if (running_) run.setRunning_ = true;
}

void ExampleRunner::Execute(ExampleRun& run, const SetShared& step) {
    const double v = step.value;
    // Flags come as numbers, and every value but 0 switches them on. The mode, the state number
    // and the pressure use v itself.
    const bool on = v != 0;
    switch (step.what) {
        case Shared::LocalCfmMode:
            program_.settings.SetLocalCfmMode(static_cast<int>(v));
            break;
        case Shared::ChartProcessLines:
            program_.settings.Change(
                [on](platform::SettingValues& s) { s.Chart.ChartProcessLines = on; });
            break;
        case Shared::ChartTicks:
            program_.settings.Change([on](platform::SettingValues& s) { s.Chart.ChartTicks = on; });
            break;
        case Shared::ChartShowText:
            program_.settings.Change(
                [on](platform::SettingValues& s) { s.Chart.ChartShowText = on; });
            break;
        case Shared::ChartDefaultsSet:
            program_.settings.Change([on](platform::SettingValues& s) { s.ChartDefaultsSet = on; });
            break;
        case Shared::ChartLargeMode:
            program_.settings.Change(
                [on](platform::SettingValues& s) { s.Chart.ChartLargeMode = on; });
            break;
        case Shared::LastUsedState:
            // This value belongs to the calculator window and not to the settings. With no
            // calculator open the step does nothing and the example goes on.
            if (calculator::CalculatorChild* calc = run.Calculator())
                calc->Model().SetLastUsedState(static_cast<int>(v));
            break;
        case Shared::BarometricPressure:
            program_.settings.SetBarometricPressure(v);
            break;
    }
}

void ExampleRunner::Execute(ExampleRun&, const SetDeltaMode& step) {
    program_.settings.Change([&step](platform::SettingValues& s) { s.DeltaMode = step.order; });
}

// The mark and the settings come first and the window last, so the window is created with them
// already in force. A failure to create it ends the example before any state is touched.
void ExampleRunner::Execute(ExampleRun& run, const PrepareCalculator& step) {
    Execute(run, Running{1});
    frame::PrepareCalculatorSettings(program_);
    // After PrepareCalculatorSettings, so that the 0 is what remains whatever that call did.
    if (!step.keepCfmMode) program_.settings.SetLocalCfmMode(0);
    frame::FrameModel& model = frameModel_;
    // With the counter at 2, number 0 gives window 3 and leaves the counter at 3. With number 1
    // the window is 1 and the counter goes to 1, whatever it was before.
    const int number =
        step.number > 0 ? step.number : model.WindowCount(frame::CalculatorWindows) + 1;
    model.SetWindowCount(frame::CalculatorWindows, static_cast<std::uint16_t>(number));
    const QString caption = frame::FrameModel::NumberedCaption(step.prefix, number);
    calculator::CalculatorChild* calc = windows_.Create(frame::CalculatorWindows, number, caption);
    if (!calc) {
        run.Stop();
        return;
    }
    // The entry goes to the back, which makes this window the latest calculator, the one later
    // steps mean by default. The widget is kept as a QPointer, which turns null when the window is
    // destroyed and so tells whether the plain child pointer beside it may still be used.
    run.calculators_.push_back({&calc->Widget(), calc});
    // This list holds windows of all kinds in the order of opening, which the FirstWindow command
    // relies on.
    run.windows_.emplace_back(&calc->Widget());
    // Clear states: each state's mark, its input fields (white) and its report; the names stay.
    calculator::CalculatorModel& m = calc->Model();
    for (int n = calculator::FirstState; n <= calculator::LastState; ++n) {
        m.ClearCalculatedMark(n);
        for (int f = 0; f < calculator::FieldCount; ++f) {
            const auto field = static_cast<calculator::Field>(f);
            m.SetFieldText(n, field, QString());
            m.SetFieldColour(n, field, calculator::ColourWhite);
        }
        m.SetReport(n, QString());
    }
    // The clearing counted through the states: none is the current one afterwards.
    m.SetLastUsedState(calculator::LastState + 1);
}

// Unlike a calculator, a graph window cannot be given a fixed number: it takes the counter plus
// one, so with two counted already it becomes 3.
void ExampleRunner::Execute(ExampleRun& run, const NewGraph& step) {
    frame::FrameModel& model = frameModel_;
    const int number = model.WindowCount(frame::GraphWindows) + 1;
    model.SetWindowCount(frame::GraphWindows, static_cast<std::uint16_t>(number));
    const QString caption = frame::FrameModel::NumberedCaption(step.prefix, number);
    graph::GridChild* graph = windows_.Create(frame::GraphWindows, number, caption);
    if (!graph) {
        run.Stop();
        return;
    }
    run.graphs_.push_back({&graph->Widget(), graph});
    run.windows_.emplace_back(&graph->Widget());
}

// The window belongs to the runner and not to the run, so a later example finds it again while it
// is still open.
void ExampleRunner::Execute(ExampleRun& run, const UseSharedGraph&) {
    // A hidden window counts as closed, and a new one takes its place. The widget and the child
    // pointer are replaced together, so they refer to the same window.
    if (!sharedGraph_ || sharedGraph_->isHidden()) {
        // The window's own design caption, no number: it is not one of the counted windows.
        graph::GridChild* graph =
            windows_.Create(frame::GraphWindows, 0, QString::fromUtf8(platform::GridGraphName));
        if (!graph) {
            run.Stop();
            return;
        }
        sharedGraph_ = &graph->Widget();
        sharedGraphChild_ = graph;
    }
    // Added on reuse as well as on creation, because the steps find their graph through the run's
    // own list. This must come before the ShowWindow below, which looks up its target there.
    run.graphs_.push_back({sharedGraph_, sharedGraphChild_});
    run.windows_.emplace_back(sharedGraph_);
    Execute(run, ShowWindow{Target::Graph});
    // repaint() draws at once, where update() would wait for the event loop.
    sharedGraph_->repaint();
}

void ExampleRunner::Execute(ExampleRun& run, const ShowWindow& step) {
    QWidget* window = TargetWidget(run, step.target);
    // TargetWidget has already stopped the example when it returns nullptr, so a plain return is
    // enough here and in the steps below.
    if (!window) return;
    // A child window sits inside a QMdiSubWindow, and it is that frame which is shown and made
    // active. A window without one is a top-level window and is shown and raised itself.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget())) {
        sub->show();
        frame_.ChildArea()->setActiveSubWindow(sub);
    } else {
        window->show();
        window->raise();
    }
    SettleLayouts();
}

// Writing the boxes does not open the panel by itself, so the scripts add this step after their
// Set steps.
void ExampleRunner::Execute(ExampleRun& run, const SystemLoadPanel&) {
    if (auto* calc = run.Calculator()) {
        calc->Model().ShowProcesses();
    } else {
        run.Stop();
    }
}

void ExampleRunner::Execute(ExampleRun& run, const Set& step) {
    // Must come first: the branches below use the calculator or graph without testing it for null.
    if (!TargetWidget(run, step.target)) return;
    // Stays false unless some branch recognises the control, so a misspelt name in a script ends
    // the example instead of being passed over.
    bool known = false;
    switch (step.target) {
        case Target::Calculator:
        case Target::FirstCalculator: {
            calculator::CalculatorModel& m = run.Calculator(step.target)->Model();
            // A state field needs its state number. "db" without an index fails this test, matches
            // none of the names below and so ends the example.
            if (auto field = StateField(step.control); field && step.index >= 0) {
                if (*field == calculator::Field::Name)
                    m.SetName(step.index, step.value);
                else
                    m.SetFieldText(step.index, *field, step.value);
                known = true;
            } else if (step.control == QLatin1String("SourceState")) {
                m.SetBoxText(calculator::PanelBox::SourceState, step.value);
                known = true;
            } else if (step.control == QLatin1String("ResultState")) {
                m.SetBoxText(calculator::PanelBox::ResultState, step.value);
                known = true;
            } else if (step.control == QLatin1String("outbox")) {
                m.SetBoxText(calculator::PanelBox::Outbox, step.value);
                // The length is tested first, so both characters can be read. "S3" writes
                // mixStates[3]: the digit is the index itself, and slot 0 is not reached from
                // here.
                known = true;
            } else if (step.control.size() == 2 && step.control[0] == QLatin1Char('S') &&
                       step.control[1] >= QLatin1Char('1') && step.control[1] <= QLatin1Char('5')) {
                m.Processes()
                    .panels.mixStates[static_cast<std::size_t>(step.control[1].digitValue())] =
                    step.value;
                // The text is written straight into the panels structure, which announces nothing
                // by itself, so the change has to be reported here. The same holds for the panel
                // boxes below.
                m.Processes().PanelsChanged();
                known = true;
            } else if (auto member = PanelText(step.control)) {
                m.Processes().panels.*member = step.value;
                m.Processes().PanelsChanged();
                known = true;
            }
            break;
        }
        case Target::Graph: {
            graph::GridModel& m = run.Graph()->Model();
            if (auto box = GridBoxNamed(step.control)) {
                m.SetBoxText(*box, step.value);
                known = true;
            } else if (step.control == QLatin1String("titlehere")) {
                m.LineGraph().SetTitleText(step.value);
                known = true;
            } else if (step.control == QLatin1String("Combo1")) {
                // The entry is chosen by its text, which must match exactly, and it is the index
                // that is stored. A text that is not in the list leaves known false and ends the
                // example.
                const auto& items = graph::ContentItems();
                for (int i = 0; i < graph::ContentItemCount; ++i) {
                    if (items[static_cast<std::size_t>(i)].text == step.value) {
                        m.LineGraph().SetContentIndex(i);
                        known = true;
                    }
                }
            } else if (step.control == QLatin1String("Combo2")) {
                const auto& items = graph::StatisticsItems();
                for (int i = 0; i < graph::StatisticsItemCount; ++i) {
                    if (items[static_cast<std::size_t>(i)].text == step.value) {
                        m.LineGraph().SetStatisticsIndex(i);
                        known = true;
                    }
                }
            }
            break;
        }
        // No preferences field can be set by text, so such a step ends the example. Its options
        // are chosen with Select.
        case Target::Preferences:
            break;
    }
    if (!known) {
        qWarning("example: no field %s to set", qPrintable(ControlName(step.control, step.index)));
        run.Stop();
    }
}

void ExampleRunner::Execute(ExampleRun& run, const GridRows& step) {
    if (!TargetWidget(run, Target::Graph)) return;
    // The heading counts as a row: 5 gives rows 0 to 4, with 1 to 4 for data. Scripts size the
    // grid before they fill its cells.
    run.Graph()->Model().SetRows(step.rows);
}

void ExampleRunner::Execute(ExampleRun& run, const ShowDisplay& step) {
    if (!TargetWidget(run, Target::Graph)) return;
    graph::GridDisplay display = graph::GridDisplay::CfmPanel;
    // The steps have their own enum for the displays, so that example_steps.h needs no graph
    // header. A new part needs a case here as well.
    switch (step.display) {
        case GridDisplayPart::CfmPanel:
            display = graph::GridDisplay::CfmPanel;
            break;
        case GridDisplayPart::LineGraph:
            display = graph::GridDisplay::LineGraph;
            break;
        case GridDisplayPart::Chart:
            display = graph::GridDisplay::Chart;
            break;
    }
    run.Graph()->Model().SetShown(display, step.shown);
}

void ExampleRunner::Execute(ExampleRun& run, const SetCell& step) {
    if (!TargetWidget(run, Target::Graph)) return;
    run.Graph()->Model().SetCell(step.row, step.column, step.value);
}

// The choice is made through the models and not by a key, so it needs neither focus nor an active
// window.
void ExampleRunner::Execute(ExampleRun& run, const Select& step) {
    if (!TargetWidget(run, step.target)) return;
    bool known = false;
    const QString& name = step.control;
    switch (step.target) {
        case Target::Calculator:
        case Target::FirstCalculator: {
            calculator::CalculatorModel& m = run.Calculator(step.target)->Model();
            calculator::ProcessPanels& p = m.Processes().panels;
            using calculator::AddOption;
            using calculator::TargetOption;
            static const std::array<std::pair<const char*, TargetOption>, 3> targets{{
                {"TargetDB", TargetOption::DryBulb},
                {"TargetWB", TargetOption::WetBulb},
                {"TargetDew", TargetOption::DewPoint},
            }};
            static const std::array<std::pair<const char*, AddOption>, 3> adds{{
                {"AddBTU", AddOption::Btuh},
                {"AddKWH", AddOption::Kwh},
                {"AddWater", AddOption::Water},
            }};
            // The step can tick a state but not untick it. An index outside 0 to 6 is refused as
            // an unknown option.
            if (name == QLatin1String("statecheck") && step.index >= 0 && step.index <= 6) {
                m.SetTicked(step.index, true);
                known = true;
            }
            // The options are plain members of the panels, so writing them shows nothing yet. The
            // one PanelsChanged call after both loops reports the change.
            for (const auto& [control, option] : targets) {
                if (name == QLatin1String(control)) {
                    p.targetOption = option;
                    known = true;
                }
            }
            for (const auto& [control, option] : adds) {
                if (name == QLatin1String(control)) {
                    p.addOption = option;
                    known = true;
                }
            }
            if (known) m.Processes().PanelsChanged();
            break;
        }
        case Target::Graph: {
            graph::GridModel& m = run.Graph()->Model();
            using graph::RangeType;
            static const std::array<std::pair<const char*, RangeType>, 4> types{{
                {"DB", RangeType::DryBulb},
                {"WB", RangeType::WetBulb},
                {"RH", RangeType::RelHumidity},
                {"Dew", RangeType::DewPoint},
            }};
            using graph::GraphBackground;
            static const std::array<std::pair<const char*, GraphBackground>, 4> backgrounds{{
                {"Blueoption", GraphBackground::Blue},
                {"Greyoption", GraphBackground::Grey},
                {"Graphred", GraphBackground::Red},
                {"graphwhite", GraphBackground::White},
            }};
            for (const auto& [control, background] : backgrounds) {
                if (name == QLatin1String(control)) {
                    // The option and the graph's colour index together, and the graph shown:
                    // the examples choose it before the grid has rows, so the drawing waits for
                    // the end of the grid's calculation instead of refusing an empty grid.
                    m.LineGraph().SetBackground(background);
                    m.ShowGraph();
                    known = true;
                }
            }
            // The control names are put together from the range and the type: range 1 with "DB" is
            // "Input1DB", range 2 with "Dew" is "Input2Dew", eight names in all.
            for (int range = 1; range <= 2; ++range) {
                for (const auto& [suffix, type] : types) {
                    if (name == QStringLiteral("Input%1%2").arg(range).arg(QLatin1String(suffix))) {
                        m.SetRange(range, type);
                        known = true;
                    }
                }
            }
            break;
        }
        case Target::Preferences: {
            graph::PreferencesModel& m = run.preferences_.child->Model();
            if (name == QLatin1String("LocalC")) {
                m.ChooseLocalCfm(true);
                known = true;
            } else if (name == QLatin1String("Option2")) {
                m.ChooseAppendClips(true);
                known = true;
            }
            break;
        }
    }
    if (!known) {
        qWarning("example: no option %s to select", qPrintable(ControlName(name, step.index)));
        run.Stop();
    }
}

// The button is looked up even for a queued press, so a wrong name ends the example at this step
// and not at the delivery.
void ExampleRunner::Execute(ExampleRun& run, const Press& step) {
    QWidget* button = Control(run, step.target, step.control, step.index);
    if (!button) return;
    if (step.queued) {
        // The queue holds the button through a QPointer, so the press can be dropped if its window
        // has gone by the time it is delivered.
        run.queued_.push_back({false, button, Qt::Key_Return, Qt::NoModifier});
        return;
    }
    // What was queued before may close windows, open modal ones and show messages.
    const QPointer<QWidget> alive = button;
    // Earlier queued keys go first, which keeps the order of the script: a queued Enter followed
    // by this press arrives before it.
    Flush(run);
    // Looked up again because the flush may have closed the window. The button is tested
    // separately, as it can be gone while a target window is still there.
    QWidget* window = TargetWidget(run, step.target);
    if (!window || !alive) return;
    // As a click does, the press brings the button's window to the front first.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        frame_.ChildArea()->setActiveSubWindow(sub);
    // The focus goes to the button before the key, as it would for a user at the keyboard.
    button->setFocus(Qt::OtherFocusReason);
    SendKey(button, Qt::Key_Return, Qt::NoModifier);
}

void ExampleRunner::Execute(ExampleRun& run, const Focus& step) {
    QWidget* control = Control(run, step.target, step.control, step.index);
    if (!control) return;
    // Qt gives a control the keyboard focus only while its window is the active one, so the frame
    // is activated first.
    MakeFrameActive();
    control->setFocus(Qt::OtherFocusReason);
}

void ExampleRunner::Execute(ExampleRun& run, const Keys& step) {
    // Each key becomes an entry of its own without a receiver. The control is looked up at
    // delivery, so a key that moves the focus decides where the next one goes.
    if (step.queued) {
        for (int i = 0; i < step.count; ++i)
            run.queued_.push_back({true, nullptr, step.key, step.modifiers});
        return;
    }
    Flush(run);
    MakeFrameActive();
    for (int i = 0; i < step.count; ++i) {
        // The focus is read again for every key, since the key before may have moved it: nine Tabs
        // walk over nine controls instead of going to the first one nine times. With no control
        // focused the key is dropped.
        if (QWidget* focus = FocusedControl()) SendKey(focus, step.key, step.modifiers);
    }
}

void ExampleRunner::Execute(ExampleRun& run, const KeysTo& step) {
    QWidget* control = Control(run, step.target, step.control, -1);
    if (!control) return;
    // The flush, and later each key, can destroy the control, so the pointer is tested after the
    // flush and again before every repeat.
    const QPointer<QWidget> alive = control;
    Flush(run);
    if (!alive) return;
    control->setFocus(Qt::OtherFocusReason);
    // A scroll bar takes no keys of its own here (Qt's scroll bars read none): its arrow key is
    // the bar's single step, as the arrow button at its end gives it.
    auto* slider = qobject_cast<QAbstractSlider*>(control);
    const bool arrow = step.key == Qt::Key_Right || step.key == Qt::Key_Left ||
                       step.key == Qt::Key_Up || step.key == Qt::Key_Down;
    for (int i = 0; i < step.count && alive; ++i) {
        if (slider && arrow) {
            // Right and Down add a step, Left and Up take one away. Fourteen Right keys move the
            // bar fourteen single steps, or fewer if it reaches the end of its range.
            const bool add = step.key == Qt::Key_Right || step.key == Qt::Key_Down;
            slider->triggerAction(add ? QAbstractSlider::SliderSingleStepAdd
                                      : QAbstractSlider::SliderSingleStepSub);
        } else {
            SendKey(control, step.key, Qt::NoModifier);
        }
    }
}

void ExampleRunner::Execute(ExampleRun& run, const Command& step) {
    // Queued presses and keys are delivered before the command, as they may open, close or
    // activate windows that it then works on.
    Flush(run);
    QMdiArea* area = frame_.ChildArea();
    switch (step.command) {
        case FrameCommand::TileHorizontal:
            frame_.ArrangeChildren(ui::ArrangeMode::TileHorizontal);
            break;
        case FrameCommand::TileVertical:
            frame_.ArrangeChildren(ui::ArrangeMode::TileVertical);
            break;
        case FrameCommand::FirstWindow: {
            // Window 1 of the list is the example's own first window: in a run with windows of
            // the user's open before, theirs are left alone.
            QMdiSubWindow* first = nullptr;
            // The list is in opening order, so the first entry that still exists and is not hidden
            // is the one wanted. If windows 1 and 2 were opened and 1 has been closed, window 2 is
            // taken.
            for (const QPointer<QWidget>& w : run.windows_) {
                if (w && !w->isHidden()) {
                    first = qobject_cast<QMdiSubWindow*>(w->parentWidget());
                    if (first) break;
                }
            }
            if (!first) {
                run.Stop();
                return;
            }
            area->setActiveSubWindow(first);
            break;
        }
        // Closes whichever child window is active, so a script has to activate the right one
        // beforehand.
        case FrameCommand::CloseActive:
            area->closeActiveSubWindow();
            break;
        case FrameCommand::NewNotepad:
            // The new window is not taken from the call but read back as the active child window.
            // It joins the run's list so that FirstWindow can find it too.
            notepads_.NewNotepad();
            if (QMdiSubWindow* active = area->activeSubWindow())
                run.windows_.emplace_back(active->widget());
            break;
        case FrameCommand::Paste:
            // The paste goes to the focused field, and there is one only while the frame is the
            // active window.
            MakeFrameActive();
            frame_.EditPaste();
            break;
    }
    SettleLayouts();
}

// Queued keys are not delivered here: they stay queued while the box is open and wait for the next
// step that flushes, or for the end of the run.
void ExampleRunner::Execute(ExampleRun&, const Message& step) {
    program_.Messages().Information(step.text);
    // The desktop gives the frame its activation back a little after the box has gone; the
    // windows the example opens next must not be activated before that.
    MakeFrameActive();
}

void ExampleRunner::Execute(ExampleRun& run, const Pause& step) {
    // The filter sits on the application, so it sees the events of every window, and it is there
    // for the length of the pause only. The flag is raised before it is installed and lowered
    // after it is removed, so the filter does not run without it.
    pausing_ = true;
    qApp->installEventFilter(this);
    pause_(step.seconds);
    qApp->removeEventFilter(this);
    pausing_ = false;
    // The frame was asked to close meanwhile: the example ends here.
    if (closeAsked_) run.Stop();
}

void ExampleRunner::Execute(ExampleRun& run, const BusyPointer& step) {
    // A repeated "on" or "off" is ignored, so each change calls ShowBusyPointer once. The run
    // remembers the state, which lets its end see whether the pointer is still busy.
    if (step.on == run.busy_) return;
    ui::ShowBusyPointer(step.on);
    run.busy_ = step.on;
}

void ExampleRunner::Execute(ExampleRun&, const PutOnClipboard& step) {
    program_.Clipboard().SetText(step.text);
}

// The type is written with its namespace because the runner has a member function called Do, which
// hides the step's name inside the class.
void ExampleRunner::Execute(ExampleRun&, const examples::Do& step) {
    // Calling an empty std::function throws, so a step without an action does nothing instead.
    if (step.action) step.action(program_);
}

}  // namespace kaldrix::examples
