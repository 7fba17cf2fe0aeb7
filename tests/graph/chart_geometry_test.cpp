// SPDX-License-Identifier: GPL-3.0-or-later
// The chart's geometry held to the engine: each drawn curve lies where the engine puts the
// states of its label, at sea level and above it, below 0 F and above 100 F, on every shape of
// picture. The recorded points are read back through the drawing's own transform (frame), and
// the engine solves each of them independently of the chart's tables.

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "graph/chart_options.h"
#include "tests/graph/chart_drawing.h"

namespace kaldrix::graph {
namespace {

using namespace testing;

// Sea level, and 5,000 ft and 10,000 ft of the standard atmosphere (ASHRAE Handbook,
// Fundamentals, ch. 1, eq. 3): pressures of no item of the altitude list.
constexpr double Pressures[] = {101325, 84307, 69681};

// Half the width of the thinnest line, twips on the recording device (a dot is a twip there).
constexpr double HalfLine = 0.5;

// Colours that tell the chart's families apart: lines 1, RH odd (and enthalpy) 2, RH even (and
// wet bulb, volume) 3, text and the saturation curve 15, states 10 to 14 and 9.
ChartOptions Distinct() {
    ChartOptions o;
    o.ChartBackColour = 0;
    o.ChartLineColour = 1;
    o.ChartTextColour = 15;
    o.RhColourOdd = 2;
    o.RhColourEven = 3;
    o.StateColours = {{10, 11, 12, 13, 14, 9}};
    return o;
}

bool WholeDegree(double db) {
    return std::fabs(db - std::round(db)) < 1e-6;
}

// Both ends of every line in a colour.
std::vector<QPointF> Ends(const Drawn& drawn, const QColor& pen) {
    std::vector<QPointF> ends;
    for (const auto& line : drawn.LinesIn(pen)) {
        ends.push_back(line.line.p1());
        ends.push_back(line.line.p2());
    }
    return ends;
}

// States of an air-handling system from winter to summer, solved at the pressure: the coldest's
// dew point (about 5 F at sea level) starts the chart at -10 F.
ChartCells Seasons(double pressure) {
    return Grid({Solved(95, 40, pressure), Solved(75, 50, pressure), Solved(20, 55, pressure)});
}

TEST(ChartGeometry, SaturationAndRhCurvesLieOnTheEnginesMoistureAtEveryPressure) {
    for (double p : Pressures) {
        auto grid = Seasons(p);
        ChartOptions options = Distinct();
        options.ChartShowWb = false;
        const auto drawn = DrawLarge(grid, options, p);
        ASSERT_EQ(drawn.outcome.result, ChartResult::Drawn) << p;
        ASSERT_EQ(drawn.Frame().dbMin, -10) << p;
        // Every vertex at a whole degree lies on the engine's curve of its family; each curve
        // has vertices below 0 F as above.
        const struct {
            QColor pen;
            std::vector<int> rh;
        } families[] = {{Palette(15), {100}},
                        {Palette(2), {10, 30, 50, 70, 90}},
                        {Palette(3), {20, 40, 60, 80}}};
        for (const auto& family : families) {
            std::map<int, int> cold, warm;  // vertices by RH
            for (const QPointF end : Ends(drawn, family.pen)) {
                const double db = drawn.DryBulbAt(end.x());
                if (!WholeDegree(db)) continue;  // an end clipped at the frame
                std::optional<int> on;
                for (int rh : family.rh)
                    if (std::fabs(end.y() - drawn.Y(EngineGrains(db, rh, p))) <= HalfLine) on = rh;
                ASSERT_TRUE(on) << p << " Pa, " << db << " F, " << drawn.GrainsAt(end.y())
                                << " grains, RH " << family.rh.front() << "...";
                ++(db < 0 ? cold : warm)[*on];
            }
            for (int rh : family.rh) {
                EXPECT_GT(cold[rh], 0) << p << " Pa, RH " << rh;
                EXPECT_GT(warm[rh], 0) << p << " Pa, RH " << rh;
            }
        }
    }
    // At 5,000 ft the saturation curve at 80 F lies about 21 % higher than at sea level.
    EXPECT_NEAR(EngineGrains(80, 100, 84307) / EngineGrains(80, 100, 101325), 1.21, 0.005);
}

TEST(ChartGeometry, DryBulbLinesBelowZeroRiseToTheSaturationCurve) {
    auto grid = Seasons(101325);
    const auto drawn = Draw(grid, Distinct());
    ASSERT_EQ(drawn.Frame().dbMin, -10);
    const auto lines = drawn.LinesIn(Palette(1));
    for (double db : {-10.0, -5.0, 0.0}) {
        const QPointF base(drawn.X(db), drawn.Frame().bottom);
        const QPointF saturated(drawn.X(db), drawn.Y(EngineGrains(db, 100, 101325)));
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                [&](const Recorded& l) {
                                    return Drawn::Near(l.line.p1(), base, HalfLine) &&
                                           Drawn::Near(l.line.p2(), saturated, HalfLine);
                                }))
            << db << " F";
        EXPECT_GT(base.y() - saturated.y(), 20) << db;  // a line, not a point
    }
}

