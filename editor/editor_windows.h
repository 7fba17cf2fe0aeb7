// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The editor's windows inside the frame: creates the editor child windows and the one find
// dialog, and connects the editor model with the frame's menus, toolbar and child area.
//
//   auto* editors = new kaldrix::editor::EditorWindows(program, frame, &frame);
//   frame.AttachNotepads(*editors);
//
// Create it after the frame and attach it before FrameStartup().

#include <QObject>
#include <QPointer>
#include <QStringList>

class QMdiSubWindow;

#include "editor/editor_model.h"
#include "editor/find_dialog.h"
#include "editor/notepad_commands.h"
#include "platform/ui/child_window.h"

namespace kaldrix::editor {

class NotePadWindow;

class EditorWindows final : public QObject, public EditorHost, public NotepadCommands {
    Q_OBJECT
  public:
    EditorWindows(Program& program, ui::FrameHost& frame, QObject* parent = nullptr);
    ~EditorWindows() override;

    EditorModel& Model() { return model_; }
    ui::FrameHost& Frame() { return frame_; }
    // The window of an open slot, or nullptr.
    NotePadWindow* Window(int slot) const;
    FindDialog* Find() const { return find_; }
    // The installed font families, read once per run.
    const QStringList& FontFamilies();

    // "&Find" of an editor window: opens (or brings up) the find dialog for it.
    void OpenFindDialog(int slot);
    // "Find &Next" (F3).
    void FindNext(int slot);

    // NotepadCommands
    void Startup() override;
    void NewNotepad() override;
    void OpenNotepad() override;
    void CloseLatest() override;
    void SaveLatest() override;
    void SaveLatestAs() override;
    void RecentFileChosen(int index) override;

    // EditorHost
    EditorWindow* CreateEditorWindow(int slot) override;
    int ActiveEditorSlot() override;
    void SetEditButtonsVisible(bool visible) override;
    void ShowFrameRecentFiles(const RecentMenu& menu) override;
    void SetBusy(bool busy) override;

  private:
    // The notepad window that was active last, made the active child; nullptr when none is open.
    QMdiSubWindow* ActivateLatestNotepad();

    Program& program_;
    ui::FrameHost& frame_;
    EditorModel model_;
    QPointer<FindDialog> find_;
    QStringList fontFamilies_;
    bool fontsRead_ = false;
};

}  // namespace kaldrix::editor
