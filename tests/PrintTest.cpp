// SPDX-License-Identifier: MIT
#include "print/Printer.h"
#include "print/PrinterError.h"
#include "tests/PdfText.h"
#include "tests/PrintingFixture.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

namespace {

TEST_F(Printing, NoDefaultPrinterIsAnErrorAndKeepsTheNumber) {
    Click("btnPreview");
    Click("btnPrint");
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_EQ(boxes.seen[0].caption, "分数わり算");
    EXPECT_EQ(boxes.seen[0].text, "デフォルト プリンタが存在しません.");
    EXPECT_EQ(boxes.seen[0].icon, QMessageBox::Critical);
    EXPECT_EQ(Field("PrnNum")->text(), "1");
    EXPECT_EQ(form.State().PrintNo, 1);
    EXPECT_EQ(form.State().ShowAnswer, 0);
}

TEST_F(Printing, EachCommandPrintsItsPagesAndAdvancesTheNumber) {
    cups->AddKeepingQueue("keep");
    cups->SetDefault("keep");
    Click("btnPreview");
    Click("btnPrint");
    EXPECT_EQ(Field("PrnNum")->text(), "2");
    Click("btnPrintWithAns");
    EXPECT_EQ(Field("PrnNum")->text(), "3");
    Click("btnPrintAns");
    EXPECT_EQ(Field("PrnNum")->text(), "4");
    EXPECT_TRUE(boxes.seen.empty());
    EXPECT_EQ(form.State().ShowAnswer, 0);

    const QList<PrivateCups::KeptJob> jobs = cups->KeptJobs(4);
    ASSERT_EQ(jobs.size(), 4);
    QStringList pdfs;
    for (const PrivateCups::KeptJob& job : jobs) {
        pdfs << job.pdf;
        EXPECT_EQ(job.title, "ハルカゼ");
    }
    const std::pair<int32_t, int32_t> pages[] = {{0, 1}, {0, 2}, {1, 2}, {1, 3}}; // ShowAnswer, print number
    QDir().mkpath(PRINTED_DIR);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(pdfs[i].toStdString());
        QFile::remove(QString(PRINTED_DIR "/job-%1.pdf").arg(i + 1));
        QFile::copy(pdfs[i], QString(PRINTED_DIR "/job-%1.pdf").arg(i + 1));
        ExpectOnePortraitPage(pdfs[i]);
        EXPECT_EQ(Info(pdfs[i]).title, "ハルカゼ");
        const auto [showAnswer, printNo] = pages[i];
        EXPECT_EQ(WithoutBlanks(PdfText(pdfs[i], true)), PageTexts(form.State(), showAnswer, printNo));
    }
}

TEST_F(Printing, PostScriptPrinterGetsOnePortraitPagePerJob) {
    cups->AddDriverQueue("pdf", WorksheetPrinterPpd());
    cups->SetDefault("pdf");
    Click("btnPreview");
    Click("btnPrintWithAns");
    EXPECT_TRUE(boxes.seen.empty());
    const QList<PrivateCups::KeptJob> jobs = cups->KeptJobs(2);
    ASSERT_EQ(jobs.size(), 2);
    for (const PrivateCups::KeptJob& job : jobs)
        ExpectOnePortraitPage(job.pdf);
}

TEST_F(Printing, TypedNumberIsPrintedAndThePictureWaitsForARepaint) {
    cups->AddKeepingQueue("keep");
    cups->SetDefault("keep");
    Click("btnPreview");
    const QImage before = Shown();
    Type({{"PrnNum", "7"}});
    Click("btnPrint");
    EXPECT_EQ(Field("PrnNum")->text(), "8");
    const QList<PrivateCups::KeptJob> jobs = cups->KeptJobs(1);
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_TRUE(PdfText(jobs[0].pdf).contains("問題No.7"));
    // The print does not redraw the box; a repaint shows the advanced number.
    EXPECT_EQ(Shown(), before);
    EXPECT_NE(Control("PaintBox1")->grab().toImage(), before);
}

