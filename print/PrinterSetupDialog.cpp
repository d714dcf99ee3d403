// SPDX-License-Identifier: MIT
#include "print/PrinterSetupDialog.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPushButton>

namespace {

// Where Qt's print engine keeps the driver file's options chosen in the dialog (name, value, ...).
constexpr auto QueueOptionsKey = QPrintEngine::PrintEnginePropertyKey(0xfe00);

} // namespace

std::optional<PrintSettings> RunPrinterSetupDialog(QWidget* parent, const PrintSettings& current,
                                                   const QString& queue, const QPageSize& paper) {
    QPrinter candidate(QPrinter::HighResolution);
    // Qt names the PDF file it offers after the document.
    candidate.setDocName(QCoreApplication::applicationName());
    if (!queue.isEmpty())
        candidate.setPrinterName(queue);
    candidate.setOutputFileName(current.file);
    candidate.setPageSize(paper);
    if (current.confirmed) {
        candidate.setCopyCount(current.copies);
        candidate.setCollateCopies(current.collate);
        candidate.setDuplex(current.duplex);
        candidate.setColorMode(current.colorMode);
    }

    QPrintDialog dialog(&candidate, parent);
    dialog.setWindowTitle(QStringLiteral("印刷設定"));
    dialog.setOptions(QAbstractPrintDialog::PrintToFile);
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
        if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok))
            ok->setText(QStringLiteral("OK"));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;

    PrintSettings chosen;
    chosen.confirmed = true;
    if (candidate.outputFormat() == QPrinter::PdfFormat)
        chosen.file = candidate.outputFileName();
    else
        chosen.queue = candidate.printerName();
    chosen.paper = candidate.pageLayout().pageSize();
    chosen.copies = candidate.copyCount();
    chosen.collate = candidate.collateCopies();
    chosen.duplex = candidate.duplex();
    chosen.colorMode = candidate.colorMode();
    chosen.queueOptions = candidate.printEngine()->property(QueueOptionsKey).toStringList();
    return chosen;
}
