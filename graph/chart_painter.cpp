// SPDX-License-Identifier: GPL-3.0-or-later
#include "graph/chart_painter.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/number_text.h"
#include "engine/rounding.h"
#include "graph/chart_tables.h"
#include "graph/palette16.h"
#include "platform/number_text.h"

namespace kaldrix::graph {

namespace {

// Columns of the grid.
constexpr int DryBulbColumn = 1;
constexpr int WetBulbColumn = 2;
constexpr int RelHumidityColumn = 3;
constexpr int DewPointColumn = 4;
constexpr int SpecVolumeColumn = 6;
constexpr int EnthalpyColumn = 8;
constexpr int GrainsColumn = 11;

constexpr double TwipsPerInch = 1440;
// Beyond this a coordinate is arithmetic gone wrong, not a place on any surface.
constexpr double FarthestTwips = 1e8;
// More dry-bulb degrees than this is no chart (and would be a loop without end).
constexpr double WidestDryBulbSpan = 1000;

// An arithmetic or lookup failure: ends the drawing where it is.
struct ChartFailure {};

double Checked(std::optional<double> value) {
    if (!value) throw ChartFailure{};
    return *value;
}

double Divide(double a, double b) {
    if (b == 0) throw ChartFailure{};
    const double q = a / b;
    if (!std::isfinite(q)) throw ChartFailure{};
    return q;
}

QColor Colour(int index) {
    const auto colour = PaletteColour(index);
    if (!colour) throw ChartFailure{};
    return *colour;
}

using platform::NumberText;

// The drawing surface in twips, with the current position that lines, circles and texts leave
// behind. Every coordinate is checked before it reaches the painter.
class Surface {
  public:
    Surface(QPainter& painter, const QFont& font) : painter_(painter), font_(font) {
        QPaintDevice* device = painter.device();
        // Images and pixmaps count their pixels physically; the painter works in logical ones.
        const int type = device->devType();
        const double ratio = (type == QInternal::Image || type == QInternal::Pixmap)
                                 ? device->devicePixelRatioF()
                                 : 1.0;
        // Lines are as wide in logical pixels on a high-resolution picture as on any other.
        lineScale_ = ratio;
        scaleX_ = device->logicalDpiX() / TwipsPerInch;
        scaleY_ = device->logicalDpiY() / TwipsPerInch;
        width_ = device->width() / ratio / scaleX_;
        height_ = device->height() / ratio / scaleY_;
        twipsPerDot_ = 1 / scaleX_;
        const QFontMetricsF metrics(font_, device);
        ascent_ = metrics.ascent();
        lineHeight_ = metrics.height() / scaleY_;
        painter_.save();
        painter_.scale(scaleX_, scaleY_);
    }
    ~Surface() { painter_.restore(); }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    double Width() const { return width_; }
    double Height() const { return height_; }
    double TwipsPerDot() const { return twipsPerDot_; }
    QPointF Current() const { return current_; }
    void MoveTo(QPointF at) { current_ = at; }

    void Fill(const QColor& colour) {
        painter_.fillRect(QRectF(0, 0, width_, height_), colour);
        current_ = {0, 0};
    }

    void Line(QPointF a, QPointF b, const QColor& colour, double width = 1) {
        Check(a);
        Check(b);
        painter_.setPen(Pen(colour, width));
        painter_.drawLine(a, b);
        current_ = b;
    }

    // A filled box between two corners, outlined in its own colour.
    void Box(QPointF a, QPointF b, const QColor& colour, double width = 1) {
        Check(a);
        Check(b);
        painter_.setPen(Pen(colour, width));
        painter_.setBrush(colour);
        painter_.drawRect(QRectF(a, b).normalized());
        painter_.setBrush(Qt::NoBrush);
        current_ = b;
    }

    void Circle(QPointF centre, double radius, const QColor& colour, double width = 1) {
        Check(centre);
        painter_.setPen(Pen(colour, width));
        painter_.setBrush(colour);
        painter_.drawEllipse(centre, radius, radius);
        painter_.setBrush(Qt::NoBrush);
        current_ = centre;
    }

