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
//   Editor:      RegisterEditor(EditorHooks{...}) enables the Notepad items, the recent-file items
//                and the toolbar's New and Open. The hooks get the commands; the editor calls back
//                SetEditButtonsVisible() (also enables the notepad's Close, Save and Save As
//                items), RecentFileItem(i), ToggleToolbar(item), AddChildWindow(). Those items act
//                on the notepad window that was active last, which they make active.
//                An editor child widget that also derives from ChildWindowMenus has its menus
//                shown in place of the frame's while it is the active child.
//                Shut-down closes every child window first (each gets its closeEvent, where the
//                editor asks to save and may ignore the event); a child that stays open cancels it.
//
// Any other child widget is added with AddChildWindow(widget).

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <map>

#include "frame/frame_model.h"
#include "platform/program.h"

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;

namespace kaldrix::frame {

class HelpWindow;

// A child window with a menu bar of its own (the editor) derives from this as well.
class ChildWindowMenus {
  public:
    virtual ~ChildWindowMenus() = default;
    virtual QList<QMenu*> MenuBarMenus() const = 0;
};

struct EditorHooks {
    std::function<void()> Startup;          // editor table, window 1 shown and closed, recent list
    std::function<void()> NewEditorWindow;  // File > New Notepad file, toolbar New
    std::function<void()> ShowOpenDialog;   // File > Open Notepad file, toolbar Open
    std::function<void()> SaveActive;       // "&Save  Notepad", on the active notepad window
    std::function<void()> SaveActiveAs;     // "Save  Notepad &As", on the active notepad window
    std::function<void(int index)> RecentFileChosen;  // mnurecentfile item 0 (heading) .. 8
    std::function<bool(const QWidget* child)> IsEditorWindow;  // a notepad window's widget
};

enum class ArrangeMode { Cascade, TileHorizontal, TileVertical, ArrangeIcons };

class FrameWindow : public QMainWindow {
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
    void RegisterEditor(EditorHooks hooks);

    void FrameStartup();

    // The opened widget, or nullptr when the guard refused or no factory is registered.
    QWidget* NewCalculatorWindow();
    QWidget* NewGraphWindow();
    // The examples' own way: no guard and no counting (the caller has done both), the caption
    // as given. nullptr when no factory is registered.
    QWidget* CreateCalculatorWindow(int number, const QString& caption);
    QWidget* CreateGraphWindow(int number, const QString& caption);
    QMdiSubWindow* AddChildWindow(QWidget* widget);
    QMdiArea* ChildArea() const { return mdiArea_; }
    // The n-th open child window in the window list (1-based), as Alt+W, n chooses it.
    bool ActivateChildWindow(int n);
    // The window list at the end of a Window menu (the frame's, or a child window's own): a
    // separator, then "&1 caption", "&2 caption", ... in the order the windows opened, the
    // current one checked; an item activates its window. listed holds the items of the
    // previous call, which are replaced.
    void ListChildWindows(QMenu* menu, QList<QAction*>& listed);

    void ArrangeChildren(ArrangeMode mode);
    // Call from a Toolbar item's triggered signal: Qt has already inverted its check mark.
    void ToggleToolbar(QAction* origin);
    bool ToolbarVisible() const;
    // Shows the Cut, Copy and Paste buttons and enables the notepad items of the File menu while
    // a notepad window is open.
    void SetEditButtonsVisible(bool visible);

    void EditCut();
    void EditCopy();
    void EditPaste();
    void EditDelete();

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
    QAction* RecentFileItem(int index) const {
        return MenuItem(QStringLiteral("mnurecentfile%1").arg(index));
    }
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
    // The notepad window that was active last, made the active child; nullptr when none is open.
    QMdiSubWindow* ActivateLatestNotepad();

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
    EditorHooks editor_;
};

}  // namespace kaldrix::frame
