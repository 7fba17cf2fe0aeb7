// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <array>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>

#include "calculator/calculator_child.h"
#include "editor/notepad_commands.h"
#include "frame/frame_window.h"
#include "frame/toolbar_icons.h"
#include "graph/grid_child.h"
#include "graph/preferences_child.h"
#include "platform/testing/widget_test.h"

namespace kaldrix::frame {
namespace {

// A child window that records close requests and may refuse them, as an editor with unsaved text.
class RecordingChild : public QWidget {
  public:
    int closes = 0;
    bool refuse = false;

  protected:
    void closeEvent(QCloseEvent* event) override {
        ++closes;
        if (refuse)
            event->ignore();
        else
            event->accept();
    }
};

class ChildWithOwnMenus : public QWidget, public ui::ChildWindow {
  public:
    ChildWithOwnMenus() : file("&File", this) { file.setObjectName("editorFile"); }
    QWidget& Widget() override { return *this; }
    QList<QMenu*> MenuBarMenus() const override { return {const_cast<QMenu*>(&file)}; }
    QMenu file;
};

// Windows as the frame sees them: a plain child of any kind, and a calculator and a grid with a
// model but no view.
class PlainChild : public QWidget, public ui::ChildWindow {
  public:
    QWidget& Widget() override { return *this; }
};

class ModelOnlyCalculator : public QWidget, public calculator::CalculatorChild {
  public:
    ModelOnlyCalculator(Program& program, calculator::CalculatorContext& calculators)
        : model_(program, calculators) {}
    QWidget& Widget() override { return *this; }
    calculator::CalculatorModel& Model() override { return model_; }

  private:
    calculator::CalculatorModel model_;
};

class ModelOnlyPreferences : public QWidget, public graph::PreferencesChild {
  public:
    explicit ModelOnlyPreferences(Program& program) : model_(program) {}
    QWidget& Widget() override { return *this; }
    graph::PreferencesModel& Model() override { return model_; }

  private:
    graph::PreferencesModel model_;
};

// A grid/graph window with a model but no view.
class ModelOnlyGrid : public QWidget, public graph::GridChild {
  public:
    ModelOnlyGrid(Program& program, calculator::CalculatorContext& calculators)
        : model_(program, calculators) {}
    QWidget& Widget() override { return *this; }
    graph::GridModel& Model() override { return model_; }

  private:
    graph::GridModel model_;
};

// The notepad commands of the frame's menus and toolbar, counted.
struct RecordingNotepads : editor::NotepadCommands {
    void Startup() override {}
    void NewNotepad() override { ++newNotepads; }
    void OpenNotepad() override {}
    void CloseLatest() override {}
    void SaveLatest() override {}
    void SaveLatestAs() override {}
    void RecentFileChosen(int) override {}
    int newNotepads = 0;
};

struct FrameWindowTest : platform::testing::WidgetTest {
    FrameWindowTest() {
        QObject::connect(&frame, &FrameWindow::exitRequested, [this] { ++exits; });
    }
    QStringList Captions() const {
        QStringList captions;
        for (QMdiSubWindow* sub : frame.ChildArea()->subWindowList(QMdiArea::CreationOrder))
            captions << sub->windowTitle();
        return captions;
    }

    // A calculator stand-in for every kind that opens calculators.
    void RegisterCalculators() {
        frame.Windows().Register(CalculatorWindows, [this](int) {
            return new ModelOnlyCalculator(program, calculators);
        });
    }
    void RegisterGraphs() {
        frame.Windows().Register(GraphWindows,
                                 [this](int) { return new ModelOnlyGrid(program, calculators); });
    }

