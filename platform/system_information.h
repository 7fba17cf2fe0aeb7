// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The system-information texts of the about box and the speed-test report,
// computed from the facts of the machine the program runs on.

#include <QString>

#include <cstdint>

#include "platform/services.h"

namespace kaldrix::platform {

// Bytes in megabytes (millions, rounded half up), with commas whatever the locale: "20,513 MB".
QString FormatMegabytes(std::uint64_t bytes);

// The facts of this machine, each a line of the block below.
QString ProcessorText(SystemInfoService& info);        // "Name, 4 processors"
QString MemoryText(SystemInfoService& info);           // "16,000 MB, 8,000 MB available"
QString OperatingSystemText(SystemInfoService& info);  // "Debian GNU/Linux 12, Linux 6.1.0"
QString ScreenText(SystemInfoService& info);           // "1920x1080" in the screen's pixels
QString AvailableMemoryText(SystemInfoService& info);  // "8,000 MB"

// The block of the about box and the speed-test report (CR LF line breaks): processor, memory,
// operating system, Qt version and screen.
QString SystemInformationBlock(SystemInfoService& info);

}  // namespace kaldrix::platform
