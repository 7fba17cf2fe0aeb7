// SPDX-License-Identifier: GPL-3.0-or-later
// main() of the widget tests: the offscreen platform unless QT_QPA_PLATFORM names one (a test may
// also give the offscreen platform its options, such as a screen configuration).

#include <gtest/gtest.h>

#include <QApplication>

#include <clocale>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
