// SPDX-License-Identifier: GPL-3.0-or-later
// The process deltas with no widget: the columns of the three orders from hand-made state rows
// (every figure below is worked by hand from the rows), the real states of a calculator, and
// the Copy text.

#include <gtest/gtest.h>

#include <vector>

#include <memory>

#include "calculator/calculator_model.h"
#include "calculator/deltas_model.h"
#include "calculator/deltas_opener.h"
#include "delta_rows.h"
#include "platform/testing/fake_services.h"

namespace kaldrix::calculator {
namespace {

using platform::DeltaOrder;
using Entry = platform::DeltaTexts::Entry;

class DeltasModelTest : public ::testing::Test {
  protected:
    void SetRow(int n, const testing::DeltaRow& r) { testing::SetDeltaRow(states, n, r); }
    void SixStates() { testing::SetSixDeltaRows(states); }
    // The states handed to a window that opens: the highest calculated state and the state
    // selected (0: none).
    const DeltaStates& Handed(int highest, int selected = 0) {
        states.highestCalculated = highest;
        states.selected = selected;
        return states;
    }
    QString Cell(int entry, int column) const { return model.Table().At(column, entry); }
    // The value entries 3 to 11 of a column (of another window's table).
    static QStringList Values(const DeltasModel& window, int column) {
        QStringList v;
        for (int e = Entry::TotalTons; e <= Entry::CfmPerTon; ++e) {
            v << window.Table().At(column, e);
        }
        return v;
    }
    QStringList Values(int column) const { return Values(model, column); }

    platform::testing::FakeServices fakes;
    Program program{fakes.services};
    DeltasModel model{program};
    DeltaStates states;
};

TEST_F(DeltasModelTest, SequentialOrderComparesEachStateWithTheNext) {
    SixStates();
    model.Open(Handed(6));
    EXPECT_EQ(model.Order(), DeltaOrder::Sequential);  // chosen at the first opening
    EXPECT_EQ(program.settings->DeltaMode, DeltaOrder::Sequential);
    EXPECT_EQ(model.ChosenState(), 0);
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(Cell(Entry::Heading, i), QString("From %1 To %2").arg(i).arg(i + 1));
        EXPECT_EQ(Cell(Entry::Marker, i), "888");
        EXPECT_EQ(model.ColumnWidth(i), 1530);
    }
    // The sixth has no next state: its initial heading (two blanks), no marker, no values,
    // hidden; the label column never is.
    EXPECT_EQ(Cell(Entry::Heading, 6), " From  6");
    EXPECT_EQ(Cell(Entry::Marker, 6), "");
    EXPECT_EQ(Values(6).join(""), "");
    EXPECT_TRUE(model.ColumnHidden(6));
    EXPECT_EQ(model.ColumnWidth(6), 1);
    EXPECT_EQ(model.ColumnWidth(0), 1500);

    // The coil, 1 to 2: total 10.25 - 7.1; 14 grains of 4200 lb/h = 8.4 lb/h = 1.007 gal/h; its
    // latent load 8.4 x (h_g at 80 F - h_f at 55 F) = 8.4 x 1073.0 BTU/lb (IAPWS-95) = 9013 BTU/h
    // = 0.75 tons; sensible 3.15 - 0.75; ratio 2.4 / 3.15 = 0.762; 1000 / 3.15 = 317.5 -> 317.
    EXPECT_EQ(Values(1).mid(0, 7), (QStringList{"3.15", "2.4", "0.75", "0.76", "14", "8.4", "1"}));
    EXPECT_NEAR(Cell(Entry::SensibleBtuh, 1).toDouble(), 123000 - 85200 - 8.4 * 1073.0, 10);
    EXPECT_EQ(Cell(Entry::CfmPerTon, 1), "317");
    EXPECT_EQ(Cell(Entry::Process, 1), "Cool & Dehumid");

    // 2 to 3: heating at the same moisture; no water, so the sensible heat is the whole
    // difference, cut down to a whole number: floor(-10800.25) = -10801; 1000 / -0.9 = -1111.1.
    EXPECT_EQ(Values(2), (QStringList{"-0.9", "-0.9", "0", "1", "0", "0", "0", "-10801", "-1111"}));
    EXPECT_EQ(Cell(Entry::Process, 2), "Heating");

