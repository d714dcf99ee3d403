// SPDX-License-Identifier: MIT
#include "platform/Convert.h"
#include "platform/Dialogs.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Pins down which texts StrToInt takes as a 32-bit integer, how it words a refusal, and how
// IntToStr and ErrorBoxText write their results. One table type serves both accepted and rejected
// texts: a case with a value must convert to it, and a case without one must throw
// ConversionError. The refusal passes through ErrorBoxText, so the table also checks the message
// as the user sees it.
struct ConversionCase {
    const char* text;
    std::optional<int32_t> value; // none: rejected
    friend void PrintTo(const ConversionCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }
};

class StrToIntTable : public testing::TestWithParam<ConversionCase> {};

TEST_P(StrToIntTable, AcceptsExactlyTheIntegerSyntax) {
    const auto& c = GetParam();
    const QString text = QString::fromUtf8(c.text);
    if (c.value) {
        EXPECT_EQ(StrToInt(text), *c.value);
        return;
    }
    // ADD_FAILURE is reached only when no exception came. It does not throw, so the handler below
    // cannot mistake it for a refusal.
    try {
        StrToInt(text);
        ADD_FAILURE() << "accepted";
    } catch (const ConversionError& error) {
        // The box shows the text as read, untrimmed, and a period after the message.
        EXPECT_EQ(ErrorBoxText(error.Message()), "'" + text + "' は整数ではありません.");
    }
}

// Decimal texts must lie within the signed range, while hexadecimal ones fill all 32 bits and are
// then read as signed: $FFFFFFFF gives -1 and $80000000 gives INT32_MIN. Leading zeros do not
// count against the eight digits, so the nine of $000000001 are fine.
INSTANTIATE_TEST_SUITE_P(
    Accepted, StrToIntTable,
    testing::Values(ConversionCase{"0", 0}, ConversionCase{"99", 99}, ConversionCase{"007", 7},
                    ConversionCase{"   12", 12}, ConversionCase{"+5", 5}, ConversionCase{"-9", -9},
                    ConversionCase{"  -0", 0}, ConversionCase{"2147483647", 2147483647},
                    ConversionCase{"-2147483648", INT32_MIN}, ConversionCase{"$1F", 31},
                    ConversionCase{"$ff", 255}, ConversionCase{"x1F", 31}, ConversionCase{"X1f", 31},
                    ConversionCase{"0x10", 16}, ConversionCase{"0X10", 16}, ConversionCase{" $A", 10},
                    ConversionCase{"$7FFFFFFF", INT32_MAX}, ConversionCase{"$FFFFFFFF", -1},
                    ConversionCase{"$80000000", INT32_MIN}, ConversionCase{"$000000001", 1}));

// Blanks may only lead, and a tab is not a blank here. A sign must be followed directly by a
// decimal digit, so it cannot stand before a hexadecimal prefix. Full-width digits are refused, as
// is any value one past either end of the range.
INSTANTIATE_TEST_SUITE_P(
    Rejected, StrToIntTable,
    testing::Values(ConversionCase{"", {}}, ConversionCase{"   ", {}}, ConversionCase{"a", {}},
                    ConversionCase{"1a", {}}, ConversionCase{"7 ", {}}, ConversionCase{"\t7", {}},
                    ConversionCase{"+", {}}, ConversionCase{"-", {}}, ConversionCase{"+-1", {}},
                    ConversionCase{"- 1", {}}, ConversionCase{"$", {}}, ConversionCase{"x", {}},
                    ConversionCase{"0x", {}}, ConversionCase{"-$1", {}}, ConversionCase{"+x1", {}},
                    ConversionCase{"$-1", {}}, ConversionCase{"2147483648", {}},
                    ConversionCase{"-2147483649", {}}, ConversionCase{"99999999999", {}},
                    ConversionCase{"$100000000", {}}, ConversionCase{"$G", {}}, ConversionCase{"１２", {}},
                    ConversionCase{"1.0", {}}, ConversionCase{"1e3", {}}, ConversionCase{"00x1", {}},
                    ConversionCase{"0b1", {}}, ConversionCase{"ハ", {}}));

// The text is joined from pieces because a conversion from a C string would stop at the NUL. All
// three characters must come back in the message, which has no final period until ErrorBoxText
// adds one.
TEST(StrToInt, TextWithANulIsRejectedAndReportedWhole) {
    const QString text = QStringLiteral("9") + QChar(0) + QStringLiteral("1");
    try {
        StrToInt(text);
        ADD_FAILURE() << "accepted";
    } catch (const ConversionError& error) {
        EXPECT_EQ(error.Message(), "'" + text + "' は整数ではありません");
    }
}

TEST(IntToStr, WritesDecimalWithAMinusSign) {
    EXPECT_EQ(IntToStr(0), "0");
    EXPECT_EQ(IntToStr(42), "42");
    EXPECT_EQ(IntToStr(-7), "-7");
    // The lowest value has no positive counterpart in 32 bits, so negating it before writing the
    // digits would overflow.
    EXPECT_EQ(IntToStr(INT32_MIN), "-2147483648");
}

// The last character decides: a period is added only if its code is above that of the period
// itself. A slash, one above, gets one; a hyphen, one below, does not. The Japanese full stop also
// sorts after it and gets a second mark, and an empty message stays empty.
TEST(ErrorBoxText, AddsAPeriodAfterCharactersThatSortAfterIt) {
    const std::pair<const char*, const char*> cases[] = {
        {"abc", "abc."},  {"abc.", "abc."}, {"abc ", "abc "}, {"abc!", "abc!"},  {"abc)", "abc)"},
        {"abc,", "abc,"}, {"abc-", "abc-"}, {"abc'", "abc'"}, {"abc/", "abc/."}, {"ません", "ません."},
        {"。", "。."},    {"9", "9."},      {"", ""}};
    for (const auto& [message, shown] : cases)
        EXPECT_EQ(ErrorBoxText(QString::fromUtf8(message)), QString::fromUtf8(shown)) << message;
}

} // namespace
