// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "editor_test_support.h"

namespace kaldrix::editor {
namespace {

using platform::Answer;
using platform::testing::FakeMessageService;
using testing::EditorFixture;
using testing::FakeEditorWindow;

class EditorModelTest : public EditorFixture {
  protected:
    void SetUp() override { model.Startup(); }
};

TEST_F(EditorModelTest, StartUpLeavesSlotOneClosedAndTheEditButtonsHidden) {
    EXPECT_EQ(model.Table().Count(), 1);
    EXPECT_TRUE(model.Table().Slot(1).Closed);
    EXPECT_FALSE(model.Table().AnyEditorOpen());
    ASSERT_EQ(host.windows.size(), 1u);
    EXPECT_TRUE(host.windows[0]->shown);
    EXPECT_TRUE(host.windows[0]->closed);
    EXPECT_EQ(host.editButtons, std::vector<bool>{false});
    EXPECT_TRUE(fakes.messages.shown.empty());
}

TEST_F(EditorModelTest, SlotsAreReused) {
    EXPECT_EQ(model.NewEditorWindow(), 1);
    EXPECT_EQ(host.Window(1).caption, QStringLiteral("Untitled:1"));
    EXPECT_EQ(host.editButtons.back(), true);
    host.Window(1).CloseWindow();  // untouched: closes without a question
    EXPECT_TRUE(fakes.messages.shown.empty());
    EXPECT_EQ(host.editButtons.back(), false);
    EXPECT_EQ(model.NewEditorWindow(), 1);
    EXPECT_EQ(model.NewEditorWindow(), 2);
    EXPECT_EQ(model.NewEditorWindow(), 3);
    host.Window(2).CloseWindow();
    EXPECT_EQ(host.editButtons.back(), true);  // others are still open
    EXPECT_EQ(model.NewEditorWindow(), 2);
    EXPECT_EQ(host.Window(2).caption, QStringLiteral("Untitled:2"));
    EXPECT_EQ(model.NewEditorWindow(), 4);
    EXPECT_EQ(model.Table().Count(), 4);
}

TEST_F(EditorModelTest, CloseQuestionAndItsAnswers) {
    const int n = model.NewEditorWindow();
    host.Window(n).Type(QStringLiteral("notes"));
    EXPECT_TRUE(model.Table().Slot(n).Modified);

    fakes.messages.answers = {Answer::Cancel};
    host.Window(n).CloseWindow();
    EXPECT_FALSE(host.Window(n).closed);
    ASSERT_EQ(fakes.messages.shown.size(), 1u);
    EXPECT_EQ(fakes.messages.shown[0].kind, FakeMessageService::Kind::YesNoCancel);
    EXPECT_EQ(fakes.messages.shown[0].text,
              QStringLiteral(
                  "The text in [Untitled:1] has changed.\n\rDo you want to save the changes?"));

    // Yes, then the name dialog cancelled: the window stays.
    fakes.messages.answers = {Answer::Yes};
    host.Window(n).CloseWindow();
    EXPECT_FALSE(host.Window(n).closed);
    EXPECT_EQ(fakes.fileDialogs.shown.size(), 1u);

    // No: closes unsaved, and the slot's next window starts unmodified.
    fakes.messages.answers = {Answer::No};
    host.Window(n).CloseWindow();
    EXPECT_TRUE(host.Window(n).closed);
    EXPECT_EQ(model.NewEditorWindow(), n);
    EXPECT_FALSE(model.Table().Slot(n).Modified);
    fakes.messages.Clear();
    host.Window(n).CloseWindow();
    EXPECT_TRUE(host.Window(n).closed);
    EXPECT_TRUE(fakes.messages.shown.empty());
}

TEST_F(EditorModelTest, YesAlwaysAsksForANameAndWrites) {
    const QString path = MakeFile(QStringLiteral("notes.txt"), "old\r\n");
    const int n = model.OpenTextFile(path);
    host.Window(n).Type(QStringLiteral("er"));
    const QString other = FilePath(QStringLiteral("other.txt"));
    Choose(other);
    fakes.messages.answers = {Answer::Yes};
    host.Window(n).CloseWindow();
    EXPECT_TRUE(host.Window(n).closed);
    // The file's last line break is not in the text: "er" goes on the line "old".
    EXPECT_EQ(Bytes(other), QByteArray("older\r\n"));
    EXPECT_EQ(Bytes(path), QByteArray("old\r\n"));
}

TEST_F(EditorModelTest, SavingAnUntitledWindowAsksOnceThenWritesToTheRealPath) {
    const int n = model.NewEditorWindow();
    host.Window(n).Type(QStringLiteral("line 1\nline 2"));
    const QString path = FilePath(QStringLiteral("Notes.txt"));
    Choose(path);
    model.Save(n);
    EXPECT_EQ(fakes.fileDialogs.shown.size(), 1u);
    EXPECT_EQ(fakes.fileDialogs.shown[0].mode,
              platform::testing::FakeFileDialogService::Mode::Save);
    EXPECT_EQ(fakes.fileDialogs.shown[0].filter,
              QStringLiteral("Text Files (*.txt)|*.txt|All Files (*.*)|*.*"));
    EXPECT_EQ(Bytes(path), QByteArray("line 1\r\nline 2\r\n"));
    EXPECT_EQ(host.Window(n).caption, path.toUpper());
    EXPECT_FALSE(model.Table().Slot(n).Modified);

    host.Window(n).Type(QStringLiteral("!"));
    model.Save(n);
    EXPECT_EQ(fakes.fileDialogs.shown.size(), 1u);  // no second question
    EXPECT_EQ(Bytes(path), QByteArray("line 1\r\nline 2!\r\n"));
    // The upper-cased caption is never taken as a path.
    EXPECT_FALSE(QFile::exists(path.toUpper()));
    // Plain Save does not touch the recent list.
    EXPECT_FALSE(QFile::exists(iniPath));
    EXPECT_TRUE(fakes.messages.shown.empty());
}

TEST_F(EditorModelTest, AFailedWriteLeavesTheOldFileCaptionAndFlag) {
    const QString path = MakeFile(QStringLiteral("keep.txt"), "precious\r\n");
    const int n = model.OpenTextFile(path);
    host.Window(n).Type(QString(5000, QLatin1Char('x')));
    const QString target = FilePath(QStringLiteral("new name.txt"));
    MakeFile(QStringLiteral("new name.txt"), "also precious\r\n");
    Choose(target);
    {
        testing::FileSizeLimit limit(100);
        model.SaveAs(n);
    }
    EXPECT_EQ(Bytes(target), QByteArray("also precious\r\n"));
    EXPECT_EQ(Bytes(path), QByteArray("precious\r\n"));
    ASSERT_EQ(fakes.messages.shown.size(), 1u);
    EXPECT_EQ(fakes.messages.shown[0].kind, FakeMessageService::Kind::Exclamation);
    EXPECT_FALSE(fakes.messages.shown[0].text.isEmpty());
    EXPECT_EQ(host.Window(n).caption, path.toUpper());
    EXPECT_TRUE(model.Table().Slot(n).Modified);
    EXPECT_EQ(host.busyDepth, 0);

    // The close question's Yes with a failing write keeps the window (and its text).
    Choose(target);
    fakes.messages.answers = {Answer::Yes};
    {
        testing::FileSizeLimit limit(100);
        host.Window(n).CloseWindow();
    }
    EXPECT_FALSE(host.Window(n).closed);
}

TEST_F(EditorModelTest, WritesTheGivenWindowNotTheActiveOne) {
    const int first = model.NewEditorWindow();
    const int second = model.NewEditorWindow();
    host.Window(first).Type(QStringLiteral("first"));
    host.Window(second).Type(QStringLiteral("second"));
    host.activeSlot = second;
    const QString path = FilePath(QStringLiteral("first.txt"));
    ASSERT_TRUE(model.WriteTextFile(first, path));
    EXPECT_EQ(Bytes(path), QByteArray("first\r\n"));
    EXPECT_EQ(host.Window(first).caption, path.toUpper());
    EXPECT_EQ(host.Window(second).caption, QStringLiteral("Untitled:2"));

    // The frame's "&Save  Notepad" saves the active editor; with none active it does nothing.
    Choose(FilePath(QStringLiteral("second.txt")));
    model.SaveActive();
    EXPECT_EQ(Bytes(FilePath(QStringLiteral("second.txt"))), QByteArray("second\r\n"));
    host.activeSlot = 0;
    model.SaveActive();
    model.SaveActiveAs();
    EXPECT_EQ(fakes.fileDialogs.shown.size(), 1u);
}

TEST_F(EditorModelTest, OpeningAFile) {
    const QString path = MakeFile(QStringLiteral("Plan.txt"), "Coil\r\nFan\r\n");
    const int n = model.OpenTextFile(path);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(host.Window(n).caption, path.toUpper());
    EXPECT_EQ(host.Window(n).text, QStringLiteral("Coil\nFan"));
    EXPECT_TRUE(host.Window(n).shown);
    EXPECT_FALSE(model.Table().Slot(n).Modified);
    EXPECT_EQ(host.busyDepth, 0);

    const int before = model.Table().Count();
    const std::pair<QString, QString> bad[] = {
        {FilePath(QStringLiteral("missing.txt")), QStringLiteral("There is no such file.")},
        {QStringLiteral("/dev/zero"), QStringLiteral("It is not a regular file.")},
        {dir.path(), QStringLiteral("It is a folder.")},
    };
    for (const auto& [name, why] : bad) {
        fakes.messages.Clear();
        EXPECT_EQ(model.OpenTextFile(name), 0);
        EXPECT_EQ(fakes.messages.Texts(),
                  QStringList{QStringLiteral("Can't open file: ") + name + "\r\n" + why});
    }
    EXPECT_EQ(model.Table().Count(), before);
    EXPECT_EQ(host.busyDepth, 0);
}

// Only names that opened or were saved go into the recent list.
TEST_F(EditorModelTest, TheRecentListRecordsOnlySuccesses) {
    const QString missing = FilePath(QStringLiteral("gone.txt"));
    Choose(missing);
    model.ShowOpenDialog();
    EXPECT_EQ(fakes.fileDialogs.shown[0].mode,
              platform::testing::FakeFileDialogService::Mode::Open);
    EXPECT_EQ(fakes.messages.Texts(), QStringList{QStringLiteral("Can't open file: ") + missing +
                                                  QStringLiteral("\r\nThere is no such file.")});

    const QString fifo = FilePath(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    const int n = model.NewEditorWindow();
    host.Window(n).Type(QStringLiteral("notes"));
    Choose(fifo);
    fakes.messages.Clear();
    model.SaveAs(n);
    EXPECT_EQ(fakes.messages.Texts(),
              QStringList{QStringLiteral("Can't save to %1: it is not a regular file.").arg(fifo)});
    EXPECT_TRUE(model.Table().Slot(n).Modified);
    EXPECT_FALSE(QFile::exists(iniPath));  // nothing recorded

    const QString good = FilePath(QStringLiteral("kept.txt"));
    Choose(good);
    model.SaveAs(n);
    EXPECT_EQ(host.frameRecent.captions[1], good);
}

TEST_F(EditorModelTest, TheFindDialogAndFindNext) {
    const int n = model.NewEditorWindow();
    host.activeSlot = n;
    FakeEditorWindow& window = host.Window(n);
    window.Type(QStringLiteral("abab"));
    window.Select(0, 0);

    // No search text yet: Find Next opens the dialog instead.
    EXPECT_FALSE(model.FindNext(n));
    model.FindDialogLoaded();
    EXPECT_EQ(model.FindDialogOpened(n), QString());
    EXPECT_FALSE(model.FindTextEdited(QString()));
    EXPECT_TRUE(model.FindTextEdited(QStringLiteral("ab")));
    model.FindClicked(QStringLiteral("ab"));
    EXPECT_EQ(window.selectionStart, 0);
    EXPECT_EQ(window.selectionLength, 2);
    EXPECT_TRUE(model.FindNext(n));
    EXPECT_EQ(window.selectionStart, 2);
    EXPECT_TRUE(model.FindNext(n));
    EXPECT_EQ(fakes.messages.Texts(), QStringList{QStringLiteral("Cannot find \"ab\"")});

    // Opening the dialog again takes the selected text.
    window.Select(1, 2);
    EXPECT_EQ(model.FindDialogOpened(n), QStringLiteral("ba"));
    EXPECT_TRUE(model.Search().SearchFresh);
    model.FindCancelled(QStringLiteral("BA"), true);
    EXPECT_EQ(model.Search().SearchText, QStringLiteral("BA"));
    EXPECT_TRUE(model.Search().SearchMatchCase);
}

TEST(CloseQuestionTextTest, LineFeedThenCarriageReturn) {
    EXPECT_EQ(CloseQuestionText(QStringLiteral("/HOME/U/A.TXT")).toUtf8(),
              QByteArray("The text in [/HOME/U/A.TXT] has changed.\x0a\x0d"
                         "Do you want to save the changes?"));
}

}  // namespace
}  // namespace kaldrix::editor
