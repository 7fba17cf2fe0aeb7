// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <map>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include "editor/editor_windows.h"
#include "editor/find_dialog.h"
#include "editor/notepad_window.h"
#include "frame/frame_window.h"
#include "platform/profile_file.h"
#include "platform/testing/widget_test.h"

namespace kaldrix::editor {
namespace {

using platform::Answer;

class EditorWindowTest : public platform::testing::WidgetTest {
  protected:
    EditorWindowTest() {
        fakes.services.profile = &profile;
        QDir().mkpath(dir.filePath(QStringLiteral("config")));
    }

    void Start() {
        frame.AttachNotepads(*editors);
        frame.FrameStartup();
        frame.show();
        DeletePending();
    }
    bool ButtonVisible(const char* name) const {
        return frame.findChild<QAction*>(QString::fromLatin1(name))->isVisible();
    }
    QString MakeFile(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    NotePadWindow* NewWindow() {
        frame.MenuItem(QStringLiteral("mnuFNew"))->trigger();
        return editors->Window(editors->Model().Table().Count() == 0 ? 1 : ActiveSlot());
    }
    int ActiveSlot() { return editors->ActiveEditorSlot(); }
    QStringList BarCaptions() const {
        QStringList captions;
        for (QAction* a : frame.menuBar()->actions()) captions << a->text();
        return captions;
    }

    QTemporaryDir dir;
    QString iniPath = dir.filePath(QStringLiteral("config/Kaldrix.INI"));
    platform::IniProfileService profile{iniPath};
    frame::FrameWindow frame{program};
    EditorWindows* editors = new EditorWindows(program, frame, &frame);
};

TEST_F(EditorWindowTest, StartUpShowsNoEditorAndLoadsTheRecentList) {
    MakeFile(QStringLiteral("config/Kaldrix.INI"),
             "[Recent Files]\nRecentFile1=/home/u/R&D notes.txt\n");
    Start();
    EXPECT_TRUE(frame.ChildArea()->subWindowList().isEmpty());
    EXPECT_TRUE(ButtonVisible("imgFileNewButtonAction"));
    EXPECT_TRUE(ButtonVisible("imgFileOpenButtonAction"));
    EXPECT_FALSE(ButtonVisible("imgCutButtonAction"));
    EXPECT_FALSE(ButtonVisible("imgCopyButtonAction"));
    EXPECT_FALSE(ButtonVisible("imgPasteButtonAction"));
    EXPECT_EQ(editors->Model().Table().Count(), 1);
    EXPECT_TRUE(editors->Model().Table().Slot(1).Closed);

    EXPECT_TRUE(frame.RecentFileItem(0)->isVisible());
    QAction* first = frame.RecentFileItem(1);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->text(), QStringLiteral("/home/u/R&&D notes.txt"));  // "&" shown as itself
    EXPECT_FALSE(frame.RecentFileItem(2)->isVisible());
    EXPECT_TRUE(fakes.messages.shown.empty());
}

TEST_F(EditorWindowTest, TheEditorMenuBarReplacesTheFramesWhileActive) {
    Start();
    const QStringList frameBar = BarCaptions();
    NotePadWindow* window = NewWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Untitled:1"));
    EXPECT_EQ(window->objectName(), QStringLiteral("frmNotePad"));
    EXPECT_EQ(BarCaptions(), (QStringList{"&File", "&Edit", "&Search", "&Options", "&Window"}));
    EXPECT_TRUE(ButtonVisible("imgCutButtonAction"));

    struct Item {
        const char* name;
        const char* caption;
        QKeySequence shortcut;
    };
    const Item items[] = {
        {"mnuFNew", "&New", {}},
        {"mnuFOpen", "&Open...", {}},
        {"mnuFClose", "&Close", {}},
        {"mnuFSave", "&Save", {}},
        {"mnuFSaveAs", "Save &As...", {}},
        {"mnuFExit", "E&xit", {}},
        {"mnuECut", "Cu&t", QKeySequence(Qt::CTRL | Qt::Key_X)},
        {"mnuECopy", "&Copy", QKeySequence(Qt::CTRL | Qt::Key_C)},
        {"mnuEPaste", "&Paste", QKeySequence(Qt::CTRL | Qt::Key_V)},
        {"mnuEDelete", "De&lete", QKeySequence(Qt::Key_Delete)},
        {"mnuESelectAll", "Select &All", {}},
        {"mnuETime", "Time/&Date", {}},
        {"mnuSFind", "&Find", {}},
        {"mnuSFindNext", "Find &Next", QKeySequence(Qt::Key_F3)},
        {"mnuOToolbar", "&Toolbar", {}},
        {"mnuFont", "&Font", {}},
        {"mnuWCascade", "&Cascade", {}},
        {"mnuWTile", "&Tile", {}},
        {"mnuWArrange", "&Arrange Icons", {}},
    };
    for (const Item& item : items) {
        QAction* action = window->MenuItem(QString::fromLatin1(item.name));
        ASSERT_NE(action, nullptr) << item.name;
        EXPECT_EQ(action->text(), QString::fromLatin1(item.caption)) << item.name;
        EXPECT_EQ(action->shortcut(), item.shortcut) << item.name;
    }
    EXPECT_TRUE(window->MenuItem(QStringLiteral("mnuFSep"))->isSeparator());
    EXPECT_TRUE(window->MenuItem(QStringLiteral("mnuESep1"))->isSeparator());
    EXPECT_FALSE(window->MenuItem(QStringLiteral("mnurecentfile0"))->isVisible());
    // One font item per installed font family.
    EXPECT_EQ(window->MenuItem(QStringLiteral("mnuFont"))->menu()->actions().size(),
              QFontDatabase::families().size());

    window->CloseWindow();
    DeletePending();
    EXPECT_EQ(BarCaptions(), frameBar);
    EXPECT_FALSE(ButtonVisible("imgCutButtonAction"));
}

TEST_F(EditorWindowTest, TheEditorMenuBarInOrder) {
    Start();
    NotePadWindow* window = NewWindow();
    ASSERT_NE(window, nullptr);
    struct Row {
        int depth;
        const char* name;
        const char* caption;  // "-" for a separator
        QKeySequence shortcut;
        bool visible = true;
    };
    const Row expected[] = {
        {0, "mnuFile", "&File", {}},
        {1, "mnuFNew", "&New", {}},
        {1, "mnuFOpen", "&Open...", {}},
        {1, "mnuFClose", "&Close", {}},
        {1, "mnuFSave", "&Save", {}},
        {1, "mnuFSaveAs", "Save &As...", {}},
        {1, "mnuFSep", "-", {}},
        {1, "mnuFExit", "E&xit", {}},
        {1, "mnurecentfile0", "-", {}, false},
        {1, "mnurecentfile1", "RecentFile1", {}, false},
        {1, "mnurecentfile2", "RecentFile2", {}, false},
        {1, "mnurecentfile3", "RecentFile3", {}, false},
        {1, "mnurecentfile4", "RecentFile4", {}, false},
        {1, "mnurecentfile5", "RecentFile5", {}, false},
        {1, "mnurecentfile6", "RecentFile6", {}, false},
        {1, "mnurecentfile7", "RecentFile7", {}, false},
        {1, "mnurecentfile8", "RecentFile8", {}, false},
        {0, "mnuEdit", "&Edit", {}},
        {1, "mnuECut", "Cu&t", QKeySequence(Qt::CTRL | Qt::Key_X)},
        {1, "mnuECopy", "&Copy", QKeySequence(Qt::CTRL | Qt::Key_C)},
        {1, "mnuEPaste", "&Paste", QKeySequence(Qt::CTRL | Qt::Key_V)},
        {1, "mnuEDelete", "De&lete", QKeySequence(Qt::Key_Delete)},
        {1, "mnuESep1", "-", {}},
        {1, "mnuESelectAll", "Select &All", {}},
        {1, "mnuETime", "Time/&Date", {}},
        {0, "mnuSearch", "&Search", {}},
        {1, "mnuSFind", "&Find", {}},
        {1, "mnuSFindNext", "Find &Next", QKeySequence(Qt::Key_F3)},
        {0, "mnuOptions", "&Options", {}},
        {1, "mnuOToolbar", "&Toolbar", {}},
        {1, "mnuFont", "&Font", {}},
        {0, "mnuWindow", "&Window", {}},
        {1, "mnuWCascade", "&Cascade", {}},
        {1, "mnuWTile", "&Tile", {}},
        {1, "mnuWArrange", "&Arrange Icons", {}},
    };
    std::vector<std::pair<int, QAction*>> rows;
    for (QAction* top : frame.menuBar()->actions()) {
        rows.emplace_back(0, top);
        // The window list joins the Window menu only when that menu opens.
        for (QAction* item : top->menu()->actions()) rows.emplace_back(1, item);
    }
    ASSERT_EQ(rows.size(), std::size(expected));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& [depth, item] = rows[i];
        const Row& row = expected[i];
        EXPECT_EQ(depth, row.depth) << row.name;
        EXPECT_EQ(item->objectName(), QString::fromLatin1(row.name)) << i;
        EXPECT_EQ(item->isSeparator() ? QStringLiteral("-") : item->text(),
                  QString::fromLatin1(row.caption))
            << row.name;
        EXPECT_EQ(item->shortcut(), row.shortcut) << row.name;
        EXPECT_EQ(item->isVisible(), row.visible) << row.name;
    }
    emit window->MenuItem(QStringLiteral("mnuWindow"))->menu()->aboutToShow();
    const QList<QAction*> windowItems =
        window->MenuItem(QStringLiteral("mnuWindow"))->menu()->actions();
    ASSERT_EQ(windowItems.size(), 5);
    EXPECT_TRUE(windowItems[3]->isSeparator());
    EXPECT_EQ(windowItems[4]->text(), QStringLiteral("&1 Untitled:1"));
}

// Every item of a menu (and every title of a menu bar) has its own underlined letter, so that
// Alt and the letters reach each item; the lists a menu shows of files, fonts and windows are
// names, and a list's tenth window has no digit.
void ExpectAcceleratorsUnique(const QList<QAction*>& items, const QString& where) {
    std::map<int, QString> taken;
    for (QAction* item : items) {
        if (item->isSeparator()) continue;
        const QString name = item->objectName();
        const bool listed = name.startsWith(QLatin1String("mnurecentfile")) ||
                            name.startsWith(QLatin1String("mnuFontName"));
        const QKeySequence key = QKeySequence::mnemonic(item->text());
        if (listed) continue;
        if (name.startsWith(QLatin1String("windowList")) && key.isEmpty()) continue;
        EXPECT_FALSE(key.isEmpty()) << where.toStdString() << ": " << item->text().toStdString();
        if (key.isEmpty()) continue;
        const auto [at, inserted] = taken.emplace(key[0].toCombined(), item->text());
        EXPECT_TRUE(inserted) << where.toStdString() << ": " << item->text().toStdString()
                              << " and " << at->second.toStdString();
        if (item->menu()) ExpectAcceleratorsUnique(item->menu()->actions(), item->text());
    }
}

TEST_F(EditorWindowTest, EveryMenuHasAnAcceleratorForEachItem) {
    Start();
    // The frame's own bar, with its window list showing ten windows.
    for (int i = 0; i < 10; ++i) NewWindow();
    QMenu* frameWindows = frame.MenuItem(QStringLiteral("mnuwindow"))->menu();
    emit frameWindows->aboutToShow();
    EXPECT_EQ(frameWindows->actions().size(), 4 + 1 + 10);
    const QList<QAction*> frameBar = {
        frame.MenuItem(QStringLiteral("mnuFile")),    frame.MenuItem(QStringLiteral("mnuedit")),
        frame.MenuItem(QStringLiteral("mnuOptions")), frame.MenuItem(QStringLiteral("mnuEnthalpy")),
        frame.MenuItem(QStringLiteral("mnuMisc")),    frameWindows->menuAction(),
        frame.MenuItem(QStringLiteral("mnuabout")),   frame.MenuItem(QStringLiteral("mnuhelp"))};
    ExpectAcceleratorsUnique(frameBar, QStringLiteral("frame"));
    // The notepad's bar, which the active notepad shows, with its window list.
    NotePadWindow* window = editors->Window(ActiveSlot());
    ASSERT_NE(window, nullptr);
    emit window->MenuItem(QStringLiteral("mnuWindow"))->menu()->aboutToShow();
    ExpectAcceleratorsUnique(frame.menuBar()->actions(), QStringLiteral("notepad"));
    EXPECT_EQ(frame.menuBar()->actions().first()->objectName(), QStringLiteral("mnuFile"));
    EXPECT_NE(frame.menuBar()->actions().first(), frameBar.first());
}

TEST_F(EditorWindowTest, TheFrameFindsItsOwnItemsWhileEditorWindowsAreOpen) {
    Start();
    NotePadWindow* window = NewWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(frame.MenuItem(QStringLiteral("mnuFNew"))->text(),
              QStringLiteral("&New Notepad file"));
    EXPECT_EQ(frame.RecentFileItem(0)->text(),
              QStringLiteral("-------- Recent Notepad Files  ---------"));

    // A file recorded while the editor is open shows in both lists, each item in its own menu.
    const QString path = MakeFile(QStringLiteral("coil.txt"), "wet coil\r\n");
    fakes.fileDialogs.answers = {path};
    window->MenuItem(QStringLiteral("mnuFSaveAs"))->trigger();
    EXPECT_EQ(frame.RecentFileItem(1)->text(), path);
    EXPECT_EQ(window->MenuItem(QStringLiteral("mnurecentfile1"))->text(), path);
    EXPECT_EQ(frame.RecentFileItem(1)->menu(), nullptr);
    EXPECT_NE(frame.RecentFileItem(1), window->MenuItem(QStringLiteral("mnurecentfile1")));

    // The frame's Toolbar item keeps its own check mark when the editor's is used.
    window->MenuItem(QStringLiteral("mnuOToolbar"))->trigger();
    EXPECT_FALSE(frame.ToolbarVisible());
    EXPECT_FALSE(frame.MenuItem(QStringLiteral("mnuOToolbar"))->isChecked());
    frame.MenuItem(QStringLiteral("mnuOToolbar"))->trigger();
    EXPECT_TRUE(frame.ToolbarVisible());
    emit window->MenuItem(QStringLiteral("mnuOptions"))->menu()->aboutToShow();
    EXPECT_TRUE(window->MenuItem(QStringLiteral("mnuOToolbar"))->isChecked());

    // Closing the window takes its menus with it; the frame's stay.
    window->CloseWindow();
    DeletePending();
    EXPECT_EQ(frame.RecentFileItem(1)->text(), path);
}

TEST_F(EditorWindowTest, NewAndCascadedWindowsHaveRoomForNotes) {
    frame.resize(1000, 720);
    Start();
    QCoreApplication::processEvents();
    NotePadWindow* first = NewWindow();
    NotePadWindow* second = NewWindow();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(first, second);
    const QRect area = frame.ChildArea()->viewport()->rect();
    for (NotePadWindow* window : {first, second}) {
        const QMdiSubWindow* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
        ASSERT_NE(sub, nullptr);
        EXPECT_TRUE(area.contains(sub->geometry())) << window->windowTitle().toStdString();
        EXPECT_GE(window->width(), 500);
        EXPECT_GE(window->height(), 350);
    }
    frame.ArrangeChildren(frame::ArrangeMode::Cascade);
    for (NotePadWindow* window : {first, second}) {
        EXPECT_GE(window->width(), 500);
        EXPECT_GE(window->height(), 350);
    }
}

TEST_F(EditorWindowTest, ClosingTheFrameAsksButExitDoesNot) {
    Start();
    NotePadWindow* window = NewWindow();
    window->TextField()->insertPlainText(QStringLiteral("unsaved"));
    EXPECT_TRUE(editors->Model().Table().Slot(1).Modified);

    fakes.messages.answers = {Answer::Cancel};
    EXPECT_FALSE(frame.close());
    EXPECT_EQ(fakes.messages.Texts(),
              QStringList{QStringLiteral(
                  "The text in [Untitled:1] has changed.\n\rDo you want to save the changes?")});
    EXPECT_EQ(frame.ChildArea()->subWindowList().size(), 1);

    int exits = 0;
    QObject::connect(&frame, &frame::FrameWindow::exitRequested, [&exits] { ++exits; });
    fakes.messages.Clear();
    frame.MenuItem(QStringLiteral("mnuFExit"))->trigger();
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(fakes.messages.shown.empty());
}

TEST_F(EditorWindowTest, OpeningSavingAndTheRecentItems) {
    Start();
    const QString path = MakeFile(QStringLiteral("plan.txt"), "Coil\r\nFan\r\n");
    fakes.fileDialogs.answers = {path};
    frame.MenuItem(QStringLiteral("mnuFOpen"))->trigger();
    NotePadWindow* window = editors->Window(1);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), path.toUpper());
    // The file's last line break is the one the format adds: the text field does not show it.
    EXPECT_EQ(window->TextField()->toPlainText(), QStringLiteral("Coil\nFan"));
    EXPECT_FALSE(editors->Model().Table().Slot(1).Modified);
    // The window opened by the dialog lists the file at once, and so does the frame.
    EXPECT_TRUE(window->MenuItem(QStringLiteral("mnurecentfile0"))->isVisible());
    EXPECT_EQ(window->MenuItem(QStringLiteral("mnurecentfile1"))->text(), path);
    EXPECT_EQ(frame.RecentFileItem(1)->text(), path);

    window->TextField()->moveCursor(QTextCursor::End);
    window->TextField()->insertPlainText(QStringLiteral("\nDuct"));
    window->MenuItem(QStringLiteral("mnuFSave"))->trigger();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("Coil\r\nFan\r\nDuct\r\n"));
    EXPECT_TRUE(fakes.fileDialogs.shown.size() == 1u);

    // The editor's recent item opens a second window of the file.
    window->MenuItem(QStringLiteral("mnurecentfile1"))->trigger();
    EXPECT_EQ(frame.ChildArea()->subWindowList().size(), 2);
    EXPECT_TRUE(fakes.messages.shown.empty());
}

