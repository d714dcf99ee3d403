// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

// The instruction sentence a new window offers.
inline constexpr char DefaultQstSentence[] = "つぎの計算をしましょう。";

// What the hints of the range fields ask for.
inline constexpr char WholeHint[] = "0から99までの数";
inline constexpr char DenominatorHint[] = "0又は2から99までの数";
constexpr bool IsHintedWhole(int32_t bound) { return bound >= 0 && bound <= 99; }
constexpr bool IsHintedDenominator(int32_t bound) { return bound == 0 || (bound >= 2 && bound <= 99); }

// The print number steps after printNo; past the largest integer it wraps to the smallest, as 32-bit
// arithmetic does.
constexpr int32_t AdvancedPrintNo(int32_t printNo, uint32_t steps = 1) {
    return static_cast<int32_t>(static_cast<uint32_t>(printNo) + steps);
}

// Every setting of a worksheet, as a new window shows it; the command line starts from the same.
struct WorksheetSettings {
    std::string QstSentence = DefaultQstSentence;
    int32_t IntfMin = 0, IntfMax = 0;
    int32_t BunbofMin = 2, BunbofMax = 99;
    int32_t IntbMin = 0, IntbMax = 0;
    int32_t BunbobMin = 2, BunbobMax = 99;
    int32_t ReductionMode = 0; // item of rgYakubun
    int32_t YakuCheck = 0;     // item of rgYakuCheck
    bool ToImproper = false;   // item 1 of rgKabun
    int32_t ProblemCount = 16; // 4 × the item of rgQNum + 16
    int32_t PrintNo = 1;
};
