// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/notepad_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include "editor/editor_windows.h"
#include "editor/find_dialog.h"
#include "platform/ui/menu_items.h"
#include "platform/ui/select_all.h"
#include "platform/ui/window_list.h"

namespace kaldrix::editor {

using ui::AddItem;
using ui::AddSeparator;
using ui::MenuText;
using ui::SelectAllIn;

namespace {

// A menu of the window's own bar (parent is the window) or a submenu (parent is a menu).
QMenu* AddMenu(QList<QMenu*>* bar, QWidget* parent, const QString& name, const QString& caption) {
    auto* menu = new QMenu(caption, parent);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    if (auto* parentMenu = qobject_cast<QMenu*>(parent)) {
        parentMenu->addMenu(menu);
    } else {
        bar->append(menu);
    }
    return menu;
}

}  // namespace

NotePadWindow::NotePadWindow(EditorWindows& owner, int slot) : owner_(owner), slot_(slot) {
    setObjectName(QStringLiteral("frmNotePad"));
    setProperty("tag", slot);
    setWindowTitle(QStringLiteral("Untitled"));

    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("Text1"));
    text_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text_->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(text_);
    setFocusProxy(text_);

    connect(text_, &QPlainTextEdit::textChanged, this,
            [this] { owner_.Model().TextChanged(slot_); });
    BuildMenus();
}

NotePadWindow::~NotePadWindow() = default;

QSize NotePadWindow::sizeHint() const {
    // Where a new window opens and what cascading gives it: room for some lines of notes.
    return {560, 400};
}

void NotePadWindow::BuildMenus() {
    ui::FrameHost& frame = owner_.Frame();
    EditorModel& model = owner_.Model();

    QMenu* file = AddMenu(&menus_, this, QStringLiteral("mnuFile"), QStringLiteral("&File"));
    connect(AddItem(file, QStringLiteral("mnuFNew"), QStringLiteral("&New")), &QAction::triggered,
            this, [&model] { model.NewEditorWindow(); });
    connect(AddItem(file, QStringLiteral("mnuFOpen"), QStringLiteral("&Open...")),
            &QAction::triggered, this, [&model] { model.ShowOpenDialog(); });
    connect(AddItem(file, QStringLiteral("mnuFClose"), QStringLiteral("&Close")),
            &QAction::triggered, this, [this] { CloseWindow(); });
    connect(AddItem(file, QStringLiteral("mnuFSave"), QStringLiteral("&Save")), &QAction::triggered,
            this, [this, &model] { model.Save(slot_); });
    connect(AddItem(file, QStringLiteral("mnuFSaveAs"), QStringLiteral("Save &As...")),
            &QAction::triggered, this, [this, &model] { model.SaveAs(slot_); });
    AddSeparator(file, QStringLiteral("mnuFSep"));
    connect(AddItem(file, QStringLiteral("mnuFExit"), QStringLiteral("E&xit")), &QAction::triggered,
            this, [&frame] { frame.CloseFrame(); });
    AddSeparator(file, QStringLiteral("mnurecentfile0"))->setVisible(false);
    for (int i = 1; i <= RecentCount; ++i) {
        QAction* item = AddItem(file, QStringLiteral("mnurecentfile%1").arg(i), RecentKey(i));
        item->setData(RecentKey(i));
        item->setVisible(false);
        connect(item, &QAction::triggered, this,
                [item, &model] { model.RecentFileChosen(item->data().toString()); });
    }

    QMenu* edit = AddMenu(&menus_, this, QStringLiteral("mnuEdit"), QStringLiteral("&Edit"));
    connect(AddItem(edit, QStringLiteral("mnuECut"), QStringLiteral("Cu&t"),
                    QKeySequence(Qt::CTRL | Qt::Key_X)),
            &QAction::triggered, this, [&frame] { frame.EditCut(); });
    connect(AddItem(edit, QStringLiteral("mnuECopy"), QStringLiteral("&Copy"),
                    QKeySequence(Qt::CTRL | Qt::Key_C)),
            &QAction::triggered, this, [&frame] { frame.EditCopy(); });
    connect(AddItem(edit, QStringLiteral("mnuEPaste"), QStringLiteral("&Paste"),
                    QKeySequence(Qt::CTRL | Qt::Key_V)),
            &QAction::triggered, this, [&frame] { frame.EditPaste(); });
    connect(AddItem(edit, QStringLiteral("mnuEDelete"), QStringLiteral("De&lete"),
                    QKeySequence(Qt::Key_Delete)),
            &QAction::triggered, this, [&frame] { frame.EditDelete(); });
    AddSeparator(edit, QStringLiteral("mnuESep1"));
    connect(AddItem(edit, QStringLiteral("mnuESelectAll"), QStringLiteral("Select &All")),
            &QAction::triggered, this, [this] {
                // The focused field of this window; the text when the focus is elsewhere.
                QWidget* focus = QApplication::focusWidget();
                if (!focus || !isAncestorOf(focus) || !SelectAllIn(focus)) SelectAllIn(text_);
            });
    connect(AddItem(edit, QStringLiteral("mnuETime"), QStringLiteral("Time/&Date")),
            &QAction::triggered, this, [this] {
                // The system's general date-and-time form.
                text_->insertPlainText(
                    QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat));
            });

    QMenu* search = AddMenu(&menus_, this, QStringLiteral("mnuSearch"), QStringLiteral("&Search"));
    connect(AddItem(search, QStringLiteral("mnuSFind"), QStringLiteral("&Find")),
            &QAction::triggered, this, [this] { owner_.OpenFindDialog(slot_); });
    connect(AddItem(search, QStringLiteral("mnuSFindNext"), QStringLiteral("Find &Next"),
                    QKeySequence(Qt::Key_F3)),
            &QAction::triggered, this, [this] { owner_.FindNext(slot_); });

    QMenu* options =
        AddMenu(&menus_, this, QStringLiteral("mnuOptions"), QStringLiteral("&Options"));
    QAction* toolbar = AddItem(options, QStringLiteral("mnuOToolbar"), QStringLiteral("&Toolbar"));
    toolbar->setCheckable(true);
    connect(toolbar, &QAction::triggered, this,
            [toolbar, &frame] { frame.ToggleToolbar(toolbar); });
    connect(options, &QMenu::aboutToShow, this,
            [toolbar, &frame] { toolbar->setChecked(frame.ToolbarVisible()); });
    toolbar->setChecked(frame.ToolbarVisible());
    QMenu* fonts = AddMenu(&menus_, options, QStringLiteral("mnuFont"), QStringLiteral("&Font"));
    const QStringList& families = owner_.FontFamilies();
    for (qsizetype i = 0; i < families.size(); ++i) {
        const QString family = families[i];
        QAction* item = AddItem(fonts, QStringLiteral("mnuFontName%1").arg(i), MenuText(family));
        connect(item, &QAction::triggered, this, [this, family] {
            QFont font = text_->font();
            font.setFamily(family);
            text_->setFont(font);
        });
    }

    windowMenu_ = AddMenu(&menus_, this, QStringLiteral("mnuWindow"), QStringLiteral("&Window"));
    connect(AddItem(windowMenu_, QStringLiteral("mnuWCascade"), QStringLiteral("&Cascade")),
            &QAction::triggered, this,
            [&frame] { frame.ArrangeChildren(ui::ArrangeMode::Cascade); });
    connect(AddItem(windowMenu_, QStringLiteral("mnuWTile"), QStringLiteral("&Tile")),
            &QAction::triggered, this,
            [&frame] { frame.ArrangeChildren(ui::ArrangeMode::TileHorizontal); });
    connect(AddItem(windowMenu_, QStringLiteral("mnuWArrange"), QStringLiteral("&Arrange Icons")),
            &QAction::triggered, this,
            [&frame] { frame.ArrangeChildren(ui::ArrangeMode::ArrangeIcons); });
    connect(windowMenu_, &QMenu::aboutToShow, this, &NotePadWindow::RefreshWindowList);
}