// The text field's plain text would turn no-break spaces into spaces and U+2028 and U+2029 into
// line breaks: open and save through the real window gives every byte back, the final line
// break included; a file without one gains one in its first line's style. Saving again, or
// opening the saved file and saving it, changes nothing.
TEST_F(EditorWindowTest, AnUneditedSaveKeepsEveryByte) {
    Start();
    struct Case {
        const char* name;
        QByteArray bytes;
        QByteArray eol;
    };
    const Case cases[] = {
        {"latin1.txt",
         "50\xa0"
         "F\r\nGr\xfc\xdf"
         "e\r\n",
         ""},
        {"utf8.txt",
         "50\xc2\xa0"
         "F\xe2\x80\xa8line\xe2\x80\xa9para\nend",
         "\n"},
        {"cr.txt", "one\rtwo\r", ""},
        {"lf.txt", "one\ntwo\n", ""},
        {"crlf.txt", "eins\r\nzwei\r\n", ""},
        {"two-breaks.txt", "eins\r\nzwei\r\n\r\n", ""},
        {"mixed.txt", "a\r\nb\nc\rd\n", ""},
        {"bom.txt", "\xef\xbb\xbfnotes", "\r\n"},
    };
    const auto bytesOf = [](const QString& path) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    };
    for (const Case& c : cases) {
        const QString path = MakeFile(QString::fromLatin1(c.name), c.bytes);
        const int n = editors->Model().OpenTextFile(path);
        ASSERT_GT(n, 0) << c.name;
        editors->Model().Save(n);
        EXPECT_EQ(bytesOf(path), c.bytes + c.eol) << c.name;
        editors->Model().Save(n);
        EXPECT_EQ(bytesOf(path), c.bytes + c.eol) << c.name << ", saved again";
        const int again = editors->Model().OpenTextFile(path);
        ASSERT_GT(again, 0) << c.name;
        editors->Model().Save(again);
        EXPECT_EQ(bytesOf(path), c.bytes + c.eol) << c.name << ", opened again and saved";
    }
    EXPECT_TRUE(fakes.messages.shown.empty());

    // An edit changes only what was edited: a letter typed at the end of the second line.
    const QString path = MakeFile(QStringLiteral("edit.txt"), "a\r\nb\xc2\xa0\nc\rd");
    const int n = editors->Model().OpenTextFile(path);
    QPlainTextEdit* field = editors->Window(n)->TextField();
    QTextCursor cursor(field->document()->findBlockByNumber(1));
    cursor.movePosition(QTextCursor::EndOfBlock);
    field->setTextCursor(cursor);
    QTest::keyClicks(field, QStringLiteral("X"));
    QTest::keyClick(field, Qt::Key_Return);
    QTest::keyClicks(field, QStringLiteral("Y"));
    editors->Model().Save(n);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("a\r\nb\xc2\xa0X\r\nY\nc\rd\r\n"));
}

