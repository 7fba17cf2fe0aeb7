// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How the frame and its child windows see each other, for the window folders' views (so that
// none of them includes the frame's view).

#include <QList>

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QWidget;

namespace kaldrix::ui {

// A child window of the frame. Each kind of window has a typed interface derived from this that
// also gives its model (calculator::CalculatorChild, ...): other windows and the examples reach
// a window's model through it, and its widget only for the key events they send.
class ChildWindow {
  public:
    virtual ~ChildWindow() = default;
    virtual QWidget& Widget() = 0;
    // The menus shown on the frame's menu bar in place of the frame's own while this window is
    // the active child (the notepad's); none: the frame's stay.
    virtual QList<QMenu*> MenuBarMenus() const { return {}; }
};

enum class ArrangeMode { Cascade, TileHorizontal, TileVertical, ArrangeIcons };

// The frame as its child windows reach it from their own menus and toolbar.
class FrameHost {
  public:
    virtual ~FrameHost() = default;
    // Shows widget as a child window (it is deleted when it closes).
    virtual QMdiSubWindow* AddChildWindow(QWidget* widget) = 0;
    virtual QMdiArea* ChildArea() const = 0;
    virtual void ArrangeChildren(ArrangeMode mode) = 0;
    // Call from a Toolbar item's triggered signal: Qt has already inverted its check mark.
    virtual void ToggleToolbar(QAction* origin) = 0;
    virtual bool ToolbarVisible() const = 0;
    // The frame's Edit commands on the focused field.
    virtual void EditCut() = 0;
    virtual void EditCopy() = 0;
    virtual void EditPaste() = 0;
    virtual void EditDelete() = 0;
    // Shows the Cut, Copy and Paste buttons and enables the notepad items of the File menu while
    // a notepad window is open.
    virtual void SetEditButtonsVisible(bool visible) = 0;
    // The frame's recent-file item 0 (the heading) to 8.
    virtual QAction* RecentFileItem(int index) const = 0;
    // Closes the frame, asking each child window first (File > Exit of a notepad).
    virtual void CloseFrame() = 0;
};

}  // namespace kaldrix::ui
