// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli_support.h"

#include <QRegularExpression>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/altitude.h"
#include "engine/number_text.h"
#include "engine/rounding.h"
#include "engine/state_units.h"
#include "engine/worksheet.h"

namespace kaldrix::cli {

bool WriteOut(CliOutput& output, std::string_view text) {
    if (output.outStream == nullptr) {
        output.out += text;
        return true;
    }
    if (!output.writeError.empty()) return false;
    if (text.empty()) return true;
    if (std::fwrite(text.data(), 1, text.size(), output.outStream) != text.size()) {
        output.writeError = "can not write to " + output.outName + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

bool FlushOut(CliOutput& output) {
    if (output.outStream == nullptr) return true;
    if (!output.writeError.empty()) return false;
    if (std::fflush(output.outStream) != 0) {
        output.writeError = "can not write to " + output.outName + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

std::string NumberRefusal(std::string_view text) {
    if (engine::LeadingNumberTooLarge(text))
        return std::string("is out of range ") + NumberRangeText;
    return "is not a number";
}

void WriteErr(CliOutput& output, std::string_view text) {
    static constexpr std::string_view Name = "kaldrix-cli";
    std::string lines;
    lines.reserve(text.size() + Name.size() + 2);
    while (!text.empty()) {
        if (output.errAtLineStart) {
            if (text.substr(0, Name.size() + 1) == "kaldrix-cli ")
                text.remove_prefix(Name.size() + 1);
            if (text.substr(0, Name.size() + 2) != "kaldrix-cli: ") {
                lines += Name;
                lines += text.front() == '\n' ? ":" : ": ";  // no blank at the end of a line
            }
        }
        const std::size_t end = text.find('\n');
        const std::size_t length = end == std::string_view::npos ? text.size() : end + 1;
        lines += text.substr(0, length);
        output.errAtLineStart = end != std::string_view::npos;
        text.remove_prefix(length);
    }
    if (output.errStream != nullptr) {
        std::fwrite(lines.data(), 1, lines.size(), output.errStream);
    } else {
        output.err += lines;
    }
}

int FinishOutput(CliOutput& output, int status) {
    if (!output.out.empty()) {
        WriteOut(output, output.out);
        output.out.clear();
    }
    if (output.outStream != nullptr) {
        // The last buffered output goes out at the flush; a close can still fail (a full disk
        // over NFS reports there).
        if (std::fflush(output.outStream) != 0 && output.writeError.empty()) {
            output.writeError = "can not write to " + output.outName + ": " + std::strerror(errno);
        }
        if (std::fclose(output.outStream) != 0 && output.writeError.empty()) {
            output.writeError = "can not close " + output.outName + ": " + std::strerror(errno);
        }
        output.outStream = nullptr;
    }
    // A command that stopped at a failed write has said so already.
    if (!output.writeError.empty() && status != ExitIoError) {
        WriteErr(output, output.writeError + "\n");
        status = ExitIoError;
    }
    if (output.errStream != nullptr) std::fflush(output.errStream);
    return status;
}

std::string Shown(std::string_view text, std::size_t limit) {
    bool cut = false;
    if (text.size() > limit) {
        std::size_t end = limit;
        // Not inside a UTF-8 sequence: back to the byte that starts a character.
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
        text = text.substr(0, end);
        cut = true;
    }
    std::string shown;
    shown.reserve(text.size() + 3);
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        shown += (u < 0x20 || u == 0x7F) ? '?' : c;
    }
    if (cut) shown += "...";
    return shown;
}

std::string Shown(const QString& text, std::size_t limit) {
    return Shown(text.toStdString(), limit);
}

std::optional<QString> RepeatedOption(const QCommandLineParser& parser) {
    const QStringList names = parser.optionNames();
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (names.indexOf(names[i], i + 1) > i) return names[i];
    }
    return std::nullopt;
}

bool HelpWanted(const QCommandLineParser& parser) {
    return parser.isSet(QStringLiteral("help")) ||
           parser.optionNames().contains(QLatin1String("help-all"));
}

std::string LfLineEnds(std::string_view text) {
    std::string lines;
    lines.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        lines += text[i];
    }
    return lines;
}

std::string MessageLines(std::string_view message) {
    return LfLineEnds(message) + '\n';
}

QJsonObject RowObject(const engine::StateRow& r) {
    QJsonObject o;
    for (const engine::StateRowField& field : engine::StateRowFields) {
        o[QLatin1String(field.Name.data(), static_cast<qsizetype>(field.Name.size()))] =
            r.*field.Member;
    }
    // No degree of saturation and no saturation humidity ratio above the boiling point.
    if (!r.SaturationExists) {
        o["DegSaturation"] = QJsonValue::Null;
        o["SatHumRatio"] = QJsonValue::Null;
    }
    if (r.LiquidWetBulb) o["LiquidWetBulb"] = *r.LiquidWetBulb;
    return o;
}

std::string FlowRangeText(engine::UnitSystem units) {
    using engine::Quantity;
    if (units == engine::UnitSystem::InchPound)
        return "(an air flow is at most 1e15 CFM either way)";
    return "(an air flow is at most " +
           engine::FormatNumber(engine::FromInchPound(Quantity::AirFlow, units, MaxFlowCfm)) + " " +
           std::string(engine::UnitOf(Quantity::AirFlow, units).Symbol) + " either way)";
}

std::string DryAirFlowRangeText(engine::UnitSystem units) {
    using engine::Quantity;
    if (units == engine::UnitSystem::InchPound) {
        return "(a dry-air flow is at most 1e15 lb/min either way)";
    }
    return "(a dry-air flow is at most " +
           engine::FormatNumber(engine::FromInchPound(Quantity::DryAirFlow, units, MaxFlowCfm)) +
           " " + std::string(engine::UnitOf(Quantity::DryAirFlow, units).Symbol) + " either way)";
}

QString UnitSymbol(engine::Quantity quantity, engine::UnitSystem units) {
    const std::string_view symbol = engine::UnitOf(quantity, units).Symbol;
    return QString::fromLatin1(symbol.data(), static_cast<qsizetype>(symbol.size()));
}

QJsonObject RowUnitsObject(engine::UnitSystem units) {
    QJsonObject o;
    for (const engine::RowFieldUnit& field : engine::RowFieldUnits) {
        o[QLatin1String(field.Name.data(), static_cast<qsizetype>(field.Name.size()))] =
            UnitSymbol(field.Of, units);
    }
    // The key a row has only when its typed wet bulb was the root over liquid water.
    o["LiquidWetBulb"] = UnitSymbol(engine::Quantity::Temperature, units);
    return o;
}

QString CommandHelp(const QCommandLineParser& parser, const QString& usage) {
    static const QRegularExpression usageLine(QStringLiteral("^Usage: [^\n]*"));
    QString text = parser.helpText();
    text.replace(usageLine, QStringLiteral("Usage: ") + usage);
    return text;
}

std::string AltitudeItemsText() {
    // As they are typed: the match ignores the items' leading and trailing blanks (and the
    // help wraps at blanks, which would split a quoted item over two lines).
    std::string text;
    for (const engine::AltitudeItem& a : engine::AltitudeList) {
        if (!text.empty()) text += "; ";
        text += engine::TrimBlanks(a.Text);
    }
    return text;
}

void AddEngineOptions(QCommandLineParser& parser) {
    const std::string range = engine::FormatNumber(engine::LowestPressure) + " to " +
                              engine::FormatNumber(engine::HighestPressure) + " Pa";
    parser.addOption(QCommandLineOption(
        "pressure",
        QString::fromStdString(
            "Barometric pressure: Pa, or a number with its unit (\"29.92 inHg\", "
            "14.7psia, \"101.325 kPa\"); default 101325, " +
            range + "."),
        "value", "101325"));
    parser.addOption(QCommandLineOption(
        "altitude",
        QString::fromStdString(
            "Sets the pressure: an elevation with its unit (1600m, \"5280 ft\"; " +
            ElevationRangeText() +
            ") of the US Standard Atmosphere 1976, which the altitude list follows, or an item "
            "of the list (matched without its leading and trailing blanks, for example "
            "\"1,000 ft\"). Items: " +
            AltitudeItemsText() + "."),
        "item"));
    parser.addOption(
        QCommandLineOption("local-cfm", "Air flows are local (actual) CFM, not standard CFM."));
    parser.addOption(QCommandLineOption(
        "units",
        "Units of the values given and shown: ip (default: F, lb, ft3, CFM and the BTU of the "
        "formulation, the thermochemical 1054.350 J) or si (C, kg, m3, m3/h, kJ, W; enthalpy "
        "and entropy zero for dry air at 0 C and liquid water at its triple point). Standard "
        "air is 13.34 ft3/lb (0.8328 m3/kg) in both. The JSON keeps its keys; its \"Units\" "
        "object names each key's unit.",
        "ip|si", "ip"));
}

namespace {

// A pressure typed with its unit (an elevation only, for --altitude), or why it is none.
bool TypedPressureOf(const QString& option, const QString& value, double& pressure,
                     bool elevationOnly, std::string& error) {
    const engine::TypedPressure typed = engine::ReadTypedPressure(value.toStdString());
    using S = engine::TypedPressure::Status;
    const std::string given = "--" + option.toStdString() + ": '" + Shown(value) + "'";
    if (typed.Result == S::Ok && (typed.Elevation || !elevationOnly)) {
        pressure = typed.Pressure;
        return true;
    }
    if (typed.Result == S::OutOfRange && (typed.Elevation || !elevationOnly)) {
        const std::string range = typed.Elevation
                                      ? ElevationRangeText()
                                      : engine::FormatNumber(engine::LowestPressure) + " to " +
                                            engine::FormatNumber(engine::HighestPressure) + " Pa";
        error = given + " is outside " + range;
        return false;
    }
    error = given + (elevationOnly ? " is neither an item of the altitude list nor an elevation "
                                     "with its unit (m or ft)"
                                   : " is neither a number of Pa nor a pressure with its unit "
                                     "(inHg, psia, kPa, Pa)");
    return false;
}

}  // namespace

std::string ElevationRangeText() {
    const auto metres = [](double m) { return engine::FormatNumber(engine::RoundTo(m, 0)); };
    return metres(engine::LowestElevation()) + " to " + metres(engine::HighestElevation()) + " m";
}

bool ApplyEngineOptions(const QCommandLineParser& parser, engine::Worksheet& e,
                        std::string& error) {
    e.LocalCfmMode = parser.isSet("local-cfm") ? 1 : 0;
    if (parser.isSet("altitude")) {
        if (parser.isSet("pressure")) {
            error = "give --pressure or --altitude, not both";
            return false;
        }
        const QString altitude = parser.value("altitude");
        if (const auto pressure = engine::AltitudePressure(altitude.toStdString())) {
            e.BarometricPressure = *pressure;
            return true;
        }
        return TypedPressureOf("altitude", altitude, e.BarometricPressure, true, error);
    }
    const QString text = parser.value("pressure");
    double pressure = 0;
    if (engine::LeadingNumberTooLarge(text.toStdString())) {
        error = "--pressure: '" + Shown(text) + "' " + NumberRefusal(text.toStdString());
        return false;
    }
    if (!ReadNumberArgument(text, pressure)) {
        return TypedPressureOf("pressure", text, e.BarometricPressure, false, error);
    }
    if (!(pressure > 0)) {
        error = "--pressure: '" + Shown(text) + "' is not a positive number";
        return false;
    }
    if (pressure < engine::LowestPressure || pressure > engine::HighestPressure) {
        error = "--pressure: " + engine::FormatNumber(pressure) + " Pa is outside " +
                engine::FormatNumber(engine::LowestPressure) + " to " +
                engine::FormatNumber(engine::HighestPressure) + " Pa";
        return false;
    }
    e.BarometricPressure = pressure;
    return true;
}

bool ReadUnitsOption(const QCommandLineParser& parser, engine::UnitSystem& units,
                     std::string& error) {
    const QString value = parser.value("units");
    if (value == QLatin1String("ip")) {
        units = engine::UnitSystem::InchPound;
    } else if (value == QLatin1String("si")) {
        units = engine::UnitSystem::Si;
    } else {
        error = "--units: '" + Shown(value) + "' is not ip or si";
        return false;
    }
    return true;
}

}  // namespace kaldrix::cli