// The frame's own notepad items (shown while another child window is active) are disabled with
// no notepad open; with one open they bring it forward and save or close it.
TEST_F(EditorWindowTest, TheFramesNotepadItemsActOnTheLastNotepad) {
    Start();
    const QStringList items = {"mnuclosenotepa", "mnusave", "mnusaveas"};
    const auto enabled = [&] {
        QStringList on;
        for (const QString& name : items)
            if (frame.MenuItem(name)->isEnabled()) on << name;
        return on;
    };
    EXPECT_EQ(enabled(), QStringList());

    const QString path = MakeFile(QStringLiteral("notes.txt"), "Coil\r\n");
    fakes.fileDialogs.answers = {path};
    frame.MenuItem(QStringLiteral("mnuFOpen"))->trigger();
    QMdiSubWindow* notepad = frame.ChildArea()->activeSubWindow();
    NotePadWindow* window = editors->Window(1);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(enabled(), items);
    window->TextField()->moveCursor(QTextCursor::End);
    window->TextField()->insertPlainText(QStringLiteral("\nFan"));

    QMdiSubWindow* other = frame.AddChildWindow(new QWidget);
    frame.ChildArea()->setActiveSubWindow(other);
    ASSERT_EQ(frame.menuBar()->actions(), frame.FrameBarItems());
    frame.MenuItem(QStringLiteral("mnusave"))->trigger();
    EXPECT_EQ(frame.ChildArea()->activeSubWindow(), notepad);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("Coil\r\nFan\r\n"));
    EXPECT_FALSE(editors->Model().Table().Slot(1).Modified);

    frame.ChildArea()->setActiveSubWindow(other);
    frame.MenuItem(QStringLiteral("mnuclosenotepa"))->trigger();
    DeletePending();
    EXPECT_EQ(frame.ChildArea()->subWindowList(), QList<QMdiSubWindow*>{other});
    EXPECT_EQ(enabled(), QStringList());
    EXPECT_TRUE(fakes.messages.shown.empty());
}

