// SPDX-License-Identifier: MIT
#include "render/Sheet.h"
#include "tests/RecordingCanvas.h"
#include "tests/Worksheet.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <sstream>

namespace {

using Log = std::vector<std::string>;

// Problem k is (k + 20) ÷ 1/2, so its dividend's text marks where its line starts, and its answer
// is 2 (k + 20).
ProblemSet NumberedSet(int count, int showAnswer) {
    ProblemSet set;
    // Slots past count are filled too, so a problem drawn by mistake leaves a dividend the tests
    // can find. Up to k = 20 the dividends run from 21 to 40 and the answers from 42 to 80, so a
    // search for one cannot hit the other.
    for (int k = 1; k <= ProblemSet::Capacity; ++k) {
        set.Operand1[k] = {k + 20, 0, 0};
        set.Operand2[k] = {0, 1, 2};
        // No quotient here equals -9 -9/-9, so a slot that still holds it was not written by
        // DrawSheet.
        set.Answers[k] = {-9, -9, -9};
    }
    set.ProblemCount = count;
    set.ShowAnswer = showAnswer;
    set.PrintNo = 7;
    return set;
}

std::optional<Point> TextOutOf(const Log& log, const std::string& text) {
    for (const auto& entry : log) {
        std::istringstream in(entry);
        std::string op, at;
        in >> op >> at;
        // The op is tested first so that && skips substr for other entries: for "PenColor 0" the
        // offset 8 + 1 + 2 = 11 lies past its 10 characters and substr would throw. For "TextOut
        // 23,70 21" the offset is 7 + 5 + 2 = 14, which leaves "21". Cutting by offset keeps
        // blanks in the text, which >> would drop.
        if (op == "TextOut" && entry.substr(op.size() + at.size() + 2) == text) {
            const auto comma = at.find(',');
            return Point{std::stoi(at.substr(0, comma)), std::stoi(at.substr(comma + 1))};
        }
    }
    return std::nullopt;
}

struct HeaderFigures {
    int right, bottom, titleX, titleY, smallHeight, numberX, bracketX, bracketY, bracketHeight, sentenceX,
        sentenceY, sentenceHeight, gridHeight;
};

constexpr HeaderFigures Unscaled{319, 440, 14, 10, 6, 64, 140, 20, 14, 14, 40, 10, 13};
// The figures above times 1.5, a half going to the even neighbour: right 319 gives 478.5 and so
// 478, the grid's font height 13 gives 19.5 and so 20.
constexpr HeaderFigures AtOneAndAHalf{478, 660, 21, 15, 9, 96, 210, 30, 21, 21, 60, 15, 20};

// The exact calls expected before the first problem, in order: the page is filled in white before
// the pen turns black and the brush clear, and the last entry already sets the grid's font height.
// It fits only a set with print number 7 drawn with the instruction written here.
Log HeaderOps(const HeaderFigures& f) {
    const auto at = [](int x, int y) { return std::to_string(x) + "," + std::to_string(y); };
    const auto height = [](int h) { return "FontHeight " + std::to_string(h); };
    return {"BrushStyle solid",
            "BrushColor 16777215",
            "PenColor 16777215",
            "Rectangle 0,0 " + at(f.right, f.bottom),
            "PenColor 0",
            "BrushStyle clear",
            "FontName ＭＳ ゴシック",
            height(f.smallHeight),
            "TextOut " + at(f.titleX, f.titleY) + " 分数のわり算",
            "FontName ＭＳ 明朝",
            height(f.smallHeight),
            "TextOut " + at(f.numberX, f.titleY) + " 問題No.7",
            height(f.bracketHeight),
            "TextOut " + at(f.bracketX, f.bracketY) + " （　　　　　　　　　　　）",
            height(f.sentenceHeight),
            "TextOut " + at(f.sentenceX, f.sentenceY) + " つぎの計算をしましょう。",
            height(f.gridHeight)};
}

// Odd problems start at leftX and even ones at rightX; each pair shares a row, rowPitch below the
// one before.
struct PageCase {
    std::string name;
    int width, height, count;
    HeaderFigures header;
    int leftX, rightX, firstY, rowPitch;
    friend void PrintTo(const PageCase& c, std::ostream* os) { *os << c.name; }
};

class PageLayout : public testing::TestWithParam<PageCase> {};

TEST_P(PageLayout, PlacesHeaderAndEveryProblem) {
    const auto& c = GetParam();
    ProblemSet set = NumberedSet(c.count, 1);
    RecordingCanvas canvas;
    DrawSheet(canvas, c.width, c.height, set, "つぎの計算をしましょう。");

    const Log header = HeaderOps(c.header);
    // Without this stop, a log shorter than the header would make the range below run past its
    // end.
    ASSERT_GE(canvas.log.size(), header.size());
    EXPECT_EQ(Log(canvas.log.begin(), canvas.log.begin() + header.size()), header);

    // Problems are drawn in whole rows of two: a count of 15 gives 15 / 2 * 2 = 14, so problem 15
    // must be absent although its slot is filled.
    const int drawn = c.count / 2 * 2;
    for (int k = 1; k <= ProblemSet::Capacity; ++k) {
        const auto start = TextOutOf(canvas.log, std::to_string(k + 20));
        const auto answer = TextOutOf(canvas.log, std::to_string(2 * (k + 20)));
        if (k > drawn) {
            EXPECT_FALSE(start) << "problem " << k << " drawn";
            continue;
        }
        // Problems 1 and 2 give row 0, 3 and 4 row 1; problem 15 of 16 gives row 7 and, on the
        // preview, Y = 70 + 7 * 48 = 406.
        const int row = (k - 1) / 2;
        const Point expected{k % 2 == 1 ? c.leftX : c.rightX, c.firstY + row * c.rowPitch};
        ASSERT_TRUE(start && answer) << "problem " << k;
        EXPECT_EQ(*start, expected) << "problem " << k;
        EXPECT_EQ(answer->Y, expected.Y) << "problem " << k;
        // Drawing with answers also stores them in the set, over the -9 that NumberedSet put
        // there.
        EXPECT_EQ(set.Answers[k], (MixedNumber{2 * (k + 20), 0, 0}));
    }
}

// The column pitches expected are (width - 15) / 2, with the 15 scaled: 320 gives 152 and the
// right column 23 + 152 = 175, 640 gives 312 and 335. At one and a half, 15 becomes 22, (480 - 22)
// / 2 = 229 and 34 + 229 = 263.
INSTANTIATE_TEST_SUITE_P(
    Surfaces, PageLayout,
    testing::Values(PageCase{"Preview16", 320, 441, 16, Unscaled, 23, 175, 70, 48},
                    PageCase{"Preview20", 320, 441, 20, Unscaled, 23, 175, 70, 39},
                    PageCase{"Preview15DropsTheLast", 320, 441, 15, Unscaled, 23, 175, 70, 55},
                    PageCase{"OneAndAHalf16", 480, 662, 16, AtOneAndAHalf, 34, 263, 105, 73},
                    PageCase{"OneAndAHalf20", 480, 662, 20, AtOneAndAHalf, 34, 263, 105, 58},
                    PageCase{"WideKeepsHeaderScale", 640, 441, 16, Unscaled, 23, 335, 70, 48},
                    // Scale 1, and a column pitch of -15 div 2, truncated toward zero.
                    PageCase{"NoWidth", 0, 441, 16, Unscaled, 23, 16, 70, 48}),
    [](const auto& info) { return info.param.name; });

TEST(DrawSheet, ProblemPageComputesAndDrawsNoAnswer) {
    ProblemSet set = NumberedSet(16, 0);
    RecordingCanvas canvas;
    DrawSheet(canvas, 320, 441, set, "");
    for (int k = 1; k <= 16; ++k) {
        EXPECT_EQ(set.Answers[k], (MixedNumber{-9, -9, -9}));
        EXPECT_FALSE(TextOutOf(canvas.log, std::to_string(2 * (k + 20))));
    }
    // The equals sign of problem 16 must be the last call of all. With 7 units a character, "36",
    // the division sign and 1/2 take 14 + 7 + 7 from 175, which gives 203; row 7 gives 406.
    EXPECT_EQ(canvas.log.back(), "TextOut 203,406 ＝ ");
}

TEST(DrawSheet, FewerThanTwoProblemsDrawTheHeaderAlone) {
    for (int count : {0, 1}) {
        ProblemSet set = NumberedSet(count, 1);
        RecordingCanvas canvas;
        DrawSheet(canvas, 320, 441, set, "つぎの計算をしましょう。");
        // Comparing the whole log, not just its start, rules out any stray call after the header.
        EXPECT_EQ(canvas.log, HeaderOps(Unscaled));
    }
}

TEST(DrawSheet, ZeroDividendAndItsAnswerReadAsZero) {
    ProblemSet set = NumberedSet(2, 1);
    set.Operand1[1] = Mixed("0");
    set.Operand2[1] = Mixed("3/4");
    RecordingCanvas canvas;
    DrawSheet(canvas, 320, 441, set, "");
    const auto line = std::find(canvas.log.begin(), canvas.log.end(), "TextOut 23,70 0");
    ASSERT_NE(line, canvas.log.end());
    // The count starts at the dividend's entry. The digit, the division sign and 3/4 take 7 each
    // from 23, which gives 44, and "＝ " takes 14 more, which gives 58; a zero at either place
    // counts, but there must be exactly one.
    EXPECT_EQ(std::count(line, canvas.log.end(), "TextOut 44,70 0") +
                  std::count(line, canvas.log.end(), "TextOut 58,70 0"),
              1)
        << "answer";
    EXPECT_EQ(set.Answers[1], Mixed("0/1"));
}

TEST(DrawSheet, NegativePrintNumberFollowsThePrefix) {
    ProblemSet set = NumberedSet(0, 0);
    set.PrintNo = -3;
    RecordingCanvas canvas;
    DrawSheet(canvas, 320, 441, set, "");
    EXPECT_TRUE(TextOutOf(canvas.log, "問題No.-3"));
}

TEST(ScalePt, RoundsHalvesToEven) {
    // Exact halves tell the rounding rule apart: 19.5 goes up to 20, while 34.5, 22.5, 478.5 and
    // 10.5 go down to 34, 22, 478 and 10.
    EXPECT_EQ(ScalePt(1.5f, 13), 20);
    EXPECT_EQ(ScalePt(1.5f, 23), 34);
    EXPECT_EQ(ScalePt(1.5f, 15), 22);
    EXPECT_EQ(ScalePt(1.5f, 319), 478);
    EXPECT_EQ(ScalePt(1.5f, 7), 10);
    EXPECT_EQ(ScalePt(1.0f, 441), 441);
    // The smaller ratio wins: 480 / 320 is 1.5, while 662 / 441 is slightly more.
    EXPECT_FLOAT_EQ(SheetScale(480, 662, 320, 441), 1.5f);
}

// Full-width characters as wide as the font is high, others half as wide: widths follow the height, as
// a real face's do.
class ProportionalCanvas final : public Canvas {
public:
    struct Drawn {
        int x, y, height;
        std::string text;
    };
    void TextOut(int X, int Y, const std::string& Text) override { drawn.push_back({X, Y, height, Text}); }
    int TextWidth(const std::string& Text) override {
        int width = 0;
        for (size_t i = 0; i < Text.size(); ++i) {
            const auto c = static_cast<unsigned char>(Text[i]);
            // Width is counted per UTF-8 character: a lead byte adds the full height and
            // continuation bytes add nothing, so "さくら" at height 14 is 42 wide, not 126. The
            // minimum of 1 for ASCII matters at height 1, where 1 / 2 would make a text of any
            // length fit.
            if (c < 0x80)
                width += std::max(1, height / 2);
            else if ((c & 0xC0) == 0xC0)
                width += height;
        }
        return width;
    }
    int TextHeight(const std::string&) override { return height; }
    void MoveTo(int, int) override {}
    void LineTo(int, int) override {}
    void Rectangle(int, int, int, int) override {}
    void SetPenColor(Color) override {}
    void SetPenWidth(int) override {}
    void SetBrushStyle(BrushStyle) override {}
    void SetBrushColor(Color) override {}
    void SetFontName(const std::string&) override {}
    void SetFontHeight(int h) override { height = h; }

