// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The recent-file list: entries "RecentFile1" (most recent) to "RecentFile8" of section
// "Recent Files" in the settings file, and the menu items that show them.

#include <QString>

#include <array>

#include "platform/profile_file.h"

namespace kaldrix::editor {

inline const QString RecentSection = QStringLiteral("Recent Files");
inline const QString NotUsed = QStringLiteral("Not Used");
inline const QString FrameRecentHeading =
    QStringLiteral("-------- Recent Notepad Files  ---------");
inline constexpr int RecentCount = 8;
// Longer values are not file names of ours; they are treated as empty entries (never cut short:
// a shortened path names another file).
inline constexpr int RecentEntryMaxLength = 499;

QString RecentKey(int i);  // "RecentFile" + i

// The items 0 (heading) to 8 of one File menu. captions hold the file names themselves (the
// views escape "&" for display); items never filled keep their design captions.
struct RecentMenu {
    bool headingVisible = false;
    std::array<QString, RecentCount + 1> captions;
    std::array<bool, RecentCount + 1> visible{};
};
RecentMenu FrameRecentMenu();   // heading "-------- Recent Notepad Files  ---------", always shown
RecentMenu EditorRecentMenu();  // heading "-", hidden until the list has an entry

// Entry i as stored, or empty text when it is an empty entry.
QString ReadRecentEntry(platform::ProfileService& profile, int i);
// Shows every real entry in the menu; empty entries leave their items as they are.
void ApplyRecentEntries(const std::array<QString, RecentCount + 1>& entries, RecentMenu& menu);
std::array<QString, RecentCount + 1> ReadRecentEntries(platform::ProfileService& profile);
// True when name equals (exactly) the caption of one of the frame's items 1 to 8.
bool IsInRecentList(const RecentMenu& frameMenu, const QString& name);
// Moves the real entries 1..7 down by one and stores name as entry 1.
void PushRecentFile(platform::ProfileService& profile, const QString& name);

}  // namespace kaldrix::editor