TEST_F(EditorWindowTest, TheFindDialog) {
    Start();
    NotePadWindow* window = NewWindow();
    window->TextField()->setPlainText(QStringLiteral("abab"));
    window->Select(0, 0);
    window->MenuItem(QStringLiteral("mnuSFind"))->trigger();
    FindDialog* find = editors->Find();
    ASSERT_NE(find, nullptr);
    EXPECT_EQ(find->objectName(), QStringLiteral("frmFind"));
    EXPECT_EQ(find->windowTitle(), QStringLiteral("Find"));
    EXPECT_EQ(find->findChild<QLabel*>()->text(), QStringLiteral("Fi&nd What:"));
    EXPECT_EQ(find->MatchCase()->text(), QStringLiteral("Match &Case"));
    EXPECT_EQ(find->Direction(0)->text(), QStringLiteral("&Up"));
    EXPECT_EQ(find->Direction(1)->text(), QStringLiteral("&Down"));
    EXPECT_TRUE(find->Direction(1)->isChecked());
    EXPECT_EQ(find->FindButton()->text(), QStringLiteral("&Find"));
    EXPECT_TRUE(find->FindButton()->isDefault());
    EXPECT_EQ(find->CancelButton()->text(), QStringLiteral("C&ancel"));
    EXPECT_FALSE(find->FindButton()->isEnabled());

    find->TextField()->setText(QStringLiteral("ab"));
    EXPECT_TRUE(find->FindButton()->isEnabled());
    find->FindButton()->click();
    EXPECT_EQ(window->SelectionStart(), 0);
    EXPECT_EQ(window->SelectionLength(), 2);
    window->MenuItem(QStringLiteral("mnuSFindNext"))->trigger();
    EXPECT_EQ(window->SelectionStart(), 2);
    window->MenuItem(QStringLiteral("mnuSFindNext"))->trigger();
    EXPECT_EQ(fakes.messages.Texts(), QStringList{QStringLiteral("Cannot find \"ab\"")});

    find->MatchCase()->click();
    find->TextField()->setText(QStringLiteral("AB"));
    find->CancelButton()->click();
    DeletePending();
    EXPECT_EQ(editors->Find(), nullptr);
    EXPECT_EQ(editors->Model().Search().SearchText, QStringLiteral("AB"));
    EXPECT_TRUE(editors->Model().Search().SearchMatchCase);

    // Opening again takes the selection.
    window->Select(1, 2);
    window->MenuItem(QStringLiteral("mnuSFind"))->trigger();
    ASSERT_NE(editors->Find(), nullptr);
    EXPECT_EQ(editors->Find()->TextField()->text(), QStringLiteral("ba"));
    EXPECT_TRUE(editors->Find()->MatchCase()->isChecked());
}

