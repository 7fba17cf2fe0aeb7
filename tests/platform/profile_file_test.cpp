// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

#include "platform/file_dialog.h"
#include "platform/profile_file.h"

namespace kaldrix::platform {
namespace {

const QString Recent = QStringLiteral("Recent Files");

QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

TEST(ProfileTextTest, ReadsNamesWithoutRegardToCaseAndTrimsBlanks) {
    const QByteArray content =
        "; a comment=not a key\r\n"
        "[Other]\r\n"
        "RecentFile1=wrong section\r\n"
        "  [ recent FILES ]  \r\n"
        "recentfile1 =  /home/u/a,b\\c=d.txt  \r\n"
        "RecentFile2=\r\n"
        "[Recent Files]\r\n"
        "RecentFile3=second copy of the section is not read\r\n";
    struct Case {
        const char* section;
        const char* key;
        std::optional<QString> value;
    };
    const Case cases[] = {
        {"Recent Files", "RecentFile1", QStringLiteral("/home/u/a,b\\c=d.txt")},
        {"RECENT FILES", "RECENTFILE1", QStringLiteral("/home/u/a,b\\c=d.txt")},
        {"Recent Files", "RecentFile2", QString()},
        {"Recent Files", "RecentFile3", std::nullopt},
        {"Other", "recentFile1", QStringLiteral("wrong section")},
        {"Missing", "RecentFile1", std::nullopt},
        {"Recent Files", "; a comment", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto value =
            ReadProfileValue(content, QString::fromLatin1(c.section), QString::fromLatin1(c.key));
        EXPECT_EQ(value, c.value) << c.section << " / " << c.key;
    }
}

TEST(ProfileTextTest, WritingCreatesTheSectionAndKey) {
    EXPECT_EQ(
        WriteProfileValue({}, Recent, QStringLiteral("RecentFile1"), QStringLiteral("/tmp/a.txt")),
        QByteArray("[Recent Files]\nRecentFile1=/tmp/a.txt\n"));
    // Another program's section stays; ours is appended after a blank line.
    EXPECT_EQ(WriteProfileValue("[Fonts]\nsize=10", Recent, QStringLiteral("RecentFile1"),
                                QStringLiteral("x")),
              QByteArray("[Fonts]\nsize=10\n\n[Recent Files]\nRecentFile1=x\n"));
}

TEST(ProfileTextTest, WritingChangesOnlyTheOneLine) {
    const QByteArray content =
        "[recent files]\r\n"
        "  recentfile1 = old value ; kept spelling\r\n"
        "RecentFile2=b\r\n"
        "\r\n"
        "[Fonts]\r\n"
        "RecentFile1=not ours\r\n";
    EXPECT_EQ(
        WriteProfileValue(content, Recent, QStringLiteral("RecentFile1"), QStringLiteral("new")),
        QByteArray("[recent files]\r\n"
                   "recentfile1=new\r\n"
                   "RecentFile2=b\r\n"
                   "\r\n"
                   "[Fonts]\r\n"
                   "RecentFile1=not ours\r\n"));
    // A new key goes to the end of its section, before the blank line and the next section.
    EXPECT_EQ(
        WriteProfileValue(content, Recent, QStringLiteral("RecentFile3"), QStringLiteral("c")),
        QByteArray("[recent files]\r\n"
                   "  recentfile1 = old value ; kept spelling\r\n"
                   "RecentFile2=b\r\n"
                   "RecentFile3=c\r\n"
                   "\r\n"
                   "[Fonts]\r\n"
                   "RecentFile1=not ours\r\n"));
}

// CR LF, LF and a lone CR end a line alike, mixed too; what is written back is what was read,
// apart from the key changed, and new lines take the file's first line end.
TEST(ProfileTextTest, EveryLineEndEndsALine) {
    struct Case {
        const char* name;
        QByteArray content;
        QByteArray added;  // the content with RecentFile3=c
    };
    const Case cases[] = {
        {"LF", "[Recent Files]\nRecentFile1=a.txt\nRecentFile2=b.txt\n",
         "[Recent Files]\nRecentFile1=a.txt\nRecentFile2=b.txt\nRecentFile3=c\n"},
        {"CR LF", "[Recent Files]\r\nRecentFile1=a.txt\r\nRecentFile2=b.txt\r\n",
         "[Recent Files]\r\nRecentFile1=a.txt\r\nRecentFile2=b.txt\r\nRecentFile3=c\r\n"},
        {"CR", "[Recent Files]\rRecentFile1=a.txt\rRecentFile2=b.txt\r",
         "[Recent Files]\rRecentFile1=a.txt\rRecentFile2=b.txt\rRecentFile3=c\r"},
        {"mixed, a bare CR last", "[Recent Files]\nRecentFile1=a.txt\r\nRecentFile2=b.txt\r",
         "[Recent Files]\nRecentFile1=a.txt\r\nRecentFile2=b.txt\rRecentFile3=c\n"},
        {"no line end last", "[Recent Files]\rRecentFile1=a.txt\nRecentFile2=b.txt",
         "[Recent Files]\rRecentFile1=a.txt\nRecentFile2=b.txt\rRecentFile3=c\r"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadProfileValue(c.content, Recent, QStringLiteral("RecentFile1")),
                  QStringLiteral("a.txt"))
            << c.name;
        EXPECT_EQ(ReadProfileValue(c.content, Recent, QStringLiteral("RecentFile2")),
                  QStringLiteral("b.txt"))
            << c.name;
        QByteArray changed = c.content;
        changed.replace("a.txt", "new");
        EXPECT_EQ(WriteProfileValue(c.content, Recent, QStringLiteral("RecentFile1"),
                                    QStringLiteral("new")),
                  changed)
            << c.name;
        EXPECT_EQ(WriteProfileValue(c.content, Recent, QStringLiteral("RecentFile3"),
                                    QStringLiteral("c")),
                  c.added)
            << c.name;
    }
    // Another key's value ends at the CR.
    EXPECT_EQ(ReadProfileValue("[Other]\na=1\rb=2\n", QStringLiteral("Other"), QStringLiteral("a")),
              QStringLiteral("1"));
    EXPECT_EQ(ReadProfileValue("[Other]\na=1\rb=2\n", QStringLiteral("Other"), QStringLiteral("b")),
              QStringLiteral("2"));
}

TEST(ProfileTextTest, RefusesWhatWouldBreakTheLineStructure) {
    EXPECT_TRUE(
        IsStorableProfileEntry(Recent, QStringLiteral("RecentFile1"), QStringLiteral("/a=b;c,d")));
    EXPECT_FALSE(
        IsStorableProfileEntry(Recent, QStringLiteral("RecentFile1"), QStringLiteral("a\nb")));
    EXPECT_FALSE(
        IsStorableProfileEntry(Recent, QStringLiteral("RecentFile1"), QStringLiteral("a\rb")));
    EXPECT_FALSE(IsStorableProfileEntry(Recent, QStringLiteral("RecentFile1"),
                                        QStringLiteral("a") + QChar(0)));
    EXPECT_FALSE(IsStorableProfileEntry(Recent, QStringLiteral("Key=1"), QStringLiteral("a")));
    EXPECT_FALSE(
        IsStorableProfileEntry(QStringLiteral("A]B"), QStringLiteral("Key"), QStringLiteral("a")));
}

class ProfileFileTest : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("config/Kaldrix.INI"));
    IniProfileService profile{path};

