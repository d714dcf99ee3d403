#include "Printer.h"

#include "QtCanvas.h"

#include <QPushButton>
#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <cups/cups.h>

#include <cmath>
#include <optional>

namespace {

// The queue's default resolution, as its driver gives it to the printing system: Qt reads none.
std::optional<int> QueueResolution(const QString& queue) {
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.toUtf8().constData(), nullptr);
    if (!dest)
        return std::nullopt;
    std::optional<int> dpi;
    if (cups_dinfo_t* info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest)) {
        if (ipp_attribute_t* attr = cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest, info, "printer-resolution")) {
            int y;
            ipp_res_t units;
            const int x = ippGetResolution(attr, 0, &y, &units);
            if (x > 0)
                dpi = units == IPP_RES_PER_CM ? int(std::lround(x * 2.54)) : x;
        }
        cupsFreeDestInfo(info);
    }
    cupsFreeDests(1, dest);
    return dpi;
}

} // namespace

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
    if (chosenQueue.isEmpty()) {
        const QPrinterInfo fallback = QPrinterInfo::defaultPrinter();
        if (fallback.isNull())
            throw PrinterError(QStringLiteral("デフォルト プリンタが存在しません"));
        UseQueue(fallback.printerName());
        return;
    }
    // Qt would silently keep the previous printer for a queue that is gone.
    if (QPrinterInfo::printerInfo(chosenQueue).isNull())
        throw PrinterError(QStringLiteral("選択されたプリンタ「%1」が見つかりません").arg(chosenQueue));
    UseQueue(chosenQueue);
}

void Printer::UseQueue(const QString& queue) {
    Device().setPrinterName(queue);
    Device().setResolution(QueueResolution(queue).value_or(highResolution));
}

void Printer::SetPortrait() {
    Select();
    if (!Device().setPageOrientation(QPageLayout::Portrait))
        throw PrinterError(QStringLiteral("選択されたプリンタではサポートされていない機能です"));
}

QRect Printer::PrintableArea() {
    // The printer's own minimum margins, not Qt's default ones.
    const QPageLayout layout = Device().pageLayout();
    Device().setPageMargins(layout.minimumMargins(), layout.units());
    return Device().pageLayout().paintRectPixels(Device().resolution());
}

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
    if (!ended || Device().printerState() == QPrinter::Error)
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
    if (candidate.outputFileName().isEmpty()) {
        chosenQueue = candidate.printerName();
        Device().setPrinterName(chosenQueue);
    }
    Device().setPageSize(candidate.pageLayout().pageSize());
}
