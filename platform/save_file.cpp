#include "platform/save_file.h"

#include <QSaveFile>

namespace kaldrix::platform {

namespace {
QString ErrorText(const QSaveFile& file) {
    const QString text = file.errorString();
    return text.isEmpty() ? QStringLiteral("The file could not be written.") : text;
}
}  // namespace

QString WriteFileAtomically(const QString& path, const QByteArray& bytes) {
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

}  // namespace kaldrix::platform
