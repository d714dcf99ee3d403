// SPDX-License-Identifier: MIT
#pragma once

#include "problem/Bounds.h"

#include <cstdint>
#include <string>

// What the hints of the range fields ask for, and the rules they state.
inline constexpr char WholeHint[] = "0から99までの数";
inline constexpr char DenominatorHint[] = "0又は2から99までの数";
constexpr bool IsHintedWhole(int32_t bound) { return bound >= 0 && bound <= 99; }
constexpr bool IsHintedDenominator(int32_t bound) { return bound == 0 || (bound >= 2 && bound <= 99); }

// The layouts a sheet offers: item 0 is 8 rows of 2 (16 problems), item 1 is 10 rows of 2 (20).
constexpr int32_t ProblemCountOfItem(int32_t item) { return 4 * item + 16; }
constexpr int32_t ItemOfProblemCount(int32_t count) { return (count - 16) / 4; }

// The print number steps after printNo; past the largest integer it wraps to the smallest, as 32-bit
// arithmetic does.
constexpr int32_t AdvancedPrintNo(int32_t printNo, uint32_t steps = 1) {
    return static_cast<int32_t>(static_cast<uint32_t>(printNo) + steps);
}

// Every setting of a worksheet, as a new window shows it; the command line starts from the same.
struct WorksheetSettings {
    std::string QstSentence = "つぎの計算をしましょう。";
    Bounds bounds{.IntfMin = 0,
                  .IntfMax = 0,
                  .IntbMin = 0,
                  .IntbMax = 0,
                  .BunbofMin = 2,
                  .BunbofMax = 99,
                  .BunbobMin = 2,
                  .BunbobMax = 99};
    int32_t ReductionMode = 0; // item of rgYakubun
    int32_t YakuCheck = 0;     // item of rgYakuCheck
    bool ToImproper = false;   // item 1 of rgKabun
    int32_t ProblemCount = ProblemCountOfItem(0);
    int32_t PrintNo = 1;
};
