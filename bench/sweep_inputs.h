// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The inputs of the engine's result sweep: every input pair over the formulation's range and
// beyond, at pressures from 5000 to 200000 Pa, generated the same way by every build, so that
// two builds' results can be compared state by state (sweep_dump.cpp, sweep_compare.cpp).

#include <vector>

#include "engine/moist_air.h"
#include "engine/units.h"

namespace kaldrix::bench {

struct SweepCase {
    double pressure;
    engine::PairInput input;
};

inline std::vector<SweepCase> SweepCases() {
    namespace eng = kaldrix::engine;
    using eng::PairInput;
    const double pressures[] = {5000, 7246, 30000, 59294.91, 69681, 84307, 101325, 105046, 200000};
    const double humidities[] = {0.1, 0.3, 1, 3, 10, 25, 50, 75, 95, 100};
    const double wetBulbDepressions[] = {0, 0.05, 0.2, 0.5, 1, 2, 4, 8, 15, 25, 40, 60};
    const double dewDepressions[] = {0, 0.1, 1, 3, 10, 20, 40, 60, 90, 130};
    const double humRatios[] = {1e-6, 1e-5, 1e-4, 1e-3, 0.005, 0.01, 0.02, 0.05, 0.1, 0.3, 1};
    std::vector<SweepCase> cases;
    for (const double P : pressures) {
        const auto add = [&](const PairInput& in) { cases.push_back({P, in}); };
        for (int i = 0; i <= 540; ++i) {
            const double db = -148 + i;  // to 392 F
            for (const double rh : humidities) add(PairInput::DbRh(db, rh));
            for (const double d : wetBulbDepressions) add(PairInput::DbWb(db, db - d));
            for (const double d : dewDepressions) add(PairInput::DbDew(db, db - d));
            for (const double w : humRatios) add(PairInput::DbHumRatio(db, w));
        }
        for (int i = 0; i <= 448; ++i) {
            const double t = -148 + i;  // to 300 F
            for (const double rh : humidities) {
                add(PairInput::WbRh(t, rh));
                add(PairInput::DewRh(t, rh));
            }
            for (const double d : dewDepressions) add(PairInput::WbDew(t, t - d));
        }
        for (int i = 0; i <= 220; ++i) {
            const double h = -40 + 2 * i;  // BTU/lb, to 400
            for (const double w : humRatios) add(PairInput::EnthalpyHumRatio(h, w, 70));
        }
    }
    return cases;
}

}  // namespace kaldrix::bench
