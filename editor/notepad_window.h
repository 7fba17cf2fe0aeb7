// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The editor child window frmNotePad: one text field Text1 filling the window, and a menu bar of
// its own that the frame shows in place of its own while this window is the active child.

#include <QPointer>
#include <QWidget>

#include "editor/editor_model.h"
#include "platform/ui/child_window.h"

class QAction;
class QMenu;
class QPlainTextEdit;

namespace kaldrix::editor {

class EditorWindows;

class NotePadWindow final : public QWidget, public EditorWindow, public ui::ChildWindow {
    Q_OBJECT
  public:
    NotePadWindow(EditorWindows& owner, int slot);
    ~NotePadWindow() override;

    int Slot() const { return slot_; }
    bool IsClosed() const { return closed_; }
    QPlainTextEdit* TextField() const { return text_; }
    // An item of the menu bar by its control name ("mnuFSave", "mnurecentfile3", "mnuFontName0").
    QAction* MenuItem(const QString& controlName) const;

    // EditorWindow
    QString Text() const override;
    void SetText(const QString& text) override;
    int SelectionStart() const override;
    int SelectionLength() const override;
    void Select(int start, int length) override;
    void SetCaption(const QString& caption) override;
    void ShowRecentFiles(const RecentMenu& menu) override;
    void ShowWindow() override;
    void CloseWindow() override;

    // ui::ChildWindow
    QWidget& Widget() override { return *this; }
    QList<QMenu*> MenuBarMenus() const override { return menus_; }

    QSize sizeHint() const override;

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildMenus();
    void RefreshWindowList();

    EditorWindows& owner_;
    int slot_;
    bool closed_ = false;
    QPlainTextEdit* text_ = nullptr;
    QList<QMenu*> menus_;
    QMenu* windowMenu_ = nullptr;
    QList<QAction*> windowListActions_;
};

}  // namespace kaldrix::editor
