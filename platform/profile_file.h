// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The private settings file: sectioned key=value text, read and written with the semantics of
// the classic profile-string calls. Section and key names match without regard to case, every
// other line of the file stays byte for byte as it was, a missing file or section is created on
// the first write, and the file is replaced atomically, so it is never left half written.

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace kaldrix::platform {

class ProfileService {
  public:
    virtual ~ProfileService() = default;
    // The value of key in section, or defaultValue when the file, the section or the key is
    // missing or the file cannot be read.
    virtual QString GetPrivateProfileString(const QString& section, const QString& key,
                                            const QString& defaultValue) = 0;
    // Stores value under key in section. False when nothing was written: a name or value that
    // would break the line structure (CR, LF, NUL; "=" in a key, "]" in a section), or a file
    // that cannot be read whole or replaced.
    virtual bool WritePrivateProfileString(const QString& section, const QString& key,
                                           const QString& value) = 0;
};

// The settings file of one path on disk. Its content is parsed once for each content the file
// has (at the first read, after each change, this program's or another's), not once for each
// key: the eight entries of the recent list are eight look-ups in one parse.
class IniProfileService final : public ProfileService {
  public:
    explicit IniProfileService(QString path);
    ~IniProfileService() override;
    QString GetPrivateProfileString(const QString& section, const QString& key,
                                    const QString& defaultValue) override;
    bool WritePrivateProfileString(const QString& section, const QString& key,
                                   const QString& value) override;
    const QString& Path() const { return path_; }
    // How many times the file's content was parsed.
    int Parses() const { return parses_; }

  private:
    struct FileState;
    const FileState& Current();

    QString path_;
    std::unique_ptr<FileState> state_;
    int parses_ = 0;
};

// "Kaldrix.INI" in the user's configuration directory ($XDG_CONFIG_HOME, else ~/.config).
QString DefaultProfilePath();

// Larger files are not settings files of ours: they read as empty and are never rewritten.
inline constexpr qint64 MaxProfileFileBytes = 4 * 1024 * 1024;

// The text rules on file content, apart from any disk access. Lines end in CR LF, LF or a lone
// CR, as the file has them; what is not changed stays byte for byte.
class ProfileText {
  public:
    ProfileText() = default;
    explicit ProfileText(QByteArray content);
    const QByteArray& Content() const { return content_; }

    // The value of key in section (the first section of that name), without the blanks around
    // it; nothing when the section or the key is missing.
    std::optional<QString> Value(const QString& section, const QString& key) const;
    // The content with key in section set to value: the key's line changed in place, or the
    // key added after its section's last line, or the section and key appended, new lines in
    // the file's own line ends.
    QByteArray WithValue(const QString& section, const QString& key, const QString& value) const;

  private:
    struct Line {
        qsizetype begin = 0;
        qsizetype end = 0;   // before the line end
        qsizetype next = 0;  // after it
    };
    struct Key {
        Line line;
        QByteArray name;  // trimmed
        qsizetype valueBegin = 0;
    };
    struct Section {
        Line line;
        QByteArray name;  // trimmed
        std::vector<Key> keys;
        Line lastLine;  // its last non-blank line (its heading when it has none)
    };

    const Section* FindSection(const QString& name) const;
    static const Key* FindKey(const Section& section, const QString& name);

    QByteArray content_;
    QByteArray eol_ = "\n";  // the file's first line end
    // Only sections and their keys are kept: blank lines and other text cost nothing.
    std::vector<Section> sections_;
};

std::optional<QString> ReadProfileValue(const QByteArray& content, const QString& section,
                                        const QString& key);
QByteArray WriteProfileValue(const QByteArray& content, const QString& section, const QString& key,
                             const QString& value);
// True when the names and the value fit on one key=value line under a [section] line.
bool IsStorableProfileEntry(const QString& section, const QString& key, const QString& value);

}  // namespace kaldrix::platform