    // Text whose top-left corner is at the current position; the position moves to the start
    // of the next line. Drawn at the device's own resolution, not scaled.
    void Text(const QString& text, const QColor& colour) {
        Check(current_);
        if (!text.isEmpty()) {
            const QPointF at = painter_.worldTransform().map(current_);
            painter_.save();
            painter_.resetTransform();
            painter_.setFont(font_);
            painter_.setPen(colour);
            painter_.drawText(QPointF(at.x(), at.y() + ascent_), text);
            painter_.restore();
        }
        current_ = {0, current_.y() + lineHeight_};
    }

    void Text(QPointF at, const QString& text, const QColor& colour) {
        current_ = at;
        Text(text, colour);
    }

    double TextWidth(const QString& text) const {
        return QFontMetricsF(font_, painter_.device()).horizontalAdvance(text) / scaleX_;
    }

  private:
    static void Check(QPointF p) {
        if (!(std::fabs(p.x()) <= FarthestTwips && std::fabs(p.y()) <= FarthestTwips))
            throw ChartFailure{};
    }

    QPen Pen(const QColor& colour, double width) const {
        QPen pen(colour, width * lineScale_);
        pen.setCosmetic(true);  // widths are in the device's dots
        return pen;
    }

    QPainter& painter_;
    QFont font_;
    double scaleX_ = 1, scaleY_ = 1;
    double lineScale_ = 1;
    double width_ = 0, height_ = 0;
    double twipsPerDot_ = 1;
    double ascent_ = 0;  // device units
    double lineHeight_ = 0;
    QPointF current_{0, 0};
};

// The constants in which a printed chart differs from the window's.
struct TargetConstants {
    double rhLabelOffset;
    double dewScaleX;                   // right of the chart's right edge
    double dewScaleDy;                  // below the wet-bulb label's line (negative: above)
    QPointF grainsHeading, dewHeading;  // from (right, top)
    double separatorX;                  // right of the chart's right edge
    double wetBulbEndRaise;
    QPointF textBlockStart;
    QString textBlockPrefix;
};

const TargetConstants WindowConstants{
    .rhLabelOffset = 200,
    .dewScaleX = 430,
    .dewScaleDy = 20,
    .grainsHeading = {-190, -300},
    .dewHeading = {410, -300},
    .separatorX = 420,
    .wetBulbEndRaise = 0,
    .textBlockStart = {0, 0},
    .textBlockPrefix = QString(),
};
const TargetConstants PrinterConstants{
    .rhLabelOffset = 400,
    .dewScaleX = 500,
    .dewScaleDy = -70,
    .grainsHeading = {-400, -350},
    .dewHeading = {500, -350},
    .separatorX = 570,
    .wetBulbEndRaise = 10,
    .textBlockStart = {0, 100},
    .textBlockPrefix = QStringLiteral("     "),
};

// One drawing on a grid already cut, counted and calculated: background, box and ranges,
// curves, frame, scales, states, process lines and the text block, in that order.
class ChartDrawing {
  public:
    ChartDrawing(Surface& surface, const ChartSource& grid, int dataRows,
                 const ChartOptions& options, const ChartTarget& target, ChartOutcome& outcome)
        : s_(surface),
          grid_(grid),
          rows_(dataRows),
          o_(options),
          target_(target),
          printer_(target.kind == ChartTarget::Kind::Printer),
          k_(printer_ ? PrinterConstants : WindowConstants),
          out_(outcome),
          tables_(ChartTables::Standard()) {}

    // Returns false on a silent stop (an empty cell the ranges need).
    bool Run() {
        if (!printer_) s_.Fill(Colour(o_.ChartBackColour));
        ChartBox();
        if (!Ranges()) return false;
        SaturationCurve();
        if (o_.ChartShowRh) RhLines();
        if (o_.ChartShowWb) WetBulbLines();
        Frame();
        DryBulbGrid();
        AxisTitle();
        GrainsGrid();
        s_.Line({f_.right + k_.separatorX, f_.top - 300},
                {f_.right + k_.separatorX, f_.bottom + 50}, Colour(o_.ChartLineColour));
        StateMarks();
        if (o_.ChartProcessLines) ProcessLines();
        if (o_.ChartShowText) TextBlock();
        s_.Box({f_.left, f_.bottom + 30}, {f_.right, f_.bottom + 40}, Colour(o_.ChartBackColour));
        if (!printer_)
            s_.Line({0, s_.Height() - s_.TwipsPerDot()},
                    {s_.Width(), s_.Height() - s_.TwipsPerDot()}, Qt::black);
        return true;
    }

