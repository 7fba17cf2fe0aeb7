// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/save_file.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace kaldrix::platform {

namespace {
QString ErrorText(const QSaveFile& file) {
    const QString text = file.errorString();
    return text.isEmpty() ? QStringLiteral("The file could not be written.") : text;
}
}  // namespace

QString WriteFileAtomically(const QString& path, const QByteArray& bytes) {
    // The rename would put a regular file in the place of a pipe or a device node (as root,
    // of a system one): only regular files are replaced.
    const QFileInfo info(path);
    if (info.isDir()) return QStringLiteral("Can't save to %1: it is a folder.").arg(path);
    if (info.exists() && !info.isFile()) {
        return QStringLiteral("Can't save to %1: it is not a regular file.").arg(path);
    }
    QSaveFile file(path);
    // Unbuffered, and every short write retried: a buffered QSaveFile can lose the error of its
    // final flush and commit a cut-off file, and the retry is what reports the system's reason.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return ErrorText(file);
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0) {
            const QString error = ErrorText(file);
            file.cancelWriting();
            return error;
        }
        done += written;
    }
    if (!file.commit()) return ErrorText(file);
    return {};
}

QString UserDocumentsDirectory() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() ? QDir::homePath() : documents;
}

}  // namespace kaldrix::platform