    // 3 to 4: the same total with 5 grains added (-3 lb/h of water, -0.36 gal/h): no total, so
    // no ratio, no CFM per ton and no description, although the latent load is not 0: -3 x
    // 1050.9 BTU/lb (h_fg at 75 F, IAPWS-95) = -3153 BTU/h = -0.26 tons, and the sensible heat
    // is its opposite: floor(96000.25 - 96010.5 + 3153) = 3142.
    EXPECT_EQ(Values(3).mid(0, 7), (QStringList{"0", "0.26", "-0.26", "", "-5", "-3", "-0.4"}));
    EXPECT_NEAR(Cell(Entry::SensibleBtuh, 3).toDouble(), 96000.25 - 96010.5 + 3 * 1050.9, 4);
    EXPECT_EQ(Cell(Entry::CfmPerTon, 3), "");
    EXPECT_EQ(Cell(Entry::Process, 3), "");

    // 4 to 5: heating; 5 to 6: cooling with 10 grains removed (70.99 and 70 lb/min are the same
    // whole pounds), and state 5's own 1200 CFM: 1200 / 3.5 = 342.9 -> 343.
    EXPECT_EQ(Cell(Entry::Process, 4), "Heating");
    EXPECT_EQ(Cell(Entry::TotalTons, 5), "3.5");
    EXPECT_EQ(Cell(Entry::CfmPerTon, 5), "343");
    EXPECT_EQ(Cell(Entry::Process, 5), "Cool & Dehumid");
}

// In SI the same coil (1 to 2) in kW, g/kg, kg and litres of water, W and m3/h per kW, by hand
// with the formulation's BTU (1054.350 J: 1 ton = 3.5145009 kW, 1 BTU/h = 0.29287506 W): 3.15
// tons = 11.07 kW; latent 9013 BTU/h = 2.64 kW; sensible 11.07 - 2.64 = 8.43; 14 gr/lb = 2 g/kg;
// 8.4 lb/h = 3.81 kg/h; 8.4 / 8.34 gal/h x 3.785411784 = 3.81 L/h; 1000 CFM = 1699.01 m3/h,
// / 11.07 = 153.5 -> 153. Switching the units back works the same states again in I-P.
TEST_F(DeltasModelTest, TheUnitsChosenShowTheSameDeltasInKilowattsAndGrams) {
    SixStates();
    program.ChooseUnits(engine::UnitSystem::Si);
    model.Open(Handed(6));
    EXPECT_EQ(Values(1).mid(0, 7),
              (QStringList{"11.07", "8.43", "2.64", "0.76", "2", "3.81", "3.8"}));
    EXPECT_NEAR(Cell(Entry::SensibleBtuh, 1).toDouble(),
                (123000 - 85200 - 8.4 * 1073.0) * 0.29287506, 4);
    EXPECT_EQ(Cell(Entry::CfmPerTon, 1), "153");
    EXPECT_EQ(Cell(Entry::Process, 1), "Cool & Dehumid");
    EXPECT_EQ(model.CellText(2, 0), "kW ( Total )");
    program.ChooseUnits(engine::UnitSystem::InchPound);
    EXPECT_EQ(Values(1).mid(0, 7), (QStringList{"3.15", "2.4", "0.75", "0.76", "14", "8.4", "1"}));
    EXPECT_EQ(Cell(Entry::CfmPerTon, 1), "317");
    EXPECT_EQ(model.CellText(2, 0), "Tons ( Total )");
}

TEST_F(DeltasModelTest, FlowsOfDifferentWholePoundsHaveNoDeltas) {
    SixStates();
    SetRow(1, {80, 77, 75.9, 10.25, 123000, 1000});
    SetRow(2, {55, 63, 76.1, 7.1, 85200, 1000});
    SetRow(3, {75, 63, 76.9, 8.0, 96000, 1000});
    model.Open(Handed(6));
    EXPECT_EQ(Cell(Entry::Process, 1), "No volume Deltas");
    EXPECT_EQ(Values(1), (QStringList{"Not equal", "", "", "", "", "", "", "", ""}));
    EXPECT_EQ(Cell(Entry::TotalTons, 2), "-0.9");  // 76.1 and 76.9: the same whole pounds

    model.ConstantTo();
    model.ChooseState(2);  // of the others only 3 (76.9) has 76 whole pounds
    EXPECT_EQ(Cell(Entry::Process, 1), "No Deltas");
    EXPECT_EQ(Cell(Entry::TotalTons, 1), "Not equal");
    EXPECT_EQ(Cell(Entry::Process, 4), "No Deltas");
    EXPECT_EQ(Cell(Entry::TotalTons, 3), "0.9");
}

TEST_F(DeltasModelTest, EmptyTonsCountAsZero) {
    SixStates();
    states.rows[2].Tons = 99;  // a cleared state: its tons read as empty
    states.rows[2].TonsEmpty = true;
    model.Open(Handed(6));
    EXPECT_EQ(Cell(Entry::TotalTons, 1), "10.25");
    EXPECT_EQ(Cell(Entry::TotalTons, 2), "-8");
}

TEST_F(DeltasModelTest, ConstantToOrderHidesTheChosenStateAndUsesTheShortTexts) {
    SixStates();
    // selected when the window opens
    model.Open(Handed(6, 3));
    EXPECT_EQ(model.ChosenState(), 3);
    model.ConstantTo();
    EXPECT_EQ(program.settings->DeltaMode, DeltaOrder::ConstantTo);
    EXPECT_EQ(model.StatusText(), "");
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(Cell(Entry::Heading, i), QString("From %1 To 3").arg(i));
        EXPECT_EQ(Cell(Entry::Marker, i), "3");
    }
    EXPECT_TRUE(model.ColumnHidden(3));
    EXPECT_FALSE(model.ColumnHidden(6));
    EXPECT_FALSE(model.ColumnHidden(0));
    // 1 to 3: 10.25 - 8 tons with 14 grains removed; 5 to 3: 1.5 tons and 5 grains removed.
    EXPECT_EQ(Cell(Entry::TotalTons, 1), "2.25");
    EXPECT_EQ(Cell(Entry::Process, 1), "Cool/Dehumid");
    EXPECT_EQ(Cell(Entry::Process, 2), "Heating");
    EXPECT_EQ(Cell(Entry::Process, 5), "Cool/Dehumid");
    EXPECT_EQ(Cell(Entry::Process, 6), "Heat/Humidify");  // 6 to 3: -2 tons, 5 grains added
    // A state with itself: nothing changes.
    EXPECT_EQ(Values(3), (QStringList{"0", "0", "0", "", "0", "0", "0", "0", ""}));

