// SPDX-License-Identifier: GPL-3.0-or-later
#include "graph/chart_tables.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/moist_air.h"
#include "engine/root_finder.h"
#include "engine/units.h"

namespace kaldrix::graph {

namespace {

constexpr double GrainsPerLb = engine::GrainsPerPound;
// The formulation's dry bulbs, F.
constexpr double ColdestDryBulb = -148;
constexpr double HottestDryBulb = 390;
// Segments of a wet-bulb line and of an enthalpy or volume line: the lines curve so little that
// a chord of a sixteenth (a twelfth) is off the line by far less than a line's width.
constexpr int WetBulbSegments = 16;
constexpr int PropertySegments = 12;
// Pressures whose tables are kept.
constexpr std::size_t KeptPressures = 8;

using Property = std::function<double(const engine::MoistAirState&)>;

std::optional<engine::MoistAirState> Solve(const engine::PairInput& input, double pressure) {
    return engine::SolveMoistAir(input, pressure).State;
}

constexpr double NoValue = std::numeric_limits<double>::quiet_NaN();

// The root of f between lo and hi (Brent's method, the solver's own), or nothing when they do
// not bracket one or f has no value on the way.
std::optional<double> RootBetween(const std::function<double(double)>& f, double lo, double hi) {
    const double flo = f(lo);
    const double fhi = f(hi);
    if (!std::isfinite(flo) || !std::isfinite(fhi)) return std::nullopt;
    if (flo == 0) return lo;
    if (fhi == 0) return hi;
    if (engine::SameSign(flo, fhi)) return std::nullopt;
    const auto root = engine::BrentRoot(f, engine::Bracket{lo, flo, hi, fhi});
    if (!root) return std::nullopt;
    return root->x;
}

// The root of f above lo: the bracket widens from lo + span, doubling the span, until f changes
// sign (or has no value, or passes limit); then Brent's method on the last widening.
std::optional<double> RootAbove(const std::function<double(double)>& f, double lo, double span,
                                double limit) {
    const double flo = f(lo);
    if (!std::isfinite(flo)) return std::nullopt;
    double from = lo;
    while (from < limit) {
        const double to = std::min(lo + span, limit);
        const double fto = f(to);
        if (!std::isfinite(fto)) return std::nullopt;
        if (!engine::SameSign(flo, fto)) return RootBetween(f, from, to);
        from = to;
        span *= 2;
    }
    return std::nullopt;
}

// A property of the state of a pair, NaN when it has none.
double PropertyOf(const Property& property, const engine::PairInput& input, double pressure) {
    const auto state = Solve(input, pressure);
    return state ? property(*state) : NoValue;
}

}  // namespace

ChartTables::ChartTables(double pressure)
    : pressure_(pressure),
      dbGrains_(static_cast<std::size_t>(DbGrainsLast - DbGrainsFirst + 1) * 10) {
    for (int t = DbGrainsFirst; t <= DbGrainsLast; ++t) {
        for (int k = 1; k <= 10; ++k) {
            const auto state = Solve(engine::PairInput::DbRh(t, 10.0 * k), pressure);
            if (state)
                dbGrains_[static_cast<std::size_t>((t - DbGrainsFirst) * 10 + k - 1)] =
                    state->Grains;
        }
    }
    while (hottest_ > DbGrainsFirst && !DbGrains(hottest_, 10)) --hottest_;
}

const ChartTables::WetBulb& ChartTables::WetBulbOf(double t) const {
    {
        const std::lock_guard lock(linesMutex_);
        const auto found = wetBulbLines_.find(t);
        if (found != wetBulbLines_.end()) return found->second;
    }
    WetBulb computed;
    const double pressure = pressure_;
    const double hottest = hottest_;
    const auto saturated = SaturationGrains(t);
    if (saturated && t >= DbGrainsFirst && t < hottest) {
        const auto wetBulbOf = [pressure](double dryBulb, double humRatio) {
            const auto state = Solve(engine::PairInput::DbHumRatio(dryBulb, humRatio), pressure);
            return state ? state->WetBulb : NoValue;
        };
        // Zero moisture: where the wet bulb of nearly dry air (a hundredth of the saturation's
        // moisture, at most 1e-6 lb/lb) reaches t, extrapolated linearly from two such airs,
        // since along a wet-bulb line the dry bulb is linear in the moisture near zero. (The
        // solver finds no wet bulb of air much drier than that at high dry bulbs, so the
        // bracket widens from the wet bulb.)
        const double dry = std::min(1e-6, *saturated / GrainsPerLb / 100);
        const auto a = RootAbove([&](double db) { return wetBulbOf(db, dry) - t; }, t, 1, hottest);
        const auto b =
            RootAbove([&](double db) { return wetBulbOf(db, 2 * dry) - t; }, t, 1, hottest);
        if (a && b) computed.zero = 2 * *a - *b;
        const double end = computed.zero ? *computed.zero : hottest;
        std::vector<CurvePoint>& line = computed.line;
        line.push_back({t, *saturated});
        for (int s = 1; s < WetBulbSegments; ++s) {
            const double db = t + (end - t) * s / WetBulbSegments;
            const auto state = Solve(engine::PairInput::DbWb(db, t), pressure);
            if (!state) break;
            line.push_back({db, state->Grains});
        }
        if (line.size() == WetBulbSegments) {
            if (computed.zero) {
                line.push_back({*computed.zero, 0});
            } else if (const auto last = Solve(engine::PairInput::DbWb(end, t), pressure)) {
                line.push_back({end, last->Grains});
            }
        }
    }
    const std::lock_guard lock(linesMutex_);
    return wetBulbLines_.emplace(t, std::move(computed)).first->second;
}

std::shared_ptr<const ChartTables> ChartTables::At(double pressure) {
    static std::mutex mutex;
    static std::vector<std::shared_ptr<const ChartTables>> kept;  // the latest asked for first
    const std::lock_guard lock(mutex);
    const auto found = std::find_if(kept.begin(), kept.end(),
                                    [&](const auto& t) { return t->Pressure() == pressure; });
    std::shared_ptr<const ChartTables> tables;
    if (found != kept.end()) {
        tables = *found;
        kept.erase(found);
    } else {
        tables = std::make_shared<const ChartTables>(pressure);
    }
    kept.insert(kept.begin(), tables);
    if (kept.size() > KeptPressures) kept.pop_back();
    return tables;
}

std::optional<double> ChartTables::DbGrains(double dryBulb, int k) const {
    if (!(dryBulb >= DbGrainsFirst && dryBulb <= DbGrainsLast) || dryBulb != std::floor(dryBulb) ||
        k < 1 || k > 10)
        return std::nullopt;
    return dbGrains_[static_cast<std::size_t>((static_cast<int>(dryBulb) - DbGrainsFirst) * 10 + k -
                                              1)];
}

std::optional<double> ChartTables::SaturationGrains(double dryBulb) const {
    if (const auto tabled = DbGrains(dryBulb, 10)) return tabled;
    return Grains(dryBulb, 100);
}

std::optional<double> ChartTables::Grains(double dryBulb, double relHumidity) const {
    const auto state = Solve(engine::PairInput::DbRh(dryBulb, relHumidity), pressure_);
    if (!state) return std::nullopt;
    return state->Grains;
}

std::optional<double> ChartTables::DewPoint(double grains) const {
    if (!(grains > 0)) return std::nullopt;
    // The first whole degree whose saturated air holds as much: the state there has the dew
    // point the solver gives that moisture.
    for (int t = DbGrainsFirst; t <= hottest_; ++t) {
        const auto saturated = DbGrains(t, 10);
        if (!saturated || *saturated < grains) continue;
        const auto state =
            Solve(engine::PairInput::DbHumRatio(t, std::min(grains, *saturated) / GrainsPerLb),
                  pressure_);
        if (!state) return std::nullopt;
        return state->DewPoint;
    }
    return std::nullopt;
}

std::vector<CurvePoint> ChartTables::WetBulbLine(double wetBulb) const {
    if (!std::isfinite(wetBulb)) return {};
    return WetBulbOf(wetBulb).line;
}

std::optional<double> ChartTables::WbZeroDryBulb(double wetBulb) const {
    if (!std::isfinite(wetBulb)) return std::nullopt;
    return WetBulbOf(wetBulb).zero;
}

std::vector<CurvePoint> ChartTables::WetBulbSegment(double wetBulb, double fromDryBulb) const {
    std::vector<CurvePoint> points;
    const auto saturated = SaturationGrains(wetBulb);
    if (!saturated || !(fromDryBulb >= wetBulb)) return points;
    constexpr int Segments = 8;
    for (int s = 0; s < Segments; ++s) {
        const double db = fromDryBulb + (wetBulb - fromDryBulb) * s / Segments;
        const auto state = Solve(engine::PairInput::DbWb(db, wetBulb), pressure_);
        if (!state) return {};
        points.push_back({db, state->Grains});
    }
    points.push_back({wetBulb, *saturated});
    return points;
}

namespace {

// A line along which a property of the state keeps its level: from where it meets the
// saturation curve, through falling moisture, to nearly dry air. dryBulbAt(humRatio, lo, hi)
// finds the dry bulb of the level at a moisture between the two ends' dry bulbs.
std::vector<CurvePoint> LevelLine(
    double pressure, double hottest, double level, const Property& property,
    const std::function<std::optional<double>(double, double, double)>& dryBulbAt) {
    const auto saturated = [&](double db) {
        return PropertyOf(property, engine::PairInput::DbRh(db, 100), pressure) - level;
    };
    const auto top = RootBetween(saturated, ColdestDryBulb, hottest);
    if (!top) return {};
    const auto topState = Solve(engine::PairInput::DbRh(*top, 100), pressure);
    if (!topState) return {};
    const double wTop = topState->HumRatio;
    // Nearly dry: a thousandth of the top's moisture, at most 1e-7 lb/lb (0.0007 grains).
    const double dry = std::min(1e-7, wTop / 1000);
    const auto zero = dryBulbAt(dry, *top, HottestDryBulb);
    if (!zero) return {};
    std::vector<CurvePoint> points{{*top, topState->Grains}};
    for (int s = 1; s < PropertySegments; ++s) {
        const double w = wTop * (1 - static_cast<double>(s) / PropertySegments);
        const auto db = dryBulbAt(w, *top, *zero);
        if (!db) return {};
        points.push_back({*db, w * GrainsPerLb});
    }
    points.push_back({*zero, 0});
    return points;
}

}  // namespace

std::vector<CurvePoint> ChartTables::EnthalpyLine(double enthalpy) const {
    {
        const std::lock_guard lock(linesMutex_);
        const auto found = enthalpyLines_.find(enthalpy);
        if (found != enthalpyLines_.end()) return found->second;
    }
    const double pressure = pressure_;
    // The solver's own pair of enthalpy and moisture gives the dry bulb at once.
    const auto line = LevelLine(
        pressure, hottest_, enthalpy, [](const engine::MoistAirState& s) { return s.Enthalpy; },
        [&](double w, double lo, double hi) -> std::optional<double> {
            const auto state = Solve(
                engine::PairInput::EnthalpyHumRatio(enthalpy, w, (lo + std::min(hi, 200.0)) / 2),
                pressure);
            if (!state) return std::nullopt;
            return state->DryBulb;
        });
    const std::lock_guard lock(linesMutex_);
    return enthalpyLines_.emplace(enthalpy, line).first->second;
}

std::vector<CurvePoint> ChartTables::VolumeLine(double volume) const {
    {
        const std::lock_guard lock(linesMutex_);
        const auto found = volumeLines_.find(volume);
        if (found != volumeLines_.end()) return found->second;
    }
    const double pressure = pressure_;
    const Property specVolume = [](const engine::MoistAirState& s) { return s.SpecVolume; };
    const auto line = LevelLine(
        pressure, hottest_, volume, specVolume,
        [&](double w, double lo, double hi) -> std::optional<double> {
            const auto f = [&](double db) {
                return PropertyOf(specVolume, engine::PairInput::DbHumRatio(db, w), pressure) -
                       volume;
            };
            // The dry end widens from the top (the solver has no state
            // of such dry air far above it).
            return hi == HottestDryBulb ? RootAbove(f, lo, 1, hi) : RootBetween(f, lo, hi);
        });
    const std::lock_guard lock(linesMutex_);
    return volumeLines_.emplace(volume, line).first->second;
}

}  // namespace kaldrix::graph
