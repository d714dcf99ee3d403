// SPDX-License-Identifier: MIT
// The program run from the command line, as a shell without a display runs it; its PDF files read back.
#include "tests/Exact.h"
#include "tests/FontConfig.h"
#include "tests/PdfInfo.h"
#include "tests/PdfText.h"
#include "tests/ProgramRun.h"
#include "tests/QStringPrinter.h"
#include "tests/SheetPages.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>

namespace {

struct Range {
    int wholeMin, wholeMax, denomMin, denomMax;
};

QString Text(const Range& r) {
    return QString("%1-%2,%3-%4").arg(r.wholeMin).arg(r.wholeMax).arg(r.denomMin).arg(r.denomMax);
}

struct ClassSetCase {
    const char* name;
    int sheets;
    int number;
    const char* pages;
    Range dividend, divisor;
    int cancel;
    bool improper;
    const char* givenReduced;
    int count;
    const char* instruction;
    unsigned seed;

    QStringList Arguments(const QString& pdf) const {
        QStringList arguments{"--pdf",           pdf,
                              "--sheets",        QString::number(sheets),
                              "--number",        QString::number(number),
                              "--pages",         pages,
                              "--dividend",      Text(dividend),
                              "--divisor",       Text(divisor),
                              "--cancel",        QString::number(cancel),
                              "--given-reduced", givenReduced,
                              "--count",         QString::number(count),
                              "--instruction",   instruction,
                              "--seed",          QString::number(seed)};
        if (improper)
            arguments << "--improper";
        return arguments;
    }
    int PagesPerSheet() const { return QString(pages) == "both" ? 2 : 1; }
};

void PrintTo(const ClassSetCase& c, std::ostream* os) { *os << c.name; }

// Why operand m cannot have come from range r; empty when it can. With improper, a fraction part holds
// the whole part in its numerator.
std::string OperandFault(const MixedNumber& m, Range r, bool improper) {
    // Bounds come in either order.
    r = {std::min(r.wholeMin, r.wholeMax), std::max(r.wholeMin, r.wholeMax), std::min(r.denomMin, r.denomMax),
         std::max(r.denomMin, r.denomMax)};
    const bool fraction = r.denomMin != 0 && r.denomMax != 0;
    if (!fraction)
        return m.Numer == 0 && m.Whole >= r.wholeMin && m.Whole <= r.wholeMax ? "" : "not a whole in range";
    if (m.Numer == 0)
        return "no fraction part";
    if (improper ? m.Whole != 0 : m.Numer >= m.Denom)
        return improper ? "not improper" : "not a mixed number";
    const int whole = m.Whole + m.Numer / m.Denom, numer = m.Numer % m.Denom;
    if (whole < r.wholeMin || whole > r.wholeMax)
        return "whole part out of range";
    if (m.Denom < r.denomMin || m.Denom > r.denomMax)
        return "denominator out of range";
    if (numer < 1 || std::gcd(numer, m.Denom) != 1)
        return "fraction part not in lowest terms";
    return "";
}

std::string Show(const MixedNumber& m) {
    return std::to_string(m.Whole) + " " + std::to_string(m.Numer) + "/" + std::to_string(m.Denom);
}

class ClassSets : public testing::TestWithParam<ClassSetCase> {
protected:
    QTemporaryDir folder;
};

// Every page in order, each problem valid for the options, each answer page the problems of the page before
// it with exact answers, and no two sheets alike.
TEST_P(ClassSets, HoldDifferentValidSheetsWithExactAnswersInOrder) {
    const ClassSetCase& c = GetParam();
    const QString pdf = folder.filePath("class.pdf");
    const ProgramRun run = RunProgram(c.Arguments(pdf));
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.err, "") << "nothing to say on success";
    ASSERT_EQ(Info(pdf).pages, c.sheets * c.PagesPerSheet());