    // Constant 'From': the chosen state to every state, with the long texts.
    model.ConstantFrom();
    EXPECT_EQ(Cell(Entry::Heading, 1), "From 3 To 1");
    EXPECT_EQ(Cell(Entry::Process, 6), "Cool & Dehumid");  // 3 to 6: 2 tons, 5 grains removed
    EXPECT_EQ(Cell(Entry::Process, 1), "Heat & Humidify");
    // Another option button computes again in the current order.
    model.ChooseState(5);
    EXPECT_EQ(Cell(Entry::Heading, 2), "From 5 To 2");
    EXPECT_TRUE(model.ColumnHidden(5));
    EXPECT_FALSE(model.ColumnHidden(3));
    // Back to the sequential order: the chosen state stays, unused.
    model.Sequential();
    EXPECT_EQ(Cell(Entry::Heading, 2), "From 2 To 3");
    EXPECT_EQ(model.ChosenState(), 5);
    EXPECT_TRUE(model.ColumnHidden(6));
}

TEST_F(DeltasModelTest, NoStateChosenTakesTheHighestCalculatedAndNeverRowZero) {
    SixStates();
    // Row 0 holds a different state: any column that read it would show its figures.
    SetRow(0, {100, 150, 70, 50, 600000, 1000});
    program.settings.Change(
        [](platform::SettingValues& s) { s.DeltaMode = DeltaOrder::ConstantTo; });
    // the calculator's Deltas selects no state
    model.Open(Handed(4));
    EXPECT_EQ(model.ChosenState(), 4);
    EXPECT_EQ(model.StatusText(),
              "No state was chosen: state 4, the highest calculated state, is used.");
    EXPECT_EQ(Cell(Entry::Heading, 1), "From 1 To 4");
    EXPECT_TRUE(model.ColumnHidden(4));
    model.ChooseState(4);  // chosen by the user now
    EXPECT_EQ(model.StatusText(), "");

    // Nothing calculated: the initial headings, empty cells, no column hidden.
    DeltasModel none(program);
    none.Open(Handed(0));
    EXPECT_EQ(none.ChosenState(), 0);
    EXPECT_EQ(none.StatusText(), "No state is calculated: choose a state with 1 to 6.");
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(none.Table().At(i, Entry::Heading), QString(" From  %1").arg(i));
        EXPECT_EQ(none.Table().At(i, Entry::Marker), "");
        EXPECT_EQ(Values(none, i).join(""), "");
        EXPECT_FALSE(none.ColumnHidden(i));
    }
    EXPECT_EQ(none.ColumnWidth(0), 1500);
}

