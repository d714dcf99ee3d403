// SPDX-License-Identifier: MIT
// 人数分印刷 from the window, driven as a user drives it: the class set read back from PDF files and from the
// tests' own scheduler; refusals as boxes that keep everything; a cancel that leaves nothing.
#include "tests/PrintingFixture.h"
#include "tests/SheetPages.h"

#include <QAccessible>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include <functional>

namespace {

const QString Instruction = "つぎの計算をしましょう。";

// Three pupils as a teacher saves them: a byte-order mark, Windows line ends, a blank line, blanks around
// names; the last of 20 full-width characters.
const QByteArray NamesText =
    "\xEF\xBB\xBF  さくら \r\n\r\n山田　花子\r\n\t寿限無寿限無五劫の擦り切れ海砂利水魚の水\r\n";
const QStringList Names{"さくら", "山田　花子", "寿限無寿限無五劫の擦り切れ海砂利水魚の水"};

template <class W = QWidget> W* In(QDialog* dialog, const char* name) {
    W* w = dialog->findChild<W*>(QString::fromLatin1(name));
    EXPECT_TRUE(w) << name;
    return w;
}

void Press(QDialog* dialog, const char* name) { In<QAbstractButton>(dialog, name)->click(); }

void Ok(QDialog* dialog) { dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click(); }

// Counts the paint events of a widget while it lives and no progress box is up: a progress box runs an
// event loop of its own.
class PaintCounter : public QObject {
public:
    PaintCounter(QWidget& widget, int& paints) : paints(paints) { widget.installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint &&
                  !qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
        return false;
    }

private:
    int& paints;
};

class ClassSetWindow : public Printing {
protected:
    void SetUp() override {
        Printing::SetUp();
        Click("btnPreview");
        preview = Repainted();
    }

    QImage Repainted() { return Control("PaintBox1")->grab().toImage(); }

    // Clicks 人数分印刷 and does fill in its dialog, which is closed afterwards if it is still open. Each
    // file dialog the dialog opens picks the next of files; a progress box goes to onProgress.
    void MakeClassSet(const std::function<void(QDialog*)>& fill) {
        boxes.onDialog = [this, fill](QDialog* dialog) {
            if (auto* fileDialog = qobject_cast<QFileDialog*>(dialog)) {
                ASSERT_FALSE(files.isEmpty());
                fileDialog->selectFile(files.takeFirst());
                dialog->accept(); // QFileDialog's own, which takes the name as typed
            } else if (auto* progress = qobject_cast<QProgressDialog*>(dialog)) {
                onProgress(progress);
            } else if (dialog != filling) { // shown again while its set is made: still being filled in
                opened = true;
                filling = dialog;
                fill(dialog);
                filling = nullptr;
                stayedOpen = dialog->isVisible();
                if (stayedOpen)
                    dialog->reject();
            }
        };
        Click("btnClassSet");
    }

    QString Write(const QString& name, const QByteArray& text) {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return file.fileName();
    }

    // Nothing printed, nothing written, the number and the preview as they were.
    void ExpectNothingDone() {
        EXPECT_EQ(cups->Run("lpstat", {"-W", "all", "-o"}).trimmed(), "") << "no job";
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), written);
        EXPECT_EQ(Field("PrnNum")->text(), "1");
        EXPECT_EQ(Repainted(), preview);
    }

    QTemporaryDir folder;
    QStringList files;
    QStringList written; // the files a test wrote into folder itself
    std::function<void(QProgressDialog*)> onProgress = [](QProgressDialog*) {};
    bool opened = false, stayedOpen = false;
    QDialog* filling = nullptr;
    QImage preview;
};