TEST_F(EditorWindowTest, F3FindsTheNextMatchAlsoFromTheFindDialog) {
    Start();
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    NotePadWindow* window = NewWindow();
    ASSERT_NE(window, nullptr);
    window->TextField()->setPlainText(QStringLiteral("duct, coil, duct, fan, duct"));
    window->Select(0, 0);
    QCoreApplication::processEvents();

    // No search text yet: F3 opens the find dialog.
    QTest::keyClick(window->TextField(), Qt::Key_F3);
    FindDialog* find = editors->Find();
    ASSERT_NE(find, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(find));
    QTest::keyClicks(find->TextField(), QStringLiteral("duct"));
    QTest::keyClick(find->TextField(), Qt::Key_Return);  // the default button, Find
    EXPECT_EQ(window->SelectionStart(), 0);
    QTest::keyClick(find->TextField(), Qt::Key_F3);
    EXPECT_EQ(window->SelectionStart(), 12);
    EXPECT_EQ(window->SelectionLength(), 4);

    // And from the text itself.
    window->TextField()->setFocus();
    QCoreApplication::processEvents();
    QTest::keyClick(window->TextField(), Qt::Key_F3);
    EXPECT_EQ(window->SelectionStart(), 23);
    EXPECT_TRUE(fakes.messages.shown.empty());
}

