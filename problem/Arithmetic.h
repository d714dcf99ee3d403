// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

// Euclid's rule: Gcd(a, 0) = a, Gcd(0, b) = b, Gcd(0, 0) = 0.
int32_t Gcd(int32_t a, int32_t b);

// Quotient of two mixed numbers, reduced to a mixed number in lowest terms.
// An exact quotient has Numer = Denom = 0; a zero quotient is 0, 0, 1.
// Exact for fields 0..99 and for improper operands made from them; any other fields are computed
// without overflow. A zero divisor has no quotient: the result is then 0, 0, 0.
void CalcAnswer(int32_t Whole1, int32_t Numer1, int32_t Denom1, int32_t Whole2, int32_t Numer2,
                int32_t Denom2, int32_t& Whole, int32_t& Numer, int32_t& Denom);
