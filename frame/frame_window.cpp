// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame/frame_window.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QToolBar>
#include <QToolButton>

#include "editor/notepad_commands.h"
#include "frame/about_dialog.h"
#include "frame/edit_commands.h"
#include "frame/help_window.h"
#include "frame/toolbar_icons.h"
#include "platform/ui/menu_items.h"
#include "platform/ui/window_list.h"

// The help document lives in this static library's resources.
static void InitFrameResources() {
    Q_INIT_RESOURCE(frame);
}

namespace kaldrix::frame {

using ui::AddItem;
using ui::AddSeparator;

namespace {

QMenu* AddMenu(QWidget* owner, QMenu* parentMenu, const QString& name, const QString& caption) {
    auto* menu = new QMenu(caption, owner);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    if (parentMenu) parentMenu->addMenu(menu);
    return menu;
}

}  // namespace

FrameWindow::FrameWindow(Program& program, QWidget* parent)
    : QMainWindow(parent), program_(program), model_(program, this) {
    InitFrameResources();
    setObjectName(QStringLiteral("frmMDI"));
    setWindowTitle(QStringLiteral("KALDRIX"));
    // The program's mark; the child windows and dialogs take it over (else they show the
    // toolkit's).
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64}) icon.addPixmap(DrawProgramLogo(size));
    setWindowIcon(icon);
    setContextMenuPolicy(Qt::NoContextMenu);

    mdiArea_ = new QMdiArea(this);
    mdiArea_->setObjectName(QStringLiteral("mdiArea"));
    mdiArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdiArea_);
    connect(mdiArea_, &QMdiArea::subWindowActivated, this, &FrameWindow::ShowMenusOf);

    BuildMenus();
    BuildToolbar();

    // The help key, for the whole program; the Help item itself carries no shortcut.
    auto* helpKey = new QShortcut(QKeySequence(Qt::Key_F1), this);
    helpKey->setContext(Qt::ApplicationShortcut);
    connect(helpKey, &QShortcut::activated, this, &FrameWindow::ShowHelp);
    // The keys of a multiple-document frame: Ctrl+Tab and Ctrl+Shift+Tab step through the
    // children in the order of the window list (Ctrl+F4 is on each child's Close, see
    // AddChildWindow).
    auto* nextChild = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), this);
    connect(nextChild, &QShortcut::activated, mdiArea_, &QMdiArea::activateNextSubWindow);
    auto* previousChild = new QShortcut(this);
    previousChild->setKeys({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
                            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab)});
    connect(previousChild, &QShortcut::activated, mdiArea_, &QMdiArea::activatePreviousSubWindow);

    resize(1000, 720);
}

FrameWindow::~FrameWindow() {
    // The area announces its last activations while it is taken down; the frame is gone by then.
    disconnect(mdiArea_, nullptr, this, nullptr);
}

