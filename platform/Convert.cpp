// SPDX-License-Identifier: MIT
#include "platform/Convert.h"

#include <optional>

// Turns text into signed 32-bit integers and back. Parse skips leading spaces, picks hex or
// decimal by the prefix and hands the rest to ParseHex or ParseDecimal, which both read characters
// through DigitValue. A failure travels up as nullopt until StrToInt turns it into a
// ConversionError quoting the text as given, leading spaces included.
ConversionError::ConversionError(const QString& text)
    : UserError(QStringLiteral("'%1' は整数ではありません").arg(text)) {}

namespace {

std::optional<int> DigitValue(QChar c, int base) {
    const char16_t u = c.unicode();
    int value;
    if (u >= u'0' && u <= u'9')
        value = u - u'0';
    else if (u >= u'a' && u <= u'f')
        value = u - u'a' + 10;
    else if (u >= u'A' && u <= u'F')
        value = u - u'A' + 10;
    else
        return std::nullopt;
    // Letters up to f get a value in either base, so this is what refuses "a" in a decimal text:
    // 10 >= 10.
    if (value >= base)
        return std::nullopt;
    return value;
}

std::optional<int32_t> ParseHex(QStringView digits) {
    if (digits.isEmpty())
        return std::nullopt;
    uint32_t value = 0;
    int significant = 0;
    for (QChar c : digits) {
        const auto digit = DigitValue(c, 16);
        if (!digit)
            return std::nullopt;
        // Leading zeros do not count, so "$0000000001" passes; a ninth significant digit is
        // refused before the shift could push bits out.
        if (value != 0 || *digit != 0)
            ++significant;
        if (significant > 8)
            return std::nullopt;
        value = value << 4 | uint32_t(*digit);
    }
    // The bits are kept and the top one becomes the sign: "$FFFFFFFF" gives -1.
    return static_cast<int32_t>(value);
}

std::optional<int32_t> ParseDecimal(QStringView digits, bool negative) {
    if (digits.isEmpty())
        return std::nullopt;
    // Accumulated as a magnitude, so that -2147483648 fits.
    const int64_t limit = negative ? int64_t{1} << 31 : (int64_t{1} << 31) - 1;
    int64_t value = 0;
    for (QChar c : digits) {
        const auto digit = DigitValue(c, 10);
        if (!digit)
            return std::nullopt;
        value = value * 10 + *digit;
        // Checked after each digit, so value stays near 2^31 and the next multiplication cannot
        // overflow 64 bits, however long the text.
        if (value > limit)
            return std::nullopt;
    }
    return static_cast<int32_t>(negative ? -value : value);
}

std::optional<int32_t> Parse(QStringView text) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    const QStringView rest = text.mid(i);
    if (rest.startsWith(u'$') || rest.startsWith(u'x', Qt::CaseInsensitive))
        return ParseHex(rest.mid(1));
    if (rest.startsWith(u"0x", Qt::CaseInsensitive))
        return ParseHex(rest.mid(2));
    // Hex prefixes were tested before the sign, so "-$10" ends up here and fails at the "$".
    if (rest.startsWith(u'+') || rest.startsWith(u'-'))
        return ParseDecimal(rest.mid(1), rest.startsWith(u'-'));
    return ParseDecimal(rest, false);
}

} // namespace

int32_t StrToInt(const QString& text) {
    if (const auto value = Parse(text))
        return *value;
    throw ConversionError(text);
}

QString IntToStr(int32_t value) { return QString::number(value); }
