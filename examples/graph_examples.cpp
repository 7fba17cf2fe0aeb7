// SPDX-License-Identifier: GPL-3.0-or-later
#include "examples/graph_examples.h"

#include <QElapsedTimer>
#include <QStringList>
#include <QTime>

#include <cmath>
#include <memory>

#include <functional>
#include <utility>

#include "examples/example_scripts.h"
#include "examples/script_words.h"
#include "platform/number_text.h"
#include "platform/system_information.h"
#include "platform/version.h"

namespace kaldrix::examples {

using namespace words;

// Builds the graph examples as Script values: ordered lists of steps such as messages, box
// settings, button presses and window commands, which act only when the script is run. The simple
// graph examples pass a GraphSettings constant through AddGraphSettings, which turns it into steps
// on the Grid window and ends by generating the data. The order of the steps is the logic: a
// window is opened before its boxes are filled, and the boxes are filled before the press that
// uses them. Steps that need live data, such as the clipboard or the speed test's clock, are
// lambdas in Do, evaluated during the run.
Script FiveOutdoorConditions() {
    // Shown twice, each time between two presses of GraphSize, so that the user has as long as
    // they like to study the graph before the second press.
    const QString hitEnter = QStringLiteral(
        " Hit enter when ready to continue.  ( You can drag this message box out of the way to "
        "look at the graph ).");
    // The graph steps are appended to this script, so they play after its steps and work on the
    // data it leaves behind. The Running{0} at the end of the list must stay the last step of the
    // joined script.
    Script s = FiveOutdoorConditionsCalculated();
    s.insert(
        s.end(),
        {
            Message{QStringLiteral("Now let's look at the same data in Graph / Grid mode.")},
            NewGraph{GraphCaption},
            ShowWindow{Grid},
            PressIn(Grid, "PsychroImport"),
            PressIn(Grid, "GraphUpdate"),
            Message{QStringLiteral("Now lets see the graph full screen.")},
            PressIn(Grid, "GraphSize"),
            Message{hitEnter},
            PressIn(Grid, "GraphSize"),
            PressIn(Grid, "OutOptions"),
            Message{QStringLiteral(
                "  Notice the output options displayed.  Now let's add 'Mean' statistics.")},
            SetIn(Grid, "Combo2", "Mean"),
            PressIn(Grid, "GraphUpdate"),
            PressIn(Grid, "GraphSize"),
            Message{hitEnter},
            PressIn(Grid, "GraphSize"),
            PressIn(Grid, "PsychChart"),
            Message{
                QStringLiteral("Here are the actual outdoor air loads for these 5 days, expressed "
                               "as deltas to the supply air target.")},
            SetDeltaMode{platform::DeltaOrder::ConstantTo},
            // The deltas window is modal: the example goes on when the user has closed it.
            PressIn(Grid, "ProcessDelta"),
            Message{Lines({
                "     This would be a fine moment to select 'Output options', and then 'Print', if "
                "you'd like to see a nice printout of everything you just saw.  It looks "
                "especially "
                "nice on a 600 DPI LaserJet !",
                "",
                "      I won't do it automatically here, because you might not want to print it.",
            })},
            Running{0},
        });
    return s;
}

// Text for the top of the notepad page that ends ComplexProcess. It ends without a line break, so
// whatever is joined to it goes on in the same line unless it begins with one.
QString ComplexProcessReportHeading() {
    return QStringLiteral("\r\n") +
           QStringLiteral(
               "  Oops, I forgot to mention - Here are just a few of the reports that "
               "we can put in the clipboard.") +
           QStringLiteral(
               "  You can paste them into word processors, spreadsheets, etc., as "
               "well as printing them, and you can save the graphics to disk.") +
           QStringLiteral("  This is the built in text editor.") + QStringLiteral("\r\n\r\n") +
           QStringLiteral("        See ya !");
}

// A chain in which each calculation takes its input from the state an earlier one wrote, so steps
// can't be swapped freely. The user preferences are selected before their window is shown, so the
// message that explains them finds them already set.
Script ComplexProcess() {
    constexpr Target Prefs = Target::Preferences;
    Script s{
        Guard{},
        Running{1},
        SetShared{Shared::ChartShowText, 0},
        Message{Lines({
            "  Here's a complex process ( 12 states ) done in local CFM. ",
            "",
            "  Let's start by assuming a system that has 5 return air intake registers, each with "
            "different CFM and state conditions.",
            "",
            "  Let's go into local CFM mode, then mix those air streams, then process them.",
        })},
        PutOnClipboard{QString()},
        // "Use Local " sets LocalCfmMode 1, "Append new clips" ClipboardAppend 1.
        SelectIn(Prefs, "LocalC"),
        SelectIn(Prefs, "Option2"),
        ShowWindow{Prefs},
        Message{Lines({
            "  Here we select local CFM mode.  Let's also select a 'running' clipboard.",
            "",
            "( drag this message box down to see the entries )",
        })},
        PrepareCalculator{LoadExampleCaption, true},
    };
    // Each row is a state number, a name, two pairs of parameter and value, and the air volume.
    // The pairs differ from row to row on purpose: db with wb, db with rh, rh with dew, wb with
    // dew, wb with rh. The volumes add up to 3750, and state 6 is the mix of these five.
    AddStates(s, {{1, "Return Air One", "db", "100", "wb", "99", "250"},
                  {2, "Return Air Two", "db", "90", "rh", "80", "500"},
                  {3, "Return Air Three", "rh", "50", "dew", "65", "750"},
                  {4, "Return Air Four", "wb", "64", "dew", "62", "1000"},
                  {5, "Return Air Five", "wb", "40", "rh", "35", "1250"}});
    // The states go: 1 to 5 mixed into 6; 6 moved to 1 and 2 to 5 cleared; outdoor air entered in
    // 2; 1 and 2 mixed into 3; 3 brought to 70 dry bulb in 4; 5 KWH added in 5; 5 brought to 70
    // wet bulb in 6. SourceState and ResultState are set anew before each calculation, as they
    // still hold the previous step's numbers. For the same reason S3 to S5, last set to 3, 4 and 5
    // for the first mix, are put to 0 before the second.
    s.insert(
        s.end(),
        {
            ShowWindow{Calc},
            Message{QStringLiteral(
                "  Here we specify the return air streams, using various parameters just for "
                "funsies.")},
            SetIn(Calc, "S1", "1"),
            SetIn(Calc, "S2", "2"),
            SetIn(Calc, "S3", "3"),
            SetIn(Calc, "S4", "4"),
            SetIn(Calc, "S5", "5"),
            PressIn(Calc, "Options"),
            SetIn(Calc, "ResultState", "6"),
            SetIn(Calc, "SourceState", ""),
            Message{QStringLiteral("  Now let's mix them.")},
            PressIn(Calc, "Combine"),
            PressIn(Calc, "ClipMultiall"),
            Message{Lines({
                "  Now let's clear out those initial input states, and move the mixed result up to "
                "the top,  just because it's easier to follow.",
                "",
                "  But first, let's glance at a psych chart, and then quickly put it away again "
                "for "
                "future reference.",
            })},
            SetShared{Shared::ChartDefaultsSet, 0},
            NewGraph{GraphCaption},
            SetShared{Shared::ChartShowText, 0},
            ShowWindow{Grid},
            SetShared{Shared::ChartTicks, 0},
            PressIn(Grid, "PsychroImport"),
            PressIn(Grid, "PsychSize"),
            BusyPointer{true},
            Pause{2},
            Command{FrameCommand::FirstWindow},
            BusyPointer{false},
            SetIn(Calc, "SourceState", "6"),
            SetIn(Calc, "ResultState", "1"),
            SelectIn(Calc, "statecheck", 6),
            SetIn(Calc, "outbox", "1"),
            Message{QStringLiteral(
                "  OK, now let's move State 6 to State 1, and clear the others out.")},
            PressIn(Calc, "movestate"),
            PressIn(Calc, "clearme", 2),
            PressIn(Calc, "clearme", 3),
            PressIn(Calc, "clearme", 4),
            PressIn(Calc, "clearme", 5),
            SetIn(Calc, "psychname", "Outdoor Air", 2),
            SetIn(Calc, "wb", "30", 2),
            SetIn(Calc, "rh", "35", 2),
            SetIn(Calc, "cfm", "1250", 2),
            SetIn(Calc, "ResultState", "3"),
            SetIn(Calc, "SourceState", ""),
            SetIn(Calc, "S1", "1"),
            SetIn(Calc, "S2", "2"),
            SetIn(Calc, "S3", "0"),
            SetIn(Calc, "S4", "0"),
            SetIn(Calc, "S5", "0"),
            Message{QStringLiteral(
                "  Now let's mix in a sixth state, some cold outside air ( state 2 )")},
            PressIn(Calc, "Combine"),
            SetIn(Calc, "TargetData", "70"),
            SelectIn(Calc, "TargetDB"),
            SetIn(Calc, "SourceState", "3"),
            SetIn(Calc, "ResultState", "4"),
            Message{QStringLiteral(
                "  Now bring that mixed state in # 3 up to a target dry bulb of 70 in state # 4.")},
            PressIn(Calc, "Target"),
            SetIn(Calc, "HWamount", "5"),
            SelectIn(Calc, "AddKWH"),
            SetIn(Calc, "SourceState", "4"),
            SetIn(Calc, "ResultState", "5"),
            Message{QStringLiteral(
                "  Now add 5 KWH of heat to state # 4, and put the result in state # 5.")},
            PressIn(Calc, "AddHW"),
            SetIn(Calc, "TargetData", "70"),
            SelectIn(Calc, "TargetWB"),
            SetIn(Calc, "SourceState", "5"),
            SetIn(Calc, "ResultState", "6"),
            Message{QStringLiteral(
                "  Now bring that state in # 5 up to a target wet bulb of 70 in state # 6.")},
            PressIn(Calc, "Target"),
            Message{Lines({
                "  Here comes the grand finale !  Psych charts of everything we just did, tiled "
                "for "
                "comparison.  Note that all detail data is present for each.",
                "",
                "  What is about to happen may be slow on some graphics adaptors :~).",
            })},
            NewGraph{GraphCaption},
            SetShared{Shared::ChartShowText, 0},
            ShowWindow{Grid},
            SetShared{Shared::ChartTicks, 0},
            PressIn(Grid, "PsychroImport"),
            PressIn(Grid, "OutOptions"),
            PressIn(Grid, "ClipGrid"),
            PressIn(Grid, "OutOptions"),
            SetShared{Shared::ChartShowText, 0},
            SetShared{Shared::ChartProcessLines, 1},
            SetShared{Shared::ChartTicks, 1},
            // The example's calculator closed, its two charts tiled.
            Command{FrameCommand::FirstWindow},
            Command{FrameCommand::CloseActive},
            BusyPointer{true},
            Command{FrameCommand::TileVertical},
            Pause{4},
            BusyPointer{false},
            Message{Lines({
                "  This example has really been quite silly and pointless, but it shows just how "
                "complex you can get with KALDRIX if you want.",
                "",
                "  There are almost no limits to how many of these techniques you can implement in "
                "one sitting !",
                "",
                "  Everything you just saw was done by emulating keyboard input, and you can do it "
                "all "
                "from the keyboard.",
            })},
            // The reports collected on the clipboard, under a heading, pasted into a new notepad.
            Do{[](Program& program) {
                platform::ClipboardService& clipboard = program.Clipboard();
                // Runs after the presses that collect the reports and before the notepad is opened
                // and pasted into, so the page holds the heading and the reports together. The
                // clipboard is read here, during the run; read while the script was being built,
                // it would give whatever was there before the example.
                clipboard.SetText(ComplexProcessReportHeading() + clipboard.Text());
            }},
            Command{FrameCommand::NewNotepad},
            Command{FrameCommand::Paste},
            Keys{Qt::Key_PageUp, Qt::NoModifier, 25},
            Running{0},
        });
    return s;
}

namespace {

// The settings of a graph example: the two ranges, their factors, what is graphed, the title and
// the graph's background.
struct GraphSettings {
    // The order is fixed, because AddGraphSettings pairs these with its box names by index. The
    // values stay text, as they would be typed into the boxes. The pointers in this struct own
    // nothing: they point to string literals, which live as long as the program, so copies of a
    // GraphSettings can share them.
    const char* ranges[6];  // Range1From, Range1to, Range1step, Range2from, range2to, range2step
    // The two option names to select. The digit in the name, not the position here, tells which
    // range the quantity belongs to: {"Input2DB", "Input1RH"} makes range 1 the RH and range 2 the
    // dry bulb.
    const char* inputs[2];
    // Passed to Combo1 as it stands, leading blanks included.
    const char* content;
    const char* title;  // nullptr: the title box is left as it is
    // The name of an option on the Grid window, not a colour value.
    const char* colour;
};

// Appends the steps that fill in the Grid window and generate the graph. It opens no window
// itself, so the caller must first have added the steps that do. The two callbacks are called
// here, while the script is being built, not when it runs: they have to push steps onto the script
// they are given. Either may be left empty, and they are called even when withMessage is false.
void AddGraphSettings(Script& s, const GraphSettings& g, bool withMessage,
                      const std::function<void(Script&)>& beforeMessage = {},
                      const std::function<void(Script&)>& afterMessage = {}) {
    // Must stay in the order of GraphSettings::ranges. With DewpointVsDb, ranges[3] is "1" and
    // goes into Range2from.
    static const char* const boxes[6] = {"Range1From", "Range1to", "Range1step",
                                         "Range2from", "range2to", "range2step"};
    for (int i = 0; i < 6; ++i) s.push_back(SetIn(Grid, boxes[i], g.ranges[i]));
    s.push_back(SelectIn(Grid, g.inputs[0]));
    s.push_back(SelectIn(Grid, g.inputs[1]));
    s.push_back(SetIn(Grid, "Combo1", g.content));
    // A null title adds no step at all, rather than one that would empty the box.
    if (g.title) s.push_back(SetIn(Grid, "titlehere", g.title));
    // Steps added here are in effect while the message is on the screen, so they can show the user
    // something extra; afterMessage can then take it away again.
    if (beforeMessage) beforeMessage(s);
    if (withMessage) s.push_back(Message{QStringLiteral(" The inputs have been specified.")});
    if (afterMessage) afterMessage(s);
    // The option sets the graph's background colour index with it (4 red, 3 blue, 7 grey).
    s.push_back(SelectIn(Grid, g.colour));
    // Last, because the generation works from all the boxes and options set above.
    s.push_back(PressIn(Grid, "RangeGen"));
}

// Range 1 is the dry bulb, 1 to 100 in steps of 2. Range 2 is the RH, and a step as wide as the
// range, 20 from 50 to 70, leaves just the values 50 and 70.
const GraphSettings DewpointBandwidth{{"1", "100", "2", "50", "70", "20"},
                                      {"Input1DB", "Input2RH"},
                                      "            DB & Dew",
                                      " DewPoint bandwidth, from 1 - 100 F db, 50 - 70 % RH",
                                      "Graphred"};
// The same numbers as DewpointBandwidth with the ranges exchanged: here range 1 is the RH and
// range 2 the dry bulb.
const GraphSettings DewpointVsDb{{"50", "70", "20", "1", "100", "2"},
                                 {"Input2DB", "Input1RH"},
                                 "            DB & RH & Dew",
                                 "DB vs Dew Point,at 50 % and 70 % RH, 1 to 100 F",
                                 "Blueoption"};
// Dry bulbs from -20 to 130 in steps of 2, which is 76 values. SpeedTest graphs the same content
// but writes out its own ranges, so a change here doesn't reach it, while FirstThreeGraphsTiled
// copies this one.
const GraphSettings EnthalpyVsRh{{"1", "100", "100", "-20", "130", "2"},
                                 {"Input2DB", "Input1RH"},
                                 "    Gross Enth, DB, WB, & RH",
                                 " BTUs, DB & WB,  @ -20 to 130 F, 1-100% RH",
                                 "Graphred"};
// Two dry bulbs and two RH values, 50 and 70 for both, so only 4 combinations before the air
// volume is varied. The volume's upper limit isn't part of the settings; GraphVariableVolume adds
// it.
const GraphSettings VariableVolume{
    {"50", "70", "20", "50", "70", "20"},
    {"Input2DB", "Input1RH"},
    "    Gross Enth, DB, RH, & CFM (/100)",
    "@ 50 - 70 DB, 50 - 70 RH,1000 - 10000 CFM,   The gross enthalpy ",
    "Blueoption"};

// The common form of the examples that need nothing but a first message, a caption and their
// settings. The window is created and shown before AddGraphSettings, whose steps all address Grid.
Script GraphExample(const QString& firstMessage, const QString& caption,
                    const GraphSettings& settings) {
    Script s{Guard{}, Running{1}, Message{firstMessage}, NewGraph{caption}, ShowWindow{Grid}};
    AddGraphSettings(s, settings, true);
    // The graph enlarged once the example has ended.
    s.push_back(Press{Grid, QStringLiteral("GraphSize"), -1, true});
    // Placed after the GraphSize press in the list, although that press is the one held back until
    // the example has ended.
    s.push_back(Running{0});
    return s;
}

}  // namespace

Script GraphDewpointBandwidth() {
    return GraphExample(
        Lines({"Graph the bandwidth generated in dewpoint if DB temperature range is 1 - 100 F "
               "and RH bandwidth is 50 to 70 %.",
               "",
               "Note the input ranges used, in comparison to the next example, \"Graph Dewpoint vs "
               "DB\"."}),
        GraphExampleCaptionTight, DewpointBandwidth);
}

Script GraphDewpointVsDb() {
    return GraphExample(
        Lines({"Graph the relationship of DB and Dew Point, at 50 % and 70 % RH, each RH from DB "
               "1 to 100 F, both on the same chart.",
               "",
               " Note that this input range data is just the reciprocal of the data used in "
               "\"Graph Dewpoint bandwidth\", but it asks a slightly different question, and gives "
               "totally different information."}),
        GraphExampleCaptionWide, DewpointVsDb);
}

Script GraphEnthalpyVsRh() {
    return GraphExample(
        Lines({"   Graph the gross enthalpy, plus DB, WB and RH, at 1 and 100 % RH, each RH from "
               "DB -20 to 130 F, all on one chart.",
               "",
               "   Note that in this example, a really strange looking chart is generated, but it "
               "is correct.",
               "",
               "   DB seems to disappear on the right hand side, but only because at 100% RH, DB & "
               "WB are too close to display without over-writing each other on the screen.",
               "",
               "   This one may qualify as the strangest psych chart ever generated, but it is "
               "correct, and shows a valid comparison ! :~) "}),
        GraphExampleCaption, EnthalpyVsRh);
}

// Doesn't go through GraphExample, because it needs local CFM mode turned off first, the CFM panel
// during the message, and more steps after the generation. The 40 sets in the message are 2 dry
// bulbs x 2 RH values x 10 volumes.
Script GraphVariableVolume() {
    Script s{Guard{},
             Running{1},
             SetShared{Shared::LocalCfmMode, 0},
             Message{Lines(
                 {"   For a range of 50 - 70 DB and 50 - 70 RH, and a volume span of 1000 to "
                  "10000 CFM, graph the gross enthalpy, plus DB, RH and the CFM (/100). ",
                  "",
                  "   This might be used, for example, when looking at the loads generated by "
                  "variable outdoor air intake volume across various outside conditions.",
                  "",
                  "    Notice the economy of the range steps used to answer this question in only "
                  "40 air-state sets, and thus, quickly."})},
             NewGraph{GraphExampleCaptionTight},
             ShowWindow{Grid}};
    // The CFM panel is opened and its upper limit filled in before the message, so the user can
    // see the entry, and closed again after it, before the graph is generated.
    AddGraphSettings(
        s, VariableVolume, true,
        [](Script& t) {
            t.push_back(ShowDisplay{GridDisplayPart::CfmPanel, true});
            t.push_back(SetIn(Grid, "RangeCFMTo", "10000"));
        },
        [](Script& t) {
            t.push_back(ShowDisplay{GridDisplayPart::CfmPanel, false});
        });
    // Choosing 'Best Fit' comes after the generation, so GraphUpdate is pressed to bring it into
    // the graph. Here GraphSize is an ordinary press, done before Running{0}, unlike the held back
    // one in GraphExample.
    s.insert(s.end(), {
                          PressIn(Grid, "OutOptions"),
                          Message{QStringLiteral("Now let's add 'Best Fit' lines.")},
                          SetIn(Grid, "Combo2", "Best Fit"),
                          PressIn(Grid, "GraphUpdate"),
                          PressIn(Grid, "GraphSize"),
                          Running{0},
                      });
    return s;
}

// Generates three graphs in three windows without stopping for a message, then tiles them.
Script FirstThreeGraphsTiled() {
    Script s{Guard{}, Running{1}};
    // Copies, so the changes to title and colour below leave the constants used by the single
    // examples as they are.
    GraphSettings first = EnthalpyVsRh;
    first.title = " Tons, DB & WB,  @ 1-100 F db,  1-100% RH";
    GraphSettings second = DewpointVsDb;
    // No title step is added, so this window keeps the title it opens with.
    second.title = nullptr;
    GraphSettings third = DewpointBandwidth;
    third.title = nullptr;
    // DewpointBandwidth is red by itself, like the first graph; with grey the three backgrounds
    // are red, blue and grey.
    third.colour = "Greyoption";
    // Points at the local copies above, which is enough because the loop reads them before the
    // function returns.
    const std::pair<QString, const GraphSettings*> graphs[] = {
        {GraphExampleCaption, &first},
        {GraphCaption, &second},
        {GraphCaption, &third},
    };
    // The steps say only Grid, not which of the graph windows is meant, so each graph is set up
    // and generated completely before the next one is created.
    for (const auto& [caption, settings] : graphs) {
        s.push_back(NewGraph{caption});
        s.push_back(ShowWindow{Grid});
        AddGraphSettings(s, *settings, false);
    }
    // After the loop, so that all three windows exist when they are arranged.
    s.push_back(Command{FrameCommand::TileHorizontal});
    s.push_back(Running{0});
    return s;
}

namespace {

const QString CRLF = QStringLiteral("\r\n");
const QString Tab = QStringLiteral("\t");

// The states the speed test generates and calculates: 2 RH values x 151 dry bulbs.
constexpr int SpeedTestStates = 302;

// What the speed test measures from its start, on a monotonic clock: the milliseconds in all and
// the microseconds per state.
struct SpeedTestClock {
    // Must be started before Measure is called, which the first Do step of SpeedTest does. It
    // isn't restarted between measurements, so a later one includes everything before it.
    QElapsedTimer clock;
    qint64 milliseconds = 0;
    qint64 microsecondsPerState = 0;
    void Measure() {
        // Read once, so that both figures come from the same moment. Adding half the divisor
        // before dividing rounds to the nearest whole number: 183,400,000 ns gives 183 ms, and
        // 183,400,000 / 302 = 607,284 ns per state gives 607 µs.
        const qint64 ns = clock.nsecsElapsed();
        milliseconds = (ns + 500000) / 1000000;
        microsecondsPerState = (ns / SpeedTestStates + 500) / 1000;
    }
    // "302 states in 183 ms: 607 µs per state."
    QString Line(const QString& what) const {
        // Uses the figures of the latest Measure, and shows zeros if there was none. The text in
        // `what` must bring its own blanks at both ends, since it is set directly between two
        // numbers.
        return QString::number(SpeedTestStates) + what + QString::number(milliseconds) +
               QStringLiteral(" ms: ") + QString::number(microsecondsPerState) +
               QStringLiteral(" \u00b5s per state.");
    }
};

// Wall clock time, for the reader of the report only. The durations come from SpeedTestClock,
// which a change of the system time doesn't disturb.
QString TimeOfDay() {
    return QTime::currentTime().toString(QStringLiteral("hh:mm:ss"));
}

// The memory is looked up at the moment of the call. SpeedTest calls it before the generation and
// after the graphing, so that the report shows both figures.
QString MemoryLine(Program& program) {
    return QStringLiteral("Available memory = ") + Tab +
           platform::AvailableMemoryText(program.SystemInfo()) + CRLF;
}

}  // namespace

QString SpeedTestTitle() {
    return QStringLiteral("KALDRIX  Version ") + QLatin1String(ProgramVersion);
}

// Times one generation and its graph, and collects the report in program.SpeedReport as it goes.
// The states aren't counted during the run: the ranges below must go on giving SpeedTestStates,
// now 2 RH values (1 and 100, by the step of 99) x 151 dry bulbs, or the time per state will be
// wrong.
Script SpeedTest() {
    // Shared, because the steps run after this function has returned: each lambda that captures t
    // keeps the clock alive, and they all see the same one.
    auto t = std::make_shared<SpeedTestClock>();
    return {
        Guard{},
        Running{1},
        Do{[t](Program& program) {
            // Started before the system information is gathered and the window is set up, so both
            // measurements include that time.
            t->clock.start();
            // Assigned, not appended, so the report of an earlier run is dropped; the later steps
            // add to this text.
            program.SpeedReport = SpeedTestTitle() + CRLF + CRLF +
                                  platform::SystemInformationBlock(program.SystemInfo()) + CRLF +
                                  CRLF + TimeOfDay() +
                                  QStringLiteral(" Start of the generation and calculation.");
        }},
        // The program's one grid/graph window for the test, made the first time.
        UseSharedGraph{},
        SetIn(Grid, "Range2from", "-20"),
        SetIn(Grid, "range2to", "130"),
        // The 302 states the report divides by: 151 dry bulbs from -20 to 130 in steps of 1.
        SetIn(Grid, "range2step", "1"),
        SetIn(Grid, "Range1From", "1"),
        SetIn(Grid, "Range1to", "100"),
        SetIn(Grid, "Range1step", "99"),
        SelectIn(Grid, "Input2DB"),
        SelectIn(Grid, "Input1RH"),
        SetIn(Grid, "Combo1", "    Gross Enth, DB, WB, & RH"),
        // The graph shown, so that the generation's calculation ends with its drawing.
        ShowDisplay{GridDisplayPart::LineGraph, true},
        Do{[](Program& program) {
            program.SpeedReport += CRLF + CRLF + QStringLiteral(" After the ") +
                                   QString::fromUtf8(platform::GridGraphName) +
                                   QStringLiteral(" window opened ") + CRLF + CRLF +
                                   MemoryLine(program) + CRLF;
        }},
        PressIn(Grid, "RangeGen"),
        Do{[t](Program& program) {
            // Directly after the RangeGen press, so that little else is counted. The figures go
            // into the report as text at once, because the next Measure overwrites them.
            t->Measure();
            program.SpeedReport += CRLF + Tab + Tab +
                                   t->Line(QStringLiteral(" states generated and calculated in ")) +
                                   CRLF + CRLF;
        }},
        PressIn(Grid, "GraphSize"),
        Do{[t](Program& program) {
            // Still counted from the first start, so this is the total for generation and graph,
            // not the graphing alone.
            t->Measure();
            program.SpeedReport += TimeOfDay() + QStringLiteral(" Graphing done.") + CRLF + CRLF +
                                   MemoryLine(program) + CRLF + Tab + Tab +
                                   t->Line(QStringLiteral(" states and their graph in ")) + CRLF +
                                   CRLF;
            // Only here is the report complete, so the clipboard gets it in one piece.
            program.Clipboard().SetText(program.SpeedReport);
        }},
        Running{0},
        Do{[t](Program& program) {
            // Comes after Running{0}, so the example is already marked as ended while this message
            // is open. The figures are those of the second Measure, the same as in the report's
            // last line.
            program.Messages().Information(
                QStringLiteral("     There is a speed and memory report on your clipboard now.") +
                CRLF + CRLF + QStringLiteral("     This run took ") +
                QString::number(t->microsecondsPerState) + QStringLiteral(" \u00b5s per state: ") +
                QString::number(t->milliseconds) + QStringLiteral(" ms for the ") +
                QString::number(SpeedTestStates) + QStringLiteral(" states and their graph.") +
                CRLF + CRLF +
                QStringLiteral("     BTW, that was a version of 'Graph Enthalpy vs RH' if "
                               "you want to take a 'human' look at it.") +
                CRLF + CRLF +
                QStringLiteral("    Please put KALDRIX through any exercises you want,( I "
                               "suppose _aerobics_ would be best, huh ? :-) ) and let us know "
                               "what you think.  Thanks."));
        }},
    };
}

}  // namespace kaldrix::examples
