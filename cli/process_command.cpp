// SPDX-License-Identifier: GPL-3.0-or-later
// kaldrix-cli process: runs one air process into slot 1 and prints its result and the row.

#include <QCommandLineParser>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "cli/cli_support.h"
#include "cli/commands.h"
#include "engine/input_pair.h"
#include "engine/processes.h"
#include "engine/state_units.h"
#include "engine/validators.h"
#include "engine/worksheet.h"
#include "platform/texts/message_texts.h"

namespace kaldrix::cli {

namespace {

namespace eng = kaldrix::engine;

constexpr int Slot = 1;

using Q = eng::Quantity;

struct Option {
    const char* name;
    const char* description;  // with the I-P unit
    Q quantity;
};

// A stream an operation starts from: its input pair and where its two values are among the
// option values.
struct Source {
    eng::InputKind pair;  // DbWb or DbRh
    int dryBulb;
    int second;  // wet bulb or relative humidity
};

// One sub-command: its options (all required, in the order the operation takes them), the
// streams it starts from, where its flow is (a dry-air flow, or the two CFMs of a mixing) and
// the operation on their values.
struct Operation {
    const char* name;
    const char* summary;
    std::vector<Option> options;
    bool writesProcessResult;
    std::vector<Source> sources;
    std::vector<int> flows;
    std::function<eng::ProcessOutcome(eng::Worksheet&, const std::vector<double>&)> run;
    Q result;         // the quantity of "result"
    Q processResult;  // and of "ProcessResult"
};

const std::vector<Operation>& Operations() {
    static const std::vector<Operation> operations = {
        {"mix",
         "adiabatic mixing of two streams; result: wet bulb of the mixture, F",
         {{"db1", "Dry bulb of stream 1, F.", Q::Temperature},
          {"wb1", "Wet bulb of stream 1, F.", Q::Temperature},
          {"cfm1", "Air flow of stream 1, CFM.", Q::AirFlow},
          {"db2", "Dry bulb of stream 2, F.", Q::Temperature},
          {"rh2", "Relative humidity of stream 2, %.", Q::Percent},
          {"cfm2", "Air flow of stream 2, CFM.", Q::AirFlow}},
         false,
         {{eng::InputKind::DbWb, 0, 1}, {eng::InputKind::DbRh, 3, 4}},
         {2, 5},
         [](eng::Worksheet& e, const std::vector<double>& v) {
             return eng::MixAirStreams(e, v[0], v[1], v[2], v[3], v[4], v[5]);
         },
         Q::Temperature,
         Q::Fraction},
        {"add-heat",
         "adds heat at constant humidity ratio; result: dry bulb after heating, F",
         {{"db", "Dry bulb, F.", Q::Temperature},
          {"rh", "Relative humidity, %.", Q::Percent},
          {"flow", "Dry-air flow, lb/min.", Q::DryAirFlow},
          {"btuh", "Heat added, BTU/h.", Q::HeatFlow}},
         false,
         {{eng::InputKind::DbRh, 0, 1}},
         {2},
         [](eng::Worksheet& e, const std::vector<double>& v) {
             return eng::AddHeat(e, v[0], v[1], v[2], v[3]);
         },
         Q::Temperature,
         Q::Fraction},
        {"add-water",
         "adds water (or steam) at a temperature; result: dry bulb after the addition, F",
         {{"db", "Dry bulb, F.", Q::Temperature},
          {"wb", "Wet bulb, F.", Q::Temperature},
          {"flow", "Dry-air flow, lb/min.", Q::DryAirFlow},
          {"water", "Water added, lb/h.", Q::MassPerHour},
          {"water-temp", "Water temperature, F.", Q::Temperature}},
         false,
         {{eng::InputKind::DbWb, 0, 1}},
         {2},
         [](eng::Worksheet& e, const std::vector<double>& v) {
             return eng::AddWaterToAir(e, v[0], v[1], v[2], v[3], v[4]);
         },
         Q::Temperature,
         Q::Fraction},
        {"humidify-to-dew",
         "adds water up to a target dew point; result: dry bulb after, F; ProcessResult: "
         "water added, lb/h",
         {{"db", "Dry bulb, F.", Q::Temperature},
          {"wb", "Wet bulb, F.", Q::Temperature},
          {"target", "Target dew point, F.", Q::Temperature},
          {"water-temp", "Water temperature, F.", Q::Temperature},
          {"flow", "Dry-air flow, lb/min.", Q::DryAirFlow}},
         true,
         {{eng::InputKind::DbWb, 0, 1}},
         {4},
         [](eng::Worksheet& e, const std::vector<double>& v) {
             return eng::HumidifyToDewPoint(e, v[0], v[1], v[2], v[3], v[4]);
         },
         Q::Temperature,
         Q::MassPerHour},
        {"humidify-to-wb",
         "adds water up to a target wet bulb; result: dew point after, F; ProcessResult: "
         "water added, lb/h",
         {{"db", "Dry bulb, F.", Q::Temperature},
          {"wb", "Wet bulb, F.", Q::Temperature},
          {"target", "Target wet bulb, F.", Q::Temperature},
          {"water-temp", "Water temperature, F.", Q::Temperature},
          {"flow", "Dry-air flow, lb/min.", Q::DryAirFlow}},
         true,
         {{eng::InputKind::DbWb, 0, 1}},
         {4},
         [](eng::Worksheet& e, const std::vector<double>& v) {
             return eng::HumidifyToWetBulb(e, v[0], v[1], v[2], v[3], v[4]);
         },
         Q::Temperature,
         Q::MassPerHour},
        {"heat-to-db",
         "heats or cools at constant humidity ratio to a target dry bulb; result and "
         "ProcessResult: heat added, BTU/h (negative for cooling)",
         {{"db", "Dry bulb, F.", Q::Temperature},
          {"rh", "Relative humidity, %.", Q::Percent},
          {"target", "Target dry bulb, F.", Q::Temperature},
          {"flow", "Dry-air flow, lb/min.", Q::DryAirFlow}},
         true,
         {{eng::InputKind::DbRh, 0, 1}},
         {3},
         [](eng::Worksheet& e, const std::vector<double>& v) {
             return eng::HeatToDryBulb(e, v[0], v[1], v[2], v[3]);
         },
         Q::HeatFlow,
         Q::HeatFlow},
    };
    return operations;
}

int Fail(CliOutput& output, const std::string& message) {
    WriteErr(output, "kaldrix-cli process: " + message + "\n");
    return ExitBadArguments;
}

// The calculator's checks of the streams an operation starts from: each stream's pair gets the
// range checks and the validator of a Calc press, and a flow must be given: the CFMs of a mixing
// not 0 (the mixing itself refuses negative ones), a dry-air flow above 0. ExitOk when
// everything passes; otherwise the message is written and the exit status returned.
int CheckInputs(const Operation& operation, const std::vector<double>& v, const eng::Worksheet& e,
                eng::UnitSystem units, CliOutput& output) {
    for (const Source& source : operation.sources) {
        const double db = v[source.dryBulb];
        const double wb = source.pair == eng::InputKind::DbWb ? v[source.second] : 0;
        const double rh = source.pair == eng::InputKind::DbRh ? v[source.second] : 0;
        if (const eng::MessageId failure = eng::CheckInputPair(source.pair, db, wb, rh, 0);
            failure != eng::MessageId::None) {
            WriteErr(output, MessageLines(platform::CommandLineMessageText(failure, Slot, units)));
            return ExitBadArguments;
        }
        const eng::PairVerdict verdict =
            eng::ValidatePair(source.pair, db, wb, rh, 0, e.BarometricPressure);
        if (verdict.Kind != eng::PairOutcome::Solved) {
            WriteErr(output,
                     MessageLines(platform::CommandLineMessageText(verdict.Message, Slot, units)));
            return verdict.Kind == eng::PairOutcome::Unsolvable ? ExitNotSolved : ExitBadArguments;
        }
    }
    if (operation.flows.size() == 2) {
        // The mixing panel's own messages.
        if (v[operation.flows[0]] == 0) {
            WriteErr(output, MessageLines("Must have a CFM entry for the source states."));
            return ExitBadArguments;
        }
        if (v[operation.flows[1]] == 0) {
            WriteErr(output, MessageLines("Must have a CFM entry for the source state."));
            return ExitBadArguments;
        }
    } else if (!(v[operation.flows[0]] > 0)) {
        return Fail(output, "--flow: the dry-air flow must be greater than 0");
    }
    return ExitOk;
}

std::string Usage() {
    std::string text =
        "Usage: kaldrix-cli process OPERATION [options]\n\n"
        "Runs one air process; the result state goes into slot 1. Prints one JSON object:\n"
        "\"result\" (the operation's value), \"ProcessResult\" (for the operations that write "
        "it)\nand \"row\" (every field of the resulting state).\n\nOperations:\n";
    for (const Operation& op : Operations()) {
        text += "  " + std::string(op.name) + "\n      " + op.summary + "\n      options:";
        for (const Option& o : op.options) text += " --" + std::string(o.name);
        text += "\n";
    }
    text +=
        "\nEvery operation also takes --pressure, --altitude, --local-cfm and --units (si: C,\n"
        "m3/h, kg/h, W; \"Units\" names the unit of each value).\n"
        "The streams get the calculator's checks (a wet bulb above the dry bulb, RH above 100,\n"
        "a pair that can not exist, a CFM of 0 or below, a dry-air flow that is not above 0); a\n"
        "flow beyond 1e15 CFM or 1e15 lb/min either way is out of range.\n"
        "Exit status: 2 for bad arguments, inputs that fail those checks or flows that mix to\n"
        "zero; 3 when a state along the way, or the result, has no solution at this pressure;\n"
        "4 when writing the output fails.\n"
        "'kaldrix-cli process OPERATION --help' describes its options.\n";
    return text;
}

}  // namespace

int RunProcessCommand(const QStringList& arguments, CliOutput& output) {
    if (arguments.size() < 2) {
        std::string names;
        for (const Operation& op : Operations())
            names += (names.empty() ? "" : ", ") + std::string(op.name);
        return Fail(output, "give an operation: " + names + " (try 'kaldrix-cli process --help')");
    }
    const QString name = arguments.at(1);
    if (name == "--help" || name == "-h" || name == "help") {
        WriteOut(output, Usage());
        return ExitOk;
    }
    const Operation* operation = nullptr;
    for (const Operation& op : Operations()) {
        if (name == QLatin1String(op.name)) operation = &op;
    }
    if (operation == nullptr) {
        return Fail(output,
                    "unknown operation '" + Shown(name) + "' (try 'kaldrix-cli process --help')");
    }

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QString::fromStdString(std::string(operation->name) + ": " + operation->summary +
                               ". All options but the " + "engine's are required."));
    parser.addHelpOption();
    for (const Option& o : operation->options) {
        QString description = QString::fromLatin1(o.description);
        const QString si = UnitSymbol(o.quantity, eng::UnitSystem::Si);
        if (si != UnitSymbol(o.quantity, eng::UnitSystem::InchPound)) {
            description.chop(1);
            description += " (" + si + " with --units si).";
        }
        parser.addOption(QCommandLineOption(o.name, description, "value"));
    }
    AddEngineOptions(parser);
    if (!parser.parse(arguments.mid(1))) return Fail(output, Shown(parser.errorText(), 100));
    if (const auto repeated = RepeatedOption(parser)) {
        return Fail(output, "--" + Shown(*repeated) + " given twice");
    }
    if (HelpWanted(parser)) {
        const QString usage =
            QStringLiteral("kaldrix-cli process ") + name + QStringLiteral(" [options]");
        WriteOut(output, CommandHelp(parser, usage).toStdString());
        return ExitOk;
    }
    if (!parser.positionalArguments().isEmpty()) {
        return Fail(output,
                    "unexpected argument '" + Shown(parser.positionalArguments().first()) + "'");
    }

