// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt_services.h"

#include <QApplication>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QSysInfo>
#include <QThread>

#include <sys/types.h>
#include <csignal>
#include <initializer_list>

#include "platform/display_text.h"

namespace kaldrix::platform {

namespace {

QMessageBox::StandardButton ShowBox(QMessageBox::Icon icon, const QString& text,
                                    QMessageBox::StandardButtons buttons,
                                    QMessageBox::StandardButton escape) {
    QMessageBox box(icon, ProgramTitle, DisplayText(text), buttons, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.setEscapeButton(escape);
    const int result = box.exec();
    return static_cast<QMessageBox::StandardButton>(result);
}

QString ReadSmallFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromLatin1(file.read(1 << 16));
}

}  // namespace

void QtMessageService::Information(const QString& text) {
    ShowBox(QMessageBox::Information, text, QMessageBox::Ok, QMessageBox::Ok);
}

Answer QtMessageService::YesNoCancel(const QString& text) {
    switch (ShowBox(QMessageBox::Warning, text,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                    QMessageBox::Cancel)) {
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        default:
            return Answer::Cancel;
    }
}

void QtMessageService::Error(const QString& text) {
    ShowBox(QMessageBox::Critical, text, QMessageBox::Ok, QMessageBox::Ok);
}

void QtMessageService::Exclamation(const QString& text) {
    ShowBox(QMessageBox::Warning, text, QMessageBox::Ok, QMessageBox::Ok);
}

QString QtClipboardService::Text() {
    return QGuiApplication::clipboard()->text();
}

void QtClipboardService::SetText(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}

void QtClipboardService::SetImage(const QImage& image) {
    QGuiApplication::clipboard()->setImage(image);
}

QtPrinterService::QtPrinterService() = default;
QtPrinterService::~QtPrinterService() = default;

QPagedPaintDevice& QtPrinterService::Printer() {
    if (fileJob_) return fileJob_->Device();
    return DesktopPrinter();
}

QPrinter& QtPrinterService::DesktopPrinter() {
    if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

bool QtPrinterService::ReadyForJob() {
    fileJob_.reset();
    QPrinter& printer = DesktopPrinter();
    if (printer.outputFormat() == QPrinter::NativeFormat) return true;
    // No printer installed (Qt's printer then writes a PDF file), or a file chosen in the set-up:
    // the user names the file for this job, so that no earlier one is overwritten unasked.
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    if (dialog.exec() != QDialog::Accepted) return false;
    if (printer.outputFormat() == QPrinter::NativeFormat) return true;
    if (printer.outputFileName().isEmpty()) return false;
    // Qt's printer would write into the file as it paints, leaving a cut-off file (or none of
    // the old one) when the disk fills: the job is painted in memory and written whole.
    fileJob_ = std::make_unique<PrintFileJob>(printer.outputFileName(), printer.pageLayout(),
                                              printer.resolution(), printer.docName());
    return true;
}

std::optional<PrintJobFailure> QtPrinterService::FinishJob(bool painted) {
    const std::unique_ptr<PrintFileJob> job = std::move(fileJob_);
    if (!job) {
        if (painted) return std::nullopt;
        return PrintJobFailure{{}, QStringLiteral("The printer did not take the job.")};
    }
    const QString reason = job->Finish(painted);
    if (reason.isEmpty()) return std::nullopt;
    return PrintJobFailure{QDir::toNativeSeparators(job->Path()), reason};
}

bool QtPrinterService::ShowSetupDialog() {
    QPrintDialog dialog(&DesktopPrinter(), QApplication::activeWindow());
    dialog.setWindowTitle(QStringLiteral("Printer Setup"));
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    // A set-up dialog chooses the printer and its page; it does not print.
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>()) {
        if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok))
            ok->setText(QStringLiteral("OK"));
    }
    return dialog.exec() == QDialog::Accepted;
}

QString QtSystemInfoService::ProcessorName() {
    if (!processorName_)
        processorName_ = ProcessorNameFromCpuinfo(ReadSmallFile(QStringLiteral("/proc/cpuinfo")));
    return *processorName_;
}

int QtSystemInfoService::ProcessorCount() {
    return QThread::idealThreadCount();
}

std::uint64_t QtSystemInfoService::TotalMemoryBytes() {
    return TotalMemoryFromMeminfo(ReadSmallFile(QStringLiteral("/proc/meminfo")));
}

int QtSystemInfoService::FreeResourcePercent(ResourceKind) {
    // Linux has no fixed user, GDI or system heaps that can run out.
    return 100;
}

std::uint64_t QtSystemInfoService::FreeMemoryBytes() {
    return AvailableMemoryFromMeminfo(ReadSmallFile(QStringLiteral("/proc/meminfo")));
}

