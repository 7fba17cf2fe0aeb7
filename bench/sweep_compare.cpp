// SPDX-License-Identifier: GPL-3.0-or-later
// kaldrix-sweep-compare BASE NEW: compares two dumps of the result sweep (kaldrix-sweep-dump of
// two builds of the engine, the same inputs). It reports the states that have a state in one
// build and none in the other, the largest relative difference of each property, and for every
// state where a property differs by more than 1e-12 relative, the residuals of the equations
// that define its solved quantities (the dew point's saturation, the wet-bulb balance, the
// mode's own equation) in both builds, evaluated with this build's functions. Exit status 1
// when a state gains or loses a solution, or a differing state has the larger residual in NEW.
//
// Temperatures are compared on the absolute scale (F + 459.67); the enthalpies and the entropy,
// which pass through zero near 0 F, relative to the larger of their value and 1 BTU/lb (0.01
// BTU/lb/F).

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "bench/sweep_inputs.h"
#include "engine/properties.h"
#include "engine/saturation.h"
#include "engine/state_units.h"

namespace {

namespace eng = kaldrix::engine;
using kaldrix::bench::SweepCase;

constexpr std::size_t Properties = eng::StateProperties.size();
constexpr std::size_t RecordSize = Properties + 3;

std::vector<double> Read(const char* path, std::size_t records) {
    std::vector<double> data(records * RecordSize);
    std::FILE* in = std::fopen(path, "rb");
    if (in == nullptr || std::fread(data.data(), sizeof(double), data.size(), in) != data.size()) {
        std::fprintf(stderr, "can not read %zu records from %s\n", records, path);
        std::exit(4);
    }
    std::fclose(in);
    return data;
}

double Field(const double* r, std::string_view name) {
    for (std::size_t i = 0; i < Properties; ++i) {
        if (eng::StateProperties[i].Name == name) return r[i + 1];
    }
    return NAN;
}

// A property's scale for the relative difference.
double Scale(std::string_view name, double a, double b) {
    double m = std::max(std::fabs(a), std::fabs(b));
    if (name == "DryBulb" || name == "WetBulb" || name == "DewPoint") {
        m = std::max(std::fabs(a + 459.67), std::fabs(b + 459.67));
    }
    if (name == "Enthalpy" || name == "DryAirEnthalpy") m = std::max(m, 1.0);
    if (name == "Entropy") m = std::max(m, 0.01);
    if (name == "MolarEnthalpy") m = std::max(m, 100.0);
    return m;
}

// The adiabatic-saturation balance per unit of dry air times x_a x_as* (see the solver), in
// units of humidity ratio.
double WetBulbBalance(double P, double h, double xa, double Twb) {
    const eng::SaturationState s = eng::SaturationAt(P, Twb, eng::VirialDerivatives::First);
    const double v = eng::MoistAirMolarVolume(P, Twb, s.xas, s.coefficients);
    const double hs = eng::MoistAirEnthalpy(Twb, v, s.xas, s.coefficients);
    const double hf = eng::CondensedWaterEnthalpy(Twb, s.pws);
    const double r = eng::MolarMassWater / eng::MolarMassAir;
    return (s.xas * (h - hf) - xa * (hs - hf)) / (45000 / r);
}

// The largest residual of the equations that define the state's solved quantities.
double Residual(const SweepCase& c, const double* r) {
    const double P = c.pressure;
    const double T = eng::FahrenheitToKelvin(Field(r, "DryBulb"));
    const double Twb = eng::FahrenheitToKelvin(Field(r, "WetBulb"));
    const double Tdp = eng::FahrenheitToKelvin(Field(r, "DewPoint"));
    const double xa = Field(r, "MoleFracAir");
    const double h = Field(r, "MolarEnthalpy");
    const double xw = 1 - xa;
    double worst = 0;
    // The dew point: saturated air at it has the state's vapour fraction.
    worst = std::max(worst, std::fabs((1 - eng::SaturationMoleFractionAt(P, Tdp)) / xw - 1));
    // The wet bulb: the balance holds there.
    worst = std::max(worst, std::fabs(WetBulbBalance(P, h, xa, Twb)));
    const eng::SaturationState atT = eng::SaturationAt(P, T, eng::VirialDerivatives::First);
    switch (c.input.Kind) {
        case eng::InputKind::WbRh:  // x_a from RH at the solved dry bulb
            worst =
                std::max(worst, std::fabs(1 - c.input.RelHumidity * (1 - atT.xas) / 100 - xa) / xw);
            break;
        case eng::InputKind::DewRh:  // the dry bulb where RH has the given value
            worst = std::max(worst, std::fabs(100 * xw / (1 - atT.xas) / c.input.RelHumidity - 1));
            break;
        case eng::InputKind::EnthalpyHumRatio: {  // the dry bulb of the given enthalpy
            const double v = eng::MoistAirMolarVolume(P, T, xa, atT.coefficients);
            worst =
                std::max(worst, std::fabs(eng::MoistAirEnthalpy(T, v, xa, atT.coefficients) - h) /
                                    std::max(std::fabs(h), 100.0));
            break;
        }
        default:
            break;
    }
    return worst;
}

// A state NEW has and BASE had not is a real state the baseline missed where this build solves
// it again from its dry bulb and humidity ratio, and from its dry bulb and dew point, with the
// same wet bulb and dew point (within 0.01 F).
bool Confirmed(const SweepCase& c, const double* r) {
    const double db = Field(r, "DryBulb"), w = Field(r, "HumRatio");
    const auto byW = eng::SolveMoistAir(eng::PairInput::DbHumRatio(db, w), c.pressure).State;
    const auto byDew =
        eng::SolveMoistAir(eng::PairInput::DbDew(db, Field(r, "DewPoint")), c.pressure).State;
    if (!byW || !byDew) return false;
    for (const eng::MoistAirState& s : {*byW, *byDew}) {
        if (!(std::fabs(s.WetBulb - Field(r, "WetBulb")) <= 0.01)) return false;
        if (!(std::fabs(s.DewPoint - Field(r, "DewPoint")) <= 0.01)) return false;
    }
    return true;
}

const char* KindName(eng::InputKind k) {
    switch (k) {
        case eng::InputKind::DbRh:
            return "DB+RH";
        case eng::InputKind::DbWb:
            return "DB+WB";
        case eng::InputKind::DbDew:
            return "DB+Dew";
        case eng::InputKind::WbRh:
            return "WB+RH";
        case eng::InputKind::DewRh:
            return "Dew+RH";
        case eng::InputKind::WbDew:
            return "WB+Dew";
        case eng::InputKind::EnthalpyHumRatio:
            return "H+W";
        case eng::InputKind::DbHumRatio:
            return "DB+W";
    }
    return "?";
}

// The states of one pair at one pressure that moved beyond 1e-12, as a region.
struct Region {
    int count = 0, newBetter = 0, newWorse = 0;  // better: smaller or equal
    double dbLow = INFINITY, dbHigh = -INFINITY, wLow = INFINITY, wHigh = -INFINITY;
    double dewLow = INFINITY, dewHigh = -INFINITY, worstDifference = 0;
    std::string worstField;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: kaldrix-sweep-compare BASE NEW\n");
        return 2;
    }
    const std::vector<SweepCase> cases = kaldrix::bench::SweepCases();
    const std::vector<double> base = Read(argv[1], cases.size());
    const std::vector<double> next = Read(argv[2], cases.size());
    int gained = 0, confirmed = 0, lost = 0, solvedBoth = 0, moved = 0, worse = 0;
    std::vector<double> largest(Properties, 0);
    std::map<std::pair<std::string, double>, Region> regions;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const double* a = &base[i * RecordSize];
        const double* b = &next[i * RecordSize];
        if (a[0] != b[0]) {
            const SweepCase& c = cases[i];
            std::printf("%s: %s %g %g %g %g %g at %g Pa", a[0] != 0 ? "lost" : "gained",
                        KindName(c.input.Kind), c.input.DryBulb, c.input.WetBulb, c.input.DewPoint,
                        c.input.RelHumidity, c.input.HumRatio, c.pressure);
            if (a[0] != 0) {
                ++lost;
            } else if (Confirmed(c, b)) {
                ++confirmed;
                std::printf(": DB %g F, W %g, the same wet bulb and dew point from DB+W and DB+Dew",
                            Field(b, "DryBulb"), Field(b, "HumRatio"));
            } else {
                ++gained;
            }
            std::printf("\n");
            continue;
        }
        if (a[0] == 0) continue;
        ++solvedBoth;
        double worstHere = 0;
        std::string worstField;
        for (std::size_t k = 0; k < Properties; ++k) {
            const std::string_view name = eng::StateProperties[k].Name;
            const double scale = Scale(name, a[k + 1], b[k + 1]);
            const double d = scale == 0 ? 0 : std::fabs(a[k + 1] - b[k + 1]) / scale;
            largest[k] = std::max(largest[k], d);
            if (d > worstHere) {
                worstHere = d;
                worstField = std::string(name);
            }
        }
        if (!(worstHere > 1e-12)) continue;
        ++moved;
        const double ra = Residual(cases[i], a), rb = Residual(cases[i], b);
        // Residuals at the rounding of the functions (below 5e-14: a few hundred units of the
        // last place, where the saturation terms near boiling amplify the rounding of x_a), or
        // within 1 % of each other, count as equal.
        const bool better = rb <= 1.01 * ra || rb < 5e-14;
        Region& g = regions[{KindName(cases[i].input.Kind), cases[i].pressure}];
        ++g.count;
        (better ? g.newBetter : g.newWorse) += 1;
        if (!better) {
            ++worse;
            std::printf(
                "larger residual: %s %.17g %.17g %.17g %.17g %.17g at %g Pa: %.3g, was "
                "%.3g; %s differs by %.3g\n",
                KindName(cases[i].input.Kind), cases[i].input.DryBulb, cases[i].input.WetBulb,
                cases[i].input.DewPoint, cases[i].input.RelHumidity, cases[i].input.HumRatio,
                cases[i].pressure, rb, ra, worstField.c_str(), worstHere);
        }
        g.dbLow = std::min(g.dbLow, Field(b, "DryBulb"));
        g.dbHigh = std::max(g.dbHigh, Field(b, "DryBulb"));
        g.wLow = std::min(g.wLow, Field(b, "HumRatio"));
        g.wHigh = std::max(g.wHigh, Field(b, "HumRatio"));
        g.dewLow = std::min(g.dewLow, Field(b, "DewPoint"));
        g.dewHigh = std::max(g.dewHigh, Field(b, "DewPoint"));
        if (worstHere > g.worstDifference) {
            g.worstDifference = worstHere;
            g.worstField = worstField;
        }
    }
    std::printf(
        "inputs %zu, solved in both %d, gained %d (and %d real states the baseline "
        "missed), lost %d\n",
        cases.size(), solvedBoth, gained, confirmed, lost);
    std::printf("largest relative difference per property:\n");
    for (std::size_t k = 0; k < Properties; ++k) {
        std::printf("  %-15s %.3g\n", std::string(eng::StateProperties[k].Name).c_str(),
                    largest[k]);
    }
    std::printf("states beyond 1e-12: %d (new residual larger: %d)\n", moved, worse);
    for (const auto& [key, g] : regions) {
        std::printf(
            "  %-7s %9g Pa: %5d states (new residual smaller or equal %d, larger %d), DB "
            "%g to %g F, W %.3g to %.3g, dew %g to %g F; worst %.3g in %s\n",
            key.first.c_str(), key.second, g.count, g.newBetter, g.newWorse, g.dbLow, g.dbHigh,
            g.wLow, g.wHigh, g.dewLow, g.dewHigh, g.worstDifference, g.worstField.c_str());
    }
    return gained == 0 && lost == 0 && worse == 0 ? 0 : 1;
}
