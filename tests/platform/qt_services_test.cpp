// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QStandardPaths>

#include "platform/qt_services.h"

namespace kaldrix::platform {
namespace {

TEST(CpuinfoTest, TheProcessorsModelName) {
    const QString x86 = QStringLiteral(
        "processor\t: 0\nvendor_id\t: GenuineIntel\nmodel name\t: Intel(R) Core(TM) i7-8650U "
        " CPU @ 1.90GHz\nflags\t\t: fpu vme\n\nprocessor\t: 1\nmodel name\t: other\n");
    EXPECT_EQ(ProcessorNameFromCpuinfo(x86), QString("Intel(R) Core(TM) i7-8650U CPU @ 1.90GHz"));
    const QString arm = QStringLiteral(
        "processor\t: 0\nBogoMIPS\t: 108.00\nFeatures\t: fp asimd\n\n"
        "Hardware\t: BCM2835\nModel\t\t: Raspberry Pi 4 Model B Rev 1.4\n");
    EXPECT_EQ(ProcessorNameFromCpuinfo(arm), QString("Raspberry Pi 4 Model B Rev 1.4"));
    EXPECT_EQ(ProcessorNameFromCpuinfo(QStringLiteral("processor\t: 0\n")), QString());
}

TEST(MeminfoTest, PrefersAvailableMemoryOverFreeMemory) {
    const QString meminfo =
        "MemTotal:       16000000 kB\n"
        "MemFree:          1000000 kB\n"
        "MemAvailable:     4460830 kB\n";
    EXPECT_EQ(AvailableMemoryFromMeminfo(meminfo), 4460830ULL * 1024U);
    EXPECT_EQ(AvailableMemoryFromMeminfo("MemFree:  2 kB\n"), 2048U);
    EXPECT_EQ(AvailableMemoryFromMeminfo(""), 0U);
    EXPECT_EQ(TotalMemoryFromMeminfo(meminfo), 16000000ULL * 1024U);
    EXPECT_EQ(TotalMemoryFromMeminfo("MemFree:  2 kB\n"), 0U);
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
