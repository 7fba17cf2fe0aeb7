#pragma once

#include <QStringList>
#include <cstdio>
#include <iosfwd>
#include <string>

namespace kaldrix::cli {

// Exit statuses of kaldrix-cli.
inline constexpr int ExitOk = 0;
inline constexpr int ExitBadArguments = 2;  // one line on stderr
inline constexpr int ExitNotSolved = 3;     // a state that can not be solved at this pressure

// What a command printed.
struct CliOutput {
    std::string out;
    std::string err;
    // When set, commands with long output (grid) write here as they go rather than collecting
    // it in out and err, and read their input from `in` (standard input when null).
    std::FILE* outStream = nullptr;
    std::FILE* errStream = nullptr;
    std::istream* in = nullptr;
};

// Runs kaldrix-cli with its arguments, the program name first (as QCoreApplication::arguments
// gives them). Returns the exit status.
int RunCli(const QStringList& arguments, CliOutput& output);

// Commands: each takes the arguments from the command name on.
int RunStateCommand(const QStringList& arguments, CliOutput& output);
int RunProcessCommand(const QStringList& arguments, CliOutput& output);
int RunGridCommand(const QStringList& arguments, CliOutput& output);

// Reads a whole argument as a number with the engine's leading-number read; false when the text
// is not a number from start to end, or does not fit a double.
bool ReadNumberArgument(const QString& text, double& value);

}  // namespace kaldrix::cli
