// SPDX-License-Identifier: MIT
#include "problem/Arithmetic.h"

#include <array>
#include <bit>
#include <utility>

namespace {

template <class Integer> constexpr Integer Euclid(Integer a, Integer b) {
    while (b != 0) {
        const Integer r = a % b;
        a = b;
        b = r;
    }
    return a;
}

// Wide enough that no product of 32-bit fields overflows, whatever the fields hold.
__extension__ typedef __int128 Wide;

// The generators test numbers below 100 for common divisors again and again: a table answers
// without a division.
constexpr int Tabled = 128;
constexpr auto SmallGcd = [] {
    std::array<std::array<uint8_t, Tabled>, Tabled> table{};
    for (int a = 0; a < Tabled; ++a)
        for (int b = 0; b < Tabled; ++b)
            table[a][b] = static_cast<uint8_t>(Euclid(a, b));
    return table;
}();

// The same value as Euclid for non-negative arguments, by shifts and subtractions.
int32_t BinaryGcd(uint32_t u, uint32_t v) {
    if (u == 0 || v == 0)
        return static_cast<int32_t>(u | v);
    const int shift = std::countr_zero(u | v);
    u >>= std::countr_zero(u);
    do {
        v >>= std::countr_zero(v);
        if (u > v)
            std::swap(u, v);
        v -= u;
    } while (v != 0);
    return static_cast<int32_t>(u << shift);
}

} // namespace

int32_t Gcd(int32_t a, int32_t b) {
    if (static_cast<uint32_t>(a) < Tabled && static_cast<uint32_t>(b) < Tabled)
        return SmallGcd[a][b];
    if (a >= 0 && b >= 0)
        return BinaryGcd(static_cast<uint32_t>(a), static_cast<uint32_t>(b));
    return Euclid(a, b);
}

void CalcAnswer(int32_t Whole1, int32_t Numer1, int32_t Denom1, int32_t Whole2, int32_t Numer2,
                int32_t Denom2, int32_t& Whole, int32_t& Numer, int32_t& Denom) {
    const bool fraction1 = Denom1 != 0 && Numer1 != 0;
    const bool fraction2 = Denom2 != 0 && Numer2 != 0;
    const Wide N1 = Wide{Whole1} * Denom1 + Numer1;
    const Wide N2 = Wide{Whole2} * Denom2 + Numer2;

    // a/b ÷ c/d = (a * d) / (b * c), a whole number w taken as w/1, nothing reduced beforehand.
    Wide P, Q;
    if (fraction1 && fraction2) {
        P = N1 * Denom2;
        Q = N2 * Denom1;
    } else if (fraction1) {
        P = N1;
        Q = Wide{Denom1} * Whole2;
    } else if (fraction2) {
        P = Wide{Denom2} * Whole1;
        Q = N2;
    } else {
        P = Whole1;
        Q = Whole2;
    }

    if (Q == 0) {
        Whole = Numer = Denom = 0;
        return;
    }
    // Fields of the set give quotients within 32 bits; others wrap, as 32-bit results must.
    const auto narrow = [](Wide w) { return static_cast<int32_t>(w); };
    if (Q > P) {
        const Wide g = Euclid(P, Q);
        Whole = 0;
        Numer = narrow(P / g);
        Denom = narrow(Q / g);
        return;
    }
    const Wide whole = P / Q;
    const Wide R = P - whole * Q;
    Whole = narrow(whole);
    if (R <= 0) {
        Numer = Denom = 0;
        return;
    }
    const Wide g = Euclid(R, Q);
    Numer = narrow(R / g);
    Denom = narrow(Q / g);
}
