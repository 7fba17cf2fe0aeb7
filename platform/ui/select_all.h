#pragma once

class QWidget;

namespace kaldrix::ui {

// Selects the whole text of a text field (line edit, plain or rich text edit, editable combo
// box): selection start 0, length = the text's length. False for any other widget.
bool SelectAllIn(QWidget* field);
// The same for the field that has the keyboard focus; the calculator and grid windows call it
// when one of their fields receives the focus.
bool SelectAllInFocusedField();

}  // namespace kaldrix::ui