  private:
    QString Cell(int row, int column) const { return grid_.Cell(row, column); }
    double X(double dryBulb) const { return f_.left + (dryBulb - f_.dbMin) * f_.sx; }
    double Y(double grains) const { return f_.bottom - (grains - f_.gMin) * f_.sy; }
    // Line widths in dots: 1 on the window; the printer draws the frame, the state marks and
    // the process lines heavier, more so on a fine printer (fewer than 3 twips a dot).
    double FrameWidth() const { return printer_ ? 10 : 1; }
    double MarkWidth() const { return printer_ ? (s_.TwipsPerDot() < 3 ? 8 : 4) : 1; }
    double ProcessWidth() const { return printer_ ? (s_.TwipsPerDot() < 3 ? 3 : 2) : 1; }

    // Grains of the RH line k at a dry bulb, as the curves and the dry-bulb grid use it: 0 below
    // 0 F.
    double CurveGrains(double dryBulb, int k) const {
        if (dryBulb < 0) return 0;
        return Checked(tables_.DbGrains(dryBulb, k));
    }
    // Saturation grains at a temperature read from a cell, rounded to the whole degree (halves
    // to even) that indexes the table.
    double SaturationAtCell(double t) const {
        return Checked(tables_.DbGrains(engine::RoundHalfEven(t), 10));
    }

    void ChartBox() {
        if (printer_) {
            f_.left = 600;
            f_.right = 0.86 * s_.Width();
            f_.top = 500;
            f_.bottom = target_.chartHeight - 400;
            return;
        }
        const double innerWidth = s_.Width();
        const double innerHeight = s_.Height();
        const double outerWidth = target_.outerWidth > 0 ? target_.outerWidth : innerWidth;
        const double outerHeight = target_.outerHeight > 0 ? target_.outerHeight : innerHeight;
        const double ratio = Divide(outerHeight, outerWidth);
        const double w = o_.ChartLargeMode ? innerWidth : innerWidth - target_.scrollBarWidth;
        f_.left = Divide(o_.ChartShowText ? w / 6 : w / 30, ratio);
        f_.right = o_.ChartLargeMode ? innerWidth - 1000 : w - 2.5 * target_.scrollBarWidth;
        f_.top = target_.areaTop + 300;
        f_.bottom = innerHeight - (o_.ChartLargeMode ? 700 : 400);
    }

    bool Ranges() {
        double dbMax0 = -150;
        for (int r = 1; r <= rows_; ++r)
            dbMax0 = std::max(dbMax0, platform::FieldNumber(Cell(r, DryBulbColumn)));
        double dewMin = 190;
        for (int r = 1; r <= rows_; ++r) {
            const QString dew = Cell(r, DewPointColumn);
            if (dew.isEmpty()) return false;
            dewMin = std::min(dewMin, platform::FieldNumber(dew));
        }
        double gSat = 0;
        for (int r = 1; r <= rows_; ++r) {
            const QString wb = Cell(r, WetBulbColumn);
            if (wb.isEmpty()) return false;
            const double tTop = 10 * std::floor((platform::FieldNumber(wb) + 0.5) / 10) + 10;
            gSat = std::max(gSat, Checked(tables_.DbGrains(tTop, 10)));
        }
        double gMin0 = 300;
        for (int r = 1; r <= rows_; ++r) {
            const QString grains = Cell(r, GrainsColumn);
            if (grains.isEmpty()) return false;
            gMin0 = std::min(gMin0, platform::FieldNumber(grains));
        }
        if (printer_) {
            if (dewMin <= 0) out_.messages << LowDewPointMessage;
        } else if (dewMin < 0) {
            dewMin = 10;
        }
        f_.dbMin = std::floor(std::floor(dewMin - 10) / 10) * 10;
        f_.dbMax = std::floor(dbMax0 + 10);
        if (f_.dbMin >= 0) gMin0 = std::min(gMin0, Checked(tables_.DbGrains(f_.dbMin, 10)));
        f_.gMin = std::floor(std::floor(std::floor(gMin0 * 10 + 0.5) / 10 - 10) / 10) * 10;
        f_.gMin = std::max(f_.gMin, 0.0);
        f_.gMax = std::floor((gSat + 10) / 10) * 10 + 10;
        if (!(f_.dbMax - f_.dbMin <= WidestDryBulbSpan)) throw ChartFailure{};
        f_.sx = Divide(f_.right - f_.left, f_.dbMax - f_.dbMin);
        f_.sy = Divide(f_.bottom - f_.top, f_.gMax - f_.gMin);
        out_.frame = f_;
        span_ = static_cast<int>(f_.dbMax - f_.dbMin);
        return true;
    }

