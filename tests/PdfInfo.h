// SPDX-License-Identifier: MIT
#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QString>

// What pdfinfo says of a PDF file.
struct PdfInfo {
    int pages = 0;
    double width = 0, height = 0; // points, of the first page
    QString title;
};

// The fields are picked out of pdfinfo's printed text by pattern. A line that is not found
// captures an empty string, which converts to 0, so an unreadable file shows up as one with no
// pages, not as an error.
inline PdfInfo Info(const QString& path) {
    QProcess pdfinfo;
    pdfinfo.start("pdfinfo", {path});
    pdfinfo.waitForFinished();
    const QString out = QString::fromUtf8(pdfinfo.readAllStandardOutput());
    PdfInfo info;
    info.pages = QRegularExpression("Pages:\\s+(\\d+)").match(out).captured(1).toInt();
    const auto size = QRegularExpression("Page size:\\s+([\\d.]+) x ([\\d.]+)").match(out);
    info.width = size.captured(1).toDouble();
    info.height = size.captured(2).toDouble();
    info.title = QRegularExpression("Title:\\s+(.*)\\n").match(out).captured(1);
    return info;
}
