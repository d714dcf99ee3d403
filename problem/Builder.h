// SPDX-License-Identifier: MIT
#pragma once

#include "problem/Bounds.h"
#include "problem/ProblemSet.h"
#include "problem/Random.h"

#include <cstdint>
#include <functional>

// Afterwards a <= b.
void SortPair(int32_t& a, int32_t& b);

// Fills problems 1..set.ProblemCount (at most ProblemSet::Capacity) with distinct problems of the
// cancellation mode ReductionMode (0, 1 or 2; any other value makes no problem), then unpacks them.
// When the set falls short, set.ProblemCount is lowered to the problems made and Shortfall is called,
// once, before the operands are unpacked.
void BuildProblemSet(ProblemSet& set, RandomSource& rng, int32_t IntfMin, int32_t IntfMax, int32_t IntbMin,
                     int32_t IntbMax, int32_t BunbofMin, int32_t BunbofMax, int32_t BunbobMin,
                     int32_t BunbobMax, int32_t ReductionMode, bool ToImproper, int32_t YakuCheck,
                     const std::function<void()>& Shortfall);

// The same, with the eight bounds carried as one.
void BuildProblemSet(ProblemSet& set, RandomSource& rng, const Bounds& bounds, int32_t ReductionMode,
                     bool ToImproper, int32_t YakuCheck, const std::function<void()>& Shortfall);
