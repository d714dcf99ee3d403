// SPDX-License-Identifier: MIT
#include "problem/Generator.h"
#include "problem/Bounds.h"
#include "problem/MixedNumber.h"
#include "tests/Exact.h"
#include "tests/ScriptedRandom.h"
#include "tests/Worksheet.h"

#include <gtest/gtest.h>

#include <numeric>
#include <set>
#include <string>

namespace {

// Checks how Generator draws fractions and whole problems, and when it gives up. Call turns a mode
// number into one of the three Yakubun methods and collects what it writes into a Drawn, which the
// tests compare with expected values. A scripted random source records the range of each draw, so
// draws can be replayed and counted; a seeded one serves the tests that need many varied draws.
// The last test samples problems over several settings and judges them by rules written out here
// instead of by the generator's own verdict.
struct Drawn {
    MixedNumber dividend, divisor;
    int32_t Failed;
};

// Any mode other than 0 and 1 selects Yakubun2. The methods take the denominators before the
// numerators, while MixedNumber is initialised as whole, numerator, denominator, so the argument
// order below must not be "tidied" to match the struct.
Drawn Call(Generator& g, int mode, const Bounds& b) {
    // Starts from -1, which no draw yields, so a field that the method leaves unwritten differs
    // from one set to 0.
    Drawn d{{-1, -1, -1}, {-1, -1, -1}, -1};
    const auto yakubun = mode == 0   ? &Generator::Yakubun0
                         : mode == 1 ? &Generator::Yakubun1
                                     : &Generator::Yakubun2;
    (g.*yakubun)(b.IntfMin, b.IntfMax, b.IntbMin, b.IntbMax, b.BunbofMin, b.BunbofMax, b.BunbobMin,
                 b.BunbobMax, d.dividend.Whole, d.divisor.Whole, d.dividend.Denom, d.divisor.Denom,
                 d.dividend.Numer, d.divisor.Numer, d.Failed);
    return d;
}

// One denominator with the complete set of numerators it may be drawn with.
struct FractionCase {
    int32_t denom;
    std::set<int32_t> numerators;
    friend void PrintTo(const FractionCase& c, std::ostream* os) { *os << c.denom; }
};

class SingleDenominator : public testing::TestWithParam<FractionCase> {};

TEST_P(SingleDenominator, YieldsOnlyLowestTermsBelowTheTopNumerator) {
    // A fixed seed keeps the run repeatable, and 2000 draws are ample for sets of at most five
    // numerators.
    LcgRandom rng(7);
    Generator g(rng, 0);
    std::set<int32_t> seen;
    for (int i = 0; i < 2000; ++i) {
        int32_t denom = 0, numer = 0, failed = 0;
        g.RandomFraction(GetParam().denom, GetParam().denom, denom, numer, failed);
        ASSERT_EQ(denom, GetParam().denom);
        ASSERT_EQ(failed, 0);
        seen.insert(numer);
    }
    // Equality works both ways: no numerator outside the set turned up, and none of the set is
    // missing.
    EXPECT_EQ(seen, GetParam().numerators);
}

// Numerators run from 1 to the larger of 1 and denominator - 2, less those sharing a factor. For 6
// that is 1 to 4, of which 1 alone is in lowest terms; for 7 all of 1 to 5 stay; for 2 the limit
// of 0 is raised to 1.
INSTANTIATE_TEST_SUITE_P(Ranges, SingleDenominator,
                         testing::Values(FractionCase{2, {1}}, FractionCase{3, {1}}, FractionCase{4, {1}},
                                         FractionCase{5, {1, 2, 3}}, FractionCase{6, {1}},
                                         FractionCase{7, {1, 2, 3, 4, 5}}),
                         [](const auto& info) { return "Denominator" + std::to_string(info.param.denom); });

TEST(RandomFraction, ZeroBoundDrawsNoNumber) {
    ScriptedRandom rng;
    Generator g(rng, 0);
    // A lower bound of 0 is enough to mean "no fraction", even with an upper bound of 99. Both
    // outputs must then be written as 0, over the -1 they start with.
    for (auto [min, max] : {std::pair{0, 0}, std::pair{0, 99}}) {
        int32_t denom = -1, numer = -1, failed = 0;
        g.RandomFraction(min, max, denom, numer, failed);
        EXPECT_EQ(denom, 0);
        EXPECT_EQ(numer, 0);
        EXPECT_EQ(failed, 0);
    }
    EXPECT_TRUE(rng.asked.empty());
}

// Each scripted value is added to the lower end of its range. Wholes: 1 + 1 = 2 from three values,
// 2 + 2 = 4 from three. Dividend: denominator 2 + 3 = 5 from four, then numerator 1 + 0 from 5 - 2
// = 3. Divisor: denominator 3 + 1 = 4 from five, then numerator 1 + 0 from two. 11/5 ÷ 17/4 has
// nothing to cancel, so mode 0 takes this first candidate.
TEST(Yakubun, DrawsWholesThenDividendThenDivisorFraction) {
    ScriptedRandom rng({1, 2, 3, 0, 1, 0});
    Generator g(rng, 0);
    const Drawn d = Call(g, 0, {1, 3, 2, 4, 2, 5, 3, 7});
    EXPECT_EQ(rng.asked, (std::vector<int32_t>{3, 3, 4, 3, 5, 2}));
    EXPECT_EQ(d.dividend, Mixed("2 1/5"));
    EXPECT_EQ(d.divisor, Mixed("4 1/4"));
    EXPECT_EQ(d.Failed, 0);
}

// Ranges with one possible candidate and a fixed number of draws per candidate: an accepted call makes
// one candidate's draws, a call that fails after the limit makes a thousand times as many.
struct LimitCase {
    std::string name;
    int mode;
    Bounds bounds;
    int32_t failed;
    // A candidate costs two draws for the whole parts and two more for each operand that has a
    // fraction: 2, 4 or 6, and 1000 times that when the limit is reached.
    size_t draws;
    friend void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }
};

