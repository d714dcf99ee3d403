// SPDX-License-Identifier: MIT
// Class sets printed from the command line, onto the print tests' own scheduler.
#include "tests/PdfText.h"
#include "tests/PrintingFixture.h"
#include "tests/ProgramRun.h"
#include "tests/SheetPages.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>

namespace {

class ClassSetPrinting : public testing::Test {
protected:
    void SetUp() override {
        if (!cups)
            GTEST_SKIP() << PrivateCups::Unavailable();
        cups->Reset();
    }
    // Every job the scheduler knows of, done or not.
    static QString AllJobs() { return cups->Run("lpstat", {"-W", "all", "-o"}).trimmed(); }
};

const QStringList ThreeSheets{"--sheets", "3", "--count", "20", "--cancel", "1", "--seed", "99"};

TEST_F(ClassSetPrinting, TheWholeSetIsOneJobOnTheDefaultQueueAsInTheFile) {
    cups->AddKeepingQueue("keep");
    cups->SetDefault("keep");
    const ProgramRun run = RunProgram(QStringList{"--print"} + ThreeSheets);
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.startsWith(
        "bunsu-warizan: プリント 3 枚、6 ページをデフォルトのプリンタに一つのジョブで送りました。"
        "--seed 99 "))
        << run.err.toStdString();

    const QList<PrivateCups::KeptJob> jobs = cups->KeptJobs(1);
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(jobs[0].queue, "keep");
    EXPECT_EQ(jobs[0].title, "ハルカゼ");
    EXPECT_EQ(jobs[0].options.value("orientation-requested"), "3");
    EXPECT_EQ(jobs[0].options.value("media"), "iso_a4_210x297mm")
        << "the queue's own paper, A4 where it names none";
    const PdfInfo info = Info(jobs[0].pdf);
    EXPECT_EQ(info.pages, 6);
    EXPECT_LT(info.width, info.height);
    EXPECT_NE(AllJobs(), "") << "the refusals' check would see a job";

    QTemporaryDir folder;
    const QString file = folder.filePath("class.pdf");
    ASSERT_EQ(RunProgram(QStringList{"--pdf", file} + ThreeSheets).status, 0);
    EXPECT_EQ(WithoutBlanks(PdfText(jobs[0].pdf, true)), WithoutBlanks(PdfText(file, true)));
}

