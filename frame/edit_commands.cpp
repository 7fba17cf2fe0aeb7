// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame/edit_commands.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextEdit>

#include "platform/services.h"

namespace kaldrix::frame {

namespace {

// One view over the three kinds of text field.
struct Field {
    QLineEdit* line = nullptr;
    QPlainTextEdit* plain = nullptr;
    QTextEdit* rich = nullptr;

    explicit Field(QWidget* w) {
        if (auto* combo = qobject_cast<QComboBox*>(w)) w = combo->lineEdit();
        line = qobject_cast<QLineEdit*>(w);
        plain = qobject_cast<QPlainTextEdit*>(w);
        rich = qobject_cast<QTextEdit*>(w);
    }
    bool valid() const { return line || plain || rich; }
    bool readOnly() const {
        if (line) return line->isReadOnly();
        if (plain) return plain->isReadOnly();
        return rich->isReadOnly();
    }
    QTextCursor cursor() const { return plain ? plain->textCursor() : rich->textCursor(); }
    void setCursor(const QTextCursor& c) const {
        if (plain)
            plain->setTextCursor(c);
        else
            rich->setTextCursor(c);
    }
    QString selectedText() const {
        if (line) return line->selectedText();
        return cursor().selection().toPlainText();
    }
    void replaceSelection(const QString& text) const {
        if (line) {
            line->insert(text);
            return;
        }
        QTextCursor c = cursor();
        c.insertText(text);
        setCursor(c);
    }
};

}  // namespace

TextRange DeleteRange(const QString& text, int selectionStart, int selectionLength) {
    const int size = static_cast<int>(text.size());
    if (selectionStart < 0 || selectionStart >= size) return {selectionStart, 0};
    if (selectionLength > 0)
        return {selectionStart, std::min(selectionLength, size - selectionStart)};
    int length = 1;
    if (text[selectionStart] == QLatin1Char('\r') && selectionStart + 1 < size) length = 2;
    return {selectionStart, length};
}

bool EditCopyIn(QWidget* widget, platform::ClipboardService& clipboard) {
    const Field field(widget);
    if (!field.valid()) return false;
    clipboard.SetText(field.selectedText());
    return true;
}

bool EditCutIn(QWidget* widget, platform::ClipboardService& clipboard) {
    const Field field(widget);
    if (!field.valid()) return false;
    clipboard.SetText(field.selectedText());
    if (!field.readOnly()) field.replaceSelection(QString());
    return true;
}

bool EditPasteIn(QWidget* widget, platform::ClipboardService& clipboard) {
    const Field field(widget);
    if (!field.valid()) return false;
    if (!field.readOnly()) field.replaceSelection(clipboard.Text());
    return true;
}

bool EditDeleteIn(QWidget* widget) {
    const Field field(widget);
    if (!field.valid()) return false;
    if (field.readOnly()) return true;
    if (field.line) {
        QLineEdit* line = field.line;
        const bool selected = line->hasSelectedText();
        const int start = selected ? line->selectionStart() : line->cursorPosition();
        const int length = selected ? static_cast<int>(line->selectedText().size()) : 0;
        const TextRange range = DeleteRange(line->text(), start, length);
        if (range.length == 0) return true;
        line->setSelection(range.start, range.length);
        line->del();
        return true;
    }
    QTextCursor c = field.cursor();
    const QString text = c.document()->toPlainText();
    const TextRange range =
        DeleteRange(text, c.selectionStart(), c.selectionEnd() - c.selectionStart());
    if (range.length == 0) return true;
    c.setPosition(range.start);
    c.setPosition(range.start + range.length, QTextCursor::KeepAnchor);
    c.removeSelectedText();
    field.setCursor(c);
    return true;
}

}  // namespace kaldrix::frame
