// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/chart_program.h"

#include <QByteArray>
#include <QStringList>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include <unistd.h>

#include "cli/cli_support.h"
#include "cli/commands.h"

namespace kaldrix::cli {

namespace {

constexpr const char* ChartProgramName = "kaldrix-cli-chart";

// The folder of the running program, from the kernel (not from argv[0] or the search path).
std::string OwnFolder() {
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return {};
    std::string folder(path, static_cast<std::size_t>(length));
    const std::size_t slash = folder.rfind('/');
    return slash == std::string::npos ? std::string() : folder.substr(0, slash);
}

bool Executable(const std::string& path) {
    return access(path.c_str(), X_OK) == 0;
}

}  // namespace

std::string ChartProgram() {
    const std::string folder = OwnFolder();
    if (folder.empty()) return {};
    for (const std::string& candidate :
         {folder + "/" + KALDRIX_CHART_PROGRAM_FROM_BIN + "/" + ChartProgramName,
          folder + "/" + ChartProgramName}) {
        if (Executable(candidate)) return candidate;
    }
    return {};
}

std::string RunChartProgram(char* argv[]) {
    const std::string program = ChartProgram();
    if (program.empty()) {
        return std::string(ChartProgramName) + " is not installed beside kaldrix-cli";
    }
    argv[0] = const_cast<char*>(program.c_str());
    execv(program.c_str(), argv);
    return "can not run " + program + ": " + std::strerror(errno);
}

// The chart command asked through RunCli in this program: the chart's program in its place.
int RunChartCommand(const QStringList& arguments, CliOutput& output) {
    std::vector<QByteArray> texts;
    texts.emplace_back();
    for (const QString& a : arguments) texts.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& t : texts) argv.push_back(t.data());
    argv.push_back(nullptr);
    std::fflush(nullptr);  // what this process wrote goes out before the other program writes
    WriteErr(output, "chart: " + RunChartProgram(argv.data()) + "\n");
    return ExitIoError;
}

}  // namespace kaldrix::cli
