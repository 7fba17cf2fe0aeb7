// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QStandardPaths>

#include "platform/qt_services.h"

namespace kaldrix::platform {
namespace {

TEST(ParseVersionTest, ReadsMajorAndMinor) {
    struct Case {
        const char* text;
        int major;
        int minor;
    } const cases[] = {
        {"6.1.0-18-amd64", 6, 1}, {"6.4.2", 6, 4},   {"5", 5, 0},
        {"  3.10", 3, 10},        {"unknown", 0, 0},
    };
    for (const Case& c : cases) {
        const SystemInfoService::Version v = ParseVersion(QString::fromLatin1(c.text));
        EXPECT_EQ(v.major, c.major) << c.text;
        EXPECT_EQ(v.minor, c.minor) << c.text;
    }
}

TEST(MeminfoTest, PrefersAvailableMemoryOverFreeMemory) {
    const QString meminfo =
        "MemTotal:       16000000 kB\n"
        "MemFree:          1000000 kB\n"
        "MemAvailable:     4460830 kB\n";
    EXPECT_EQ(AvailableMemoryFromMeminfo(meminfo), 4460830ULL * 1024U);
    EXPECT_EQ(AvailableMemoryFromMeminfo("MemFree:  2 kB\n"), 2048U);
    EXPECT_EQ(AvailableMemoryFromMeminfo(""), 0U);
}

TEST(ProcStatTest, ReadsTheStartTimeAfterAParenthesisedName) {
    // Field 22 is the start time; the name holds a space and a parenthesis.
    const QString stat =
        "4242 (my (calc) x) S 1 4242 4242 0 -1 4194560 100 0 0 0 1 2 0 0 20 0 1 0 "
        "987654 1000000 100 18446744073709551615";
    bool zombie = true;
    EXPECT_EQ(StartTimeFromStat(stat, &zombie), 987654U);
    EXPECT_FALSE(zombie);
    const QString dead = "7 (x) Z 1 7 7 0 -1 0 0 0 0 0 0 0 0 0 20 0 1 0 55 0 0";
    EXPECT_EQ(StartTimeFromStat(dead, &zombie), 55U);
    EXPECT_TRUE(zombie);
    EXPECT_EQ(StartTimeFromStat("garbage"), 0U);
}

TEST(QtLauncherTest, EndsOnlyTheProcessItStarted) {
    int argc = 1;
    char name[] = "qt_services_test";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    QtLauncherService launcher;
    const QString sleep = launcher.FindExecutable("sleep");
    ASSERT_FALSE(sleep.isEmpty());
    const auto process = launcher.Start(sleep, {"30"});
    ASSERT_TRUE(process.has_value());
    EXPECT_NE(process->startTime, 0U);
    EXPECT_TRUE(launcher.IsRunning(*process));
    LauncherService::Process impostor = *process;
    impostor.startTime += 1;  // same id, another process
    EXPECT_FALSE(launcher.IsRunning(impostor));
    launcher.Terminate(impostor);
    EXPECT_TRUE(launcher.IsRunning(*process));
    launcher.Terminate(*process);
    EXPECT_FALSE(launcher.IsRunning(*process));
    EXPECT_FALSE(launcher.Start("/nonexistent/kaldrix-no-such-program", {}).has_value());
}

}  // namespace
}  // namespace kaldrix::platform
