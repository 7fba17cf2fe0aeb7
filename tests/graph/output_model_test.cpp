// SPDX-License-Identifier: GPL-3.0-or-later
// The output panel's model with no widget: the grid's copies byte for byte, the print jobs read
// back from their PDF file with pdftotext, the chart's picture files, and the rules for the
// names typed for them.

#include "graph/output_model.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <csignal>
#include <cstring>
#include <functional>
#include <map>
#include <vector>

#include "calculator/calculator_context.h"
#include "calculator/calculator_model.h"
#include "graph/chart_options.h"
#include "graph/grid_model.h"
#include "graph/palette16.h"
#include "graph/print_cursor.h"
#include "platform/testing/fake_services.h"
#include "tests/graph/recording_device.h"

namespace kaldrix::graph {
namespace {

using platform::DeltaTexts;

// pdftotext's text of a PDF file (extra arguments before the file).
QString PdfText(const QString& pdf, const QStringList& arguments = {QStringLiteral("-layout")}) {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty()) {
        ADD_FAILURE() << "pdftotext (poppler-utils) is not installed";
        return {};
    }
    QProcess process;
    process.start(tool, arguments + QStringList{pdf, QStringLiteral("-")});
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext failed on " << pdf.toStdString();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The words of a PDF's first page with the left edge of each, in points (pdftotext -bbox).
std::multimap<QString, double> WordsWithLeftEdges(const QString& pdf) {
    const QString html =
        PdfText(pdf, {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                      QStringLiteral("-l"), QStringLiteral("1")});
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
    std::multimap<QString, double> words;
    for (const QRegularExpressionMatch& m : word.globalMatch(html))
        words.emplace(m.captured(2), m.captured(1).toDouble());
    return words;
}

// Page `page` of a PDF as a picture at 20 dots per inch (pdftoppm).
QImage PdfPage(const QString& pdf, int page, const QString& folder) {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (tool.isEmpty()) {
        ADD_FAILURE() << "pdftoppm (poppler-utils) is not installed";
        return {};
    }
    const QString stem = folder + QStringLiteral("/page");
    QProcess process;
    process.start(tool, {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("20"),
                         QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                         QString::number(page), QStringLiteral("-singlefile"), pdf, stem});
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        ADD_FAILURE() << "pdftoppm failed";
        return {};
    }
    return QImage(stem + QStringLiteral(".png"));
}

// The window's views as the print of the line graph needs them: a page with a box on it.
class GraphOnAPage final : public OutputViews {
  public:
    QSize LargeDisplaySize() const override { return {640, 480}; }
    qreal PixelRatio() const override { return 1; }
    bool PrintLineGraph(QPagedPaintDevice& printer, const LineGraphData&, GraphPrintSize) override {
        QPainter painter;
        if (!painter.begin(&printer)) return false;
        painter.fillRect(QRect(100, 100, 2000, 1000), Qt::blue);
        painter.drawText(QPoint(200, 200), QStringLiteral("Line graph"));
        return painter.end();
    }
    QImage LineGraphPicture(const LineGraphData&, const QSize& size, qreal) override {
        return QImage(size, QImage::Format_RGB32);
    }
    QByteArray LineGraphFile(const LineGraphData&, GraphFileFormat, const QSize&, qreal) override {
        return {};
    }
};

class OutputModelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        program.DocumentsDirectory = folder.filePath(QStringLiteral("Documents"));
        fakes.printer.pdfPath = folder.filePath(QStringLiteral("printed.pdf"));
        calculators.deltas = &deltas;
    }
    OutputModel& Output() { return grid.Output(); }

    // A blank grid of n rows whose cells hold their texts: cell (r, c) reads "r.c" (column 1 to
    // 4 as typed, so the grid is not cut).
    void FillGrid(int n) {
        grid.SetBoxText(GridBox::RowCreate, QString::number(n));
        grid.CreateBlankGrid();
        for (int r = 1; r <= n; ++r)
            for (int c = 1; c < GridColumns; ++c)
                grid.SetCell(r, c, QStringLiteral("%1.%2").arg(r).arg(c));
    }
    // A delta sequence chosen in the deltas window of the grid's Process Deltas (at most six
    // rows): column k from state k to k + 1, then what `change` does to it.
    void ChooseSequence(const std::function<void(DeltaTexts&)>& change = {}) {
        DeltaTexts& table = deltas.table;
        table.Clear();
        for (int k = 1; k <= 6; ++k) {
            table.Set(k, DeltaTexts::Marker, QStringLiteral("888"));
            table.Set(k, DeltaTexts::Heading, QStringLiteral("From%1To%2").arg(k).arg(k + 1));
            table.Set(k, DeltaTexts::Process, QStringLiteral("Cool%1").arg(k));
            table.Set(k, DeltaTexts::TotalTons, QStringLiteral("%1.5").arg(k));
        }
        if (change) change(table);
        const int shown = deltas.shown;
        grid.ProcessDeltas();
        ASSERT_EQ(deltas.shown, shown + 1);
    }
    void PrintOnly(bool chart, bool table, bool deltas) {
        Output().Change([&](OutputFields& f) {
            f.printChart = chart;
            f.printGrid = table;
            f.printDeltas = deltas;
        });
    }
    QString Saved(const QString& name) const {
        return QDir(program.DocumentsDirectory).filePath(name);
    }

    QTemporaryDir folder;
    platform::testing::FakeServices fakes;
    Program program{fakes.services};
    // The deltas window hands back the table it showed.
    struct TableDeltas : calculator::DeltasWindowOpener {
        DeltaTexts ShowDeltas(const calculator::DeltaStates&) override {
            ++shown;
            return table;
        }
        DeltaTexts table;
        int shown = 0;
    } deltas;
    calculator::CalculatorContext calculators;
    GridModel grid{program, calculators};
};

// ---- The panel ----

TEST_F(OutputModelTest, ThePanelOpensHiddenWithItsInitialChoices) {
    const OutputFields& f = Output().Fields();
    EXPECT_FALSE(Output().Shown());
    EXPECT_TRUE(f.printChart && f.printGrid && f.printDeltas);
    EXPECT_TRUE(f.blackAndWhite);
    EXPECT_FALSE(f.fullPage);
    EXPECT_EQ(f.copies, "1");
    EXPECT_EQ(f.chartFileName, "Chart1");
    EXPECT_FALSE(f.landscape);
    EXPECT_FALSE(f.printLarge);
    EXPECT_FALSE(f.graphAsBmp);  // "As WMF"
    EXPECT_EQ(f.graphFileName, "mygraph");

    // "Output" hides the instructions and toggles the panel.
    ASSERT_TRUE(grid.Shown(GridDisplay::Instructions));
    Output().OutOptions();
    EXPECT_TRUE(Output().Shown());
    EXPECT_FALSE(grid.Shown(GridDisplay::Instructions));
    Output().OutOptions();
    EXPECT_FALSE(Output().Shown());
}

// ---- B. The grid's copies ----