class SingleCandidate : public testing::TestWithParam<LimitCase> {};

TEST_P(SingleCandidate, AcceptsAtOnceOrFailsAfterTheLimit) {
    const auto& c = GetParam();
    ScriptedRandom rng;
    Generator g(rng, 0);
    const Drawn d = Call(g, c.mode, c.bounds);
    EXPECT_EQ(d.Failed, c.failed);
    EXPECT_EQ(rng.asked.size(), c.draws);
}

// The mode is the number of places that cancel once the divisor is turned over. 3 ÷ 1 1/2 becomes
// 3 × 2/3, where the threes cancel: one place. 1/2 ÷ 1/2 becomes 1/2 × 2/1, where the twos cancel:
// one place again, so modes 0 and 2 use up their thousand candidates.
INSTANTIATE_TEST_SUITE_P(
    Judging, SingleCandidate,
    testing::Values(
        // 1 1/2 ÷ 3 shares the factor 3; 1 1/2 ÷ 2 shares none.
        LimitCase{"OneAndHalfByThreeMode0", 0, {1, 1, 3, 3, 2, 2, 0, 0}, 1, 4000},
        LimitCase{"OneAndHalfByThreeMode1", 1, {1, 1, 3, 3, 2, 2, 0, 0}, 0, 4},
        LimitCase{"OneAndHalfByTwoMode0", 0, {1, 1, 2, 2, 2, 2, 0, 0}, 0, 4},
        LimitCase{"OneAndHalfByTwoMode1", 1, {1, 1, 2, 2, 2, 2, 0, 0}, 1, 4000},
        // Whole ÷ fraction: only the dividend's whole part against the divisor's numerator can cancel.
        LimitCase{"ThreeByOneAndHalfMode1", 1, {3, 3, 1, 1, 0, 0, 2, 2}, 0, 4},
        LimitCase{"ZeroByOneHalfMode0", 0, {0, 0, 0, 0, 0, 0, 2, 2}, 0, 4},
        // Equal denominators are refused by mode 2.
        LimitCase{"EqualDenominatorsMode2", 2, {1, 1, 1, 1, 3, 3, 3, 3}, 1, 6000},
        LimitCase{"HalfByHalfMode0", 0, {0, 0, 0, 0, 2, 2, 2, 2}, 1, 6000},
        LimitCase{"HalfByHalfMode1", 1, {0, 0, 0, 0, 2, 2, 2, 2}, 0, 6},
        LimitCase{"HalfByHalfMode2", 2, {0, 0, 0, 0, 2, 2, 2, 2}, 1, 6000},
        // Rows that fail at once, after drawing one candidate.
        LimitCase{"Mode2DividendWithoutFraction", 2, {1, 1, 1, 1, 0, 0, 2, 2}, 1, 4},
        LimitCase{"Mode2DivisorWithoutFraction", 2, {1, 1, 1, 1, 2, 2, 0, 99}, 1, 4},
        LimitCase{"NoFractionMode0", 0, {1, 5, 1, 5, 0, 0, 0, 0}, 1, 2},
        LimitCase{"NoFractionMode1", 1, {1, 5, 1, 5, 0, 99, 0, 7}, 1, 2},
        // A divisor of 0 is never handed out, although the cancellation rule alone would take it.
        LimitCase{"HalfByZeroMode0", 0, {0, 0, 0, 0, 2, 2, 0, 0}, 1, 4000},
        LimitCase{"OneAndHalfByZeroMode1", 1, {1, 1, 0, 0, 2, 2, 0, 0}, 1, 4000},
        // Bounds outside the hints are refused before any draw.
        LimitCase{"NegativeWhole", 0, {-1, 5, 0, 0, 2, 9, 2, 9}, 1, 0},
        LimitCase{"NegativeDenominator", 1, {0, 5, 0, 0, -9, 0, 2, 9}, 1, 0},
        LimitCase{"DenominatorRangeHoldsOne", 0, {0, 5, 0, 0, 2, 9, 1, 5}, 1, 0},
        LimitCase{"DenominatorOneOnly", 1, {0, 5, 0, 0, 1, 1, 2, 9}, 1, 0}),
    [](const auto& info) { return info.param.name; });

