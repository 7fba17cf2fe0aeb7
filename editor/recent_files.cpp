// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/recent_files.h"

namespace kaldrix::editor {

QString RecentKey(int i) {
    return QStringLiteral("RecentFile%1").arg(i);
}

RecentMenu FrameRecentMenu() {
    RecentMenu menu;
    menu.headingVisible = true;
    menu.captions[0] = FrameRecentHeading;
    menu.visible[0] = true;
    for (int i = 1; i <= RecentCount; ++i) menu.captions[i] = RecentKey(i);
    return menu;
}

RecentMenu EditorRecentMenu() {
    RecentMenu menu;
    menu.captions[0] = QStringLiteral("-");
    for (int i = 1; i <= RecentCount; ++i) menu.captions[i] = RecentKey(i);
    return menu;
}

QString ReadRecentEntry(platform::ProfileService& profile, int i) {
    const QString value = profile.GetPrivateProfileString(RecentSection, RecentKey(i), NotUsed);
    if (value.isEmpty() || value.startsWith(NotUsed) || value.size() > RecentEntryMaxLength)
        return {};
    return value;
}

std::array<QString, RecentCount + 1> ReadRecentEntries(platform::ProfileService& profile) {
    std::array<QString, RecentCount + 1> entries;
    for (int i = 1; i <= RecentCount; ++i) entries[i] = ReadRecentEntry(profile, i);
    return entries;
}

void ApplyRecentEntries(const std::array<QString, RecentCount + 1>& entries, RecentMenu& menu) {
    for (int i = 1; i <= RecentCount; ++i) {
        if (entries[i].isEmpty()) continue;
        menu.headingVisible = true;
        menu.visible[0] = true;
        menu.captions[i] = entries[i];
        menu.visible[i] = true;
    }
}

bool IsInRecentList(const RecentMenu& frameMenu, const QString& name) {
    for (int i = 1; i <= RecentCount; ++i) {
        if (frameMenu.captions[i] == name) return true;
    }
    return false;
}

void PushRecentFile(platform::ProfileService& profile, const QString& name) {
    for (int i = RecentCount - 1; i >= 1; --i) {
        const QString value = ReadRecentEntry(profile, i);
        if (!value.isEmpty())
            profile.WritePrivateProfileString(RecentSection, RecentKey(i + 1), value);
    }
    profile.WritePrivateProfileString(RecentSection, RecentKey(1), name);
}

}  // namespace kaldrix::editor