    int height = 0;
    std::vector<Drawn> drawn;
};

struct NameCase {
    const char* name;
    std::string pupil;
    int scale;  // of the design space
    int height; // the name's font height, 0: nothing drawn
    friend void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }
};

class PupilNames : public testing::TestWithParam<NameCase> {};

// At scale 1 the bracket's 11 ideographic spaces leave 154 units between its parentheses, from x = 154.
TEST_P(PupilNames, StandCentredInsideTheBracket) {
    const NameCase& c = GetParam();
    ProportionalCanvas canvas;
    DrawPupilName(canvas, 320 * c.scale, 441 * c.scale, c.pupil);
    if (c.height == 0) {
        EXPECT_TRUE(canvas.drawn.empty());
        return;
    }
    ASSERT_EQ(canvas.drawn.size(), 1u);
    const ProportionalCanvas::Drawn& d = canvas.drawn[0];
    EXPECT_EQ(d.height, c.height * c.scale);
    // TextWidth measures with the font height set last, so this relies on DrawPupilName leaving
    // the height it drew with. "さくら" is 42 wide, which leaves 56 on each side and puts x at 210.
    const int left = 154 * c.scale, right = 308 * c.scale, width = canvas.TextWidth(d.text);
    EXPECT_GE(d.x, left);
    EXPECT_LE(d.x + width, right);
    // The two gaps may differ by 1, as an odd remainder cannot be halved in whole units.
    EXPECT_LE(std::abs((d.x - left) - (right - d.x - width)), 1) << "centred";
    EXPECT_EQ(d.y, 20 * c.scale + (14 * c.scale - d.height) / 2) << "centred on the bracket's line";
}

// Twenty full-width characters need 160 units at height 8 but 140 at height 7, so 7 is the largest
// height that fits in 154.
INSTANTIATE_TEST_SUITE_P(Names, PupilNames,
                         testing::Values(NameCase{"ShortAtTheBracketsHeight", "さくら", 1, 14},
                                         NameCase{"TwentyFullWidthShrunk",
                                                  "寿限無寿限無五劫の擦り切れ海砂利水魚の水", 1, 7},
                                         NameCase{"LatinAtPrinterScale", "Hanako Yamada", 10, 14},
                                         NameCase{"EmptyDrawsNothing", "", 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PupilNames, ATooLongNameLosesItsEndRatherThanCrossTheBracket) {
    ProportionalCanvas canvas;
    DrawPupilName(canvas, 320, 441, std::string(1000, 'x') + "終");
    ASSERT_EQ(canvas.drawn.size(), 1u);
    // At height 1 each x is 1 wide, so exactly 154 of them fill the bracket and the text starts
    // right at its left edge, 154.
    EXPECT_EQ(canvas.drawn[0].height, 1);
    EXPECT_EQ(canvas.drawn[0].text, std::string(154, 'x'));
    EXPECT_EQ(canvas.drawn[0].x, 154);
}

} // namespace
