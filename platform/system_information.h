// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The system-information texts of the about box, the resource guard and the speed-test report,
// computed from the platform's raw facts.

#include <QString>

#include <cstdint>

#include "platform/services.h"

namespace kaldrix::platform {

QString CpuType(SystemInfoService& info);
QString MathCoprocessor(SystemInfoService& info);
QString FreeUserResources(SystemInfoService& info);
QString FreeGdiResources(SystemInfoService& info);
QString FreeSystemResources(SystemInfoService& info);
QString VideoResolution(SystemInfoService& info);
QString DosVersion(SystemInfoService& info);
QString WindowsVersion(SystemInfoService& info);
QString WindowsMode(SystemInfoService& info);
QString FreeMemory(SystemInfoService& info);

// Thousands of bytes (divided by 1000, rounded half up), "##,###" with a comma whatever the
// locale, then "K". Zero has no digits under that format.
QString FormatFreeMemory(std::uint64_t bytes);

// The four-line block shared by the about box and the speed-test report (CR LF line breaks).
QString SystemInformationBlock(SystemInfoService& info);

}  // namespace kaldrix::platform
