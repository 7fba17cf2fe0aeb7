// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

#include "frame/edit_commands.h"
#include "platform/testing/widget_test.h"

namespace kaldrix::frame {
namespace {

using EditCommandsTest = platform::testing::WidgetTest;

TEST(DeleteRangeTest, SelectionElseOneCharacterElseTheLineBreakPair) {
    struct Case {
        const char* text;
        int start, length;
        int expectStart, expectLength;
    } const cases[] = {
        {"ab\r\ncd", 2, 0, 2, 2},  // caret before CR: CR and LF go together
        {"ab\r\ncd", 3, 0, 3, 1},  // caret between them: just the LF
        {"abcd", 1, 0, 1, 1},
        {"abcd", 1, 2, 1, 2},  // a selection goes as it is
        {"ab\r\ncd", 2, 1, 2, 1},
        {"abcd", 4, 0, 4, 0},  // at the end: nothing
        {"", 0, 0, 0, 0},
        {"ab\r", 2, 0, 2, 1},  // a CR at the very end has no LF to take along
    };
    for (const Case& c : cases) {
        const TextRange r = DeleteRange(QString(c.text), c.start, c.length);
        EXPECT_EQ(r.start, c.expectStart) << c.text << " " << c.start;
        EXPECT_EQ(r.length, c.expectLength) << c.text << " " << c.start;
    }
}

TEST_F(EditCommandsTest, DeleteBeforeALineBreakRemovesCrAndLf) {
    QLineEdit field;
    field.setText("first\r\nsecond");
    ASSERT_EQ(field.text().size(), 13);  // the field keeps both characters
    field.setCursorPosition(5);
    EditDeleteIn(&field);
    EXPECT_EQ(field.text(), QString("firstsecond"));
    field.setCursorPosition(11);
    EditDeleteIn(&field);  // at the end: nothing
    EXPECT_EQ(field.text(), QString("firstsecond"));

    // A text box keeps a line break as one character; Delete before it joins the lines.
    QPlainTextEdit box;
    box.setPlainText("first\r\nsecond");
    QTextCursor c = box.textCursor();
    c.setPosition(5);
    box.setTextCursor(c);
    EditDeleteIn(&box);
    EXPECT_EQ(box.toPlainText(), QString("firstsecond"));
    c = box.textCursor();
    c.movePosition(QTextCursor::End);
    box.setTextCursor(c);
    EditDeleteIn(&box);
    EXPECT_EQ(box.toPlainText(), QString("firstsecond"));
}

TEST_F(EditCommandsTest, DeleteInALineField) {
    QLineEdit field("72.5");
    field.setCursorPosition(1);
    EditDeleteIn(&field);
    EXPECT_EQ(field.text(), QString("7.5"));
    field.setSelection(0, 2);
    EditDeleteIn(&field);
    EXPECT_EQ(field.text(), QString("5"));
    field.setCursorPosition(1);
    EditDeleteIn(&field);
    EXPECT_EQ(field.text(), QString("5"));
}

TEST_F(EditCommandsTest, CutCopyPasteGoThroughTheClipboardService) {
    platform::testing::FakeClipboardService clipboard;
    QLineEdit field("70 F db");
    field.setSelection(0, 2);
    EditCopyIn(&field, clipboard);
    EXPECT_EQ(clipboard.text, QString("70"));
    EXPECT_EQ(field.text(), QString("70 F db"));
    field.setSelection(2, 2);
    EditCutIn(&field, clipboard);
    EXPECT_EQ(clipboard.text, QString(" F"));
    EXPECT_EQ(field.text(), QString("70 db"));
    clipboard.text = "55";
    field.setSelection(0, 2);
    EditPasteIn(&field, clipboard);
    EXPECT_EQ(field.text(), QString("55 db"));

    QLineEdit report("locked");
    report.setReadOnly(true);
    report.selectAll();
    EditPasteIn(&report, clipboard);
    EditDeleteIn(&report);
    EXPECT_EQ(report.text(), QString("locked"));
    EditCopyIn(&report, clipboard);
    EXPECT_EQ(clipboard.text, QString("locked"));

    QWidget notAField;
    EXPECT_FALSE(EditPasteIn(&notAField, clipboard));
}

}  // namespace
}  // namespace kaldrix::frame
