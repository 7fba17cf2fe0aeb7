// SPDX-License-Identifier: GPL-3.0-or-later
// What every command shares on the command line: -h, --version, and the program's name before
// every line of standard error.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>

#include "cli/cli_support.h"
#include "cli/commands.h"

namespace kaldrix::cli {
namespace {

int RunArgs(const QStringList& arguments, CliOutput& output) {
    return RunCli(QStringList{"kaldrix-cli"} + arguments, output);
}

TEST(CommandLine, DashHIsTheHelpOfEveryCommand) {
    struct Case {
        QStringList arguments;
        std::string usage;
    };
    const Case cases[] = {
        {{"-h"}, "Usage: kaldrix-cli COMMAND"},
        {{"state", "-h"}, "Usage: kaldrix-cli state "},
        {{"state", "--db", "70", "-h"}, "Usage: kaldrix-cli state "},
        {{"process", "-h"}, "Usage: kaldrix-cli process OPERATION"},
        {{"process", "heat-to-db", "-h"}, "Usage: kaldrix-cli process heat-to-db "},
        {{"grid", "-h"}, "Usage: kaldrix-cli grid "},
#ifdef KALDRIX_CLI_CHART
        {{"chart", "-h"}, "Usage: kaldrix-cli chart "},
#endif
    };
    for (const Case& c : cases) {
        CliOutput output;
        EXPECT_EQ(RunArgs(c.arguments, output), ExitOk) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(output.out.rfind(c.usage, 0), 0u) << output.out.substr(0, 80);
        EXPECT_TRUE(output.err.empty()) << output.err;
    }
}

// The enthalpy is --enthalpy, and --h as before: the same state as from the dry bulb and W.
TEST(CommandLine, TheEnthalpyIsEnthalpyOrDashDashH) {
    const auto solve = [](const QStringList& options) {
        CliOutput output;
        EXPECT_EQ(RunArgs(QStringList{"state"} + options, output), ExitOk) << output.err;
        return QJsonDocument::fromJson(QByteArray::fromStdString(output.out)).object();
    };
    const QJsonObject fromDbW = solve({"--db", "70", "--w", "0.0078161"});
    const QString h = QString::number(fromDbW["Enthalpy"].toDouble(), 'g', 17);
    for (const QStringList& options :
         {QStringList{"--w", "0.0078161", "--enthalpy", h},
          QStringList{"--w", "0.0078161", "--h", h}, QStringList{"--w=0.0078161", "--h=" + h}}) {
        const QJsonObject o = solve(options);
        EXPECT_NEAR(o["DryBulb"].toDouble(), 70, 0.05) << options.join(' ').toStdString();
        EXPECT_EQ(o["HumRatio"].toDouble(), 0.0078161);
    }
    CliOutput twice;
    EXPECT_EQ(RunArgs({"state", "--w", "0.008", "--h", "25", "--enthalpy", "25"}, twice),
              ExitBadArguments);
    EXPECT_EQ(twice.err, "kaldrix-cli: state: --enthalpy given twice\n");
}

TEST(CommandLine, VersionPrintsTheProgramsNameAndVersion) {
    CliOutput output;
    EXPECT_EQ(RunArgs({"--version"}, output), ExitOk);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^kaldrix-cli \\d+\\.\\d+(\\.\\d+)?\\n$"))
                    .match(QString::fromStdString(output.out))
                    .hasMatch())
        << output.out;
    EXPECT_TRUE(output.err.empty());
}

// Every line of a message begins with the program's name; a message that named the command
// already keeps it after the name. Written in pieces, a line is named once.
TEST(CommandLine, EveryLineOfStandardErrorNamesTheProgram) {
    struct Case {
        std::vector<std::string> pieces;
        std::string err;
    };
    const Case cases[] = {
        {{" RH can not exceed 100 % \n"}, "kaldrix-cli:  RH can not exceed 100 % \n"},
        {{"kaldrix-cli grid: line 2: x\n"}, "kaldrix-cli: grid: line 2: x\n"},
        {{"kaldrix-cli: already named\n"}, "kaldrix-cli: already named\n"},
        {{" First.\n\n Second.\n"}, "kaldrix-cli:  First.\nkaldrix-cli:\nkaldrix-cli:  Second.\n"},
        {{"line ", "3: ", "cut\nnext\n"}, "kaldrix-cli: line 3: cut\nkaldrix-cli: next\n"},
    };
    for (const Case& c : cases) {
        CliOutput output;
        for (const std::string& piece : c.pieces) WriteErr(output, piece);
        EXPECT_EQ(output.err, c.err);
    }
}

// The real program: its messages, the engine's, a bad argument's and a failed write's.
TEST(CommandLine, TheProgramsStandardErrorLinesAllNameIt) {
    const QStringList cases[] = {
        {},
        {"frobnicate"},
        {"state", "--db", "70", "--dew", "-70"},  // rejected: message and suggested state
        {"state", "--db", "70"},
        {"process"},
        {"grid", "/nonexistent/rows.txt"},
    };
    for (const QStringList& arguments : cases) {
        QProcess p;
        p.start(KALDRIX_CLI_PATH, arguments);
        ASSERT_TRUE(p.waitForFinished(30000));
        EXPECT_NE(p.exitCode(), 0) << arguments.join(' ').toStdString();
        const QStringList lines =
            QString::fromUtf8(p.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
        EXPECT_FALSE(lines.isEmpty()) << arguments.join(' ').toStdString();
        for (const QString& line : lines) {
            EXPECT_TRUE(line == "kaldrix-cli:" || line.startsWith("kaldrix-cli: "))
                << line.toStdString();
        }
    }
}

}  // namespace
}  // namespace kaldrix::cli
