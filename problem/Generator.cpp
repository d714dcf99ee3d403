// SPDX-License-Identifier: MIT
#include "problem/Generator.h"

#include "problem/Arithmetic.h"

namespace {

// Draws random division problems until one cancels the way its mode asks. Yakubun0, 1 and 2 pass
// their mode to Yakubun, which refuses unusable bounds, then draws two wholes and two fractions
// per candidate for Judge to rule on. Reject lets the search go on, FailAtOnce ends it because the
// bounds rule out every candidate, and Accept ends it with a result. Failed is cleared once per
// call and only set after that, so callers must read it before the six numbers.
enum class Verdict { Accept, Reject, FailAtOnce };

Verdict Judge(int Mode, int32_t Whole1, int32_t Whole2, int32_t Denom1, int32_t Denom2, int32_t Numer1,
              int32_t Numer2) {
    const bool fraction1 = Numer1 != 0;
    const bool fraction2 = Numer2 != 0;
    // A fraction is missing only when its range has a 0 bound, which holds for every candidate, so
    // drawing again cannot help.
    if (!fraction1 && !fraction2)
        return Verdict::FailAtOnce;
    if (Mode == 2 && !(fraction1 && fraction2))
        return Verdict::FailAtOnce;
    // A zero divisor has no quotient: never hand one out.
    if (!fraction2 && Whole2 == 0)
        return Verdict::Reject;

    // Improper numerators: 2 3/7 gives 2 * 7 + 3 = 17. An operand without a fraction has Denom 0
    // and gets 0 here, so the whole-number branch below uses Whole instead.
    const int32_t N1 = Whole1 * Denom1 + Numer1;
    const int32_t N2 = Whole2 * Denom2 + Numer2;
    bool accept;
    if (fraction1 && fraction2) {
        // Dividing multiplies by the inverted divisor, so numerators cancel with each other, and
        // denominators likewise. 2/5 ÷ 4/7 has gcds 2 and 1: one place cancels, which suits mode 1
        // alone.
        const bool numeratorsCancel = Gcd(N1, N2) != 1;
        const bool denominatorsCancel = Gcd(Denom1, Denom2) != 1;
        switch (Mode) {
        case 0:
            accept = !numeratorsCancel && !denominatorsCancel;
            break;
        case 1:
            accept = numeratorsCancel != denominatorsCancel;
            break;
        default:
            // 2/9 ÷ 4/15 passes with gcds 2 and 3; 2/9 ÷ 4/9 does not, since equal denominators
            // vanish altogether.
            accept = numeratorsCancel && denominatorsCancel && Denom1 != Denom2;
            break;
        }
    } else {
        // A whole number w counts as w/1: only the numerator place can cancel.
        const bool cancels = fraction2 ? Gcd(Whole1, N2) != 1 : Gcd(N1, Whole2) != 1;
        // Mode 2 has already failed above without two fractions. 6 ÷ 2 1/4 has gcd(6, 9) = 3, so
        // mode 1 takes it and mode 0 does not.
        accept = Mode == 0 ? !cancels : cancels;
    }
    return accept ? Verdict::Accept : Verdict::Reject;
}

// A 0 at either end means no fraction, so 0..99 passes; otherwise 1 is kept out, as no proper
// fraction has that denominator.
bool DenominatorRangeUsable(int32_t Min, int32_t Max) { return Min == 0 || Max == 0 || Min >= 2; }

bool BoundsUsable(int32_t IntfMin, int32_t IntbMin, int32_t BunbofMin, int32_t BunbofMax, int32_t BunbobMin,
                  int32_t BunbobMax) {
    // Each pair is ascending, so the lower bounds tell whether any bound is negative.
    if (IntfMin < 0 || IntbMin < 0 || BunbofMin < 0 || BunbobMin < 0)
        return false;
    return DenominatorRangeUsable(BunbofMin, BunbofMax) && DenominatorRangeUsable(BunbobMin, BunbobMax);
}

void ReduceFraction(int32_t& Denom, int32_t& Numer) {
    if (Numer == 0)
        return;
    const int32_t g = Gcd(Denom, Numer);
    Denom /= g;
    Numer /= g;
}

} // namespace