    std::set<std::vector<std::string>> sheets;
    for (int s = 0; s < c.sheets; ++s) {
        std::vector<WorksheetPage> pages;
        for (int p = 0; p < c.PagesPerSheet(); ++p) {
            const int page = s * c.PagesPerSheet() + p + 1;
            const bool answers = QString(c.pages) == "answers" || p == 1;
            pages.push_back(ReadWorksheetPage(pdf, page, c.instruction, answers));
            SCOPED_TRACE("page " + std::to_string(page));
            ASSERT_EQ(pages.back().fault, "");
            EXPECT_EQ(pages.back().printNumber, QString::number(c.number + s));
            ASSERT_EQ(int(pages.back().problems.size()), c.count);
        }
        if (pages.size() == 2) {
            EXPECT_TRUE(pages[1].problems == pages[0].problems) << "sheet " << s + 1;
        }

        std::vector<std::string> problems;
        for (const PageProblem& problem : pages[0].problems) {
            const std::string shown = Show(problem.dividend) + " ÷ " + Show(problem.divisor);
            SCOPED_TRACE("sheet " + std::to_string(s + 1) + ": " + shown);
            EXPECT_EQ(OperandFault(problem.dividend, c.dividend, c.improper), "");
            EXPECT_EQ(OperandFault(problem.divisor, c.divisor, c.improper), "");
            EXPECT_NE(ImproperNumerator(problem.divisor), 0) << "a zero divisor";
            EXPECT_EQ(CancellingPlaces(problem.dividend, problem.divisor), c.cancel);
            if (c.cancel == 2) {
                EXPECT_NE(problem.dividend.Denom, problem.divisor.Denom);
            }
            problems.push_back(shown);
        }
        std::sort(problems.begin(), problems.end());
        EXPECT_EQ(std::unique(problems.begin(), problems.end()), problems.end())
            << "a problem twice on a sheet";
        EXPECT_TRUE(sheets.insert(problems).second) << "sheet " << s + 1 << " repeats an earlier one";
    }
}

INSTANTIATE_TEST_SUITE_P(Options, ClassSets,
                         testing::Values(ClassSetCase{"Defaults",
                                                      4,
                                                      1,
                                                      "both",
                                                      {0, 0, 2, 99},
                                                      {0, 0, 2, 99},
                                                      0,
                                                      false,
                                                      "mixed",
                                                      16,
                                                      "つぎの計算をしましょう。",
                                                      1},
                                         ClassSetCase{"OneCancellingPlaceImproperTwentyFromMinusTwo",
                                                      3,
                                                      -2,
                                                      "both",
                                                      {1, 3, 2, 12},
                                                      {2, 0, 12, 2},
                                                      1,
                                                      true,
                                                      "none",
                                                      20,
                                                      "わり算をしなさい。",
                                                      20},
                                         ClassSetCase{"TwoCancellingPlacesAnswersOnly",
                                                      3,
                                                      41,
                                                      "answers",
                                                      {0, 2, 2, 20},
                                                      {0, 2, 2, 20},
                                                      2,
                                                      false,
                                                      "mixed",
                                                      16,
                                                      "答えのプリント",
                                                      300},
                                         ClassSetCase{"WholeByFractionProblemsOnly",
                                                      2,
                                                      9,
                                                      "problems",
                                                      {0, 9, 0, 0},
                                                      {0, 0, 2, 30},
                                                      0,
                                                      false,
                                                      "mixed",
                                                      20,
                                                      "つぎの計算をしましょう。",
                                                      4000000000u},
                                         ClassSetCase{"FractionByWholeMixed",
                                                      5,
                                                      100,
                                                      "both",
                                                      {0, 3, 2, 9},
                                                      {1, 5, 0, 0},
                                                      1,
                                                      false,
                                                      "mixed",
                                                      16,
                                                      "つぎの計算をしましょう。",
                                                      77}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ClassSet, TheSameSeedMakesTheSameTextAnotherSeedAnother) {
    QTemporaryDir folder;
    const auto text = [&](const QString& name, const QString& seed) {
        const QString pdf = folder.filePath(name);
        EXPECT_EQ(RunProgram({"--pdf", pdf, "--sheets", "3", "--count", "20", "--seed", seed}).status, 0);
        return PdfText(pdf, true);
    };
    const QString first = text("a.pdf", "12345");
    EXPECT_EQ(Info(folder.filePath("a.pdf")).pages, 6);
    EXPECT_EQ(text("b.pdf", "12345").toStdString(), first.toStdString());
    EXPECT_NE(text("c.pdf", "12346"), first);
}

TEST(ClassSet, WithoutAJapaneseFaceTheSheetsAreMadeWithAWarning) {
    QTemporaryDir folder;
    QProcessEnvironment onlyLatin;
    onlyLatin.insert("FONTCONFIG_FILE", FontConfigWith(folder.path(), {"/usr/share/fonts/truetype/dejavu"}));
    const QString pdf = folder.filePath("class.pdf");
    const ProgramRun run = RunProgram({"--pdf", pdf}, {}, onlyLatin);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("fonts-ipafont-gothic と fonts-ipafont-mincho")) << run.err.toStdString();
    EXPECT_EQ(Info(pdf).pages, 2);
    EXPECT_TRUE(RunProgram({"--pdf", pdf}).err.isEmpty()) << "no warning where the faces are installed";
}