// The copy's headings of columns 1 to 23, in their portrait and landscape forms.
const char* const PortraitHeadings[] = {" D.B.",
                                        " W.B.",
                                        " Rel.Hum.",
                                        " DewPoint",
                                        " CFM",
                                        "Spec Vol Ft^3/lb",
                                        "Density Lb/Ft^3",
                                        "Enthalpy BTU/Lb",
                                        "EntropyBTU/Lb    /F",
                                        "Hum Ratio Lb/Lb",
                                        "Grains /Lb",
                                        "Spec Hum Lb/Lb",
                                        "Degree of Sat %",
                                        "Mole Fraction dry air %",
                                        "Isochoric Sp. Heat BTU/(lb F)",
                                        "Isobaric Sp. Heat BTU/(lb F)",
                                        "Spec. Heat Ratio",
                                        "Lb/min dry air",
                                        "Lb/min moist air",
                                        "Lb/hr dry air",
                                        "Lb/hr moist air",
                                        "Vel. of Sound F.P.S.",
                                        "Total BTU/h",
                                        "Vapor Press. psia",
                                        "Sat. Press. at D.B. psia",
                                        "Sat. Hum Ratio at D.B. Lb/Lb",
                                        "Abs. Hum. Gr/Ft^3"};

TEST_F(OutputModelTest, APortraitCopyHasAHeadingLineAndALinePerRowByteForByte) {
    FillGrid(2);
    QString expected = QStringLiteral("\t");
    for (const char* h : PortraitHeadings) expected += QLatin1String(h) + QStringLiteral("\t");
    expected += QStringLiteral("\r\n");
    for (int r = 1; r <= 2; ++r) {
        expected += QStringLiteral("Row %1\t").arg(r);
        for (int c = 1; c <= 27; ++c) expected += QStringLiteral("%1.%2\t").arg(r).arg(c);
        expected += QStringLiteral("\r\n");
    }
    Output().OutOptions();
    Output().CopyGrid();
    EXPECT_EQ(fakes.clipboard.text, expected);
    const QStringList lines = fakes.clipboard.text.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 4);  // three lines, each ended
    EXPECT_TRUE(lines[3].isEmpty());
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(lines[i].endsWith(QLatin1Char('\t'))) << i;
    // The labels stay in column 0; the panel closes, (1, 1) is current.
    EXPECT_EQ(grid.Cell(1, 0), "Row 1");
    EXPECT_EQ(grid.Cell(2, 0), "Row 2");
    EXPECT_FALSE(Output().Shown());
    EXPECT_EQ(grid.CurrentRow(), 1);
    EXPECT_EQ(grid.CurrentColumn(), 1);

    // Every copy's heading line begins with exactly one tab.
    Output().CopyGrid();
    EXPECT_EQ(fakes.clipboard.text, expected);
}

TEST_F(OutputModelTest, ALandscapeCopyHasALinePerColumnByteForByte) {
    FillGrid(2);
    Output().Change([](OutputFields& f) { f.landscape = true; });
    Output().CopyGrid();
    QString expected = QStringLiteral("   \t\t\tState 1\tState 2\t\r\n");
    const std::vector<int> withTab{1, 2, 3, 4, 5, 11};
    for (int c = 1; c <= 27; ++c) {
        // The landscape headings keep the tab the portrait ones drop (D.B. to CFM, Grains),
        // and column 12 reads as in the portrait copy.
        QString heading = QLatin1String(PortraitHeadings[c - 1]);
        if (std::find(withTab.begin(), withTab.end(), c) != withTab.end())
            heading += QLatin1Char('\t');
        expected += heading + QStringLiteral("\t\t");
        for (int r = 1; r <= 2; ++r) expected += QStringLiteral("%1.%2\t").arg(r).arg(c);
        expected += QStringLiteral("\r\n");
    }
    EXPECT_EQ(fakes.clipboard.text, expected);
    const QStringList lines = fakes.clipboard.text.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 29);  // 28 lines
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral(" D.B.\t\t\t1.1")));
    EXPECT_EQ(grid.Cell(2, 0), "State 2");
}

TEST_F(OutputModelTest, WithClipboardAppendTheCopyFollowsTheClipboardsText) {
    FillGrid(1);
    program.settings.Change([](platform::SettingValues& s) { s.ClipboardAppend = true; });
    fakes.clipboard.text = QStringLiteral("abc");
    Output().CopyGrid();
    EXPECT_TRUE(fakes.clipboard.text.startsWith(QStringLiteral("abc\r\n\r\n\t D.B.\t")))
        << fakes.clipboard.text.toStdString();
    EXPECT_EQ(fakes.clipboard.setCount, 1);
}

// ---- A. Printing ----

TEST(CopiesTest, TheCopiesBoxIsCutToAWholeNumberAndBounded) {
    const std::pair<const char*, int> cases[] = {
        {"1", 1}, {"2", 2},        {"2.7", 2}, {"0", 0},    {"-3", 0},  {"", 0},
        {"x", 0}, {"3 copies", 3}, {"99", 99}, {"100", -1}, {"1e9", -1}};
    for (const auto& [text, copies] : cases)
        EXPECT_EQ(CopiesToPrint(QString::fromLatin1(text)), copies) << text;
}

TEST_F(OutputModelTest, TwoCopiesWithDeltasTickedAndNoSequenceShowTheMessageTwiceAndPrintNothing) {
    FillGrid(2);
    Output().Change([](OutputFields& f) { f.copies = QStringLiteral("2"); });
    Output().Print();
    EXPECT_EQ(fakes.messages.Texts(),
              QStringList(2, QStringLiteral(" You have selected a Delta print option, but have "
                                            "not selected a Delta order yet.\r\n\r\nPlease select "
                                            "the Process Deltas option, set your Delta sequence, "
                                            "and then select your print again.")));
    EXPECT_EQ(fakes.printer.jobsAsked, 0);
    EXPECT_FALSE(QFile::exists(fakes.printer.pdfPath));
    // The colours stay: nothing was printed.
    EXPECT_NE(program.settings->Chart.ChartBackColour, 15);
}

TEST_F(OutputModelTest, AGridWithoutDataSaysSoForEachCopyAndKeepsOneEmptyRow) {
    grid.SetCell(1, 1, QString());
    Output().OutOptions();
    Output().Change([](OutputFields& f) { f.copies = QStringLiteral("2"); });
    Output().Print();
    EXPECT_EQ(fakes.messages.Texts(), QStringList(2, QStringLiteral("  No data to print")));
    EXPECT_EQ(grid.DataRowCount(), 1);
    EXPECT_EQ(grid.Cell(1, 0), "1");
    EXPECT_FALSE(Output().Shown());
    EXPECT_EQ(fakes.printer.jobsAsked, 0);

    // Too many copies are refused before any.
    FillGrid(1);
    Output().Change([](OutputFields& f) { f.copies = QStringLiteral("500"); });
    Output().Print();
    EXPECT_EQ(fakes.messages.Texts().last(),
              QStringLiteral(" No more than 99 copies can be printed at once."));
    EXPECT_EQ(fakes.printer.jobsAsked, 0);
}

