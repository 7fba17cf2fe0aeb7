// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QProcess>
#include <cstdio>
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
    std::FILE* in = std::tmpfile();
    std::fwrite(input.data(), 1, input.size(), in);
    std::rewind(in);
    r.output.inStream = in;
    r.status = RunCli(QStringList{"kaldrix-cli", "grid"} + options, r.output);
    std::fclose(in);
    const char separator = options.contains("csv") ? ',' : '\t';
    for (const std::string& line : Split(r.output.out, '\n')) {
        if (!line.empty()) r.lines.push_back(Split(line, separator));
    }
    return r;
}

TEST(GridCommand, HeaderAndTheGridColumnsOfEachRow) {
    const GridRun r = RunGrid("DB,WB,RH,Dew,CFM\n70,,50,,1000\r\n95,75,,,0\n,,50,50.5,\n");
    ASSERT_EQ(r.status, ExitOk) << r.output.err;
    EXPECT_TRUE(r.output.err.empty());
    ASSERT_EQ(r.lines.size(), 4u);
    for (const auto& line : r.lines) EXPECT_EQ(line.size(), 27u);
    const auto& header = r.lines[0];
    EXPECT_EQ(header[0], "D.B.");
    EXPECT_EQ(header[2], "Rel. Hum.");
    EXPECT_EQ(header[5], "Spec Vol Ft^3/lb");
    EXPECT_EQ(header[21], "Vel. of Sound F.P.S.");
    EXPECT_EQ(header[22], "Total BTU/h");
    EXPECT_EQ(header[23], "Vapor Press. psia");
    EXPECT_EQ(header[26], "Abs. Hum. Gr/Ft^3");

    // 70 F / 50 %: the solver's state table (the wet bulb the real-gas reference's 58.4406 F);
    // standard flows at 13.34 ft3/lb by default.
    const auto& first = r.lines[1];
    EXPECT_EQ(first[0], "70");
    EXPECT_EQ(first[1], "58.4");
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
    // The added columns, as the report's hand values: p_w 1257.5 Pa, p_ws(70 F) 2504.7 Pa.
    EXPECT_EQ(first[23], "0.18238");
    EXPECT_EQ(first[24], "0.36328");
    EXPECT_EQ(first[25], "0.0158311");
    EXPECT_EQ(first[26], "4.05");

    // 95 F / 75 F: the real-gas reference's RH 39.82 %, dew point 66.77 F.
    EXPECT_EQ(r.lines[2][2], "39.8");
    EXPECT_EQ(r.lines[2][3], "66.8");
    EXPECT_EQ(r.lines[2][4], "0");
    EXPECT_EQ(r.lines[3][2], "50");
    EXPECT_EQ(r.lines[3][4], "");  // the CFM cell as given
}

TEST(GridCommand, TabsCsvAndLocalFlows) {
    const GridRun r = RunGrid("70\t\t50\t\t1000\n", {"--format", "csv", "--local-cfm"});
    ASSERT_EQ(r.status, ExitOk) << r.output.err;
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_EQ(r.lines[1].size(), 27u);
    EXPECT_EQ(r.lines[1][17], "73.98");  // 1000 / 13.516
}

