// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/window_list.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

#include "platform/ui/menu_items.h"

namespace kaldrix::ui {

void ListChildWindows(QMdiArea& area, QMenu* menu, QList<QAction*>& listed) {
    for (QAction* a : listed) {
        menu->removeAction(a);
        a->deleteLater();
    }
    listed.clear();
    const QList<QMdiSubWindow*> windows = area.subWindowList(QMdiArea::CreationOrder);
    if (windows.isEmpty()) return;
    listed << menu->addSeparator();
    for (qsizetype i = 0; i < windows.size(); ++i) {
        QMdiSubWindow* sub = windows[i];
        const QString number =
            i < 9 ? QStringLiteral("&%1 ").arg(i + 1) : QStringLiteral("%1 ").arg(i + 1);
        QAction* item = menu->addAction(number + MenuText(sub->windowTitle()));
        item->setObjectName(QStringLiteral("windowList%1").arg(i + 1));
        item->setCheckable(true);
        // The current child: the active one, and still the one the commands act on while a
        // dialog of the program (the find dialog) has the focus.
        item->setChecked(sub == area.currentSubWindow());
        const int n = static_cast<int>(i + 1);
        QObject::connect(item, &QAction::triggered, &area,
                         [&area, n] { ActivateChildWindow(area, n); });
        listed << item;
    }
}

bool ActivateChildWindow(QMdiArea& area, int n) {
    const QList<QMdiSubWindow*> windows = area.subWindowList(QMdiArea::CreationOrder);
    if (n < 1 || n > windows.size()) return false;
    area.setActiveSubWindow(windows[n - 1]);
    return true;
}

}  // namespace kaldrix::ui