// The values of a printed line of the table of states, state by state (pdftotext -layout keeps
// the columns apart with blanks): the words after its label.
QStringList PrintedValues(const QString& text, const QString& label) {
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const qsizetype at = line.indexOf(label);
        if (at < 0 || !line.left(at).trimmed().isEmpty()) continue;
        return line.mid(at + label.size()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }
    ADD_FAILURE() << "no line " << label.toStdString() << " in\n" << text.toStdString();
    return {};
}

TEST_F(OutputModelTest, TheStateTablePrintsItsLabelsAndValuesAtTheirColumns) {
    // Every cell reads "row.column": each line shows which grid column it prints.
    FillGrid(2);
    grid.SetCell(1, 1, QStringLiteral("70"));
    grid.SetCell(2, 1, QStringLiteral("71"));
    grid.SetCell(1, 5, QStringLiteral("1000"));
    grid.SetCell(2, 5, QStringLiteral("2,500"));  // the flow as the calculation reads it
    grid.SetCell(2, 7, QStringLiteral("-0.5"));   // a number printed as such: its sign in the
                                                  // place of the blank
    grid.SetCell(1, 22, QStringLiteral("1128.1"));
    PrintOnly(false, true, false);
    Output().Print();
    EXPECT_EQ(fakes.printer.jobsAsked, 1);
    const QString text = PdfText(fakes.printer.pdfPath);
    const auto line = [&text](const QString& pattern) {
        return QRegularExpression(QStringLiteral("(?m)^ *") + pattern + QStringLiteral(" *$"))
            .match(text)
            .hasMatch();
    };
    EXPECT_TRUE(text.contains(QStringLiteral("__________"))) << text.toStdString();
    EXPECT_TRUE(line(QStringLiteral("State +1 +2"))) << text.toStdString();
    EXPECT_TRUE(line(QStringLiteral("Dry Bulb F +70 +71")));
    EXPECT_TRUE(line(QStringLiteral("CFM +1000 +2500")));
    EXPECT_TRUE(line(QStringLiteral("Density - Lb / Ft\\^3 +1\\.7 +-0\\.5")));
    EXPECT_TRUE(line(QStringLiteral("Velocity of Sound - FPS +1128\\.1 +2\\.22")))
        << text.toStdString();
    // Every other line, in order, with the grid column of its values (the grid's headings:
    // 2 W.B. to 4 Dew Point, 6 Spec Vol to 21 Lb/hr moist air).
    const struct {
        const char* label;
        int column;
    } lines[] = {{"Wet Bulb F", 2},
                 {"Relative Humidity %", 3},
                 {"DewPoint F", 4},
                 {"Spec.Vol. Ft^3/lb (dry)", 6},
                 {"Enthalpy - BTU / lb (dry)", 8},
                 {"Entropy - BTU/lb/F (dry)", 9},
                 {"Humidity Ratio Lb/Lb(dry)", 10},
                 {"Grains / Lb", 11},
                 {"Spec. Hum. - Lb/Lb (moist)", 12},
                 {"Degree of Saturation %", 13},
                 {"Mole Fraction dry air %", 14},
                 {"Isochoric Sp. Heat BTU/(lb F)", 15},
                 {"Isobaric Sp. Heat BTU/(lb F)", 16},
                 {"Specific Heat Ratio", 17},
                 {"Lb / minute (dry air)", 18},
                 {"Lb / Minute (moist air)", 19},
                 {"Lb / Hour (dry air)", 20},
                 {"Lb / Hour (moist air)", 21}};
    qsizetype at = 0;
    for (const auto& l : lines) {
        const QString label = QString::fromLatin1(l.label);
        const qsizetype found = text.indexOf(label, at);
        EXPECT_GT(found, at) << l.label;
        at = std::max(at, found);
        EXPECT_EQ(PrintedValues(text, label), (QStringList{QStringLiteral("1.%1").arg(l.column),
                                                           QStringLiteral("2.%1").arg(l.column)}))
            << l.label;
    }

    // The columns, from the words' left edges: the label at column 6; "State k" is a number with
    // its blank at column 10 k + 25, so the digit is one column right of it; a value of the
    // first lines has two blanks before it, so it starts one column further.
    const auto words = WordsWithLeftEdges(fakes.printer.pdfPath);
    const auto x = [&words](const char* w) {
        const auto it = words.find(QString::fromLatin1(w));
        EXPECT_NE(it, words.end()) << w;
        return it == words.end() ? 0.0 : it->second;
    };
    const double column = (x("2") - x("1")) / 10;  // the states' numbers: ten columns apart
    ASSERT_GT(column, 0.5);
    EXPECT_NEAR(x("State"), x("Dry"), 0.2);
    EXPECT_NEAR(x("1") - x("State"), 30 * column, 0.2);
    EXPECT_NEAR(x("70") - x("1"), 1 * column, 0.2);
    EXPECT_NEAR(x("71") - x("70"), 10 * column, 0.2);
}

// A typed grid of DB and RH rows at sea level, calculated: row r has dry bulb 60 + 2 (r - 1) F,
// 50 % RH and 1000 + 100 (r - 1) CFM.
void CalculateTypedGrid(GridModel& grid, int rows) {
    grid.SetBoxText(GridBox::RowCreate, QString::number(rows));
    grid.CreateBlankGrid();
    for (int r = 1; r <= rows; ++r) {
        grid.SetCell(r, 1, QString::number(60 + 2 * (r - 1)));
        grid.SetCell(r, 3, QStringLiteral("50"));
        grid.SetCell(r, 5, QString::number(1000 + 100 * (r - 1)));
    }
    grid.CalculateGrid();
}