// The wet bulb of each point of the wet-bulb lines, as the engine solves the state there.
std::map<int, int> WetBulbsOfTheLines(const Drawn& drawn, double pressure) {
    std::map<int, int> points;  // by wet bulb
    for (const QPointF end : Ends(drawn, Palette(3))) {
        const double db = drawn.DryBulbAt(end.x());
        const auto state = EngineState(db, drawn.GrainsAt(end.y()), pressure);
        EXPECT_TRUE(state) << db << " F";
        if (!state) continue;
        const double label = 5 * std::round(state->WetBulb / 5);
        EXPECT_NEAR(state->WetBulb, label, 0.01)
            << pressure << " Pa, " << db << " F, " << drawn.GrainsAt(end.y()) << " grains";
        ++points[static_cast<int>(label)];
    }
    return points;
}

TEST(ChartGeometry, WetBulbLinesFollowTheSolverAtEveryPressure) {
    for (double p : Pressures) {
        auto grid = Seasons(p);
        ChartOptions options = Distinct();
        options.ChartShowRh = false;
        const auto drawn = DrawLarge(grid, options, p);
        ASSERT_EQ(drawn.outcome.result, ChartResult::Drawn);
        const auto lines = WetBulbsOfTheLines(drawn, p);
        // A line every 5 F from the chart's coldest dry bulb to the wet bulbs of its hottest.
        for (int t = -10; t <= 85; t += 5) EXPECT_GE(lines.count(t), 1u) << p << " Pa, " << t;
    }
}

TEST(ChartGeometry, EveryLabelOfTheWetBulbScaleAboveAHundredHasItsLine) {
    auto grid = Grid({Solved(160, 40), Solved(120, 20)});
    ChartOptions options = Distinct();
    options.ChartShowRh = false;
    const auto drawn = DrawLarge(grid, options);
    ASSERT_EQ(drawn.outcome.result, ChartResult::Drawn);
    const ChartFrame& f = drawn.Frame();
    const auto lines = WetBulbsOfTheLines(drawn, 101325);
    // The scale's labels: numbers along the saturation curve or the top edge.
    static const QRegularExpression number(QStringLiteral("^-?\\d+( Wb)?$"));
    std::set<int> labels;
    for (const auto& t : drawn.device->Texts()) {
        if (!number.match(t.text).hasMatch() || t.topLeft.y() > f.bottom || t.topLeft.x() > f.right)
            continue;
        const int value = t.text.split(' ').front().toInt();
        if (value % 10 == 0) labels.insert(value);  // not a state's number
    }
    for (int t : {110, 120, 130}) EXPECT_EQ(labels.count(t), 1u) << t;
    for (int t : labels) EXPECT_GE(lines.count(t), 1u) << "the label " << t << " has no line";
}