TEST_F(DeltasModelTest, OpeningEmptiesTheTableAndKeepsTheOrderOfTheRun) {
    SixStates();
    program.settings.Change(
        [](platform::SettingValues& s) { s.DeltaMode = DeltaOrder::ConstantFrom; });
    EXPECT_EQ(model.ColumnWidth(1), 1450);  // before any computation
    model.Open(Handed(6, 2));
    EXPECT_EQ(model.Order(), DeltaOrder::ConstantFrom);
    EXPECT_EQ(Cell(Entry::Heading, 6), "From 2 To 6");
    model.Sequential();
    EXPECT_EQ(Values(6).join(""), "");  // nothing left of the constant order
    EXPECT_EQ(Cell(Entry::Heading, 6), " From  6");

    DeltasModel again(program);  // the window opened again: the order stays sequential
    again.Open(Handed(6));
    EXPECT_EQ(again.Order(), DeltaOrder::Sequential);
}

TEST_F(DeltasModelTest, GridCellsShowTheLabelsAndTheTable) {
    SixStates();
    model.Open(Handed(6));
    const QStringList labels{
        "Process",     "Tons ( Total )", "Tons (Sensible)", "Tons (Latent)",   "Sens / Tot ratio",
        "Grains / lb", "Lbs H2O / hr",   "Gal H2O / hr",    "Sensible BTU/Hr", "CFM / Ton"};
    EXPECT_EQ(model.CellText(0, 0), "");
    for (int row = 1; row <= 10; ++row) EXPECT_EQ(model.CellText(row, 0), labels[row - 1]);
    EXPECT_EQ(model.CellText(0, 1), "From 1 To 2");
    EXPECT_EQ(model.CellText(1, 1), "Cool & Dehumid");
    EXPECT_EQ(model.CellText(2, 1), "3.15");
    EXPECT_EQ(model.CellText(10, 1), "317");
    EXPECT_EQ(model.CellText(11, 1), "");  // outside the grid
    EXPECT_EQ(model.CellText(1, 7), "");
}

TEST_F(DeltasModelTest, CopyPutsTheTickedColumnsOnTheClipboard) {
    SixStates();
    model.Open(Handed(6));
    model.SetTicked(3, true);
    model.SetTicked(1, true);
    model.SetTicked(7, true);  // there is no box 7
    EXPECT_FALSE(model.Ticked(7));
    const QString lsp = "    \t";
    const QString expected =
        "\r\nFrom 1 To 2\r\n"
        "Process" +
        lsp +
        "Cool & Dehumid\r\n"
        "Tons ( Total )" +
        lsp +
        "3.15\r\n"
        "Tons (Sensible)" +
        lsp +
        "2.4\r\n"
        "Tons (Latent)" +
        lsp +
        "0.75\r\n"
        "Sens / Tot ratio" +
        lsp +
        "0.76\r\n"
        "Grains / lb" +
        lsp +
        "14\r\n"
        "Lbs H2O / hr" +
        lsp +
        "8.4\r\n"
        "Gal H2O / hr" +
        lsp +
        "1\r\n"
        "Sensible BTU/Hr" +
        lsp + Cell(Entry::SensibleBtuh, 1) +
        "\r\n"
        "CFM / Ton" +
        lsp +
        "317\r\n"
        "\r\nFrom 3 To 4\r\n"
        "Process" +
        lsp +
        "\r\n"
        "Tons ( Total )" +
        lsp +
        "0\r\n"
        "Tons (Sensible)" +
        lsp +
        "0.26\r\n"
        "Tons (Latent)" +
        lsp +
        "-0.26\r\n"
        "Sens / Tot ratio" +
        lsp +
        "\r\n"
        "Grains / lb" +
        lsp +
        "-5\r\n"
        "Lbs H2O / hr" +
        lsp +
        "-3\r\n"
        "Gal H2O / hr" +
        lsp +
        "-0.4\r\n"
        "Sensible BTU/Hr" +
        lsp + Cell(Entry::SensibleBtuh, 3) +
        "\r\n"
        "CFM / Ton" +
        lsp + "\r\n";
    fakes.clipboard.text = "abc";
    model.Copy();
    EXPECT_EQ(fakes.clipboard.text, expected);
    EXPECT_EQ(fakes.clipboard.setCount, 1);

    program.settings.Change([](platform::SettingValues& s) { s.ClipboardAppend = true; });
    fakes.clipboard.text = "abc";
    model.Copy();
    EXPECT_EQ(fakes.clipboard.text, "abc\r\n\r\n" + expected);

    // Nothing ticked: an empty text replaces the clipboard's, or two line breaks follow it.
    for (int i = 1; i <= 5; ++i) model.SetTicked(i, false);
    model.Copy();
    EXPECT_EQ(fakes.clipboard.text, "abc\r\n\r\n" + expected + "\r\n\r\n");
}