TEST_F(OutputModelTest, EveryStateOfANineRowGridPrintsItsOwnRowsValues) {
    // Nine rows are solved one after the other in the worksheet's first slot, so the grid alone
    // holds them all.
    CalculateTypedGrid(grid, 9);
    ASSERT_EQ(grid.DataRowCount(), 9);
    PrintOnly(false, true, false);
    Output().Print();
    const QString text = PdfText(fakes.printer.pdfPath);
    // Rows 2 (62 F, 1100 CFM) and 9 (76 F, 1800 CFM) as `kaldrix-cli state --db 62 --rh 50
    // --cfm 1100` and `--db 76 --rh 50 --cfm 1800` solve them; by hand from the ASHRAE
    // saturation humidity ratios (0.01180 and 0.01936 lb/lb): W = 0.0059 and 0.0096, h = 0.24 t +
    // W (1061 + 0.444 t) = 21.3 and 28.7 BTU/lb, dry air = CFM / 13.34 ft3/lb (standard air).
    const struct {
        const char* label;
        int column;
        const char* row2;
        const char* row9;
    } values[] = {
        {"Wet Bulb F", 2, "51.9", "63.4"},
        {"CFM", 5, "1100", "1800"},
        {"Spec.Vol. Ft^3/lb (dry)", 6, "13.271", "13.708"},
        {"Density - Lb / Ft^3", 7, "0.07535", "0.07295"},
        {"Enthalpy - BTU / lb (dry)", 8, "21.332", "28.779"},
        {"Humidity Ratio Lb/Lb(dry)", 10, "0.0059023", "0.0095947"},
        {"Grains / Lb", 11, "41.3", "67.2"},
        {"Lb / minute (dry air)", 18, "82.46", "134.93"},
        {"Velocity of Sound - FPS", 22, "1124", "1142"},
    };
    for (const auto& v : values) {
        const QString label = QString::fromLatin1(v.label);
        EXPECT_EQ(grid.Cell(2, v.column), QString::fromLatin1(v.row2)) << v.label;
        EXPECT_EQ(grid.Cell(9, v.column), QString::fromLatin1(v.row9)) << v.label;
        const QStringList printed = PrintedValues(text, label);
        ASSERT_EQ(printed.size(), 9) << v.label << "\n" << text.toStdString();
        EXPECT_EQ(printed[1], QString::fromLatin1(v.row2)) << v.label;
        EXPECT_EQ(printed[8], QString::fromLatin1(v.row9)) << v.label;
        // Every state its own row's value.
        for (int k = 1; k <= 9; ++k) EXPECT_EQ(printed[k - 1], grid.Cell(k, v.column)) << k;
    }
}

TEST_F(OutputModelTest, ACalculatorSolveAfterTheGridsCalculationLeavesThePrintAsItWas) {
    CalculateTypedGrid(grid, 3);
    PrintOnly(false, true, false);
    Output().Print();
    const QString before = PdfText(fakes.printer.pdfPath);
    EXPECT_EQ(PrintedValues(before, QStringLiteral("Enthalpy - BTU / lb (dry)")),
              (QStringList{QStringLiteral("20.402"), QStringLiteral("21.332"), grid.Cell(3, 8)}));
    // The pressure the grid's states were solved at, under the table.
    EXPECT_TRUE(before.contains(QStringLiteral("Barometric pressure 101325 Pa (sea level)")))
        << before.toStdString();

    // A calculator solves its state 2: 90 F, 20 % RH, 500 CFM.
    calculator::CalculatorModel calc(program, calculators);
    calc.SetFieldText(2, calculator::Field::Db, "90");
    calc.SetFieldText(2, calculator::Field::Rh, "20");
    calc.SetFieldText(2, calculator::Field::Cfm, "500");
    ASSERT_TRUE(calc.CalculateState(2));
    ASSERT_GT(calc.Row(2).Enthalpy, 25);

    Output().Print();
    EXPECT_EQ(PdfText(fakes.printer.pdfPath), before);
}

TEST_F(OutputModelTest, TheDeltaTableSkipsAStatesOwnColumnAndStopsAfterSixHeadings) {
    FillGrid(3);
    // State 2 with itself.
    ChooseSequence([](DeltaTexts& t) { t.Set(2, DeltaTexts::Marker, QStringLiteral("2")); });
    PrintOnly(false, false, true);
    Output().Print();
    QString text = PdfText(fakes.printer.pdfPath);
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("From1To2 +From3To4"))))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("From2To3")));
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Process +Cool1 +Cool3"))));
    EXPECT_TRUE(
        text.contains(QRegularExpression(QStringLiteral("Tons \\(total\\) +1\\.5 +3\\.5"))));
    EXPECT_TRUE(text.contains(QStringLiteral("CFM / Ton")));

    // Eight rows: the headings of positions 1 to 6, then the job ends.
    FillGrid(8);
    Output().Print();
    text = PdfText(fakes.printer.pdfPath);
    EXPECT_TRUE(text.contains(QStringLiteral("From6To7"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Process")));
    EXPECT_EQ(fakes.printer.jobsAsked, 2);
}

// A process text that fills its 15-column slot ("Heat & Humidify") keeps a blank before the next
// one, which would otherwise start on the very next column.
TEST_F(OutputModelTest, ADeltaTextThatFillsItsSlotKeepsABlankBeforeTheNext) {
    FillGrid(3);
    ChooseSequence([](DeltaTexts& t) {
        t.Set(1, DeltaTexts::Process, QStringLiteral("Heat & Humidify"));
        t.Set(2, DeltaTexts::Process, QStringLiteral("Cool & Dehumid"));
        t.Set(3, DeltaTexts::Process, QStringLiteral("No volume Deltas"));
        t.Set(1, DeltaTexts::Heading, QStringLiteral("State 1 to 2 ab"));
    });
    PrintOnly(false, false, true);
    Output().Print();
    const QString text = PdfText(fakes.printer.pdfPath);
    EXPECT_TRUE(text.contains(QRegularExpression(
        QStringLiteral("Process +Heat & Humidify +Cool & Dehumid +No volume Deltas"))))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("State 1 to 2 ab +From2To3"))))
        << text.toStdString();
    // The values of the lines below keep their columns.
    EXPECT_TRUE(
        text.contains(QRegularExpression(QStringLiteral("Tons \\(total\\) +1\\.5 +2\\.5 +3\\.5"))));
}

TEST_F(OutputModelTest, AGridOfTwelveRowsCutsTheStateTableAtTheTablesEnd) {
    ChooseSequence();  // while the grid has at most six rows
    FillGrid(12);
    PrintOnly(false, true, true);
    Output().Print();
    const QString text = PdfText(fakes.printer.pdfPath);
    // The grid's lines of all twelve, the state table's up to state 11, then the deltas.
    EXPECT_TRUE(text.contains(QStringLiteral("12.4"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("CFM")));
    EXPECT_FALSE(text.contains(QStringLiteral("Spec.Vol.")));
    EXPECT_TRUE(text.contains(QStringLiteral("From1To2")));
}

TEST_F(OutputModelTest, AGridOfThousandsOfRowsPrintsWhatThePageShows) {
    FillGrid(3000);
    PrintOnly(false, true, false);
    Output().Print();
    const QString text = PdfText(fakes.printer.pdfPath);
    // The first states across the page; nothing of the far ones goes into the file.
    EXPECT_TRUE(text.contains(QStringLiteral("2.1"))) << text.left(2000).toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("2999.1")));
    // (Drawn off the page, the far states' texts would still fill the file: about 150 KB here.)
    EXPECT_LT(QFileInfo(fakes.printer.pdfPath).size(), 48 * 1024)
        << QFileInfo(fakes.printer.pdfPath).size();
}

