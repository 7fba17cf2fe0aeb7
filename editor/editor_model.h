// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The notes editor without any widget: the table of editor windows, opening and saving files,
// the close question, the shared search, and the recent-file list. The windows and the frame
// are reached through EditorWindow and EditorHost, which the views (or a test) implement.

#include <QString>

#include <vector>

#include "editor/recent_files.h"
#include "editor/search.h"
#include "editor/text_file.h"
#include "platform/busy_scope.h"
#include "platform/program.h"

namespace kaldrix::editor {

inline const QString TextFileFilter =
    QStringLiteral("Text Files (*.txt)|*.txt|All Files (*.*)|*.*");

// One editor window (frmNotePad) as the model drives it.
class EditorWindow {
  public:
    virtual ~EditorWindow() = default;
    // The whole text as the field holds it, one LF per line break, every other character as
    // it is (no-break spaces and U+2028 included).
    virtual QString Text() const = 0;
    // Sets the whole text; the window reports the change back through TextChanged.
    virtual void SetText(const QString& text) = 0;
    virtual int SelectionStart() const = 0;
    virtual int SelectionLength() const = 0;
    virtual void Select(int start, int length) = 0;
    virtual void SetCaption(const QString& caption) = 0;
    virtual void ShowRecentFiles(const RecentMenu& menu) = 0;
    virtual void ShowWindow() = 0;
    // Closes the window the way its close box does (the model's close question applies).
    virtual void CloseWindow() = 0;
};

// The frame as the editor sees it.
class EditorHost {
  public:
    virtual ~EditorHost() = default;
    // Creates a new editor window for the slot (not shown yet).
    virtual EditorWindow* CreateEditorWindow(int slot) = 0;
    // The slot of the active child window when it is an editor, else 0.
    virtual int ActiveEditorSlot() = 0;
    virtual void SetEditButtonsVisible(bool visible) = 0;
    virtual void ShowFrameRecentFiles(const RecentMenu& menu) = 0;
    // The hourglass pointer on (true) and off.
    virtual void SetBusy(bool busy) = 0;
};

struct EditorSlot {
    EditorWindow* window = nullptr;
    bool Modified = false;
    bool Closed = false;
    QString caption;
    QString path;  // the real file, empty for an "Untitled:" window
    TextFileFormat format;
    QString savedText;  // the file text as read or last written, with the file's line breaks
    RecentMenu recent = EditorRecentMenu();
};

// Slots numbered from 1; it grows when no closed slot can be reused and never shrinks.
class EditorTable {
  public:
    int TakeEditorSlot();
    bool AnyEditorOpen() const;
    int Count() const { return static_cast<int>(slots_.size()); }
    bool Valid(int n) const { return n >= 1 && n <= Count(); }
    EditorSlot& Slot(int n) { return slots_.at(static_cast<std::size_t>(n - 1)); }
    const EditorSlot& Slot(int n) const { return slots_.at(static_cast<std::size_t>(n - 1)); }

  private:
    std::vector<EditorSlot> slots_;
};

// "The text in [caption] has changed." LF CR "Do you want to save the changes?"
QString CloseQuestionText(const QString& caption);

class EditorModel {
  public:
    EditorModel(Program& program, EditorHost& host);

    EditorTable& Table() { return table_; }
    SearchState& Search() { return search_; }
    const RecentMenu& FrameRecent() const { return frameRecent_; }

    // Frame start-up: the table with slot 1, window 1 shown and closed at once; the recent list.
    void Startup();

    int NewEditorWindow();
    void ShowOpenDialog();
    // The new window's slot, or 0 when the file could not be opened (the message says why).
    int OpenTextFile(const QString& name);
    QString AskSaveName();
    // Writes the text of the window in slot (not whatever window is active). False on failure,
    // after the error box; the window then keeps its caption and Modified flag.
    bool WriteTextFile(int slot, const QString& name);

    // The window commands.
    void Save(int slot);
    void SaveAs(int slot);
    void SaveActive();
    void SaveActiveAs();
    void RecentFileChosen(const QString& caption);
    void FrameRecentFileChosen(int index);

    // The window reports: its text changed; it is asked whether it may close; it closed.
    void TextChanged(int slot);
    bool QueryClose(int slot);
    void EditorClosed(int slot);

    // The recent-file list.
    void LoadRecentList();
    bool IsInRecentList(const QString& name) const;
    void PushRecentFile(const QString& name);
    void NoteRecentFile(const QString& name);

    // The find dialog.
    QString FindDialogOpened(int slot);  // the text the dialog starts with
    void FindDialogLoaded();
    bool FindTextEdited(const QString& text);  // true: cmdFind enabled
    void FindClicked(const QString& text);
    void FindCancelled(const QString& text, bool matchCase);
    // "Find &Next": false when there is no search text yet, so the dialog opens instead.
    bool FindNext(int slot);
    SearchMatch FindNextMatch(int slot);

  private:
    Program& program_;
    EditorHost& host_;
    platform::BusyDepth busy_{[this](bool busy) { host_.SetBusy(busy); }};
    EditorTable table_;
    SearchState search_;
    RecentMenu frameRecent_ = FrameRecentMenu();
};

}  // namespace kaldrix::editor