    void SaturationCurve() {
        const QColor colour = Colour(o_.ChartLineColour);
        QPointF previous;
        for (int i = 0; i <= span_; ++i) {
            const double db = f_.dbMin + i;
            const QPointF point(X(db), Y(CurveGrains(db, 10)));
            if (i > 0 && point.y() > f_.top && point.x() < f_.right)
                s_.Line(previous, point, colour);
            previous = point;
        }
    }

    void RhLines() {
        for (int k = 9; k >= 1; --k) {
            const QColor colour = Colour(k % 2 == 1 ? o_.RhColourOdd : o_.RhColourEven);
            QPointF previous(f_.left, f_.bottom);
            for (int i = 0; i <= span_; ++i) {
                const double db = f_.dbMin + i;
                const QPointF point(X(db), Y(CurveGrains(db, k)));
                if (point.y() > f_.top && point.x() < f_.right && point.y() < f_.bottom)
                    s_.Line(previous, point, colour);
                previous = point;
            }
            // At the end of the last segment drawn (the current position).
            if (k % 2 == 0)
                s_.Text(s_.Current() - QPointF(k_.rhLabelOffset, 0), NumberText(k * 10) + "%",
                        Colour(o_.ChartTextColour));
        }
    }

    void WetBulbLines() {
        const QColor colour = Colour(o_.RhColourEven);
        for (double t = f_.dbMin; t <= f_.dbMax; t += 5) {
            if (!(t > ChartTables::WbZeroFirst && t < ChartTables::WbZeroLast)) continue;
            const QPointF start(X(t), Y(Checked(tables_.DbGrains(t, 10))));
            QPointF end(X(Checked(tables_.WbZeroDryBulb(t))), f_.bottom + f_.gMin * f_.sy);
            if (end.y() > f_.bottom)
                end = start + (end - start) * Divide(f_.bottom - start.y(), end.y() - start.y());
            if (end.x() > f_.right)
                end = start + (end - start) * Divide(f_.right - start.x(), end.x() - start.x());
            if (start.y() > f_.top) s_.Line(start, end, colour);
        }
    }

    void Frame() {
        const QColor back = Colour(o_.ChartBackColour);
        const QColor lines = Colour(o_.ChartLineColour);
        s_.Box({f_.left, f_.bottom - 10}, {f_.right, f_.bottom - 50}, back, FrameWidth());
        s_.Box({f_.left, f_.bottom}, {f_.right, f_.bottom + 20}, lines, FrameWidth());
        s_.Box({f_.right, f_.bottom}, {f_.right - 15, f_.top}, lines, FrameWidth());
    }

    // Dry-bulb lines every 5 degrees; every 10 their scale, the wet-bulb scale along the
    // saturation curve and the dew-point scale on the right.
    void DryBulbGrid() {
        const QColor lines = Colour(o_.ChartLineColour);
        const QColor text = Colour(o_.ChartTextColour);
        bool dewScale = true;
        for (int i = 0; i <= span_; ++i) {
            if (i % 5 != 0) continue;
            const double db = f_.dbMin + i;
            const double x = X(db);
            const double ys = std::max(Y(CurveGrains(db, 10)), f_.top);
            s_.Line({x, f_.bottom}, {x, ys}, lines);
            if (i % 10 != 0) continue;
            s_.Text({x - 135 - (db >= 100 ? 50 : 0), f_.bottom + 50}, NumberText(db), text);
            if (i < span_) {
                const bool wetBulbTitle = i == 0 || i == span_ - 10;
                s_.Text({x - 150, ys - 270}, NumberText(db) + (wetBulbTitle ? " Wb" : ""), text);
                if (dewScale) {
                    const double y = s_.Current().y() + k_.dewScaleDy;
                    s_.Text({f_.right + k_.dewScaleX, y}, NumberText(db), text);
                    if (y - f_.top < 400) dewScale = false;
                }
            } else {
                const QPointF corner(f_.right, f_.top);
                s_.Text(corner + k_.grainsHeading, QStringLiteral(" Grains"), text);
                s_.Text(corner + k_.dewHeading, QStringLiteral(" Dew"), text);
            }
        }
    }