void NotePadWindow::RefreshWindowList() {
    ui::ListChildWindows(*owner_.Frame().ChildArea(), windowMenu_, windowListActions_);
}

QAction* NotePadWindow::MenuItem(const QString& controlName) const {
    for (QMenu* menu : menus_) {
        if (menu->objectName() == controlName) return menu->menuAction();
        if (auto* item = menu->findChild<QAction*>(controlName)) return item;
    }
    return nullptr;
}

QString NotePadWindow::Text() const {
    // The raw text: toPlainText() would turn no-break spaces into spaces and U+2028 into LF.
    QString text = text_->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

void NotePadWindow::SetText(const QString& text) {
    text_->setPlainText(text);
}

int NotePadWindow::SelectionStart() const {
    return text_->textCursor().selectionStart();
}

int NotePadWindow::SelectionLength() const {
    const QTextCursor cursor = text_->textCursor();
    return cursor.selectionEnd() - cursor.selectionStart();
}

void NotePadWindow::Select(int start, int length) {
    QTextCursor cursor = text_->textCursor();
    cursor.setPosition(start);
    cursor.setPosition(start + length, QTextCursor::KeepAnchor);
    text_->setTextCursor(cursor);
}

void NotePadWindow::SetCaption(const QString& caption) {
    // "[*]" in a title is Qt's modification mark; doubled it shows as itself.
    QString title = caption;
    title.replace(QLatin1String("[*]"), QLatin1String("[*][*]"));
    setWindowTitle(title);
}

void NotePadWindow::ShowRecentFiles(const RecentMenu& menu) {
    if (QAction* heading = MenuItem(QStringLiteral("mnurecentfile0")))
        heading->setVisible(menu.headingVisible);
    for (int i = 1; i <= RecentCount; ++i) {
        QAction* item = MenuItem(QStringLiteral("mnurecentfile%1").arg(i));
        if (!item) continue;
        item->setText(MenuText(menu.captions[static_cast<std::size_t>(i)]));
        item->setData(menu.captions[static_cast<std::size_t>(i)]);
        item->setVisible(menu.visible[static_cast<std::size_t>(i)]);
    }
}

void NotePadWindow::ShowWindow() {
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (!sub) sub = owner_.Frame().AddChildWindow(this);
    sub->show();
    owner_.Frame().ChildArea()->setActiveSubWindow(sub);
    text_->setFocus();
}

void NotePadWindow::CloseWindow() {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        sub->close();
    } else {
        close();
    }
}

void NotePadWindow::closeEvent(QCloseEvent* event) {
    if (closed_) {
        event->accept();
        return;
    }
    if (!owner_.Model().QueryClose(slot_)) {
        event->ignore();
        return;
    }
    event->accept();
    closed_ = true;
    owner_.Model().EditorClosed(slot_);
}

bool NotePadWindow::eventFilter(QObject* watched, QEvent* event) {
    // The find dialog comes to the front when the text gets the focus, without taking it.
    if (watched == text_ && event->type() == QEvent::FocusIn) {
        if (FindDialog* find = owner_.Find(); find && find->isVisible()) find->raise();
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace kaldrix::editor
