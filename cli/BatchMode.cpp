// SPDX-License-Identifier: MIT
#include "cli/BatchMode.h"

#include "cli/BatchError.h"
#include "cli/BatchOptions.h"
#include "platform/ApplicationTitle.h"
#include "platform/Fonts.h"
#include "print/PrintSettings.h"
#include "print/Printer.h"
#include "print/PrinterError.h"
#include "problem/Builder.h"
#include "problem/ClassSet.h"
#include "render/Sheet.h"

#include <QGuiApplication>

#include <cstdio>

namespace {

std::vector<ProblemSet> ClassSetOf(const BatchOptions& options) {
    const WorksheetSettings& settings = options.sheet;
    const Bounds& s = settings.bounds;
    LcgRandom random(options.seed.value_or(0));
    if (!options.seed)
        random.Randomize();
    try {
        return BuildClassSet(settings, options.sheets, random);
    } catch (const ClassSetError& error) {
        const QString given = QStringLiteral("--dividend %1-%2,%3-%4 --divisor %5-%6,%7-%8 --cancel %9")
                                  .arg(s.IntfMin)
                                  .arg(s.IntfMax)
                                  .arg(s.BunbofMin)
                                  .arg(s.BunbofMax)
                                  .arg(s.IntbMin)
                                  .arg(s.IntbMax)
                                  .arg(s.BunbobMin)
                                  .arg(s.BunbobMax)
                                  .arg(settings.ReductionMode);
        if (error.kind == ClassSetError::Shortfall)
            throw BatchError(ExitUnfillable,
                             QStringLiteral("--count: 今の条件では、指定された問題数が確保できません。（%1 "
                                            "では %2 問のうち %3 問）")
                                 .arg(given)
                                 .arg(settings.ProblemCount)
                                 .arg(error.made));
        throw BatchError(
            ExitUnfillable,
            QStringLiteral("--sheets: 今の条件では、互いに異なるプリントが %1 枚しか作れません（%2 "
                           "--count %3）")
                .arg(error.made)
                .arg(given)
                .arg(settings.ProblemCount));
    }
}

// One job for the whole set: a refusal can never leave part of it on the printer. The sets are copies:
// answer pages write answers.
void Output(std::vector<ProblemSet> sheets, const BatchOptions& options) {
    std::vector<int32_t> showAnswers;
    if (options.pages != BatchOptions::Pages::Answers)
        showAnswers.push_back(0);
    if (options.pages != BatchOptions::Pages::Problems)
        showAnswers.push_back(1);
    PrintSettings settings;
    settings.queue = options.printer;
    settings.file = options.pdfFile;
    settings.paper = options.paper;
    Printer printer(settings);
    try {
        printer.SetPortrait();
        const int width = printer.PageWidth(), height = printer.PageHeight();
        const auto draw = [&](Canvas& canvas, int page) {
            ProblemSet& sheet = sheets[size_t(page) / showAnswers.size()];
            sheet.ShowAnswer = showAnswers[size_t(page) % showAnswers.size()];
            DrawSheet(canvas, width, height, sheet, options.sheet.QstSentence);
        };
        printer.Print(int(sheets.size() * showAnswers.size()), draw, options.sheet.PrintNo,
                      Printer::Jobs::OneForAll);
        // The job waits in a stopped queue: sent all the same, so the run succeeds.
        if (const QString notice = printer.Notice(); !notice.isEmpty())
            std::fprintf(stderr, "bunsu-warizan: %s\n", notice.toUtf8().constData());
    } catch (const PrinterError& error) {
        if (!options.print)
            throw BatchError(ExitUnwritable, "--pdf: " + error.Message());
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
    const std::vector<ProblemSet> sheets = ClassSetOf(options);

    // Pages need fonts, and fonts an application, but no display. Qt reads none of the arguments.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    QGuiApplication::setApplicationName(ApplicationTitle);
    InstallFaceSubstitutions();
    // The pages are still made: the user may mean to print them on another machine.
    if (const QStringList lacking = LackingPageFaces(); !lacking.isEmpty())
        std::fprintf(
            stderr, "%s\n",
            QStringLiteral("bunsu-warizan: 日本語フォント（%1）がないため、ページの文字が四角になります。"
                           "fonts-ipafont-gothic と fonts-ipafont-mincho をインストールしてください")
                .arg(lacking.join(QStringLiteral("、")))
                .toUtf8()
                .constData());
    Output(sheets, options);
}

} // namespace

int RunBatchMode(int argc, char** argv) {
    try {
        Run(argc, argv);
        return ExitSuccess;
    } catch (const BatchError& error) {
        std::fprintf(stderr, "bunsu-warizan: %s\n", error.Message().toUtf8().constData());
        return error.Status();
    }
}
