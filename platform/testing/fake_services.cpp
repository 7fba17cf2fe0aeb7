// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/testing/fake_services.h"

#include <QCoreApplication>
#include <QDir>
#include <QPdfWriter>

#include <algorithm>

namespace kaldrix::platform::testing {

void FakeMessageService::Information(const QString& text) {
    shown.push_back({Kind::Information, text});
}

Answer FakeMessageService::YesNoCancel(const QString& text) {
    shown.push_back({Kind::YesNoCancel, text});
    if (answers.empty()) return defaultAnswer;
    const Answer answer = answers.front();
    answers.pop_front();
    return answer;
}

void FakeMessageService::Error(const QString& text) {
    shown.push_back({Kind::Error, text});
}

void FakeMessageService::Exclamation(const QString& text) {
    shown.push_back({Kind::Exclamation, text});
}

QStringList FakeMessageService::Texts() const {
    QStringList texts;
    for (const Shown& s : shown) texts << s.text;
    read_ = shown.size();
    return texts;
}

QStringList FakeMessageService::UnreadTexts() const {
    QStringList texts;
    for (std::size_t i = std::min(read_, shown.size()); i < shown.size(); ++i)
        texts << shown[i].text;
    return texts;
}

FakePrinterService::FakePrinterService()
    : pdfPath(QDir::temp().filePath(
          QStringLiteral("kaldrix-fake-printer-%1.pdf").arg(QCoreApplication::applicationPid()))) {}

FakePrinterService::~FakePrinterService() = default;

QPagedPaintDevice& FakePrinterService::Printer() {
    if (job_) return job_->Device();
    if (!printer_) {
        // Never painted on: it holds the page and the resolution (of a high-resolution printer).
        printer_ = std::make_unique<QPdfWriter>(QString());
        printer_->setResolution(1200);
    }
    return *printer_;
}

bool FakePrinterService::ReadyForJob() {
    ++jobsAsked;
    job_.reset();
    if (!ready) return false;
    const QPagedPaintDevice& page = Printer();
    job_ = std::make_unique<PrintFileJob>(pdfPath, page.pageLayout(), 1200, QString());
    return true;
}

std::optional<PrintJobFailure> FakePrinterService::FinishJob(bool painted) {
    ++jobsFinished;
    const std::unique_ptr<PrintFileJob> job = std::move(job_);
    if (!job) return PrintJobFailure{{}, QStringLiteral("No job was started.")};
    const QString reason = job->Finish(painted);
    if (reason.isEmpty()) return std::nullopt;
    return PrintJobFailure{job->Path(), reason};
}

int FakeSystemInfoService::FreeResourcePercent(ResourceKind kind) {
    queried.push_back(kind);
    switch (kind) {
        case ResourceKind::User:
            return freeUser;
        case ResourceKind::Gdi:
            return freeGdi;
        case ResourceKind::System:
            return freeSystem;
    }
    return 0;
}

QString FakeLauncherService::FindExecutable(const QString& name) {
    const auto it = executables.find(name);
    return it == executables.end() ? QString() : it->second;
}

QString FakeLauncherService::EnvironmentValue(const QString& name) {
    const auto it = environment.find(name);
    return it == environment.end() ? QString() : it->second;
}

std::optional<LauncherService::Process> FakeLauncherService::Start(const QString& program,
                                                                   const QStringList& arguments) {
    started.push_back({program, arguments});
    if (!startSucceeds) return std::nullopt;
    Process process;
    process.pid = nextPid++;
    process.startTime = 1;
    running.push_back(process.pid);
    return process;
}

bool FakeLauncherService::IsRunning(const Process& process) {
    return std::find(running.begin(), running.end(), process.pid) != running.end();
}

void FakeLauncherService::Terminate(const Process& process) {
    terminated.push_back(process.pid);
    running.erase(std::remove(running.begin(), running.end(), process.pid), running.end());
}

}  // namespace kaldrix::platform::testing
