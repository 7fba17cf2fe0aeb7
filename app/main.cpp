// The KALDRIX desktop program.

#include <QApplication>
#include <QTimer>

#include <clocale>

#include "calculator/calculator_window.h"
#include "calculator/deltas_window.h"
#include "editor/editor_windows.h"
#include "frame/frame_window.h"
#include "graph/grid_window.h"
#include "graph/preferences_window.h"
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
    kaldrix::calculator::CalculatorContext calculators;
    kaldrix::calculator::DeltasWindows deltas(program);
    calculators.deltas = &deltas;
    kaldrix::frame::FrameWindow frame(program);
    QApplication::setWindowIcon(frame.windowIcon());  // also for the help window and message boxes

    // Window factories: each window folder registers its window kinds here (docs/architecture.md),
    // and the windows' receivers go to the windows that open them.
    frame.Windows().Register(kaldrix::frame::CalculatorWindows, [&program, &calculators](int) {
        return new kaldrix::calculator::CalculatorWindow(program, calculators);
    });
    frame.Windows().Register(kaldrix::frame::PreferencesWindow, [&program](int) {
        return new kaldrix::graph::PreferencesWindow(program);
    });
    frame.Windows().Register(kaldrix::frame::GraphWindows, [&program, &calculators](int) {
        return new kaldrix::graph::GridWindow(program, calculators);
    });
    // The calculators' DezuvudAzadu and the RSHR table open grid/graph windows as the frame does.
    kaldrix::graph::GridWindowImports gridImports(
        [&frame] { return frame.Windows().Open(kaldrix::frame::GraphWindows); });
    calculators.grid = &gridImports;
    auto* editors = new kaldrix::editor::EditorWindows(program, frame, &frame);
    frame.AttachNotepads(*editors);

    QObject::connect(
        &frame, &kaldrix::frame::FrameWindow::exitRequested, &app,
        [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    frame.FrameStartup();
    frame.show();
    return QApplication::exec();
}
