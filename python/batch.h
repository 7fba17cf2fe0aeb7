// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The Python module's work on arrays, without Python: rows of numbers in, one state (or the
// reason there is none) per row out, solved on the threads of an engine::ParallelBatch, as
// kaldrix-cli grid solves its rows. The interpreter's lock is not needed here.

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/moist_air.h"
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

// Where the rows' results go: one array per line of StateFields and the reasons, each as long
// as the batch. A row without a state gets NaN in every field.
struct StateOutput {
    std::array<double*, StateFields.size()> Fields{};
    ReasonCode* Reasons = nullptr;
    // The extra result of a process (its water or heat), or nullptr.
    double* Amount = nullptr;

    void Write(std::size_t row, const engine::MoistAirState& state) const;
    void Fail(std::size_t row, ReasonCode reason) const;
};

// The inputs of a state, in the order the module takes them.
enum StateInput { InDb, InWb, InRh, InDew, InW, InH, StateInputCount };

// The dry bulb the search of a W + h row starts from when no dry bulb is given (as the command
// line's state --w --h).
inline constexpr double DefaultStartDryBulb = 70;

// Solves `rows` states at the pressures (Pa) on `jobs` threads. NaN is a missing value. Without
// W and h, each row is solved as a row of the grid is: the first two present of dry bulb, wet
// bulb, RH and dew point, the pair's range checks and its validator (engine::SolveGridRow). With
// W (and h), a row is solved directly from dry bulb and W, or from h and W (its dry bulb, if
// present, is where the search starts). The pressures must be in the tested range.
void SolveStates(const std::array<Column, StateInputCount>& inputs, const Column& pressure,
                 std::size_t rows, int jobs, const StateOutput& out);

// The air processes of engine/processes.h on rows of inputs.
struct ProcessKind {
    std::string_view Name;
    std::vector<std::string_view> Inputs;  // their names, in the order the operation takes them
    std::string_view Amount;               // the name of its extra result, or empty
};
const std::vector<ProcessKind>& ProcessKinds();

// Runs process `kind` (an index into ProcessKinds()) on each row: the streams it starts from get
// the calculator's range checks and validator, the flows its checks (a CFM of 0 or below 0 in a
// mixing, a dry-air flow not above 0, a flow beyond 1e15 either way); a NaN input is missing.
void RunProcesses(std::size_t kind, const std::vector<Column>& inputs, const Column& pressure,
                  bool localCfm, std::size_t rows, int jobs, const StateOutput& out);

}  // namespace kaldrix::python
