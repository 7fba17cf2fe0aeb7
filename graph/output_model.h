// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The grid/graph window's output panel Frame3 without its widgets: what to print and how (the
// chart, the table of states and the delta table, in copies and page layouts), the grid copied
// to the clipboard for a spreadsheet, the chart saved as a picture, and the line graph printed,
// copied and saved. It runs with no widget: the line graph's pictures, which need the graph's
// widget library, come from the window through OutputViews.

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QPageLayout>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

#include "graph/chart_painter.h"
#include "graph/line_graph_model.h"
#include "platform/busy_scope.h"
#include "platform/program.h"

class QPagedPaintDevice;
class QPainter;

namespace kaldrix::graph {

class GridModel;
class PrintCursor;

// What the outputs need of the window's views.
class OutputViews {
  public:
    virtual ~OutputViews() = default;
    // The window's inner area, which the enlarged chart and graph fill, in logical pixels, and
    // the screen's device pixels to each.
    virtual QSize LargeDisplaySize() const = 0;
    virtual qreal PixelRatio() const = 0;
    // The line graph on a printed page (false when the job could not start), as a picture, and
    // as a file's bytes (empty when it could not be encoded).
    virtual bool PrintLineGraph(QPagedPaintDevice& printer, const LineGraphData& data,
                                GraphPrintSize size) = 0;
    virtual QImage LineGraphPicture(const LineGraphData& data, const QSize& size,
                                    qreal pixelRatio) = 0;
    virtual QByteArray LineGraphFile(const LineGraphData& data, GraphFileFormat format,
                                     const QSize& size, qreal pixelRatio) = 0;
};

// The panel's options and boxes, as the window opens them.
struct OutputFields {
    bool printChart = true;     // callchart "Print Chart"
    bool printGrid = true;      // callgrid "Print Grid"
    bool printDeltas = true;    // calldelta "Print Deltas"
    bool blackAndWhite = true;  // printbw "B and W" (else printcolor "Color")
    bool fullPage = false;      // FullPage "Full Page Chart" (else halfpage "1/2 Page Chart")
    QString copies = QStringLiteral("1");
    QString chartFileName = QStringLiteral("Chart1");  // Text2
    bool landscape = false;   // Option10 "Landscape" (else Option9 "Portrait")
    bool printLarge = false;  // PrintLarge "Large" (else PrintSmall "Small")
    bool graphAsBmp = false;  // BMPsave "As BMP" (else WMFSave "As SVG")
    QString graphFileName = QStringLiteral("mygraph");
    bool operator==(const OutputFields&) const = default;
};

// ---- Texts ----
inline const QString OutputHeading = QStringLiteral("Psychrometric Chart Output Options");
inline const QString DeltaOrderNote =
    QStringLiteral("Note: You must select 'Process Deltas' first, to set the delta sequence.");
// The chart's file: a bitmap, or by its name's ending a PNG picture or an SVG drawing.
inline const QString SaveChartCaption = QStringLiteral("Save as BMP, PNG or SVG");
inline const QString SaveChartTip = QStringLiteral(
    "A name ending in .png or .svg saves a PNG picture or an SVG drawing; any other name gets "
    ".bmp and a bitmap.");
// The vector file of the line graph: an SVG drawing.
inline const QString GraphAsVectorCaption = QStringLiteral("As SVG");
// "Save Grid": the grid's copy as a CSV file.
inline const QString SaveGridCaption = QStringLiteral("Save Grid");
inline const QString GridFileFilter = QStringLiteral("CSV Files (*.csv)|*.csv|All Files (*.*)|*.*");
// The status line after a save: what was saved and where.
QString SavedStatus(const QString& what, const QString& path);
inline constexpr int CopiesLimit = 99;

// The rule above the printed tables: ten blanks and 77 underscores.
QString PrintRule();

// The copies a "Copies" text asks for: its leading number cut to a whole number, 0 when not
// positive; -1 above CopiesLimit.
int CopiesToPrint(const QString& text);

// A file name the user typed, resolved in folder (the user's documents folder): the full path,
// or empty with the reason in *refusal when the name is empty or would leave the folder (a path
// separator, "." or "..", a control character).
QString ResolveUserFileName(const QString& typed, const QString& folder, QString* refusal);

// One line of a CSV file (RFC 4180): the fields separated by commas, a field that holds a comma,
// a double quote or a line break in double quotes (its quotes doubled), ended by CR LF.
QString CsvLine(const QStringList& fields);

// The file a picture is saved to and its format: a name ending in ".png" or ".svg" (any case)
// is written in that format as it stands; any other gets `suffix` unless it already ends so.
struct PictureFile {
    QString name;
    GraphFileFormat format;
};
PictureFile ChartPictureFile(const QString& typed);
PictureFile GraphPictureFile(const QString& typed, bool asBmp);

class OutputModel : public QObject {
    Q_OBJECT
  public:
    OutputModel(GridModel& grid, Program& program, QObject* parent = nullptr);