void FrameWindow::BuildMenus() {
    // File
    QMenu* file = AddMenu(this, nullptr, QStringLiteral("mnuFile"), QStringLiteral("&File"));
    QMenu* notepad =
        AddMenu(this, file, QStringLiteral("mnunotepad"), QStringLiteral("&Notepad File Options"));
    QAction* fnew =
        AddItem(notepad, QStringLiteral("mnuFNew"), QStringLiteral("&New Notepad file"));
    QAction* fopen =
        AddItem(notepad, QStringLiteral("mnuFOpen"), QStringLiteral("&Open Notepad file"));
    QAction* close =
        AddItem(notepad, QStringLiteral("mnuclosenotepa"), QStringLiteral("&Close Notepad File"));
    QAction* save = AddItem(notepad, QStringLiteral("mnusave"), QStringLiteral("&Save  Notepad"));
    QAction* saveAs =
        AddItem(notepad, QStringLiteral("mnusaveas"), QStringLiteral("Save  Notepad &As"));
    for (int i = 0; i <= 8; ++i) {
        const QString caption = i == 0 ? QStringLiteral("-------- Recent Notepad Files  ---------")
                                       : QStringLiteral("RecentFile%1").arg(i);
        QAction* item = AddItem(notepad, QStringLiteral("mnurecentfile%1").arg(i), caption);
        item->setVisible(i == 0);
        item->setEnabled(false);
        connect(item, &QAction::triggered, this, [this, i] {
            if (notepads_) notepads_->RecentFileChosen(i);
        });
    }
    for (QAction* a : {fnew, fopen, close, save, saveAs}) a->setEnabled(false);
    connect(fnew, &QAction::triggered, this, [this] {
        if (notepads_) notepads_->NewNotepad();
    });
    connect(fopen, &QAction::triggered, this, [this] {
        if (notepads_) notepads_->OpenNotepad();
    });
    // The frame's menu shows while another child is active: these bring the notepad forward.
    connect(close, &QAction::triggered, this, [this] {
        if (notepads_) notepads_->CloseLatest();
    });
    connect(save, &QAction::triggered, this, [this] {
        if (notepads_) notepads_->SaveLatest();
    });
    connect(saveAs, &QAction::triggered, this, [this] {
        if (notepads_) notepads_->SaveLatestAs();
    });
    AddSeparator(file, QStringLiteral("mnuspacer1"));
    connect(AddItem(file, QStringLiteral("mnuprint"), QStringLiteral("Printer &Setup")),
            &QAction::triggered, this, &FrameWindow::PrinterSetup);
    AddSeparator(file, QStringLiteral("mnuspacer2"));
    connect(AddItem(file, QStringLiteral("mnuFExit"), QStringLiteral("E&xit")), &QAction::triggered,
            this, &FrameWindow::ExitNow);

    // Edit
    QMenu* edit = AddMenu(this, nullptr, QStringLiteral("mnuedit"), QStringLiteral("&Edit"));
    connect(AddItem(edit, QStringLiteral("mnucut"), QStringLiteral("C&ut")), &QAction::triggered,
            this, &FrameWindow::EditCut);
    connect(AddItem(edit, QStringLiteral("mnuCopy"), QStringLiteral("&Copy")), &QAction::triggered,
            this, &FrameWindow::EditCopy);
    connect(AddItem(edit, QStringLiteral("mnupaste"), QStringLiteral("&Paste")),
            &QAction::triggered, this, &FrameWindow::EditPaste);
    connect(AddItem(edit, QStringLiteral("mnudelete"), QStringLiteral("De&lete")),
            &QAction::triggered, this, &FrameWindow::EditDelete);

    // Options
    QMenu* options =
        AddMenu(this, nullptr, QStringLiteral("mnuOptions"), QStringLiteral("&Options"));
    // Preferences, Psychro&Calc and Psychro&Graph open their window kinds once registered.
    AddItem(options, QStringLiteral("mnupref"), QStringLiteral("&Preferences"))->setEnabled(false);
    QAction* toolbarItem =
        AddItem(options, QStringLiteral("mnuOToolbar"), QStringLiteral("&Toolbar"));
    toolbarItem->setCheckable(true);
    toolbarItem->setChecked(true);
    connect(toolbarItem, &QAction::triggered, this,
            [this, toolbarItem] { ToggleToolbar(toolbarItem); });
    connect(options, &QMenu::aboutToShow, this,
            [this, toolbarItem] { toolbarItem->setChecked(ToolbarVisible()); });

    // Psychro
    QMenu* psychro =
        AddMenu(this, nullptr, QStringLiteral("mnuEnthalpy"), QStringLiteral("&Psychro"));
    AddItem(psychro, QStringLiteral("mnupsychro"), QStringLiteral("Psychro&Calc"))
        ->setEnabled(false);
    AddSeparator(psychro, QStringLiteral("mnu3"));
    AddItem(psychro, QStringLiteral("mnugraph1"), QStringLiteral("Psychro&Graph"))
        ->setEnabled(false);
    AddSeparator(psychro, QStringLiteral("holder"));
    QMenu* examples =
        AddMenu(this, psychro, QStringLiteral("mnuEnthalexamples"), QStringLiteral("&Examples "));
    struct Example {
        const char* name;
        const char* caption;
    };
    static const Example exampleItems[] = {
        {"mnuEnthalex1", "&Mixed RA and OA, SA target"},
        {"mnuexample3", "5 &OA conditions, vs 1 SA"},
        {"mnucomplex", "&Complex Process ( local CFM )"},
        {"load1", "System &load ( single )"},
        {"sysmult", "System load ( m&ultiple )"},
        {"mnusysnoadp", "System load ( &non-saturated ADP )"},
        {"mnunone4", nullptr},
        {"mnugraphex1", "&Graph Dewpoint bandwidth"},
        {"mnugraphex2", "G&raph Dewpoint vs DB"},
        {"mnugraphex3", "Gr&aph Enthalpy vs RH"},
        {"mnugraphex4", "Graph &BTUs, DB, WB, Variable Volume"},
        {"mnugraphex5", "Run first &3 graphs and tile"},
        {"mnunone5", nullptr},
        {"mnupc1", "&Simple Psych Chart "},
        {"mnuex7", "&Process Lines"},
        {"mnualtitude", "&Effects of altitude"},
        {"mnutester", "Speed &Test"},
    };
    for (const Example& e : exampleItems) {
        const QString name = QString::fromLatin1(e.name);
        if (!e.caption) {
            AddSeparator(examples, name);
            continue;
        }
        QAction* item = AddItem(examples, name, QString::fromLatin1(e.caption));
        item->setEnabled(false);
        connect(item, &QAction::triggered, this, [this, name] {
            const auto it = examples_.find(name);
            if (it != examples_.end() && it->second) it->second();
        });
    }

    // Misc
    QMenu* misc = AddMenu(this, nullptr, QStringLiteral("mnuMisc"), QStringLiteral("&Misc"));
    connect(AddItem(misc, QStringLiteral("mnupopupcalc"), QStringLiteral("Pop-up &Calculator")),
            &QAction::triggered, &model_, &FrameModel::PopUpCalculator);
    connect(AddItem(misc, QStringLiteral("mnucardfile"), QStringLiteral("Pop-up Card&File")),
            &QAction::triggered, &model_, &FrameModel::PopUpCardFile);

    // Window, with the list of open child windows after the four commands.
    windowMenu_ = AddMenu(this, nullptr, QStringLiteral("mnuwindow"), QStringLiteral("&Window"));
    connect(AddItem(windowMenu_, QStringLiteral("mnucascade"), QStringLiteral("&Cascade")),
            &QAction::triggered, this, [this] { ArrangeChildren(ArrangeMode::Cascade); });
    connect(AddItem(windowMenu_, QStringLiteral("mnutile"), QStringLiteral("Tile &Horizontal")),
            &QAction::triggered, this, [this] { ArrangeChildren(ArrangeMode::TileHorizontal); });
    connect(AddItem(windowMenu_, QStringLiteral("mnutilevert"), QStringLiteral("Tile &Vertical")),
            &QAction::triggered, this, [this] { ArrangeChildren(ArrangeMode::TileVertical); });
    connect(AddItem(windowMenu_, QStringLiteral("mnuarrange"), QStringLiteral("Arrange &Icons")),
            &QAction::triggered, this, [this] { ArrangeChildren(ArrangeMode::ArrangeIcons); });
    connect(windowMenu_, &QMenu::aboutToShow, this, &FrameWindow::RefreshWindowList);

    // About and Help are commands on the bar itself.
    auto* about = new QAction(QStringLiteral("&About"), this);
    about->setObjectName(QStringLiteral("mnuabout"));
    connect(about, &QAction::triggered, this, &FrameWindow::ShowAbout);
    auto* help = new QAction(QStringLiteral("&Help"), this);
    help->setObjectName(QStringLiteral("mnuhelp"));
    connect(help, &QAction::triggered, this, &FrameWindow::ShowHelp);
    for (QMenu* m : {file, edit, options, psychro, misc, windowMenu_}) frameBar_ << m->menuAction();
    frameBar_ << about << help;
    ShowMenusOf(nullptr);
}