// In SI the cells are read in C, %, C and m3/h, and every column is written in SI units under
// SI headings: the 20 C / 50 % row is the 68 F / 50 % row in other units (1000 m3/h is
// 588.58 CFM; a kg/h of dry air is 0.0367437 lb/min, a W 3.41214 BTU/h of the formulation), and
// a typed dew point of 9.3 C (48.74 F) solves as 48.74 F does.
TEST(GridCommand, SiUnits) {
    const GridRun si =
        RunGrid("DB,WB,RH,Dew,Flow\n20,,50,,1000\n20,,,9.3,1000\n", {"--units", "si"});
    ASSERT_EQ(si.status, ExitOk) << si.output.err;
    const GridRun ip = RunGrid("68,,50,,588.577779\n68,,,48.74,588.577779\n");
    ASSERT_EQ(ip.status, ExitOk) << ip.output.err;
    ASSERT_EQ(si.lines.size(), 3u);
    ASSERT_EQ(ip.lines.size(), 3u);
    const auto& header = si.lines[0];
    EXPECT_EQ(header[0], "D.B. C");
    EXPECT_EQ(header[4], "Flow m^3/h");
    EXPECT_EQ(header[7], "Enthalpy kJ/kg");
    EXPECT_EQ(header[19], "kg/h dry air");
    EXPECT_EQ(header[23], "Vapor Press. kPa");
    for (int row = 1; row <= 2; ++row) {
        const auto& s = si.lines[row];
        const auto& e = ip.lines[row];
        EXPECT_EQ(s[0], "20");
        EXPECT_EQ(s[4], "1000");
        EXPECT_NEAR(std::stod(s[3]) * 1.8 + 32, std::stod(e[3]), 0.1);       // dew point
        EXPECT_NEAR(std::stod(s[9]), std::stod(e[9]), 1e-7);                 // kg/kg, lb/lb
        EXPECT_NEAR(std::stod(s[10]), std::stod(e[10]) / 7, 0.006);          // g/kg, gr/lb
        EXPECT_NEAR(std::stod(s[5]), std::stod(e[5]) * 0.0624280, 1e-4);     // m3/kg
        EXPECT_NEAR(std::stod(s[19]) * 0.0367437, std::stod(e[17]), 0.006);  // kg/h, lb/min
        EXPECT_NEAR(std::stod(s[23]), std::stod(e[23]) * 6.894757, 2e-4);    // kPa, psia
        // The enthalpy's zero moves from 0 F to 0 C: h_SI = (h_IP - 7.6921) x 2.324444.
        EXPECT_NEAR(std::stod(s[7]), (std::stod(e[7]) - 7.6921) * 2.324444, 0.002);
    }
    // The heat content with the SI enthalpy: W = kJ/kg x kg/h / 3.6.
    EXPECT_NEAR(std::stod(si.lines[1][22]),
                std::stod(si.lines[1][7]) * std::stod(si.lines[1][19]) / 3.6, 1);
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
    const GridRun r = RunGrid("70,,50,,\n200,,50,,\n80,,50,,\n");
    EXPECT_EQ(r.status, ExitBadArguments);
    ASSERT_EQ(r.lines.size(), 2u);  // header and row 1
    // The program's message as it stands, its leading and trailing blanks included.
    EXPECT_EQ(r.output.err, "kaldrix-cli: grid: line 2:  Dry bulb can not be more than 190 \n");
}

TEST(GridCommand, KeepGoingWritesTheMessageIntoTheRow) {
    const GridRun r =
        RunGrid("70,,50,,\n,,,,500\n70,,,-70,\n70,,0,,\n80,,50,,\n", {"--keep-going"});
    EXPECT_EQ(r.status, ExitBadArguments);
    ASSERT_EQ(r.lines.size(), 6u);
    EXPECT_EQ(r.lines[2][4], "500");
    EXPECT_EQ(r.lines[2][5], "No input was given for # 1");
    EXPECT_EQ(r.lines[3][3], "-70");
    // The messages keep their blanks; the windows' advice to click Calculate, a button the
    // command line does not have, is left out.
    EXPECT_EQ(r.lines[3][5], " That combination can not exist, it would result in negative RH.");
    EXPECT_EQ(r.lines[3].size(), 27u);
    EXPECT_EQ(r.lines[4][5], " RH must be greater than 0 ");
    EXPECT_EQ(r.lines[5][0], "80");
    EXPECT_NE(r.output.err.find("line 2: No input was given for # 1\n"), std::string::npos);
    EXPECT_NE(r.output.err.find("line 3:  That combination can not exist, it would result in "
                                "negative RH.\n"),
              std::string::npos);
    EXPECT_EQ(r.output.err.find("Click"), std::string::npos);
    EXPECT_NE(r.output.err.find("line 4:  RH must be greater than 0 \n"), std::string::npos);
}

// UTF-16 with its byte-order mark, as some spreadsheets export.
std::string Utf16(const std::string& ascii, bool bigEndian) {
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char c : ascii) {
        bytes += bigEndian ? '\0' : c;
        bytes += bigEndian ? c : '\0';
    }
    return bytes;
}

