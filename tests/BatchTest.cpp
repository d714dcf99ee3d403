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
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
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
    bool alternate = false; // each problem page followed by its answers, not all answers after all problems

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
        if (alternate)
            arguments << "--order"
                      << "alternate";
        return arguments;
    }
    int PagesPerSheet() const { return QString(pages) == "both" ? 2 : 1; }
    // The page (from 1) of sheet s's problems (p 0) or answers (p 1).
    int Page(int s, int p) const {
        if (PagesPerSheet() == 1)
            return s + 1;
        return alternate ? 2 * s + p + 1 : p * sheets + s + 1;
    }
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

// Every page in order, each problem valid for the options, each answer page the problems of its problem page
// with exact answers, no two sheets alike, and one line that says so.
TEST_P(ClassSets, HoldDifferentValidSheetsWithExactAnswersInOrder) {
    const ClassSetCase& c = GetParam();
    const QString pdf = folder.filePath("class.pdf");
    const ProgramRun run = RunProgram(c.Arguments(pdf));
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.startsWith(
        QString("bunsu-warizan: プリント %1 枚、%2 ページを「%3」に書き出しました。--seed %4 ")
            .arg(c.sheets)
            .arg(c.sheets * c.PagesPerSheet())
            .arg(pdf)
            .arg(c.seed)))
        << run.err.toStdString();
    EXPECT_EQ(run.err.count('\n'), 1);
    ASSERT_EQ(Info(pdf).pages, c.sheets * c.PagesPerSheet());

    std::set<std::vector<std::string>> sheets;
    for (int s = 0; s < c.sheets; ++s) {
        std::vector<WorksheetPage> pages;
        for (int p = 0; p < c.PagesPerSheet(); ++p) {
            const int page = c.Page(s, p);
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
                                                      77,
                                                      true}),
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

TEST(ClassSet, WithoutAJapaneseFaceNothingIsWritten) {
    const QStringList fontSets[] = {{"/usr/share/fonts/truetype/dejavu"}, {}};
    for (const QStringList& fonts : fontSets) {
        SCOPED_TRACE(fonts.join(' ').toStdString());
        QTemporaryDir folder;
        QProcessEnvironment only;
        only.insert("FONTCONFIG_FILE", FontConfigWith(folder.path(), fonts));
        const QString pdf = folder.filePath("class.pdf");
        const ProgramRun run = RunProgram({"--pdf", pdf}, {}, only);
        EXPECT_EQ(run.status, 6);
        EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains("fonts-ipafont-gothic と fonts-ipafont-mincho"))
            << run.err.toStdString();
        EXPECT_FALSE(QFile::exists(pdf));
    }
    QTemporaryDir folder;
    EXPECT_EQ(RunProgram({"--pdf", folder.filePath("class.pdf")}).status, 0) << "the faces are installed";
}

// The seed told at the end makes the same sheets again; the most two sheets share is what they share.
TEST(ClassSet, TheClosingLineTellsTheSeedAndWhatSheetsShare) {
    QTemporaryDir folder;
    const QStringList smallRanges{"--sheets",  "12",      "--dividend", "0-1,2-6",
                                  "--divisor", "0-1,2-6", "--cancel",   "1"};
    const QString first = folder.filePath("first.pdf"), again = folder.filePath("again.pdf");
    const ProgramRun run = RunProgram(QStringList{"--pdf", first} + smallRanges);
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const auto told =
        QRegularExpression(
            "--seed (\\d+) .*共通の問題は多くて (\\d+) 問、同じ位置の問題は多くて (\\d+) 問です\n$")
            .match(run.err);
    ASSERT_TRUE(told.hasMatch()) << run.err.toStdString();
    ASSERT_EQ(RunProgram(QStringList{"--pdf", again, "--seed", told.captured(1)} + smallRanges).status, 0);
    EXPECT_EQ(PdfText(again, true).toStdString(), PdfText(first, true).toStdString());

    std::vector<std::vector<PageProblem>> sheets;
    for (int page = 1; page <= 12; ++page)
        sheets.push_back(ReadWorksheetPage(first, page, "つぎの計算をしましょう。", false).problems);
    int shared = 0, inPlace = 0;
    for (size_t a = 0; a < sheets.size(); ++a)
        for (size_t b = a + 1; b < sheets.size(); ++b) {
            int both = 0, same = 0;
            for (size_t i = 0; i < sheets[a].size(); ++i) {
                both += std::count(sheets[b].begin(), sheets[b].end(), sheets[a][i]) > 0;
                same += sheets[a][i] == sheets[b][i];
            }
            shared = std::max(shared, both);
            inPlace = std::max(inPlace, same);
        }
    EXPECT_EQ(told.captured(2).toInt(), shared);
    EXPECT_EQ(told.captured(3).toInt(), inPlace);
    EXPECT_EQ(inPlace, 0) << "79 problems, each on about three of twelve sheets, can keep their places apart";
    // 79 problems for 192 places: some are on three sheets, so that two sheets share at least three.
    EXPECT_LE(shared, 4);
}

