// SPDX-License-Identifier: MIT
#pragma once

#include <QProcess>
#include <QString>

// The text of a PDF file as pdftotext reads it: in reading order, or in the order it was drawn.
inline QString PdfText(const QString& path, bool drawingOrder = false) {
    QProcess pdftotext;
    pdftotext.start("pdftotext", {drawingOrder ? "-raw" : "-layout", path, "-"});
    pdftotext.waitForFinished();
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}
