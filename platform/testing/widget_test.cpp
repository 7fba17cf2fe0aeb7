// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/testing/widget_test.h"

#include <QApplication>
#include <QWidget>

namespace kaldrix::platform::testing {

WidgetTest::WidgetTest()
    : savedConfigHome_(qgetenv("XDG_CONFIG_HOME")),
      hadConfigHome_(qEnvironmentVariableIsSet("XDG_CONFIG_HOME")) {
    qputenv("XDG_CONFIG_HOME", config_.path().toLocal8Bit());
}

WidgetTest::~WidgetTest() {
    // The derived fixture's windows are gone by now; what is still open was left behind.
    DeletePending();
    ExpectNoWindowOpen();
    ExpectNoUnreadMessages(fakes.messages);
    if (hadConfigHome_) {
        qputenv("XDG_CONFIG_HOME", savedConfigHome_);
    } else {
        qunsetenv("XDG_CONFIG_HOME");
    }
}

void WidgetTest::DeletePending() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void ExpectNoUnreadMessages(const FakeMessageService& messages) {
    for (const QString& text : messages.UnreadTexts())
        ADD_FAILURE() << "unexpected message box: \"" << text.toStdString() << "\"";
}

void ExpectNoWindowOpen() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible()) continue;
        ADD_FAILURE() << "window left open: " << window->metaObject()->className() << " \""
                      << window->windowTitle().toStdString() << "\"";
        window->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace kaldrix::platform::testing