// Every form reads the same three states: 70, 75 and 80 F at 50 %, 1000 CFM.
TEST(GridCommand, ReadsWhatTheFileSays) {
    const std::string plain = "70,,50,,1000\n75,,50,,1000\n80,,50,,1000\n";
    struct Case {
        const char* name;
        std::string input;
    };
    const Case cases[] = {
        {"LF", plain},
        {"CR only (classic Mac)", "70,,50,,1000\r75,,50,,1000\r80,,50,,1000\r"},
        {"CR LF and mixed", "70,,50,,1000\r\n75,,50,,1000\n80,,50,,1000\r"},
        {"quoted, as spreadsheets write",
         "\"70\",\"\",\"50\",\"\",\"1000\"\r\n"
         "\"75\",\"\",\"50\",\"\",\"1,000\"\r\n"
         "\"80\",\"\",\"50\",\"\",\"1000\"\r\n"},
        {"quotes doubled and separators inside quotes in the header",
         "\"D\"\"B\",\"W, B\",RH,Dew,CFM\n" + plain},
        {"a header after blank lines", "\n\r\nDB,WB,RH,Dew,CFM\n" + plain},
        {"blank lines and lines of empty cells",
         "70,,50,,1000\n\n,,,,\n75,,50,,1000\n  \n" + std::string("80,,50,,1000\n")},
        {"UTF-8 byte-order mark", "\xEF\xBB\xBF" + plain},
        {"UTF-16 LE", Utf16("DB,WB,RH,Dew,CFM\r\n" + plain, false)},
        {"UTF-16 BE", Utf16(plain, true)},
        {"tabs, thousands separators", "70\t\t50\t\t1,000\n75\t\t50\t\t1000\n80\t\t50\t\t1000\n"},
        {"a header cell over two lines", "DB,WB,\"Rel.\r\nHum.\",Dew,CFM\r\n" + plain},
    };
    for (const Case& c : cases) {
        const GridRun r = RunGrid(c.input);
        EXPECT_EQ(r.status, ExitOk) << c.name << ": " << r.output.err;
        EXPECT_EQ(r.output.err, "") << c.name;
        ASSERT_EQ(r.lines.size(), 4u) << c.name << ":\n" << r.output.out;
        for (int row = 1; row <= 3; ++row) {
            const auto& line = r.lines[static_cast<std::size_t>(row)];
            EXPECT_EQ(line[0], std::to_string(65 + 5 * row)) << c.name;
            EXPECT_EQ(line[2], "50") << c.name;
            // 1000 standard CFM is 1000 / 13.34 = 74.96 lb/min of dry air.
            EXPECT_EQ(line[17], "74.96") << c.name;
        }
    }
}

// A cell that is not wholly a number keeps the grid's reading (its leading number) and is
// reported with its line and column; --strict makes the row a failed one.
TEST(GridCommand, CellsThatAreNotWhollyNumbers) {
    struct Case {
        std::string line;
        const char* note;
        const char* db;  // as solved
    };
    const Case cases[] = {
        {"72F,,50,,1000", "column 1 (DB): '72F' is not a number; read as 72", "72"},
        {"nan,,50,,1000", "column 1 (DB): 'nan' is not a number; read as 0", "0"},
        {"70,,\"50,5\",,1000", "column 3 (RH): '50,5' is not a number; read as 50", "70"},
    };
    for (const Case& c : cases) {
        const std::string input = "DB,WB,RH,Dew,CFM\n" + c.line + "\n";
        const GridRun r = RunGrid(input);
        EXPECT_EQ(r.status, ExitOk) << c.line;
        EXPECT_EQ(r.output.err, "kaldrix-cli: grid: line 2, " + std::string(c.note) + "\n");
        ASSERT_EQ(r.lines.size(), 2u) << c.line;
        EXPECT_EQ(r.lines[1][0], c.db) << c.line;

        const GridRun strict = RunGrid(input, {"--strict"});
        EXPECT_EQ(strict.status, ExitBadArguments) << c.line;
        const std::string note = c.note;
        EXPECT_EQ(strict.output.err,
                  "kaldrix-cli: grid: line 2: " + note.substr(0, note.find(';')) + "\n");
        EXPECT_EQ(strict.lines.size(), 1u) << c.line;  // the header only
    }
}