TEST_F(EditorWindowTest, ToolbarTimeDateFontAndToolbarItem) {
    Start();
    frame.findChild<QAction*>(QStringLiteral("imgFileNewButtonAction"))->trigger();
    NotePadWindow* window = editors->Window(1);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(ButtonVisible("imgPasteButtonAction"));

    // Time/Date replaces the selection with the date and time in the desktop's short form.
    window->TextField()->setPlainText(QStringLiteral("at: X"));
    window->Select(4, 1);
    const QString before =
        QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
    window->MenuItem(QStringLiteral("mnuETime"))->trigger();
    const QString after =
        QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
    const QString text = window->TextField()->toPlainText();
    EXPECT_TRUE(text == QStringLiteral("at: ") + before || text == QStringLiteral("at: ") + after)
        << text.toStdString();

    const QStringList families = QFontDatabase::families();
    ASSERT_FALSE(families.isEmpty());
    window->MenuItem(QStringLiteral("mnuFontName%1").arg(families.size() - 1))->trigger();
    EXPECT_EQ(window->TextField()->font().family(), families.last());

    // The editor's Toolbar item hides the frame's toolbar and carries its check mark over.
    QAction* toolbarItem = window->MenuItem(QStringLiteral("mnuOToolbar"));
    EXPECT_TRUE(toolbarItem->isChecked());
    toolbarItem->trigger();
    EXPECT_FALSE(frame.ToolbarVisible());
    EXPECT_FALSE(frame.MenuItem(QStringLiteral("mnuOToolbar"))->isChecked());
    toolbarItem->trigger();
    EXPECT_TRUE(frame.ToolbarVisible());
}

}  // namespace
}  // namespace kaldrix::editor
