// kaldrix-cli state: solves one state from an input pair and prints its state-table row.

#include <QCommandLineParser>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <map>
#include <set>

#include "cli/commands.h"
#include "engine/engine.h"
#include "engine/solver.h"
#include "engine/units.h"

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
        {{"w", "h"}, eng::ModeEnthalpyHumRatio},
        {{"db", "w", "h"}, eng::ModeEnthalpyHumRatio},
        {{"db", "w"}, eng::ModeDbHumRatio},
    };
    const auto found = modes.find(given);
    return found == modes.end() ? 0 : found->second;
}

QJsonObject RowObject(const eng::StateRow& r) {
    QJsonObject o;
    o["DryBulb"] = r.DryBulb;
    o["WetBulb"] = r.WetBulb;
    o["DewPoint"] = r.DewPoint;
    o["RelHumidity"] = r.RelHumidity;
    o["MoleFracAir"] = r.MoleFracAir;
    o["HumRatio"] = r.HumRatio;
    o["HumRatioRaw"] = r.HumRatioRaw;
    o["SpecHumidity"] = r.SpecHumidity;
    o["DegSaturation"] = r.DegSaturation;
    o["SpecVolume"] = r.SpecVolume;
    o["Density"] = r.Density;
    o["FlowSpecVolumeRaw"] = r.FlowSpecVolumeRaw;
    o["FlowSpecVolume"] = r.FlowSpecVolume;
    o["FlowDensity"] = r.FlowDensity;
    o["EnthalpyRaw"] = r.EnthalpyRaw;
    o["Enthalpy"] = r.Enthalpy;
    o["Grains"] = r.Grains;
    o["Entropy"] = r.Entropy;
    o["Cfm"] = r.Cfm;
    o["DryLbPerMin"] = r.DryLbPerMin;
    o["DryLbPerHour"] = r.DryLbPerHour;
    o["Cfh"] = r.Cfh;
    o["BtuPerFt3"] = r.BtuPerFt3;
    o["BtuPerMin"] = r.BtuPerMin;
    o["BtuPerHour"] = r.BtuPerHour;
    o["BtuPerHourRaw"] = r.BtuPerHourRaw;
    o["Tons"] = r.Tons;
    o["LbPerBtu"] = r.LbPerBtu;
    o["Ft3PerBtu"] = r.Ft3PerBtu;
    o["MoistLbPerMin"] = r.MoistLbPerMin;
    o["MoistLbPerHour"] = r.MoistLbPerHour;
    o["Cv"] = r.Cv;
    o["Cp"] = r.Cp;
    o["SoundSpeed"] = r.SoundSpeed;
    return o;
}

int Fail(CliOutput& output, const std::string& message) {
    output.err += "kaldrix-cli state: " + message + "\n";
    return ExitBadArguments;
}

}  // namespace

int RunStateCommand(const QStringList& arguments, CliOutput& output) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Solves one moist-air state from two properties and prints its row as JSON.\n"
        "Pairs: --db with --rh, --wb or --dew; --wb with --rh or --dew; --dew with --rh;\n"
        "--db with --w; --w with --h (then --db, if given, is the starting guess).");
    // --help only: "h" is the enthalpy.
    const QCommandLineOption help("help", "Shows this help.");
    const std::pair<const char*, const char*> inputs[] = {
        {"db", "Dry bulb, F."},
        {"wb", "Wet bulb, F."},
        {"rh", "Relative humidity, %."},
        {"dew", "Dew point, F."},
        {"w", "Humidity ratio, lb water per lb dry air."},
        {"h", "Enthalpy, BTU per lb dry air (as the program shows it)."},
    };
    parser.addOption(help);
    for (const auto& [name, description] : inputs) {
        parser.addOption(QCommandLineOption(name, description, "value"));
    }
    parser.addOption(QCommandLineOption("cfm", "Air flow, CFM (default 0).", "value", "0"));
    parser.addOption(
        QCommandLineOption("pressure", "Barometric pressure, Pa (default 101325).", "value",
                           "101325"));
    parser.addOption(
        QCommandLineOption("local-cfm", "Air flows are local (actual) CFM, not standard CFM."));

    if (!parser.parse(arguments)) return Fail(output, parser.errorText().toStdString());
    if (parser.isSet(help)) {
        // The parser shows one-letter options with one dash and the program's path; the
        // options are spelled --w and --h, and the command is "kaldrix-cli state".
        QString text = parser.helpText();
        text.replace(QRegularExpression(QStringLiteral("^Usage: [^\n]*")),
                     QStringLiteral("Usage: kaldrix-cli state [options]"));
        text.replace(QRegularExpression(QStringLiteral("\n  -(w|h) <value>  ")),
                     QStringLiteral("\n  --\\1 <value> "));
        output.out += text.toStdString();
        return ExitOk;
    }
    if (!parser.positionalArguments().isEmpty()) {
        return Fail(output, "unexpected argument '" +
                                parser.positionalArguments().first().toStdString() + "'");
    }

    std::set<QString> given;
    std::map<QString, double> value;
    for (const auto& [name, description] : inputs) {
        const QString option = name;
        if (!parser.isSet(option)) continue;
        if (parser.values(option).size() > 1) return Fail(output, "--" + std::string(name) + " given twice");
        double v = 0;
        if (!ReadNumberArgument(parser.value(option), v)) {
            return Fail(output, "--" + std::string(name) + ": '" +
                                    parser.value(option).toStdString() + "' is not a number");
        }
        given.insert(name);
        value[name] = v;
    }
    double cfm = 0, pressure = 0;
    if (!ReadNumberArgument(parser.value("cfm"), cfm)) {
        return Fail(output, "--cfm: '" + parser.value("cfm").toStdString() + "' is not a number");
    }
    if (!ReadNumberArgument(parser.value("pressure"), pressure) || !(pressure > 0)) {
        return Fail(output, "--pressure: '" + parser.value("pressure").toStdString() +
                                "' is not a positive number");
    }
    const int mode = ModeOf(given);
    if (mode == 0) {
        return Fail(output, given.size() < 2 ? "give two inputs (see --help)"
                                             : "that combination of inputs is not a pair (see --help)");
    }

    eng::Engine e;
    e.BarometricPressure = pressure;
    e.LocalCfmMode = parser.isSet("local-cfm") ? 1 : 0;
    e.CurrentState = Slot;
    e.StateTable[Slot].Cfm = cfm;

    const double db = given.count("db") ? value["db"] : DefaultStartDryBulb;
    double rh = value["rh"];
    double w = value["w"];
    // The program shows enthalpy in BTU/lb dry air with its reference offset; the solver takes
    // the molar enthalpy of the mixture.
    double h = mode == eng::ModeEnthalpyHumRatio
                   ? eng::MolarEnthalpyFromEnglish(value["h"], eng::MoleFracFromHumRatio(w))
                   : 0.0;
    if (eng::SolveState(e, db, value["wb"], value["dew"], rh, w, h, 0, mode) !=
        eng::SolveStatus::Ok) {
        output.err += "kaldrix-cli state: that combination can not be solved at this pressure\n";
        return ExitNotSolved;
    }

    QJsonObject o = RowObject(e.StateTable[Slot]);
    QJsonArray results;
    for (int i = 1; i <= 12; ++i) results.append(e.SolveResults[i]);
    o["SolveResults"] = results;
    o["SolveCount"] = static_cast<double>(e.SolveCount);
    output.out += QJsonDocument(o).toJson(QJsonDocument::Indented).toStdString();
    return ExitOk;
}

}  // namespace kaldrix::cli
