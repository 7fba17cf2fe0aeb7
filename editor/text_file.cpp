// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/text_file.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QUtf8StringView>

#include <algorithm>
#include <vector>

#include "platform/save_file.h"

namespace kaldrix::editor {

namespace {

constexpr QChar LineFeed = u'\n';

// The length of the line break that starts at i, 0 when none does.
qsizetype BreakLength(QStringView text, qsizetype i) {
    switch (text[i].unicode()) {
        case u'\r':
            return i + 1 < text.size() && text[i + 1] == LineFeed ? 2 : 1;
        case u'\n':
        case 0x2029:  // paragraph separator
        case 0xFDD0:  // the text field's frame marks
        case 0xFDD1:
            return 1;
        default:
            return 0;
    }
}

QString BreakText(LineBreak lineBreak) {
    switch (lineBreak) {
        case LineBreak::Lf:
            return QStringLiteral("\n");
        case LineBreak::Cr:
            return QStringLiteral("\r");
        case LineBreak::CrLf:
            break;
    }
    return QStringLiteral("\r\n");
}

// The first CR LF, LF or CR of the text; CR LF when there is none.
LineBreak StyleOf(QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == LineFeed) return LineBreak::Lf;
        if (text[i] == u'\r') return BreakLength(text, i) == 2 ? LineBreak::CrLf : LineBreak::Cr;
    }
    return LineBreak::CrLf;
}

qsizetype CountBreaks(QStringView editorText) {
    return editorText.count(LineFeed);
}

}  // namespace

TextFileContent DecodeText(const QByteArray& bytes) {
    TextFileContent content;
    if (QUtf8StringView(bytes.constData(), bytes.size()).isValidUtf8()) {
        // A byte-order mark stays in the text (QString::fromUtf8 would drop it), so that it is
        // written back.
        QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
        content.text = decoder.decode(bytes);
        content.format.encoding = TextEncoding::Utf8;
    } else {
        content.text = QString::fromLatin1(bytes);
        content.format.encoding = TextEncoding::Latin1;
    }
    content.format.lineBreak = StyleOf(content.text);
    // The format adds the last line break back on saving.
    content.format.finalBreak = content.format.lineBreak;
    QString& text = content.text;
    if (text.endsWith(QLatin1String("\r\n"))) {
        content.format.finalBreak = LineBreak::CrLf;
        text.chop(2);
    } else if (text.endsWith(LineFeed)) {
        content.format.finalBreak = LineBreak::Lf;
        text.chop(1);
    } else if (text.endsWith(u'\r')) {
        content.format.finalBreak = LineBreak::Cr;
        text.chop(1);
    }
    return content;
}

QString EditorText(const QString& fileText) {
    QString text;
    text.reserve(fileText.size());
    for (qsizetype i = 0; i < fileText.size();) {
        const qsizetype length = BreakLength(fileText, i);
        if (length == 0) {
            text += fileText[i++];
        } else {
            text += LineFeed;
            i += length;
        }
    }
    return text;
}

QString FileText(const QString& editorText, const QString& saved, LineBreak newBreak) {
    const QString savedText = EditorText(saved);
    std::vector<QStringView> savedBreaks;
    for (qsizetype i = 0; i < saved.size();) {
        const qsizetype length = BreakLength(saved, i);
        if (length > 0) savedBreaks.push_back(QStringView(saved).mid(i, length));
        i += length > 0 ? length : 1;
    }

    // The unchanged text before and after the edited part.
    const qsizetype shorter = std::min(editorText.size(), savedText.size());
    qsizetype prefix = 0;
    while (prefix < shorter && editorText[prefix] == savedText[prefix]) ++prefix;
    qsizetype suffix = 0;
    while (suffix < shorter - prefix &&
           editorText[editorText.size() - 1 - suffix] == savedText[savedText.size() - 1 - suffix]) {
        ++suffix;
    }
    const qsizetype total = CountBreaks(editorText);
    const qsizetype savedTotal = static_cast<qsizetype>(savedBreaks.size());
    const qsizetype before = CountBreaks(QStringView(editorText).left(prefix));
    const qsizetype after = CountBreaks(QStringView(editorText).right(suffix));
    const QString fresh = BreakText(newBreak);

    QString text;
    text.reserve(editorText.size() + total);
    qsizetype k = 0;  // the number of the break
    for (const QChar c : editorText) {
        if (c != LineFeed) {
            text += c;
            continue;
        }
        if (k < before || total == savedTotal) {
            text += savedBreaks[static_cast<std::size_t>(k)];
        } else if (k >= total - after) {
            text += savedBreaks[static_cast<std::size_t>(k - total + savedTotal)];
        } else {
            text += fresh;
        }
        ++k;
    }
    return text;
}

QByteArray EncodeText(const QString& fileText, TextFileFormat* format) {
    // An LF straight after a CR would read back as one CR LF and lose a line: CR LF it is then.
    const LineBreak last = format->finalBreak == LineBreak::Lf && fileText.endsWith(u'\r')
                               ? LineBreak::CrLf
                               : format->finalBreak;
    const QString out = fileText + BreakText(last);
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

std::optional<TextFileContent> ReadTextFile(const QString& path, QString* why) {
    const auto fail = [why](const QString& reason) {
        if (why != nullptr) *why = reason;
        return std::nullopt;
    };
    const QFileInfo info(path);
    if (info.isDir()) return fail(QStringLiteral("It is a folder."));
    if (!info.exists()) return fail(QStringLiteral("There is no such file."));
    if (!info.isFile()) return fail(QStringLiteral("It is not a regular file."));
    const QString tooLarge = QStringLiteral("It is larger than %1 MiB, too large for the notepad.")
                                 .arg(MaxTextFileBytes / (1024 * 1024));
    if (info.size() > MaxTextFileBytes) return fail(tooLarge);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return fail(file.errorString());
    const QByteArray bytes = file.read(MaxTextFileBytes + 1);
    if (file.error() != QFileDevice::NoError) return fail(file.errorString());
    if (bytes.size() > MaxTextFileBytes) return fail(tooLarge);
    return DecodeText(bytes);
}

QString SaveTextFile(const QString& path, const QByteArray& bytes) {
    return platform::WriteFileAtomically(path, bytes);
}

}  // namespace kaldrix::editor
