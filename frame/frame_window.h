// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The frame window frmMDI: menus, toolbar, child-window area, start-up and shut-down.
//
// How other windows attach (in app/desktop.cpp, before FrameStartup()):
//
//   Window kinds: Windows().Register(kind, factory) for each kind of window_kinds.h (calculator,
//                grid/graph, preferences) enables its menu item; see window_registry.h. The
//                examples open windows through Windows().Open / Create as well.
//   Examples:    RegisterExample("mnuEnthalex1", run) enables that item of "&Examples "; the
//                runner does its own guard (Model().CheckFreeResources()).
//   Notepads:    AttachNotepads(commands) enables the Notepad items, the recent-file items and the
//                toolbar's New and Open, which run the editor's NotepadCommands; the editor reaches
//                the frame through ui::FrameHost (SetEditButtonsVisible() also enables the
//                notepad's Close, Save and Save As items).
//
// A child widget that is a ui::ChildWindow with menus of its own has them shown in place of the
// frame's while it is the active child. Shut-down closes every child window first (each gets its
// closeEvent, where the editor asks to save and may ignore the event); a child that stays open
// cancels it. Any other child widget is added with AddChildWindow(widget).

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <map>

#include "frame/frame_model.h"
#include "frame/window_registry.h"
#include "platform/program.h"
#include "platform/ui/child_window.h"

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;

namespace kaldrix::editor {
class NotepadCommands;
}

namespace kaldrix::frame {

class HelpWindow;

using ui::ArrangeMode;

class FrameWindow : public QMainWindow, public ui::FrameHost {
    Q_OBJECT
  public:
    explicit FrameWindow(Program& program, QWidget* parent = nullptr);
    ~FrameWindow() override;

    Program& program() const { return program_; }
    FrameModel& Model() { return model_; }
    WindowRegistry& Windows() { return windows_; }

    void RegisterExample(const QString& itemName, std::function<void()> run);
    void AttachNotepads(editor::NotepadCommands& notepads);

    void FrameStartup();

    // ui::FrameHost
    QMdiSubWindow* AddChildWindow(QWidget* widget) override;
    QMdiArea* ChildArea() const override { return mdiArea_; }
    void ArrangeChildren(ArrangeMode mode) override;
    void ToggleToolbar(QAction* origin) override;
    bool ToolbarVisible() const override;
    void SetEditButtonsVisible(bool visible) override;
    void EditCut() override;
    void EditCopy() override;
    void EditPaste() override;
    void EditDelete() override;
    QAction* RecentFileItem(int index) const override {
        return MenuItem(QStringLiteral("mnurecentfile%1").arg(index));
    }
    void CloseFrame() override { close(); }

    // The n-th open child window in the window list (1-based), as Alt+W, n chooses it.
    bool ActivateChildWindow(int n);

    void ShowAbout();
    void ShowHelp();
    void PrinterSetup();
    // File > Exit: ends the program at once, asking no window.
    void ExitNow();

    // A menu item (or submenu's action) of the frame's own menu bar by its control name, e.g.
    // "mnupsychro", "mnurecentfile3"; items of child windows with the same names are not found.
    QAction* MenuItem(const QString& controlName) const;
    // A toolbar action: "imgFileNewButtonAction" ... "imgPasteButtonAction", and the gaps
    // "imgFileNewButtonGap" ... "imgCopyButtonGap".
    QAction* ToolbarItem(const QString& controlName) const;
    // The frame's menu-bar entries, in order (submenus' actions, then About and Help).
    QList<QAction*> FrameBarItems() const { return frameBar_; }
    QToolBar* Toolbar() const { return toolbar_; }

    // The help text's resource path (":/help/kaldrix.html").
    static QString HelpDocument();

  signals:
    void exitRequested();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void BuildMenus();
    void BuildToolbar();
    void RefreshWindowList();
    void ShowMenusOf(QMdiSubWindow* active);
    QWidget* FocusedFieldOfActiveChild() const;

    Program& program_;
    FrameModel model_;
    WindowRegistry windows_{*this};
    QMdiArea* mdiArea_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    QMenu* windowMenu_ = nullptr;
    QList<QAction*> windowListActions_;
    QList<QAction*> frameBar_;
    QPointer<HelpWindow> help_;
    std::map<QString, std::function<void()>> examples_;
    editor::NotepadCommands* notepads_ = nullptr;
};

}  // namespace kaldrix::frame
