// SPDX-License-Identifier: GPL-3.0-or-later
// Arbitrary settings-file content into the profile text rules: no input may crash; a value
// stored reads back unchanged (its blanks at the ends aside), and every other entry reads as
// it did before.
//
// Input: one settings byte (the section and key written), then the file's content; the value
// written is the content's last up to 24 bytes.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>

#include "platform/profile_file.h"

using kaldrix::platform::IsStorableProfileEntry;
using kaldrix::platform::ProfileText;

namespace {

void Require(bool condition) {
    if (!condition) __builtin_trap();
}

QString WithoutBlanksAtTheEnds(QString text) {
    while (!text.isEmpty() && (text.front() == ' ' || text.front() == '\t')) text.remove(0, 1);
    while (!text.isEmpty() && (text.back() == ' ' || text.back() == '\t')) text.chop(1);
    return text;
}

bool SameName(const QString& a, const QString& b) {
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const QStringList sections = {"Recent Files", " recent FILES ", "Other", "a"};
    const QStringList keys = {"RecentFile1", "recentfile2 ", "a", "b=c"};
    const QString section = sections[data[0] & 3];
    const QString key = keys[(data[0] >> 2) & 3];
    const QByteArray content(reinterpret_cast<const char*>(data + 1),
                             static_cast<qsizetype>(size - 1));
    const QString value = QString::fromUtf8(content.right(24));

    const ProfileText before(content);
    if (!IsStorableProfileEntry(section, key, value)) {
        (void)before.Value(section, key);
        return 0;
    }
    const ProfileText after(before.WithValue(section, key, value));
    Require(after.Value(section, key) == WithoutBlanksAtTheEnds(value));
    for (const QString& s : sections) {
        for (const QString& k : keys) {
            if (SameName(s, section) && SameName(k, key)) continue;
            Require(after.Value(s, k) == before.Value(s, k));
        }
    }
    return 0;
}
