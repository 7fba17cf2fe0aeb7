// SPDX-License-Identifier: GPL-3.0-or-later
// The widget-test fixture fails a test that leaves a message unread or a window open.

#include "platform/testing/widget_test.h"

#include <gtest/gtest-spi.h>

#include <QApplication>
#include <QDir>
#include <QWidget>

#include "platform/profile_file.h"

namespace kaldrix::platform::testing {
namespace {

// A test body run by hand, so that its failures can be caught.
class StrayMessage : public WidgetTest {
  public:
    void Show() { program.Messages().Information(QStringLiteral(" Stray ")); }
    // TestBody is pure virtual in the gtest base, so an empty override is needed before a test can
    // create the object directly.
    void TestBody() override {}
};

class WindowLeftOpen : public WidgetTest {
  public:
    void Open() {
        auto* window = new QWidget;
        // The window has no parent to delete it, so closing it is what frees it.
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setWindowTitle(QStringLiteral("Forgotten"));
        window->show();
    }
    void TestBody() override {}
};

TEST(WidgetTestFixture, AMessageTheTestDidNotReadFailsIt) {
    // The object is built and destroyed inside the block without gtest running SetUp or TearDown,
    // so the fixture must report by the end of its destructor. The macro requires exactly one
    // non-fatal failure containing this text, spaces around Stray included.
    EXPECT_NONFATAL_FAILURE(
        {
            StrayMessage test;
            test.Show();
        },
        "unexpected message box: \" Stray \"");
}

TEST(WidgetTestFixture, AWindowLeftOpenFailsTheTestAndIsClosed) {
    EXPECT_NONFATAL_FAILURE(
        {
            WindowLeftOpen test;
            test.Open();
        },
        "window left open: QWidget \"Forgotten\"");
    // Checked after the fixture is gone, so a window still showing here would leak into later
    // tests.
    for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_FALSE(w->isVisible());
}

using WidgetTestFixtureUse = WidgetTest;

TEST_F(WidgetTestFixtureUse, AMessageTheTestReadsIsExpected) {
    program.Messages().Exclamation(QStringLiteral("read"));
    EXPECT_EQ(fakes.messages.Texts(), QStringList{QStringLiteral("read")});
    // This message is never read; clearing it must also satisfy the fixture, or this test would
    // fail.
    program.Messages().Error(QStringLiteral("cleared"));
    fakes.messages.Clear();
}

TEST_F(WidgetTestFixtureUse, EachTestHasAnEmptyConfigurationFolderOfItsOwn) {
    ASSERT_FALSE(ConfigDirectory().isEmpty());
    EXPECT_EQ(qEnvironmentVariable("XDG_CONFIG_HOME"), ConfigDirectory());
    EXPECT_TRUE(QDir(ConfigDirectory()).isEmpty());
    EXPECT_EQ(DefaultProfilePath(),
              QDir(ConfigDirectory()).filePath(QStringLiteral("Kaldrix.INI")));
}

}  // namespace
}  // namespace kaldrix::platform::testing
