// SPDX-License-Identifier: GPL-3.0-or-later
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
#include "platform/ui/controls.h"

namespace kaldrix::examples {

namespace {

QString KeyText(Qt::Key key) {
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return QStringLiteral("\r");
        case Qt::Key_Tab:
            return QStringLiteral("\t");
        default:
            return {};
    }
}

}  // namespace

QString ExampleRunner::ControlName(const QString& base, int index) {
    return index < 0 ? base : base + QString::number(index);
}

// ---- ExampleRun ----

template <class Child>
bool ExampleRun::Opened<Child>::Open() const {
    // A closed child window is hidden at once and deleted later.
    return child && widget && !widget->isHidden();
}

Program& ExampleRun::program() const {
    return runner_.program();
}

calculator::CalculatorChild* ExampleRun::Calculator(Target which) const {
    if (calculators_.empty()) return nullptr;
    const auto& opened =
        which == Target::FirstCalculator ? calculators_.front() : calculators_.back();
    return opened.Open() ? opened.child : nullptr;
}

graph::GridChild* ExampleRun::Graph() const {
    if (graphs_.empty() || !graphs_.back().Open()) return nullptr;
    return graphs_.back().child;
}

// ---- ExampleRunner ----

ExampleRunner::ExampleRunner(Program& program, ui::FrameHost& frame, frame::WindowRegistry& windows,
                             frame::FrameModel& frameModel, editor::NotepadCommands& notepads,
                             QObject* parent)
    : QObject(parent),
      program_(program),
      frame_(frame),
      windows_(windows),
      frameModel_(frameModel),
      notepads_(notepads) {
    SetPause({});
}

QWidget& ExampleRunner::FrameWidget() const {
    return *frame_.ChildArea()->window();
}

void ExampleRunner::SetPause(std::function<void(int seconds)> pause) {
    if (pause) {
        pause_ = std::move(pause);
        return;
    }
    pause_ = [this](int seconds) {
        // The windows repaint and timers run; eventFilter keeps the user's input away. The loop
        // does not exclude user input itself: the window system's close request counts as user
        // input there, and would only arrive once the next message box blocks the frame, which
        // then drops it.
        QEventLoop loop;
        pauseLoop_ = &loop;
        QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
        loop.exec();
        pauseLoop_ = nullptr;
    };
}

namespace {

// Input from the window system: keys, the pointer, touch, drag and drop.
bool IsUserInput(const QEvent& event) {
    switch (event.type()) {
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
            // Shortcuts are matched before their key reaches any widget; the example sends none.
            return true;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::InputMethod:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::NonClientAreaMouseButtonRelease:
        case QEvent::NonClientAreaMouseButtonDblClick:
        case QEvent::NonClientAreaMouseMove:
        case QEvent::Wheel:
        case QEvent::Enter:
        case QEvent::Leave:
        case QEvent::HoverEnter:
        case QEvent::HoverLeave:
        case QEvent::HoverMove:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
        case QEvent::TabletPress:
        case QEvent::TabletMove:
        case QEvent::TabletRelease:
        case QEvent::NativeGesture:
        case QEvent::Gesture:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::DragLeave:
        case QEvent::Drop:
            // The example's own keys and presses are sent, not spontaneous.
            return event.spontaneous();
        default:
            return false;
    }
}

}  // namespace

bool ExampleRunner::eventFilter(QObject* watched, QEvent* event) {
    if (!pausing_) return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::Close && watched == &FrameWidget()) {
        // The frame stays open for now: the example ends at this pause, and Run closes the
        // frame once the example has returned, through its usual close path (which asks about
        // modified notepads).
        event->ignore();
        closeAsked_ = true;
        if (pauseLoop_) pauseLoop_->quit();
        return true;
    }
    return IsUserInput(*event);
}

void ExampleRunner::Run(const Script& script) {
    if (run_) return;
    ExampleRun run(*this);
    run_ = &run;
    for (const Step& step : script) {
        Do(run, step);
        if (!run.Going()) break;
    }
    lastEndedEarly_ = !run.Going();
    Finish(run);
    run_ = nullptr;
    if (closeAsked_) {
        closeAsked_ = false;
        QMetaObject::invokeMethod(
            this, [this] { FrameWidget().close(); }, Qt::QueuedConnection);
    }
}

