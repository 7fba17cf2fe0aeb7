// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The output panel Frame3 of the grid/graph window, over the grid while it is shown: what to
// print and how, the chart's file, the grid's copy to the clipboard, the line graph's print,
// file and clipboard, and the graph's statistics and style. It shows the window's OutputModel and
// the line graph's choices and forwards the clicks; "Preferences" opens a new preferences window
// each time, beside the others.

#include <QGroupBox>

#include "graph/grid_model.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;

namespace kaldrix::graph {

class OutputPanel : public QGroupBox {
    Q_OBJECT
  public:
    explicit OutputPanel(GridModel& model, QWidget* parent = nullptr);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QGroupBox* BuildGraphStylePanel();
    void ShowFields();
    void ShowGraphChoices();

    GridModel& model_;
    QComboBox* statistics_ = nullptr;  // Combo2
    QButtonGroup* backgrounds_ = nullptr;
    QCheckBox* blackLines_ = nullptr;
};

}  // namespace kaldrix::graph
