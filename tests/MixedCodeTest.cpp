// SPDX-License-Identifier: MIT
#include "problem/MixedNumber.h"
#include "problem/ProblemSet.h"
#include "tests/Worksheet.h"

#include <gtest/gtest.h>

namespace {

// Checks the packed integer form of mixed numbers and what ProblemSet makes of it. Codes are
// unpacked into the operands, either as mixed numbers or converted to improper fractions, and
// answers are worked out from the operands. Codes count from 0 while operands and answers count
// from 1, so ProblemCodes[0] fills Operand1[1] and Operand2[1]. The round trip runs through all
// 1,000,000 combinations of two-digit parts, including ones that are no proper fraction, such as a
// denominator of 0.
TEST(MixedCode, EveryFieldCombinationRoundTrips) {
    for (int32_t w = 0; w <= 99; ++w)
        for (int32_t n = 0; n <= 99; ++n)
            for (int32_t d = 0; d <= 99; ++d)
                ASSERT_EQ(UnpackMixed(PackMixed(w, n, d)), (MixedNumber{w, n, d}));
}

struct UnpackCase {
    const char* name;
    // Whole × 10000 + numerator × 100 + denominator, so 2 1/3 is 20000 + 103 = 20103.
    MixedCode code;
    const char* mixed;    // as the sheet writes it
    const char* improper; // the same, converted
    friend void PrintTo(const UnpackCase& c, std::ostream* os) { *os << c.name; }
};

class UnpackTable : public testing::TestWithParam<UnpackCase> {};

TEST_P(UnpackTable, UnpacksWithAndWithoutImproperForm) {
    const auto& c = GetParam();
    ProblemSet set;
    set.ProblemCount = 1;
    set.ProblemCodes[0] = {c.code, c.code};
    set.UnpackProblems(false);
    EXPECT_EQ(set.Operand1[1], Mixed(c.mixed));
    EXPECT_EQ(set.Operand2[1], Mixed(c.mixed));
    // Unpacked a second time over the mixed results: the conversion must start from the stored
    // codes and replace what the first call left.
    set.UnpackProblems(true);
    EXPECT_EQ(set.Operand1[1], Mixed(c.improper));
    EXPECT_EQ(set.Operand2[1], Mixed(c.improper));
}

// 99 97/99 becomes (99 × 99 + 97)/99 = 9898/99, so the converted numerator outgrows two digits. A
// number without a whole part, or without a fraction, stays as it is.
INSTANTIATE_TEST_SUITE_P(Examples, UnpackTable,
                         testing::Values(UnpackCase{"TwoAndAThird", 2 * 10000 + 103, "2 1/3", "7/3"},
                                         UnpackCase{"ThreeQuarters", 304, "3/4", "3/4"},
                                         UnpackCase{"WholeTwo", 2 * 10000, "2", "2"},
                                         UnpackCase{"Largest", 99 * 10000 + 9799, "99 97/99", "9898/99"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ProblemSet, UnpackRewritesOnlyTheCurrentCount) {
    ProblemSet set;
    for (int k = 1; k <= ProblemSet::Capacity; ++k)
        set.Operand1[k] = set.Operand2[k] = {k, 9, 9};
    // All codes are filled, not just the first seven, so unpacking beyond the count would show as
    // a changed operand.
    for (auto& pair : set.ProblemCodes)
        pair = {304, 512};
    set.ProblemCount = 7;
    set.UnpackProblems(false);
    for (int k = 1; k <= 7; ++k)
        EXPECT_EQ(set.Operand1[k], Mixed("3/4"));
    for (int k = 8; k <= ProblemSet::Capacity; ++k)
        EXPECT_EQ(set.Operand1[k], (MixedNumber{k, 9, 9})) << k;

    // With a count of 0 even the first code is not unpacked, and the 3/4 from the call before
    // remains.
    set.ProblemCount = 0;
    set.ProblemCodes[0] = {0, 0};
    set.UnpackProblems(false);
    EXPECT_EQ(set.Operand1[1], Mixed("3/4"));
}

TEST(ProblemSet, MakeAnswerWritesThatAnswerOnly) {
    ProblemSet set;
    set.Operand1[3] = Mixed("1 2/5");
    set.Operand2[3] = Mixed("3/10");
    const ProblemSet before = set;
    set.MakeAnswer(3);
    // 7/5 ÷ 3/10 = 70/15 = 14/3, reduced and written as 4 2/3.
    EXPECT_EQ(set.Answers[3], Mixed("4 2/3"));
    // Asking again must give the same answer, so the operands may not be altered on the way; the
    // loop below compares them with the copy.
    set.MakeAnswer(3);
    EXPECT_EQ(set.Answers[3], Mixed("4 2/3"));
    for (int k = 1; k <= ProblemSet::Capacity; ++k) {
        EXPECT_EQ(set.Operand1[k], before.Operand1[k]);
        EXPECT_EQ(set.Operand2[k], before.Operand2[k]);
        if (k != 3) {
            EXPECT_EQ(set.Answers[k], before.Answers[k]);
        }
    }
}

} // namespace