TEST(GridCommand, WhatCanNotBeReadWholeIsAFailedRow) {
    struct Case {
        std::string input;
        std::string err;
        std::size_t rows;  // rows solved
    };
    const Case cases[] = {
        // A producer that died in the middle of its last line.
        {"70,,50,,1000\n75,,50,,10",
         "line 2: the last line has no line end: the input may have been cut off", 1},
        {"70,,50,,1000\n\"75,,50,,1000\n80,,50,,1000\n",
         "line 2: a quoted cell is not closed by the end of the input; the quote took in the "
         "next line",
         1},
        {"\"70\"x,,50,,1000\n75,,50,,1000\n",
         "line 1: a double quote out of place (a quoted cell is written \"...\", with \"\" for a "
         "quote in it)",
         0},
        {"7\"0,,50,,1000\n",
         "line 1: a double quote out of place (a quoted cell is written \"...\", with \"\" for a "
         "quote in it)",
         0},
        {"70,,50,,1e307\n",
         "line 1: column 5 (CFM): '1e307' is out of range (an air flow is at most 1e15 CFM either "
         "way)",
         0},
    };
    for (const Case& c : cases) {
        const GridRun r = RunGrid(c.input);
        EXPECT_EQ(r.status, ExitBadArguments) << c.input;
        EXPECT_EQ(r.output.err, "kaldrix-cli: grid: " + c.err + "\n") << c.input;
        EXPECT_EQ(r.lines.size(), 1 + c.rows) << c.input;
    }
    // A cell that never ends (an open quote in a large file) does not gather the whole input.
    const std::string huge = "70,,50,,1000\n\"" + std::string(3 << 20, '7') + "\n";
    const GridRun r = RunGrid(huge, {"--keep-going"});
    EXPECT_EQ(r.status, ExitBadArguments);
    EXPECT_EQ(
        r.output.err,
        "kaldrix-cli: grid: line 2: a cell longer than 1 MiB (is a double quote not closed?)\n");
    EXPECT_EQ(r.lines.size(), 3u);
}

// Good and bad rows under --keep-going: every good row comes out, in order, and the messages
// name the lines of the file (the header's two lines and the blank line counted).
TEST(GridCommand, KeepGoingWritesEveryGoodRowInOrder) {
    const std::string input =
        "DB,WB,\"Rel.\r\nHum.\",Dew,CFM\r\n"
        "70,,50,,1000\r\n"
        "\r\n"
        "200,,50,,1000\r\n"
        "75,,50,,\"1,000\"\r\n"
        "\"70\"x,,50,,\r\n"
        "80,,50,,1000\r\n"
        "85,,50,,1000";
    const GridRun r = RunGrid(input, {"--keep-going"});
    EXPECT_EQ(r.status, ExitBadArguments);
    ASSERT_EQ(r.lines.size(), 7u);
    // The line whose quote is out of place is echoed as it stands.
    const char* const firstCells[] = {"D.B.", "70", "200", "75", "\"70\"x", "80", "85"};
    for (std::size_t i = 0; i < r.lines.size(); ++i) EXPECT_EQ(r.lines[i][0], firstCells[i]) << i;
    EXPECT_EQ(r.lines[3][4], "1,000");
    EXPECT_EQ(r.lines[3][17], "74.96");
    EXPECT_EQ(r.lines[2][5], " Dry bulb can not be more than 190 ");
    EXPECT_EQ(r.output.err,
              "kaldrix-cli: grid: line 5:  Dry bulb can not be more than 190 \n"
              "kaldrix-cli: grid: line 7: a double quote out of place (a quoted cell is written "
              "\"...\", with \"\" for a quote in it)\n"
              "kaldrix-cli: grid: line 9: the last line has no line end: the input may have been "
              "cut off\n");
}

