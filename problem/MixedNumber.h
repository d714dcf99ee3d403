// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

// A whole part with an optional fraction part. Denom 0 means "no fraction part" (Numer is then 0).
struct MixedNumber {
    int32_t Whole = 0;
    int32_t Numer = 0;
    int32_t Denom = 0;

    friend bool operator==(const MixedNumber&, const MixedNumber&) = default;
};

// Whole * 10000 + Numer * 100 + Denom; lossless only for fields 0..99, which the duplicate test relies on.
using MixedCode = int32_t;

constexpr MixedCode PackMixed(int32_t Whole, int32_t Numer, int32_t Denom) {
    return Whole * 10000 + Numer * 100 + Denom;
}

constexpr MixedNumber UnpackMixed(MixedCode code) {
    const int32_t rest = code / 100;
    return {rest / 100, rest % 100, code % 100};
}