// The dew-point scale names the saturation's height: each of its labels sits 270 above the
// saturation of its dew point (less a line and 20), which lies inside the chart.
TEST(ChartGeometry, DewPointScaleLabelsSitAtTheirSaturation) {
    auto grid = Grid({State("80", "67", "50", "59.6", "76.8", "31.6")});
    const auto drawn = DrawLarge(grid, Distinct());
    ASSERT_EQ(drawn.outcome.result, ChartResult::Drawn);
    const ChartFrame& f = drawn.Frame();
    ASSERT_EQ(f.dbMax, 90);
    ASSERT_LT(f.gMax, EngineGrains(80, 100, 101325));  // 80 F saturates above the chart
    std::vector<int> dews;
    for (const auto& t : drawn.device->Texts()) {
        if (std::fabs(t.topLeft.x() - (f.right + 430)) > 0.02) continue;
        const int dew = t.text.toInt();
        const double saturated = drawn.Y(EngineGrains(dew, 100, 101325));
        EXPECT_GE(saturated, f.top) << dew;
        EXPECT_NEAR(t.topLeft.y(), saturated - 270 + drawn.LineHeight() + 20, HalfLine) << dew;
        dews.push_back(dew);
    }
    EXPECT_EQ(dews, (std::vector<int>{40, 50, 60, 70}));

    // On a cold chart the dew points below 0 F, whose saturations crowd at the bottom, keep a
    // line apart: each label shown still sits at its saturation.
    auto cold = Grid({Solved(-10, 50), Solved(40, 70)});
    const auto coldDrawn = DrawLarge(cold, Distinct());
    const ChartFrame& c = coldDrawn.Frame();
    ASSERT_EQ(c.dbMin, -40);
    std::vector<double> ys;
    for (const auto& t : coldDrawn.device->Texts()) {
        if (std::fabs(t.topLeft.x() - (c.right + 430)) > 0.02) continue;
        const double saturated = coldDrawn.Y(EngineGrains(t.text.toInt(), 100, 101325));
        EXPECT_NEAR(t.topLeft.y(), saturated - 270 + coldDrawn.LineHeight() + 20, HalfLine);
        if (!ys.empty()) {
            EXPECT_GE(ys.back() - t.topLeft.y(), coldDrawn.LineHeight()) << t.text.toStdString();
        }
        ys.push_back(t.topLeft.y());
    }
    EXPECT_GE(ys.size(), 4u);
}

TEST(ChartGeometry, AStateBelowZeroLiesInsideWithItsTickTowardsSaturation) {
    auto grid = Grid({Solved(-10, 50), Solved(40, 50)});
    const ChartOptions options = Distinct();
    const auto drawn = Draw(grid, options);
    ASSERT_EQ(drawn.outcome.result, ChartResult::Drawn);
    const ChartFrame& f = drawn.Frame();
    const QPointF p = drawn.P(-10, grid.Cell(1, 11).toDouble());
    const auto marks = drawn.device->Items(Recorded::Kind::Ellipse);
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_TRUE(Drawn::Near(marks[0].rect.center(), p));
    EXPECT_GT(p.x(), f.left);
    EXPECT_LT(p.x(), f.right);
    EXPECT_GT(p.y(), f.top);
    EXPECT_LT(p.y(), f.bottom);
    // The tick: up and to the left, on the way to the saturation at the state's wet bulb.
    const double wb = grid.Cell(1, 2).toDouble();
    const QPointF e(drawn.X(wb), drawn.Y(EngineGrains(wb, 100, 101325)));
    bool tick = false;
    for (const auto& line : drawn.LinesIn(Palette(10))) {
        const QPointF d = line.line.p2() - line.line.p1();
        if (!Drawn::Near(line.line.p1(), p) || d.x() == 0 || d.y() == 0) continue;
        if (d.x() > 0) continue;  // the horizontal tick runs right
        tick = true;
        EXPECT_LT(d.y(), 0);
        const QPointF toE = e - p;
        EXPECT_NEAR(d.x() * toE.y() - d.y() * toE.x(), 0, HalfLine * QLineF(p, e).length());
    }
    EXPECT_TRUE(tick);
}

TEST(ChartGeometry, LongLinesWetBulbLinesEndOnTheSaturationCurveAndFollowTheSolver) {
    // Fractional wet bulbs: 69.9, and 0.5 F (between 0 and 1 F).
    for (const auto& row : {Solved(80, 61), Solved(2, 60)}) {
        auto grid = Grid({row});
        ChartOptions options = Distinct();
        options.ChartTicks = false;
        const auto drawn = Draw(grid, options);
        ASSERT_EQ(drawn.outcome.result, ChartResult::Drawn) << row[1].toStdString();
        const double wb = row[2].toDouble();
        const QPointF e(drawn.X(wb), drawn.Y(EngineGrains(wb, 100, 101325)));
        const QPointF p = drawn.P(row[1].toDouble(), row[11].toDouble());
        bool ends = false;
        int points = 0;
        for (const auto& line : drawn.LinesIn(Palette(10))) {
            const QLineF& l = line.line;
            if (l.p1().x() == l.p2().x() || l.p1().y() == l.p2().y()) continue;  // the long lines
            ends |= Drawn::Near(l.p2(), e, HalfLine);
            // Away from the state's own (rounded) point, every point has the state's wet bulb.
            if (Drawn::Near(l.p1(), p)) continue;
            const auto state =
                EngineState(drawn.DryBulbAt(l.p1().x()), drawn.GrainsAt(l.p1().y()), 101325);
            ASSERT_TRUE(state);
            EXPECT_NEAR(state->WetBulb, wb, 0.01);
            ++points;
        }
        EXPECT_TRUE(ends) << wb;
        EXPECT_GE(points, 2) << wb;
    }
}

