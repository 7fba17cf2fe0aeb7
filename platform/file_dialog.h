// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The common open and save-as dialogs.

#include <QString>

namespace kaldrix::platform {

class FileDialogService {
  public:
    virtual ~FileDialogService() = default;
    // The chosen file's full path, or empty text when the user cancelled. The filter is in the
    // classic form "Description|patterns|Description|patterns" (patterns separated by ";").
    virtual QString OpenFileName(const QString& filter, const QString& directory) = 0;
    virtual QString SaveFileName(const QString& filter, const QString& directory) = 0;
};

// The classic filter in Qt's form: "Text Files (*.txt)|*.txt|All Files (*.*)|*.*" becomes
// "Text Files (*.txt *.TXT);;All Files (*)". "*.*" means every file, names without a dot
// included, and an extension matches in either case as it does on the classic file systems.
QString QtFileFilter(const QString& classicFilter);

}  // namespace kaldrix::platform
