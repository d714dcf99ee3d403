// SPDX-License-Identifier: MIT
#include "ui/ProgramIcon.h"

#include <QPainter>
#include <QPainterPath>

// Draws the program's picture at a given pixel size and gathers several sizes into one icon. Each
// measure is a fraction of the size, so the picture is drawn afresh for each size, not scaled.
QImage ProgramIconImage(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const double s = size;

    const QRectF page(0.12 * s, 0.05 * s, 0.76 * s, 0.90 * s);
    QPainterPath outline;
    outline.addRoundedRect(page, 0.08 * s, 0.08 * s);
    painter.fillPath(outline, Qt::white);
    painter.save();
    // Clips the coloured band to the page's rounded top corners. The clip is lifted before the
    // outline is drawn, as it would cut off the outer half of the stroke.
    painter.setClipPath(outline);
    painter.fillRect(QRectF(page.left(), page.top(), page.width(), 0.17 * s), QColor(0x3c, 0x8d, 0xbc));
    painter.restore();
    // At least one pixel wide: size 16 would give 0.5 and gets 1, while 64 gets 2.
    painter.setPen(QPen(QColor(0x55, 0x55, 0x55), std::max(1.0, s / 32)));
    painter.drawPath(outline);

    // The division sign: a bar between two dots.
    const QColor red(0xd9, 0x53, 0x4f);
    const double centreY = 0.58 * s, dot = 0.075 * s;
    painter.fillRect(QRectF(0.28 * s, centreY - 0.045 * s, 0.44 * s, 0.09 * s), red);
    painter.setPen(Qt::NoPen);
    painter.setBrush(red);
    painter.drawEllipse(QPointF(0.5 * s, centreY - 0.19 * s), dot, dot);
    painter.drawEllipse(QPointF(0.5 * s, centreY + 0.19 * s), dot, dot);
    return image;
}

QIcon ProgramIcon() {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64})
        icon.addPixmap(QPixmap::fromImage(ProgramIconImage(size)));
    return icon;
}
