// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/select_all.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace kaldrix::ui {

namespace {

const char* const PendingName = "kaldrix_select_on_release";

// Waits on a box for the release of the press that gave it the focus, selects its text
// then, and goes away; also when the focus leaves before that release.
class SelectOnRelease : public QObject {
  public:
    explicit SelectOnRelease(QLineEdit* box) : QObject(box), box_(box) {
        setObjectName(QLatin1String(PendingName));
        box->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != box_) return false;
        switch (event->type()) {
            case QEvent::MouseButtonRelease:
                if (box_->hasFocus() && !box_->hasSelectedText()) box_->selectAll();
                Finish();
                break;
            case QEvent::FocusOut:
                Finish();
                break;
            default:
                break;
        }
        return false;
    }

  private:
    void Finish() {
        box_->removeEventFilter(this);
        setObjectName(QString());  // the focus may come back before the deletion
        deleteLater();
    }

    QLineEdit* box_;
};

}  // namespace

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

void SelectAllOnEntry(QLineEdit* box, Qt::FocusReason reason) {
    if (!box) return;
    box->selectAll();
    if (reason != Qt::MouseFocusReason) return;
    if (!box->findChild<QObject*>(QLatin1String(PendingName), Qt::FindDirectChildrenOnly)) {
        new SelectOnRelease(box);
    }
}

}  // namespace kaldrix::ui