TEST_F(Printing, LargestPrintNumberWrapsAround) {
    cups->AddKeepingQueue("keep");
    cups->SetDefault("keep");
    Click("btnPreview");
    Type({{"PrnNum", "2147483647"}});
    Click("btnPrint");
    EXPECT_EQ(Field("PrnNum")->text(), "-2147483648");
}

TEST_F(Printing, SetupDialogChoosesThePrinterAndCancelChangesNothing) {
    cups->AddKeepingQueue("keep");
    cups->AddDriverQueue("pdf", WorksheetPrinterPpd());
    cups->SetDefault("keep");
    Click("btnPreview");
    const auto choose = [](const QString& queue, bool confirm) {
        return [=](QDialog* dialog) {
            auto* printers = dialog->findChild<QComboBox*>("printers");
            ASSERT_TRUE(printers);
            printers->setCurrentIndex(printers->findText(queue));
            confirm ? dialog->accept() : dialog->reject();
        };
    };
    boxes.onDialog = choose("pdf", true);
    Click("btnMaintenance");
    boxes.onDialog = choose("keep", false);
    Click("btnMaintenance");
    Click("btnPrint");
    EXPECT_TRUE(boxes.seen.empty());
    const QList<PrivateCups::KeptJob> jobs = cups->KeptJobs(1);
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(jobs[0].queue, "pdf");
}

} // namespace

namespace {

TEST_F(Printing, PageIsThePrintableAreaAtTheQueuesOwnResolution) {
    cups->AddDriverQueue("pdf", WorksheetPrinterPpd());
    cups->AddKeepingQueue("keep");
    // The driver prints A4 (595 x 842 pt) at 600 dpi with 12 pt margins; a raw queue names no resolution.
    cups->SetDefault("pdf");
    Printer printer;
    printer.SetPortrait();
    EXPECT_NEAR(printer.PageWidth(), (595 - 24) / 72.0 * 600, 1);
    EXPECT_NEAR(printer.PageHeight(), (842 - 24) / 72.0 * 600, 1);
    // A raw queue reports neither: 1200 dpi, and 1/6 inch (12 pt) margins as CUPS assumes.
    cups->SetDefault("keep");
    Printer raw;
    raw.SetPortrait();
    EXPECT_NEAR(raw.PageWidth(), (595 - 24) / 72.0 * 1200, 1);
    EXPECT_NEAR(raw.PageHeight(), (842 - 24) / 72.0 * 1200, 1);
}

} // namespace

