// SPDX-License-Identifier: MIT
#include "problem/Bounds.h"
#include "problem/Builder.h"
#include "problem/Settings.h"

#include <benchmark/benchmark.h>

namespace {

void Build(benchmark::State& state, Bounds b, int32_t mode, int32_t requested) {
    LcgRandom rng(12345);
    ProblemSet set;
    int shortfalls = 0;
    for (auto _ : state) {
        set.ProblemCount = requested;
        BuildProblemSet(set, rng, b.IntfMin, b.IntfMax, b.IntbMin, b.IntbMax, b.BunbofMin, b.BunbofMax,
                        b.BunbobMin, b.BunbobMax, mode, false, 0, [&] { ++shortfalls; });
        benchmark::DoNotOptimize(set);
    }
    state.counters["problems"] = set.ProblemCount;
}

// The window's defaults: proper fractions with denominators 2..99.
BENCHMARK_CAPTURE(Build, DefaultsMode0, WorksheetSettings().bounds, 0, 20);
BENCHMARK_CAPTURE(Build, DefaultsMode1, WorksheetSettings().bounds, 1, 20);
BENCHMARK_CAPTURE(Build, DefaultsMode2, WorksheetSettings().bounds, 2, 20);

// Worst cases the limits allow: a single problem, so the second one runs into the 1001st call.
BENCHMARK_CAPTURE(Build, OnlyOneProblem, Bounds{0, 0, 0, 0, 2, 2, 2, 2}, 1, 20);
// Candidates never accepted: every generator call makes 1000 of them.
BENCHMARK_CAPTURE(Build, NeverAcceptedMode0, Bounds{0, 0, 0, 0, 2, 2, 2, 2}, 0, 20);
BENCHMARK_CAPTURE(Build, NeverAcceptedMode2, Bounds{99, 99, 99, 99, 2, 3, 2, 3}, 2, 20);
// Seven problems, the eighth found only among duplicates, each draw a fraction from a wide range.
BENCHMARK_CAPTURE(Build, SevenThenDuplicates, Bounds{0, 0, 1, 7, 2, 2, 0, 0}, 0, 20);
// Rarely accepted: both places must cancel with large whole parts and distinct denominators.
BENCHMARK_CAPTURE(Build, RarelyAcceptedMode2, Bounds{0, 99, 0, 99, 2, 99, 2, 99}, 2, 20);
BENCHMARK_CAPTURE(Build, RarelyAcceptedMode0, Bounds{0, 99, 0, 99, 60, 99, 60, 99}, 0, 20);
// The slowest found: one problem, 37 1/4 ÷ 99 1/3, taken about once in a hundred candidates, so each
// of the 1001 calls for the second problem draws about a hundred of them.
BENCHMARK_CAPTURE(Build, SlowestFound, Bounds{0, 99, 99, 99, 4, 4, 3, 3}, 1, 20)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