// Each name on its own sheet and on that sheet's answer sheet, inside the bracket however long, numbered on
// from the window's field, which then shows the next number; the preview stays as it was.
TEST_F(ClassSetWindow, NamesIntoAPdfFileEachInTheBracketOfItsSheetAndItsAnswerSheet) {
    const QString names = Write("class.txt", NamesText), pdf = folder.filePath("class.pdf");
    written = QStringList{"class.txt"};
    Type({{"PrnNum", "41"}});
    files = {names, pdf};
    QStringList listed;
    MakeClassSet([&](QDialog* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "人数分印刷");
        Press(dialog, "chooseNames");
        for (int i = 0; i < In<QListWidget>(dialog, "nameList")->count(); ++i)
            listed << In<QListWidget>(dialog, "nameList")->item(i)->text();
        EXPECT_TRUE(In<QRadioButton>(dialog, "byNames")->isChecked());
        EXPECT_EQ(In<QLabel>(dialog, "nameCount")->text(), "名前 3 人、一人に一枚");
        Press(dialog, "answersAlternate");
        Press(dialog, "choosePdf");
        EXPECT_TRUE(In<QRadioButton>(dialog, "toFile")->isChecked());
        QDir().mkpath(SCREENS_DIR);
        dialog->grab().save(SCREENS_DIR "/class-set-dialog.png");
        Ok(dialog);
    });
    EXPECT_EQ(listed, Names) << "the names listed for a check";
    EXPECT_FALSE(stayedOpen);
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_EQ(boxes.seen[0].icon, QMessageBox::Information);
    EXPECT_EQ(boxes.seen[0].caption, "分数わり算");
    EXPECT_TRUE(
        boxes.seen[0].text.startsWith(QString("プリント 3 枚、6 ページを「%1」に書き出しました。どの二枚も、"
                                              "共通の問題は多くて 0 問")
                                          .arg(pdf)))
        << boxes.seen[0].text.toStdString();
    EXPECT_EQ(Field("PrnNum")->text(), "44");
    EXPECT_EQ(form.State().PrintNo, 1);
    EXPECT_EQ(Repainted(), preview) << "the preview box still shows the last preview";
    EXPECT_EQ(cups->Run("lpstat", {"-W", "all", "-o"}).trimmed(), "");

    ASSERT_EQ(Info(pdf).pages, 6);
    QDir().mkpath(PRINTED_DIR);
    QFile::remove(PRINTED_DIR "/class-set-names.pdf");
    QFile::copy(pdf, PRINTED_DIR "/class-set-names.pdf");
    for (int s = 0; s < 3; ++s) {
        SCOPED_TRACE(Names[s].toStdString());
        const WorksheetPage problems = ReadWorksheetPage(pdf, 2 * s + 1, Instruction, false, Names[s]);
        const WorksheetPage answers = ReadWorksheetPage(pdf, 2 * s + 2, Instruction, true, Names[s]);
        ASSERT_EQ(problems.fault, "");
        ASSERT_EQ(answers.fault, "");
        EXPECT_EQ(problems.printNumber, QString::number(41 + s));
        EXPECT_EQ(answers.printNumber, problems.printNumber);
        EXPECT_TRUE(answers.problems == problems.problems);
        for (const int page : {2 * s + 1, 2 * s + 2}) {
            const BracketLine line = ReadBracketLine(pdf, page);
            EXPECT_EQ(line.fault, "");
            EXPECT_EQ(line.name, QString(Names[s]).simplified().remove(' ')) << "page " << page;
            EXPECT_TRUE(line.inside) << "page " << page;
        }
    }
}

// Counted sheets go to the default queue as one job, one-sided whatever the queue's default as on the command
// line, and their answers apart into a file: the same sheets, the brackets left blank.
TEST_F(ClassSetWindow, CountedSheetsGoToThePrinterInOneJobAndTheirAnswersIntoAFile) {
    cups->AddDriverQueue(
        "copier", WorksheetPrinterPpd().replace("*DefaultDuplex: None", "*DefaultDuplex: DuplexNoTumble"));
    cups->SetDefault("copier");
    const QString answers = folder.filePath("answers.pdf");
    files = {answers};
    MakeClassSet([&](QDialog* dialog) {
        EXPECT_EQ(In<QRadioButton>(dialog, "toPrinter")->text(),
                  "印刷設定のプリンタ（デフォルトのプリンタ）");
        In<QSpinBox>(dialog, "sheetCount")->setValue(3);
        Press(dialog, "chooseAnswers");
        EXPECT_TRUE(In<QRadioButton>(dialog, "answersApart")->isChecked());
        Ok(dialog);
    });
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_TRUE(boxes.seen[0].text.startsWith(
        QString("プリント 3 枚、3 ページをデフォルトのプリンタに一つのジョブで送り"
                "ました。答えの 3 ページを「%1」に書き出しました。")
            .arg(answers)))
        << boxes.seen[0].text.toStdString();
    EXPECT_EQ(Field("PrnNum")->text(), "4");

    const QList<PrivateCups::KeptJob> jobs = cups->KeptJobs(1);
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(jobs[0].queue, "copier");
    EXPECT_EQ(jobs[0].options.value("sides"), "one-sided");
    ASSERT_EQ(Info(jobs[0].pdf).pages, 3);
    ASSERT_EQ(Info(answers).pages, 3);
    for (int page = 1; page <= 3; ++page) {
        const WorksheetPage problem = ReadWorksheetPage(jobs[0].pdf, page, Instruction, false);
        const WorksheetPage answer = ReadWorksheetPage(answers, page, Instruction, true);
        ASSERT_EQ(problem.fault, "");
        ASSERT_EQ(answer.fault, "");
        EXPECT_EQ(problem.printNumber, QString::number(page));
        EXPECT_EQ(answer.printNumber, problem.printNumber);
        EXPECT_TRUE(answer.problems == problem.problems);
        EXPECT_EQ(ReadBracketLine(jobs[0].pdf, page).name, "");
    }
}

