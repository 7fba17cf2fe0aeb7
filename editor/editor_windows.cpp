// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/editor_windows.h"

#include <QAction>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "editor/find_dialog.h"
#include "editor/notepad_window.h"
#include "platform/ui/controls.h"
#include "platform/ui/menu_items.h"

namespace kaldrix::editor {

EditorWindows::EditorWindows(Program& program, ui::FrameHost& frame, QObject* parent)
    : QObject(parent), program_(program), frame_(frame), model_(program, *this) {}

EditorWindows::~EditorWindows() = default;

void EditorWindows::Startup() {
    model_.Startup();
}

void EditorWindows::NewNotepad() {
    model_.NewEditorWindow();
}

void EditorWindows::OpenNotepad() {
    model_.ShowOpenDialog();
}

void EditorWindows::CloseLatest() {
    if (QMdiSubWindow* notepad = ActivateLatestNotepad()) notepad->close();
}

void EditorWindows::SaveLatest() {
    if (ActivateLatestNotepad()) model_.SaveActive();
}

void EditorWindows::SaveLatestAs() {
    if (ActivateLatestNotepad()) model_.SaveActiveAs();
}

void EditorWindows::RecentFileChosen(int index) {
    model_.FrameRecentFileChosen(index);
}

QMdiSubWindow* EditorWindows::ActivateLatestNotepad() {
    // The last one activated comes last.
    QMdiArea* area = frame_.ChildArea();
    const QList<QMdiSubWindow*> windows = area->subWindowList(QMdiArea::ActivationHistoryOrder);
    for (auto it = windows.crbegin(); it != windows.crend(); ++it) {
        if (qobject_cast<const NotePadWindow*>((*it)->widget())) {
            area->setActiveSubWindow(*it);
            return *it;
        }
    }
    return nullptr;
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
        // Over the frame, which owns it.
        find_ = new FindDialog(model_, frame_.ChildArea()->window());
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
        item->setText(ui::MenuText(caption));
        item->setData(caption);
        item->setVisible(menu.visible[static_cast<std::size_t>(i)]);
    }
}

void EditorWindows::SetBusy(bool busy) {
    ui::ShowBusyPointer(busy);
}

}  // namespace kaldrix::editor
