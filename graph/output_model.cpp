// SPDX-License-Identifier: GPL-3.0-or-later
#include "graph/output_model.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "engine/number_text.h"
#include "engine/state_table.h"
#include "graph/chart_options.h"
#include "graph/grid_model.h"
#include "graph/palette16.h"
#include "graph/print_cursor.h"
#include "platform/file_dialog.h"
#include "platform/number_text.h"
#include "platform/save_file.h"

namespace kaldrix::graph {

namespace {

using Entry = platform::DeltaTexts::Entry;

// Carries out the output panel's commands: it prints the chart with its tables, copies or saves
// the grid, and saves, prints or copies the pictures. The panel's choices live in fields_, which
// Change replaces as a whole, and the commands read them when they run. Print makes one job per
// copy through PrintCopy, and PaintCopy lays the chart, the table of states and the delta table on
// the page with one shared PrintCursor. The preview goes through the same PaintCopy, but with a
// read-only view of the grid and its own copy of the colours. Picture files are first built as
// bytes in memory, and SaveBytes then asks about replacing a file and writes it.
const QString Tab = QStringLiteral("\t");
const QString Crlf = QStringLiteral("\r\n");

// The picture files' surface when the window gives none (the model alone, in tests).
constexpr QSize DefaultPictureSize(960, 640);

// The chart's share of the printable height.
constexpr double FullPageShare = 0.9;
constexpr double HalfPageShare = 0.5;
constexpr double ThirdPageShare = 0.3;  // a half-page chart above both tables

// The table of states prints the solved values of states 1 to 11; the delta table the deltas'
// columns 1 to 6. The page's font is fitted to that many states (with room for a value after the
// last).
constexpr int PrintedStates = engine::StateCount - 1;
// Columns added to the line length passed to FitFont, so the value that starts at the last tab
// still has room on the line.
constexpr int StateValueRoom = 12;
constexpr int DeltaValueRoom = 16;

using platform::FieldNumber;
using platform::NumberText;

QString Blanks(int n) {
    return QString(n, QLatin1Char(' '));
}

// A number as the printer prints a number: a blank in place of a plus sign, and one after it.
QString PrintedNumber(double x) {
    // With "3" as the number's text, 3 gives " 3 " and -3 gives "-3 ", so digits line up under
    // each other. Zero takes the leading blank too.
    return (x < 0 ? QString() : QStringLiteral(" ")) + NumberText(x) + QStringLiteral(" ");
}

// The unit the units module gives a quantity, for a label.
QString UnitText(engine::Quantity quantity, engine::UnitSystem units) {
    // A string_view need not end in a null character, so its length is passed along.
    const std::string_view symbol = engine::UnitOf(quantity, units).Symbol;
    return QString::fromLatin1(symbol.data(), static_cast<qsizetype>(symbol.size()));
}

// One line of the table of states: its label (its unit after it where the units module names
// it), the grid column its value is read from, and the blanks before and after the value
// (printedAsNumber: a number's own blanks instead).
struct StateLine {
    const char* label;
    const char* siLabel;  // the label in SI
    // Also decides how the value is treated: up to InputColumns the cell is printed as it stands
    // for any row, beyond it the limit of PrintedStates applies.
    int gridColumn;
    int prefix;
    int suffix;
    // When true, prefix and suffix are ignored.
    bool printedAsNumber;
    // Set for the lines whose label has no unit in its own text; Label then appends the symbol for
    // the units in use.
    std::optional<engine::Quantity> unit = std::nullopt;

