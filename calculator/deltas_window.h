// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The process deltas window frmdelta, "Process Deltas": a modal top-level window over the window
// that opened it, with the table DeltaGrid (its heading row and label column fixed), the order
// buttons, the state options, the copy boxes in their frame, "Copy" and "Print Deltas", all on a
// scrolling canvas. It shows the DeltasModel and forwards input.
//
// Control names: "DeltaGrid", "Sequential", "ConstantTo", "ConstantFrom", "Option1" to
// "Option6", the copy boxes "Check1" + box number ("Check11" to "Check16") in "Frame1",
// "Command1" (Copy), "Command2" (Print Deltas), "deltastatus" (the line under the table).
//
// DeltasWindows is what the calculator's "Deltas" and the grid/graph window's "Process Deltas"
// call (calculator::DeltasWindowOpener); app/desktop.cpp makes one and hands it to the calculators'
// context.

#include <QDialog>

#include <array>

#include "calculator/deltas_model.h"
#include "calculator/deltas_opener.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace kaldrix::ui {
class CanvasScrollArea;
}

namespace kaldrix::calculator {

class DeltasWindow : public QDialog {
    Q_OBJECT
  public:
    explicit DeltasWindow(Program& program, QWidget* parent = nullptr);

    DeltasModel& Model() { return model_; }
    QWidget* Control(const QString& name) const;
    QTableWidget* Grid() const { return grid_; }

    // Left 0 and top 3450 twips on the screen of the given window (or the primary screen), at
    // least 10000 by 3750 twips, and as large as the content needs where the screen allows.
    void PlaceAsDesigned(const QWidget* over);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    QWidget* BuildControls();
    void ShowModel();
    void FitGrid();

    DeltasModel model_;
    ui::CanvasScrollArea* scroll_ = nullptr;
    QWidget* canvas_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QLabel* status_ = nullptr;
    QLabel* pressure_ = nullptr;  // the pressure the states were solved at
    std::array<QPushButton*, 3> orderButtons_{};
    QButtonGroup* options_ = nullptr;
    std::array<QRadioButton*, DeltaColumns> optionButtons_{};  // 1 to 6
    std::array<QCheckBox*, DeltaCopyBoxes + 1> copyBoxes_{};   // 1 to 6
    int dataColumnMinimum_ = 0;  // pixels: the widest text a data column can hold
};

class DeltasWindows final : public DeltasWindowOpener {
  public:
    explicit DeltasWindows(Program& program) : program_(program) {}
    // The modal window over the active window; returns its table when it is closed.
    platform::DeltaTexts ShowDeltas(const DeltaStates& states) override;

  private:
    Program& program_;
};

}  // namespace kaldrix::calculator