    calculator::CalculatorContext calculators;
    RecordingNotepads notepads;
    FrameWindow frame{program};
    int exits = 0;
};

struct MenuRow {
    int depth;
    const char* name;
    const char* caption;  // "-" for a separator
    bool visible = true;
};

void Walk(const QList<QAction*>& actions, int depth, std::vector<MenuRow>& rows,
          std::vector<QByteArray>& store) {
    for (QAction* a : actions) {
        store.push_back(a->objectName().toUtf8());
        const char* name = store.back().constData();
        store.push_back(a->isSeparator() ? QByteArray("-") : a->text().toUtf8());
        rows.push_back({depth, name, store.back().constData(), a->isVisible()});
        if (a->menu()) Walk(a->menu()->actions(), depth + 1, rows, store);
    }
}

TEST_F(FrameWindowTest, MenuTreeCaptionsAndOrder) {
    const MenuRow expected[] = {
        {0, "mnuFile", "&File"},
        {1, "mnunotepad", "&Notepad File Options"},
        {2, "mnuFNew", "&New Notepad file"},
        {2, "mnuFOpen", "&Open Notepad file"},
        {2, "mnuclosenotepa", "&Close Notepad File"},
        {2, "mnusave", "&Save  Notepad"},
        {2, "mnusaveas", "Save  Notepad &As"},
        {2, "mnurecentfile0", "-------- Recent Notepad Files  ---------"},
        {2, "mnurecentfile1", "RecentFile1", false},
        {2, "mnurecentfile2", "RecentFile2", false},
        {2, "mnurecentfile3", "RecentFile3", false},
        {2, "mnurecentfile4", "RecentFile4", false},
        {2, "mnurecentfile5", "RecentFile5", false},
        {2, "mnurecentfile6", "RecentFile6", false},
        {2, "mnurecentfile7", "RecentFile7", false},
        {2, "mnurecentfile8", "RecentFile8", false},
        {1, "mnuspacer1", "-"},
        {1, "mnuprint", "Printer &Setup"},
        {1, "mnuspacer2", "-"},
        {1, "mnuFExit", "E&xit"},
        {0, "mnuedit", "&Edit"},
        {1, "mnucut", "C&ut"},
        {1, "mnuCopy", "&Copy"},
        {1, "mnupaste", "&Paste"},
        {1, "mnudelete", "De&lete"},
        {0, "mnuOptions", "&Options"},
        {1, "mnupref", "&Preferences"},
        {1, "mnuOToolbar", "&Toolbar"},
        {0, "mnuEnthalpy", "&Psychro"},
        {1, "mnupsychro", "Psychro&Calc"},
        {1, "mnu3", "-"},
        {1, "mnugraph1", "Psychro&Graph"},
        {1, "holder", "-"},
        {1, "mnuEnthalexamples", "&Examples "},
        {2, "mnuEnthalex1", "&Mixed RA and OA, SA target"},
        {2, "mnuexample3", "5 &OA conditions, vs 1 SA"},
        {2, "mnucomplex", "&Complex Process ( local CFM )"},
        {2, "load1", "System &load ( single )"},
        {2, "sysmult", "System load ( m&ultiple )"},
        {2, "mnusysnoadp", "System load ( &non-saturated ADP )"},
        {2, "mnunone4", "-"},
        {2, "mnugraphex1", "&Graph Dewpoint bandwidth"},
        {2, "mnugraphex2", "G&raph Dewpoint vs DB"},
        {2, "mnugraphex3", "Gr&aph Enthalpy vs RH"},
        {2, "mnugraphex4", "Graph &BTUs, DB, WB, Variable Volume"},
        {2, "mnugraphex5", "Run first &3 graphs and tile"},
        {2, "mnunone5", "-"},
        {2, "mnupc1", "&Simple Psych Chart "},
        {2, "mnuex7", "&Process Lines"},
        {2, "mnualtitude", "&Effects of altitude"},
        {2, "mnutester", "Speed &Test"},
        {0, "mnuMisc", "&Misc"},
        {1, "mnupopupcalc", "Pop-up &Calculator"},
        {1, "mnucardfile", "Pop-up Card&File"},
        {0, "mnuwindow", "&Window"},
        {1, "mnucascade", "&Cascade"},
        {1, "mnutile", "Tile &Horizontal"},
        {1, "mnutilevert", "Tile &Vertical"},
        {1, "mnuarrange", "Arrange &Icons"},
        {0, "mnuabout", "&About"},
        {0, "mnuhelp", "&Help"},
    };
    frame.FrameStartup();
    std::vector<MenuRow> rows;
    std::vector<QByteArray> store;
    store.reserve(1000);
    Walk(frame.menuBar()->actions(), 0, rows, store);
    ASSERT_EQ(rows.size(), std::size(expected));
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].depth, expected[i].depth) << i;
        EXPECT_STREQ(rows[i].name, expected[i].name) << i;
        EXPECT_STREQ(rows[i].caption, expected[i].caption) << expected[i].name;
        EXPECT_EQ(rows[i].visible, expected[i].visible) << expected[i].name;
    }
    for (QAction* a : frame.findChildren<QAction*>())
        EXPECT_TRUE(a->shortcut().isEmpty()) << a->objectName().toStdString();
    EXPECT_EQ(frame.windowTitle(), QString("KALDRIX"));
}

