// SPDX-License-Identifier: MIT
#pragma once

#include "problem/MixedNumber.h"

#include <cstdlib>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

// Numbers and problems written as the worksheet shows them, for test tables: "1 1/2" is the mixed number
// 1, 1, 2; "3/4" is 0, 3, 4 (and "7/3" an improper 0, 7, 3); "2" is 2, 0, 0. A fraction whose numerator is
// 0 keeps its denominator: "2 0/5" is 2, 0, 5, and the zero answer "0/1" is 0, 0, 1.

inline MixedNumber Mixed(std::string_view text) {
    const auto number = [&](std::string_view digits) {
        if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
            throw std::invalid_argument("not a worksheet number: " + std::string(text));
        return int32_t(std::strtol(std::string(digits).c_str(), nullptr, 10));
    };
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    MixedNumber m{0, 0, 0};
    const size_t space = text.find(' ');
    if (space != std::string_view::npos) {
        m.Whole = number(text.substr(0, space));
        text = text.substr(space + 1);
    }
    const size_t slash = text.find('/');
    if (slash == std::string_view::npos) {
        if (space != std::string_view::npos)
            throw std::invalid_argument("a whole part without a fraction: " + std::string(text));
        m.Whole = number(text);
        return m;
    }
    m.Numer = number(text.substr(0, slash));
    m.Denom = number(text.substr(slash + 1));
    return m;
}

// "dividend ÷ divisor = answer"; the answer may be left out ("1 1/2 ÷ 3/4").
struct WrittenProblem {
    MixedNumber dividend, divisor, answer;
};

inline WrittenProblem Problem(std::string_view text) {
    const std::string_view divides = "÷", equals = "=";
    const size_t by = text.find(divides);
    if (by == std::string_view::npos)
        throw std::invalid_argument("no ÷ in " + std::string(text));
    const size_t is = text.find(equals, by);
    const std::string_view divisor =
        text.substr(by + divides.size(), is == std::string_view::npos ? is : is - by - divides.size());
    return {Mixed(text.substr(0, by)), Mixed(divisor),
            is == std::string_view::npos ? MixedNumber{} : Mixed(text.substr(is + equals.size()))};
}

// How a failing check shows a number: as the worksheet writes it, with every field.
inline void PrintTo(const MixedNumber& m, std::ostream* os) {
    *os << m.Whole << ' ' << m.Numer << '/' << m.Denom;
}