// A stopped queue takes the class set, as it takes any job, and the box says that it waits.
TEST_F(ClassSetWindow, AStoppedQueueTakesTheSetAndTheBoxSaysItWaits) {
    cups->AddKeepingQueue("keep");
    cups->SetDefault("keep");
    cups->Run("cupsdisable", {"keep"});
    MakeClassSet([&](QDialog* dialog) {
        In<QSpinBox>(dialog, "sheetCount")->setValue(2);
        Ok(dialog);
    });
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_EQ(boxes.seen[0].icon, QMessageBox::Information);
    EXPECT_TRUE(boxes.seen[0].text.endsWith("プリンタ「keep」は停止しています。プリントは印刷待ちに入ったので"
                                            "、プリンタが再開されると印刷されます。"))
        << boxes.seen[0].text.toStdString();
    EXPECT_EQ(Field("PrnNum")->text(), "3");
    cups->Run("cupsenable", {"keep"});
    EXPECT_EQ(cups->KeptJobs(1).size(), 1);
}

// The printer is the window's own: what 印刷設定 confirmed holds, two-sided with blank backs where an answer
// page would share a sheet of paper with a problem page.
TEST_F(ClassSetWindow, GoesToThePrinterAndSidesConfirmedInPrintSetup) {
    cups->AddKeepingQueue("keep");
    cups->AddDriverQueue("copier", WorksheetPrinterPpd());
    cups->SetDefault("keep");
    Choose({"copier", {}, 1, true, true, std::nullopt, {}});
    MakeClassSet([&](QDialog* dialog) {
        EXPECT_EQ(In<QRadioButton>(dialog, "toPrinter")->text(), "印刷設定のプリンタ（copier）");
        In<QSpinBox>(dialog, "sheetCount")->setValue(3);
        Ok(dialog);
    });
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_TRUE(boxes.seen[0].text.startsWith(
        "プリント 3 枚、7 ページ（白紙 1 ページを含む）をプリンタ「copier」に一つのジョブで送りました。"))
        << boxes.seen[0].text.toStdString();
    const QList<PrivateCups::KeptJob> jobs = cups->KeptJobs(1);
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(jobs[0].queue, "copier");
    EXPECT_EQ(jobs[0].options.value("sides"), "two-sided-long-edge");
    // P1 P2 | P3 blank | A1 A2 | A3
    ASSERT_EQ(Info(jobs[0].pdf).pages, 7);
    EXPECT_EQ(PdfText(jobs[0].pdf, true, 4).trimmed(), "");
    EXPECT_EQ(ReadWorksheetPage(jobs[0].pdf, 5, Instruction, true).fault, "");
}

// The paper confirmed in 印刷設定 is the class set's, for answer sheets alone as for any.
TEST_F(ClassSetWindow, AnswersAloneOnThePaperConfirmedInPrintSetup) {
    cups->AddDriverQueue("laser", WorksheetPrinterPpd());
    Choose({"laser", {}, 1, true, false, QPageSize::JisB5, {}});
    MakeClassSet([&](QDialog* dialog) {
        In<QSpinBox>(dialog, "sheetCount")->setValue(2);
        Press(dialog, "pagesAnswers");
        EXPECT_FALSE(In(dialog, "answersApart")->isEnabled()) << "no answers apart without problems";
        Ok(dialog);
    });
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_TRUE(boxes.seen[0].text.startsWith(
        "プリント 2 枚、2 ページをプリンタ「laser」に一つのジョブで送りました。"))
        << boxes.seen[0].text.toStdString();
    const QList<PrivateCups::KeptJob> jobs = cups->KeptJobs(1);
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(jobs[0].options.value("media"), "jis_b5_182x257mm");
    const PdfInfo info = Info(jobs[0].pdf);
    ASSERT_EQ(info.pages, 2);
    EXPECT_NEAR(info.width, 182 / 25.4 * 72, 1);
    for (const int page : {1, 2}) {
        const WorksheetPage answer = ReadWorksheetPage(jobs[0].pdf, page, Instruction, true);
        EXPECT_EQ(answer.fault, "") << "page " << page;
        EXPECT_EQ(answer.printNumber, QString::number(page));
        ExpectInkInside(jobs[0].pdf, page);
    }
}

