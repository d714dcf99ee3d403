// SPDX-License-Identifier: MIT
#pragma once

#include "problem/MixedNumber.h"

#include <cstdint>
#include <numeric>

// Independent of the program's arithmetic: plain 64-bit rationals and std::gcd.

// N/D of an operand, a whole number w taken as w/1.
inline int64_t ImproperNumerator(const MixedNumber& m) {
    return m.Numer != 0 ? int64_t{m.Whole} * m.Denom + m.Numer : m.Whole;
}
inline int64_t ImproperDenominator(const MixedNumber& m) { return m.Numer != 0 ? m.Denom : 1; }

// The quotient in lowest terms as a mixed number: whole, numerator, denominator; 0, 0, 1 for zero.
inline MixedNumber ExactQuotient(const MixedNumber& a, const MixedNumber& b) {
    int64_t p = ImproperNumerator(a) * ImproperDenominator(b);
    int64_t q = ImproperDenominator(a) * ImproperNumerator(b);
    const int64_t g = std::gcd(p, q);
    p /= g;
    q /= g;
    if (p == 0)
        return {0, 0, 1};
    if (p % q == 0)
        return {static_cast<int32_t>(p / q), 0, 0};
    return {static_cast<int32_t>(p / q), static_cast<int32_t>(p % q), static_cast<int32_t>(q)};
}

// Places that cancel in N1/D1 × D2/N2: numerators against each other, denominators likewise.
inline int CancellingPlaces(const MixedNumber& a, const MixedNumber& b) {
    return (std::gcd(ImproperNumerator(a), ImproperNumerator(b)) != 1) +
           (std::gcd(ImproperDenominator(a), ImproperDenominator(b)) != 1);
}
