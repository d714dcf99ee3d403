// SPDX-License-Identifier: MIT
#include "render/Sheet.h"

#include "render/Typesetting.h"

#include <algorithm>
#include <cmath>

namespace {

// Draws a worksheet page on a Canvas and, on request, a pupil's name in its bracket. Both drawing
// functions clamp the size, get their scale from SheetScale and round design positions with
// ScalePt, so equal sizes put the bracket in the same place. DrawSheet paints the background, the
// heading and the sentence, then each problem as a chain of pieces, where every call returns the
// point at which the next one starts. DrawPupilName finds the bracket by measuring BlankBracket
// again, so both must use the same text, face and height.
const std::string Title = "分数のわり算";
const std::string PrintNoPrefix = "問題No.";
const std::string BracketOpening = "（";
const std::string BracketClosing = "）";
const std::string BlankBracket = BracketOpening + "　　　　　　　　　　　" + BracketClosing;
const std::string DivideSign = "÷";
const std::string EqualsSign = "＝ ";

// Far beyond any device; within it every scaled position and pitch stays an int.
constexpr int LargestSurface = 1 << 24;

} // namespace

// Built from the constants the page draws, so a new fixed text must be added here too. The minus
// sign serves a negative PrintNo.
std::string SheetCharacters() {
    return Title + PrintNoPrefix + "-0123456789" + BlankBracket + DivideSign + EqualsSign;
}

int ScalePt(float Scale, double x) {
    return static_cast<int>(std::nearbyint(static_cast<double>(Scale) * x));
}

float SheetScale(int Width, int Height, int designWidth, int designHeight) {
    if (Width < 1)
        return 1.0f;
    // The tighter side decides: 640 x 441 over 320 x 441 gives min(2, 1) = 1.
    return static_cast<float>(
        std::min(static_cast<double>(Width) / designWidth, static_cast<double>(Height) / designHeight));
}

namespace {

// Where the bracket stands, and its height, in design units.
constexpr int BracketX = 140, BracketY = 20, BracketHeight = 14;

// text without its last character.
std::string WithoutLastCharacter(std::string text) {
    // Drops the UTF-8 continuation bytes (10xxxxxx) first and the lead byte after the loop, so a
    // three-byte character goes whole.
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80)
        text.pop_back();
    if (!text.empty())
        text.pop_back();
    return text;
}

} // namespace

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
    canvas.SetFontHeight(S(BracketHeight));
    canvas.TextOut(S(BracketX), S(BracketY), BlankBracket);
    canvas.SetFontHeight(S(10));
    canvas.TextOut(S(14), S(40), QstSentence);

    canvas.SetFontHeight(S(13));
    // Pitches come from the real size, not from Scale, so a wider surface spreads the columns
    // without enlarging the text. At 320 x 441 the columns start at 23 and 23 + 152 = 175, and 8
    // rows lie 391 / 8 = 48 apart.
    const int columnPitch = (Width - S(15)) / 2;
    // Never more rows than the set can hold, whatever the count says.
    const int rows = std::min<int32_t>(set.ProblemCount, ProblemSet::Capacity) / 2;
    // With fewer than two problems the page keeps its heading only, and the division below never
    // meets a zero.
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
                // Fills the answer that DrawMixed reads next; drawn first, it would show an
                // earlier value.
                set.MakeAnswer(i);
                DrawMixed(canvas, p.X, p.Y, set, i, Answer);
            }
        }
}

void DrawPupilName(Canvas& canvas, int Width, int Height, const std::string& Name, int designWidth,
                   int designHeight) {
    if (Name.empty())
        return;
    Width = std::clamp(Width, -LargestSurface, LargestSurface);
    Height = std::clamp(Height, -LargestSurface, LargestSurface);
    const float Scale = SheetScale(Width, Height, designWidth, designHeight);
    const auto S = [Scale](double x) { return ScalePt(Scale, x); };

    canvas.SetPenColor(clBlack);
    canvas.SetBrushStyle(BrushStyle::bsClear);
    canvas.SetFontName(MinchoFace);
    int height = S(BracketHeight);
    canvas.SetFontHeight(height);
    // Measured before any shrinking, because the name is later centred against the full bracket
    // height.
    const int cell = canvas.TextHeight(BlankBracket);
    // Between the parentheses' cells: the ink of a full-width parenthesis keeps to the outer half of its
    // cell.
    const int left = S(BracketX) + canvas.TextWidth(BracketOpening);
    const int inside =
        canvas.TextWidth(BlankBracket) - canvas.TextWidth(BracketOpening) - canvas.TextWidth(BracketClosing);
    std::string name = Name;
    int width = canvas.TextWidth(name);
    // Shrinks in proportion first, then a unit at a time: text widths grow with height, nearly linearly.
    while (width > inside && height > 1) {
        // At height 28, a name 200 wide in a room of 150 gets 28 * 150 / 200 = 21. The product is
        // 64-bit because height times width can exceed an int.
        height = std::max(1, std::min(height - 1, static_cast<int>(int64_t{height} * inside / width)));
        canvas.SetFontHeight(height);
        width = canvas.TextWidth(name);
    }
    // Cuts only when the smallest height is still too wide, and measures again after each
    // character.
    while (width > inside && !name.empty()) {
        name = WithoutLastCharacter(name);
        width = canvas.TextWidth(name);
    }
    // Half the leftover goes before the name each way: a cell of 21 in one of 28 moves down by 3.
    canvas.TextOut(left + (inside - width) / 2, S(BracketY) + (cell - canvas.TextHeight(name)) / 2, name);
}