TEST(ClassSet, WithSourceDateEpochTheSameSeedMakesTheSameBytes) {
    QTemporaryDir folder;
    const auto bytes = [&](const QString& name, const QString& zone) {
        QProcessEnvironment dated;
        dated.insert("SOURCE_DATE_EPOCH", "1700000000");
        dated.insert("TZ", zone);
        const QString pdf = folder.filePath(name);
        EXPECT_EQ(RunProgram({"--pdf", pdf, "--sheets", "3", "--seed", "77"}, {}, dated).status, 0);
        QFile file(pdf);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    };
    const QByteArray first = bytes("a.pdf", "UTC");
    QThread::sleep(1); // Qt's own date would now differ
    EXPECT_TRUE(bytes("b.pdf", "Asia/Tokyo") == first) << "whatever the time and the time zone";
    QProcess pdfinfo;
    pdfinfo.start("pdfinfo", {"-isodates", folder.filePath("a.pdf")});
    pdfinfo.waitForFinished();
    EXPECT_TRUE(pdfinfo.readAllStandardOutput().contains("CreationDate:    2023-11-14T22:13:20Z"));
    EXPECT_EQ(Info(folder.filePath("a.pdf")).pages, 6) << "the document still reads";
}

// By default all the problem pages, then all the answer pages; --answers-pdf keeps those in a file of their
// own; two-sided, no answer page is on the back of a problem page.
TEST(ClassSet, AnswersComeApart) {
    QTemporaryDir folder;
    const QString problems = folder.filePath("problems.pdf"), answers = folder.filePath("answers.pdf");
    const ProgramRun run =
        RunProgram({"--pdf", problems, "--answers-pdf", answers, "--sheets", "3", "--number", "7"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QString("答えの 3 ページを「%1」に書き出しました").arg(answers)))
        << run.err.toStdString();
    ASSERT_EQ(Info(problems).pages, 3);
    ASSERT_EQ(Info(answers).pages, 3);
    for (int page = 1; page <= 3; ++page) {
        const WorksheetPage problem = ReadWorksheetPage(problems, page, "つぎの計算をしましょう。", false);
        const WorksheetPage answer = ReadWorksheetPage(answers, page, "つぎの計算をしましょう。", true);
        EXPECT_EQ(problem.fault, "");
        EXPECT_EQ(answer.fault, "");
        EXPECT_EQ(problem.printNumber, QString::number(6 + page));
        EXPECT_EQ(answer.printNumber, problem.printNumber);
        EXPECT_TRUE(answer.problems == problem.problems);
        EXPECT_FALSE(PdfText(problems, true, page).contains("＝ 0")) << "no answers among the problems";
    }

    const QString twoSided = folder.filePath("two-sided.pdf");
    const ProgramRun both = RunProgram({"--pdf", twoSided, "--sheets", "3", "--sides", "long-edge"});
    ASSERT_EQ(both.status, 0) << both.err.toStdString();
    EXPECT_TRUE(both.err.contains("7 ページ（白紙 1 ページを含む）")) << both.err.toStdString();
    ASSERT_EQ(Info(twoSided).pages, 7);
    EXPECT_EQ(PdfText(twoSided, true, 4).trimmed(), "") << "the back of the third problem page";
    EXPECT_EQ(ReadWorksheetPage(twoSided, 5, "つぎの計算をしましょう。", true).fault, "")
        << "answers on a front";
}

// The line holds what the warning says, measured on the page as printed.
TEST(ClassSet, AnInstructionLongerThanItsLineIsToldHowMuchFits) {
    QTemporaryDir folder;
    const QString pdf = folder.filePath("class.pdf");
    const auto run = [&](int characters) {
        return RunProgram({"--pdf", pdf, "--instruction", QString(characters, QChar(0x3042))});
    };
    const ProgramRun tooLong = run(60);
    ASSERT_EQ(tooLong.status, 0) << tooLong.err.toStdString();
    const auto told =
        QRegularExpression("^bunsu-warizan: --instruction: 問題文が行に収まりません。この用紙の行には (\\d+) "
                           "文字までです（60 文字あります）\n")
            .match(tooLong.err);
    ASSERT_TRUE(told.hasMatch()) << tooLong.err.toStdString();
    const int fitting = told.captured(1).toInt();
    EXPECT_EQ(tooLong.err.count('\n'), 2) << "the warning, then the closing line";

    const ProgramRun fits = run(fitting);
    EXPECT_EQ(fits.err.count('\n'), 1) << fits.err.toStdString();
    // The words of the first page, each "xMin" "xMax" on the A4 page of 595 points.
    QProcess bbox;
    bbox.start("pdftotext", {"-bbox", "-f", "1", "-l", "1", pdf, "-"});
    bbox.waitForFinished();
    const QString boxes = QString::fromUtf8(bbox.readAllStandardOutput());
    const auto word =
        QRegularExpression("xMin=\"([\\d.]+)\" yMin=\"[\\d.]+\" xMax=\"([\\d.]+)\"[^>]*>(あ+)<").match(boxes);
    ASSERT_TRUE(word.hasMatch()) << boxes.toStdString();
    EXPECT_EQ(word.captured(3).size(), fitting);
    EXPECT_LE(word.captured(2).toDouble(), 595.3 - word.captured(1).toDouble())
        << "within as wide a right margin";
    EXPECT_GT(word.captured(2).toDouble() +
                  (word.captured(2).toDouble() - word.captured(1).toDouble()) / fitting,
              595.3 - word.captured(1).toDouble())
        << "one more would not fit";
    EXPECT_EQ(run(fitting + 1).err.count('\n'), 2);
}

