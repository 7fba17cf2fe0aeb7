// SPDX-License-Identifier: GPL-3.0-or-later
// kaldrix._kaldrix: the engine's core for the Python package kaldrix (python/kaldrix), which
// checks the arguments, broadcasts them and documents them. Here: rows of numbers in, the arrays
// of the results out, solved without the interpreter's lock.

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>
#include <sched.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/moist_air.h"
#include "engine/number_text.h"
#include "engine/parallel_batch.h"
#include "python/batch.h"

namespace py = pybind11;

namespace kaldrix::python {

namespace {

using Array = py::array_t<double, py::array::c_style | py::array::forcecast>;

Column ColumnOf(const std::optional<Array>& array) {
    if (!array) return {};
    return {array->data(), static_cast<std::size_t>(array->size())};
}

// The rows of a batch: the longest column (the package gives each column one value or one per
// row).
std::size_t RowCount(const std::vector<Column>& columns) {
    std::size_t rows = 1;
    for (const Column& c : columns) {
        if (c.Given() && c.Size != 1) rows = c.Size;
    }
    for (const Column& c : columns) {
        if (c.Given() && c.Size != 1 && c.Size != rows) {
            throw py::value_error("the inputs do not broadcast together");
        }
    }
    return rows;
}

// A pressure as a message shows it: the number text has no NaN or infinity (it writes 0).
std::string ShownPressure(double p) {
    if (std::isnan(p)) return "nan";
    if (std::isinf(p)) return p > 0 ? "inf" : "-inf";
    return engine::FormatNumber(p);
}

// The command line's messages for a pressure it refuses.
void CheckPressures(const Column& pressure) {
    for (std::size_t i = 0; i < pressure.Size; ++i) {
        const double p = pressure.Data[i];
        if (!(p > 0)) {
            throw py::value_error("pressure: " + ShownPressure(p) + " is not a positive number");
        }
        if (p < engine::LowestPressure || p > engine::HighestPressure) {
            throw py::value_error("pressure: " + ShownPressure(p) + " Pa is outside " +
                                  engine::FormatNumber(engine::LowestPressure) + " to " +
                                  engine::FormatNumber(engine::HighestPressure) + " Pa");
        }
    }
}

// The result arrays of `rows` rows: every field of the state, and the extra result when the
// name is given. Filled without the lock, returned as a dict and the reason codes.
struct Results {
    std::vector<py::array_t<double>> fields;
    std::optional<py::array_t<double>> amount;
    py::array_t<ReasonCode> reasons;
    StateOutput out;

    Results(std::size_t rows, engine::UnitSystem system, bool withAmount)
        : reasons(static_cast<py::ssize_t>(rows)) {
        const auto n = static_cast<py::ssize_t>(rows);
        out.System = system;
        for (std::size_t f = 0; f < StateFields().size(); ++f) {
            fields.emplace_back(n);
            out.Fields.push_back(fields.back().mutable_data());
        }
        if (withAmount) {
            amount.emplace(n);
            out.Amount = amount->mutable_data();
        }
        out.Reasons = reasons.mutable_data();
    }

