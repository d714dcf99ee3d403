// SPDX-License-Identifier: MIT
#include "ui/ClassSetDialog.h"

#include "classset/ClassSetOutput.h"
#include "classset/ClassSetRefusal.h"
#include "classset/NamesFile.h"
#include "platform/ApplicationTitle.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "print/PageSetup.h"
#include "print/Printer.h"
#include "ui/WorkProgress.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QVBoxLayout>

#include <optional>

namespace {

// Lets the user choose how many sheets to make, which pages they have and where they go, then
// makes and sends the whole class set. File names enter through the file dialogs alone, and
// choosing a file also selects the radio button it belongs to. Make reads the controls, refuses
// conflicting choices, fills a ClassSetRequest and hands the resulting set to a printer or a PDF
// file. Success stores the summary and next print number and closes the dialog; a refusal or
// cancellation leaves it open with its choices intact.
QRadioButton* Choice(const char* name, const QString& text, QWidget* parent, bool chosen = false) {
    auto* button = new QRadioButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setChecked(chosen);
    return button;
}

// A file's name, shown; chosen with the file dialog.
QLineEdit* FileField(const char* name, const QString& accessibleName, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    // Read-only, so the text is either empty or a name that a file dialog returned. Make relies on
    // this when it tests for an empty field.
    field->setReadOnly(true);
    field->setAccessibleName(accessibleName);
    field->setMinimumWidth(320);
    return field;
}

QPushButton* ChooseButton(const char* name, const QString& accessibleName, QWidget* parent) {
    auto* button = new QPushButton(QStringLiteral("選ぶ…"), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAccessibleName(accessibleName);
    // Push buttons in a dialog are auto-default otherwise, and Enter could then open a file dialog
    // instead of pressing the default button.
    button->setAutoDefault(false);
    return button;
}

// Where the window's printer prints, as 印刷設定 left it.
QString PrinterText(const PrintSettings& chosen) {
    // A file in the print settings takes precedence over a queue, and an empty queue name stands
    // for the default printer.
    if (!chosen.file.isEmpty())
        return QStringLiteral("印刷設定の PDF ファイル（%1）").arg(chosen.file);
    return QStringLiteral("印刷設定のプリンタ（%1）")
        .arg(chosen.queue.isEmpty() ? QStringLiteral("デフォルトのプリンタ") : chosen.queue);
}

} // namespace

// nextPrintNo starts at the current number, so a dialog that is cancelled leaves the numbering
// where it was.
ClassSetDialog::ClassSetDialog(QWidget* parent, Printer& printer, const WorksheetSettings& settings)
    : QDialog(parent), printer(printer), settings(settings), nextPrintNo(settings.PrintNo) {
    setObjectName(QStringLiteral("ClassSetDialog"));
    setWindowTitle(QStringLiteral("人数分印刷"));

    auto* sheetsBox = new QGroupBox(QStringLiteral("プリント（一人に一枚、一枚ずつ違う問題）"), this);
    // Radio buttons exclude one another within one parent. Each choice is therefore created with
    // its own group box as parent, and moving a button to another box would change which choices
    // compete.
    byCount = Choice("byCount", QStringLiteral("枚数で"), sheetsBox, true);
    sheetCount = new QSpinBox(sheetsBox);
    sheetCount->setObjectName(QStringLiteral("sheetCount"));
    // The minimum of 1 means that a request by count is never for an empty set.
    sheetCount->setRange(1, MaxSheets);
    sheetCount->setValue(30);
    sheetCount->setSuffix(QStringLiteral(" 枚"));
    sheetCount->setAccessibleName(QStringLiteral("枚数"));
    byNames = Choice("byNames", QStringLiteral("名前のファイルから（名前入り）"), sheetsBox);
    namesFile = FileField("namesFile", QStringLiteral("名前のファイル"), sheetsBox);
    auto* chooseNames = ChooseButton("chooseNames", QStringLiteral("名前のファイルを選ぶ"), sheetsBox);
    nameList = new QListWidget(sheetsBox);
    nameList->setObjectName(QStringLiteral("nameList"));
    nameList->setAccessibleName(QStringLiteral("名前の一覧"));
    nameList->setMaximumHeight(120);
    nameCount = new QLabel(QStringLiteral("名前はまだありません"), sheetsBox);
    nameCount->setObjectName(QStringLiteral("nameCount"));
    auto* countRow = new QHBoxLayout;
    countRow->addWidget(byCount);
    countRow->addWidget(sheetCount);
    countRow->addStretch();
    auto* sheetsGrid = new QGridLayout(sheetsBox);
    sheetsGrid->addLayout(countRow, 0, 0, 1, 2);
    sheetsGrid->addWidget(byNames, 1, 0, 1, 2);
    sheetsGrid->addWidget(namesFile, 2, 0);
    sheetsGrid->addWidget(chooseNames, 2, 1);
    sheetsGrid->addWidget(nameList, 3, 0, 1, 2);
    sheetsGrid->addWidget(nameCount, 4, 0, 1, 2);

    auto* pagesBox = new QGroupBox(QStringLiteral("ページ"), this);
    both = Choice("pagesBoth", QStringLiteral("問題と答え"), pagesBox, true);
    problems = Choice("pagesProblems", QStringLiteral("問題だけ"), pagesBox);
    // Not kept as a member: Make takes answers as the case where neither of the other two is
    // chosen.
    auto* answers = Choice("pagesAnswers", QStringLiteral("答えだけ"), pagesBox);
    auto* pagesRow = new QHBoxLayout(pagesBox);
    for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{both, problems, answers})
        pagesRow->addWidget(button);
    pagesRow->addStretch();

