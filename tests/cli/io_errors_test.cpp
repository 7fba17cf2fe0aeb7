// SPDX-License-Identifier: GPL-3.0-or-later
// Write and read failures of the real program: each command stops at the first, says so in one
// line naming the file and the system's reason, and exits with ExitIoError.

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "cli/commands.h"
#include "tests/cli/shell_run.h"

namespace kaldrix::cli {
namespace {

using testing::Shell;
using testing::ShellRun;

QByteArray Rows(int count) {
    QByteArray rows;
    for (int i = 0; i < count; ++i) rows += QByteArray::number(50 + i % 40) + ",,50,,1000\n";
    return rows;
}

TEST(IoErrors, EveryCommandReportsAFailedWrite) {
    const QString state = QStringLiteral("\"$0\" state --db 70 --rh 50 --cfm 1000");
    const QString process =
        QStringLiteral("\"$0\" process add-heat --db 70 --rh 50 --flow 74 --btuh 1000");
    const QString grid = QStringLiteral("\"$0\" grid");
    const char* const full =
        "can not write to standard output (/dev/full): No space left on device\n";
    const char* const closed = "can not write to standard output: Bad file descriptor\n";
    struct Case {
        QString script;
        std::string err;
    };
    const Case cases[] = {
        {state + " >/dev/full", std::string("kaldrix-cli: ") + full},
        {process + " >/dev/full", std::string("kaldrix-cli: ") + full},
        {grid + " >/dev/full", std::string("kaldrix-cli: grid: ") + full},
        {state + " >&-", std::string("kaldrix-cli: ") + closed},
        {process + " >&-", std::string("kaldrix-cli: ") + closed},
        {grid + " >&-", std::string("kaldrix-cli: grid: ") + closed},
    };
    for (const Case& c : cases) {
        const ShellRun r = Shell(c.script, Rows(20000));
        EXPECT_EQ(r.status, ExitIoError) << c.script.toStdString();
        EXPECT_EQ(r.err.toStdString(), c.err) << c.script.toStdString();
    }
}

// On a full disk the grid stops at the first failed write instead of computing on: a file size
// limit fails the write the way a full disk does (and works as root too).
TEST(IoErrors, TheGridStopsWhereTheOutputFileIsFull) {
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("solved.tsv"));
    const ShellRun r = Shell(QStringLiteral("trap '' XFSZ; ulimit -f 8; exec \"$0\" grid >\"$1\""),
                             Rows(20000), out);
    EXPECT_EQ(r.status, ExitIoError);
    EXPECT_EQ(r.err.toStdString(), "kaldrix-cli: grid: can not write to standard output (" +
                                       out.toStdString() + "): File too large\n");
    // The limit's blocks are 512 or 1024 bytes, depending on the shell.
    EXPECT_GT(QFileInfo(out).size(), 0);
    EXPECT_LE(QFileInfo(out).size(), 8 * 1024);
}

TEST(IoErrors, TheGridReportsAFailedRead) {
    QTemporaryDir dir;
    struct Case {
        QString script;
        std::string err;
    };
    const Case cases[] = {
        {QStringLiteral("exec \"$0\" grid <&-"),
         "kaldrix-cli: grid: can not read standard input: Bad file descriptor\n"},
        {QStringLiteral("exec \"$0\" grid \"$1\""),
         "kaldrix-cli: grid: can not read '" + dir.path().toStdString() + "': Is a directory\n"},
        {QStringLiteral("exec \"$0\" grid \"$1/missing.csv\""),
         "kaldrix-cli: grid: can not read '" + dir.path().toStdString() +
             "/missing.csv': No such file or directory\n"},
    };
    for (const Case& c : cases) {
        const ShellRun r = Shell(c.script, {}, dir.path());
        EXPECT_EQ(r.status, ExitIoError) << c.script.toStdString();
        EXPECT_EQ(r.err.toStdString(), c.err) << c.script.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << c.script.toStdString();  // not even the header
    }
}

TEST(IoErrors, AnUnreadableInputFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "running as root, every file is readable";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rows.csv"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("70,,50,,1000\n");
    }
    ASSERT_EQ(::chmod(path.toLocal8Bit().constData(), 0), 0);
    const ShellRun r = Shell(QStringLiteral("exec \"$0\" grid \"$1\""), {}, path);
    EXPECT_EQ(r.status, ExitIoError);
    EXPECT_EQ(r.err.toStdString(),
              "kaldrix-cli: grid: can not read '" + path.toStdString() + "': Permission denied\n");
}

}  // namespace
}  // namespace kaldrix::cli
