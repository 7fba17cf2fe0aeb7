// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

#include "cli/commands.h"

namespace kaldrix::cli {
namespace {

// Runs the process command in-process through RunCli and checks its exit status, its JSON and the
// exact text of its errors. RunProcess turns an argument list into a ProcessRun, and the tests
// share no other state. On success a test reads "result", the optional "ProcessResult" and the
// "row" object. On refusal it expects a message in err and an empty out. The status has to be
// checked before the JSON is read, since a failed run leaves the object empty and its missing
// numbers read as 0.
struct ProcessRun {
    int status = -1;
    CliOutput output;
    // Filled only when the run exits with ExitOk and prints a JSON object; after an error or a
    // help text it stays empty.
    QJsonObject json;
};

// Puts the program name and "process" in front, so callers pass only the operation and its
// options.
ProcessRun RunProcess(const QStringList& arguments) {
    ProcessRun r;
    r.status = RunCli(QStringList{"kaldrix-cli", "process"} + arguments, r.output);
    // With a start position of 0, rfind looks at the first character alone. Help text also exits
    // with ExitOk but does not begin with a brace, so it is not parsed as JSON.
    if (r.status == ExitOk && r.output.out.rfind('{', 0) == 0) {
        QJsonParseError error{};
        const QJsonDocument doc =
            QJsonDocument::fromJson(QByteArray::fromStdString(r.output.out), &error);
        // EXPECT and not ASSERT: a fatal gtest assertion returns without a value, which does not
        // compile in a function that returns ProcessRun.
        EXPECT_EQ(error.error, QJsonParseError::NoError) << r.output.out;
        r.json = doc.object();
    }
    return r;
}

// Both streams are the same air, one given by wet bulb and the other by relative humidity. The
// mixture therefore has to keep the wet bulb, and only the flow may change.
TEST(ProcessCommand, MixingTwoEqualStreamsGivesTheStreamAndTheSummedFlow) {
    // 70 F / 50 % has the wet bulb 58.4406 F (the real-gas reference).
    const ProcessRun r = RunProcess({"mix", "--db1", "70", "--wb1", "58.4406", "--cfm1", "1000",
                                     "--db2", "70", "--rh2", "50", "--cfm2", "1000"});
    ASSERT_EQ(r.status, ExitOk) << r.output.err;
    EXPECT_NEAR(r.json["result"].toDouble(), 58.4406, 0.002);
    EXPECT_FALSE(r.json.contains("ProcessResult"));
    const QJsonObject row = r.json["row"].toObject();
    EXPECT_EQ(row["DryBulb"].toDouble(), 70);
    // The row holds the wet bulb to one decimal, 58.4, while "result" carries more digits and is
    // compared with 58.4406. That is why this check can be exact and the one on "result" needs a
    // tolerance.
    EXPECT_EQ(row["WetBulb"].toDouble(), 58.4);
    EXPECT_EQ(row["Cfm"].toDouble(), 2000);
    // Cubic feet per hour: 2000 x 60 = 120000.
    EXPECT_EQ(row["Cfh"].toDouble(), 120000);
    EXPECT_TRUE(row.contains("SoundSpeed"));
}

TEST(ProcessCommand, EachOperation) {
    struct Case {
        QStringList arguments;
        double result;
        // Negative skips the comparison of "result"; 0 demands the exact value.
        double tolerance;
        // Whether the output has a "ProcessResult" key: the operations that work towards a target
        // have it, the two add operations do not.
        bool processResult;
    };
    // No heat or no water added has to give back the 70 F dry bulb, and a target equal to the
    // start needs 0 heat. In the 90 F case 600 is 10 lb/min x 60, so the expected heat is about
    // 0.24347 x 20 x 600 = 2921.6 BTU/h, and the tolerance of 30 is about 1 % of it.
    const Case cases[] = {
        {{"add-heat", "--db", "70", "--rh", "50", "--flow", "74", "--btuh", "0"}, 70, 1e-6, false},
        {{"add-water", "--db", "70", "--wb", "58.4406", "--flow", "74", "--water", "0",
          "--water-temp", "60"},
         70,
         1e-6,
         false},
        {{"heat-to-db", "--db", "70", "--rh", "50", "--target", "70", "--flow", "10"}, 0, 0, true},
        // 70 to 90 F at W 0.0078161: about (0.240 + 0.444 W) x 20 x 600 BTU/h.
        {{"heat-to-db", "--db", "70", "--rh", "50", "--target", "90", "--flow", "10"},
         (0.240 + 0.444 * 0.0078161) * 20 * 600,
         30,
         true},
        {{"humidify-to-wb", "--db", "95", "--wb", "70", "--target", "70", "--water-temp", "150",
          "--flow", "10"},
         -1,
         -1,
         true},
        {{"humidify-to-dew", "--db", "80", "--wb", "60", "--target", "60", "--water-temp", "70",
          "--flow", "10"},
         -1,
         -1,
         true},
    };
    for (const Case& c : cases) {
        const ProcessRun r = RunProcess(c.arguments);
        // Fatal, because an empty object would read as 0 and so satisfy the case that expects 0
        // heat. The first failure ends the whole loop.
        ASSERT_EQ(r.status, ExitOk) << c.arguments.join(' ').toStdString() << r.output.err;
        if (c.tolerance >= 0) {
            EXPECT_NEAR(r.json["result"].toDouble(), c.result, c.tolerance)
                << c.arguments.first().toStdString();
        }
        // Compared in both directions, so a key that appears where it should not fails as well as
        // a missing one.
        EXPECT_EQ(r.json.contains("ProcessResult"), c.processResult);
        EXPECT_TRUE(r.json["row"].isObject());
    }
}

TEST(ProcessCommand, HumidifyToWetBulbReportsWaterAndDewPoint) {
    const ProcessRun same = RunProcess({"humidify-to-wb", "--db", "95", "--wb", "70", "--target",
                                        "70", "--water-temp", "150", "--flow", "10"});
    // Has to be fatal: without JSON the water below would read as 0, just what is expected.
    ASSERT_EQ(same.status, ExitOk);
    EXPECT_NEAR(same.json["ProcessResult"].toDouble(), 0, 1e-6);  // already at the target

    // Steam: liquid water below the wet bulb's 75 F could not raise it.
    const ProcessRun up = RunProcess({"humidify-to-wb", "--db", "95", "--wb", "70", "--target",
                                      "75", "--water-temp", "230", "--flow", "10"});
    ASSERT_EQ(up.status, ExitOk);
    EXPECT_GT(up.json["ProcessResult"].toDouble(), 0);
    EXPECT_EQ(up.json["row"].toObject()["WetBulb"].toDouble(), 75);
    // Here "result" is the unrounded dew point, so it is rounded half up to one decimal before it
    // is compared with the row. For example 61.26 becomes floor(612.6 + 0.5) / 10 = 61.3.
    EXPECT_EQ(std::floor(up.json["result"].toDouble() * 10 + 0.5) / 10,
              up.json["row"].toObject()["DewPoint"].toDouble());
}

// Negative flows would mix to a state beyond both streams (1000 and -3000 CFM gave -2000 CFM at
// 99.8 F), or cancel: refused as the calculator's mixing refuses them.
TEST(ProcessCommand, NegativeFlowsAreRefused) {
    // The sums are -2000, -4000 and 0. The second pair would still give positive shares (-1000 /
    // -4000 = 0.25), so its refusal has to come from the signs of the flows and not from an
    // impossible mixture.
    const char* flows[][2] = {{"1000", "-3000"}, {"-1000", "-3000"}, {"1000", "-1000"}};
    for (const auto& f : flows) {
        const ProcessRun r = RunProcess({"mix", "--db1", "70", "--wb1", "58.4406", "--cfm1", f[0],
                                         "--db2", "90", "--rh2", "40", "--cfm2", f[1]});
        EXPECT_EQ(r.status, ExitBadArguments) << f[0] << " " << f[1];
        // The message brings its own leading and trailing space, which is why two spaces follow
        // the colon. The comparison is exact, so trimming the text would fail here.
        EXPECT_EQ(r.output.err, "kaldrix-cli:  Air flows to mix can not be negative. \n");
        EXPECT_TRUE(r.output.out.empty());
    }
}

// A result that has no state (cooling at constant W below the dew point: RH 360 %; a dew point
// above the dry bulb: RH 133 %; a wet bulb the water cannot reach) exits with 3.
TEST(ProcessCommand, NoStateAtThisPressureExits3) {
    // The arguments pass the input checks; it is the end state that fails. In the last case 1e6
    // BTU/h goes into 60 lb/h of dry air, about 16,700 BTU per pound, which would raise it by tens
    // of thousands of degrees.
    const QStringList cases[] = {
        {"heat-to-db", "--db", "70", "--rh", "50", "--target", "20", "--flow", "10"},
        {"humidify-to-dew", "--db", "70", "--wb", "60", "--target", "80", "--water-temp", "60",
         "--flow", "10"},
        {"humidify-to-wb", "--db", "162.8", "--wb", "135", "--target", "149.3", "--water-temp",
         "175", "--flow", "10"},
        {"add-heat", "--db", "70", "--rh", "50", "--flow", "1", "--btuh", "1e6"},
    };
    for (const QStringList& c : cases) {
        const ProcessRun r = RunProcess(c);
        // A different status from ExitBadArguments, so a script can tell an impossible result from
        // a mistyped input.
        EXPECT_EQ(r.status, ExitNotSolved) << c.join(' ').toStdString();
        EXPECT_EQ(r.output.err,
                  "kaldrix-cli:  That combination can not be solved at this pressure. \n");
        EXPECT_TRUE(r.output.out.empty());
    }
}

// The streams get the calculator's checks; the flows must be given.
TEST(ProcessCommand, InputsGetTheCalculatorsChecks) {
    struct Case {
        QStringList arguments;
        const char* err;
    };
    // Each case spoils one value of an otherwise acceptable command, so the message can only come
    // from that value. A zero flow is treated as missing in mix, with a different wording for each
    // stream, while the other operations name the --flow option.
    const Case cases[] = {
        {{"mix", "--db1", "70", "--wb1", "80", "--cfm1", "1000", "--db2", "70", "--rh2", "50",
          "--cfm2", "1000"},
         "kaldrix-cli:  Wet bulb can not exceed Dry bulb \n"},
        {{"mix", "--db1", "70", "--wb1", "60", "--cfm1", "1000", "--db2", "70", "--rh2", "120",
          "--cfm2", "1000"},
         "kaldrix-cli:  RH can not exceed 100 % \n"},
        {{"mix", "--db1", "70", "--wb1", "60", "--cfm1", "0", "--db2", "70", "--rh2", "50",
          "--cfm2", "1000"},
         "kaldrix-cli: Must have a CFM entry for the source states.\n"},
        {{"mix", "--db1", "70", "--wb1", "60", "--cfm1", "1000", "--db2", "70", "--rh2", "50",
          "--cfm2", "0"},
         "kaldrix-cli: Must have a CFM entry for the source state.\n"},
        {{"add-heat", "--db", "70", "--rh", "0", "--flow", "10", "--btuh", "100"},
         "kaldrix-cli:  RH must be greater than 0 \n"},
        {{"add-heat", "--db", "200", "--rh", "50", "--flow", "10", "--btuh", "100"},
         "kaldrix-cli:  Dry bulb can not be more than 190 \n"},
        {{"add-heat", "--db", "70", "--rh", "50", "--flow", "0", "--btuh", "100"},
         "kaldrix-cli: process: --flow: the dry-air flow must be greater than 0\n"},
        {{"heat-to-db", "--db", "70", "--rh", "50", "--target", "80", "--flow", "-10"},
         "kaldrix-cli: process: --flow: the dry-air flow must be greater than 0\n"},
        // Below the wet bulb of dry air at 70 F (43.5 F): the validator's rejection.
        {{"add-water", "--db", "70", "--wb", "40", "--flow", "10", "--water", "1", "--water-temp",
          "60"},
         "kaldrix-cli:  That combination can not exist, it would result in negative RH.\n"},
    };
    for (const Case& c : cases) {
        const ProcessRun r = RunProcess(c.arguments);
        EXPECT_EQ(r.status, ExitBadArguments) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(r.output.err, c.err) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(r.output.out.empty());
    }
}

// A flow so large that the result's flows would not be numbers is out of range (exit 2), as in
// state and grid, not a state that can not be solved; every flow of every operation.
TEST(ProcessCommand, AFlowOutOfRangeIsABadArgument) {
    struct Case {
        QStringList arguments;  // "F" is where the flow goes
        // Option name without its dashes, as it is put into the expected message.
        const char* option;
        const char* range;
    };
    // The limit is the same number in both texts, but mix takes air flows in CFM and the other
    // operations take dry air in lb/min.
    const char* cfm = "(an air flow is at most 1e15 CFM either way)";
    const char* dryAir = "(a dry-air flow is at most 1e15 lb/min either way)";
    const Case cases[] = {
        {{"mix", "--db1", "70", "--wb1", "60", "--cfm1", "F", "--db2", "70", "--rh2", "50",
          "--cfm2", "1000"},
         "cfm1",
         cfm},
        {{"mix", "--db1", "70", "--wb1", "60", "--cfm1", "1000", "--db2", "70", "--rh2", "50",
          "--cfm2", "F"},
         "cfm2",
         cfm},
        {{"add-heat", "--db", "70", "--rh", "50", "--flow", "F", "--btuh", "1000"}, "flow", dryAir},
        {{"add-water", "--db", "70", "--wb", "60", "--flow", "F", "--water", "10", "--water-temp",
          "60"},
         "flow",
         dryAir},
        {{"humidify-to-dew", "--db", "70", "--wb", "60", "--target", "55", "--water-temp", "60",
          "--flow", "F"},
         "flow",
         dryAir},
        {{"humidify-to-wb", "--db", "70", "--wb", "60", "--target", "62", "--water-temp", "60",
          "--flow", "F"},
         "flow",
         dryAir},
        {{"heat-to-db", "--db", "70", "--rh", "50", "--target", "80", "--flow", "F"},
         "flow",
         dryAir},
    };
    for (const Case& c : cases) {
        // 1e307 is still a finite double, but 60 times it is not; the last value lies just above
        // the bound. The negative one shows the order of the checks: -2e15 is reported as out of
        // range, whereas -10 gets the message about flows greater than 0.
        for (const char* flow : {"1e307", "-2e15", "1.0000001e15"}) {
            QStringList arguments = c.arguments;
            // indexOf matches a whole element, so "F" is found only where it stands alone as the
            // flow. The replacement is made in a copy, which keeps the placeholder for the next
            // value.
            arguments.replace(arguments.indexOf("F"), flow);
            const ProcessRun r = RunProcess(arguments);
            EXPECT_EQ(r.status, ExitBadArguments) << arguments.join(' ').toStdString();
            // The value is quoted as it was typed, not as a reformatted number.
            EXPECT_EQ(r.output.err, "kaldrix-cli: process: --" + std::string(c.option) + ": '" +
                                        flow + "' is out of range " + c.range + "\n");
            EXPECT_TRUE(r.output.out.empty());
        }
    }

    // At the bound the process runs. Mixing 1e15 CFM with 1000: the flows add, and the mixture
    // is the large stream (60 F wet bulb).
    const ProcessRun mix = RunProcess({"mix", "--db1", "70", "--wb1", "60", "--cfm1", "1e15",
                                       "--db2", "80", "--rh2", "50", "--cfm2", "1000"});
    ASSERT_EQ(mix.status, ExitOk) << mix.output.err;
    // The second stream is only about 1e-12 of the total, so its pull on the wet bulb is far below
    // the tolerance.
    EXPECT_NEAR(mix.json["result"].toDouble(), 60, 1e-6);
    // Doubles hold whole numbers exactly up to 2^53, about 9e15, so the 1000 is not lost in the
    // sum and equality can be asked for. The printed JSON has to keep all 16 digits too.
    EXPECT_EQ(mix.json["row"].toObject()["Cfm"].toDouble(), 1e15 + 1000);
    // Heating 1e15 lb/min from 70 to 80 F at W 0.0078161: (0.240 + 0.444 W) x 10 x 60 x 1e15.
    const ProcessRun heat =
        RunProcess({"heat-to-db", "--db", "70", "--rh", "50", "--target", "80", "--flow", "1e15"});
    ASSERT_EQ(heat.status, ExitOk) << heat.output.err;
    // Scaled back to one lb/min, where the expected heat is about 146.1 BTU/h and a tolerance of
    // 0.5 makes sense.
    EXPECT_NEAR(heat.json["result"].toDouble() / 1e15, (0.240 + 0.444 * 0.0078161) * 10 * 60, 0.5);
}

TEST(ProcessCommand, BadArguments) {
    // The empty list runs process without an operation. The last four start from a complete
    // add-heat command, so what is refused is the added part: a wet bulb beside the relative
    // humidity, a stray word, an altitude that is no height, a negative pressure.
    const QStringList cases[] = {
        {},
        {"boil"},
        {"add-heat", "--db", "70", "--rh", "50", "--flow", "74"},                  // --btuh missing
        {"add-heat", "--db", "70F", "--rh", "50", "--flow", "74", "--btuh", "0"},  // not a number
        {"add-heat", "--db", "70", "--rh", "50", "--flow", "74", "--btuh", "0", "--wb", "3"},
        {"add-heat", "--db", "70", "--rh", "50", "--flow", "74", "--btuh", "0", "extra"},
        {"add-heat", "--db", "70", "--rh", "50", "--flow", "74", "--btuh", "0", "--altitude",
         "Everest"},
        {"add-heat", "--db", "70", "--rh", "50", "--flow", "74", "--btuh", "0", "--pressure", "-5"},
    };
    for (const QStringList& arguments : cases) {
        const ProcessRun r = RunProcess(arguments);
        EXPECT_EQ(r.status, ExitBadArguments) << arguments.join(' ').toStdString();
        // Only the presence of a message is checked, so its wording can change without touching
        // this test.
        EXPECT_FALSE(r.output.err.empty());
        EXPECT_TRUE(r.output.out.empty());
    }
}

TEST(ProcessCommand, HelpListsTheOperations) {
    const ProcessRun r = RunProcess({"--help"});
    EXPECT_EQ(r.status, ExitOk);
    for (const char* name :
         {"mix", "add-heat", "add-water", "humidify-to-dew", "humidify-to-wb", "heat-to-db"}) {
        // The two spaces and the line end match a name standing at the end of its line, so a
        // mention of "mix" inside a sentence does not count.
        EXPECT_NE(r.output.out.find(std::string("  ") + name + "\n"), std::string::npos) << name;
    }
    const ProcessRun mix = RunProcess({"mix", "--help"});
    EXPECT_EQ(mix.status, ExitOk);
    // Position 0 makes this a prefix test: the usage line has to come first.
    EXPECT_EQ(mix.output.out.rfind("Usage: kaldrix-cli process mix [options]\n", 0), 0u);
    EXPECT_NE(mix.output.out.find("--cfm2"), std::string::npos);
    EXPECT_NE(mix.output.out.find("--altitude"), std::string::npos);
}

TEST(ProcessCommand, AltitudeSetsThePressure) {
    const QStringList base = {"heat-to-db", "--db", "70",     "--rh", "50",
                              "--target",   "90",   "--flow", "10"};
    const ProcessRun high = RunProcess(base + QStringList{"--altitude", "5,000 ft"});
    const ProcessRun same = RunProcess(base + QStringList{"--pressure", "84321"});
    const ProcessRun sea = RunProcess(base);
    ASSERT_EQ(high.status, ExitOk) << high.output.err;
    ASSERT_EQ(same.status, ExitOk);
    // The whole output is compared as text, so the altitude has to lead to the same printed digits
    // as the pressure given directly, in every field.
    EXPECT_EQ(high.output.out, same.output.out);
    // Less air per pound of dry air there: more water per pound at 50 %.
    EXPECT_GT(high.json["row"].toObject()["HumRatio"].toDouble(),
              sea.json["row"].toObject()["HumRatio"].toDouble());
}

}  // namespace
}  // namespace kaldrix::cli