    answersBox = new QGroupBox(QStringLiteral("答えのページ"), this);
    // Also local, since problems first is what Make falls back on when the alternating order is
    // not chosen.
    auto* answersAfter =
        Choice("answersAfter", QStringLiteral("すべての問題の後に、同じ順で"), answersBox, true);
    answersAlternate = Choice("answersAlternate", QStringLiteral("問題のページごとに、その後に"), answersBox);
    answersApart = Choice("answersApart", QStringLiteral("別の PDF ファイルに"), answersBox);
    answersFile = FileField("answersFile", QStringLiteral("答えの PDF ファイル"), answersBox);
    auto* chooseAnswers =
        ChooseButton("chooseAnswers", QStringLiteral("答えの PDF ファイルを選ぶ"), answersBox);
    auto* answersGrid = new QGridLayout(answersBox);
    answersGrid->addWidget(answersAfter, 0, 0, 1, 3);
    answersGrid->addWidget(answersAlternate, 1, 0, 1, 3);
    answersGrid->addWidget(answersApart, 2, 0);
    answersGrid->addWidget(answersFile, 2, 1);
    answersGrid->addWidget(chooseAnswers, 2, 2);

    auto* whereBox = new QGroupBox(QStringLiteral("出力先"), this);
    // The text is taken once, from the printer's settings at the time the dialog is built.
    toPrinter = Choice("toPrinter", PrinterText(printer.Settings()), whereBox, true);
    toFile = Choice("toFile", QStringLiteral("PDF ファイル"), whereBox);
    pdfFile = FileField("pdfFile", QStringLiteral("書き出す PDF ファイル"), whereBox);
    auto* choosePdf = ChooseButton("choosePdf", QStringLiteral("書き出す PDF ファイルを選ぶ"), whereBox);
    auto* whereGrid = new QGridLayout(whereBox);
    whereGrid->addWidget(toPrinter, 0, 0, 1, 3);
    whereGrid->addWidget(toFile, 1, 0);
    whereGrid->addWidget(pdfFile, 1, 1);
    whereGrid->addWidget(choosePdf, 1, 2);

    auto* note = new QLabel(
        QStringLiteral("問題の条件と問題文はウィンドウの設定のとおりです。プリント番号は %1 から。")
            .arg(settings.PrintNo),
        this);
    note->setWordWrap(true);
    buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Only the captions change. The buttons keep their standard roles, so accepted and rejected
    // still fire for them.
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("作成"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));

    auto* column = new QVBoxLayout(this);
    for (QWidget* part :
         std::initializer_list<QWidget*>{sheetsBox, pagesBox, answersBox, whereBox, note, buttons})
        column->addWidget(part);

    connect(chooseNames, &QPushButton::clicked, this, &ClassSetDialog::ChooseNames);
    connect(chooseAnswers, &QPushButton::clicked, this,
            [this] { ChooseFile(answersFile, QStringLiteral("答えの PDF ファイル")); });
    connect(choosePdf, &QPushButton::clicked, this,
            [this] { ChooseFile(pdfFile, QStringLiteral("書き出す PDF ファイル")); });
    // A radio button toggles as its group's choice moves to or from it.
    for (QAbstractButton* button : {byCount, both})
        connect(button, &QAbstractButton::toggled, this, &ClassSetDialog::Enable);
    connect(buttons, &QDialogButtonBox::accepted, this, &ClassSetDialog::Make);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The initial choices were made before the signals were connected, so the dependent controls
    // are brought into line once by hand.
    Enable();
}

