// SPDX-License-Identifier: GPL-3.0-or-later
// The process deltas window: its controls, the modal opening from the calculator, the orders
// through the buttons, Enter on a focused button, and the printed page read back from the PDF
// with pdftotext.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <map>
#include <vector>

#include "calculator/calculator_window.h"
#include "calculator/deltas_window.h"
#include "delta_rows.h"
#include "platform/testing/widget_test.h"

namespace kaldrix::calculator {
namespace {

using platform::DeltaOrder;

class DeltasWindowTest : public platform::testing::WidgetTest {
  protected:
    template <class T>
    T* Get(const QString& name) {
        auto* w = qobject_cast<T*>(window.Control(name));
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    QString Heading(int column) { return window.Grid()->horizontalHeaderItem(column - 1)->text(); }
    QString Cell(int row, int column) { return window.Grid()->item(row - 1, column - 1)->text(); }

    DeltasWindow window{program};
};

TEST_F(DeltasWindowTest, ControlsCarryTheirNamesAndCaptions) {
    DeltaStates states;
    testing::SetSixDeltaRows(states);
    states.highestCalculated = 6;
    window.Model().Open(states);
    window.show();
    EXPECT_EQ(window.objectName(), "frmdelta");
    EXPECT_EQ(window.windowTitle(), "Process Deltas");
    EXPECT_TRUE(window.isModal());
    EXPECT_EQ(Get<QPushButton>("Sequential")->text(), "&Sequential Deltas");
    EXPECT_EQ(Get<QPushButton>("ConstantTo")->text(), "Constant '&To' state");
    EXPECT_EQ(Get<QPushButton>("ConstantFrom")->text(), "Constant '&From' state");
    for (int t = 1; t <= 6; ++t) {
        EXPECT_EQ(Get<QRadioButton>(QString("Option%1").arg(t))->text(), QString::number(t));
    }
    EXPECT_EQ(Get<QGroupBox>("Frame1")->title(), "Copy selected columns to  the clipboard");
    // A box for each column shown: five, as the sixth column of the sequential order is hidden.
    for (int box = 1; box <= 6; ++box) {
        auto* check = Get<QCheckBox>(QString("Check1%1").arg(box));
        EXPECT_EQ(check->text(), QString::number(box));
        EXPECT_EQ(check->parentWidget(), Get<QGroupBox>("Frame1"));
        EXPECT_EQ(check->isVisible(), box <= 5) << box;
    }
    EXPECT_EQ(window.Control("Check17"), nullptr);
    EXPECT_EQ(Get<QPushButton>("Command1")->text(), "&Copy");
    EXPECT_EQ(Get<QPushButton>("Command2")->text(), "&Print Deltas");
    platform::testing::ExpectButtonAccelerators(window, QString());

    // The table: ten rows under the fixed heading row, six columns beside the fixed labels.
    QTableWidget* grid = window.Grid();
    EXPECT_EQ(grid->objectName(), "DeltaGrid");
    EXPECT_EQ(grid->rowCount(), 10);
    EXPECT_EQ(grid->columnCount(), 6);
    const QStringList labels{
        "Process",     "Tons ( Total )", "Tons (Sensible)", "Tons (Latent)",   "Sens / Tot ratio",
        "Grains / lb", "Lbs H2O / hr",   "Gal H2O / hr",    "Sensible BTU/Hr", "CFM / Ton"};
    for (int r = 1; r <= 10; ++r) {
        EXPECT_EQ(grid->verticalHeaderItem(r - 1)->text(), labels[r - 1]);
    }
    EXPECT_TRUE(grid->verticalHeader()->isVisible());
    EXPECT_EQ(Heading(1), "From 1 To 2");
    EXPECT_EQ(Cell(1, 1), "Cool & Dehumid");
    EXPECT_EQ(Cell(2, 1), "3.15");
    // The sequential order's sixth column is there, but not seen.
    EXPECT_EQ(Heading(6), " From  6");
    EXPECT_TRUE(grid->isColumnHidden(5));
    for (int c = 0; c < 5; ++c) EXPECT_FALSE(grid->isColumnHidden(c));
    // Numbers stand to the right of their cells, texts to the left.
    EXPECT_TRUE(grid->item(1, 0)->textAlignment() & Qt::AlignRight);
    EXPECT_TRUE(grid->item(0, 0)->textAlignment() & Qt::AlignLeft);
    // Nothing is cut: every text fits its column.
    for (int c = 0; c < 5; ++c) {
        for (int r = 0; r < 10; ++r) {
            EXPECT_LE(grid->fontMetrics().horizontalAdvance(grid->item(r, c)->text()),
                      grid->columnWidth(c));
        }
    }
    EXPECT_GE(grid->columnWidth(0), 1530 / 15);
}

TEST_F(DeltasWindowTest, ButtonsChooseTheOrderAndTheState) {
    DeltaStates states;
    testing::SetSixDeltaRows(states);
    states.highestCalculated = 6;
    window.Model().Open(states);
    window.show();
    EXPECT_TRUE(Get<QPushButton>("Sequential")->isChecked());
    for (int t = 1; t <= 6; ++t)
        EXPECT_FALSE(Get<QRadioButton>(QString("Option%1").arg(t))->isChecked());

    Get<QPushButton>("ConstantTo")->click();
    EXPECT_EQ(program.settings->DeltaMode, DeltaOrder::ConstantTo);
    EXPECT_TRUE(Get<QPushButton>("ConstantTo")->isChecked());
    EXPECT_FALSE(Get<QPushButton>("Sequential")->isChecked());
    // No state was chosen: the highest calculated one, said under the table.
    EXPECT_TRUE(Get<QRadioButton>("Option6")->isChecked());
    EXPECT_EQ(Get<QLabel>("deltastatus")->text(),
              "No state was chosen: state 6, the highest calculated state, is used.");
    EXPECT_EQ(Heading(1), "From 1 To 6");

    Get<QRadioButton>("Option3")->click();
    EXPECT_EQ(Heading(1), "From 1 To 3");
    EXPECT_EQ(Cell(1, 1), "Cool/Dehumid");
    EXPECT_TRUE(window.Grid()->isColumnHidden(2));
    EXPECT_FALSE(window.Grid()->isColumnHidden(5));
    EXPECT_EQ(Get<QLabel>("deltastatus")->text(), "");

    Get<QPushButton>("ConstantFrom")->click();
    EXPECT_EQ(Heading(2), "From 3 To 2");
    EXPECT_TRUE(Get<QRadioButton>("Option3")->isChecked());
    Get<QPushButton>("Sequential")->click();
    EXPECT_EQ(Heading(3), "From 3 To 4");
    EXPECT_TRUE(window.Grid()->isColumnHidden(5));
}

TEST_F(DeltasWindowTest, EnterPressesTheFocusedButtonOnly) {
    DeltaStates states;
    testing::SetSixDeltaRows(states);
    states.highestCalculated = 6;
    window.Model().Open(states);
    window.show();
    QApplication::setActiveWindow(&window);
    auto* constantFrom = Get<QPushButton>("ConstantFrom");
    constantFrom->setFocus();
    QTest::keyClick(constantFrom, Qt::Key_Return);
    EXPECT_EQ(program.settings->DeltaMode, DeltaOrder::ConstantFrom);
    // Elsewhere Enter presses no button (nor closes the window).
    window.Grid()->setFocus();
    QTest::keyClick(window.Grid(), Qt::Key_Return);
    auto* option = Get<QRadioButton>("Option2");
    option->setFocus();
    QTest::keyClick(option, Qt::Key_Enter);
    EXPECT_EQ(program.settings->DeltaMode, DeltaOrder::ConstantFrom);
    EXPECT_TRUE(window.isVisible());
}

TEST_F(DeltasWindowTest, CopyButtonPutsTheTickedColumns) {
    DeltaStates states;
    testing::SetSixDeltaRows(states);
    states.highestCalculated = 6;
    window.Model().Open(states);
    Get<QCheckBox>("Check12")->click();
    Get<QPushButton>("Command1")->click();
    EXPECT_TRUE(fakes.clipboard.text.startsWith("\r\nFrom 2 To 3\r\nProcess    \tHeating\r\n"))
        << fakes.clipboard.text.toStdString();
    EXPECT_EQ(fakes.clipboard.text.count("\r\n"), 12);
}

// The calculator's Deltas opens the window modally over the calculator, placed as designed, and
// waits until it is closed.
TEST_F(DeltasWindowTest, CalculatorDeltasOpensTheModalWindow) {
    CalculatorContext calculators;
    DeltasWindows deltas(program);
    calculators.deltas = &deltas;
    CalculatorWindow calculator(program, calculators);
    calculator.show();
    const char* inputs[3][2] = {{"80", "67"}, {"55", "54"}, {"75", "62"}};
    for (int n = 1; n <= 3; ++n) {
        calculator.Model().SetFieldText(n, Field::Db, inputs[n - 1][0]);
        calculator.Model().SetFieldText(n, Field::Wb, inputs[n - 1][1]);
        calculator.Model().SetFieldText(n, Field::Cfm, "1000");
    }
    auto* button = qobject_cast<QPushButton*>(calculator.Control("ProcessDelta"));
    ASSERT_TRUE(button && button->isEnabled());

    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* shown = qobject_cast<DeltasWindow*>(QApplication::activeModalWidget());
        ASSERT_NE(shown, nullptr);
        seen = true;
        EXPECT_EQ(shown->windowTitle(), "Process Deltas");
        EXPECT_EQ(shown->Grid()->horizontalHeaderItem(0)->text(), "From 1 To 2");
        EXPECT_EQ(shown->Grid()->item(0, 0)->text(), "Cool & Dehumid");
        EXPECT_EQ(shown->Grid()->item(0, 1)->text(), "Heat & Humidify");
        EXPECT_EQ(shown->Grid()->item(1, 2)->text(), "Not equal");
        // Left 0, top 3450 twips (230 pixels), at least 10000 by 3750 twips.
        const QRect available = shown->screen()->availableGeometry();
        EXPECT_EQ(shown->frameGeometry().left(), available.left());
        EXPECT_EQ(shown->frameGeometry().top(),
                  std::min(available.top() + 230, available.bottom() + 1 - shown->height()));
        EXPECT_GE(shown->width(), 667);
        EXPECT_GE(shown->height(), 250);
        shown->close();
    });
    button->click();  // returns once the window is closed
    EXPECT_TRUE(seen);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(calculator.Model().Calculated(3), true);
    DeletePending();
}

// ---- The printed page ----

// A word of a PDF page with its left edge and top, in points.
struct Word {
    QString text;
    double x;
    double y;
};

QString RunPdftotext(const QStringList& arguments) {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (program.isEmpty()) {
        ADD_FAILURE() << "pdftotext (poppler-utils) is not installed";
        return {};
    }
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext failed";
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The page's lines of words, top to bottom (pdftotext -bbox).
std::vector<std::vector<Word>> WordLines(const QString& pdf) {
    const QString html = RunPdftotext({QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
    std::map<long, std::vector<Word>> byLine;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        const Word w{m.captured(3).replace(QStringLiteral("&amp;"), QStringLiteral("&")),
                     m.captured(1).toDouble(), m.captured(2).toDouble()};
        byLine[std::lround(w.y * 10)].push_back(w);
    }
    std::vector<std::vector<Word>> lines;
    for (auto& [y, words] : byLine) lines.push_back(words);
    return lines;
}

class DeltasPrintTest : public DeltasWindowTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        fakes.printer.pdfPath = folder.filePath(QStringLiteral("deltas.pdf"));
        DeltaStates states;
        testing::SetSixDeltaRows(states);
        states.highestCalculated = 6;
        window.Model().Open(states);
    }
    void Print() {
        Get<QPushButton>("Command2")->click();
        ASSERT_TRUE(QFile::exists(fakes.printer.pdfPath));
        layout =
            RunPdftotext({QStringLiteral("-layout"), fakes.printer.pdfPath, QStringLiteral("-")});
        lines = WordLines(fakes.printer.pdfPath);
        // The table's eleven lines and the pressure under them.
        ASSERT_EQ(lines.size(), 12u) << layout.toStdString();
        // The heading line's first two columns are one slot of 15 characters apart.
        const auto& heading = lines[0];
        ASSERT_GE(heading.size(), 8u);
        advance = (heading[4].x - heading[0].x) / 15;
        headingX = heading[0].x;
    }
    // The left edge of print column n (print column 22 is the first heading's).
    double X(int column) const { return headingX + (column - 22) * advance; }
    // The layout text's line that begins with the label, without the label.
    QString LayoutLine(const QString& label) const {
        for (const QString& line : layout.split('\n')) {
            if (line.trimmed().startsWith(label)) return line.trimmed().mid(label.size());
        }
        return QStringLiteral("(no line)");
    }
    static QStringList Tokens(const QString& text) {
        return text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    }

    QTemporaryDir folder;
    QString layout;
    std::vector<std::vector<Word>> lines;
    double advance = 0;
    double headingX = 0;
};

TEST_F(DeltasPrintTest, LabelsAndValuesStandInTheirCharacterColumns) {
    Print();
    EXPECT_EQ(layout.count('\f'), 1);  // one page
    // A monospace font of about 7 to 10 points (its advance is 0.6 of its size).
    EXPECT_GT(advance, 4.0);
    EXPECT_LT(advance, 6.05);

    // The text as read back: labels, then the values of columns 1 to 5 in order.
    EXPECT_EQ(Tokens(LayoutLine("Tons (total)")),
              (QStringList{"3.15", "-0.9", "0", "-1.5", "3.5"}));
    EXPECT_EQ(Tokens(LayoutLine("Sens/Tot Ratio")), (QStringList{"0.76", "1", "1", "0.86"}));
    EXPECT_EQ(Tokens(LayoutLine("Lbs H2O / Hour")), (QStringList{"8.4", "0", "-3", "0", "5.51"}));
    EXPECT_EQ(Tokens(LayoutLine("CFM / Ton")), (QStringList{"317", "-1111", "-667", "343"}));
    EXPECT_TRUE(LayoutLine("Process").contains("Cool & Dehumid")) << layout.toStdString();
    // The pressure the states were solved at, under the table at the labels' column.
    EXPECT_EQ(LayoutLine("Barometric pressure"), " 101325 Pa (sea level)");
    EXPECT_NEAR(lines[11][0].x, X(6), 0.5);

    const QStringList labels{"Process",         "Tons (total)", "Tons (Sensible)", "Tons (Latent)",
                             "Sens/Tot Ratio",  "Grains / lb",  "Lbs H2O / Hour",  "Gal H2O / Hour",
                             "Sensible BTU/Hr", "CFM / Ton"};
    for (int i = 1; i <= 10; ++i) {
        SCOPED_TRACE(labels[i - 1].toStdString());
        const std::vector<Word>& line = lines[static_cast<std::size_t>(i)];
        // The label at print column 6.
        EXPECT_NEAR(line[0].x, X(6), 0.5);
        EXPECT_EQ(line[0].text, labels[i - 1].section(' ', 0, 0));
        // Every value at its column's slot: 27 + 15 (k - 1), the descriptions at 20 + 15 (k - 1).
        const int first = i == 1 ? 20 : 27;
        int found = 0;
        for (const Word& w : line) {
            if (w.x < X(first) - 0.5) continue;  // the label's words
            const double slot = (w.x - X(first)) / (15 * advance);
            if (i != 1) {
                EXPECT_NEAR(slot, std::round(slot), 0.02) << w.text.toStdString();
            }
            ++found;
        }
        EXPECT_GT(found, 0);
    }
    // The headings at 22 + 15 (k - 1): "From k To k+1" for 1 to 5...
    const std::vector<Word>& heading = lines[0];
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(heading[static_cast<std::size_t>(4 * k)].text, "From");
        EXPECT_NEAR(heading[static_cast<std::size_t>(4 * k)].x, X(22 + 15 * k), 0.5);
        EXPECT_EQ(heading[static_cast<std::size_t>(4 * k + 1)].text, QString::number(k + 1));
    }
    // ...and the sixth column's heading as it stands, " From  6", with no value under it.
    ASSERT_EQ(heading.size(), 22u);
    EXPECT_EQ(heading[20].text, "From");
    EXPECT_NEAR(heading[20].x, X(22 + 75 + 1), 0.5);
    EXPECT_EQ(heading[21].text, "6");
    for (std::size_t i = 1; i < lines.size(); ++i) {
        for (const Word& w : lines[i]) EXPECT_LT(w.x, X(27 + 75) - 0.5) << w.text.toStdString();
    }
}

