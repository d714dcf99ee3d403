// SPDX-License-Identifier: MIT
#pragma once

#include "print/PdfDocument.h"
#include "print/Printer.h"
#include "problem/Settings.h"
#include "render/Sheet.h"

// The set drawn as one A4 page at 600 dpi, as a printer without margins would get it: a whole PDF.
inline QByteArray A4At600DpiPdf(ProblemSet& set) {
    const PageSetup page{QPageSize(QPageSize::A4), {}, 600, {}};
    PdfDocument document(page, JobTitle);
    const QRect area = page.PrintableArea();
    DrawSheet(document.NewPage(), area.width(), area.height(), set, WorksheetSettings().QstSentence);
    return document.Finish();
}