// The preview's pages are the print's, drawn before the print and without its lasting changes:
// the black-and-white scheme only on the pages, the grid not cut, no message.
TEST_F(OutputModelTest, ThePreviewShowsThePrintsPagesAndChangesNothing) {
    // Three states solved, then row 2's inputs emptied: the print cuts the grid there.
    grid.SetBoxText(GridBox::RowCreate, QStringLiteral("3"));
    grid.CreateBlankGrid();
    for (int r = 1; r <= 3; ++r) {
        grid.SetCell(r, 1, QString::number(70 + 5 * r));
        grid.SetCell(r, 3, QStringLiteral("50"));
    }
    grid.CalculateGrid();
    ASSERT_FALSE(grid.Cell(1, 11).isEmpty());
    for (int c = 1; c <= 4; ++c) grid.SetCell(2, c, QString());
    const int rows = grid.Rows();
    ASSERT_EQ(rows, 4);
    ChooseSequence();
    const ChartOptions before = program.settings->Chart;
    ASSERT_NE(before.ChartBackColour, 15);  // not the black-and-white scheme already
    ASSERT_TRUE(Output().CanPreviewPrint());

    const QString preview = folder.filePath(QStringLiteral("preview.pdf"));
    {
        QPdfWriter pages(preview);
        pages.setPageLayout(Output().PrinterPageLayout());
        pages.setResolution(fakes.printer.Printer().logicalDpiY());
        Output().PaintPrintPreview(pages);
    }
    EXPECT_EQ(program.settings->Chart, before);
    EXPECT_EQ(grid.Rows(), rows);
    EXPECT_TRUE(fakes.messages.Texts().isEmpty()) << fakes.messages.Texts().join("|").toStdString();
    EXPECT_EQ(fakes.printer.jobsAsked, 0);

    Output().Print();
    EXPECT_EQ(fakes.printer.jobsAsked, 1);
    EXPECT_EQ(grid.Rows(), 2);  // the print cut it
    const QString text = PdfText(preview);
    EXPECT_TRUE(text.contains(QStringLiteral("Dry Bulb F"))) << text.toStdString();
    EXPECT_EQ(text, PdfText(fakes.printer.pdfPath));
    const QImage previewed = PdfPage(preview, 1, folder.path());
    EXPECT_FALSE(previewed.isNull());
    EXPECT_EQ(previewed, PdfPage(fakes.printer.pdfPath, 1, folder.path()));
}

// Nothing to print, no preview: the print's own message says why.
TEST_F(OutputModelTest, NoPreviewWhereThePrintWouldPrintNothing) {
    EXPECT_FALSE(Output().CanPreviewPrint());  // no data row
    grid.SetCell(1, 1, QStringLiteral("75"));
    grid.SetCell(1, 3, QStringLiteral("50"));
    EXPECT_FALSE(Output().CanPreviewPrint());  // deltas asked for, no sequence chosen
    PrintOnly(true, true, false);
    EXPECT_TRUE(Output().CanPreviewPrint());
    Output().Change([](OutputFields& f) { f.copies = QStringLiteral("100"); });
    EXPECT_FALSE(Output().CanPreviewPrint());
}

TEST_F(OutputModelTest, BlackAndWhiteLeavesTheChartWhiteWithBlackMarks) {
    // One state solved, at sea level: the chart draws.
    grid.SetCell(1, 1, QStringLiteral("75"));
    grid.SetCell(1, 3, QStringLiteral("50"));
    grid.CalculateGrid();
    ASSERT_FALSE(grid.Cell(1, 11).isEmpty());
    ChooseSequence();
    Output().Change([](OutputFields& f) { f.fullPage = true; });
    Output().Print();
    const ChartOptions& chart = program.settings->Chart;
    EXPECT_EQ(chart.ChartBackColour, 15);
    EXPECT_EQ(chart.RhColourOdd, 6);
    EXPECT_EQ(chart.RhColourEven, 8);
    EXPECT_EQ(chart.ChartTextColour, 0);
    EXPECT_EQ(chart.ChartLineColour, 7);
    for (int c : chart.StateColours) EXPECT_EQ(c, 0);
    EXPECT_FALSE(chart.ChartLargeMode);

    // The chart on its page, the tables on the next one.
    const QString first =
        PdfText(fakes.printer.pdfPath,
                {QStringLiteral("-layout"), QStringLiteral("-l"), QStringLiteral("1")});
    EXPECT_TRUE(first.contains(QStringLiteral("Dry Bulb Temperature"))) << first.toStdString();
    EXPECT_FALSE(first.contains(QStringLiteral("Dry Bulb F")));
    const QString second =
        PdfText(fakes.printer.pdfPath,
                {QStringLiteral("-layout"), QStringLiteral("-f"), QStringLiteral("2")});
    EXPECT_TRUE(second.contains(QStringLiteral("Dry Bulb F"))) << second.toStdString();
    EXPECT_TRUE(second.contains(QStringLiteral("From1To2")));

    // The screen's chart drawn with the settings the print left: white, the state black.
    QImage image(600, 400, QImage::Format_RGB32);
    image.fill(Qt::red);
    {
        QPainter painter(&image);
        ChartPainter painterOfChart;
        ChartOptions options = chart;
        options.ChartShowText = false;
        const ChartOutcome outcome =
            painterOfChart.Draw(painter, grid, program.settings.BarometricPressure(), options,
                                ChartTarget::Window(200));
        ASSERT_EQ(outcome.result, ChartResult::Drawn);
        ASSERT_TRUE(outcome.frame.has_value());
        // The state's mark: DB 75 and its grains on the chart's scales, in twips at 96 dpi.
        const ChartFrame& f = *outcome.frame;
        const double grains = grid.Cell(1, 11).toDouble();
        const QPointF mark((f.left + (75 - f.dbMin) * f.sx) * 96 / 1440,
                           (f.bottom - (grains - f.gMin) * f.sy) * 96 / 1440);
        EXPECT_EQ(image.pixelColor(mark.toPoint()), QColor(Qt::black));
    }
    EXPECT_EQ(image.pixelColor(3, image.height() / 2), QColor(Qt::white));
}

TEST_F(OutputModelTest, ColorFillsThePageWithTheChartsBackground) {
    grid.SetCell(1, 1, QStringLiteral("75"));
    grid.SetCell(1, 3, QStringLiteral("50"));
    grid.CalculateGrid();
    // The scheme of background 0 at opening: black, with white texts.
    ASSERT_EQ(program.settings->Chart.ChartBackColour, 0);
    Output().Change([](OutputFields& f) {
        f.blackAndWhite = false;
        f.printDeltas = false;
    });
    Output().Print();
    QImage page = PdfPage(fakes.printer.pdfPath, 1, folder.path());
    ASSERT_FALSE(page.isNull());
    // Inside the printable area, right of the chart's scales (which end near 0.9 of its width).
    const QRectF area = fakes.printer.Printer().pageLayout().paintRect(QPageLayout::Inch);
    const QPoint inside(qRound((area.right() - 0.1) * 20),
                        qRound((area.top() + 0.3 * area.height()) * 20));
    EXPECT_EQ(page.pixelColor(inside), QColor(Qt::black));
    EXPECT_EQ(program.settings->Chart.ChartBackColour, 0);  // the colours stay the user's
    // The table follows on the same page.
    const QString text = PdfText(fakes.printer.pdfPath);
    EXPECT_TRUE(text.contains(QStringLiteral("Dry Bulb F"))) << text.toStdString();

    // "B and W": a white page.
    Output().Change([](OutputFields& f) { f.blackAndWhite = true; });
    Output().Print();
    page = PdfPage(fakes.printer.pdfPath, 1, folder.path());
    EXPECT_EQ(page.pixelColor(inside), QColor(Qt::white));
}