TEST(Yakubun, RefusedBoundsLeaveNoCandidate) {
    ScriptedRandom rng;
    Generator g(rng, 0);
    const Drawn d = Call(g, 0, {0, 5, 0, 0, 2, 9, 1, 5});
    // MixedNumber{} is all zeros, so the refusal must have overwritten the -1 that Call put in.
    EXPECT_EQ(d.dividend, MixedNumber{});
    EXPECT_EQ(d.divisor, MixedNumber{});
}

// 9/4 ÷ 3/2 becomes 9/4 × 2/3: 9 and 3 share 3, 2 and 4 share 2, which makes the two places mode 2
// asks for.
TEST(Yakubun, Mode2AcceptsTwoAndQuarterByOneAndHalf) {
    LcgRandom rng(3);
    Generator g(rng, 0);
    const Drawn d = Call(g, 2, {2, 2, 1, 1, 4, 4, 2, 2});
    EXPECT_EQ(d.Failed, 0);
    EXPECT_EQ(d.dividend, Mixed("2 1/4"));
    EXPECT_EQ(d.divisor, Mixed("1 1/2"));
}

TEST(Yakubun, Mode2FailsWhenTheOnlyDenominatorsAreCoprime) {
    LcgRandom rng(5);
    Generator g(rng, 0);
    // Denominators 2 and 3 leave two kinds of pair: equal ones, which mode 2 refuses, and 2 with
    // 3, which share no factor. The whole parts cannot help, however wide their range.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(Call(g, 2, {0, 9, 0, 9, 2, 3, 2, 3}).Failed, 1);
}

