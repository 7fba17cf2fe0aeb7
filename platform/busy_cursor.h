#pragma once

#include <QApplication>
#include <QCursor>

namespace kaldrix::platform {

// The busy pointer for the life of a scope: every way out of a command (a message box halfway,
// an early return) restores the arrow.
class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace kaldrix::platform
