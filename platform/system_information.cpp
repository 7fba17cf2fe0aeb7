// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/system_information.h"

namespace kaldrix::platform {

namespace {

const QString LineBreak = QStringLiteral("\r\n");

// A whole number with a comma between each three digits.
QString Grouped(std::uint64_t n) {
    QString digits = QString::number(n);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3) digits.insert(at, QLatin1Char(','));
    return digits;
}

}  // namespace

QString FormatMegabytes(std::uint64_t bytes) {
    return Grouped(bytes / 1000000U + (bytes % 1000000U >= 500000U ? 1U : 0U)) +
           QStringLiteral(" MB");
}

QString ProcessorText(SystemInfoService& info) {
    QString name = info.ProcessorName();
    if (name.isEmpty()) name = QStringLiteral("not named by the system");
    const int count = info.ProcessorCount();
    return name + QStringLiteral(", ") + QString::number(count) +
           (count == 1 ? QStringLiteral(" processor") : QStringLiteral(" processors"));
}

QString MemoryText(SystemInfoService& info) {
    return FormatMegabytes(info.TotalMemoryBytes()) + QStringLiteral(", ") +
           AvailableMemoryText(info) + QStringLiteral(" available");
}

QString AvailableMemoryText(SystemInfoService& info) {
    return FormatMegabytes(info.FreeMemoryBytes());
}

QString OperatingSystemText(SystemInfoService& info) {
    return info.OperatingSystemName() + QStringLiteral(", ") + info.KernelName();
}

QString ScreenText(SystemInfoService& info) {
    const QSize size = info.ScreenResolution();
    return QString::number(size.width()) + QLatin1Char('x') + QString::number(size.height());
}

QString SystemInformationBlock(SystemInfoService& info) {
    return QStringLiteral("Processor  =  ") + ProcessorText(info) + LineBreak +
           QStringLiteral("Memory     =  ") + MemoryText(info) + LineBreak +
           QStringLiteral("System     =  ") + OperatingSystemText(info) + LineBreak +
           QStringLiteral("Qt         =  ") + info.QtVersion() + LineBreak +
           QStringLiteral("Screen     =  ") + ScreenText(info);
}

}  // namespace kaldrix::platform
