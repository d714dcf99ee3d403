// SPDX-License-Identifier: MIT
#pragma once

#include "problem/Random.h"

#include <cstdint>

// Draws single division problems under a cancellation mode. YakuCheck is the item index of the choice
// on reducing the given fractions (0 "混合", 1 "なし").
//
// Every Yakubun call writes all seven outputs; the six numbers are a problem only when Failed is 0.
// Each pair of bounds comes in ascending order. Bounds outside what the window hints at (a negative
// bound, or a denominator range without a 0 bound that holds 1) are refused before any draw.
class Generator {
public:
    Generator(RandomSource& rng, int32_t YakuCheck) : rng(rng), YakuCheck(YakuCheck) {}

    static constexpr int MaxCandidates = 1000;
    static constexpr int MaxFractionPairs = 1000;

    // No place cancels.
    void Yakubun0(int32_t IntfMin, int32_t IntfMax, int32_t IntbMin, int32_t IntbMax, int32_t BunbofMin,
                  int32_t BunbofMax, int32_t BunbobMin, int32_t BunbobMax, int32_t& Whole1, int32_t& Whole2,
                  int32_t& Denom1, int32_t& Denom2, int32_t& Numer1, int32_t& Numer2, int32_t& Failed);
    // Exactly one place cancels.
    void Yakubun1(int32_t IntfMin, int32_t IntfMax, int32_t IntbMin, int32_t IntbMax, int32_t BunbofMin,
                  int32_t BunbofMax, int32_t BunbobMin, int32_t BunbobMax, int32_t& Whole1, int32_t& Whole2,
                  int32_t& Denom1, int32_t& Denom2, int32_t& Numer1, int32_t& Numer2, int32_t& Failed);
    // Both places cancel, and the denominators differ.
    void Yakubun2(int32_t IntfMin, int32_t IntfMax, int32_t IntbMin, int32_t IntbMax, int32_t BunbofMin,
                  int32_t BunbofMax, int32_t BunbobMin, int32_t BunbobMax, int32_t& Whole1, int32_t& Whole2,
                  int32_t& Denom1, int32_t& Denom2, int32_t& Numer1, int32_t& Numer2, int32_t& Failed);

    // A fraction in lowest terms with Denom in Min..Max and 1 <= Numer <= Denom - 2 (1 for Denom 2).
    // A 0 bound gives no fraction (0, 0) without a draw. Sets Failed after MaxFractionPairs unusable
    // pairs and never clears it.
    void RandomFraction(int32_t Min, int32_t Max, int32_t& Denom, int32_t& Numer, int32_t& Failed);

private:
    void Yakubun(int Mode, int32_t IntfMin, int32_t IntfMax, int32_t IntbMin, int32_t IntbMax,
                 int32_t BunbofMin, int32_t BunbofMax, int32_t BunbobMin, int32_t BunbobMax, int32_t& Whole1,
                 int32_t& Whole2, int32_t& Denom1, int32_t& Denom2, int32_t& Numer1, int32_t& Numer2,
                 int32_t& Failed);

    RandomSource& rng;
    int32_t YakuCheck;
};