TEST_F(OutputModelTest, ACancelledPrintDialogPrintsNothingMore) {
    FillGrid(2);
    PrintOnly(false, true, false);
    fakes.printer.ready = false;
    Output().Change([](OutputFields& f) { f.copies = QStringLiteral("3"); });
    Output().Print();
    EXPECT_EQ(fakes.printer.jobsAsked, 1);
    EXPECT_FALSE(QFile::exists(fakes.printer.pdfPath));
    EXPECT_TRUE(fakes.messages.Texts().isEmpty());
}

// ---- The print position ----

TEST(PrintCursorTest, TabsMoveToTheirColumnOrToItOnTheNextLine) {
    testing::RecordingDevice device(12 * 1440, 4 * 1440);
    QPainter painter(&device);
    int pages = 0;
    PrintCursor cursor(painter, device.width(), device.height(), testing::RecordingDevice::Dpi,
                       [&pages] {
                           ++pages;
                           return true;
                       });
    cursor.FitFont(100);
    const double w = cursor.ColumnWidth();
    const double h = cursor.LineHeight();
    cursor.Tab(6);
    cursor.Print(QStringLiteral("State"));  // columns 6 to 10
    cursor.Tab(11);                         // exactly there: stays on the line
    cursor.Print(QStringLiteral("x"));
    cursor.Tab(8);  // behind: column 8 of the next line
    cursor.Print(QStringLiteral("y"));
    cursor.EndLine();
    cursor.MoveDown(1440);  // an inch
    cursor.Print(QStringLiteral("z"));
    painter.end();

    const auto at = [&device](const char* text) {
        const auto found = device.TextsReading(QString::fromLatin1(text));
        EXPECT_EQ(found.size(), 1U) << text;
        return found.empty() ? QPointF() : found[0].topLeft;
    };
    EXPECT_NEAR(at("State").x(), 5 * w, 1);
    EXPECT_NEAR(at("x").x(), 10 * w, 1);
    EXPECT_NEAR(at("x").y(), at("State").y(), 1);
    EXPECT_NEAR(at("y").x(), 7 * w, 1);
    EXPECT_NEAR(at("y").y() - at("State").y(), h, 1);
    EXPECT_NEAR(at("z").x(), 0, 1);
    EXPECT_NEAR(at("z").y() - at("y").y(), h + 1440, 1);
    // 100 columns fit the page's width.
    EXPECT_LE(100 * w, device.width());
    EXPECT_EQ(pages, 0);
}

TEST(PrintCursorTest, ATableValueThatFillsItsSlotKeepsItsLine) {
    testing::RecordingDevice device(12 * 1440, 4 * 1440);
    QPainter painter(&device);
    PrintCursor cursor(painter, device.width(), device.height(), testing::RecordingDevice::Dpi, {});
    cursor.FitFont(100);
    const double w = cursor.ColumnWidth();
    cursor.Tab(35);
    cursor.Print(QStringLiteral("  1128.1   "));  // columns 35 to 45, its blanks beyond 44
    cursor.TabOnLine(45);                         // behind the blanks only: one blank after
    cursor.Print(QStringLiteral("  1130   "));
    cursor.TabOnLine(55);
    cursor.Print(QStringLiteral("x"));
    cursor.EndLine();
    cursor.Tab(20);
    cursor.Print(QStringLiteral("Heat & Humidify"));  // columns 20 to 34: up to the next slot
    cursor.TabOnLine(35);
    cursor.Print(QStringLiteral("Cool"));
    painter.end();
    const auto cool = device.TextsReading(QStringLiteral("Cool"));
    ASSERT_EQ(cool.size(), 1U);
    EXPECT_NEAR(cool[0].topLeft.x(), 35 * w, 1);  // column 36, after a blank
    const auto second = device.TextsReading(QStringLiteral("  1130   "));
    const auto first = device.TextsReading(QStringLiteral("  1128.1   "));
    ASSERT_EQ(second.size(), 1U);
    ASSERT_EQ(first.size(), 1U);
    EXPECT_NEAR(second[0].topLeft.y(), first[0].topLeft.y(), 1);
    EXPECT_NEAR(second[0].topLeft.x(), 43 * w, 1);  // "1128.1" ends at 42: a blank, then 44
    const auto x = device.TextsReading(QStringLiteral("x"));
    ASSERT_EQ(x.size(), 1U);
    EXPECT_NEAR(x[0].topLeft.x(), 54 * w, 1);  // back on its column
}

TEST(PrintCursorTest, ALineBelowThePageGoesToTheNextPage) {
    testing::RecordingDevice device(8 * 1440, 1440);
    QPainter painter(&device);
    int pages = 0;
    PrintCursor cursor(painter, device.width(), device.height(), testing::RecordingDevice::Dpi,
                       [&pages] {
                           ++pages;
                           return true;
                       });
    cursor.FitFont(80);
    const int perPage = static_cast<int>(1440 / cursor.LineHeight());
    for (int i = 0; i <= perPage; ++i) {
        cursor.Tab(3);
        cursor.Print(QStringLiteral("line%1").arg(i));
        cursor.EndLine();
    }
    painter.end();
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(cursor.Page(), 2);
    const auto last = device.TextsReading(QStringLiteral("line%1").arg(perPage));
    ASSERT_EQ(last.size(), 1U);
    EXPECT_NEAR(last[0].topLeft.y(), 0, 1);  // at the new page's top, in its column
    EXPECT_NEAR(last[0].topLeft.x(), 2 * cursor.ColumnWidth(), 1);
}

// "Save Grid": the portrait copy's columns as RFC 4180 CSV, the labels not written into the grid.
TEST_F(OutputModelTest, SaveGridWritesTheCopysColumnsAsCsv) {
    FillGrid(2);
    grid.SetCell(2, 4, QStringLiteral("say \"hi\", ok"));
    const QString path = QDir(folder.path()).filePath(QStringLiteral("grid.csv"));
    fakes.fileDialogs.answers = {path};
    Output().SaveGrid();
    ASSERT_EQ(fakes.fileDialogs.shown.size(), 1U);
    EXPECT_EQ(fakes.fileDialogs.shown[0].mode,
              platform::testing::FakeFileDialogService::Mode::Save);
    QString expected;
    for (const char* h : PortraitHeadings) expected += QStringLiteral(",") + QLatin1String(h);
    expected += QStringLiteral("\r\n");
    for (int r = 1; r <= 2; ++r) {
        expected += QStringLiteral("Row %1").arg(r);
        for (int c = 1; c <= 27; ++c) {
            expected += r == 2 && c == 4 ? QStringLiteral(",\"say \"\"hi\"\", ok\"")
                                         : QStringLiteral(",%1.%2").arg(r).arg(c);
        }
        expected += QStringLiteral("\r\n");
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), expected);
    EXPECT_EQ(grid.Cell(1, 0), "1");  // the copy's labels stay in the file
    EXPECT_EQ(grid.StatusText(), "The grid was saved as " + QDir::toNativeSeparators(path));
    EXPECT_TRUE(grid.Shown(GridDisplay::Status));

    // Cancelled: nothing; a file that can not be written: the reason, nothing written.
    Output().SaveGrid();
    EXPECT_EQ(fakes.fileDialogs.shown.size(), 2U);
    const QString folderPath = QDir(folder.path()).filePath(QStringLiteral("taken.csv"));
    ASSERT_TRUE(QDir().mkpath(folderPath));
    fakes.fileDialogs.answers = {folderPath};
    Output().SaveGrid();
    ASSERT_EQ(fakes.messages.shown.size(), 1U);
    EXPECT_TRUE(fakes.messages.shown[0].text.contains(QStringLiteral("could not be saved")));
    EXPECT_TRUE(QFileInfo(folderPath).isDir());
}

