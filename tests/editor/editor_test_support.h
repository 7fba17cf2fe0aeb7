// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A fake frame and fake editor windows that drive the editor model as the views do.

#include <QString>

#include <memory>
#include <vector>

#include "editor/editor_model.h"

namespace kaldrix::editor::testing {

class FakeEditorWindow final : public EditorWindow {
  public:
    FakeEditorWindow(EditorModel*& model, int slot) : model_(model), slot(slot) {}

    QString Text() const override { return text; }
    void SetText(const QString& value) override {
        text = value;
        selectionStart = 0;
        selectionLength = 0;
        model_->TextChanged(slot);
    }
    int SelectionStart() const override { return selectionStart; }
    int SelectionLength() const override { return selectionLength; }
    void Select(int start, int length) override {
        selectionStart = start;
        selectionLength = length;
    }
    void SetCaption(const QString& value) override { caption = value; }
    void ShowRecentFiles(const RecentMenu& menu) override { recent = menu; }
    void ShowWindow() override { shown = true; }
    void CloseWindow() override {
        if (!model_->QueryClose(slot)) return;
        closed = true;
        model_->EditorClosed(slot);
    }

    // What the user does in the window.
    void Type(const QString& value) {
        text += value;
        model_->TextChanged(slot);
    }

    EditorModel*& model_;
    int slot;
    QString text;
    int selectionStart = 0;
    int selectionLength = 0;
    QString caption;
    RecentMenu recent = EditorRecentMenu();
    bool shown = false;
    bool closed = false;
};

class FakeEditorHost final : public EditorHost {
  public:
    EditorWindow* CreateEditorWindow(int slot) override {
        windows.push_back(std::make_unique<FakeEditorWindow>(model, slot));
        return windows.back().get();
    }
    int ActiveEditorSlot() override { return activeSlot; }
    void SetEditButtonsVisible(bool visible) override { editButtons.push_back(visible); }
    void ShowFrameRecentFiles(const RecentMenu& menu) override { frameRecent = menu; }
    void SetBusy(bool busy) override { busyDepth += busy ? 1 : -1; }

    // The window last created for a slot.
    FakeEditorWindow& Window(int slot) {
        for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
            if ((*it)->slot == slot) return **it;
        }
        throw std::out_of_range("no window for that slot");
    }

    EditorModel* model = nullptr;
    std::vector<std::unique_ptr<FakeEditorWindow>> windows;
    int activeSlot = 0;
    std::vector<bool> editButtons;
    RecentMenu frameRecent;
    int busyDepth = 0;
};

}  // namespace kaldrix::editor::testing

#include <sys/resource.h>
#include <csignal>

namespace kaldrix::editor::testing {

// Makes every write beyond bytes fail (as on a full disk) for the life of the object; works
// for root too, unlike a read-only folder.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit saved_{};
    void (*oldHandler_)(int) = SIG_DFL;
};

}  // namespace kaldrix::editor::testing

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/profile_file.h"
#include "platform/testing/fake_services.h"

namespace kaldrix::editor::testing {

// A program with fake services and a real settings file in a temporary folder.
class EditorFixture : public ::testing::Test {
  protected:
    EditorFixture() {
        fakes.services.profile = &profile;
        host.model = &model;
    }

    QString FilePath(const QString& name) const { return dir.filePath(name); }
    QString MakeFile(const QString& name, const QByteArray& bytes) {
        const QString path = FilePath(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }
    static QByteArray Bytes(const QString& path) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return QByteArray("<missing>");
        return file.readAll();
    }
    // The user picks name in the next file dialog.
    void Choose(const QString& name) { fakes.fileDialogs.answers.push_back(name); }

    QTemporaryDir dir;
    QString iniPath = dir.filePath(QStringLiteral("config/Kaldrix.INI"));
    platform::IniProfileService profile{iniPath};
    platform::testing::FakeServices fakes;
    Program program{fakes.services};
    FakeEditorHost host;
    EditorModel model{program, host};
};

}  // namespace kaldrix::editor::testing
