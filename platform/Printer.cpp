// SPDX-License-Identifier: MIT
#include "platform/Printer.h"

#include "platform/CupsConnection.h"
#include "platform/PdfDocument.h"
#include "platform/PdfFile.h"
#include "platform/PdfFileName.h"
#include "platform/PrinterError.h"
#include "platform/PrinterSetupDialog.h"

// Prints a command's pages to a queue or into a PDF file. SetPortrait comes first: it chooses the
// destination from settings, fills page, and leaves queue set only for queue output, which is how
// Print picks its path. Setup replaces settings alone, so a new choice takes effect at the next
// SetPortrait. If SetPortrait throws, Print must not follow.
Printer::Printer() = default;

// Defined here because the header only declares CupsConnection, and unique_ptr needs the complete
// type to delete it.
Printer::~Printer() = default;

void Printer::SetPortrait() {
    // The queue was built on the connection, so it is released first.
    queue.reset();
    connection.reset();
    if (!settings.file.isEmpty()) {
        page = PageSetup::OfPdfFile(settings.paper.value_or(QPageSize(QPageSize::A4)));
        return;
    }
    connection = std::make_unique<CupsConnection>();
    queue = std::make_unique<CupsQueue>(*connection, settings.queue);
    if (const QString fault = queue->Fault(); !fault.isEmpty())
        throw PrinterError(fault);
    page = queue->Page(settings.paper);
    // The chosen resolution goes in before the check below, so that the page is judged as it will
    // be laid out.
    page.dpi = ChosenResolution(settings).value_or(page.dpi);
    if (const QString fault = page.Fault(queue->Name()); !fault.isEmpty())
        throw PrinterError(fault);
}

int Printer::PageHeight() const { return page.PrintableArea().height(); }

int Printer::PageWidth() const { return page.PrintableArea().width(); }

void Printer::Print(const QString& title, int pages, const PageDrawing& draw, int32_t printNo) {
    if (queue)
        PrintToQueue(title, pages, draw);
    else
        PrintToFile(title, pages, draw, printNo);
}

void Printer::PrintToQueue(const QString& title, int pages, const PageDrawing& draw) {
    const JobOptions options =
        JobOptionsOf(settings, settings.paper ? queue->MediaName(*settings.paper) : QByteArray());
    // Each page is drawn in full before it is submitted. When page i fails, pages 0 to i-1 have
    // already been handed over, so the rethrown error carries i; its type is kept because callers,
    // like Setup, may treat a silent system differently.
    for (int i = 0; i < pages; ++i) {
        PdfDocument document(page, title);
        draw(document.NewPage(), i);
        try {
            queue->Submit(title, options, document.Finish());
        } catch (const NotAnsweringError& error) {
            throw NotAnsweringError(error.Message(), i);
        } catch (const PrinterError& error) {
            throw PrinterError(error.Message(), i);
        }
    }
}

void Printer::PrintToFile(const QString& title, int pages, const PageDrawing& draw, int32_t printNo) {
    // A file is one document: the copies are its own pages, in the order the printer would stack them.
    PdfDocument document(page, title);
    // With 2 pages and 3 copies, collated output runs 1 2 1 2 1 2 and uncollated 1 1 1 2 2 2. A
    // count below 1 is taken as 1.
    const int copies = std::max(1, settings.copies);
    const int sets = settings.collate ? copies : 1;
    const int repeats = settings.collate ? 1 : copies;
    for (int set = 0; set < sets; ++set)
        for (int i = 0; i < pages; ++i)
            for (int repeat = 0; repeat < repeats; ++repeat)
                draw(document.NewPage(), i);

    // The name depends on whether the file was written before, so the flag is set only after the
    // write has succeeded.
    WritePdfFile(PdfFileName(settings.file, chosenFileWritten, printNo), document.Finish());
    chosenFileWritten = true;
}

void Printer::Setup(QWidget* parent) {
    QString current = settings.queue;
    QPageSize paper = settings.paper.value_or(QPageSize(QPageSize::A4));
    // The dialog talks to the printing system without a time limit: it opens only if the system answers.
    // Without a printing system at all, it still prints into a file.
    try {
        CupsConnection probe;
        CupsQueue found(probe, settings.queue);
        // Set before the paper is asked for, so the name found survives a failure there. The probe
        // connection is gone before the dialog opens.
        current = found.Name();
        if (!settings.paper)
            paper = found.DefaultPage().paper;
    } catch (const NotAnsweringError&) {
        throw;
    } catch (const PrinterError&) {
    }
    if (std::optional<PrintSettings> chosen = RunPrinterSetupDialog(parent, settings, current, paper)) {
        // Compared before settings is overwritten: confirming the same file again keeps the flag,
        // another file clears it.
        chosenFileWritten = chosenFileWritten && chosen->file == settings.file;
        settings = *chosen;
    }
}