TEST_F(FrameWindowTest, LaterWindowsAreDisabledUntilRegisteredAndNothingElseIs) {
    // Enabled only while a notepad window is open.
    const QStringList notepad = {"mnuclosenotepa", "mnusave", "mnusaveas"};
    const QStringList later = {"mnuFNew",
                               "mnuFOpen",
                               "mnurecentfile0",
                               "mnupref",
                               "mnupsychro",
                               "mnugraph1",
                               "mnuEnthalex1",
                               "mnuexample3",
                               "mnucomplex",
                               "load1",
                               "sysmult",
                               "mnusysnoadp",
                               "mnugraphex1",
                               "mnugraphex2",
                               "mnugraphex3",
                               "mnugraphex4",
                               "mnugraphex5",
                               "mnupc1",
                               "mnuex7",
                               "mnualtitude",
                               "mnutester",
                               "imgFileNewButtonAction",
                               "imgFileOpenButtonAction"};
    for (QAction* a : frame.findChildren<QAction*>()) {
        if (a->objectName().isEmpty() ||
            (a->objectName().startsWith("mnurecentfile") && a->objectName() != "mnurecentfile0"))
            continue;
        EXPECT_EQ(a->isEnabled(),
                  !later.contains(a->objectName()) && !notepad.contains(a->objectName()))
            << a->objectName().toStdString();
    }
    RegisterCalculators();
    RegisterGraphs();
    frame.Windows().Register(PreferencesWindow,
                             [this](int) { return new ModelOnlyPreferences(program); });
    frame.RegisterExample("mnutester", [] {});
    frame.AttachNotepads(notepads);
    const QList<QAction*> examples = frame.findChild<QMenu*>("mnuEnthalexamples")->actions();
    for (const QString& name : later) {
        QAction* item = frame.findChild<QAction*>(name);
        // Of the examples, only the one registered is enabled.
        const bool expectEnabled = !examples.contains(item) || name == "mnutester";
        EXPECT_EQ(item->isEnabled(), expectEnabled) << name.toStdString();
    }
    for (const bool open : {false, true, false}) {
        frame.SetEditButtonsVisible(open);
        for (const QString& name : notepad)
            EXPECT_EQ(frame.MenuItem(name)->isEnabled(), open) << name.toStdString();
    }
}

TEST_F(FrameWindowTest, ToolbarShowsOnlyNewAndOpenAfterStartup) {
    frame.FrameStartup();
    frame.show();
    EXPECT_TRUE(frame.ToolbarVisible());
    EXPECT_TRUE(frame.ChildArea()->subWindowList().isEmpty());
    const auto visible = [this](const char* name) {
        QCoreApplication::processEvents();  // the toolbar lays itself out afterwards
        QToolButton* button = frame.findChild<QToolButton*>(name);
        return button && button->isVisibleTo(&frame);
    };
    EXPECT_TRUE(visible("imgFileNewButton"));
    EXPECT_TRUE(visible("imgFileOpenButton"));
    EXPECT_FALSE(visible("imgCutButton"));
    EXPECT_FALSE(visible("imgCopyButton"));
    EXPECT_FALSE(visible("imgPasteButton"));
    EXPECT_EQ(frame.findChild<QToolButton*>("imgFileNewButton")->icon().availableSizes().value(0),
              QSize(24, 22));
    EXPECT_EQ(frame.findChild<QToolButton*>("imgCutButton")->icon().availableSizes().value(0),
              QSize(25, 22));
    frame.SetEditButtonsVisible(true);
    EXPECT_TRUE(visible("imgCutButton"));
    EXPECT_TRUE(visible("imgPasteButton"));
}

