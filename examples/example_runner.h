// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Runs a worked example (example_steps.h) on the program's own windows: it opens them through the
// frame's window registry, writes their fields through their models, and presses their buttons
// and sends their keys as key events through Qt's event system (never into the desktop), each
// waited for unless queued. Messages go through the program's message service.
//
//   examples::ExampleRunner runner(program, frame, frame.Windows(), frame.Model(), notepads);
//   runner.Run(examples::SystemLoadSingle());
//
// An example runs to its end. It ends early when the guard refuses, and when a window it still
// works on has been closed; either way ExampleRunning() is false again if the example had set it. A
// second example asked for while one runs is not started. The user's keys and clicks during a
// pause are not read, so nothing the user does runs in the middle of the example; a close of the
// frame asked for during a pause (the window manager's close box) ends the example there, and
// the frame then closes as it does on an idle program.

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <vector>

#include "examples/example_steps.h"
#include "platform/program.h"

class QEventLoop;
class QWidget;
class QMdiSubWindow;

namespace kaldrix::calculator {
class CalculatorChild;
}
namespace kaldrix::graph {
class GridChild;
class PreferencesChild;
}  // namespace kaldrix::graph
namespace kaldrix::editor {
class NotepadCommands;
}
namespace kaldrix::frame {
class FrameModel;
class WindowRegistry;
}  // namespace kaldrix::frame
namespace kaldrix::ui {
class FrameHost;
}

namespace kaldrix::examples {

class ExampleRunner;

// One run of an example: the windows it opened and what it has queued.
class ExampleRun {
  public:
    explicit ExampleRun(ExampleRunner& runner) : runner_(runner) {}

    Program& program() const;
    calculator::CalculatorChild* Calculator(Target which = Target::Calculator) const;
    graph::GridChild* Graph() const;
    // False once the example has ended early.
    bool Going() const { return !stopped_; }
    // Ends the example at this step.
    void Stop() { stopped_ = true; }

  private:
    friend class ExampleRunner;
    template <class Child>
    struct Opened {
        QPointer<QWidget> widget;
        Child* child = nullptr;
        bool Open() const;
    };
    // A press or key waiting for the example's next key, or for its end.
    struct Queued {
        bool toFocus;                // to the control focused at delivery, else to the button
        QPointer<QWidget> receiver;  // the button (skipped once its window has gone)
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };

    ExampleRunner& runner_;
    std::vector<Opened<calculator::CalculatorChild>> calculators_;
    std::vector<Opened<graph::GridChild>> graphs_;
    Opened<graph::PreferencesChild> preferences_;
    std::vector<QPointer<QWidget>> windows_;  // every child window it opened, in order
    std::vector<Queued> queued_;
    bool setRunning_ = false;
    bool busy_ = false;
    bool stopped_ = false;
};

class ExampleRunner : public QObject {
    Q_OBJECT
  public:
    // The frame as its child windows see it, its window registry and its model (the guard, the
    // window counters).
    ExampleRunner(Program& program, ui::FrameHost& frame, frame::WindowRegistry& windows,
                  frame::FrameModel& frameModel, editor::NotepadCommands& notepads,
                  QObject* parent = nullptr);

    Program& program() const { return program_; }

    // Runs the example to its end; the queued presses and keys follow once it has returned.
    void Run(const Script& script);
    bool IsRunning() const { return run_ != nullptr; }
    // ExampleRunning: the examples' own mark, set by their steps while they run (the calculator
    // windows skip some interactive steps while it is set).
    bool ExampleRunning() const { return running_; }
    // The last example ended before its last step (the guard refused, a window it worked on was
    // closed, or it named a control its window does not have).
    bool LastEndedEarly() const { return lastEndedEarly_; }

    // How a pause waits: an event loop that repaints and reads no user input, for n seconds, or
    // until the frame is asked to close. Tests put a recorder in its place; an empty function
    // puts the event loop back.
    void SetPause(std::function<void(int seconds)> pause);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Do(ExampleRun& run, const Step& step);
    void Execute(ExampleRun& run, const Guard&);
    void Execute(ExampleRun& run, const Running& step);
    void Execute(ExampleRun& run, const SetShared& step);
    void Execute(ExampleRun& run, const SetDeltaMode& step);
    void Execute(ExampleRun& run, const PrepareCalculator& step);
    void Execute(ExampleRun& run, const NewGraph& step);
    void Execute(ExampleRun& run, const UseSharedGraph&);
    void Execute(ExampleRun& run, const ShowWindow& step);
    void Execute(ExampleRun& run, const SystemLoadPanel&);
    void Execute(ExampleRun& run, const Set& step);
    void Execute(ExampleRun& run, const GridRows& step);
    void Execute(ExampleRun& run, const ShowDisplay& step);
    void Execute(ExampleRun& run, const SetCell& step);
    void Execute(ExampleRun& run, const Select& step);
    void Execute(ExampleRun& run, const Press& step);
    void Execute(ExampleRun& run, const Focus& step);
    void Execute(ExampleRun& run, const Keys& step);
    void Execute(ExampleRun& run, const KeysTo& step);
    void Execute(ExampleRun& run, const Command& step);
    void Execute(ExampleRun& run, const Message& step);
    void Execute(ExampleRun& run, const Pause& step);
    void Execute(ExampleRun& run, const BusyPointer& step);
    void Execute(ExampleRun& run, const PutOnClipboard& step);
    void Execute(ExampleRun& run, const examples::Do& step);

    // A control's object name: its control name, and its index for the per-state controls.
    static QString ControlName(const QString& base, int index);
    // The target's widget, or nullptr (and the example stops) when it is not open.
    QWidget* TargetWidget(ExampleRun& run, Target target);
    // A control of the target window by its control name (and index), or nullptr.
    QWidget* Control(ExampleRun& run, Target target, const QString& name, int index);
    void Flush(ExampleRun& run);
    void Deliver(const ExampleRun::Queued& queued);
    void SendKey(QWidget* receiver, Qt::Key key, Qt::KeyboardModifiers modifiers);
    QWidget* FocusedControl();
    void MakeFrameActive();
    void SettleLayouts();
    void Finish(ExampleRun& run);

    // The frame's top-level window: where keys go, and whose close a pause holds back.
    QWidget& FrameWidget() const;

    Program& program_;
    ui::FrameHost& frame_;
    frame::WindowRegistry& windows_;
    frame::FrameModel& frameModel_;
    editor::NotepadCommands& notepads_;
    std::function<void(int seconds)> pause_;
    bool pausing_ = false;
    QEventLoop* pauseLoop_ = nullptr;  // the event loop of the pause that is waiting
    bool closeAsked_ = false;          // the frame was asked to close during a pause
    ExampleRun* run_ = nullptr;
    bool running_ = false;
    bool lastEndedEarly_ = false;
    // The speed test's grid/graph window while it is open.
    QPointer<QWidget> sharedGraph_;
    graph::GridChild* sharedGraphChild_ = nullptr;
};

}  // namespace kaldrix::examples
