// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/commands.h"

#include <iterator>
#include <new>
#include <optional>

#include "cli/cli_support.h"
#include "engine/number_text.h"
#include "platform/version.h"

namespace kaldrix::cli {

namespace {

struct Command {
    const char* name;
    const char* summary;
    int (*run)(const QStringList& arguments, CliOutput& output);
};

// One line per command; a new command adds its line here.
const Command Commands[] = {
    {"state", "solve one moist-air state from an input pair and print it as JSON", RunStateCommand},
    {"process",
     "run one air process (mix, add-heat, add-water, humidify-to-dew, humidify-to-wb, "
     "heat-to-db) and print its result and state as JSON",
     RunProcessCommand},
    {"grid", "solve rows of DB, WB, RH, Dew, CFM like the grid window and print its columns",
     RunGridCommand},
#ifdef KALDRIX_CLI_CHART
    {"chart", "draw the psychrometric chart of up to six grid rows into a PNG, SVG or PDF file",
     RunChartCommand},
#endif
};

std::string Usage() {
    std::string text = "Usage: kaldrix-cli COMMAND [options]\n\nCommands:\n";
    for (const Command& c : Commands) {
        text += "  " + std::string(c.name) + "  " + c.summary + "\n";
    }
    text +=
        "\n'kaldrix-cli COMMAND --help' (or -h) describes the options of a command;\n"
        "'kaldrix-cli --version' prints the version.\n";
    text +=
        "\nExit status: 0 done; 2 bad arguments, a value the checks refuse, a failed row or a\n"
        "refused chart; 3 a state that has no solution at this pressure; 4 reading the input\n"
        "or writing the output failed (one line on stderr names the file and the system's\n"
        "reason), the grid's output is its input file, or memory ran out.\n";
    return text;
}

// "state, process, grid or chart"
std::string CommandNames() {
    std::string names;
    const std::size_t count = std::size(Commands);
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) names += i + 1 == count ? " or " : ", ";
        names += Commands[i].name;
    }
    return names;
}

}  // namespace

bool ReadNumberArgument(const QString& text, double& value) {
    const std::optional<double> number = engine::ParseWholeNumber(text.toStdString());
    if (!number) return false;
    value = *number;
    return true;
}

int RunCli(const QStringList& arguments, CliOutput& output) {
    if (arguments.size() < 2) {
        WriteErr(output, "give a command: " + CommandNames() + " (try 'kaldrix-cli --help')\n");
        return ExitBadArguments;
    }
    const QString name = arguments.at(1);
    if (name == QLatin1String("--help") || name == QLatin1String("-h") ||
        name == QLatin1String("help")) {
        output.out += Usage();
        return ExitOk;
    }
    if (name == QLatin1String("--version")) {
        output.out += std::string("kaldrix-cli ") + ProgramVersion + "\n";
        return ExitOk;
    }
    for (const Command& c : Commands) {
        if (name != QLatin1String(c.name)) continue;
        try {
            return c.run(arguments.mid(1), output);
        } catch (const std::bad_alloc&) {
            // Memory ran out (a limit such as ulimit -v): one line, not an abort.
            WriteErr(output, c.name);
            WriteErr(output, ": out of memory\n");
            return ExitIoError;
        }
    }
    WriteErr(output, "unknown command '" + Shown(name) + "' (try 'kaldrix-cli --help')\n");
    return ExitBadArguments;
}

}  // namespace kaldrix::cli
