// SPDX-License-Identifier: MIT
#include "render/Typesetting.h"
#include "tests/RecordingCanvas.h"
#include "tests/Worksheet.h"

#include <gtest/gtest.h>

namespace {

using Log = std::vector<std::string>;

// One number drawn at (startX, 70): the complete log it must leave and the x where the next piece
// of the line would start.
struct MixedCase {
    std::string name;
    const char* number; // as the sheet writes it
    DrawKind kind;
    int startX;
    Log drawn;
    int endX;
    friend void PrintTo(const MixedCase& c, std::ostream* os) { *os << c.name; }
};

class DrawMixedTable : public testing::TestWithParam<MixedCase> {};

TEST_P(DrawMixedTable, PlacesEveryPiece) {
    const auto& c = GetParam();
    ProblemSet set;
    // The two operands not under test keep -9, so reading the wrong one for this kind would change
    // the log. Slot 5 rather than 1 also shows that the index is respected.
    set.Operand1[5] = set.Operand2[5] = set.Answers[5] = {-9, -9, -9};
    (c.kind == Dividend ? set.Operand1 : c.kind == Divisor ? set.Operand2 : set.Answers)[5] = Mixed(c.number);
    RecordingCanvas canvas;
    const Point end = DrawMixed(canvas, c.startX, 70, set, 5, c.kind);
    // The whole log is compared, so the pen must be back at width 1 after a bar. For 2 1/3 from
    // 23, the 2 ends at 30, where the fraction starts, and the bar runs to 37. For 12/5 the bar is
    // as wide as the 12, and the 5 is centred under it: (14 - 7) / 2 = 3.5 puts it at 104, not
    // 103.
    EXPECT_EQ(canvas.log, c.drawn);
    // The end lies past the wider of numerator and denominator, and Y comes back as the line's own
    // 70, not that of the text drawn last.
    EXPECT_EQ(end, (Point{c.endX, 70}));
}

// Digits 7 wide and texts 13 high give h = 6: numerator top at Y - 6, bar at Y + 6, denominator at Y + 7.
INSTANTIATE_TEST_SUITE_P(
    Numbers, DrawMixedTable,
    testing::Values(MixedCase{"TwoAndAThird",
                              "2 1/3",
                              Dividend,
                              23,
                              {"TextOut 23,70 2", "TextOut 30,64 1", "PenWidth 2", "MoveTo 30,76",
                               "LineTo 37,76", "PenWidth 1", "TextOut 30,77 3"},
                              37},
                    MixedCase{"TwelveFifths",
                              "12/5",
                              Divisor,
                              100,
                              {"TextOut 100,64 12", "PenWidth 2", "MoveTo 100,76", "LineTo 114,76",
                               "PenWidth 1", "TextOut 104,77 5"},
                              114},
                    MixedCase{"ThreeTenths",
                              "3/10",
                              Answer,
                              100,
                              {"TextOut 104,64 3", "PenWidth 2", "MoveTo 100,76", "LineTo 114,76",
                               "PenWidth 1", "TextOut 100,77 10"},
                              114},
                    MixedCase{"EqualWidthsFlushLeft",
                              "13/17",
                              Dividend,
                              23,
                              {"TextOut 23,64 13", "PenWidth 2", "MoveTo 23,76", "LineTo 37,76", "PenWidth 1",
                               "TextOut 23,77 17"},
                              37},
                    MixedCase{"WholeNumberHasNoBar", "12", Divisor, 23, {"TextOut 23,70 12"}, 37},
                    MixedCase{"ZeroAnswerIsDrawn", "0/1", Answer, 23, {"TextOut 23,70 0"}, 30},
                    MixedCase{"ZeroDividendIsDrawn", "0", Dividend, 23, {"TextOut 23,70 0"}, 30},
                    MixedCase{"ImproperFourDigitNumerator",
                              "9898/99",
                              Dividend,
                              23,
                              {"TextOut 23,64 9898", "PenWidth 2", "MoveTo 23,76", "LineTo 51,76",
                               "PenWidth 1", "TextOut 30,77 99"},
                              51}),
    [](const auto& info) { return info.param.name; });

// On a fine printer the bar thickens with the hairline unit, and the texts keep clear of it: the numerator
// ends and the denominator starts where they do at one unit, relative to the bar's edges.
TEST(DrawMixed, BarAndItsGapsGrowWithTheLineUnit) {
    ProblemSet set;
    set.Operand1[1] = {2, 1, 3};
    for (int unit : {1, 2, 4}) {
        SCOPED_TRACE(unit);
        RecordingCanvas canvas;
        canvas.lineUnit = unit;
        DrawMixed(canvas, 23, 70, set, 1, Dividend);
        // A pen of 2 * unit centred on Y = 76 reaches unit to either side, so each edge moves out
        // by unit - 1 compared with unit 1, and the texts move with it. At unit 4 the pen is 8
        // wide, the numerator's top goes from 64 to 61 and the denominator's from 77 to 80; the x
        // positions stay.
        const int numerTop = 64 - (unit - 1), denomTop = 77 + (unit - 1);
        EXPECT_EQ(canvas.log, (Log{"TextOut 23,70 2", "TextOut 30," + std::to_string(numerTop) + " 1",
                                   "PenWidth " + std::to_string(2 * unit), "MoveTo 30,76", "LineTo 37,76",
                                   "PenWidth 1", "TextOut 30," + std::to_string(denomTop) + " 3"}));
    }
}

TEST(DrawSign, DrawsInBlackAndCountsTheTrailingSpace) {
    RecordingCanvas canvas;
    // The sign and its blank take 7 each, so 40 becomes 54, which is where the next call starts.
    EXPECT_EQ(DrawSign(canvas, 40, 70, "＝ "), (Point{54, 70}));
    EXPECT_EQ(DrawSign(canvas, 54, 70, "÷"), (Point{61, 70}));
    // Each call sets the pen to black itself, so a sign does not depend on the colour left by
    // earlier drawing.
    EXPECT_EQ(canvas.log, (Log{"PenColor 0", "TextOut 40,70 ＝ ", "PenColor 0", "TextOut 54,70 ÷"}));
}

} // namespace
