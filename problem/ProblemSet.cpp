// SPDX-License-Identifier: MIT
#include "problem/ProblemSet.h"

#include "problem/Arithmetic.h"

#include <algorithm>

// Turns packed codes into operands and operands into answers; MakeAnswer reads what UnpackProblems
// fills, so it comes after it.
void ProblemSet::MakeAnswer(int Index) {
    const MixedNumber& a = Operand1[Index];
    const MixedNumber& b = Operand2[Index];
    MixedNumber& q = Answers[Index];
    CalcAnswer(a.Whole, a.Numer, a.Denom, b.Whole, b.Numer, b.Denom, q.Whole, q.Numer, q.Denom);
}

namespace {

MixedNumber Unpack(MixedCode code, bool ToImproper) {
    MixedNumber m = UnpackMixed(code);
    // Looks at Denom only: a whole number with Denom set would still convert.
    if (ToImproper && m.Whole != 0 && m.Denom != 0) {
        // 2 3/5 becomes 13/5; Numer needs Whole, so Whole is cleared last.
        m.Numer = m.Whole * m.Denom + m.Numer;
        m.Whole = 0;
    }
    return m;
}

} // namespace

void ProblemSet::UnpackProblems(bool ToImproper) {
    // The cap keeps the loop inside the arrays, and a count below 1 unpacks nothing.
    const int count = std::min<int32_t>(ProblemCount, Capacity);
    for (int k = 1; k <= count; ++k) {
        Operand1[k] = Unpack(ProblemCodes[k - 1].Dividend, ToImproper);
        Operand2[k] = Unpack(ProblemCodes[k - 1].Divisor, ToImproper);
    }
}