// Depends on byCount and both alone, so those are the two buttons whose toggling calls it. A new
// condition here needs its button connected as well. Disabling answersBox disables the controls in
// it but does not clear their choices.
void ClassSetDialog::Enable() {
    sheetCount->setEnabled(byCount->isChecked());
    answersBox->setEnabled(both->isChecked());
}

void ClassSetDialog::ChooseNames() {
    const QString file =
        QFileDialog::getOpenFileName(this, QStringLiteral("名前のファイル"), namesFile->text(),
                                     QStringLiteral("テキストファイル (*.txt);;すべてのファイル (*)"));
    // An empty name means that the file dialog was cancelled; the earlier choice stays.
    if (file.isEmpty())
        return;
    try {
        // Names are replaced only if reading succeeds. On an error the old names, file name and
        // list all stay, and still belong together.
        names = ReadNamesFile(QFile::encodeName(file));
    } catch (const UserError& error) {
        ShowErrorBox(this, ApplicationTitle, error.Message());
        return;
    }
    // From here the shown file, the list and the count follow the names just read. Make uses these
    // names and does not read the file again.
    namesFile->setText(file);
    nameList->clear();
    nameList->addItems(names);
    nameCount->setText(QStringLiteral("名前 %1 人、一人に一枚").arg(names.size()));
    // Unchecks byCount, whose toggled signal then disables the sheet count through Enable.
    byNames->setChecked(true);
}

// Serves both PDF fields. The field decides which radio button is selected: pdfFile selects
// toFile, and answersFile selects answersApart.
void ClassSetDialog::ChooseFile(QLineEdit* field, const QString& caption) {
    const QString file =
        QFileDialog::getSaveFileName(this, caption, field->text(), QStringLiteral("PDF ファイル (*.pdf)"));
    if (file.isEmpty())
        return;
    field->setText(file);
    (field == pdfFile ? toFile : answersApart)->setChecked(true);
}

