// SPDX-License-Identifier: MIT
#include "problem/Builder.h"
#include "problem/Bounds.h"
#include "problem/Settings.h"
#include "tests/ScriptedRandom.h"
#include "tests/Worksheet.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The bounds are read from a default-constructed WorksheetSettings, so a changed default reaches
// these tests without an edit here.
const Bounds WindowDefaults = WorksheetSettings().bounds;

// A set whose operands carry marks, to see which entries a build rewrites.
ProblemSet MarkedSet(int32_t requested) {
    ProblemSet set;
    // Operands are counted from 1, and the whole part is the entry's own number: an untouched
    // entry 2 still reads 2 98/99.
    for (int k = 1; k <= ProblemSet::Capacity; ++k)
        set.Operand1[k] = set.Operand2[k] = {k, 98, 99};
    // ProblemCount carries the request in and the number made out: below, 16 goes in and 1 comes
    // back when the problems run out.
    set.ProblemCount = requested;
    return set;
}

// The constructor runs the build on its own copy of start, so the finished object can be const and
// the set passed in stays as it was. The callback counts into shortfalls, which is already 0 when
// the constructor body begins.
struct Build {
    ProblemSet set;
    int shortfalls = 0;

    Build(ProblemSet start, RandomSource& rng, const Bounds& b, int32_t mode, bool toImproper = false)
        : set(start) {
        BuildProblemSet(set, rng, b.IntfMin, b.IntfMax, b.IntbMin, b.IntbMax, b.BunbofMin, b.BunbofMax,
                        b.BunbobMin, b.BunbobMax, mode, toImproper, 0, [this] { ++shortfalls; });
    }
};

TEST(SortPair, OrdersAscending) {
    int32_t a = 5, b = 2;
    SortPair(a, b);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 5);
    // The pair is in order by now, so a plain swap would fail here.
    SortPair(a, b);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 5);
    int32_t c = 4, d = 4;
    SortPair(c, d);
    EXPECT_EQ(c, 4);
    EXPECT_EQ(d, 4);
}

TEST(BuildProblemSet, ReversedBoundsBehaveAsOrdered) {
    // Equal seeds give both builds the same draws, so a difference in the codes can come only from
    // the bounds, whose minimum and maximum are swapped in the second list.
    LcgRandom first(42), second(42);
    const Build ordered(MarkedSet(20), first, {2, 5, 1, 3, 2, 9, 3, 12}, 1);
    const Build reversed(MarkedSet(20), second, {5, 2, 3, 1, 9, 2, 12, 3}, 1);
    EXPECT_EQ(ordered.set.ProblemCount, 20);
    EXPECT_EQ(ordered.set.ProblemCodes, reversed.set.ProblemCodes);
}

TEST(BuildProblemSet, FullBuildHoldsDistinctPairsInEveryMode) {
    LcgRandom rng(99);
    for (int32_t mode = 0; mode <= 2; ++mode)
        for (int32_t requested : {16, 20}) {
            const Build b(MarkedSet(requested), rng, WindowDefaults, mode);
            ASSERT_EQ(b.set.ProblemCount, requested);
            EXPECT_EQ(b.shortfalls, 0);
            // Sorting a copy brings equal pairs side by side for adjacent_find, while the set
            // keeps its order for the operand check below.
            auto codes = std::vector(b.set.ProblemCodes.begin(), b.set.ProblemCodes.begin() + requested);
            std::sort(codes.begin(), codes.end(), [](auto& x, auto& y) {
                return std::pair(x.Dividend, x.Divisor) < std::pair(y.Dividend, y.Divisor);
            });
            EXPECT_EQ(std::adjacent_find(codes.begin(), codes.end()), codes.end()) << "mode " << mode;
            for (int k = 1; k <= requested; ++k)
                EXPECT_EQ(b.set.Operand1[k], UnpackMixed(b.set.ProblemCodes[k - 1].Dividend));
        }
}

