// SPDX-License-Identifier: MIT
#include "cli/BatchMode.h"

#include "classset/ClassSetOutput.h"
#include "classset/ClassSetRefusal.h"
#include "classset/NamesFile.h"
#include "cli/BatchError.h"
#include "cli/BatchOptions.h"
#include "platform/ApplicationTitle.h"
#include "platform/Fonts.h"
#include "print/PrintSettings.h"
#include "print/Printer.h"
#include "render/Sheet.h"

#include <QGuiApplication>

#include <algorithm>
#include <cstdio>

namespace {

// One line, whatever a file name holds: a line break would split it, an escape would command the terminal,
// a direction mark would turn the text around.
void Tell(QString line) {
    std::replace_if(
        line.begin(), line.end(),
        [](QChar c) {
            return c.category() == QChar::Other_Control || c.category() == QChar::Other_Format ||
                   c.category() == QChar::Separator_Line || c.category() == QChar::Separator_Paragraph;
        },
        QChar::ReplacementCharacter);
    std::fprintf(stderr, "bunsu-warizan: %s\n", line.toUtf8().constData());
}

// Qt's own warnings (a font it cannot find, say) would break the one line a run says.
void Quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

// The settings of a sheet as the options give them, for a message about them.
QString Conditions(const WorksheetSettings& settings) {
    const Bounds& s = settings.bounds;
    return QStringLiteral("--dividend %1-%2,%3-%4 --divisor %5-%6,%7-%8 --cancel %9")
        .arg(s.IntfMin)
        .arg(s.IntfMax)
        .arg(s.BunbofMin)
        .arg(s.BunbofMax)
        .arg(s.IntbMin)
        .arg(s.IntbMax)
        .arg(s.BunbobMin)
        .arg(s.BunbobMax)
        .arg(settings.ReductionMode);
}

ClassSet MadeClassSet(const BatchOptions& options) {
    try {
        return MakeClassSetOrRefuse(options.classSet, Conditions(options.classSet.settings));
    } catch (const ClassSetRefusal& refusal) {
        const char* option = refusal.kind == ClassSetError::Shortfall ? "--count: "
                             : options.namesFile.isEmpty()            ? "--sheets: "
                                                                      : "--names: ";
        throw BatchError(ExitUnfillable, option + refusal.Message());
    }
}

// The problem pages, or all, go to the file or queue; answers kept apart go to their file after them.
QString Output(const BatchOptions& options, const ClassSet& set, const QStringList& names) {
    PrintSettings main;
    main.queue = options.printer;
    main.encodedFile = options.pdfFile;
    main.paper = options.paper;
    if (options.print)
        main.sides = options.sides;
    Printer printer(main);
    const ClassSetTarget target{printer, options.answersFile};
    try {
        const ClassSetSent sent = SendClassSet(set, names, options.classSet.settings, target);
        if (const QString warning = InstructionWarning(sent.instruction); !warning.isEmpty())
            Tell("--instruction: " + warning);
        // The job waits in a stopped queue: sent all the same, so the run succeeds.
        if (const QString notice = printer.Notice(); !notice.isEmpty())
            Tell(notice);
        return sent.done;
    } catch (const ClassSetOutputError& error) {
        if (error.part == ClassSetOutputError::Answers)
            throw BatchError(ExitUnwritable, "--answers-pdf: " + error.Message());
        if (!options.print)
            throw BatchError(ExitUnwritable, "--pdf: " + error.Message());
        throw BatchError(ExitNotPrinted,
                         (options.printer.isEmpty() ? "--print: " : "--printer: ") + error.Message());
    }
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
    QStringList names;
    if (!options.namesFile.isEmpty()) {
        try {
            names = ReadNamesFile(options.namesFile);
        } catch (const UserError& error) {
            throw BatchError(ExitUsage, "--names: " + error.Message());
        }
        options.classSet.sheets = int(names.size());
    }

    // The window's seed, told at the end so that a lost answer sheet can be made again.
    options.classSet.seed = options.seed.value_or(UtcMillisecondsOfDay());
    const ClassSet set = MadeClassSet(options);
    const QString done = Output(options, set, names);
    Tell(ClassSetSummary(
        set, done, QStringLiteral("--seed %1 で同じプリントをもう一度作れます").arg(options.classSet.seed)));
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
