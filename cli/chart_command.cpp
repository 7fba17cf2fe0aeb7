// SPDX-License-Identifier: GPL-3.0-or-later
// kaldrix-cli chart: the psychrometric chart of grid rows at any pressure, drawn by the grid
// window's own chart painter into a PNG, SVG or PDF file. No display is needed.

#include <QBuffer>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSvgGenerator>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "cli/cli_support.h"
#include "cli/commands.h"
#include "cli/grid_rows.h"
#include "engine/number_text.h"
#include "engine/units.h"
#include "graph/chart_options.h"
#include "graph/chart_painter.h"
#include "graph/chart_tables.h"
#include "graph/grid_model.h"
#include "platform/save_file.h"

namespace kaldrix::cli {

namespace {

// The rows the chart reads: as many as a grid holds.
constexpr int ChartRowLimit = graph::GridRowLimit;

// The picture's size in pixels at 96 dots an inch (15 twips a pixel): the small display's chart
// area (6372 x 2796 twips) and a 1280 x 800 window filled by the large one.
constexpr QSize SmallSize(425, 186);
// Replaced by --size when that is given, also together with --large, so the display mode and the
// picture's size are settled apart from each other.
constexpr QSize LargeSize(1280, 800);
// Both limits are allowed values of --size. ReadSize checks them, and the help and the refusal
// quote them, so a change here reaches all three.
constexpr int MinSide = 100;
constexpr int MaxSide = 8000;
// Ties the three formats to one scale: Draw uses it for the PNG's dots per metre, the SVG's
// resolution and the PDF's page size, so the same --size has the same physical size in each.
constexpr double PixelsPerInch = 96;
// The small display leaves room for the grid window's vertical scroll bar (17 pixels).
constexpr double SmallScrollBarTwips = 255;

// FormatOf picks the value and the switch in Draw acts on it. A new format needs an entry in both,
// and in the help texts and the refusal of -o, which spell out the extensions.
enum class Format { Png, Svg, Pdf };

// Returns the exit status, so a refusal is a single return statement in RunChartCommand. The
// message comes without a line end. Failures of reading and writing do not pass through here, as
// they end with ExitIoError instead.
int Fail(CliOutput& output, const std::string& message) {
    WriteErr(output, "kaldrix-cli chart: " + message + "\n");
    return ExitBadArguments;
}

// Built from the scheme table, so the help of --scheme and its refusal list a new scheme without
// further edits.
std::string SchemeNames() {
    std::string names;
    for (const graph::ColourScheme& scheme : graph::ColourSchemes) {
        if (!names.empty()) names += ", ";
        names += scheme.Name;
    }
    return names;
}

// Only what follows the last dot counts, in either case: "a.b.PNG" gives Png, while "chart.svg.gz"
// and a name without a dot give nothing.
std::optional<Format> FormatOf(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == "png") return Format::Png;
    if (suffix == "svg") return Format::Svg;
    if (suffix == "pdf") return Format::Pdf;
    return std::nullopt;
}

// Takes plain digits around a small x: "800x600" gives 800 by 600, while "800X600" or "800 x 600"
// does not match. "99x500" matches but is refused, since 99 is below MinSide.
std::optional<QSize> ReadSize(const QString& text) {
    // At most five digits a side keeps both toInt calls within an int. The expression is static,
    // so it is compiled once.
    static const QRegularExpression form(QStringLiteral("^([0-9]{1,5})x([0-9]{1,5})$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch()) return std::nullopt;
    const QSize size(match.captured(1).toInt(), match.captured(2).toInt());
    if (size.width() < MinSide || size.height() < MinSide || size.width() > MaxSide ||
        size.height() > MaxSide) {
        return std::nullopt;
    }
    return size;
}

// A range "FROM:TO" of two numbers, FROM below TO.
std::optional<std::pair<double, double>> ReadRange(const QString& text) {
    // "40:90" gives two ends; "40" gives one and "40:60:90" three, and both are refused.
    const QStringList ends = text.split(QLatin1Char(':'));
    double from = 0, to = 0;
    // The count is tested first because ends[1] exists only when there are two. The negated
    // comparison refuses equal ends, such as 70:70, and would refuse a NaN as well.
    if (ends.size() != 2 || !ReadNumberArgument(ends[0], from) ||
        !ReadNumberArgument(ends[1], to) || !(from < to)) {
        return std::nullopt;
    }
    return std::pair{from, to};
}

// An option of a range, with the values the chart takes (I-P) and the quantity of its values.
struct RangeOption {
    // Without the dashes. The same string declares the option in RunChartCommand and looks it up
    // in RangeValue, so the two can not drift apart.
    const char* name;
    engine::Quantity quantity;
    // Both in I-P units and both allowed. RangeValue converts the typed ends to compare them with
    // these, and converts these back to the typed units for its message.
    double lowest, highest;
    bool span;  // TO at least 1 above FROM (an axis), not only above it
};
constexpr double Widest = 1e6;  // grains per lb of dry air
// The limits are those of the chart's tables, but the help of --db-range spells out its numbers by
// hand. When the tables change, that text has to be edited too.
constexpr RangeOption DbRangeOption{"db-range", engine::Quantity::Temperature,
                                    graph::ChartTables::DbGrainsFirst,
                                    graph::ChartTables::DbGrainsLast, true};
constexpr RangeOption WRangeOption{"w-range", engine::Quantity::MoistureContent, 0, Widest, true};
// Same limits as the axis but no least width: 70:70.5 is accepted as a zone and refused as an
// axis, since its ends are only 0.5 apart.
constexpr RangeOption ZoneDbOption{"zone-db", engine::Quantity::Temperature,
                                   graph::ChartTables::DbGrainsFirst,
                                   graph::ChartTables::DbGrainsLast, false};
constexpr RangeOption ZoneRhOption{"zone-rh", engine::Quantity::Percent, 0, 100, false};
constexpr RangeOption ZoneWOption{"zone-w", engine::Quantity::MoistureContent, 0, Widest, false};

// The option's range when given, in I-P units; a wrong one sets error (the first only).
std::optional<std::pair<double, double>> RangeValue(const QCommandLineParser& parser,
                                                    const RangeOption& option,
                                                    engine::UnitSystem units, std::string& error) {
    // An option not given and a wrong one both return nothing. Only error tells them apart, so the
    // caller must look at it before reading a missing range as "not asked for".
    if (!parser.isSet(option.name)) return std::nullopt;
    const QString text = parser.value(option.name);
    const auto range = ReadRange(text);
    const auto inchPound = [&](double v) { return engine::ToInchPound(option.quantity, units, v); };
    // The least width is measured on the typed numbers, not the converted ones, so it means 1 of
    // the unit the user works in: with --units si, 20:21 is just wide enough although it spans 1.8
    // F.
    if (range && inchPound(range->first) >= option.lowest &&
        inchPound(range->second) <= option.highest &&
        (!option.span || range->second - range->first >= 1)) {
        // From here on the range is in I-P units, whatever was typed.
        return std::pair{inchPound(range->first), inchPound(range->second)};
    }
    if (error.empty()) {
        // The limits in the units given, rounded inwards.
        const auto shown = [&](double v) {
            return engine::FromInchPound(option.quantity, units, v);
        };
        // Worked for the help's -160 to 200 F in C: -106.67 goes up to -106.6 and 93.33 down to
        // 93.3. Rounded to the nearest tenth, the message would offer -106.7, which the check
        // above refuses.
        const double lowest = std::ceil(shown(option.lowest) * 10) / 10;
        const double highest = std::floor(shown(option.highest) * 10) / 10;
        const std::string_view unit = engine::UnitOf(option.quantity, units).Symbol;
        error = "--" + std::string(option.name) + ": '" + Shown(text) + "' is not FROM:TO within " +
                engine::FormatNumber(lowest) + " to " + engine::FormatNumber(highest) + " " +
                std::string(unit) + ", " +
                (option.span ? "TO at least 1 above FROM" : "FROM below TO");
    }
    return std::nullopt;
}

// What the command-line options make of the chart settings: the program's start-up settings,
// then the options. False with a one-line reason when a range is wrong.
bool ReadOptions(const QCommandLineParser& parser, engine::UnitSystem units,
                 graph::ChartOptions& options, std::string& error) {
    if (parser.isSet("scheme")) {
        graph::ApplyColourScheme(*graph::SchemeNamed(parser.value("scheme").toStdString()),
                                 options);
    }
    // These switches are assigned whether or not their options are given, so the command line
    // alone settles them and the values they had in options do not matter.
    options.ChartLargeMode = parser.isSet("large");
    options.ChartShowRh = !parser.isSet("no-rh");
    options.ChartShowWb = !parser.isSet("no-wb");
    options.ChartShowText = !parser.isSet("no-text");
    options.ChartProcessLines = !parser.isSet("no-process-lines");
    // Only --long-lines is read. --ticks names the default and needs no action here, because
    // RunChartCommand has already refused the two together.
    options.ChartTicks = !parser.isSet("long-lines");
    options.ChartShowEnthalpy = parser.isSet("enthalpy");
    options.ChartShowVolume = parser.isSet("volume");
    // A range not given leaves the axis range as its type makes it; a given one sets the first
    // member to true along with both ends.
    const auto fixed = [](std::optional<std::pair<double, double>> range) {
        return range ? platform::ChartAxisRange{true, range->first, range->second}
                     : platform::ChartAxisRange{};
    };
    // All five ranges are read before error is tested. With several wrong ones the message is
    // about the first in this order, as RangeValue does not replace a reason already set.
    options.DryBulbRange = fixed(RangeValue(parser, DbRangeOption, units, error));
    options.GrainsRange = fixed(RangeValue(parser, WRangeOption, units, error));
    const auto zoneDb = RangeValue(parser, ZoneDbOption, units, error);
    const auto zoneRh = RangeValue(parser, ZoneRhOption, units, error);
    const auto zoneW = RangeValue(parser, ZoneWOption, units, error);
    if (!error.empty()) return false;
    // Tested after the errors above: a wrong --zone-db also leaves zoneDb empty, and the user
    // would otherwise be told to give an option that was given.
    if ((zoneRh || zoneW) && !zoneDb) {
        error = "--zone-rh and --zone-w limit the zone of --zone-db: give it too";
        return false;
    }
    if (zoneDb) {
        // The zone's humidity limits keep their ChartOptions values unless --zone-rh or --zone-w
        // replaces them.
        options.Zone.Show = true;
        options.Zone.DbFrom = zoneDb->first;
        options.Zone.DbTo = zoneDb->second;
        if (zoneRh) {
            options.Zone.RhFrom = zoneRh->first;
            options.Zone.RhTo = zoneRh->second;
        }
        if (zoneW) {
            options.Zone.GrainsFrom = zoneW->first;
            options.Zone.GrainsTo = zoneW->second;
        }
    }
    return true;
}

// Look at outcome before bytes: an SVG or PDF writes to the buffer even when the painter refuses
// the chart, so bytes that are not empty do not prove a whole picture.
struct Drawing {
    graph::ChartOutcome outcome;
    QByteArray bytes;
};

// Renders into memory only. Each format sets up its own paint device over the buffer and hands it
// to drawOn, so the formats differ in the device and not in the chart. No file is touched, which
// lets the caller drop a refused chart without a trace.
Drawing Draw(graph::ChartCells& grid, const graph::ChartPressure& pressure,
             const graph::ChartOptions& options, engine::UnitSystem units, QSize size,
             Format format) {
    graph::ChartPainter chart;
    const graph::ChartTarget target =
        graph::ChartTarget::Window(options.ChartLargeMode ? 0 : SmallScrollBarTwips);
    Drawing drawing;
    QBuffer buffer(&drawing.bytes);
    buffer.open(QIODevice::WriteOnly);
    // The painter lives only inside this function. Its end closes the painting, and that is when
    // the SVG and PDF devices complete their documents in the buffer, so bytes must not be used
    // earlier.
    const auto drawOn = [&](QPaintDevice& device) {
        QPainter painter(&device);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        drawing.outcome = chart.Draw(painter, grid, pressure, options, target, units);
    };
    switch (format) {
        case Format::Png: {
            QImage image(size, QImage::Format_RGB32);
            // 96 / 0.0254 is 3779.5, rounded to 3780. It is set before the painter opens, since a
            // painter takes the device's resolution to size text given in points.
            const int dotsPerMeter = qRound(PixelsPerInch / 0.0254);
            image.setDotsPerMeterX(dotsPerMeter);
            image.setDotsPerMeterY(dotsPerMeter);
            // A new QImage holds undefined pixels, so without the fill whatever the chart leaves
            // uncovered would show garbage.
            image.fill(Qt::white);
            drawOn(image);
            // A refused chart leaves bytes empty for this format. The result of save is not looked
            // at here; RunChartCommand notices a failed encoding by the empty bytes.
            if (drawing.outcome.result == graph::ChartResult::Drawn) image.save(&buffer, "PNG");
            break;
        }
        case Format::Svg: {
            QSvgGenerator svg;
            svg.setOutputDevice(&buffer);
            svg.setSize(size);
            // The view box equals the size, so one unit of the drawing is one pixel.
            svg.setViewBox(QRect(QPoint(0, 0), size));
            svg.setResolution(static_cast<int>(PixelsPerInch));
            svg.setTitle(QStringLiteral("Psychrometric chart"));
            drawOn(svg);
            break;
        }
        case Format::Pdf: {
            // A page of the picture's size; at 1440 dots an inch one device unit is a twip.
            QPdfWriter pdf(&buffer);
            // A pixel is 72 / 96 = 0.75 point, so 425x186 becomes 318.75 by 139.5 points. At 20
            // device units a point that is 6375 by 2790 units, or 15 a pixel.
            pdf.setPageSize(QPageSize(QSizeF(size) * (72 / PixelsPerInch), QPageSize::Point));
            // With margins the painter's area would be smaller than the page and the chart would
            // not fill it.
            pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
            pdf.setResolution(1440);
            pdf.setTitle(QStringLiteral("Psychrometric chart"));
            pdf.setCreator(QStringLiteral("kaldrix-cli"));
            drawOn(pdf);
            break;
        }
    }
    return drawing;
}

}  // namespace

// Works in a fixed order: the options are checked, then the rows are read, the chart is drawn in
// memory, and the file is written last. A refusal at an earlier step therefore leaves an existing
// picture as it was. Refusals end in ExitBadArguments, failed reading or writing in ExitIoError.
int RunChartCommand(const QStringList& arguments, CliOutput& output) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromStdString(
        "Draws the psychrometric chart of grid rows, as the grid window draws it, into a picture\n"
        "file: PNG, SVG or PDF by the output's extension. No display is needed.\n"
        "Input lines: the rows of 'kaldrix-cli grid' (DB, WB, RH, Dew, CFM), read and solved the\n"
        "same way, at the pressure given (the chart's curves are solved at it, and the text\n"
        "block names it). The first six states are numbered in their order, with process lines\n"
        "joining each to the next and their values in the text block; further rows (up to\n"
        "100000) are small marks in the states' colours. The ranges cover every state unless\n"
        "fixed. The chart's options start as the program's: the colour scheme of the black\n"
        "background, RH and wet-bulb lines, the text block, process lines, states marked with\n"
        "ticks.\n"
        "No row, more than 100000, or a state outside the chart's tables: a message on stderr,\n"
        "exit status 2, and no file. A row that fails its checks or validation: its line number\n"
        "and message on stderr, exit status 2. Exit status 4 when reading the input or writing\n"
        "the picture fails (the file is written whole or not at all)."));
    parser.addHelpOption();
    parser.addOption(
        QCommandLineOption({"o", "output"},
                           "The picture file to write; its extension, .png, .svg or .pdf, gives "
                           "the format. A symbolic link is followed: the file it points to is "
                           "replaced (as editors save), or made when it is missing. A folder, a "
                           "device or a pipe, or a link to one, is refused and left as it is.",
                           "file"));
    parser.addOption(QCommandLineOption(
        "large", "The large display (the chart filling its window) instead of the small one."));
    parser.addOption(QCommandLineOption(
        "size",
        QString::fromStdString(
            "The picture's size in pixels at 96 dots an inch, WIDTHxHEIGHT, each " +
            std::to_string(MinSide) + " to " + std::to_string(MaxSide) +
            " (default: 425x186, the small display's chart area; with --large 1280x800)."),
        "size"));
    parser.addOption(QCommandLineOption(
        "scheme",
        QString::fromStdString("The colour scheme of the preferences, by its background: " +
                               SchemeNames() + " (default black)."),
        "name"));
    parser.addOption(QCommandLineOption("no-rh", "Leave out the relative-humidity lines."));
    parser.addOption(QCommandLineOption("no-wb", "Leave out the wet-bulb lines."));
    parser.addOption(
        QCommandLineOption("no-text", "Leave out the text block of the states' values."));
    parser.addOption(QCommandLineOption("no-process-lines",
                                        "Leave out the process lines between consecutive states."));
    parser.addOption(QCommandLineOption("ticks", "Mark the states with ticks (the default)."));
    parser.addOption(QCommandLineOption(
        "long-lines", "Mark the states with long lines to the chart's bottom and right edges."));
    parser.addOption(QCommandLineOption(
        "enthalpy",
        "Draw lines of constant enthalpy every 5 BTU/lb (10 kJ/kg), labelled at their ends."));
    parser.addOption(QCommandLineOption(
        "volume",
        "Draw lines of constant specific volume every 0.5 ft3/lb (0.02 m3/kg), labelled."));
    parser.addOption(QCommandLineOption(
        DbRangeOption.name,
        "The dry-bulb axis from FROM to TO (F: -160 to 200; C: -106.6 to 93.3), instead of the "
        "states' range.",
        "from:to"));
    parser.addOption(QCommandLineOption(
        WRangeOption.name,
        "The moisture axis from FROM to TO, grains per lb (or g per kg) of dry air, instead of "
        "the states' range.",
        "from:to"));
    parser.addOption(QCommandLineOption(
        ZoneDbOption.name,
        "Shade the zone between these dry bulbs (with --zone-rh and --zone-w its humidity "
        "limits; without them, up to saturation).",
        "from:to"));
    parser.addOption(QCommandLineOption(ZoneRhOption.name,
                                        "The zone's relative humidities, per cent.", "from:to"));
    parser.addOption(QCommandLineOption(
        ZoneWOption.name, "The zone's moisture, grains per lb (or g per kg) of dry air.",
        "from:to"));
    AddGridInputOptions(parser);
    // parse reports an error and returns, where QCommandLineParser's process would end the whole
    // program. That is why errors and --help are handled by hand here.
    if (!parser.parse(arguments)) return Fail(output, Shown(parser.errorText(), 100));
    // The parser's value gives the last of several, so without this test an earlier one would be
    // dropped silently.
    if (const auto repeated = RepeatedOption(parser)) {
        return Fail(output, "--" + Shown(*repeated) + " given twice");
    }
    // Comes before the demand for -o, so that --help works on its own.
    if (HelpWanted(parser)) {
        WriteOut(output,
                 CommandHelp(parser, QStringLiteral("kaldrix-cli chart [options] [file] -o OUT"))
                     .toStdString());
        return ExitOk;
    }
    if (parser.positionalArguments().size() > 1) {
        return Fail(output, "give one input file at most");
    }
    if (!parser.isSet("output")) return Fail(output, "give the picture file with -o");
    const QString path = parser.value("output");
    // Settled before the rows are read, so a wrong extension is refused without waiting for the
    // input.
    const std::optional<Format> format = FormatOf(path);
    if (!format) {
        return Fail(output, "-o: '" + Shown(path) + "' does not end in .png, .svg or .pdf");
    }
    // Must stay ahead of ReadOptions, which looks the name up again and dereferences the result
    // without a test.
    if (parser.isSet("scheme") && !graph::SchemeNamed(parser.value("scheme").toStdString())) {
        return Fail(output, "--scheme: '" + Shown(parser.value("scheme")) +
                                "' is not a colour scheme (" + SchemeNames() + ")");
    }
    if (parser.isSet("ticks") && parser.isSet("long-lines")) {
        return Fail(output, "give --ticks or --long-lines, not both");
    }
    QSize size = parser.isSet("large") ? LargeSize : SmallSize;
    if (parser.isSet("size")) {
        const std::optional<QSize> given = ReadSize(parser.value("size"));
        if (!given) {
            return Fail(output, "--size: '" + Shown(parser.value("size")) +
                                    "' is not WIDTHxHEIGHT with each side " +
                                    std::to_string(MinSide) + " to " + std::to_string(MaxSide));
        }
        size = *given;
    }
    GridRowOptions rowOptions;
    std::string error;
    // Has to come before ReadOptions, which needs the units read here to convert the ranges.
    if (!ReadGridRowOptions(parser, rowOptions, error)) return Fail(output, error);
    // --units (one of the engine options): the rows' cells, and the chart's axes, scales, text
    // block and pressure and the values of the ranges and the zone.
    const engine::UnitSystem units = rowOptions.units;
    graph::ChartOptions options;
    if (!ReadOptions(parser, units, options, error)) return Fail(output, error);