TEST(ClassSet, PaperSizes) {
    QTemporaryDir folder;
    struct Paper {
        const char* name;     // none: the default
        double width, height; // millimetres
    };
    const Paper papers[] = {{nullptr, 210, 297}, {"A4", 210, 297}, {"a3", 297, 420},
                            {"B4", 257, 364},    {"B5", 182, 257}, {"Letter", 215.9, 279.4}};
    for (const Paper& paper : papers) {
        SCOPED_TRACE(paper.name ? paper.name : "none");
        const QString pdf = folder.filePath("sheet.pdf");
        QStringList arguments{"--pdf", pdf, "--pages", "problems"};
        if (paper.name)
            arguments << "--paper" << paper.name;
        ASSERT_EQ(RunProgram(arguments).status, 0);
        const PdfInfo info = Info(pdf);
        EXPECT_NEAR(info.width, paper.width / 25.4 * 72, 1);
        EXPECT_NEAR(info.height, paper.height / 25.4 * 72, 1);
        EXPECT_EQ(info.title, "ハルカゼ");
    }
}

struct RefusalCase {
    QStringList arguments; // after --pdf class.pdf
    int status;
    const char* named; // what the message must name
};

// Bounds that allow exactly 16 problems with no cancelling place: one full sheet, never a second.
const QStringList SixteenProblems{"--dividend", "0-0,2-5", "--divisor", "1-2,2-3", "--cancel", "0"};

TEST(ClassSet, RefusalsSayWhyInOneLineAndWriteNothing) {
    const RefusalCase cases[] = {
        {{"--bogus"}, 2, "--bogus"},
        {{"--sheets", "0"}, 2, "--sheets"},
        {{"--sheets", "1001"}, 2, "--sheets"},
        {{"--sheets", "2x"}, 2, "--sheets"},
        {{"--number", "7a"}, 2, "--number"},
        {{"--pages", "all"}, 2, "--pages"},
        {{"--dividend", "5-2x,2-99"}, 2, "--dividend"},
        {{"--dividend", "0-0"}, 2, "--dividend"},
        {{"--dividend", "0-100,2-99"}, 2, "--dividend"},
        {{"--divisor", "0-0,1-99"}, 2, "--divisor"},
        {{"--divisor", "-1-0,2-99"}, 2, "--divisor"},
        {{"--cancel", "3"}, 2, "--cancel"},
        {{"--count", "18"}, 2, "--count"},
        {{"--given-reduced", "yes"}, 2, "--given-reduced"},
        {{"--paper", "A5"}, 2, "--paper"},
        {{"--seed", "-1"}, 2, "--seed"},
        {{"--seed", "4294967296"}, 2, "--seed"},
        {{"--improper=1"}, 2, "--improper"},
        {{"--printer", "laser"}, 2, "--printer"},
        {{"extra"}, 2, "extra"},
        {{"--seed"}, 2, "--seed"},
        {{"--cancel", "2", "--dividend", "0-0,0-0"}, 3, "今の条件では、指定された問題数が確保できません。"},
        {QStringList{"--count", "20"} + SixteenProblems, 3,
         "今の条件では、指定された問題数が確保できません。"},
        {QStringList{"--sheets", "2"} + SixteenProblems, 3, "--sheets"},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        QTemporaryDir folder;
        const ProgramRun run = RunProgram(QStringList{"--pdf", "class.pdf"} + c.arguments, folder.path());
        EXPECT_EQ(run.status, c.status);
        EXPECT_TRUE(run.err.startsWith("bunsu-warizan: ")) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(c.named)) << run.err.toStdString();
        EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    }
    // The same bounds fill one sheet.
    QTemporaryDir folder;
    EXPECT_EQ(RunProgram(QStringList{"--pdf", "class.pdf"} + SixteenProblems, folder.path()).status, 0);
}