void FrameWindow::BuildToolbar() {
    toolbar_ = new QToolBar(this);
    toolbar_->setObjectName(QStringLiteral("picToolbar"));
    toolbar_->setMovable(false);
    toolbar_->setFloatable(false);
    toolbar_->toggleViewAction()->setVisible(false);
    toolbar_->setIconSize(QSize(25, 22));
    toolbar_->setContentsMargins(0, 0, 0, 0);
    toolbar_->layout()->setContentsMargins(0, 0, 0, 0);
    toolbar_->layout()->setSpacing(0);
    addToolBar(Qt::TopToolBarArea, toolbar_);

    struct Button {
        const char* name;
        ToolbarIcon icon;
        const char* tip;
    };
    static const Button buttons[] = {
        {"imgFileNewButton", ToolbarIcon::New, "New notepad file"},
        {"imgFileOpenButton", ToolbarIcon::Open, "Open notepad file"},
        {"imgCutButton", ToolbarIcon::Cut, "Cut"},
        {"imgCopyButton", ToolbarIcon::Copy, "Copy"},
        {"imgPasteButton", ToolbarIcon::Paste, "Paste"},
    };
    for (const Button& b : buttons) {
        const QString name = QString::fromLatin1(b.name);
        QAction* action =
            toolbar_->addAction(ToolbarButtonIcon(b.icon), QString::fromLatin1(b.tip));
        action->setObjectName(name + QStringLiteral("Action"));
        toolbar_->widgetForAction(action)->setObjectName(name);
        // The design's gaps between the buttons, in pixels (Open stands apart from Cut).
        const int gap = b.icon == ToolbarIcon::Open ? 12 : 4;
        if (b.icon != ToolbarIcon::Paste) {
            auto* spacer = new QWidget(toolbar_);
            spacer->setFixedWidth(gap);
            toolbar_->addWidget(spacer)->setObjectName(name + QStringLiteral("Gap"));
        }
        switch (b.icon) {
            case ToolbarIcon::New:
                action->setEnabled(false);
                connect(action, &QAction::triggered, this, [this] {
                    if (notepads_) notepads_->NewNotepad();
                });
                break;
            case ToolbarIcon::Open:
                action->setEnabled(false);
                connect(action, &QAction::triggered, this, [this] {
                    if (notepads_) notepads_->OpenNotepad();
                });
                break;
            case ToolbarIcon::Cut:
                connect(action, &QAction::triggered, this, &FrameWindow::EditCut);
                break;
            case ToolbarIcon::Copy:
                connect(action, &QAction::triggered, this, &FrameWindow::EditCopy);
                break;
            case ToolbarIcon::Paste:
                connect(action, &QAction::triggered, this, &FrameWindow::EditPaste);
                break;
        }
    }
}