namespace {

struct Fault {
    std::string name;
    std::function<void()> cause, mend;
    const char* boxText;
    const char* queue; // the queue printed to
    friend void PrintTo(const Fault& f, std::ostream* os) { *os << f.name; }
};

class PrinterFaults : public Printing, public testing::WithParamInterface<Fault> {};

TEST_P(PrinterFaults, ShowAClearErrorAndTheNextPrintSucceeds) {
    const Fault& fault = GetParam();
    cups->AddKeepingQueue("keep");
    cups->AddDriverQueue("pdf", WorksheetPrinterPpd());
    cups->SetDefault("keep");
    Click("btnPreview");
    if (QString(fault.queue) == "pdf") {
        boxes.onDialog = [](QDialog* dialog) {
            auto* printers = dialog->findChild<QComboBox*>("printers");
            printers->setCurrentIndex(printers->findText("pdf"));
            dialog->accept();
        };
        Click("btnMaintenance");
    }
    fault.cause();
    Click("btnPrint");
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_EQ(boxes.seen[0].caption, "分数わり算");
    EXPECT_EQ(boxes.seen[0].text, QString::fromUtf8(fault.boxText));
    EXPECT_EQ(boxes.seen[0].icon, QMessageBox::Critical);
    EXPECT_EQ(Field("PrnNum")->text(), "1");
    EXPECT_EQ(form.State().ShowAnswer, 0);

    fault.mend();
    EXPECT_TRUE(cups->Run("lpstat", {"-o"}).trimmed().isEmpty()) << "a job was left behind";
    Click("btnPreview");
    Click("btnPrint");
    EXPECT_EQ(boxes.seen.size(), 1u);
    EXPECT_EQ(Field("PrnNum")->text(), "2");
    const QList<PrivateCups::KeptJob> jobs = cups->KeptJobs(1);
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(jobs[0].queue, fault.queue);
}

INSTANTIATE_TEST_SUITE_P(
    Printing, PrinterFaults,
    testing::Values(Fault{"QueueRejectingJobs", [] { cups->Run("cupsreject", {"keep"}); },
                          [] { cups->Run("cupsaccept", {"keep"}); },
                          "プリンタ「keep」は印刷ジョブを受け付けていません.", "keep"},
                    Fault{"SchedulerNotRunning", [] { cups->Stop(); }, [] { cups->Start(); },
                          "印刷システム (CUPS) に接続できません。印刷サービスが動いているか確かめてください.",
                          "keep"},
                    Fault{"ChosenPrinterDeleted",
                          [] {
                              cups->Run("lpadmin", {"-x", "pdf"});
                          },
                          [] { cups->AddDriverQueue("pdf", WorksheetPrinterPpd()); },
                          "選択されたプリンタ「pdf」が見つかりません.", "pdf"}),
    [](const auto& info) { return info.param.name; });

// The queue stops taking jobs while the answer page is drawn: the problem page is on the printer, the
// answer page is not, and the error says how far the command got.
TEST_F(Printing, JobRefusedAtHandOverIsAnErrorThatCountsWhatWentOut) {
    cups->AddKeepingQueue("keep");
    cups->SetDefault("keep");
    Printer printer;
    printer.SetPortrait();
    const auto draw = [](Canvas&, int page) {
        if (page == 1)
            cups->Run("cupsreject", {"keep"});
    };
    try {
        printer.Print(2, draw, 1);
        ADD_FAILURE() << "the refused job was taken";
    } catch (const PrinterError& error) {
        EXPECT_EQ(error.PagesHandedOver(), 1);
        EXPECT_EQ(error.Message(), "印刷ジョブをプリンタに送れませんでした");
    }
    EXPECT_EQ(cups->KeptJobs(1).size(), 1);
    cups->Run("cupsaccept", {"keep"});
}

// A page whose drawing fails never reaches the queue, not even as a blank page.
TEST_F(Printing, PageThatFailsToDrawIsDropped) {
    cups->AddKeepingQueue("keep");
    cups->SetDefault("keep");
    Printer printer;
    printer.SetPortrait();
    const auto draw = [](Canvas&, int) { throw std::runtime_error("drawing failed"); };
    EXPECT_THROW(printer.Print(1, draw, 1), std::runtime_error);
    printer.SetPortrait();
    printer.Print(
        1, [](Canvas&, int) {}, 1);
    EXPECT_EQ(cups->KeptJobs(1).size(), 1);
}

} // namespace

namespace {

// A queue whose quota holds one job: the answer sheet of 印刷（答えつき） is refused after the problem sheet
// went out, and the box says what reached the printer.
TEST_F(Printing, AnswerSheetRefusedAfterTheProblemSheetSaysWhatWentOut) {
    cups->AddKeepingQueue("keep", {"job-quota-period=86400", "job-k-limit=1"});
    cups->SetDefault("keep");
    Click("btnPreview");
    Click("btnPrintWithAns");
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_EQ(boxes.seen[0].text, "印刷ジョブをプリンタに送れませんでした。問題のプリントは送りましたが、"
                                  "答えのプリントは送れていません.");
    EXPECT_EQ(Field("PrnNum")->text(), "1");
    const QList<PrivateCups::KeptJob> jobs = cups->KeptJobs(1);
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(WithoutBlanks(PdfText(jobs[0].pdf, true)), PageTexts(form.State(), 0, 1));
}

} // namespace

