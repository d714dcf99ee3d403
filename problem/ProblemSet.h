// SPDX-License-Identifier: MIT
#pragma once

#include "problem/MixedNumber.h"

#include <array>
#include <cassert>
#include <cstdint>

// An array of the set indexed by problem number, 1 to Capacity.
template <class T, int Capacity> class ProblemArray {
public:
    T& operator[](int k) {
        assert(k >= 1 && k <= Capacity);
        return items[k - 1];
    }
    const T& operator[](int k) const {
        assert(k >= 1 && k <= Capacity);
        return items[k - 1];
    }

private:
    std::array<T, Capacity> items{};
};

struct CodePair {
    MixedCode Dividend = 0;
    MixedCode Divisor = 0;

    friend bool operator==(const CodePair&, const CodePair&) = default;
};

// The one problem set of a run. Only problems 1..ProblemCount belong to it; entries above keep
// whatever earlier builds left there.
struct ProblemSet {
    static constexpr int Capacity = 20;

    int32_t ProblemCount = 0;
    int32_t PrintNo = 0;
    int32_t ShowAnswer = 0;
    int32_t Previewed = 0;
    std::array<CodePair, Capacity> ProblemCodes{}; // problem k at k - 1
    ProblemArray<MixedNumber, Capacity> Operand1;
    ProblemArray<MixedNumber, Capacity> Operand2;
    ProblemArray<MixedNumber, Capacity> Answers;

    // 1 <= Index <= Capacity.
    void MakeAnswer(int Index);
    // Fills operands 1..ProblemCount from ProblemCodes; with ToImproper, mixed operands become improper.
    void UnpackProblems(bool ToImproper);
};
