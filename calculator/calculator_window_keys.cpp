// SPDX-License-Identifier: GPL-3.0-or-later
// The calculator window's keyboard: the key preview over every control of the window (Enter,
// the two-key sequences, the function keys), the boxes that select their text on entry, and the
// focus that scrolls into view.
#include <QApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>

#include "calculator/calculator_keyboard.h"
#include "calculator/calculator_window.h"
#include "platform/ui/select_all.h"

namespace kaldrix::calculator {

namespace {

// Boxes of the process panels that select their whole text when they get the focus.
const QStringList SelectAllBoxes = {
    QStringLiteral("SourceState"), QStringLiteral("ResultState"), QStringLiteral("S1"),
    QStringLiteral("S2"),          QStringLiteral("S3"),          QStringLiteral("S4"),
    QStringLiteral("S5"),          QStringLiteral("HWamount"),    QStringLiteral("AddWaterTemp"),
    QStringLiteral("TargetData"),  QStringLiteral("outbox")};

}  // namespace

void CalculatorWindow::InstallKeyPreview() {
    FitReportColumns();
    installEventFilter(this);
    const auto widgets = findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        w->installEventFilter(this);  // installing twice keeps one entry
        if (auto* button = qobject_cast<QPushButton*>(w)) button->setAutoDefault(true);
        if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            if (SelectAllBoxes.contains(edit->objectName())) selectAllFields_.insert(edit, 0);
        }
    }
    for (int n = FirstState; n <= LastState; ++n) {
        StatePanel& p = states_[n];
        selectAllFields_.insert(p.name, n);
        for (QLineEdit* f : p.fields) selectAllFields_.insert(f, n);
        // The pointer over these refreshes the CFM labels.
        for (QWidget* w : {static_cast<QWidget*>(p.name), static_cast<QWidget*>(p.fields[0]),
                           static_cast<QWidget*>(p.report), p.report->viewport(),
                           static_cast<QWidget*>(p.calc), static_cast<QWidget*>(p.clear)}) {
            w->setMouseTracking(true);
        }
    }
    canvas_->setMouseTracking(true);
    frame2_->setMouseTracking(true);
    frame3_->setMouseTracking(true);
}

bool CalculatorWindow::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress: {
            auto* focus = QApplication::focusWidget();
            // Each key once: at the focused control of this window.
            if (watched != focus || !focus || (focus != this && !isAncestorOf(focus))) break;
            if (HandleKeyPress(focus, static_cast<QKeyEvent*>(event))) return true;
            break;
        }
        case QEvent::KeyRelease: {
            auto* key = static_cast<QKeyEvent*>(event);
            if (watched == QApplication::focusWidget()) {
                sequence_.Release(ClassicKeyCode(key->key(), key->modifiers(),
                                                 key->nativeScanCode(), x11ScanCodes_),
                                  key->isAutoRepeat());
            }
            break;
        }
        case QEvent::ShortcutOverride: {
            // The function keys of the window win over any shortcut of the frame.
            if (watched != QApplication::focusWidget() || model_.Calculators().ExampleRunning()) {
                break;
            }
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_F2 || key == Qt::Key_F3 ||
                (key >= Qt::Key_F5 && key <= Qt::Key_F8)) {
                event->accept();
                return true;
            }
            break;
        }
        case QEvent::FocusIn:
            // The window the user works in is the calculator a grid imports from.
            model_.Activate();
            if (auto* edit = qobject_cast<QLineEdit*>(watched);
                edit && selectAllFields_.contains(edit)) {
                ui::SelectAllOnEntry(edit, static_cast<QFocusEvent*>(event)->reason());
            }
            // Focus moved by the keys or by a command; not by a click or a window coming back.
            switch (static_cast<QFocusEvent*>(event)->reason()) {
                case Qt::TabFocusReason:
                case Qt::BacktabFocusReason:
                case Qt::ShortcutFocusReason:
                case Qt::OtherFocusReason:
                    ScrollIntoView(qobject_cast<QWidget*>(watched));
                    break;
                default:
                    break;
            }
            break;
        case QEvent::FocusOut: {
            // An example passes the focus through the boxes (Calc focuses the state's name, which
            // selects it all and scrolls to its end); each box it leaves shows its text from the
            // start again. The user's own focus changes leave the box as they are.
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (auto* edit = qobject_cast<QLineEdit*>(watched);
                edit && model_.Calculators().ExampleRunning() && selectAllFields_.contains(edit) &&
                reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
                edit->setCursorPosition(0);
            }
            // Keys typed elsewhere come between: a modifier pressed before the focus left this
            // window (Ctrl+Tab to another child) starts no sequence with a digit typed after it
            // came back.
            QWidget* next = QApplication::focusWidget();
            if (!next || (next != this && !isAncestorOf(next))) sequence_ = KeySequence();
            break;
        }
        case QEvent::Enter:
        case QEvent::MouseMove: {
            auto* w = qobject_cast<QWidget*>(watched);
            if (w && w->hasMouseTracking()) model_.RefreshCfmLabels();
            break;
        }
        case QEvent::Resize:
        case QEvent::Move:
        case QEvent::LayoutRequest:
            if (watched == canvas_ || qobject_cast<QPlainTextEdit*>(watched)) PositionFrames();
            break;
        case QEvent::Show:
            // Activating the window's sub-window makes it the calculator a grid imports from.
            if (watched == this) {
                if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
                    connect(sub, &QMdiSubWindow::aboutToActivate, &model_,
                            &CalculatorModel::Activate, Qt::UniqueConnection);
                }
            }
            break;
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}

