// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <algorithm>

#include "cli/commands.h"
#include "engine/units.h"
#include "engine/worksheet.h"

namespace kaldrix::cli {
namespace {

// Runs the state command in process through RunCli and checks its exit status, messages and JSON
// against fixed reference values and against the engine called directly. RunState builds the
// command line and parses the JSON after a solved run, and most solving tests go through it. Tests
// that need help text, the report format or another command call RunCli themselves. Start launches
// the built program instead, to show that the same results reach real streams and exit codes. Each
// run gets its own output object, so the tests share no mutable state and can run in any order.
struct StateRun {
    int status = -1;
    CliOutput output;
    QJsonObject json;
};

// The JSON is parsed only after ExitOk, so a refused run leaves json empty and a field read from
// it gives 0. Check the status before the fields. Options that switch the output away from JSON do
// not fit here, because the parse expectation would fail on a solved run.
StateRun RunState(const QStringList& options) {
    StateRun r;
    r.status = RunCli(QStringList{"kaldrix-cli", "state"} + options, r.output);
    if (r.status == ExitOk) {
        QJsonParseError error{};
        const QJsonDocument doc =
            QJsonDocument::fromJson(QByteArray::fromStdString(r.output.out), &error);
        // EXPECT and not ASSERT: the ASSERT macros return without a value, which does not compile
        // in a function that returns a StateRun. After a failure the helper carries on and returns
        // what it has.
        EXPECT_EQ(error.error, QJsonParseError::NoError) << r.output.out;
        EXPECT_TRUE(doc.isObject());
        r.json = doc.object();
    }
    return r;
}

// The keys that a solved row must hold, apart from SolveResults, SolveCount and Units.
// PrintsTheSolvedRow also counts the keys against this array, so a field added to or dropped from
// the JSON must be changed here too. LiquidWetBulb stays out because it appears just for some
// states.
const char* const RowFields[] = {"DryBulb",
                                 "WetBulb",
                                 "DewPoint",
                                 "RelHumidity",
                                 "MoleFracAir",
                                 "HumRatio",
                                 "HumRatioRaw",
                                 "SpecHumidity",
                                 "DegSaturation",
                                 "SpecVolume",
                                 "Density",
                                 "FlowSpecVolumeRaw",
                                 "FlowSpecVolume",
                                 "FlowDensity",
                                 "EnthalpyRaw",
                                 "Enthalpy",
                                 "Grains",
                                 "Entropy",
                                 "Cfm",
                                 "DryLbPerMin",
                                 "DryLbPerHour",
                                 "Cfh",
                                 "BtuPerFt3",
                                 "BtuPerMin",
                                 "BtuPerHour",
                                 "BtuPerHourRaw",
                                 "Tons",
                                 "LbPerBtu",
                                 "Ft3PerBtu",
                                 "MoistLbPerMin",
                                 "MoistLbPerHour",
                                 "Cv",
                                 "Cp",
                                 "SoundSpeed",
                                 "VapourPressure",
                                 "SatPressure",
                                 "SatHumRatio",
                                 "AbsHumidity"};

// Exact comparison of doubles works here because the fields are rounded before printing: the text
// 58.4 reads back as the same double as the literal 58.4. The reference behind it is 58.4406, so a
// change in how a field is rounded fails this test even when the solver is unchanged.
TEST(StateCommand, PrintsTheSolvedRow) {
    const StateRun r = RunState({"--db", "70", "--rh", "50", "--cfm", "1000"});
    ASSERT_EQ(r.status, ExitOk) << r.output.err;
    EXPECT_TRUE(r.output.err.empty());
    EXPECT_EQ(r.json["DryBulb"].toDouble(), 70.0);
    EXPECT_EQ(r.json["WetBulb"].toDouble(), 58.4);  // the real-gas reference: 58.4406 F
    EXPECT_EQ(r.json["DewPoint"].toDouble(), 50.5);
    EXPECT_EQ(r.json["RelHumidity"].toDouble(), 50.0);
    EXPECT_EQ(r.json["HumRatio"].toDouble(), 0.0078161);
    EXPECT_EQ(r.json["Enthalpy"].toDouble(), 25.367);
    EXPECT_EQ(r.json["Cfm"].toDouble(), 1000);
    EXPECT_EQ(r.json["Cfh"].toDouble(), 60000);
    // The flow volume differs from SpecVolume below: without --local-cfm the 1000 CFM are turned
    // into mass at 13.34 ft3/lb, giving 1000 / 13.34 = 74.96 lb/min, and not at the 13.516 of the
    // state itself.
    EXPECT_EQ(r.json["FlowSpecVolume"].toDouble(), 13.34);  // standard CFM by default
    EXPECT_EQ(r.json["SpecVolume"].toDouble(), 13.516);
    EXPECT_EQ(r.json["SoundSpeed"].toDouble(), 1134);
    // x_w P with x_w = W / (W + 0.621981): 1257.5 Pa; p_ws(70 F) 2504.7 Pa (IAPWS-97: 2505.1).
    EXPECT_EQ(r.json["VapourPressure"].toDouble(), 0.18238);
    EXPECT_EQ(r.json["SatPressure"].toDouble(), 0.36328);
    EXPECT_EQ(r.json["SatHumRatio"].toDouble(), 0.0158311);
    EXPECT_EQ(r.json["AbsHumidity"].toDouble(), 4.05);  // 54.713 gr/lb / 13.516 ft3/lb
    // Presence of each name and the total on the next line work as a pair: 38 names plus 3 make 41
    // keys, so neither a missing nor an unexpected key gets through.
    for (const char* field : RowFields) EXPECT_TRUE(r.json.contains(field)) << field;
    EXPECT_EQ(r.json.size(), int(std::size(RowFields)) + 3);  // SolveResults, SolveCount, Units
    ASSERT_EQ(r.json["SolveResults"].toArray().size(), 12);
    // The JSON array counts from 0 and the engine's results from 1, so index 8 is result 9, the
    // same flow volume as FlowSpecVolume above.
    EXPECT_EQ(r.json["SolveResults"].toArray().at(8).toDouble(), 13.34);  // results 9
    EXPECT_EQ(r.json["SolveCount"].toDouble(), 1);
    // The shortest text that reads back as the same double: 74.96 x 60 is the double
    // 4497.599999999999 (16 digits, not 17), and a rounded field keeps its few digits.
    EXPECT_NE(r.output.out.find("\"DryLbPerHour\": 4497.599999999999,"), std::string::npos);
    // Searched in the raw text, since parsing would hide needless digits. The comma in the pattern
    // closes the number, so 0.00781610000000001 would not match.
    EXPECT_NE(r.output.out.find("\"HumRatio\": 0.0078161,"), std::string::npos);
}

// Solves the same state in the engine and expects bit-equal values after the trip through text.
// The Raw fields and SolveResults are the ones to compare, as the rounded fields would hide lost
// digits.
TEST(StateCommand, NumbersKeepFullPrecision) {
    const StateRun r = RunState({"--db", "70", "--rh", "50"});
    ASSERT_EQ(r.status, ExitOk);
    engine::Worksheet e;
    // Picks the row the solve writes to, which is why the results are read from StateTable[1]
    // below. It has to be set before SolveState is called.
    e.CurrentState = 1;
    double rh = 50, w = 0, h = 0;
    ASSERT_EQ(
        engine::SolveState(e, 70, 0, 0, rh, w, h, engine::ModeNumber(engine::InputKind::DbRh)),
        engine::SolveStatus::Ok);
    EXPECT_EQ(r.json["HumRatioRaw"].toDouble(), e.StateTable[1].HumRatioRaw);
    EXPECT_EQ(r.json["EnthalpyRaw"].toDouble(), e.StateTable[1].EnthalpyRaw);
    for (int i = 1; i <= 12; ++i) {
        EXPECT_EQ(r.json["SolveResults"].toArray().at(i - 1).toDouble(), e.SolveResults[i]) << i;
    }
}

// One input pair in two forms: as typed on the command line, and as the mode and numbers for a
// direct engine call. An input that is not part of the pair is 0, and the mode tells the solver
// which two to use.
struct PairCase {
    QStringList options;
    engine::InputKind mode;
    double db, wb, dew, rh, w;
};

// Shows that the options select the right solver mode and that nothing between the command line
// and the engine alters the numbers. For 95 F / 75 F the command makes an additional probe solve,
// so equality with the single solve here also shows that the probe leaves no trace in the results.
TEST(StateCommand, EachPairSolvesInItsMode) {
    const PairCase cases[] = {
        {{"--db", "70", "--rh", "50"}, engine::InputKind::DbRh, 70, 0, 0, 50, 0},
        {{"--db", "95", "--wb", "75"}, engine::InputKind::DbWb, 95, 75, 0, 0, 0},
        {{"--db", "70", "--dew", "50.533"}, engine::InputKind::DbDew, 70, 0, 50.533, 0, 0},
        {{"--wb", "58.4406", "--rh", "50"}, engine::InputKind::WbRh, 0, 58.4406, 0, 50, 0},
        {{"--dew", "50.533", "--rh", "50"}, engine::InputKind::DewRh, 0, 0, 50.533, 50, 0},
        {{"--wb", "58.4406", "--dew", "50.533"},
         engine::InputKind::WbDew,
         0,
         58.4406,
         50.533,
         0,
         0},
        {{"--db", "70", "--w", "0.0078161"}, engine::InputKind::DbHumRatio, 70, 0, 0, 0, 0.0078161},
    };
    for (const auto& c : cases) {
        const StateRun r = RunState(c.options);
        ASSERT_EQ(r.status, ExitOk) << c.options.join(' ').toStdString() << r.output.err;
        // A new worksheet for each case, so that no row or result of the pair before can stand in
        // for one the solver failed to write.
        engine::Worksheet e;
        e.CurrentState = 1;
        double rh = c.rh, w = c.w, h = 0;
        ASSERT_EQ(engine::SolveState(e, c.db, c.wb, c.dew, rh, w, h, engine::ModeNumber(c.mode)),
                  engine::SolveStatus::Ok);
        for (int i = 1; i <= 12; ++i) {
            // Exact equality is intended: both sides run the same solver on the same inputs, so a
            // difference in the last bit means that an option was read or passed on differently.
            EXPECT_EQ(r.json["SolveResults"].toArray().at(i - 1).toDouble(), e.SolveResults[i])
                << c.options.join(' ').toStdString() << " result " << i;
        }
    }
    // Values the pairs must give: the real-gas reference's 0.0141372 for 95 F / 75 F, and the
    // dew point 50.533 F and wet bulb 58.4406 F of 70 F / 50 %.
    EXPECT_NEAR(RunState({"--db", "95", "--wb", "75"}).json["HumRatio"].toDouble(), 0.0141372,
                0.001 * 0.0141372);
    // These three turn the 70 F / 50 % state round: a value derived from it goes in, and the
    // original input must come out after rounding. The inputs carry more digits than the printed
    // 50.5 and 58.4, which are too coarse to name the state precisely.
    EXPECT_EQ(RunState({"--db", "70", "--dew", "50.533"}).json["RelHumidity"].toDouble(), 50.0);
    EXPECT_EQ(RunState({"--wb", "58.4406", "--rh", "50"}).json["DryBulb"].toDouble(), 70.0);
    EXPECT_EQ(RunState({"--db", "70", "--w", "0.0078161"}).json["RelHumidity"].toDouble(), 50.0);
}

TEST(StateCommand, EnthalpyIsTakenAsTheProgramShowsIt) {
    // 25.367 BTU/lb with W 0.0078161 is the 70 F / 50 % state; --db is only the start.
    for (const QStringList& options :
         {QStringList{"--w", "0.0078161", "--h", "25.367", "--db", "60"},
          QStringList{"--h", "25.367", "--w", "0.0078161"}}) {
        // The two lists differ in option order and in the starting dry bulb, and both must reach
        // the same state. A --db beside --w and --h is thus not counted as a third input, while a
        // --wb in that place is refused in BadArgumentsExitWithTwoAndOneLine.
        const StateRun r = RunState(options);
        ASSERT_EQ(r.status, ExitOk) << r.output.err;
        EXPECT_EQ(r.json["DryBulb"].toDouble(), 70.0);
        EXPECT_EQ(r.json["WetBulb"].toDouble(), 58.4);
        EXPECT_EQ(r.json["DewPoint"].toDouble(), 50.5);
        EXPECT_EQ(r.json["RelHumidity"].toDouble(), 50.0);
        // Enthalpy gets a tolerance because the solver approaches it from a starting temperature.
        // The humidity ratio on the next line is an input that passes through unchanged, so it
        // must match exactly.
        EXPECT_NEAR(r.json["EnthalpyRaw"].toDouble(), 25.367, 1e-9);
        EXPECT_EQ(r.json["HumRatioRaw"].toDouble(), 0.0078161);
    }
}

TEST(StateCommand, PressureAndLocalCfm) {
    const StateRun local = RunState({"--db", "70", "--rh", "50", "--cfm", "1000", "--local-cfm"});
    ASSERT_EQ(local.status, ExitOk);
    // With --local-cfm the flow volume is the state's own 13.516, where the default gives 13.34.
    EXPECT_EQ(local.json["FlowSpecVolume"].toDouble(), 13.516);
    const StateRun high = RunState({"--db", "70", "--rh", "50", "--pressure", "72435"});
    ASSERT_EQ(high.status, ExitOk);
    // Thinner air: larger volume and humidity ratio at the same RH.
    EXPECT_GT(high.json["SpecVolume"].toDouble(), 13.516 * 101325 / 72435 * 0.99);
    // A lower bound with 1 % of slack, since the inverse pressure rule is approximate: 101325 /
    // 72435 = 1.3988, so W must exceed 0.0078161 x 1.3988 x 0.99 = 0.01082. The volume above is
    // bounded likewise, at about 18.72 ft3/lb.
    EXPECT_GT(high.json["HumRatio"].toDouble(), 0.0078161 * 101325 / 72435 * 0.99);
}

// Above the boiling point (156 F at 30000 Pa) the degree of saturation is null in the row and in
// SolveResults, and "not applicable" in the report; a wet bulb typed over liquid water beside an
// ice root is kept as LiquidWetBulb; a wet bulb whose 0.1 % state lies beyond the formulation's
// range (120 F) solves with a dew point, as 120 F / 115 F is the state 164.6 F, 27.8 % (IAPWS,
// tests/engine/data/iapws_wet_bulb_and_dew_point.csv).
TEST(StateCommand, StatesAtTheEdgesOfTheirPairs) {
    const StateRun hot = RunState({"--db", "170", "--rh", "10", "--pressure", "30000"});
    ASSERT_EQ(hot.status, ExitOk) << hot.output.err;
    // isNull is false for a key that is absent, so this asks for the key to be there with a null
    // value. Readers of the JSON can count on the same set of keys above the boiling point.
    EXPECT_TRUE(hot.json["DegSaturation"].isNull());
    EXPECT_TRUE(hot.json["SatHumRatio"].isNull());
    EXPECT_TRUE(hot.json["SolveResults"].toArray()[7].isNull());
    // The neighbouring result must still be a number: the null stands for one value and does not
    // spread through the array.
    EXPECT_TRUE(hot.json["SolveResults"].toArray()[6].isDouble());
    // Called through RunCli because RunState would try to parse the report as JSON.
    CliOutput report;
    ASSERT_EQ(RunCli({"kaldrix-cli", "state", "--db", "170", "--rh", "10", "--pressure", "30000",
                      "--format", "report"},
                     report),
              ExitOk);
    EXPECT_NE(
        report.out.find("Degree of Saturation = \n\tnot applicable above the boiling point\n"),
        std::string::npos)
        << report.out;

    const StateRun liquid = RunState({"--db", "40", "--wb", "32.5"});
    ASSERT_EQ(liquid.status, ExitOk);
    // Both readings are kept: the typed 32.5 F goes to LiquidWetBulb, and WetBulb holds the ice
    // root 31.9 F, below freezing. An ordinary state has no LiquidWetBulb key at all, as the last
    // check of this group shows.
    EXPECT_EQ(liquid.json["LiquidWetBulb"].toDouble(), 32.5);
    EXPECT_EQ(liquid.json["WetBulb"].toDouble(), 31.9);
    EXPECT_FALSE(RunState({"--db", "70", "--rh", "50"}).json.contains("LiquidWetBulb"));

    const StateRun high = RunState({"--wb", "120", "--dew", "115"});
    ASSERT_EQ(high.status, ExitOk) << high.output.err;
    // Index 0 is the dry bulb, taken from the unrounded results and compared within 0.1 F of the
    // reference.
    EXPECT_NEAR(high.json["SolveResults"].toArray()[0].toDouble(), 164.62, 0.1);
    EXPECT_NEAR(high.json["RelHumidity"].toDouble(), 27.8, 0.1);
}

// All of these must fail before anything is printed on the output side, so a script never receives
// half a result. The pressure cases 4999 and 200001 lie one pascal outside the accepted range and
// pin both of its ends.
TEST(StateCommand, BadArgumentsExitWithTwoAndOneLine) {
    const QStringList cases[] = {
        {"--db", "70"},                              // one input
        {},                                          // none
        {"--db", "70", "--rh", "50", "--wb", "60"},  // a third input
        {"--db", "", "--rh", "50"},                  // an empty value is missing
        {"--db", "70", "--rh", "50", "--foo", "1"},  // unknown option
        {"--db", "70", "--rh"},                      // missing value
        {"--db", "70", "--rh", "50", "extra"},
        {"--db", "70", "--rh", "50", "--db", "71"},  // given twice
        {"--db", "70", "--rh", "50", "--pressure", "0"},
        {"--db", "70", "--rh", "50", "--pressure", "-101325"},
        // Outside the pressures the solver is tested over (5000 to 200000 Pa).
        {"--db", "70", "--rh", "50", "--pressure", "1e12"},
        {"--db", "70", "--rh", "50", "--pressure", "4999"},
        {"--db", "70", "--rh", "50", "--pressure", "200001"},
        {"--w", "0.008", "--h", "25", "--wb", "60"},  // not a pair
        {"--h", "25", "--rh", "50"},
    };
    for (const QStringList& options : cases) {
        const StateRun r = RunState(options);
        EXPECT_EQ(r.status, ExitBadArguments) << options.join(' ').toStdString();
        // rfind with position 0 can match just at the start, so this is a prefix test.
        EXPECT_EQ(r.output.err.rfind("kaldrix-cli: state: ", 0), 0u) << r.output.err;
        EXPECT_TRUE(r.output.out.empty());
        // One newline in total, and the next line requires it to be the last character: together
        // they mean exactly one complete line.
        EXPECT_EQ(std::count(r.output.err.begin(), r.output.err.end(), '\n'), 1) << r.output.err;
        EXPECT_EQ(r.output.err.back(), '\n');
    }
}

TEST(StateCommand, AcceptsTheNumberForms) {
    EXPECT_EQ(RunState({"--db", "+70.0", "--rh", ".5e2"}).json["RelHumidity"].toDouble(), 50.0);
    EXPECT_EQ(RunState({"--db=70", "--rh=50"}).json["WetBulb"].toDouble(), 58.4);
    // A value with a leading minus must not be taken for an option. -10.25 is exact in binary and
    // so a true tie between -10.2 and -10.3, which pins the rounding to -10.2.
    EXPECT_EQ(RunState({"--db", "-10.25", "--rh", "50"}).json["DryBulb"].toDouble(), -10.2);
}

// Pairs without a state, and direct solves whose state contradicts itself: RH 125 % with the wet
// bulb above the dry bulb, -43 F at RH 15,000 %, 3284 F with a negative Cp, a dry bulb of
// 1400 F, RH 567 % at 10,000 ft, -137 F at 50000 Pa.
TEST(StateCommand, UnsolvablePairExitsWithThree) {
    // The arguments are well formed here, so the status is ExitNotSolved and not ExitBadArguments.
    // For 70 F with W 0.02 the reason can be seen from PrintsTheSolvedRow: saturation at 70 F is
    // 0.0158311, and 0.02 lies above it.
    for (const QStringList& options : {
             QStringList{"--wb", "120", "--rh", "1"},
             QStringList{"--dew", "150", "--rh", "1"},
             QStringList{"--db", "70", "--w", "0.02"},
             QStringList{"--w", "0.01", "--h", "0"},
             QStringList{"--w", "0.01", "--h", "-1000"},
             QStringList{"--wb", "190", "--rh", "0.001"},
             QStringList{"--wb", "185", "--dew", "165", "--altitude", "10,000 ft"},
             QStringList{"--wb", "174.6", "--dew", "125.7", "--pressure", "50000"},
         }) {
        const StateRun r = RunState(options);
        EXPECT_EQ(r.status, ExitNotSolved) << options.join(' ').toStdString();
        EXPECT_TRUE(r.output.out.empty());
        EXPECT_EQ(std::count(r.output.err.begin(), r.output.err.end(), '\n'), 1);
    }
}

TEST(Cli, CommandsAndHelp) {
    CliOutput out;
    EXPECT_EQ(RunCli({"kaldrix-cli"}, out), ExitBadArguments);
    CliOutput unknown;
    EXPECT_EQ(RunCli({"kaldrix-cli", "frobnicate"}, unknown), ExitBadArguments);
    EXPECT_NE(unknown.err.find("frobnicate"), std::string::npos);
    CliOutput help;
    EXPECT_EQ(RunCli({"kaldrix-cli", "--help"}, help), ExitOk);
    EXPECT_NE(help.out.find("state"), std::string::npos);
    CliOutput stateHelp;
    EXPECT_EQ(RunCli({"kaldrix-cli", "state", "--help"}, stateHelp), ExitOk);
    EXPECT_EQ(stateHelp.out.rfind("Usage: kaldrix-cli state [options]\n", 0), 0u);
    // The " <" after a name asks for the option's own entry with its value placeholder, since a
    // bare name could also match in running text. --local-cfm is a switch and takes no value.
    for (const char* option : {"--db <", "--wb <", "--rh <", "--dew <", "--w <", "--enthalpy <",
                               "--cfm <", "--pressure <", "--local-cfm"}) {
        EXPECT_NE(stateHelp.out.find(option), std::string::npos) << option;
    }
}

// A repeat is refused even when the values are harmless, for switches, and when one of them is
// written as --name=value. In the add-heat case the pressure 1 is repeated with 2, and the message
// must still be about the repetition, so that check has to come before any complaint about the
// values.
TEST(Cli, EveryOptionGivenTwiceIsRefused) {
    const QStringList cases[] = {
        {"state", "--db", "70", "--rh", "50", "--cfm", "1", "--cfm", "2"},
        {"state", "--db", "70", "--rh", "50", "--format", "json", "--format", "report"},
        {"state", "--db", "70", "--rh", "50", "--pressure", "101325", "--pressure=90000"},
        {"state", "--db", "70", "--rh", "50", "--local-cfm", "--local-cfm"},
        {"process", "add-heat", "--db", "70", "--rh", "50", "--flow", "74", "--btuh", "0",
         "--pressure", "1", "--pressure", "2"},
        {"grid", "--format", "csv", "--format", "tsv"},
    };
    for (const QStringList& arguments : cases) {
        CliOutput output;
        EXPECT_EQ(RunCli(QStringList{"kaldrix-cli"} + arguments, output), ExitBadArguments)
            << arguments.join(' ').toStdString();
        // The newline in the pattern requires the message to end with these words.
        EXPECT_NE(output.err.find(" given twice\n"), std::string::npos) << output.err;
        EXPECT_TRUE(output.out.empty());
    }
}

TEST(Cli, HelpAllPrintsTheHelp) {
    for (const QStringList& arguments :
         {QStringList{"grid", "--help-all"}, QStringList{"process", "add-heat", "--help-all"}}) {
        CliOutput output;
        EXPECT_EQ(RunCli(QStringList{"kaldrix-cli"} + arguments, output), ExitOk);
        // Only the first argument is compared, so for add-heat the usage line has to begin with
        // the process command and the rest is left open.
        EXPECT_EQ(output.out.rfind("Usage: kaldrix-cli " + arguments.first().toStdString(), 0), 0u)
            << output.out;
        EXPECT_TRUE(output.err.empty()) << output.err;
    }
}

// 1e307 CFM would give flows beyond any double: the flow is out of range, not the state.
TEST(Cli, AFlowOutOfRangeIsABadArgument) {
    // The second value is negative and just twice the limit, which shows that the limit applies to
    // the magnitude.
    for (const char* cfm : {"1e307", "-2e15"}) {
        const StateRun r = RunState({"--db", "70", "--rh", "50", "--cfm", cfm});
        EXPECT_EQ(r.status, ExitBadArguments) << cfm;
        EXPECT_EQ(r.output.err, "kaldrix-cli: state: --cfm: '" + std::string(cfm) +
                                    "' is out of range (an air flow is at most 1e15 CFM either "
                                    "way)\n");
    }
    // The limit itself is accepted, so the comparison in the command has to be inclusive.
    const StateRun largest = RunState({"--db", "70", "--rh", "50", "--cfm", "1e15"});
    ASSERT_EQ(largest.status, ExitOk) << largest.output.err;
    EXPECT_EQ(largest.json["Cfm"].toDouble(), 1e15);
    // Near 7.5e13 neighbouring doubles are about 0.016 apart, so rounding to two decimals, as in
    // 74.96 for 1000 CFM, stays within the four units in the last place that EXPECT_DOUBLE_EQ
    // allows.
    EXPECT_DOUBLE_EQ(largest.json["DryLbPerMin"].toDouble(), 1e15 / 13.34);
}

// A rejected argument is shown cut, however long it is.
TEST(Cli, ARejectedArgumentIsCutInTheMessage) {
    const QString huge(128 * 1024, QLatin1Char('x'));
    // The long text appears as a command, an option value, a number, an option name, a subcommand
    // and an altitude, because each of these can end in a different message.
    const QStringList cases[] = {
        {"kaldrix-cli", huge},
        {"kaldrix-cli", "state", "--db", "70", "--rh", "50", "--format", huge},
        {"kaldrix-cli", "state", "--db", "70", "--w", huge},
        {"kaldrix-cli", "state", "--db", "70", "--rh", "50", "--" + huge},
        {"kaldrix-cli", "process", huge},
        {"kaldrix-cli", "grid", "--altitude", huge},
    };
    for (const QStringList& arguments : cases) {
        CliOutput output;
        EXPECT_EQ(RunCli(arguments, output), ExitBadArguments);
        // The failure text is cut as well, or a failing case would print 128 KiB into the test
        // log.
        EXPECT_LT(output.err.size(), 200u) << output.err.substr(0, 200);
        // The size check shows that the text was shortened, and this one that the reader is told
        // so by the dots.
        EXPECT_NE(output.err.find("xxx..."), std::string::npos) << output.err.substr(0, 200);
    }
}

// The real program: output on stdout, exit statuses.
struct Process {
    int status;
    QByteArray out, err;
};

// Waits up to 30 seconds for the program to end and then reads both streams, which QProcess has
// buffered by that time. Nothing is written to its input.
Process Start(const QStringList& arguments) {
    QProcess p;
    p.start(KALDRIX_CLI_PATH, arguments);
    EXPECT_TRUE(p.waitForFinished(30000));
    return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
}

TEST(CliProgram, RunsAsAProgram) {
    const Process ok = Start({"state", "--db", "70", "--rh", "50", "--cfm", "1000"});
    // Plain numbers 0, 2 and 3 instead of the Exit names: scripts depend on the values, so
    // renumbering the constants must fail here.
    EXPECT_EQ(ok.status, 0) << ok.err.toStdString();
    const QJsonObject o = QJsonDocument::fromJson(ok.out).object();
    EXPECT_EQ(o["WetBulb"].toDouble(), 58.4);
    EXPECT_EQ(o["DewPoint"].toDouble(), 50.5);
    EXPECT_EQ(o["HumRatio"].toDouble(), 0.0078161);
    EXPECT_EQ(o["Enthalpy"].toDouble(), 25.367);

    const Process bad = Start({"state", "--db", "70", "--rh", "seventy"});
    EXPECT_EQ(bad.status, 2);
    EXPECT_TRUE(bad.out.isEmpty());
    // "seventy" has no leading number and is read as 0, so the range message for RH appears and
    // not a complaint about the number's form. Such messages follow the program name directly,
    // without "state:".
    EXPECT_EQ(bad.err, "kaldrix-cli:  RH must be greater than 0 \n");

    const Process none = Start({"state", "--wb", "150", "--rh", "1"});
    EXPECT_EQ(none.status, 3);
}

}  // namespace
}  // namespace kaldrix::cli
