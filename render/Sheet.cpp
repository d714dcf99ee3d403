// SPDX-License-Identifier: MIT
#include "render/Sheet.h"

#include "render/Typesetting.h"

#include <algorithm>
#include <cmath>

namespace {

const std::string Title = "分数のわり算";
const std::string PrintNoPrefix = "問題No.";
const std::string BlankBracket = "（　　　　　　　　　　　）";
const std::string DivideSign = "÷";
const std::string EqualsSign = "＝ ";

// Far beyond any device; within it every scaled position and pitch stays an int.
constexpr int LargestSurface = 1 << 24;

} // namespace

std::string SheetCharacters() {
    return Title + PrintNoPrefix + "-0123456789" + BlankBracket + DivideSign + EqualsSign;
}

int ScalePt(float Scale, double x) {
    return static_cast<int>(std::nearbyint(static_cast<double>(Scale) * x));
}

float SheetScale(int Width, int Height, int designWidth, int designHeight) {
    if (Width < 1)
        return 1.0f;
    return static_cast<float>(
        std::min(static_cast<double>(Width) / designWidth, static_cast<double>(Height) / designHeight));
}

void DrawSheet(Canvas& canvas, int Width, int Height, ProblemSet& set, const std::string& QstSentence,
               int designWidth, int designHeight) {
    Width = std::clamp(Width, -LargestSurface, LargestSurface);
    Height = std::clamp(Height, -LargestSurface, LargestSurface);
    const float Scale = SheetScale(Width, Height, designWidth, designHeight);
    const auto S = [Scale](double x) { return ScalePt(Scale, x); };

    canvas.SetBrushStyle(BrushStyle::bsSolid);
    canvas.SetBrushColor(clWhite);
    canvas.SetPenColor(clWhite);
    canvas.Rectangle(0, 0, S(designWidth - 1), S(designHeight - 1));
    canvas.SetPenColor(clBlack);
    canvas.SetBrushStyle(BrushStyle::bsClear);

    canvas.SetFontName(GothicFace);
    canvas.SetFontHeight(S(6));
    canvas.TextOut(S(14), S(10), Title);
    canvas.SetFontName(MinchoFace);
    canvas.SetFontHeight(S(6));
    canvas.TextOut(S(64), S(10), PrintNoPrefix + std::to_string(set.PrintNo));
    canvas.SetFontHeight(S(14));
    canvas.TextOut(S(140), S(20), BlankBracket);
    canvas.SetFontHeight(S(10));
    canvas.TextOut(S(14), S(40), QstSentence);

    canvas.SetFontHeight(S(13));
    const int columnPitch = (Width - S(15)) / 2;
    // Never more rows than the set can hold, whatever the count says.
    const int rows = std::min<int32_t>(set.ProblemCount, ProblemSet::Capacity) / 2;
    if (rows < 1)
        return;
    const int rowPitch = (Height - S(50)) / rows;
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= 2; ++c) {
            const int i = 2 * (r - 1) + c;
            Point p{S(23) + (c - 1) * columnPitch, S(70) + (r - 1) * rowPitch};
            p = DrawMixed(canvas, p.X, p.Y, set, i, Dividend);
            p = DrawSign(canvas, p.X, p.Y, DivideSign);
            p = DrawMixed(canvas, p.X, p.Y, set, i, Divisor);
            p = DrawSign(canvas, p.X, p.Y, EqualsSign);
            if (set.ShowAnswer == 1) {
                set.MakeAnswer(i);
                DrawMixed(canvas, p.X, p.Y, set, i, Answer);
            }
        }
}