// Every control of the dialog that takes the keyboard has a name for assistive technology.
TEST_F(ClassSetWindow, EveryControlOfTheDialogIsNamedForAssistiveTechnology) {
    QStringList named;
    MakeClassSet([&](QDialog* dialog) {
        for (QWidget* control : dialog->findChildren<QWidget*>())
            if (control->focusPolicy() & Qt::TabFocus &&
                !control->parentWidget()->inherits("QAbstractSpinBox")) {
                const QString name = QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name);
                EXPECT_FALSE(name.isEmpty()) << control->objectName().toStdString();
                named << name;
            }
    });
    EXPECT_TRUE(named.contains("枚数") && named.contains("名前の一覧") &&
                named.contains("名前のファイルを選ぶ") && named.contains("答えの PDF ファイル") &&
                named.contains("作成"))
        << named.join(", ").toStdString();
    EXPECT_TRUE(boxes.seen.empty());
}

// The class list stays when a file dialog is told to write over it: Qt's question, then the window's box.
TEST_F(ClassSetWindow, TheNamesFileIsNeverWrittenOver) {
    const QString names = Write("names.txt", "さくら\n太郎\n");
    written = QStringList{"names.txt"};
    files = {names, names};
    MakeClassSet([&](QDialog* dialog) {
        Press(dialog, "chooseNames");
        Press(dialog, "choosePdf");
        Ok(dialog);
    });
    EXPECT_TRUE(stayedOpen);
    ASSERT_FALSE(boxes.seen.empty());
    EXPECT_EQ(boxes.seen.back().icon, QMessageBox::Critical);
    EXPECT_EQ(boxes.seen.back().text, "名前のファイルには書き出せません。別の PDF ファイルを選んでください.");
    ExpectNothingDone();
    QFile file(names);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "さくら\n太郎\n");
}

struct CancelCase {
    const char* name;
    bool toFile; // with the answers apart
    friend void PrintTo(const CancelCase& c, std::ostream* os) { *os << c.name; }
};

class Cancels : public ClassSetWindow, public testing::WithParamInterface<CancelCase> {};

// A long set shows its progress and keeps the window painting; its cancel sends and writes nothing, and the
// dialog stays open with its choices.
TEST_P(Cancels, ShowProgressKeepTheWindowPaintingAndLeaveNothing) {
    cups->AddKeepingQueue("keep");
    cups->SetDefault("keep");
    files = {folder.filePath("class.pdf"), folder.filePath("answers.pdf")};
    int paints = 0;
    QString cancel;
    onProgress = [&](QProgressDialog* progress) {
        EXPECT_TRUE(progress->isModal());
        EXPECT_FALSE(progress->parentWidget()
                         ->findChild<QDialogButtonBox*>()
                         ->button(QDialogButtonBox::Ok)
                         ->isEnabled())
            << "one set at a time";
        auto* button = progress->findChild<QPushButton*>();
        cancel = button->text();
        button->click();
    };
    MakeClassSet([&](QDialog* dialog) {
        In<QSpinBox>(dialog, "sheetCount")->setValue(1000);
        if (GetParam().toFile) {
            Press(dialog, "choosePdf");
            Press(dialog, "chooseAnswers");
        }
        // The window is asked to repaint all along, as a desktop asks when a window passes over it.
        QTimer damage;
        QObject::connect(&damage, &QTimer::timeout, &form, [this] { form.update(); });
        damage.start(10);
        PaintCounter counter(form, paints);
        Ok(dialog);
        EXPECT_GT(paints, 0) << "the window painted while the set was made";
        EXPECT_EQ(In<QSpinBox>(dialog, "sheetCount")->value(), 1000);
        EXPECT_EQ(In<QRadioButton>(dialog, "toFile")->isChecked(), GetParam().toFile);
    });
    EXPECT_EQ(cancel, "キャンセル") << "the progress box showed";
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(boxes.seen.empty());
    ExpectNothingDone();
}

