#include "platform/ui/select_all.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace kaldrix::ui {

bool SelectAllIn(QWidget* field) {
    if (auto* line = qobject_cast<QLineEdit*>(field)) {
        line->selectAll();
        return true;
    }
    if (auto* plain = qobject_cast<QPlainTextEdit*>(field)) {
        plain->selectAll();
        return true;
    }
    if (auto* rich = qobject_cast<QTextEdit*>(field)) {
        rich->selectAll();
        return true;
    }
    if (auto* combo = qobject_cast<QComboBox*>(field); combo && combo->lineEdit()) {
        combo->lineEdit()->selectAll();
        return true;
    }
    return false;
}

bool SelectAllInFocusedField() {
    return SelectAllIn(QApplication::focusWidget());
}

}  // namespace kaldrix::ui
