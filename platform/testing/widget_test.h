// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The one fixture of the widget tests. A test's own fixture derives from it and declares its
// windows as members (or makes them in the test):
//
//   class CalculatorWindowTest : public kaldrix::platform::testing::WidgetTest {
//     protected:
//       kaldrix::calculator::CalculatorWindow window{program};
//   };
//
// It gives each test
// - fake services (fakes) and a fresh program context on them (program);
// - a configuration folder of its own ($XDG_CONFIG_HOME), empty at the start and removed after;
// and fails the test when
// - a message box was shown that the test never read (fakes.messages.Texts() or Clear());
// - a window is still open once the test and its fixture's windows are gone.
// The widget tests' main() (gui_test_main.cpp) runs on the offscreen platform unless
// QT_QPA_PLATFORM names another one (to watch a test on a display: QT_QPA_PLATFORM=xcb).

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include "platform/program.h"
#include "platform/testing/fake_services.h"

class QWidget;

namespace kaldrix::platform::testing {

class WidgetTest : public ::testing::Test {
  protected:
    WidgetTest();
    ~WidgetTest() override;

    // The test's configuration folder (what $XDG_CONFIG_HOME names while it runs).
    QString ConfigDirectory() const { return config_.path(); }
    // Runs the deletions the windows asked for (deleteLater, closed windows).
    static void DeletePending();

  private:
    QTemporaryDir config_;
    QByteArray savedConfigHome_;
    bool hadConfigHome_ = false;

  protected:
    FakeServices fakes;
    Program program{fakes.services};
};

// The fixture's checks on their own: each adds a test failure naming what it found.
// A message box the test has not read.
void ExpectNoUnreadMessages(const FakeMessageService& messages);
// A top-level window still shown; it is closed, so the next test starts without it.
void ExpectNoWindowOpen();

// The letters of the frame's menus (File, Edit, Options, Psychro, Misc, Window), which a child
// window's own buttons leave to them.
inline const QString FrameMenuLetters = QStringLiteral("FEOPMW");
// Every command button the window shows has an underlined letter, unique within its part of the
// window (ui::MarkAcceleratorPart); those of the window's own part are none of `reserved`.
void ExpectButtonAccelerators(QWidget& window, const QString& reserved);

}  // namespace kaldrix::platform::testing
