#pragma once

#include <QByteArray>
#include <QString>

namespace kaldrix::platform {

// Replaces the file at path with bytes through a temporary file and a rename, so a failure
// (disk full, no permission, file size limit) leaves the old file whole. Returns the system's
// description of the error, or empty text on success.
QString WriteFileAtomically(const QString& path, const QByteArray& bytes);

}  // namespace kaldrix::platform
