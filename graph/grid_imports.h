// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What other windows ask of the grid/graph windows: a new one that imports their states. The
// receiving side owns it: the graph folder implements it (one object for the program), and
// app/main.cpp hands it to the calculators (calculator::CalculatorContext::grid). Header only and
// QtCore only (kaldrix_graph_connections), so the calculator links it without the graph folder.

#include <QString>

namespace kaldrix::graph {

class GridImports {
  public:
    virtual ~GridImports() = default;
    // The calculator's "DezuvudAzadu" (after its resource tests and the Calc of every state with
    // a dry bulb): a new grid/graph window, counted and captioned by the frame, that presses its
    // "Import  ZizidorIvur" (the states 1 upward whose StateCalculated is 1).
    virtual void OpenWithCalculatorStates() = 0;
    // Step 6 of the calculator's "Build table of RSHR  line": a new grid/graph window, counted
    // and captioned by the frame, that presses its "Import Clip"; table is the text just put on
    // the clipboard.
    virtual void OpenWithTable(const QString& table) = 0;
};

}  // namespace kaldrix::graph
