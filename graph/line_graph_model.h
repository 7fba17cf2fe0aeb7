// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The line graph of the grid (Graph1 without its widget): which columns are plotted, the
// statistics lines, the style, the title and the size, and the drawing command that turns the
// grid's cells into the data sets the view shows. It runs with no widget.

#include <QObject>
#include <QString>
#include <QTime>

#include <array>
#include <vector>

#include "engine/units.h"
#include "graph/line_statistics.h"
#include "platform/services.h"

namespace kaldrix::graph {

// ---- The content selector Combo1 ----

// One data set of a content item: grid column, the divisor of its values, the legend text and
// the quantity of the column (its unit names the set on the value axis).
struct SetSource {
    int column;
    double divisor;
    QString legend;
    engine::Quantity quantity;
};

// How the value axis names a set in the unit system: its legend and unit ("DB F", "RH %", "DB
// C"), or for a scaled set the unit and the divisor ("CFM / 100", "m3/h / 100").
QString SetAxisText(const SetSource& source,
                    engine::UnitSystem units = engine::UnitSystem::InchPound);
// A set's legend in the unit system: in SI the flows name m3/h and W, the grains "Moisture".
QString SetLegend(const SetSource& source, engine::UnitSystem units);

struct ContentItem {
    QString text;
    std::vector<SetSource> sets;  // none for "None": the previous data are drawn again
};

// An item's text in the unit system: in SI "Grains" is "Moisture" and "Enthalpy BTU/lb" is
// "Enthalpy kJ/kg".
QString ContentItemText(const ContentItem& item, engine::UnitSystem units);

// The last item, "Enthalpy", came after the others, so that a stored choice keeps its meaning.
inline constexpr int ContentItemCount = 18;
inline constexpr int ContentNone = 0;
inline constexpr int ContentAtOpening = 1;  // "Graph DB, WB, RH, & Dew "
const std::array<ContentItem, ContentItemCount>& ContentItems();

// ---- The statistics selector Combo2 ("Statistics lines") ----

struct StatisticsItem {
    QString text;
    int value;  // the bits of line_statistics.h
};

inline constexpr int StatisticsItemCount = 16;
const std::array<StatisticsItem, StatisticsItemCount>& StatisticsItems();
inline const QString StatisticsLabel = QStringLiteral("Statistics lines");

// ---- The style panel "Graph style" ----

enum class GraphBackground { Blue, Grey, Red, White };
inline const QString StylePanelCaption = QStringLiteral("Graph style");
QString BackgroundCaption(GraphBackground background);  // "Blue", "Grey", "Red", "White "
int BackgroundColourIndex(GraphBackground background);  // 3, 7, 4, 15
inline const QString BlackLinesCaption = QStringLiteral("Black lines only");

// ---- Texts and limits ----

inline const QString TitleAtOpening = QStringLiteral("Graph Title here");
inline constexpr int TitleLimit = 75;
inline const QString AxisCaptionAtOpening = QStringLiteral("<<< Row number >>>");
// The x axis: the grid's rows. The value axis names the plotted quantities with their units.
inline const QString RowAxisCaption = QStringLiteral("Row");
// What a picture file of the graph says it is.
inline const QString GraphDescription = QStringLiteral("Line graph of the grid, by KALDRIX");
inline const QString GraphUpdateCaption = QStringLiteral("Line Graph");
inline const QString GraphingStatus = QStringLiteral("Graphing");
inline const QString SizeCaptionSmall = QStringLiteral("Large");  // shown while the graph is small
inline const QString SizeCaptionLarge = QStringLiteral("1/4 screen");

// The most rows a range generation makes from its two ranges (before the CFM values multiply
// them), named after the graph's points. The graph itself draws any number of points.
inline constexpr int LineGraphPointLimit = 945;

// The text cut to its first 75 characters (a character outside the basic plane counts as one
// and is never split).
QString CutTitle(const QString& text);

// Points between x-axis labels and between ticks, by the grid's Rows (data rows + 1).
struct AxisSpacing {
    int labelEvery = 1;
    int tickEvery = 1;
    bool operator==(const AxisSpacing&) const = default;
};
AxisSpacing XAxisSpacing(int rows);

// ---- What is drawn ----

struct LineGraphSet {
    QString legend;
    QString axisText;            // SetAxisText of its source
    int colour = 0;              // Palette16 index
    int pattern = 0;             // 0 a solid line; 1 to 4 the patterns of "Black lines only"
    std::vector<double> values;  // the value of point p (1 to n) is values[p - 1]
};

struct LineGraphData {
    std::vector<LineGraphSet> sets;
    int points = 0;      // points per set (the data rows of the drawing that loaded them)
    int statistics = 0;  // bits of line_statistics.h
    int background = BackgroundColourIndex(GraphBackground::Blue);
    bool patterned = false;  // "Black lines only": black lines told apart by their patterns
    AxisSpacing spacing;
    QString axisCaption = AxisCaptionAtOpening;  // the title box's text after a drawing
    QString valueCaption;                        // ValueAxisCaption of the sets
    // The pressure the grid's states were solved at when the sets were loaded (PressureCaption
    // of the grid; empty for a grid with no solved row). The printed, copied and saved graph
    // name it under the graph.
    QString pressureCaption;
};

// The value axis's caption: the sets' quantities with their units, each named once ("DB F, WB F,
// RH %, Dew F").
QString ValueAxisCaption(const std::vector<LineGraphSet>& sets);

// A statistics line's legend: the set, the line and its value ("DB Mean 72.93"; the best fit
// with its values at the first and the last row, "DB Best Fit 60.12 to 89.9"), values rounded to
// two places.
QString StatisticsLegend(const QString& setLegend, const StatisticsLine& line);

// The lines of the speed-test report that every drawing appends (CR LF line breaks), with the
// memory available then ("8,000 MB").
QString GraphingReport(QTime now, int dataRows, const QString& availableMemory);

// The graph's file formats: "As BMP" writes a bitmap, "As WMF" a vector file, which is SVG on
// this platform; PNG is the compressed bitmap.
enum class GraphFileFormat { Bmp, Png, Svg };
QString GraphFileSuffix(GraphFileFormat format);  // ".bmp", ".png", ".svg"

// "Print Graph": the graph at the page's top-left, 0.3 ("Small") or 0.8 ("Large") of it.
enum class GraphPrintSize { Small, Large };

// What the line graph needs of the grid/graph window it is drawn in.
class LineGraphHost {
  public:
    virtual ~LineGraphHost() = default;

