// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The worked examples of Psychro > "&Examples ", each a list of steps (example_steps.h).

#include <vector>

#include "examples/example_steps.h"

namespace kaldrix::examples {

Script MixedAirSupplyTarget();  // "&Mixed RA and OA, SA target"
// The first part of "5 &OA conditions, vs 1 SA": the six states typed in and calculated by the
// calculator's own keys.
Script FiveOutdoorConditionsCalculated();
Script SystemLoadSingle();    // "System load ( single )"
Script SystemLoadMultiple();  // "System load ( multiple )"
Script NonSaturatedAdp();     // "System load ( non-saturated ADP )"
Script SimplePsychChart();    // "&Simple Psych Chart "
Script ProcessLines();        // "&Process Lines"
Script EffectsOfAltitude();   // "&Effects of altitude"

// An item of the Examples menu and the example it runs.
struct ExampleItem {
    const char* menuItem;  // the frame's control name
    Script (*script)();
};
// The examples the menu runs, in the menu's order.
const std::vector<ExampleItem>& ExampleItems();

}  // namespace kaldrix::examples
