// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The frame's notepad commands as the editor receives them: the items of File > "&Notepad File
// Options" and the toolbar's New and Open. The editor's windows implement it (EditorWindows);
// the frame is given it in app/desktop.cpp (FrameWindow::AttachNotepads).

namespace kaldrix::editor {

class NotepadCommands {
  public:
    virtual ~NotepadCommands() = default;
    // Frame start-up: the editor table, window 1 shown and closed, the recent-file list.
    virtual void Startup() = 0;
    virtual void NewNotepad() = 0;   // "&New Notepad file", toolbar New
    virtual void OpenNotepad() = 0;  // "&Open Notepad file", toolbar Open
    // "&Close Notepad File", "&Save  Notepad", "Save  Notepad &As": on the notepad window that was
    // active last, made the active child first; nothing when none is open.
    virtual void CloseLatest() = 0;
    virtual void SaveLatest() = 0;
    virtual void SaveLatestAs() = 0;
    // The frame's recent-file item 0 (the heading) to 8.
    virtual void RecentFileChosen(int index) = 0;
};

}  // namespace kaldrix::editor
