// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QTest>

#include "frame/frame_window.h"
#include "frame/help_window.h"
#include "platform/testing/widget_test.h"

namespace kaldrix::frame {
namespace {

HelpWindow* ShownHelpWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* help = qobject_cast<HelpWindow*>(w); help && help->isVisible()) return help;
    return nullptr;
}

using HelpWindowPlacement = platform::testing::WidgetTest;

// Run on the screen KALDRIX_TEST_SCREEN names (set up by the test's registration).
TEST_F(HelpWindowPlacement, OpensWhollyOnTheScreenAndComesToTheFrontAgain) {
    QScreen* screen = QGuiApplication::primaryScreen();
    const QSize size = screen->geometry().size();
    ASSERT_EQ(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()),
              qEnvironmentVariable("KALDRIX_TEST_SCREEN"));
    const QRect area = screen->availableGeometry();

    FrameWindow frame{program};
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    frame.ShowHelp();
    HelpWindow* help = ShownHelpWindow();
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(help));
    EXPECT_TRUE(area.contains(help->frameGeometry()))
        << help->frameGeometry().y() << " + " << help->frameGeometry().height() << " on "
        << area.height();
    // Its full size where that fits with a title bar; otherwise as large as the screen allows.
    if (area.width() >= 800 && area.height() >= 700) {
        EXPECT_EQ(help->size(), QSize(760, 640));
    } else {
        EXPECT_GE(help->width(), area.width() * 8 / 10);
        EXPECT_GE(help->height(), area.height() * 7 / 10);
    }

    // Minimised, or behind the frame: F1 brings it back in front, where it was.
    const QRect placed = help->geometry();
    help->showMinimized();
    QCoreApplication::processEvents();
    ASSERT_TRUE(help->isMinimized());
    QTest::keyClick(&frame, Qt::Key_F1);
    EXPECT_FALSE(help->isMinimized());
    EXPECT_TRUE(QTest::qWaitForWindowActive(help));
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    frame.MenuItem(QStringLiteral("mnuhelp"))->trigger();
    EXPECT_TRUE(QTest::qWaitForWindowActive(help));
    EXPECT_EQ(help->geometry(), placed);
    EXPECT_EQ(ShownHelpWindow(), help);  // no second window
    help->close();
}

}  // namespace
}  // namespace kaldrix::frame
