// SPDX-License-Identifier: GPL-3.0-or-later
#include "graph/chart_painter.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/number_text.h"
#include "engine/rounding.h"
#include "engine/units.h"
#include "graph/chart_tables.h"
#include "graph/palette16.h"
#include "platform/number_text.h"
#include "platform/texts/window_texts.h"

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
constexpr double GrainsPerLb = engine::GrainsPerPound;
// Beyond this a coordinate is arithmetic gone wrong, not a place on any surface.
constexpr double FarthestTwips = 1e8;
// More dry-bulb degrees than this is no chart (and would be a loop without end).
constexpr double WidestDryBulbSpan = 1000;
// The zone's outline follows its curved edges in this many pieces.
constexpr int ZoneSteps = 48;
// A state further than this outside the chart box of automatic ranges is a number no chart of
// the grid's states can hold (twips).
constexpr double OutsideSlack = 1;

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

// The first multiple of step at or above from.
double FirstMultiple(double from, double step) {
    return std::ceil(from / step - 1e-9) * step;
}

// The part of the segment a-b inside the box (Liang-Barsky), or nothing.
std::optional<QLineF> Clipped(QPointF a, QPointF b, const QRectF& box) {
    double t0 = 0, t1 = 1;
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const auto edge = [&](double p, double q) {
        if (p == 0) return q >= 0;
        const double r = q / p;
        if (p < 0) {
            if (r > t1) return false;
            t0 = std::max(t0, r);
        } else {
            if (r < t0) return false;
            t1 = std::min(t1, r);
        }
        return true;
    };
    if (!edge(-dx, a.x() - box.left()) || !edge(dx, box.right() - a.x()) ||
        !edge(-dy, a.y() - box.top()) || !edge(dy, box.bottom() - a.y()))
        return std::nullopt;
    return QLineF(a + (b - a) * t0, a + (b - a) * t1);
}