    // The grid: data rows 1 to DataRowCount() and the text of a cell (columns 0 to 23).
    virtual int DataRowCount() const = 0;
    virtual QString CellText(int row, int column) const = 0;
    // The units the cells are shown in.
    virtual engine::UnitSystem CellUnits() const { return engine::UnitSystem::InchPound; }
    // The barometric pressure the grid's states were solved at, as the window names it.
    virtual QString PressureCaption() const = 0;

    // The window's message boxes.
    virtual platform::MessageService& Messages() = 0;
    // The status line GraphStat.
    virtual void ShowStatus(const QString& text) = 0;
    virtual void HideStatus() = 0;
    // Hides the status line and empties it.
    virtual void ClearStatus() = 0;
    // Hides "Import Clip", the instructions box, the chart, its size button and the title
    // picture, and shows the graph in its small place.
    virtual void ShowGraph() = 0;

    // The program's speed-test report, which every drawing extends, and what goes into it.
    virtual QString& SpeedReport() = 0;
    virtual QString AvailableMemory() = 0;
    virtual QTime CurrentTime() = 0;
};

class LineGraphModel : public QObject {
    Q_OBJECT
  public:
    // The window opening: "Graph DB, WB, RH, & Dew ", statistics "None", "Blue", black lines
    // off, the title box "Graph Title here", the graph small and empty.
    explicit LineGraphModel(LineGraphHost& host, QObject* parent = nullptr);

    // "Line Graph" (GraphUpdate): loads the sets of the content item from the grid and draws.
    void GraphUpdate();
    // The grid's generation and "Continue" of a blank grid empty the graph (its "None" then
    // draws nothing).
    void Clear();

    // The selectors: each choice redraws. Indices outside the lists are ignored.
    int ContentIndex() const { return content_; }
    void ChooseContent(int index);
    int StatisticsIndex() const { return statistics_; }
    void ChooseStatistics(int index);

    // The style panel: a chosen background redraws; a click on "Black lines only" toggles it
    // and redraws.
    GraphBackground Background() const { return background_; }
    void ChooseBackground(GraphBackground background);
    bool BlackLinesOnly() const { return blackLinesOnly_; }
    void ClickBlackLinesOnly();
    // The selectors and the background as a program sets them (the worked examples, before the
    // grid has rows): shown at once, drawn at the next drawing.
    void SetContentIndex(int index);
    void SetStatisticsIndex(int index);
    void SetBackground(GraphBackground background);

    // The title box titlehere (typing does not redraw).
    QString TitleText() const { return title_; }
    void SetTitleText(const QString& text);

    // The size button GraphSize: enlarged over the grid or small beside it.
    bool Large() const { return large_; }
    QString SizeCaption() const { return large_ ? SizeCaptionLarge : SizeCaptionSmall; }
    void ToggleSize();
    // The graph small (false) or enlarged (true), as the outputs leave it.
    void SetLarge(bool large);

    // The graph as last drawn.
    const LineGraphData& Data() const { return data_; }

  signals:
    void dataChanged();
    // A selector, the background or the black-lines box changed (before the drawing).
    void choicesChanged();
    void titleTextChanged(const QString& text);
    void sizeChanged(bool large);

  private:
    std::vector<LineGraphSet> LoadSets(const ContentItem& item, int points) const;

    LineGraphHost& host_;
    int content_ = ContentAtOpening;
    int statistics_ = 0;
    GraphBackground background_ = GraphBackground::Blue;
    bool blackLinesOnly_ = false;
    QString title_ = TitleAtOpening;
    bool large_ = false;
    LineGraphData data_;
};

}  // namespace kaldrix::graph
