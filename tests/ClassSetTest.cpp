// SPDX-License-Identifier: MIT
// Class sets in process: the sheets drawn, what they have in common, and the pages in order.
#include "problem/ClassSet.h"
#include "problem/Generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

namespace {

using Problem = std::pair<MixedCode, MixedCode>;

// The problems of a sheet in place order.
std::vector<Problem> ProblemsOf(const ProblemSet& sheet) {
    // Reading stops at ProblemCount because the array can hold a rejected candidate just past the
    // end of the set.
    std::vector<Problem> problems;
    for (int i = 0; i < sheet.ProblemCount; ++i)
        problems.emplace_back(sheet.ProblemCodes[size_t(i)].Dividend, sheet.ProblemCodes[size_t(i)].Divisor);
    return problems;
}

// Every problem the generator gives under settings in 300,000 calls of its own draws: all of them where
// they are a few hundred or fewer.
std::set<Problem> GeneratorProblems(const WorksheetSettings& settings) {
    // The seed is fixed, so the reference set is the same on each run, and it differs from the
    // seeds of the sheets under test.
    LcgRandom rng(424242);
    Generator generator(rng, settings.YakuCheck);
    const auto yakubun = settings.ReductionMode == 0   ? &Generator::Yakubun0
                         : settings.ReductionMode == 1 ? &Generator::Yakubun1
                                                       : &Generator::Yakubun2;
    const Bounds& b = settings.bounds;
    std::set<Problem> problems;
    for (int call = 0; call < 300000; ++call) {
        MixedNumber x, y;
        // Reset for each call, so that one failure does not hide the problems after it. The
        // numbers of a failed call are not used.
        int32_t Failed = 0;
        (generator.*yakubun)(b.IntfMin, b.IntfMax, b.IntbMin, b.IntbMax, b.BunbofMin, b.BunbofMax,
                             b.BunbobMin, b.BunbobMax, x.Whole, y.Whole, x.Denom, y.Denom, x.Numer, y.Numer,
                             Failed);
        if (Failed == 0)
            problems.emplace(PackMixed(x.Whole, x.Numer, x.Denom), PackMixed(y.Whole, y.Numer, y.Denom));
    }
    return problems;
}

// The two maxima are kept apart and may come from different pairs of sheets.
struct InCommon {
    int shared = 0, inPlace = 0;
};

// Counted pair by pair, as a pupil beside another would.
InCommon MostInCommon(const std::vector<ProblemSet>& sheets) {
    InCommon most;
    // Starting b after a takes each pair once and never compares a sheet with itself. With fewer
    // than two sheets both figures stay 0.
    for (size_t a = 0; a < sheets.size(); ++a)
        for (size_t b = a + 1; b < sheets.size(); ++b) {
            const std::vector<Problem> x = ProblemsOf(sheets[a]), y = ProblemsOf(sheets[b]);
            int shared = 0, inPlace = 0;
            // y is indexed by the length of x, so the sheets must hold equally many problems; the
            // test asserts each count before it calls this. A problem in the same place on both
            // sheets adds to both figures, so inPlace is never above shared.
            for (size_t i = 0; i < x.size(); ++i) {
                shared += std::count(y.begin(), y.end(), x[i]) > 0;
                inPlace += x[i] == y[i];
            }
            most.shared = std::max(most.shared, shared);
            most.inPlace = std::max(most.inPlace, inPlace);
        }
    return most;
}

// Settings not passed in, such as PrintNo and YakuCheck, keep their defaults.
WorksheetSettings Settings(Bounds bounds, int32_t mode, int32_t count) {
    WorksheetSettings settings;
    settings.bounds = bounds;
    settings.ReductionMode = mode;
    settings.ProblemCount = count;
    return settings;
}

// --dividend 0-0,2-5 --divisor 1-1,3-5 --cancel 0: exactly 17 problems, so 17 different sheets of 16.
const WorksheetSettings SeventeenProblems = Settings({0, 0, 1, 1, 2, 5, 3, 5}, 0, 16);

struct SheetsCase {
    const char* name;
    WorksheetSettings settings;
    int sheets;
    int mostShared; // the most any two sheets may share
    // GoogleTest finds this through the argument's type and shows the name in its messages in
    // place of the raw bytes of the case.
    friend void PrintTo(const SheetsCase& c, std::ostream* os) { *os << c.name; }
};

class DifferentSheetsOf : public testing::TestWithParam<SheetsCase> {};

// Distinct problems the generator makes, no two sheets alike, as little in common as stated and as the
// case allows, and no problem where an earlier sheet had it while the places go round.
TEST_P(DifferentSheetsOf, HoldGeneratorProblemsAndShareLittle) {
    const SheetsCase& c = GetParam();
    LcgRandom rng(2024);
    const DifferentSheets made = BuildDifferentSheets(c.settings, c.sheets, rng);
    ASSERT_EQ(int(made.sheets.size()), c.sheets);

    const std::set<Problem> possible = GeneratorProblems(c.settings);
    std::set<std::set<Problem>> distinct;
    std::map<Problem, int> uses;
    for (size_t s = 0; s < made.sheets.size(); ++s) {
        SCOPED_TRACE("sheet " + std::to_string(s + 1));
        const ProblemSet& sheet = made.sheets[s];
        EXPECT_EQ(sheet.PrintNo, c.settings.PrintNo + int(s));
        // This ends the test on a wrong count, since MostInCommon below relies on sheets of equal
        // length.
        ASSERT_EQ(sheet.ProblemCount, c.settings.ProblemCount);
        const std::vector<Problem> problems = ProblemsOf(sheet);
        const std::set<Problem> set(problems.begin(), problems.end());
        EXPECT_EQ(set.size(), problems.size()) << "a problem twice on one sheet";
        // The sample is trusted as complete only while it is small. With thousands of problems,
        // 300,000 calls could miss some, and a good sheet would then seem to hold a problem that
        // the generator does not make.
        if (possible.size() < 1000) {
            EXPECT_TRUE(std::includes(possible.begin(), possible.end(), set.begin(), set.end()))
                << "a problem the generator does not make";
        }
        // Sets ignore order, so the same 16 problems in other places still count as a repeated
        // sheet.
        EXPECT_TRUE(distinct.insert(set).second) << "the same problems as an earlier sheet";
        for (const Problem& problem : problems)
            ++uses[problem];
    }
    const InCommon most = MostInCommon(made.sheets);
    // The figures that the search reports about itself must agree with the separate count made
    // here.
    EXPECT_EQ(made.mostShared, most.shared);
    EXPECT_EQ(made.mostInPlace, most.inPlace);
    EXPECT_LE(most.shared, c.mostShared);
    const int mostUses = std::max_element(uses.begin(), uses.end(), [](auto& a, auto& b) {
                             return a.second < b.second;
                         })->second;
    // A problem used at most as often as a sheet has places can stand in a different place each
    // time. In the case of 17 sheets of 16 from 17 problems, each problem is used 17 × 16 / 17 =
    // 16 times, which just fits; a seventeenth use would have to repeat a place.
    if (mostUses <= c.settings.ProblemCount) {
        EXPECT_EQ(most.inPlace, 0) << "every problem could have kept to places of its own";
    }
}

// In the last case each sheet leaves out one of the 17 problems, and no two leave out the same
// one, so any two share 17 - 2 = 15. The case names become part of the test names, so they must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    ClassSets, DifferentSheetsOf,
    testing::Values(
        // Problems enough for every sheet to have its own.
        SheetsCase{"WindowDefaults", WorksheetSettings(), 30, 0},
        SheetsCase{"OneCancellingPlace", Settings({1, 3, 0, 2, 2, 12, 2, 12}, 1, 20), 30, 0},
        // 79 problems for 30 sheets of 16, each used about six times: two sheets share at least three.
        SheetsCase{"SmallRanges", Settings({0, 1, 0, 1, 2, 6, 2, 6}, 1, 16), 30, 4},
        // Every one of the 17 sheets the problems allow: any two share 15.
        SheetsCase{"EverySheetTheProblemsAllow", SeventeenProblems, 17, 15}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DifferentSheets, TheSameDrawsMakeTheSameSheets) {
    const WorksheetSettings settings = Settings({0, 1, 0, 1, 2, 6, 2, 6}, 1, 16);
    LcgRandom first(7), second(7), other(8);
    const auto problems = [&](RandomSource& rng) {
        std::vector<std::vector<Problem>> sheets;
        for (const ProblemSet& sheet : BuildDifferentSheets(settings, 5, rng).sheets)
            sheets.push_back(ProblemsOf(sheet));
        return sheets;
    };
    // The result is kept because a generator moves on as it is used: a second run with first would
    // start from later draws. The lists are in place order, so the comparison covers the places as
    // well as the choice of problems.
    const auto made = problems(first);
    EXPECT_EQ(problems(second), made);
    EXPECT_NE(problems(other), made);
}

TEST(DifferentSheets, RefusalsTellWhatWasFound) {
    LcgRandom rng(1);
    try {
        // Leaving out one problem of 17 gives 17 different sheets of 16, so the eighteenth must
        // repeat one. The error is caught by hand because its fields are checked too.
        BuildDifferentSheets(SeventeenProblems, 18, rng);
        ADD_FAILURE() << "an eighteenth sheet of 17 problems";
    } catch (const ClassSetError& error) {
        EXPECT_EQ(error.kind, ClassSetError::Repeats);
        // Here made counts sheets. In the Shortfall case below it counts the problems found for a
        // sheet, and the two happen to be 17 alike.
        EXPECT_EQ(error.made, 17);
        EXPECT_EQ(error.problemsFound, 17);
    }
    // Now a single sheet is already too much, as it asks for 20 different problems.
    WorksheetSettings twenty = SeventeenProblems;
    twenty.ProblemCount = 20;
    try {
        BuildDifferentSheets(twenty, 1, rng);
        ADD_FAILURE() << "twenty problems out of 17";
    } catch (const ClassSetError& error) {
        EXPECT_EQ(error.kind, ClassSetError::Shortfall);
        EXPECT_EQ(error.made, 17);
    }
}

// "P1 P2 _ A1": problem and answer pages by sheet from 1, and blank ones.
std::string Shown(const std::vector<PlannedPage>& pages) {
    std::string shown;
    for (const PlannedPage& page : pages) {
        // The blank goes before each page but the first, so the text has none at its end and can
        // be compared as it stands.
        if (!shown.empty())
            shown += ' ';
        // A negative sheet number marks a blank page. It is tested first, as such a page has no
        // sheet to number.
        if (page.sheet < 0) {
            shown += '_';
            continue;
        }
        shown += page.answers ? 'A' : 'P';
        shown += std::to_string(page.sheet + 1);
    }
    return shown;
}

struct PagesCase {
    const char* name;
    int sheets;
    ClassSetRequest::Pages pages;
    ClassSetRequest::Order order;
    bool twoSided;
    const char* expected;
    friend void PrintTo(const PagesCase& c, std::ostream* os) { *os << c.name; }
};

class PlannedPagesOf : public testing::TestWithParam<PagesCase> {};

TEST_P(PlannedPagesOf, KeepAnswersOffTheBackOfProblems) {
    const PagesCase& c = GetParam();
    EXPECT_EQ(Shown(PlannedPages(c.sheets, c.pages, c.order, c.twoSided)), c.expected);
}

using Pages = ClassSetRequest::Pages;
using Order = ClassSetRequest::Order;

// On two-sided paper the odd pages are fronts. After P1 P2 P3 the answers would begin on page 4,
// the back of P3, so a blank moves A1 to page 5; after P1 P2 they begin on page 3, a front
// already. Alternating pages need a blank at each change between problems and answers, but none
// after the last page.
INSTANTIATE_TEST_SUITE_P(
    ClassSets, PlannedPagesOf,
    testing::Values(
        PagesCase{"ProblemsFirst", 3, Pages::Both, Order::ProblemsFirst, false, "P1 P2 P3 A1 A2 A3"},
        PagesCase{"Alternating", 2, Pages::Both, Order::Alternating, false, "P1 A1 P2 A2"},
        PagesCase{"ProblemsOnly", 2, Pages::Problems, Order::Alternating, false, "P1 P2"},
        PagesCase{"AnswersOnly", 2, Pages::Answers, Order::ProblemsFirst, false, "A1 A2"},
        PagesCase{"TwoSidedOddProblems", 3, Pages::Both, Order::ProblemsFirst, true, "P1 P2 P3 _ A1 A2 A3"},
        PagesCase{"TwoSidedEvenProblems", 2, Pages::Both, Order::ProblemsFirst, true, "P1 P2 A1 A2"},
        PagesCase{"TwoSidedAlternating", 2, Pages::Both, Order::Alternating, true, "P1 _ A1 _ P2 _ A2"},
        PagesCase{"TwoSidedProblemsOnly", 3, Pages::Problems, Order::ProblemsFirst, true, "P1 P2 P3"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MakeClassSet, PutsAnswersApartInADocumentOfTheirOwn) {
    ClassSetRequest request;
    request.sheets = 3;
    request.answersApart = true;
    // Two-sided printing adds no blank here, though three problem pages would need one before
    // answers in the same document.
    request.twoSided = true;
    request.seed = 5;
    const ClassSet set = MakeClassSet(request);
    EXPECT_EQ(Shown(set.pages), "P1 P2 P3");
    EXPECT_EQ(Shown(set.answerPages), "A1 A2 A3");
    request.answersApart = false;
    EXPECT_EQ(Shown(MakeClassSet(request).answerPages), "");
    // The third sheet is compared under the same seed, so moving the answers must not change which
    // problems are drawn.
    EXPECT_EQ(ProblemsOf(MakeClassSet(request).sheets[2]), ProblemsOf(set.sheets[2])) << "the seed decides";
}

// A window polls the search to keep painting and to cancel it: the polls change no draw, and what a poll
// raises ends the search.
TEST(MakeClassSet, IsPolledWithoutChangeAndEndsWhenAPollRaises) {
    ClassSetRequest request;
    request.sheets = 30;
    // These are the ranges and the mode of the SmallRanges case, with 79 problems in all, which
    // keeps the search busy long enough to be polled often.
    request.settings.bounds = {.IntfMin = 0,
                               .IntfMax = 1,
                               .IntbMin = 0,
                               .IntbMax = 1,
                               .BunbofMin = 2,
                               .BunbofMax = 6,
                               .BunbobMin = 2,
                               .BunbobMax = 6};
    request.settings.ReductionMode = 1;
    request.seed = 77;
    int polls = 0;
    const ClassSet polled = MakeClassSet(request, [&] { ++polls; });
    EXPECT_GT(polls, 100) << "a search through 200,000 fruitless draws is polled all along";
    const ClassSet unpolled = MakeClassSet(request);
    // The sizes must match before the loop indexes both lists.
    ASSERT_EQ(polled.sheets.size(), unpolled.sheets.size());
    for (size_t s = 0; s < polled.sheets.size(); ++s)
        EXPECT_EQ(ProblemsOf(polled.sheets[s]), ProblemsOf(unpolled.sheets[s])) << "sheet " << s + 1;

    // A type of the test's own, not derived from std::exception: the check passes only if the
    // exception comes out as it was thrown, not wrapped or replaced.
    struct Cancelled {};
    int pollsBeforeCancel = 0;
    EXPECT_THROW(MakeClassSet(request,
                              [&] {
                                  if (++pollsBeforeCancel == 3)
                                      throw Cancelled();
                              }),
                 Cancelled);
    // The count stays at 3, so no poll followed the one that threw.
    EXPECT_EQ(pollsBeforeCancel, 3);
}

} // namespace
