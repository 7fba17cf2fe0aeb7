#pragma once

// The worked examples of Psychro > "&Examples ", each a list of steps (example_steps.h).

#include <vector>

#include "examples/example_steps.h"

namespace kaldrix::examples {

Script SystemLoadSingle();    // "System load ( single )"
Script SystemLoadMultiple();  // "System load ( multiple )"
Script EffectsOfAltitude();   // "&Effects of altitude"

// An item of the Examples menu and the example it runs.
struct ExampleItem {
    const char* menuItem;  // the frame's control name
    Script (*script)();
};
// The examples the menu runs, in the menu's order.
const std::vector<ExampleItem>& ExampleItems();

}  // namespace kaldrix::examples
