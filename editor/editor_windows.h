#pragma once

// The editor's windows inside the frame: creates the editor child windows and the one find
// dialog, and connects the editor model with the frame's menus, toolbar and child area.
//
//   kaldrix::editor::EditorWindows editors(program, frame);
//   frame.RegisterEditor(editors.Hooks());
//
// Create it after the frame and register it before FrameStartup().

#include <QObject>
#include <QPointer>
#include <QStringList>

#include "editor/editor_model.h"
#include "editor/find_dialog.h"
#include "frame/frame_window.h"

namespace kaldrix::editor {

class NotePadWindow;

class EditorWindows final : public QObject, public EditorHost {
    Q_OBJECT
  public:
    EditorWindows(Program& program, frame::FrameWindow& frame);
    ~EditorWindows() override;

    frame::EditorHooks Hooks();

    EditorModel& Model() { return model_; }
    frame::FrameWindow& Frame() { return frame_; }
    // The window of an open slot, or nullptr.
    NotePadWindow* Window(int slot) const;
    FindDialog* Find() const { return find_; }
    // The installed font families, read once per run.
    const QStringList& FontFamilies();

    // "&Find" of an editor window: opens (or brings up) the find dialog for it.
    void OpenFindDialog(int slot);
    // "Find &Next" (F3).
    void FindNext(int slot);

    // EditorHost
    EditorWindow* CreateEditorWindow(int slot) override;
    int ActiveEditorSlot() override;
    void SetEditButtonsVisible(bool visible) override;
    void ShowFrameRecentFiles(const RecentMenu& menu) override;
    void SetBusy(bool busy) override;

  private:
    Program& program_;
    frame::FrameWindow& frame_;
    EditorModel model_;
    QPointer<FindDialog> find_;
    QStringList fontFamilies_;
    bool fontsRead_ = false;
};

}  // namespace kaldrix::editor
