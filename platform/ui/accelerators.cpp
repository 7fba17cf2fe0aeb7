// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/accelerators.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <utility>
#include <vector>

namespace kaldrix::ui {

namespace {

const char* const PartProperty = "acceleratorPart";

QChar LetterOfKey(int key) {
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return QChar(key);
    return {};
}

}  // namespace

QString WithAccelerator(QString caption, QChar letter) {
    caption.replace(QLatin1Char('&'), QLatin1String("&&"));
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&')) {
            ++i;  // a doubled '&'
            continue;
        }
        if (caption[i].toUpper() == letter.toUpper()) {
            caption.insert(i, QLatin1Char('&'));
            break;
        }
    }
    return caption;
}

QChar AcceleratorOf(const QString& caption) {
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&')) continue;
        if (caption[i + 1] != QLatin1Char('&')) return caption[i + 1].toUpper();
        ++i;
    }
    return {};
}

void MarkAcceleratorPart(QWidget& part) {
    part.setProperty(PartProperty, true);
}

QWidget* AcceleratorPartOf(QWidget* widget, QWidget& window) {
    for (QWidget* w = widget; w && w != &window; w = w->parentWidget()) {
        if (w->property(PartProperty).toBool()) return w;
    }
    return &window;
}

QList<QAbstractButton*> AcceleratedButtons(QWidget& window, QWidget* focus, QChar letter) {
    QList<QAbstractButton*> found;
    if (letter.isNull()) return found;
    std::vector<std::pair<QAbstractButton*, QWidget*>> candidates;
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>()) {
        if (b->isVisible() && b->isEnabled() && AcceleratorOf(b->text()) == letter.toUpper())
            candidates.emplace_back(b, AcceleratorPartOf(b, window));
    }
    // The part of the focus first, then the parts around it, then any other part that shows.
    QWidget* part =
        focus && window.isAncestorOf(focus) ? AcceleratorPartOf(focus, window) : &window;
    while (true) {
        for (const auto& [button, itsPart] : candidates) {
            if (itsPart == part) found << button;
        }
        if (!found.isEmpty()) return found;
        if (part == &window) break;
        part = AcceleratorPartOf(part->parentWidget(), window);
    }
    for (const auto& candidate : candidates) found << candidate.first;
    return found;
}

ButtonAccelerators::ButtonAccelerators(QWidget& window, std::function<void()> taken)
    : QObject(&window), window_(window), taken_(std::move(taken)) {
    qApp->installEventFilter(this);
}

bool ButtonAccelerators::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (type == QEvent::KeyPress && key->key() != pendingKey_)
        return QObject::eventFilter(watched, event);
    QWidget* focus = QApplication::focusWidget();
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::AltModifier || !focus ||
        !window_.isAncestorOf(focus)) {
        pendingKey_ = 0;
        return QObject::eventFilter(watched, event);
    }
    const QList<QAbstractButton*> buttons =
        AcceleratedButtons(window_, focus, LetterOfKey(key->key()));
    if (buttons.isEmpty()) {
        pendingKey_ = 0;
        return QObject::eventFilter(watched, event);
    }
    if (type == QEvent::ShortcutOverride) {
        // The key comes to this window as a press, not to the frame's menu.
        event->accept();
        pendingKey_ = key->key();
        return true;
    }
    pendingKey_ = 0;
    if (taken_) taken_();
    if (buttons.size() == 1) {
        QAbstractButton* button = buttons.first();
        if (button->focusPolicy() & Qt::TabFocus) button->setFocus(Qt::ShortcutFocusReason);
        button->click();
    } else {
        // Several buttons of one part: each press takes the focus to the next.
        const qsizetype at = buttons.indexOf(qobject_cast<QAbstractButton*>(focus));
        buttons[(at + 1) % buttons.size()]->setFocus(Qt::ShortcutFocusReason);
    }
    return true;
}

}  // namespace kaldrix::ui
