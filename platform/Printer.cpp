// SPDX-License-Identifier: MIT
#include "platform/Printer.h"

#include "platform/CupsQueue.h"
#include "platform/QtCanvas.h"

#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>

Printer::Printer() = default;

Printer::~Printer() { Abort(); }

QPrinter& Printer::Device() {
    // Made on first use: loading the printing system's support is no part of starting the program.
    if (!printer) {
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        highResolution = printer->resolution();
    }
    return *printer;
}

void Printer::Select() {
    if (Device().outputFormat() == QPrinter::PdfFormat && !Device().outputFileName().isEmpty())
        return;
    QString queue = chosenQueue;
    if (queue.isEmpty()) {
        queue = QPrinterInfo::defaultPrinter().printerName();
        if (queue.isEmpty())
            throw PrinterError(NoDefaultQueueReason());
    }
    // Qt would silently keep the previous printer for a queue that is gone, and hand a job to a
    // stopped or refusing queue without a word.
    if (const QString fault = QueueFault(queue); !fault.isEmpty())
        throw PrinterError(fault);
    UseQueue(queue);
}

void Printer::UseQueue(const QString& queue) {
    Device().setPrinterName(queue);
    Device().setResolution(QueueResolution(queue).value_or(highResolution));
}

void Printer::SetPortrait() {
    Select();
    if (!Device().setPageOrientation(QPageLayout::Portrait))
        throw PrinterError(QStringLiteral("選択されたプリンタではサポートされていない機能です"));
    // The printer's own minimum margins, not Qt's default ones.
    const QPageLayout layout = Device().pageLayout();
    Device().setPageMargins(layout.minimumMargins(), layout.units());
}

QRect Printer::PrintableArea() { return Device().pageLayout().paintRectPixels(Device().resolution()); }

int Printer::PageHeight() { return PrintableArea().height(); }

int Printer::PageWidth() { return PrintableArea().width(); }

void Printer::BeginDoc(const QString& title) {
    Device().setDocName(title);
    if (!painter.begin(&Device()))
        throw PrinterError(QStringLiteral("印刷を開始できませんでした。プリンタの設定を確かめてください"));
    canvas = std::make_unique<QtCanvas>(painter);
}

Canvas& Printer::PageCanvas() { return *canvas; }

void Printer::EndDoc() {
    canvas.reset();
    const bool ended = painter.end();
    // Qt does not look at whether the printing system took the job.
    const bool handedOver = Device().outputFormat() == QPrinter::PdfFormat || !LastRequestFailed();
    if (!ended || Device().printerState() == QPrinter::Error || !handedOver)
        throw PrinterError(QStringLiteral("印刷ジョブをプリンタに送れませんでした"));
}

void Printer::Abort() {
    if (!painter.isActive())
        return;
    canvas.reset();
    Device().abort();
    painter.end();
}

void Printer::Setup(QWidget* parent) {
    // The dialog works on a copy, so that cancelling it changes nothing.
    QPrinter candidate(QPrinter::HighResolution);
    if (!chosenQueue.isEmpty())
        candidate.setPrinterName(chosenQueue);
    candidate.setOutputFileName(Device().outputFileName());
    candidate.setPageSize(Device().pageLayout().pageSize());

    QPrintDialog dialog(&candidate, parent);
    dialog.setWindowTitle(QStringLiteral("印刷設定"));
    dialog.setOptions(QAbstractPrintDialog::PrintToFile);
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
        if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok))
            ok->setText(QStringLiteral("OK"));
    if (dialog.exec() != QDialog::Accepted)
        return;

    Device().setOutputFileName(candidate.outputFileName());
    if (candidate.outputFileName().isEmpty())
        chosenQueue = candidate.printerName();
    Device().setPageSize(candidate.pageLayout().pageSize());
}
