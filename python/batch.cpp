// SPDX-License-Identifier: GPL-3.0-or-later
#include "python/batch.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>

#include "engine/grid_row.h"
#include "engine/input_pair.h"
#include "engine/number_text.h"
#include "engine/parallel_batch.h"
#include "engine/processes.h"
#include "engine/validators.h"

namespace kaldrix::python {

namespace eng = kaldrix::engine;

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Rows per thread below which another thread costs more than it saves.
constexpr std::size_t RowsPerThread = 64;

// The rows spread over at most `jobs` threads, the caller's included.
void RunRows(std::size_t rows, int jobs, const std::function<void(std::size_t)>& work) {
    const std::size_t useful = std::max<std::size_t>(1, rows / RowsPerThread);
    eng::ParallelBatch batch(static_cast<int>(std::min<std::size_t>(jobs, useful)));
    batch.Run(rows, work);
}

bool Present(const Column& c, std::size_t row) {
    return c.Given() && !std::isnan(c[row]);
}

// The reason a pair that passed its checks and its validator's tests has no state: the core's
// own reason for the pair, or (when the pair itself solves and only the validator's probe did
// not) the validator's message.
ReasonCode UnsolvableReason(eng::InputKind pair, double db, double wb, double rh, double dew,
                            double pressure) {
    eng::PairInput input;
    input.Kind = pair;
    input.DryBulb = db;
    input.WetBulb = wb;
    input.RelHumidity = rh;
    input.DewPoint = dew;
    const eng::NoStateReason reason = eng::SolveMoistAir(input, pressure).Reason;
    return reason == eng::NoStateReason::None ? CodeOf(eng::MessageId::Unsolvable) : CodeOf(reason);
}

// One row of SolveStates: its state, or the reason it has none.
std::optional<eng::MoistAirState> SolveRow(const std::array<Column, StateInputCount>& in,
                                           eng::UnitSystem system, double pressure, std::size_t row,
                                           ReasonCode& reason) {
    // The value in I-P units, 0 where not given.
    const auto value = [&](StateInput i) {
        return in[i].Given() ? eng::ToInchPound(StateInputQuantities[i], system, in[i][row]) : 0.0;
    };
    if (in[InW].Given() || in[InH].Given()) {
        const bool db = Present(in[InDb], row), w = Present(in[InW], row);
        const bool h = Present(in[InH], row);
        std::optional<eng::PairInput> input;
        if (w && h) {
            input = eng::PairInput::EnthalpyHumRatio(value(InH), value(InW),
                                                     db ? value(InDb) : DefaultStartDryBulb);
        } else if (w && db) {
            input = eng::PairInput::DbHumRatio(value(InDb), value(InW));
        }
        if (!input) {
            reason = CodeOf(eng::MessageId::NoInput);
            return std::nullopt;
        }
        eng::SolvedState solved = eng::SolveMoistAir(*input, pressure);
        reason = CodeOf(solved.Reason);
        return solved.State;
    }
    const std::optional<eng::InputKind> pair =
        eng::ChooseInputPair(Present(in[InDb], row), Present(in[InWb], row), Present(in[InRh], row),
                             Present(in[InDew], row));
    // Only the pair's own values are read. A value in SI units becomes the number a grid cell
    // holds: its I-P value in the program's number text (as kaldrix-cli grid --units si and the
    // calculator convert a typed value), so that the rows solve to the same bits.
    const auto cell = [&](StateInput i) {
        const double v = value(i);
        if (system == eng::UnitSystem::InchPound || !std::isfinite(v)) return v;
        return eng::ParseLeadingNumber(eng::FormatNumber(v));
    };
    const double db = cell(InDb), wb = cell(InWb), rh = cell(InRh), dew = cell(InDew);
    const eng::GridRow solved = eng::SolveGridRow(pair, db, wb, rh, dew, pressure);
    switch (solved.Status) {
        case eng::GridRowStatus::Solved:
            reason = Solved;
            return solved.State;
        case eng::GridRowStatus::Unsolvable:
            reason = UnsolvableReason(*solved.Pair, db, wb, rh, dew, pressure);
            return std::nullopt;
        default:
            reason = CodeOf(solved.Message);
            return std::nullopt;
    }
}

// ---- Processes ----

// A stream a process starts from: its input pair and where its dry bulb and its second value
// (wet bulb or RH) are among the inputs.
struct Stream {
    eng::InputKind Pair;  // DbWb or DbRh
    int DryBulb;
    int Second;
};

struct ProcessSpec {
    ProcessKind Kind;
    std::vector<Stream> Streams;
    std::vector<int> Flows;  // the two CFMs of a mixing, or the one dry-air flow
    std::function<eng::ProcessOutcome(const eng::Conditions&, const std::vector<double>&)> Run;
};

// The inputs of the processes and their quantities.
using Q = eng::Quantity;
constexpr Q T = Q::Temperature, Rh = Q::Percent, Cfm = Q::AirFlow, Flow = Q::DryAirFlow;
constexpr Q Heat = Q::HeatFlow, Water = Q::MassPerHour;
constexpr ProcessInput MixInputs[] = {{"db1", T}, {"wb1", T},  {"cfm1", Cfm},
                                      {"db2", T}, {"rh2", Rh}, {"cfm2", Cfm}};
constexpr ProcessInput HeatInputs[] = {{"db", T}, {"rh", Rh}, {"flow", Flow}, {"heat", Heat}};
constexpr ProcessInput WaterInputs[] = {
    {"db", T}, {"wb", T}, {"flow", Flow}, {"water", Water}, {"water_temp", T}};
constexpr ProcessInput HumidifyInputs[] = {
    {"db", T}, {"wb", T}, {"target", T}, {"water_temp", T}, {"flow", Flow}};
constexpr ProcessInput HeatToInputs[] = {{"db", T}, {"rh", Rh}, {"target", T}, {"flow", Flow}};

const std::vector<ProcessSpec>& Specs() {
    static const std::vector<ProcessSpec> specs = {
        {{"mix", MixInputs, ""},
         {{eng::InputKind::DbWb, 0, 1}, {eng::InputKind::DbRh, 3, 4}},
         {2, 5},
         [](const eng::Conditions& c, const std::vector<double>& v) {
             return eng::MixAirStreams(c, v[0], v[1], v[2], v[3], v[4], v[5]);
         }},
        {{"add_heat", HeatInputs, ""},
         {{eng::InputKind::DbRh, 0, 1}},
         {2},
         [](const eng::Conditions& c, const std::vector<double>& v) {
             return eng::AddHeat(c, v[0], v[1], v[2], v[3]);
         }},
        {{"add_water", WaterInputs, ""},
         {{eng::InputKind::DbWb, 0, 1}},
         {2},
         [](const eng::Conditions& c, const std::vector<double>& v) {
             return eng::AddWaterToAir(c, v[0], v[1], v[2], v[3], v[4]);
         }},
        {{"humidify_to_dew_point", HumidifyInputs, "water", Water},
         {{eng::InputKind::DbWb, 0, 1}},
         {4},
         [](const eng::Conditions& c, const std::vector<double>& v) {
             return eng::HumidifyToDewPoint(c, v[0], v[1], v[2], v[3], v[4]);
         }},
        {{"humidify_to_wet_bulb", HumidifyInputs, "water", Water},
         {{eng::InputKind::DbWb, 0, 1}},
         {4},
         [](const eng::Conditions& c, const std::vector<double>& v) {
             return eng::HumidifyToWetBulb(c, v[0], v[1], v[2], v[3], v[4]);
         }},
        {{"heat_to_dry_bulb", HeatToInputs, "heat", Heat},
         {{eng::InputKind::DbRh, 0, 1}},
         {3},
         [](const eng::Conditions& c, const std::vector<double>& v) {
             return eng::HeatToDryBulb(c, v[0], v[1], v[2], v[3]);
         }},
    };
    return specs;
}

// The checks of the command line's process command, in its order: the flows' range, each
// stream's range checks and validator (the calculator's), then the flows themselves.
ReasonCode CheckProcess(const ProcessSpec& spec, const std::vector<double>& v, double pressure) {
    const bool mixing = spec.Flows.size() == 2;
    for (const int flow : spec.Flows) {
        if (std::fabs(v[flow]) > MaxFlow) {
            return CodeOf(mixing ? FlowReason::CfmOutOfRange : FlowReason::FlowOutOfRange);
        }
    }
    for (const Stream& s : spec.Streams) {
        const double db = v[s.DryBulb];
        const double wb = s.Pair == eng::InputKind::DbWb ? v[s.Second] : 0;
        const double rh = s.Pair == eng::InputKind::DbRh ? v[s.Second] : 0;
        if (const eng::MessageId failure = eng::CheckInputPair(s.Pair, db, wb, rh, 0);
            failure != eng::MessageId::None) {
            return CodeOf(failure);
        }
        const eng::PairVerdict verdict = eng::ValidatePair(s.Pair, db, wb, rh, 0, pressure);
        if (verdict.Kind != eng::PairOutcome::Solved) return CodeOf(verdict.Message);
    }
    if (mixing) {
        if (v[spec.Flows[0]] == 0) return CodeOf(FlowReason::NoCfm1);
        if (v[spec.Flows[1]] == 0) return CodeOf(FlowReason::NoCfm2);
    } else if (!(v[spec.Flows[0]] > 0)) {
        return CodeOf(FlowReason::FlowNotAboveZero);
    }
    return Solved;
}

}  // namespace

