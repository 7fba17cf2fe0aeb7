// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The grid/graph window frmgraph1 on its scrolling canvas: the command buttons, the range panels
// Frame1 and Frame2 with the CFM panel (grid_range_panels.h), the display area (the title
// picture, the chart area PB2 of grid_chart_view.h and the line graph Graph1, with the clearing
// panel Frame4 over them) and the graph's title box, the status line, and the grid Grid1 with its
// cell editor and the instructions box (grid_table_view.h) under the output panel Frame3
// (grid_output_view.h). It shows the GridModel and forwards input.
//
// Controls carry their control names as object names (Control("RangeGen")).

#include <QElapsedTimer>
#include <QWidget>

#include "graph/grid_child.h"
#include "graph/grid_model.h"
#include "graph/grid_table_view.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kaldrix::ui {
class CanvasScrollArea;
}

namespace kaldrix::graph {

class ChartView;
class ClearingPanel;
class CfmPanel;
class LineGraphView;
class OutputPanel;

// The title picture splashbox: the window's name, "Grid & Graph", three times, overlapping, on
// black.
class TitlePicture : public QWidget {
    Q_OBJECT
  public:
    explicit TitlePicture(QWidget* parent = nullptr);
    // "Calligrapher" at 44 points, else a script face, else an italic serif.
    static QFont TitleFont();

  protected:
    void paintEvent(QPaintEvent* event) override;
};

class GridWindow : public QWidget, public GridChild, public OutputViews {
    Q_OBJECT
  public:
    GridWindow(Program& program, calculator::CalculatorContext& calculators,
               QWidget* parent = nullptr);
    ~GridWindow() override;

    // GridChild
    GridModel& Model() override { return model_; }
    QWidget& Widget() override { return *this; }

    // A control by its control name.
    QWidget* Control(const QString& name) const;
    GridTableView& Table() const { return *table_; }
    CellEditor& Editor() const { return table_->Editor(); }

    QSize sizeHint() const override;

    // OutputViews: the enlarged displays fill the window; the line graph's pictures.
    QSize LargeDisplaySize() const override;
    qreal PixelRatio() const override;
    bool PrintLineGraph(QPagedPaintDevice& printer, const LineGraphData& data,
                        GraphPrintSize size) override;
    QImage LineGraphPicture(const LineGraphData& data, const QSize& size,
                            qreal pixelRatio) override;
    QByteArray LineGraphFile(const LineGraphData& data, GraphFileFormat format, const QSize& size,
                             qreal pixelRatio) override;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    int Px(double twips) const;
    QWidget* BuildButtons();
    QWidget* BuildDisplayArea();
    QWidget* BuildGraphControls();

    void ShowDisplays();
    void ShowStatus(const QString& text);
    void DrawChart();
    void PlaceChart();
    void PlaceChartSizeButton();
    void BringToFront();
    void ShowGraphContent();
    void ShowGraphSize();

    GridModel model_;
    ui::CanvasScrollArea* scroll_ = nullptr;
    QWidget* canvas_ = nullptr;
    GridTableView* table_ = nullptr;
    QLabel* status_ = nullptr;
    int statusIndex_ = 0;         // its place in the canvas, while the large chart has it
    QLabel* pressure_ = nullptr;  // GridPressure
    QElapsedTimer statusPainted_;
    TitlePicture* title_ = nullptr;
    QWidget* displayArea_ = nullptr;
    QGridLayout* displayStack_ = nullptr;
    ChartView* chart_ = nullptr;
    QPushButton* psychChart_ = nullptr;
    LineGraphView* graph_ = nullptr;
    QPushButton* graphSize_ = nullptr;
    // The enlarged line graph, or the large chart with the status line, covers the whole window,
    // over the canvas.
    QWidget* largeDisplay_ = nullptr;
    QGridLayout* largeLayout_ = nullptr;
    QComboBox* content_ = nullptr;  // Combo1
    OutputPanel* outputPanel_ = nullptr;
    QLineEdit* titleBox_ = nullptr;
    CfmPanel* cfmPanel_ = nullptr;
    ClearingPanel* clearingPanel_ = nullptr;
    QPushButton* deltas_ = nullptr;
};

}  // namespace kaldrix::graph
