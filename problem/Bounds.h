// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

// The ranges a problem's operands are drawn from: the whole parts and the denominators of the dividend
// (f) and the divisor (b). Each pair may come in either order; a 0 among a denominator's bounds means that
// operand has no fraction part.
struct Bounds {
    int32_t IntfMin = 0, IntfMax = 0;
    int32_t IntbMin = 0, IntbMax = 0;
    int32_t BunbofMin = 0, BunbofMax = 0;
    int32_t BunbobMin = 0, BunbobMax = 0;

    friend bool operator==(const Bounds&, const Bounds&) = default;
};
