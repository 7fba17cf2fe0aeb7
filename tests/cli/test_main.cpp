#include <gtest/gtest.h>

#include <QCoreApplication>

// The command-line parser's help text reads the application object.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("kaldrix-cli");
    return RUN_ALL_TESTS();
}
