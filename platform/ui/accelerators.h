// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The keyboard's way to every button of a window: Alt and the letter a button's caption
// underlines press it. A window is made of parts (a panel that shows on demand, each of the
// calculator's states): the buttons of the part that holds the keyboard focus come first, then
// those of the parts around it up to the window's own, then those of the other parts shown; so
// the six states' "Calc" can share their letter, and a letter is unique within each part.
// Inside a child window of the frame the window's buttons come before the frame's menu of the
// same letter, as in every multiple-document program; a letter no shown button of the window
// has opens the frame's menu as before.

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class QAbstractButton;
class QWidget;

namespace kaldrix::ui {

// The caption with '&' before its first `letter` (in either case): the letter is underlined.
// An '&' of the caption itself is doubled, so that it shows ("Grid & Graph").
QString WithAccelerator(QString caption, QChar letter);

// The letter a caption underlines, upper case; a null character when it has none.
QChar AcceleratorOf(const QString& caption);

// Marks a widget as a part of its window for the accelerators.
void MarkAcceleratorPart(QWidget& part);
// The part of `window` a widget lies in: the nearest marked part around it, or the window.
QWidget* AcceleratorPartOf(QWidget* widget, QWidget& window);

// The buttons Alt and `letter` reach in `window` with the focus on `focus` (nullptr: none): the
// visible, enabled buttons of that letter in the nearest part around the focus that has any, or
// else those of the other parts shown. One is pressed; several take the focus in turn.
QList<QAbstractButton*> AcceleratedButtons(QWidget& window, QWidget* focus, QChar letter);

// Watches the program's keys for one window: made with the window, gone with it. `taken` is
// called for each key it takes (the window's own key handling does not see that press).
class ButtonAccelerators : public QObject {
  public:
    explicit ButtonAccelerators(QWidget& window, std::function<void()> taken = {});

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget& window_;
    std::function<void()> taken_;
    int pendingKey_ = 0;  // the key whose override this window took, until its press comes
};

}  // namespace kaldrix::ui
