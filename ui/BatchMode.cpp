// SPDX-License-Identifier: MIT
#include "ui/BatchMode.h"

#include "platform/CupsConnection.h"
#include "platform/CupsQueue.h"
#include "platform/Fonts.h"
#include "platform/PdfDocument.h"
#include "platform/PdfFile.h"
#include "platform/PrintSettings.h"
#include "platform/PrinterError.h"
#include "problem/Builder.h"
#include "render/Sheet.h"
#include "ui/Application.h"
#include "ui/BatchError.h"
#include "ui/BatchOptions.h"
#include "ui/ClassSet.h"
#include "ui/FaceCheck.h"

#include <QGuiApplication>

#include <cstdio>

namespace {

// Runs the program from the command line: options are parsed, the problem sets built, the pages
// drawn into a PDF in memory, and that PDF written to a file or sent to a print queue. The sets
// are built before the Qt application exists, and drawing comes after it. Failures of building,
// writing and printing are turned into a BatchError, which carries the message and exit status to
// RunBatchMode.
std::vector<ProblemSet> ClassSetOf(const BatchOptions& options) {
    const WorksheetSettings& s = options.sheet;
    LcgRandom random(options.seed.value_or(0));
    // The 0 above is just a start value when no seed was given. An explicit seed, 0 included, is
    // kept, so that the same options repeat the same random sequence.
    if (!options.seed)
        random.Randomize();
    try {
        return BuildClassSet(s, options.sheets, random);
    } catch (const ClassSetError& error) {
        // Spells the conditions as command line options, so that the message shows the values in
        // the form the user can type again.
        const QString settings = QStringLiteral("--dividend %1-%2,%3-%4 --divisor %5-%6,%7-%8 --cancel %9")
                                     .arg(s.IntfMin)
                                     .arg(s.IntfMax)
                                     .arg(s.BunbofMin)
                                     .arg(s.BunbofMax)
                                     .arg(s.IntbMin)
                                     .arg(s.IntbMax)
                                     .arg(s.BunbobMin)
                                     .arg(s.BunbobMax)
                                     .arg(s.ReductionMode);
        // The meaning of made depends on the kind: for a shortfall it is the number of problems
        // one sheet got, otherwise the number of differing sheets.
        if (error.kind == ClassSetError::Shortfall)
            throw BatchError(ExitUnfillable, QStringLiteral("--count: %1（%2 では %3 問のうち %4 問）")
                                                 .arg(QString::fromUtf8(ShortfallWarning), settings)
                                                 .arg(s.ProblemCount)
                                                 .arg(error.made));
        throw BatchError(
            ExitUnfillable,
            QStringLiteral("--sheets: 今の条件では、互いに異なるプリントが %1 枚しか作れません（%2 "
                           "--count %3）")
                .arg(error.made)
                .arg(settings)
                .arg(s.ProblemCount));
    }
}

// Every page of the class set, in order, laid out on page. The sets are copies: answer pages write answers.
QByteArray ClassSetPdf(std::vector<ProblemSet> sheets, const BatchOptions& options, const PageSetup& page) {
    // The ShowAnswer values to draw for each set, in page order. With both kinds wanted the list
    // is {0, 1}, so two sets give problems 1, answers 1, problems 2, answers 2.
    std::vector<int32_t> showAnswers;
    if (options.pages != BatchOptions::Pages::Answers)
        showAnswers.push_back(0);
    if (options.pages != BatchOptions::Pages::Problems)
        showAnswers.push_back(1);
    const QRect area = page.PrintableArea();
    PdfDocument document(page, JobTitle);
    for (ProblemSet& sheet : sheets)
        for (const int32_t showAnswer : showAnswers) {
            // Must be set before drawing, because DrawSheet takes the kind of page from the set.
            sheet.ShowAnswer = showAnswer;
            DrawSheet(document.NewPage(), area.width(), area.height(), sheet, options.sheet.QstSentence);
        }
    return document.Finish();
}

void WriteFile(const std::vector<ProblemSet>& sheets, const BatchOptions& options) {
    // The PDF is finished before the file is touched, so a failure in drawing leaves an existing
    // file as it was. Without a paper option the pages are A4.
    const QByteArray pdf =
        ClassSetPdf(sheets, options, PageSetup::OfPdfFile(options.paper.value_or(QPageSize::A4)));
    try {
        WritePdfFile(options.pdfFile, pdf);
    } catch (const PrinterError& error) {
        throw BatchError(ExitUnwritable, "--pdf: " + error.Message());
    }
}

// One job for the whole set: a refusal can never leave part of it on the printer.
void Print(const std::vector<ProblemSet>& sheets, const BatchOptions& options) {
    try {
        CupsConnection connection;
        // The queue is built on the connection, so it is declared second and destroyed first.
        CupsQueue queue(connection, options.printer);
        if (const QString fault = queue.Fault(); !fault.isEmpty())
            throw PrinterError(fault);
        // The pages are laid out for this queue's own page, and both fault checks come before any
        // drawing.
        const PageSetup page = queue.Page(options.paper);
        if (const QString fault = page.Fault(queue.Name()); !fault.isEmpty())
            throw PrinterError(fault);
        const QByteArray pdf = ClassSetPdf(sheets, options, page);
        // Stays empty when no paper was named on the command line.
        const QByteArray media = options.paper ? queue.MediaName(*options.paper) : QByteArray();
        queue.Submit(JobTitle, JobOptionsOf(PrintSettings{}, media), pdf);
    } catch (const PrinterError& error) {
        // An empty printer name means that the user gave no queue, so the message names --print
        // instead of --printer.
        throw BatchError(ExitNotPrinted,
                         (options.printer.isEmpty() ? "--print: " : "--printer: ") + error.Message());
    }
}

void Run(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const BatchOptions options = ParseBatchOptions(arguments);
    if (options.request == BatchOptions::Request::Help) {
        std::fputs(BatchHelp().toUtf8().constData(), stdout);
        return;
    }
    if (options.request == BatchOptions::Request::Version) {
        std::puts("bunsu-warizan " PROGRAM_VERSION);
        return;
    }
    // Conditions that cannot be met end the run here, before the cost of starting Qt.
    const std::vector<ProblemSet> sheets = ClassSetOf(options);

    // Pages need fonts, and fonts an application, but no display. Qt reads none of the arguments.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // QGuiApplication keeps a reference to this count, so it must be a variable that lives as long
    // as app. A count of 1 leaves just the program name visible to Qt.
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    QGuiApplication::setApplicationName(ApplicationTitle);
    InstallFaceSubstitutions();
    // The pages are still made: the user may mean to print them on another machine.
    if (const QStringList lacking = LackingFaces(); !lacking.isEmpty())
        std::fprintf(
            stderr, "%s\n",
            QStringLiteral("bunsu-warizan: 日本語フォント（%1）がないため、ページの文字が四角になります。"
                           "fonts-ipafont-gothic と fonts-ipafont-mincho をインストールしてください")
                .arg(lacking.join(QStringLiteral("、")))
                .toUtf8()
                .constData());
    if (options.print)
        Print(sheets, options);
    else
        WriteFile(sheets, options);
}

} // namespace

// Help and version requests return normally and so count as success. An exception other than
// BatchError passes through to the caller.
int RunBatchMode(int argc, char** argv) {
    try {
        Run(argc, argv);
        return ExitSuccess;
    } catch (const BatchError& error) {
        std::fprintf(stderr, "bunsu-warizan: %s\n", error.Message().toUtf8().constData());
        return error.Status();
    }
}
