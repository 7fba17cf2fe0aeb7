// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/controls.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

namespace kaldrix::ui {

QPushButton* CommandButton(const QString& caption, const QString& name, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(true);
    return button;
}

void SetTextKeepingCursor(QLineEdit* box, const QString& text) {
    if (box->text() != text) box->setText(text);
}

void ShowBusyPointer(bool busy) {
    if (busy) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        QApplication::restoreOverrideCursor();
    }
}

}  // namespace kaldrix::ui
