// SPDX-License-Identifier: GPL-3.0-or-later
#include "graph/line_graph_model.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "graph/palette16.h"
#include "tests/graph/test_graph_host.h"

namespace kaldrix::graph {
namespace {

using testing::TestGraphHost;

// Drives a line graph model through a test host and checks what it hands on for drawing: sets,
// scales, captions, colours, spacing and statistics. A typical case fills the host's grid, makes a
// choice on the model and then reads Data(), so the fill has to come before the choice that draws.
// gtest builds a new fixture for each TEST_F, so grid, messages and selections do not carry over
// between cases. Functions that need no model, such as the statistics legends, the axis spacing
// and the palette, are checked in plain TEST cases.
class LineGraphModelTest : public ::testing::Test {
  protected:
    // Declared before the model, which is built from it: members are constructed in this order and
    // destroyed in reverse, so the host outlives the model.
    TestGraphHost host;
    LineGraphModel model{host};

    // Finds an item by its exact text, leading and trailing spaces included, so the cases do not
    // depend on positions. A miss marks the test failed but carries on with ContentNone, because
    // gtest's fatal assertions cannot be used in a function that returns a value.
    int IndexOfContent(const QString& text) {
        for (int i = 0; i < ContentItemCount; ++i)
            if (ContentItems()[static_cast<std::size_t>(i)].text == text) return i;
        ADD_FAILURE() << "no content item " << text.toStdString();
        return ContentNone;
    }
    // Works like IndexOfContent; a miss fails the test and falls back to 0, the "None" entry.
    int IndexOfStatistics(const QString& text) {
        for (int i = 0; i < StatisticsItemCount; ++i)
            if (StatisticsItems()[static_cast<std::size_t>(i)].text == text) return i;
        ADD_FAILURE() << "no statistics item " << text.toStdString();
        return 0;
    }
};

TEST_F(LineGraphModelTest, TheSelectorsHoldTheirItemsInOrder) {
    // The spaces are part of the texts: indentation and trailing blanks are compared too. The loop
    // below runs to ContentItemCount, so a new item needs its entry here or the array would be
    // read past its end.
    const char* contents[] = {"None",
                              "Graph DB, WB, RH, & Dew ",
                              "            DB & WB",
                              "            DB & RH",
                              "            DB & Dew",
                              "            DB & WB & RH",
                              "            DB & WB & Dew",
                              "            DB & RH & Dew",
                              "            WB & RH",
                              "            WB & Dew",
                              "            RH & Dew",
                              "Gross Enthalpy ",
                              "    Gross Enth, DB, WB, & RH",
                              "    Gross Enth, DB, & WB",
                              "    Gross Enth, DB, WB, & CFM (/100)",
                              "    Gross Enth, DB, RH, & CFM (/100)",
                              "Grains",
                              "Enthalpy BTU/lb"};
    for (int i = 0; i < ContentItemCount; ++i)
        EXPECT_EQ(ContentItems()[static_cast<std::size_t>(i)].text,
                  QString::fromLatin1(contents[i]));

    // The values add up from 1 for the mean, 2 for min and max, 4 for the standard deviation and 8
    // for the best fit. "Best Fit + Std + Mean" is 8 + 4 + 1 = 13, and "All" is 15.
    const std::pair<const char*, int> statistics[] = {{"None", 0},
                                                      {"Mean", 1},
                                                      {"MinMax", 2},
                                                      {"Mean + MinMax", 3},
                                                      {"Standard Deviation", 4},
                                                      {"Std Dev + Mean", 5},
                                                      {"Std Dev + MinMax", 6},
                                                      {"Std Dev + MinMax + Mean", 7},
                                                      {"Best Fit", 8},
                                                      {"Best Fit + Mean", 9},
                                                      {"Best Fit + MinMax", 10},
                                                      {"Best Fit + MinMax + Mean", 11},
                                                      {"Best Fit + Std Dev", 12},
                                                      {"Best Fit + Std + Mean", 13},
                                                      {"Best Fit + Std Dev + MinMax", 14},
                                                      {"All", 15}};
    for (int i = 0; i < StatisticsItemCount; ++i) {
        EXPECT_EQ(StatisticsItems()[static_cast<std::size_t>(i)].text,
                  QString::fromLatin1(statistics[i].first));
        EXPECT_EQ(StatisticsItems()[static_cast<std::size_t>(i)].value, statistics[i].second);
    }
}

TEST_F(LineGraphModelTest, TheWindowOpensWithTheFirstGraphAndNoStatistics) {
    // An item is already selected at opening, yet the sets checked at the end are empty: nothing
    // is drawn until a choice or an update asks for it.
    EXPECT_EQ(ContentItems()[static_cast<std::size_t>(model.ContentIndex())].text,
              QStringLiteral("Graph DB, WB, RH, & Dew "));
    EXPECT_EQ(StatisticsItems()[static_cast<std::size_t>(model.StatisticsIndex())].text,
              QStringLiteral("None"));
    EXPECT_EQ(model.Background(), GraphBackground::Blue);
    EXPECT_FALSE(model.BlackLinesOnly());
    EXPECT_EQ(model.TitleText(), QStringLiteral("Graph Title here"));
    EXPECT_EQ(model.Data().axisCaption, QStringLiteral("<<< Row number >>>"));
    EXPECT_FALSE(model.Large());
    // The caption names the size the button leads to, not the present one.
    EXPECT_EQ(model.SizeCaption(), QStringLiteral("Large"));
    EXPECT_TRUE(model.Data().sets.empty());
}

// Each item's sets: the grid column, its divisor and the legend, in the item's order.
struct ExpectedSet {
    int column;
    // The cell's number is divided by this before plotting: cell 23001 with divisor 10000 plots as
    // 2.3001.
    double divisor;
    const char* legend;
};
struct ExpectedItem {
    const char* item;
    std::vector<ExpectedSet> sets;
};

TEST_F(LineGraphModelTest, EachContentItemLoadsItsColumnsScalesAndLegends) {
    // The four plain quantities share divisor 1, so they plot as they stand in the grid; only the
    // energy and air flow sets are scaled down.
    const ExpectedSet db{1, 1, "DB"}, wb{2, 1, "WB"}, rh{3, 1, "RH"}, dew{4, 1, "Dew"};
    const ExpectedSet btus{23, 10000, "Total BTU/h / 10000"};
    const ExpectedSet cfm{5, 100, "CFM (/100)"};
    // Sets are compared by position. In the combined "Gross Enth" items the BTU set comes last,
    // although the item text names it first.
    const ExpectedItem items[] = {
        {"Graph DB, WB, RH, & Dew ", {db, wb, rh, dew}},
        {"            DB & WB", {db, wb}},
        {"            DB & RH", {db, rh}},
        {"            DB & Dew", {db, dew}},
        {"            DB & WB & RH", {db, wb, rh}},
        {"            DB & WB & Dew", {db, wb, dew}},
        {"            DB & RH & Dew", {db, rh, dew}},
        {"            WB & RH", {wb, rh}},
        {"            WB & Dew", {wb, dew}},
        {"            RH & Dew", {rh, dew}},
        {"Gross Enthalpy ", {btus}},
        {"    Gross Enth, DB, WB, & RH", {db, wb, rh, btus}},
        {"    Gross Enth, DB, & WB", {db, wb, btus}},
        {"    Gross Enth, DB, WB, & CFM (/100)", {db, wb, cfm, btus}},
        {"    Gross Enth, DB, RH, & CFM (/100)", {db, rh, cfm, btus}},
        {"Grains", {{11, 1, "Grains"}}},
        {"Enthalpy BTU/lb", {{8, 1, "Enthalpy"}}},
    };
    // Each cell's number tells its own column and row, so a set read from the wrong place shows
    // up: column 2, row 3 holds 2003.
    host.FillNumbered(3);  // cell (r, c) reads c * 1000 + r
    for (const ExpectedItem& item : items) {
        SCOPED_TRACE(item.item);
        model.ChooseContent(IndexOfContent(QString::fromLatin1(item.item)));
        const LineGraphData& data = model.Data();
        EXPECT_EQ(data.points, 3);
        // Fatal, since the loop below indexes data.sets by the expected count.
        ASSERT_EQ(data.sets.size(), item.sets.size());
        for (std::size_t s = 0; s < item.sets.size(); ++s) {
            const ExpectedSet& expected = item.sets[s];
            EXPECT_EQ(data.sets[s].legend, QString::fromLatin1(expected.legend));
            ASSERT_EQ(data.sets[s].values.size(), 3U);
            // Rows count from 1 and the values from 0, so row 1 is checked against values[0].
            for (int r = 1; r <= 3; ++r)
                EXPECT_DOUBLE_EQ(data.sets[s].values[static_cast<std::size_t>(r - 1)],
                                 (expected.column * 1000 + r) / expected.divisor);
        }
    }
}

TEST_F(LineGraphModelTest, TheValueAxisNamesEachPlottedQuantityWithItsUnitOnce) {
    const std::pair<const char*, const char*> captions[] = {
        {"Graph DB, WB, RH, & Dew ", "DB F, WB F, RH %, Dew F"},
        {"    Gross Enth, DB, WB, & CFM (/100)", "DB F, WB F, CFM / 100, BTU/h / 10000"},
        {"Grains", "Grains gr/lb"},
        {"Enthalpy BTU/lb", "Enthalpy BTU/lb"},
    };
    host.FillNumbered(3);
    for (const auto& [item, caption] : captions) {
        model.ChooseContent(IndexOfContent(QString::fromLatin1(item)));
        EXPECT_EQ(model.Data().valueCaption, QString::fromLatin1(caption)) << item;
    }
    // "None" draws the previous sets, named as before.
    model.ChooseContent(ContentNone);
    // The last item of the loop was the enthalpy one, so its caption has to survive the choice of
    // "None".
    EXPECT_EQ(model.Data().valueCaption, QStringLiteral("Enthalpy BTU/lb"));
}

// In SI the axis, the legends and the items name the SI units.
TEST_F(LineGraphModelTest, InSiTheAxisTheLegendsAndTheItemsNameSiUnits) {
    // Set after the fixture has already built the model, so the units must be taken from the host
    // at a later point than construction.
    host.units = engine::UnitSystem::Si;
    host.FillNumbered(3);
    const std::pair<const char*, const char*> captions[] = {
        {"    Gross Enth, DB, WB, & CFM (/100)", "DB C, WB C, m3/h / 100, W / 10000"},
        {"Grains", "Moisture g/kg"},
        {"Enthalpy BTU/lb", "Enthalpy kJ/kg"},
    };
    for (const auto& [item, caption] : captions) {
        model.ChooseContent(IndexOfContent(QString::fromLatin1(item)));
        EXPECT_EQ(model.Data().valueCaption, QString::fromLatin1(caption)) << item;
    }
    // Chosen again because the loop ended on the enthalpy item. The order is DB, WB, air flow,
    // energy, which puts the two legends with units at 2 and 3.
    model.ChooseContent(IndexOfContent(QStringLiteral("    Gross Enth, DB, WB, & CFM (/100)")));
    ASSERT_EQ(model.Data().sets.size(), 4u);
    EXPECT_EQ(model.Data().sets[2].legend, QStringLiteral("m3/h (/100)"));
    EXPECT_EQ(model.Data().sets[3].legend, QStringLiteral("Total W / 10000"));
    // Gives an item's text as shown in SI. The last check below passes an item that names no unit,
    // and its text comes back unchanged, indentation included.
    const auto item = [this](const char* text) {
        return ContentItemText(
            ContentItems()[static_cast<std::size_t>(IndexOfContent(QString::fromLatin1(text)))],
            engine::UnitSystem::Si);
    };
    EXPECT_EQ(item("Grains"), QStringLiteral("Moisture"));
    EXPECT_EQ(item("Enthalpy BTU/lb"), QStringLiteral("Enthalpy kJ/kg"));
    EXPECT_EQ(item("            DB & WB"), QStringLiteral("            DB & WB"));
}

TEST(StatisticsLegendTest, EachLineNamesItsSetAndItsValueToTwoPlaces) {
    // Values 10, 12, 17 at rows 1 to 3: mean 13, population deviation sqrt(26 / 3) = 2.944,
    // least-squares slope 3.5 through (2, 13): 9.5 at row 1 and 16.5 at row 3.
    const std::vector<double> values{10, 12, 17};
    QStringList legends;
    // The 15 asks for all four kinds, which give six lines: min and max are two, and so are the
    // deviations. Numbers have at most two decimals and no padding zeros: 13 + 2.944 reads 15.94,
    // while 9.5 and 13 stay short.
    for (const StatisticsLine& line : StatisticsLines(values, 15))
        legends << StatisticsLegend(QStringLiteral("DB"), line);
    EXPECT_EQ(legends,
              (QStringList{"DB Mean 13", "DB Min 10", "DB Max 17", "DB Mean + Std Dev 15.94",
                           "DB Mean - Std Dev 10.06", "DB Best Fit 9.5 to 16.5"}));
}

TEST_F(LineGraphModelTest, ValuesAreTheCellsLeadingNumbers) {
    host.FillNumbered(4);
    host.SetCell(1, 23, QStringLiteral("123456"));
    host.SetCell(2, 23, QString());                // empty: 0
    host.SetCell(3, 23, QStringLiteral("72F"));    // the leading number
    host.SetCell(4, 23, QStringLiteral("1,000"));  // thousands separators read whole
    model.ChooseContent(IndexOfContent(QStringLiteral("Gross Enthalpy ")));
    // Column 23 is divided by 10000. A parser that stopped at the comma would read the last cell
    // as 1 and plot 0.0001 instead of 0.1.
    const std::vector<double> expected{12.3456, 0, 0.0072, 0.1};
    ASSERT_EQ(model.Data().sets.size(), 1U);
    const std::vector<double>& values = model.Data().sets[0].values;
    ASSERT_EQ(values.size(), expected.size());
    for (std::size_t i = 0; i < values.size(); ++i) EXPECT_DOUBLE_EQ(values[i], expected[i]);
}

TEST(XAxisSpacingTest, PointsBetweenLabelsAndTicksByRows) {
    // Each pair of neighbouring cases sits on either side of a limit, and the limits 20, 100, 400
    // and 1000 belong to the lower step. Above 1000 the spacing stays at {200, 50}, however many
    // rows there are.
    const std::pair<int, AxisSpacing> cases[] = {
        {3, {1, 1}},    {20, {1, 1}},     {21, {2, 2}},      {100, {2, 2}},     {101, {10, 5}},
        {400, {10, 5}}, {401, {100, 20}}, {1000, {100, 20}}, {1001, {200, 50}}, {94501, {200, 50}}};
    for (const auto& [rows, spacing] : cases) {
        EXPECT_EQ(XAxisSpacing(rows), spacing) << rows << " rows";
    }
}

TEST_F(LineGraphModelTest, AHundredDataRowsAreLabelledEveryTenPointsTickedEveryFive) {
    host.FillNumbered(100);
    model.GraphUpdate();
    EXPECT_EQ(model.Data().points, 100);
    // This is the step the table above gives to 101 rows; 100 rows would give {2, 2}. The spacing
    // is therefore not looked up by the bare number of points.
    EXPECT_EQ(model.Data().spacing, (AxisSpacing{10, 5}));
    EXPECT_EQ(model.Data().sets[0].values.size(), 100U);
}

TEST_F(LineGraphModelTest, ATitleOfEightyCharactersIsCutToSeventyFiveInTheBoxAndOnTheGraph) {
    host.FillNumbered(2);
    const QString title = QString(70, QLatin1Char('T')) + QStringLiteral("abcdefghij");
    model.SetTitleText(title);
    // Attached after SetTitleText, so the one signal counted below is the cut made by GraphUpdate
    // and not the test's own typing.
    QSignalSpy boxChanged(&model, &LineGraphModel::titleTextChanged);
    model.GraphUpdate();
    const QString cut = QString(70, QLatin1Char('T')) + QStringLiteral("abcde");
    EXPECT_EQ(model.TitleText(), cut);
    EXPECT_EQ(model.Data().axisCaption, cut);
    // Fatal, because the next line reads the first recorded signal.
    ASSERT_EQ(boxChanged.count(), 1);
    EXPECT_EQ(boxChanged.at(0).at(0).toString(), cut);

    // 75 characters stay; a character outside the basic plane counts once and is not split.
    const QString note = QString::fromUtf8("\xF0\x9D\x84\x9E");  // musical G clef, two UTF-16 units
    EXPECT_EQ(CutTitle(QString(75, QLatin1Char('x'))), QString(75, QLatin1Char('x')));
    // 74 letters and the clef are 75 characters but 76 UTF-16 units. A cut by units would leave
    // half of the surrogate pair; counted by characters, the clef stays whole and only the "y"
    // goes.
    EXPECT_EQ(CutTitle(QString(74, QLatin1Char('x')) + note + QStringLiteral("y")),
              QString(74, QLatin1Char('x')) + note);
}

TEST_F(LineGraphModelTest, FewerThanTwoRowsShowTheMessageAndKeepThePreviousGraph) {
    host.FillNumbered(3);
    model.GraphUpdate();
    // A copy, since the model's data could change with the next choice.
    const std::vector<double> before = model.Data().sets[0].values;
    host.FillNumbered(1);
    model.ChooseContent(IndexOfContent(QStringLiteral("            DB & WB")));
    EXPECT_EQ(
        host.messages.Texts(),
        QStringList{QStringLiteral(" Must have at least 2 rows of data to show a line graph")});
    // Still the four sets of the opening item, although the refused choice asked for two.
    ASSERT_EQ(model.Data().sets.size(), 4U);
    EXPECT_EQ(model.Data().sets[0].values, before);
    // A refusal must take the status down as well, or "Graphing" would stay on screen.
    EXPECT_FALSE(host.statusVisible);
    EXPECT_TRUE(host.statusCleared);

    // No rows at all are refused like one row, with a second message.
    host.rows.clear();
    model.GraphUpdate();
    EXPECT_EQ(host.messages.Texts().size(), 2);
}

TEST_F(LineGraphModelTest, NoneDrawsThePreviousSetsWithTheirOwnPointCount) {
    host.FillNumbered(3);
    model.ChooseContent(IndexOfContent(QStringLiteral("            RH & Dew")));
    const std::vector<LineGraphSet> before = model.Data().sets;
    host.FillNumbered(50);  // the grid has grown since
    model.ChooseContent(ContentNone);
    // Points and spacing go with the kept sets, not with the 50 rows now in the grid; otherwise
    // the axis would run past the three values.
    EXPECT_EQ(model.Data().points, 3);
    EXPECT_EQ(model.Data().spacing, (AxisSpacing{1, 1}));
    ASSERT_EQ(model.Data().sets.size(), 2U);
    EXPECT_EQ(model.Data().sets[0].legend, QStringLiteral("RH"));
    EXPECT_EQ(model.Data().sets[0].values, before[0].values);
    EXPECT_EQ(model.Data().sets[1].values, before[1].values);

    // The style still applies to them.
    model.ChooseBackground(GraphBackground::White);
    // On white the first set has colour 1, so the second has 2.
    EXPECT_EQ(model.Data().sets[1].colour, 2);
    EXPECT_EQ(model.Data().sets[1].values, before[1].values);

    // Cleared, "None" has nothing to draw again.
    model.Clear();
    // "None" is still chosen here, so the 50 rows in the grid are not loaded and the point count
    // drops to 0.
    model.GraphUpdate();
    EXPECT_TRUE(model.Data().sets.empty());
    EXPECT_EQ(model.Data().points, 0);
}

TEST_F(LineGraphModelTest, StatisticsChoiceSetsTheStatisticsValue) {
    host.FillNumbered(5);
    model.ChooseStatistics(IndexOfStatistics(QStringLiteral("Standard Deviation")));
    // The choice alone updates the data; no GraphUpdate is needed.
    EXPECT_EQ(model.Data().statistics, 4);
    model.ChooseStatistics(IndexOfStatistics(QStringLiteral("Best Fit + Std + Mean")));
    EXPECT_EQ(model.Data().statistics, 13);
    model.ChooseStatistics(99);  // not an item: nothing changes
    EXPECT_EQ(model.Data().statistics, 13);
}

TEST_F(LineGraphModelTest, StyleGivesTheBackgroundSetColoursAndPatterns) {
    host.FillNumbered(3);
    struct Case {
        GraphBackground background;
        const char* caption;
        int index;
        int firstSetColour;
    };
    const Case cases[] = {{GraphBackground::Blue, "Blue", 3, 9},
                          {GraphBackground::Grey, "Grey", 7, 9},
                          {GraphBackground::Red, "Red", 4, 9},
                          {GraphBackground::White, "White ", 15, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(BackgroundCaption(c.background), QString::fromLatin1(c.caption));
        // No content has been chosen in this case: the first pass already draws the opening item's
        // four sets.
        model.ChooseBackground(c.background);
        EXPECT_EQ(model.Data().background, c.index);
        EXPECT_FALSE(model.Data().patterned);
        ASSERT_EQ(model.Data().sets.size(), 4U);
        for (int i = 0; i < 4; ++i) {
            // Colours run on from the first one: 9 to 12 on blue, grey and red, 1 to 4 on white.
            EXPECT_EQ(model.Data().sets[static_cast<std::size_t>(i)].colour, c.firstSetColour + i);
            EXPECT_EQ(model.Data().sets[static_cast<std::size_t>(i)].pattern, 0);
        }
    }

    model.ClickBlackLinesOnly();
    EXPECT_TRUE(model.BlackLinesOnly());
    EXPECT_TRUE(model.Data().patterned);
    EXPECT_EQ(model.Data().background, 15);  // the background stays the chosen one
    for (int i = 0; i < 4; ++i) {
        // With one colour for every line, the pattern numbers 1 to 4 are what tells the sets
        // apart.
        EXPECT_EQ(model.Data().sets[static_cast<std::size_t>(i)].colour, 0);
        EXPECT_EQ(model.Data().sets[static_cast<std::size_t>(i)].pattern, i + 1);
    }
    model.ClickBlackLinesOnly();
    EXPECT_FALSE(model.Data().patterned);
    // The second click brings back the colours of the white background, still chosen: 1 + 3 = 4.
    EXPECT_EQ(model.Data().sets[3].colour, 4);
}

TEST_F(LineGraphModelTest, EveryDrawingShowsGraphingAndExtendsTheSpeedReport) {
    host.FillNumbered(3);
    // Reported in millions of bytes, rounded and with a thousands separator: 12345.68 becomes
    // 12,346 MB.
    host.systemInfo.freeMemoryBytes = 12345678901;
    model.GraphUpdate();
    EXPECT_EQ(host.statusShown, QStringList{QStringLiteral("Graphing")});
    EXPECT_FALSE(host.statusVisible);
    EXPECT_EQ(host.graphShown, 1);
    const QString block = QStringLiteral(
        "14:05:09   3 calcs are done, graphing started \r\n\r\n"
        "Available memory = \t12,346 MB\r\n");
    EXPECT_EQ(host.speedReport, block);

    host.now = QTime(14, 6, 0);
    // The report counts the rows in the grid, here 1, and the new block is added after the earlier
    // one.
    host.FillNumbered(1);  // refused, but still reported
    model.GraphUpdate();
    EXPECT_EQ(host.speedReport,
              block + QStringLiteral("14:06:00   1 calcs are done, graphing started "
                                     "\r\n\r\nAvailable memory = \t12,346 MB\r\n"));
}

TEST_F(LineGraphModelTest, TheSizeButtonEnlargesAndReturnsAndADrawingIsSmall) {
    QSignalSpy sized(&model, &LineGraphModel::sizeChanged);
    model.ToggleSize();
    EXPECT_TRUE(model.Large());
    EXPECT_EQ(model.SizeCaption(), QStringLiteral("1/4 screen"));
    model.ToggleSize();
    EXPECT_FALSE(model.Large());
    EXPECT_EQ(model.SizeCaption(), QStringLiteral("Large"));
    // Leaves the graph large, so that the drawing below has a size to change back.
    model.ToggleSize();
    host.FillNumbered(2);
    model.GraphUpdate();
    EXPECT_FALSE(model.Large());
    // Three clicks and the return to small made by the drawing.
    EXPECT_EQ(sized.count(), 4);
}

}  // namespace
}  // namespace kaldrix::graph

namespace kaldrix::graph {
namespace {

TEST(Palette16Test, TheSixteenColoursAndNothingOutside) {
    // Listed by palette index, as red, green and blue.
    const int rgb[16][3] = {{0, 0, 0},       {0, 0, 128},   {0, 128, 0},   {0, 128, 128},
                            {128, 0, 0},     {128, 0, 128}, {128, 128, 0}, {192, 192, 192},
                            {128, 128, 128}, {0, 0, 255},   {0, 255, 0},   {0, 255, 255},
                            {255, 0, 0},     {255, 0, 255}, {255, 255, 0}, {255, 255, 255}};
    for (int i = 0; i < 16; ++i) {
        // Fatal, since the next line dereferences the optional.
        ASSERT_TRUE(PaletteColour(i).has_value());
        EXPECT_EQ(*PaletteColour(i), QColor(rgb[i][0], rgb[i][1], rgb[i][2])) << i;
    }
    // The nearest indices outside 0 to 15 give an empty optional instead of some default colour.
    EXPECT_FALSE(PaletteColour(-1).has_value());
    EXPECT_FALSE(PaletteColour(16).has_value());
}

}  // namespace
}  // namespace kaldrix::graph
