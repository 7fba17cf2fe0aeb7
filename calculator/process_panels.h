// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The process panels of a calculator window: room load, mixing, add heat or water and target in
// Frame3, system load in Frame2. They show the window's ProcessModel and forward input only.
// Controls carry their control names as object names (sensiblebtu, S1, HWamount, Target, ...), so
// the window's keys (F3, F5 to F8, Enter in the mixing boxes) and the examples find them.

#include <QObject>

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "calculator/process_model.h"

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace kaldrix::calculator {

class CalculatorWindow;

class ProcessPanelsView : public QObject {
    Q_OBJECT
  public:
    // Builds the panels into the window's process frames.
    explicit ProcessPanelsView(CalculatorWindow& window);
    ~ProcessPanelsView() override;

    ProcessModel& Processes();

  private:
    QGroupBox* BuildRoomLoad();
    QGroupBox* BuildMixing();
    QGroupBox* BuildAddHeatOrWater();
    QGroupBox* BuildTarget();
    QGroupBox* BuildSystemLoad();

    QLineEdit* Edit(QWidget* parent, const QString& name, QString ProcessPanels::*member,
                    int widthChars = 7);
    // A button of a panel, `letter` underlined.
    QPushButton* Button(QWidget* parent, const QString& caption, QChar letter, const QString& name);
    QRadioButton* Option(QWidget* parent, const QString& caption, const QString& name);
    QWidget* Help(QWidget* parent, const QString& text);
    void Refresh();

    CalculatorWindow& window_;
    std::vector<std::pair<QLineEdit*, QString ProcessPanels::*>> bound_;
    std::array<QLineEdit*, 6> mixingBoxes_{};  // S1 to S5
    QButtonGroup* addOptions_ = nullptr;
    QButtonGroup* targetOptions_ = nullptr;
    QPlainTextEdit* results_ = nullptr;
    QLineEdit* roomshr_ = nullptr;
    // Captions that name a unit, with their I-P texts: shown in the program's units.
    std::vector<std::pair<QWidget*, QString>> unitCaptions_;
    template <class W>
    W* WithUnit(W* widget);
};

}  // namespace kaldrix::calculator
