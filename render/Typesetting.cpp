// SPDX-License-Identifier: MIT
#include "render/Typesetting.h"

namespace {

const MixedNumber& Selected(const ProblemSet& set, int Index, DrawKind Kind) {
    switch (Kind) {
    case Dividend:
        return set.Operand1[Index];
    case Divisor:
        return set.Operand2[Index];
    case Answer:
        break;
    }
    return set.Answers[Index];
}

// The bar's pen and the gap under it, in hairline units: they do not grow with the font, only with a
// finer printer, and the texts above and below move away as the bar thickens.
constexpr int BarPenWidth = 2;
constexpr int BarGap = 1;

} // namespace

Point DrawMixed(Canvas& canvas, int X, int Y, const ProblemSet& set, int Index, DrawKind Kind) {
    const MixedNumber& m = Selected(set, Index, Kind);
    const std::string whole = std::to_string(m.Whole);
    const std::string numer = std::to_string(m.Numer);
    const std::string denom = std::to_string(m.Denom);
    const int wW = canvas.TextWidth(whole);
    const int wN = canvas.TextWidth(numer);
    const int wD = canvas.TextWidth(denom);
    const int h = canvas.TextHeight(whole) / 2;
    const int unit = canvas.LineUnit();

    // A zero is drawn, whatever the kind: a dividend of 0 must not vanish from the line.
    if (m.Whole > 0 || (m.Whole == 0 && m.Numer == 0)) {
        canvas.TextOut(X, Y, whole);
        X += wW;
    }
    if (m.Numer > 0) {
        const int barWidth = wN >= wD ? wN : wD;
        // The narrower text is centred, each width halved on its own before the subtraction.
        const int numerX = wN >= wD ? X : X + wD / 2 - wN / 2;
        const int denomX = wN >= wD ? X + wN / 2 - wD / 2 : X;
        canvas.TextOut(numerX, Y - h - (unit - 1), numer);
        canvas.SetPenWidth(BarPenWidth * unit);
        canvas.MoveTo(X, Y + h);
        canvas.LineTo(X + barWidth, Y + h);
        canvas.SetPenWidth(1);
        canvas.TextOut(denomX, Y + h + BarGap * unit, denom);
        X += barWidth;
    }
    return {X, Y};
}

Point DrawSign(Canvas& canvas, int X, int Y, const std::string& Text) {
    canvas.SetPenColor(clBlack);
    canvas.TextOut(X, Y, Text);
    return {X + canvas.TextWidth(Text), Y};
}
