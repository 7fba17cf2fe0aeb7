// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "editor_test_support.h"

namespace kaldrix::editor {
namespace {

using testing::EditorFixture;

class RecentFilesTest : public EditorFixture {
  protected:
    void SetUp() override { model.Startup(); }

    // Opens a new file through the open dialog.
    QString OpenThroughDialog(const QString& name) {
        const QString path = MakeFile(name, "text");
        Choose(path);
        model.ShowOpenDialog();
        return path;
    }
    QString Entry(int i) {
        return profile.GetPrivateProfileString(QStringLiteral("Recent Files"),
                                               QStringLiteral("RecentFile%1").arg(i),
                                               QStringLiteral("-"));
    }
};

TEST_F(RecentFilesTest, ThreeFilesInReverseOrderInEveryMenu) {
    const QString a = OpenThroughDialog(QStringLiteral("a.txt"));
    const QString b = OpenThroughDialog(QStringLiteral("b.txt"));
    const QString c = OpenThroughDialog(QStringLiteral("c.txt"));
    EXPECT_EQ(Entry(1), c);
    EXPECT_EQ(Entry(2), b);
    EXPECT_EQ(Entry(3), a);
    EXPECT_EQ(Entry(4), QStringLiteral("-"));

    const RecentMenu* menus[] = {&host.frameRecent, &host.Window(1).recent, &host.Window(2).recent,
                                 &host.Window(3).recent};
    for (const RecentMenu* menu : menus) {
        EXPECT_TRUE(menu->headingVisible);
        EXPECT_EQ(menu->captions[1], c);
        EXPECT_EQ(menu->captions[2], b);
        EXPECT_EQ(menu->captions[3], a);
        EXPECT_TRUE(menu->visible[3]);
        EXPECT_FALSE(menu->visible[4]);
        EXPECT_EQ(menu->captions[4], QStringLiteral("RecentFile4"));
    }
    EXPECT_EQ(host.frameRecent.captions[0],
              QStringLiteral("-------- Recent Notepad Files  ---------"));
}

TEST_F(RecentFilesTest, TheSettingsFileAfterPushes) {
    const QString a = OpenThroughDialog(QStringLiteral("a.txt"));
    EXPECT_EQ(Bytes(iniPath), "[Recent Files]\nRecentFile1=" + a.toUtf8() + "\n");
    const QString b = OpenThroughDialog(QStringLiteral("b.txt"));
    EXPECT_EQ(Bytes(iniPath),
              "[Recent Files]\nRecentFile1=" + b.toUtf8() + "\nRecentFile2=" + a.toUtf8() + "\n");
}

TEST_F(RecentFilesTest, ReopeningAListedFileChangesNothing) {
    const QString a = OpenThroughDialog(QStringLiteral("a.txt"));
    OpenThroughDialog(QStringLiteral("b.txt"));
    const QByteArray before = Bytes(iniPath);
    Choose(a);
    model.ShowOpenDialog();
    EXPECT_EQ(Bytes(iniPath), before);
    // Choosing an entry opens it without moving it to the top.
    model.FrameRecentFileChosen(2);
    EXPECT_EQ(Bytes(iniPath), before);
    EXPECT_EQ(host.windows.back()->caption, a.toUpper());
}

TEST_F(RecentFilesTest, ANinthFileDropsTheOldest) {
    QStringList paths;
    for (int i = 1; i <= 9; ++i) paths << OpenThroughDialog(QStringLiteral("f%1.txt").arg(i));
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(Entry(i), paths[9 - i]) << i;
    EXPECT_FALSE(Bytes(iniPath).contains(paths[0].toUtf8() + "\n"));
}

TEST_F(RecentFilesTest, NotUsedByHandIsEmpty) {
    MakeFile(QStringLiteral("config/Kaldrix.INI"),
             "[recent files]\nRecentFile1=Not Used\nRecentFile2=/home/u/x.txt\nRecentFile3=Not "
             "Used either\n"
             "RecentFile4=\n");
    model.LoadRecentList();
    EXPECT_FALSE(host.frameRecent.visible[1]);
    EXPECT_EQ(host.frameRecent.captions[1], QStringLiteral("RecentFile1"));
    EXPECT_TRUE(host.frameRecent.visible[2]);
    EXPECT_EQ(host.frameRecent.captions[2], QStringLiteral("/home/u/x.txt"));
    EXPECT_FALSE(host.frameRecent.visible[3]);
    EXPECT_FALSE(host.frameRecent.visible[4]);
    // Empty entries are not moved down by a push: entry 2 moves to 3 and also stays, since the
    // empty entry 1 is not written over it.
    model.PushRecentFile(QStringLiteral("/n.txt"));
    EXPECT_EQ(Entry(1), QStringLiteral("/n.txt"));
    EXPECT_EQ(Entry(2), QStringLiteral("/home/u/x.txt"));
    EXPECT_EQ(Entry(3), QStringLiteral("/home/u/x.txt"));
    EXPECT_EQ(Entry(5), QStringLiteral("-"));
}

TEST_F(RecentFilesTest, CancellingTheDialogsLeavesTheFileUntouched) {
    model.ShowOpenDialog();  // nothing chosen
    EXPECT_FALSE(QFile::exists(iniPath));
    const int n = model.NewEditorWindow();
    model.SaveAs(n);
    EXPECT_FALSE(QFile::exists(iniPath));
    EXPECT_EQ(fakes.fileDialogs.shown.size(), 2u);
    EXPECT_TRUE(fakes.messages.shown.empty());
}

TEST_F(RecentFilesTest, UnfilledItemsCompareWithTheirDesignCaptions) {
    EXPECT_TRUE(model.IsInRecentList(QStringLiteral("RecentFile3")));
    EXPECT_FALSE(model.IsInRecentList(QStringLiteral("recentfile3")));
    model.NoteRecentFile(QStringLiteral("RecentFile3"));
    EXPECT_FALSE(QFile::exists(iniPath));
}

TEST_F(RecentFilesTest, LongPathsMoveWhole) {
    const QString longPath =
        QStringLiteral("/") + QString(300, QLatin1Char('p')) + QStringLiteral(".txt");
    model.NoteRecentFile(longPath);
    model.NoteRecentFile(QStringLiteral("/b.txt"));
    EXPECT_EQ(Entry(2), longPath);
    EXPECT_EQ(host.frameRecent.captions[2], longPath);
}

TEST_F(RecentFilesTest, ANameWithALineBreakOpensButIsNotRecorded) {
    const QString path = OpenThroughDialog(QStringLiteral("two\nlines.txt"));
    EXPECT_EQ(host.windows.back()->caption, path.toUpper());
    EXPECT_FALSE(QFile::exists(iniPath));
}

TEST_F(RecentFilesTest, TheHeadingOpensLikeAnEntryAndFails) {
    model.FrameRecentFileChosen(0);
    EXPECT_EQ(
        fakes.messages.Texts(),
        QStringList{QStringLiteral("Can't open file: -------- Recent Notepad Files  ---------\r\n"
                                   "There is no such file.")});
}

TEST_F(RecentFilesTest, ANewWindowShowsTheListOnlyAfterTheNextLoad) {
    OpenThroughDialog(QStringLiteral("a.txt"));
    const int n = model.NewEditorWindow();
    EXPECT_FALSE(host.Window(n).recent.visible[1]);
    EXPECT_FALSE(host.Window(n).recent.headingVisible);
    model.LoadRecentList();
    EXPECT_TRUE(host.Window(n).recent.visible[1]);
    EXPECT_TRUE(host.Window(n).recent.headingVisible);
}

}  // namespace
}  // namespace kaldrix::editor