    // The rows, up to one beyond what a grid holds (enough to refuse).
    GridRows rows(parser.positionalArguments().value(0, "-"), rowOptions, output, "chart");
    graph::ChartCells grid;
    int read = 0;
    while (std::optional<GridLine> line = rows.Next()) {
        // A line without columns is a row that was refused. The first one ends the command, so no
        // chart is drawn from the rows that remain.
        if (!line->columns) {
            return Fail(output, "line " + std::to_string(line->line) + ": " + line->message);
        }
        // Counted before the row is stored: a row count equal to the limit passes, and the next
        // row is refused without being added.
        if (++read > ChartRowLimit) {
            return Fail(output, "more than " + std::to_string(ChartRowLimit) +
                                    " rows: a chart shows as many as a grid holds");
        }
        // The columns the chart reads, in I-P units whatever the rows' units.
        graph::ChartCells::Row row;
        const auto columns = rows.InchPoundColumns(*line);
        // The index means the same column in both rows. A column the painter comes to need must be
        // added here, since the others stay as a new Row has them.
        for (int column : {1, 2, 3, 4, 6, 8, 11}) {
            row[column] = QString::fromStdString(columns[column]);
        }
        grid.AppendRow(std::move(row));
    }
    // The loop above ends alike at the end of the input and at a failed read. Without this test a
    // chart of only the rows read so far could be written as if complete.
    if (!rows.ReadError().empty()) {
        WriteErr(output, "kaldrix-cli chart: " + rows.ReadError() + "\n");
        return ExitIoError;
    }