// A desktop icon theme that has document-new (a red square) and no other of the buttons' icons.
struct IconTheme {
    IconTheme() {
        const QString folder = dir.path() + QStringLiteral("/kaldrix-test");
        QDir().mkpath(folder + QStringLiteral("/22x22/actions"));
        QFile index(folder + QStringLiteral("/index.theme"));
        EXPECT_TRUE(index.open(QIODevice::WriteOnly));
        index.write(
            "[Icon Theme]\nName=kaldrix-test\nDirectories=22x22/actions\n\n"
            "[22x22/actions]\nSize=22\nType=Fixed\n");
        index.close();
        QImage red(22, 22, QImage::Format_ARGB32);
        red.fill(Qt::red);
        EXPECT_TRUE(red.save(folder + QStringLiteral("/22x22/actions/document-new.png")));
        QIcon::setThemeSearchPaths({dir.path()});
        QIcon::setThemeName(QStringLiteral("kaldrix-test"));
    }
    ~IconTheme() {
        QIcon::setThemeSearchPaths(paths);
        QIcon::setThemeName(name);
    }
    QTemporaryDir dir;
    const QStringList paths = QIcon::themeSearchPaths();
    const QString name = QIcon::themeName();
};

TEST_F(FrameWindowTest, ToolbarIconsComeFromTheIconThemeWhereItHasThem) {
    const IconTheme theme;
    FrameWindow themed(program);
    const auto picture = [&](const char* button, QSize size) {
        return themed.findChild<QToolButton*>(button)
            ->icon()
            .pixmap(size)
            .toImage()
            .convertToFormat(QImage::Format_ARGB32);
    };
    const QImage newPicture = picture("imgFileNewButton", QSize(22, 22));
    EXPECT_EQ(newPicture.pixelColor(11, 11), QColor(Qt::red));
    // The theme has no document-open: the program's own picture.
    EXPECT_EQ(
        picture("imgFileOpenButton", QSize(24, 22)),
        DrawToolbarPixmap(ToolbarIcon::Open).toImage().convertToFormat(QImage::Format_ARGB32));
    EXPECT_EQ(picture("imgCutButton", QSize(25, 22)),
              DrawToolbarPixmap(ToolbarIcon::Cut).toImage().convertToFormat(QImage::Format_ARGB32));
}

TEST_F(FrameWindowTest, NothingIsLeftOfTheHiddenButtonsOnTheToolbar) {
    frame.FrameStartup();
    frame.show();
    QCoreApplication::processEvents();
    const int openRight = frame.findChild<QToolButton*>("imgFileOpenButton")->geometry().right();
    for (QWidget* w : frame.Toolbar()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w->isVisibleTo(&frame) && w->objectName() != "qt_toolbar_ext_button") {
            EXPECT_LE(w->geometry().right(), openRight) << w->objectName().toStdString();
        }
    }
    frame.SetEditButtonsVisible(true);
    QCoreApplication::processEvents();
    const QRect open = frame.findChild<QToolButton*>("imgFileOpenButton")->geometry();
    const QRect cut = frame.findChild<QToolButton*>("imgCutButton")->geometry();
    EXPECT_GT(cut.left(), open.right() + 1);  // Open stands apart from Cut again
}