bool CalculatorWindow::HandleKeyPress(QWidget* focus, QKeyEvent* key) {
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        if (HandleEnter(focus)) return true;
    }
    if (model_.Calculators().ExampleRunning()) return false;

    const int code =
        ClassicKeyCode(key->key(), key->modifiers(), key->nativeScanCode(), x11ScanCodes_);
    const int modifier =
        sequence_.Press(code, key->modifiers().testFlag(Qt::ShiftModifier), key->isAutoRepeat());
    if (modifier != 0) {
        const int n = SequenceDigit(code);
        switch (modifier) {
            case KeyCodeShift:
                model_.ClipState(n);
                break;
            case KeyCodeAlt:
                model_.ClearState(n);
                break;
            default:
                break;
        }
        FocusControl(NameControl, n);
        return true;  // the digit is not typed into the field
    }
    return HandleFunctionKey(focus, key->key());
}

bool CalculatorWindow::HandleEnter(QWidget* focus) {
    const QString name = focus->objectName();
    for (int n = FirstState; n <= LastState; ++n) {
        const StatePanel& p = states_[n];
        if (focus == p.fields[static_cast<int>(Field::Cfm)]) {
            focusNextChild();  // to the state's Calc button
            return true;
        }
        const bool entry = focus == p.name || focus == p.fields[0] || focus == p.fields[1] ||
                           focus == p.fields[2] || focus == p.fields[3];
        if (entry) {
            focusNextChild();
            if (auto* next = qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
                next->cursorBackward(true, 5);
            }
            return true;
        }
    }
    static const QStringList mixingBoxes = {QStringLiteral("S1"), QStringLiteral("S2"),
                                            QStringLiteral("S3"), QStringLiteral("S4")};
    if (mixingBoxes.contains(name)) {
        focusNextChild();
        if (auto* next = qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
            next->cursorBackward(true, 5);
        }
        return true;
    }
    if (name == QLatin1String("S5")) {
        FocusControl(QStringLiteral("Combine"), -1);
        return true;
    }
    return false;
}

void CalculatorWindow::CycleFocus(QWidget* focus, const QStringList& cycle,
                                  const QStringList& exits) {
    // exits holds pairs: from name, to name (a way out of the cycle).
    const QString name = focus ? focus->objectName() : QString();
    for (int i = 0; i + 1 < exits.size(); i += 2) {
        if (name == exits[i]) {
            FocusControl(exits[i + 1], -1);
            return;
        }
    }
    int start = cycle.indexOf(name);
    start = start < 0 ? 0 : (start + 1) % static_cast<int>(cycle.size());
    // A control that is missing, disabled or hidden is passed over.
    for (int k = 0; k < cycle.size(); ++k) {
        QWidget* w = Control(cycle[(start + k) % cycle.size()]);
        if (w && w->isEnabled() && w->isVisibleTo(this)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

bool CalculatorWindow::HandleFunctionKey(QWidget* focus, int key) {
    const auto press = [this](const QString& name) {
        auto* b = qobject_cast<QPushButton*>(Control(name));
        if (b && b->isEnabled() && b->isVisibleTo(this)) {
            b->setFocus(Qt::OtherFocusReason);
            b->click();
        }
    };
    if (key == Qt::Key_F2) {
        // The bottom buttons in order; from the last, or any other control, to the first.
        const QStringList cycle = {QStringLiteral("GGMode"),      QStringLiteral("Options"),
                                   QStringLiteral("ClipMulti12"), QStringLiteral("ClipMulti34"),
                                   QStringLiteral("ClipMulti56"), QStringLiteral("ClipMultiall")};
        CycleFocus(focus, cycle, {});
        return true;
    }
    const bool processKey = key == Qt::Key_F3 || (key >= Qt::Key_F5 && key <= Qt::Key_F8);
    if (!processKey) return false;
    if (!model_.ProcessesShown()) return true;  // only while the process panels are shown
    switch (key) {
        case Qt::Key_F3:
            CycleFocus(focus,
                       {QStringLiteral("SourceState"), QStringLiteral("ResultState"),
                        QStringLiteral("AddHW"), QStringLiteral("HWamount"),
                        QStringLiteral("AddKWH"), QStringLiteral("AddBTU"),
                        QStringLiteral("AddWater"), QStringLiteral("AddWaterTemp")},
                       {});
            break;
        case Qt::Key_F5:
            CycleFocus(focus,
                       {QStringLiteral("TargetData"), QStringLiteral("TargetDB"),
                        QStringLiteral("TargetWB")},
                       {QStringLiteral("TargetDew"), QStringLiteral("Target")});
            break;
        case Qt::Key_F6:
            press(QStringLiteral("Target"));
            break;
        case Qt::Key_F7:
            CycleFocus(focus,
                       {QStringLiteral("S1"), QStringLiteral("S2"), QStringLiteral("S3"),
                        QStringLiteral("Combine")},
                       {});
            break;
        case Qt::Key_F8:
            press(QStringLiteral("Combine"));
            break;
        default:
            break;
    }
    return true;
}

}  // namespace kaldrix::calculator