// The drawing surface in twips, with the current position that lines, circles and texts leave
// behind. Every coordinate is checked before it reaches the painter.
class Surface {
  public:
    // The box of every text drawn goes into labels.
    Surface(QPainter& painter, const QFont& font, std::vector<QRectF>& labels)
        : painter_(painter), font_(font), labels_(labels) {
        QPaintDevice* device = painter.device();
        // Images and pixmaps count their pixels physically; the painter works in logical ones.
        const int type = device->devType();
        const double ratio = (type == QInternal::Image || type == QInternal::Pixmap)
                                 ? device->devicePixelRatioF()
                                 : 1.0;
        // Lines are as wide in logical pixels on a high-resolution picture as on any other.
        lineScale_ = ratio;
        // A page may be shown at another scale than its own (the print preview): there a line
        // keeps its width on the page, not a number of the screen's pixels.
        onPage_ = dynamic_cast<const QPagedPaintDevice*>(device) != nullptr;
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
    double PixelsPerTwipX() const { return scaleX_; }
    double PixelsPerTwipY() const { return scaleY_; }
    double LineHeight() const { return lineHeight_; }
    QPointF Current() const { return current_; }
    void MoveTo(QPointF at) { current_ = at; }

    void Fill(const QColor& colour) {
        painter_.fillRect(QRectF(0, 0, width_, height_), colour);
        current_ = {0, 0};
    }

    void Line(QPointF a, QPointF b, const QColor& colour, double width = 1,
              Qt::PenStyle style = Qt::SolidLine) {
        Check(a);
        Check(b);
        painter_.setPen(Pen(colour, width, style));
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

    // A filled shape, outlined.
    void Polygon(const QPolygonF& shape, const QColor& fill, const QColor& outline) {
        for (const QPointF& p : shape) Check(p);
        painter_.setPen(Pen(outline, 1));
        painter_.setBrush(fill);
        painter_.drawPolygon(shape);
        painter_.setBrush(Qt::NoBrush);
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
            labels_.emplace_back(current_, QSizeF(TextWidth(text), lineHeight_));
        }
        current_ = {0, current_.y() + lineHeight_};
    }

    void Text(QPointF at, const QString& text, const QColor& colour) {
        current_ = at;
        Text(text, colour);
    }

    // A text placed at `at` would overlap none of the texts drawn so far.
    bool Clear(QPointF at, const QString& text) const {
        const QRectF box(at, QSizeF(TextWidth(text), lineHeight_));
        return std::none_of(labels_.begin(), labels_.end(),
                            [&](const QRectF& label) { return label.intersects(box); });
    }

    double TextWidth(const QString& text) const {
        return QFontMetricsF(font_, painter_.device()).horizontalAdvance(text) / scaleX_;
    }

  private:
    static void Check(QPointF p) {
        if (!(std::fabs(p.x()) <= FarthestTwips && std::fabs(p.y()) <= FarthestTwips))
            throw ChartFailure{};
    }

    // Widths are in the device's dots; on a page in the page's own, through the twips' scale.
    QPen Pen(const QColor& colour, double width, Qt::PenStyle style = Qt::SolidLine) const {
        if (onPage_) return QPen(colour, width * lineScale_ / scaleX_, style);
        QPen pen(colour, width * lineScale_, style);
        pen.setCosmetic(true);
        return pen;
    }

    QPainter& painter_;
    QFont font_;
    std::vector<QRectF>& labels_;
    double scaleX_ = 1, scaleY_ = 1;
    double lineScale_ = 1;
    bool onPage_ = false;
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

// What the chart's axes show in a unit system: dry bulbs in F or C, moisture in grains per lb
// or g per kg of dry air. The grids' steps and the ranges' margins are in the axes' own units;
// the drawing's transform stays in F and grains.
struct AxisUnits {
    engine::UnitSystem system;
    double lineStep;      // a dry-bulb line (and a wet-bulb line) every so many degrees
    double labelStep;     // a dry-bulb value (and the wet-bulb and dew-point scales' ones)
    double margin;        // the dry-bulb range's room beyond the states
    double moistureStep;  // a moisture line, twice as far apart over a wide span
    double wideSpan;
    double enthalpyStep;  // the enthalpy lines (BTU/lb, kJ/kg) and the volume lines
    double volumeStep;
    const char* moistureHeading;
    const char* moisture;
    const char* enthalpy;
    const char* volume;

    double Degrees(double fahrenheit) const {
        return In(engine::Quantity::Temperature, fahrenheit);
    }
    double Fahrenheit(double degrees) const {
        return engine::ToInchPound(engine::Quantity::Temperature, system, degrees);
    }
    double Moisture(double grains) const { return In(engine::Quantity::MoistureContent, grains); }
    double Grains(double moisture) const {
        return engine::ToInchPound(engine::Quantity::MoistureContent, system, moisture);
    }
    // An I-P value in these units.
    double In(engine::Quantity q, double inchPound) const {
        return engine::FromInchPound(q, system, inchPound);
    }
};

// Lines every 5 F and values every 10, 10 grains; lines and values every 5 C, 1 g/kg.
const AxisUnits InchPoundAxes{engine::UnitSystem::InchPound,
                              5,
                              10,
                              10,
                              10,
                              230,
                              5,
                              0.5,
                              " Grains",
                              "Grains",
                              "BTU/Lb",
                              "Ft^3/Lb"};
const AxisUnits SiAxes{
    engine::UnitSystem::Si, 5, 5, 5, 1, 33, 10, 0.02, " g/kg", "g/kg", "kJ/kg", "m3/kg"};

const AxisUnits& AxesIn(engine::UnitSystem system) {
    return system == engine::UnitSystem::Si ? SiAxes : InchPoundAxes;
}

// A grid row as the chart reads it, in I-P units.
struct RowValues {
    double dryBulb = 0, wetBulb = 0, dewPoint = 0, grains = 0, enthalpy = 0;
};

// One drawing on a grid already cut and calculated: background, box and ranges, zone, curves,
// frame, scales, states, process lines and the text block, in that order.
class ChartDrawing {
  public:
    ChartDrawing(Surface& surface, const ChartSource& grid, int dataRows,
                 const ChartPressure& pressure, const ChartOptions& options,
                 const ChartTarget& target, engine::UnitSystem units, ChartOutcome& outcome)
        : s_(surface),
          grid_(grid),
          rows_(dataRows),
          pressure_(pressure),
          o_(options),
          target_(target),
          printer_(target.kind == ChartTarget::Kind::Printer),
          k_(printer_ ? PrinterConstants : WindowConstants),
          u_(AxesIn(units)),
          out_(outcome),
          tablesKept_(ChartTables::At(pressure.pascals)),
          tables_(*tablesKept_) {}

    // Returns false on a silent stop (an empty cell the ranges need).
    bool Run() {
        if (!printer_) s_.Fill(Colour(o_.ChartBackColour));
        ChartBox();
        if (!Ranges()) return false;
        if (o_.Zone.Show) Zone();
        SaturationCurve();
        if (o_.ChartShowRh) RhLines();
        if (o_.ChartShowWb) WetBulbLines();
        if (o_.ChartShowEnthalpy) EnthalpyLines();
        if (o_.ChartShowVolume) VolumeLines();
        Frame();
        DryBulbGrid();
        AxisTitle();
        GrainsGrid();
        s_.Line({f_.right + k_.separatorX, f_.top - 300},
                {f_.right + k_.separatorX, f_.bottom + 50}, Colour(o_.ChartLineColour));
        StateMarks();
        if (o_.ChartProcessLines) ProcessLines();
        TextBlock();
        LevelLabels();
        s_.Box({f_.left, f_.bottom + 30}, {f_.right, f_.bottom + 40}, Colour(o_.ChartBackColour));
        if (!printer_)
            s_.Line({0, s_.Height() - s_.TwipsPerDot()},
                    {s_.Width(), s_.Height() - s_.TwipsPerDot()}, Qt::black);
        return true;
    }

  private:
    QString Cell(int row, int column) const { return grid_.Cell(row, column); }
    double X(double dryBulb) const { return f_.X(dryBulb); }
    double Y(double grains) const { return f_.Y(grains); }
    QPointF P(const CurvePoint& c) const { return {X(c.dryBulb), Y(c.grains)}; }
    QRectF Box() const { return QRectF(QPointF(f_.left, f_.top), QPointF(f_.right, f_.bottom)); }
    int Numbered() const { return std::min(rows_, NumberedStates); }
    // Line widths in dots: 1 on the window; the printer draws the frame, the state marks and
    // the process lines heavier, more so on a fine printer (fewer than 3 twips a dot). The
    // saturation curve is the strongest line of the chart on every target.
    bool FinePrinter() const { return printer_ && s_.TwipsPerDot() < 3; }
    double FrameWidth() const { return printer_ ? 10 : 1; }
    double MarkWidth() const { return printer_ ? (FinePrinter() ? 8 : 4) : 1; }
    double ProcessWidth() const { return printer_ ? (FinePrinter() ? 3 : 2) : 1; }
    double SaturationWidth() const { return printer_ ? (FinePrinter() ? 6 : 3) : 2; }

    // The saturation grains at a temperature read from a cell: its whole degree's in the table,
    // else solved.
    std::optional<double> SaturationAt(double t) const { return tables_.SaturationGrains(t); }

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
        f_.right = o_.ChartLargeMode ? innerWidth - 1000 : w - 2.5 * target_.scrollBarWidth;
        // The room left of the plot grows with the width over the height (it holds the text
        // block); on a picture wider than about 3:1 it would pass the middle, and beyond 6:1
        // the right edge, so it keeps to half the width.
        f_.left = std::min(Divide(o_.ChartShowText ? w / 6 : w / 30, ratio), w / 2);
        f_.top = target_.areaTop + 300;
        f_.bottom = innerHeight - (o_.ChartLargeMode ? 700 : 400);
    }

    static bool RangeUsable(const platform::ChartAxisRange& range, double lowest, double highest) {
        return range.Fixed && std::isfinite(range.From) && std::isfinite(range.To) &&
               range.From >= lowest && range.To <= highest && range.To - range.From >= 1;
    }

    bool Ranges() {
        const engine::UnitSystem cells = grid_.CellUnits();
        const auto inchPound = [cells](engine::Quantity q, const QString& text) {
            return engine::ToInchPound(q, cells, platform::FieldNumber(text));
        };
        using engine::Quantity;
        values_.reserve(static_cast<std::size_t>(rows_));
        for (int r = 1; r <= rows_; ++r) {
            const QString wb = Cell(r, WetBulbColumn);
            const QString dew = Cell(r, DewPointColumn);
            const QString grains = Cell(r, GrainsColumn);
            if (wb.isEmpty() || dew.isEmpty() || grains.isEmpty()) return false;
            values_.push_back({inchPound(Quantity::Temperature, Cell(r, DryBulbColumn)),
                               inchPound(Quantity::Temperature, wb),
                               inchPound(Quantity::Temperature, dew),
                               inchPound(Quantity::MoistureContent, grains),
                               inchPound(Quantity::Enthalpy, Cell(r, EnthalpyColumn))});
        }
        // In the axes' units: from the margin below the lowest dew point (rounded down to a
        // value of the scale) to the margin above the hottest dry bulb, and up to the
        // saturation a margin above each wet bulb's value of the scale.
        double dbMax0 = -150;
        double dewMin = 190;
        double gSat = 0;
        double gMin0 = 300;
        const double hottest = u_.Degrees(tables_.HottestSaturated());
        for (const RowValues& v : values_) {
            dbMax0 = std::max(dbMax0, v.dryBulb);
            dewMin = std::min(dewMin, v.dewPoint);
            const double step = u_.labelStep;
            const double tTop =
                std::min(step * std::floor((u_.Degrees(v.wetBulb) + 0.5) / step) + step, hottest);
            gSat = std::max(gSat, Checked(SaturationAt(u_.Fahrenheit(tTop))));
            gMin0 = std::min(gMin0, v.grains);
        }
        const double coldest = u_.Degrees(ChartTables::DbGrainsFirst);
        const double warmest = u_.Degrees(ChartTables::DbGrainsLast);
        dbMin_ = std::max(
            std::floor(std::floor(u_.Degrees(dewMin) - u_.margin) / u_.labelStep) * u_.labelStep,
            std::ceil(coldest));
        dbMax_ = std::min(std::floor(u_.Degrees(dbMax0) + u_.margin), std::floor(warmest));
        double m0 = u_.Moisture(gMin0);
        if (const auto saturated = SaturationAt(u_.Fahrenheit(dbMin_)))
            m0 = std::min(m0, u_.Moisture(*saturated));
        const double m = u_.moistureStep;
        gMin_ = std::max(std::floor(std::floor(std::floor(m0 * 10 + 0.5) / 10 - m) / m) * m, 0.0);
        gMax_ = std::floor((u_.Moisture(gSat) + m) / m) * m + m;
        fixedRanges_ = false;
        if (RangeUsable(o_.DryBulbRange, ChartTables::DbGrainsFirst, ChartTables::DbGrainsLast)) {
            dbMin_ = u_.Degrees(o_.DryBulbRange.From);
            dbMax_ = u_.Degrees(o_.DryBulbRange.To);
            fixedRanges_ = true;
        }
        if (RangeUsable(o_.GrainsRange, 0, 1e6)) {
            gMin_ = u_.Moisture(o_.GrainsRange.From);
            gMax_ = u_.Moisture(o_.GrainsRange.To);
            fixedRanges_ = true;
        }
        f_.dbMin = u_.Fahrenheit(dbMin_);
        f_.dbMax = u_.Fahrenheit(dbMax_);
        f_.gMin = u_.Grains(gMin_);
        f_.gMax = u_.Grains(gMax_);
        if (!(f_.dbMax - f_.dbMin <= WidestDryBulbSpan)) throw ChartFailure{};
        f_.sx = Divide(f_.right - f_.left, f_.dbMax - f_.dbMin);
        f_.sy = Divide(f_.bottom - f_.top, f_.gMax - f_.gMin);
        if (!(f_.sx > 0 && f_.sy > 0)) throw ChartFailure{};
        f_.pressure = pressure_.pascals;
        f_.units = u_.system;
        f_.pixelsPerTwipX = s_.PixelsPerTwipX();
        f_.pixelsPerTwipY = s_.PixelsPerTwipY();
        out_.frame = f_;
        return true;
    }

    double HottestSaturated() const { return tables_.HottestSaturated(); }

    // Draws the polyline's parts inside the chart box; an empty point breaks it. Returns
    // whether any part was drawn; the current position is then the end of the last part.
    bool Curve(const std::vector<std::optional<QPointF>>& points, const QColor& colour,
               double width = 1, Qt::PenStyle style = Qt::SolidLine) {
        bool drawn = false;
        const QRectF box = Box();
        for (std::size_t i = 1; i < points.size(); ++i) {
            if (!points[i - 1] || !points[i]) continue;
            if (const auto part = Clipped(*points[i - 1], *points[i], box)) {
                s_.Line(part->p1(), part->p2(), colour, width, style);
                drawn = true;
            }
        }
        return drawn;
    }

    std::vector<std::optional<QPointF>> Points(const std::vector<CurvePoint>& curve) const {
        std::vector<std::optional<QPointF>> points;
        points.reserve(curve.size());
        for (const CurvePoint& c : curve) points.emplace_back(P(c));
        return points;
    }

    // The line of RH 10 k % through every whole degree of the chart (and its ends).
    std::vector<std::optional<QPointF>> RhCurve(int k) const {
        std::vector<double> dryBulbs;
        if (f_.dbMin != std::floor(f_.dbMin)) dryBulbs.push_back(f_.dbMin);
        for (double t = std::ceil(f_.dbMin); t <= f_.dbMax; ++t) dryBulbs.push_back(t);
        if (f_.dbMax != std::floor(f_.dbMax)) dryBulbs.push_back(f_.dbMax);
        std::vector<std::optional<QPointF>> points;
        points.reserve(dryBulbs.size());
        for (double t : dryBulbs) {
            const auto grains =
                t == std::floor(t) ? tables_.DbGrains(t, k) : tables_.Grains(t, 10.0 * k);
            points.push_back(grains ? std::optional<QPointF>(QPointF(X(t), Y(*grains)))
                                    : std::nullopt);
        }
        return points;
    }

    // Black or white, whichever stands out more from the background.
    QColor Contrast() const {
        return qGray(Colour(o_.ChartBackColour).rgb()) < 128 ? Qt::white : Qt::black;
    }

    void SaturationCurve() { Curve(RhCurve(10), Contrast(), SaturationWidth()); }

    void RhLines() {
        for (int k = 9; k >= 1; --k) {
            const QColor colour = Colour(k % 2 == 1 ? o_.RhColourOdd : o_.RhColourEven);
            Curve(RhCurve(k), colour);
            // At the end of the last segment drawn (the current position).
            if (k % 2 == 0) {
                const QPointF at = s_.Current() - QPointF(k_.rhLabelOffset, 0);
                const QString label = NumberText(k * 10) + "%";
                // Not over the last one (on a low chart the curves end close together).
                if (s_.Clear(at, label)) s_.Text(at, label, Colour(o_.ChartTextColour));
            }
        }
    }

    // Every line of the scale's steps that crosses the chart: from the wet bulb of its driest
    // coldest corner to its hottest dry bulb.
    void WetBulbLines() {
        const QColor colour = Colour(o_.RhColourEven);
        const auto corner = engine::SolveMoistAir(
            engine::PairInput::DbHumRatio(f_.dbMin, std::max(f_.gMin, 1e-3) / GrainsPerLb),
            f_.pressure);
        const double coldest =
            corner.State ? corner.State->WetBulb - 1 : double(ChartTables::DbGrainsFirst);
        for (double t = FirstMultiple(u_.Degrees(coldest), u_.lineStep); t <= dbMax_;
             t += u_.lineStep) {
            Curve(Points(tables_.WetBulbLine(u_.Fahrenheit(t))), colour);
        }
    }

    // The grid's values inside the box of a property that rises with dry bulb and moisture:
    // from the driest coldest corner to the saturation at the hottest.
    std::pair<double, double> PropertySpan(double (*property)(const engine::MoistAirState&)) const {
        const auto at = [&](double db, double grains) -> std::optional<double> {
            const auto state = engine::SolveMoistAir(
                engine::PairInput::DbHumRatio(db, std::max(grains, 1e-3) / GrainsPerLb),
                f_.pressure);
            if (!state.State) return std::nullopt;
            return property(*state.State);
        };
        const double hot = std::min(f_.dbMax, HottestSaturated());
        const auto low = at(f_.dbMin, std::min(f_.gMin, SaturationAt(f_.dbMin).value_or(0)));
        const auto high = at(hot, std::min(f_.gMax, SaturationAt(hot).value_or(f_.gMax)));
        if (!low || !high) return {0, -1};
        return {*low, *high};
    }

    // A family of lines of one property (in the axes' units), each labelled at its lower end:
    // the first label carries the unit.
    template <class LineOf>
    void LevelLines(engine::Quantity quantity, std::pair<double, double> span, double step,
                    LineOf lineOf, const QColor& colour, Qt::PenStyle style, double labelRaise,
                    const QString& unit) {
        bool first = true;
        const double high = u_.In(quantity, span.second);
        for (double level = FirstMultiple(u_.In(quantity, span.first), step); level <= high;
             level += step) {
            const double inchPound = engine::ToInchPound(quantity, u_.system, level);
            if (!Curve(Points(lineOf(inchPound)), colour, 1, style)) continue;
            levelLabels_.push_back(
                {s_.Current(), NumberText(engine::RoundTo(level, 3)), unit, labelRaise, first});
            first = false;
        }
    }

    // The level lines' labels, drawn after every other text: one that would lie over another
    // text is left out, and the unit goes with the first of its family drawn.
    void LevelLabels() {
        const QColor text = Colour(o_.ChartTextColour);
        bool unitDue = false;
        for (const LevelLabel& l : levelLabels_) {
            unitDue = unitDue || l.first;
            const QString label = l.level + (unitDue ? ' ' + l.unit : QString());
            const QPointF at = l.end.x() >= f_.right - 1
                                   ? QPointF(f_.right - 30 - s_.TextWidth(label), l.end.y() + 20)
                                   : QPointF(l.end.x() + 30, f_.bottom - l.raise);
            if (!s_.Clear(at, label)) continue;
            s_.Text(at, label, text);
            unitDue = false;
        }
    }

    void EnthalpyLines() {
        LevelLines(
            engine::Quantity::Enthalpy,
            PropertySpan([](const engine::MoistAirState& s) { return s.Enthalpy; }),
            u_.enthalpyStep, [&](double h) { return tables_.EnthalpyLine(h); },
            Colour(o_.RhColourOdd), Qt::DashLine, 200, QString::fromLatin1(u_.enthalpy));
    }

    void VolumeLines() {
        LevelLines(
            engine::Quantity::SpecVolume,
            PropertySpan([](const engine::MoistAirState& s) { return s.SpecVolume; }),
            u_.volumeStep, [&](double v) { return tables_.VolumeLine(v); }, Colour(o_.RhColourEven),
            Qt::DashDotLine, 400, QString::fromLatin1(u_.volume));
    }

    // The states between the zone's dry bulbs and its humidity limits, shaded in the
    // saturation curve's colour and outlined in it.
    void Zone() {
        const platform::ChartZone& z = o_.Zone;
        const double from = std::max(std::min(z.DbFrom, z.DbTo), f_.dbMin);
        const double to = std::min(std::max(z.DbFrom, z.DbTo), f_.dbMax);
        if (!(from < to)) return;
        const QColor outline = Contrast();
        QColor fill = outline;
        fill.setAlphaF(0.25);
        const double rhLow = std::clamp(z.RhFrom.value_or(0), 0.0, 100.0);
        const double rhHigh = std::clamp(z.RhTo.value_or(100), 0.0, 100.0);
        std::vector<std::pair<QPointF, QPointF>> run;  // upper and lower edge at each dry bulb
        const auto flush = [&] {
            if (run.size() >= 2) {
                QPolygonF shape;
                for (const auto& edge : run) shape << edge.first;
                for (auto e = run.rbegin(); e != run.rend(); ++e) shape << e->second;
                s_.Polygon(shape, fill, outline);
            }
            run.clear();
        };
        for (int i = 0; i <= ZoneSteps; ++i) {
            const double db = from + (to - from) * i / ZoneSteps;
            const auto saturated = SaturationAt(db);
            const auto highRh = rhHigh >= 100 ? saturated : tables_.Grains(db, rhHigh);
            const auto lowRh = rhLow <= 0 ? std::optional<double>(0) : tables_.Grains(db, rhLow);
            if (!highRh || !lowRh) {
                flush();
                continue;
            }
            const double upper = std::min({*highRh, z.GrainsTo.value_or(*highRh), f_.gMax});
            const double lower = std::max({*lowRh, z.GrainsFrom.value_or(*lowRh), f_.gMin});
            if (!(lower < upper)) {
                flush();
                continue;
            }
            run.emplace_back(QPointF(X(db), Y(upper)), QPointF(X(db), Y(lower)));
        }
        flush();
    }

    void Frame() {
        const QColor back = Colour(o_.ChartBackColour);
        const QColor lines = Colour(o_.ChartLineColour);
        s_.Box({f_.left, f_.bottom - 10}, {f_.right, f_.bottom - 50}, back, FrameWidth());
        s_.Box({f_.left, f_.bottom}, {f_.right, f_.bottom + 20}, lines, FrameWidth());
        s_.Box({f_.right, f_.bottom}, {f_.right - 15, f_.top}, lines, FrameWidth());
    }

    // Where the wet-bulb line of t enters the chart through its top edge.
    std::optional<QPointF> WetBulbEntry(double t) const {
        const auto& line = tables_.WetBulbLine(t);
        for (std::size_t i = 1; i < line.size(); ++i) {
            const QPointF a = P(line[i - 1]), b = P(line[i]);
            if (a.y() < f_.top && b.y() >= f_.top) {
                const QPointF at = a + (b - a) * ((f_.top - a.y()) / (b.y() - a.y()));
                if (at.x() >= f_.left && at.x() <= f_.right) return at;
                return std::nullopt;
            }
        }
        return std::nullopt;
    }

    // Dry-bulb lines every step of the scale; at its values the dry-bulb scale, the wet-bulb
    // scale along the saturation curve and the dew-point scale on the right.
    void DryBulbGrid() {
        const QColor lines = Colour(o_.ChartLineColour);
        const QColor text = Colour(o_.ChartTextColour);
        bool dewScale = true;
        double lastDewLabel = f_.bottom + s_.LineHeight();
        const double firstLabel = FirstMultiple(dbMin_, u_.labelStep);
        for (double t = FirstMultiple(dbMin_, u_.lineStep); t <= dbMax_; t += u_.lineStep) {
            const double db = u_.Fahrenheit(t);
            const double x = X(db);
            const auto saturated = SaturationAt(db);
            const double ySat = saturated ? Y(*saturated) : f_.top;
            const double ys = std::clamp(ySat, f_.top, f_.bottom);
            if (ys < f_.bottom) s_.Line({x, f_.bottom}, {x, ys}, lines);
            if (std::fmod(t, u_.labelStep) != 0) continue;
            // A value or a wet-bulb label over one drawn before is left out (a narrow chart of a
            // wide range crowds them, the cold end of the saturation curve too).
            const QPointF valueAt(x - 135 - (t >= 100 ? 50 : 0), f_.bottom + 50);
            if (s_.Clear(valueAt, NumberText(t))) s_.Text(valueAt, NumberText(t), text);
            if (t < dbMax_) {
                const bool wetBulbTitle = t == firstLabel || t == dbMax_ - u_.labelStep;
                const QString label = NumberText(t) + (wetBulbTitle ? " Wb" : "");
                // The wet-bulb scale marks where each line starts: on the saturation curve, or
                // where a line from above the chart enters it.
                std::optional<QPointF> labelAt;
                if (ySat >= f_.top) {
                    labelAt = QPointF(x - 150, ySat - 270);
                } else if (const auto entry = WetBulbEntry(db)) {
                    labelAt = QPointF(entry->x() - 150, f_.top - 270);
                }
                if (labelAt && s_.Clear(*labelAt, label)) s_.Text(*labelAt, label, text);
                // The dew point t at the height of its saturation, while that is in the chart and
                // clear of the last one (cold dew points crowd at the bottom).
                const double y = ySat - 270 + s_.LineHeight() + k_.dewScaleDy;
                if (dewScale && ySat >= f_.top && ySat <= f_.bottom &&
                    lastDewLabel - y >= s_.LineHeight()) {
                    s_.Text({f_.right + k_.dewScaleX, y}, NumberText(t), text);
                    lastDewLabel = y;
                    if (y - f_.top < 400) dewScale = false;
                }
            } else {
                const QPointF corner(f_.right, f_.top);
                s_.Text(corner + k_.grainsHeading, QString::fromLatin1(u_.moistureHeading), text);
                // Within the picture (a narrow font's " Dew" fits; a wider one lost its "w").
                const QString dew = QStringLiteral(" Dew");
                const QPointF at = corner + k_.dewHeading;
                s_.Text({std::min(at.x(), s_.Width() - s_.TextWidth(dew)), at.y()}, dew, text);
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
        const double step = gMax_ - gMin_ < u_.wideSpan ? u_.moistureStep : 2 * u_.moistureStep;
        for (double m = FirstMultiple(gMin_, u_.moistureStep); m <= gMax_; m += step) {
            const double g = u_.Grains(m);
            const double y = Y(g);
            // To the saturation curve (the chart's left edge for dry air).
            const auto dew = tables_.DewPoint(g);
            const double end = g > 0 && dew ? X(*dew) : f_.left;
            if (end < f_.right) s_.Line({f_.right, y}, {std::max(f_.left, end), y}, lines);
            s_.Text({f_.right + 20, y - 140}, NumberText(m), text);
        }
    }

    bool InBox(QPointF p) const {
        return p.x() >= f_.left && p.x() <= f_.right && p.y() >= f_.top && p.y() <= f_.bottom;
    }

    // Where a row's mark goes; nothing for a state outside fixed ranges. Outside automatic
    // ranges (which hold every state) it is a number no chart holds.
    std::optional<QPointF> MarkPoint(const RowValues& v) const {
        const QPointF p(X(v.dryBulb), Y(v.grains));
        if (InBox(p)) return p;
        if (fixedRanges_) return std::nullopt;
        const QRectF slack =
            Box().adjusted(-OutsideSlack, -OutsideSlack, OutsideSlack, OutsideSlack);
        if (!slack.contains(p)) throw ChartFailure{};
        return p;
    }

    void StateMarks() {
        // Further rows first, as small marks under the numbered states.
        for (int r = NumberedStates + 1; r <= rows_; ++r) {
            const auto p = MarkPoint(values_[static_cast<std::size_t>(r - 1)]);
            if (!p) continue;
            s_.Circle(*p, printer_ ? 15 : 12, Colour(o_.StateColours[(r - 1) % NumberedStates]));
            out_.marks.push_back({r, *p});
        }
        const double width = MarkWidth();
        points_.assign(static_cast<std::size_t>(Numbered()), std::nullopt);
        for (int r = 1; r <= Numbered(); ++r) {
            const RowValues& v = values_[static_cast<std::size_t>(r - 1)];
            const auto at = MarkPoint(v);
            if (!at) continue;
            const QPointF p = *at;
            points_[static_cast<std::size_t>(r - 1)] = p;
            out_.marks.push_back({r, p});
            const QColor c = Colour(o_.StateColours[r - 1]);
            const double wb = v.wetBulb;
            // The saturation point of the wet bulb, where the state's wet-bulb line ends.
            const auto wbSaturated = SaturationAt(wb);
            const std::optional<QPointF> end =
                wbSaturated
                    ? std::optional<QPointF>(QPointF(X(wb), Y(*wbSaturated) - k_.wetBulbEndRaise))
                    : std::nullopt;
            if (!o_.ChartTicks) {
                s_.Line(p, {p.x(), f_.bottom}, c, width);
                s_.Line(p, {f_.right, p.y()}, c, width);
                s_.Line({f_.right + 440, p.y()}, {f_.right + 700, p.y()}, c, width);
                s_.Circle(p, 22, c, width);
                s_.Text(p, NumberText(r), c);
                if (!end) continue;
                // Along the wet-bulb line, as the solver has it, up to saturation.
                std::vector<std::optional<QPointF>> line{p};
                const auto solved = tables_.WetBulbSegment(wb, v.dryBulb);
                for (std::size_t i = 1; i + 1 < solved.size(); ++i) line.emplace_back(P(solved[i]));
                line.emplace_back(*end);
                Curve(line, c, width);
            } else {
                s_.Line(p, {p.x(), p.y() + 150}, c, width);
                s_.Line(p, {p.x() + 150, p.y()}, c, width);
                s_.Line({f_.right + 440, p.y()}, {f_.right + 600, p.y()}, c, width);
                s_.Circle(p, 25, c, width);
                s_.Text(p, NumberText(r), c);
                if (!end) continue;
                // 100 twips of the wet-bulb line towards the saturation curve, not beyond it.
                const double run = p.x() - end->x();
                const double f = std::min(run > 0 ? 100 / run : 0.0, 1.0);
                if (const auto tick = Clipped(p, p + (*end - p) * f, Box()))
                    s_.Line(tick->p1(), tick->p2(), c, width);
            }
        }
    }

    // Two parallel lines between consecutive states, each in one end state's colour, offset
    // across the line's direction.
    void ProcessLines() {
        const double width = ProcessWidth();
        for (int r = 2; r <= Numbered(); ++r) {
            const auto a = points_[static_cast<std::size_t>(r - 2)];
            const auto b = points_[static_cast<std::size_t>(r - 1)];
            if (!a || !b) continue;
            const QColor to = Colour(o_.StateColours[r - 1]);
            const QColor from = Colour(o_.StateColours[r - 2]);
            QPointF shift;
            if ((a->x() <= b->x() && a->y() >= b->y()) || (a->x() >= b->x() && a->y() <= b->y()))
                shift = {20, 20};
            else
                shift = {20, -20};
            s_.Line(*a + shift, *b + shift, to, width);
            s_.Line(*a - shift, *b - shift, from, width);
        }
    }

    // A value of the text block: the cell's text in the cells' units, else the value in the
    // chart's, rounded as the grid rounds it.
    QString Shown(int row, int column, engine::Quantity q, double inchPound, int places) const {
        if (grid_.CellUnits() == u_.system) return Cell(row, column);
        return NumberText(engine::RoundTo(u_.In(q, inchPound), places));
    }

    // The numbered states' values, then the chart's pressure (named also without the states).
    void TextBlock() {
        using engine::Quantity;
        const bool si = u_.system == engine::UnitSystem::Si;
        s_.MoveTo(k_.textBlockStart);
        if (o_.ChartShowText) {
            for (int r = 1; r <= Numbered(); ++r) {
                const RowValues& v = values_[static_cast<std::size_t>(r - 1)];
                const QColor c = Colour(o_.StateColours[r - 1]);
                s_.Text(k_.textBlockPrefix + " DB " +
                            Shown(r, DryBulbColumn, Quantity::Temperature, v.dryBulb, 1) +
                            "   RH " + Cell(r, RelHumidityColumn) + "   " + u_.moisture + ' ' +
                            Shown(r, GrainsColumn, Quantity::MoistureContent, v.grains, si ? 2 : 1),
                        c);
                s_.Text(k_.textBlockPrefix + " WB " +
                            Shown(r, WetBulbColumn, Quantity::Temperature, v.wetBulb, 1) +
                            "  Dew " +
                            Shown(r, DewPointColumn, Quantity::Temperature, v.dewPoint, 1) + "   " +
                            u_.enthalpy + ' ' +
                            Shown(r, EnthalpyColumn, Quantity::Enthalpy, v.enthalpy, si ? 2 : 3),
                        c);
                if (o_.ChartLargeMode) s_.Text(QString(), c);
            }
        }
        s_.Text({k_.textBlockStart.x(), s_.Current().y()},
                k_.textBlockPrefix + PressureText(pressure_, u_.system),
                Colour(o_.ChartTextColour));
    }

    Surface& s_;
    const ChartSource& grid_;
    const int rows_;
    const ChartPressure& pressure_;
    const ChartOptions& o_;
    const ChartTarget& target_;
    const bool printer_;
    const TargetConstants& k_;
    const AxisUnits& u_;
    ChartOutcome& out_;
    const std::shared_ptr<const ChartTables> tablesKept_;
    const ChartTables& tables_;
    ChartFrame f_;
    // The ranges in the axes' units.
    double dbMin_ = 0, dbMax_ = 0, gMin_ = 0, gMax_ = 0;
    // A level line's label: where its line ends, its level, the family's unit, how high above
    // the bottom it goes, and whether it is its family's first.
    struct LevelLabel {
        QPointF end;
        QString level, unit;
        double raise;
        bool first;
    };
    std::vector<LevelLabel> levelLabels_;
    bool fixedRanges_ = false;
    std::vector<RowValues> values_;
    std::vector<std::optional<QPointF>> points_;  // the numbered states' marks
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

ChartPressure::ChartPressure(double pascals)
    : pascals(pascals), name(QString::fromStdString(platform::AltitudeItemName(pascals))) {}

ChartPressure::ChartPressure(double pascals, QString name)
    : pascals(pascals), name(std::move(name)) {}

QString PressureValueText(const ChartPressure& pressure, engine::UnitSystem units) {
    QString text = QString::fromStdString(platform::PressureNumberText(pressure.pascals, units));
    if (!pressure.name.isEmpty()) text += QStringLiteral(" (") + pressure.name + ')';
    return text;
}

QString PressureText(const ChartPressure& pressure, engine::UnitSystem units) {
    return QStringLiteral(" Pressure ") + PressureValueText(pressure, units);
}

std::optional<engine::MoistAirState> StateAt(const ChartFrame& frame, QPointF twips) {
    if (!(twips.x() >= frame.left && twips.x() <= frame.right && twips.y() >= frame.top &&
          twips.y() <= frame.bottom) ||
        !(frame.sx > 0 && frame.sy > 0))
        return std::nullopt;
    const double grains = std::max(frame.GrainsAt(twips.y()), 0.0);
    return engine::SolveMoistAir(
               engine::PairInput::DbHumRatio(frame.DryBulbAt(twips.x()), grains / GrainsPerLb),
               frame.pressure)
        .State;
}

std::optional<int> RowAt(const ChartOutcome& outcome, QPointF twips, double reach) {
    std::optional<int> row;
    double nearest = reach;
    for (const ChartMark& mark : outcome.marks) {
        const double d = QLineF(mark.at, twips).length();
        if (d <= nearest) {
            nearest = d;
            row = mark.row;
        }
    }
    return row;
}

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

QString ChartRows::Cell(int row, int column) const {
    if (row < 1 || row >= Rows()) return {};
    for (std::size_t i = 0; i < Columns.size(); ++i) {
        if (Columns[i] == column)
            return QString::fromStdString(rows_[static_cast<std::size_t>(row - 1)][i]);
    }
    return {};
}

void ChartRows::CutRows(int rows) {
    if (rows >= 1 && rows < Rows()) rows_.resize(static_cast<std::size_t>(rows - 1));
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

ChartOutcome ChartPainter::Draw(QPainter& painter, ChartSource& grid, const ChartPressure& pressure,
                                const ChartOptions& options, const ChartTarget& target,
                                engine::UnitSystem units) {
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
    outcome.dataRows = dataRows;

    if (painter.device() == nullptr) return outcome;
    Surface surface(painter, target.font, outcome.labels);
    if (!(surface.Width() > 0 && surface.Height() > 0) || dataRows < 1) return outcome;
    outcome.showChartArea = true;
    try {
        ChartDrawing drawing(surface, grid, dataRows, pressure, options, target, units, outcome);
        if (!drawing.Run()) return outcome;
        outcome.result = ChartResult::Drawn;
    } catch (const ChartFailure&) {
        outcome.result = ChartResult::Failed;
    }
    outcome.showSizeButton = true;
    return outcome;
}

}  // namespace kaldrix::graph
