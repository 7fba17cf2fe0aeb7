// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The calculator window frmpsychro: six state panels in two columns on a scrolling canvas, the
// bottom buttons and the two process panels Frame2 / Frame3 that lie over the report columns.
// It shows the CalculatorModel and forwards input; the keyboard of the window (its key preview,
// Enter, the two-key sequences and the function keys) is in calculator_window_keys.cpp.
//
// Controls carry their control names as object names, with the state index appended for the
// per-state ones: "db3" is the dry-bulb field of state 3, "statecheck0" the "All" box. Use
// Control("db", 3) to find them.
//
// The process panels (process_panels.h) go into the frames' content layouts (Frame2Layout(),
// Frame3Layout()) and then install the window's keyboard preview and Enter handling over them
// (InstallKeyPreview()).
//
// "Grid & Graph" and "Deltas" are enabled when the calculators' context holds their receivers
// (CalculatorContext::grid and ::deltas, set in app/desktop.cpp before the first window opens).
// The model has run the resource tests and calculated the states when it calls them.

#include <QHash>
#include <QLabel>
#include <QWidget>

#include <array>

#include "calculator/calculator_child.h"
#include "calculator/calculator_keyboard.h"
#include "calculator/calculator_model.h"
#include "platform/ui/canvas_scroll_area.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace kaldrix::calculator {

// A small " ?" label that shows a help text when clicked.
class HelpLabel : public QLabel {
    Q_OBJECT
  public:
    HelpLabel(QString text, CalculatorModel& model, QWidget* parent = nullptr);

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    QString text_;
    CalculatorModel& model_;
};

class CalculatorWindow : public QWidget, public CalculatorChild {
    Q_OBJECT
  public:
    CalculatorWindow(Program& program, CalculatorContext& calculators, QWidget* parent = nullptr);
    ~CalculatorWindow() override;

    // CalculatorChild
    CalculatorModel& Model() override { return model_; }
    QWidget& Widget() override { return *this; }

    static QString ControlName(const QString& base, int index = -1);
    // A control by its control name (and state index, for the per-state controls).
    QWidget* Control(const QString& base, int index = -1) const;

    // The frames' content layouts (each ends with a stretch), for panels placed by hand.
    QVBoxLayout* Frame2Layout() const { return frame2Content_; }
    QVBoxLayout* Frame3Layout() const { return frame3Content_; }
    // Keeps a line edit and a model box in step both ways.
    void BindBox(QLineEdit* edit, PanelBox box);
    void InstallKeyPreview();
    // Whether key events carry X11 key codes, which tell the digit keys by their place (true
    // under xcb and Wayland); tests that replay such events switch it on.
    void SetX11ScanCodes(bool on) { x11ScanCodes_ = on; }

    QSize sizeHint() const override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    struct StatePanel {
        QWidget* panel = nullptr;
        QLabel* number = nullptr;
        QLineEdit* name = nullptr;
        QPushButton* calc = nullptr;
        QPushButton* clear = nullptr;
        QPushButton* clip = nullptr;
        std::array<QLabel*, FieldCount> labels{};
        std::array<QLineEdit*, FieldCount> fields{};
        QPlainTextEdit* report = nullptr;
        QLabel* pressure = nullptr;  // the pressure it was solved at
    };

    QWidget* BuildStatePanel(int n);
    QWidget* BuildBottomButtons();
    void BuildFrame2();
    void BuildFrame3();
    void SetTabChain();
    void ShowBoxText(QLineEdit* edit, const QString& text);
    void ShowState(int n);
    void ShowPanel();
    void ShowCfmCaption();
    void PositionFrames();
    void FitReportColumns();
    void FocusControl(const QString& base, int index);
    void ScrollIntoView(QWidget* w);

    // Keyboard.
    bool HandleKeyPress(QWidget* focus, QKeyEvent* key);
    bool HandleEnter(QWidget* focus);
    bool HandleFunctionKey(QWidget* focus, int key);
    void CycleFocus(QWidget* focus, const QStringList& cycle, const QStringList& exits);

    CalculatorModel model_;
    ui::CanvasScrollArea* scroll_ = nullptr;
    QWidget* canvas_ = nullptr;
    std::array<StatePanel, LastState + 1> states_{};
    QPushButton* gridButton_ = nullptr;
    QPushButton* optionsButton_ = nullptr;
    QPushButton* deltasButton_ = nullptr;
    std::array<QPushButton*, 4> clipButtons_{};
    QGroupBox* frame2_ = nullptr;
    QGroupBox* frame3_ = nullptr;
    QVBoxLayout* frame2Content_ = nullptr;
    QVBoxLayout* frame3Content_ = nullptr;
    std::array<QCheckBox*, 7> checks_{};
    QHash<QLineEdit*, PanelBox> boxes_;
    QHash<QObject*, int> selectAllFields_;  // fields that select their text on focus
    KeySequence sequence_;
    bool x11ScanCodes_ = false;  // key events carry X11 key codes (xcb, Wayland)
    // The box whose typed text is being passed to the model, while it is.
    QLineEdit* typing_ = nullptr;
    struct TypingIn {
        TypingIn(QLineEdit*& slot, QLineEdit* edit) : slot_(slot), previous_(slot) { slot = edit; }
        ~TypingIn() { slot_ = previous_; }
        TypingIn(const TypingIn&) = delete;
        TypingIn& operator=(const TypingIn&) = delete;
        QLineEdit*& slot_;
        QLineEdit* previous_;
    };
};

}  // namespace kaldrix::calculator
