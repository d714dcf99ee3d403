// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>
#include <QMarginsF>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>

// The resolution InkMargins renders at, and so its precision: a pixel, a quarter point.
constexpr int InkDpi = 288;
constexpr double InkPixel = 72.0 / InkDpi;

// How far the ink of a page (from 1) of a PDF file stays from each edge of the page, in points: any pixel
// darker than mid grey as pdftoppm renders it. Null for a blank page.
inline QMarginsF InkMargins(const QString& pdf, int page = 1) {
    QTemporaryDir dir;
    QProcess pdftoppm;
    pdftoppm.start("pdftoppm", {"-f", QString::number(page), "-l", QString::number(page), "-r",
                                QString::number(InkDpi), "-gray", "-singlefile", pdf, dir.filePath("page")});
    pdftoppm.waitForFinished(60000);
    const QImage image = QImage(dir.filePath("page.pgm")).convertToFormat(QImage::Format_Grayscale8);
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const uchar* line = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x)
            if (line[x] < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    }
    if (right < 0)
        return {};
    return QMarginsF(left, top, image.width() - 1 - right, image.height() - 1 - bottom) * InkPixel;
}
