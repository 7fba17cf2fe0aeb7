// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The numbered list of open child windows at the end of a Window menu (the frame's, or a child
// window's own).

#include <QList>

class QAction;
class QMdiArea;
class QMenu;

namespace kaldrix::ui {

// A separator, then "&1 caption", "&2 caption", ... in the order the windows opened, the current
// one checked; an item activates its window. listed holds the items of the previous call, which
// are replaced.
void ListChildWindows(QMdiArea& area, QMenu* menu, QList<QAction*>& listed);

// The n-th open child window in that list (1-based) made active. False when there is none.
bool ActivateChildWindow(QMdiArea& area, int n);

}  // namespace kaldrix::ui
