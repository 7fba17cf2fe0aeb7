// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame/window_registry.h"

#include <QAction>
#include <QWidget>

#include "frame/frame_window.h"

namespace kaldrix::frame {

void WindowRegistry::Add(const WindowKindRules& kind,
                         std::function<ui::ChildWindow*(int number)> create) {
    Entry& entry = entries_[kind.name];
    entry.create = std::move(create);
    // Without this, registering a kind again would make one click call OpenWindow twice. On a
    // first registration the connection is empty and nothing is dropped.
    QObject::disconnect(entry.menuItem);
    if (QAction* item = frame_.MenuItem(QLatin1String(kind.menuItem))) {
        item->setEnabled(static_cast<bool>(entry.create));
        // The lambda holds its own copy of the rules, so the caller's kind need not outlive this
        // call.
        entry.menuItem = QObject::connect(item, &QAction::triggered, &frame_,
                                          [this, kind] { OpenWindow(kind); });
    }
}

bool WindowRegistry::Registered(const WindowKindRules& kind) const {
    const auto it = entries_.find(kind.name);
    return it != entries_.end() && it->second.create;
}

ui::ChildWindow* WindowRegistry::OpenWindow(const WindowKindRules& kind) {
    // Checked before PrepareWindow, so a kind without a factory uses up no number.
    if (!Registered(kind)) return nullptr;
    Entry& entry = entries_[kind.name];
    // The QPointer turns null once the window is destroyed, so standingChild, a plain pointer, is
    // read only behind this test.
    if (kind.standing && entry.standing) {
        entry.standing->show();
        entry.standing->raise();
        entry.standing->activateWindow();
        return entry.standingChild;
    }
    const std::optional<ChildWindowTicket> ticket = frame_.Model().PrepareWindow(kind);
    if (!ticket) return nullptr;
    return CreateWindow(kind, ticket->number, ticket->caption);
}

ui::ChildWindow* WindowRegistry::CreateWindow(const WindowKindRules& kind, int number,
                                              const QString& caption) {
    // Create reaches this without passing through OpenWindow, so the factory is checked here too.
    if (!Registered(kind)) return nullptr;
    Entry& entry = entries_[kind.name];
    ui::ChildWindow* child = entry.create(number);
    if (!child) return nullptr;
    QWidget& window = child->Widget();
    window.setProperty("tag", number);
    if (!caption.isEmpty()) window.setWindowTitle(caption);
    if (kind.standing) {
        // Closing destroys the window, which clears entry.standing, so the next open builds a new
        // one.
        window.setAttribute(Qt::WA_DeleteOnClose);
        entry.standing = &window;
        entry.standingChild = child;
        window.show();
        window.raise();
        window.activateWindow();
    } else {
        frame_.AddChildWindow(&window);
    }
    return child;
}

}  // namespace kaldrix::frame
