// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QPixmap>

namespace kaldrix::frame {

enum class ToolbarIcon { New, Open, Cut, Copy, Paste };

// The toolbar pictures, drawn in the 16-colour palette: 24 x 22 pixels for New and Open,
// 25 x 22 for Cut, Copy and Paste (times `scale` device pixels, for screens that scale).
QPixmap DrawToolbarPixmap(ToolbarIcon icon, qreal scale = 1);
QIcon DrawToolbarIcon(ToolbarIcon icon);

// The name of the button's icon in the desktop's icon theme (freedesktop.org's icon naming:
// document-new, document-open, edit-cut, edit-copy, edit-paste).
QString ToolbarThemeIconName(ToolbarIcon icon);

// The button's icon: the desktop icon theme's where it has one, the drawn picture otherwise.
QIcon ToolbarButtonIcon(ToolbarIcon icon);

// The about box's picture: the program's mark, a psychrometric curve over a grid.
QPixmap DrawProgramLogo(int size);

}  // namespace kaldrix::frame
