// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QPixmap>

namespace kaldrix::frame {

enum class ToolbarIcon { New, Open, Cut, Copy, Paste };

// The toolbar pictures, drawn in the 16-colour palette: 24 x 22 pixels for New and Open,
// 25 x 22 for Cut, Copy and Paste.
QPixmap DrawToolbarPixmap(ToolbarIcon icon);
QIcon DrawToolbarIcon(ToolbarIcon icon);

// The about box's picture: the program's mark, a psychrometric curve over a grid.
QPixmap DrawProgramLogo(int size);

}  // namespace kaldrix::frame
