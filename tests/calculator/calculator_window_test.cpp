// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

#include "calculator/calculator_window.h"
#include "calculator/deltas_opener.h"
#include "frame/frame_window.h"
#include "graph/grid_imports.h"
#include "platform/program.h"
#include "platform/testing/widget_test.h"

namespace kaldrix::calculator {
namespace {

class CalculatorWindowTest : public platform::testing::WidgetTest {
  protected:
    // Focus is only given to widgets of an active window. A fatal failure here skips the test
    // body, which would otherwise send keys to a null Focus().
    void SetUp() override {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    template <typename T = QLineEdit>
    T* Get(const char* base, int index = -1) {
        auto* w = qobject_cast<T*>(window.Control(base, index));
        EXPECT_NE(w, nullptr) << base << index;
        return w;
    }
    // The pointer entering a control, as the window system reports it.
    static void PointerOver(QWidget* w) {
        const QPointF local(w->width() / 2.0, w->height() / 2.0);
        QEnterEvent enter(local, local, w->mapToGlobal(local));
        QApplication::sendEvent(w, &enter);
    }
    QWidget* Focus() const { return QApplication::focusWidget(); }
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(Focus(), Qt::Key(key), modifiers);
    }
    // Ctrl or Alt held with a digit: the chord form of the two-key sequence.
    void Sequence(Qt::Key modifierKey, Qt::KeyboardModifier modifier, Qt::Key digit,
                  Qt::KeyboardModifiers digitModifiers = Qt::NoModifier) {
        QTest::keyPress(Focus(), modifierKey, modifier);
        QTest::keyClick(Focus(), digit, digitModifiers | modifier);
        QTest::keyRelease(Focus(), modifierKey);
    }
    // Shift pressed and released on its own, then a digit.
    void ShiftTappedThen(Qt::Key digit, Qt::KeyboardModifiers digitModifiers = Qt::NoModifier) {
        QTest::keyPress(Focus(), Qt::Key_Shift, Qt::ShiftModifier);
        QTest::keyRelease(Focus(), Qt::Key_Shift);
        QTest::keyClick(Focus(), digit, digitModifiers);
    }
    // One key as the X11 window system reports it on a US layout: the Qt key and text of the
    // character typed, and the key code of the key's place (the top-row "2" key types "@" with
    // Shift). A character that needs Shift comes with Shift pressed around it.
    void X11Key(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers, quint32 scanCode,
                const QString& text) {
        QKeyEvent event(type, key, modifiers, scanCode, 0, 0, text);
        QApplication::sendEvent(Focus(), &event);
    }
    void TypeOnX11(const QString& text) {
        window.SetX11ScanCodes(true);
        // Key codes of the US layout's keys: evdev + 8.
        static const QString plain = QStringLiteral("1234567890");
        static const QString shifted = QStringLiteral("!@#$%^&*()");
        static const QString letters = QStringLiteral("qwertyuiopasdfghjklzxcvbnm");
        static const quint32 letterCodes[] = {24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 38, 39, 40,
                                              41, 42, 43, 44, 45, 46, 52, 53, 54, 55, 56, 57, 58};
        constexpr quint32 shiftCode = 50;
        for (const QChar c : text) {
            quint32 code = 65;  // space
            int key = Qt::Key_Space;
            bool shift = false;
            if (const auto i = plain.indexOf(c); i >= 0) {
                code = 10 + static_cast<quint32>(i);
                key = Qt::Key_0 + (i + 1) % 10;
            } else if (const auto j = shifted.indexOf(c); j >= 0) {
                code = 10 + static_cast<quint32>(j);
                key = c.unicode();  // Qt::Key_Exclam ... Qt::Key_ParenRight are the characters
                shift = true;
            } else if (const auto k = letters.indexOf(c.toLower()); k >= 0) {
                code = letterCodes[k];
                key = Qt::Key_A + static_cast<int>(c.toLower().unicode() - u'a');
                shift = c.isUpper();
            }
            const Qt::KeyboardModifiers held = shift ? Qt::ShiftModifier : Qt::NoModifier;
            if (shift) X11Key(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier, shiftCode, {});
            X11Key(QEvent::KeyPress, key, held, code, QString(c));
            X11Key(QEvent::KeyRelease, key, held, code, QString(c));
            if (shift) X11Key(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier, shiftCode, {});
        }
    }