    // The pressure named by its altitude item, or else by the elevation given (--altitude 1524m:
    // " Pressure 84307.28 Pa (1524m)").
    graph::ChartPressure pressure(rowOptions.pressure);
    // Only fills a name still empty. Runs of blanks in the typed text become one, so " 1524   m "
    // is shown as "1524 m".
    if (pressure.name.isEmpty() && parser.isSet("altitude"))
        pressure.name = parser.value("altitude").simplified();
    // No row is the chart's own refusal.
    const Drawing drawing = Draw(grid, pressure, options, units, size, *format);
    switch (drawing.outcome.result) {
        case graph::ChartResult::Drawn:
            break;
        case graph::ChartResult::NoData:
            // The command line's own words, not the window's.
            return Fail(output, "no row of data to draw; no file written");
        case graph::ChartResult::Stopped:
        case graph::ChartResult::Failed:
        case graph::ChartResult::Busy:
            return Fail(output,
                        "the chart can not be drawn whole: a state lies outside the chart's "
                        "tables; no file written");
    }
    // The outcome Drawn speaks for the painting alone; the encoding into bytes can still have
    // failed.
    if (drawing.bytes.isEmpty()) {
        WriteErr(output, "kaldrix-cli chart: the picture could not be made; no file written\n");
        return ExitIoError;
    }
    // An empty string means success. The code below recognises a refusal by its opening words, so
    // if that wording changes in WriteFileAtomically, the message would name the file twice.
    const QString writeError = platform::WriteFileAtomically(path, drawing.bytes);
    if (!writeError.isEmpty()) {
        // The refusal of a folder or a device names the file itself; the system's reasons not.
        const std::string reason =
            writeError.startsWith(QLatin1String("Can't save to "))
                ? writeError.toStdString()
                : "can not write '" + Shown(path, 200) + "': " + writeError.toStdString();
        WriteErr(output, "kaldrix-cli chart: " + reason + "\n");
        return ExitIoError;
    }
    return ExitOk;
}

}  // namespace kaldrix::cli