    eng::UnitSystem units = eng::UnitSystem::InchPound;
    std::string error;
    if (!ReadUnitsOption(parser, units, error)) return Fail(output, error);
    // The values in I-P units, as the processes take them.
    std::vector<double> values;
    for (const Option& o : operation->options) {
        const std::string option = "--" + std::string(o.name);
        if (!parser.isSet(o.name)) return Fail(output, option + " is missing");
        double v = 0;
        if (!ReadNumberArgument(parser.value(o.name), v)) {
            return Fail(output, option + ": '" + Shown(parser.value(o.name)) + "' " +
                                    NumberRefusal(parser.value(o.name).toStdString()));
        }
        values.push_back(eng::ToInchPound(o.quantity, units, v));
    }
    // A flow so large that the result's flows would not be numbers is refused before the
    // process (which would fail and blame the pressure), as state and grid refuse it.
    const bool cfms = operation->flows.size() == 2;  // a mixing's two CFMs, else lb/min
    for (const int flow : operation->flows) {
        if (std::fabs(values[flow]) > MaxFlowCfm) {
            const char* option = operation->options[flow].name;
            return Fail(output, "--" + std::string(option) + ": '" + Shown(parser.value(option)) +
                                    "' is out of range " +
                                    (cfms ? FlowRangeText(units) : DryAirFlowRangeText(units)));
        }
    }

