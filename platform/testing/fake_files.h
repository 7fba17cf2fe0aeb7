// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Recording fakes of the settings file and the file dialogs.

#include <QString>
#include <QStringList>

#include <deque>
#include <map>
#include <vector>

#include "platform/file_dialog.h"
#include "platform/profile_file.h"

namespace kaldrix::platform::testing {

// A settings file in memory: names compare without regard to case, like the real one.
class FakeProfileService final : public ProfileService {
  public:
    struct Write {
        QString section;
        QString key;
        QString value;
    };

    QString GetPrivateProfileString(const QString& section, const QString& key,
                                    const QString& defaultValue) override;
    bool WritePrivateProfileString(const QString& section, const QString& key,
                                   const QString& value) override;

    std::map<QString, QString> values;  // "SECTION\nKEY" (upper case) -> value
    std::vector<Write> writes;
};

// Answers the dialogs from a script; an empty script (or an empty answer) is a cancel.
class FakeFileDialogService final : public FileDialogService {
  public:
    enum class Mode { Open, Save };
    struct Shown {
        Mode mode;
        QString filter;
    };

    QString OpenFileName(const QString& filter, const QString& directory) override;
    QString SaveFileName(const QString& filter, const QString& directory) override;

    std::deque<QString> answers;
    std::vector<Shown> shown;
};

}  // namespace kaldrix::platform::testing
