// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTextBrowser>

class QScreen;

namespace kaldrix::frame {

// The program's help, a window of its own showing the HTML help document of the resources.
class HelpWindow : public QTextBrowser {
    Q_OBJECT
  public:
    explicit HelpWindow(const QString& document, QWidget* parent = nullptr);
    bool Loaded() const { return loaded_; }

    // Sizes the window to fit the screen's free area, frame included (at most its preferred
    // 760 x 640), and centres it there.
    void PlaceOn(const QScreen* screen);
    // Shows the window in front, restored when it was minimised.
    void Raise();

  private:
    bool loaded_ = false;
};

}  // namespace kaldrix::frame
