// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Recording fakes of the platform services, for tests of every folder:
//
//   kaldrix::platform::testing::FakeServices fakes;
//   kaldrix::Program program(fakes.services);
//   ... run the model ...
//   EXPECT_EQ(fakes.messages.Texts(), QStringList{"..."});
//
// Nothing here touches the desktop: no box, clipboard, printer or process is real.

#include <QImage>
#include <QStringList>

#include <deque>
#include <map>
#include <memory>
#include <vector>

class QPdfWriter;

#include "platform/print_file.h"
#include "platform/services.h"
#include "platform/testing/fake_files.h"

namespace kaldrix::platform::testing {

class FakeMessageService final : public MessageService {
  public:
    enum class Kind { Information, YesNoCancel, Error, Exclamation };
    struct Shown {
        Kind kind;
        QString text;
    };

    void Information(const QString& text) override;
    Answer YesNoCancel(const QString& text) override;
    void Error(const QString& text) override;
    void Exclamation(const QString& text) override;

    // Every text shown, in order. Reading them (or Clear()) marks them read.
    QStringList Texts() const;
    void Clear() {
        shown.clear();
        read_ = 0;
    }
    // The texts shown since the test last read them: a strict test fails on these.
    QStringList UnreadTexts() const;

    std::vector<Shown> shown;
    std::deque<Answer> answers;             // scripted answers to YesNoCancel, taken in order
    Answer defaultAnswer = Answer::Cancel;  // when the script is used up

  private:
    mutable std::size_t read_ = 0;
};

class FakeClipboardService final : public ClipboardService {
  public:
    QString Text() override { return text; }
    void SetText(const QString& value) override {
        text = value;
        image = QImage();
        ++setCount;
    }
    void SetImage(const QImage& value) override {
        image = value;
        text.clear();
        ++imageSetCount;
    }
    QString text;
    int setCount = 0;
    QImage image;
    int imageSetCount = 0;
};

// Prints into a PDF file (pdfPath, a temporary file by default; set it before printing), as the
// desktop prints to a file: each job painted in memory and written whole when it finishes.
class FakePrinterService final : public PrinterService {
  public:
    FakePrinterService();
    ~FakePrinterService() override;
    QPagedPaintDevice& Printer() override;
    bool ReadyForJob() override;
    std::optional<PrintJobFailure> FinishJob(bool painted) override;
    bool ShowSetupDialog() override {
        ++setupShown;
        return setupAccepts;
    }
    QString pdfPath;
    int jobsAsked = 0;
    bool ready = true;  // false: as if the user cancelled the print dialog
    int setupShown = 0;
    bool setupAccepts = false;

    int jobsFinished = 0;

  private:
    std::unique_ptr<QPdfWriter> printer_;  // the page, between jobs
    std::unique_ptr<PrintFileJob> job_;
};

// Answers whatever the test puts in its fields. The defaults are a healthy machine.
class FakeSystemInfoService final : public SystemInfoService {
  public:
    int FreeResourcePercent(ResourceKind kind) override;
    QString ProcessorName() override { return processorName; }
    int ProcessorCount() override { return processorCount; }
    std::uint64_t TotalMemoryBytes() override { return totalMemoryBytes; }
    std::uint64_t FreeMemoryBytes() override { return freeMemoryBytes; }
    QSize ScreenResolution() override { return screen; }
    QString OperatingSystemName() override { return operatingSystem; }
    QString KernelName() override { return kernel; }
    QString QtVersion() override { return qtVersion; }

    int freeUser = 100;
    int freeGdi = 100;
    int freeSystem = 100;
    std::vector<ResourceKind> queried;  // the order the percentages were asked for
    QString processorName = QStringLiteral("Test Processor 3000");
    int processorCount = 4;
    std::uint64_t totalMemoryBytes = 16000000000;
    std::uint64_t freeMemoryBytes = 8000000000;
    QSize screen{1920, 1080};
    QString operatingSystem = QStringLiteral("Test Linux 1.0");
    QString kernel = QStringLiteral("Linux 6.1.0");
    QString qtVersion = QStringLiteral("6.4.2");
};

class FakeLauncherService final : public LauncherService {
  public:
    struct Started {
        QString program;
        QStringList arguments;
    };

    QString FindExecutable(const QString& name) override;
    QString EnvironmentValue(const QString& name) override;
    std::optional<Process> Start(const QString& program, const QStringList& arguments) override;
    bool IsRunning(const Process& process) override;
    void Terminate(const Process& process) override;

    std::map<QString, QString> executables;  // name -> full path found on PATH
    std::map<QString, QString> environment;
    bool startSucceeds = true;
    std::vector<Started> started;
    std::vector<std::int64_t> running;     // pids still alive
    std::vector<std::int64_t> terminated;  // pids asked to end
    std::int64_t nextPid = 1000;
};

struct FakeServices {
    FakeServices() = default;
    FakeServices(const FakeServices&) = delete;
    FakeServices& operator=(const FakeServices&) = delete;

    FakeMessageService messages;
    FakeClipboardService clipboard;
    FakePrinterService printer;
    FakeSystemInfoService systemInfo;
    FakeLauncherService launcher;
    FakeProfileService profile;
    FakeFileDialogService fileDialogs;
    Services services = ServicesOf(*this);
};

}  // namespace kaldrix::platform::testing
