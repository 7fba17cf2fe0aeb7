// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The platform services the windows reach through Program::services. Each has a Qt
// implementation (qt_services.h) and a recording fake (testing/fake_services.h).

#include <QSize>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

class QImage;
class QPagedPaintDevice;

namespace kaldrix::platform {

class ProfileService;     // platform/profile_file.h
class FileDialogService;  // platform/file_dialog.h

// Every box carries the program's title, "KALDRIX".
inline const QString ProgramTitle = QStringLiteral("KALDRIX");

enum class Answer { Yes, No, Cancel };

class MessageService {
  public:
    virtual ~MessageService() = default;
    // Information icon, OK button.
    virtual void Information(const QString& text) = 0;
    // Exclamation icon, Yes, No and Cancel buttons; closing the box counts as Cancel.
    virtual Answer YesNoCancel(const QString& text) = 0;
    // Error icon, OK button.
    virtual void Error(const QString& text) = 0;
    // Exclamation icon, OK button.
    virtual void Exclamation(const QString& text) = 0;
};

class ClipboardService {
  public:
    virtual ~ClipboardService() = default;
    virtual QString Text() = 0;
    virtual void SetText(const QString& text) = 0;
    // A picture replaces the clipboard's contents (its text too).
    virtual void SetImage(const QImage& image) = 0;
};

// Why a print job failed: the PDF file it was for (empty for a printer) and the system's reason.
struct PrintJobFailure {
    QString file;
    QString reason;
};

// The message of a job to a file that could not be written.
inline QString PrintFileFailureText(const PrintJobFailure& failure) {
    return QStringLiteral(" %1 could not be saved.\r\n\r\n%2").arg(failure.file, failure.reason);
}

class PrinterService {
  public:
    virtual ~PrinterService() = default;
    // The one printer of the run as a page device to paint on (a QPrinter on the desktop, a PDF
    // file in tests); its settings are what the set-up dialog chose.
    virtual QPagedPaintDevice& Printer() = 0;
    // Before a job: true when Printer() can take it. When the job would go to a PDF file (no
    // printer is installed, or the set-up chose a file) the print dialog comes first, where the
    // user names the file; false when the user cancelled it (print nothing then).
    virtual bool ReadyForJob() = 0;
    // After each job that ReadyForJob() allowed, once its painter has ended (painted: end()
    // returned true). A job to a file was painted in memory and is written now, through a
    // temporary file and a rename, so a failure (a full disk) leaves an old file as it was and
    // makes no broken new one. Nothing when the job is done; otherwise why not.
    virtual std::optional<PrintJobFailure> FinishJob(bool painted) = 0;
    // The printer set-up dialog. Returns false when the user cancelled (nothing changed).
    virtual bool ShowSetupDialog() = 0;
};

// The facts of this machine behind the system-information texts, and the free-resource
// percentages of the resource guard (100 where the system has no such heaps to run out).
class SystemInfoService {
  public:
    enum class ResourceKind { System = 0, Gdi = 1, User = 2 };

    virtual ~SystemInfoService() = default;
    virtual int FreeResourcePercent(ResourceKind kind) = 0;
    // The processor's model name (empty when the system does not say) and its logical
    // processors.
    virtual QString ProcessorName() = 0;
    virtual int ProcessorCount() = 0;
    // The memory installed, and the memory programs can have now, in bytes.
    virtual std::uint64_t TotalMemoryBytes() = 0;
    virtual std::uint64_t FreeMemoryBytes() = 0;
    virtual QSize ScreenResolution() = 0;
    // The operating system's name and version ("Debian GNU/Linux 12 (bookworm)"), its kernel's
    // name and version ("Linux 6.1.0-18-amd64"), and the version of the Qt libraries the program
    // runs on ("6.4.2").
    virtual QString OperatingSystemName() = 0;
    virtual QString KernelName() = 0;
    virtual QString QtVersion() = 0;
};

// Starting external desktop programs: always an executable and an argument list, never a shell.
class LauncherService {
  public:
    struct Process {
        std::int64_t pid = 0;
        std::uint64_t startTime = 0;  // tells a process apart from a later one with the same id
    };

    virtual ~LauncherService() = default;
    // The full path of an executable found on PATH, or empty.
    virtual QString FindExecutable(const QString& name) = 0;
    // An environment variable, or empty when unset.
    virtual QString EnvironmentValue(const QString& name) = 0;
    // Starts the program detached from this one. Empty on failure.
    virtual std::optional<Process> Start(const QString& program, const QStringList& arguments) = 0;
    // True while exactly this process (not a later one with the same id) runs.
    virtual bool IsRunning(const Process& process) = 0;
    // Asks the process to end (SIGTERM) and waits a short, bounded time for it.
    virtual void Terminate(const Process& process) = 0;
};

// The bundle every model reaches through Program::services. Folders that add a service later
// add a pointer here and in ServicesOf, and a member to the Qt set and to the fakes.
struct Services {
    MessageService* messages = nullptr;
    ClipboardService* clipboard = nullptr;
    PrinterService* printer = nullptr;
    SystemInfoService* systemInfo = nullptr;
    LauncherService* launcher = nullptr;
    ProfileService* profile = nullptr;
    FileDialogService* fileDialogs = nullptr;
};

// The bundle pointing at the members of one set of services (the Qt set, the fakes), which
// carry the same names.
template <class Set>
Services ServicesOf(Set& set) {
    return {&set.messages, &set.clipboard, &set.printer,    &set.systemInfo,
            &set.launcher, &set.profile,   &set.fileDialogs};
}

}  // namespace kaldrix::platform
