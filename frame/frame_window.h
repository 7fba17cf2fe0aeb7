#pragma once

// The frame window frmMDI: menus, toolbar, child-window area, start-up and shut-down.
//
// How other windows attach (register before FrameStartup(), in app/main.cpp, in the block
// marked "Window factories"):
//
//   Calculator:  frame.RegisterCalculatorWindow([&](int number) { return new MyCalc(program,
//   number); });
//                enables Psychro > "Psychro&Calc". NewCalculatorWindow() then runs the guard,
//                sets UnitsMode / ReportStyle, counts, calls the factory with the new number,
//                sets the caption " ZizidorIvur : n ", adds the widget to the MDI area and shows
//                it.
//   Grid/graph:  RegisterGraphWindow(factory), the same with NewGraphWindow() and " DezuvudAzadu :
//   n ". Preferences: RegisterPreferencesWindow(factory): the frame keeps the one standing window,
//                creating it again only when it was closed.
//   Examples:    RegisterExample("mnuEnthalex1", run) enables that item of "&Examples "; the
//                runner does its own guard (Model().CheckFreeResources()).
//   Editor:      AttachNotepads(commands) enables the Notepad items, the recent-file items and the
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
    using WindowFactory = std::function<QWidget*(int number)>;

    explicit FrameWindow(Program& program, QWidget* parent = nullptr);
    ~FrameWindow() override;

    Program& program() const { return program_; }
    FrameModel& Model() { return model_; }

    // Registration of the windows of other folders.
    void RegisterCalculatorWindow(WindowFactory factory);
    void RegisterGraphWindow(WindowFactory factory);
    void RegisterPreferencesWindow(std::function<QWidget*()> factory);
    void RegisterExample(const QString& itemName, std::function<void()> run);
    void AttachNotepads(editor::NotepadCommands& notepads);

    void FrameStartup();

    // The opened widget, or nullptr when the guard refused or no factory is registered.
    QWidget* NewCalculatorWindow();
    QWidget* NewGraphWindow();
    // The examples' own way: no guard and no counting (the caller has done both), the caption
    // as given. nullptr when no factory is registered.
    QWidget* CreateCalculatorWindow(int number, const QString& caption);
    QWidget* CreateGraphWindow(int number, const QString& caption);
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
    void ShowPreferences();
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
    QWidget* CreateChild(const WindowFactory& factory, int number, const QString& caption);
    void ShowMenusOf(QMdiSubWindow* active);
    QWidget* FocusedFieldOfActiveChild() const;

    Program& program_;
    FrameModel model_;
    QMdiArea* mdiArea_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    QMenu* windowMenu_ = nullptr;
    QList<QAction*> windowListActions_;
    QList<QAction*> frameBar_;
    WindowFactory calculatorFactory_;
    WindowFactory graphFactory_;
    std::function<QWidget*()> preferencesFactory_;
    QPointer<QWidget> preferences_;
    QPointer<HelpWindow> help_;
    std::map<QString, std::function<void()>> examples_;
    editor::NotepadCommands* notepads_ = nullptr;
};

}  // namespace kaldrix::frame
