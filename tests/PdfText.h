// SPDX-License-Identifier: MIT
#pragma once

#include <QProcess>
#include <QString>

// The text of a PDF file as pdftotext reads it, in reading order or in the order it was drawn: of every
// page, or of page (from 1) alone.
inline QString PdfText(const QString& path, bool drawingOrder = false, int page = 0) {
    QStringList arguments{drawingOrder ? "-raw" : "-layout", path, "-"};
    if (page > 0)
        arguments = QStringList{"-f", QString::number(page), "-l", QString::number(page)} + arguments;
    QProcess pdftotext;
    pdftotext.start("pdftotext", arguments);
    pdftotext.waitForFinished();
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}