void ExampleRunner::Do(ExampleRun& run, const Step& step) {
    std::visit([&](const auto& s) { Execute(run, s); }, step);
}

void ExampleRunner::Finish(ExampleRun& run) {
    if (run.busy_) QApplication::restoreOverrideCursor();
    run.busy_ = false;
    if (!run.Going() && run.setRunning_) running_ = false;
    // What was queued is processed after the example has returned, as typed-ahead keys are.
    for (const ExampleRun::Queued& q : run.queued_)
        QMetaObject::invokeMethod(
            this, [this, q] { Deliver(q); }, Qt::QueuedConnection);
    run.queued_.clear();
}

QWidget* ExampleRunner::TargetWidget(ExampleRun& run, Target target) {
    QWidget* widget = nullptr;
    switch (target) {
        case Target::Calculator:
        case Target::FirstCalculator:
            if (auto* calc = run.Calculator(target)) widget = &calc->Widget();
            break;
        case Target::Graph:
            if (auto* graph = run.Graph()) widget = &graph->Widget();
            break;
        case Target::Preferences:
            // The one preferences window: opened (or brought up) the first time it is needed.
            if (!run.preferences_.Open()) {
                if (auto* prefs = windows_.Open(frame::PreferencesWindow))
                    run.preferences_ = {&prefs->Widget(), prefs};
            }
            if (run.preferences_.Open()) widget = &run.preferences_.child->Widget();
            break;
    }
    // The window the example works on was closed: the example ends here.
    if (!widget) run.Stop();
    return widget;
}

QWidget* ExampleRunner::Control(ExampleRun& run, Target target, const QString& name, int index) {
    QWidget* window = TargetWidget(run, target);
    if (!window) return nullptr;
    auto* control = window->findChild<QWidget*>(ControlName(name, index));
    if (!control) {
        qWarning("example: no control %s in its window", qPrintable(ControlName(name, index)));
        run.Stop();
    }
    return control;
}

void ExampleRunner::SendKey(QWidget* receiver, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    const QString text = KeyText(key);
    // The press may close the receiver's window (and run message boxes) before it returns.
    const QPointer<QWidget> alive = receiver;
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(receiver, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    if (alive) QCoreApplication::sendEvent(receiver, &release);
}

QWidget* ExampleRunner::FocusedControl() {
    if (QWidget* focus = QApplication::focusWidget()) return focus;
    if (QMdiSubWindow* active = frame_.ChildArea()->activeSubWindow()) {
        if (QWidget* inner = active->widget()) return inner->focusWidget();
    }
    return nullptr;
}

void ExampleRunner::MakeFrameActive() {
    // Keys go where the user's would: to the focused control of the active window. After a
    // message box the desktop gives the frame back its activation a little later.
    QWidget& frame = FrameWidget();
    if (frame.isActiveWindow() || !frame.isVisible()) return;
    frame.activateWindow();
    QElapsedTimer waited;
    waited.start();
    while (!frame.isActiveWindow() && waited.elapsed() < 1000) {
        QEventLoop loop;
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
}

void ExampleRunner::SettleLayouts() {
    // Windows moved or resized lay out their contents later; the next key (a scroll bar's
    // arrow) must find them laid out, as it would after the user's own tiling.
    for (int i = 0; i < 3; ++i) QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

void ExampleRunner::Flush(ExampleRun& run) {
    std::vector<ExampleRun::Queued> queued;
    std::swap(queued, run.queued_);
    for (const ExampleRun::Queued& q : queued) Deliver(q);
}

void ExampleRunner::Deliver(const ExampleRun::Queued& q) {
    QWidget* receiver = nullptr;
    if (q.toFocus) {
        MakeFrameActive();
        receiver = FocusedControl();
    } else if (q.receiver) {
        receiver = q.receiver;
        receiver->setFocus(Qt::OtherFocusReason);
    }
    if (receiver) SendKey(receiver, q.key, q.modifiers);
}

}  // namespace kaldrix::examples