TEST_F(ClassSetPrinting, ANamedQueueGetsThePaperAskedFor) {
    cups->AddKeepingQueue("keep");
    cups->SetDefault("keep");
    cups->AddDriverQueue("laser", WorksheetPrinterPpd());
    const ProgramRun run =
        RunProgram({"--print", "--printer", "laser", "--paper", "B4", "--pages", "answers", "--sheets", "2"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();

    const QList<PrivateCups::KeptJob> jobs = cups->KeptJobs(1);
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(jobs[0].queue, "laser");
    EXPECT_EQ(jobs[0].options.value("media"), "jis_b4_257x364mm");
    const PdfInfo info = Info(jobs[0].pdf);
    EXPECT_EQ(info.pages, 2);
    EXPECT_NEAR(info.width, 257 / 25.4 * 72, 1);
    EXPECT_NEAR(info.height, 364 / 25.4 * 72, 1);
}

// A queue that prints two-sided by default, as school copiers do.
QString TwoSidedPpd() {
    return WorksheetPrinterPpd().replace("*DefaultDuplex: None", "*DefaultDuplex: DuplexNoTumble");
}

TEST_F(ClassSetPrinting, AnswersNeverLandOnTheBackOfAProblemPage) {
    cups->AddDriverQueue("copier", TwoSidedPpd());
    QTemporaryDir folder;
    const QString answers = folder.filePath("answers.pdf");
    ASSERT_EQ(RunProgram({"--print", "--printer", "copier", "--sheets", "3"}).status, 0);
    ASSERT_EQ(RunProgram({"--print", "--printer", "copier", "--sheets", "3", "--sides", "long-edge"}).status,
              0);
    const ProgramRun apart =
        RunProgram({"--print", "--printer", "copier", "--sheets", "3", "--answers-pdf", answers});
    ASSERT_EQ(apart.status, 0) << apart.err.toStdString();

    const QList<PrivateCups::KeptJob> jobs = cups->KeptJobs(3);
    ASSERT_EQ(jobs.size(), 3);
    EXPECT_EQ(jobs[0].options.value("sides"), "one-sided") << "whatever the queue's default";
    EXPECT_EQ(Info(jobs[0].pdf).pages, 6);
    EXPECT_EQ(jobs[1].options.value("sides"), "two-sided-long-edge");
    // P1 P2 | P3 blank | A1 A2 | A3
    ASSERT_EQ(Info(jobs[1].pdf).pages, 7);
    EXPECT_EQ(PdfText(jobs[1].pdf, true, 4).trimmed(), "");
    for (const int page : {1, 2, 3, 5, 6, 7}) {
        const WorksheetPage sheet =
            ReadWorksheetPage(jobs[1].pdf, page, "つぎの計算をしましょう。", page > 4);
        EXPECT_EQ(sheet.fault, "") << "page " << page;
        EXPECT_EQ(sheet.problems.size(), 16u) << "page " << page;
    }
    EXPECT_EQ(Info(jobs[2].pdf).pages, 3) << "the problems printed";
    EXPECT_EQ(Info(answers).pages, 3) << "the answers kept";
    EXPECT_TRUE(apart.err.contains(QString("答えの 3 ページを「%1」に書き出しました").arg(answers)))
        << apart.err.toStdString();
}

// A raw queue tells neither its sides nor its papers: it still gets one side, whatever its default, and the
// paper asked for.
TEST_F(ClassSetPrinting, AQueueThatListsNoSidesNorPapersGetsOneSideAndThePaperAskedFor) {
    cups->AddKeepingQueue("raw", {"sides-default=two-sided-long-edge"});
    const QStringList raw{"--print", "--printer", "raw"};
    ASSERT_EQ(RunProgram(raw + ThreeSheets).status, 0);
    const ProgramRun run = RunProgram(raw + QStringList{"--paper", "B5"} + ThreeSheets);
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QList<PrivateCups::KeptJob> jobs = cups->KeptJobs(2);
    ASSERT_EQ(jobs.size(), 2);
    EXPECT_EQ(jobs[0].options.value("sides"), "one-sided");
    EXPECT_EQ(Info(jobs[0].pdf).pages, 6) << "no blank pages, one-sided";
    EXPECT_EQ(jobs[1].options.value("media"), "jis_b5_182x257mm");
    EXPECT_NEAR(Info(jobs[1].pdf).width, 182 / 25.4 * 72, 1);
}

// One class set, one paper: the answers kept apart take the paper of the problems printed.
TEST_F(ClassSetPrinting, TheAnswersFileIsOnThePaperOfTheQueue) {
    cups->AddDriverQueue("letter", WorksheetPrinterPpd(), {"PageSize=Letter"});
    QTemporaryDir folder;
    const QString answers = folder.filePath("answers.pdf");
    const ProgramRun run =
        RunProgram(QStringList{"--print", "--printer", "letter", "--answers-pdf", answers} + ThreeSheets);
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QList<PrivateCups::KeptJob> jobs = cups->KeptJobs(1);
    ASSERT_EQ(jobs.size(), 1);
    for (const QString& pdf : {jobs[0].pdf, answers}) {
        SCOPED_TRACE(pdf.toStdString());
        const PdfInfo info = Info(pdf);
        EXPECT_EQ(info.pages, 3);
        EXPECT_NEAR(info.width, 612, 1);
        EXPECT_NEAR(info.height, 792, 1);
    }
    ExpectInkInside(answers, 1);
}

// A stopped queue takes the job and prints it once resumed, as for lp: the run succeeds and says so.
TEST_F(ClassSetPrinting, AStoppedQueueTakesTheJobAndTheRunSaysItWaits) {
    cups->AddKeepingQueue("keep");
    cups->Run("cupsdisable", {"keep"});
    const ProgramRun run = RunProgram(QStringList{"--print", "--printer", "keep"} + ThreeSheets);
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(
        run.err.startsWith("bunsu-warizan: プリンタ「keep」は停止しています。プリントは印刷待ちに入った"
                           "ので、プリンタが再開されると印刷されます。\n"))
        << run.err.toStdString();
    EXPECT_EQ(run.err.count('\n'), 2) << "and the closing line";
    EXPECT_EQ(cups->Run("lpstat", {"-o"}).count("keep-"), 1);
    cups->Run("cupsenable", {"keep"});
    const QList<PrivateCups::KeptJob> jobs = cups->KeptJobs(1);
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(Info(jobs[0].pdf).pages, 6);
}

// A file's sheets keep the margin of a printer that reports none, so that they print whole at actual size.
TEST_F(ClassSetPrinting, AFileKeepsASixthOfAnInchFromEveryEdge) {
    QTemporaryDir folder;
    const QString file = folder.filePath("class.pdf");
    const ProgramRun run = RunProgram({"--pdf", file, "--sheets", "1", "--count", "20", "--seed", "99"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    ASSERT_EQ(Info(file).pages, 2);
    ExpectInkInside(file, 1);
    ExpectInkInside(file, 2);
}

struct PrintRefusal {
    const char* name;
    std::function<void()> cause;
    QStringList arguments;
    int status;
    const char* message; // the whole line, after the program's name
    friend void PrintTo(const PrintRefusal& c, std::ostream* os) { *os << c.name; }
};

class PrintRefusals : public ClassSetPrinting, public testing::WithParamInterface<PrintRefusal> {};

TEST_P(PrintRefusals, EndWithTheirStatusAndSendNothing) {
    const PrintRefusal& c = GetParam();
    cups->AddKeepingQueue("keep");
    c.cause();
    QElapsedTimer clock;
    clock.start();
    const ProgramRun run = RunProgram(QStringList{"--print"} + c.arguments);
    const qint64 elapsed = clock.elapsed();
    cups->Start();
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err, QString("bunsu-warizan: %1\n").arg(QString::fromUtf8(c.message)));
    EXPECT_LT(elapsed, 20000) << "every request gives up within seconds";
    EXPECT_EQ(AllJobs(), "") << "no job, not even part of one";
}

INSTANTIATE_TEST_SUITE_P(
    ClassSetPrinting, PrintRefusals,
    testing::Values(
        PrintRefusal{"NoDefaultQueue", [] {}, {}, 5, "--print: デフォルト プリンタが存在しません"},
        PrintRefusal{"MissingQueue",
                     [] { cups->SetDefault("keep"); },
                     {"--printer", "nosuch"},
                     5,
                     "--printer: 選択されたプリンタ「nosuch」が見つかりません"},
        PrintRefusal{"QueueRejectingJobs",
                     [] {
                         cups->SetDefault("keep");
                         cups->Run("cupsreject", {"keep"});
                     },
                     {},
                     5,
                     "--print: プリンタ「keep」は印刷ジョブを受け付けていません"},
        PrintRefusal{
            "SchedulerNotRunning",
            [] { cups->Stop(); },
            {"--printer", "keep"},
            5,
            "--printer: 印刷システム (CUPS) に接続できません。印刷サービスが動いているか確かめてください"},
        PrintRefusal{"SchedulerNeverAnswers",
                     [] { cups->Silence(); },
                     {"--printer", "keep"},
                     5,
                     "--printer: 印刷システム (CUPS) "
                     "が応答しません。しばらく待ってからもう一度ためすか、印刷サービスを再起動してください"},
        PrintRefusal{
            "PaperTheQueueLacks",
            [] {
                QString ppd = WorksheetPrinterPpd();
                ppd.remove(
                    QRegularExpression("^\\*[A-Za-z]+ B4/[^\\n]*\\n", QRegularExpression::MultilineOption));
                cups->AddDriverQueue("nob4", ppd);
            },
            {"--printer", "nob4", "--paper", "B4"},
            5,
            "--printer: プリンタ「nob4」には JIS B4 の用紙がありません。プリンタの用紙を選んでください"},
        PrintRefusal{
            "SetCannotBeFilled",
            [] { cups->SetDefault("keep"); },
            {"--cancel", "2", "--dividend", "0-0,0-0"},
            3,
            "--count: 今の条件では、指定された問題数が確保できません。（--dividend 0-0,0-0 --divisor "
            "0-0,2-99 --cancel 2 では、16 問のところ 0 問しか見つかりませんでした）"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