    // The window's views give the graph's pictures; without them the graph's outputs do nothing.
    void AttachViews(OutputViews* views) { views_ = views; }

    // ---- The panel ----
    bool Shown() const { return shown_; }
    void OutOptions();  // "Output": hides the instructions; shows or hides the panel
    void Hide();
    const OutputFields& Fields() const { return fields_; }
    void Change(const std::function<void(OutputFields&)>& change);

    // ---- Commands ----
    void Print();             // "Print": one job per copy
    void PrinterSetup();      // "Printer Setup"
    void Preferences();       // "Preferences": a new preferences window (preferencesRequested)
    void CopyGrid();          // "Copy Grid to Clipboard"
    void SaveChart();         // "Save as BMP, PNG or SVG"
    void PrintGraph();        // "Print Graph"
    void GraphToClipboard();  // "Graph to clipboard"
    void SaveGraph();         // "Save graph to disk"
    // "Save Grid": the grid as the portrait copy has it ("Row r" and the 23 columns under their
    // headings), as CSV in UTF-8, to the file the user names in the save dialog (started in the
    // documents folder), written whole or not at all.
    void SaveGrid();
    QString GridCsvText() const;

    // ---- The print preview, before "Print" and "Print Graph" ----
    // Whether the command would print (a printer, data rows, a delta sequence where deltas are
    // asked for, a number of copies it takes); when not, the command itself says why.
    bool CanPreviewPrint() const;
    bool CanPreviewGraph() const;
    // One copy's pages as "Print" prints them, painted on `device`: the rows up to the first
    // empty one, the chart in the black-and-white scheme when it is chosen. Shows no message and
    // changes nothing: only the print itself cuts the grid, calculates rows not yet calculated
    // and keeps the scheme.
    void PaintPrintPreview(QPagedPaintDevice& device);
    void PaintGraphPreview(QPagedPaintDevice& device);
    // The page of the job: the printer's, as its set-up chose.
    QPageLayout PrinterPageLayout();

    // The clipboard text of the grid in either orientation; writes "Row r" or "State r" into
    // column 0 of each data row, as the copy leaves them.
    QString GridCopyText(bool landscape);
    // The portrait copy's lines as fields: the headings (after an empty first field), then each
    // data row labelled "Row r".
    QList<QStringList> PortraitTable() const;

    // The folder typed file names are saved in.
    QString SaveFolder() const;

  signals:
    void shownChanged(bool shown);
    void fieldsChanged();
    void busyChanged(bool busy);
    void preferencesRequested();

  private:
    struct SectionFailure {};

    bool PrintCopy();
    // Ends a job on the printer: one that failed (a print to a file on a full disk) says why.
    bool FinishPrintJob(bool painted);
    int CutGrid();
    int RowsBeforeEmptyRow() const;
    // The pages of one copy; false when the painter could not start or end on the device.
    bool PaintCopy(QPagedPaintDevice& device, int dataRows, ChartSource& chartRows,
                   const ChartOptions& scheme, bool showMessages);
    bool PrintChartPart(QPainter& painter, PrintCursor& cursor, double heightTwips,
                        ChartSource& chartRows, ChartOptions options, bool showMessages);
    void PrintStateTable(PrintCursor& cursor, int dataRows);
    void PrintDeltaTable(PrintCursor& cursor, int dataRows);
    bool SaveBytes(const QString& path, const QByteArray& bytes);
    // Says on the status line where a saved file went.
    void ShowSaved(const QString& what, const QString& path);
    QSize PictureSize() const;

    GridModel& grid_;
    Program& program_;
    OutputViews* views_ = nullptr;
    OutputFields fields_;
    bool shown_ = false;
    platform::BusyDepth busy_{[this](bool busy) { emit busyChanged(busy); }};
    ChartPainter printChart_;
};

}  // namespace kaldrix::graph