void FrameWindow::RegisterExample(const QString& itemName, std::function<void()> run) {
    QAction* item = MenuItem(itemName);
    if (!item) return;
    item->setEnabled(bool(run));
    examples_[itemName] = std::move(run);
}

void FrameWindow::AttachNotepads(editor::NotepadCommands& notepads) {
    notepads_ = &notepads;
    for (const char* name : {"mnuFNew", "mnuFOpen"})
        MenuItem(QString::fromLatin1(name))->setEnabled(true);
    for (int i = 0; i <= 8; ++i) RecentFileItem(i)->setEnabled(true);
    for (const char* name : {"imgFileNewButtonAction", "imgFileOpenButtonAction"})
        ToolbarItem(QString::fromLatin1(name))->setEnabled(true);
}

void FrameWindow::FrameStartup() {
    model_.FrameStartup();
    SetEditButtonsVisible(false);
    if (notepads_) notepads_->Startup();
}

QMdiSubWindow* FrameWindow::AddChildWindow(QWidget* widget) {
    widget->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow* sub = mdiArea_->addSubWindow(widget);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // Ctrl+F4 closes the active child, as in every multiple-document frame; the toolkit's own
    // keys for a child's Close depend on the desktop (Ctrl+W only, under X11).
    if (QMenu* menu = sub->systemMenu()) {
        const QList<QKeySequence> closeKeys = QKeySequence::keyBindings(QKeySequence::Close);
        const QKeySequence ctrlF4(Qt::CTRL | Qt::Key_F4);
        for (QAction* item : menu->actions()) {
            QList<QKeySequence> keys = item->shortcuts();
            const bool isClose = std::any_of(keys.cbegin(), keys.cend(),
                                             [&](const auto& k) { return closeKeys.contains(k); });
            if (isClose && !keys.contains(ctrlF4)) item->setShortcuts(keys << ctrlF4);
        }
    }
    sub->show();
    return sub;
}

