// SPDX-License-Identifier: GPL-3.0-or-later
// The KALDRIX desktop program.

#include <QApplication>
#include <QByteArray>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/desktop.h"
#include "frame/frame_window.h"
#include "platform/program.h"
#include "platform/qt_services.h"
#include "platform/version.h"

namespace {

constexpr const char* HelpText =
    "Usage: kaldrix [options]\n"
    "\n"
    "KALDRIX, the psychrometric calculator for HVAC engineers: moist-air states and their\n"
    "property reports, air processes, a grid of states with its psychrometric chart and line\n"
    "graph, worked examples and a notes editor, in one window.\n"
    "\n"
    "Options:\n"
    "  -h, --help     Prints this help.\n"
    "  --version      Prints the program's name and version.\n"
    "\n"
    "The program also takes the options of the Qt toolkit, for example -platform NAME,\n"
    "-style NAME or -reverse. It needs a display (DISPLAY or WAYLAND_DISPLAY); kaldrix-cli\n"
    "runs the same engine without one. The program's help is in its Help menu (F1); see\n"
    "also kaldrix(1) and kaldrix-cli(1).\n";

constexpr const char* NoDisplayMessage =
    "kaldrix: no display: set DISPLAY or WAYLAND_DISPLAY, or use kaldrix-cli\n";

bool Is(const char* argument, const char* option) {
    return std::strcmp(argument, option) == 0;
}

// The exit status of --help or --version: 0 when the text is written, 1 with a message when
// standard output takes it not (a full disk, a closed pipe).
int Written(const char* text) {
    if (std::fputs(text, stdout) >= 0 && std::fflush(stdout) == 0) return 0;
    std::fprintf(stderr, "kaldrix: can not write to standard output: %s\n", std::strerror(errno));
    return 1;
}

// Whether Qt will look for a display: it does for its desktop platforms (xcb, wayland, also as
// a list such as "wayland;xcb"), chosen by -platform or QT_QPA_PLATFORM, or by default; not for
// offscreen, vnc and the like.
bool WantsDisplay(int argc, char* argv[]) {
    QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    for (int i = 1; i < argc; ++i) {
        if (Is(argv[i], "-platform") && i + 1 < argc) platform = argv[i + 1];
        if (std::strncmp(argv[i], "-platform=", 10) == 0) platform = argv[i] + 10;
    }
    return platform.isEmpty() || platform.startsWith("xcb") || platform.startsWith("wayland");
}

QtMessageHandler qtHandler = nullptr;

// While the application starts: a display that can not be opened (DISPLAY set to a display
// that is not there, Wayland without its plugin) ends the program with the same message and
// status as no display at all, where Qt would abort advising a reinstall. Qt's own lines before
// it (which display it tried) are written as usual.
void EndWithoutDisplay(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg && message.contains(QLatin1String("platform plugin"))) {
        std::fputs(NoDisplayMessage, stderr);
        std::_Exit(1);
    }
    if (qtHandler != nullptr) {
        qtHandler(type, context, message);
    } else {
        std::fprintf(stderr, "%s\n", qUtf8Printable(qFormatLogMessage(type, context, message)));
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    // Answered before Qt starts, so that they need no display and open no window.
    for (int i = 1; i < argc; ++i) {
        if (Is(argv[i], "--help") || Is(argv[i], "-h")) return Written(HelpText);
        if (Is(argv[i], "--version")) {
            return Written(("kaldrix " + std::string(kaldrix::ProgramVersion) + "\n").c_str());
        }
    }
    if (WantsDisplay(argc, argv) && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        std::fputs(NoDisplayMessage, stderr);
        return 1;
    }

    qtHandler = qInstallMessageHandler(EndWithoutDisplay);
    QApplication app(argc, argv);
    qInstallMessageHandler(qtHandler);
    QApplication::setApplicationName(QStringLiteral("KALDRIX"));
    QApplication::setApplicationVersion(QLatin1String(kaldrix::ProgramVersion));
    // Ties the windows to the installed desktop entry (its name and icon in task bars).
    QGuiApplication::setDesktopFileName(QStringLiteral("org.kaldrix.Kaldrix"));
    // Numbers are read and written locale-free; keep the C library's numeric locale neutral too.
    std::setlocale(LC_NUMERIC, "C");

    kaldrix::platform::QtServices services;
    kaldrix::Program program(services.services);
    kaldrix::app::Desktop desktop(program);
    kaldrix::frame::FrameWindow& frame = desktop.Frame();
    QApplication::setWindowIcon(frame.windowIcon());  // also for the help window and message boxes

    QObject::connect(
        &frame, &kaldrix::frame::FrameWindow::exitRequested, &app,
        [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    frame.FrameStartup();
    frame.show();
    return QApplication::exec();
}