QSize QtSystemInfoService::ScreenResolution() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return {};
    const qreal ratio = screen->devicePixelRatio();
    const QSize size = screen->size();
    return {qRound(size.width() * ratio), qRound(size.height() * ratio)};
}

QString QtSystemInfoService::OperatingSystemName() {
    return QSysInfo::prettyProductName();
}

QString QtSystemInfoService::KernelName() {
    QString kernel = QSysInfo::kernelType();
    if (!kernel.isEmpty()) kernel[0] = kernel[0].toUpper();  // "linux" is Linux
    return kernel + QLatin1Char(' ') + QSysInfo::kernelVersion();
}

QString QtSystemInfoService::QtVersion() {
    return QString::fromLatin1(qVersion());
}

QString QtFileDialogService::OpenFileName(const QString& filter, const QString& directory) {
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), QString(), directory,
                                        QtFileFilter(filter));
}

QString QtFileDialogService::SaveFileName(const QString& filter, const QString& directory) {
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), QString(), directory,
                                        QtFileFilter(filter));
}

QString QtLauncherService::FindExecutable(const QString& name) {
    return QStandardPaths::findExecutable(name);
}

QString QtLauncherService::EnvironmentValue(const QString& name) {
    return qEnvironmentVariable(name.toLatin1().constData());
}

std::optional<LauncherService::Process> QtLauncherService::Start(const QString& program,
                                                                 const QStringList& arguments) {
    qint64 pid = 0;
    if (!QProcess::startDetached(program, arguments, QString(), &pid) || pid <= 0)
        return std::nullopt;
    Process process;
    process.pid = pid;
    process.startTime = StartTimeFromStat(ReadSmallFile(QStringLiteral("/proc/%1/stat").arg(pid)));
    return process;
}

bool QtLauncherService::IsRunning(const Process& process) {
    if (process.pid <= 0) return false;
    bool zombie = false;
    const std::uint64_t start =
        StartTimeFromStat(ReadSmallFile(QStringLiteral("/proc/%1/stat").arg(process.pid)), &zombie);
    return start != 0 && start == process.startTime && !zombie;
}

void QtLauncherService::Terminate(const Process& process) {
    if (!IsRunning(process)) return;
    ::kill(static_cast<pid_t>(process.pid), SIGTERM);
    QDeadlineTimer deadline(2000);
    while (IsRunning(process) && !deadline.hasExpired()) QThread::msleep(20);
}

namespace {

// The first of the keys' figures in a /proc/meminfo text, in bytes.
std::uint64_t MeminfoBytes(const QString& meminfo, std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
        const QRegularExpression line(
            QStringLiteral("^%1:\\s*(\\d+)\\s*kB").arg(QLatin1String(key)),
            QRegularExpression::MultilineOption);
        const QRegularExpressionMatch match = line.match(meminfo);
        if (match.hasMatch()) {
            bool ok = false;
            const qulonglong kib = match.captured(1).toULongLong(&ok);
            if (ok && kib < (1ULL << 50)) return static_cast<std::uint64_t>(kib) * 1024U;
        }
    }
    return 0;
}

}  // namespace

std::uint64_t AvailableMemoryFromMeminfo(const QString& meminfo) {
    return MeminfoBytes(meminfo, {"MemAvailable", "MemFree"});
}

std::uint64_t TotalMemoryFromMeminfo(const QString& meminfo) {
    return MeminfoBytes(meminfo, {"MemTotal"});
}

QString ProcessorNameFromCpuinfo(const QString& cpuinfo) {
    for (const char* key : {"model name", "Model", "Hardware"}) {
        const QRegularExpression line(
            QStringLiteral("^%1\\s*:\\s*(\\S.*)$").arg(QLatin1String(key)),
            QRegularExpression::MultilineOption);
        const QRegularExpressionMatch match = line.match(cpuinfo);
        if (match.hasMatch()) return match.captured(1).simplified();
    }
    return {};
}

std::uint64_t StartTimeFromStat(const QString& stat, bool* zombie) {
    // "pid (comm) state ppid ..." where comm may hold spaces and parentheses.
    const qsizetype close = stat.lastIndexOf(QLatin1Char(')'));
    if (close < 0) return 0;
    const QStringList fields = stat.mid(close + 1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // fields[0] is field 3 (state); field 22 (start time) is fields[19].
    if (fields.size() < 20) return 0;
    if (zombie) *zombie = fields[0] == QLatin1String("Z") || fields[0] == QLatin1String("X");
    bool ok = false;
    const qulonglong start = fields[19].toULongLong(&ok);
    return ok ? start : 0;
}

}  // namespace kaldrix::platform
