// SPDX-License-Identifier: MIT
#include "problem/Builder.h"

#include "problem/Generator.h"

#include <algorithm>
#include <cassert>
#include <utility>

// Makes a worksheet by drawing one candidate at a time from a Generator, writing its packed codes
// into the next slot of the set and keeping it only when no earlier slot holds the same pair. The
// bounds are put in order first, so callers may give them either way round. Both ways out, a full
// set or a shortfall, end with UnpackProblems, called once ProblemCount is final. The overload
// taking Bounds only forwards.
void SortPair(int32_t& a, int32_t& b) {
    if (a > b)
        std::swap(a, b);
}

namespace {

using Yakubun = void (Generator::*)(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                                    int32_t&, int32_t&, int32_t&, int32_t&, int32_t&, int32_t&, int32_t&);

// Indexed by ReductionMode, so the order must stay 0, 1, 2, and modeKnown must hold before an
// entry is used.
constexpr Yakubun YakubunOfMode[] = {&Generator::Yakubun0, &Generator::Yakubun1, &Generator::Yakubun2};

// Whether problem i (0-based) repeats one of the problems before it.
bool IsDuplicate(const ProblemSet& set, int i) {
    // Only the first i slots are searched, since those from i on hold the candidate itself or
    // leftovers; for i = 0 the range is empty.
    const auto begin = set.ProblemCodes.begin();
    return std::find(begin, begin + i, set.ProblemCodes[i]) != begin + i;
}

} // namespace

void BuildProblemSet(ProblemSet& set, RandomSource& rng, int32_t IntfMin, int32_t IntfMax, int32_t IntbMin,
                     int32_t IntbMax, int32_t BunbofMin, int32_t BunbofMax, int32_t BunbobMin,
                     int32_t BunbobMax, int32_t ReductionMode, bool ToImproper, int32_t YakuCheck,
                     const std::function<void()>& Shortfall) {
    assert(set.ProblemCount <= ProblemSet::Capacity);
    SortPair(IntfMin, IntfMax);
    SortPair(IntbMin, IntbMax);
    SortPair(BunbofMin, BunbofMax);
    SortPair(BunbobMin, BunbobMax);

    Generator generator(rng, YakuCheck);
    const bool modeKnown = ReductionMode >= 0 && ReductionMode <= 2;
    const int32_t requested = set.ProblemCount;
    int32_t Whole1 = 0, Whole2 = 0, Denom1 = 0, Denom2 = 0, Numer1 = 0, Numer2 = 0;
    int32_t Failed = 0;

    for (int32_t i = 1; i <= requested; ++i) {
        int Attempts = 0;
        for (;;) {
            if (modeKnown)
                (generator.*YakubunOfMode[ReductionMode])(IntfMin, IntfMax, IntbMin, IntbMax, BunbofMin,
                                                          BunbofMax, BunbobMin, BunbobMax, Whole1, Whole2,
                                                          Denom1, Denom2, Numer1, Numer2, Failed);
            else
                Failed = 1;
            // The 1001st call is the one that gives up: 1000 candidates, all duplicates.
            if (++Attempts > Generator::MaxCandidates)
                Failed = 1;
            // Failing on problem 8, for example, leaves ProblemCount at 7; slot 7 may still hold a
            // rejected duplicate, but it lies beyond the count.
            if (Failed == 1) {
                set.ProblemCount = i - 1;
                // An empty function would throw when called. The count is already lowered, so the
                // callback can read it.
                if (Shortfall)
                    Shortfall();
                set.UnpackProblems(ToImproper);
                return;
            }
            // Stored before the duplicate test: a rejected candidate is overwritten by the next.
            set.ProblemCodes[i - 1] = {PackMixed(Whole1, Numer1, Denom1), PackMixed(Whole2, Numer2, Denom2)};
            if (!IsDuplicate(set, i - 1))
                break;
        }
    }
    set.UnpackProblems(ToImproper);
}

void BuildProblemSet(ProblemSet& set, RandomSource& rng, const Bounds& bounds, int32_t ReductionMode,
                     bool ToImproper, int32_t YakuCheck, const std::function<void()>& Shortfall) {
    BuildProblemSet(set, rng, bounds.IntfMin, bounds.IntfMax, bounds.IntbMin, bounds.IntbMax,
                    bounds.BunbofMin, bounds.BunbofMax, bounds.BunbobMin, bounds.BunbobMax, ReductionMode,
                    ToImproper, YakuCheck, Shortfall);
}