struct PaperCase {
    const char* name;
    const char* paper;    // none: the default
    double width, height; // millimetres
    friend void PrintTo(const PaperCase& c, std::ostream* os) { *os << c.name; }
};

class PaperSizes : public testing::TestWithParam<PaperCase> {};

TEST_P(PaperSizes, AreThePapersOwnUpright) {
    const PaperCase& paper = GetParam();
    QTemporaryDir folder;
    const QString pdf = folder.filePath("sheet.pdf");
    QStringList arguments{"--pdf", pdf, "--pages", "problems"};
    if (paper.paper)
        arguments << "--paper" << paper.paper;
    ASSERT_EQ(RunProgram(arguments).status, 0);
    const PdfInfo info = Info(pdf);
    EXPECT_NEAR(info.width, paper.width / 25.4 * 72, 1);
    EXPECT_NEAR(info.height, paper.height / 25.4 * 72, 1);
    EXPECT_EQ(info.title, "ハルカゼ");
}

INSTANTIATE_TEST_SUITE_P(
    ClassSet, PaperSizes,
    testing::Values(PaperCase{"DefaultIsA4", nullptr, 210, 297}, PaperCase{"A4", "A4", 210, 297},
                    PaperCase{"A3InLowerCase", "a3", 297, 420}, PaperCase{"JisB4", "B4", 257, 364},
                    PaperCase{"JisB5", "B5", 182, 257}, PaperCase{"Letter", "Letter", 215.9, 279.4}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusalCase {
    const char* name;
    QStringList arguments; // after --pdf class.pdf
    int status;
    const char* named; // what the message must name
    friend void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }
};

// Bounds that allow exactly 16 problems with no cancelling place: one full sheet, never a second.
const QStringList SixteenProblems{"--dividend", "0-0,2-5", "--divisor", "1-2,2-3", "--cancel", "0"};

class Refusals : public testing::TestWithParam<RefusalCase> {};

TEST_P(Refusals, SayWhyInOneLineAndWriteNothing) {
    const RefusalCase& c = GetParam();
    QTemporaryDir folder;
    const ProgramRun run = RunProgram(QStringList{"--pdf", "class.pdf"} + c.arguments, folder.path());
    EXPECT_EQ(run.status, c.status);
    EXPECT_TRUE(run.err.startsWith("bunsu-warizan: ")) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.named))) << run.err.toStdString();
    EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    ClassSet, Refusals,
    testing::Values(
        RefusalCase{"UnknownOption", {"--bogus"}, 2, "--bogus"},
        RefusalCase{"NoSheets", {"--sheets", "0"}, 2, "--sheets"},
        RefusalCase{"TooManySheets", {"--sheets", "1001"}, 2, "--sheets"},
        RefusalCase{"SheetsNotANumber", {"--sheets", "2x"}, 2, "--sheets"},
        RefusalCase{"NumberNotANumber", {"--number", "7a"}, 2, "--number"},
        RefusalCase{"UnknownPages", {"--pages", "all"}, 2, "--pages"},
        RefusalCase{"BoundNotANumber", {"--dividend", "5-2x,2-99"}, 2, "--dividend"},
        RefusalCase{"RangeWithoutDenominators", {"--dividend", "0-0"}, 2, "--dividend"},
        RefusalCase{"WholePartBeyondTheHint", {"--dividend", "0-100,2-99"}, 2, "--dividend"},
        RefusalCase{"DenominatorOne", {"--divisor", "0-0,1-99"}, 2, "--divisor"},
        RefusalCase{"NegativeWholePart", {"--divisor", "-1-0,2-99"}, 2, "--divisor"},
        RefusalCase{"UnknownCancel", {"--cancel", "3"}, 2, "--cancel"},
        RefusalCase{"UnknownCount", {"--count", "18"}, 2, "--count"},
        RefusalCase{"UnknownGivenReduced", {"--given-reduced", "yes"}, 2, "--given-reduced"},
        RefusalCase{"UnknownPaper", {"--paper", "A5"}, 2, "--paper"},
        RefusalCase{"NegativeSeed", {"--seed", "-1"}, 2, "--seed"},
        RefusalCase{"SeedBeyond32Bits", {"--seed", "4294967296"}, 2, "--seed"},
        RefusalCase{"ValueForAFlag", {"--improper=1"}, 2, "--improper"},
        RefusalCase{"PrinterWithoutPrint", {"--printer", "laser"}, 2, "--printer"},
        RefusalCase{"ExtraArgument", {"extra"}, 2, "extra"},
        RefusalCase{"MissingValue", {"--seed"}, 2, "--seed"},
        RefusalCase{
            "RepeatedSheets", {"--sheets", "2", "--sheets", "3"}, 2, "--sheets: 一度だけ指定してください"},
        RefusalCase{"RepeatedPdf", {"--pdf", "other.pdf"}, 2, "--pdf: 一度だけ"},
        RefusalCase{"RepeatedFlag", {"--improper", "--improper"}, 2, "--improper: 一度だけ"},
        RefusalCase{"SignedNumber", {"--number", "+3"}, 2, "--number"},
        RefusalCase{"HexadecimalNumber", {"--number", "0x10"}, 2, "--number"},
        RefusalCase{"BlankBeforeANumber", {"--seed", " 5"}, 2, "--seed"},
        RefusalCase{"FullWidthSheets",
                    {"--sheets", "３"},
                    2,
                    "--sheets: '３' には全角の文字があります。半角の数字で入力してください"},
        RefusalCase{"FullWidthCount", {"--count", "１６"}, 2, "--count: '１６' には全角の文字があります"},
        RefusalCase{"FullWidthBound",
                    {"--dividend", "０-1,2-9"},
                    2,
                    "--dividend: '０-1,2-9' には全角の文字があります"},
        RefusalCase{
            "LineBreakInTheInstruction", {"--instruction", "一行目\n二行目"}, 2, "--instruction: 改行"},
        RefusalCase{"OrderOfProblemsAlone", {"--pages", "problems", "--order", "alternate"}, 2, "--order"},
        RefusalCase{"AnswersApartAndAlternating",
                    {"--answers-pdf", "answers.pdf", "--order", "alternate"},
                    2,
                    "--answers-pdf"},
        RefusalCase{"AnswersIntoTheProblemsFile", {"--answers-pdf", "class.pdf"}, 2, "--answers-pdf"},
        RefusalCase{"AnswersIntoTheProblemsFileByAnotherName",
                    {"--answers-pdf", "./class.pdf"},
                    2,
                    "--answers-pdf: --pdf とは別のファイルを指定してください"},
        RefusalCase{"ProblemsIntoTheNamesFile",
                    {"--names", "./class.pdf"},
                    2,
                    "--pdf: --names の名前のファイルには書き出せません"},
        RefusalCase{"AnswersIntoTheNamesFile",
                    {"--names", "names.txt", "--answers-pdf", "names.txt"},
                    2,
                    "--answers-pdf: --names の名前のファイルには書き出せません"},
        RefusalCase{"AnswersIntoADevice",
                    {"--answers-pdf", "/dev/null"},
                    4,
                    "--answers-pdf: PDF ファイル「/dev/null」に書き込めません（デバイスです）"},
        RefusalCase{
            "AnswersNameTooLong", {"--answers-pdf", QString(300, 'a') + ".pdf"}, 4, "（名前が長すぎます）"},
        RefusalCase{"AnswersIntoAMissingFolder",
                    {"--answers-pdf", "missing/answers.pdf"},
                    4,
                    "に書き込めません（そのフォルダがありません）"},
        RefusalCase{"AnswersApartWithoutProblems",
                    {"--answers-pdf", "answers.pdf", "--pages", "answers"},
                    2,
                    "--answers-pdf"},
        RefusalCase{"UnknownSides", {"--sides", "both"}, 2, "--sides"},
        RefusalCase{"NamesAndSheets",
                    {"--names", "names.txt", "--sheets", "3"},
                    2,
                    "--names: --sheets とは一緒に指定できません"},
        RefusalCase{"NamesFromAFolder",
                    {"--names", "/"},
                    2,
                    "--names: 名前のファイル「/」を読めません（フォルダです）"},
        RefusalCase{"NamesFromADevice",
                    {"--names", "/dev/zero"},
                    2,
                    "--names: 名前のファイル「/dev/zero」を読めません（通常のファイルではありません）"},
        RefusalCase{"NoFractionForTwoPlaces",
                    {"--cancel", "2", "--dividend", "0-0,0-0"},
                    3,
                    "今の条件では、指定された問題数が確保できません。"},
        RefusalCase{"TwentyWhereSixteenExist", QStringList{"--count", "20"} + SixteenProblems, 3,
                    "今の条件では、指定された問題数が確保できません。"},
        RefusalCase{"SecondSheetWhereOneExists", QStringList{"--sheets", "2"} + SixteenProblems, 3,
                    "--sheets: 互いに異なるプリントは 1 枚までしか見つかりませんでした"}),
    [](const auto& info) { return std::string(info.param.name); });

