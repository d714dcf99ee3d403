// SPDX-License-Identifier: MIT
#pragma once

#include "print/PageSetup.h"

#include <QBuffer>
#include <QByteArray>
#include <QDateTime>
#include <QPainter>
#include <QPdfWriter>

#include <memory>
#include <optional>

class Canvas;
class QtCanvas;

// Pages of one PDF document, drawn in memory through the worksheet's canvas. With SOURCE_DATE_EPOCH set
// (seconds since 1970), the document is dated then, in UTC, and the same pages make the same bytes.
class PdfDocument {
public:
    PdfDocument(const PageSetup& page, const QString& title);
    ~PdfDocument();

    // The canvas of a new page, its origin at the printable area's top-left corner. Raises PrinterError
    // when no page can be begun.
    Canvas& NewPage();
    // The document's bytes; no page may follow.
    QByteArray Finish();

    // pdf, as Qt writes it, dated date instead.
    static QByteArray Dated(QByteArray pdf, const QDateTime& date);

private:
    QBuffer buffer;
    QPdfWriter writer{&buffer};
    QPainter painter;
    std::unique_ptr<QtCanvas> canvas;
    std::optional<QDateTime> date;
};