TEST(ChartGeometry, APictureWiderThanSixToOneIsDrawnInsideIt) {
    auto grid = Grid({Solved(95, 40), Solved(75, 50)});
    constexpr int Width = 22500, Height = 3000;  // 1500 x 200 pixels
    const auto drawn =
        Draw(grid, Distinct(), ChartTarget::Window(ScrollBar), 101325, Width, Height);
    ASSERT_EQ(drawn.outcome.result, ChartResult::Drawn);
    const ChartFrame& f = drawn.Frame();
    EXPECT_LT(f.left, f.right);
    EXPECT_GT(f.sx, 0);
    const QRectF surface(0, 0, Width, Height);
    for (const auto& item : drawn.device->Items()) {
        if (item.kind == Recorded::Kind::Line) {
            EXPECT_TRUE(surface.contains(item.line.p1()) && surface.contains(item.line.p2()))
                << item.line.p1().x() << ", " << item.line.p1().y();
        } else if (item.kind == Recorded::Kind::Ellipse) {
            EXPECT_TRUE(QRectF(f.left, f.top, f.right - f.left, f.bottom - f.top)
                            .contains(item.rect.center()));
        }
    }
}

TEST(ChartGeometry, RhCurvesRunFromTheirFirstPointToTheRightFrame) {
    auto grid = Grid({State("75", "62.5", "50.3", "55.4", "65.6")});
    const auto drawn = Draw(grid, Distinct());
    const ChartFrame& f = drawn.Frame();
    ASSERT_EQ(f.dbMax, 85);
    int reaching = 0;
    for (int k = 1; k <= 9; ++k) {
        const double grains = EngineGrains(85, 10 * k, 101325);
        if (grains <= f.gMin || grains >= f.gMax) continue;  // leaves through the bottom or top
        ++reaching;
        const QPointF end(f.right, drawn.Y(grains));
        const auto lines = drawn.LinesIn(Palette(k % 2 ? 2 : 3));
        EXPECT_TRUE(
            std::any_of(lines.begin(), lines.end(),
                        [&](const Recorded& l) { return Drawn::Near(l.line.p2(), end, HalfLine); }))
            << k * 10 << " %";
    }
    EXPECT_EQ(reaching, 6);
    for (const QColor& pen : {Palette(2), Palette(3)})
        for (const auto& l : drawn.LinesIn(pen))
            EXPECT_FALSE(l.line.p1().x() == f.left && l.line.p2().x() == f.left)
                << "a stub up the left edge to " << l.line.p2().y();
}

