// SPDX-License-Identifier: GPL-3.0-or-later
// What the windows' views share: select-all in any text field, the boxes that select their text
// when the focus enters them, and the buttons' accelerators.

#include "platform/ui/select_all.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "platform/testing/widget_test.h"
#include "platform/ui/accelerators.h"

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

TEST(AcceleratorCaptionTest, TheLetterIsUnderlinedAndAnAmpersandOfTheCaptionShows) {
    const struct {
        const char* caption;
        char letter;
        const char* marked;
        char underlined;  // 0: none
    } cases[] = {
        {"Calculate grid", 'C', "&Calculate grid", 'C'},
        {"Import Clip", 'T', "Impor&t Clip", 'T'},
        {"Grid & Graph", 'G', "&Grid && Graph", 'G'},
        {"Grid & Graph", 'r', "G&rid && Graph", 'R'},  // either case
        {"1/4 screen", '1', "&1/4 screen", '1'},
        {"Output", 'X', "Output", 0},  // a letter not in the caption underlines none
        {"Cool & Dry", 'Z', "Cool && Dry", 0},
    };
    for (const auto& c : cases) {
        const QString marked =
            WithAccelerator(QString::fromLatin1(c.caption), QLatin1Char(c.letter));
        EXPECT_EQ(marked, QString::fromLatin1(c.marked)) << c.caption;
        EXPECT_EQ(AcceleratorOf(marked), c.underlined ? QChar(c.underlined) : QChar()) << c.caption;
    }
}

// A frame with a menu bar and a child window of two parts, each with a "Calc" of its own, and a
// "Print" of the window's own under the letter of the frame's Psychro menu.
class ButtonAcceleratorsTest : public platform::testing::WidgetTest {
  protected:
    void SetUp() override {
        psychro = frame.menuBar()->addMenu(QStringLiteral("&Psychro"));
        psychro->addAction(QStringLiteral("Psychro&Calc"));
        QObject::connect(psychro, &QMenu::aboutToShow, [this] { ++menuOpened; });
        auto* area = new QMdiArea;
        frame.setCentralWidget(area);
        auto* layout = new QVBoxLayout(child);
        for (int i = 0; i < 2; ++i) {
            auto* part = new QGroupBox(QStringLiteral("Part %1").arg(i + 1));
            MarkAcceleratorPart(*part);
            auto* partLayout = new QVBoxLayout(part);
            boxes[i] = new QLineEdit;
            calcs[i] = new QPushButton(QStringLiteral("&Calc"));
            partLayout->addWidget(boxes[i]);
            partLayout->addWidget(calcs[i]);
            QObject::connect(calcs[i], &QPushButton::clicked, [this, i] { ++calcClicks[i]; });
            layout->addWidget(part);
        }
        outside = new QLineEdit;
        print = new QPushButton(QStringLiteral("&Print"));
        hidden = new QPushButton(QStringLiteral("&Hidden"));
        hidden->hide();
        layout->addWidget(outside);
        layout->addWidget(print);
        layout->addWidget(hidden);
        QObject::connect(print, &QPushButton::clicked, [this] { ++prints; });
        new ButtonAccelerators(*child);
        area->addSubWindow(child)->show();
        frame.show();
        frame.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    }
    void TearDown() override { frame.close(); }
    // Alt and a letter as a keyboard gives them: Alt pressed, the letter, Alt released.
    void AltKey(QWidget* focus, Qt::Key key) {
        focus->setFocus(Qt::OtherFocusReason);
        QTest::keyPress(focus, Qt::Key_Alt, Qt::AltModifier);
        QTest::keyClick(focus, key, Qt::AltModifier);
        QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Alt);
        QCoreApplication::processEvents();
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    }

    QMainWindow frame;
    QMenu* psychro = nullptr;
    QWidget* child = new QWidget;
    QLineEdit* boxes[2]{};
    QPushButton* calcs[2]{};
    QLineEdit* outside = nullptr;
    QPushButton* print = nullptr;
    QPushButton* hidden = nullptr;
    int calcClicks[2]{};
    int prints = 0;
    int menuOpened = 0;
};

TEST_F(ButtonAcceleratorsTest, ThePartWithTheFocusComesFirstThenTheWindowThenTheMenu) {
    AltKey(boxes[1], Qt::Key_C);
    EXPECT_EQ(calcClicks[0], 0);
    EXPECT_EQ(calcClicks[1], 1);
    EXPECT_EQ(QApplication::focusWidget(), calcs[1]);  // the pressed button takes the focus
    AltKey(boxes[0], Qt::Key_C);
    EXPECT_EQ(calcClicks[0], 1);
    EXPECT_TRUE(boxes[0]->text().isEmpty());  // nothing is typed
    // The window's own button, from inside a part, before the frame's menu of its letter,
    // every time.
    for (int i = 1; i <= 2; ++i) {
        AltKey(boxes[0], Qt::Key_P);
        EXPECT_EQ(prints, i);
    }
    EXPECT_EQ(menuOpened, 0);
    EXPECT_EQ(frame.menuBar()->activeAction(), nullptr);  // the menu bar waits for no key
}

TEST_F(ButtonAcceleratorsTest, OutsideThePartsTheirSharedLetterTakesTheFocusInTurn) {
    AltKey(outside, Qt::Key_C);
    EXPECT_EQ(calcClicks[0] + calcClicks[1], 0);
    EXPECT_EQ(QApplication::focusWidget(), calcs[0]);
    // A letter no shown button has is left to the frame: a hidden one's, or none.
    EXPECT_TRUE(AcceleratedButtons(*child, outside, QLatin1Char('H')).isEmpty());
    psychro->setTitle(QStringLiteral("Psyc&hro"));
    AltKey(outside, Qt::Key_H);
    EXPECT_EQ(menuOpened, 1);
}

}  // namespace
}  // namespace kaldrix::ui