    QString Read(const char* key) {
        return profile.GetPrivateProfileString(Recent, QString::fromLatin1(key),
                                               QStringLiteral("Not Used"));
    }
};

TEST_F(ProfileFileTest, MissingFileReadsTheDefaultAndTheFirstWriteCreatesIt) {
    EXPECT_EQ(Read("RecentFile1"), QStringLiteral("Not Used"));
    EXPECT_FALSE(QFile::exists(path));
    ASSERT_TRUE(profile.WritePrivateProfileString(Recent, QStringLiteral("RecentFile1"),
                                                  QStringLiteral("/home/u/Ä ö.txt")));
    EXPECT_EQ(ReadBytes(path),
              QByteArray("[Recent Files]\nRecentFile1=/home/u/\xc3\x84 \xc3\xb6.txt\n"));
    EXPECT_EQ(Read("recentfile1"), QStringLiteral("/home/u/Ä ö.txt"));
    // Nothing but the file itself is left in the folder (no temporary file).
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("config"))).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("Kaldrix.INI")});
}

TEST_F(ProfileFileTest, DamagedFilesReadAsEmptyEntries) {
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("config"))));
    QByteArray junk;
    for (int i = 0; i < 4096; ++i) junk += static_cast<char>((i * 37 + 11) % 256);
    const QByteArray longLine = "[Recent Files]\nRecentFile1=" + QByteArray(2'000'000, 'x') + "\n";
    for (const QByteArray& content : {junk, QByteArray("\0\0[\0]=\xff\xfe", 9), longLine}) {
        WriteBytes(path, content);
        EXPECT_EQ(Read("RecentFile2"), QStringLiteral("Not Used"));
        // Our entry is added; the rest of the file stays as it was.
        ASSERT_TRUE(profile.WritePrivateProfileString(Recent, QStringLiteral("RecentFile2"),
                                                      QStringLiteral("b")));
        EXPECT_EQ(Read("RecentFile2"), QStringLiteral("b"));
        EXPECT_TRUE(ReadBytes(path).startsWith(content.left(content.size() - 1)));
    }
}