TEST(ChartGeometry, EnthalpyAndVolumeLinesAtTheirLevelsAtEveryPressure) {
    for (double p : Pressures) {
        auto grid = Seasons(p);
        ChartOptions options = Distinct();
        options.ChartShowRh = false;
        options.ChartShowWb = false;
        options.ChartShowEnthalpy = true;
        options.ChartShowVolume = true;
        const auto drawn = DrawLarge(grid, options, p);
        ASSERT_EQ(drawn.outcome.result, ChartResult::Drawn);
        const struct {
            QColor pen;
            Qt::PenStyle style;
            double step, within;
            double (*value)(const engine::MoistAirState&);
        } families[] = {
            {Palette(2), Qt::DashLine, 5, 0.05,
             [](const engine::MoistAirState& s) { return s.Enthalpy; }},
            {Palette(3), Qt::DashDotLine, 0.5, 0.002,
             [](const engine::MoistAirState& s) { return s.SpecVolume; }},
        };
        for (const auto& family : families) {
            std::set<double> levels;
            for (const auto& line : drawn.LinesIn(family.pen)) {
                EXPECT_EQ(line.penStyle, family.style);
                for (const QPointF end : {line.line.p1(), line.line.p2()}) {
                    const auto state =
                        EngineState(drawn.DryBulbAt(end.x()), drawn.GrainsAt(end.y()), p);
                    ASSERT_TRUE(state);
                    const double v = family.value(*state);
                    const double level = family.step * std::round(v / family.step);
                    EXPECT_NEAR(v, level, family.within) << p << " Pa";
                    levels.insert(level);
                }
            }
            // Each line is labelled with its level, but for a few whose labels would lie over
            // other texts (LabelsOfTheLevelLinesCoverNoOtherText).
            EXPECT_GE(levels.size(), 4u) << p;
            int unlabelled = 0;
            for (double level : levels) {
                const QString text = QString::number(level);
                bool labelled = false;
                for (const auto& t : drawn.device->Texts())
                    labelled |= t.text == text || t.text.startsWith(text + ' ');
                unlabelled += !labelled;
            }
            EXPECT_LE(unlabelled * 3, static_cast<int>(levels.size())) << p << " Pa";
        }
    }
}

// The labels of the enthalpy and volume lines lie over no other text (an RH line's "60%" was
// written over an enthalpy's "100" in the small SI chart): the texts the two families add to
// a drawing without them cover none of the drawing's texts nor each other.
TEST(ChartGeometry, LabelsOfTheLevelLinesCoverNoOtherText) {
    for (const auto units : {engine::UnitSystem::InchPound, engine::UnitSystem::Si}) {
        for (double p : Pressures) {
            for (const bool large : {false, true}) {
                SCOPED_TRACE(::testing::Message()
                             << p << (large ? " large" : " small")
                             << (units == engine::UnitSystem::Si ? " SI" : ""));
                auto grid = Seasons(p);
                ChartOptions options = Distinct();
                const auto draw = [&](const ChartOptions& o) {
                    return large ? DrawLarge(grid, o, p, units)
                                 : Draw(grid, o, ChartTarget::Window(ScrollBar), p, SmallWidth,
                                        SmallHeight, units);
                };
                const auto without = draw(options);
                options.ChartShowEnthalpy = true;
                options.ChartShowVolume = true;
                const auto with = draw(options);
                ASSERT_EQ(with.outcome.result, ChartResult::Drawn);
                const QFontMetricsF metrics(ChartTarget::DefaultFont(), with.device.get());
                const auto box = [&](const Recorded& t) {
                    return QRectF(t.topLeft,
                                  QSizeF(metrics.horizontalAdvance(t.text), metrics.height()));
                };
                const auto texts = with.device->Texts();
                const auto old = without.device->Texts();
                std::vector<QRectF> added, others;
                for (const auto& t : texts) {
                    const bool before = std::any_of(old.begin(), old.end(), [&](const Recorded& o) {
                        return o.text == t.text && Drawn::Near(o.topLeft, t.topLeft);
                    });
                    (before ? others : added).push_back(box(t));
                }
                ASSERT_GE(added.size(), 3u);
                for (std::size_t i = 0; i < added.size(); ++i) {
                    for (const QRectF& other : others)
                        EXPECT_FALSE(added[i].intersects(other))
                            << added[i].x() << "," << added[i].y() << " over " << other.x() << ","
                            << other.y();
                    for (std::size_t j = i + 1; j < added.size(); ++j)
                        EXPECT_FALSE(added[i].intersects(added[j]))
                            << added[i].x() << "," << added[i].y();
                }
            }
        }
    }
}

