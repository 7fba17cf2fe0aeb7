// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Edit > Cut, Copy, Paste and Delete on a text field (line edits, plain and rich text edits,
// editable combo boxes). Other widgets, and fields that are read-only for the changing commands,
// are left alone.

#include <QString>

class QWidget;

namespace kaldrix::platform {
class ClipboardService;
}

namespace kaldrix::frame {

struct TextRange {
    int start = 0;
    int length = 0;
};

// What Delete removes from text with the given selection (start = caret): the selection, else the
// character after the caret, else both characters of a carriage return + line feed. Nothing at
// the end of the text.
TextRange DeleteRange(const QString& text, int selectionStart, int selectionLength);

// Each returns false when the widget is not a text field (nothing happened).
bool EditCopyIn(QWidget* field, platform::ClipboardService& clipboard);
bool EditCutIn(QWidget* field, platform::ClipboardService& clipboard);
bool EditPasteIn(QWidget* field, platform::ClipboardService& clipboard);
bool EditDeleteIn(QWidget* field);

}  // namespace kaldrix::frame