// A generated batch of every pair over three windows of rows, with rows that fail their checks,
// their validation or their reading and cells that are not wholly numbers among them: one
// thread and eight give the same bytes on stdout and stderr and the same status, with
// --keep-going and without (stopping at a failed row deep in the second window).
std::string GeneratedBatch(int rows) {
    std::string input = "DB,WB,RH,Dew,CFM\n";
    for (int i = 0; i < rows; ++i) {
        const int db = 40 + i % 61, rh = 10 + (i * 7) % 81, cfm = 500 + (i % 20) * 100;
        const std::string d = std::to_string(db), c = std::to_string(cfm);
        std::string line;
        switch (i % 9) {
            case 0:
                line = d + ",," + std::to_string(rh) + ",," + c;
                break;
            case 1:
                line = d + "," + std::to_string(db - i % 10) + ",,," + c;
                break;
            case 2:
                line = d + ",,," + std::to_string(db - 10 - i % 30) + "," + c;
                break;
            case 3:  // std::string(",") first: GCC 12 warns falsely on "," + std::string&&
                line = std::string(",") + std::to_string(40 + i % 50) + "," + std::to_string(rh) +
                       ",," + c;
                break;
            case 4:
                line = ",," + std::to_string(20 + i % 71) + "," + std::to_string(30 + i % 40) +
                       "," + c;
                break;
            case 5:
                line = std::string(",") + std::to_string(50 + i % 40) + ",," +
                       std::to_string(45 + i % 20) + "," + c;
                break;
            case 6:
                line = d + "F,," + std::to_string(rh) + ",,\"1,000\"";
                break;  // notes
            case 7:
                line = i % 5 == 0 ? "200,,50,," : d + "," + std::to_string(db + 5) + ",,,";
                break;
            default:
                line = i % 7 == 0 ? "70,\"6\"0,,," : ",,,," + c;
                break;  // read, no input
        }
        input += line + "\n";
    }
    return input;
}

TEST(GridCommand, OneThreadAndEightGiveTheSameBytes) {
    const std::string batch = GeneratedBatch(9000);
    std::string stopping = GeneratedBatch(6000);
    // The first failed row of this one: a dry bulb beyond the checks at row 5,000.
    std::size_t at = 0;
    for (int line = 0; line <= 5000; ++line) at = stopping.find('\n', at) + 1;
    std::string clean;
    for (int i = 0; i < 5000; ++i) clean += std::to_string(40 + i % 61) + ",,50,,1000\n";
    stopping = "DB,WB,RH,Dew,CFM\n" + clean + "200,,50,,1000\n" + stopping.substr(at);
    const struct {
        const std::string* input;
        QStringList options;
    } runs[] = {{&batch, {"--keep-going"}},
                {&batch, {"--keep-going", "--format", "csv", "--local-cfm"}},
                {&stopping, {}}};
    for (const auto& run : runs) {
        const GridRun one = RunGrid(*run.input, run.options + QStringList{"--jobs", "1"});
        const GridRun eight = RunGrid(*run.input, run.options + QStringList{"--jobs", "8"});
        const std::string what = run.options.join(' ').toStdString();
        EXPECT_EQ(one.status, ExitBadArguments) << what;
        EXPECT_EQ(eight.status, one.status) << what;
        EXPECT_TRUE(eight.output.out == one.output.out) << what;
        EXPECT_TRUE(eight.output.err == one.output.err) << what;
        if (run.input == &batch) {
            EXPECT_GT(one.output.err.size(), 100000u) << what;  // many failures and notes
        }
    }
    const GridRun stopped = RunGrid(stopping, {"--jobs", "8"});
    EXPECT_EQ(stopped.lines.size(), 5001u);  // the header and the rows before the failed one
    EXPECT_EQ(stopped.output.err,
              "kaldrix-cli: grid: line 5002:  Dry bulb can not be more than 190 \n");
    const GridRun all = RunGrid(batch, {"--keep-going", "--jobs", "8"});
    EXPECT_EQ(all.lines.size(), 9001u);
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
        {"--format", "xml"},
        {"a.csv", "b.csv"},
        {"--altitude", "moon"},
        {"--unknown"},
        {"--format", "csv", "--format", "tsv"},
        {"--keep-going", "--keep-going"},
        {"--pressure", "101325", "--pressure", "90000"},
        {"--jobs", "0"},
        {"--jobs", "2.5"},
        {"--jobs", "many"},
        {"--jobs", "1025"},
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
