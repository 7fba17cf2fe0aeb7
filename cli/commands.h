// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>
#include <cstdio>
#include <string>

namespace kaldrix::cli {

// Exit statuses of kaldrix-cli.
inline constexpr int ExitOk = 0;
inline constexpr int ExitBadArguments = 2;  // one line on stderr
inline constexpr int ExitNotSolved = 3;     // a state that can not be solved at this pressure
inline constexpr int ExitIoError = 4;       // reading the input or writing the output failed

// What a command printed.
struct CliOutput {
    std::string out;
    std::string err;
    // When set, output goes here as it is made rather than being collected in out and err.
    std::FILE* outStream = nullptr;
    std::FILE* errStream = nullptr;
    // The grid's input when it names no file (standard input when null), and whether the
    // caller started the program with that stream closed.
    std::FILE* inStream = nullptr;
    bool inClosed = false;
    // How messages name outStream, and the first failed write to it (then nothing more is
    // written); a stream the caller closed starts with its failure here.
    std::string outName = "standard output";
    std::string writeError;
    // Whether the next text written to the error output starts a line (WriteErr puts the
    // program's name before each line).
    bool errAtLineStart = true;
};

// Runs kaldrix-cli with its arguments, the program name first (as QCoreApplication::arguments
// gives them). Returns the exit status.
int RunCli(const QStringList& arguments, CliOutput& output);

// Writes what is still collected to the streams, then flushes and closes outStream. A failed
// write, flush or close (or one during the command) is reported on errStream in one line, and
// the status becomes ExitIoError. Returns the program's exit status.
int FinishOutput(CliOutput& output, int status);

// Commands: each takes the arguments from the command name on.
int RunStateCommand(const QStringList& arguments, CliOutput& output);
int RunProcessCommand(const QStringList& arguments, CliOutput& output);
int RunGridCommand(const QStringList& arguments, CliOutput& output);
// Built with the program's windows (KALDRIX_GUI): it draws with their chart painter.
int RunChartCommand(const QStringList& arguments, CliOutput& output);

// Reads a whole argument as a number with the engine's leading-number read; false when the text
// is not a number from start to end, or does not fit a double.
bool ReadNumberArgument(const QString& text, double& value);

}  // namespace kaldrix::cli
