// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

namespace kaldrix::platform {

// Replaces the file at path with bytes through a temporary file and a rename, so a failure
// (disk full, no permission, file size limit) leaves the old file whole. Returns the system's
// description of the error, or empty text on success. Anything but a regular file or a new name
// (a folder, a pipe, a device) is refused and left as it is.
QString WriteFileAtomically(const QString& path, const QByteArray& bytes);

// The user's documents folder (the desktop's own, else the home folder): where the file names
// the user types into the windows are saved, never the program's folder.
QString UserDocumentsDirectory();

}  // namespace kaldrix::platform
