// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include "editor/text_file.h"
#include "editor_test_support.h"

namespace kaldrix::editor {
namespace {

QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Open and save with no edit: the same bytes, the final line break included (the text field
// does not show it; the format adds it back). A file that did not end in a CR LF, LF or CR gains
// one in its style (its first CR LF, LF or CR). Saved again, nothing changes.
TEST(TextFileTest, AnUneditedSaveGivesTheBytesBack) {
    struct Case {
        const char* name;
        QByteArray bytes;
        QString editorText;  // as the text field holds it
        TextEncoding encoding;
        QByteArray gained;  // the line break added at the end
    };
    const Case cases[] = {
        {"UTF-8, CR LF at the end",
         "Gr\xc3\xbc\xc3\x9f"
         "e\r\nzwei\r\n",
         QStringLiteral("Grüße\nzwei"), TextEncoding::Utf8, ""},
        {"LF at the end", "a\nb\n", QStringLiteral("a\nb"), TextEncoding::Utf8, ""},
        {"CR only", "one\rtwo\rthree\r", QStringLiteral("one\ntwo\nthree"), TextEncoding::Utf8, ""},
        {"two CR LF at the end", "a\r\n\r\n", QStringLiteral("a\n"), TextEncoding::Utf8, ""},
        {"mixed, two LF at the end", "a\nb\r\nc\rd\n\n", QStringLiteral("a\nb\nc\nd\n"),
         TextEncoding::Utf8, ""},
        {"last break not in the first one's style", "a\nb\r\n", QStringLiteral("a\nb"),
         TextEncoding::Utf8, ""},
        {"CR, then CR LF at the end", "a\r\r\n", QStringLiteral("a\n"), TextEncoding::Utf8, ""},
        {"nothing but a break", "\n", QString(), TextEncoding::Utf8, ""},
        {"byte-order mark", "\xef\xbb\xbfnotes\r\n", QStringLiteral("\ufeffnotes"),
         TextEncoding::Utf8, ""},
        // Not valid UTF-8: the bytes are Latin-1, 0xA0 a no-break space.
        {"Latin-1, no break at the end",
         "Gr\xfc\xdf"
         "e\n50\xa0"
         "F",
         QStringLiteral("Grüße\n50\u00a0F"), TextEncoding::Latin1, "\n"},
        {"UTF-8 no-break space and separators",
         "50\xc2\xa0"
         "F\xe2\x80\xa8line\xe2\x80\xa9para\r\nend",
         QStringLiteral("50\u00a0F\u2028line\npara\nend"), TextEncoding::Utf8, "\r\n"},
        {"CR CR LF", "a\r\r\nb", QStringLiteral("a\n\nb"), TextEncoding::Utf8, "\r"},
        // A paragraph separator is a break for the text field, not one of the file's line ends.
        {"paragraph separator at the end", "a\xe2\x80\xa9", QStringLiteral("a\n"),
         TextEncoding::Utf8, "\r\n"},
        {"one line", "one line", QStringLiteral("one line"), TextEncoding::Utf8, "\r\n"},
        {"empty", "", QString(), TextEncoding::Utf8, "\r\n"},
    };
    const auto openAndSave = [](const QByteArray& bytes, QString* editorText,
                                TextEncoding* encoding) {
        const TextFileContent content = DecodeText(bytes);
        *editorText = EditorText(content.text);
        *encoding = content.format.encoding;
        TextFileFormat format = content.format;
        return EncodeText(FileText(*editorText, content.text, format.lineBreak), &format);
    };
    for (const Case& c : cases) {
        QString editorText;
        TextEncoding encoding{};
        const QByteArray once = openAndSave(c.bytes, &editorText, &encoding);
        EXPECT_EQ(editorText, c.editorText) << c.name;
        EXPECT_EQ(encoding, c.encoding) << c.name;
        EXPECT_EQ(once, c.bytes + c.gained) << c.name;
        EXPECT_EQ(openAndSave(once, &editorText, &encoding), once) << c.name;
        EXPECT_EQ(editorText, c.editorText) << c.name;
    }
}

// An edit changes only what was edited: the other line breaks of a mixed file stay as they
// were, and a break typed in the editor is the file's own style.
TEST(TextFileTest, AnEditChangesOnlyWhatWasEdited) {
    const QString saved = QStringLiteral("a\r\nb\nc\rd");  // first break CR LF
    struct Case {
        const char* name;
        QString editorText;
        QString fileText;
    };
    const Case cases[] = {
        {"a letter typed", QStringLiteral("a\nbX\nc\nd"), QStringLiteral("a\r\nbX\nc\rd")},
        {"two letters far apart", QStringLiteral("Xa\nb\nc\ndX"), QStringLiteral("Xa\r\nb\nc\rdX")},
        {"a line added", QStringLiteral("a\nb\nnew\nc\nd"), QStringLiteral("a\r\nb\nnew\r\nc\rd")},
        {"a break joined", QStringLiteral("a\nbc\nd"), QStringLiteral("a\r\nbc\rd")},
        {"a line at the end", QStringLiteral("a\nb\nc\nd\ne"), QStringLiteral("a\r\nb\nc\rd\r\ne")},
        {"everything replaced", QStringLiteral("x\ny"), QStringLiteral("x\r\ny")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileText(c.editorText, saved, LineBreak::CrLf), c.fileText) << c.name;
    }
    // A new file (nothing saved yet) gets CR LF throughout, and one at the end.
    EXPECT_EQ(FileText(QStringLiteral("a\nb"), QString(), LineBreak::CrLf),
              QStringLiteral("a\r\nb"));
    TextFileFormat fresh;
    EXPECT_EQ(EncodeText(QStringLiteral("a\r\nb"), &fresh), QByteArray("a\r\nb\r\n"));

    // A line typed after the last one of a file that ended in a break ends in that break too.
    const TextFileContent read = DecodeText("a\r\nb\n");
    TextFileFormat format = read.format;
    EXPECT_EQ(EncodeText(FileText(QStringLiteral("a\nb\nc"), read.text, format.lineBreak), &format),
              QByteArray("a\r\nb\r\nc\n"));
    // A final LF after a text that ends in CR would read back as one break: CR LF instead,
    // so the empty line the user added stays.
    const TextFileContent crFirst = DecodeText("x\ry\n");
    format = crFirst.format;
    const QByteArray bytes =
        EncodeText(FileText(QStringLiteral("x\ny\n"), crFirst.text, format.lineBreak), &format);
    EXPECT_EQ(bytes, QByteArray("x\ry\r\r\n"));
    EXPECT_EQ(EditorText(DecodeText(bytes).text), QStringLiteral("x\ny\n"));
}

TEST(TextFileTest, LatinOneFileKeepsACharacterItCannotHold) {
    TextFileFormat format{TextEncoding::Latin1, LineBreak::CrLf};
    EXPECT_EQ(EncodeText(QStringLiteral("5 €"), &format), QByteArray("5 \xe2\x82\xac\r\n"));
    EXPECT_EQ(format.encoding, TextEncoding::Utf8);
}

TEST(TextFileTest, ReadsOnlyRegularFilesOfASensibleSizeAndSaysWhy) {
    QTemporaryDir dir;
    const QString plain = dir.filePath(QStringLiteral("notes.txt"));
    WriteBytes(plain, "a\r\nb");
    ASSERT_TRUE(ReadTextFile(plain).has_value());
    EXPECT_EQ(ReadTextFile(plain)->text, QStringLiteral("a\r\nb"));

    const QString big = dir.filePath(QStringLiteral("big.txt"));
    {
        QFile file(big);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(MaxTextFileBytes + 1));
    }
    const QString fifo = dir.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    struct Case {
        QString path;
        QString why;
    };
    const Case cases[] = {
        {dir.filePath(QStringLiteral("missing.txt")), QStringLiteral("There is no such file.")},
        {dir.path(), QStringLiteral("It is a folder.")},
        {big, QStringLiteral("It is larger than 16 MiB, too large for the notepad.")},
        {fifo, QStringLiteral("It is not a regular file.")},
        {QStringLiteral("/dev/zero"), QStringLiteral("It is not a regular file.")},
    };
    for (const Case& c : cases) {
        QString why;
        EXPECT_FALSE(ReadTextFile(c.path, &why).has_value()) << c.path.toStdString();
        EXPECT_EQ(why, c.why) << c.path.toStdString();
    }
}

TEST(TextFileTest, AnUnreadableFileSaysWhy) {
    if (::geteuid() == 0) GTEST_SKIP() << "running as root, every file is readable";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("secret.txt"));
    WriteBytes(path, "x");
    ASSERT_EQ(::chmod(path.toLocal8Bit().constData(), 0), 0);
    QString why;
    EXPECT_FALSE(ReadTextFile(path, &why).has_value());
    EXPECT_TRUE(why.contains(QStringLiteral("ermission"))) << why.toStdString();
}

TEST(TextFileTest, OnlyARegularFileOrANewNameIsSavedTo) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    EXPECT_EQ(SaveTextFile(fifo, "x\r\n"),
              QStringLiteral("Can't save to %1: it is not a regular file.").arg(fifo));
    struct stat info {};
    ASSERT_EQ(::stat(fifo.toLocal8Bit().constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));  // still the pipe, not replaced by a file
    EXPECT_EQ(SaveTextFile(dir.path(), "x"),
              QStringLiteral("Can't save to %1: it is a folder.").arg(dir.path()));
    const QString fresh = dir.filePath(QStringLiteral("new.txt"));
    EXPECT_EQ(SaveTextFile(fresh, "new\r\n"), QString());
    EXPECT_EQ(ReadBytes(fresh), QByteArray("new\r\n"));
}

TEST(TextFileTest, AFailedWriteLeavesTheOldFileWhole) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("notes.txt"));
    WriteBytes(path, "old notes\r\n");
    QString error;
    {
        testing::FileSizeLimit limit(64);
        error = SaveTextFile(path, QByteArray(4096, 'x'));
    }
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(ReadBytes(path), QByteArray("old notes\r\n"));
    EXPECT_EQ(SaveTextFile(path, "new\r\n"), QString());
    EXPECT_EQ(ReadBytes(path), QByteArray("new\r\n"));
}

}  // namespace
}  // namespace kaldrix::editor
