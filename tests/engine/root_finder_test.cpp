// SPDX-License-Identifier: GPL-3.0-or-later
// The root finder's predicted walk against the plain bracket walk kept here as the reference: the
// same brackets, so the same roots and the same solved states to the last bit, with far fewer
// residual evaluations where the walk is long.

#include "engine/root_finder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "engine/moist_air.h"
#include "engine/properties.h"
#include "engine/saturation.h"
#include "engine/solver.h"
#include "engine/units.h"

namespace kaldrix::engine {
namespace {

// The plain walk as the solver took it before the prediction: while both residuals have the same
// sign, the end with the larger residual moves 1.2 widths further out; at most 100 steps; a
// point or a residual that is not finite ends the search.
int plainSteps = 0;  // steps taken by the reference walks since the last reset
std::optional<Bracket> PlainWalk(const std::function<double(double)>& F, const Bracket& first) {
    double x1 = first.x1, f1 = first.f1, x2 = first.x2, f2 = first.f2;
    for (int step = 0; (f1 > 0 && f2 > 0) || (f1 < 0 && f2 < 0); ++step) {
        if (step == 100) return std::nullopt;
        ++plainSteps;
        if (std::fabs(f1) < std::fabs(f2)) {
            x1 = x1 + 1.2 * (x1 - x2);
            f1 = F(x1);
            if (!std::isfinite(x1) || !std::isfinite(f1)) return std::nullopt;
        } else {
            x2 = x2 + 1.2 * (x2 - x1);
            f2 = F(x2);
            if (!std::isfinite(x2) || !std::isfinite(f2)) return std::nullopt;
        }
    }
    return Bracket{x1, f1, x2, f2};
}

bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool SameBracket(const std::optional<Bracket>& a, const std::optional<Bracket>& b) {
    if (!a || !b) return !a && !b;
    return SameBits(a->x1, b->x1) && SameBits(a->f1, b->f1) && SameBits(a->x2, b->x2) &&
           SameBits(a->f2, b->f2);
}

// A residual that counts its evaluations.
struct Counted {
    std::function<double(double)> f;
    mutable int evaluations = 0;
    double operator()(double x) const {
        ++evaluations;
        return f(x);
    }
};

struct WalkCase {
    const char* what;
    std::function<double(double)> f;
    double x1;
    bool monotone;  // what the predicted walk is told
};

// Synthetic residuals: long walks either way (the moving end is the second or the first point),
// roots just past and just before an expansion step (the secant over- and undershoots), a
// residual that is not monotone where the walk is told so and where it is not, no root, a root
// beyond the step bound, a residual that turns non-finite on the way.
std::vector<WalkCase> WalkCases() {
    return {
        {"falling, the second point moves", [](double x) { return (300 - x) * 1e-6; }, 280, true},
        {"rising, the first point moves", [](double x) { return (x - 300) * 1e-6; }, 280, true},
        {"curved", [](double x) { return 1e-3 * (std::exp(0.05 * (290 - x)) - 1); }, 260, true},
        {"strongly curved", [](double x) { return 1e-5 * (std::exp(0.5 * (290 - x)) - 1); }, 270,
         true},
        {"root just past a step", [](double x) { return 1e-4 - 1e-6 * (x - 100); }, 100, true},
        {"falling, then rising", [](double x) { return 1e-5 * (std::fabs(x - 250) - 10); }, 200,
         false},
        {"a step in the residual", [](double x) { return x < 273.15 ? 1e-4 : -2e-5; }, 272, false},
        {"no root", [](double) { return 1e-6; }, 300, true},
        {"a root far out", [](double x) { return 1e-12 * (1e40 - x); }, 1, true},
        {"a root beyond the step bound", [](double x) { return 1e-3 * (1 - x * 1e-40); }, 0, true},
        {"not finite on the way", [](double x) { return x < 350 ? 1e-4 : std::nan(""); }, 300,
         false},
    };
}

TEST(PredictedWalk, FindsThePlainWalksBracketWithFewerEvaluations) {
    int plainEvaluations = 0, predictedEvaluations = 0;
    for (const WalkCase& c : WalkCases()) {
        const Counted plainF{c.f};
        const Counted predictedF{c.f};
        const FirstPoints first = FirstPointsFrom(c.f, c.x1);
        ASSERT_TRUE(first.points) << c.what;
        const auto plain = PlainWalk(std::cref(plainF), *first.points);
        const auto predicted = PredictBracket(
            predictedF, *first.points, [&](double, double) { return c.monotone; }, 1e-30);
        EXPECT_TRUE(SameBracket(plain, predicted)) << c.what;
        // Brent from the same bracket is the same root.
        if (plain && predicted) {
            const auto a = BrentRoot(c.f, *plain);
            const auto b = BrentRoot(c.f, *predicted);
            ASSERT_EQ(a.has_value(), b.has_value()) << c.what;
            if (a) {
                EXPECT_TRUE(SameBits(a->x, b->x) && SameBits(a->f, b->f)) << c.what;
            }
        }
        if (c.monotone && plain) {
            EXPECT_LE(predictedF.evaluations, 4) << c.what;
            plainEvaluations += plainF.evaluations;
            predictedEvaluations += predictedF.evaluations;
        }
    }
    EXPECT_LT(predictedEvaluations * 5, plainEvaluations);
}

// A residual too flat for its own rounding, and a secant that points away from the walk, are
// walked plainly.
TEST(PredictedWalk, WalksPlainlyWhereThePredictionCannotBeTrusted) {
    const auto flat = [](double x) { return 1e-20 * (300 - x) + 1e-9; };
    const FirstPoints first = FirstPointsFrom(flat, 290);
    ASSERT_TRUE(first.points);
    const Counted plainF{flat}, predictedF{flat};
    const auto plain = PlainWalk(std::cref(plainF), *first.points);
    const auto predicted = PredictBracket(
        predictedF, *first.points, [](double, double) { return true; }, 1e-18);
    EXPECT_TRUE(SameBracket(plain, predicted));
    EXPECT_EQ(predictedF.evaluations, plainF.evaluations);
}

// The solver's own residuals: FindRoot with its predicted walk and with the plain walk, from
// starts near and far from the roots, give the same root bits.
TEST(PredictedWalk, SolverResidualsGiveTheSameRootsAsThePlainWalk) {
    const double P = 101325;
    int roots = 0;
    for (double t = -100; t <= 200; t += 7) {
        const SolvedState s = SolveMoistAir(PairInput::DbRh(t, 40), P);
        if (!s.State) continue;
        const double T = FahrenheitToKelvin(s.State->DryBulb);
        const double Tdp = FahrenheitToKelvin(s.State->DewPoint);
        const double Twb = FahrenheitToKelvin(s.State->WetBulb);
        const double xa = s.State->MoleFracAir;
        const double h = s.State->MolarEnthalpy;
        const SaturationState star = SaturationAt(P, Twb, VirialDerivatives::First);
        const double hs =
            MoistAirEnthalpy(Twb, MoistAirMolarVolume(P, Twb, star.xas, star.coefficients),
                             star.xas, star.coefficients);
        const double hf = CondensedWaterEnthalpy(Twb, star.pws);
        const double xTarget = 1 - 100 * (1 - xa) / 40;
        for (const double off : {-30.0, -3.0, -0.1, 0.02, 0.5, 8.0, 40.0}) {
            const struct {
                int caseNumber;
                double x1, p3, p4, p5, p6;
            } searches[] = {{3, Tdp + off, s.State->HumRatio, 0, 0, 0},
                            {4, Twb + off, 40, hs, hf, star.Ws},
                            {5, Tdp + off, xTarget, 0, 0, 0},
                            {6, Twb + off, xa, hs, hf, star.Ws},
                            {7, T + off, xa, h, 0, 0}};
            for (const auto& q : searches) {
                const auto own = FindRoot(P, q.x1, q.p3, q.p4, q.p5, q.p6, q.caseNumber);
                const auto plain =
                    FindRoot(P, q.x1, q.p3, q.p4, q.p5, q.p6, q.caseNumber, &PlainWalk);
                ASSERT_EQ(own.has_value(), plain.has_value())
                    << "case " << q.caseNumber << " from " << q.x1 << " at " << t << " F";
                if (own) {
                    EXPECT_TRUE(SameBits(*own, *plain))
                        << "case " << q.caseNumber << " from " << q.x1 << " at " << t << " F";
                    ++roots;
                }
            }
        }
    }
    EXPECT_GT(roots, 1000);
}

// Every solved field, or the reason for no state, to the last bit.
void ExpectSameSolve(const PairInput& in, double P, int& solved) {
    const SolvedState own = SolveMoistAir(in, P);
    const SolvedState plain = SolveMoistAirWith(in, P, &PlainWalk);
    const auto where = [&] {
        return ::testing::Message() << "kind " << ModeNumber(in.Kind) << " db " << in.DryBulb
                                    << " wb " << in.WetBulb << " dew " << in.DewPoint << " rh "
                                    << in.RelHumidity << " w " << in.HumRatio << " at " << P;
    };
    ASSERT_EQ(own.Reason, plain.Reason) << where();
    ASSERT_EQ(own.State.has_value(), plain.State.has_value()) << where();
    if (!own.State) return;
    ++solved;
    EXPECT_EQ(std::memcmp(&*own.State, &*plain.State, sizeof(MoistAirState)), 0) << where();
}

// The whole solve with the plain walk in every search: every mode, at pressures through the
// altitude list's range (7,246 to 105,046 Pa), over dry bulbs from -148 to 190 F, finely around
// the ice point (where the wet bulb has an ice and a liquid root) and near the boiling point at
// the reduced pressures, with inputs unrounded and rounded as typed.
TEST(PredictedWalk, EverySolveIsTheSameAsWithThePlainWalk) {
    std::vector<double> dryBulbs;
    for (double db = -148; db <= 190; db += 6) dryBulbs.push_back(db);
    for (double db = 30; db <= 42; db += 0.75) dryBulbs.push_back(db);
    const double humidities[] = {0.1, 2, 10, 35, 70, 95, 100};
    int solved = 0;
    plainSteps = 0;
    int plainSearches = 0;
    for (const double P : {7246.0, 30000.0, 59294.91, 101325.0, 105046.0}) {
        std::vector<double> near = dryBulbs;
        const double boiling = KelvinToFahrenheit(SaturationTemperature(P));
        for (double db = boiling - 6; db <= boiling + 3; db += 0.5) near.push_back(db);
        for (const double db : near) {
            for (const double rh : humidities) {
                ExpectSameSolve(PairInput::DbRh(db, rh), P, solved);
                const SolvedState s = SolveMoistAir(PairInput::DbRh(db, rh), P);
                if (!s.State) continue;
                const double wb = s.State->WetBulb, dew = s.State->DewPoint;
                const double w = s.State->HumRatio, h = s.State->MolarEnthalpy;
                const double wb1 = std::round(wb * 10) / 10, dew1 = std::round(dew * 10) / 10;
                for (const PairInput& in :
                     {PairInput::DbWb(db, wb), PairInput::DbDew(db, dew), PairInput::WbRh(wb, rh),
                      PairInput::DewRh(dew, rh), PairInput::WbDew(wb, dew),
                      PairInput::MolarEnthalpyHumRatio(h, w, db - 10), PairInput::DbHumRatio(db, w),
                      PairInput::DbWb(db, wb1), PairInput::WbRh(wb1, rh),
                      PairInput::WbDew(wb1, dew1), PairInput::DewRh(dew1, rh)}) {
                    ExpectSameSolve(in, P, solved);
                    ++plainSearches;
                }
            }
        }
    }
    EXPECT_GT(solved, 15000);
    // The sweep takes long walks where the bracketing searches remain (the dry bulb of a wet
    // bulb and RH, and where the Newton and secant searches give way near the ice point and the
    // boiling point): tens of thousands of steps.
    EXPECT_GT(plainSteps, 50000);
    EXPECT_GT(plainSearches, 30000);
}

}  // namespace
}  // namespace kaldrix::engine
