// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "platform/system_information.h"
#include "platform/testing/fake_services.h"

namespace kaldrix::platform {
namespace {

using platform::testing::FakeSystemInfoService;

TEST(SystemInformationTest, ProcessorCoprocessorAndModeFromTheFlags) {
    struct Case {
        unsigned flags;
        const char* cpu;
        const char* math;
        const char* mode;
    } const cases[] = {
        {0x8 | 0x4 | 0x2, "486", "No", "Standard"},
        {0x4 | 0x400, "386", "Yes", "Standard"},
        {0x2 | 0x20, "286", "No", "Enhanced"},
        {0x400 | 0x20, "Other", "Yes", "Enhanced"},
        {0, "Other", "No", "Standard"},
    };
    FakeSystemInfoService info;
    for (const Case& c : cases) {
        info.processorFlags = c.flags;
        EXPECT_EQ(CpuType(info), QString(c.cpu)) << c.flags;
        EXPECT_EQ(MathCoprocessor(info), QString(c.math)) << c.flags;
        EXPECT_EQ(WindowsMode(info), QString(c.mode)) << c.flags;
    }
}

TEST(SystemInformationTest, FreeMemoryInThousandsWithCommas) {
    struct Case {
        std::uint64_t bytes;
        const char* text;
    } const cases[] = {
        {4567890, "4,568K"},
        {999, "1K"},
        {500, "1K"},
        {1000, "1K"},
        {999499, "999K"},
        {999500, "1,000K"},
        {1234567890, "1,234,568K"},
        {499, "K"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatFreeMemory(c.bytes), QString(c.text)) << c.bytes;
}

TEST(SystemInformationTest, VersionsResourcesAndScreen) {
    FakeSystemInfoService info;
    info.osVersion = {5, 0};
    info.desktopVersion = {3, 10};
    info.screen = QSize(1024, 768);
    info.freeUser = 45;
    info.freeGdi = 7;
    info.freeSystem = 100;
    EXPECT_EQ(DosVersion(info), QString("5.0"));
    EXPECT_EQ(WindowsVersion(info), QString("3.10"));
    EXPECT_EQ(VideoResolution(info), QString("1024x768"));
    EXPECT_EQ(FreeUserResources(info), QString("45%"));
    EXPECT_EQ(FreeGdiResources(info), QString("7%"));
    EXPECT_EQ(FreeSystemResources(info), QString("100%"));
    // user is kind 2, GDI kind 1, system kind 0
    EXPECT_EQ(info.queried,
              (std::vector<SystemInfoService::ResourceKind>{
                  SystemInfoService::ResourceKind::User, SystemInfoService::ResourceKind::Gdi,
                  SystemInfoService::ResourceKind::System}));
}

TEST(SystemInformationTest, BlockOfA486WithoutCoprocessorInEnhancedMode) {
    FakeSystemInfoService info;
    info.processorFlags = SystemInfoService::Cpu486 | SystemInfoService::EnhancedMode;
    info.freeUser = 45;
    info.freeGdi = 60;
    info.freeSystem = 70;
    info.freeMemoryBytes = 4567890;
    info.screen = QSize(640, 480);
    info.osVersion = {6, 22};
    info.desktopVersion = {3, 10};
    EXPECT_EQ(SystemInformationBlock(info),
              QString("486  CPU,  MathCo = No\tFree User = \t45%\r\n"
                      "Video   =   640x480\t\tFree GDI = \t60%\r\n"
                      "DOS     =   6.22\t\tFree System = \t70%\r\n"
                      "3.10 Mode Win  Enhanced\tFree memory = \t4,568K"));
}

}  // namespace
}  // namespace kaldrix::platform
