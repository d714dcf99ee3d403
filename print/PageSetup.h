// SPDX-License-Identifier: MIT
#pragma once

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRect>
#include <QString>

// The page a sheet is printed on: the paper, upright, less the margins the printer cannot print on, at the
// printer's resolution.
struct PageSetup {
    // Where nothing names a resolution: a file's, or a queue's without a driver that says.
    static constexpr int DefaultDpi = 1200;

    QPageSize paper{QPageSize::A4}; // the last fallback, where nothing names a paper
    QMarginsF margins;              // millimetres
    int dpi = DefaultDpi;

    // A page of a PDF file: no printer to ask, so no margins, at the resolution Qt prints files at.
    static PageSetup OfPdfFile(const QPageSize& paper);

    QPageLayout Layout() const;
    // The printable area in device pixels, at the paper's margins.
    QRect PrintableArea() const;
    // Why no sheet can be printed on this page, for the user; empty when one can.
    QString Fault(const QString& queue) const;
};
