// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QCoreApplication>

#ifdef KALDRIX_CLI_CHART
#include <QGuiApplication>
#endif

// The command-line parser's help text reads the application object.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
#ifdef KALDRIX_CLI_CHART
    // The chart command draws text: the fonts of a GUI application, offscreen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
#else
    QCoreApplication app(argc, argv);
#endif
    QCoreApplication::setApplicationName("kaldrix-cli");
    return RUN_ALL_TESTS();
}
