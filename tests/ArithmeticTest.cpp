// SPDX-License-Identifier: MIT
#include "problem/Arithmetic.h"
#include "problem/MixedNumber.h"
#include "problem/Random.h"
#include "tests/Exact.h"
#include "tests/Worksheet.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>

namespace {

struct QuotientCase {
    const char* name;
    const char* problem; // as the answer sheet reads it
    friend void PrintTo(const QuotientCase& c, std::ostream* os) { *os << c.problem; }
};

class CalcAnswerTable : public testing::TestWithParam<QuotientCase> {};

TEST_P(CalcAnswerTable, GivesReducedMixedQuotient) {
    const WrittenProblem p = Problem(GetParam().problem);
    MixedNumber q{-1, -1, -1};
    CalcAnswer(p.dividend.Whole, p.dividend.Numer, p.dividend.Denom, p.divisor.Whole, p.divisor.Numer,
               p.divisor.Denom, q.Whole, q.Numer, q.Denom);
    EXPECT_EQ(q, p.answer);
}

INSTANTIATE_TEST_SUITE_P(WorkedCases, CalcAnswerTable,
                         testing::Values(QuotientCase{"OneAndHalfByThreeQuarters", "1 1/2 ÷ 3/4 = 2"},
                                         QuotientCase{"TwoAndThirdByOneAndSixth", "2 1/3 ÷ 1 1/6 = 2"},
                                         QuotientCase{"ThreeQuartersByTwo", "3/4 ÷ 2 = 3/8"},
                                         QuotientCase{"TwoByThreeQuarters", "2 ÷ 3/4 = 2 2/3"},
                                         QuotientCase{"SixByFour", "6 ÷ 4 = 1 1/2"},
                                         QuotientCase{"FiveSixthsByThreeQuarters", "5/6 ÷ 3/4 = 1 1/9"},
                                         QuotientCase{"HalfByThreeQuarters", "1/2 ÷ 3/4 = 2/3"},
                                         QuotientCase{"OneAndTwoFifthsByThreeTenths", "1 2/5 ÷ 3/10 = 4 2/3"},
                                         QuotientCase{"TwoThirdsByItself", "2/3 ÷ 2/3 = 1"},
                                         QuotientCase{"ThreeByThree", "3 ÷ 3 = 1"},
                                         QuotientCase{"ZeroByThreeQuarters", "0 ÷ 3/4 = 0/1"},
                                         QuotientCase{"DenomWithoutNumerCountsAsWhole", "2 0/5 ÷ 1/2 = 4"},
                                         QuotientCase{"ImproperSevenThirdsByThird", "7/3 ÷ 1/3 = 7"},
                                         QuotientCase{"ZeroDivisorHasNoQuotient", "1/2 ÷ 0 = 0"},
                                         // Improper numerators beyond 32 bits, a quotient within them.
                                         QuotientCase{"ProductsBeyond32Bits",
                                                      "46341 1/46341 ÷ 46341 1/46341 = 1"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Gcd, FollowsEuclid) {
    EXPECT_EQ(Gcd(12, 18), 6);
    EXPECT_EQ(Gcd(18, 12), 6);
    EXPECT_EQ(Gcd(7, 0), 7);
    EXPECT_EQ(Gcd(0, 7), 7);
    EXPECT_EQ(Gcd(0, 0), 0);
    EXPECT_EQ(Gcd(-4, -6), -2);
    EXPECT_EQ(Gcd(-6, 0), -6);
    for (int32_t a = 0; a <= 300; ++a)
        for (int32_t b = 0; b <= 300; ++b)
            ASSERT_EQ(Gcd(a, b), std::gcd(a, b)) << a << ", " << b;
}

// An operand drawn as the window can produce it: whole 0..99, no fraction or a proper one with a
// denominator up to 99, optionally in improper form.
MixedNumber RandomOperand(LcgRandom& rng, bool improper) {
    MixedNumber m{rng.Random(100), 0, 0};
    if (rng.Random(4) != 0) {
        m.Denom = 2 + rng.Random(98);
        m.Numer = 1 + rng.Random(m.Denom - 1);
    }
    if (improper && m.Denom != 0) {
        m.Numer += m.Whole * m.Denom;
        m.Whole = 0;
    }
    return m;
}

TEST(CalcAnswer, AgreesWithExactRationalsOnRandomOperands) {
    LcgRandom rng(20261215);
    for (int i = 0; i < 200000; ++i) {
        const MixedNumber a = RandomOperand(rng, rng.Random(2) == 1);
        const MixedNumber b = RandomOperand(rng, rng.Random(2) == 1);
        if (b.Whole == 0 && b.Numer == 0)
            continue;
        MixedNumber q;
        CalcAnswer(a.Whole, a.Numer, a.Denom, b.Whole, b.Numer, b.Denom, q.Whole, q.Numer, q.Denom);
        ASSERT_EQ(q, ExactQuotient(a, b)) << a.Whole << ' ' << a.Numer << '/' << a.Denom << " ÷ " << b.Whole
                                          << ' ' << b.Numer << '/' << b.Denom;
        if (q.Numer != 0) {
            ASSERT_LT(q.Numer, q.Denom);
            ASSERT_EQ(std::gcd(q.Numer, q.Denom), 1);
        }
    }
}

} // namespace
