#include "frame/help_window.h"

#include <QFile>
#include <QUrl>

namespace kaldrix::frame {

HelpWindow::HelpWindow(const QString& document, QWidget* parent) : QTextBrowser(parent) {
    setObjectName(QStringLiteral("helpWindow"));
    setWindowTitle(QStringLiteral("KALDRIX Help"));
    setOpenExternalLinks(false);
    setOpenLinks(true);
    loaded_ = QFile::exists(document);
    if (loaded_) setSource(QUrl(QStringLiteral("qrc") + document));
    resize(760, 640);
}

}  // namespace kaldrix::frame
