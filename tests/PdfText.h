#pragma once

#include <QProcess>
#include <QString>

// The text of a PDF file as pdftotext reads it, in reading order.
inline QString PdfText(const QString& path) {
    QProcess pdftotext;
    pdftotext.start("pdftotext", {"-layout", path, "-"});
    pdftotext.waitForFinished();
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}