// A winter design state of -10 F with summer ones on the small display: the dry-bulb values,
// the wet-bulb scale and the RH labels leave out a label that would lie over another text (at
// the cold end of the saturation curve "-30 Wb", "-20" and "-10" were written over each other,
// and the values under the axis ran together).
TEST(ChartGeometry, TheScalesOfAWideRangeOnASmallChartOverlapNowhere) {
    auto grid = Grid({Solved(-10, 70), Solved(55, 90), Solved(75, 50), Solved(95, 40)});
    for (const auto units : {engine::UnitSystem::InchPound, engine::UnitSystem::Si}) {
        const auto drawn = Draw(grid, ChartOptions{}, ChartTarget::Window(ScrollBar), 101325,
                                SmallWidth, SmallHeight, units);
        ASSERT_EQ(drawn.outcome.result, ChartResult::Drawn);
        const ChartFrame& f = drawn.Frame();
        ASSERT_LE(f.dbMin, -20);
        const QFontMetricsF metrics(ChartTarget::DefaultFont(), drawn.device.get());
        std::vector<std::pair<QString, QRectF>> scales;
        for (const auto& t : drawn.device->Texts()) {
            // The text block, the grains scale (stacked line by line), the dew-point scale (which
            // keeps its own distance), the axis title (a line under the values) and the states'
            // numbers aside.
            if (t.topLeft.x() < f.left - 600 || t.topLeft.x() > f.right + 10 ||
                t.text == "Dry Bulb Temperature" ||
                (t.text.size() == 1 && t.text[0] >= '1' && t.text[0] <= '6'))
                continue;
            scales.emplace_back(t.text, QRectF(t.topLeft, QSizeF(metrics.horizontalAdvance(t.text),
                                                                 metrics.height())));
        }
        ASSERT_GT(scales.size(), 10u);
        for (std::size_t i = 0; i < scales.size(); ++i)
            for (std::size_t j = i + 1; j < scales.size(); ++j)
                EXPECT_FALSE(scales[i].second.intersects(scales[j].second))
                    << scales[i].first.toStdString() << " and " << scales[j].first.toStdString();
    }
}

int PaletteIndexOf(const QColor& c) {
    for (int i = 0; i < PaletteSize; ++i)
        if (Palette(i) == c) return i;
    return -1;
}

double Luminance(const QColor& c) {
    return 0.2126 * c.redF() + 0.7152 * c.greenF() + 0.0722 * c.blueF();
}

TEST(ChartGeometry, TheSaturationCurveStandsOutInEveryScheme) {
    auto grid = Seasons(101325);
    std::vector<ColourScheme> schemes(ColourSchemes.begin(), ColourSchemes.end());
    schemes.push_back(BlackAndWhiteScheme);
    for (const ColourScheme& scheme : schemes) {
        ChartOptions options;
        ApplyColourScheme(scheme, options);
        const auto drawn = Draw(grid, options);
        ASSERT_EQ(drawn.outcome.result, ChartResult::Drawn);
        const double back = Luminance(Palette(scheme.ChartBackColour));
        // The saturation curve's segments: both ends on the engine's curve.
        const auto onCurve = [&](QPointF at) {
            const double db = drawn.DryBulbAt(at.x());
            return std::fabs(at.y() - drawn.Y(EngineGrains(db, 100, 101325))) <= 2;
        };
        std::optional<Recorded> saturation;
        double otherWidth = 0, otherContrast = 0;
        for (const auto& line : drawn.device->Lines()) {
            if (line.line.length() > 5 && onCurve(line.line.p1()) && onCurve(line.line.p2())) {
                saturation = line;
                continue;
            }
            if (std::find(scheme.StateColours.begin(), scheme.StateColours.end(),
                          PaletteIndexOf(line.pen)) != scheme.StateColours.end())
                continue;  // the states' own marks
            otherWidth = std::max(otherWidth, line.penWidth);
            otherContrast = std::max(otherContrast, std::fabs(Luminance(line.pen) - back));
        }
        ASSERT_TRUE(saturation) << scheme.Name;
        EXPECT_GT(saturation->penWidth, otherWidth) << scheme.Name;
        EXPECT_GE(std::fabs(Luminance(saturation->pen) - back), otherContrast) << scheme.Name;
        EXPECT_GT(std::fabs(Luminance(saturation->pen) - back), 0.45) << scheme.Name;
    }
}

