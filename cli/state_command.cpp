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
#include "engine/input_pair.h"
#include "engine/number_text.h"
#include "engine/report.h"
#include "engine/rounding.h"
#include "engine/state_units.h"
#include "engine/units.h"
#include "engine/validators.h"
#include "engine/worksheet.h"
#include "platform/texts/message_texts.h"

namespace kaldrix::cli {

namespace {

namespace eng = kaldrix::engine;

constexpr int Slot = 1;
constexpr double DefaultStartDryBulb = 70;  // starting guess of --w with --h when --db is absent

// The input kind of each set of given inputs.
std::optional<eng::InputKind> KindOf(const std::set<QString>& given) {
    static const std::map<std::set<QString>, eng::InputKind> kinds = {
        {{"db", "rh"}, eng::InputKind::DbRh},
        {{"db", "wb"}, eng::InputKind::DbWb},
        {{"db", "dew"}, eng::InputKind::DbDew},
        {{"wb", "rh"}, eng::InputKind::WbRh},
        {{"dew", "rh"}, eng::InputKind::DewRh},
        {{"wb", "dew"}, eng::InputKind::WbDew},
        {{"w", "enthalpy"}, eng::InputKind::EnthalpyHumRatio},
        {{"db", "w", "enthalpy"}, eng::InputKind::EnthalpyHumRatio},
        {{"db", "w"}, eng::InputKind::DbHumRatio},
    };
    const auto found = kinds.find(given);
    if (found == kinds.end()) return std::nullopt;
    return found->second;
}

int Fail(CliOutput& output, const std::string& message) {
    WriteErr(output, "state: " + message + "\n");
    return ExitBadArguments;
}

// The solved dry bulb, wet bulb, RH and dew point (solve results in the units) as the
// calculator writes them into its fields (rounded to 0.1), one per line.
std::string FourFields(const std::array<double, 13>& results, eng::UnitSystem units,
                       const char* separator) {
    const auto field = [&](int index) {
        return eng::FormatNumber(eng::RoundTo(results[index], 1));
    };
    const std::string t(eng::UnitOf(eng::Quantity::Temperature, units).Symbol);
    return "D.B. " + t + separator + field(1) + "\r\nW.B. " + t + separator + field(2) +
           "\r\nR.H. %" + separator + field(4) + "\r\nDew  " + t + separator + field(3) + "\r\n";
}

// A value given in the units as the engine reads it, in I-P units.
QString InchPoundText(const QString& text, eng::Quantity quantity, eng::UnitSystem units) {
    return QString::fromStdString(eng::FieldTextInInchPound(text.toStdString(), quantity, units));
}

// A Calc press of state 1 with the given fields of the pair: the pair's range checks, then its
// validator.
int SolveLikeCalc(eng::Worksheet& e, eng::InputKind pair, std::map<QString, QString>& text,
                  const QString& cfm, eng::UnitSystem units,
                  std::optional<eng::MoistAirState>& state, CliOutput& output) {
    std::string db = text["db"].toStdString(), wb = text["wb"].toStdString();
    std::string rh = text["rh"].toStdString(), dew = text["dew"].toStdString();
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
        WriteErr(output, MessageLines(platform::CommandLineMessageText(failure, Slot, units)));
        return ExitBadArguments;
    }
    const eng::PairVerdict verdict =
        eng::SolveFromPair(e, pair, e.CurrentState, db, wb, rh, dew, cfm.toStdString());
    const std::string message = platform::CommandLineMessageText(verdict.Message, Slot, units);
    switch (verdict.Kind) {
        case eng::PairOutcome::Solved:
            state = verdict.State;
            return ExitOk;
        case eng::PairOutcome::Rejected:
            WriteErr(output, MessageLines(message));
            {
                std::string suggestion = MessageLines(
                    FourFields(eng::SolveResultsIn(units, e.SolveResults), units, " "));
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
    struct Input {
        const char* name;
        const char* description;
        eng::Quantity quantity;
    };
    const Input inputs[] = {
        {"db", "Dry bulb, F (C with --units si).", eng::Quantity::Temperature},
        {"wb", "Wet bulb, F (C).", eng::Quantity::Temperature},
        {"rh", "Relative humidity, %.", eng::Quantity::Percent},
        {"dew", "Dew point, F (C).", eng::Quantity::Temperature},
        {"w", "Humidity ratio, lb water per lb dry air (kg/kg).", eng::Quantity::HumRatio},
        {"enthalpy",
         "Enthalpy, BTU per lb dry air as the program shows it (kJ/kg, zero for dry air at 0 C); "
         "also --h.",
         eng::Quantity::Enthalpy},
    };
    for (const Input& input : inputs) {
        parser.addOption(QCommandLineOption(input.name, input.description, "value"));
    }
    parser.addOption(QCommandLineOption("cfm", "Air flow, CFM (m3/h with --units si; default 0).",
                                        "value", "0"));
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
    eng::UnitSystem units = eng::UnitSystem::InchPound;
    std::string error;
    if (!ReadUnitsOption(parser, units, error)) return Fail(output, error);
    // The flow in CFM. One so large that the row's flows would not be numbers is refused before
    // the solve (which would fail and blame the pressure).
    const QString cfm = InchPoundText(parser.value("cfm"), eng::Quantity::AirFlow, units);
    if (std::fabs(eng::ParseLeadingNumber(cfm.toStdString())) > MaxFlowCfm ||
        eng::LeadingNumberTooLarge(parser.value("cfm").toStdString())) {
        return Fail(output, "--cfm: '" + Shown(parser.value("cfm")) + "' is out of range " +
                                FlowRangeText(units));
    }
    eng::Worksheet e;
    if (!ApplyEngineOptions(parser, e, error)) return Fail(output, error);
    e.CurrentState = Slot;

    // The inputs given, as texts in I-P units.
    std::set<QString> given;
    std::map<QString, QString> text;
    for (const Input& input : inputs) {
        const QString option = input.name;
        if (!parser.isSet(option)) continue;
        // As in a field, only an empty text is missing.
        if (parser.value(option).isEmpty()) continue;
        given.insert(option);
        text[option] = parser.value(option);
    }
    const std::optional<eng::InputKind> kind = KindOf(given);
    if (!kind) {
        return Fail(output, given.size() < 2
                                ? "give two inputs (see --help)"
                                : "that combination of inputs is not a pair (see --help)");
    }

    std::optional<eng::MoistAirState> state;
    if (eng::PairFields(*kind) != 0) {
        // Read as a field is, except that a number too large for a double is out of range
        // (a field would read it as 0 and solve for 0 F).
        for (const auto& [name, value] : text) {
            if (eng::LeadingNumberTooLarge(value.toStdString())) {
                return Fail(output, "--" + name.toStdString() + ": '" + Shown(value) +
                                        "' is out of range " + NumberRangeText);
            }
        }
        for (const Input& input : inputs) {
            QString& field = text[input.name];
            field = InchPoundText(field, input.quantity, units);
        }
        const int status = SolveLikeCalc(e, *kind, text, cfm, units, state, output);
        if (status != ExitOk) return status;
    } else {
        // The humidity-ratio pairs are direct solves (no window offers them).
        std::map<QString, double> value;
        for (const QString& name : given) {
            double v = 0;
            if (!ReadNumberArgument(text[name], v)) {
                return Fail(output, "--" + name.toStdString() + ": '" + Shown(text[name]) + "' " +
                                        NumberRefusal(text[name].toStdString()));
            }
            for (const Input& input : inputs) {
                if (name == QLatin1String(input.name))
                    v = eng::ToInchPound(input.quantity, units, v);
            }
            value[name] = v;
        }
        double flow = 0;
        if (!ReadNumberArgument(parser.value("cfm"), flow)) {
            return Fail(output, "--cfm: '" + Shown(parser.value("cfm")) + "' " +
                                    NumberRefusal(parser.value("cfm").toStdString()));
        }
        e.StateTable[Slot].Cfm = eng::ToInchPound(eng::Quantity::AirFlow, units, flow);
        const double db = given.count("db") ? value["db"] : DefaultStartDryBulb;
        double rh = 0;
        double w = value["w"];
        // The program shows enthalpy in BTU/lb dry air with its reference offset; the solver
        // takes the molar enthalpy of the mixture.
        double h =
            *kind == eng::InputKind::EnthalpyHumRatio
                ? eng::MolarEnthalpyFromEnglish(value["enthalpy"], eng::MoleFracFromHumRatio(w))
                : 0.0;
        const eng::PairInput input = *kind == eng::InputKind::EnthalpyHumRatio
                                         ? eng::PairInput::MolarEnthalpyHumRatio(h, w, db)
                                         : eng::PairInput::DbHumRatio(db, w);
        if (eng::SolveState(e, db, 0, 0, rh, w, h, eng::ModeNumber(*kind)) !=
            eng::SolveStatus::Ok) {
            WriteErr(output, MessageLines(platform::CommandLineMessageText(
                                 eng::MessageId::Unsolvable, Slot)));
            return ExitNotSolved;
        }
        // The same solve on values, for the state's SI values.
        state = eng::SolveMoistAir(input, e.BarometricPressure).State;
    }
    const bool localCfm = e.LocalCfmMode != 0;
    const std::array<double, 13> results = eng::SolveResultsIn(units, e.SolveResults);
    const eng::StateRow row = units == eng::UnitSystem::InchPound
                                  ? e.StateTable[Slot]
                                  : eng::RowIn(units, *state, e.StateTable[Slot].Cfm, localCfm);

    if (format == "report") {
        // The report's lines end in LF on the command line; the desktop's CR LF with --crlf.
        const std::string report = FourFields(results, units, "\t") + "\r\n" +
                                   eng::BuildPropertyReport(row, results[9], units);
        WriteOut(output, parser.isSet("crlf") ? report : LfLineEnds(report));
        return ExitOk;
    }
    QJsonObject o = RowObject(row);
    QJsonArray resultValues;
    QJsonArray resultUnits;
    for (int i = 1; i <= 12; ++i) {
        resultValues.append(results[i]);
        resultUnits.append(UnitSymbol(eng::SolveResultQuantities[i], units));
    }
    if (!row.SaturationExists) resultValues[7] = QJsonValue::Null;
    o["SolveResults"] = resultValues;
    o["SolveCount"] = static_cast<double>(e.SolveCount);
    QJsonObject unitsObject = RowUnitsObject(units);
    unitsObject["SolveResults"] = resultUnits;
    unitsObject["SolveCount"] = UnitSymbol(eng::Quantity::Fraction, units);
    o["Units"] = unitsObject;
    output.out += QJsonDocument(o).toJson(QJsonDocument::Indented).toStdString();
    return ExitOk;
}

}  // namespace kaldrix::cli
