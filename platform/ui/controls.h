// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Small pieces every window's view builds the same way.

class QLineEdit;
class QPushButton;
class QString;
class QWidget;

namespace kaldrix::ui {

// A command button with its control name as object name. Enter on it while it has the focus
// presses it, as a click does (a button outside a dialog ignores Enter unless it is an
// auto-default button).
QPushButton* CommandButton(const QString& caption, const QString& name, QWidget* parent = nullptr);

// A box shows a model's text: set only when it differs, so that the caret of the box being typed
// in stays where it is.
void SetTextKeepingCursor(QLineEdit* box, const QString& text);

// The busy pointer over the whole program while a command runs, on and off in pairs (a model's
// busyChanged signal).
void ShowBusyPointer(bool busy);

}  // namespace kaldrix::ui