    CalculatorContext calculators;
    CalculatorWindow window{program, calculators};
};

// Calculator windows inside a frame's child area.
using CalculatorFrameTest = platform::testing::WidgetTest;

TEST_F(CalculatorWindowTest, ControlsCarryTheirNamesAndStartEmpty) {
    for (int n = 1; n <= 6; ++n) {
        for (const char* name : {"psychname", "db", "wb", "rh", "dew", "cfm"}) {
            ASSERT_NE(Get(name, n), nullptr);
            EXPECT_TRUE(Get(name, n)->text().isEmpty());
        }
        EXPECT_EQ(Get<QLabel>("LabelDB", n)->text(), "D.B. F");
        EXPECT_EQ(Get<QLabel>("LabelDew", n)->text(), "Dew  F");
        EXPECT_EQ(Get<QLabel>("LabelCFM", n)->text(), "SCFM");
        EXPECT_TRUE(Get<QPlainTextEdit>("psychresult", n)->isReadOnly());
        EXPECT_EQ(Get<QPushButton>("calc", n)->text(), "&Calc");
        EXPECT_EQ(Get<QPushButton>("clearme", n)->text(), "C&lear");
        EXPECT_EQ(Get<QPushButton>("clip", n)->text(), "Cl&ip");
    }
    EXPECT_EQ(Get<QPushButton>("GGMode")->text(), "&Grid && Graph");
    EXPECT_FALSE(Get<QPushButton>("GGMode")->isEnabled());  // until the grid attaches
    EXPECT_EQ(Get<QPushButton>("ProcessDelta")->text(), "&Deltas");
    EXPECT_FALSE(Get<QPushButton>("ProcessDelta")->isEnabled());
    EXPECT_EQ(Get<QPushButton>("Options")->text(), "P&rocesses");
    EXPECT_FALSE(Get<QGroupBox>("Frame2")->isVisible());
    EXPECT_FALSE(Get<QGroupBox>("Frame3")->isVisible());
    EXPECT_EQ(Get<QGroupBox>("Frame3")->title(), "For this process, use :");
    // Left column 1, 3, 5; right column 2, 4, 6.
    const auto x = [this](int n) {
        return window.Control("psychname", n)->mapTo(&window, QPoint()).x();
    };
    EXPECT_EQ(x(1), x(3));
    EXPECT_EQ(x(3), x(5));
    EXPECT_LT(x(1), x(2));
    EXPECT_EQ(x(2), x(6));
}

// Nine Tabs go from one state's name to the next state's name.
TEST_F(CalculatorWindowTest, TabOrderRunsThroughEachPanelInStateOrder) {
    Get("psychname", 1)->setFocus();
    const QStringList expected = {"db1",   "wb1",      "rh1",   "dew1",      "cfm1",
                                  "calc1", "clearme1", "clip1", "psychname2"};
    for (const QString& name : expected) {
        Key(Qt::Key_Tab);
        EXPECT_EQ(Focus()->objectName(), name);
    }
}

TEST_F(CalculatorWindowTest, EnterWalksThroughTheFieldsIntoCalcAndCalculates) {
    QLineEdit* name = Get("psychname", 1);
    name->setFocus();
    QTest::keyClicks(name, "Room");
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(Focus(), Get("db", 1));
    QTest::keyClicks(Focus(), "50");
    Key(Qt::Key_Return);
    Key(Qt::Key_Enter);  // the keypad Enter does the same
    EXPECT_EQ(Focus(), Get("rh", 1));
    QTest::keyClicks(Focus(), "100");
    Key(Qt::Key_Return);
    Key(Qt::Key_Return);
    EXPECT_EQ(Focus(), Get("cfm", 1));
    QTest::keyClicks(Focus(), "1000");
    Key(Qt::Key_Return);
    EXPECT_EQ(Focus(), Get<QPushButton>("calc", 1));
    EXPECT_EQ(window.Model().Calculated(1), false);
    Key(Qt::Key_Return);  // Enter on the focused button presses it
    EXPECT_EQ(window.Model().Calculated(1), true);
    EXPECT_EQ(Get("wb", 1)->text(), "50");  // saturated: wet bulb = dry bulb
    EXPECT_EQ(Get("psychname", 1)->text(), "Room");
    EXPECT_EQ(Focus(), Get("psychname", 1));
    EXPECT_FALSE(Get<QPlainTextEdit>("psychresult", 1)->toPlainText().isEmpty());
    EXPECT_EQ(Get("db", 1)->palette().color(QPalette::Base), QColor(0, 255, 0));
    EXPECT_EQ(Get("wb", 1)->palette().color(QPalette::Base), QColor(255, 255, 255));
}

// A state typed in SI is the state typed in I-P: 20 C / 50 % / 1000 m3/h in state 1 and 68 F /
// 50 % / 588.58 CFM (1000 / 1.69901079552 = 588.5778) in state 2 solve to the same state. Switching
// the units shows each state in the other units without solving anything: labels, fields (the
// solved wet bulb in C rounded to 0.1) and report follow, the typed texts come back, no value
// drifts.
TEST_F(CalculatorWindowTest, AStateTypedInSiIsTheStateTypedInIp) {
    const auto type = [this](int n, const char* base, const char* text) {
        QLineEdit* field = Get(base, n);
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
    };
    type(2, "db", "68");
    type(2, "rh", "50");
    type(2, "cfm", "588.58");
    QTest::mouseClick(Get<QPushButton>("calc", 2), Qt::LeftButton);
    program.ChooseUnits(engine::UnitSystem::Si);
    EXPECT_EQ(Get<QLabel>("LabelDB", 1)->text(), "D.B. C");
    EXPECT_EQ(Get<QLabel>("LabelCFM", 1)->text(), "Sm3/h");
    EXPECT_EQ(window.findChild<QGroupBox*>("localcfmpanel")->title(), "Local m3/h");
    EXPECT_EQ(Get("db", 2)->text(), "20");  // 68 F, solved and shown in SI
    type(1, "db", "20");
    type(1, "rh", "50");
    type(1, "cfm", "1000");
    QTest::mouseClick(Get<QPushButton>("calc", 1), Qt::LeftButton);
    const CalculatorModel& m = window.Model();
    ASSERT_TRUE(m.Solved(1) && m.Solved(2));
    EXPECT_EQ(m.Solved(1)->DryBulb, m.Solved(2)->DryBulb);
    EXPECT_EQ(m.Solved(1)->HumRatio, m.Solved(2)->HumRatio);
    EXPECT_EQ(m.Solved(1)->Enthalpy, m.Solved(2)->Enthalpy);
    EXPECT_NEAR(m.Row(1).Cfm, m.Row(2).Cfm, 0.003);
    EXPECT_EQ(m.Row(1).DryLbPerMin, m.Row(2).DryLbPerMin);
    // Both panels show the same state in SI: wet bulb 13.8 C (56.8 F), dew point 9.3 C.
    for (int n : {1, 2}) {
        EXPECT_EQ(Get("db", n)->text(), "20") << n;
        EXPECT_EQ(Get("wb", n)->text(), "13.8") << n;
        EXPECT_EQ(Get("dew", n)->text(), "9.3") << n;
        EXPECT_TRUE(Get<QPlainTextEdit>("psychresult", n)->toPlainText().contains("kJ/kg dry air"));
    }
    EXPECT_EQ(Get("cfm", 1)->text(), "1000");
    EXPECT_EQ(Get("cfm", 2)->text(), "1000");  // 588.58 CFM shown in m3/h to its 2 places
    // The same report apart from the flows (588.58 CFM is 1000.0036 m3/h).
    const auto properties = [this](int n) {
        const QString report = Get<QPlainTextEdit>("psychresult", n)->toPlainText();
        return report.left(report.indexOf("______Mass Flow"));
    };
    EXPECT_EQ(properties(1), properties(2));
    // Back to I-P and to SI again: the same texts, nothing solved.
    const long long solves = program.SolveCount;
    program.ChooseUnits(engine::UnitSystem::InchPound);
    EXPECT_EQ(Get<QLabel>("LabelDB", 1)->text(), "D.B. F");
    EXPECT_EQ(Get("db", 1)->text(), "68");
    EXPECT_EQ(Get("wb", 1)->text(), Get("wb", 2)->text());
    EXPECT_TRUE(Get<QPlainTextEdit>("psychresult", 1)->toPlainText().contains("BTU/Lb dry air"));
    program.ChooseUnits(engine::UnitSystem::Si);
    EXPECT_EQ(Get("db", 1)->text(), "20");
    EXPECT_EQ(Get("cfm", 1)->text(), "1000");
    EXPECT_EQ(program.SolveCount, solves);
    // The clip text names SI units too.
    const QString block = window.Model().StateBlock(1);
    EXPECT_TRUE(block.contains("D.B. C   =        \t20\r\n"));
    EXPECT_TRUE(block.contains("Sm3/h =        \t1000\r\n"));
    program.ChooseUnits(engine::UnitSystem::InchPound);
}

// The press that gives a field the focus would place the caret: the text is selected after it.
TEST_F(CalculatorWindowTest, AClickIntoAFieldThenTypingReplacesItsText) {
    window.Model().SetFieldText(2, Field::Db, "123");
    QLineEdit* db = Get("db", 2);
    QTest::mouseClick(db, Qt::LeftButton);
    ASSERT_EQ(Focus(), db);
    QTest::keyClicks(db, "75");
    EXPECT_EQ(db->text(), "75");
}

// A name the program writes (an example, an import) is shown from its start; one the user types
// keeps the caret where the typing left it.
TEST_F(CalculatorWindowTest, TextTheProgramWritesShowsFromItsStart) {
    const QString longName = QStringLiteral("-1,000 feet (105046 Pascals) above the sea");
    QLineEdit* name = Get("psychname", 2);
    ASSERT_LT(name->width(), name->fontMetrics().horizontalAdvance(longName));
    window.Model().SetName(2, longName);
    EXPECT_EQ(name->text(), longName);
    EXPECT_EQ(name->cursorPosition(), 0);
    window.Model().SetFieldText(2, Field::Db, "-12345.678901");
    EXPECT_EQ(Get("db", 2)->cursorPosition(), 0);

    name->setFocus();
    name->setCursorPosition(6);
    QTest::keyClicks(name, "X");
    EXPECT_EQ(name->text(), "-1,000X feet (105046 Pascals) above the sea");
    EXPECT_EQ(window.Model().State(2).name, name->text());
    EXPECT_EQ(name->cursorPosition(), 7);
    name->setCursorPosition(name->text().size());
    QTest::keyClicks(name, "!");
    EXPECT_EQ(name->cursorPosition(), name->text().size());
    EXPECT_EQ(window.Model().State(2).name, longName.left(6) + "X" + longName.mid(6) + "!");
}

// Enter selects the whole next field, then takes back its last five characters.
TEST_F(CalculatorWindowTest, EnterLeavesAllButTheLastFiveCharactersSelected) {
    // Eight characters less five leave "123" selected. The two characters of "72" are fewer than
    // the five taken back, so the selection shrinks to nothing and the cursor stops at 0 rather
    // than before the start.
    window.Model().SetFieldText(2, Field::Db, "12345678");
    window.Model().SetFieldText(2, Field::Wb, "72");
    Get("psychname", 2)->setFocus();
    Key(Qt::Key_Return);
    EXPECT_EQ(Get("db", 2)->selectedText(), "123");
    Key(Qt::Key_Return);
    EXPECT_EQ(Get("wb", 2)->selectedText(), "");
    EXPECT_EQ(Get("wb", 2)->cursorPosition(), 0);
    Key(Qt::Key_Tab);
    Get("db", 2)->setFocus();  // focus by program selects all too
    EXPECT_EQ(Get("db", 2)->selectedText(), "12345678");
}

// Characters typed with Shift held ("@" is Shift+2, "%" Shift+5, "#" Shift+3 on this layout)
// are typed into the field and run nothing.
TEST_F(CalculatorWindowTest, PunctuationTypedWithShiftIsTypedAndRunsNothing) {
    for (int n = 2; n <= 6; ++n) window.Model().SetName(n, QStringLiteral("State %1").arg(n));
    Get("psychname", 1)->setFocus();
    TypeOnX11("Room @ 50% RH #3 !1 $4 ^6");
    EXPECT_EQ(Get("psychname", 1)->text(), "Room @ 50% RH #3 !1 $4 ^6");
    Get("rh", 1)->setFocus();
    TypeOnX11("50%");
    EXPECT_EQ(Get("rh", 1)->text(), "50%");
    EXPECT_EQ(Focus(), Get("rh", 1));
    for (int n = 2; n <= 6; ++n) {
        EXPECT_EQ(Get("psychname", n)->text(), QStringLiteral("State %1").arg(n)) << n;
    }
    EXPECT_EQ(fakes.clipboard.setCount, 0);

    // Shift on its own, then the digit: the sequence, on the same keys.
    X11Key(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier, 50, {});
    X11Key(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier, 50, {});
    X11Key(QEvent::KeyPress, Qt::Key_2, Qt::NoModifier, 11, QStringLiteral("2"));
    EXPECT_TRUE(fakes.clipboard.text.contains("# 2  State 2\r\n"));
    EXPECT_EQ(Focus(), Get("psychname", 2));
    EXPECT_EQ(Get("rh", 1)->text(), "50%");  // the digit is not typed
    EXPECT_EQ(Get("psychname", 2)->text(), "State 2");
}

TEST_F(CalculatorWindowTest, ShiftTappedThenDigitClipsThatState) {
    window.Model().SetName(2, "Outside");
    window.Model().SetName(4, "Supply");
    Get("psychname", 1)->setFocus();
    ShiftTappedThen(Qt::Key_2);
    EXPECT_TRUE(fakes.clipboard.text.contains("# 2  Outside\r\n"));
    EXPECT_EQ(Focus(), Get("psychname", 2));
    // A key between Shift and the digit ends the sequence: the digit is typed.
    Get("psychname", 1)->setFocus();
    QTest::keyPress(Focus(), Qt::Key_Shift, Qt::ShiftModifier);
    QTest::keyRelease(Focus(), Qt::Key_Shift);
    QTest::keyClicks(Focus(), "a3");
    EXPECT_EQ(Get("psychname", 1)->text(), "a3");
    EXPECT_EQ(fakes.clipboard.setCount, 1);

    ShiftTappedThen(Qt::Key_4, Qt::KeypadModifier);
    EXPECT_TRUE(fakes.clipboard.text.contains("# 4  Supply\r\n"));
    EXPECT_EQ(Focus(), Get("psychname", 4));
    EXPECT_EQ(Get("psychname", 1)->text(), "a3");  // the digit is not typed
    EXPECT_EQ(Get("psychname", 4)->text(), "Supply");
    EXPECT_EQ(window.Model().LastUsedState(), 4);
}

TEST_F(CalculatorWindowTest, AltThenDigitClearsAndCtrlThenDigitFocuses) {
    window.Model().SetName(2, "Outside");
    window.Model().SetFieldText(2, Field::Db, "95");
    Get("db", 5)->setFocus();
    // The focus is in state 5 but state 2 is cleared: the digit chooses the state, not the place
    // where the user was typing.
    Sequence(Qt::Key_Alt, Qt::AltModifier, Qt::Key_2);
    EXPECT_EQ(Get("psychname", 2)->text(), "");
    EXPECT_EQ(Get("db", 2)->text(), "");
    EXPECT_EQ(Focus(), Get("psychname", 2));
    Sequence(Qt::Key_Control, Qt::ControlModifier, Qt::Key_3);
    EXPECT_EQ(Focus(), Get("psychname", 3));
    // An empty name shows that the 3 was consumed by the shortcut and did not end up as text in
    // the box it moved to.
    EXPECT_EQ(Get("psychname", 3)->text(), "");
}

TEST_F(CalculatorWindowTest, EveryButtonShownHasALetterOfItsOwn) {
    using platform::testing::ExpectButtonAccelerators;
    using platform::testing::FrameMenuLetters;
    ExpectButtonAccelerators(window, FrameMenuLetters);
    Get<QPushButton>("Options")->click();
    ASSERT_TRUE(Get<QGroupBox>("Frame3")->isVisible());
    ExpectButtonAccelerators(window, FrameMenuLetters);
}

// Alt and a letter press the button of the state that has the focus, then the window's; the
// letter is the last key, so a digit typed after it is typed, not a sequence with the Alt.
TEST_F(CalculatorWindowTest, AltAndALetterPressTheButtonOfTheStateWithTheFocus) {
    window.Model().SetFieldText(1, Field::Db, "70");
    window.Model().SetFieldText(1, Field::Rh, "50");
    window.Model().SetFieldText(4, Field::Db, "95");
    window.Model().SetFieldText(4, Field::Wb, "75");
    Get("db", 4)->setFocus();
    const auto altWith = [this](Qt::Key letter) {
        QTest::keyPress(Focus(), Qt::Key_Alt, Qt::AltModifier);
        QTest::keyClick(Focus(), letter, Qt::AltModifier);
        QTest::keyRelease(Focus(), Qt::Key_Alt);
    };
    altWith(Qt::Key_C);
    EXPECT_TRUE(window.Model().Calculated(4));
    EXPECT_FALSE(window.Model().Calculated(1));
    Get("psychname", 3)->setFocus();
    QTest::keyClick(Focus(), Qt::Key_3);
    EXPECT_EQ(Get("psychname", 3)->text(), "3");
    EXPECT_EQ(Focus(), Get("psychname", 3));
    // From a bottom button the window's own: "Clip All" copies every state.
    Get<QPushButton>("ClipMulti12")->setFocus();
    altWith(Qt::Key_A);
    EXPECT_EQ(Focus(), Get<QPushButton>("ClipMultiall"));
    EXPECT_EQ(fakes.clipboard.setCount, 1);
    // The processes button from inside a state.
    Get("db", 2)->setFocus();
    altWith(Qt::Key_R);
    EXPECT_TRUE(Get<QGroupBox>("Frame3")->isVisible());
}

// Ctrl pressed here, then the focus goes to another window (Ctrl+Tab) and comes back: a digit
// typed then is typed.
TEST_F(CalculatorWindowTest, AModifierBeforeTheFocusLeftStartsNoSequence) {
    QLineEdit elsewhere;
    Get("psychname", 1)->setFocus();
    QTest::keyPress(Focus(), Qt::Key_Control, Qt::ControlModifier);
    elsewhere.show();
    elsewhere.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
    QTest::keyRelease(Focus(), Qt::Key_Control);
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    Get("psychname", 1)->setFocus();
    QTest::keyClick(Focus(), Qt::Key_3);
    EXPECT_EQ(Get("psychname", 1)->text(), "3");
    EXPECT_EQ(Focus(), Get("psychname", 1));
}

TEST_F(CalculatorWindowTest, ShortcutsAreIgnoredWhileAnExampleRuns) {
    calculators.exampleRunning = [] { return true; };
    Get("psychname", 1)->setFocus();
    ShiftTappedThen(Qt::Key_4);
    EXPECT_EQ(fakes.clipboard.setCount, 0);
    EXPECT_EQ(Focus(), Get("psychname", 1));
    Key(Qt::Key_F2);
    EXPECT_EQ(Focus(), Get("psychname", 1));
    Key(Qt::Key_Return);  // Enter still moves on: the examples rely on it
    EXPECT_EQ(Focus(), Get("db", 1));
}

TEST_F(CalculatorWindowTest, FunctionKeysMoveAlongButtonsAndProcessBoxes) {
    Get("db", 3)->setFocus();
    Key(Qt::Key_F3);  // the process panels are hidden: nothing happens
    EXPECT_EQ(Focus(), Get("db", 3));
    Key(Qt::Key_F2);  // "Grid & Graph" is disabled: the next bottom button
    EXPECT_EQ(Focus(), Get<QPushButton>("Options"));
    Key(Qt::Key_F2);
    EXPECT_EQ(Focus(), Get<QPushButton>("ClipMulti12"));

    Get<QPushButton>("Options")->click();
    EXPECT_TRUE(Get<QGroupBox>("Frame2")->isVisible());
    EXPECT_TRUE(Get<QGroupBox>("Frame3")->isVisible());
    EXPECT_EQ(Get<QPushButton>("Options")->text(), "P&rocesses off");
    EXPECT_EQ(Get("SourceState")->text(), "1");
    EXPECT_EQ(Get("ResultState")->text(), "2");
    Get("db", 3)->setFocus();
    Key(Qt::Key_F3);
    EXPECT_EQ(Focus(), Get("SourceState"));
    EXPECT_EQ(Get("SourceState")->selectedText(), "1");
    Key(Qt::Key_F3);
    EXPECT_EQ(Focus(), Get("ResultState"));
}

// The mixing panel's boxes get the window's Enter and F-keys.
TEST_F(CalculatorWindowTest, ProcessPanelsTakePartInTheKeyboard) {
    auto* combine = Get<QPushButton>("Combine");
    ASSERT_NE(combine, nullptr);
    Get<QPushButton>("Options")->click();

    Get("S1")->setFocus();
    Key(Qt::Key_Return);
    EXPECT_EQ(Focus(), Get("S2"));
    Get("S5")->setFocus();
    Key(Qt::Key_Return);
    EXPECT_EQ(Focus(), combine);
    // F7 goes round: from the button it returns to the first box, and three more presses end on
    // the button again.
    Key(Qt::Key_F7);
    EXPECT_EQ(Focus(), Get("S1"));
    Key(Qt::Key_F7);
    Key(Qt::Key_F7);
    Key(Qt::Key_F7);
    EXPECT_EQ(Focus(), combine);
    Get("db", 1)->setFocus();
    // Emptied so that the list compared below holds only what F8 causes.
    fakes.messages.Clear();
    Key(Qt::Key_F8);  // Combine pressed: the empty boxes are refused
    EXPECT_EQ(Focus(), combine);
    EXPECT_EQ(fakes.messages.Texts(),
              QStringList{"  must have an input state in the first and second boxes "});
}

// In a small window the keys can reach controls that are scrolled away; they come into view.
TEST_F(CalculatorWindowTest, KeysBringTheFocusIntoView) {
    window.resize(420, 320);
    QApplication::processEvents();
    auto* canvasArea = window.findChild<ui::CanvasScrollArea*>();
    ASSERT_NE(canvasArea, nullptr);
    const auto shownIn = [](QWidget* w, QAbstractScrollArea* area) {
        QWidget* viewport = area->viewport();
        return viewport->rect().contains(QRect(w->mapTo(viewport, QPoint()), w->size()));
    };
    QLineEdit* name6 = Get("psychname", 6);
    ASSERT_FALSE(shownIn(name6, canvasArea));
    Sequence(Qt::Key_Control, Qt::ControlModifier, Qt::Key_6);
    ASSERT_EQ(Focus(), name6);
    EXPECT_TRUE(shownIn(name6, canvasArea));

    // F5 from the "Dew" option to the target's Calculate button, at the foot of its frame.
    Get<QPushButton>("Options")->click();
    QApplication::processEvents();
    auto* frameArea = Get<QGroupBox>("Frame3")->findChild<QScrollArea*>();
    ASSERT_NE(frameArea, nullptr);
    auto* target = Get<QPushButton>("Target");
    Get<QRadioButton>("TargetDew")->setFocus();
    Key(Qt::Key_F5);
    ASSERT_EQ(Focus(), target);
    EXPECT_TRUE(shownIn(target, frameArea));
    EXPECT_TRUE(shownIn(target, canvasArea));
}

TEST_F(CalculatorWindowTest, ProcessFramesCoverTheReportColumns) {
    Get<QPushButton>("Options")->click();
    auto* frame2 = Get<QGroupBox>("Frame2");
    auto* frame3 = Get<QGroupBox>("Frame3");
    const auto rect = [this](QWidget* w) { return QRect(w->mapTo(&window, QPoint()), w->size()); };
    for (int n : {1, 3, 5}) {
        EXPECT_TRUE(rect(frame2).contains(rect(Get<QPlainTextEdit>("psychresult", n)))) << n;
        EXPECT_FALSE(rect(frame2).intersects(rect(Get("db", n)))) << n;
    }
    for (int n : {2, 4, 6}) {
        EXPECT_TRUE(rect(frame3).contains(rect(Get<QPlainTextEdit>("psychresult", n)))) << n;
    }
    Get<QCheckBox>("statecheck", 3)->setChecked(true);
    EXPECT_TRUE(window.Model().Ticked(3));
    Get("outbox")->setFocus();
    QTest::keyClicks(Get("outbox"), "9");
    Get<QPushButton>("copystate")->click();
    EXPECT_EQ(fakes.messages.Texts(), QStringList{"  Destination state must be from 1 - 6."});
}

TEST_F(CalculatorWindowTest, CfmLabelsSwitchWhenThePointerComesOver) {
    program.settings.SetLocalCfmMode(1);
    EXPECT_EQ(Get<QLabel>("LabelCFM", 3)->text(), "SCFM");
    PointerOver(Get("db", 2));
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(Get<QLabel>("LabelCFM", n)->text(), "CFM");
    program.settings.SetLocalCfmMode(0);
    PointerOver(Get<QPushButton>("calc", 5));
    EXPECT_EQ(Get<QLabel>("LabelCFM", 3)->text(), "SCFM");
}

TEST_F(CalculatorWindowTest, HelpLabelShowsItsText) {
    Get<QPushButton>("Options")->click();
    const auto labels = window.findChildren<HelpLabel*>();
    // Three of the window's own, five of the process panels.
    ASSERT_EQ(labels.size(), 8);
    for (HelpLabel* label : labels) {
        EXPECT_EQ(label->text(), " ?");
        QTest::mouseClick(label, Qt::LeftButton);
    }
    ASSERT_EQ(fakes.messages.Texts().size(), 8);
    EXPECT_TRUE(fakes.messages.Texts().join("").contains("'calc' control"));
    EXPECT_TRUE(fakes.messages.Texts().join("").contains("local cfm process"));
    EXPECT_TRUE(fakes.messages.Texts().join("").contains("( 1 - 6 )"));
}

TEST_F(CalculatorWindowTest, ScrollStepsFollowTheOverhang) {
    window.resize(300, 200);
    QApplication::processEvents();
    QScrollBar* h = window.findChild<QScrollBar*>("HScroll1");
    QScrollBar* v = window.findChild<QScrollBar*>("VScroll1");
    ASSERT_NE(h, nullptr);
    ASSERT_NE(v, nullptr);
    ASSERT_GT(h->maximum(), 0);
    EXPECT_EQ(h->singleStep(), h->maximum() / 16 + 1);
    EXPECT_EQ(v->singleStep(), v->maximum() / 16 + 1);
    // A click in the trough (or Page Down) moves by a quarter of the overhang, plus one.
    for (QScrollBar* bar : {h, v}) {
        bar->setValue(0);
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        EXPECT_EQ(bar->value(), std::min(bar->maximum(), bar->maximum() / 4 + 1));
        bar->triggerAction(QAbstractSlider::SliderPageStepSub);
        EXPECT_EQ(bar->value(), 0);
    }
    // The thumbs tell how much of the canvas is in view: their length follows the viewport.
    auto* scroll = window.findChild<ui::CanvasScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(h->pageStep(), scroll->viewport()->width());
    EXPECT_EQ(v->pageStep(), scroll->viewport()->height());
    h->setValue(h->maximum());
    window.showMaximized();
    QApplication::processEvents();
    EXPECT_EQ(h->value(), 0);
}

TEST_F(CalculatorFrameTest, ANewWindowOpensWideEnoughForBothColumns) {
    CalculatorContext calculators;
    QMdiArea area;
    area.resize(1600, 1200);
    area.show();
    auto* window = new CalculatorWindow(program, calculators);
    area.addSubWindow(window)->show();
    QApplication::processEvents();
    // With room to spare in the frame, neither column is cut off behind a scroll bar.
    auto* canvas = window->findChild<QWidget*>(QStringLiteral("Picture1"));
    auto* scroll = window->findChild<ui::CanvasScrollArea*>();
    ASSERT_NE(canvas, nullptr);
    ASSERT_NE(scroll, nullptr);
    EXPECT_GE(scroll->viewport()->width(), canvas->minimumSizeHint().width());
    EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
}

TEST_F(CalculatorFrameTest, ClosingTheChildWindowEndsItsImports) {
    CalculatorContext calculators;
    QMdiArea area;
    area.show();
    auto* window = new CalculatorWindow(program, calculators);
    QMdiSubWindow* sub = area.addSubWindow(window);
    sub->show();
    CalculatorModel& model = window->Model();
    model.SetFieldText(2, Field::Db, QStringLiteral("75"));
    model.SetFieldText(2, Field::Rh, QStringLiteral("50"));
    model.SetFieldText(2, Field::Cfm, QStringLiteral("1000"));
    model.CalculateState(2);
    ASSERT_GT(model.Row(2).DryLbPerHour, 0);
    ASSERT_EQ(calculators.ActiveLast(), &model);
    // The frame's close box closes the sub-window, which must reach the calculator itself: a
    // grid no longer imports from it.
    sub->close();
    EXPECT_EQ(calculators.ActiveLast(), nullptr);
    EXPECT_FALSE(calculators.ActiveCalculatorStates().has_value());
}

// With the grid and the deltas window registered, their buttons are enabled and reach them.
TEST_F(CalculatorFrameTest, AttachedWindowsEnableTheirButtons) {
    struct Receivers : graph::GridImports, DeltasWindowOpener {
        void OpenWithCalculatorStates(const graph::ImportedStates& states) override {
            grids.push_back(states.size());
        }
        void OpenWithTable(const QString&) override {}
        platform::DeltaTexts ShowDeltas(const DeltaStates& states) override {
            deltas.push_back(states.highestCalculated);
            return {};
        }
        std::vector<std::size_t> grids;
        std::vector<int> deltas;
    } receivers;
    CalculatorContext calculators;
    calculators.grid = &receivers;
    calculators.deltas = &receivers;
    CalculatorWindow window(program, calculators);
    window.show();
    auto* grid = qobject_cast<QPushButton*>(window.Control("GGMode"));
    auto* deltas = qobject_cast<QPushButton*>(window.Control("ProcessDelta"));
    ASSERT_TRUE(grid && deltas);
    ASSERT_TRUE(grid->isEnabled());
    ASSERT_TRUE(deltas->isEnabled());
    window.Model().SetFieldText(1, Field::Db, QStringLiteral("75"));
    window.Model().SetFieldText(1, Field::Rh, QStringLiteral("50"));
    grid->click();
    deltas->click();
    EXPECT_EQ(receivers.grids, std::vector<std::size_t>{1});  // state 1, calculated
    EXPECT_EQ(receivers.deltas, std::vector<int>{1});
}

TEST_F(CalculatorFrameTest, WindowsAreNumberedByTheFrameCounter) {
    CalculatorContext calculators;
    frame::FrameWindow frame(program);
    frame.Windows().Register(frame::CalculatorWindows,
                             [&](int) { return new CalculatorWindow(program, calculators); });
    frame.show();
    for (int i = 0; i < 3; ++i) ASSERT_NE(frame.Windows().Open(frame::CalculatorWindows), nullptr);
    frame.ChildArea()->subWindowList(QMdiArea::CreationOrder)[1]->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_NE(frame.Windows().Open(frame::CalculatorWindows), nullptr);
    QStringList captions;
    for (QMdiSubWindow* w : frame.ChildArea()->subWindowList(QMdiArea::CreationOrder)) {
        captions << w->windowTitle();
        EXPECT_NE(w->findChild<CalculatorWindow*>(), nullptr);
    }
    EXPECT_EQ(captions, (QStringList{" Calculator : 1 ", " Calculator : 3 ", " Calculator : 4 "}));
    EXPECT_EQ(frame.Model().WindowCount(frame::CalculatorWindows), 4);
}

}  // namespace
}  // namespace kaldrix::calculator
