// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The desktop implementations of the platform services.

#include <memory>

class QPrinter;
#include <optional>

#include "platform/file_dialog.h"
#include "platform/print_file.h"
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
    std::optional<PrintJobFailure> FinishJob(bool painted) override;
    bool ShowSetupDialog() override;

  private:
    QPrinter& DesktopPrinter();

    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<PrintFileJob> fileJob_;  // the job to a PDF file under way
};

// What Linux reports in place of the 16-bit facts; see the help's "System information" section.
class QtSystemInfoService final : public SystemInfoService {
  public:
    int FreeResourcePercent(ResourceKind kind) override;
    QString ProcessorName() override;
    int ProcessorCount() override;
    std::uint64_t TotalMemoryBytes() override;
    std::uint64_t FreeMemoryBytes() override;
    QSize ScreenResolution() override;
    QString OperatingSystemName() override;
    QString KernelName() override;
    QString QtVersion() override;

  private:
    // The processor does not change while the program runs: /proc/cpuinfo is read once.
    std::optional<QString> processorName_;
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
// The available-memory figure of a /proc/meminfo text, in bytes (MemAvailable, else MemFree),
// and the installed memory (MemTotal); 0 when the text has none.
std::uint64_t AvailableMemoryFromMeminfo(const QString& meminfo);
std::uint64_t TotalMemoryFromMeminfo(const QString& meminfo);
// The processor's model name in a /proc/cpuinfo text ("model name", or on ARM "Model" or
// "Hardware"); empty when it has none.
QString ProcessorNameFromCpuinfo(const QString& cpuinfo);
// The start time (field 22) of a /proc/PID/stat line, 0 when unreadable; sets zombie for state Z.
std::uint64_t StartTimeFromStat(const QString& stat, bool* zombie = nullptr);

}  // namespace kaldrix::platform