void ClassSetDialog::Make() {
    // One set at a time: the work lets events through, and an assistive tool's press is no input event.
    buttons->setEnabled(false);
    // Runs on every way out, whether the set was made, refused or cancelled, so that the buttons
    // cannot stay disabled.
    const auto ready = qScopeGuard([this] { buttons->setEnabled(true); });
    try {
        // answersApart can still be checked inside the disabled box when a single kind of page is
        // wanted, so both has to be tested too.
        const bool apart = both->isChecked() && answersApart->isChecked();
        // The checks come before any work. Each refusal is thrown to the handler at the end, which
        // shows it and leaves the dialog open for a correction.
        if (byNames->isChecked() && names.isEmpty())
            throw UserError(QStringLiteral("名前のファイルを選んでください"));
        if (apart && answersFile->text().isEmpty())
            throw UserError(QStringLiteral("答えの PDF ファイルを選んでください"));
        if (toFile->isChecked() && pdfFile->text().isEmpty())
            throw UserError(QStringLiteral("書き出す PDF ファイルを選んでください"));
        const PrintSettings& chosen = printer.Settings();
        // The file the problem pages go to, if any: the one chosen here or in 印刷設定.
        const QByteArray pagesFile =
            toFile->isChecked() ? QFile::encodeName(pdfFile->text()) : EncodedFile(chosen);
        const QByteArray answersName = QFile::encodeName(answersFile->text());
        // Separate answers must not land in the file that holds the problems. With no file for the
        // problem pages there is nothing to compare.
        if (apart && !pagesFile.isEmpty() && SameFile(answersName, pagesFile))
            throw UserError(QStringLiteral("答えの PDF ファイルには、問題とは別のファイルを選んでください"));
        const QByteArray namesName = QFile::encodeName(namesFile->text());
        // The names file is input, so neither output may replace it. It is compared with the
        // answers file only when that file will be written.
        if (byNames->isChecked() && ((!pagesFile.isEmpty() && SameFile(namesName, pagesFile)) ||
                                     (apart && SameFile(namesName, answersName))))
            throw UserError(
                QStringLiteral("名前のファイルには書き出せません。別の PDF ファイルを選んでください"));

        ClassSetRequest request;
        request.settings = settings;
        // One sheet for each name, which keeps the names and sheets in step when they are sent
        // together.
        request.sheets = byNames->isChecked() ? int(names.size()) : sheetCount->value();
        request.pages = both->isChecked()       ? ClassSetRequest::Pages::Both
                        : problems->isChecked() ? ClassSetRequest::Pages::Problems
                                                : ClassSetRequest::Pages::Answers;
        // Answers in a separate file also count as problems first; answersApart in the request
        // tells the two cases apart.
        request.order = answersAlternate->isChecked() ? ClassSetRequest::Order::Alternating
                                                      : ClassSetRequest::Order::ProblemsFirst;
        request.answersApart = apart;
        // The duplex setting counts only once confirmed. An unconfirmed long-edge setting, for
        // example, gives false here, matching the one-sided request made of the printer below.
        request.twoSided =
            toPrinter->isChecked() && chosen.confirmed && chosen.duplex != QPrinter::DuplexNone;
        request.seed = UtcMillisecondsOfDay();
        // Paper from the print settings applies to a PDF file too, with the default page's paper
        // if none was chosen.
        const QPageSize paper = chosen.paper.value_or(PageSetup().paper);

        // Holds a printer only when the output is a PDF file chosen here. It is declared at this
        // level because sending and the notice afterwards both depend on it.
        std::optional<Printer> file;
        if (toFile->isChecked()) {
            // Starts from default settings, so the file takes over the paper but not the queue or
            // duplex choice of the window's printer.
            PrintSettings target;
            target.encodedFile = QFile::encodeName(pdfFile->text());
            target.paper = paper;
            file.emplace(target);
        }
        // One-sided unless two sides were confirmed, whatever the queue's default, as on the command line.
        if (!chosen.confirmed)
            printer.AskSides(QPrinter::DuplexNone);
        // Withdraws the request for one side on every way out, so it does not outlast this set.
        const auto asConfirmed = qScopeGuard([this] { printer.AskSides(std::nullopt); });

        // Declared outside the block below, because the summary needs both after the progress
        // display is gone.
        ClassSet set;
        ClassSetSent sent;
        {
            // The block ends the progress display before the dialog is accepted. An exception
            // destroys it as well, before its handler runs, so an error box does not appear beside
            // it.
            WorkProgress progress(this, QStringLiteral("プリントを作っています…"));
            set = MakeClassSetOrRefuse(request, {}, [&] { progress.Poll(); });
            const ClassSetTarget target{file ? *file : printer, answersName};
            // Sheets made by count get an empty list, even if a names file was read earlier and
            // its names are still held.
            sent = SendClassSet(
                set, byNames->isChecked() ? names : QStringList(), settings, target, [&](int done, int all) {
                    progress.Step(done, all,
                                  QStringLiteral("ページを描いています（%1 / %2）").arg(done).arg(all));
                });
        }
        summary = ClassSetSummary(set, sent.done) + QStringLiteral("。");
        if (const QString warning = InstructionWarning(sent.instruction); !warning.isEmpty())
            summary += QStringLiteral("\n\n") + warning + QStringLiteral("。");
        // The notice is asked of the window's printer, so it is left out when the pages went to a
        // file chosen here.
        if (const QString notice = file ? QString() : printer.Notice(); !notice.isEmpty())
            summary += QStringLiteral("\n\n") + notice;
        // Moves on by the number of sheets, not pages, so answer pages use up no numbers. It is
        // set before accept, so the result is complete when the dialog closes.
        nextPrintNo = AdvancedPrintNo(settings.PrintNo, uint32_t(request.sheets));
        accept();
    } catch (const WorkProgress::Cancelled&) {
        // Nothing went out; the choices stay for another try.
    } catch (const UserError& error) {
        ShowErrorBox(this, ApplicationTitle, error.Message());
    }
}
