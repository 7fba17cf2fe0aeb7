// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

#include "cli/commands.h"
#include "engine/report.h"
#include "engine/validators.h"
#include "engine/worksheet.h"

namespace kaldrix::cli {
namespace {

// Checks how the state command reads typed fields, which combinations it refuses and with what
// text, and how the report and altitude options behave. State runs the command in process and
// keeps status, both texts and, for JSON output, the parsed object. Expected messages are compared
// whole, including their odd spaces, because the wording is part of what is tested. The report is
// compared with one built from the engine's own worksheet, and the altitude runs with runs given
// an equivalent pressure or elevation.
struct StateOutcome {
    int status = -1;
    CliOutput output;
    QJsonObject json;
};

// Parses the output only if the run succeeded and the text begins with a brace, so that report
// runs can use this helper too. In other cases json stays empty and its fields read as 0, so
// status and text are what to check there.
StateOutcome State(const QStringList& options) {
    StateOutcome r;
    r.status = RunCli(QStringList{"kaldrix-cli", "state"} + options, r.output);
    if (r.status == ExitOk && r.output.out.rfind('{', 0) == 0) {
        r.json = QJsonDocument::fromJson(QByteArray::fromStdString(r.output.out)).object();
    }
    return r;
}

TEST(StateValidation, FieldsAreReadAsTheProgramReadsThem) {
    // For the range-checked pairs the leading number counts and the rest is dropped: 72F gives 72,
    // text without a number gives 0, and so does a number too large for a double.
    EXPECT_EQ(State({"--db", "72F", "--rh", "50"}).json["DryBulb"].toDouble(), 72);
    EXPECT_EQ(State({"--db", "abc", "--rh", "50"}).json["DryBulb"].toDouble(), 0);
    EXPECT_EQ(State({"--db", "1e999", "--rh", "50"}).json["DryBulb"].toDouble(), 0);
    // Comma thousands separators as US engineers write flows; a decimal comma stops the read.
    EXPECT_EQ(State({"--db", "70", "--rh", "50", "--cfm", "1,000"}).json["Cfm"].toDouble(), 1000);
    EXPECT_EQ(State({"--db", "70", "--rh", "50", "--cfm", "1,5"}).json["Cfm"].toDouble(), 1);
    // The humidity-ratio pairs stay direct solves with strict numbers, read the same way.
    EXPECT_EQ(State({"--db", "70", "--w", "0.008x"}).status, ExitBadArguments);
    // The same "1,5" that gave 1 CFM above is refused beside --w, because the strict reading
    // accepts commas just as thousands separators. 12,500.5 has its comma in the right place and
    // passes.
    EXPECT_EQ(State({"--db", "70", "--w", "0.008", "--cfm", "1,5"}).status, ExitBadArguments);
    EXPECT_EQ(State({"--db", "70", "--w", "0.008", "--cfm", "12,500.5"}).json["Cfm"].toDouble(),
              12500.5);
}

// The limits are inclusive: 190 F and 100 % solve, while 190.1 F is refused. With 200 F and 120 %
// both inputs are out of range and the RH message alone comes out, so a later check replaces the
// message of an earlier one. Reordering the checks would change which text the user sees.
TEST(StateValidation, RangeChecksPrintTheLastMessage) {
    struct Case {
        QStringList options;
        const char* err;  // nullptr: solved
    };
    const Case cases[] = {
        // The check passes -150 F; the formulation starts at -148 F.
        {{"--db", "-150", "--rh", "50"},
         "kaldrix-cli:  That combination can not be solved at this pressure. \n"},
        {{"--db", "-148", "--rh", "50"}, nullptr},
        {{"--db", "190", "--rh", "50"}, nullptr},
        {{"--db", "70", "--rh", "100"}, nullptr},
        {{"--db", "-150.1", "--rh", "50"}, "kaldrix-cli:  Dry Bulb can not be less than -150 \n"},
        {{"--db", "190.1", "--rh", "50"}, "kaldrix-cli:  Dry bulb can not be more than 190 \n"},
        {{"--db", "70", "--rh", "0"}, "kaldrix-cli:  RH must be greater than 0 \n"},
        {{"--db", "70", "--rh", "abc"}, "kaldrix-cli:  RH must be greater than 0 \n"},
        {{"--db", "200", "--rh", "120"}, "kaldrix-cli:  RH can not exceed 100 % \n"},
        {{"--db", "70", "--wb", "71"}, "kaldrix-cli:  Wet bulb can not exceed Dry bulb \n"},
        {{"--db", "70", "--dew", "71"}, "kaldrix-cli:  Dewpoint can not exceed Dry bulb \n"},
        {{"--dew", "191", "--rh", "50"}, "kaldrix-cli:  Dewpoint bulb can not be more than 190 \n"},
        {{"--wb", "60", "--dew", "61"}, "kaldrix-cli:  Dewpoint can not exceed Wet bulb \n"},
    };
    for (const Case& c : cases) {
        const StateOutcome r = State(c.options);
        if (c.err == nullptr) {
            EXPECT_EQ(r.status, ExitOk) << c.options.join(' ').toStdString() << r.output.err;
        } else {
            // The expected status is derived from the message: a text containing "solved" means
            // ExitNotSolved, and other texts ExitBadArguments. A new case whose message has that
            // word for another reason would need its own status field.
            const bool unsolved = std::string(c.err).find("solved") != std::string::npos;
            EXPECT_EQ(r.status, unsolved ? ExitNotSolved : ExitBadArguments)
                << c.options.join(' ').toStdString();
            EXPECT_EQ(r.output.err, c.err);
            EXPECT_TRUE(r.output.out.empty());
        }
    }
}

TEST(StateValidation, RejectionPrintsTheMessageAndTheSuggestedState) {
    // 70 F at 0.1 %: the real-gas reference's dew point -64.52 F, wet bulb 43.49 F.
    const StateOutcome r = State({"--db", "70", "--dew", "-70"});
    EXPECT_EQ(r.status, ExitBadArguments);
    EXPECT_TRUE(r.output.out.empty());
    // The suggestion is the 0.1 % state, rounded for display: 43.49 becomes 43.5 and -64.52
    // becomes -64.5. Each line carries the program name, so the lines can be told apart when
    // several programs write to one log.
    EXPECT_EQ(r.output.err,
              "kaldrix-cli:  That combination can not exist, it would result in negative RH.\n"
              "kaldrix-cli: Suggested state:\n"
              "kaldrix-cli: D.B. F 70\n"
              "kaldrix-cli: W.B. F 43.5\n"
              "kaldrix-cli: R.H. % 0.1\n"
              "kaldrix-cli: Dew  F -64.5\n");
    // The suggestion is accepted.
    EXPECT_EQ(State({"--db", "70", "--dew", "-64.5"}).status, ExitOk);
    // A wet bulb is refused only below the 0.1 % one (43.49 F).
    EXPECT_EQ(State({"--db", "70", "--wb", "43.4"}).status, ExitBadArguments);
    // 43.5 lies just above the limit of 43.49 and 43.4 just below, so these two values enclose it.
    // It also means that the suggested wet bulb, typed back in, is accepted.
    EXPECT_EQ(State({"--db", "70", "--wb", "43.5"}).status, ExitOk);
}

TEST(StateValidation, ProbedPairsCountTheProbeSolve) {
    // Dry bulb with RH is solved directly, so the count is 1. Dry bulb with wet bulb needs one
    // solve for the check and one for the answer, and the count includes both.
    EXPECT_EQ(State({"--db", "70", "--rh", "50"}).json["SolveCount"].toDouble(), 1);
    EXPECT_EQ(State({"--db", "95", "--wb", "75"}).json["SolveCount"].toDouble(), 2);
}

// The report as the calculator shows it (the desktop's CR LF bytes with --crlf; LF otherwise).
TEST(StateValidation, ReportFormat) {
    const StateOutcome r = State({"--db", "70", "--rh", "50", "--cfm", "1000", "--local-cfm",
                                  "--format", "report", "--crlf"});
    ASSERT_EQ(r.status, ExitOk) << r.output.err;
    const std::string fields = "D.B. F\t70\r\nW.B. F\t58.4\r\nR.H. %\t50\r\nDew  F\t50.5\r\n\r\n";
    // ASSERT, because the comparison with the engine's report below starts where this block of
    // fields ends and would be meaningless if the block differed.
    ASSERT_EQ(r.output.out.substr(0, fields.size()), fields);
    engine::Worksheet e;
    // Matches --local-cfm and has to be set before the solve, because the flow results depend on
    // it.
    e.LocalCfmMode = 1;
    e.CurrentState = 1;
    // Takes the fields as text, like the command does. The empty strings are the wet bulb and dew
    // point, which this pair does not use.
    ASSERT_EQ(engine::SolveFromDbRh(e, e.CurrentState, "70", "", "50", "", "1000").Kind,
              engine::PairOutcome::Solved);
    EXPECT_EQ(r.output.out.substr(fields.size()), engine::BuildPropertyReport(e));
    EXPECT_NE(r.output.out.find("Specific Volume = \r\n\t13.516   Ft^3/lb dry air\r\n"),
              std::string::npos);
    EXPECT_EQ(State({"--db", "70", "--rh", "50", "--format", "xml"}).status, ExitBadArguments);

    const StateOutcome lf =
        State({"--db", "70", "--rh", "50", "--cfm", "1000", "--local-cfm", "--format", "report"});
    ASSERT_EQ(lf.status, ExitOk) << lf.output.err;
    // No carriage return may be present before the conversion below, otherwise the rebuilt text
    // would contain doubled ones.
    EXPECT_EQ(lf.output.out.find('\r'), std::string::npos);
    // Turning each LF into CR LF must reproduce the --crlf output byte for byte, which shows that
    // the option changes line ends and nothing else.
    std::string crlfOfLf;
    for (const char c : lf.output.out)
        crlfOfLf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_EQ(crlfOfLf, r.output.out);
    // --crlf belongs to the report.
    const StateOutcome json = State({"--db", "70", "--rh", "50", "--crlf"});
    EXPECT_EQ(json.status, ExitBadArguments);
    EXPECT_EQ(json.output.err, "kaldrix-cli: state: --crlf: only with --format report\n");
}

TEST(StateValidation, Altitude) {
    const StateOutcome high = State({"--db", "70", "--rh", "50", "--altitude", "1,000 ft"});
    const StateOutcome same = State({"--db", "70", "--rh", "50", "--pressure", "97732"});
    ASSERT_EQ(high.status, ExitOk) << high.output.err;
    // The whole output is compared, so the altitude must act purely through its pressure. "1,000
    // ft" with the comma is a listed item worth 97732 Pa, while "1000 ft" further down is
    // calculated and gives 97717 Pa.
    EXPECT_EQ(high.output.out, same.output.out);
    // W = 0.622 p_w / (P - p_w) grows about as 101325 / 97732.
    EXPECT_NEAR(high.json["HumRatio"].toDouble(), 0.0078161 * 101325 / 97732, 2e-5);
    // Blanks around the name are ignored, and sea level equals giving no altitude at all.
    EXPECT_EQ(State({"--db", "70", "--rh", "50", "--altitude", " sea level "}).output.out,
              State({"--db", "70", "--rh", "50"}).output.out);
    // Not an item: an elevation of the standard atmosphere (1000 ft, 97717 Pa), or nothing.
    EXPECT_EQ(State({"--db", "70", "--rh", "50", "--altitude", "1000 ft"}).output.out,
              State({"--db", "70", "--rh", "50", "--altitude", "304.8m"}).output.out);
    EXPECT_EQ(State({"--db", "70", "--rh", "50", "--altitude", "1000 miles"}).status,
              ExitBadArguments);
    EXPECT_EQ(
        State({"--db", "70", "--rh", "50", "--altitude", "sea level", "--pressure", "1"}).status,
        ExitBadArguments);
}

}  // namespace
}  // namespace kaldrix::cli