    void AxisTitle() {
        const QString title = QStringLiteral("Dry Bulb Temperature");
        const double x =
            std::floor((f_.right - f_.left) / 2 + f_.left) - std::floor(s_.TextWidth(title) / 2);
        s_.Text({x, f_.bottom + 220}, title, Colour(o_.ChartTextColour));
    }

    void GrainsGrid() {
        const QColor lines = Colour(o_.ChartLineColour);
        const QColor text = Colour(o_.ChartTextColour);
        const double step = f_.gMax - f_.gMin < 230 ? 10 : 20;
        for (double j = 0; j <= f_.gMax - f_.gMin; j += step) {
            const double g = f_.gMin + j;
            const double y = Y(g);
            const double dew = Checked(tables_.DewByGrains(g / 10));
            s_.Line({f_.right, y}, {std::max(f_.left, X(dew)), y}, lines);
            s_.Text({f_.right + 20, y - 140}, NumberText(g), text);
        }
    }

    void StateMarks() {
        const double width = MarkWidth();
        for (int r = 1; r <= rows_; ++r) {
            const QColor c = Colour(o_.StateColours[r - 1]);
            const QPointF p(X(platform::FieldNumber(Cell(r, DryBulbColumn))),
                            Y(platform::FieldNumber(Cell(r, GrainsColumn))));
            points_.push_back(p);
            const double wb = platform::FieldNumber(Cell(r, WetBulbColumn));
            if (!o_.ChartTicks) {
                s_.Line(p, {p.x(), f_.bottom}, c, width);
                s_.Line(p, {f_.right, p.y()}, c, width);
                s_.Line({f_.right + 440, p.y()}, {f_.right + 700, p.y()}, c, width);
                s_.Circle(p, 22, c, width);
                s_.Text(p, NumberText(r), c);
                // The saturation point of the whole degree, raised by the fraction of the
                // wet bulb's degree in proportion.
                const double gw = SaturationAtCell(wb);
                const double raise = Divide((wb - std::floor(wb)) * f_.sy * gw, std::floor(wb));
                const QPointF end(std::max(f_.left, X(wb)), Y(gw) - raise - k_.wetBulbEndRaise);
                s_.Line(p, end, c, width);
            } else {
                s_.Line(p, {p.x(), p.y() + 150}, c, width);
                s_.Line(p, {p.x() + 150, p.y()}, c, width);
                s_.Line({f_.right + 440, p.y()}, {f_.right + 600, p.y()}, c, width);
                s_.Circle(p, 25, c, width);
                s_.Text(p, NumberText(r), c);
                const double gw = SaturationAtCell(wb);
                // 100 twips of the wet-bulb line towards the saturation curve, not beyond it.
                const QPointF end(std::max(f_.left, X(wb)), Y(gw) - k_.wetBulbEndRaise);
                const double run = p.x() - end.x();
                const double f = std::min(run > 0 ? 100 / run : 0.0, 1.0);
                s_.Line(p, p + (end - p) * f, c, width);
            }
        }
    }

    // Two parallel lines between consecutive states, each in one end state's colour, offset
    // across the line's direction.
    void ProcessLines() {
        const double width = ProcessWidth();
        for (int r = 2; r <= rows_; ++r) {
            const QPointF a = points_[r - 2];
            const QPointF b = points_[r - 1];
            const QColor to = Colour(o_.StateColours[r - 1]);
            const QColor from = Colour(o_.StateColours[r - 2]);
            QPointF shift;
            if ((a.x() <= b.x() && a.y() >= b.y()) || (a.x() >= b.x() && a.y() <= b.y()))
                shift = {20, 20};
            else
                shift = {20, -20};
            s_.Line(a + shift, b + shift, to, width);
            s_.Line(a - shift, b - shift, from, width);
        }
    }

    void TextBlock() {
        s_.MoveTo(k_.textBlockStart);
        for (int r = 1; r <= rows_; ++r) {
            const QColor c = Colour(o_.StateColours[r - 1]);
            s_.Text(k_.textBlockPrefix + " DB " + Cell(r, DryBulbColumn) + "   RH " +
                        Cell(r, RelHumidityColumn) + "   Grains " + Cell(r, GrainsColumn),
                    c);
            s_.Text(k_.textBlockPrefix + " WB " + Cell(r, WetBulbColumn) + "  Dew " +
                        Cell(r, DewPointColumn) + "   BTU/Lb " + Cell(r, EnthalpyColumn),
                    c);
            if (o_.ChartLargeMode) s_.Text(QString(), c);
        }
    }