TEST_F(FrameWindowTest, AToolbarPressReleasedOutsideRunsNothing) {
    const int& newWindows = notepads.newNotepads;
    frame.AttachNotepads(notepads);
    frame.show();
    QCoreApplication::processEvents();
    auto* button = frame.findChild<QToolButton*>("imgFileNewButton");
    ASSERT_NE(button, nullptr);
    const QPointF inside = QRectF(button->rect()).center();
    const QPointF outside(button->width() + 5, inside.y());
    const auto send = [button](QEvent::Type type, QPointF at, Qt::MouseButton which,
                               Qt::MouseButtons held) {
        QMouseEvent event(type, at, button->mapToGlobal(at), which, held, Qt::NoModifier);
        QApplication::sendEvent(button, &event);
    };

    send(QEvent::MouseButtonPress, inside, Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(button->isDown());
    send(QEvent::MouseMove, outside, Qt::NoButton, Qt::LeftButton);
    EXPECT_FALSE(button->isDown());  // dragged off: the "up" picture
    send(QEvent::MouseMove, inside, Qt::NoButton, Qt::LeftButton);
    EXPECT_TRUE(button->isDown());
    send(QEvent::MouseMove, outside, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, outside, Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(button->isDown());
    EXPECT_EQ(newWindows, 0);

    send(QEvent::MouseButtonPress, inside, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, inside, Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(button->isDown());
    EXPECT_EQ(newWindows, 1);
}

TEST_F(FrameWindowTest, ItemsOfAChildWindowWithTheSameNamesAreNotTheFramesOwn) {
    frame.show();
    // A child window with its own items named like the frame's, as an editor window has.
    auto* child = new QWidget;
    auto* menu = new QMenu("&File", child);
    for (const char* name :
         {"mnuFNew", "mnurecentfile1", "mnuOToolbar", "mnupsychro", "imgCutButtonAction"}) {
        QAction* item = menu->addAction(name);
        item->setObjectName(name);
        item->setEnabled(false);
        item->setVisible(false);
        item->setCheckable(true);
    }
    frame.AddChildWindow(child);
    const auto childItem = [menu](const char* name) { return menu->findChild<QAction*>(name); };

    EXPECT_EQ(frame.MenuItem("mnuFNew")->text(), QString("&New Notepad file"));
    EXPECT_EQ(frame.RecentFileItem(1)->text(), QString("RecentFile1"));
    EXPECT_EQ(frame.MenuItem("mnuOToolbar")->text(), QString("&Toolbar"));
    EXPECT_EQ(frame.MenuItem("imgCutButtonAction"), nullptr);  // not a menu item
    EXPECT_EQ(frame.ToolbarItem("imgCutButtonAction")->text(), QString("Cut"));

    frame.AttachNotepads(notepads);
    RegisterCalculators();
    frame.SetEditButtonsVisible(true);
    EXPECT_TRUE(frame.MenuItem("mnuFNew")->isEnabled());
    EXPECT_TRUE(frame.MenuItem("mnupsychro")->isEnabled());
    EXPECT_TRUE(frame.ToolbarItem("imgCutButtonAction")->isVisible());
    EXPECT_FALSE(childItem("mnuFNew")->isEnabled());
    EXPECT_FALSE(childItem("mnupsychro")->isEnabled());
    EXPECT_FALSE(childItem("imgCutButtonAction")->isVisible());

    // The frame's Toolbar item carries the check mark, not the child's.
    frame.MenuItem("mnuOToolbar")->trigger();
    EXPECT_FALSE(frame.ToolbarVisible());
    EXPECT_FALSE(frame.MenuItem("mnuOToolbar")->isChecked());
    EXPECT_FALSE(childItem("mnuOToolbar")->isChecked());
    QAction* origin = childItem("mnuOToolbar");
    origin->setChecked(true);
    frame.ToggleToolbar(origin);
    EXPECT_TRUE(frame.ToolbarVisible());
    EXPECT_TRUE(frame.MenuItem("mnuOToolbar")->isChecked());
}

TEST_F(FrameWindowTest, ChildWindowsShowTheProgramsMark) {
    frame.show();
    QMdiSubWindow* sub = frame.AddChildWindow(new QWidget);
    EXPECT_FALSE(frame.windowIcon().isNull());
    // Without one of ours the child's title bar shows the toolkit's logo.
    EXPECT_EQ(sub->windowIcon().cacheKey(), frame.windowIcon().cacheKey());
}

TEST_F(FrameWindowTest, ToolbarItemTogglesAndItsCheckFollowsTheToolbar) {
    frame.show();
    QAction* item = frame.MenuItem("mnuOToolbar");
    QMenu* options = frame.findChild<QMenu*>("mnuOptions");
    ASSERT_TRUE(item->isChecked());
    item->trigger();
    EXPECT_FALSE(frame.ToolbarVisible());
    EXPECT_FALSE(item->isChecked());
    item->trigger();
    EXPECT_TRUE(frame.ToolbarVisible());
    EXPECT_TRUE(item->isChecked());

    frame.Toolbar()->hide();  // hidden some other way
    emit options->aboutToShow();
    EXPECT_FALSE(item->isChecked());

    // An editor window's own Toolbar item: the frame's item takes over its check mark.
    QAction editorItem("&Toolbar");
    editorItem.setCheckable(true);
    editorItem.setChecked(false);
    editorItem.trigger();
    frame.ToggleToolbar(&editorItem);
    EXPECT_TRUE(frame.ToolbarVisible());
    EXPECT_TRUE(item->isChecked());
}

TEST_F(FrameWindowTest, WindowsKeepTheirNumbersAfterOthersClose) {
    int lastNumber = 0;
    frame.Windows().Register(CalculatorWindows, [&](int number) {
        lastNumber = number;
        return new ModelOnlyCalculator(program, calculators);
    });
    frame.show();
    for (int i = 0; i < 3; ++i) ASSERT_NE(frame.Windows().Open(CalculatorWindows), nullptr);
    frame.ChildArea()->subWindowList(QMdiArea::CreationOrder)[1]->close();
    DeletePending();
    calculator::CalculatorChild* fourth = frame.Windows().Open(CalculatorWindows);
    ASSERT_NE(fourth, nullptr);
    EXPECT_EQ(lastNumber, 4);
    EXPECT_EQ(fourth->Widget().property("tag").toInt(), 4);
    EXPECT_EQ(Captions(),
              (QStringList{" Calculator : 1 ", " Calculator : 3 ", " Calculator : 4 "}));

    // The Window menu lists them 1, 2, 3 in the order they opened; Alt+W, 1 is the first.
    QMenu* windowMenu = frame.findChild<QMenu*>("mnuwindow");
    emit windowMenu->aboutToShow();
    QStringList listed;
    for (QAction* a : windowMenu->actions())
        if (a->objectName().startsWith("windowList")) listed << a->text();
    EXPECT_EQ(listed,
              (QStringList{"&1  Calculator : 1 ", "&2  Calculator : 3 ", "&3  Calculator : 4 "}));
    ASSERT_TRUE(frame.ActivateChildWindow(1));
    EXPECT_EQ(frame.ChildArea()->activeSubWindow()->windowTitle(), QString(" Calculator : 1 "));
    EXPECT_FALSE(frame.ActivateChildWindow(4));

    RegisterGraphs();
    frame.MenuItem("mnugraph1")->trigger();
    EXPECT_EQ(Captions().last(), QString(" Grid & Graph : 1 "));
}

TEST_F(FrameWindowTest, AltWThenOneActivatesTheFirstChildWindow) {
    frame.show();
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    auto* first = new QLineEdit("first");
    auto* second = new QLineEdit("second");
    QMdiSubWindow* firstSub = frame.AddChildWindow(first);
    QMdiSubWindow* secondSub = frame.AddChildWindow(second);
    frame.ChildArea()->setActiveSubWindow(secondSub);
    second->setFocus();
    QCoreApplication::processEvents();

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_W, Qt::AltModifier);
    QCoreApplication::processEvents();
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->objectName(), QString("mnuwindow"));
    QTest::keyClick(menu, Qt::Key_1);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(frame.ChildArea()->activeSubWindow(), firstSub);
}

// Ctrl+Tab and Ctrl+Shift+Tab step through the children in the window list's order, round at
// the ends; Ctrl+F4 closes the active one (a refusing child stays).
TEST_F(FrameWindowTest, CtrlTabStepsThroughTheChildrenAndCtrlF4ClosesTheActiveOne) {
    frame.show();
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    std::array<QMdiSubWindow*, 3> subs{};
    for (int i = 0; i < 3; ++i) {
        auto* child = new RecordingChild;
        child->setLayout(new QHBoxLayout);
        child->layout()->addWidget(new QLineEdit(QString::number(i)));
        subs[i] = frame.AddChildWindow(child);
    }
    QMdiArea* area = frame.ChildArea();
    area->setActiveSubWindow(subs[0]);
    const auto key = [](int k, Qt::KeyboardModifiers modifiers) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(k), modifiers);
        QCoreApplication::processEvents();
    };
    ASSERT_TRUE(subs[0]->isAncestorOf(QApplication::focusWidget()));
    for (int expected : {1, 2, 0}) {
        key(Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(area->activeSubWindow(), subs[expected]) << expected;
    }
    key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(area->activeSubWindow(), subs[2]);

    static_cast<RecordingChild*>(subs[2]->widget())->refuse = true;
    key(Qt::Key_F4, Qt::ControlModifier);
    EXPECT_EQ(static_cast<RecordingChild*>(subs[2]->widget())->closes, 1);
    EXPECT_EQ(area->subWindowList().size(), 3);
    static_cast<RecordingChild*>(subs[2]->widget())->refuse = false;
    key(Qt::Key_F4, Qt::ControlModifier);
    DeletePending();
    ASSERT_EQ(area->subWindowList().size(), 2);
    EXPECT_TRUE(area->subWindowList().contains(subs[0]));
    EXPECT_TRUE(area->subWindowList().contains(subs[1]));
}

