// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/cli_support.h"

#include <QRegularExpression>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/altitude.h"
#include "engine/number_text.h"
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
    parser.addOption(QCommandLineOption(
        "pressure",
        QString::fromStdString("Barometric pressure, Pa (default 101325; " +
                               engine::FormatNumber(engine::LowestPressure) + " to " +
                               engine::FormatNumber(engine::HighestPressure) + ")."),
        "value", "101325"));
    parser.addOption(QCommandLineOption(
        "altitude",
        QString::fromStdString("An item of the altitude list (matched without its leading and "
                               "trailing blanks, for example \"1,000 ft\"): sets the pressure. "
                               "Items: " +
                               AltitudeItemsText() + "."),
        "item"));
    parser.addOption(
        QCommandLineOption("local-cfm", "Air flows are local (actual) CFM, not standard CFM."));
}

bool ApplyEngineOptions(const QCommandLineParser& parser, engine::Engine& e, std::string& error) {
    e.LocalCfmMode = parser.isSet("local-cfm") ? 1 : 0;
    if (parser.isSet("altitude")) {
        if (parser.isSet("pressure")) {
            error = "give --pressure or --altitude, not both";
            return false;
        }
        const auto pressure = engine::AltitudePressure(parser.value("altitude").toStdString());
        if (!pressure) {
            error = "--altitude: '" + Shown(parser.value("altitude")) +
                    "' is not an item of the altitude list";
            return false;
        }
        e.BarometricPressure = *pressure;
        return true;
    }
    double pressure = 0;
    if (!ReadNumberArgument(parser.value("pressure"), pressure) || !(pressure > 0)) {
        error = "--pressure: '" + Shown(parser.value("pressure")) + "' is not a positive number";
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

}  // namespace kaldrix::cli