    QString Label(engine::UnitSystem units) const {
        QString text = QString::fromLatin1(units == engine::UnitSystem::Si ? siLabel : label);
        if (unit) text += QLatin1Char(' ') + UnitText(*unit, units);
        return text;
    }
};

// The grid's columns 5 to 22 hold each row's solved state as the grid shows it.
constexpr StateLine StateLines[] = {
    {"Dry Bulb F     ", "Dry Bulb C     ", 1, 2, 3, false},
    {"Wet Bulb F     ", "Wet Bulb C     ", 2, 2, 3, false},
    {"Relative Humidity %", "Relative Humidity %", 3, 2, 3, false},
    {"DewPoint F     ", "DewPoint C     ", 4, 2, 3, false},
    {"CFM          ", "m3/h         ", CfmColumn, 2, 3, false},                     // Cfm
    {"Spec.Vol. Ft^3/lb (dry)", "Spec.Vol. m^3/kg (dry)", 6, 2, 1, false},          // SpecVolume
    {"Density - Lb / Ft^3", "Density - kg / m^3", 7, 0, 0, true},                   // Density
    {"Enthalpy - BTU / lb (dry)", "Enthalpy - kJ / kg (dry)", 8, 2, 2, false},      // Enthalpy
    {"Entropy - BTU/lb/F (dry)", "Entropy - kJ/kg/K (dry)", 9, 0, 0, true},         // Entropy
    {"Humidity Ratio Lb/Lb(dry)", "Humidity Ratio kg/kg(dry)", 10, 1, 0, false},    // HumRatio
    {"Grains / Lb      ", "g / kg           ", 11, 2, 1, false},                    // Grains
    {"Spec. Hum. - Lb/Lb (moist)", "Spec. Hum. - kg/kg (moist)", 12, 1, 2, false},  // SpecHumidity
    {"Degree of Saturation", "Degree of Saturation", 13, 2, 2, false,
     engine::Quantity::Percent},  // DegSaturation
    {"Mole Fraction dry air", "Mole Fraction dry air", 14, 2, 2, false,
     engine::Quantity::Percent},  // MoleFracAir
    {"Isochoric Sp. Heat", "Isochoric Sp. Heat", 15, 1, 2, false,
     engine::Quantity::SpecificHeat},  // Cv
    {"Isobaric Sp. Heat", "Isobaric Sp. Heat", 16, 1, 2, false,
     engine::Quantity::SpecificHeat},                                         // Cp
    {"Specific Heat Ratio", "Specific Heat Ratio", 17, 2, 0, false},          // Cp / Cv
    {"Lb / minute (dry air)", "kg / minute (dry air)", 18, 2, 2, false},      // DryLbPerMin
    {"Lb / Minute (moist air)", "kg / Minute (moist air)", 19, 2, 2, false},  // MoistLbPerMin
    {"Lb / Hour (dry air)", "kg / Hour (dry air)", 20, 2, 0, false},          // DryLbPerHour
    {"Lb / Hour (moist air)", "kg / Hour (moist air)", 21, 2, 0, false},      // MoistLbPerHour
    {"Velocity of Sound - FPS", "Velocity of Sound - m/s", 22, 2, 3, false},  // SoundSpeed
};

// The first lines print the grid's own inputs; from the CFM line on, the solved state's values.
constexpr int InputColumns = 4;

// One line of the delta table: label, the tab of its first value, the entry, the suffix.
struct DeltaLine {
    const char* label;
    const char* siLabel;  // the label in SI, as the deltas window prints it
    // Value 1 starts here and value k + 1 at k * 15 + firstTab: 27, 42, 57 for most lines, 20, 35,
    // 50 for "Process".
    int firstTab;
    // An index of platform::DeltaTexts::Entry, used to read the text from the delta table.
    int entry;
    int suffix;
};

// The order here is the order on the page.
constexpr DeltaLine DeltaLines[] = {
    {"Process", "Process", 20, Entry::Process, 0},
    {"Tons (total)", "kW (total)", 27, Entry::TotalTons, 0},
    {"Tons (Sensible)", "kW (Sensible)", 27, Entry::SensibleTons, 3},
    {"Tons (Latent)", "kW (Latent)", 27, Entry::LatentTons, 2},
    {"Sens/Tot Ratio", "Sens/Tot Ratio", 27, Entry::Ratio, 3},
    {"Grains / lb", "g / kg", 27, Entry::Grains, 3},
    {"Lbs H2O / Hour", "kg H2O / Hour", 27, Entry::WaterLbPerHour, 0},
    {"Gal H2O / Hour", "L H2O / Hour", 27, Entry::WaterGalPerHour, 3},
    {"Sensible BTU/Hr", "Sensible W", 27, Entry::SensibleBtuh, 1},
    {"CFM / Ton     ", "m3/h / kW     ", 27, Entry::CfmPerTon, 2},
};

// A heading of the grid on one line (its lines joined by blanks), with a tab where the I-P
// copy's heading of the column has one.
QString OneLineHeading(int column, engine::UnitSystem units, bool tab) {
    // A multi-line heading would break the copied table's line in two, so its line breaks become
    // blanks.
    QString heading =
        ColumnHeading(column, units).replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    if (tab) heading += QLatin1Char('\t');
    return heading;
}

// The copy's heading of a column: one line, some with a tab of their own. Columns 24 to 27,
// and every column in SI, take the grid's heading on one line.
QString CopyHeading(int column, engine::UnitSystem units) {
    // Indexed by grid column; entry 0 stands for the row label column, which has no heading here.
    // The trailing tabs matter in SI as well, where they decide whether the translated heading
    // gets one.
    static const char* const headings[engine::GridColumnCount] = {
        "",
        " D.B.\t",
        " W.B.\t",
        " Rel.Hum.\t",
        " DewPoint\t",
        " CFM\t",
        "Spec Vol Ft^3/lb",
        "Density Lb/Ft^3",
        "Enthalpy BTU/Lb",
        "EntropyBTU/Lb    /F",
        "Hum Ratio Lb/Lb",
        "Grains /Lb\t",
        "Spec Hum Lb/Lb",
        "Degree of Sat",
        "Mole Fraction dry air",
        "Isochoric Sp. Heat",
        "Isobaric Sp. Heat",
        "Spec. Heat Ratio",
        "Lb/min dry air",
        "Lb/min moist air",
        "Lb/hr dry air",
        "Lb/hr moist air",
        "Vel. of Sound F.P.S.",
        "Total",
    };
    // Must come before the lookup, as the array ends at GridColumnCount - 1.
    if (column >= engine::GridColumnCount) return OneLineHeading(column, units, false);
    QString heading = QString::fromLatin1(headings[column]);
    // The I-P text is used here just for its trailing tab; the words come from the grid's own SI
    // heading.
    if (units == engine::UnitSystem::Si) {
        return OneLineHeading(column, units, heading.endsWith(QLatin1Char('\t')));
    }
    // The columns whose unit the units module names carry it after their name.
    for (const auto& u : engine::GridHeadingUnits) {
        if (u.column == column) heading += QLatin1Char(' ') + UnitText(u.quantity, units);
    }
    return heading;
}

// The portrait copy's headings across the top: no tabs in them.
QString PortraitHeading(int column, engine::UnitSystem units) {
    if (units == engine::UnitSystem::Si) return OneLineHeading(column, units, false);
    // GridCopyText puts a tab after each field, so a tab inside a heading would push the later
    // headings one field away from their values. Columns 1 to 5 and 11 have such a tab in
    // CopyHeading and are spelled out here without it.
    switch (column) {
        case 1:
            return QStringLiteral(" D.B.");
        case 2:
            return QStringLiteral(" W.B.");
        case 3:
            return QStringLiteral(" Rel.Hum.");
        case 4:
            return QStringLiteral(" DewPoint");
        case 5:
            return QStringLiteral(" CFM");
        case 11:
            return QStringLiteral("Grains /Lb");
        case 12:
            return QStringLiteral("Spec Hum Lb/Lb");
        default:
            return CopyHeading(column, units);
    }
}

// The grid as the printed chart reads it: the window's grid, whose displays the printer's
// drawing leaves as they are.
class PrintedGrid final : public ChartSource {
  public:
    // Holds a reference, so the grid must outlive this object; PrintCopy and SaveChart create it
    // on the stack for one drawing.
    explicit PrintedGrid(GridModel& grid) : grid_(grid) {}
    int Rows() const override { return grid_.Rows(); }
    QString Cell(int row, int column) const override { return grid_.Cell(row, column); }
    engine::UnitSystem CellUnits() const override { return grid_.CellUnits(); }
    // This cuts the real grid, unlike the preview's version, and so a drawing through this class
    // can change what the window holds.
    void CutRows(int rows) override { grid_.CutRows(rows); }
    void Calculate() override { grid_.CalculateGrid(); }

