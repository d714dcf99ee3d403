// SPDX-License-Identifier: MIT
#include "problem/Settings.h"
#include "render/Sheet.h"
#include "tests/FormFixture.h"
#include "tests/RandomSettings.h"
#include "ui/RadioGroup.h"

#include <QDir>
#include <QWidget>

namespace {

// Drives the preview and print commands through the shown window and checks three results: the
// numbers in form.State(), the message boxes recorded in boxes, and the ink in the paint box. The
// usual path is to fill fields, click a button, then compare. Several tests first make a plain
// preview of 16 or 20 problems, so that the second click has an older state and picture to replace
// or to keep. The parameterized classes further down inherit this set-up and add one table of
// cases each. Hooks in boxes.whileShown look at the program while a box is still open, so they
// must be set before the click that opens it.
class Commands : public FormFixture {
protected:
    void SetUp() override {
        // Events are processed here so that the first showing and painting are over before a test
        // clicks or looks at pixels.
        form.show();
        QApplication::processEvents();
    }
    // Asks the box to paint itself, as the window system would.
    QImage Repainted() { return Control("PaintBox1")->grab().toImage(); }
    // Whether each of the first count problems of a preview, and no other, has ink where it starts.
    void ExpectProblemsAt(const QImage& box, int count, int rowPitch) {
        // Runs on to Capacity, not just to count, so that leftovers of a longer, earlier set fail
        // too. Odd problems start at x 23 and even ones at 175, two to a row: with a pitch of 39,
        // problem 4 is in row 1 and starts at (175, 64 + 39 = 103).
        for (int k = 1; k <= ProblemSet::Capacity; ++k) {
            const int row = (k - 1) / 2;
            const QRect start(k % 2 ? 23 : 175, 70 - 6 + row * rowPitch, 40, 26);
            // A start that reaches below the design height cannot be looked at in full, so it is
            // passed over, whether or not the problem should be there.
            if (start.bottom() >= DesignHeight)
                continue;
            EXPECT_EQ(HasInk(box, start), k <= count) << "problem " << k;
        }
    }
    // Part of the fixture, so seen starts empty in each test and counts the boxes of that test
    // alone.
    ModalBoxes boxes;
};

// Item 1 of the group asks for 20 problems. The picture is checked twice, as the click left it and
// as a fresh paint draws it, because both have to show the same set.
TEST_F(Commands, PreviewDrawsTwentyProblemsAndEnablesPrinting) {
    Control<RadioGroup>("rgQNum")->SetItemIndex(1);
    Click("btnPreview");
    EXPECT_TRUE(boxes.seen.empty());
    EXPECT_EQ(form.State().ProblemCount, 20);
    EXPECT_EQ(form.State().Previewed, 1);
    EXPECT_EQ(form.State().ShowAnswer, 0);
    EXPECT_TRUE(PrintButtonsEnabled());
    ExpectProblemsAt(Shown(), 20, 39);
    ExpectProblemsAt(Repainted(), 20, 39);
    QDir().mkpath(SCREENS_DIR);
    form.grab().save(SCREENS_DIR "/window-preview.png");
}

TEST_F(Commands, NothingIsDrawnBeforeTheFirstPreview) {
    EXPECT_FALSE(HasInk(Repainted(), QRect(0, 0, DesignWidth, DesignHeight)));
}

// Only 1/2 ÷ 1 and 1/2 ÷ 2 exist.
const FieldTexts TwoProblemsOnly = {{"edtIntf1", "0"},   {"edtIntf2", "0"},  {"edtBunbof1", "2"},
                                    {"edtBunbof2", "2"}, {"edtIntb1", "1"},  {"edtIntb2", "2"},
                                    {"edtBunbob1", "0"}, {"edtBunbob2", "0"}};

// The new count reaches the state even though the set is too small for a first preview:
// ProblemCount becomes 2 while Previewed stays 0, the buttons stay disabled and the paint box
// stays blank.
TEST_F(Commands, ShortfallWarnsOnceAndTwoProblemsDrawNothing) {
    Type(TwoProblemsOnly);
    Click("btnPreview");
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_EQ(boxes.seen[0].caption, "警告");
    EXPECT_EQ(boxes.seen[0].text, "今の条件では、指定された問題数が確保できません。");
    EXPECT_EQ(boxes.seen[0].icon, QMessageBox::Warning);
    EXPECT_EQ(boxes.seen[0].buttons, 1);
    EXPECT_EQ(form.State().ProblemCount, 2);
    EXPECT_EQ(form.State().Previewed, 0);
    EXPECT_FALSE(PrintButtonsEnabled());
    EXPECT_FALSE(HasInk(Repainted(), QRect(0, 0, DesignWidth, DesignHeight)));
}

// The name becomes the suffix of the test name and of the saved picture, so it must be unique in
// its table and hold only letters and digits. Fields not listed in fields keep the text they had
// for the first preview.
struct ShortSet {
    std::string name;
    FieldTexts fields;
    int32_t count;
    friend void PrintTo(const ShortSet& c, std::ostream* os) { *os << c.name; }
};

class ShortSets : public Commands, public testing::WithParamInterface<ShortSet> {
protected:
    // What the box shows of a set of count problems, once a preview has drawn: nothing without a
    // problem, the header alone with one, and no problem beyond the full rows.
    void ExpectPicture(const QImage& box, int32_t count) {
        // A small area at the top left, where the header leaves ink as soon as there is one
        // problem.
        const QRect title(14, 8, 40, 10);
        EXPECT_EQ(HasInk(box, title), count > 0);
        // Integer division drops an unpaired problem: a count of 1 gives 0 and a count of 2 gives
        // 2. Row 0 starts at y 64 at any pitch, so 48 only decides where the lower rows must be
        // blank.
        ExpectProblemsAt(box, count / 2 * 2, 48);
        if (count == 0) {
            // A point in the middle of the box has the plain window colour, which shows that the
            // old picture was wiped and no white page was left behind.
            EXPECT_EQ(QColor(box.pixel(160, 300)), form.palette().color(QPalette::Window));
        }
    }
};

// After a preview of 16, a preview whose build falls short keeps the buttons, and the box shows the
// new set at once, as its repaint draws it; hiding and showing the window changes nothing.
TEST_P(ShortSets, KeepTheButtonsAndShowTheNewSetAtOnce) {
    // The default choice gives 16 problems without a warning. That is why exactly one box is
    // expected after the second click, and why Previewed is already 1 when the short set arrives.
    Click("btnPreview");
    ASSERT_TRUE(PrintButtonsEnabled());
    Type(GetParam().fields);
    Click("btnPreview");
    EXPECT_EQ(boxes.seen.size(), 1u);
    ASSERT_EQ(form.State().ProblemCount, GetParam().count);
    EXPECT_TRUE(PrintButtonsEnabled());
    EXPECT_EQ(form.State().Previewed, 1);
    {
        SCOPED_TRACE("on screen");
        ExpectPicture(Shown(), GetParam().count);
        QDir().mkpath(SCREENS_DIR);
        // Only saves a picture of the real screen for people to look at; no expectation depends on
        // it.
        form.screen()
            ->grabWindow(form.winId())
            .save(QString("%1/preview-after-16-%2.png")
                      .arg(SCREENS_DIR, QString::fromStdString(GetParam().name)));
    }
    {
        SCOPED_TRACE("repainted");
        ExpectPicture(Repainted(), GetParam().count);
    }
    // Hiding and showing makes the window paint from its state again, which would bring back an
    // old set if the state and the picture had drifted apart.
    form.hide();
    form.show();
    QApplication::processEvents();
    SCOPED_TRACE("shown again");
    ExpectPicture(Shown(), GetParam().count);
}

INSTANTIATE_TEST_SUITE_P(
    Preview, ShortSets,
    testing::Values(ShortSet{"TwoProblems", TwoProblemsOnly, 2},
                    // Only 1/2 ÷ 1.
                    ShortSet{"OneProblem",
                             {{"edtIntf1", "0"},
                              {"edtIntf2", "0"},
                              {"edtBunbof1", "2"},
                              {"edtBunbof2", "2"},
                              {"edtIntb1", "1"},
                              {"edtIntb2", "1"},
                              {"edtBunbob1", "0"},
                              {"edtBunbob2", "0"}},
                             1},
                    ShortSet{"NegativeBound", {{"edtIntf1", "-5"}, {"edtIntf2", "-5"}}, 0},
                    ShortSet{"DenominatorsFromOne", {{"edtBunbof1", "1"}, {"edtBunbof2", "9"}}, 0}),
    [](const auto& info) { return info.param.name; });

// The warning opens after the new count is stored but before the new set is drawn. A paint request
// in that gap must show neither the 20 old problems nor half of the new ones.
TEST_F(Commands, RepaintDuringTheWarningDrawsNoStaleProblem) {
    Control<RadioGroup>("rgQNum")->SetItemIndex(1);
    Click("btnPreview");
    ASSERT_EQ(form.State().ProblemCount, 20);
    QImage duringWarning;
    // Not a possible count, so the comparison with 7 also fails if the hook never ran.
    int countDuringWarning = -1;
    boxes.whileShown = [&] {
        duringWarning = Repainted();
        countDuringWarning = form.State().ProblemCount;
    };
    // 1/2 ÷ 1 .. 1/2 ÷ 7: seven problems.
    Type({{"edtIntb1", "1"},
          {"edtIntb2", "7"},
          {"edtBunbof1", "2"},
          {"edtBunbof2", "2"},
          {"edtBunbob1", "0"},
          {"edtBunbob2", "0"}});
    Click("btnPreview");
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_EQ(countDuringWarning, 7);
    // The check starts at y 60, just above the first row at 64, and so leaves the header out.
    EXPECT_FALSE(HasInk(duringWarning, QRect(0, 60, DesignWidth, DesignHeight - 60)));
    EXPECT_EQ(form.State().ProblemCount, 7);
    // Seven problems fill three rows; the seventh is not drawn.
    ExpectProblemsAt(Shown(), 6, (DesignHeight - 50) / 3);
}

// The message is kept as UTF-8 bytes and is converted only for the comparison.
struct BadField {
    std::string name;
    FieldTexts fields;
    const char* boxText;
    friend void PrintTo(const BadField& c, std::ostream* os) { *os << c.name; }
};

class BadFields : public Commands, public testing::WithParamInterface<BadField> {};

// All fields must be read before anything is stored. The count is switched to 20 together with the
// bad text, so a preview that took over the good settings first would show up as a changed count,
// codes or picture.
TEST_P(BadFields, ShowTheFirstBadTextAndChangeNothing) {
    Click("btnPreview");
    ASSERT_EQ(form.State().ProblemCount, 16);
    // A copy, since the comparison needs the values from before the second click.
    const ProblemSet before = form.State();
    const QImage picture = Repainted();

    Control<RadioGroup>("rgQNum")->SetItemIndex(1);
    Type(GetParam().fields);
    Click("btnPreview");
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_EQ(boxes.seen[0].caption, "分数わり算");
    EXPECT_EQ(boxes.seen[0].text, QString::fromUtf8(GetParam().boxText));
    EXPECT_EQ(boxes.seen[0].icon, QMessageBox::Critical);
    EXPECT_EQ(boxes.seen[0].buttons, 1);
    EXPECT_EQ(form.State().ProblemCount, 16);
    EXPECT_EQ(form.State().PrintNo, before.PrintNo);
    EXPECT_EQ(form.State().ProblemCodes, before.ProblemCodes);
    EXPECT_EQ(Repainted(), picture);
}

// Two cases hold two bad texts each and fix the reading order: the print number comes before the
// bounds, and edtIntb1 before edtBunbob2. Only the first bad text is reported.
INSTANTIATE_TEST_SUITE_P(
    Preview, BadFields,
    testing::Values(BadField{"LetterInABound", {{"edtIntb2", "q"}}, "'q' は整数ではありません."},
                    BadField{"EmptyPrintNumber", {{"PrnNum", ""}}, "'' は整数ではありません."},
                    BadField{"PrintNumberBeforeBounds",
                             {{"edtIntf1", "y"}, {"PrnNum", "z"}},
                             "'z' は整数ではありません."},
                    BadField{"BoundsInReadingOrder",
                             {{"edtBunbob2", "b"}, {"edtIntb1", "i"}},
                             "'i' は整数ではありません."},
                    BadField{"TrailingBlank", {{"PrnNum", "7 "}}, "'7 ' は整数ではありません."}),
    [](const auto& info) { return info.param.name; });

struct LongText {
    std::string name;
    QString text;
    friend void PrintTo(const LongText& c, std::ostream* os) { *os << c.name; }
};

// A message with 32767 quoted characters would make a box far larger than the screen, and its
// button could not be reached.
class LongTexts : public Commands, public testing::WithParamInterface<LongText> {};

// As long as the field takes: the box fits the screen with its button, the quoted text cut short in its
// middle, the rest of the message as it is.
TEST_P(LongTexts, GiveAnErrorBoxThatFitsTheScreen) {
    Field("PrnNum")->setText(GetParam().text);
    // Guards the premise: if the field took fewer characters, the tests below would compare
    // against the wrong whole text.
    ASSERT_EQ(Field("PrnNum")->text().size(), 32767);
    boxes.whileShown = [&] {
        QDir().mkpath(SCREENS_DIR);
        // There is an active modal widget only while the box is open, so the picture has to be
        // taken inside the hook.
        QApplication::activeModalWidget()->grab().save(
            QString("%1/error-box-%2.png").arg(SCREENS_DIR, QString::fromStdString(GetParam().name)));
    };
    Click("btnPreview");
    ASSERT_EQ(boxes.seen.size(), 1u);
    const ModalBoxes::Box& box = boxes.seen[0];
    EXPECT_TRUE(box.area.contains(box.frame)) << box.frame.height() << " px high";
    EXPECT_TRUE(box.frame.contains(box.okButton));

    const QString suffix = "' は整数ではありません.";
    const QString whole = "'" + GetParam().text + suffix;
    // None of the texts in the table contains an ellipsis of its own, so the first one found is
    // the cut. An index above 1 means that at least one character follows the opening quote.
    const qsizetype cut = box.text.indexOf(QChar(0x2026));
    ASSERT_GT(cut, 1) << box.text.left(80).toStdString();
    const QString head = box.text.left(cut), tail = box.text.mid(cut + 1);
    EXPECT_TRUE(whole.startsWith(head));
    EXPECT_TRUE(whole.endsWith(tail));
    ASSERT_TRUE(tail.endsWith(suffix));
    // Without the opening quote and the fixed ending, the two kept parts may differ by one
    // character at most: a head of '77 and a tail of 77 plus the ending count as 2 and 2.
    EXPECT_NEAR(head.size() - 1, tail.size() - suffix.size(), 1);
}

// The repeated patterns come to 32769 and 32768 characters and are cut to the limit. The digits
// are refused because the number is too large, the others because of their characters.
INSTANTIATE_TEST_SUITE_P(PrintNumber, LongTexts,
                         testing::Values(LongText{"Digits", QString(32767, QLatin1Char('7'))},
                                         LongText{"Words", QString("12 ").repeated(10923).left(32767)},
                                         LongText{"FullWidth", QString(32767, QChar(0xFF13))},
                                         LongText{"Apostrophes", QString("x'").repeated(16384).left(32767)}),
                         [](const auto& info) { return info.param.name; });

// The preview comes first because it enables the print button. The refused text stays in the field
// for the user to correct, and the print number stays 1.
TEST_F(Commands, PrintWithABadPrintNumberTouchesNothing) {
    Click("btnPreview");
    Type({{"PrnNum", "x"}});
    Click("btnPrint");
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_EQ(boxes.seen[0].text, "'x' は整数ではありません.");
    EXPECT_EQ(Field("PrnNum")->text(), "x");
    EXPECT_EQ(form.State().PrintNo, 1);
}

// Leading blanks are skipped and $ marks hexadecimal: $1F is 1 * 16 + 15 = 31.
TEST_F(Commands, PreviewTakesTheTypedPrintNumberInAnyForm) {
    Type({{"PrnNum", "  $1F"}});
    Click("btnPreview");
    EXPECT_TRUE(boxes.seen.empty());
    EXPECT_EQ(form.State().PrintNo, 31);
}

TEST_F(Commands, ThousandPreviewsAndRepaintsWithRandomSettingsKeepTheStateSound) {
    // A fixed seed repeats the same thousand settings in each run, so a reported iteration can be
    // reached again.
    LcgRandom pick(4242);
    for (int i = 0; i < 1000; ++i) {
        const ProblemSet before = form.State();
        const size_t boxesBefore = boxes.seen.size();
        // Holds the text that the error box must quote, or nothing when the settings can all be
        // read.
        const std::optional<QString> bad = RandomSettings(form, pick);
        Click("btnPreview");
        Control("PaintBox1")->repaint();

        const ProblemSet& after = form.State();
        ASSERT_EQ(after.ShowAnswer, 0);
        ASSERT_GE(after.ProblemCount, 0);
        ASSERT_LE(after.ProblemCount, ProblemSet::Capacity);
        if (bad) {
            ASSERT_EQ(boxes.seen.size(), boxesBefore + 1);
            ASSERT_EQ(boxes.seen.back().text, "'" + *bad + "' は整数ではありません.");
            ASSERT_EQ(after.ProblemCount, before.ProblemCount);
            ASSERT_EQ(after.ProblemCodes, before.ProblemCodes);
            continue;
        }
        const int requested = ProblemCountOfItem(Control<RadioGroup>("rgQNum")->ItemIndex());
        // A warning appears exactly when fewer problems were built than the chosen item asks for.
        ASSERT_EQ(boxes.seen.size(), boxesBefore + (after.ProblemCount < requested ? 1 : 0))
            << "iteration " << i;
        // Counts of 2 or less are left out, because Previewed then depends on whether an earlier
        // round had already succeeded.
        if (after.ProblemCount > 2) {
            ASSERT_EQ(after.Previewed, 1);
            ASSERT_TRUE(PrintButtonsEnabled());
        }
    }
}

} // namespace
