#include "cli/cli_support.h"

#include <QRegularExpression>
#include <cstdio>

#include "engine/altitude.h"
#include "engine/number_text.h"

namespace kaldrix::cli {

void WriteOut(CliOutput& output, std::string_view text) {
    if (output.outStream != nullptr) {
        std::fwrite(text.data(), 1, text.size(), output.outStream);
    } else {
        output.out += text;
    }
}

void WriteErr(CliOutput& output, std::string_view text) {
    if (output.errStream != nullptr) {
        std::fwrite(text.data(), 1, text.size(), output.errStream);
    } else {
        output.err += text;
    }
}

std::string MessageLines(std::string_view message) {
    std::string text;
    text.reserve(message.size() + 1);
    for (std::size_t i = 0; i < message.size(); ++i) {
        if (message[i] == '\r' && i + 1 < message.size() && message[i + 1] == '\n') continue;
        text += message[i];
    }
    text += '\n';
    return text;
}

QJsonObject RowObject(const engine::StateRow& r) {
    QJsonObject o;
    for (const engine::StateRowField& field : engine::StateRowFields) {
        o[QLatin1String(field.Name.data(), static_cast<qsizetype>(field.Name.size()))] =
            r.*field.Member;
    }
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
    parser.addOption(QCommandLineOption("pressure", "Barometric pressure, Pa (default 101325).",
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
            error = "--altitude: '" + parser.value("altitude").toStdString() +
                    "' is not an item of the altitude list";
            return false;
        }
        e.BarometricPressure = *pressure;
        return true;
    }
    double pressure = 0;
    if (!ReadNumberArgument(parser.value("pressure"), pressure) || !(pressure > 0)) {
        error =
            "--pressure: '" + parser.value("pressure").toStdString() + "' is not a positive number";
        return false;
    }
    e.BarometricPressure = pressure;
    return true;
}

}  // namespace kaldrix::cli
