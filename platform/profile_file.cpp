// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/profile_file.h"

#include "platform/save_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <utility>
#include <vector>

namespace kaldrix::platform {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

QByteArray Trimmed(const QByteArray& bytes) {
    qsizetype from = 0;
    qsizetype to = bytes.size();
    while (from < to && IsBlank(bytes[from])) ++from;
    while (to > from && IsBlank(bytes[to - 1])) --to;
    return bytes.mid(from, to - from);
}

bool SameName(const QByteArray& bytes, const QString& name) {
    return QString::fromUtf8(bytes).compare(name.trimmed(), Qt::CaseInsensitive) == 0;
}

// One line of the file: [begin, end) is its text without the line break, next the start of the
// following line.
struct Line {
    qsizetype begin = 0;
    qsizetype end = 0;
    qsizetype next = 0;
    bool isSection = false;
    bool isKey = false;
    QByteArray name;           // section or key name, trimmed
    qsizetype valueBegin = 0;  // key lines: first byte after "="
};

std::vector<Line> SplitLines(const QByteArray& content) {
    std::vector<Line> lines;
    qsizetype pos = 0;
    while (pos < content.size()) {
        Line line;
        line.begin = pos;
        qsizetype lf = content.indexOf('\n', pos);
        line.next = lf < 0 ? content.size() : lf + 1;
        line.end = lf < 0 ? content.size() : lf;
        if (line.end > line.begin && content[line.end - 1] == '\r') --line.end;
        const QByteArray text = content.mid(line.begin, line.end - line.begin);
        const QByteArray trimmed = Trimmed(text);
        if (trimmed.startsWith('[')) {
            line.isSection = true;
            qsizetype close = trimmed.indexOf(']');
            line.name = Trimmed(trimmed.mid(1, close < 0 ? -1 : close - 1));
        } else if (!trimmed.startsWith(';')) {
            const qsizetype eq = text.indexOf('=');
            if (eq >= 0) {
                line.isKey = true;
                line.name = Trimmed(text.left(eq));
                line.valueBegin = line.begin + eq + 1;
            }
        }
        lines.push_back(std::move(line));
        pos = lines.back().next;
    }
    return lines;
}

// Index range [first, last) of the lines inside the first section of that name, the section
// line excluded; first is -1 when the section is missing.
std::pair<qsizetype, qsizetype> FindSection(const std::vector<Line>& lines,
                                            const QString& section) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!lines[i].isSection || !SameName(lines[i].name, section)) continue;
        std::size_t j = i + 1;
        while (j < lines.size() && !lines[j].isSection) ++j;
        return {static_cast<qsizetype>(i + 1), static_cast<qsizetype>(j)};
    }
    return {-1, -1};
}

qsizetype FindKey(const std::vector<Line>& lines, std::pair<qsizetype, qsizetype> range,
                  const QString& key) {
    if (range.first < 0) return -1;
    for (qsizetype i = range.first; i < range.second; ++i) {
        const Line& line = lines[static_cast<std::size_t>(i)];
        if (line.isKey && SameName(line.name, key)) return i;
    }
    return -1;
}

enum class ReadOutcome { Read, Missing, Unusable };

// The whole file when it is a readable regular file of a sensible size.
ReadOutcome ReadWholeFile(const QString& path, QByteArray* content) {
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink()) return ReadOutcome::Missing;
    if (!info.isFile() || info.size() > MaxProfileFileBytes) return ReadOutcome::Unusable;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return ReadOutcome::Unusable;
    *content = file.read(MaxProfileFileBytes + 1);
    if (content->size() > MaxProfileFileBytes || file.error() != QFileDevice::NoError) {
        return ReadOutcome::Unusable;
    }
    return ReadOutcome::Read;
}

}  // namespace

