#include "editor/text_file.h"

#include <QFile>
#include <QFileInfo>
#include <QUtf8StringView>

#include "platform/save_file.h"

namespace kaldrix::editor {

TextFileContent DecodeText(const QByteArray& bytes) {
    TextFileContent content;
    if (QUtf8StringView(bytes.constData(), bytes.size()).isValidUtf8()) {
        content.text = QString::fromUtf8(bytes);
        content.format.encoding = TextEncoding::Utf8;
    } else {
        content.text = QString::fromLatin1(bytes);
        content.format.encoding = TextEncoding::Latin1;
    }
    if (content.text.contains(QLatin1String("\r\n")) || !content.text.contains(QLatin1Char('\n'))) {
        content.format.lineBreak = LineBreak::CrLf;
        content.text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    } else {
        content.format.lineBreak = LineBreak::Lf;
    }
    return content;
}

QByteArray EncodeText(const QString& text, TextFileFormat* format) {
    QString out = text;
    out += QLatin1Char('\n');
    if (format->lineBreak == LineBreak::CrLf) out.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    if (format->encoding == TextEncoding::Latin1) {
        bool fits = true;
        for (const QChar c : out) {
            if (c.unicode() > 0xff) {
                fits = false;
                break;
            }
        }
        if (fits) return out.toLatin1();
        // A character typed that Latin-1 cannot hold: keep it rather than write "?".
        format->encoding = TextEncoding::Utf8;
    }
    return out.toUtf8();
}

std::optional<TextFileContent> ReadTextFile(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > MaxTextFileBytes) return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = file.read(MaxTextFileBytes + 1);
    if (bytes.size() > MaxTextFileBytes || file.error() != QFileDevice::NoError)
        return std::nullopt;
    return DecodeText(bytes);
}

QString SaveTextFile(const QString& path, const QByteArray& bytes) {
    return platform::WriteFileAtomically(path, bytes);
}

}  // namespace kaldrix::editor
