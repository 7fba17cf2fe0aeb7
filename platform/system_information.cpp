// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/system_information.h"

namespace kaldrix::platform {

namespace {

const QString Tab = QStringLiteral("\t");
const QString LineBreak = QStringLiteral("\r\n");

QString Percent(int value) {
    return QString::number(value) + QLatin1Char('%');
}

QString VersionText(SystemInfoService::Version v) {
    return QString::number(v.major) + QLatin1Char('.') + QString::number(v.minor);
}

}  // namespace

QString CpuType(SystemInfoService& info) {
    const unsigned flags = info.ProcessorFlags();
    if (flags & SystemInfoService::Cpu486) return QStringLiteral("486");
    if (flags & SystemInfoService::Cpu386) return QStringLiteral("386");
    if (flags & SystemInfoService::Cpu286) return QStringLiteral("286");
    return QStringLiteral("Other");
}

QString MathCoprocessor(SystemInfoService& info) {
    return (info.ProcessorFlags() & SystemInfoService::Coprocessor) ? QStringLiteral("Yes")
                                                                    : QStringLiteral("No");
}

QString FreeUserResources(SystemInfoService& info) {
    return Percent(info.FreeResourcePercent(SystemInfoService::ResourceKind::User));
}

QString FreeGdiResources(SystemInfoService& info) {
    return Percent(info.FreeResourcePercent(SystemInfoService::ResourceKind::Gdi));
}

QString FreeSystemResources(SystemInfoService& info) {
    return Percent(info.FreeResourcePercent(SystemInfoService::ResourceKind::System));
}

QString VideoResolution(SystemInfoService& info) {
    const QSize size = info.ScreenResolution();
    return QString::number(size.width()) + QLatin1Char('x') + QString::number(size.height());
}

QString DosVersion(SystemInfoService& info) {
    return VersionText(info.OperatingSystemVersion());
}

QString WindowsVersion(SystemInfoService& info) {
    return VersionText(info.DesktopVersion());
}

QString WindowsMode(SystemInfoService& info) {
    return (info.ProcessorFlags() & SystemInfoService::EnhancedMode) ? QStringLiteral("Enhanced")
                                                                     : QStringLiteral("Standard");
}

QString FormatFreeMemory(std::uint64_t bytes) {
    std::uint64_t thousands = bytes / 1000U + (bytes % 1000U >= 500U ? 1U : 0U);
    QString digits;
    int group = 0;
    while (thousands > 0) {
        if (group == 3) {
            digits.prepend(QLatin1Char(','));
            group = 0;
        }
        digits.prepend(QLatin1Char(static_cast<char>('0' + thousands % 10U)));
        thousands /= 10U;
        ++group;
    }
    return digits + QLatin1Char('K');
}

QString FreeMemory(SystemInfoService& info) {
    return FormatFreeMemory(info.FreeMemoryBytes());
}

QString SystemInformationBlock(SystemInfoService& info) {
    return CpuType(info) + QStringLiteral("  CPU,  MathCo = ") + MathCoprocessor(info) + Tab +
           QStringLiteral("Free User = ") + Tab + FreeUserResources(info) + LineBreak +
           QStringLiteral("Video   =   ") + VideoResolution(info) + Tab + Tab +
           QStringLiteral("Free GDI = ") + Tab + FreeGdiResources(info) + LineBreak +
           QStringLiteral("DOS     =   ") + DosVersion(info) + Tab + Tab +
           QStringLiteral("Free System = ") + Tab + FreeSystemResources(info) + LineBreak +
           WindowsVersion(info) + QStringLiteral(" Mode Win  ") + WindowsMode(info) + Tab +
           QStringLiteral("Free memory = ") + Tab + FreeMemory(info);
}

}  // namespace kaldrix::platform
