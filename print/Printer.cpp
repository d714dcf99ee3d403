// SPDX-License-Identifier: MIT
#include "print/Printer.h"

#include "print/CupsConnection.h"
#include "print/CupsQueue.h"
#include "print/PdfDocument.h"
#include "print/PdfFile.h"
#include "print/PdfFileName.h"
#include "print/PrinterError.h"
#include "print/PrinterSetupDialog.h"

#include <QFile>
#include <QFileInfo>

Printer::Printer(PrintSettings settings) : settings(std::move(settings)) {}

Printer::~Printer() = default;

void Printer::SetPortrait() {
    queue.reset();
    connection.reset();
    stopped = false;
    if (const QByteArray file = EncodedFile(settings); !file.isEmpty()) {
        page = PageSetup::OfPdfFile(settings.paper.value_or(PageSetup().paper));
        if (const QString fault = page.Fault(QFile::decodeName(file)); !fault.isEmpty())
            throw PrinterError(fault);
        return;
    }
    connection = std::make_unique<CupsConnection>();
    queue = std::make_unique<CupsQueue>(*connection, settings.queue);
    if (const QString fault = queue->Fault(); !fault.isEmpty())
        throw PrinterError(fault);
    if (settings.paper && !queue->Offers(*settings.paper))
        throw PrinterError(
            QStringLiteral("プリンタ「%1」には %2 の用紙がありません。プリンタの用紙を選んでください")
                .arg(queue->Name(), settings.paper->name()));
    stopped = queue->Stopped();
    page = queue->Page(settings.paper);
    page.dpi = ChosenResolution(settings).value_or(page.dpi);
    if (const QString fault = page.Fault(queue->Name()); !fault.isEmpty())
        throw PrinterError(fault);
}

int Printer::PageHeight() const { return page.PrintableArea().height(); }

int Printer::PageWidth() const { return page.PrintableArea().width(); }

void Printer::Print(int pages, const PageDrawing& draw, int32_t printNo, Jobs jobs) {
    writtenFile.clear();
    if (queue)
        PrintToQueue(pages, draw, jobs);
    else
        PrintToFile(pages, draw, printNo);
}

QString Printer::Notice() const {
    if (!stopped)
        return {};
    return QStringLiteral("プリンタ「%1」は停止しています。"
                          "プリントは印刷待ちに入ったので、プリンタが再開されると印刷されます。")
        .arg(queue->Name());
}

void Printer::PrintToQueue(int pages, const PageDrawing& draw, Jobs jobs) {
    JobOptions options = JobOptionsOf(settings, page.media);
    // Until the user confirms copies and sides, the user's lpoptions give them, as they do for lp; sides
    // asked for (a class set's) stay.
    if (!settings.confirmed)
        for (auto& option : queue->DefaultJobOptions())
            if (!(settings.sides && option.first == "sides"))
                options.push_back(std::move(option));
    const int pagesPerJob = jobs == Jobs::OneForAll ? pages : 1;
    for (int first = 0; first < pages; first += pagesPerJob) {
        PdfDocument document(page, JobTitle);
        for (int i = first; i < first + pagesPerJob; ++i)
            draw(document.NewPage(), i);
        try {
            queue->Submit(JobTitle, options, document.Finish());
        } catch (const NotAnsweringError& error) {
            throw NotAnsweringError(error.Message(), first);
        } catch (const PrinterError& error) {
            throw PrinterError(error.Message(), first);
        }
    }
}

void Printer::PrintToFile(int pages, const PageDrawing& draw, int32_t printNo) {
    // A file is one document: the copies are its own pages, in the order the printer would stack them.
    PdfDocument document(page, JobTitle);
    const int copies = std::max(1, settings.copies);
    const int sets = settings.collate ? copies : 1;
    const int repeats = settings.collate ? 1 : copies;
    for (int set = 0; set < sets; ++set)
        for (int i = 0; i < pages; ++i)
            for (int repeat = 0; repeat < repeats; ++repeat)
                draw(document.NewPage(), i);

    const QByteArray pdf = document.Finish();
    // The chosen file is the user's to replace; what the program names itself never replaces anything.
    if (!chosenFileWritten) {
        WritePdfFile(EncodedFile(settings), pdf, Existing::Replace);
        writtenFile = EncodedFile(settings);
    } else {
        int attempt = 1;
        while (!WritePdfFile(NumberedPdfFileName(settings.file, printNo, attempt), pdf, Existing::Keep))
            ++attempt;
        writtenFile = QFile::encodeName(NumberedPdfFileName(settings.file, printNo, attempt));
    }
    chosenFileWritten = true;
}

void Printer::Setup(QWidget* parent) {
    // The dialog opens on what the next job gets: what was confirmed, else the queue's defaults with the
    // user's lpoptions. It talks to the printing system without a time limit: it opens only if the system
    // answers. Without a printing system at all, it still prints into a file.
    PrintSettings shown = settings;
    shown.paper = settings.paper.value_or(PageSetup().paper);
    try {
        CupsConnection probe;
        CupsQueue found(probe, settings.queue);
        shown.queue = found.Name();
        if (!settings.paper)
            shown.paper = found.Page(std::nullopt).paper;
        if (!settings.confirmed)
            shown = WithJobDefaults(shown, found.DefaultJobOptions());
    } catch (const NotAnsweringError&) {
        throw;
    } catch (const PrinterError&) {
    }
    if (std::optional<PrintSettings> chosen =
            RunPrinterSetupDialog(parent, shown, chosenFileWritten ? settings.file : QString())) {
        chosenFileWritten = chosenFileWritten && QFileInfo(chosen->file) == QFileInfo(settings.file);
        settings = *chosen;
    }
}
