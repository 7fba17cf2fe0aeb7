// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The states the engine's benchmarks solve: 70 F / 50 % at one atmosphere seen through each
// input pair (95 F / 75 F for DB + WB).

#include <array>

#include "engine/moist_air.h"
#include "engine/units.h"

namespace kaldrix::bench {

inline constexpr std::array<int, 8> Modes = {1, 2, 3, 4, 5, 6, 7, 9};

inline engine::PairInput OrdinaryState(int mode) {
    namespace eng = kaldrix::engine;
    const double w = 0.007816096960052957;
    const double h = eng::MolarEnthalpyFromEnglish(25.36717552257173, eng::MoleFracFromHumRatio(w));
    switch (mode) {
        case 1:
            return eng::PairInput::DbRh(70, 50);
        case 2:
            return eng::PairInput::DbWb(95, 75);
        case 3:
            return eng::PairInput::DbDew(70, 50.533);
        case 4:
            return eng::PairInput::WbRh(58.4406, 50);
        case 5:
            return eng::PairInput::DewRh(50.533, 50);
        case 6:
            return eng::PairInput::WbDew(58.4406, 50.533);
        case 7:
            return eng::PairInput::MolarEnthalpyHumRatio(h, w, 60);
        default:
            return eng::PairInput::DbHumRatio(70, w);
    }
}

}  // namespace kaldrix::bench