// SI axes: dry bulbs in C, moisture in g/kg, the text block and the pressure in SI; the scales'
// values are where the drawing's transform puts those temperatures and moistures, and the
// wet-bulb lines are those of whole steps of 5 C.
TEST(ChartGeometry, SiAxes) {
    // A winter state at 0 C (32 F) and a room at 25 C (77 F).
    auto grid = Grid({Solved(32, 50), Solved(77, 50)});
    ChartOptions options = Distinct();
    options.ChartShowRh = false;
    const auto drawn = DrawLarge(grid, options, 101325, engine::UnitSystem::Si);
    ASSERT_EQ(drawn.outcome.result, ChartResult::Drawn);
    const ChartFrame& f = drawn.Frame();
    EXPECT_EQ(f.units, engine::UnitSystem::Si);
    const auto celsius = [](double fahrenheit) { return (fahrenheit - 32) / 1.8; };
    const auto fahrenheit = [](double c) { return c * 1.8 + 32; };
    // From 5 C below the lowest dew point (about -8.7 C), down to a multiple of 5: -15 C; to
    // 5 C above the warmest: 30 C.
    EXPECT_NEAR(f.dbMin, fahrenheit(-15), 1e-9);
    EXPECT_NEAR(f.dbMax, fahrenheit(30), 1e-9);
    // The dry-bulb scale every 5 C at its place.
    for (int c = -15; c <= 30; c += 5) {
        const auto labels = drawn.device->TextsReading(QString::number(c));
        EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [&](const Recorded& t) {
            return Drawn::Near(t.topLeft, {drawn.X(fahrenheit(c)) - 135, f.bottom + 50});
        })) << c;
    }
    // The moisture scale in whole g/kg (7 grains each) up the right edge, its heading g/kg.
    const double gMin = f.gMin / 7, gMax = f.gMax / 7;
    EXPECT_EQ(gMin, std::floor(gMin));
    EXPECT_EQ(gMax, std::floor(gMax));
    for (int g = static_cast<int>(gMin); g <= gMax; ++g) {
        const auto labels = drawn.device->TextsReading(QString::number(g));
        EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [&](const Recorded& t) {
            return Drawn::Near(t.topLeft, {f.right + 20, drawn.Y(7.0 * g) - 140});
        })) << g;
    }
    EXPECT_EQ(drawn.device->TextsReading(" g/kg").size(), 1u);
    EXPECT_TRUE(drawn.device->TextsReading(" Grains").empty());
    // The wet-bulb lines at every 5 C. At 0 C the engine's wet bulb of a state is the ice
    // point's over ice, where it finds that root, and above it over water: there the line's
    // points are held to the engine's moisture of a 32 F wet bulb (over ice) at their dry bulb.
    std::set<int> wetBulbs;
    for (const QPointF end : Ends(drawn, Palette(3))) {
        const double db = drawn.DryBulbAt(end.x());
        const auto state = EngineState(db, drawn.GrainsAt(end.y()), 101325);
        ASSERT_TRUE(state);
        const double c = celsius(state->WetBulb);
        if (std::fabs(c) < 1) {
            const auto ice = engine::SolveMoistAir(engine::PairInput::DbWb(db, 32), 101325).State;
            ASSERT_TRUE(ice);
            EXPECT_NEAR(drawn.GrainsAt(end.y()), ice->Grains, 0.01) << db;
            wetBulbs.insert(0);
            continue;
        }
        EXPECT_NEAR(c, 5 * std::round(c / 5), 0.01);
        wetBulbs.insert(static_cast<int>(5 * std::round(c / 5)));
    }
    EXPECT_EQ(wetBulbs, (std::set<int>{-15, -10, -5, 0, 5, 10, 15, 20}));  // 25 C saturates above
    // The text block: the room at 25 C, 50 %, its moisture (the engine's humidity ratio in
    // g/kg) and its enthalpy about 50.3 kJ/kg (ASHRAE's h = 1.006 t + W (2501 + 1.86 t) with
    // W = 0.00988 at 25 C); the pressure in kPa.
    const double w = EngineState(77, grid.Cell(2, 11).toDouble(), 101325)->HumRatio;
    const QString room =
        QStringLiteral(" DB 25   RH 50   g/kg ") + QString::number(std::round(w * 1e5) / 100);
    EXPECT_EQ(drawn.device->TextsReading(room).size(), 1u) << room.toStdString();
    bool enthalpy = false;
    for (const auto& t : drawn.device->Texts()) {
        if (!t.text.startsWith(" WB ") || !t.text.contains("kJ/kg")) continue;
        const double h = t.text.split(' ').last().toDouble();
        if (std::fabs(h - (1.006 * 25 + 0.00988 * (2501 + 1.86 * 25))) < 0.15) enthalpy = true;
    }
    EXPECT_TRUE(enthalpy);
    EXPECT_EQ(drawn.device->TextsReading(" Pressure 101.325 kPa (sea level)").size(), 1u);
}

}  // namespace
}  // namespace kaldrix::graph