  private:
    GridModel& grid_;
};

// The grid as the preview shows it: read only, cut at `rows` without cutting the grid, and not
// calculated (a row not yet calculated is drawn as it stands).
class PreviewedGrid final : public ChartSource {
  public:
    // `rows` counts the heading row 0 as well: three data rows need 4.
    PreviewedGrid(const GridModel& grid, int rows) : grid_(grid), rows_(rows) {}
    int Rows() const override { return rows_; }
    QString Cell(int row, int column) const override { return grid_.Cell(row, column); }
    engine::UnitSystem CellUnits() const override { return grid_.CellUnits(); }
    // Cutting can shorten the view but not lengthen it, and the grid behind it keeps its rows.
    void CutRows(int rows) override { rows_ = std::min(rows_, rows); }
    void Calculate() override {}

  private:
    const GridModel& grid_;
    int rows_;
};

}  // namespace

// ---- Free functions ----

QString PrintRule() {
    // 87 characters in all: 10 blanks, then 77 underscores.
    return Blanks(10) + QString(77, QLatin1Char('_'));
}

// Gives the count of copies, 0 for nothing to print, or -1 for more than CopiesLimit. Fractions
// are cut: 2.7 gives 2 and 0.5 gives 0.
int CopiesToPrint(const QString& text) {
    const double n = std::floor(FieldNumber(text));
    // Written as a negation so that NaN, which fails any comparison, ends here too and does not
    // reach the cast.
    if (!(n >= 1)) return 0;
    if (n > CopiesLimit) return -1;
    return static_cast<int>(n);
}

// Returns the full path in `folder`, or an empty string with the reason in *refusal. It checks the
// text alone and does not look at the disk.
QString ResolveUserFileName(const QString& typed, const QString& folder, QString* refusal) {
    const QString name = typed.trimmed();
    QString reason;
    if (name.isEmpty()) {
        reason = QStringLiteral(" Type a file name first: nothing was saved.");
    } else {
        // Blanks and line breaks at the ends are gone after trimmed(), so this finds the ones
        // inside the name, such as a tab or a line feed.
        const bool control = std::any_of(name.begin(), name.end(), [](QChar c) {
            return c.unicode() < 0x20 || c.unicode() == 0x7f;
        });
        // With separators and the two dot names refused, the result names an entry directly in
        // `folder`. Dots within a longer name are accepted, as in "a..b.png".
        if (control || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
            name == QLatin1String(".") || name == QLatin1String("..")) {
            reason = QStringLiteral(
                         " A file name can not hold a folder ( / or \\ or .. ): type the name "
                         "alone.\r\n\r\nFiles are saved in your documents folder, %1")
                         .arg(QDir::toNativeSeparators(folder));
        }
    }
    if (!reason.isEmpty()) {
        // Callers that do not need the reason may pass null.
        if (refusal) *refusal = reason;
        return {};
    }
    return QDir(folder).filePath(name);
}

namespace {
// Ignores case, so "PLOT.PNG" is taken as a PNG name and is not given a second suffix.
bool EndsWith(const QString& name, const char* suffix) {
    return name.endsWith(QLatin1String(suffix), Qt::CaseInsensitive);
}
}  // namespace

// The suffix typed by the user picks the format. A name with another suffix or none is kept whole
// and the Bmp suffix is added after it, so "a.jpg" does not become a file whose suffix contradicts
// its contents.
PictureFile ChartPictureFile(const QString& typed) {
    const QString name = typed.trimmed();
    if (EndsWith(name, ".png")) return {name, GraphFileFormat::Png};
    if (EndsWith(name, ".svg")) return {name, GraphFileFormat::Svg};
    if (EndsWith(name, ".bmp")) return {name, GraphFileFormat::Bmp};
    return {name + GraphFileSuffix(GraphFileFormat::Bmp), GraphFileFormat::Bmp};
}

// Here the checkbox value leads and the suffix follows. With asBmp a typed .png still gives PNG,
// but "a.svg" gets the Bmp suffix added; without asBmp anything not ending in .svg gets the Svg
// suffix, "a.png" included.
PictureFile GraphPictureFile(const QString& typed, bool asBmp) {
    const QString name = typed.trimmed();
    if (asBmp) {
        if (EndsWith(name, ".png")) return {name, GraphFileFormat::Png};
        if (EndsWith(name, ".bmp")) return {name, GraphFileFormat::Bmp};
        return {name + GraphFileSuffix(GraphFileFormat::Bmp), GraphFileFormat::Bmp};
    }
    if (EndsWith(name, ".svg")) return {name, GraphFileFormat::Svg};
    return {name + GraphFileSuffix(GraphFileFormat::Svg), GraphFileFormat::Svg};
}

// ---- The panel ----

OutputModel::OutputModel(GridModel& grid, Program& program, QObject* parent)
    : QObject(parent), grid_(grid), program_(program) {}

// Toggles the panel; the grid's ClickInstructions runs first, on showing and on hiding alike.
void OutputModel::OutOptions() {
    grid_.ClickInstructions();
    shown_ = !shown_;
    emit shownChanged(shown_);
}

void OutputModel::Hide() {
    // A hidden panel stays silent, so listeners hear shownChanged just for real changes and
    // callers such as CopyGrid need not test first.
    if (!shown_) return;
    shown_ = false;
    emit shownChanged(false);
}

// The callback edits a copy, and fields_ is replaced once it returns. Several fields changed in
// one call therefore give a single fieldsChanged.
void OutputModel::Change(const std::function<void(OutputFields&)>& change) {
    OutputFields fields = fields_;
    change(fields);
    // An edit that leaves the values equal sends no signal, which also stops a control that writes
    // back what it was just told from looping.
    if (fields == fields_) return;
    fields_ = std::move(fields);
    emit fieldsChanged();
}

// A directory set in the program takes precedence over the platform's documents folder.
QString OutputModel::SaveFolder() const {
    return program_.DocumentsDirectory.isEmpty() ? platform::UserDocumentsDirectory()
                                                 : program_.DocumentsDirectory;
}

QSize OutputModel::PictureSize() const {
    const QSize size = views_ ? views_->LargeDisplaySize() : DefaultPictureSize;
    // QSize::isEmpty is true when either side is 0 or less, so a display of 0 x 600 also falls
    // back to the default; an image of that size could not be painted.
    return size.isEmpty() ? DefaultPictureSize : size;
}

// ---- A. Print ----

void OutputModel::Print() {
    // -1 ends the command with a message and leaves the settings alone. 0 skips the loop but still
    // runs the steps after it.
    const int copies = CopiesToPrint(fields_.copies);
    if (copies < 0) {
        program_.ShowMessage(platform::WindowMessage::TooManyCopies, CopiesLimit);
        return;
    }
    for (int copy = 1; copy <= copies; ++copy) {
        // False means that going on is pointless, as after a cancelled dialog or a failed job; the
        // remaining copies are dropped.
        if (!PrintCopy()) break;
    }
    program_.settings.Change([](platform::SettingValues& s) { s.Chart.ChartLargeMode = false; });
    // The chart on the window follows the scheme the print may have set.
    if (grid_.Shown(GridDisplay::Chart)) grid_.PsychChart();
}

// Cuts the grid at the first row whose four input columns are empty and returns the data rows
// left. With rows 1 to 3 filled and row 4 empty it calls CutRows(4). This changes the grid, so the
// preview uses RowsBeforeEmptyRow instead.
int OutputModel::CutGrid() {
    for (int r = 1; r < grid_.Rows(); ++r) {
        bool empty = true;
        for (int c = 1; c <= 4 && empty; ++c) empty = grid_.Cell(r, c).isEmpty();
        if (empty) {
            grid_.CutRows(r);
            // The row count changes with the cut, and rows after the first gap are not wanted, so
            // the search ends here.
            break;
        }
    }
    return grid_.DataRowCount();
}

// The same search as CutGrid without the cut: with row 4 the first empty one it returns 3. Both
// must use the same test for an empty row, or the preview would show other rows than the print.
int OutputModel::RowsBeforeEmptyRow() const {
    for (int r = 1; r < grid_.Rows(); ++r) {
        bool empty = true;
        for (int c = 1; c <= 4 && empty; ++c) empty = grid_.Cell(r, c).isEmpty();
        if (empty) return r - 1;
    }
    return grid_.DataRowCount();
}

// True when PrintCopy would get past its own checks: a printer, at least one copy within the
// limit, at least one data row, and, if the deltas are wanted, a first heading other than the
// 99999 that PrintCopy answers with NoDeltaSequence. Keep the two in step.
bool OutputModel::CanPreviewPrint() const {
    return program_.services.printer && CopiesToPrint(fields_.copies) >= 1 &&
           RowsBeforeEmptyRow() >= 1 &&
           !(fields_.printDeltas &&
             FieldNumber(grid_.DeltaTable().At(1, platform::DeltaTexts::Heading)) == 99999);
}

bool OutputModel::CanPreviewGraph() const {
    return views_ && program_.services.printer;
}

// Without a printer service the result is a default QPageLayout, which is not valid.
QPageLayout OutputModel::PrinterPageLayout() {
    return program_.services.printer ? program_.Printer().Printer().pageLayout() : QPageLayout();
}

void OutputModel::PaintPrintPreview(QPagedPaintDevice& device) {
    const int dataRows = RowsBeforeEmptyRow();
    if (dataRows < 1) return;
    // A copy, so the black and white scheme applied for the preview does not reach the stored
    // settings as it does in PrintCopy.
    ChartOptions scheme = program_.settings->Chart;
    if (fields_.blackAndWhite) ApplyColourScheme(BlackAndWhiteScheme, scheme);
    // One more than the data rows, because Rows() includes the heading row and loops run while r <
    // Rows().
    PreviewedGrid rows(grid_, dataRows + 1);
    // Messages are switched off: a preview may be painted repeatedly and should not open a box
    // each time.
    PaintCopy(device, dataRows, rows, scheme, false);
}

// Uses the same data and size choice as PrintGraph, so the preview matches the page.
void OutputModel::PaintGraphPreview(QPagedPaintDevice& device) {
    if (!views_) return;
    views_->PrintLineGraph(device, grid_.LineGraph().Data(),
                           fields_.printLarge ? GraphPrintSize::Large : GraphPrintSize::Small);
}

// Prints one copy as a job of its own. True lets Print go on to the next copy and does not by
// itself mean that a page came out: the two message cases below return true as well.
bool OutputModel::PrintCopy() {
    const int dataRows = CutGrid();
    if (dataRows < 1) {
        program_.ShowMessage(platform::WindowMessage::NoDataToPrint);
        grid_.MakeOneEmptyRow();
        Hide();
        return true;
    }
    if (fields_.printDeltas &&
        FieldNumber(grid_.DeltaTable().At(1, platform::DeltaTexts::Heading)) == 99999) {
        program_.ShowMessage(platform::WindowMessage::NoDeltaSequence);
        return true;
    }
    if (!program_.services.printer) return false;
    platform::PrinterService& printer = program_.Printer();
    // The print dialog first when the job goes to a file; cancelled, nothing more is printed.
    if (!printer.ReadyForJob()) return false;

    const platform::BusyScope busy(busy_);
    // The scheme is written to the settings and stays there after the job, which is why Print
    // draws the window's chart again at the end. It has to be stored before the Chart settings are
    // read for PaintCopy below.
    if (fields_.blackAndWhite) {
        program_.settings.Change(
            [](platform::SettingValues& s) { ApplyColourScheme(BlackAndWhiteScheme, s.Chart); });
    }
    PrintedGrid rows(grid_);
    // Once ReadyForJob has succeeded, FinishJob follows whether or not the painting worked;
    // PaintCopy's result tells it which.
    return FinishPrintJob(
        PaintCopy(printer.Printer(), dataRows, rows, program_.settings->Chart, true));
}

// Ends the job and reports a failure. A failure without a file name gets the general print
// message, one with a file name gets the text about that file.
bool OutputModel::FinishPrintJob(bool painted) {
    const auto failure = program_.Printer().FinishJob(painted);
    if (!failure) return true;
    if (failure->file.isEmpty()) {
        program_.Messages().Exclamation(Program::Text(platform::WindowMessage::PrintFailed));
    } else {
        program_.Messages().Error(platform::PrintFileFailureText(*failure));
    }
    return false;
}

// Paints one copy on any paged device, printer or preview. False means that the painter could not
// begin or end; a table that stops early does not count as a failure.
bool OutputModel::PaintCopy(QPagedPaintDevice& device, int dataRows, ChartSource& chartRows,
                            const ChartOptions& scheme, bool showMessages) {
    QPainter painter;
    if (!painter.begin(&device)) return false;
    const double dpi = device.logicalDpiY();
    const double width = device.width();
    const double height = device.height();
    // Painter and cursor work on the same page, so the tables start where the chart left the
    // cursor. The callback keeps a reference to the device and must not outlive this call.
    PrintCursor cursor(painter, width, height, dpi, [&device] { return device.newPage(); });

    // There are 1440 twips to an inch: 6600 dots at 600 dpi are 11 inches, or 15840 twips, and
    // half of that gives the chart 7920.
    const double heightTwips = height / dpi * 1440;
    double share = HalfPageShare;
    // fullPage wins over the other choices. The small share is used just when both tables must
    // follow the chart; with one table or none it stays at half a page.
    if (fields_.fullPage) {
        share = FullPageShare;
    } else if (fields_.printGrid && fields_.printDeltas) {
        share = ThirdPageShare;
    }
    // A part that fails ends there; the job goes on with the next part.
    if (fields_.printChart) {
        PrintChartPart(painter, cursor, share * heightTwips, chartRows, scheme, showMessages);
    }
    if (fields_.printGrid) {
        // Each table has its own try block, so a state table that stops early does not take the
        // delta table with it.
        try {
            PrintStateTable(cursor, dataRows);
        } catch (const SectionFailure&) {
        }
    }
    if (fields_.printDeltas) {
        try {
            PrintDeltaTable(cursor, dataRows);
        } catch (const SectionFailure&) {
        }
    }
    return painter.end();  // the job always ends
}

// `options` is taken by value, so the large mode set below applies to this drawing alone.
bool OutputModel::PrintChartPart(QPainter& painter, PrintCursor& cursor, double heightTwips,
                                 ChartSource& chartRows, ChartOptions options, bool showMessages) {
    if (!fields_.blackAndWhite) {
        // The whole page in the chart's background.
        const QPaintDevice* device = painter.device();
        // Painted before the chart, which it would otherwise cover. It spans the whole device and
        // not just the chart's share, as the tables below stand on it too.
        painter.fillRect(QRectF(0, 0, device->width(), device->height()),
                         PaletteColour(options.ChartBackColour).value_or(QColor(Qt::white)));
        // Texts on the coloured page take the chart's text colour; a new page is white again.
        cursor.SetColour(PaletteColour(options.ChartTextColour).value_or(QColor(Qt::black)));
    }
    options.ChartLargeMode = true;
    const ChartOutcome outcome =
        printChart_.Draw(painter, chartRows, grid_.StatesPressure(), options,
                         ChartTarget::Printer(heightTwips), grid_.CellUnits());
    if (showMessages) {
        for (const QString& message : outcome.messages) program_.Messages().Information(message);
    }
    // Converts the frame's bottom from twips to dots, with 40 twips of space: 7920 gives 7960 *
    // 600 / 1440, about 3317 dots at 600 dpi. It is done before the result is tested, so the
    // tables also stay clear of a chart that was drawn in part.
    if (outcome.frame) cursor.MoveTo((outcome.frame->bottom + 40) * cursor.DotsPerInch() / 1440);
    // An unfinished chart gets no page change; what follows continues on this page.
    if (outcome.result != ChartResult::Drawn) return false;
    // At 0.9 of the height there is no room left for a table, so the next part starts on a fresh
    // page.
    if (fields_.fullPage) cursor.NewPage();
    return true;
}

void OutputModel::PrintStateTable(PrintCursor& cursor, int dataRows) {
    const int states = std::min(dataRows, PrintedStates);
    // Three states ask for 35 + 30 + 12 = 77 columns and eleven for 157. The count is capped, so a
    // larger grid does not shrink the font further.
    cursor.FitFont(35 + 10 * states + StateValueRoom);
    // A column past 1 means that a line is still open; the rule must begin at the left.
    if (cursor.Column() > 1) cursor.EndLine();
    cursor.MoveDown(200);
    cursor.Print(PrintRule());
    cursor.EndLine();
    cursor.MoveDown(200);

    cursor.Tab(6);
    cursor.Print(QStringLiteral("State"));
    cursor.Tab(35);
    for (int k = 1; k <= dataRows; ++k) {
        cursor.Print(PrintedNumber(k));
        // State k + 1 starts at k * 10 + 35, so the numbers stand at 35, 45, 55. The value lines
        // below use the same tabs and must change together with this one.
        cursor.Tab(k * 10 + 35);
    }
    cursor.EndLine();
    cursor.EndLine();

    for (const StateLine& line : StateLines) {
        cursor.Tab(6);
        // The label follows the units the cells are in, so that it agrees with the cell texts read
        // below.
        cursor.Print(line.Label(grid_.CellUnits()));
        cursor.Tab(35);
        for (int k = 1; k <= dataRows; ++k) {
            const QString cell = grid_.Cell(k, line.gridColumn);
            QString value = cell;
            // Input columns are printed for all data rows. With 12 rows they show 12 values, then
            // the CFM line prints 11 and the throw leaves the method, so neither the later lines
            // nor the pressure are printed.
            if (line.gridColumn > InputColumns) {
                // The states' values stop after state 11, as the table of states always has.
                if (k > PrintedStates) throw SectionFailure{};
                if (line.gridColumn == CfmColumn) {
                    // The flow the row was solved with: the CFM cell's leading number.
                    const double cfm = FieldNumber(cell);
                    // Text that does not give a finite flow ends the table here, in the middle of
                    // its line.
                    if (!std::isfinite(cfm)) throw SectionFailure{};
                    value = NumberText(cfm);
                } else if (line.printedAsNumber && !cell.isEmpty()) {
                    // Does for a text what PrintedNumber does for a number: "0.075" becomes "
                    // 0.075 ". The cell's own digits are kept instead of being parsed and
                    // formatted again, and an empty cell stays empty.
                    value = (cell.startsWith(QLatin1Char('-')) ? QString() : QStringLiteral(" ")) +
                            cell + QStringLiteral(" ");
                }
            }
            // With 2 blanks before and 3 after, a text of 4 characters takes 9 of the 10 columns
            // between two tabs.
            if (!line.printedAsNumber) value = Blanks(line.prefix) + value + Blanks(line.suffix);
            cursor.Print(value);
            cursor.TabOnLine(k * 10 + 35);
        }
        cursor.EndLine();
    }
    // The pressure the states were solved at, under the table.
    const QString pressure = grid_.PressureCaption();
    if (!pressure.isEmpty()) {
        cursor.EndLine();
        cursor.Tab(6);
        cursor.Print(pressure);
        cursor.EndLine();
    }
}

void OutputModel::PrintDeltaTable(PrintCursor& cursor, int dataRows) {
    const platform::DeltaTexts& table = grid_.DeltaTable();
    // The table has columns 1 to 6: a larger grid's deltas end after their headings.
    const auto printed = [&table](int k) {
        if (k > platform::DeltaTexts::LastColumn) throw SectionFailure{};
        return table.Printed(k);
    };
    // Three rows ask for 22 + 45 + 16 = 83 columns, and six or more for 128.
    cursor.FitFont(22 + 15 * std::min(dataRows, platform::DeltaTexts::LastColumn) + DeltaValueRoom);
    if (cursor.Column() > 1) cursor.EndLine();
    cursor.Print(PrintRule());
    cursor.EndLine();
    cursor.MoveDown(150);

    cursor.Tab(22);
    for (int k = 1; k <= dataRows; ++k) {
        // The value lines skip the same columns by the same test, so headings and values stay in
        // step.
        if (!printed(k)) continue;
        cursor.Print(table.At(k, Entry::Heading));
        // Headings stand at 22, 37, 52, with the same step of 15 as the values.
        cursor.TabOnLine(k * 15 + 22);
    }
    cursor.EndLine();
    for (const DeltaLine& line : DeltaLines) {
        cursor.Tab(6);
        cursor.Print(QString::fromLatin1(grid_.CellUnits() == engine::UnitSystem::Si ? line.siLabel
                                                                                     : line.label));
        cursor.Tab(line.firstTab);
        for (int k = 1; k <= dataRows; ++k) {
            if (!printed(k)) continue;
            cursor.Print(table.At(k, line.entry) + Blanks(line.suffix));
            cursor.TabOnLine(k * 15 + line.firstTab);
        }
        // The cursor is left at the start of a new line after the last entry.
        cursor.EndLine();
    }
}

void OutputModel::PrinterSetup() {
    if (program_.services.printer) program_.Printer().ShowSetupDialog();
}

void OutputModel::Preferences() {
    emit preferencesRequested();
}

// ---- B. Copy the grid ----

QList<QStringList> OutputModel::PortraitTable() const {
    QList<QStringList> table;
    // The empty first field stands above the row labels and keeps the headings over their values.
    QStringList headings{QString()};
    for (int c = 1; c < GridColumns; ++c) headings << PortraitHeading(c, grid_.CellUnits());
    table << headings;
    for (int r = 1; r <= grid_.DataRowCount(); ++r) {
        QStringList row{QStringLiteral("Row ") + NumberText(r)};
        for (int c = 1; c < GridColumns; ++c) row << grid_.Cell(r, c);
        table << row;
    }
    return table;
}

// Builds the text for the clipboard, and also writes the row labels into the grid's column 0,
// which is why it is not const. Portrait gives one line per row; landscape turns the table, with
// one line per grid column and the states side by side.
QString OutputModel::GridCopyText(bool landscape) {
    const int rows = grid_.DataRowCount();
    QString text;
    if (!landscape) {
        // Every field followed by a tab, the heading line's first field empty.
        const QList<QStringList> table = PortraitTable();
        for (qsizetype r = 0; r < table.size(); ++r) {
            // Row 0 is the heading line, whose first cell in the grid is left as it is.
            if (r > 0) grid_.SetCell(static_cast<int>(r), 0, table[r].first());
            // join puts tabs between the fields, and the extra one follows the last field.
            text += table[r].join(Tab) + Tab + Crlf;
        }
        return text;
    }
    // Three tabs, as many as follow a heading that has a tab of its own: that tab and the two
    // added below.
    text += Blanks(3) + Tab + Tab + Tab;
    for (int r = 1; r <= rows; ++r) {
        const QString label = QStringLiteral("State ") + NumberText(r);
        grid_.SetCell(r, 0, label);
        text += label + Tab;
    }
    text += Crlf;
    for (int c = 1; c < GridColumns; ++c) {
        text += CopyHeading(c, grid_.CellUnits()) + Tab + Tab;
        for (int r = 1; r <= rows; ++r) text += grid_.Cell(r, c) + Tab;
        text += Crlf;
    }
    return text;
}

// One CSV record with its line end. A field is quoted when it holds a comma, a quote or a line
// break; others are written as they are.
QString CsvLine(const QStringList& fields) {
    QStringList quoted;
    // `field` is a copy, so the caller's list is not changed by the quoting.
    for (QString field : fields) {
        if (field.contains(QLatin1Char(',')) || field.contains(QLatin1Char('"')) ||
            field.contains(QLatin1Char('\r')) || field.contains(QLatin1Char('\n'))) {
            // Quotes are doubled before the outer pair is added, or that pair would be doubled as
            // well: 5" pipe becomes "5"" pipe".
            field.replace(QLatin1Char('"'), QLatin1String("\"\""));
            field = QLatin1Char('"') + field + QLatin1Char('"');
        }
        quoted << field;
    }
    return quoted.join(QLatin1Char(',')) + Crlf;
}

// Unlike GridCopyText this leaves the labels in the grid alone, so saving does not change the
// window.
QString OutputModel::GridCsvText() const {
    QString text;
    for (const QStringList& row : PortraitTable()) text += CsvLine(row);
    return text;
}

void OutputModel::SaveGrid() {
    if (!program_.services.fileDialogs) return;
    const QString path = program_.services.fileDialogs->SaveFileName(GridFileFilter, SaveFolder());
    // An empty path means that no file was chosen, which needs no message.
    if (path.isEmpty()) return;
    // The save dialog asked before it named an existing file.
    const QString error = platform::WriteFileAtomically(path, GridCsvText().toUtf8());
    // SaveBytes is not used here, because it would ask a second time about an existing file.
    if (!error.isEmpty()) {
        program_.Messages().Error(QStringLiteral(" %1 could not be saved.\r\n\r\n%2")
                                      .arg(QDir::toNativeSeparators(path), error));
        return;
    }
    ShowSaved(QStringLiteral("The grid"), path);
}

// Native separators make the path read as it does elsewhere on the user's system.
QString SavedStatus(const QString& what, const QString& path) {
    return what + QStringLiteral(" was saved as ") + QDir::toNativeSeparators(path);
}

void OutputModel::ShowSaved(const QString& what, const QString& path) {
    grid_.ShowStatus(SavedStatus(what, path));
}

void OutputModel::CopyGrid() {
    const platform::BusyScope busy(busy_);
    // The text is built while the grid is still as the user left it; selecting the first cell and
    // hiding the panel come afterwards.
    program_.PutOnClipboard(GridCopyText(fields_.landscape));
    grid_.SelectFirstCell();
    Hide();
}

// ---- C. The chart as a picture file ----

void OutputModel::SaveChart() {
    // The suffix is settled before the path is resolved, so the name checked is the name that will
    // be written.
    const PictureFile file = ChartPictureFile(fields_.chartFileName);
    const QString folder = SaveFolder();
    QString refusal;
    const QString path = ResolveUserFileName(file.name, folder, &refusal);
    if (path.isEmpty()) {
        program_.Messages().Information(refusal);
        return;
    }
    // Declared outside the block below, so that the busy state ends before a message box opens.
    ChartOutcome outcome;
    QByteArray bytes;
    {
        const platform::BusyScope busy(busy_);
        // The chart of the large display, which fills the window.
        ChartOptions options = program_.settings->Chart;
        // Set on a copy of the settings; the window's own mode stays as it is.
        options.ChartLargeMode = true;
        const QSize size = PictureSize();
        const qreal ratio = views_ ? views_->PixelRatio() : 1;
        // The drawing works on the real grid, so it can calculate it and cut its rows, as a print
        // does.
        PrintedGrid grid(grid_);
        ChartPainter chart;
        const ChartTarget target = ChartTarget::Window(0);
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (file.format == GraphFileFormat::Svg) {
            QSvgGenerator svg;
            svg.setOutputDevice(&buffer);
            svg.setSize(size);
            // With the view box equal to the size, one unit of the drawing is one logical pixel,
            // as in the bitmap branch.
            svg.setViewBox(QRect(QPoint(0, 0), size));
            svg.setResolution(96);
            svg.setTitle(QStringLiteral("Psychrometric chart"));
            // Declared after `svg`, so it is destroyed first and ends the drawing while the
            // generator and its buffer still exist. The bytes are complete once this scope closes.
            QPainter painter(&svg);
            painter.setRenderHint(QPainter::Antialiasing);
            outcome = chart.Draw(painter, grid, grid_.StatesPressure(), options, target,
                                 grid_.CellUnits());
        } else {
            // The image has device pixels, the painter logical ones: 960 x 640 at a ratio of 1.5
            // makes 1440 x 960 pixels, and the ratio set below scales the drawing to fill them.
            QImage image(size * ratio, QImage::Format_RGB32);
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::white);
            {
                // In a scope of its own so that the painter has ended before the image is encoded.
                QPainter painter(&image);
                painter.setRenderHint(QPainter::Antialiasing);
                outcome = chart.Draw(painter, grid, grid_.StatesPressure(), options, target,
                                     grid_.CellUnits());
            }
            // Encoding may have written part of the data before it failed. Clearing it lets
            // SaveBytes report that no picture was made instead of writing a broken file.
            if (!image.save(&buffer, file.format == GraphFileFormat::Png ? "PNG" : "BMP"))
                bytes.clear();
        }
    }
    for (const QString& message : outcome.messages) program_.Messages().Information(message);
    // A refused or stopped chart has nothing to save; a failed one keeps what was drawn.
    if (outcome.result != ChartResult::Drawn && outcome.result != ChartResult::Failed) return;
    if (SaveBytes(path, bytes)) ShowSaved(QStringLiteral("The chart"), path);
}

