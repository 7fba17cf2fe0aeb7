// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The desktop implementations of the platform services.

#include <memory>

class QPrinter;
#include <optional>

#include "platform/file_dialog.h"
#include "platform/profile_file.h"
#include "platform/services.h"

namespace kaldrix::platform {

class QtMessageService final : public MessageService {
  public:
    void Information(const QString& text) override;
    Answer YesNoCancel(const QString& text) override;
    void Error(const QString& text) override;
    void Exclamation(const QString& text) override;
};

class QtClipboardService final : public ClipboardService {
  public:
    QString Text() override;
    void SetText(const QString& text) override;
    void SetImage(const QImage& image) override;
};

class QtPrinterService final : public PrinterService {
  public:
    QtPrinterService();
    ~QtPrinterService() override;
    QPagedPaintDevice& Printer() override;
    bool ReadyForJob() override;
    bool ShowSetupDialog() override;

  private:
    QPrinter& DesktopPrinter();

    std::unique_ptr<QPrinter> printer_;
};

// What Linux reports in place of the 16-bit facts; see the help's "System information" section.
class QtSystemInfoService final : public SystemInfoService {
  public:
    unsigned ProcessorFlags() override;
    int FreeResourcePercent(ResourceKind kind) override;
    std::uint64_t FreeMemoryBytes() override;
    QSize ScreenResolution() override;
    Version OperatingSystemVersion() override;
    Version DesktopVersion() override;

  private:
    // The processor does not change while the program runs: /proc/cpuinfo is read once, not
    // for each of the texts (processor, coprocessor, mode) that ask.
    std::optional<unsigned> processorFlags_;
};

// The desktop's standard file dialogs (QFileDialog), over the active window.
class QtFileDialogService final : public FileDialogService {
  public:
    QString OpenFileName(const QString& filter, const QString& directory) override;
    QString SaveFileName(const QString& filter, const QString& directory) override;
};

class QtLauncherService final : public LauncherService {
  public:
    QString FindExecutable(const QString& name) override;
    QString EnvironmentValue(const QString& name) override;
    std::optional<Process> Start(const QString& program, const QStringList& arguments) override;
    bool IsRunning(const Process& process) override;
    void Terminate(const Process& process) override;
};

// All Qt services together, with the Services bundle pointing at them.
struct QtServices {
    QtMessageService messages;
    QtClipboardService clipboard;
    QtPrinterService printer;
    QtSystemInfoService systemInfo;
    QtLauncherService launcher;
    IniProfileService profile{DefaultProfilePath()};
    QtFileDialogService fileDialogs;
    Services services = ServicesOf(*this);
};

// Helpers shared with the fakes and the tests.
// Reads "6.1.0-18-amd64" or "6.4.2" as major 6, minor 1 / 4; missing parts read as 0.
SystemInfoService::Version ParseVersion(const QString& text);
// The available-memory figure of a /proc/meminfo text, in bytes (MemAvailable, else MemFree).
std::uint64_t AvailableMemoryFromMeminfo(const QString& meminfo);
// The start time (field 22) of a /proc/PID/stat line, 0 when unreadable; sets zombie for state Z.
std::uint64_t StartTimeFromStat(const QString& stat, bool* zombie = nullptr);

}  // namespace kaldrix::platform