void Generator::RandomFraction(int32_t Min, int32_t Max, int32_t& Denom, int32_t& Numer, int32_t& Failed) {
    if (Min == 0 || Max == 0) {
        Numer = 0;
        Denom = 0;
        return;
    }
    for (int pair = 1;; ++pair) {
        Denom = Min + rng.Random(Max - Min + 1);
        // Denom 6 gives Numer 1 to 4, of which 2, 3 and 4 share a factor with it, so both numbers
        // are drawn again. Denom 2 asks for Random(0), which is 0, and gives 1/2.
        Numer = 1 + rng.Random(Denom - 2);
        if (Gcd(Denom, Numer) == 1)
            return;
        if (pair == MaxFractionPairs) {
            Failed = 1;
            return;
        }
    }
}

void Generator::Yakubun(int Mode, int32_t IntfMin, int32_t IntfMax, int32_t IntbMin, int32_t IntbMax,
                        int32_t BunbofMin, int32_t BunbofMax, int32_t BunbobMin, int32_t BunbobMax,
                        int32_t& Whole1, int32_t& Whole2, int32_t& Denom1, int32_t& Denom2, int32_t& Numer1,
                        int32_t& Numer2, int32_t& Failed) {
    Failed = 0;
    if (!BoundsUsable(IntfMin, IntbMin, BunbofMin, BunbofMax, BunbobMin, BunbobMax)) {
        Whole1 = Whole2 = Denom1 = Denom2 = Numer1 = Numer2 = 0;
        Failed = 1;
        return;
    }
    for (int candidate = 1;; ++candidate) {
        // The order of the draws is part of the result: swapping these lines would give other
        // problems for the same seed.
        Whole1 = IntfMin + rng.Random(IntfMax - IntfMin + 1);
        Whole2 = IntbMin + rng.Random(IntbMax - IntbMin + 1);
        // Failed sticks: once a fraction runs out of pairs the call stays failed, even if a
        // candidate is then accepted.
        RandomFraction(BunbofMin, BunbofMax, Denom1, Numer1, Failed);
        RandomFraction(BunbobMin, BunbobMax, Denom2, Numer2, Failed);
        switch (Judge(Mode, Whole1, Whole2, Denom1, Denom2, Numer1, Numer2)) {
        case Verdict::Accept:
            if (YakuCheck == 1) {
                ReduceFraction(Denom1, Numer1);
                ReduceFraction(Denom2, Numer2);
            }
            return;
        case Verdict::FailAtOnce:
            Failed = 1;
            return;
        case Verdict::Reject:
            if (candidate == MaxCandidates) {
                Failed = 1;
                return;
            }
            break;
        }
    }
}

void Generator::Yakubun0(int32_t IntfMin, int32_t IntfMax, int32_t IntbMin, int32_t IntbMax,
                         int32_t BunbofMin, int32_t BunbofMax, int32_t BunbobMin, int32_t BunbobMax,
                         int32_t& Whole1, int32_t& Whole2, int32_t& Denom1, int32_t& Denom2, int32_t& Numer1,
                         int32_t& Numer2, int32_t& Failed) {
    Yakubun(0, IntfMin, IntfMax, IntbMin, IntbMax, BunbofMin, BunbofMax, BunbobMin, BunbobMax, Whole1, Whole2,
            Denom1, Denom2, Numer1, Numer2, Failed);
}

void Generator::Yakubun1(int32_t IntfMin, int32_t IntfMax, int32_t IntbMin, int32_t IntbMax,
                         int32_t BunbofMin, int32_t BunbofMax, int32_t BunbobMin, int32_t BunbobMax,
                         int32_t& Whole1, int32_t& Whole2, int32_t& Denom1, int32_t& Denom2, int32_t& Numer1,
                         int32_t& Numer2, int32_t& Failed) {
    Yakubun(1, IntfMin, IntfMax, IntbMin, IntbMax, BunbofMin, BunbofMax, BunbobMin, BunbobMax, Whole1, Whole2,
            Denom1, Denom2, Numer1, Numer2, Failed);
}

void Generator::Yakubun2(int32_t IntfMin, int32_t IntfMax, int32_t IntbMin, int32_t IntbMax,
                         int32_t BunbofMin, int32_t BunbofMax, int32_t BunbobMin, int32_t BunbobMax,
                         int32_t& Whole1, int32_t& Whole2, int32_t& Denom1, int32_t& Denom2, int32_t& Numer1,
                         int32_t& Numer2, int32_t& Failed) {
    Yakubun(2, IntfMin, IntfMax, IntbMin, IntbMax, BunbofMin, BunbofMax, BunbobMin, BunbobMax, Whole1, Whole2,
            Denom1, Denom2, Numer1, Numer2, Failed);
}
