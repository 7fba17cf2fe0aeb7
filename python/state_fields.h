// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The properties of a solved state as the Python module hands them out: the engine's table of
// them (engine::StateProperties: each property's member and quantity), under Python's names
// (DryBulb is dry_bulb). A new property of the state is a line of that table and comes out here
// with its units in both systems; a few words for the docstrings may follow in state_fields.cpp.

#include <string>
#include <string_view>
#include <vector>

#include "engine/moist_air.h"
#include "engine/state_units.h"
#include "engine/units.h"

namespace kaldrix::python {

struct StateField {
    std::string Name;  // the key of the result
    const engine::StateProperty* Property;
    std::string Description;
};

// Every property, in the order of engine::StateProperties.
const std::vector<StateField>& StateFields();

// The result's value of a property in the system. The barometric pressure stays in Pa, the unit
// the module takes it in; every other property is as the program shows it in the system, and
// those that have no value where saturated air can not exist at the dry bulb (above the
// boiling point: the degree of saturation, the saturation humidity ratio) are NaN there.
double ResultValue(const StateField& field, const engine::MoistAirState& state,
                   engine::UnitSystem system);
// The unit of that value.
std::string_view ResultUnit(const StateField& field, engine::UnitSystem system);

}  // namespace kaldrix::python
