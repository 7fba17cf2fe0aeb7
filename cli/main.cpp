// SPDX-License-Identifier: GPL-3.0-or-later
#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <new>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include "cli/commands.h"

#ifdef KALDRIX_CLI_DRAWS_CHART
#include <QGuiApplication>
#endif
#ifdef KALDRIX_CLI_RUNS_CHART_PROGRAM
#include "cli/chart_program.h"
#endif

namespace {

// True when the caller started the program with the descriptor closed. /dev/null then takes its
// number, so that no file the program opens lands there and gets written as standard output;
// the command still fails as it would have on the closed stream.
bool TakeIfClosed(int fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) return false;
    const int taken = open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    if (taken >= 0 && taken != fd) {
        dup2(taken, fd);
        close(taken);
    }
    return true;
}

// Standard output with the file it goes to, when that is a file ("standard output (/dev/full)").
std::string OutputName() {
    char target[4096];
    const ssize_t length = readlink("/proc/self/fd/1", target, sizeof target);
    if (length > 0 && length < static_cast<ssize_t>(sizeof target) && target[0] == '/') {
        return "standard output (" + std::string(target, static_cast<std::size_t>(length)) + ")";
    }
    return "standard output";
}

#ifdef KALDRIX_CLI_DRAWS_CHART
// While it picks its platform, Qt looks into the session's runtime directory and warns when
// XDG_RUNTIME_DIR is not set (root, ssh, CI). The chart draws offscreen and needs no runtime
// directory, and standard error is kept for the command's own messages: that one warning is
// dropped, every other message is written as Qt writes it.
void DropRuntimeDirectoryWarning(QtMsgType type, const QMessageLogContext& context,
                                 const QString& message) {
    if (type == QtWarningMsg &&
        message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"))) {
        return;
    }
    std::fprintf(stderr, "%s\n",
                 qFormatLogMessage(type, context, message).toLocal8Bit().constData());
    std::fflush(stderr);
}
#endif

// Memory that runs out inside a function that may not throw (some of Qt's) ends the program
// through std::terminate: for std::bad_alloc that end is the one of any other memory failure,
// one line and exit status 4, not an abort and a core dump.
[[noreturn]] void Terminate() {
    if (const std::exception_ptr current = std::current_exception()) {
        try {
            std::rethrow_exception(current);
        } catch (const std::bad_alloc&) {
            std::fflush(stdout);
            std::fputs("kaldrix-cli: out of memory\n", stderr);
            std::_Exit(kaldrix::cli::ExitIoError);
        } catch (...) {
        }
    }
    std::abort();
}

int Run(int argc, char* argv[]) {
    // In the order 0, 1, 2, so that each /dev/null gets the lowest free number.
    const bool inClosed = TakeIfClosed(STDIN_FILENO);
    const bool outClosed = TakeIfClosed(STDOUT_FILENO);
    TakeIfClosed(STDERR_FILENO);

    std::unique_ptr<QCoreApplication> app;
#ifdef KALDRIX_CLI_DRAWS_CHART
    // The chart draws text, which needs the fonts of a GUI application; it shows no window, so
    // the offscreen platform serves on any machine, with a display or without. The application
    // is given no argument, so that it takes none of the command's for its own (-platform...).
    int guiArgc = 1;
    if (argc > 1 && std::strcmp(argv[1], "chart") == 0) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler(DropRuntimeDirectoryWarning);
        app = std::make_unique<QGuiApplication>(guiArgc, argv);
        qInstallMessageHandler(nullptr);
    }
#endif
    if (!app) app = std::make_unique<QCoreApplication>(argc, argv);
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    QCoreApplication::setApplicationName("kaldrix-cli");
    kaldrix::cli::CliOutput output;
    output.outStream = stdout;
    output.errStream = stderr;
    output.inClosed = inClosed;
    if (outClosed) {
        output.writeError =
            std::string("can not write to standard output: ") + std::strerror(EBADF);
    } else {
        output.outName = OutputName();
    }
    const int status = kaldrix::cli::RunCli(arguments, output);
    return kaldrix::cli::FinishOutput(output, status);
}

}  // namespace

int main(int argc, char* argv[]) {
#ifdef KALDRIX_CLI_RUNS_CHART_PROGRAM
    // The chart draws with Qt's GUI libraries, which no other command needs: its own program
    // draws it, in this process's place, with the descriptors as they were given.
    if (argc > 1 && std::strcmp(argv[1], "chart") == 0) {
        const std::string failure = kaldrix::cli::RunChartProgram(argv);
        std::fprintf(stderr, "kaldrix-cli: chart: %s\n", failure.c_str());
        return kaldrix::cli::ExitIoError;
    }
#endif
    // Memory that runs out outside a command (the application's start) is one line too, never an
    // abort; within a command, RunCli says which.
    std::set_terminate(Terminate);
    try {
        return Run(argc, argv);
    } catch (const std::bad_alloc&) {
        std::fputs("kaldrix-cli: out of memory\n", stderr);
        return kaldrix::cli::ExitIoError;
    }
}
