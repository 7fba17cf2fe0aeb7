// SPDX-License-Identifier: GPL-3.0-or-later
// What the windows' views share: select-all in any text field, and the boxes that select their
// text when the focus enters them.

#include "platform/ui/select_all.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "platform/testing/widget_test.h"

namespace kaldrix::ui {
namespace {

using SelectAllTest = platform::testing::WidgetTest;

TEST_F(SelectAllTest, SelectsTheWholeTextOfAnyTextField) {
    QLineEdit line(QStringLiteral("72.5"));
    line.setCursorPosition(2);
    EXPECT_TRUE(SelectAllIn(&line));
    EXPECT_EQ(line.selectedText(), QStringLiteral("72.5"));
    QPlainTextEdit plain(QStringLiteral("two\nlines"));
    EXPECT_TRUE(SelectAllIn(&plain));
    EXPECT_EQ(plain.textCursor().selectionStart(), 0);
    EXPECT_EQ(plain.textCursor().selectionEnd(), 9);
    QComboBox combo;
    combo.setEditable(true);
    combo.setEditText(QStringLiteral("55"));
    EXPECT_TRUE(SelectAllIn(&combo));
    EXPECT_EQ(combo.lineEdit()->selectedText(), QStringLiteral("55"));
    QLabel label(QStringLiteral("not a field"));
    EXPECT_FALSE(SelectAllIn(&label));
    EXPECT_FALSE(SelectAllIn(nullptr));
}

// Two boxes in an active window; each selects its text on entry, as the windows' boxes do.
class SelectOnEntryTest : public platform::testing::WidgetTest, public QObject {
  protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window);
        for (QLineEdit* box : {&first, &second}) {
            layout->addWidget(box);
            box->installEventFilter(this);
        }
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        first.setFocus(Qt::OtherFocusReason);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            SelectAllOnEntry(qobject_cast<QLineEdit*>(watched),
                             static_cast<QFocusEvent*>(event)->reason());
        }
        return false;
    }
    // A point of the box where a click puts the caret after the text's first character.
    static QPoint AfterFirstCharacter(QLineEdit& box) {
        for (int x = 0; x < box.width(); ++x) {
            if (box.cursorPositionAt(QPoint(x, box.height() / 2)) == 1)
                return {x, box.height() / 2};
        }
        ADD_FAILURE() << "no point after the first character";
        return {};
    }

    QWidget window;
    QLineEdit first{QStringLiteral("5")};
    QLineEdit second{QStringLiteral("1")};
};

TEST_F(SelectOnEntryTest, AClickIntoABoxThenTypingReplacesItsText) {
    QTest::mouseClick(&second, Qt::LeftButton, {}, AfterFirstCharacter(second));
    ASSERT_EQ(QApplication::focusWidget(), &second);
    EXPECT_EQ(second.selectedText(), QStringLiteral("1"));
    QTest::keyClicks(&second, QStringLiteral("10"));
    EXPECT_EQ(second.text(), QStringLiteral("10"));

    // The focus coming by the keys selects at once.
    QTest::keyClick(&second, Qt::Key_Backtab);
    ASSERT_EQ(QApplication::focusWidget(), &first);
    EXPECT_EQ(first.selectedText(), QStringLiteral("5"));
}

TEST_F(SelectOnEntryTest, AClickInTheFocusedBoxPlacesTheCaret) {
    second.setText(QStringLiteral("123"));
    QTest::mouseClick(&second, Qt::LeftButton, {}, AfterFirstCharacter(second));
    ASSERT_EQ(second.selectedText(), QStringLiteral("123"));
    QTest::mouseClick(&second, Qt::LeftButton, {}, AfterFirstCharacter(second));
    EXPECT_FALSE(second.hasSelectedText());
    EXPECT_EQ(second.cursorPosition(), 1);
    QTest::keyClicks(&second, QStringLiteral("9"));
    EXPECT_EQ(second.text(), QStringLiteral("1923"));
}

TEST_F(SelectOnEntryTest, ADragOfTheFocusingPressKeepsWhatItSelected) {
    second.setText(QStringLiteral("123456"));
    const QPoint start = AfterFirstCharacter(second);
    QTest::mousePress(&second, Qt::LeftButton, {}, start);
    QTest::mouseMove(&second, QPoint(second.width() - 2, start.y()));
    QTest::mouseRelease(&second, Qt::LeftButton, {}, QPoint(second.width() - 2, start.y()));
    EXPECT_EQ(second.selectedText(), QStringLiteral("23456"));
}

}  // namespace
}  // namespace kaldrix::ui