TEST_F(ProfileFileTest, UnusableFilesAreNeverRewritten) {
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("config"))));
    const QByteArray huge =
        "[Recent Files]\nRecentFile1=a\n" + QByteArray(MaxProfileFileBytes, ';');
    WriteBytes(path, huge);
    EXPECT_EQ(Read("RecentFile1"), QStringLiteral("Not Used"));
    EXPECT_FALSE(profile.WritePrivateProfileString(Recent, QStringLiteral("RecentFile1"),
                                                   QStringLiteral("b")));
    EXPECT_EQ(QFile(path).size(), huge.size());

    // A folder where the file should be.
    IniProfileService folder(dir.path());
    EXPECT_EQ(
        folder.GetPrivateProfileString(Recent, QStringLiteral("RecentFile1"), QStringLiteral("d")),
        QStringLiteral("d"));
    EXPECT_FALSE(folder.WritePrivateProfileString(Recent, QStringLiteral("RecentFile1"),
                                                  QStringLiteral("b")));
}

// The recent list of a file whose last line ends in a bare CR survives the next push: entry 1
// moves to entry 2 and the new name becomes entry 1.
TEST_F(ProfileFileTest, AFileEndingInABareCrKeepsItsEntries) {
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("config"))));
    WriteBytes(path, "[Recent Files]\nRecentFile1=a.txt\r");
    ASSERT_TRUE(profile.WritePrivateProfileString(Recent, QStringLiteral("RecentFile2"),
                                                  Read("RecentFile1")));
    ASSERT_TRUE(profile.WritePrivateProfileString(Recent, QStringLiteral("RecentFile1"),
                                                  QStringLiteral("b.txt")));
    EXPECT_EQ(ReadBytes(path),
              QByteArray("[Recent Files]\nRecentFile1=b.txt\rRecentFile2=a.txt\n"));
    EXPECT_EQ(Read("RecentFile1"), QStringLiteral("b.txt"));
    EXPECT_EQ(Read("RecentFile2"), QStringLiteral("a.txt"));
}

// Start-up reads the eight entries: one parse of a file at the size limit, not eight. A write
// parses what it wrote; a change by another program is read again.
TEST_F(ProfileFileTest, TheFileIsParsedOncePerChange) {
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("config"))));
    const QByteArray head = "[Recent Files]\r\nRecentFile1=a\r\n";
    WriteBytes(path, head + QByteArray(MaxProfileFileBytes - head.size() - 100, '\n'));
    const auto readAll = [&] {
        QStringList values;
        for (int i = 1; i <= 8; ++i)
            values << Read(QStringLiteral("RecentFile%1").arg(i).toLatin1().constData());
        return values;
    };
    const QStringList notUsed(7, QStringLiteral("Not Used"));
    EXPECT_EQ(readAll(), QStringList{QStringLiteral("a")} + notUsed);
    EXPECT_EQ(profile.Parses(), 1);
    ASSERT_TRUE(profile.WritePrivateProfileString(Recent, QStringLiteral("RecentFile1"),
                                                  QStringLiteral("b")));
    EXPECT_EQ(readAll(), QStringList{QStringLiteral("b")} + notUsed);
    EXPECT_EQ(profile.Parses(), 2);
    WriteBytes(path, "[Recent Files]\nRecentFile1=z\nRecentFile2=y\n");
    EXPECT_EQ(Read("RecentFile1"), QStringLiteral("z"));
    EXPECT_EQ(Read("RecentFile2"), QStringLiteral("y"));
    EXPECT_EQ(profile.Parses(), 3);
}

TEST_F(ProfileFileTest, ANameWithALineBreakIsNotWritten) {
    ASSERT_TRUE(profile.WritePrivateProfileString(Recent, QStringLiteral("RecentFile1"),
                                                  QStringLiteral("a")));
    const QByteArray before = ReadBytes(path);
    EXPECT_FALSE(profile.WritePrivateProfileString(Recent, QStringLiteral("RecentFile1"),
                                                   QStringLiteral("x\n[Evil]\nRecentFile1=y")));
    EXPECT_EQ(ReadBytes(path), before);
}

TEST(ProfilePathTest, LivesInTheUserConfigurationFolder) {
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", "/tmp/kaldrix-config-test");
    EXPECT_EQ(DefaultProfilePath(), QStringLiteral("/tmp/kaldrix-config-test/Kaldrix.INI"));
    qunsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(DefaultProfilePath(), QDir::homePath() + QStringLiteral("/.config/Kaldrix.INI"));
    if (!saved.isNull()) qputenv("XDG_CONFIG_HOME", saved);
}

TEST(FileFilterTest, ClassicFilterBecomesQtForm) {
    EXPECT_EQ(QtFileFilter(QStringLiteral("Text Files (*.txt)|*.txt|All Files (*.*)|*.*")),
              QStringLiteral("Text Files (*.txt *.TXT);;All Files (*)"));
    EXPECT_EQ(QtFileFilter(QStringLiteral("Notes|*.txt;*.log")),
              QStringLiteral("Notes (*.txt *.TXT *.log *.LOG)"));
}

}  // namespace
}  // namespace kaldrix::platform
