#include "Arithmetic.h"

int32_t Gcd(int32_t a, int32_t b) {
    while (b != 0) {
        const int32_t r = a % b;
        a = b;
        b = r;
    }
    return a;
}

void CalcAnswer(int32_t Whole1, int32_t Numer1, int32_t Denom1, int32_t Whole2, int32_t Numer2, int32_t Denom2,
                int32_t& Whole, int32_t& Numer, int32_t& Denom) {
    const bool fraction1 = Denom1 != 0 && Numer1 != 0;
    const bool fraction2 = Denom2 != 0 && Numer2 != 0;
    const int32_t N1 = Whole1 * Denom1 + Numer1;
    const int32_t N2 = Whole2 * Denom2 + Numer2;

    // a/b ÷ c/d = (a * d) / (b * c), a whole number w taken as w/1, nothing reduced beforehand.
    int32_t P, Q;
    if (fraction1 && fraction2) {
        P = N1 * Denom2;
        Q = N2 * Denom1;
    } else if (fraction1) {
        P = N1;
        Q = Denom1 * Whole2;
    } else if (fraction2) {
        P = Denom2 * Whole1;
        Q = N2;
    } else {
        P = Whole1;
        Q = Whole2;
    }

    if (Q == 0) {
        Whole = Numer = Denom = 0;
        return;
    }
    if (Q > P) {
        const int32_t g = Gcd(P, Q);
        Whole = 0;
        Numer = P / g;
        Denom = Q / g;
        return;
    }
    Whole = P / Q;
    const int32_t R = P - Whole * Q;
    if (R <= 0) {
        Numer = Denom = 0;
        return;
    }
    const int32_t g = Gcd(R, Q);
    Numer = R / g;
    Denom = Q / g;
}