bool FrameWindow::ActivateChildWindow(int n) {
    return ui::ActivateChildWindow(*mdiArea_, n);
}

void FrameWindow::RefreshWindowList() {
    ui::ListChildWindows(*mdiArea_, windowMenu_, windowListActions_);
}

void FrameWindow::ShowMenusOf(QMdiSubWindow* active) {
    QList<QAction*> items = frameBar_;
    if (auto* child = active ? dynamic_cast<ui::ChildWindow*>(active->widget()) : nullptr) {
        if (const QList<QMenu*> own = child->MenuBarMenus(); !own.isEmpty()) {
            items.clear();
            for (QMenu* m : own) items << m->menuAction();
        }
    }
    QMenuBar* bar = menuBar();
    if (bar->actions() == items) return;
    bar->clear();
    bar->addActions(items);
}

void FrameWindow::ArrangeChildren(ArrangeMode mode) {
    if (mode == ArrangeMode::Cascade) {
        mdiArea_->cascadeSubWindows();
        return;
    }
    const QList<QMdiSubWindow*> windows = mdiArea_->subWindowList(QMdiArea::CreationOrder);
    QList<QMdiSubWindow*> normal;
    QList<QMdiSubWindow*> icons;
    for (QMdiSubWindow* sub : windows) {
        if (sub->isHidden()) continue;
        (sub->isMinimized() ? icons : normal) << sub;
    }
    const QRect area = mdiArea_->viewport()->rect();
    // Minimised windows line up along the bottom edge, left to right.
    int iconRowTop = area.bottom() + 1;
    {
        int x = area.left();
        int rowHeight = 0;
        int y = area.bottom() + 1;
        for (QMdiSubWindow* sub : icons) {
            const QSize size = sub->size();
            if (rowHeight == 0) {
                rowHeight = size.height();
                y -= rowHeight;
            }
            if (x > area.left() && x + size.width() > area.right() + 1) {
                x = area.left();
                y -= rowHeight;
            }
            sub->move(x, y);
            x += size.width();
            iconRowTop = y;
        }
    }
    if (mode == ArrangeMode::ArrangeIcons || normal.isEmpty()) return;
    const int count = static_cast<int>(normal.size());
    const int height = std::max(1, iconRowTop - area.top());
    for (int i = 0; i < count; ++i) {
        QMdiSubWindow* sub = normal[i];
        if (sub->isMaximized()) sub->showNormal();
        QRect r;
        if (mode == ArrangeMode::TileHorizontal) {
            // One above the other, each as wide as the area.
            const int top = area.top() + height * i / count;
            const int bottom = area.top() + height * (i + 1) / count;
            r = QRect(area.left(), top, area.width(), bottom - top);
        } else {
            // Side by side, each as tall as the area.
            const int left = area.left() + area.width() * i / count;
            const int right = area.left() + area.width() * (i + 1) / count;
            r = QRect(left, area.top(), right - left, height);
        }
        sub->setGeometry(r);
    }
}