// Options > Preferences shows the one standing window, a top-level window outside the child
// area; closed, the next press makes a new one.
TEST_F(FrameWindowTest, PreferencesIsOneStandingWindowOutsideTheChildArea) {
    int made = 0;
    frame.Windows().Register(PreferencesWindow, [this, &made](int) {
        ++made;
        auto* window = new ModelOnlyPreferences(program);
        window->setWindowTitle("Preferences");
        return window;
    });
    fakes.systemInfo.freeUser = 0;  // no guard
    frame.MenuItem("mnupref")->trigger();
    graph::PreferencesChild* shown = frame.Windows().Open(PreferencesWindow);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(shown->Widget().isVisible());
    EXPECT_TRUE(shown->Widget().isWindow());
    EXPECT_EQ(shown->Widget().windowTitle(), QString("Preferences"));
    EXPECT_TRUE(frame.ChildArea()->subWindowList().isEmpty());
    shown->Widget().close();
    DeletePending();
    frame.MenuItem("mnupref")->trigger();
    EXPECT_EQ(made, 2);
    frame.Windows().Open(PreferencesWindow)->Widget().close();
    EXPECT_TRUE(fakes.messages.shown.empty());
}

TEST_F(FrameWindowTest, GuardRefusalOpensNothing) {
    RegisterCalculators();
    RegisterGraphs();
    fakes.systemInfo.freeGdi = 19;
    frame.MenuItem("mnupsychro")->trigger();
    frame.MenuItem("mnugraph1")->trigger();
    EXPECT_TRUE(frame.ChildArea()->subWindowList().isEmpty());
    EXPECT_EQ(fakes.messages.Texts(),
              QStringList(2, "freeGDI is less than 20 %, can not load .  Not enough memory."));
    fakes.systemInfo.freeGdi = 20;
    frame.MenuItem("mnupsychro")->trigger();
    EXPECT_EQ(Captions(), QStringList{" Calculator : 1 "});
}

