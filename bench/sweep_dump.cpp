// SPDX-License-Identifier: GPL-3.0-or-later
// kaldrix-sweep-dump FILE: solves every input of the result sweep (sweep_inputs.h) and writes,
// for each, whether it has a state and every property of the state at full precision, as raw
// bytes. Built beside another build of the engine (bench/compare), the two files are compared
// by kaldrix-sweep-compare.

#include <cstdio>
#include <vector>

#include "bench/sweep_inputs.h"
#include "engine/state_units.h"

int main(int argc, char** argv) {
    namespace eng = kaldrix::engine;
    if (argc != 2) {
        std::fprintf(stderr, "usage: kaldrix-sweep-dump FILE\n");
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "wb");
    if (out == nullptr) {
        std::perror(argv[1]);
        return 4;
    }
    for (const kaldrix::bench::SweepCase& c : kaldrix::bench::SweepCases()) {
        const eng::SolvedState s = eng::SolveMoistAir(c.input, c.pressure);
        std::vector<double> record(eng::StateProperties.size() + 3, 0.0);
        record[0] = s.State ? 1 : 0;
        if (s.State) {
            for (std::size_t i = 0; i < eng::StateProperties.size(); ++i) {
                record[i + 1] = (*s.State).*eng::StateProperties[i].Member;
            }
            record[eng::StateProperties.size() + 1] = s.State->SaturationExists ? 1 : 0;
            record[eng::StateProperties.size() + 2] = s.State->LiquidWetBulb.value_or(0);
        }
        std::fwrite(record.data(), sizeof(double), record.size(), out);
    }
    return std::fclose(out) == 0 ? 0 : 4;
}
