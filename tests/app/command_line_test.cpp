// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

namespace {

struct Outcome {
    int status = -1;
    QByteArray out, err;
};

// The program started in a session without any display, or with `extra` set, its standard
// output into `outFile` when one is named.
Outcome Start(const QStringList& arguments, const QStringList& extra = {},
              const QString& outFile = {}) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        environment.remove(QString::fromLatin1(name));
    }
    for (const QString& setting : extra) {
        environment.insert(setting.section('=', 0, 0), setting.section('=', 1));
    }
    QProcess p;
    p.setProcessEnvironment(environment);
    if (!outFile.isEmpty()) p.setStandardOutputFile(outFile);
    p.start(QStringLiteral(KALDRIX_PATH), arguments);
    EXPECT_TRUE(p.waitForFinished(30000)) << arguments.join(' ').toStdString();
    if (p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished();
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

const QByteArray NoDisplay =
    "kaldrix: no display: set DISPLAY or WAYLAND_DISPLAY, or use kaldrix-cli\n";

TEST(DesktopCommandLine, HelpAndVersionNeedNoDisplay) {
    for (const char* help : {"--help", "-h"}) {
        const Outcome r = Start({QString::fromLatin1(help)});
        EXPECT_EQ(r.status, 0) << help;
        EXPECT_TRUE(r.out.startsWith("Usage: kaldrix [options]\n")) << r.out.constData();
        EXPECT_TRUE(r.out.contains("--version")) << r.out.constData();
        EXPECT_TRUE(r.err.isEmpty()) << r.err.constData();
    }
    const Outcome version = Start({QStringLiteral("--version")});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, QByteArray("kaldrix " KALDRIX_PROJECT_VERSION "\n"));
    EXPECT_TRUE(version.err.isEmpty()) << version.err.constData();
}

// As Unix tools do: output that could not be written is a failure, not a done job.
TEST(DesktopCommandLine, HelpOrVersionThatCanNotBeWrittenFails) {
    for (const char* option : {"--help", "--version"}) {
        const Outcome r = Start({QString::fromLatin1(option)}, {}, QStringLiteral("/dev/full"));
        EXPECT_EQ(r.status, 1) << option;
        EXPECT_EQ(r.err, "kaldrix: can not write to standard output: No space left on device\n")
            << option;
    }
}

TEST(DesktopCommandLine, WithoutADisplayItSaysSoAndExitsWithOne) {
    const Outcome none = Start({});
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.err, NoDisplay);
    EXPECT_TRUE(none.out.isEmpty());
    // Qt's desktop platforms named, as a list too, need a display as well.
    for (const QStringList& chosen :
         {QStringList{"QT_QPA_PLATFORM=xcb"}, QStringList{"QT_QPA_PLATFORM=wayland;xcb"}}) {
        const Outcome r = Start({}, chosen);
        EXPECT_EQ(r.status, 1) << chosen.join(' ').toStdString();
        EXPECT_EQ(r.err, NoDisplay);
    }
    EXPECT_EQ(Start({QStringLiteral("-platform"), QStringLiteral("xcb")}).err, NoDisplay);
}

// A display that is named but not there: Qt says which it tried, then the program ends as
// without a display instead of aborting. The number is far above those X servers and test
// sessions take (X11's abstract sockets are seen from other file systems too, a chroot's).
TEST(DesktopCommandLine, ADisplayThatIsNotThereEndsTheSameWay) {
    int number = 7431;
    while (QDir(QStringLiteral("/tmp/.X11-unix")).exists(QStringLiteral("X%1").arg(number)) ||
           QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number))) {
        ++number;
    }
    const Outcome r = Start(
        {}, {QStringLiteral("DISPLAY=:%1").arg(number), QStringLiteral("QT_QPA_PLATFORM=xcb")});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.endsWith(NoDisplay)) << r.err.constData();
    EXPECT_TRUE(r.err.contains(QByteArray(":") + QByteArray::number(number))) << r.err.constData();
}

}  // namespace
