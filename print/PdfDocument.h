// SPDX-License-Identifier: MIT
#pragma once

#include "print/PageSetup.h"

#include <QBuffer>
#include <QByteArray>
#include <QPainter>
#include <QPdfWriter>

#include <memory>

class Canvas;
class QtCanvas;

// Pages of one PDF document, drawn in memory through the worksheet's canvas.
class PdfDocument {
public:
    PdfDocument(const PageSetup& page, const QString& title);
    ~PdfDocument();

    // The canvas of a new page, its origin at the printable area's top-left corner. Raises PrinterError
    // when no page can be begun.
    Canvas& NewPage();
    // The document's bytes; no page may follow.
    QByteArray Finish();

private:
    QBuffer buffer;
    QPdfWriter writer{&buffer};
    QPainter painter;
    std::unique_ptr<QtCanvas> canvas;
};
