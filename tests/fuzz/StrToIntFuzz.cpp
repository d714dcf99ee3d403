// SPDX-License-Identifier: MIT
#include "platform/Convert.h"

#include <cstdint>
#include <optional>
#include <regex>
#include <string>

namespace {

// The documented syntax, by regular expressions and the standard library's conversions.
std::optional<int32_t> ReferenceParse(const std::string& text) {
    // Leading zeros stay outside the captured digits, so the length checks below count significant
    // digits alone. The hex prefix takes no sign.
    static const std::regex decimal("^ *([+-]?)0*([0-9]*)$"), hex("^ *(?:\\$|[xX]|0[xX])0*([0-9A-Fa-f]*)$");
    std::smatch match;
    if (std::regex_match(text, match, hex)) {
        const std::string digits = match[1];
        // No captured digits can mean zero or nothing at all: "$00" is 0, but "$" and "0x" end in
        // their prefix and are refused.
        if (digits.size() > 8 || text.find_last_not_of(" $xX") == std::string::npos || text.back() == 'x' ||
            text.back() == 'X' || text.back() == '$')
            return std::nullopt;
        // Eight digits fill 32 bits and wrap to negative: "$FFFFFFFF" gives -1.
        return static_cast<int32_t>(digits.empty() ? 0 : std::stoul(digits, nullptr, 16));
    }
    if (std::regex_match(text, match, decimal)) {
        const std::string digits = match[2];
        // Ten digits at most keep stoll within 64 bits. "+" is refused for having no digit, while
        // "000" passes as 0.
        if (text.find_first_of("0123456789") == std::string::npos || digits.size() > 10)
            return std::nullopt;
        const int64_t magnitude = digits.empty() ? 0 : std::stoll(digits);
        // The sign is applied in 64 bits, so -2147483648 is accepted and 2147483648 is not.
        const int64_t value = match[1] == "-" ? -magnitude : magnitude;
        if (value < INT32_MIN || value > INT32_MAX)
            return std::nullopt;
        return static_cast<int32_t>(value);
    }
    return std::nullopt;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<int32_t> expected = ReferenceParse(text.toStdString());
    try {
        const int32_t value = StrToInt(text);
        if (!expected || *expected != value)
            __builtin_trap();
    } catch (const ConversionError& error) {
        if (expected || error.Message() != "'" + text + "' は整数ではありません")
            __builtin_trap();
    }
    return 0;
}
