// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The panels of the grid/graph window that fill the grid from ranges and clear it: "Range Input
// 1" and "Range Input 2" (Frame1, Frame2), the CFM span CFMgenVal and the clearing options
// Frame4. Each shows its boxes and options from the GridModel and forwards what is typed and
// chosen; a box selects its text when the focus enters it.

#include <QGroupBox>

#include <array>
#include <utility>
#include <vector>

#include "graph/grid_model.h"

class QButtonGroup;
class QCheckBox;
class QLineEdit;

namespace kaldrix::graph {

// A panel of the grid's boxes (GridBox): each box shows the model's text and gives it what is
// typed.
class GridBoxPanel : public QGroupBox {
    Q_OBJECT
  public:
    GridBoxPanel(const QString& caption, const QString& name, GridModel& model,
                 QWidget* parent = nullptr);

  protected:
    QLineEdit* MakeBox(GridBox box, const QString& name);
    // The boxes (and the options of the panels that have them) from the model.
    virtual void ShowBoxes();
    bool eventFilter(QObject* watched, QEvent* event) override;

    GridModel& model_;

  private:
    std::vector<std::pair<QLineEdit*, GridBox>> boxes_;
};

// "Range Input 1" or "Range Input 2": the range type's options and From, To, Step.
class RangePanel : public GridBoxPanel {
    Q_OBJECT
  public:
    RangePanel(int range, GridModel& model, QWidget* parent = nullptr);

  protected:
    void ShowBoxes() override;

  private:
    int range_;
    QButtonGroup* options_ = nullptr;
};

// "CFM values to generate": From, To, Step and "Continue". Its place stays when it is hidden.
class CfmPanel : public GridBoxPanel {
    Q_OBJECT
  public:
    explicit CfmPanel(GridModel& model, QWidget* parent = nullptr);

  protected:
    // The boxes, and the title in the program's units.
    void ShowBoxes() override;
};

// "Clearing options": the columns to clear, the rows to cut and the blank grid to create. Enter
// in the blank grid's row count moves to its "Continue".
class ClearingPanel : public GridBoxPanel {
    Q_OBJECT
  public:
    explicit ClearingPanel(GridModel& model, QWidget* parent = nullptr);

  protected:
    void ShowBoxes() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::array<QCheckBox*, ClearBoxCount> clearBoxes_{};
    QWidget* createButton_ = nullptr;
};

}  // namespace kaldrix::graph
