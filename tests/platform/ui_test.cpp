// What the windows' views share: select-all in any text field.

#include "platform/ui/select_all.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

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

}  // namespace
}  // namespace kaldrix::ui