TEST(Yakubun, FractionGivingUpFailsTheCallEvenIfAccepted) {
    // 0 2/4 ÷ 1: the dividend's fraction draw sees 2/4 a thousand times and gives up, keeping it.
    std::vector<int32_t> script{0, 0};
    // With the range 4 to 4 the pair 0, 1 gives denominator 4 and numerator 2, which is not in
    // lowest terms and is drawn again.
    for (int i = 0; i < 1000; ++i)
        script.insert(script.end(), {0, 1});
    ScriptedRandom rng(script);
    Generator g(rng, 0);
    const Drawn d = Call(g, 0, {0, 0, 1, 1, 4, 4, 0, 0});
    EXPECT_EQ(d.Failed, 1);
    EXPECT_EQ(d.dividend, Mixed("2/4"));
    // Two draws for the whole parts and 1000 × 2 for the fraction; the divisor has none. The total
    // also shows that no second candidate was tried after the fraction gave up.
    EXPECT_EQ(rng.asked.size(), 2002u);
}

// Checks one operand against its ranges and the rules for its fraction. A bound of 0 at either end
// calls for no fraction at all, with both parts 0, and the range checks are then skipped.
void ExpectOperandWithin(const MixedNumber& m, int32_t wholeMin, int32_t wholeMax, int32_t denomMin,
                         int32_t denomMax) {
    EXPECT_GE(m.Whole, wholeMin);
    EXPECT_LE(m.Whole, wholeMax);
    if (denomMin == 0 || denomMax == 0) {
        EXPECT_EQ(m.Numer, 0);
        EXPECT_EQ(m.Denom, 0);
        return;
    }
    EXPECT_GE(m.Denom, denomMin);
    EXPECT_LE(m.Denom, denomMax);
    EXPECT_GE(m.Numer, 1);
    EXPECT_LE(m.Numer, std::max(1, m.Denom - 2));
    EXPECT_EQ(std::gcd(m.Numer, m.Denom), 1);
}

TEST(Yakubun, EveryAcceptedProblemMeetsItsMode) {
    const Bounds settings[] = {{0, 0, 0, 0, 2, 99, 2, 99}, {0, 5, 0, 5, 2, 12, 2, 12},
                               {0, 9, 1, 9, 0, 0, 2, 9},   {0, 9, 0, 3, 2, 9, 0, 0},
                               {0, 3, 0, 3, 2, 99, 0, 99}, {1, 1, 1, 1, 2, 4, 2, 4}};
    // One source runs on through all combinations, so they do not repeat the same draws, while the
    // seed keeps the whole run repeatable.
    LcgRandom rng(11);
    int accepted = 0;
    for (int32_t yakuCheck : {0, 1})
        for (int mode = 0; mode <= 2; ++mode)
            for (const Bounds& b : settings) {
                Generator g(rng, yakuCheck);
                for (int i = 0; i < 300; ++i) {
                    const Drawn d = Call(g, mode, b);
                    // Giving up is allowed, since some settings cannot meet some modes; such a
                    // call leaves no problem to judge.
                    if (d.Failed)
                        continue;
                    ++accepted;
                    SCOPED_TRACE(testing::Message()
                                 << "mode " << mode << ": " << d.dividend.Whole << ' ' << d.dividend.Numer
                                 << '/' << d.dividend.Denom << " ÷ " << d.divisor.Whole << ' '
                                 << d.divisor.Numer << '/' << d.divisor.Denom);
                    ExpectOperandWithin(d.dividend, b.IntfMin, b.IntfMax, b.BunbofMin, b.BunbofMax);
                    ExpectOperandWithin(d.divisor, b.IntbMin, b.IntbMax, b.BunbobMin, b.BunbobMax);
                    EXPECT_FALSE(d.divisor.Whole == 0 && d.divisor.Numer == 0);
                    EXPECT_EQ(CancellingPlaces(d.dividend, d.divisor), mode);
                    if (mode == 2) {
                        EXPECT_NE(d.dividend.Denom, d.divisor.Denom);
                    }
                    // The EXPECT checks, also those inside ExpectOperandWithin, do not stop the
                    // test, so it is left here at the first bad problem instead of repeating the
                    // failure thousands of times.
                    if (testing::Test::HasFailure())
                        return;
                }
            }
    // Of 2 × 3 × 6 × 300 = 10800 calls more than 3000 must succeed; otherwise the loop could pass
    // by skipping nearly all of them.
    EXPECT_GT(accepted, 3000);
}

} // namespace