    eng::Worksheet e;
    if (!ApplyEngineOptions(parser, e, error)) return Fail(output, error);
    e.CurrentState = Slot;
    if (const int status = CheckInputs(*operation, values, e, units, output); status != ExitOk) {
        return status;
    }

    const eng::ProcessOutcome result = operation->run(e, values);
    if (!result.State) {
        WriteErr(output,
                 MessageLines(platform::CommandLineMessageText(result.Message, Slot, units)));
        // Negative flows and flows that cancel are a refusal of the input; anything else found no
        // state.
        const bool refused = result.Message == eng::MessageId::NegativeMixedFlow ||
                             result.Message == eng::MessageId::ZeroMixedFlow;
        return refused ? ExitBadArguments : ExitNotSolved;
    }

    const eng::StateRow& row = e.StateTable[Slot];
    QJsonObject o;
    QJsonObject unitsObject;
    o["result"] = eng::FromInchPound(operation->result, units, result.Value);
    unitsObject["result"] = UnitSymbol(operation->result, units);
    if (operation->writesProcessResult) {
        o["ProcessResult"] = eng::FromInchPound(operation->processResult, units, row.ProcessResult);
        unitsObject["ProcessResult"] = UnitSymbol(operation->processResult, units);
    }
    o["row"] = RowObject(units == eng::UnitSystem::InchPound
                             ? row
                             : eng::RowIn(units, *result.State, row.Cfm, e.LocalCfmMode != 0));
    unitsObject["row"] = RowUnitsObject(units);
    o["Units"] = unitsObject;
    WriteOut(output, QJsonDocument(o).toJson(QJsonDocument::Indented).toStdString());
    return ExitOk;
}

}  // namespace kaldrix::cli
