// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/print_file.h"

#include <utility>

#include "platform/save_file.h"

namespace kaldrix::platform {

// Collects a PDF in bytes_, which writer_ reaches through buffer_, and hands it over for writing
// only once painting has succeeded.
PrintFileJob::PrintFileJob(QString path, const QPageLayout& page, int resolution,
                           const QString& title)
    : path_(std::move(path)), buffer_(&bytes_), writer_(&buffer_) {
    // The buffer has to be open before anything is painted, as the writer sends its output there.
    buffer_.open(QIODevice::WriteOnly);
    writer_.setPageLayout(page);
    writer_.setResolution(resolution);
    writer_.setTitle(title);
    writer_.setCreator(QStringLiteral("KALDRIX"));
}

QString PrintFileJob::Finish(bool painted) {
    if (!painted || bytes_.isEmpty()) {
        return QStringLiteral("The document could not be finished; the file was not written.");
    }
    return WriteFileAtomically(path_, bytes_);
}

}  // namespace kaldrix::platform
