// SPDX-License-Identifier: MIT
#include "problem/Builder.h"
#include "tests/Exact.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <numeric>

namespace {

// Builds a problem set from fuzzed settings and checks it against the rules that the settings
// imply. The builder gets the bounds in whatever order they came; they are sorted afterwards, so
// that the checks can treat each pair as a range. Operands are unpacked from the problem codes,
// checked on their own and as a pair, and then compared with the stored operands and the exact
// quotient. A broken rule traps, which the fuzzer reports as a crash on that input.
void Require(bool condition) {
    if (!condition)
        __builtin_trap();
}

void RequireOperand(const MixedNumber& m, int32_t wholeMin, int32_t wholeMax, int32_t denomMin,
                    int32_t denomMax) {
    Require(m.Whole >= wholeMin && m.Whole <= wholeMax);
    // A zero at either end of the denominator range means whole numbers without a fraction, stored
    // with numerator and denominator both 0.
    if (denomMin == 0 || denomMax == 0) {
        Require(m.Numer == 0 && m.Denom == 0);
        return;
    }
    Require(m.Denom >= std::max(denomMin, 2) && m.Denom <= denomMax);
    // The numerator stops two short of the denominator: sevenths run from 1 to 5, and halves and
    // thirds have 1 alone. The fraction must be in lowest terms.
    Require(m.Numer >= 1 && m.Numer <= std::max(1, m.Denom - 2) && std::gcd(m.Numer, m.Denom) == 1);
}

MixedNumber Improper(MixedNumber m) {
    // 2 3/4 becomes 2 * 4 + 3 = 11 over 4. Whole numbers and plain fractions come back unchanged.
    if (m.Whole != 0 && m.Denom != 0)
        m = {0, m.Whole * m.Denom + m.Numer, m.Denom};
    return m;
}

} // namespace

// Any bounds the window's two-character fields can hold, any mode, count and flags.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    int32_t bound[8];
    for (int32_t& b : bound)
        b = in.ConsumeIntegralInRange<int32_t>(-9, 99);
    const int32_t mode = in.ConsumeIntegralInRange<int32_t>(-1, 3);
    const int32_t requested = in.ConsumeIntegralInRange<int32_t>(-2, ProblemSet::Capacity);
    const bool toImproper = in.ConsumeBool();
    const int32_t yakuCheck = in.ConsumeIntegralInRange<int32_t>(0, 1);
    LcgRandom rng(in.ConsumeIntegral<uint32_t>());

    ProblemSet set;
    set.ProblemCount = requested;
    int shortfalls = 0;
    BuildProblemSet(set, rng, bound[0], bound[1], bound[2], bound[3], bound[4], bound[5], bound[6], bound[7],
                    mode, toImproper, yakuCheck, [&] { ++shortfalls; });

    // A request of zero or less must leave the count as it was and report no shortfall.
    if (requested <= 0) {
        Require(set.ProblemCount == requested && shortfalls == 0);
        return 0;
    }
    Require(set.ProblemCount >= 0 && set.ProblemCount <= requested);
    // However many problems are lacking, the callback runs once.
    Require(shortfalls == (set.ProblemCount < requested ? 1 : 0));
    for (int i = 0; i < 8; i += 2)
        std::sort(bound + i, bound + i + 2);
    for (int k = 1; k <= set.ProblemCount; ++k) {
        // Codes count from 0, but operands and answers from 1: problem 1 is ProblemCodes[0] and
        // Operand1[1].
        const CodePair codes = set.ProblemCodes[k - 1];
        for (int j = 0; j < k - 1; ++j)
            Require(!(set.ProblemCodes[j] == codes));
        const MixedNumber dividend = UnpackMixed(codes.Dividend), divisor = UnpackMixed(codes.Divisor);
        RequireOperand(dividend, bound[0], bound[1], bound[4], bound[5]);
        RequireOperand(divisor, bound[2], bound[3], bound[6], bound[7]);
        Require(divisor.Whole != 0 || divisor.Numer != 0);
        Require(CancellingPlaces(dividend, divisor) == mode);
        Require(mode != 2 || dividend.Denom != divisor.Denom);
        Require(set.Operand1[k] == (toImproper ? Improper(dividend) : dividend));
        Require(set.Operand2[k] == (toImproper ? Improper(divisor) : divisor));
        // Fills Answers[k], so it must come before the comparison.
        set.MakeAnswer(k);
        Require(set.Answers[k] == ExactQuotient(dividend, divisor));
    }
    return 0;
}
