/*
 * Feeds rows of air-state inputs to the grid command and checks the table, the messages and the
 * exit status. RunGrid calls RunCli inside the test process with the rows in a string stream, then
 * splits the output into lines and cells for the tests to index. The last test starts the built
 * program instead, to cover the real standard streams.
 */
#include <gtest/gtest.h>

#include <QProcess>
#include <sstream>
#include <string>
#include <vector>

#include "cli/commands.h"

namespace kaldrix::cli {
namespace {

struct GridRun {
    int status = -1;
    CliOutput output;
    std::vector<std::vector<std::string>> lines;  // split output
};

// getline reports no empty part after a final separator, so "a,b," would give two parts; the check
// after the loop adds the third. Empty text gives no parts at all.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator)) parts.push_back(part);
    if (!text.empty() && text.back() == separator) parts.push_back("");
    return parts;
}

GridRun RunGrid(const std::string& input, const QStringList& options = {}) {
    GridRun r;
    std::istringstream in(input);
    r.output.in = &in;
    r.status = RunCli(QStringList{"kaldrix-cli", "grid"} + options, r.output);
    // Matches "csv" as a whole list element, so a test must pass "--format", "csv" as two options;
    // with "--format=csv" the lines would be split at tabs.
    const char separator = options.contains("csv") ? ',' : '\t';
    for (const std::string& line : Split(r.output.out, '\n')) {
        // The newline that ends the output leaves an empty last part, which must not count as a
        // line.
        if (!line.empty()) r.lines.push_back(Split(line, separator));
    }
    return r;
}

TEST(GridCommand, HeaderAndTheGridColumnsOfEachRow) {
    // The input mixes LF and CRLF line ends and has its own header line, which yields no output
    // row: three data rows plus the output header make 4 lines.
    const GridRun r = RunGrid("DB,WB,RH,Dew,CFM\n70,,50,,1000\r\n95,75,,,0\n,,50,50.5,\n");
    ASSERT_EQ(r.status, ExitOk) << r.output.err;
    EXPECT_TRUE(r.output.err.empty());
    ASSERT_EQ(r.lines.size(), 4u);
    for (const auto& line : r.lines) EXPECT_EQ(line.size(), 23u);
    const auto& header = r.lines[0];
    EXPECT_EQ(header[0], "D.B.");
    EXPECT_EQ(header[2], "Rel. Hum.");
    EXPECT_EQ(header[5], "Spec Vol Ft^3/lb");
    EXPECT_EQ(header[21], "Vel. of Sound F.P.S.");
    EXPECT_EQ(header[22], "Total BTU Content");

    // 70 F / 50 %: the solver's state table; standard flows at 13.34 ft3/lb by default.
    const auto& first = r.lines[1];
    EXPECT_EQ(first[0], "70");
    EXPECT_EQ(first[1], "58.5");
    EXPECT_EQ(first[2], "50");
    EXPECT_EQ(first[3], "50.5");
    EXPECT_EQ(first[4], "1000");
    EXPECT_EQ(first[5], "13.516");
    EXPECT_EQ(first[7], "25.367");
    EXPECT_EQ(first[9], "0.0078161");
    EXPECT_EQ(first[17], "74.96");   // 1000 / 13.34
    EXPECT_EQ(first[19], "4497.6");  // x 60
    // Total BTU content: 25.367 x 60000 / 13.34 = 114094.4... cut to 114094.
    EXPECT_NEAR(std::stod(first[22]), 25.367 * 60000 / 13.34, 2);

    // 95 F / 75 F: RH 39.4 %, dew point 66.5 F.
    EXPECT_EQ(r.lines[2][2], "39.4");
    EXPECT_EQ(r.lines[2][3], "66.5");
    // A flow given as 0 stays "0", while a missing flow stays an empty cell, as in row 3.
    EXPECT_EQ(r.lines[2][4], "0");
    EXPECT_EQ(r.lines[3][2], "50");
    EXPECT_EQ(r.lines[3][4], "");  // the CFM cell as given
}

TEST(GridCommand, TabsCsvAndLocalFlows) {
    // Tabs go in and commas come out: --format governs the output alone. The input has no header,
    // yet the output still gets one. With --local-cfm the flow is divided by the state's own
    // volume, not by 13.34.
    const GridRun r = RunGrid("70\t\t50\t\t1000\n", {"--format", "csv", "--local-cfm"});
    ASSERT_EQ(r.status, ExitOk) << r.output.err;
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_EQ(r.lines[1].size(), 23u);
    EXPECT_EQ(r.lines[1][17], "73.98");  // 1000 / 13.516
}

TEST(GridCommand, FirstTwoFactorsOfARow) {
    // Four factors are given, but the first two, DB 70 and WB 60, define the state. RH 50 is
    // replaced by the solved value.
    const GridRun r = RunGrid("70,60,50,40,\n");
    ASSERT_EQ(r.status, ExitOk);
    EXPECT_EQ(r.lines[1][1], "60");  // solved from DB and WB
    EXPECT_NE(r.lines[1][2], "50");
}

TEST(GridCommand, AFailedRowStopsTheBatch) {
    // Row 2 exceeds the dry bulb limit of 190. Row 3 would solve, but it must not appear after the
    // failure.
    const GridRun r = RunGrid("70,,50,,\n200,,50,,\n80,,50,,\n");
    EXPECT_EQ(r.status, ExitBadArguments);
    ASSERT_EQ(r.lines.size(), 2u);  // header and row 1
    // The program's message as it stands, its leading and trailing blanks included.
    EXPECT_EQ(r.output.err, "kaldrix-cli grid: row 2:  Dry bulb can not be more than 190 \n");
}

TEST(GridCommand, KeepGoingWritesTheMessageIntoTheRow) {
    const GridRun r =
        RunGrid("70,,50,,\n,,,,500\n70,,,-70,\n70,,0,,\n80,,50,,\n", {"--keep-going"});
    // The later rows are solved, but one failed row is enough for the error status.
    EXPECT_EQ(r.status, ExitBadArguments);
    ASSERT_EQ(r.lines.size(), 6u);
    EXPECT_EQ(r.lines[2][4], "500");
    EXPECT_EQ(r.lines[2][5], "No input was given for # 1");
    EXPECT_EQ(r.lines[3][3], "-70");
    // The messages keep their blanks; only their line ends (CRLF CRLF here) become blanks.
    EXPECT_EQ(r.lines[3][5],
              " That combination can not exist, it would result in negative RH.   Click on "
              "calculate to use the numbers presented, or enter new numbers.");
    // A failed row is padded to the full width, so the columns still line up.
    EXPECT_EQ(r.lines[3].size(), 23u);
    EXPECT_EQ(r.lines[4][5], " RH must be greater than 0 ");
    EXPECT_EQ(r.lines[5][0], "80");
    EXPECT_NE(r.output.err.find("row 2: No input was given for # 1\n"), std::string::npos);
    EXPECT_NE(r.output.err.find("row 3:  That combination can not exist, it would result in "
                                "negative RH.   Click on calculate"),
              std::string::npos);
    EXPECT_NE(r.output.err.find("row 4:  RH must be greater than 0 \n"), std::string::npos);
}

TEST(GridCommand, Help) {
    const GridRun r = RunGrid("", {"--help"});
    EXPECT_EQ(r.status, ExitOk);
    // rfind with position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(r.output.out.rfind("Usage: kaldrix-cli grid [options] [file]\n", 0), 0u);
    for (const char* option :
         {"--format", "--keep-going", "--pressure", "--altitude", "--local-cfm"}) {
        EXPECT_NE(r.output.out.find(option), std::string::npos) << option;
    }
}

TEST(GridCommand, BadArguments) {
    const QStringList cases[] = {
        {"--format", "xml"}, {"/nonexistent/rows.csv"}, {"a.csv", "b.csv"}, {"--altitude", "moon"},
        {"--unknown"},
    };
    for (const QStringList& options : cases) {
        const GridRun r = RunGrid("70,,50,,\n", options);
        EXPECT_EQ(r.status, ExitBadArguments) << options.join(' ').toStdString();
        EXPECT_FALSE(r.output.err.empty());
    }
}

TEST(GridCommand, StreamsFromStandardInputToStandardOutput) {
    std::string input;
    // Dry bulbs run from 50 to 89 and repeat, so all 2000 rows can be solved.
    for (int i = 0; i < 2000; ++i) input += std::to_string(50 + i % 40) + ",,50,,1000\n";
    QProcess cli;
    cli.start(KALDRIX_CLI_PATH, {"grid"});
    ASSERT_TRUE(cli.waitForStarted());
    cli.write(input.data(), static_cast<qint64>(input.size()));
    // Closing the channel signals the end of input; otherwise the program would wait for more rows
    // until the timeout.
    cli.closeWriteChannel();
    ASSERT_TRUE(cli.waitForFinished(60000));
    EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    const QByteArray out = cli.readAllStandardOutput();
    // 2000 rows and the header, each ended by one newline.
    EXPECT_EQ(out.count('\n'), 2001);
    EXPECT_TRUE(out.startsWith("D.B.\tW.B.\t"));
}

}  // namespace
}  // namespace kaldrix::cli