void StateOutput::Write(std::size_t row, const eng::MoistAirState& state) const {
    const std::vector<StateField>& fields = StateFields();
    for (std::size_t f = 0; f < fields.size(); ++f) {
        Fields[f][row] = ResultValue(fields[f], state, System);
    }
    Reasons[row] = Solved;
}

void StateOutput::Fail(std::size_t row, ReasonCode reason) const {
    for (double* field : Fields) field[row] = NaN;
    if (Amount != nullptr) Amount[row] = NaN;
    Reasons[row] = reason;
}

void SolveStates(const std::array<Column, StateInputCount>& inputs, const Column& pressure,
                 std::size_t rows, int jobs, const StateOutput& out) {
    Reasons();  // the table is made before the threads look codes up
    RunRows(rows, jobs, [&](std::size_t row) {
        ReasonCode reason = Solved;
        if (const auto state = SolveRow(inputs, out.System, pressure[row], row, reason)) {
            out.Write(row, *state);
        } else {
            out.Fail(row, reason);
        }
    });
}

const std::vector<ProcessKind>& ProcessKinds() {
    static const std::vector<ProcessKind> kinds = [] {
        std::vector<ProcessKind> k;
        for (const ProcessSpec& spec : Specs()) k.push_back(spec.Kind);
        return k;
    }();
    return kinds;
}

