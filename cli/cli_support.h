#pragma once

#include <QCommandLineParser>
#include <QJsonObject>
#include <QStringList>
#include <string>
#include <string_view>

#include "cli/commands.h"
#include "engine/engine.h"

namespace kaldrix::cli {

// Writes to the command's output: straight to the stream when one is set (long outputs are
// streamed), otherwise collected in the CliOutput.
void WriteOut(CliOutput& output, std::string_view text);
void WriteErr(CliOutput& output, std::string_view text);

// A message of the program as one terminal line set: CRLF line ends become LF, and a line end
// is added.
std::string MessageLines(std::string_view message);

// Every StateTable field of a row under its own name, at full precision.
QJsonObject RowObject(const engine::StateRow& row);

// The options every engine command shares: --pressure, --altitude, --local-cfm.
void AddEngineOptions(QCommandLineParser& parser);

// Applies them to the engine. False with a one-line reason when they are wrong (a pressure that
// is not a positive number, an altitude that is not an item of the list, both given).
bool ApplyEngineOptions(const QCommandLineParser& parser, engine::Engine& e, std::string& error);

// The parser's help under the command's own usage line, e.g. "kaldrix-cli grid [options] [file]"
// (the parser would name the program's path and no command).
QString CommandHelp(const QCommandLineParser& parser, const QString& usage);

// The help text of the altitude option's values.
std::string AltitudeItemsText();

}  // namespace kaldrix::cli
