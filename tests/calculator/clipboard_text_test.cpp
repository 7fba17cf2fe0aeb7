// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "calculator_fixture.h"

namespace kaldrix::calculator {
namespace {

using ClipboardTextTest = testing::CalculatorFixture;

const QString Sep = QStringLiteral("     _____________________________________");

// The block of a state as it must appear on the clipboard, written out by hand.
QString Block(int n, const QString& name, const QString& db, const QString& wb, const QString& rh,
              const QString& dew, const QString& cfm, const QString& report = {},
              const QString& cfmCaption = "SCFM") {
    return "Calculation results from KALDRIX\r\n"
           "\r\n"
           "# " +
           QString::number(n) + "  " + name +
           "\r\n"
           "\r\n"
           "D.B. F   =        \t" +
           db +
           "\r\n"
           "W.B. F   =        \t" +
           wb +
           "\r\n"
           "R.H. %   =        \t" +
           rh +
           "\r\n"
           "Dew  F  =        \t" +
           dew + "\r\n" + cfmCaption + "  =        \t" + cfm +
           "\r\n"
           "\r\n" +
           report + "\r\n";
}

TEST_F(ClipboardTextTest, ClipOfOneStateGivesItsBlockAsTyped) {
    model.SetName(2, "Coil leaving");
    Type(2, "55", "", "90", "", "1200");
    model.ClipState(2);
    EXPECT_EQ(fakes.clipboard.text, Block(2, "Coil leaving", "55", "", "90", "", "1200"));
    EXPECT_EQ(fakes.clipboard.text.split("\r\n")[2], "# 2  Coil leaving");
    EXPECT_EQ(model.LastUsedState(), 2);
    EXPECT_EQ(model.Calculated(2), false);  // clipping never calculates
}

TEST_F(ClipboardTextTest, CalculatedStateCarriesItsReportAndTheCaptionShown) {
    Type(1, "50", "", "100", "", "1000");
    model.CalculateState(1);
    program.settings.SetLocalCfmMode(1);
    model.RefreshCfmLabels();
    model.ClipState(1);
    EXPECT_EQ(fakes.clipboard.text,
              Block(1, "", "50", "50", "100", "50", "1000", model.Report(1), "CFM"));
}

TEST_F(ClipboardTextTest, AppendModeAddsAfterAnEmptyLine) {
    program.settings.Change([](platform::SettingValues& s) { s.ClipboardAppend = true; });
    fakes.clipboard.text = "abc";
    model.ClipState(4);
    EXPECT_EQ(fakes.clipboard.text, "abc\r\n\r\n" + Block(4, "", "", "", "", "", ""));
    EXPECT_EQ(fakes.clipboard.setCount, 1);
}

TEST_F(ClipboardTextTest, PairsAndAllSeparateTheBlocks) {
    model.SetName(3, "Mixed");
    model.SetFieldText(4, Field::Db, "60");
    model.ClipPair(3);
    EXPECT_EQ(fakes.clipboard.text, Block(3, "Mixed", "", "", "", "", "") + "\r\n" + Sep +
                                        "\r\n\r\n" + Block(4, "", "60", "", "", "", "") + "\r\n" +
                                        Sep + "\r\n");
    EXPECT_EQ(model.LastUsedState(), 4);

    model.ClipAll();
    QString all;
    for (int n = 1; n <= 5; ++n) {
        all += Block(n, n == 3 ? "Mixed" : "", n == 4 ? "60" : "", "", "", "", "") + "\r\n" + Sep +
               "\r\n\r\n";
    }
    all += Block(6, "", "", "", "", "", "") + "\r\n" + Sep + "\r\n";
    EXPECT_EQ(fakes.clipboard.text, all);
    EXPECT_EQ(model.LastUsedState(), 6);
}

TEST_F(ClipboardTextTest, TickedStatesGoInAscendingOrderAndTheLastUsedStateIsKept) {
    model.SetLastUsedState(3);
    model.SetTicked(5, true);
    model.SetTicked(2, true);
    model.ClipTicked();
    const QString empty2 = Block(2, "", "", "", "", "", "");
    const QString empty5 = Block(5, "", "", "", "", "", "");
    EXPECT_EQ(fakes.clipboard.text,
              empty2 + "\r\n" + Sep + "\r\n\r\n" + empty5 + "\r\n" + Sep + "\r\n\r\n");
    EXPECT_EQ(model.LastUsedState(), 3);
    EXPECT_TRUE(model.Ticked(2));  // the boxes stay ticked
    EXPECT_TRUE(model.Ticked(5));
}

TEST_F(ClipboardTextTest, NothingTickedGivesAnEmptyTextOrTheOldTextWithTwoBreaks) {
    fakes.clipboard.text = "abc";
    model.ClipTicked();
    EXPECT_EQ(fakes.clipboard.text, "");
    program.settings.Change([](platform::SettingValues& s) { s.ClipboardAppend = true; });
    fakes.clipboard.text = "abc";
    model.SetTicked(0, true);  // "All" does not count for Clip
    model.ClipTicked();
    EXPECT_EQ(fakes.clipboard.text, "abc\r\n\r\n");
}

}  // namespace
}  // namespace kaldrix::calculator