    Surface& s_;
    const ChartSource& grid_;
    const int rows_;
    const ChartOptions& o_;
    const ChartTarget& target_;
    const bool printer_;
    const TargetConstants& k_;
    ChartOutcome& out_;
    const ChartTables& tables_;
    ChartFrame f_;
    int span_ = 0;
    std::vector<QPointF> points_;
};

bool FactorsEmpty(const ChartSource& grid, int row) {
    for (int c = DryBulbColumn; c <= DewPointColumn; ++c)
        if (!grid.Cell(row, c).isEmpty()) return false;
    return true;
}

// Resets the drawing flag however the drawing ends.
class DrawingFlag {
  public:
    explicit DrawingFlag(bool& flag) : flag_(flag) { flag_ = true; }
    ~DrawingFlag() { flag_ = false; }
    DrawingFlag(const DrawingFlag&) = delete;
    DrawingFlag& operator=(const DrawingFlag&) = delete;

  private:
    bool& flag_;
};

}  // namespace

void ChartCells::AppendRow(Row cells) {
    cells[0] = QString::number(rows_.size());
    rows_.push_back(std::move(cells));
}

QString ChartCells::Cell(int row, int column) const {
    if (row < 0 || row >= Rows() || column < 0 || column >= engine::GridColumnCount) return {};
    return rows_[row][column];
}

void ChartCells::CutRows(int rows) {
    if (rows >= 1 && rows < Rows()) rows_.resize(rows);
}

ChartTarget ChartTarget::Window(double scrollBarWidth, double areaTop) {
    ChartTarget target;
    target.scrollBarWidth = scrollBarWidth;
    target.areaTop = areaTop;
    return target;
}

ChartTarget ChartTarget::Printer(double chartHeight) {
    ChartTarget target;
    target.kind = Kind::Printer;
    target.chartHeight = chartHeight;
    return target;
}

QFont ChartTarget::DefaultFont() {
    QFont font;
    font.setPointSizeF(8);
    return font;
}

ChartOutcome ChartPainter::Draw(QPainter& painter, ChartSource& grid, double barometricPressure,
                                const ChartOptions& options, const ChartTarget& target) {
    ChartOutcome outcome;
    if (drawing_) {
        outcome.result = ChartResult::Busy;
        return outcome;
    }
    const DrawingFlag flag(drawing_);

    int rows = grid.Rows();
    for (int r = 1; r < rows; ++r) {
        if (FactorsEmpty(grid, r)) {
            grid.CutRows(r);
            rows = r;
            break;
        }
    }
    int dataRows = std::max(rows - 1, 0);
    if (dataRows > 6) {
        outcome.result = ChartResult::TooManyRows;
        outcome.messages << TooManyRowsMessage;
        return outcome;
    }
    grid.HideDisplays();
    if (dataRows < 1) {
        outcome.result = ChartResult::NoData;
        outcome.messages << NoDataMessage;
        return outcome;
    }
    for (int r = 1; r <= dataRows; ++r) {
        if (grid.Cell(r, SpecVolumeColumn).isEmpty()) {
            grid.Calculate();
            dataRows = std::clamp(grid.Rows() - 1, 0, dataRows);
            break;
        }
    }
    if (barometricPressure != ChartPressure) {
        outcome.result = ChartResult::NotSeaLevel;
        outcome.messages << NotSeaLevelMessage;
        return outcome;
    }

    if (painter.device() == nullptr) return outcome;
    Surface surface(painter, target.font);
    if (!(surface.Width() > 0 && surface.Height() > 0) || dataRows < 1) return outcome;
    outcome.showChartArea = true;
    try {
        ChartDrawing drawing(surface, grid, dataRows, options, target, outcome);
        if (!drawing.Run()) return outcome;
        outcome.result = ChartResult::Drawn;
    } catch (const ChartFailure&) {
        outcome.result = ChartResult::Failed;
    }
    outcome.showSizeButton = true;
    return outcome;
}

}  // namespace kaldrix::graph