// The headings of the blocks a Copy put on the clipboard, in their order.
QStringList CopiedHeadings(const QString& text) {
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    QStringList headings;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (lines[i - 1].isEmpty() && !lines[i].isEmpty()) headings << lines[i];
    }
    return headings;
}

TEST_F(DeltasModelTest, BoxKCopiesTheKthColumnShownInEveryOrder) {
    SixStates();
    model.Open(Handed(6, 3));
    for (int box = 1; box <= DeltaCopyBoxes; ++box) model.SetTicked(box, true);
    const auto copied = [&] {
        model.Copy();
        return CopiedHeadings(fakes.clipboard.text);
    };
    // Sequential: the sixth column is hidden, five boxes.
    EXPECT_EQ(model.ShownColumnCount(), 5);
    EXPECT_EQ(copied(), (QStringList{"From 1 To 2", "From 2 To 3", "From 3 To 4", "From 4 To 5",
                                     "From 5 To 6"}));
    // To state 3: its own column is hidden, so box 3 copies "From 4 To 3" and box 5 the sixth.
    model.ConstantTo();
    EXPECT_EQ(copied(), (QStringList{"From 1 To 3", "From 2 To 3", "From 4 To 3", "From 5 To 3",
                                     "From 6 To 3"}));
    model.ConstantFrom();
    EXPECT_EQ(copied(), (QStringList{"From 3 To 1", "From 3 To 2", "From 3 To 4", "From 3 To 5",
                                     "From 3 To 6"}));
    model.ChooseState(6);
    EXPECT_EQ(copied(), (QStringList{"From 6 To 1", "From 6 To 2", "From 6 To 3", "From 6 To 4",
                                     "From 6 To 5"}));
    EXPECT_EQ(model.ShownColumn(6), 0);
}

TEST_F(DeltasModelTest, SixColumnsShownGetSixBoxes) {
    // A constant order with no state chosen and none calculated hides no column.
    program.settings.Change(
        [](platform::SettingValues& s) { s.DeltaMode = DeltaOrder::ConstantTo; });
    model.Open(Handed(0));
    ASSERT_EQ(model.ShownColumnCount(), 6);
    model.SetTicked(6, true);
    model.SetTicked(2, true);
    model.Copy();
    EXPECT_EQ(CopiedHeadings(fakes.clipboard.text), (QStringList{" From  2", " From  6"}));
}