void RunProcesses(std::size_t kind, const std::vector<Column>& inputs, const Column& pressure,
                  bool localCfm, std::size_t rows, int jobs, const StateOutput& out) {
    const ProcessSpec& spec = Specs().at(kind);
    Reasons();
    RunRows(rows, jobs, [&](std::size_t row) {
        std::vector<double> v(inputs.size());
        for (std::size_t i = 0; i < inputs.size(); ++i) {
            if (std::isnan(inputs[i][row])) return out.Fail(row, CodeOf(eng::MessageId::NoInput));
            v[i] = eng::ToInchPound(spec.Kind.Inputs[i].Of, out.System, inputs[i][row]);
        }
        const double p = pressure[row];
        if (const ReasonCode failed = CheckProcess(spec, v, p); failed != Solved) {
            return out.Fail(row, failed);
        }
        const eng::ProcessOutcome outcome = spec.Run({.Pressure = p, .LocalCfm = localCfm}, v);
        if (!outcome.State) return out.Fail(row, CodeOf(outcome.Message));
        out.Write(row, *outcome.State);
        if (out.Amount != nullptr) {
            out.Amount[row] = eng::FromInchPound(spec.Kind.AmountOf, out.System, outcome.Amount);
        }
    });
}

}  // namespace kaldrix::python