// The bounds the refusals above push past fill one sheet; numbers are decimal digits, a minus sign where
// one makes sense.
TEST(ClassSet, TheRefusedBoundsMadeGoodFillTheirSheets) {
    QTemporaryDir folder;
    EXPECT_EQ(RunProgram(QStringList{"--pdf", "class.pdf"} + SixteenProblems, folder.path()).status, 0);
    EXPECT_EQ(
        RunProgram({"--pdf", "class.pdf", "--sheets", "002", "--number", "-000000000005", "--count", "020"},
                   folder.path())
            .status,
        0);
    EXPECT_EQ(Info(folder.filePath("class.pdf")).pages, 4);
}

// A names file as a teacher saves one: a byte-order mark, Windows line ends, blank lines, blanks around
// names, a name of 20 full-width characters.
const QByteArray NamesFileText =
    "\xEF\xBB\xBF  さくら \r\n\r\n山田　花子\r\n\t寿限無寿限無五劫の擦り切れ海砂利水魚の水"
    "\r\n   \r\nHanako Yamada";
const QStringList NamesInFile{"さくら", "山田　花子", "寿限無寿限無五劫の擦り切れ海砂利水魚の水",
                              "Hanako Yamada"};

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Each name in the file's order on a sheet of its own, in the bracket of its problem page and of its answer
// page, between the parentheses however long; the print numbers run on.
TEST(ClassSet, NamesGiveEachPupilASheetWithTheNameInItsBracket) {
    QTemporaryDir folder;
    const QString names = folder.filePath("class.txt"), pdf = folder.filePath("class.pdf");
    WriteFile(names, NamesFileText);
    const ProgramRun run = RunProgram({"--pdf", pdf, "--names", names, "--number", "7", "--seed", "5"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.startsWith(
        QString("bunsu-warizan: プリント 4 枚、8 ページを「%1」に書き出しました").arg(pdf)))
        << run.err.toStdString();
    ASSERT_EQ(Info(pdf).pages, 8);
    for (int s = 0; s < 4; ++s) {
        SCOPED_TRACE(NamesInFile[s].toStdString());
        const WorksheetPage problems =
            ReadWorksheetPage(pdf, s + 1, "つぎの計算をしましょう。", false, NamesInFile[s]);
        const WorksheetPage answers =
            ReadWorksheetPage(pdf, s + 5, "つぎの計算をしましょう。", true, NamesInFile[s]);
        ASSERT_EQ(problems.fault, "");
        ASSERT_EQ(answers.fault, "");
        EXPECT_EQ(problems.printNumber, QString::number(7 + s));
        EXPECT_EQ(answers.printNumber, problems.printNumber);
        EXPECT_TRUE(answers.problems == problems.problems);
        for (const int page : {s + 1, s + 5}) {
            const BracketLine line = ReadBracketLine(pdf, page);
            EXPECT_EQ(line.fault, "");
            EXPECT_EQ(line.name, QString(NamesInFile[s]).simplified().remove(' ')) << "page " << page;
            EXPECT_TRUE(line.inside) << "page " << page;
        }
    }
}

struct NamesRefusal {
    const char* name;
    std::optional<QByteArray> text; // of the names file; none: there is none
    const char* fault;              // what the message says after naming the file
    QStringList arguments = {};
    int status = 2;
    friend void PrintTo(const NamesRefusal& c, std::ostream* os) { *os << c.name; }
};

class NamesRefusals : public testing::TestWithParam<NamesRefusal> {};

TEST_P(NamesRefusals, NameTheFileAndTheLineAndWriteNothing) {
    const NamesRefusal& c = GetParam();
    QTemporaryDir names, out;
    const QString file = names.filePath("names.txt");
    if (c.text)
        WriteFile(file, *c.text);
    const ProgramRun run =
        RunProgram(QStringList{"--pdf", "class.pdf", "--names", file} + c.arguments, out.path());
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err, c.status == 2
                           ? QString("bunsu-warizan: --names: 名前のファイル「%1」%2\n").arg(file, c.fault)
                           : QString("bunsu-warizan: --names: %1\n").arg(c.fault));
    EXPECT_TRUE(
        QDir(out.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
}

QByteArray ManyNames(int count) {
    QByteArray names;
    for (int i = 1; i <= count; ++i)
        names += "生徒" + QByteArray::number(i) + "\n\n";
    return names;
}

INSTANTIATE_TEST_SUITE_P(
    ClassSet, NamesRefusals,
    testing::Values(
        NamesRefusal{"Missing", std::nullopt, "を読めません（ファイルがありません）"},
        NamesRefusal{"NotUtf8", "さくら\n\nた\xffろう\n",
                     "の 3 行目は UTF-8 ではありません。UTF-8 で保存してください"},
        NamesRefusal{"OnlyBlanks", "\xEF\xBB\xBF\n \r\n\xE3\x80\x80\n", "に名前がありません"},
        // Counted as read: a kana with a separate voicing mark (U+3099) is one character.
        NamesRefusal{"NameTooLong",
                     "さくら\n" + QString("か\u3099").repeated(13).toUtf8() +
                         QString(13, QChar(0x3042)).toUtf8(),
                     "の 2 行目の名前は 26 文字あります。名前は 25 文字までです"},
        NamesRefusal{"EndlessLine", QByteArray(100000, 'x'),
                     "の 1 行目の名前が長すぎます。名前は 25 文字までです"},
        NamesRefusal{"MoreThanAThousand", ManyNames(1001),
                     "の 2001 行目で名前が 1000 人を超えます。一度に作れるのは 1000 枚までです"},
        NamesRefusal{"ControlCharacter", "さくら\nab\x01c\n", "の 2 行目に制御文字があります"},
        NamesRefusal{"NoFaceDrawsIt", "さくら\n\xEE\x80\x80太郎\n",
                     "の 2 行目の名前には、入っているフォントでは描けない文字があります"},
        NamesRefusal{"MoreNamesThanDifferentSheets", "さくら\n太郎\n",
                     "互いに異なるプリントは 1 枚までしか見つかりませんでした（--dividend 0-0,2-5 --divisor "
                     "1-2,2-3 --cancel 0 で見つかった 16 通りの問題から、16 問ずつ）",
                     SixteenProblems, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// What stands under a name given and is no file stays as it was; every other failure names its cause.
TEST(ClassSet, OnlyAFileIsEverWrittenOver) {
    QTemporaryDir folder;
    const QString fifo = folder.filePath("fifo"), socket = folder.filePath("socket"),
                  dir = folder.filePath("dir"), linkToDevice = folder.filePath("null.pdf"),
                  linkToFile = folder.filePath("link.pdf"), file = folder.filePath("file.pdf");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    ASSERT_TRUE(QDir(folder.path()).mkdir("dir"));
    ASSERT_TRUE(QFile::link("/dev/null", linkToDevice));
    {
        QFile older(file);
        ASSERT_TRUE(older.open(QIODevice::WriteOnly));
        older.write("older");
    }
    ASSERT_TRUE(QFile::link(file, linkToFile));
    const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, QFile::encodeName(socket).constData(), sizeof address.sun_path - 1);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

    const auto kind = [](const QString& path) {
        struct stat status = {};
        lstat(QFile::encodeName(path).constData(), &status);
        return std::pair(status.st_mode & S_IFMT, status.st_rdev);
    };
    const std::pair<QString, const char*> targets[] = {{"/dev/null", "デバイスです"},
                                                       {"/dev/full", "デバイスです"},
                                                       {fifo, "名前付きパイプ (FIFO) です"},
                                                       {socket, "ソケットです"},
                                                       {dir, "フォルダです"},
                                                       {linkToDevice, "シンボリックリンクです"},
                                                       {linkToFile, "シンボリックリンクです"}};
    for (const auto& [target, cause] : targets) {
        SCOPED_TRACE(target.toStdString());
        const auto before = kind(target);
        const ProgramRun run = RunProgram({"--pdf", target});
        EXPECT_EQ(run.status, 4);
        EXPECT_EQ(run.err,
                  QString("bunsu-warizan: --pdf: PDF ファイル「%1」に書き込めません（%2").arg(target, cause) +
                      (QString(cause).endsWith("リンクです") ? "。リンク先のファイル名を指定してください）\n"
                                                             : "）\n"));
        EXPECT_TRUE(kind(target) == before) << "left as it was";
    }
    close(listener);
    QFile older(file);
    ASSERT_TRUE(older.open(QIODevice::ReadOnly));
    EXPECT_EQ(older.readAll(), "older") << "nor written through a link";
    EXPECT_EQ(QDir(folder.path())
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
                  .size(),
              6)
        << "no temporary file is left";
}

TEST(ClassSet, TheFileWrittenHasExactlyTheNameGiven) {
    QTemporaryDir folder;
    // Not UTF-8: the shell hands the bytes over as they are.
    const ProgramRun run =
        RunCommand("sh", {"-c", "exec \"$0\" --pdf \"$(printf '\\377\\376.pdf')\" --seed 1", PROGRAM_PATH},
                   folder.path());
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    // QDir reads names as text: the bytes are asked for as they are.
    const QByteArray written = QFile::encodeName(folder.path()) + "/\xff\xfe.pdf";
    EXPECT_EQ(access(written.constData(), F_OK), 0);
    EXPECT_TRUE(run.err.contains("」に書き出しました")) << run.err.toStdString();
    unlink(written.constData());

    // The longest name a folder holds, written and then replaced.
    const QString longest = QString(251, 'a') + ".pdf";
    for (int run = 0; run < 2; ++run)
        EXPECT_EQ(RunProgram({"--pdf", longest, "--seed", "1"}, folder.path()).status, 0);
    EXPECT_TRUE(QFile::remove(folder.filePath(longest)));

    // A line break or an escape in the name is shown as no name can be, in the one line of the report.
    const QString odd = "a\nb\x1b[2J\u2028c\u202E.pdf";
    const ProgramRun shown = RunProgram({"--pdf", odd, "--seed", "1"}, folder.path());
    EXPECT_EQ(shown.status, 0) << shown.err.toStdString();
    EXPECT_EQ(shown.err.count('\n'), 1) << shown.err.toStdString();
    EXPECT_TRUE(shown.err.contains("「a\uFFFDb\uFFFD[2J\uFFFDc\uFFFD.pdf」に書き出しました"))
        << shown.err.toStdString();
    EXPECT_TRUE(QFile::remove(folder.filePath(odd))) << "written under the name given";
    EXPECT_TRUE(
        QDir(folder.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        << "no other name was written";
}

// An ordinary user meets the folder's permissions, which root passes; a small file system of the test's own,
// gone with the test's mount namespace, fills up.
TEST(ClassSet, AFolderWithoutPermissionOrRoomIsNamedAsTheCause) {
    QTemporaryDir folder;
    ASSERT_TRUE(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                         QFile::ReadOther | QFile::ExeOther));
    ASSERT_TRUE(QDir(folder.path()).mkdir("locked") && QDir(folder.path()).mkdir("full"));
    ASSERT_TRUE(QFile::setPermissions(folder.filePath("locked"), QFile::ReadOwner | QFile::ExeOwner |
                                                                     QFile::ReadOther | QFile::ExeOther));
    const QString locked = folder.filePath("locked/class.pdf");
    const ProgramRun user = RunCommand(
        "setpriv", {"--reuid=nobody", "--regid=nogroup", "--clear-groups", PROGRAM_PATH, "--pdf", locked});
    EXPECT_EQ(user.status, 4);
    EXPECT_EQ(user.err, QString("bunsu-warizan: --pdf: PDF "
                                "ファイル「%1」に書き込めません（そのフォルダに書き込む権限がありません）\n")
                            .arg(locked));

    // In a folder such as /tmp, another user's file is not the user's to replace: told before the problems
    // are written.
    ASSERT_TRUE(QDir(folder.path()).mkdir("shared") && QDir(folder.path()).mkdir("open"));
    ASSERT_EQ(chmod(QFile::encodeName(folder.filePath("shared")).constData(), 01777), 0);
    ASSERT_EQ(chmod(QFile::encodeName(folder.filePath("open")).constData(), 0777), 0);
    const QString theirs = folder.filePath("shared/answers.pdf");
    QFile other(theirs);
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    ASSERT_EQ(chmod(QFile::encodeName(theirs).constData(), 0666), 0);
    const ProgramRun sticky =
        RunCommand("setpriv", {"--reuid=nobody", "--regid=nogroup", "--clear-groups", PROGRAM_PATH, "--pdf",
                               folder.filePath("open/class.pdf"), "--answers-pdf", theirs});
    EXPECT_EQ(sticky.status, 4);
    EXPECT_EQ(
        sticky.err,
        QString("bunsu-warizan: --answers-pdf: PDF ファイル「%1」に書き込めません（置き換えが許されていない"
                "ファイルです）\n")
            .arg(theirs));
    EXPECT_TRUE(QDir(folder.filePath("open")).isEmpty());

    const QString full = folder.filePath("full");
    const ProgramRun filled = RunCommand(
        "unshare",
        {"--mount", "--propagation", "private", "sh", "-c",
         "mount -t tmpfs -o size=16k tmpfs \"$1\" && exec \"$0\" --pdf \"$1/class.pdf\" --sheets 3",
         PROGRAM_PATH, full});
    EXPECT_EQ(filled.status, 4);
    EXPECT_EQ(
        filled.err,
        QString(
            "bunsu-warizan: --pdf: PDF ファイル「%1/class.pdf」に書き込めません（空き容量が足りません）\n")
            .arg(full));
    EXPECT_TRUE(QDir(full).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        << "the mount went with the run";
}

// A class list is kept whatever name of it the output is given.
TEST(ClassSet, TheNamesFileIsNeverWrittenOver) {
    QTemporaryDir folder;
    const QString names = folder.filePath("class.txt"), alias = folder.filePath("alias.pdf");
    QFile file(names);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("さくら\n太郎\n");
    file.close();
    ASSERT_TRUE(QFile::link(names, alias));
    for (const QStringList& output : {QStringList{"--pdf", names},
                                      {"--pdf", folder.filePath("class.pdf"), "--answers-pdf", names},
                                      {"--pdf", alias}}) {
        const ProgramRun run = RunProgram(output + QStringList{"--names", names});
        EXPECT_EQ(run.status, 2) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains("--names の名前のファイルには書き出せません")) << run.err.toStdString();
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "さくら\n太郎\n");
    EXPECT_FALSE(QFile::exists(folder.filePath("class.pdf")));
}

// Two mounts of one folder are one folder: the answers may not take the place of the problems there.
TEST(ClassSet, AFolderMountedTwiceIsOneFolder) {
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir("m1") && QDir(folder.path()).mkdir("m2"));
    const ProgramRun run = RunCommand(
        "unshare", {"--mount", "--propagation", "private", "sh", "-c",
                    "mount --bind \"$1\" \"$2\" && exec \"$0\" --pdf \"$1/x.pdf\" --answers-pdf \"$2/x.pdf\"",
                    PROGRAM_PATH, folder.filePath("m1"), folder.filePath("m2")});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "bunsu-warizan: --answers-pdf: --pdf とは別のファイルを指定してください\n");
    EXPECT_TRUE(QDir(folder.filePath("m1")).isEmpty());
}

// The parser takes the argument after an option with a value as that value, and so does the file's name.
TEST(ClassSet, AFileIsNamedByTheArgumentThatIsTheOptionsValue) {
    QTemporaryDir folder;
    const ProgramRun run =
        RunProgram({"--instruction", "--pdf", "--pdf", "out.pdf", "--seed", "1"}, folder.path());
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"out.pdf"});
    EXPECT_EQ(ReadWorksheetPage(folder.filePath("out.pdf"), 1, "--pdf", false).fault, "");
}

// The file has no name until it takes its own, so that a run killed while writing leaves nothing behind:
// the folder never shows another name.
TEST(ClassSet, AFileBeingWrittenHasNoNameUntilItTakesItsOwn) {
    QTemporaryDir folder;
    QProcess run;
    run.start(PROGRAM_PATH, {"--pdf", folder.filePath("class.pdf"), "--sheets", "300", "--seed", "1"});
    ASSERT_TRUE(run.waitForStarted());
    QStringList seen;
    bool finished = false;
    while (!finished) {
        finished = run.waitForFinished(1);
        for (const QString& name :
             QDir(folder.path())
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
            if (!seen.contains(name))
                seen << name;
    }
    EXPECT_EQ(run.exitCode(), 0);
    EXPECT_EQ(seen, QStringList{"class.pdf"});
}

// Replacing a file does not widen who may read it, nor take it from its owner.
TEST(ClassSet, AReplacedFileKeepsItsPermissionsAndOwner) {
    QTemporaryDir folder;
    const QString older = folder.filePath("class.pdf");
    QFile file(older);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ASSERT_TRUE(QFile::setPermissions(older, QFile::ReadOwner | QFile::WriteOwner));
    // Root may give the file back to its owner; anyone else keeps it as a new file would be.
    const bool root = geteuid() == 0;
    if (root) {
        ASSERT_EQ(chown(QFile::encodeName(older).constData(), 65534, 65534), 0);
    }
    ASSERT_EQ(RunProgram({"--pdf", older, "--seed", "1"}).status, 0);
    struct stat status = {};
    ASSERT_EQ(stat(QFile::encodeName(older).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    EXPECT_EQ(status.st_uid, root ? 65534u : geteuid());
    EXPECT_GT(status.st_size, 0);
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

    ASSERT_TRUE(QFile::link("loop-b", folder.filePath("loop-a")) &&
                QFile::link("loop-a", folder.filePath("loop-b")));
    const QString looped = folder.filePath("loop-a/class.pdf");
    EXPECT_EQ(
        RunProgram({"--pdf", looped}).err,
        QString(
            "bunsu-warizan: --pdf: PDF ファイル「%1」に書き込めません（シンボリックリンクがたどれません）\n")
            .arg(looped));
    QFile::remove(folder.filePath("loop-a"));
    QFile::remove(folder.filePath("loop-b"));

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
    EXPECT_EQ(options.size(), 21) << help.out.toStdString();
    EXPECT_EQ(statuses, (QStringList{"0", "2", "3", "4", "5", "6"}));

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
