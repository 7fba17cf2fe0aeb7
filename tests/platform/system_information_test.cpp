// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "platform/system_information.h"
#include "platform/testing/fake_services.h"

namespace kaldrix::platform {
namespace {

using platform::testing::FakeSystemInfoService;

// Checks the text that describes a machine, first the megabyte figures and then the whole block,
// with the facts set by hand in a fake service. A megabyte here is 1,000,000 bytes, rounded to the
// nearest whole with halves going up.
TEST(SystemInformationTest, MegabytesRoundedWithCommas) {
    struct Case {
        std::uint64_t bytes;
        const char* text;
    } const cases[] = {
        {16000000000, "16,000 MB"},
        {4567890, "5 MB"},
        {499999, "0 MB"},
        {500000, "1 MB"},
        {999499999, "999 MB"},
        {999500000, "1,000 MB"},
        {1234567890123, "1,234,568 MB"},
    };
    // The rows on either side of a half fix the rounding: 499999 bytes give 0 and 500000 give 1.
    // 999500000 bytes are 999.5 MB, so rounding must come before the commas are placed to give
    // 1,000.
    for (const Case& c : cases) EXPECT_EQ(FormatMegabytes(c.bytes), QString(c.text)) << c.bytes;
}

TEST(SystemInformationTest, TheBlockNamesTheFactsOfTheMachine) {
    FakeSystemInfoService info;
    info.processorName = QStringLiteral("Intel(R) Xeon(R) CPU E5-2690 v4 @ 2.60GHz");
    info.processorCount = 15;
    info.totalMemoryBytes = 23456789012;
    info.freeMemoryBytes = 20512999999;
    info.operatingSystem = QStringLiteral("Debian GNU/Linux 12 (bookworm)");
    info.kernel = QStringLiteral("Linux 6.1.0-18-amd64");
    info.qtVersion = QStringLiteral("6.4.2");
    info.screen = QSize(1280, 1024);
    // Lines are separated by CR LF, with none after the last.
    EXPECT_EQ(SystemInformationBlock(info),
              QString("Processor  =  Intel(R) Xeon(R) CPU E5-2690 v4 @ 2.60GHz, 15 processors\r\n"
                      "Memory     =  23,457 MB, 20,513 MB available\r\n"
                      "System     =  Debian GNU/Linux 12 (bookworm), Linux 6.1.0-18-amd64\r\n"
                      "Qt         =  6.4.2\r\n"
                      "Screen     =  1280x1024"));
    // An empty name is replaced by words, and a count of one takes the singular.
    info.processorName.clear();
    info.processorCount = 1;
    EXPECT_EQ(ProcessorText(info), QString("not named by the system, 1 processor"));
}

}  // namespace
}  // namespace kaldrix::platform
