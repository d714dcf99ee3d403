// SPDX-License-Identifier: MIT
#include "print/PdfDocument.h"

#include "platform/QtCanvas.h"
#include "print/PrinterError.h"

#include <QCoreApplication>

PdfDocument::PdfDocument(const PageSetup& page, const QString& title) {
    buffer.open(QIODevice::WriteOnly);
    writer.setResolution(page.dpi);
    writer.setPageLayout(page.Layout());
    writer.setTitle(title);
    writer.setCreator(QCoreApplication::applicationName());
}

PdfDocument::~PdfDocument() {
    canvas.reset();
    if (painter.isActive())
        painter.end();
}

Canvas& PdfDocument::NewPage() {
    canvas.reset();
    const bool begun = painter.isActive() ? writer.newPage() : painter.begin(&writer);
    if (!begun)
        throw PrinterError(QStringLiteral("印刷を開始できませんでした。プリンタの設定を確かめてください"));
    canvas = std::make_unique<QtCanvas>(painter);
    return *canvas;
}

QByteArray PdfDocument::Finish() {
    canvas.reset();
    if (painter.isActive())
        painter.end();
    return buffer.data();
}