TEST_F(DeltasPrintTest, AHiddenColumnLeavesNoGap) {
    Get<QPushButton>("ConstantTo")->click();
    Get<QRadioButton>("Option3")->click();
    Print();
    // Five columns, 1, 2, 4, 5, 6, in the first five slots.
    EXPECT_EQ(Tokens(layout.split('\n')[0]),
              (QStringList{"From", "1", "To",   "3", "From", "2", "To",   "3", "From", "4",
                           "To",   "3", "From", "5", "To",   "3", "From", "6", "To",   "3"}));
    EXPECT_EQ(Tokens(LayoutLine("Tons (total)")), (QStringList{"2.25", "-0.9", "0", "1.5", "-2"}));
    const std::vector<Word>& total = lines[2];
    ASSERT_EQ(total.size(), 7u);  // "Tons", "(total)" and five values
    for (int k = 0; k < 5; ++k) {
        EXPECT_NEAR(total[static_cast<std::size_t>(2 + k)].x, X(27 + 15 * k), 0.5);
    }
}

TEST_F(DeltasPrintTest, CancelledPrintDialogPrintsNothing) {
    fakes.printer.ready = false;
    Get<QPushButton>("Command2")->click();
    EXPECT_EQ(fakes.printer.jobsAsked, 1);
    EXPECT_FALSE(QFile::exists(fakes.printer.pdfPath));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    fakes.printer.ready = true;
    Get<QPushButton>("Command2")->click();
    EXPECT_TRUE(QFile::exists(fakes.printer.pdfPath));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);  // the busy pointer is back to normal
}

}  // namespace
}  // namespace kaldrix::calculator
