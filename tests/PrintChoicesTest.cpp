// SPDX-License-Identifier: MIT
// Printing as the user and the queue choose: what the setup dialog confirms reaches every later job, a
// queue's own defaults hold without it, PDF files keep every page, and no printing system can freeze
// the window.
#include "tests/PdfText.h"
#include "tests/PrintingFixture.h"
#include "ui/RadioGroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>

namespace {

using Job = PrivateCups::KeptJob;

// Adds to the printing fixture a way to read back what the setup dialogs show, which the tests
// compare with what they had chosen before.
class Choices : public Printing {
protected:
    // Opens 印刷設定 and its properties, and confirms both unchanged: what they showed.
    DialogChoice ReopenAndConfirm() {
        DialogChoice shown;
        // Set before the click, because the dialog is modal and the click returns only once it is
        // closed. The same handler is called for the setup dialog and for the properties dialog
        // opened from it, and tells them apart by class name.
        boxes.onDialog = [&shown](QDialog* dialog) {
            if (QLatin1String(dialog->metaObject()->className()) == "QPrintPropertiesDialog") {
                shown.paper =
                    dialog->findChild<QComboBox*>("pageSizeCombo")->currentData().value<QPageSize>().id();
                // Only combo boxes carrying this property belong to the driver's own options. What
                // is kept is the text on display, such as "300 dpi", while the job carries the
                // keyword 300dpi.
                for (const QComboBox* combo : dialog->findChildren<QComboBox*>())
                    if (combo->property("_q_ppd_option").isValid())
                        shown.driverChoices << combo->currentText();
                dialog->accept();
                return;
            }
            const auto* printers = dialog->findChild<QComboBox*>("printers");
            // The last entry of the printer list is output to a file. The file name field is read
            // only when that entry is selected; otherwise the file stays empty.
            const bool file = printers->currentIndex() == printers->count() - 1;
            shown.queue = printers->currentText();
            shown.file = file ? dialog->findChild<QLineEdit*>("filename")->text() : QString();
            shown.copies = dialog->findChild<QSpinBox*>("copies")->value();
            shown.collate = dialog->findChild<QCheckBox*>("collate")->isChecked();
            shown.duplexLong = dialog->findChild<QRadioButton*>("duplexLong")->isChecked();
            QDir().mkpath(PRINTED_DIR);
            dialog->grab().save(QString(PRINTED_DIR "/setup-reopened-%1.png").arg(file ? "file" : "queue"));
            // Opens the properties dialog, which the handler's first branch reads and accepts
            // before this call returns. Only then is OK clicked, so paper and driver choices are
            // already in the result and both dialogs are confirmed.
            dialog->findChild<QPushButton*>("properties")->click();
            dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        };
        Click("btnMaintenance");
        // The previous handler holds a reference to a local variable that ends with this method,
        // so it must be replaced before returning. Dialogs opened later are cancelled unless a
        // test sets its own handler.
        boxes.onDialog = [](QDialog* dialog) { dialog->reject(); };
        return shown;
    }
};

// 印刷設定 reopens on everything confirmed, and OK with nothing changed leaves every later job as it was.
TEST_F(Choices, ReopenedSetupShowsWhatWasConfirmedAndOkChangesNothing) {
    // The default queue differs from the one chosen below, so a job that fell back to the default
    // would show in its queue name.
    cups->AddKeepingQueue("keep");
    cups->AddDriverQueue("laser", WorksheetPrinterPpd());
    cups->SetDefault("keep");
    Click("btnPreview");
    // Each value is chosen to differ from a plain job: three uncollated copies, long-edge duplex,
    // B5 paper and two driver options. A choice lost on the way cannot pass as a default.
    Choose({"laser", {}, 3, false, true, QPageSize::JisB5, {"Grayscale", "300 dpi"}});
    Click("btnPrint");
    // Reopening falls between two print commands, so the first job shows the state before OK and
    // the second the state after it.
    const DialogChoice shown = ReopenAndConfirm();
    Click("btnPrint");
    EXPECT_TRUE(boxes.seen.empty());
    EXPECT_EQ(shown.queue, "laser");
    EXPECT_EQ(shown.copies, 3);
    EXPECT_FALSE(shown.collate);
    EXPECT_TRUE(shown.duplexLong);
    EXPECT_EQ(shown.paper, QPageSize::JisB5);
    EXPECT_TRUE(shown.driverChoices.contains("Grayscale")) << shown.driverChoices.join(", ").toStdString();
    EXPECT_TRUE(shown.driverChoices.contains("300 dpi")) << shown.driverChoices.join(", ").toStdString();

    const QList<Job> jobs = cups->KeptJobs(2);
    ASSERT_EQ(jobs.size(), 2);
    EXPECT_EQ(jobs[1].queue, jobs[0].queue);
    EXPECT_EQ(jobs[1].copies, jobs[0].copies);
    // All but what tells one job from another.
    const auto lasting = [](QMap<QString, QString> options) {
        // The job's uuid and its time stamps differ between two jobs even when nothing else does.
        // The map is taken by value, so the job's own options stay complete for the checks that
        // follow.
        options.removeIf([](const auto& option) {
            return option.key() == "job-uuid" || option.key().startsWith("time-at-");
        });
        return options;
    };
    // Comparing the whole maps also catches an option that OK added or dropped, which checks of
    // single options would miss.
    EXPECT_EQ(lasting(jobs[1].options), lasting(jobs[0].options));
    EXPECT_EQ(jobs[0].options.value("Resolution"), "300dpi");
    EXPECT_EQ(Info(jobs[1].pdf).width, Info(jobs[0].pdf).width);
    EXPECT_EQ(Info(jobs[1].pdf).height, Info(jobs[0].pdf).height);
}

TEST_F(Choices, EverythingConfirmedReachesEveryLaterJob) {
    cups->AddKeepingQueue("keep");
    cups->AddDriverQueue("laser", WorksheetPrinterPpd());
    cups->SetDefault("keep");
    Click("btnPreview");
    Choose({"laser", {}, 3, false, true, QPageSize::JisB4, {"Grayscale", "300 dpi"}});
    // On a queue the problem sheet and the answer sheet are separate jobs, so this command makes
    // two and the next one a third. The second job is therefore the answer sheet, which is copied
    // below.
    Click("btnPrintWithAns");
    Click("btnPrint");
    EXPECT_TRUE(boxes.seen.empty());
    const QList<Job> jobs = cups->KeptJobs(3);
    ASSERT_EQ(jobs.size(), 3);
    QDir().mkpath(PRINTED_DIR);
    // QFile::copy does not overwrite, so the file of an earlier run has to go first or the old one
    // would be kept.
    QFile::remove(PRINTED_DIR "/answers-b4-300dpi.pdf");
    QFile::copy(jobs[1].pdf, PRINTED_DIR "/answers-b4-300dpi.pdf");
    for (const Job& job : jobs) {
        EXPECT_EQ(job.queue, "laser");
        EXPECT_EQ(job.copies, 3);
        EXPECT_EQ(job.options.value("multiple-document-handling"), "separate-documents-uncollated-copies");
        EXPECT_EQ(job.options.value("sides"), "two-sided-long-edge");
        EXPECT_EQ(job.options.value("media"), "jis_b4_257x364mm");
        EXPECT_EQ(job.options.value("print-color-mode"), "monochrome");
        EXPECT_EQ(job.options.value("ColorModel"), "Gray");
        EXPECT_EQ(job.options.value("Resolution"), "300dpi");
        EXPECT_EQ(job.options.value("orientation-requested"), "3");
        const PdfInfo info = Info(job.pdf);
        EXPECT_EQ(info.pages, 1);
        // B4 is 257 × 364 mm, or about 728.5 × 1031.8 points at 72 to the inch. The tolerance of
        // one point allows for pages rounded to whole points.
        EXPECT_NEAR(info.width, 257 / 25.4 * 72, 1);
        EXPECT_NEAR(info.height, 364 / 25.4 * 72, 1);
    }
}

TEST_F(Choices, CancelChangesNothing) {
    cups->AddKeepingQueue("keep");
    cups->AddDriverQueue("laser", WorksheetPrinterPpd());
    cups->SetDefault("keep");
    Click("btnPreview");
    // Changes both the queue and the number of copies before cancelling, so the job below would
    // show it if either edit had been kept.
    boxes.onDialog = [](QDialog* dialog) {
        auto* printers = dialog->findChild<QComboBox*>("printers");
        printers->setCurrentIndex(printers->findText("laser"));
        dialog->findChild<QSpinBox*>("copies")->setValue(5);
        dialog->reject();
    };
    Click("btnMaintenance");
    Click("btnPrint");
    const QList<Job> jobs = cups->KeptJobs(1);
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(jobs[0].queue, "keep");
    EXPECT_EQ(jobs[0].copies, 1);
    EXPECT_EQ(jobs[0].options.value("media"), "iso_a4_210x297mm") << "the queue's own paper";
}

// Two papers are given because they can differ: a queue that names no default still gets a job
// asking for A4, as the last case expects.
struct QueueDefault {
    std::string name;
    QString media;    // the queue's default, if it names one
    QString jobMedia; // the paper the job asks for
    double widthMm, heightMm;
    friend void PrintTo(const QueueDefault& c, std::ostream* os) { *os << c.name; }
};

// Printing is already a GoogleTest fixture, so only the parameter interface is added.
// TestWithParam would bring in testing::Test a second time.
class QueueDefaults : public Printing, public testing::WithParamInterface<QueueDefault> {};

// Without a choice in the dialog a job is laid out on the queue's own paper, and stands upright even
// where the queue would turn it.
TEST_P(QueueDefaults, PaperIsTheQueuesAndEveryJobStandsUpright) {
    const QueueDefault& c = GetParam();
    // In IPP 4 asks for landscape and 3 for portrait. The queue is set to turn pages, and the job
    // has to overrule it by asking for 3 itself.
    QStringList options{"orientation-requested-default=4"};
    if (!c.media.isEmpty())
        options << "media-default=" + c.media;
    cups->AddKeepingQueue("keep", options);
    cups->SetDefault("keep");
    Click("btnPreview");
    Click("btnPrint");
    // The message is evaluated only when the check fails, that is when there is at least one box,
    // so reading the first one is within bounds.
    ASSERT_TRUE(boxes.seen.empty()) << boxes.seen[0].text.toStdString();
    const QList<Job> jobs = cups->KeptJobs(1);
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(jobs[0].options.value("orientation-requested"), "3");
    EXPECT_EQ(jobs[0].options.value("media"), c.jobMedia) << "the queue's own paper";
    const PdfInfo info = Info(jobs[0].pdf);
    // The custom card of 120 × 170 mm, for example, must give a page of about 340.2 × 481.9
    // points.
    EXPECT_NEAR(info.width, c.widthMm / 25.4 * 72, 1);
    EXPECT_NEAR(info.height, c.heightMm / 25.4 * 72, 1);
    EXPECT_TRUE(PdfText(jobs[0].pdf).contains("問題No.1"));
}

INSTANTIATE_TEST_SUITE_P(
    Printing, QueueDefaults,
    testing::Values(QueueDefault{"Letter", "na_letter_8.5x11in", "na_letter_8.5x11in", 215.9, 279.4},
                    QueueDefault{"A3", "iso_a3_297x420mm", "iso_a3_297x420mm", 297, 420},
                    QueueDefault{"A5", "iso_a5_148x210mm", "iso_a5_148x210mm", 148, 210},
                    QueueDefault{"Custom", "custom_card_120x170mm", "custom_card_120x170mm", 120, 170},
                    QueueDefault{"NoneNamed", "", "iso_a4_210x297mm", 210, 297}),
    [](const auto& info) { return info.param.name; });

// One way in which paper, copies and sides can come to be chosen, with what each job must then ask
// for. The page size is in whole points, so the test allows half a point: A4 is 595.28 wide and
// listed as 595.
struct PaperPath {
    std::string name;
    // A function and not a ready queue, because the parameters are built before any test runs. The
    // test calls it first, so that the queue is the default by the time anything is printed.
    std::function<void()> queue; // the default queue and the user's lpoptions
    bool setupOk;                // 印刷設定 → OK with nothing changed, before printing
    QString media;               // the paper every job asks for
    QSizeF points;               // the size of its pages
    int copies;
    QString sides; // none when empty
    friend void PrintTo(const PaperPath& c, std::ostream* os) { *os << c.name; }
};

class PaperPaths : public Printing, public testing::WithParamInterface<PaperPath> {};

// Whatever chose the paper, the page is laid out on the paper the job asks for, and its ink stays inside
// that paper's printable area: the driver's 12 pt, or the 1/6 inch (12 pt) of a queue that reports none.
TEST_P(PaperPaths, LayOutOnThePaperTheJobAsksForInsideItsPrintableArea) {
    const PaperPath& c = GetParam();
    c.queue();
    // Ten rows, the sheet's lowest.
    Control<RadioGroup>("rgQNum")->SetItemIndex(1);
    Click("btnPreview");
    // Confirming the dialog untouched must not replace the paper of the queue or the user with a
    // default of the dialog's own, so the expected media stays that of the queue or the user's
    // options.
    if (c.setupOk) {
        boxes.onDialog = [](QDialog* dialog) {
            dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        };
        Click("btnMaintenance");
    }
    Click("btnPrintWithAns");
    ASSERT_TRUE(boxes.seen.empty()) << boxes.seen[0].text.toStdString();
    const QList<Job> jobs = cups->KeptJobs(2);
    ASSERT_EQ(jobs.size(), 2);
    QDir().mkpath(PRINTED_DIR);
    const QString kept = QString(PRINTED_DIR "/paper-%1.pdf").arg(QString::fromStdString(c.name));
    QFile::remove(kept);
    QFile::copy(jobs[1].pdf, kept);
    for (const Job& job : jobs) {
        SCOPED_TRACE(job.pdf.toStdString());
        EXPECT_EQ(job.options.value("media"), c.media);
        EXPECT_EQ(job.copies, c.copies);
        // A job without this option gives a null string, which compares equal to the empty one in
        // the table.
        EXPECT_EQ(job.options.value("sides"), c.sides);
        const PdfInfo info = Info(job.pdf);
        EXPECT_NEAR(info.width, c.points.width(), 0.5);
        EXPECT_NEAR(info.height, c.points.height(), 0.5);
        ExpectInkInside(job.pdf, 1);
    }
}

// A queue with the tests' own driver, its default paper set as lpadmin sets it.
std::function<void()> DriverQueueOn(const QString& paper) {
    // The paper is captured by value because the function runs long after the argument it was made
    // from is gone.
    return [paper] {
        cups->AddDriverQueue("q", WorksheetPrinterPpd(), {"PageSize=" + paper});
        cups->SetDefault("q");
    };
}

// The cases that go through the dialog expect the sides to be stated, one-sided unless the user
// chose otherwise. Two of those that print directly expect no sides at all, as nobody chose any.
INSTANTIATE_TEST_SUITE_P(
    Printing, PaperPaths,
    testing::Values(
        PaperPath{
            "A4AfterSetupOk", DriverQueueOn("A4"), true, "iso_a4_210x297mm", {595, 842}, 1, "one-sided"},
        PaperPath{
            "A3AfterSetupOk", DriverQueueOn("A3"), true, "iso_a3_297x420mm", {842, 1191}, 1, "one-sided"},
        PaperPath{
            "B4AfterSetupOk", DriverQueueOn("B4"), true, "jis_b4_257x364mm", {729, 1032}, 1, "one-sided"},
        PaperPath{
            "B5AfterSetupOk", DriverQueueOn("B5"), true, "jis_b5_182x257mm", {516, 729}, 1, "one-sided"},
        PaperPath{"LetterAfterSetupOk",
                  DriverQueueOn("Letter"),
                  true,
                  "na_letter_8.5x11in",
                  {612, 792},
                  1,
                  "one-sided"},
        // The driver's default paper has no name of its own: media-default is empty.
        PaperPath{"PdfWriterSetToLetter",
                  [] {
                      cups->AddDriverQueue("q", PdfWriterPpd(), {"PageSize=Letter"});
                      cups->SetDefault("q");
                  },
                  false,
                  "na_letter_8.5x11in",
                  {612, 792},
                  1,
                  ""},
        PaperPath{"UsersLpoptionsOnAnA4Queue",
                  [] {
                      // Builds the function and runs it at once. The queue itself stays on A4, so
                      // the expected B5, two copies and duplex can come only from the user's
                      // options set next.
                      DriverQueueOn("A4")();
                      cups->SetUserOptions("Dest q media=B5 copies=2 sides=two-sided-long-edge");
                  },
                  false,
                  "jis_b5_182x257mm",
                  {516, 729},
                  2,
                  "two-sided-long-edge"},
        PaperPath{"UsersLpoptionsAfterSetupOk",
                  [] {
                      DriverQueueOn("A4")();
                      cups->SetUserOptions("Dest q media=B5 copies=2 sides=two-sided-long-edge");
                  },
                  true,
                  "jis_b5_182x257mm",
                  {516, 729},
                  2,
                  "two-sided-long-edge"},
        PaperPath{"RawQueue",
                  [] {
                      cups->AddKeepingQueue("q");
                      cups->SetDefault("q");
                  },
                  false,
                  "iso_a4_210x297mm",
                  {595, 842},
                  1,
                  ""}),
    [](const auto& info) { return info.param.name; });

// A queue that cannot be printed on, and the text of the box that must say so. The function has to
// name its queue "odd", because the test makes that one the default afterwards.
struct Refusal {
    std::string name;
    std::function<void()> queue;
    const char* boxText;
    friend void PrintTo(const Refusal& c, std::ostream* os) { *os << c.name; }
};

class AbsurdQueues : public Printing, public testing::WithParamInterface<Refusal> {};

TEST_P(AbsurdQueues, AreRefusedWithAClearBoxAndNothingPrinted) {
    GetParam().queue();
    cups->SetDefault("odd");
    Click("btnPreview");
    Click("btnPrint");
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_EQ(boxes.seen[0].text, QString::fromUtf8(GetParam().boxText));
    // A refused command does not use up its number, so the next successful one still prints No. 1.
    EXPECT_EQ(Field("PrnNum")->text(), "1");
    EXPECT_TRUE(cups->KeptJobs(0).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Printing, AbsurdQueues,
    testing::Values(
        Refusal{"DriverClaims72000Dpi",
                [] {
                    // Both the default and a matching resolution entry are put in, so that the
                    // default names a choice the driver offers. At 72000 dpi the width of A4 alone
                    // would be some 595,000 dots.
                    cups->AddDriverQueue(
                        "odd", WorksheetPrinterPpd().replace(
                                   "*DefaultResolution: 600dpi",
                                   "*DefaultResolution: 72000dpi\n*Resolution 72000dpi/72000 dpi: \"\""));
                },
                "プリンタ「odd」の解像度 72000 dpi では印刷できません。プリンタの設定を確かめてください."},
        Refusal{"OneInchPaper", [] { cups->AddKeepingQueue("odd", {"media-default=custom_tiny_1x1in"}); },
                "用紙が小さすぎてプリントが収まりません。印刷できる範囲が 85 × 117 mm "
                "以上の用紙を選んでください."}),
    [](const auto& info) { return info.param.name; });

const char* const NotAnswering =
    "印刷システム (CUPS) "
    "が応答しません。しばらく待ってからもう一度ためすか、印刷サービスを再起動してください.";

// A print service that takes connections and never answers: each command ends with its own box, and the
// number stays.
TEST_F(Printing, ServiceThatNeverAnswersGivesItsOwnBox) {
    cups->AddKeepingQueue("keep");
    cups->SetDefault("keep");
    Click("btnPreview");
    // Only now, with the queue set up and the preview open, does the service go quiet, so the two
    // commands below are the first to meet it.
    cups->Silence();
    bool dialogShown = false;
    // If the dialog did open, it has to be closed here, or the modal loop would hold up the test.
    // The flag then makes the test fail, since the box is expected in place of the dialog.
    boxes.onDialog = [&](QDialog* dialog) {
        dialogShown = true;
        dialog->reject();
    };
    Click("btnPrint");
    Click("btnMaintenance");
    // The service is brought back before the first ASSERT, which could leave the test early while
    // it was still silent.
    cups->Start();
    ASSERT_EQ(boxes.seen.size(), 2u);
    EXPECT_EQ(boxes.seen[0].text, NotAnswering);
    EXPECT_EQ(boxes.seen[1].text, NotAnswering);
    EXPECT_FALSE(dialogShown);
    EXPECT_EQ(Field("PrnNum")->text(), "1");
}

// Each test gets its own temporary directory, removed with the fixture, so file names can repeat
// from test to test without meeting.
class PdfFiles : public Choices {
protected:
    QTemporaryDir dir;
    QString Path(const QString& name) const { return dir.filePath(name); }
    // The queue is left empty and the file set, which is how a choice asks for output to a file.
    DialogChoice File(const QString& name, int copies = 1, bool collate = true) const {
        DialogChoice choice;
        choice.file = Path(name);
        choice.copies = copies;
        choice.collate = collate;
        return choice;
    }
    // The pages of a PDF file: each page's texts, which show whether it is the problem or the answer sheet
    // and its print number.
    static QStringList PagesOf(const QString& pdf) {
        // Pages count from 1. A missing or unreadable file reports no pages and gives an empty
        // list, which differs from each list the tests expect.
        QStringList pages;
        for (int page = 1; page <= Info(pdf).pages; ++page)
            pages << WithoutBlanks(PdfText(pdf, true, page));
        return pages;
    }
    // The texts a page should hold, worked out from the window's present settings. Answer flag and
    // number are passed in, so sheets of earlier numbers can still be checked after the counter
    // has moved on.
    QString Sheet(int32_t showAnswer, int32_t printNo) {
        return PageTexts(form.State(), showAnswer, printNo);
    }
};

TEST_F(PdfFiles, OneCommandsPagesGoIntoOneFileAndLaterCommandsBesideIt) {
    Click("btnPreview");
    DialogChoice choice = File("sheet.pdf");
    choice.paper = QPageSize::JisB5;
    Choose(choice);
    Click("btnPrintWithAns");
    Click("btnPrint");
    Click("btnPrintAns");
    EXPECT_TRUE(boxes.seen.empty());
    // Three commands used the numbers 1 to 3. Problem and answer sheet of the first share No. 1,
    // so the counter moves once per command and not once per page.
    EXPECT_EQ(Field("PrnNum")->text(), "4");
    // The extra parentheses keep the macro from splitting the list at its comma; the lists with
    // one element do not need them.
    EXPECT_EQ(PagesOf(Path("sheet.pdf")), (QStringList{Sheet(0, 1), Sheet(1, 1)}));
    EXPECT_EQ(PagesOf(Path("sheet-2.pdf")), QStringList{Sheet(0, 2)});
    EXPECT_EQ(PagesOf(Path("sheet-3.pdf")), QStringList{Sheet(1, 3)});
    const PdfInfo info = Info(Path("sheet.pdf"));
    EXPECT_NEAR(info.width, 182 / 25.4 * 72, 1);
    EXPECT_NEAR(info.height, 257 / 25.4 * 72, 1);
    EXPECT_TRUE(cups->KeptJobs(0).isEmpty()) << "nothing went to a printer";
}

TEST_F(PdfFiles, NeverReplaceAFileTheRunWroteOrFoundThere) {
    Click("btnPreview");
    Choose(File("sheet.pdf"));
    Click("btnPrint");
    {
        // Put there after the first command, so the run meets a file it did not write and that was
        // not there when the name was chosen. The block closes it, which puts its content on disk
        // before the next command.
        QFile taken(Path("sheet-2.pdf"));
        ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
        taken.write("a file of the user's");
    }
    Click("btnPrint");
    // The same file chosen again: later commands write beside it, so no one is asked about writing over it.
    Choose(File("sheet.pdf"));
    Click("btnPrint");
    EXPECT_TRUE(boxes.seen.empty()) << boxes.seen[0].text.toStdString();
    EXPECT_EQ(PagesOf(Path("sheet.pdf")), QStringList{Sheet(0, 1)});
    QFile taken(Path("sheet-2.pdf"));
    ASSERT_TRUE(taken.open(QIODevice::ReadOnly));
    EXPECT_EQ(taken.readAll(), "a file of the user's");
    // No. 2 finds sheet-2.pdf taken and moves on to sheet-2-2.pdf. No. 3, printed after choosing
    // sheet.pdf once more, goes to sheet-3.pdf and leaves the first sheet as it was.
    EXPECT_EQ(PagesOf(Path("sheet-2-2.pdf")), QStringList{Sheet(0, 2)});
    EXPECT_EQ(PagesOf(Path("sheet-3.pdf")), QStringList{Sheet(0, 3)});
}

// Reopened on the file, 印刷設定 confirmed unchanged leaves the commands in files, beside the one written.
TEST_F(PdfFiles, ReopenedSetupShowsTheFileAndOkChangesNothing) {
    // A working default queue is there on purpose: if OK dropped the file choice, the next command
    // would go to this queue and the last check would find the job.
    cups->AddKeepingQueue("keep");
    cups->SetDefault("keep");
    Click("btnPreview");
    DialogChoice choice = File("sheet.pdf", 2, false);
    choice.paper = QPageSize::JisB5;
    Choose(choice);
    Click("btnPrint");
    const DialogChoice shown = ReopenAndConfirm();
    Click("btnPrint");
    EXPECT_TRUE(boxes.seen.empty()) << "no question: the next command writes beside the file";
    EXPECT_EQ(shown.queue, "PDF ファイルに出力");
    EXPECT_EQ(shown.file, Path("sheet.pdf"));
    EXPECT_EQ(shown.copies, 2);
    EXPECT_FALSE(shown.collate);
    EXPECT_EQ(shown.paper, QPageSize::JisB5);
    // Two uncollated copies of a single page are two equal pages, both No. 2, so copies and paper
    // survived the reopening too.
    EXPECT_EQ(PagesOf(Path("sheet-2.pdf")), (QStringList{Sheet(0, 2), Sheet(0, 2)}));
    EXPECT_NEAR(Info(Path("sheet-2.pdf")).width, 182 / 25.4 * 72, 1);
    EXPECT_TRUE(cups->KeptJobs(0).isEmpty()) << "nothing went to a printer";
}

// A file of the user's chosen afresh is the first command's to replace: Qt asks about it, and rightly.
TEST_F(PdfFiles, ChoosingAFileThatExistsAsksAndTheFirstCommandReplacesIt) {
    Click("btnPreview");
    {
        // The file must exist before the choice is made, because the question comes when the
        // dialog is confirmed and not when the command prints.
        QFile older(Path("older.pdf"));
        ASSERT_TRUE(older.open(QIODevice::WriteOnly));
        older.write("an older sheet");
    }
    Choose(File("older.pdf"));
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_EQ(boxes.seen[0].icon, QMessageBox::Question);
    EXPECT_TRUE(boxes.seen[0].text.contains("上書きしますか")) << boxes.seen[0].text.toStdString();
    Click("btnPrint");
    EXPECT_EQ(PagesOf(Path("older.pdf")), QStringList{Sheet(0, 1)});
}

// A file's sheet keeps the margin of a printer that reports none, so that it prints whole at actual size.
TEST_F(PdfFiles, SheetKeepsASixthOfAnInchFromEveryEdge) {
    Control<RadioGroup>("rgQNum")->SetItemIndex(1);
    Click("btnPreview");
    Choose(File("sheet.pdf"));
    Click("btnPrintWithAns");
    // Stops unless both sheets are there, since the ink of each is measured below.
    ASSERT_EQ(Info(Path("sheet.pdf")).pages, 2);
    ExpectInkInside(Path("sheet.pdf"), 1);
    ExpectInkInside(Path("sheet.pdf"), 2);
}

TEST_F(PdfFiles, PaperTooSmallForTheSheetIsRefusedAsOnAQueue) {
    Click("btnPreview");
    DialogChoice choice = File("tiny.pdf");
    // A10 is 26 × 37 mm, well below the 85 × 117 mm the sheet needs.
    choice.paper = QPageSize::A10;
    Choose(choice);
    Click("btnPrint");
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_EQ(boxes.seen[0].text, "用紙が小さすぎてプリントが収まりません。印刷できる範囲が 85 × 117 mm "
                                  "以上の用紙を選んでください.");
    EXPECT_EQ(boxes.seen[0].icon, QMessageBox::Critical);
    EXPECT_EQ(Field("PrnNum")->text(), "1");
    // The refusal comes before anything is written, so no empty or partial file is left behind.
    EXPECT_FALSE(QFile::exists(Path("tiny.pdf")));
}

TEST_F(PdfFiles, CopiesAreExtraPagesInTheChosenOrder) {
    Click("btnPreview");
    // Two copies of problem sheet and answers make four pages in one file. Collated they run
    // problem, answer, problem, answer; uncollated, both problem sheets come before both answer
    // sheets.
    Choose(File("collated.pdf", 2, true));
    Click("btnPrintWithAns");
    Choose(File("uncollated.pdf", 2, false));
    Click("btnPrintWithAns");
    EXPECT_EQ(PagesOf(Path("collated.pdf")),
              (QStringList{Sheet(0, 1), Sheet(1, 1), Sheet(0, 1), Sheet(1, 1)}));
    EXPECT_EQ(PagesOf(Path("uncollated.pdf")),
              (QStringList{Sheet(0, 2), Sheet(0, 2), Sheet(1, 2), Sheet(1, 2)}));
}

TEST_F(PdfFiles, FileThatCannotBeWrittenIsAnErrorAndKeepsTheNumber) {
    Click("btnPreview");
    // The folder exists while the file is being chosen and is removed only afterwards, so the
    // failure comes at the print command and not in the dialog.
    ASSERT_TRUE(QDir().mkpath(Path("gone")));
    Choose(File("gone/sheet.pdf"));
    ASSERT_TRUE(QDir(Path("gone")).removeRecursively());
    Click("btnPrintWithAns");
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_EQ(boxes.seen[0].text,
              "PDF ファイル「" + Path("gone/sheet.pdf") + "」に書き込めません（そのフォルダがありません）.");
    EXPECT_EQ(boxes.seen[0].icon, QMessageBox::Critical);
    EXPECT_EQ(Field("PrnNum")->text(), "1");
    EXPECT_FALSE(QFile::exists(Path("gone/sheet.pdf")));
}

} // namespace
