// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The states the engine's benchmarks solve: 70 F / 50 % at one atmosphere seen through each
// input pair (95 F / 75 F for DB + WB).

#include <array>

#include "engine/moist_air.h"
#include "engine/units.h"

namespace kaldrix::bench {

namespace eng = kaldrix::engine;

// The size is written out, so a kind added to the list needs the 8 raised too; a size larger than
// the list would silently pad it with value-initialized kinds.
inline constexpr std::array<eng::InputKind, 8> Kinds = {
    eng::InputKind::DbRh,
    eng::InputKind::DbWb,
    eng::InputKind::DbDew,
    eng::InputKind::WbRh,
    eng::InputKind::DewRh,
    eng::InputKind::WbDew,
    eng::InputKind::EnthalpyHumRatio,
    eng::InputKind::DbHumRatio,
};

inline engine::PairInput OrdinaryState(eng::InputKind kind) {
    const double w = 0.007816096960052957;
    // The conversion uses the mole fraction derived from w, so h and w describe the same air only
    // while they are changed together.
    const double h = eng::MolarEnthalpyFromEnglish(25.36717552257173, eng::MoleFracFromHumRatio(w));
    switch (kind) {
        case eng::InputKind::DbRh:
            return eng::PairInput::DbRh(70, 50);
        case eng::InputKind::DbWb:
            return eng::PairInput::DbWb(95, 75);
        case eng::InputKind::DbDew:
            // 50.533 F is the rounded dew point of 70 F / 50 %, repeated in the DewRh and WbDew
            // pairs; 58.4406 F is its wet bulb.
            return eng::PairInput::DbDew(70, 50.533);
        case eng::InputKind::WbRh:
            return eng::PairInput::WbRh(58.4406, 50);
        case eng::InputKind::DewRh:
            return eng::PairInput::DewRh(50.533, 50);
        case eng::InputKind::WbDew:
            return eng::PairInput::WbDew(58.4406, 50.533);
        case eng::InputKind::EnthalpyHumRatio:
            return eng::PairInput::MolarEnthalpyHumRatio(h, w, 60);
        case eng::InputKind::DbHumRatio:
            // Leaves the switch for the return below, which also gives any value outside the
            // enumerators a valid pair.
            break;
    }
    return eng::PairInput::DbHumRatio(70, w);
}

}  // namespace kaldrix::bench
