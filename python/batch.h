// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The Python module's work on arrays, without Python: rows of numbers in, one state (or the
// reason there is none) per row out, solved on the threads of an engine::ParallelBatch, as
// kaldrix-cli grid solves its rows. The interpreter's lock is not needed here.

#include <array>
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "engine/moist_air.h"
#include "engine/units.h"
#include "python/reasons.h"
#include "python/state_fields.h"

namespace kaldrix::python {

// A column of numbers: one value per row, or one value for every row (Size 1).
struct Column {
    const double* Data = nullptr;  // nullptr: not given
    std::size_t Size = 0;

    bool Given() const { return Data != nullptr; }
    double operator[](std::size_t row) const { return Data[Size == 1 ? 0 : row]; }
};

// Where the rows' results go: one array per entry of StateFields() and the reasons, each as
// long as the batch, in the units of System. A row without a state gets NaN in every field.
struct StateOutput {
    engine::UnitSystem System = engine::UnitSystem::InchPound;
    std::vector<double*> Fields;
    ReasonCode* Reasons = nullptr;
    // The extra result of a process (its water or heat), or nullptr.
    double* Amount = nullptr;
    engine::Quantity AmountOf = engine::Quantity::Fraction;

    void Write(std::size_t row, const engine::MoistAirState& state) const;
    void Fail(std::size_t row, ReasonCode reason) const;
};

// The inputs of a state, in the order the module takes them, and their quantities.
enum StateInput { InDb, InWb, InRh, InDew, InW, InH, StateInputCount };
inline constexpr std::array<engine::Quantity, StateInputCount> StateInputQuantities{{
    engine::Quantity::Temperature,
    engine::Quantity::Temperature,
    engine::Quantity::Percent,
    engine::Quantity::Temperature,
    engine::Quantity::HumRatio,
    engine::Quantity::Enthalpy,
}};

// The dry bulb the search of a W + h row starts from when no dry bulb is given (as the command
// line's state --w --h).
inline constexpr double DefaultStartDryBulb = 70;

// Solves `rows` states at the pressures (Pa) on `jobs` threads, the inputs in the units of
// out.System (the engine solves in I-P units; each value goes through its quantity's base). NaN
// is a missing value. Without
// W and h, each row is solved as a row of the grid is: the first two present of dry bulb, wet
// bulb, RH and dew point, the pair's range checks and its validator (engine::SolveGridRow). With
// W (and h), a row is solved directly from dry bulb and W, or from h and W (its dry bulb, if
// present, is where the search starts). The pressures must be in the tested range.
void SolveStates(const std::array<Column, StateInputCount>& inputs, const Column& pressure,
                 std::size_t rows, int jobs, const StateOutput& out);

// The air processes of engine/processes.h on rows of inputs.
struct ProcessInput {
    std::string_view Name;
    engine::Quantity Of;
};
struct ProcessKind {
    std::string_view Name;
    std::span<const ProcessInput> Inputs;  // in the order the operation takes them
    std::string_view Amount;               // the name of its extra result, or empty
    engine::Quantity AmountOf = engine::Quantity::Fraction;
};
const std::vector<ProcessKind>& ProcessKinds();

// Runs process `kind` (an index into ProcessKinds()) on each row: the streams it starts from get
// the calculator's range checks and validator, the flows its checks (a CFM of 0 or below 0 in a
// mixing, a dry-air flow not above 0, a flow beyond 1e15 either way); a NaN input is missing.
// The inputs and results are in the units of out.System.
void RunProcesses(std::size_t kind, const std::vector<Column>& inputs, const Column& pressure,
                  bool localCfm, std::size_t rows, int jobs, const StateOutput& out);

}  // namespace kaldrix::python
