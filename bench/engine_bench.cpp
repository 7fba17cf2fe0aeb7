// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the engine: a full solve in each mode at ordinary states (the core, and the worksheet
// adapter on top of it), and the two functions the root finder calls most.

#include <benchmark/benchmark.h>

#include "engine/moist_air.h"
#include "engine/saturation.h"
#include "engine/units.h"
#include "engine/worksheet.h"

namespace {

namespace eng = kaldrix::engine;

struct Inputs {
    double db, wb, dew, rh, w, h;
};

// 70 F / 50 % at one atmosphere seen through each input pair (95 F / 75 F for DB + WB).
Inputs OrdinaryState(int mode) {
    const double w = 0.007816096960052957;
    const double h = eng::MolarEnthalpyFromEnglish(25.36717552257173, eng::MoleFracFromHumRatio(w));
    switch (mode) {
        case eng::ModeDbRh:
            return {70, 0, 0, 50, 0, 0};
        case eng::ModeDbWb:
            return {95, 75, 0, 0, 0, 0};
        case eng::ModeDbDew:
            return {70, 0, 50.533, 0, 0, 0};
        case eng::ModeWbRh:
            return {0, 58.4406, 0, 50, 0, 0};
        case eng::ModeDewRh:
            return {0, 0, 50.533, 50, 0, 0};
        case eng::ModeWbDew:
            return {0, 58.4406, 50.533, 0, 0, 0};
        case eng::ModeEnthalpyHumRatio:
            return {60, 0, 0, 0, w, h};
        default:
            return {70, 0, 0, 0, w, 0};  // ModeDbHumRatio
    }
}

void BM_SolveMoistAir(benchmark::State& state) {
    const int mode = static_cast<int>(state.range(0));
    const Inputs in = OrdinaryState(mode);
    const eng::PairInput pair{
        static_cast<eng::InputKind>(mode), in.db, in.wb, in.dew, in.rh, in.w, in.h};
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
    const Inputs in = OrdinaryState(mode);
    eng::Engine e;
    e.CurrentState = 1;
    e.StateTable[1].Cfm = 1000;
    for (auto _ : state) {
        double rh = in.rh, w = in.w, h = in.h;
        const eng::SolveStatus status = eng::SolveState(e, in.db, in.wb, in.dew, rh, w, h, mode);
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