void FrameWindow::ToggleToolbar(QAction* origin) {
    QAction* frameItem = MenuItem(QStringLiteral("mnuOToolbar"));
    if (origin && origin != frameItem) frameItem->setChecked(origin->isChecked());
    toolbar_->setVisible(origin ? origin->isChecked() : !ToolbarVisible());
}

bool FrameWindow::ToolbarVisible() const {
    return toolbar_->isVisibleTo(this);
}

void FrameWindow::SetEditButtonsVisible(bool visible) {
    // The gaps before Cut, Copy and Paste go with them: nothing is left over when they are hidden.
    for (const char* name : {"imgFileOpenButtonGap", "imgCutButtonAction", "imgCutButtonGap",
                             "imgCopyButtonAction", "imgCopyButtonGap", "imgPasteButtonAction"})
        ToolbarItem(QString::fromLatin1(name))->setVisible(visible);
    for (const char* name : {"mnuclosenotepa", "mnusave", "mnusaveas"})
        MenuItem(QString::fromLatin1(name))->setEnabled(visible);
}

QWidget* FrameWindow::FocusedFieldOfActiveChild() const {
    QWidget* focus = QApplication::focusWidget();
    QMdiSubWindow* active = mdiArea_->activeSubWindow();
    if (!focus || !active || !active->isAncestorOf(focus)) return nullptr;
    return focus;
}

void FrameWindow::EditCut() {
    if (QWidget* field = FocusedFieldOfActiveChild()) EditCutIn(field, program_.Clipboard());
}

void FrameWindow::EditCopy() {
    if (QWidget* field = FocusedFieldOfActiveChild()) EditCopyIn(field, program_.Clipboard());
}

void FrameWindow::EditPaste() {
    if (QWidget* field = FocusedFieldOfActiveChild()) EditPasteIn(field, program_.Clipboard());
}

void FrameWindow::EditDelete() {
    // Delete works on the focused field anywhere in the program, not only in the active child.
    if (QWidget* field = QApplication::focusWidget()) EditDeleteIn(field);
}

void FrameWindow::ShowAbout() {
    AboutDialog about(program_, model_.SolvesShownByAbout(), this);
    about.exec();
}

QString FrameWindow::HelpDocument() {
    return QStringLiteral(":/help/kaldrix.html");
}

void FrameWindow::ShowHelp() {
    if (!help_) {
        help_ = new HelpWindow(HelpDocument());
        help_->setAttribute(Qt::WA_DeleteOnClose);
        if (!help_->Loaded()) {
            delete help_;
            program_.Messages().Information(QStringLiteral("The help text could not be found."));
            return;
        }
        help_->PlaceOn(screen());
    }
    help_->Raise();
}

void FrameWindow::PrinterSetup() {
    program_.Printer().ShowSetupDialog();
}

void FrameWindow::ExitNow() {
    emit exitRequested();
}

namespace {

// Searches a menu item and its submenus; child windows' items of the same names are never met.
QAction* FindInMenus(const QList<QAction*>& items, const QString& controlName) {
    for (QAction* item : items) {
        if (item->objectName() == controlName) return item;
        if (item->menu()) {
            if (QAction* found = FindInMenus(item->menu()->actions(), controlName)) return found;
        }
    }
    return nullptr;
}

}  // namespace

QAction* FrameWindow::MenuItem(const QString& controlName) const {
    return FindInMenus(frameBar_, controlName);
}

QAction* FrameWindow::ToolbarItem(const QString& controlName) const {
    for (QAction* item : toolbar_->actions()) {
        if (item->objectName() == controlName) return item;
    }
    return nullptr;
}

void FrameWindow::closeEvent(QCloseEvent* event) {
    // FrameShutdown: the child windows close first; one that refuses (an editor whose user
    // cancelled the save question) cancels the whole close, and the windows after it are not asked.
    for (QMdiSubWindow* sub : mdiArea_->subWindowList(QMdiArea::CreationOrder)) {
        if (!sub->close()) {
            event->ignore();
            return;
        }
    }
    model_.CloseStartedCalculator();
    event->accept();
    emit exitRequested();
}

}  // namespace kaldrix::frame
