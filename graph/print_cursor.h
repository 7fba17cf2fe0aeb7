// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The print position of a text page: text at character columns of a fixed-pitch font, lines
// that end, moves down in twips, and a new page when the next line would pass the printable
// height (a painter on a printer does not start one by itself).

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QString>

#include <functional>

namespace kaldrix::graph {

class PrintCursor {
  public:
    // painter paints on a surface of width x height device pixels at dotsPerInch; newPage
    // starts the next page (false when the device could not).
    PrintCursor(QPainter& painter, double width, double height, double dotsPerInch,
                std::function<bool()> newPage);

    // A fixed-pitch font at the largest size up to pointSize at which `columns` character
    // columns fit the width.
    void FitFont(int columns, double pointSize = 10);
    const QFont& Font() const { return font_; }
    void SetColour(const QColor& colour) { colour_ = colour; }

    // The position: y in device pixels from the page's top; the column (1 the left margin) on
    // the current line.
    double Y() const { return y_; }
    int Column() const { return column_; }
    int Page() const { return page_; }
    double ColumnWidth() const { return advance_; }
    double LineHeight() const { return lineHeight_; }
    double DotsPerInch() const { return dpi_; }

    // Moves to column c; to column c of the next line when the position is already beyond it.
    void Tab(int column);
    // Moves to column c; when the position is already beyond it, or the last text printed ends
    // right before it, stays on the line one blank after that text (its trailing blanks not
    // counted): a table's value that fills its slot neither pushes the rest of its line onto
    // the next one nor runs into the next value.
    void TabOnLine(int column);
    // Text at the position, which moves past it.
    void Print(const QString& text);
    // Ends the line: the next text starts at column 1 of the next line.
    void EndLine();
    // Moves down, in twips, to column 1.
    void MoveDown(double twips);
    // Puts the position at y (device pixels), column 1, on this page.
    void MoveTo(double y);
    // The next page, at its top.
    bool NewPage();

  private:
    void KeepOnPage();

    QPainter& painter_;
    double width_;
    double height_;
    double dpi_;
    std::function<bool()> newPage_;
    QFont font_;
    QColor colour_ = Qt::black;
    double advance_ = 1;
    double ascent_ = 0;
    double lineHeight_ = 1;
    double y_ = 0;
    int column_ = 1;
    int visibleEnd_ = 1;  // the column after the last non-blank character of the line
    int page_ = 1;
};

}  // namespace kaldrix::graph