// The calculator's Deltas with three real states on one flow of 1000 CFM (standard air): the
// loads against an ideal-gas reference (ASHRAE Fundamentals ch. 1, eqs. 32-35: 80/67 F has
// h = 31.45 BTU/lb and W = 0.011169, 55/54 F 22.57 and 0.008631, 75/62 F 27.71 and 0.008873;
// 1000 / 13.34 x 60 = 4497.8 lb/h of dry air).
TEST(DeltasOfCalculatorStates, CoolingCoilAndReheat) {
    platform::testing::FakeServices fakes;
    Program program(fakes.services);
    CalculatorContext calculators;
    struct Opener : DeltasWindowOpener {
        explicit Opener(Program& p) : model(p) {}
        platform::DeltaTexts ShowDeltas(const DeltaStates& states) override {
            model.Open(states);
            return model.Table();
        }
        DeltasModel model;
    } opener(program);
    calculators.deltas = &opener;
    CalculatorModel calculator(program, calculators);
    const char* inputs[3][2] = {{"80", "67"}, {"55", "54"}, {"75", "62"}};
    for (int n = 1; n <= 3; ++n) {
        calculator.SetFieldText(n, Field::Db, inputs[n - 1][0]);
        calculator.SetFieldText(n, Field::Wb, inputs[n - 1][1]);
        calculator.SetFieldText(n, Field::Cfm, "1000");
    }
    calculator.DeltasButton();
    ASSERT_TRUE(fakes.messages.Texts().isEmpty()) << fakes.messages.Texts().join("|").toStdString();
    const platform::DeltaTexts& t = opener.model.Table();
    const auto number = [&t](int column, int entry) { return t.At(column, entry).toDouble(); };

    EXPECT_EQ(t.At(1, Entry::Heading), "From 1 To 2");
    EXPECT_NEAR(number(1, Entry::TotalTons), 4497.8 * (31.45 - 22.57) / 12000, 0.04);    // 3.33
    EXPECT_NEAR(number(1, Entry::WaterLbPerHour), 4497.8 * (0.011169 - 0.008631), 0.3);  // 11.4
    EXPECT_NEAR(number(1, Entry::Grains), 7000 * (0.011169 - 0.008631), 0.3);
    // About 1073 BTU/lb of water removed.
    EXPECT_NEAR(number(1, Entry::LatentTons), 11.4 * 1073 / 12000, 0.03);
    EXPECT_EQ(t.At(1, Entry::Process), "Cool & Dehumid");
    EXPECT_NEAR(number(1, Entry::CfmPerTon), 1000 / 3.33, 4);
    EXPECT_NEAR(number(1, Entry::SensibleBtuh), number(1, Entry::SensibleTons) * 12000, 130);

    EXPECT_NEAR(number(2, Entry::TotalTons), 4497.8 * (22.57 - 27.71) / 12000, 0.03);  // -1.93
    EXPECT_EQ(t.At(2, Entry::Process), "Heat & Humidify");
    // State 4 was never calculated: no flow, so nothing compares with it.
    EXPECT_EQ(t.At(3, Entry::TotalTons), "Not equal");
    EXPECT_EQ(t.At(3, Entry::Process), "No volume Deltas");
}

// Two calculators' Deltas: each window shows the loads of the states it was handed, however
// the other window computed after it. The coil of the test above, and the same states the
// other way round: 4497.8 x (31.45 - 22.57) / 12000 = 3.33 tons, and -3.33.
TEST(DeltasOfCalculatorStates, EachWindowKeepsItsOwnCalculatorsNumbers) {
    platform::testing::FakeServices fakes;
    Program program(fakes.services);
    CalculatorContext calculators;
    // A window of its own for every Deltas, as the desktop opens them.
    struct Opener : DeltasWindowOpener {
        explicit Opener(Program& p) : program(p) {}
        platform::DeltaTexts ShowDeltas(const DeltaStates& states) override {
            windows.push_back(std::make_unique<DeltasModel>(program));
            windows.back()->Open(states);
            return windows.back()->Table();
        }
        Program& program;
        std::vector<std::unique_ptr<DeltasModel>> windows;
    } opener(program);
    calculators.deltas = &opener;
    CalculatorModel coil(program, calculators), heater(program, calculators);
    const auto type = [](CalculatorModel& calculator, int n, const char* db, const char* wb) {
        calculator.SetFieldText(n, Field::Db, db);
        calculator.SetFieldText(n, Field::Wb, wb);
        calculator.SetFieldText(n, Field::Cfm, "1000");
    };
    type(coil, 1, "80", "67");
    type(coil, 2, "55", "54");
    type(heater, 1, "55", "54");
    type(heater, 2, "80", "67");
    coil.DeltasButton();
    heater.DeltasButton();
    ASSERT_TRUE(fakes.messages.Texts().isEmpty()) << fakes.messages.Texts().join("|").toStdString();
    ASSERT_EQ(opener.windows.size(), 2u);

    const double tons = 4497.8 * (31.45 - 22.57) / 12000;
    const int totalRow = Entry::TotalTons - Entry::Heading;
    DeltasModel& first = *opener.windows[0];
    const DeltasModel& second = *opener.windows[1];
    EXPECT_NEAR(first.CellText(totalRow, 1).toDouble(), tons, 0.04);
    EXPECT_EQ(first.CellText(1, 1), "Cool & Dehumid");
    EXPECT_NEAR(second.CellText(totalRow, 1).toDouble(), -tons, 0.04);
    EXPECT_EQ(second.CellText(1, 1), "Heat & Humidify");
    // What the first window copies is its own column too.
    first.SetTicked(1, true);
    first.Copy();
    EXPECT_TRUE(fakes.clipboard.text.contains(first.CellText(totalRow, 1)));
    EXPECT_FALSE(fakes.clipboard.text.contains(second.CellText(totalRow, 1)));
}

}  // namespace
}  // namespace kaldrix::calculator
