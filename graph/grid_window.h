// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The grid/graph window frmgraph1 on its scrolling canvas: the command buttons, the range panels
// Frame1 and Frame2 with the CFM panel, the display area (the title picture, the chart area PB2
// and the line graph Graph1, with the clearing panel Frame4 over them) and the graph's title
// box, the status line, and the grid Grid1 with its cell editor and the instructions box. It
// shows the GridModel and forwards input.
//
// Controls carry their control names as object names (Control("RangeGen")). The table view
// refreshes once per change of many cells; a typed cell refreshes alone.

#include <QElapsedTimer>
#include <QLineEdit>
#include <QTableView>
#include <QWidget>

#include <vector>

#include "graph/grid_child.h"
#include "graph/grid_model.h"
#include "graph/grid_table_model.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QGridLayout;
class QGroupBox;
class QLabel;
class QPushButton;

namespace kaldrix::ui {
class CanvasScrollArea;
}

namespace kaldrix::graph {

class LineGraphView;

// The title picture splashbox: "Dezuvud-Azadu" three times, overlapping, on black.
class TitlePicture : public QWidget {
    Q_OBJECT
  public:
    explicit TitlePicture(QWidget* parent = nullptr);
    // "Calligrapher" at 44 points, else a script face, else an italic serif.
    static QFont TitleFont();

  protected:
    void paintEvent(QPaintEvent* event) override;
};

// The cell editor mygridbox: its arrow keys, Enter and Esc are the model's, Tab and Shift+Tab
// those of Enter and Left; leaving it keeps what was typed.
class CellEditor : public QLineEdit {
    Q_OBJECT
  public:
    explicit CellEditor(QWidget* parent = nullptr);

  signals:
    void keyPressed(EditorKey key);
    void left();

  protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

// Grid1: the table of the grid's cells. Its own keys move the current cell; Enter, F2 or a
// typed character open the cell editor on it.
class GridTableView : public QTableView {
    Q_OBJECT
  public:
    explicit GridTableView(QWidget* parent = nullptr);
    QSize sizeHint() const override;

  signals:
    void currentMovedByKey();
    void currentMovedByMouse();
    void editRequested(const QString& typed);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
};

// The chart area PB2: the chart's picture, drawn by the model outside any paint event and shown
// here until the next drawing, and the size button PsychSize in its top margin. A press on the
// picture is the click on the chart.
class ChartView : public QFrame {
    Q_OBJECT
  public:
    explicit ChartView(const GridModel& model, QWidget* parent = nullptr);
    QPushButton& SizeButton() const { return *size_; }

  signals:
    void pressed();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    const GridModel& model_;
    QPushButton* size_ = nullptr;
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
    CellEditor& Editor() const { return *editor_; }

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
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    int Px(double twips) const;
    QPushButton* MakeButton(const QString& caption, const QString& name);
    QLineEdit* MakeBox(GridBox box, const QString& name);
    QWidget* BuildButtons();
    QGroupBox* BuildRangePanel(int range);
    QGroupBox* BuildCfmPanel();
    QWidget* BuildDisplayArea();
    QGroupBox* BuildClearingPanel();
    QWidget* BuildGraphControls();
    QGroupBox* BuildOutputPanel();
    QGroupBox* BuildGraphStylePanel();
    void BuildGrid();

    void ShowBoxes();
    void ShowDisplays();
    void ShowStatus(const QString& text);
    void ShowGrid();
    void WidenColumns();
    int RowNumberWidth(const QString& label) const;
    void SizeRowNumbers();
    void WidenRowNumbers(const QString& label);
    void PlaceEditor();
    void PlaceInstructions();
    void ShowCurrentCell(bool focus);
    // The table's current cell moved by the mouse: the model and the editor follow it.
    void FollowTableCurrent();
    void ScrollToTopRow(int row);
    void DrawChart();
    void PlaceChart();
    void PlaceChartSizeButton();
    void BringToFront();
    void ShowGraphControls();
    void ShowGraphSize();
    void ShowOutputFields();

    GridModel model_;
    GridTableModel tableModel_{model_};
    ui::CanvasScrollArea* scroll_ = nullptr;
    QWidget* canvas_ = nullptr;
    GridTableView* table_ = nullptr;
    CellEditor* editor_ = nullptr;
    QLabel* instructions_ = nullptr;
    QLabel* status_ = nullptr;
    QElapsedTimer statusPainted_;
    TitlePicture* title_ = nullptr;
    QWidget* displayArea_ = nullptr;
    QGridLayout* displayStack_ = nullptr;
    ChartView* chart_ = nullptr;
    QPushButton* psychChart_ = nullptr;
    LineGraphView* graph_ = nullptr;
    QPushButton* graphSize_ = nullptr;
    // The enlarged line graph covers the whole window, over the canvas.
    QWidget* largeDisplay_ = nullptr;
    QGridLayout* largeLayout_ = nullptr;
    QComboBox* content_ = nullptr;     // Combo1
    QComboBox* statistics_ = nullptr;  // Combo2
    QButtonGroup* backgrounds_ = nullptr;
    QCheckBox* blackLines_ = nullptr;
    QGroupBox* outputPanel_ = nullptr;  // Frame3
    QLineEdit* titleBox_ = nullptr;
    QGroupBox* cfmPanel_ = nullptr;
    QGroupBox* clearingPanel_ = nullptr;
    QPushButton* deltas_ = nullptr;
    std::vector<std::pair<QLineEdit*, GridBox>> boxes_;
    std::array<QButtonGroup*, 2> rangeOptions_{};
    std::array<QCheckBox*, ClearBoxCount> clearBoxes_{};
};

}  // namespace kaldrix::graph