    py::tuple Take(std::string_view amountName) {
        py::dict d;
        for (std::size_t f = 0; f < StateFields().size(); ++f) {
            d[py::str(StateFields()[f].Name)] = fields[f];
        }
        if (amount) d[py::str(std::string(amountName))] = *amount;
        return py::make_tuple(d, reasons);
    }
};

engine::UnitSystem SystemOf(int units) {
    return units == 1 ? engine::UnitSystem::Si : engine::UnitSystem::InchPound;
}

py::tuple SolveStatesPy(const std::vector<std::optional<Array>>& inputs, const Array& pressure,
                        int units, int jobs) {
    if (inputs.size() != StateInputCount) throw py::value_error("six inputs are expected");
    std::array<Column, StateInputCount> columns;
    for (std::size_t i = 0; i < StateInputCount; ++i) columns[i] = ColumnOf(inputs[i]);
    const Column p = ColumnOf(pressure);
    std::vector<Column> all(columns.begin(), columns.end());
    all.push_back(p);
    const std::size_t rows = RowCount(all);
    CheckPressures(p);
    Results results(rows, SystemOf(units), false);
    {
        py::gil_scoped_release unlocked;
        SolveStates(columns, p, rows, jobs, results.out);
    }
    return results.Take({});
}

py::tuple RunProcessPy(std::size_t kind, const std::vector<Array>& inputs, const Array& pressure,
                       bool localCfm, int units, int jobs) {
    if (kind >= ProcessKinds().size()) throw py::value_error("unknown process");
    const ProcessKind& k = ProcessKinds()[kind];
    if (inputs.size() != k.Inputs.size()) throw py::value_error("wrong number of inputs");
    std::vector<Column> columns;
    for (const Array& a : inputs) columns.push_back(ColumnOf(a));
    const Column p = ColumnOf(pressure);
    std::vector<Column> all = columns;
    all.push_back(p);
    const std::size_t rows = RowCount(all);
    CheckPressures(p);
    Results results(rows, SystemOf(units), !k.Amount.empty());
    results.out.AmountOf = k.AmountOf;
    {
        py::gil_scoped_release unlocked;
        RunProcesses(kind, columns, p, localCfm, rows, jobs, results.out);
    }
    return results.Take(k.Amount);
}

// 0 for I-P, 1 for SI, as the program names the systems ("ip", "I-P", "si", "SI").
int UnitsNamed(const std::string& name) {
    const auto system = engine::UnitSystemNamed(name);
    if (!system) throw py::value_error("units: '" + name + "' is not ip or si");
    return *system == engine::UnitSystem::Si ? 1 : 0;
}

// A quantity's units in both systems.
py::tuple UnitsOf(engine::Quantity q) {
    return py::make_tuple(std::string(engine::UnitOf(q, engine::UnitSystem::InchPound).Symbol),
                          std::string(engine::UnitOf(q, engine::UnitSystem::Si).Symbol));
}

// The cores this process may run on, as kaldrix-cli grid counts them.
int AvailableCores() {
    cpu_set_t cores;
    if (sched_getaffinity(0, sizeof cores, &cores) == 0) return std::max(1, CPU_COUNT(&cores));
    return engine::HardwareThreads();
}

}  // namespace

}  // namespace kaldrix::python

PYBIND11_MODULE(_kaldrix, m) {
    namespace kp = kaldrix::python;
    m.doc() = "The engine's core for the package kaldrix (use the package, not this module).";

    namespace eng = kaldrix::engine;
    // (name, I-P unit, SI unit, description) of each result.
    py::list fields;
    for (const kp::StateField& f : kp::StateFields()) {
        fields.append(
            py::make_tuple(f.Name, std::string(kp::ResultUnit(f, eng::UnitSystem::InchPound)),
                           std::string(kp::ResultUnit(f, eng::UnitSystem::Si)), f.Description));
    }
    m.attr("STATE_FIELDS") = fields;

    py::list reasons;
    for (const kp::Reason& r : kp::Reasons()) {
        reasons.append(py::make_tuple(r.Name, r.Message, r.MessageSi));
    }
    m.attr("REASONS") = reasons;

    // (name, [input], amount, (I-P unit, SI unit)) of each process.
    py::list processes;
    for (const kp::ProcessKind& k : kp::ProcessKinds()) {
        py::list inputs;
        for (const kp::ProcessInput& i : k.Inputs) inputs.append(std::string(i.Name));
        processes.append(py::make_tuple(std::string(k.Name), inputs, std::string(k.Amount),
                                        kp::UnitsOf(k.AmountOf)));
    }
    m.attr("PROCESSES") = processes;

    m.def("available_cores", &kp::AvailableCores);
    m.def("units_named", &kp::UnitsNamed, py::arg("name"));
    m.def("solve_states", &kp::SolveStatesPy, py::arg("inputs"), py::arg("pressure"),
          py::arg("units"), py::arg("jobs"));
    m.def("run_process", &kp::RunProcessPy, py::arg("kind"), py::arg("inputs"), py::arg("pressure"),
          py::arg("local_cfm"), py::arg("units"), py::arg("jobs"));
}
