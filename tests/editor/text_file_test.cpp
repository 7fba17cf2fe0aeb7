#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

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

TEST(TextFileTest, EncodingAndLineBreaksRoundTrip) {
    struct Case {
        QByteArray bytes;
        QString text;
        TextEncoding encoding;
        LineBreak lineBreak;
    };
    const Case cases[] = {
        {"Gr\xc3\xbc\xc3\x9f"
         "e\r\nzwei\r\n",
         QStringLiteral("Grüße\nzwei\n"), TextEncoding::Utf8, LineBreak::CrLf},
        // Not valid UTF-8: the bytes are Latin-1.
        {"Gr\xfc\xdf"
         "e\nzwei",
         QStringLiteral("Grüße\nzwei"), TextEncoding::Latin1, LineBreak::Lf},
        {"one line", QStringLiteral("one line"), TextEncoding::Utf8, LineBreak::CrLf},
        {"", QString(), TextEncoding::Utf8, LineBreak::CrLf},
    };
    for (const Case& c : cases) {
        TextFileContent content = DecodeText(c.bytes);
        EXPECT_EQ(content.text, c.text) << c.bytes.toStdString();
        EXPECT_EQ(content.format.encoding, c.encoding) << c.bytes.toStdString();
        EXPECT_EQ(content.format.lineBreak, c.lineBreak) << c.bytes.toStdString();
        // Saved unchanged, the file gets exactly one more line break at its end.
        const QByteArray eol = c.lineBreak == LineBreak::CrLf ? "\r\n" : "\n";
        EXPECT_EQ(EncodeText(content.text, &content.format), c.bytes + eol);
    }
}

TEST(TextFileTest, LatinOneFileKeepsACharacterItCannotHold) {
    TextFileFormat format{TextEncoding::Latin1, LineBreak::CrLf};
    EXPECT_EQ(EncodeText(QStringLiteral("5 €"), &format), QByteArray("5 \xe2\x82\xac\r\n"));
    EXPECT_EQ(format.encoding, TextEncoding::Utf8);
}

TEST(TextFileTest, ReadsOnlyRegularFilesOfASensibleSize) {
    QTemporaryDir dir;
    const QString plain = dir.filePath(QStringLiteral("notes.txt"));
    WriteBytes(plain, "a\r\nb");
    ASSERT_TRUE(ReadTextFile(plain).has_value());
    EXPECT_EQ(ReadTextFile(plain)->text, QStringLiteral("a\nb"));

    const QString big = dir.filePath(QStringLiteral("big.txt"));
    {
        QFile file(big);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(MaxTextFileBytes + 1));
    }
    const QString fifo = dir.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    for (const QString& path : {dir.filePath(QStringLiteral("missing.txt")), dir.path(), big, fifo,
                                QStringLiteral("/dev/zero")}) {
        EXPECT_FALSE(ReadTextFile(path).has_value()) << path.toStdString();
    }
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
    // A folder cannot be written as a file.
    EXPECT_FALSE(SaveTextFile(dir.path(), "x").isEmpty());
    EXPECT_EQ(SaveTextFile(path, "new\r\n"), QString());
    EXPECT_EQ(ReadBytes(path), QByteArray("new\r\n"));
}

}  // namespace
}  // namespace kaldrix::editor
