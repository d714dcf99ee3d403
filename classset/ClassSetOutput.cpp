// SPDX-License-Identifier: MIT
#include "classset/ClassSetOutput.h"

#include "print/PageSetup.h"
#include "print/PdfDocument.h"
#include "print/PdfFile.h"
#include "print/Printer.h"
#include "print/PrinterError.h"
#include "render/Sheet.h"

#include <QFile>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

// Sends a class set out in an order that brings failures forward: paper direction and answers'
// file are tried first, the answer pages are drawn and held, the problem pages are printed, and
// the answers' file is written last. One PageDrawer draws both groups, so its count runs on across
// them for the progress call. A PrinterError becomes a ClassSetOutputError naming the part that
// failed. The other functions word the outcome for the user.
QString PagesText(const std::vector<PlannedPage>& pages) {
    // A negative sheet marks a blank page: four pages with one blank among them read as 4 ページ（白紙 1
    // ページを含む）.
    const auto blanks =
        std::count_if(pages.begin(), pages.end(), [](const PlannedPage& page) { return page.sheet < 0; });
    return blanks ? QStringLiteral("%1 ページ（白紙 %2 ページを含む）").arg(pages.size()).arg(blanks)
                  : QStringLiteral("%1 ページ").arg(pages.size());
}

QString WhereTheyWent(const Printer& printer) {
    // Has its answer only after Print; a written file takes precedence over the queue.
    if (!printer.WrittenFile().isEmpty())
        return QStringLiteral("「%1」に書き出しました").arg(QFile::decodeName(printer.WrittenFile()));
    const QString queue = printer.Settings().queue;
    return QStringLiteral("%1に一つのジョブで送りました")
        .arg(queue.isEmpty() ? QStringLiteral("デフォルトのプリンタ")
                             : QStringLiteral("プリンタ「%1」").arg(queue));
}

// Draws the planned pages, one call at a time; blank pages stay white.
class PageDrawer {
public:
    PageDrawer(const ClassSet& set, const QStringList& names, const WorksheetSettings& settings, int all,
               const PageProgress& progress)
        : set(set), names(names), settings(settings), all(all), progress(progress) {}

    void Draw(Canvas& canvas, int width, int height, const PlannedPage& page) {
        if (page.sheet >= 0) {
            // A copy, because set is const and the same sheet can be planned both with and without
            // its answers.
            ProblemSet sheet = set.sheets[size_t(page.sheet)];
            sheet.ShowAnswer = page.answers;
            DrawSheet(canvas, width, height, sheet, settings.QstSentence);
            // Names that are given must reach the index of every planned sheet.
            if (!names.isEmpty())
                DrawPupilName(canvas, width, height, names[page.sheet].toStdString());
        }
        // Blank pages count too, since all includes them; the first call tells 1.
        if (progress)
            progress(++drawn, all);
    }

private:
    // References only: the drawer must not outlive the arguments it was made from.
    const ClassSet& set;
    const QStringList& names;
    const WorksheetSettings& settings;
    const int all;
    const PageProgress& progress;
    int drawn = 0;
};

} // namespace

ClassSetSent SendClassSet(const ClassSet& set, const QStringList& names, const WorksheetSettings& settings,
                          const ClassSetTarget& target, const PageProgress& progress) {
    Printer& printer = target.printer;
    ClassSetSent sent;
    try {
        printer.SetPortrait();
    } catch (const PrinterError& error) {
        throw ClassSetOutputError(ClassSetOutputError::Pages, error.Message());
    }
    // What can be told of the answers' file is told before anything goes out.
    if (!set.answerPages.empty()) {
        try {
            CheckPdfFile(target.answersFile);
        } catch (const PrinterError& error) {
            throw ClassSetOutputError(ClassSetOutputError::Answers, error.Message());
        }
    }
    // A file holds its copies as pages of its own.
    const PrintSettings& chosen = printer.Settings();
    // Used for the progress total: 12 problem pages in 3 copies and 12 answer pages make 12 + 36 =
    // 48 for a file, but 12 + 12 = 24 for a queue.
    const int repeats = EncodedFile(chosen).isEmpty() ? 1 : std::max(1, chosen.copies);
    PageDrawer drawer(set, names, settings, int(set.answerPages.size() + set.pages.size() * size_t(repeats)),
                      progress);

    // The answers apart are drawn first and written last, so that no page goes out before all are drawn.
    std::optional<PdfDocument> answers;
    if (!set.answerPages.empty()) {
        const PageSetup page = PageSetup::OfPdfFile(printer.Paper());
        answers.emplace(page, JobTitle);
        const QRect area = page.PrintableArea();
        for (const PlannedPage& planned : set.answerPages)
            drawer.Draw(answers->NewPage(), area.width(), area.height(), planned);
    }

    const int width = printer.PageWidth(), height = printer.PageHeight();
    bool measured = false;
    const auto draw = [&](Canvas& canvas, int index) {
        const PlannedPage& page = set.pages[size_t(index)];
        // The order of the test matters: a blank page leaves measured false, so the instruction is
        // measured on the first page that has a sheet, and just once.
        if (page.sheet >= 0 && !std::exchange(measured, true))
            sent.instruction = FitOfInstruction(canvas, width, height, settings.QstSentence);
        drawer.Draw(canvas, width, height, page);
    };
    try {
        // Other exceptions, such as those progress may raise, are not translated here.
        printer.Print(int(set.pages.size()), draw, settings.PrintNo, Printer::Jobs::OneForAll);
    } catch (const PrinterError& error) {
        throw ClassSetOutputError(ClassSetOutputError::Pages, error.Message());
    }
    sent.done = PagesText(set.pages) + QStringLiteral("を") + WhereTheyWent(printer);

    if (answers) {
        try {
            WritePdfFile(target.answersFile, answers->Finish(), Existing::Replace);
        } catch (const PrinterError& error) {
            // sent is lost when this is raised, so the message carries its sentence about the
            // problem pages.
            throw ClassSetOutputError(ClassSetOutputError::Answers,
                                      QStringLiteral("%1。問題の %2").arg(error.Message(), sent.done));
        }
        sent.done += QStringLiteral("。答えの %1を「%2」に書き出しました")
                         .arg(PagesText(set.answerPages), QFile::decodeName(target.answersFile));
    }
    return sent;
}

// done lands in the middle of the text, so it must come without a closing 。, as SendClassSet
// leaves it.
QString ClassSetSummary(const ClassSet& set, const QString& done, const QString& more) {
    QString summary = QStringLiteral("プリント %1 枚、%2").arg(set.sheets.size()).arg(done);
    if (!more.isEmpty())
        summary += QStringLiteral("。") + more;
    // What two sheets share has a meaning only from two sheets on.
    if (set.sheets.size() > 1)
        summary += QStringLiteral("。どの二枚も、共通の問題は多くて %1 問、同じ位置の問題は多くて %2 問です")
                       .arg(set.mostShared)
                       .arg(set.mostInPlace);
    return summary;
}

QString InstructionWarning(const InstructionFit& fit) {
    // An exact fit gives no warning: 25 of 25 characters pass, 25 of 30 do not.
    if (fit.fitting >= fit.characters)
        return {};
    return QStringLiteral("問題文が行に収まりません。この用紙の行には %1 文字までです（%2 文字あります）")
        .arg(fit.fitting)
        .arg(fit.characters);
}
