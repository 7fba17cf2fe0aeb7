#include <QCoreApplication>
#include <cstdio>
#include <iostream>

#include "cli/commands.h"

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("kaldrix-cli");
    kaldrix::cli::CliOutput output;
    output.outStream = stdout;
    output.errStream = stderr;
    // The grid reads standard input line by line through iostreams; nothing else uses them.
    std::ios::sync_with_stdio(false);
    const int status = kaldrix::cli::RunCli(QCoreApplication::arguments(), output);
    std::fwrite(output.out.data(), 1, output.out.size(), stdout);
    std::fwrite(output.err.data(), 1, output.err.size(), stderr);
    return status;
}
