// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A print job that goes to a PDF file: painted into memory, then written whole through a
// temporary file and a rename (platform::WriteFileAtomically), so a job that fails (a full disk,
// a file size limit) leaves any old file as it was and makes no broken new one. The desktop's
// printer service and the tests' fake print to files this way.

#include <QBuffer>
#include <QByteArray>
#include <QPageLayout>
#include <QPdfWriter>
#include <QString>

namespace kaldrix::platform {

class PrintFileJob {
  public:
    // The file, and the page and resolution of the printer the job is for.
    PrintFileJob(QString path, const QPageLayout& page, int resolution, const QString& title);
    PrintFileJob(const PrintFileJob&) = delete;
    PrintFileJob& operator=(const PrintFileJob&) = delete;

    // What the job is painted on.
    QPagedPaintDevice& Device() { return writer_; }
    const QString& Path() const { return path_; }

    // After the job's painter has ended (painted: its end() succeeded): the document written to
    // the file. Empty text when it was, otherwise why not (the system's reason for a failed
    // write).
    QString Finish(bool painted);

  private:
    QString path_;
    QByteArray bytes_;
    QBuffer buffer_;
    QPdfWriter writer_;
};

}  // namespace kaldrix::platform