INSTANTIATE_TEST_SUITE_P(ClassSetWindow, Cancels,
                         testing::Values(CancelCase{"OnThePrinter", false}, CancelCase{"IntoFiles", true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct Refusal {
    const char* name;
    FieldTexts fields;
    std::function<void(QDialog*)> fill; // ends with OK; none: the dialog must not open
    const char* box;                    // %1 stands for the test's folder
    QByteArray namesText = {};          // of names.txt in the folder, chosen when a file dialog opens
    QStringList files = {};             // chosen by the file dialogs that open after; %1 as above
    friend void PrintTo(const Refusal& c, std::ostream* os) { *os << c.name; }
};

class Refusals : public ClassSetWindow, public testing::WithParamInterface<Refusal> {};

// Each refusal is one error box in the window's wording; the dialog keeps its choices for another try, the
// window its fields, number and preview, and nothing goes out.
TEST_P(Refusals, AreBoxesThatKeepEverything) {
    const Refusal& c = GetParam();
    if (!c.namesText.isEmpty()) {
        files = {Write("names.txt", c.namesText)};
        written = QStringList{"names.txt"};
    }
    for (const QString& file : c.files)
        files << QString(file).replace("%1", folder.path());
    Type(c.fields);
    MakeClassSet([&](QDialog* dialog) {
        c.fill(dialog);
        EXPECT_EQ(In<QSpinBox>(dialog, "sheetCount")->value(), 2);
    });
    EXPECT_EQ(opened, bool(c.fill));
    EXPECT_EQ(stayedOpen, bool(c.fill));
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_EQ(boxes.seen[0].caption, "分数わり算");
    EXPECT_EQ(boxes.seen[0].icon, QMessageBox::Critical);
    EXPECT_EQ(boxes.seen[0].text, QString(c.box).replace("%1", folder.path()));
    for (const auto& [field, text] : c.fields)
        EXPECT_EQ(Field(field)->text(), text);
    ExpectNothingDone();
}

void TwoSheets(QDialog* dialog) {
    In<QSpinBox>(dialog, "sheetCount")->setValue(2);
    Ok(dialog);
}

// The problems into the file the next file dialog picks, the answers apart into the one after.
void TwoSheetsIntoFiles(QDialog* dialog) {
    Press(dialog, "choosePdf");
    Press(dialog, "chooseAnswers");
    TwoSheets(dialog);
}

INSTANTIATE_TEST_SUITE_P(
    ClassSetWindow, Refusals,
    testing::Values(
        Refusal{"NoDefaultPrinter", {}, TwoSheets, "デフォルト プリンタが存在しません."},
        Refusal{"FieldNotAnInteger", {{"edtIntf2", "1x"}}, nullptr, "'1x' は整数ではありません."},
        // Only 1/2 ÷ 1 and 1/2 ÷ 2.
        Refusal{"TooFewProblems",
                {{"edtBunbof1", "2"},
                 {"edtBunbof2", "2"},
                 {"edtIntb1", "1"},
                 {"edtIntb2", "2"},
                 {"edtBunbob1", "0"},
                 {"edtBunbob2", "0"}},
                TwoSheets,
                "今の条件では、指定された問題数が確保できません。（16 問のところ 2 "
                "問しか見つかりませんでした）."},
        Refusal{"NoNamesFileChosen",
                {},
                [](QDialog* dialog) {
                    In<QSpinBox>(dialog, "sheetCount")->setValue(2);
                    Press(dialog, "byNames");
                    Ok(dialog);
                },
                "名前のファイルを選んでください."},
        Refusal{"NamesFileNotUtf8",
                {},
                [](QDialog* dialog) {
                    In<QSpinBox>(dialog, "sheetCount")->setValue(2);
                    Press(dialog, "chooseNames");
                    EXPECT_EQ(In<QListWidget>(dialog, "nameList")->count(), 0);
                    EXPECT_TRUE(In<QRadioButton>(dialog, "byCount")->isChecked());
                },
                "名前のファイル「%1/names.txt」の 2 行目は UTF-8 ではありません。UTF-8 で保存してください.",
                "さくら\n\xff\n"},
        Refusal{"AnswersIntoTheProblemsFileByAnotherName",
                {},
                TwoSheetsIntoFiles,
                "答えの PDF ファイルには、問題とは別のファイルを選んでください.",
                {},
                {"%1/class.pdf", "%1/./class.pdf"}},
        // Told before the problems are written, so that nothing goes out.
        Refusal{"AnswersIntoAMissingFolder",
                {},
                TwoSheetsIntoFiles,
                "PDF ファイル「%1/missing/answers.pdf」に書き込めません（そのフォルダがありません）.",
                {},
                {"%1/class.pdf", "%1/missing/answers.pdf"}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