TEST(ClassSet, NeedsAFileOrAQueueButNotBoth) {
    for (const QStringList& arguments :
         {QStringList{"--sheets", "2"}, QStringList{"--pdf", "x.pdf", "--print"}}) {
        QTemporaryDir folder;
        const ProgramRun run = RunProgram(arguments, folder.path());
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(run.err.contains("--pdf") && run.err.contains("--print")) << run.err.toStdString();
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    }
}

TEST(ClassSet, AFileThatCannotBeWrittenLeavesNothingAndAnOlderOneAsItWas) {
    QTemporaryDir folder;
    QDir(folder.path()).mkdir("taken");
    for (const QString& target : {folder.filePath("missing/class.pdf"), folder.filePath("taken")}) {
        const ProgramRun run = RunProgram({"--pdf", target, "--sheets", "2"});
        EXPECT_EQ(run.status, 4);
        EXPECT_TRUE(run.err.contains(target)) << run.err.toStdString();
    }
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"taken"});
    EXPECT_TRUE(QDir(folder.filePath("taken")).isEmpty());

    const QString older = folder.filePath("class.pdf");
    QFile file(older);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("an older class set");
    file.close();
    EXPECT_EQ(RunProgram({"--pdf", older, "--cancel", "2", "--dividend", "0-0,0-0"}).status, 3);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "an older class set");
}

// The exit statuses and options of a manual page, as its .TP entries list them.
QStringList ManualEntries(const QString& path, const QRegularExpression& entry) {
    QFile page(path);
    page.open(QIODevice::ReadOnly);
    const QString roff = QString::fromUtf8(page.readAll());
    QStringList entries;
    for (auto match = entry.globalMatch(roff); match.hasNext();)
        entries << match.next().captured(1).remove('\\');
    entries.sort();
    entries.removeDuplicates();
    return entries;
}

TEST(ClassSet, HelpManualPagesAndVersionAgree) {
    const ProgramRun help = RunProgram({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    QStringList options, statuses;
    for (auto m = QRegularExpression("^  (?:-h, )?(--[a-z-]+)", QRegularExpression::MultilineOption)
                      .globalMatch(help.out);
         m.hasNext();)
        options << m.next().captured(1);
    for (auto m =
             QRegularExpression("^  (\\d)  \\S", QRegularExpression::MultilineOption).globalMatch(help.out);
         m.hasNext();)
        statuses << m.next().captured(1);
    options.sort();
    EXPECT_EQ(options.size(), 17) << help.out.toStdString();
    EXPECT_EQ(statuses, (QStringList{"0", "2", "3", "4", "5"}));

    for (const char* manual : {MAN_DIR "/man1/bunsu-warizan.1", MAN_DIR "/ja/man1/bunsu-warizan.1"}) {
        SCOPED_TRACE(manual);
        EXPECT_EQ(ManualEntries(manual, QRegularExpression(R"(^\.TP\n\.B[IR]? (\\-\\-(?:[a-z]|\\-)+))",
                                                           QRegularExpression::MultilineOption)),
                  options);
        EXPECT_EQ(ManualEntries(
                      manual, QRegularExpression(R"(^\.TP\n\.B (\d)$)", QRegularExpression::MultilineOption)),
                  statuses);
    }

    const ProgramRun version = RunProgram({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "bunsu-warizan " PROGRAM_VERSION "\n");
}

#ifdef NO_CUPS_DIR
TEST(ClassSet, PrintingWithoutAUsableLibcupsIsRefusedAndSendsNothing) {
    QProcessEnvironment broken;
    broken.insert("LD_LIBRARY_PATH", NO_CUPS_DIR);
    const ProgramRun run = RunProgram({"--print", "--seed", "1"}, {}, broken);
    EXPECT_EQ(run.status, 5);
    EXPECT_EQ(run.err,
              "bunsu-warizan: --print: 印刷システム (CUPS) のライブラリ libcups.so.2 を読み込めません\n");
}
#endif

} // namespace
