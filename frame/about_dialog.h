// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include "frame/about_model.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace kaldrix::frame {

// "KALDRIX - About": opening it takes the solve count and resets it.
class AboutDialog : public QDialog {
    Q_OBJECT
  public:
    // solvesShown: the solve count when an about box last showed it (the frame's).
    AboutDialog(Program& program, long long& solvesShown, QWidget* parent = nullptr);

    const AboutModel& Model() const { return model_; }

  private:
    AboutModel model_;
};

}  // namespace kaldrix::frame
