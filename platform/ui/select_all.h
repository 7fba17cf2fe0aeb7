// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <Qt>

class QLineEdit;
class QWidget;

namespace kaldrix::ui {

// Selects the whole text of a text field (line edit, plain or rich text edit, editable combo
// box): selection start 0, length = the text's length. False for any other widget.
bool SelectAllIn(QWidget* field);
// The same for the field that has the keyboard focus.
bool SelectAllInFocusedField();

// Selects the whole text of a box the focus has just entered, so that what is typed next
// replaces it; the calculator and grid windows call it from the box's FocusIn. Focus by a
// mouse press selects once that press is released: the press itself places the caret and
// would clear a selection made before it. A drag of that press keeps the part it selected;
// a later click in the focused box places the caret as usual.
void SelectAllOnEntry(QLineEdit* box, Qt::FocusReason reason);

}  // namespace kaldrix::ui
