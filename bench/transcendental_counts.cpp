// SPDX-License-Identifier: GPL-3.0-or-later
// How many calls of exp, log, pow and the trigonometric functions one solve makes, per input
// pair, at the ordinary states of engine_bench.cpp. The program is linked with the linker's
// --wrap for each of those functions, so every call from the engine, whichever file it is in,
// passes through a counter here.
//
//   kaldrix-transcendentals            prints the counts of each pair
//   kaldrix-transcendentals --check    also fails (exit 1) where DB+RH, DB+WB or DB+Dew take more
//                                      than 100, 70 or 80 calls

#include <cstdio>
#include <cstring>
#include <string>

#include "bench/ordinary_states.h"
#include "engine/moist_air.h"

extern "C" {
double __real_exp(double);
double __real_log(double);
double __real_pow(double, double);
double __real_acos(double);
double __real_cos(double);
double __real_sin(double);
double __real_log10(double);
double __real_cbrt(double);
double __real_log1p(double);
double __real_expm1(double);

namespace {
long Calls[10];
}  // namespace

double __wrap_exp(double x) {
    ++Calls[0];
    return __real_exp(x);
}
double __wrap_log(double x) {
    ++Calls[1];
    return __real_log(x);
}
double __wrap_pow(double x, double y) {
    ++Calls[2];
    return __real_pow(x, y);
}
double __wrap_acos(double x) {
    ++Calls[3];
    return __real_acos(x);
}
double __wrap_cos(double x) {
    ++Calls[4];
    return __real_cos(x);
}
double __wrap_sin(double x) {
    ++Calls[5];
    return __real_sin(x);
}
double __wrap_log10(double x) {
    ++Calls[6];
    return __real_log10(x);
}
double __wrap_cbrt(double x) {
    ++Calls[7];
    return __real_cbrt(x);
}
double __wrap_log1p(double x) {
    ++Calls[8];
    return __real_log1p(x);
}
double __wrap_expm1(double x) {
    ++Calls[9];
    return __real_expm1(x);
}
}

namespace {

namespace eng = kaldrix::engine;
namespace bench = kaldrix::bench;

struct Limit {
    eng::InputKind kind;
    long most;
};
constexpr Limit Limits[] = {
    {eng::InputKind::DbRh, 100}, {eng::InputKind::DbWb, 70}, {eng::InputKind::DbDew, 80}};

}  // namespace

int main(int argc, char** argv) {
    const bool check = argc > 1 && std::strcmp(argv[1], "--check") == 0;
    int status = 0;
    std::printf("%-6s %5s %5s %5s %5s %5s\n", "mode", "exp", "log", "other", "total", "limit");
    for (const eng::InputKind kind : bench::Kinds) {
        for (long& c : Calls) c = 0;
        const eng::SolvedState s = eng::SolveMoistAir(bench::OrdinaryState(kind), 101325);
        long total = 0;
        for (const long c : Calls) total += c;
        long limit = 0;
        for (const Limit& l : Limits) {
            if (l.kind == kind) limit = l.most;
        }
        std::printf("%-6d %5ld %5ld %5ld %5ld %5s%s\n", eng::ModeNumber(kind), Calls[0], Calls[1],
                    total - Calls[0] - Calls[1], total, limit ? std::to_string(limit).c_str() : "",
                    s.State ? "" : "  (no state)");
        if (!s.State || (check && limit && total > limit)) status = 1;
    }
    return status;
}
