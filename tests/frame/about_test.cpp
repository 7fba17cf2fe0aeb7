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

struct AboutTest : platform::testing::WidgetTest {
    AboutTest() {
        fakes.systemInfo.processorName = QStringLiteral("AMD EPYC 7763 64-Core Processor");
        fakes.systemInfo.processorCount = 8;
        fakes.systemInfo.totalMemoryBytes = 33554432000;
        fakes.systemInfo.freeMemoryBytes = 4567890123;
        fakes.systemInfo.screen = QSize(1920, 1200);
        fakes.systemInfo.operatingSystem = QStringLiteral("Debian GNU/Linux 12 (bookworm)");
        fakes.systemInfo.kernel = QStringLiteral("Linux 6.1.0");
        fakes.systemInfo.qtVersion = QStringLiteral("6.4.2");
    }
    long long solvesShown = 0;  // the frame's mark of what an about box last showed
};

// The version is the project's, as the build passes it; the layout around it is fixed.
const QString ExpectedText = QStringLiteral("\t\tVersion ") +
                             QStringLiteral(KALDRIX_PROJECT_VERSION) +
                             " \r\n\r\n"
                             "Processor  =  AMD EPYC 7763 64-Core Processor, 8 processors\r\n"
                             "Memory     =  33,554 MB, 4,568 MB available\r\n"
                             "System     =  Debian GNU/Linux 12 (bookworm), Linux 6.1.0\r\n"
                             "Qt         =  6.4.2\r\n"
                             "Screen     =  1920x1200";

// The solves since an about box last showed them; the program's own count goes on.
TEST_F(AboutTest, ShowsTheSolvesSinceItLastShowedThem) {
    program.SolveCount = 17;
    {
        AboutDialog about(program, solvesShown);
        EXPECT_EQ(about.findChild<QLineEdit*>("psolvecount")->text(), QString("17"));
    }
    EXPECT_EQ(program.SolveCount, 17);
    {
        AboutDialog again(program, solvesShown);
        EXPECT_EQ(again.findChild<QLineEdit*>("psolvecount")->text(), QString("0"));
    }
    program.SolveCount += 5;
    AboutDialog later(program, solvesShown);
    EXPECT_EQ(later.findChild<QLineEdit*>("psolvecount")->text(), QString("5"));
}

TEST_F(AboutTest, TextAndControlsAreAsDesigned) {
    AboutDialog about(program, solvesShown);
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
    AboutDialog about(program, solvesShown);
    const QString licence = about.findChild<QLabel*>("Licence")->text();
    EXPECT_TRUE(
        licence.contains("GNU General Public License, version 3 or (at your option) any "
                         "later version (GPL-3.0-or-later)"))
        << licence.toStdString();
    EXPECT_TRUE(licence.contains("ABSOLUTELY NO WARRANTY"));
    EXPECT_FALSE(about.Model().Text().contains("License"));
}

TEST_F(AboutTest, CopyButtonPutsTheTextOnTheClipboardAndOkCloses) {
    AboutDialog about(program, solvesShown);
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