TEST_F(FrameWindowTest, ExamplesOpenWindowsWithTheirOwnCaptionsAndCounting) {
    EXPECT_EQ(frame.Windows().Create(CalculatorWindows, 1, "x"),
              nullptr);  // nothing registered yet
    RegisterCalculators();
    fakes.systemInfo.freeUser = 0;  // the example ran the guard itself
    calculator::CalculatorChild* window =
        frame.Windows().Create(CalculatorWindows, 1, " Calculator Mixing Example: 1 ");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Widget().property("tag").toInt(), 1);
    EXPECT_EQ(Captions(), QStringList{" Calculator Mixing Example: 1 "});
    EXPECT_EQ(frame.Model().WindowCount(CalculatorWindows), 0);
    EXPECT_TRUE(fakes.messages.shown.empty());
}

TEST_F(FrameWindowTest, ExitEndsAtOnceWithoutAskingAnyWindow) {
    frame.show();
    auto* editorLike = new RecordingChild;
    editorLike->refuse = true;
    frame.AddChildWindow(editorLike);
    frame.MenuItem("mnuFExit")->trigger();
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(editorLike->closes, 0);
}

TEST_F(FrameWindowTest, ClosingTheFrameAsksTheChildrenAndARefusalCancels) {
    fakes.launcher.executables["xcalc"] = "/usr/bin/xcalc";
    frame.show();
    frame.MenuItem("mnupopupcalc")->trigger();
    ASSERT_EQ(fakes.launcher.running.size(), 1U);
    auto* editorLike = new RecordingChild;
    editorLike->refuse = true;
    frame.AddChildWindow(editorLike);
    frame.AddChildWindow(new RecordingChild);

    EXPECT_FALSE(frame.close());
    EXPECT_EQ(editorLike->closes, 1);
    EXPECT_EQ(exits, 0);
    EXPECT_TRUE(fakes.launcher.terminated.empty());

    editorLike->refuse = false;
    EXPECT_TRUE(frame.close());
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(fakes.launcher.terminated.size(), 1U);
}

