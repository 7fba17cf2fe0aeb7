// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Plain text files as the editor reads and writes them. The bytes are UTF-8 when they are valid
// UTF-8 and Latin-1 otherwise, and are written back in the same encoding. The text field holds
// one line break character per line break; the file's own breaks ("\r\n", "\n", "\r" and
// U+2029, mixed as they come) are kept beside it, so a file saved unedited gets its bytes back,
// and an edit changes only what was edited. A break made in the editor is written in the file's
// style (CR LF for new files). The format ends the text with one line break: the file's own last
// CR LF, LF or CR is taken off on reading and written again on saving, so saves never pile up
// blank lines; a file that did not end in one gains one in its style.

#include <QByteArray>
#include <QString>

#include <optional>

namespace kaldrix::editor {

enum class TextEncoding { Utf8, Latin1 };
enum class LineBreak { CrLf, Lf, Cr };

struct TextFileFormat {
    TextEncoding encoding = TextEncoding::Utf8;
    LineBreak lineBreak = LineBreak::CrLf;   // of the breaks made in the editor
    LineBreak finalBreak = LineBreak::CrLf;  // the one the format ends the text with
};

struct TextFileContent {
    QString text;  // as in the file, without its final line break: its line breaks as they are
    TextFileFormat format;
};

// Larger files are refused: the text field cannot usefully hold them.
inline constexpr qint64 MaxTextFileBytes = 16 * 1024 * 1024;

// The decoded content; its line break style is that of the file's first CR LF, LF or CR. A
// final CR LF, LF or CR is taken off the text into format.finalBreak (the style otherwise).
TextFileContent DecodeText(const QByteArray& bytes);

// The text as the text field holds it: every line break one LF. The text field breaks lines
// at "\r\n", "\n", "\r", U+2029 and the two frame marks U+FDD0 and U+FDD1.
QString EditorText(const QString& fileText);

// The editor's text as file text again. saved is the file text that was read or last written:
// a line break in the unchanged text before and after the edited part, and every break when
// their number did not change, is written as it was there; the others as newBreak.
QString FileText(const QString& editorText, const QString& saved, LineBreak newBreak);

// The file text followed by the format's final line break, in its encoding (an encoding that
// cannot hold every character falls back to UTF-8, and format says so afterwards).
QByteArray EncodeText(const QString& fileText, TextFileFormat* format);

// Only regular files up to MaxTextFileBytes are read. Anything else (missing, a folder, a
// device, a pipe, unreadable, too large) gives nothing, and why receives the reason.
std::optional<TextFileContent> ReadTextFile(const QString& path, QString* why = nullptr);

// Replaces the file atomically: on failure the old file is left whole. Anything but a regular
// file or a new name is refused. Returns the reason of a failure, or empty text on success.
QString SaveTextFile(const QString& path, const QByteArray& bytes);

}  // namespace kaldrix::editor
