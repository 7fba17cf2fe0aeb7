// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Building blocks of the menu bars of the frame and of the child windows that have their own.

#include <QKeySequence>
#include <QString>

class QAction;
class QMenu;

namespace kaldrix::ui {

// A caption or file name as menu text: "&" shows as itself instead of marking an access key.
QString MenuText(QString caption);

// An item of a menu with the control name as its object name.
QAction* AddItem(QMenu* menu, const QString& name, const QString& caption,
                 const QKeySequence& shortcut = {});
QAction* AddSeparator(QMenu* menu, const QString& name);

}  // namespace kaldrix::ui
