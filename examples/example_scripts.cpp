// SPDX-License-Identifier: GPL-3.0-or-later
#include "examples/example_scripts.h"

#include "examples/graph_examples.h"
#include "examples/script_words.h"

#include <QStringList>

#include <functional>
#include <utility>

namespace kaldrix::examples {

using namespace words;

namespace {

// The system-load panel's boxes of one system.
struct SystemLoadInputs {
    // The texts go into the boxes as they stand. Where a system gives no outdoor wet bulb or no
    // outdoor humidity, oawb or oarh is nullptr, and the two are handled differently below. The
    // initialisers list the members by position, so a change of order here must be made in each of
    // them too.
    const char* roomdb;
    const char* roomrh;
    const char* oadb;
    const char* oawb;
    const char* oarh;
    const char* oacfm;
    const char* airdelta;
    const char* syssense;
    const char* syslatent;
};

// Appends the Set steps for one system to the script. Nothing is written to a window until the
// runner reaches them, so a PrepareCalculator step must already stand before them.
void AddSystemLoad(Script& s, const SystemLoadInputs& in) {
    // The control names are matched letter for letter when the step runs ("Roomdb" with its
    // capital, "roomrh" without), and a name that matches no box ends the example.
    auto set = [&s](const char* control, const char* value) {
        s.push_back(Set{Calc, QString::fromLatin1(control), QString::fromLatin1(value)});
    };
    set("Roomdb", in.roomdb);
    set("roomwb", "");
    set("roomrh", in.roomrh);
    set("oadb", in.oadb);
    set("oawb", in.oawb ? in.oawb : "");
    // A missing humidity adds no step, so that box keeps what it holds, while a missing wet bulb
    // above is written as an empty text.
    if (in.oarh) set("oarh", in.oarh);
    set("oacfm", in.oacfm);
    set("airdelta", in.airdelta);
    set("syssense", in.syssense);
    set("syslatent", in.syslatent);
    // Last, so that the process frames are shown once the boxes are filled.
    s.push_back(SystemLoadPanel{});
}

// 90000 sensible and 10000 latent make a total of 100000, a sensible share of 0.9. The single
// example and the first window of the multiple one both use these figures.
const SystemLoadInputs SingleSystem{"75",   "50", "95",    "75",   nullptr,
                                    "1000", "18", "90000", "10000"};

}  // namespace

// The separator stands between the texts and not after the last one, and an empty text gives a
// blank line: {"a", "", "b"} becomes a, CR LF, CR LF, b.
QString Lines(std::initializer_list<const char*> lines) {
    QStringList texts;
    for (const char* line : lines) texts << QString::fromUtf8(line);
    return texts.join(QStringLiteral("\r\n"));
}

// The guard stands before PrepareCalculator, so a refusal leaves no window behind. The mark raised
// by the step before it is taken back when the run ends early.
Script SystemLoadSingle() {
    Script s{Running{1}, Guard{}, PrepareCalculator{LoadExampleCaption}};
    AddSystemLoad(s, SingleSystem);
    // The box comes before the press: the example waits until it is closed, so the user reads the
    // text with the inputs filled in and the calculation still to come.
    s.push_back(Message{Lines({
        "   The entries in the System Load section ( to the right of this message box ) are all "
        "you need.  KALDRIX will automatically assign state numbers, and perform all the steps "
        "needed.",
        "",
        " When it's done, you can click on 'Grid & Graph' to see a 'classic' psych chart.",
        "",
        "  It may prove interesting to experiment with different coil splits, and see what "
        "happens to airflow, state points, etc.  For instance, if you want higher CFM / Ton, "
        "lower your coil split a few degrees.' ",
    })});
    s.push_back(Press{Calc, QStringLiteral("systemload")});
    s.push_back(Running{0});
    return s;
}

// Calc means the latest calculator of the run. The same steps therefore fill window 1 after the
// first PrepareCalculator and window 2 after the second, and window 1 is then reached as
// FirstCalculator.
Script SystemLoadMultiple() {
    Script s{
        Running{1},
        Guard{},
        Message{Lines({
            "     This example is only here to show you that you can have several systems "
            "running side-by-side.  If you try to run too many,  you may get an 'out of memory' "
            "error.  I can do three at one time on my system.",
            "",
            "    This is kind of the ultimate 'what if' tool, although you can easily do 'what "
            "if' with just one Calculator, also.",
        })},
        // The two windows are numbered 1 and 2 whatever was open before.
        PrepareCalculator{LoadExampleCaption, false, 1},
    };
    AddSystemLoad(s, SingleSystem);
    s.push_back(Press{Calc, QStringLiteral("systemload")});
    s.push_back(PrepareCalculator{LoadExampleCaption, false, 2});
    // 75000 sensible and 11250 latent make 86250, a sensible share of about 0.87, against 0.9 in
    // the first window.
    AddSystemLoad(s, {"72", "50", "93", "72", nullptr, "1250", "20", "75000", "11250"});
    s.push_back(Press{Calc, QStringLiteral("systemload")});
    // Both windows must exist and be calculated by now, since the tiling arranges the windows that
    // are open when the step runs.
    s.push_back(Command{FrameCommand::TileVertical});
    s.push_back(ShowWindow{Target::FirstCalculator});
    // The second window's contents scrolled sideways.
    s.push_back(KeysTo{Calc, QStringLiteral("HScroll1"), Qt::Key_Right, 14});
    s.push_back(Running{0});
    return s;
}

// PrepareCalculator gets keepCfmMode true here, so the LocalCfmMode setting is not put to 0 as the
// step otherwise does.
Script EffectsOfAltitude() {
    Script s{Guard{}, Running{1}, PrepareCalculator{AltitudeExampleCaption, true}};
    // The name is just the text shown for the state. The calculation takes the pressure from the
    // second member, so the two have to be kept in agreement by hand.
    static const struct {
        const char* name;
        double pascals;
    } altitudes[] = {
        {"-1,000 feet     (105046 Pascals)", 105046}, {"-500 feet     (103184 Pascals)", 103184},
        {"sea level     (101325 Pascals)", 101325},   {"2,000 feet     (94210 Pascals)", 94210},
        {"10,000 feet     (69692 Pascals)", 69692},   {"60,000 feet     (7246 Pascals)", 7246},
    };
    // States count from 1 and the table from 0: state 3 takes altitudes[2], sea level at 101325.
    // The loop limit, here and below, is the number of table rows.
    for (int i = 1; i <= 6; ++i) {
        s.push_back(Set{Calc, QStringLiteral("db"), QStringLiteral("70"), i});
        s.push_back(Set{Calc, QStringLiteral("rh"), QStringLiteral("50"), i});
        s.push_back(Set{Calc, QStringLiteral("cfm"), QStringLiteral("1000"), i});
        s.push_back(
            Set{Calc, QStringLiteral("psychname"), QString::fromLatin1(altitudes[i - 1].name), i});
    }
    s.push_back(ShowWindow{Calc});
    // Each state calculated at its own pressure.
    for (int i = 1; i <= 6; ++i) {
        s.push_back(Focus{Calc, QStringLiteral("calc"), i});
        // The pressure is one setting for the whole program, not a value of the state. It has to
        // be set before the Enter that calculates state i, and that key is waited for, so the next
        // round cannot change the pressure under it. State 6, for instance, is calculated at 7246.
        s.push_back(SetShared{Shared::BarometricPressure, altitudes[i - 1].pascals});
        s.push_back(Keys{Qt::Key_Return});
    }
    // While this box is open the pressure is still that of the last state, 7246.
    s.push_back(Message{Lines({
        "Please don't ask what this one proves !  Hey, we all need to de-pressurize once in a "
        "while !",
        "",
        "  You will have to reset the altitude under options - preferences before continuing.",
    })});
    // Not the standard 101325: the windows that draw only at standard pressure see it changed.
    s.push_back(SetShared{Shared::BarometricPressure, 101325.01});
    s.push_back(Running{0});
    return s;
}

// State 3 is left out of the table because the mix fills it from states 1 and 2: 8000 and 2000
// give 10000, the flow of state 4. Weighted by flow, the dry bulb comes to about (8000 x 75 + 2000
// x 85) / 10000 = 77.
Script MixedAirSupplyTarget() {
    Script s{Guard{}, Running{1}, SetShared{Shared::LocalCfmMode, 0},
             SetShared{Shared::ChartProcessLines, 1}, PrepareCalculator{MixingExampleCaption}};
    AddStates(s, {{1, "Return air", "db", "75", "rh", "60", "8000"},
                  {2, "Outdoor air 1", "db", "85", "rh", "80", "2000"},
                  {4, "Supply air target", "db", "55", "rh", "98", "10000"}});
    // The order matters from here on. Each press is waited for, so Combine has run before states 3
    // and 4 are calculated, and both are calculated before the new graph window imports them. The
    // chart settings are written before the press that uses them.
    s.insert(
        s.end(),
        {
            SetIn(Calc, "S1", "1"),
            SetIn(Calc, "S2", "2"),
            SetIn(Calc, "ResultState", "3"),
            SetIn(Calc, "SourceState", ""),
            ShowWindow{Calc},
            Message{QStringLiteral(
                "OK, here's some sample data: an OA spec, a RA spec, and a SA spec. ")},
            PressIn(Calc, "Options"),
            SetIn(Calc, "S1", "1"),
            SetIn(Calc, "S2", "2"),
            SetIn(Calc, "SourceState", "1"),
            SetIn(Calc, "ResultState", "3"),
            Message{
                QStringLiteral("   Here are the 'Processes' entries to do the adiabatic mix.' ")},
            PressIn(Calc, "Combine"),
            PressIn(Calc, "calc", 3),
            PressIn(Calc, "calc", 4),
            Message{
                QStringLiteral("States 1 & 2 have been mixed, and the result placed in state 3.")},
            PressIn(Calc, "Options"),
            NewGraph{GraphCaption},
            ShowWindow{Grid},
            SetShared{Shared::ChartTicks, 1},
            PressIn(Grid, "PsychroImport"),
            Message{QStringLiteral("Now lets see the graph full screen.")},
            PressIn(Grid, "PsychSize"),
            Message{Lines({
                " Note that the green and the cyan are the initial return and outdoor air states "
                "(1 and 2).  The red is the adiabatic mix process result (3).",
                "",
                "  The final process represented is from red (mixed air) to magenta (supply air "
                "target, 4) .",
            })},
            PressIn(Grid, "PsychSize"),
            Command{FrameCommand::TileHorizontal},
            SetShared{Shared::LastUsedState, 4},
            Running{0},
        });
    return s;
}

// There is no Running{1} step because PrepareCalculator raises the mark itself, and the Running{0}
// at the end lowers it again.
Script FiveOutdoorConditionsCalculated() {
    Script s{Guard{}, PrepareCalculator{LoadExampleCaption}};
    // Each state is given by two properties, and the pair changes from state to state. State 3,
    // for example, has no dry bulb but a relative humidity of 50 and a dew point of 65.
    AddStates(s, {{1, "OA - Worst case hot humid day", "db", "100", "wb", "99", "1000"},
                  {2, "OA - Typical muggy summer day", "db", "90", "rh", "80", "1000"},
                  {3, "OA - Hot dry day", "rh", "50", "dew", "65", "1000"},
                  {4, "OA - Mild humid day", "wb", "64", "dew", "62", "1000"},
                  {5, "OA - cold day", "wb", "40", "rh", "35", "1000"},
                  {6, "Supply air", "db", "55", "dew", "54", "1000"}});
    s.push_back(ShowWindow{Calc});
    s.push_back(Message{QStringLiteral(
        "OK, here are some sample days.  Note the different inputs used .  Now hit enter to see "
        "them calculated !")});
    // The calculator's own keys: Enter walks through a state's fields to its Calc button and
    // presses it; the Tabs go on to the next state's name.
    for (int i = 0; i < 6; ++i) {
        // The seven Enters are only queued here. The Tab step that follows delivers them before
        // its own nine keys, so each round still runs in the order Enter, then Tab.
        s.push_back(Keys{Qt::Key_Return, Qt::NoModifier, 7, true});
        s.push_back(Keys{Qt::Key_Tab, Qt::NoModifier, 9});
    }
    // The Tabs of the last round leave the focus beyond the sixth state, so it is put back on the
    // first state's name.
    s.push_back(Focus{Calc, QStringLiteral("psychname"), 1});
    s.push_back(Running{0});
    return s;
}

Script NonSaturatedAdp() {
    Script s{Running{1}, Guard{}, PrepareCalculator{LoadExampleCaption}};
    // The outdoor air is given by its humidity, 70, instead of a wet bulb: the nullptr blanks the
    // wet bulb box.
    AddSystemLoad(s, {"75", "50", "95", nullptr, "70", "3000", "13", "90000", "10000"});
    // The press stands between the two messages, so the second one is read with the results
    // already in the window.
    s.insert(
        s.end(),
        {
            Message{QStringLiteral("    Here's a common problem situation - lots of outdoor air, "
                                   "very humid - the system "
                                   "ADP will never fall on the saturation line.  No problem !")},
            PressIn(Calc, "systemload"),
            Message{Lines({
                "   Now, although there is no saturation point to find for ADP, we've found a good "
                "reference line for GSHR.",
                "",
                "  You can of course change other factors now to see what effect they have.",
            })},
            NewGraph{GraphCaption},
            ShowWindow{Grid},
            SetShared{Shared::ChartShowText, 0},
            PressIn(Grid, "PsychroImport"),
            PressIn(Grid, "PsychSize"),
            Running{0},
        });
    return s;
}

Script SimplePsychChart() {
    Script s{Guard{}, SetShared{Shared::ChartLargeMode, 0}, NewGraph{ChartExampleCaption},
             ShowWindow{Grid}, GridRows{5}};
    // Row 0 is the heading, which is why GridRows asks for 5 rows to hold four states. The values
    // run 60, 70, 80, 90, and columns 1 and 3 get the same one.
    for (int row = 1; row <= 4; ++row) {
        const QString value = QString::number(50 + 10 * row);
        s.push_back(SetCell{row, 1, value});
        s.push_back(SetCell{row, 3, value});
        s.push_back(SetCell{row, 5, QStringLiteral("1000")});
    }
    // The displays are switched before the press, so the chart is already visible when PsychChart
    // draws.
    s.insert(s.end(), {
                          ShowDisplay{GridDisplayPart::LineGraph, false},
                          ShowDisplay{GridDisplayPart::Chart, true},
                          PressIn(Grid, "PsychChart"),
                      });
    return s;
}

Script ProcessLines() {
    Script s{Guard{}, SetShared{Shared::ChartLargeMode, 0}, NewGraph{ChartExampleCaption},
             ShowWindow{Grid}, GridRows{7}};
    // The last row repeats the first, so the lines from state to state end where they began.
    static const double rows[6][3] = {{100, 60, 1500}, {65, 30, 1500}, {80, 70, 1500},
                                      {95, 30, 1500},  {60, 60, 1500}, {100, 60, 1500}};
    for (int row = 1; row <= 6; ++row) {
        const double* r = rows[row - 1];
        // QString::number writes a whole double without decimals, so 65.0 reaches the cell as
        // "65".
        s.push_back(SetCell{row, 1, QString::number(r[0])});
        s.push_back(SetCell{row, 4, QString::number(r[1])});
        s.push_back(SetCell{row, 5, QString::number(r[2])});
    }
    // Both settings are written before the PsychChart press, which draws with them.
    s.insert(s.end(), {
                          SetShared{Shared::ChartProcessLines, 1},
                          SetShared{Shared::ChartTicks, 1},
                          PressIn(Grid, "PsychChart"),
                          // One Enter on the size button, after the example.
                          Press{Grid, QStringLiteral("PsychSize"), -1, true},
                      });
    return s;
}

// The list is built on the first call and lives as long as the program, so a reference to it or to
// an item may be kept. An item holds a function and not a script: each run builds its steps anew.
const std::vector<ExampleItem>& ExampleItems() {
    static const std::vector<ExampleItem> items{
        {"mnuEnthalex1", &MixedAirSupplyTarget},
        {"mnuexample3", &FiveOutdoorConditions},
        {"mnucomplex", &ComplexProcess},
        {"load1", &SystemLoadSingle},
        {"sysmult", &SystemLoadMultiple},
        {"mnusysnoadp", &NonSaturatedAdp},
        {"mnugraphex1", &GraphDewpointBandwidth},
        {"mnugraphex2", &GraphDewpointVsDb},
        {"mnugraphex3", &GraphEnthalpyVsRh},
        {"mnugraphex4", &GraphVariableVolume},
        {"mnugraphex5", &FirstThreeGraphsTiled},
        {"mnupc1", &SimplePsychChart},
        {"mnuex7", &ProcessLines},
        {"mnualtitude", &EffectsOfAltitude},
        {"mnutester", &SpeedTest},
    };
    return items;
}

}  // namespace kaldrix::examples