TEST(BuildProblemSet, OnlyOneProblemEndsOnTheThousandAndFirstCall) {
    // Only 1/2 ÷ 1/2 exists; every generator call makes six draws.
    ScriptedRandom rng;
    const Build b(MarkedSet(16), rng, {0, 0, 0, 0, 2, 2, 2, 2}, 1);
    EXPECT_EQ(b.set.ProblemCount, 1);
    EXPECT_EQ(b.shortfalls, 1);
    // One call makes the problem, then 1001 calls repeat it before the build gives up: 6 × 1002 =
    // 6012 draws.
    EXPECT_EQ(rng.asked.size(), 6u * (1 + 1001));
    EXPECT_EQ(b.set.Operand1[1], Mixed("1/2"));
    EXPECT_EQ(b.set.Operand1[2], Mixed("2 98/99"));
}

TEST(BuildProblemSet, ShortfallAtProblemEightKeepsLaterOperands) {
    // 1/2 ÷ 1 .. 1/2 ÷ 7: seven problems, all with the same dividend.
    LcgRandom rng(1);
    ProblemSet start = MarkedSet(16);
    bool drawnAtWarning = false;
    // Called directly, not through Build, because the callback has to look into the very set being
    // filled.
    BuildProblemSet(start, rng, 0, 0, 1, 7, 2, 2, 0, 0, 0, false, 0, [&] {
        // The warning comes before the operands are unpacked.
        drawnAtWarning = start.ProblemCount == 7 && start.Operand1[1] == MixedNumber{1, 98, 99};
    });
    EXPECT_TRUE(drawnAtWarning);
    EXPECT_EQ(start.ProblemCount, 7);
    std::vector<int32_t> divisors;
    for (int k = 1; k <= 7; ++k) {
        EXPECT_EQ(start.Operand1[k], Mixed("1/2"));
        divisors.push_back(start.Operand2[k].Whole);
    }
    std::sort(divisors.begin(), divisors.end());
    EXPECT_EQ(divisors, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7}));
    for (int k = 8; k <= ProblemSet::Capacity; ++k)
        EXPECT_EQ(start.Operand1[k], (MixedNumber{k, 98, 99})) << k;
    // The last candidate stays stored outside the set: a repeat of one of the seven.
    const auto end = start.ProblemCodes.begin() + 7;
    EXPECT_NE(std::find(start.ProblemCodes.begin(), end, start.ProblemCodes[7]), end);
}

TEST(BuildProblemSet, FailingFirstCallWarnsOnceAndMakesNothing) {
    ScriptedRandom rng;
    const Build b(MarkedSet(20), rng, {0, 0, 1, 3, 2, 9, 0, 9}, 2);
    EXPECT_EQ(b.set.ProblemCount, 0);
    EXPECT_EQ(b.shortfalls, 1);
    EXPECT_EQ(b.set.Operand1[1], Mixed("1 98/99"));
}

TEST(BuildProblemSet, NothingRequestedMakesNothing) {
    // A negative request comes back as it went in, not raised to 0.
    for (int32_t requested : {0, -3}) {
        ScriptedRandom rng;
        const Build b(MarkedSet(requested), rng, WindowDefaults, 0);
        EXPECT_EQ(b.set.ProblemCount, requested);
        EXPECT_EQ(b.shortfalls, 0);
        EXPECT_TRUE(rng.asked.empty());
        EXPECT_EQ(b.set.Operand1[1], Mixed("1 98/99"));
    }
}

TEST(BuildProblemSet, ImproperFormChangesOperandsNotCodes) {
    LcgRandom rng(8);
    const Build b(MarkedSet(16), rng, {1, 3, 1, 3, 2, 9, 2, 9}, 0, true);
    ASSERT_EQ(b.set.ProblemCount, 16);
    for (int k = 1; k <= 16; ++k) {
        const MixedNumber mixed = UnpackMixed(b.set.ProblemCodes[k - 1].Dividend);
        EXPECT_GE(mixed.Whole, 1);
        // With whole parts from 1 to 3 there is always something to convert: 2 1/3 becomes 0 whole
        // and 2 × 3 + 1 = 7 over 3, while its code still unpacks to 2 1/3.
        EXPECT_EQ(b.set.Operand1[k], (MixedNumber{0, mixed.Whole * mixed.Denom + mixed.Numer, mixed.Denom}));
    }
}

} // namespace
