// SPDX-License-Identifier: GPL-3.0-or-later
// The KALDRIX desktop program.

#include <QApplication>
#include <QTimer>

#include <clocale>

#include "app/desktop.h"
#include "frame/frame_window.h"
#include "platform/program.h"
#include "platform/qt_services.h"
#include "platform/version.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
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
