// SPDX-License-Identifier: MIT
#include "cli/BatchMode.h"

#include "cli/BatchError.h"
#include "cli/BatchOptions.h"
#include "cli/InstructionFit.h"
#include "platform/ApplicationTitle.h"
#include "platform/Fonts.h"
#include "print/PrintSettings.h"
#include "print/Printer.h"
#include "print/PrinterError.h"
#include "problem/ClassSet.h"
#include "render/Sheet.h"

#include <QFile>
#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

void Tell(const QString& line) { std::fprintf(stderr, "bunsu-warizan: %s\n", line.toUtf8().constData()); }

// Qt's own warnings (a font it cannot find, say) would break the one line a run says.
void Quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

ClassSet MadeClassSet(const ClassSetRequest& request) {
    const WorksheetSettings& settings = request.settings;
    const Bounds& s = settings.bounds;
    try {
        return MakeClassSet(request);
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
                                            "では、%2 問のところ %3 問しか見つかりませんでした）")
                                 .arg(given)
                                 .arg(settings.ProblemCount)
                                 .arg(error.made));
        throw BatchError(
            ExitUnfillable,
            QStringLiteral("--sheets: 互いに異なるプリントは %1 枚までしか見つかりませんでした（%2 "
                           "--count %3 で見つかった %4 通りの問題から）")
                .arg(error.made)
                .arg(given)
                .arg(settings.ProblemCount)
                .arg(error.problemsFound));
    }
}

// Draws the pages through printer, all of them as one job or one file: a refusal never leaves part of a
// class set on the printer. Blank pages stay white. Tells once when the instruction outgrows its line.
void PrintPages(Printer& printer, const ClassSet& set, const std::vector<PlannedPage>& pages,
                const WorksheetSettings& settings) {
    printer.SetPortrait();
    const int width = printer.PageWidth(), height = printer.PageHeight();
    bool measured = false;
    const auto draw = [&](Canvas& canvas, int index) {
        const PlannedPage& page = pages[size_t(index)];
        if (page.sheet < 0)
            return;
        if (!std::exchange(measured, true))
            if (const InstructionFit fit = FitOfInstruction(canvas, width, height, settings.QstSentence);
                fit.fitting < fit.characters)
                Tell(
                    QStringLiteral("--instruction: 問題文が行に収まりません。この用紙の行には %1 文字までです"
                                   "（%2 文字あります）")
                        .arg(fit.fitting)
                        .arg(fit.characters));
        ProblemSet sheet = set.sheets[size_t(page.sheet)];
        sheet.ShowAnswer = page.answers;
        DrawSheet(canvas, width, height, sheet, settings.QstSentence);
    };
    printer.Print(int(pages.size()), draw, settings.PrintNo, Printer::Jobs::OneForAll);
}

QString PagesText(const std::vector<PlannedPage>& pages) {
    const auto blanks =
        std::count_if(pages.begin(), pages.end(), [](const PlannedPage& page) { return page.sheet < 0; });
    return blanks ? QStringLiteral("%1 ページ（白紙 %2 ページを含む）").arg(pages.size()).arg(blanks)
                  : QStringLiteral("%1 ページ").arg(pages.size());
}

// The problem pages, or all, go to the file or queue; answers kept apart go to their file after them, so
// that a refused job leaves no file.
QString Output(const BatchOptions& options, const ClassSet& set) {
    const WorksheetSettings& settings = options.classSet.settings;
    PrintSettings main;
    main.queue = options.printer;
    main.encodedFile = options.pdfFile;
    main.paper = options.paper;
    if (options.print)
        main.sides = options.sides;
    Printer printer(main);
    QString done;
    try {
        PrintPages(printer, set, set.pages, settings);
        // The job waits in a stopped queue: sent all the same, so the run succeeds.
        if (const QString notice = printer.Notice(); !notice.isEmpty())
            Tell(notice);
    } catch (const PrinterError& error) {
        if (!options.print)
            throw BatchError(ExitUnwritable, "--pdf: " + error.Message());
        throw BatchError(ExitNotPrinted,
                         (options.printer.isEmpty() ? "--print: " : "--printer: ") + error.Message());
    }
    done = options.print
               ? QStringLiteral("%1を%2に一つのジョブで送りました")
                     .arg(PagesText(set.pages), options.printer.isEmpty()
                                                    ? QStringLiteral("デフォルトのプリンタ")
                                                    : QStringLiteral("プリンタ「%1」").arg(options.printer))
               : QStringLiteral("%1を「%2」に書き出しました")
                     .arg(PagesText(set.pages), QFile::decodeName(options.pdfFile));
    if (!set.answerPages.empty()) {
        PrintSettings answers;
        answers.encodedFile = options.answersFile;
        answers.paper = options.paper;
        Printer answerPrinter(answers);
        try {
            PrintPages(answerPrinter, set, set.answerPages, settings);
        } catch (const PrinterError& error) {
            throw BatchError(ExitUnwritable,
                             QStringLiteral("--answers-pdf: %1。問題の%2").arg(error.Message(), done));
        }
        done += QStringLiteral("。答えの%1を「%2」に書き出しました")
                    .arg(PagesText(set.answerPages), QFile::decodeName(options.answersFile));
    }
    return done;
}

void Run(int argc, char** argv) {
    BatchOptions options = ParseBatchOptions(argc, argv);
    if (options.request == BatchOptions::Request::Help) {
        std::fputs(BatchHelp().toUtf8().constData(), stdout);
        return;
    }
    if (options.request == BatchOptions::Request::Version) {
        std::puts("bunsu-warizan " PROGRAM_VERSION);
        return;
    }
    // The window's seed, told at the end so that a lost answer sheet can be made again.
    options.classSet.seed = options.seed.value_or(UtcMillisecondsOfDay());
    const ClassSet set = MadeClassSet(options.classSet);

    // Pages need fonts, and fonts an application, but no display. Qt reads none of the arguments.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(Quiet);
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    QGuiApplication::setApplicationName(ApplicationTitle);
    InstallFaceSubstitutions();
    // Pages of boxes are no sheets.
    if (const QStringList lacking = LackingPageFaces(); !lacking.isEmpty())
        throw BatchError(
            ExitNoFonts,
            QStringLiteral("日本語フォント（%1）がないため、プリントを作れません。"
                           "fonts-ipafont-gothic と fonts-ipafont-mincho をインストールしてください")
                .arg(lacking.join(QStringLiteral("、"))));
    const QString sentence = QString::fromStdString(options.classSet.settings.QstSentence);
    if (!FacesLacking({QString::fromStdString(MinchoFace)}, sentence).isEmpty())
        throw BatchError(ExitUsage,
                         QStringLiteral("--instruction: 入っているフォントでは描けない文字があります"));

    const QString done = Output(options, set);
    QString summary = QStringLiteral("プリント %1 枚、%2。--seed %3 で同じプリントをもう一度作れます")
                          .arg(set.sheets.size())
                          .arg(done)
                          .arg(options.classSet.seed);
    if (set.sheets.size() > 1)
        summary += QStringLiteral("。どの二枚も、共通の問題は多くて %1 問、同じ位置の問題は多くて %2 問です")
                       .arg(set.mostShared)
                       .arg(set.mostInPlace);
    Tell(summary);
}

} // namespace

int RunBatchMode(int argc, char** argv) {
    try {
        Run(argc, argv);
        return ExitSuccess;
    } catch (const BatchError& error) {
        Tell(error.Message());
        return error.Status();
    }
}
