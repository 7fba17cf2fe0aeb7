// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCommandLineParser>
#include <QJsonObject>
#include <QStringList>
#include <optional>
#include <string>
#include <string_view>

#include "cli/commands.h"
#include "engine/units.h"
#include "engine/worksheet.h"

namespace kaldrix::cli {

// The largest air flow the commands take, CFM, either way: far above any air system, and far
// enough below the largest double that every flow, heat content and ton of a row is a number.
inline constexpr double MaxFlowCfm = 1e15;
// The bound in the units the values are given in: "(an air flow is at most 1e15 CFM either
// way)", in SI the same flow in m3/h. The processes' dry-air flows, lb/min, have the same bound (a
// looser one than 1e15 CFM).
std::string FlowRangeText(engine::UnitSystem units = engine::UnitSystem::InchPound);
std::string DryAirFlowRangeText(engine::UnitSystem units = engine::UnitSystem::InchPound);

// Writes to the command's output: straight to the stream when one is set (long outputs are
// streamed), otherwise collected in the CliOutput. False once a write to the stream failed
// (output.writeError says why, and nothing more is written).
bool WriteOut(CliOutput& output, std::string_view text);
// Every message on standard error goes through here, and each of its lines begins with
// "kaldrix-cli: ", as Unix tools name themselves; a line that names the program already
// ("kaldrix-cli grid: ...") gets the colon after the name ("kaldrix-cli: grid: ...").
void WriteErr(CliOutput& output, std::string_view text);
// Sends what is written so far on its way (before the command waits for more input); false as
// WriteOut.
bool FlushOut(CliOutput& output);

// A number too large for a double either way is out of range, as one just below the largest is
// (which every check refuses): never read as 0. The reason as a message says it.
inline constexpr const char* NumberRangeText = "(a number is at most 1.8e308 either way)";
// Why a value that is not a number from start to end was refused: "is out of range (...)" when
// its number is too large, "is not a number" otherwise.
std::string NumberRefusal(std::string_view text);

// A text given by the user as a message shows it: at most `limit` bytes (cut at a character
// and marked by "..."), control characters as '?'.
std::string Shown(std::string_view text, std::size_t limit = 40);
std::string Shown(const QString& text, std::size_t limit = 40);

// The parser's first option given more than once, by the name it was given with.
std::optional<QString> RepeatedOption(const QCommandLineParser& parser);

// --help, or --help-all where the parser has it (the same help: a command-line program has no
// options of the toolkit to add).
bool HelpWanted(const QCommandLineParser& parser);

// The text with its CR LF line ends as LF (a CR on its own stays).
std::string LfLineEnds(std::string_view text);

// A message of the program as one terminal line set: CRLF line ends become LF, and a line end
// is added.
std::string MessageLines(std::string_view message);

// Every StateTable field of a row under its own name, at full precision; DegSaturation is null
// where it has no value (above the boiling point), and LiquidWetBulb is there when the wet bulb
// given was the root over liquid water of a state whose wet bulb is over ice.
QJsonObject RowObject(const engine::StateRow& row);

// The units of a row's fields in the system, under the fields' names (a JSON output's "Units").
QJsonObject RowUnitsObject(engine::UnitSystem units);
// The symbol of a quantity's unit in the system, as a JSON value.
QString UnitSymbol(engine::Quantity quantity, engine::UnitSystem units);

// The options every engine command shares: --pressure, --altitude, --local-cfm, --units.
void AddEngineOptions(QCommandLineParser& parser);

// Applies them to the engine. False with a one-line reason when they are wrong (a pressure that
// is neither a positive number of Pa nor a pressure with its unit, an altitude that is neither
// an item of the list nor an elevation with its unit, a value out of the engine's range, both
// given).
bool ApplyEngineOptions(const QCommandLineParser& parser, engine::Worksheet& e, std::string& error);

// The unit system of --units (ip, the default, or si); false with a one-line reason for another.
bool ReadUnitsOption(const QCommandLineParser& parser, engine::UnitSystem& units,
                     std::string& error);

// The parser's help under the command's own usage line, e.g. "kaldrix-cli grid [options] [file]"
// (the parser would name the program's path and no command).
QString CommandHelp(const QCommandLineParser& parser, const QString& usage);

// The help text of the altitude option's values.
std::string AltitudeItemsText();
// The elevations --altitude takes ("-6123 to 20631 m").
std::string ElevationRangeText();

}  // namespace kaldrix::cli
