// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <cstdio>
#include <string>

#include "cli/commands.h"
#include "tests/graph/commonest_colour.h"

namespace kaldrix::cli {
namespace {

// Four states of an air-handling system: outside, room, mixed, off the coil.
constexpr const char* SystemRows = "95,75,,,1000\n75,,50,,3000\n80,,,60,4000\n55,,,53,4000\n";
// The same rows in SI units (C, m3/h), as --units si reads them.
constexpr const char* SystemRowsSi =
    "35,23.888888889,,,1699.0108\n23.888888889,,50,,5097.0324\n26.666666667,,,15.555555556,"
    "6796.0432\n12.777777778,,,11.666666667,6796.0432\n";

// What one in-process run leaves behind. Run closes the temporary input before it returns, so
// output.inStream is stale by then; tests read status and output.err.
struct ChartRun {
    int status = -1;
    CliOutput output;
};

// GoogleTest builds a new fixture for each test, so each starts with an empty folder of its own
// and may reuse names such as chart.png. Within one test a name used again is overwritten, which
// is why a run's status is checked before its picture is trusted to be new.
class ChartCommand : public ::testing::Test {
  protected:
    // Only joins the path: nothing is created and missing parent folders are not made, which the
    // write-error test needs for no/such/folder/chart.png.
    QString Out(const char* name) const { return dir.filePath(QLatin1String(name)); }

    // Calls RunCli in this process, with the rows on a temporary file in place of standard input,
    // so that the status and the messages can be compared directly. The options follow the words
    // "kaldrix-cli chart" unchanged.
    ChartRun Run(const std::string& input, const QStringList& options) {
        ChartRun r;
        std::FILE* in = std::tmpfile();
        std::fwrite(input.data(), 1, input.size(), in);
        // Writing leaves the position at the end of the file; without the rewind the command would
        // read no rows.
        std::rewind(in);
        r.output.inStream = in;
        r.status = RunCli(QStringList{"kaldrix-cli", "chart"} + options, r.output);
        std::fclose(in);
        return r;
    }

    // A file that can not be opened reads as empty. A check that some text is present then fails,
    // but a check that it is absent holds, so the latter needs the run's status checked as well.
    static QByteArray Read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // How many lines, paths and texts an SVG holds.
    static int Elements(const QByteArray& svg) {
        // Counts opening tags only, since "</text" does not match "<text". The figure is for
        // comparing two pictures drawn from the same kind of input, not a number to pin.
        return static_cast<int>(svg.count("<polyline") + svg.count("<path") + svg.count("<text"));
    }