// ---- C. Saved files ----

TEST(FileNameTest, TypedNamesStayInTheFolder) {
    const QString folder = QStringLiteral("/home/user/Documents");
    QString refusal;
    EXPECT_EQ(ResolveUserFileName(QStringLiteral("Chart1.bmp"), folder, &refusal),
              QStringLiteral("/home/user/Documents/Chart1.bmp"));
    EXPECT_EQ(ResolveUserFileName(QStringLiteral("  my chart.bmp "), folder, &refusal),
              QStringLiteral("/home/user/Documents/my chart.bmp"));
    EXPECT_EQ(ResolveUserFileName(QStringLiteral("..chart"), folder, &refusal),
              QStringLiteral("/home/user/Documents/..chart"));
    for (const char* name : {"", "   ", "../x", "a/b", "/tmp/x", "..", ".", "a\\b", "x\ty"}) {
        refusal.clear();
        EXPECT_TRUE(ResolveUserFileName(QString::fromLatin1(name), folder, &refusal).isEmpty())
            << name;
        EXPECT_FALSE(refusal.isEmpty()) << name;
    }

    // The picture's name and format.
    const struct {
        const char* typed;
        const char* name;
        GraphFileFormat format;
    } charts[] = {{"Chart1", "Chart1.bmp", GraphFileFormat::Bmp},
                  {"Chart1.BMP", "Chart1.BMP", GraphFileFormat::Bmp},
                  {"Chart1.png", "Chart1.png", GraphFileFormat::Png},
                  {"Chart1.svg", "Chart1.svg", GraphFileFormat::Svg},
                  {"Chart1.txt", "Chart1.txt.bmp", GraphFileFormat::Bmp}};
    for (const auto& c : charts) {
        const PictureFile file = ChartPictureFile(QString::fromLatin1(c.typed));
        EXPECT_EQ(file.name, QString::fromLatin1(c.name));
        EXPECT_EQ(file.format, c.format) << c.typed;
    }
    EXPECT_EQ(GraphPictureFile(QStringLiteral("mygraph"), false).name, "mygraph.svg");
    EXPECT_EQ(GraphPictureFile(QStringLiteral("mygraph"), true).name, "mygraph.bmp");
    EXPECT_EQ(GraphPictureFile(QStringLiteral("g.png"), true).format, GraphFileFormat::Png);
    EXPECT_EQ(GraphPictureFile(QStringLiteral("g.svg"), false).name, "g.svg");
}

TEST_F(OutputModelTest, TheChartIsSavedInTheDocumentsFolderAndOpensAgain) {
    grid.SetCell(1, 1, QStringLiteral("75"));
    grid.SetCell(1, 2, QStringLiteral("62.5"));
    grid.CalculateGrid();
    Output().SaveChart();
    const QImage bmp(Saved(QStringLiteral("Chart1.bmp")));
    ASSERT_FALSE(bmp.isNull());
    // The status line says where it went.
    EXPECT_EQ(grid.StatusText(),
              "The chart was saved as " + QDir::toNativeSeparators(Saved("Chart1.bmp")));
    EXPECT_EQ(bmp.size(), QSize(960, 640));
    // The chart's background, the scheme of background 0 at opening.
    EXPECT_EQ(bmp.pixelColor(bmp.width() / 2, bmp.height() - 30), QColor(Qt::black));

    Output().Change([](OutputFields& f) { f.chartFileName = QStringLiteral("chart.png"); });
    Output().SaveChart();
    const QImage png(Saved(QStringLiteral("chart.png")));
    EXPECT_EQ(png.size(), QSize(960, 640));

    Output().Change([](OutputFields& f) { f.chartFileName = QStringLiteral("chart.svg"); });
    Output().SaveChart();
    QSvgRenderer svg(Saved(QStringLiteral("chart.svg")));
    EXPECT_TRUE(svg.isValid());
    EXPECT_EQ(svg.viewBoxF(), QRectF(0, 0, 960, 640));
    EXPECT_TRUE(fakes.messages.Texts().isEmpty());
    // Nothing beside the folder.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList());
}

// In SI the saved picture and the printed chart name the pressure in kPa, as the window's chart
// does; they were drawn in inch-pound units whatever the program's choice.
TEST_F(OutputModelTest, TheSavedAndPrintedChartFollowTheProgramsUnits) {
    grid.SetCell(1, 1, QStringLiteral("75"));
    grid.SetCell(1, 2, QStringLiteral("62.5"));
    grid.CalculateGrid();
    program.settings.Change([](platform::SettingValues& s) { s.Units = engine::UnitSystem::Si; });
    Output().Change([](OutputFields& f) { f.chartFileName = QStringLiteral("chart.svg"); });
    Output().SaveChart();
    QFile svg(Saved(QStringLiteral("chart.svg")));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    const QString picture = QString::fromUtf8(svg.readAll());
    EXPECT_TRUE(picture.contains(QStringLiteral("Pressure 101.325 kPa")));
    EXPECT_FALSE(picture.contains(QStringLiteral("101325 Pa")));

    PrintOnly(true, false, false);
    Output().Print();
    ASSERT_EQ(fakes.printer.jobsAsked, 1);
    const QString printed = PdfText(fakes.printer.pdfPath);
    EXPECT_TRUE(printed.contains(QStringLiteral("Pressure 101.325 kPa"))) << printed.toStdString();
    EXPECT_FALSE(printed.contains(QStringLiteral("101325 Pa")));
}

