#pragma once

#include <QTextBrowser>

namespace kaldrix::frame {

// The program's help, a window of its own showing the HTML help document of the resources.
class HelpWindow : public QTextBrowser {
    Q_OBJECT
  public:
    explicit HelpWindow(const QString& document, QWidget* parent = nullptr);
    bool Loaded() const { return loaded_; }

  private:
    bool loaded_ = false;
};

}  // namespace kaldrix::frame
