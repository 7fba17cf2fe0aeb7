#pragma once

// Plain text files as the editor reads and writes them: the bytes are UTF-8 when they are valid
// UTF-8 and Latin-1 otherwise, and are written back in the same encoding; line breaks are held
// as LF inside and written in the file's own style (CR LF for new files).

#include <QByteArray>
#include <QString>

#include <optional>

namespace kaldrix::editor {

enum class TextEncoding { Utf8, Latin1 };
enum class LineBreak { CrLf, Lf };

struct TextFileFormat {
    TextEncoding encoding = TextEncoding::Utf8;
    LineBreak lineBreak = LineBreak::CrLf;
};

struct TextFileContent {
    QString text;  // LF line breaks
    TextFileFormat format;
};

// Larger files are refused: the text field cannot usefully hold them.
inline constexpr qint64 MaxTextFileBytes = 16 * 1024 * 1024;

// The decoded content and the format to write it back in.
TextFileContent DecodeText(const QByteArray& bytes);
// The text followed by one line break, in the format (an encoding that cannot hold every
// character of the text falls back to UTF-8, and format says so afterwards).
QByteArray EncodeText(const QString& text, TextFileFormat* format);

// Only regular files up to MaxTextFileBytes are read; anything else (missing, a folder, a
// device, a pipe, unreadable, too large) gives nothing.
std::optional<TextFileContent> ReadTextFile(const QString& path);
// Replaces the file atomically: on failure the old file is left whole. Returns the system's
// description of the error, or empty text on success.
QString SaveTextFile(const QString& path, const QByteArray& bytes);

}  // namespace kaldrix::editor
