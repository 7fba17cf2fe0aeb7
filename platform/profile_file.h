// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The private settings file: sectioned key=value text, read and written with the semantics of
// the classic profile-string calls. Section and key names match without regard to case, every
// other line of the file stays byte for byte as it was, a missing file or section is created on
// the first write, and the file is replaced atomically, so it is never left half written.

#include <QByteArray>
#include <QString>

#include <optional>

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

// The settings file of one path on disk.
class IniProfileService final : public ProfileService {
  public:
    explicit IniProfileService(QString path);
    QString GetPrivateProfileString(const QString& section, const QString& key,
                                    const QString& defaultValue) override;
    bool WritePrivateProfileString(const QString& section, const QString& key,
                                   const QString& value) override;
    const QString& Path() const { return path_; }

  private:
    QString path_;
};

// "Kaldrix.INI" in the user's configuration directory ($XDG_CONFIG_HOME, else ~/.config).
QString DefaultProfilePath();

// Larger files are not settings files of ours: they read as empty and are never rewritten.
inline constexpr qint64 MaxProfileFileBytes = 4 * 1024 * 1024;

// The text rules on file content, apart from any disk access.
std::optional<QString> ReadProfileValue(const QByteArray& content, const QString& section,
                                        const QString& key);
// The content with key in section set to value (section and key appended when missing).
QByteArray WriteProfileValue(const QByteArray& content, const QString& section, const QString& key,
                             const QString& value);
// True when the names and the value fit on one key=value line under a [section] line.
bool IsStorableProfileEntry(const QString& section, const QString& key, const QString& value);

}  // namespace kaldrix::platform
