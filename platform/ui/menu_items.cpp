// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/menu_items.h"

#include <QAction>
#include <QMenu>

namespace kaldrix::ui {

QString MenuText(QString caption) {
    return caption.replace(QLatin1Char('&'), QLatin1String("&&"));
}

QAction* AddItem(QMenu* menu, const QString& name, const QString& caption,
                 const QKeySequence& shortcut) {
    QAction* item = menu->addAction(caption);
    item->setObjectName(name);
    if (!shortcut.isEmpty()) item->setShortcut(shortcut);
    return item;
}

QAction* AddSeparator(QMenu* menu, const QString& name) {
    QAction* item = menu->addSeparator();
    item->setObjectName(name);
    return item;
}

}  // namespace kaldrix::ui
