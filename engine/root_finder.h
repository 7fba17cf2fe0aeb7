// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The solver's root finder: a bracket expansion from a start, then Brent's method on the
// bracket. Templates over the residual, which must be a pure function of x (the same x gives
// the same bits).
//
// The expansion has a fast form. Its plain walk moves one end of the bracket 1.2 widths away
// from the other per step until the residual changes sign; with a start off by a tenth of a
// kelvin and a first step of the size of the residual (1e-6), that is 15 to 20 evaluations.
// Where the residual is monotone, the walk's choices are known in advance: the same end moves
// every time, to positions that depend only on the first two points. The predicted walk
// computes those positions, evaluates only around the step the secant of the first two points
// points at, and hands Brent exactly the bracket the plain walk would have found, so every root
// keeps its last bit. Where monotony cannot be vouched for, or a check fails, it is the plain
// walk.

#include <array>
#include <cmath>
#include <limits>
#include <optional>

namespace kaldrix::engine {

// Bound of the bracket expansion. Every feasible pair brackets in far fewer steps (the width
// grows 2.2-fold per step); past this the pair has no root.
inline constexpr int MaxExpansionSteps = 100;

// Tolerance of Brent's method, and its machine-precision term.
inline constexpr double RootTolerance = 1e-08;
inline constexpr double RootEps = 3e-08;

// A bracket: two points and their residuals.
struct Bracket {
    double x1 = 0, f1 = 0, x2 = 0, f2 = 0;
};

// A root and the residual there.
struct Root {
    double x = 0;
    double f = 0;
};

inline bool SameSign(double a, double b) {
    return (a > 0 && b > 0) || (a < 0 && b < 0);
}

// One expansion step: the moving end goes 1.2 widths further away from the fixed one.
inline double ExpandedEnd(double moving, double fixed) {
    return moving + 1.2 * (moving - fixed);
}

// The plain walk from `b`, `step` steps of the bound already taken: while both residuals have
// the same sign, the end with the larger residual moves. Nothing when the bound is reached or
// a point or a residual is not finite.
template <class Function>
std::optional<Bracket> WalkBracket(const Function& F, Bracket b, int step = 0) {
    for (; SameSign(b.f1, b.f2); ++step) {
        if (step == MaxExpansionSteps) return std::nullopt;
        if (std::fabs(b.f1) < std::fabs(b.f2)) {
            b.x1 = ExpandedEnd(b.x1, b.x2);
            b.f1 = F(b.x1);
            if (!std::isfinite(b.x1) || !std::isfinite(b.f1)) return std::nullopt;
        } else {
            b.x2 = ExpandedEnd(b.x2, b.x1);
            b.f2 = F(b.x2);
            if (!std::isfinite(b.x2) || !std::isfinite(b.f2)) return std::nullopt;
        }
    }
    return b;
}

// The predicted walk: the same bracket as WalkBracket(F, start), with a few evaluations where
// F is monotone. `monotone(a, b)` must be true only where F is monotone (and finite) on the
// closed interval between a and b; it is asked about the stretch whose points are skipped.
// `resolution` is the size of the rounding errors in F's values: monotony is only seen in the
// computed values where the first step changes F by far more.
template <class Function, class Monotone>
std::optional<Bracket> PredictBracket(const Function& F, const Bracket& start,
                                      const Monotone& monotone, double resolution) {
    if (!SameSign(start.f1, start.f2)) return start;
    // The end with the smaller residual moves (x1 when |f1| < |f2|), and keeps moving while the
    // residual falls towards the root.
    const bool firstMoves = std::fabs(start.f1) < std::fabs(start.f2);
    const double fixed = firstMoves ? start.x2 : start.x1;
    const double fFixed = firstMoves ? start.f2 : start.f1;
    const double m0 = firstMoves ? start.x1 : start.x2;
    const double fm0 = firstMoves ? start.f1 : start.f2;
    const auto withMoved = [&](double m, double fm) {
        Bracket b = start;
        (firstMoves ? b.x1 : b.x2) = m;
        (firstMoves ? b.f1 : b.f2) = fm;
        return b;
    };
    // The walk would move this end again at a residual fm of the same sign.
    const auto movesOn = [&](double fm) {
        return firstMoves ? std::fabs(fm) < std::fabs(fFixed)
                          : !(std::fabs(fFixed) < std::fabs(fm));
    };

    if (!(std::fabs(fm0 - fFixed) > 1000 * resolution)) return WalkBracket(F, start);

    // Where the secant of the first two points meets zero, and the first step past it.
    const double direction = m0 - fixed;
    const double predicted = m0 - fm0 * direction / (fm0 - fFixed);
    if (!std::isfinite(predicted) || !((predicted - m0) * direction > 0)) {
        return WalkBracket(F, start);
    }
    std::array<double, MaxExpansionSteps + 1> at;  // the moving end after each step
    at[0] = m0;
    int k = 0;
    while ((predicted - at[k]) * direction > 0) {
        if (k == MaxExpansionSteps) return WalkBracket(F, start);
        at[k + 1] = ExpandedEnd(at[k], fixed);
        ++k;
        if (!std::isfinite(at[k])) return WalkBracket(F, start);
    }

    // The last step known to leave the signs alike, and the first known to bracket.
    int below = 0;
    double fBelow = fm0;
    int above = -1;
    double fAbove = 0;
    const double fk = F(at[k]);
    if (std::isfinite(fk) && SameSign(fFixed, fk)) {
        below = k;
        fBelow = fk;
    } else if (std::isfinite(fk)) {
        above = k;
        fAbove = fk;
        // Back from the predicted step to the last one that does not bracket.
        for (int j = k - 1; j > 0; --j) {
            const double fj = F(at[j]);
            if (!std::isfinite(fj)) {
                above = -1;
                break;
            }
            if (SameSign(fFixed, fj)) {
                below = j;
                fBelow = fj;
                break;
            }
            above = j;
            fAbove = fj;
        }
    }
    // The skipped points lie between the first moving point and the last one that does not
    // bracket: with F monotone there, each of them had the sign, and a residual no larger, than
    // the two ends, so the plain walk took the same end every time.
    if (below > 0 && !(movesOn(fBelow) && (below == 1 || monotone(m0, at[below])))) {
        return WalkBracket(F, start);
    }
    if (above == below + 1) return withMoved(at[above], fAbove);
    return WalkBracket(F, withMoved(at[below], fBelow), below);
}

// Brent's method (Numerical Recipes' zbrent) on a bracket: at most 25 iterations, then the
// current estimate. Nothing when a residual is not finite.
template <class Function>
std::optional<Root> BrentRoot(const Function& F, const Bracket& bracket) {
    double a = bracket.x1, b = bracket.x2, fa = bracket.f1, fb = bracket.f2, fc = fb, c = 0, d = 0,
           e = 0;
    for (int iteration = 0; iteration < 25; ++iteration) {
        if (SameSign(fb, fc)) {
            c = a;
            fc = fa;
            d = b - a;
            e = d;
        }
        if (std::fabs(fc) < std::fabs(fb)) {
            a = b;
            b = c;
            c = a;
            fa = fb;
            fb = fc;
            fc = fa;
        }
        const double tol1 = 2 * RootEps * std::fabs(b) + 0.5 * RootTolerance;
        const double xm = 0.5 * (c - b);
        if (std::fabs(xm) <= tol1 || fb == 0) return Root{b, fb};
        if (std::fabs(e) >= tol1 && std::fabs(fa) > std::fabs(fb)) {
            const double s = fb / fa;
            double p, q;
            if (a == c) {
                p = 2 * xm * s;
                q = 1 - s;
            } else {
                q = fa / fc;
                const double r = fb / fc;
                p = s * (2 * xm * q * (q - r) - (b - a) * (r - 1));
                q = (q - 1) * (r - 1) * (s - 1);
            }
            if (p > 0) q = -q;
            p = std::fabs(p);
            const double min1 = 3 * xm * q - std::fabs(tol1 * q);
            const double min2 = std::fabs(e * q);
            if (2 * p < (min1 < min2 ? min1 : min2)) {
                e = d;
                d = p / q;
            } else {
                d = xm;
                e = d;
            }
        } else {
            d = xm;
            e = d;
        }
        a = b;
        fa = fb;
        if (std::fabs(d) > tol1) {
            b = b + d;
        } else {
            b = xm > 0 ? b + std::fabs(tol1) : b - std::fabs(tol1);
        }
        fb = F(b);
        if (!std::isfinite(fb)) return std::nullopt;
    }
    return Root{b, fb};
}

// The first two points of the search: the start and one step of the size of its residual.
// Nothing when either is not finite; a root when the residual is too small to move x (x1 is
// the root to the resolution of x, and no walk could move either).
struct FirstPoints {
    std::optional<Bracket> points;
    std::optional<Root> root;
};
template <class Function>
FirstPoints FirstPointsFrom(const Function& F, double x1) {
    const double f1 = F(x1);
    if (!std::isfinite(x1) || !std::isfinite(f1)) return {};
    const double x2 = x1 + f1;
    if (x2 == x1) return {std::nullopt, Root{x1, f1}};
    const double f2 = F(x2);
    if (!std::isfinite(x2) || !std::isfinite(f2)) return {};
    return {Bracket{x1, f1, x2, f2}, std::nullopt};
}

}  // namespace kaldrix::engine
