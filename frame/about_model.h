// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "platform/program.h"

namespace kaldrix::frame {

// The about box without its widgets: what it shows and its copy command.
class AboutModel {
  public:
    // solvesShown: the program's solve count when an about box last showed it (the frame keeps
    // it).
    AboutModel(Program& program, long long& solvesShown);

    // Opening the box: the solves since an about box last showed them, and the text. The
    // program's own count is not reset.
    void Open();

    QString Heading() const;
    // The program's licence, shown apart from the text that the copy button copies.
    QString LicenceText() const;
    QString Text() const { return text_; }
    QString SolveCountText() const { return solveCount_; }

    // Command1: the text on the clipboard as plain text.
    void CopyToClipboard();

  private:
    Program& program_;
    long long& solvesShown_;
    QString text_;
    QString solveCount_;
};

}  // namespace kaldrix::frame