    // Removed with its contents when the fixture is destroyed, so pictures must be read before the
    // test ends.
    QTemporaryDir dir;
};

using graph::testing::CommonestColour;

TEST_F(ChartCommand, PngOfTheSizeAskedForInEveryScheme) {
    for (const auto& [options, size] : std::vector<std::pair<QStringList, QSize>>{
             {{}, {425, 186}},  // the small display's chart area, 6372 x 2796 twips
             {{"--large"}, {1280, 800}},
             {{"--size", "800x600"}, {800, 600}},
         }) {
        // The spelled-out QStringList is needed because a bare braced list can not stand on the
        // left of +. The empty first case adds nothing and so tests the default size.
        const ChartRun r = Run(SystemRows, QStringList{"-o", Out("chart.png")} + options);
        ASSERT_EQ(r.status, ExitOk) << r.output.err;
        // A picture that does not load gives a null image of size 0 x 0, so the size check below
        // also catches a damaged file.
        const QImage image(Out("chart.png"));
        EXPECT_EQ(image.size(), size) << options.join(' ').toStdString();
    }
    // The schemes by the names of their backgrounds, in the palette's colours.
    const std::pair<const char*, QRgb> schemes[] = {
        {"black", qRgb(0, 0, 0)},        {"green", qRgb(0, 128, 0)},
        {"maroon", qRgb(128, 0, 0)},     {"olive", qRgb(128, 128, 0)},
        {"silver", qRgb(192, 192, 192)}, {"grey", qRgb(128, 128, 128)},
        {"teal", qRgb(0, 128, 128)},     {"white", qRgb(255, 255, 255)},
    };
    for (const auto& [name, background] : schemes) {
        const ChartRun r = Run(SystemRows, {"-o", Out("scheme.png"), "--scheme", name});
        ASSERT_EQ(r.status, ExitOk) << name << r.output.err;
        // The scheme is judged by its background alone, taken as the colour found most often;
        // curves and text in other colours do not matter as long as they cover less.
        EXPECT_EQ(CommonestColour(QImage(Out("scheme.png"))), background) << name;
    }
}

TEST_F(ChartCommand, SvgThatParsesAndFollowsTheOptions) {
    const ChartRun r = Run(SystemRows, {"-o", Out("chart.svg"), "--large"});
    ASSERT_EQ(r.status, ExitOk) << r.output.err;
    // The baseline for the comparisons below. The lambda draws the same rows at the same size, so
    // any difference comes from the option under test.
    const QByteArray svg = Read(Out("chart.svg"));
    QSvgRenderer parsed(svg);
    ASSERT_TRUE(parsed.isValid());
    EXPECT_EQ(parsed.viewBoxF(), QRectF(0, 0, 1280, 800));
    // 1280 / 96 x 25.4 = 338.667, so the picture keeps its physical size when placed in a
    // document.
    EXPECT_TRUE(svg.contains("width=\"338.667mm\""));  // 1280 pixels at 96 dots an inch
    // "80%" and "BTU/Lb" must be found here for their absence under --no-rh and --no-text to mean
    // anything further down.
    for (const char* text : {"Dry Bulb Temperature", "BTU/Lb", "80%", " Wb"}) {
        EXPECT_TRUE(svg.contains(text)) << text;
    }

    // Each option changes the picture, and leaving out a part draws less.
    const auto drawn = [&](const QStringList& options) {
        const ChartRun run =
            Run(SystemRows, QStringList{"-o", Out("option.svg"), "--large"} + options);
        EXPECT_EQ(run.status, ExitOk) << run.output.err;
        return Read(Out("option.svg"));
    };
    EXPECT_FALSE(drawn({"--no-rh"}).contains("80%"));
    EXPECT_FALSE(drawn({"--no-text"}).contains("BTU/Lb"));
    for (const char* option : {"--no-rh", "--no-wb", "--no-text", "--no-process-lines"}) {
        EXPECT_LT(Elements(drawn({option})), Elements(svg)) << option;
    }
    // Ticks are the default, so naming them must give the same bytes. This also requires that the
    // SVG holds nothing that varies between runs, such as a time of creation.
    EXPECT_EQ(drawn({"--ticks"}), svg);
    EXPECT_NE(drawn({"--long-lines"}), svg);
}

TEST_F(ChartCommand, PdfThatPdftotextReads) {
    const ChartRun r = Run(SystemRows, {"-o", Out("chart.pdf"), "--large"});
    ASSERT_EQ(r.status, ExitOk) << r.output.err;
    // Checked before the search for pdftotext, so the file's signature is tested even where the
    // rest is skipped.
    EXPECT_TRUE(Read(Out("chart.pdf")).startsWith("%PDF"));
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (pdftotext.isEmpty()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    QProcess p;
    // The "-" sends the extracted text to standard output, where it is read back below.
    p.start(pdftotext, {Out("chart.pdf"), "-"});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QByteArray text = p.readAllStandardOutput();
    EXPECT_TRUE(text.contains("Dry Bulb Temperature")) << text.toStdString();
    EXPECT_TRUE(text.contains("BTU/Lb 38.437")) << text.toStdString();  // state 1's enthalpy
}

// The rows are read as the grid command reads them: a header, CR line ends, quoted cells.
TEST_F(ChartCommand, ReadsTheGridCommandsInput) {
    const ChartRun r =
        Run("\"DB\",\"WB\",\"RH\",\"Dew\",\"CFM\"\r\"70\",,\"50\",,\"1,000\"\r72F,,40,,800\r",
            {"-o", Out("chart.svg"), "--large"});
    ASSERT_EQ(r.status, ExitOk) << r.output.err;
    // An exact match: the note on 72F is the one thing reported, and such a note does not change
    // the status from ExitOk.
    EXPECT_EQ(r.output.err,
              "kaldrix-cli: chart: line 3, column 1 (DB): '72F' is not a number; "
              "read as 72\n");
    const QByteArray svg = Read(Out("chart.svg"));
    EXPECT_TRUE(svg.contains(" DB 70 ")) << svg.toStdString();
    EXPECT_TRUE(svg.contains(" DB 72 "));
}

TEST_F(ChartCommand, RefusalsPrintTheChartsMessageAndWriteNothing) {
    // An older picture of the same name stays as it was.
    QFile old(Out("chart.png"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("older picture");
    old.close();

    // A header alone is valid input with no states in it, which is refused rather than drawn as an
    // empty chart.
    const ChartRun none = Run("DB,WB,RH,Dew,CFM\n", {"-o", Out("chart.png")});
    EXPECT_EQ(none.status, ExitBadArguments);
    EXPECT_EQ(none.output.err, "kaldrix-cli: chart: no row of data to draw; no file written\n");

    // A row that fails its checks is named.
    const ChartRun failed = Run("70,,50,,1000\n75,,150,,1000\n", {"-o", Out("chart.png")});
    EXPECT_EQ(failed.status, ExitBadArguments);
    EXPECT_EQ(failed.output.err, "kaldrix-cli: chart: line 2:  RH can not exceed 100 % \n");

    // Read after both refusals, so neither may have truncated or replaced the file.
    EXPECT_EQ(Read(Out("chart.png")), "older picture");
    // No partly written picture may stay beside the target either.
    EXPECT_FALSE(QFile::exists(Out("chart.png.tmp")));
}

TEST_F(ChartCommand, BadArgumentsAndWriteErrors) {
    // Each case breaks one rule and expects its exact message. The sizes sit just outside the
    // limits: 99 is one below 100, and 8001 one above 8000.
    const struct {
        QStringList options;
        const char* message;
    } refused[] = {
        {{}, "kaldrix-cli: chart: give the picture file with -o\n"},
        {{"-o", "chart.bmp"},
         "kaldrix-cli: chart: -o: 'chart.bmp' does not end in .png, .svg or "
         ".pdf\n"},
        {{"-o", "c.png", "--scheme", "pink"},
         "kaldrix-cli: chart: --scheme: 'pink' is not a colour scheme (black, green, maroon, "
         "olive, silver, grey, teal, white)\n"},
        {{"-o", "c.png", "--ticks", "--long-lines"},
         "kaldrix-cli: chart: give --ticks or --long-lines, not both\n"},
        {{"-o", "c.png", "--size", "99x600"},
         "kaldrix-cli: chart: --size: '99x600' is not WIDTHxHEIGHT with each side 100 to 8000\n"},
        {{"-o", "c.png", "--size", "800x8001"},
         "kaldrix-cli: chart: --size: '800x8001' is not WIDTHxHEIGHT with each side 100 to "
         "8000\n"},
        {{"-o", "c.png", "--no-rh", "--no-rh"}, "kaldrix-cli: chart: --no-rh given twice\n"},
    };
    // Names such as c.png are relative to the working directory, not to the temporary folder, so a
    // case that stopped being refused would write its picture there.
    for (const auto& r : refused) {
        const ChartRun run = Run(SystemRows, r.options);
        EXPECT_EQ(run.status, ExitBadArguments) << r.message;
        EXPECT_EQ(run.output.err, r.message);
    }
    // The file type is taken from the ending without regard to case.
    EXPECT_EQ(Run(SystemRows, {"-o", Out("upper.PNG")}).status, ExitOk);

    // The arguments are valid here and the failure comes from the file system, hence ExitIoError
    // instead of ExitBadArguments.
    const ChartRun missing = Run(SystemRows, {"-o", Out("no/such/folder/chart.png")});
    EXPECT_EQ(missing.status, ExitIoError);
    EXPECT_EQ(missing.output.err, "kaldrix-cli: chart: can not write '" +
                                      Out("no/such/folder/chart.png").toStdString() +
                                      "': No such file or directory\n");
    // The folder's name ends in .svg so that it passes the check of the ending and fails only as a
    // target.
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.svg"));
    const ChartRun folder = Run(SystemRows, {"-o", Out("folder.svg")});
    EXPECT_EQ(folder.status, ExitIoError);
    EXPECT_EQ(folder.output.err, "kaldrix-cli: chart: Can't save to " +
                                     Out("folder.svg").toStdString() + ": it is a folder.\n");
}

// The chart at the pressure given, named in the picture, with any number of rows: a weather
// station's hours, the first six numbered and in the text block.
TEST_F(ChartCommand, AnyPressureAndAnyNumberOfRows) {
    // Stricter than the other helpers: standard error must be empty too, so an unwanted note on
    // any of the rows fails the test.
    const auto svg = [&](const std::string& input, const QStringList& options) {
        const ChartRun r = Run(input, QStringList{"-o", Out("chart.svg"), "--large"} + options);
        EXPECT_EQ(r.status, ExitOk) << r.output.err;
        EXPECT_EQ(r.output.err, "");
        return Read(Out("chart.svg"));
    };
    // The > and < around the text pin the whole text element, so anything added before or after it
    // in the picture is noticed.
    EXPECT_TRUE(svg(SystemRows, {}).contains("> Pressure 101325 Pa (sea level)<"));
    // The spelling matters: "5,000 ft" gives 84321 Pa, while "5000ft" below gives 84307.28 Pa.
    // Tidying one into the other would change what is tested.
    EXPECT_TRUE(
        svg(SystemRows, {"--altitude", "5,000 ft"}).contains("> Pressure 84321 Pa (5,000 ft)<"));
    const QByteArray high = svg(SystemRows, {"--pressure", "84307"});
    EXPECT_TRUE(high.contains("> Pressure 84307 Pa<"));
    // An elevation is named as given, its pressure to 0.01 Pa (1524 m in the US Standard
    // Atmosphere 1976; ASHRAE's 101325 (1 - 2.25577e-5 x 1524)^5.2559 gives 84307.2 Pa).
    const QByteArray elevation = svg(SystemRows, {"--altitude", "5000ft"});
    EXPECT_TRUE(elevation.contains("> Pressure 84307.28 Pa (5000ft)<")) << elevation.toStdString();
    // The states solved at that pressure: the outside air holds more grains up there.
    EXPECT_TRUE(high.contains("> DB 95   RH 42   Grains 126.2<")) << high.toStdString();

    std::string year;
    // Dry bulbs run from 20 to 89 F and RH from 20 to 79 %, within the command's checks. The
    // cycles of 70 and 60 meet again only after 420 rows, so the 200 rows all differ.
    for (int hour = 0; hour < 200; ++hour) {
        year += std::to_string(20 + hour % 70) + ",," + std::to_string(20 + hour % 60) + ",,1000\n";
    }
    const QByteArray many = svg(year, {});
    int blockStates = 0;
    // Each state in the text block opens a text element with "DB"; searching on from at + 1 counts
    // every one.
    for (qsizetype at = many.indexOf("> DB "); at >= 0; at = many.indexOf("> DB ", at + 1)) {
        ++blockStates;
    }
    EXPECT_EQ(blockStates, 6);
    // Row 6 is the first to hold "26,,26", so the cut leaves the first six rows, 20 to 25. The
    // other 194 rows must add more than 150 elements, which shows that states beyond the text
    // block are drawn too.
    EXPECT_GT(Elements(many), Elements(svg(year.substr(0, year.find("26,,26")), {})) + 150);
}

TEST_F(ChartCommand, RangesLinesAndTheZone) {
    const auto svg = [&](const QStringList& options) {
        const ChartRun r =
            Run(SystemRows, QStringList{"-o", Out("chart.svg"), "--large"} + options);
        EXPECT_EQ(r.status, ExitOk) << r.output.err;
        return Read(Out("chart.svg"));
    };
    // Drawn without options, to show that the labels, lines and zone looked for below are absent
    // until asked for.
    const QByteArray plain = svg({});
    // The automatic ranges of these states run from 40 to 105 F and 20 to 170 grains.
    EXPECT_FALSE(plain.contains(">-20<"));
    EXPECT_FALSE(plain.contains(">200<"));
    EXPECT_TRUE(svg({"--db-range", "-20:110"}).contains(">-20<"));
    // The = form is tried as well because the value begins with a minus sign and could be taken
    // for an option.
    EXPECT_TRUE(svg({"--db-range=-20:110", "--w-range", "0:200"}).contains(">200<"));
    // The number comes first and fills the element with its unit. The text block writes "BTU/Lb
    // 38.437", the other way round, so it does not match in the plain chart.
    static const QRegularExpression enthalpyLabel(QStringLiteral(">\\d+ BTU/Lb<"));
    static const QRegularExpression volumeLabel(QStringLiteral(">[0-9.]+ Ft\\^3/Lb<"));
    EXPECT_FALSE(QString::fromUtf8(plain).contains(enthalpyLabel));
    EXPECT_TRUE(QString::fromUtf8(svg({"--enthalpy"})).contains(enthalpyLabel));
    EXPECT_TRUE(QString::fromUtf8(svg({"--volume"})).contains(volumeLabel));
    // The closing quote is left off on purpose, so an opacity written with more digits after 0.25
    // matches too.
    EXPECT_FALSE(plain.contains("fill-opacity=\"0.25"));
    EXPECT_TRUE(svg({"--zone-db", "68:79", "--zone-rh", "30:60"}).contains("fill-opacity=\"0.25"));
    // The same dry bulbs bounded by grains and by RH must give different shapes, so neither limit
    // may be ignored or read as the other.
    EXPECT_NE(svg({"--zone-db", "68:79", "--zone-w", "40:70"}),
              svg({"--zone-db", "68:79", "--zone-rh", "30:60"}));

    const struct {
        QStringList options;
        const char* message;
    } refused[] = {
        {{"--db-range", "50"},
         "kaldrix-cli: chart: --db-range: '50' is not FROM:TO within -160 to 200 F, TO at least 1 "
         "above FROM\n"},
        {{"--db-range", "80:70"},
         "kaldrix-cli: chart: --db-range: '80:70' is not FROM:TO within -160 to 200 F, TO at "
         "least 1 above FROM\n"},
        {{"--db-range", "150:250"},
         "kaldrix-cli: chart: --db-range: '150:250' is not FROM:TO within -160 to 200 F, TO at "
         "least 1 above FROM\n"},
        {{"--w-range", "-5:100"},
         "kaldrix-cli: chart: --w-range: '-5:100' is not FROM:TO within 0 to 1000000 gr/lb, TO at "
         "least 1 above FROM\n"},
        {{"--zone-db", "68:79", "--zone-rh", "30:110"},
         "kaldrix-cli: chart: --zone-rh: '30:110' is not FROM:TO within 0 to 100 %, FROM below "
         "TO\n"},
        {{"--zone-rh", "30:60"},
         "kaldrix-cli: chart: --zone-rh and --zone-w limit the zone of --zone-db: give it too\n"},
    };
    for (const auto& r : refused) {
        const ChartRun run = Run(SystemRows, QStringList{"-o", Out("refused.svg")} + r.options);
        EXPECT_EQ(run.status, ExitBadArguments) << r.message;
        EXPECT_EQ(run.output.err, r.message);
    }
    // Checked once after the loop, since every refused case names this same file.
    EXPECT_FALSE(QFile::exists(Out("refused.svg")));
}

// In SI units: the rows read in C and m3/h, the axes in C and g/kg, the text block in SI, the
// pressure in kPa, and the ranges given in C.
TEST_F(ChartCommand, SiUnits) {
    const auto svg = [&](const QStringList& options) {
        const ChartRun r =
            Run(SystemRowsSi,
                QStringList{"-o", Out("chart.svg"), "--large", "--units", "si"} + options);
        EXPECT_EQ(r.status, ExitOk) << r.output.err;
        return Read(Out("chart.svg"));
    };
    const QByteArray si = svg({});
    EXPECT_TRUE(si.contains("> Pressure 101.325 kPa (sea level)<"));
    EXPECT_TRUE(si.contains("> g/kg<"));
    EXPECT_FALSE(si.contains("> Grains<"));
    // 35 C is 35 x 1.8 + 32 = 95 F, and RH 39.8 is what the first row gives in IP units.
    EXPECT_TRUE(si.contains("> DB 35   RH 39.8   g/kg ")) << si.toStdString();  // 95 F
    EXPECT_TRUE(si.contains("kJ/kg"));
    EXPECT_FALSE(si.contains("BTU/Lb"));
    const QByteArray range = svg({"--db-range", "-10:40"});
    EXPECT_TRUE(range.contains(">-10<"));
    EXPECT_TRUE(range.contains(">40<"));
    EXPECT_EQ(Run(SystemRows, {"-o", Out("bad.svg"), "--units", "metric"}).output.err,
              "kaldrix-cli: chart: --units: 'metric' is not ip or si\n");
    // -120 would be allowed in F, where the limit is -160, but not in C: (-160 - 32) / 1.8 =
    // -106.67. The refusal shows that the limits are converted along with the units.
    EXPECT_EQ(Run(SystemRowsSi, {"-o", Out("bad.svg"), "--units", "si", "--db-range", "-120:40"})
                  .output.err,
              "kaldrix-cli: chart: --db-range: '-120:40' is not FROM:TO within -106.6 to 93.3 C, "
              "TO at least 1 above FROM\n");
}

// A picture much wider than high: the chart keeps to its box (before, beyond 6:1 it was drawn
// mirrored, mostly outside the picture).
TEST_F(ChartCommand, AWidePicture) {
    // 1500 / 200 is 7.5:1, beyond the 6:1 named above.
    const ChartRun r = Run(SystemRows, {"-o", Out("wide.png"), "--size", "1500x200"});
    ASSERT_EQ(r.status, ExitOk) << r.output.err;
    const QImage image(Out("wide.png"));
    ASSERT_EQ(image.size(), QSize(1500, 200));
    // The saturation curve (white on the black scheme) lies in the chart box, the right half
    // (the left holds the text block).
    int curve = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 750; x < image.width(); ++x) curve += image.pixel(x, y) == qRgb(255, 255, 255);
    // The curve may cross the 750 columns searched only in part, so the bound is a loose one; a
    // curve drawn outside the picture would leave far fewer white pixels.
    EXPECT_GT(curve, 100);
}

// The real program, with no display and a platform named that needs one: it draws offscreen.
TEST_F(ChartCommand, RunsWithoutADisplay) {
    QProcess p;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    // With both display variables gone, Qt's xcb platform could not start, so the run succeeds
    // only if the program does not follow this setting.
    environment.insert("QT_QPA_PLATFORM", "xcb");
    p.setProcessEnvironment(environment);
    p.start(KALDRIX_CLI_PATH, {"chart", "-o", Out("chart.png"), "--large"});
    ASSERT_TRUE(p.waitForStarted());
    p.write(SystemRows);
    // Ends the child's standard input. Without it the program would wait for more rows until the
    // 30 seconds ran out.
    p.closeWriteChannel();
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), ExitOk) << p.readAllStandardError().toStdString();
    EXPECT_EQ(QImage(Out("chart.png")).size(), QSize(1280, 800));
}

// A session without XDG_RUNTIME_DIR (root, ssh, CI): standard error stays empty on success, and
// other messages of Qt's are still written.
TEST_F(ChartCommand, NothingOnStandardErrorWithoutARuntimeDirectory) {
    // Returns all that the program wrote to standard error, after checking that it ended with
    // ExitOk. Logging rules are set only when given, so the first runs keep those of the
    // surrounding environment.
    const auto run = [this](const QStringList& arguments, const QByteArray& input,
                            const QString& logging = {}) {
        QProcess p;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("XDG_RUNTIME_DIR");
        if (!logging.isEmpty()) environment.insert("QT_LOGGING_RULES", logging);
        p.setProcessEnvironment(environment);
        p.start(KALDRIX_CLI_PATH, arguments);
        EXPECT_TRUE(p.waitForStarted());
        p.write(input);
        p.closeWriteChannel();
        EXPECT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode(), ExitOk) << arguments.join(' ').toStdString();
        return p.readAllStandardError();
    };
    EXPECT_EQ(run({"state", "--db", "70", "--rh", "50"}, {}), "");
    EXPECT_EQ(run({"grid"}, SystemRows), "");
    EXPECT_EQ(run({"chart", "-o", Out("chart.png")}, SystemRows), "");
    EXPECT_EQ(QImage(Out("chart.png")).isNull(), false);
    // Turning on a debug category shows that standard error is not simply silenced: the plugin
    // messages must come through while the one on XDG_RUNTIME_DIR stays out.
    const QByteArray logged =
        run({"chart", "-o", Out("logged.png")}, SystemRows, "qt.qpa.plugin.debug=true");
    EXPECT_TRUE(logged.contains("qt.qpa.plugin: ")) << logged.toStdString();
    EXPECT_FALSE(logged.contains("XDG_RUNTIME_DIR")) << logged.toStdString();
}

}  // namespace
}  // namespace kaldrix::cli
