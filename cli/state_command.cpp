// SPDX-License-Identifier: GPL-3.0-or-later
// kaldrix-cli state: solves one state from an input pair and prints its state-table row.

#include <QCommandLineParser>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <map>
#include <set>

#include "cli/cli_support.h"
#include "cli/commands.h"
#include "engine/engine.h"
#include "engine/input_pair.h"
#include "engine/number_text.h"
#include "engine/report.h"
#include "engine/rounding.h"
#include "engine/units.h"
#include "engine/validators.h"
#include "engine/worksheet.h"
#include "platform/texts/message_texts.h"

namespace kaldrix::cli {

namespace {

namespace eng = kaldrix::engine;

constexpr int Slot = 1;
constexpr double DefaultStartDryBulb = 70;  // starting guess of --w with --h when --db is absent

// The solve mode of each set of given inputs.
int ModeOf(const std::set<QString>& given) {
    static const std::map<std::set<QString>, int> modes = {
        {{"db", "rh"}, eng::ModeDbRh},
        {{"db", "wb"}, eng::ModeDbWb},
        {{"db", "dew"}, eng::ModeDbDew},
        {{"wb", "rh"}, eng::ModeWbRh},
        {{"dew", "rh"}, eng::ModeDewRh},
        {{"wb", "dew"}, eng::ModeWbDew},
        {{"w", "enthalpy"}, eng::ModeEnthalpyHumRatio},
        {{"db", "w", "enthalpy"}, eng::ModeEnthalpyHumRatio},
        {{"db", "w"}, eng::ModeDbHumRatio},
    };
    const auto found = modes.find(given);
    return found == modes.end() ? 0 : found->second;
}

int Fail(CliOutput& output, const std::string& message) {
    WriteErr(output, "state: " + message + "\n");
    return ExitBadArguments;
}

// The solved dry bulb, wet bulb, RH and dew point as the calculator writes them into its fields
// (rounded to 0.1), one per line.
std::string FourFields(const eng::Engine& e, const char* separator) {
    const auto field = [&](int index) {
        return eng::FormatNumber(eng::RoundTo(e.SolveResults[index], 1));
    };
    return std::string("D.B. F") + separator + field(1) + "\r\nW.B. F" + separator + field(2) +
           "\r\nR.H. %" + separator + field(4) + "\r\nDew  F" + separator + field(3) + "\r\n";
}

std::string FieldsAndReport(const eng::Engine& e) {
    return FourFields(e, "\t") + "\r\n" + eng::BuildPropertyReport(e);
}

// A Calc press of state 1 with the given fields: the pair's range checks, then its validator.
int SolveLikeCalc(eng::Engine& e, std::map<QString, QString>& text, const QString& cfm,
                  CliOutput& output) {
    std::string db = text["db"].toStdString(), wb = text["wb"].toStdString();
    std::string rh = text["rh"].toStdString(), dew = text["dew"].toStdString();
    const int pair = eng::ChooseInputPairFromFields(db, wb, rh, dew);
    // The pair's two fields become their numbers before the checks.
    const unsigned fields = eng::PairFields(pair);
    if (fields & eng::FieldDb) db = eng::NormaliseField(db);
    if (fields & eng::FieldWb) wb = eng::NormaliseField(wb);
    if (fields & eng::FieldRh) rh = eng::NormaliseField(rh);
    if (fields & eng::FieldDew) dew = eng::NormaliseField(dew);
    e.PairError = 0;
    if (const eng::MessageId failure =
            eng::CheckInputPair(pair, eng::ParseLeadingNumber(db), eng::ParseLeadingNumber(wb),
                                eng::ParseLeadingNumber(rh), eng::ParseLeadingNumber(dew));
        failure != eng::MessageId::None) {
        WriteErr(output, MessageLines(platform::MessageText(failure)));
        return ExitBadArguments;
    }
    const eng::PairVerdict verdict =
        eng::SolveFromPair(e, pair, e.CurrentState, db, wb, rh, dew, cfm.toStdString());
    const std::string message = platform::MessageText(verdict.Message);
    switch (verdict.Kind) {
        case eng::PairOutcome::Solved:
            return ExitOk;
        case eng::PairOutcome::Rejected:
            WriteErr(output, MessageLines(message));
            {
                std::string suggestion = MessageLines(FourFields(e, " "));
                suggestion.pop_back();  // the fields end with their own line end
                WriteErr(output, "Suggested state:\n" + suggestion);
            }
            return ExitBadArguments;
        case eng::PairOutcome::Refused:
            WriteErr(output, MessageLines(message));
            return ExitBadArguments;
        case eng::PairOutcome::Unsolvable:
            WriteErr(output, MessageLines(message));
            return ExitNotSolved;
        case eng::PairOutcome::BadSlot:
            break;
    }
    WriteErr(output, "state: internal error\n");
    return ExitNotSolved;
}

}  // namespace

int RunStateCommand(const QStringList& arguments, CliOutput& output) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Solves one moist-air state from two properties and prints its row as JSON.\n"
        "Pairs: --db with --rh, --wb or --dew; --wb with --rh or --dew; --dew with --rh;\n"
        "--db with --w; --w with --enthalpy (or --h; then --db, if given, is the starting\n"
        "guess).\n"
        "The first six pairs go through the calculator's checks and validation: the values\n"
        "are read as the program reads a field (\"72F\" is 72, \"abc\" is 0, an empty value\n"
        "is missing); a failed check or a rejected pair prints the program's message (and the\n"
        "suggested nearby state) on stderr and exits with 2. A pair that has no state at this\n"
        "pressure exits with 3. Bad arguments exit with 2, a failed write of the output with 4.");
    parser.addHelpOption();
    const std::pair<const char*, const char*> inputs[] = {
        {"db", "Dry bulb, F."},
        {"wb", "Wet bulb, F."},
        {"rh", "Relative humidity, %."},
        {"dew", "Dew point, F."},
        {"w", "Humidity ratio, lb water per lb dry air."},
        {"enthalpy", "Enthalpy, BTU per lb dry air (as the program shows it); also --h."},
    };
    for (const auto& [name, description] : inputs) {
        parser.addOption(QCommandLineOption(name, description, "value"));
    }
    parser.addOption(QCommandLineOption("cfm", "Air flow, CFM (default 0).", "value", "0"));
    parser.addOption(QCommandLineOption(
        "format", "Output: json (default; the row) or report (the four fields and the report).",
        "format", "json"));
    parser.addOption(QCommandLineOption(
        "crlf", "The report's lines end in CR LF, as the desktop's report and clipboard texts."));
    AddEngineOptions(parser);

    // -h is the help, as in every command; the enthalpy's --h stays its long option. The parser
    // takes --h and -h for the same one-letter option, so --h is given its longer name first.
    QStringList spelled = arguments;
    for (QString& argument : spelled) {
        if (argument == QLatin1String("--h") || argument.startsWith(QLatin1String("--h="))) {
            argument.replace(0, 3, QStringLiteral("--enthalpy"));
        }
    }
    if (!parser.parse(spelled)) return Fail(output, Shown(parser.errorText(), 100));
    if (const auto repeated = RepeatedOption(parser)) {
        return Fail(output, "--" + Shown(*repeated) + " given twice");
    }
    if (HelpWanted(parser)) {
        // The parser shows the one-letter option with one dash and the program's path; the
        // option is spelled --w, and the command is "kaldrix-cli state".
        QString text = CommandHelp(parser, QStringLiteral("kaldrix-cli state [options]"));
        text.replace(QStringLiteral("\n  -w <value>  "), QStringLiteral("\n  --w <value> "));
        output.out += text.toStdString();
        return ExitOk;
    }
    if (!parser.positionalArguments().isEmpty()) {
        return Fail(output,
                    "unexpected argument '" + Shown(parser.positionalArguments().first()) + "'");
    }

    const QString format = parser.value("format");
    if (format != "json" && format != "report") {
        return Fail(output, "--format: '" + Shown(format) + "' is not json or report");
    }
    if (parser.isSet("crlf") && format != "report") {
        return Fail(output, "--crlf: only with --format report");
    }
    // A flow so large that the row's flows would not be numbers is refused before the solve
    // (which would fail and blame the pressure).
    if (std::fabs(eng::ParseLeadingNumber(parser.value("cfm").toStdString())) > MaxFlowCfm) {
        return Fail(output,
                    "--cfm: '" + Shown(parser.value("cfm")) + "' is out of range " + FlowRangeText);
    }
    eng::Engine e;
    std::string error;
    if (!ApplyEngineOptions(parser, e, error)) return Fail(output, error);
    e.CurrentState = Slot;

    std::set<QString> given;
    std::map<QString, QString> text;
    for (const auto& [name, description] : inputs) {
        const QString option = name;
        if (!parser.isSet(option)) continue;
        // As in a field, only an empty text is missing.
        if (parser.value(option).isEmpty()) continue;
        given.insert(name);
        text[name] = parser.value(option);
    }
    const int mode = ModeOf(given);
    if (mode == 0) {
        return Fail(output, given.size() < 2
                                ? "give two inputs (see --help)"
                                : "that combination of inputs is not a pair (see --help)");
    }

    if (mode <= eng::ModeWbDew) {
        const int status = SolveLikeCalc(e, text, parser.value("cfm"), output);
        if (status != ExitOk) return status;
    } else {
        // The humidity-ratio pairs are direct solves (no window offers them).
        std::map<QString, double> value;
        for (const QString& name : given) {
            double v = 0;
            if (!ReadNumberArgument(text[name], v)) {
                return Fail(output, "--" + name.toStdString() + ": '" + Shown(text[name]) +
                                        "' is not a number");
            }
            value[name] = v;
        }
        double cfm = 0;
        if (!ReadNumberArgument(parser.value("cfm"), cfm)) {
            return Fail(output, "--cfm: '" + Shown(parser.value("cfm")) + "' is not a number");
        }
        e.StateTable[Slot].Cfm = cfm;
        const double db = given.count("db") ? value["db"] : DefaultStartDryBulb;
        double rh = 0;
        double w = value["w"];
        // The program shows enthalpy in BTU/lb dry air with its reference offset; the solver
        // takes the molar enthalpy of the mixture.
        double h =
            mode == eng::ModeEnthalpyHumRatio
                ? eng::MolarEnthalpyFromEnglish(value["enthalpy"], eng::MoleFracFromHumRatio(w))
                : 0.0;
        if (eng::SolveState(e, db, 0, 0, rh, w, h, mode) != eng::SolveStatus::Ok) {
            WriteErr(output, MessageLines(platform::MessageText(eng::MessageId::Unsolvable)));
            return ExitNotSolved;
        }
    }

    if (format == "report") {
        // The report's lines end in LF on the command line; the desktop's CR LF with --crlf.
        const std::string report = FieldsAndReport(e);
        WriteOut(output, parser.isSet("crlf") ? report : LfLineEnds(report));
        return ExitOk;
    }
    QJsonObject o = RowObject(e.StateTable[Slot]);
    QJsonArray results;
    for (int i = 1; i <= 12; ++i) results.append(e.SolveResults[i]);
    if (!e.StateTable[Slot].SaturationExists) results[7] = QJsonValue::Null;
    o["SolveResults"] = results;
    o["SolveCount"] = static_cast<double>(e.SolveCount);
    output.out += QJsonDocument(o).toJson(QJsonDocument::Indented).toStdString();
    return ExitOk;
}

}  // namespace kaldrix::cli
