// SPDX-License-Identifier: GPL-3.0-or-later
// Rows that were split, swallowed, misread or lost, through the real program: each case once
// with --jobs 1 and once with the default threads, which give the same bytes.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "tests/cli/shell_run.h"

namespace kaldrix::cli {
namespace {

using testing::Shell;
using testing::ShellRun;

std::vector<QByteArray> Lines(const QByteArray& text) {
    std::vector<QByteArray> lines;
    for (const QByteArray& line : text.split('\n')) lines.push_back(line);
    if (!lines.empty() && lines.back().isEmpty()) lines.pop_back();
    return lines;
}

// The records of a CSV text (RFC 4180): line ends inside quotes belong to their cell.
int CsvRecords(const QByteArray& text) {
    int records = 0;
    bool quoted = false;
    for (char c : text) {
        if (c == '"') quoted = !quoted;
        if (c == '\n' && !quoted) ++records;
    }
    return records;
}

QByteArray Utf16Le(const QByteArray& ascii) {
    QByteArray bytes("\xFF\xFE");
    for (char c : ascii) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

constexpr const char* Quote =
    "a double quote out of place (a quoted cell is written \"...\", with \"\" for a quote in it)";

class BatchCases : public ::testing::Test {
  protected:
    // The script with "$1/in" the case's input, run with both numbers of threads: @JOBS@ in
    // the script is "--jobs 1" or nothing. The two runs must agree byte for byte.
    ShellRun Run(const QString& script, const QByteArray& input) {
        WriteFile(dir.filePath("in"), input);
        ShellRun runs[2];
        for (int i = 0; i < 2; ++i) {
            QString s = script;
            s.replace(QStringLiteral("@JOBS@"), i == 0 ? QStringLiteral("--jobs 1") : QString());
            runs[i] = Shell(s, {}, dir.path());
        }
        EXPECT_EQ(runs[1].status, runs[0].status) << script.toStdString();
        EXPECT_TRUE(runs[1].out == runs[0].out) << script.toStdString();
        EXPECT_EQ(runs[1].err.toStdString(), runs[0].err.toStdString()) << script.toStdString();
        return runs[0];
    }

    // The line of one row as the program writes it, from a plain input.
    QByteArray RowLine(const QByteArray& row, const QString& options = {}) {
        const ShellRun r = Run("\"$0\" grid @JOBS@ " + options + " <\"$1/in\"", row + "\n");
        EXPECT_EQ(r.status, ExitOk) << r.err.toStdString();
        const auto lines = Lines(r.out);
        return lines.size() == 2 ? lines[1] : QByteArray("(no row)");
    }

    std::string Path() const { return dir.path().toStdString(); }

    QTemporaryDir dir;
};

// An output row is one line whatever its echoed cells hold.
TEST_F(BatchCases, CellsWithLineBreaksStayOnTheirRowsLine) {
    const QByteArray input = "70,,50,,\"1000\n\"\n80,65,,,10\n";
    const ShellRun tsv = Run("\"$0\" grid @JOBS@ <\"$1/in\"", input);
    EXPECT_EQ(tsv.status, ExitOk);
    EXPECT_EQ(tsv.err.toStdString(),
              "kaldrix-cli: grid: line 1, column 5 (CFM): '1000?' is not a number; "
              "read as 1000\n");
    const auto lines = Lines(tsv.out);
    ASSERT_EQ(lines.size(), 3U) << tsv.out.toStdString();
    EXPECT_EQ(lines[1].split('\t').size(), lines[0].split('\t').size());  // the header's columns
    EXPECT_EQ(lines[1].split('\t')[4], "1000 ");  // the line break as a blank
    EXPECT_TRUE(lines[2].startsWith("80\t65\t"));

    const ShellRun csv = Run("\"$0\" grid @JOBS@ --format csv <\"$1/in\"", input);
    EXPECT_EQ(csv.status, ExitOk);
    EXPECT_EQ(CsvRecords(csv.out), 3) << csv.out.toStdString();
    EXPECT_TRUE(csv.out.contains(",\"1000\n\",")) << csv.out.toStdString();

    // A failed row's echoed cells, under --keep-going.
    const QByteArray failing = "\"200\r\n\",,50,,1\n70,,50,,1\n";
    const ShellRun kept = Run("\"$0\" grid @JOBS@ --keep-going <\"$1/in\"", failing);
    EXPECT_EQ(kept.status, ExitBadArguments);
    const auto keptLines = Lines(kept.out);
    ASSERT_EQ(keptLines.size(), 3U) << kept.out.toStdString();
    EXPECT_TRUE(keptLines[1].startsWith("200 \t\t50\t\t1\t Dry bulb can not be more than 190 \t"))
        << keptLines[1].toStdString();
    const ShellRun keptCsv =
        Run("\"$0\" grid @JOBS@ --keep-going --format csv <\"$1/in\"", failing);
    EXPECT_EQ(CsvRecords(keptCsv.out), 3);
    EXPECT_TRUE(keptCsv.out.contains("\n\"200\r\n\",,50,,1,")) << keptCsv.out.toStdString();
}

// grid rows.tsv >> rows.tsv would read its own rows back until the disk is full.
TEST_F(BatchCases, AnOutputThatIsTheInputIsRefusedBeforeReading) {
    const QByteArray rows = "70,,50,,1000\n";
    const std::string same = Path() + "/in";
    struct Case {
        const char* script;
        std::string named;
    };
    // A program that reads its own rows back stops at a file of 1 MiB, not at a full disk.
    const Case cases[] = {
        {"ulimit -f 2048; \"$0\" grid @JOBS@ \"$1/in\" >>\"$1/in\"", "'" + same + "'"},
        {"ulimit -f 2048; \"$0\" grid @JOBS@ <\"$1/in\" >>\"$1/in\"", "standard input"},
        {"ulimit -f 2048; \"$0\" grid @JOBS@ <\"$1/in\" 1<>\"$1/in\"", "standard input"},
    };
    for (const Case& c : cases) {
        const ShellRun r = Run(c.script, rows);
        EXPECT_EQ(r.status, ExitIoError) << c.script;
        EXPECT_EQ(r.err.toStdString(), "kaldrix-cli: grid: standard output (" + same +
                                           ") is the same file as " + c.named +
                                           ": the rows written would be read back and solved "
                                           "again\n")
            << c.script;
        EXPECT_EQ(ReadFile(dir.filePath("in")), rows) << c.script;  // not even the header
    }
    // Another file, and a terminal-like device that is both, are fine.
    EXPECT_EQ(Run("\"$0\" grid @JOBS@ \"$1/in\" >\"$1/out\"", rows).status, ExitOk);
    EXPECT_EQ(Lines(ReadFile(dir.filePath("out"))).size(), 2U);
    EXPECT_EQ(Run("\"$0\" grid @JOBS@ </dev/null >/dev/null", rows).status, ExitOk);
}

// The separator comes from the first whole line that holds one, however the input is read: a
// 64 KiB read that ends inside the header (after "DB,"), or a producer that pauses there.
TEST_F(BatchCases, TheSeparatorComesFromTheWholeFirstLine) {
    const QByteArray row = RowLine("70\t60\t\t\t1000");
    ASSERT_TRUE(row.startsWith("70\t60\t")) << row.toStdString();
    const QByteArray header = "DB, F\tWB, F\n70\t60\t\t\t1000\n";
    for (int blanks : {65000, 65533}) {
        const ShellRun r = Run("\"$0\" grid @JOBS@ <\"$1/in\"", QByteArray(blanks, '\n') + header);
        EXPECT_EQ(r.status, ExitOk) << blanks << ": " << r.err.toStdString();
        ASSERT_EQ(Lines(r.out).size(), 2U) << blanks;
        EXPECT_EQ(Lines(r.out)[1], row) << blanks;
    }
    const ShellRun paused = Run(
        "(printf 'DB, F'; sleep 0.5; printf '\\tWB, F\\n70\\t60\\t\\t\\t1000\\n') | \"$0\" grid "
        "@JOBS@",
        {});
    EXPECT_EQ(paused.status, ExitOk) << paused.err.toStdString();
    ASSERT_EQ(Lines(paused.out).size(), 2U);
    EXPECT_EQ(Lines(paused.out)[1], row);
    // A quote out of place that a read ends just after: the rest of its line still tells the
    // separator, and the next line is a row of tabs.
    const ShellRun quoted = Run("\"$0\" grid @JOBS@ --keep-going <\"$1/in\"",
                                QByteArray(65532, '\n') + "\"D\"x\tWB\n70\t60\t\t\t1000\n");
    EXPECT_EQ(quoted.status, ExitBadArguments);
    EXPECT_EQ(quoted.err.toStdString(),
              "kaldrix-cli: grid: line 65533: " + std::string(Quote) + "\n");
    ASSERT_EQ(Lines(quoted.out).size(), 3U);
    EXPECT_EQ(Lines(quoted.out)[2], row);
}

// One unclosed quote takes in the lines after it up to the reader's 1 MiB cell limit: those
// lines are read again as rows. The quote's cell holds line 1's 13 bytes after the quote and
// 13 bytes of each line after it; the limit (1,048,577 bytes, libcsv's buffer) is passed inside
// line 80,660, so the quote took in lines 2 to 80,660.
TEST_F(BatchCases, AnUnclosedQuoteSwallowsNoRows) {
    const QByteArray good = "70,,50,,1000";
    const QByteArray row = RowLine(good);
    constexpr int Rows = 100000;
    QByteArray input = "\"" + good + "\n";
    for (int i = 0; i < Rows; ++i) input += good + "\n";
    const ShellRun r = Run("\"$0\" grid @JOBS@ --keep-going <\"$1/in\"", input);
    EXPECT_EQ(r.status, ExitBadArguments);
    EXPECT_EQ(r.err.toStdString(),
              "kaldrix-cli: grid: line 1: a cell longer than 1 MiB (is a double quote not "
              "closed?); the quote took in the next 80659 lines\n");
    const auto lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 2U + Rows);
    EXPECT_TRUE(lines[1].startsWith("\"70\t\t50\t\t1000\ta cell longer")) << lines[1].toStdString();
    int same = 0;
    for (std::size_t i = 2; i < lines.size(); ++i) same += lines[i] == row ? 1 : 0;
    EXPECT_EQ(same, Rows);

    // Closed by a quote further on, or by nothing before the end: the same.
    const ShellRun closedLater = Run("\"$0\" grid @JOBS@ --keep-going <\"$1/in\"",
                                     "\"70,,50,,1000\n" + good + "\n" + good + "\n\"x\",,,,\n");
    EXPECT_EQ(closedLater.err.toStdString(),
              "kaldrix-cli: grid: line 1: " + std::string(Quote) +
                  "; the quote took in the next 3 lines\n"
                  "kaldrix-cli: grid: line 4, column 1 (DB): 'x' is not a number; read as 0\n"
                  "kaldrix-cli: grid: line 4: No input was given for # 1\n");
    const auto later = Lines(closedLater.out);
    ASSERT_EQ(later.size(), 5U);
    EXPECT_EQ(later[2], row);
    EXPECT_EQ(later[3], row);
}

// A UTF-16 text cut at an odd byte is cut off, as a UTF-8 one; a character split between two
// reads (64 KiB each from a file) is one character.
TEST_F(BatchCases, Utf16CutOrSplitBetweenReads) {
    QByteArray cut = Utf16Le("70,,50,,1000\r\n75,,50,,1000\r\n");
    cut.chop(1);  // half of the last LF
    const ShellRun r = Run("\"$0\" grid @JOBS@ <\"$1/in\"", cut);
    EXPECT_EQ(r.status, ExitBadArguments);
    EXPECT_EQ(r.err.toStdString(),
              "kaldrix-cli: grid: line 3: the input ends inside a character: it may have been "
              "cut off\n");
    EXPECT_EQ(Lines(r.out).size(), 3U);

    // U+1F321 (D83C DF21) with its high half at bytes 65534-65535 and its low half at 65536.
    QByteArray split = Utf16Le(QByteArray(32754, '\n') + "70,,50,,1000");
    ASSERT_EQ(split.size(), 65534);
    split += QByteArray("\x3C\xD8\x21\xDF", 4) + Utf16Le("\r\n").mid(2);
    const ShellRun s = Run("\"$0\" grid @JOBS@ <\"$1/in\"", split);
    EXPECT_EQ(s.status, ExitOk);
    EXPECT_EQ(s.err.toStdString(),
              "kaldrix-cli: grid: line 32755, column 5 (CFM): '1000\xF0\x9F\x8C\xA1' "
              "is not a number; read as 1000\n");
    ASSERT_EQ(Lines(s.out).size(), 2U);
    EXPECT_EQ(Lines(s.out)[1].split('\t')[4], "1000\xF0\x9F\x8C\xA1");
}

// A number too large for a double is out of range, as 1e308 is, and never read as 0.
TEST_F(BatchCases, NumbersTooLargeForADoubleAreOutOfRange) {
    const std::string range = "is out of range (a number is at most 1.8e308 either way)\n";
    struct Case {
        const char* script;
        std::string err;
    };
    const Case cases[] = {
        {"\"$0\" state --db 1e309 --rh 50", "kaldrix-cli: state: --db: '1e309' " + range},
        {"\"$0\" state --db 70 --rh -1e400", "kaldrix-cli: state: --rh: '-1e400' " + range},
        {"\"$0\" state --db 70 --rh 50 --cfm 1e309",
         "kaldrix-cli: state: --cfm: '1e309' " + std::string("is out of range (an air flow "
                                                             "is at most 1e15 CFM either "
                                                             "way)\n")},
        {"\"$0\" state --db 70 --w 1e309", "kaldrix-cli: state: --w: '1e309' " + range},
        {"\"$0\" process add-heat --db 70 --rh 50 --flow 74 --btuh 1e309",
         "kaldrix-cli: process: --btuh: '1e309' " + range},
        {"\"$0\" grid @JOBS@ <\"$1/in\"",
         "kaldrix-cli: grid: line 1: column 1 (DB): '1e309' " + range},
    };
    for (const Case& c : cases) {
        const ShellRun r = Run(c.script, "1e309,,50,,1000\n");
        EXPECT_EQ(r.status, ExitBadArguments) << c.script;
        EXPECT_EQ(r.err.toStdString(), c.err) << c.script;
    }
    // Just below the largest double: refused by the check, as before.
    const ShellRun largest = Run("\"$0\" state --db 1e308 --rh 50", {});
    EXPECT_EQ(largest.status, ExitBadArguments);
    EXPECT_EQ(largest.err.toStdString(), "kaldrix-cli:  Dry bulb can not be more than 190 \n");
}

// In SI a temperature of 1e308 C is beyond the largest double once in F (it was solved as 0 F):
// refused by its range check, whose limits are 190 F = 87.78 C and -150 F = -101.11 C.
TEST_F(BatchCases, TemperaturesTooLargeOnceConvertedAreOutOfRange) {
    struct Case {
        const char* pair;
        const char* err;
    };
    const Case cases[] = {
        {"--db 1e308 --rh 50", "Dry bulb can not be more than 87.78"},
        {"--db -1e308 --rh 50", "Dry Bulb can not be less than -101.11"},
        {"--wb 1e308 --rh 50", "Wet bulb can not be more than 87.78"},
        {"--db 20 --dew -1e308", "Dewpoint can not be less than -101.11"},
    };
    for (const Case& c : cases) {
        const ShellRun r = Run(QStringLiteral("\"$0\" state --units si ") + c.pair, {});
        EXPECT_EQ(r.status, ExitBadArguments) << c.pair;
        EXPECT_EQ(r.err.toStdString(), "kaldrix-cli:  " + std::string(c.err) + " \n") << c.pair;
        EXPECT_TRUE(r.out.isEmpty()) << c.pair;
    }
    const ShellRun grid = Run("\"$0\" grid @JOBS@ --units si --keep-going <\"$1/in\"",
                              "1e308,,50,,1\n20,,,-1e308,1\n");
    EXPECT_EQ(grid.status, ExitBadArguments);
    EXPECT_EQ(grid.err.toStdString(),
              "kaldrix-cli: grid: line 1:  Dry bulb can not be more than 87.78 \n"
              "kaldrix-cli: grid: line 2:  Dewpoint can not be less than -101.11 \n");
}

#ifdef KALDRIX_CLI_CHART
// States beyond the chart's old tables, which it refused naming only its hot limits (a wet bulb
// below -50.5 F, a dry bulb of 181 F, a wet bulb of 169.5 F), are drawn: its tables cover every
// state the rows take.
TEST_F(BatchCases, TheChartDrawsTheStatesItsOldTablesRefused) {
    for (const char* rows : {"-60,,50,,1\n", ",-50.6,100,,1\n", "181,,5,,1\n", ",169.5,100,,1\n",
                             "70,,50,,1\n-100,,50,,1\n"}) {
        QFile::remove(dir.filePath("c.png"));
        const ShellRun r = Run("\"$0\" chart -o \"$1/c.png\" <\"$1/in\"", rows);
        EXPECT_EQ(r.status, ExitOk) << rows << r.err.toStdString();
        EXPECT_EQ(r.err.toStdString(), "") << rows;
        EXPECT_TRUE(ReadFile(dir.filePath("c.png")).startsWith("\x89PNG")) << rows;
    }
}
// chart -o saves as editors do: through a symbolic link into the file it points to (made when it
// is missing), the link kept; a folder, a device or a pipe, or a link to one, is refused and
// left as it is. The help says so.
TEST_F(BatchCases, TheChartsOutputFollowsLinksToFilesOnly) {
    const QString help = QString::fromUtf8(Run("\"$0\" chart --help", {}).out).simplified();
    EXPECT_TRUE(help.contains("A symbolic link is followed")) << help.toStdString();
    WriteFile(dir.filePath("target.png"), "old");
    ASSERT_TRUE(QFile::link(dir.filePath("target.png"), dir.filePath("link.png")));
    ASSERT_TRUE(QFile::link(dir.filePath("missing.png"), dir.filePath("dangling.png")));
    ASSERT_TRUE(QFile::link("/dev/null", dir.filePath("null.png")));
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.png"));
    ASSERT_TRUE(QFile::link(dir.filePath("folder.png"), dir.filePath("tofolder.png")));
    const QByteArray rows = "70,,50,,1000\n";
    for (const char* name : {"link.png", "dangling.png"}) {
        const ShellRun r =
            Run(QStringLiteral("\"$0\" chart -o \"$1/%1\" <\"$1/in\"").arg(name), rows);
        EXPECT_EQ(r.status, ExitOk) << name << r.err.toStdString();
        EXPECT_TRUE(QFileInfo(dir.filePath(name)).isSymLink()) << name;
    }
    EXPECT_TRUE(ReadFile(dir.filePath("target.png")).startsWith("\x89PNG"));
    EXPECT_TRUE(ReadFile(dir.filePath("missing.png")).startsWith("\x89PNG"));
    for (const char* name : {"null.png", "folder.png", "tofolder.png"}) {
        const ShellRun r =
            Run(QStringLiteral("\"$0\" chart -o \"$1/%1\" <\"$1/in\"").arg(name), rows);
        EXPECT_EQ(r.status, ExitIoError) << name;
        EXPECT_TRUE(r.err.contains("Can't save to")) << name << r.err.toStdString();
    }
    EXPECT_TRUE(QFileInfo(dir.filePath("null.png")).isSymLink());
    EXPECT_TRUE(QFileInfo(dir.filePath("folder.png")).isDir());
    EXPECT_TRUE(QDir(dir.filePath("folder.png")).isEmpty());
}
#endif

// Rows that come slowly come out as they are solved, not at the end of the input.
TEST(BatchStreaming, RowsComeOutBeforeTheNextArrives) {
    for (const QStringList& jobs : {QStringList{"--jobs", "1"}, QStringList{}}) {
        QProcess cli;
        cli.start(KALDRIX_CLI_PATH, QStringList{"grid"} + jobs);
        ASSERT_TRUE(cli.waitForStarted());
        cli.write("70,,50,,1\n");
        QByteArray out;
        while (out.count('\n') < 2 && cli.waitForReadyRead(30000))
            out += cli.readAllStandardOutput();
        EXPECT_EQ(out.count('\n'), 2) << "the header and the first row, with the input still open";
        cli.write("80,,50,,1\n");
        cli.closeWriteChannel();
        ASSERT_TRUE(cli.waitForFinished(30000));
        out += cli.readAllStandardOutput();
        EXPECT_EQ(cli.exitCode(), ExitOk);
        EXPECT_EQ(out.count('\n'), 3);
        EXPECT_TRUE(out.split('\n')[2].startsWith("80\t"));
    }
}

// Under an address-space limit (ulimit -v) many threads still solve the batch, with the same
// bytes as one thread; where memory runs out, the program says so in one line and exits with 4,
// never aborting. (KALDRIX_CLI_UNSANITIZED_PATH: AddressSanitizer can not run under the limit.)
TEST(BatchMemory, ManyThreadsUnderAMemoryLimit) {
    QTemporaryDir dir;
    const QString rows = dir.filePath("rows.csv");
    QByteArray input;
    for (int i = 0; i < 50000; ++i) {
        input +=
            QByteArray::number(50 + i % 40) + ",," + QByteArray::number(10 + i % 80) + ",,1000\n";
    }
    WriteFile(rows, input);
    const QString program = KALDRIX_CLI_UNSANITIZED_PATH;
    const ShellRun one = Shell("exec \"$0\" grid --jobs 1 \"$1\"", {}, rows, program);
    ASSERT_EQ(one.status, ExitOk) << one.err.toStdString();
    ASSERT_EQ(one.out.count('\n'), 50001);
    for (const char* jobs : {"48", "200"}) {
        const ShellRun many =
            Shell(QStringLiteral("ulimit -v 400000 && exec \"$0\" grid --jobs ") + jobs + " \"$1\"",
                  {}, rows, program);
        EXPECT_EQ(many.status, ExitOk) << jobs << ": " << many.err.toStdString();
        EXPECT_TRUE(many.out == one.out) << jobs;
        EXPECT_EQ(many.err.toStdString(), one.err.toStdString()) << jobs;
    }
    // From too little memory to load the program (the shell's 127) up to enough: every run
    // ends in a status of its own, and one that ran out of memory says so in one line.
    int outOfMemory = 0;
    bool solved = false;
    for (int kib = 16384; kib <= 409600 && !solved; kib += 2048) {
        const ShellRun r =
            Shell(QStringLiteral("ulimit -v %1 && exec \"$0\" grid --jobs 48 \"$1\"").arg(kib), {},
                  rows, program);
        ASSERT_TRUE(r.status == ExitOk || r.status == ExitIoError || r.status == 127)
            << kib << " KiB: status " << r.status << ", " << r.err.toStdString();
        if (r.status == ExitIoError) {
            ++outOfMemory;
            EXPECT_EQ(r.err.count('\n'), 1) << kib << " KiB: " << r.err.toStdString();
            EXPECT_TRUE(r.err.endsWith("out of memory\n") || r.err.contains("Cannot allocate"))
                << kib << " KiB: " << r.err.toStdString();
        }
        solved = r.status == ExitOk;
        if (solved) {
            EXPECT_TRUE(r.out == one.out) << kib << " KiB";
        }
    }
    EXPECT_TRUE(solved);
    EXPECT_GT(outOfMemory, 0);  // the limits between loading and solving were met
}

}  // namespace
}  // namespace kaldrix::cli
