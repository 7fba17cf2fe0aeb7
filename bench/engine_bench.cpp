// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the engine: a full solve in each mode at ordinary states (the core, and the worksheet
// adapter on top of it), and the two functions the root finder calls most.

#include <benchmark/benchmark.h>

#include "bench/ordinary_states.h"
#include "engine/moist_air.h"
#include "engine/saturation.h"
#include "engine/units.h"
#include "engine/worksheet.h"

namespace {

namespace eng = kaldrix::engine;

void BM_SolveMoistAir(benchmark::State& state) {
    // The argument is the kind's solve mode, as the benchmark's name shows it.
    const eng::PairInput pair =
        kaldrix::bench::OrdinaryState(*eng::InputKindOfMode(static_cast<int>(state.range(0))));
    bool solved = true;
    for (auto _ : state) {
        const eng::SolvedState s = eng::SolveMoistAir(pair, 101325);
        solved = solved && s.State.has_value();
        benchmark::DoNotOptimize(s);
    }
    if (!solved) state.SkipWithError("the state did not solve");
}
BENCHMARK(BM_SolveMoistAir)->Arg(1)->Arg(2)->Arg(3)->Arg(4)->Arg(5)->Arg(6)->Arg(7)->Arg(9);

// The worksheet adapter on top: the core's solve, the rounded row and SolveResults.
void BM_SolveState(benchmark::State& state) {
    const int mode = static_cast<int>(state.range(0));
    const eng::PairInput in = kaldrix::bench::OrdinaryState(*eng::InputKindOfMode(mode));
    eng::Worksheet e;
    e.CurrentState = 1;
    e.StateTable[1].Cfm = 1000;
    for (auto _ : state) {
        double rh = in.RelHumidity, w = in.HumRatio, h = in.MolarEnthalpy;
        const eng::SolveStatus status =
            eng::SolveState(e, in.DryBulb, in.WetBulb, in.DewPoint, rh, w, h, mode);
        benchmark::DoNotOptimize(status);
        benchmark::DoNotOptimize(e.StateTable[1]);
    }
    if (e.SolveCount == 0) state.SkipWithError("the state did not solve");
}
BENCHMARK(BM_SolveState)->Arg(1)->Arg(2)->Arg(3)->Arg(4)->Arg(5)->Arg(6)->Arg(7)->Arg(9);

void BM_EnhancementFactor(benchmark::State& state) {
    double T = 293.15;
    for (auto _ : state) {
        benchmark::DoNotOptimize(T);
        benchmark::DoNotOptimize(eng::EnhancementFactor(101325, T));
    }
}
BENCHMARK(BM_EnhancementFactor);

void BM_MoistAirMolarVolume(benchmark::State& state) {
    double T = 293.15;
    double xa = 0.99;
    for (auto _ : state) {
        benchmark::DoNotOptimize(T);
        benchmark::DoNotOptimize(xa);
        benchmark::DoNotOptimize(eng::MoistAirMolarVolume(101325, T, xa));
    }
}
BENCHMARK(BM_MoistAirMolarVolume);

}  // namespace

BENCHMARK_MAIN();
