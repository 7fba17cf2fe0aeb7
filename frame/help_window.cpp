// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame/help_window.h"

#include <algorithm>

#include <QFile>
#include <QScreen>
#include <QUrl>

namespace kaldrix::frame {

namespace {

constexpr QSize PreferredSize(760, 640);
// The window manager's frame is known only once the window is shown; until then room for a
// title bar and borders is kept free.
constexpr QMargins FrameAllowance(8, 40, 8, 8);

}  // namespace

HelpWindow::HelpWindow(const QString& document, QWidget* parent) : QTextBrowser(parent) {
    setObjectName(QStringLiteral("helpWindow"));
    setWindowTitle(QStringLiteral("KALDRIX Help"));
    setOpenExternalLinks(false);
    setOpenLinks(true);
    loaded_ = QFile::exists(document);
    if (loaded_) setSource(QUrl(QStringLiteral("qrc") + document));
    resize(PreferredSize);
}

void HelpWindow::PlaceOn(const QScreen* screen) {
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    QMargins frame = FrameAllowance;
    if (isVisible()) {
        const QRect outer = frameGeometry();
        const QRect inner = geometry();
        frame = QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                         outer.right() - inner.right(), outer.bottom() - inner.bottom());
    }
    const QSize room = area.size().shrunkBy(frame);
    const QSize size(std::min(PreferredSize.width(), room.width()),
                     std::min(PreferredSize.height(), room.height()));
    resize(size);
    const QSize outer = size.grownBy(frame);
    // A window's position is that of its frame.
    move(area.left() + (area.width() - outer.width()) / 2,
         area.top() + (area.height() - outer.height()) / 2);
}

void HelpWindow::Raise() {
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
}

}  // namespace kaldrix::frame
