// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "frame/about_dialog.h"
#include "platform/testing/widget_test.h"

namespace kaldrix::frame {
namespace {

using platform::SystemInfoService;

struct AboutTest : platform::testing::WidgetTest {
    AboutTest() {
        fakes.systemInfo.processorFlags =
            SystemInfoService::Cpu486 | SystemInfoService::EnhancedMode;
        fakes.systemInfo.freeUser = 100;
        fakes.systemInfo.freeGdi = 100;
        fakes.systemInfo.freeSystem = 100;
        fakes.systemInfo.freeMemoryBytes = 4567890;
        fakes.systemInfo.screen = QSize(640, 480);
        fakes.systemInfo.osVersion = {6, 22};
        fakes.systemInfo.desktopVersion = {3, 10};
    }
};

// The version is the project's, as the build passes it; the layout around it is fixed.
const QString ExpectedText = QStringLiteral("\t\tVersion ") +
                             QStringLiteral(KALDRIX_PROJECT_VERSION) +
                             " \r\n\r\n"
                             "486  CPU,  MathCo = No\tFree User = \t100%\r\n"
                             "Video   =   640x480\t\tFree GDI = \t100%\r\n"
                             "DOS     =   6.22\t\tFree System = \t100%\r\n"
                             "3.10 Mode Win  Enhanced\tFree memory = \t4,568K";

TEST_F(AboutTest, ShowsTheSolveCountOnceAndResetsIt) {
    program.engine.SolveCount = 17;
    {
        AboutDialog about(program);
        EXPECT_EQ(about.findChild<QLineEdit*>("psolvecount")->text(), QString("17"));
    }
    EXPECT_EQ(program.engine.SolveCount, 0);
    AboutDialog again(program);
    EXPECT_EQ(again.findChild<QLineEdit*>("psolvecount")->text(), QString("0"));
}

TEST_F(AboutTest, TextAndControlsAreAsDesigned) {
    AboutDialog about(program);
    EXPECT_EQ(about.windowTitle(), QString("KALDRIX - About"));
    EXPECT_TRUE(about.isModal());
    EXPECT_EQ(about.Model().Text(), ExpectedText);
    QString shown = ExpectedText;
    shown.replace("\r\n", "\n");
    EXPECT_EQ(about.findChild<QPlainTextEdit*>("Text1")->toPlainText(), shown);
    EXPECT_FALSE(about.findChild<QLabel*>("Label1")->text().isEmpty());
    EXPECT_FALSE(about.findChild<QLabel*>("Picture2")->pixmap().isNull());
    EXPECT_EQ(about.findChild<QPushButton*>("Command1")->text(),
              QString("If reporting a problem, please &click this and paste it to your report."));
    EXPECT_EQ(about.findChild<QPushButton*>("Command2")->text(), QString("&OK"));
}

// The licence stands in the box, beside the text the copy button copies (which keeps its
// layout above).
TEST_F(AboutTest, ShowsTheLicence) {
    AboutDialog about(program);
    const QString licence = about.findChild<QLabel*>("Licence")->text();
    EXPECT_TRUE(
        licence.contains("GNU General Public License, version 3 or (at your option) any "
                         "later version (GPL-3.0-or-later)"))
        << licence.toStdString();
    EXPECT_TRUE(licence.contains("ABSOLUTELY NO WARRANTY"));
    EXPECT_FALSE(about.Model().Text().contains("License"));
}

TEST_F(AboutTest, CopyButtonPutsTheTextOnTheClipboardAndOkCloses) {
    AboutDialog about(program);
    about.show();
    about.findChild<QPushButton*>("Command1")->click();
    EXPECT_EQ(fakes.clipboard.text, ExpectedText);
    EXPECT_TRUE(about.isVisible());
    about.findChild<QPushButton*>("Command2")->click();
    EXPECT_FALSE(about.isVisible());
    EXPECT_EQ(about.result(), QDialog::Accepted);
}

}  // namespace
}  // namespace kaldrix::frame