namespace {

// A stopped queue takes jobs and prints them once it is resumed, as it does for lp: the command counts,
// and the box only says that the sheets wait.
TEST_F(Printing, StoppedQueueTakesTheJobsAndSaysTheyWait) {
    cups->AddKeepingQueue("keep");
    cups->SetDefault("keep");
    Click("btnPreview");
    cups->Run("cupsdisable", {"keep"});
    Click("btnPrintWithAns");
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_EQ(boxes.seen[0].caption, "分数わり算");
    EXPECT_EQ(boxes.seen[0].text, "プリンタ「keep」は停止しています。プリントは印刷待ちに入ったので、"
                                  "プリンタが再開されると印刷されます。");
    EXPECT_EQ(boxes.seen[0].icon, QMessageBox::Information);
    EXPECT_EQ(Field("PrnNum")->text(), "2");
    EXPECT_EQ(cups->Run("lpstat", {"-o"}).count("keep-"), 2) << "both sheets wait in the queue";
    EXPECT_TRUE(QDir(cups->KeptFolder()).entryList({"*.pdf"}).isEmpty()) << "nothing printed yet";

    cups->Run("cupsenable", {"keep"});
    const QList<PrivateCups::KeptJob> jobs = cups->KeptJobs(2);
    ASSERT_EQ(jobs.size(), 2);
    EXPECT_EQ(WithoutBlanks(PdfText(jobs[0].pdf, true)), PageTexts(form.State(), 0, 1));
    EXPECT_EQ(WithoutBlanks(PdfText(jobs[1].pdf, true)), PageTexts(form.State(), 1, 1));
}

struct Stall {
    std::string name;
    const char* button;
    int sendDocument; // the one that stalls, from 1
    PrivateCups::Stall what;
    QString boxText;              // none when empty
    std::vector<int32_t> printed; // ShowAnswer of each sheet that reaches the printer, in order
    const char* number;           // the print number after the command
    friend void PrintTo(const Stall& c, std::ostream* os) { *os << c.name; }
};

class Stalls : public Printing, public testing::WithParamInterface<Stall> {};

// The scheduler takes the job, then never answers for its document. A job counts only once the scheduler
// holds all of it; one left without its document is cancelled, never left waiting in the queue.
TEST_P(Stalls, CountOnlyJobsWhoseDocumentArrived) {
    const Stall& c = GetParam();
    cups->AddKeepingQueue("keep");
    cups->SetDefault("keep");
    Click("btnPreview");
    cups->StallDocument(c.sendDocument, c.what);
    Click(c.button);
    cups->Start();
    if (!c.boxText.isEmpty()) {
        ASSERT_EQ(boxes.seen.size(), 1u);
        EXPECT_EQ(boxes.seen[0].text, c.boxText);
        EXPECT_EQ(boxes.seen[0].icon, QMessageBox::Critical);
    } else {
        EXPECT_TRUE(boxes.seen.empty()) << boxes.seen[0].text.toStdString();
    }
    EXPECT_EQ(Field("PrnNum")->text(), c.number);
    EXPECT_EQ(cups->Run("lpstat", {"-o"}), "") << "a job waits without its document";
    const QList<PrivateCups::KeptJob> jobs = cups->KeptJobs(int(c.printed.size()));
    ASSERT_EQ(size_t(jobs.size()), c.printed.size());
    for (size_t i = 0; i < c.printed.size(); ++i)
        EXPECT_EQ(WithoutBlanks(PdfText(jobs[int(i)].pdf, true)), PageTexts(form.State(), c.printed[i], 1));
}

const QString NotReceived =
    "印刷システム (CUPS) がプリントを最後まで受け取りませんでした。送りかけの印刷ジョブは取り消しました";

INSTANTIATE_TEST_SUITE_P(
    Printing, Stalls,
    testing::Values(
        Stall{"ProblemSheet", "btnPrint", 1, PrivateCups::Stall::Request, NotReceived + ".", {}, "1"},
        // The answer sheet's job would go through: it is not sent without its problem sheet.
        Stall{"ProblemSheetOfBoth",
              "btnPrintWithAns",
              1,
              PrivateCups::Stall::Request,
              NotReceived + ".",
              {},
              "1"},
        Stall{"AnswerSheetOfBoth",
              "btnPrintWithAns",
              2,
              PrivateCups::Stall::Request,
              NotReceived + "。問題のプリントは送りましたが、答えのプリントは送れていません.",
              {0},
              "1"},
        // The scheduler holds the document, though its answer never came: the job counts.
        Stall{"AnswerLost", "btnPrint", 1, PrivateCups::Stall::Answer, "", {0}, "2"}),
    [](const auto& info) { return info.param.name; });

} // namespace
