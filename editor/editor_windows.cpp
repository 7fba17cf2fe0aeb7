#include "editor/editor_windows.h"

#include <QAction>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "editor/find_dialog.h"
#include "editor/notepad_window.h"
#include "frame/menu_items.h"

namespace kaldrix::editor {

EditorWindows::EditorWindows(Program& program, frame::FrameWindow& frame)
    : QObject(&frame), program_(program), frame_(frame), model_(program, *this) {}

EditorWindows::~EditorWindows() = default;

frame::EditorHooks EditorWindows::Hooks() {
    frame::EditorHooks hooks;
    hooks.Startup = [this] { model_.Startup(); };
    hooks.NewEditorWindow = [this] { model_.NewEditorWindow(); };
    hooks.ShowOpenDialog = [this] { model_.ShowOpenDialog(); };
    hooks.SaveActive = [this] { model_.SaveActive(); };
    hooks.SaveActiveAs = [this] { model_.SaveActiveAs(); };
    hooks.RecentFileChosen = [this](int index) { model_.FrameRecentFileChosen(index); };
    hooks.IsEditorWindow = [](const QWidget* child) {
        return qobject_cast<const NotePadWindow*>(child) != nullptr;
    };
    return hooks;
}

NotePadWindow* EditorWindows::Window(int slot) const {
    for (QMdiSubWindow* sub : frame_.ChildArea()->subWindowList()) {
        auto* window = qobject_cast<NotePadWindow*>(sub->widget());
        if (window && window->Slot() == slot && !window->IsClosed()) return window;
    }
    return nullptr;
}

const QStringList& EditorWindows::FontFamilies() {
    if (!fontsRead_) {
        fontFamilies_ = QFontDatabase::families();
        fontsRead_ = true;
    }
    return fontFamilies_;
}

void EditorWindows::OpenFindDialog(int slot) {
    if (!find_) {
        find_ = new FindDialog(model_, &frame_);
        find_->setAttribute(Qt::WA_DeleteOnClose);
    }
    find_->Open(slot);
    find_->show();
    find_->raise();
    find_->activateWindow();
}

void EditorWindows::FindNext(int slot) {
    if (!model_.FindNext(slot)) OpenFindDialog(slot);
}

EditorWindow* EditorWindows::CreateEditorWindow(int slot) {
    return new NotePadWindow(*this, slot);
}

int EditorWindows::ActiveEditorSlot() {
    // The current child stays current while the find dialog has the focus.
    QMdiSubWindow* sub = frame_.ChildArea()->currentSubWindow();
    auto* window = sub ? qobject_cast<NotePadWindow*>(sub->widget()) : nullptr;
    return window ? window->Slot() : 0;
}

void EditorWindows::SetEditButtonsVisible(bool visible) {
    frame_.SetEditButtonsVisible(visible);
}

void EditorWindows::ShowFrameRecentFiles(const RecentMenu& menu) {
    for (int i = 0; i <= RecentCount; ++i) {
        QAction* item = frame_.RecentFileItem(i);
        if (!item) continue;
        const QString& caption = menu.captions[static_cast<std::size_t>(i)];
        item->setText(frame::MenuText(caption));
        item->setData(caption);
        item->setVisible(menu.visible[static_cast<std::size_t>(i)]);
    }
}

void EditorWindows::SetBusy(bool busy) {
    if (busy) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        QGuiApplication::restoreOverrideCursor();
    }
}

}  // namespace kaldrix::editor