TEST_F(OutputModelTest, AnExistingFileIsReplacedOnlyWhenTheUserSaysSo) {
    grid.SetCell(1, 1, QStringLiteral("75"));
    grid.SetCell(1, 2, QStringLiteral("62.5"));
    grid.CalculateGrid();
    ASSERT_TRUE(QDir().mkpath(program.DocumentsDirectory));
    QFile old(Saved(QStringLiteral("Chart1.bmp")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();

    fakes.messages.answers = {platform::Answer::No};
    Output().SaveChart();
    ASSERT_EQ(fakes.messages.shown.size(), 1U);
    EXPECT_EQ(fakes.messages.shown[0].kind,
              platform::testing::FakeMessageService::Kind::YesNoCancel);
    EXPECT_TRUE(fakes.messages.shown[0].text.contains(QStringLiteral("Chart1.bmp already exists")));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "old");
    old.close();

    fakes.messages.answers = {platform::Answer::Yes};
    Output().SaveChart();
    EXPECT_EQ(QImage(old.fileName()).size(), QSize(960, 640));
    fakes.messages.Clear();
}

// The process may write files of at most `bytes` while it lives (a write past it fails with EFBIG
// instead of raising SIGXFSZ).
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limit = previous_;
        limit.rlim_cur = bytes;
        set_ = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    bool Set() const { return set_; }

  private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
    bool set_ = false;
};

TEST_F(OutputModelTest, AFailedWriteLeavesTheOldFileAndShowsTheSystemsReason) {
    grid.SetCell(1, 1, QStringLiteral("75"));
    grid.SetCell(1, 2, QStringLiteral("62.5"));
    grid.CalculateGrid();
    ASSERT_TRUE(QDir().mkpath(program.DocumentsDirectory));
    QFile old(Saved(QStringLiteral("Chart1.bmp")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    fakes.messages.answers = {platform::Answer::Yes};
    {
        // The picture (near 2 MB) does not fit under the limit: the disk is as good as full.
        const FileSizeLimit limit(64 * 1024);
        ASSERT_TRUE(limit.Set());
        Output().SaveChart();
    }
    ASSERT_EQ(fakes.messages.shown.size(), 2U);  // replace?, then the failure
    const auto& failure = fakes.messages.shown[1];
    EXPECT_EQ(failure.kind, platform::testing::FakeMessageService::Kind::Error);
    EXPECT_TRUE(failure.text.contains(QStringLiteral("Chart1.bmp could not be saved")));
    EXPECT_TRUE(
        failure.text.contains(QString::fromLocal8Bit(std::strerror(EFBIG)), Qt::CaseInsensitive))
        << failure.text.toStdString();
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "old");
    old.close();
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(program.DocumentsDirectory).entryList(QDir::Files),
              QStringList{QStringLiteral("Chart1.bmp")});
    fakes.messages.Clear();
}

// Printing to a PDF file on a disk that fills (a file size limit fails the write the same way):
// the old file stays as it was, no cut-off new file is made, and the system's reason is shown;
// with room, the same print is written whole. The chart, the table and the line graph alike.
TEST_F(OutputModelTest, APrintToAFullDiskKeepsTheOldFileAndSaysWhy) {
    grid.SetCell(1, 1, QStringLiteral("75"));
    grid.SetCell(1, 2, QStringLiteral("62.5"));
    grid.CalculateGrid();
    PrintOnly(true, true, false);
    GraphOnAPage views;
    Output().AttachViews(&views);
    const QString pdf = fakes.printer.pdfPath;
    const std::function<void()> prints[] = {[&] { Output().Print(); },
                                            [&] { Output().PrintGraph(); }};
    for (const auto& print : prints) {
        for (const bool oldFile : {true, false}) {
            QFile::remove(pdf);
            if (oldFile) {
                QFile old(pdf);
                ASSERT_TRUE(old.open(QIODevice::WriteOnly));
                old.write("old");
            }
            {
                // Every page printed is larger than this.
                const FileSizeLimit limit(512);
                ASSERT_TRUE(limit.Set());
                print();
            }
            ASSERT_EQ(fakes.messages.shown.size(), 1U)
                << fakes.messages.Texts().join("|").toStdString();
            const auto& failure = fakes.messages.shown[0];
            EXPECT_EQ(failure.kind, platform::testing::FakeMessageService::Kind::Error);
            EXPECT_EQ(failure.text, QStringLiteral(" %1 could not be saved.\r\n\r\n%2")
                                        .arg(pdf, QString::fromLocal8Bit(std::strerror(EFBIG))));
            fakes.messages.Clear();
            if (oldFile) {
                QFile old(pdf);
                ASSERT_TRUE(old.open(QIODevice::ReadOnly));
                EXPECT_EQ(old.readAll(), "old");
            } else {
                EXPECT_FALSE(QFile::exists(pdf));
            }
            // No temporary file is left beside it.
            EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files),
                      oldFile ? QStringList{QStringLiteral("printed.pdf")} : QStringList{});
            print();
            EXPECT_TRUE(fakes.messages.Texts().isEmpty());
            QFile printed(pdf);
            ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
            const QByteArray bytes = printed.readAll();
            EXPECT_TRUE(bytes.startsWith("%PDF") && bytes.trimmed().endsWith("%%EOF"));
        }
    }
    EXPECT_EQ(fakes.printer.jobsFinished, fakes.printer.jobsAsked);
    Output().AttachViews(nullptr);
}

TEST_F(OutputModelTest, NamesThatLeaveTheFolderAndFailedWritesSaveNothing) {
    grid.SetCell(1, 1, QStringLiteral("75"));
    grid.SetCell(1, 2, QStringLiteral("62.5"));
    grid.CalculateGrid();
    Output().Change([](OutputFields& f) { f.chartFileName = QStringLiteral("../escaped"); });
    Output().SaveChart();
    ASSERT_EQ(fakes.messages.Texts().size(), 1);
    EXPECT_TRUE(fakes.messages.Texts()[0].contains(QStringLiteral("documents folder")));
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("escaped.bmp"))));
    fakes.messages.Clear();

    // A folder of the file's name: the system's reason, and the folder stays.
    ASSERT_TRUE(QDir().mkpath(Saved(QStringLiteral("taken.bmp"))));
    Output().Change([](OutputFields& f) { f.chartFileName = QStringLiteral("taken"); });
    fakes.messages.answers = {platform::Answer::Yes};
    Output().SaveChart();
    ASSERT_FALSE(fakes.messages.shown.empty());
    EXPECT_EQ(fakes.messages.shown.back().kind, platform::testing::FakeMessageService::Kind::Error);
    EXPECT_TRUE(fakes.messages.shown.back().text.contains(QStringLiteral("could not be saved")));
    EXPECT_TRUE(QFileInfo(Saved(QStringLiteral("taken.bmp"))).isDir());
    fakes.messages.Clear();

    // A refused chart (no data row) saves nothing.
    grid.SetBoxText(GridBox::RowCreate, QStringLiteral("1"));
    grid.CreateBlankGrid();
    Output().Change([](OutputFields& f) { f.chartFileName = QStringLiteral("empty"); });
    Output().SaveChart();
    EXPECT_EQ(fakes.messages.Texts(), QStringList{NoDataMessage});
    EXPECT_FALSE(QFile::exists(Saved(QStringLiteral("empty.bmp"))));
}

}  // namespace
}  // namespace kaldrix::graph
