// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/profile_file.h"

#include "platform/save_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <utility>

namespace kaldrix::platform {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

QByteArray Trimmed(QByteArrayView bytes) {
    qsizetype from = 0;
    qsizetype to = bytes.size();
    while (from < to && IsBlank(bytes[from])) ++from;
    while (to > from && IsBlank(bytes[to - 1])) --to;
    return bytes.sliced(from, to - from).toByteArray();
}

bool SameName(const QByteArray& bytes, const QString& name) {
    return QString::fromUtf8(bytes).compare(name.trimmed(), Qt::CaseInsensitive) == 0;
}

}  // namespace

// Lines end in CR LF, LF or a lone CR, as the file has them. Only the lines that matter are
// kept: sections, their keys, and where each section's last non-blank line ends; blank lines
// and the rest cost nothing.
ProfileText::ProfileText(QByteArray content) : content_(std::move(content)) {
    const qsizetype size = content_.size();
    bool eolFound = false;
    qsizetype pos = 0;
    while (pos < size) {
        Line line;
        line.begin = pos;
        qsizetype end = pos;
        while (end < size && content_[end] != '\r' && content_[end] != '\n') ++end;
        line.end = end;
        qsizetype next = end;
        if (next < size) {
            if (content_[next] == '\r' && next + 1 < size && content_[next + 1] == '\n') ++next;
            if (!eolFound) eol_ = content_.mid(end, next + 1 - end);
            eolFound = true;
            ++next;
        }
        line.next = next;
        pos = next;

        const QByteArrayView text(content_.constData() + line.begin, line.end - line.begin);
        const QByteArray trimmed = Trimmed(text);
        if (trimmed.isEmpty()) continue;
        if (trimmed.startsWith('[')) {
            const qsizetype close = trimmed.indexOf(']');
            Section section;
            section.line = line;
            section.name = Trimmed(
                QByteArrayView(trimmed).sliced(1, (close < 0 ? trimmed.size() : close) - 1));
            section.lastLine = line;
            sections_.push_back(std::move(section));
            continue;
        }
        if (sections_.empty()) continue;  // before the first section: no key of ours
        Section& section = sections_.back();
        section.lastLine = line;
        if (trimmed.startsWith(';')) continue;
        const qsizetype eq = text.indexOf('=');
        if (eq < 0) continue;
        Key key;
        key.line = line;
        key.name = Trimmed(text.first(eq));
        key.valueBegin = line.begin + eq + 1;
        section.keys.push_back(std::move(key));
    }
}

const ProfileText::Section* ProfileText::FindSection(const QString& name) const {
    for (const Section& section : sections_) {
        if (SameName(section.name, name)) return &section;
    }
    return nullptr;
}

const ProfileText::Key* ProfileText::FindKey(const Section& section, const QString& name) {
    for (const Key& key : section.keys) {
        if (SameName(key.name, name)) return &key;
    }
    return nullptr;
}

std::optional<QString> ProfileText::Value(const QString& section, const QString& key) const {
    const Section* s = FindSection(section);
    if (s == nullptr) return std::nullopt;
    const Key* k = FindKey(*s, key);
    if (k == nullptr) return std::nullopt;
    return QString::fromUtf8(
        Trimmed(QByteArrayView(content_.constData() + k->valueBegin, k->line.end - k->valueBegin)));
}

QByteArray ProfileText::WithValue(const QString& section, const QString& key,
                                  const QString& value) const {
    QByteArray result = content_;
    const Section* s = FindSection(section);
    if (s != nullptr) {
        if (const Key* k = FindKey(*s, key)) {
            // Keep the file's own spelling of the key; replace the value only.
            QByteArray replacement = Trimmed(QByteArrayView(content_.constData() + k->line.begin,
                                                            k->valueBegin - 1 - k->line.begin));
            replacement += '=';
            replacement += value.toUtf8();
            result.replace(k->line.begin, k->line.end - k->line.begin, replacement);
            return result;
        }
        // After the section's last non-blank line (or its heading), in the file's line ends.
        const QByteArray entry = key.trimmed().toUtf8() + '=' + value.toUtf8() + eol_;
        const Line& last = s->lastLine;
        if (last.next == last.end) {  // the file's last line, no line end yet
            result.insert(last.next, eol_ + entry);
        } else {
            result.insert(last.next, entry);
        }
        return result;
    }
    if (!result.isEmpty() && !result.endsWith('\n') && !result.endsWith('\r')) result += eol_;
    if (!result.isEmpty()) result += eol_;
    result += '[' + section.trimmed().toUtf8() + ']' + eol_ + key.trimmed().toUtf8() + '=' +
              value.toUtf8() + eol_;
    return result;
}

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
    return ProfileText(content).Value(section, key);
}

QByteArray WriteProfileValue(const QByteArray& content, const QString& section, const QString& key,
                             const QString& value) {
    return ProfileText(content).WithValue(section, key, value);
}

// ---- The file on disk ----

namespace {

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

struct IniProfileService::FileState {
    ReadOutcome outcome = ReadOutcome::Missing;
    ProfileText text;
};

IniProfileService::IniProfileService(QString path) : path_(std::move(path)) {}

IniProfileService::~IniProfileService() = default;

// The file is read at every call (another program may have changed it), but parsed only when
// its content is not the one parsed last.
const IniProfileService::FileState& IniProfileService::Current() {
    QByteArray content;
    const ReadOutcome outcome = ReadWholeFile(path_, &content);
    if (state_ && state_->outcome == outcome &&
        (outcome != ReadOutcome::Read || state_->text.Content() == content)) {
        return *state_;
    }
    auto state = std::make_unique<FileState>();
    state->outcome = outcome;
    if (outcome == ReadOutcome::Read) {
        state->text = ProfileText(std::move(content));
        ++parses_;
    }
    state_ = std::move(state);
    return *state_;
}

QString IniProfileService::GetPrivateProfileString(const QString& section, const QString& key,
                                                   const QString& defaultValue) {
    const FileState& state = Current();
    if (state.outcome != ReadOutcome::Read) return defaultValue;
    return state.text.Value(section, key).value_or(defaultValue);
}

bool IniProfileService::WritePrivateProfileString(const QString& section, const QString& key,
                                                  const QString& value) {
    if (!IsStorableProfileEntry(section, key, value)) return false;
    const FileState& state = Current();
    if (state.outcome == ReadOutcome::Unusable) return false;
    const QByteArray updated = state.text.WithValue(section, key, value);
    if (updated.size() > MaxProfileFileBytes) return false;

    const QFileInfo info(path_);
    if (!QDir().mkpath(info.absolutePath())) return false;
    if (!WriteFileAtomically(path_, updated).isEmpty()) {
        state_.reset();  // read again next time: the file may be anything now
        return false;
    }
    // What was written is the file's content now: parsed once, as the next reads find it.
    auto written = std::make_unique<FileState>();
    written->outcome = ReadOutcome::Read;
    written->text = ProfileText(updated);
    ++parses_;
    state_ = std::move(written);
    return true;
}

QString DefaultProfilePath() {
    QString directory = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (directory.isEmpty()) directory = QDir::homePath() + QStringLiteral("/.config");
    return directory + QStringLiteral("/Kaldrix.INI");
}

}  // namespace kaldrix::platform
