// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/testing/fake_files.h"

namespace kaldrix::platform::testing {

namespace {
QString Slot(const QString& section, const QString& key) {
    return section.trimmed().toUpper() + QLatin1Char('\n') + key.trimmed().toUpper();
}

QString Answer(std::deque<QString>& answers) {
    if (answers.empty()) return {};
    QString answer = answers.front();
    answers.pop_front();
    return answer;
}
}  // namespace

QString FakeProfileService::GetPrivateProfileString(const QString& section, const QString& key,
                                                    const QString& defaultValue) {
    const auto it = values.find(Slot(section, key));
    return it == values.end() ? defaultValue : it->second;
}

bool FakeProfileService::WritePrivateProfileString(const QString& section, const QString& key,
                                                   const QString& value) {
    if (!IsStorableProfileEntry(section, key, value)) return false;
    writes.push_back({section, key, value});
    values[Slot(section, key)] = value;
    return true;
}

QString FakeFileDialogService::OpenFileName(const QString& filter, const QString&) {
    shown.push_back({Mode::Open, filter});
    return Answer(answers);
}

QString FakeFileDialogService::SaveFileName(const QString& filter, const QString&) {
    shown.push_back({Mode::Save, filter});
    return Answer(answers);
}

}  // namespace kaldrix::platform::testing