TEST_F(FrameWindowTest, ACancelledQuestionEndsTheShutdownBeforeTheNextWindowIsAsked) {
    frame.show();
    auto* first = new RecordingChild;
    first->refuse = true;
    auto* second = new RecordingChild;
    frame.AddChildWindow(first);
    frame.AddChildWindow(second);
    EXPECT_FALSE(frame.close());
    EXPECT_EQ(first->closes, 1);
    EXPECT_EQ(second->closes, 0);
    EXPECT_EQ(frame.ChildArea()->subWindowList().size(), 2);
    EXPECT_EQ(exits, 0);
}

TEST_F(FrameWindowTest, AnEditorChildBringsItsOwnMenuBar) {
    frame.show();
    auto* editor = new ChildWithOwnMenus;
    QMdiSubWindow* editorSub = frame.AddChildWindow(editor);
    QMdiSubWindow* other = frame.AddChildWindow(new QWidget);
    frame.ChildArea()->setActiveSubWindow(editorSub);
    EXPECT_EQ(frame.menuBar()->actions(), QList<QAction*>{editor->file.menuAction()});
    frame.ChildArea()->setActiveSubWindow(other);
    EXPECT_EQ(frame.menuBar()->actions(), frame.FrameBarItems());
}

TEST_F(FrameWindowTest, EditItemsActOnTheFocusedFieldOfTheActiveChild) {
    frame.show();
    auto* field = new QLineEdit("70 F");
    QMdiSubWindow* sub = frame.AddChildWindow(field);
    frame.activateWindow();
    frame.ChildArea()->setActiveSubWindow(sub);
    field->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), field);
    field->setSelection(0, 2);
    frame.MenuItem("mnuCopy")->trigger();
    EXPECT_EQ(fakes.clipboard.text, QString("70"));
    frame.MenuItem("mnucut")->trigger();
    EXPECT_EQ(field->text(), QString(" F"));
    fakes.clipboard.text = "55";
    field->setCursorPosition(0);
    frame.MenuItem("mnupaste")->trigger();
    EXPECT_EQ(field->text(), QString("55 F"));
    field->setCursorPosition(2);
    frame.MenuItem("mnudelete")->trigger();
    EXPECT_EQ(field->text(), QString("55F"));
}

TEST_F(FrameWindowTest, TilingAndArrangingIcons) {
    frame.resize(900, 700);
    frame.show();
    QMdiSubWindow* a = frame.AddChildWindow(new QWidget);
    QMdiSubWindow* b = frame.AddChildWindow(new QWidget);
    const QRect area = frame.ChildArea()->viewport()->rect();

    frame.MenuItem("mnutile")->trigger();  // one above the other
    EXPECT_EQ(a->geometry().width(), area.width());
    EXPECT_EQ(b->geometry().width(), area.width());
    EXPECT_EQ(a->geometry().top(), area.top());
    EXPECT_EQ(b->geometry().top(), a->geometry().bottom() + 1);
    EXPECT_EQ(b->geometry().bottom(), area.bottom());

    frame.MenuItem("mnutilevert")->trigger();  // side by side
    EXPECT_EQ(a->geometry().height(), area.height());
    EXPECT_EQ(a->geometry().left(), area.left());
    EXPECT_EQ(b->geometry().left(), a->geometry().right() + 1);
    EXPECT_EQ(b->geometry().right(), area.right());

    b->showMinimized();
    frame.MenuItem("mnuarrange")->trigger();
    EXPECT_EQ(b->geometry().bottom(), area.bottom());
    EXPECT_EQ(b->geometry().left(), area.left());
}

TEST_F(FrameWindowTest, PrinterSetupAndHelp) {
    frame.MenuItem("mnuprint")->trigger();
    EXPECT_EQ(fakes.printer.setupShown, 1);

    frame.MenuItem("mnuhelp")->trigger();
    QTextBrowser* help = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* b = qobject_cast<QTextBrowser*>(w); b && b->isVisible()) help = b;
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->toPlainText().contains("KALDRIX"));
    help->close();
    EXPECT_TRUE(fakes.messages.shown.empty());
}

}  // namespace
}  // namespace kaldrix::frame