bool IsStorableProfileEntry(const QString& section, const QString& key, const QString& value) {
    auto breaksLine = [](const QString& text) {
        return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n')) ||
               text.contains(QChar(0));
    };
    if (breaksLine(section) || breaksLine(key) || breaksLine(value)) return false;
    if (section.trimmed().isEmpty() || section.contains(QLatin1Char(']'))) return false;
    const QString trimmedKey = key.trimmed();
    if (trimmedKey.isEmpty() || key.contains(QLatin1Char('=')) ||
        trimmedKey.startsWith(QLatin1Char('[')) || trimmedKey.startsWith(QLatin1Char(';'))) {
        return false;
    }
    return true;
}

std::optional<QString> ReadProfileValue(const QByteArray& content, const QString& section,
                                        const QString& key) {
    const std::vector<Line> lines = SplitLines(content);
    const qsizetype index = FindKey(lines, FindSection(lines, section), key);
    if (index < 0) return std::nullopt;
    const Line& line = lines[static_cast<std::size_t>(index)];
    return QString::fromUtf8(Trimmed(content.mid(line.valueBegin, line.end - line.valueBegin)));
}

QByteArray WriteProfileValue(const QByteArray& content, const QString& section, const QString& key,
                             const QString& value) {
    const QByteArray eol = content.contains("\r\n") ? QByteArray("\r\n") : QByteArray("\n");
    const std::vector<Line> lines = SplitLines(content);
    const auto range = FindSection(lines, section);
    const qsizetype index = FindKey(lines, range, key);
    QByteArray result = content;

    if (index >= 0) {
        // Keep the file's own spelling of the key; replace the value only.
        const Line& line = lines[static_cast<std::size_t>(index)];
        QByteArray replacement = Trimmed(content.mid(line.begin, line.valueBegin - 1 - line.begin));
        replacement += '=';
        replacement += value.toUtf8();
        result.replace(line.begin, line.end - line.begin, replacement);
        return result;
    }

    const QByteArray entry = key.trimmed().toUtf8() + '=' + value.toUtf8() + eol;
    if (range.first >= 0) {
        // After the section's last non-blank line (or its heading).
        qsizetype after = range.first - 1;
        for (qsizetype i = range.first; i < range.second; ++i) {
            const Line& line = lines[static_cast<std::size_t>(i)];
            if (!Trimmed(content.mid(line.begin, line.end - line.begin)).isEmpty()) after = i;
        }
        const Line& line = lines[static_cast<std::size_t>(after)];
        if (line.next == line.end) {  // last line of the file, no line break yet
            result.insert(line.next, eol + entry);
        } else {
            result.insert(line.next, entry);
        }
        return result;
    }

    if (!result.isEmpty() && !result.endsWith('\n')) result += eol;
    if (!result.isEmpty()) result += eol;
    result += '[' + section.trimmed().toUtf8() + ']' + eol + entry;
    return result;
}

IniProfileService::IniProfileService(QString path) : path_(std::move(path)) {}

QString IniProfileService::GetPrivateProfileString(const QString& section, const QString& key,
                                                   const QString& defaultValue) {
    QByteArray content;
    if (ReadWholeFile(path_, &content) != ReadOutcome::Read) return defaultValue;
    return ReadProfileValue(content, section, key).value_or(defaultValue);
}

bool IniProfileService::WritePrivateProfileString(const QString& section, const QString& key,
                                                  const QString& value) {
    if (!IsStorableProfileEntry(section, key, value)) return false;
    QByteArray content;
    if (ReadWholeFile(path_, &content) == ReadOutcome::Unusable) return false;
    const QByteArray updated = WriteProfileValue(content, section, key, value);
    if (updated.size() > MaxProfileFileBytes) return false;

    const QFileInfo info(path_);
    if (!QDir().mkpath(info.absolutePath())) return false;
    return WriteFileAtomically(path_, updated).isEmpty();
}

QString DefaultProfilePath() {
    QString directory = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (directory.isEmpty()) directory = QDir::homePath() + QStringLiteral("/.config");
    return directory + QStringLiteral("/Kaldrix.INI");
}

}  // namespace kaldrix::platform