// Writes a finished picture and reports problems itself; true means that the file was written, so
// callers show the saved status just then.
bool OutputModel::SaveBytes(const QString& path, const QByteArray& bytes) {
    if (bytes.isEmpty()) {
        program_.Messages().Error(
            QStringLiteral(" The picture could not be made: nothing was saved."));
        return false;
    }
    const QFileInfo info(path);
    // The folder may not exist yet, since ResolveUserFileName only puts the path together.
    QDir().mkpath(info.absolutePath());
    // The name was typed in the panel and not picked in a dialog, so the question about replacing
    // a file is asked here. Any answer but Yes keeps the old file.
    if (info.exists() && program_.Messages().YesNoCancel(
                             QStringLiteral(" %1 already exists.\r\n\r\nDo you want to replace it?")
                                 .arg(QDir::toNativeSeparators(path))) != platform::Answer::Yes) {
        return false;
    }
    const QString error = platform::WriteFileAtomically(path, bytes);
    if (!error.isEmpty()) {
        program_.Messages().Error(QStringLiteral(" %1 could not be saved.\r\n\r\n%2")
                                      .arg(QDir::toNativeSeparators(path), error));
        return false;
    }
    return true;
}

// ---- D. The line graph's outputs ----

void OutputModel::PrintGraph() {
    if (!views_ || !program_.services.printer) return;
    platform::PrinterService& printer = program_.Printer();
    // When the printer is not ready nothing is printed, but the graph still leaves its large
    // display below.
    if (printer.ReadyForJob()) {
        bool printed = false;
        {
            const platform::BusyScope busy(busy_);
            printed = views_->PrintLineGraph(
                printer.Printer(), grid_.LineGraph().Data(),
                fields_.printLarge ? GraphPrintSize::Large : GraphPrintSize::Small);
        }
        // Called after the busy scope has closed, so that a failure message is not shown under it.
        // The result is not needed, as there is no next copy to stop.
        FinishPrintJob(printed);
    }
    grid_.LineGraph().SetLarge(false);
}

void OutputModel::GraphToClipboard() {
    if (!views_ || !program_.services.clipboard) return;
    const platform::BusyScope busy(busy_);
    program_.Clipboard().SetImage(
        views_->LineGraphPicture(grid_.LineGraph().Data(), PictureSize(), views_->PixelRatio()));
}

void OutputModel::SaveGraph() {
    if (!views_) return;
    const PictureFile file = GraphPictureFile(fields_.graphFileName, fields_.graphAsBmp);
    QString refusal;
    const QString path = ResolveUserFileName(file.name, SaveFolder(), &refusal);
    if (path.isEmpty()) {
        program_.Messages().Information(refusal);
        return;
    }
    // Comes before Data() is read below, so the file is made from the graph after its update. A
    // refused name has already returned and leaves the graph as it was.
    grid_.LineGraph().GraphUpdate();
    QByteArray bytes;
    {
        const platform::BusyScope busy(busy_);
        bytes = views_->LineGraphFile(grid_.LineGraph().Data(), file.format, PictureSize(),
                                      views_->PixelRatio());
    }
    if (SaveBytes(path, bytes)) ShowSaved(QStringLiteral("The line graph"), path);
}

}  // namespace kaldrix::graph
