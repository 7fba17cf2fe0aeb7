// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/testing/widget_test.h"

#include <QApplication>
#include <QPushButton>
#include <QWidget>

#include <map>
#include <utility>

#include "platform/ui/accelerators.h"

namespace kaldrix::platform::testing {

void ExpectButtonAccelerators(QWidget& window, const QString& reserved) {
    std::map<std::pair<QWidget*, QChar>, QString> taken;
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        if (!button->isVisible()) continue;
        const QString caption = button->text();
        const QChar letter = ui::AcceleratorOf(caption);
        EXPECT_FALSE(letter.isNull()) << caption.toStdString();
        if (letter.isNull()) continue;
        QWidget* part = ui::AcceleratorPartOf(button, window);
        if (part == &window) {
            EXPECT_FALSE(reserved.contains(letter)) << caption.toStdString();
        }
        const auto [at, inserted] = taken.emplace(std::pair(part, letter), caption);
        EXPECT_TRUE(inserted) << caption.toStdString() << " and " << at->second.toStdString();
    }
}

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
