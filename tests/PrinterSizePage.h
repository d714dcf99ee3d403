// SPDX-License-Identifier: MIT
#pragma once

#include "platform/QtCanvas.h"
#include "render/Sheet.h"

#include <QPainter>
#include <QPdfWriter>

// Draws the set as one A4 page at 600 dpi into a PDF, as a printer without margins would get it.
inline void DrawA4At600Dpi(QPdfWriter& pdf, ProblemSet& set) {
    pdf.setResolution(600);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&pdf);
    QtCanvas canvas(painter);
    DrawSheet(canvas, pdf.width(), pdf.height(), set, "つぎの計算をしましょう。");
}
