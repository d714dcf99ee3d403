// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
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
    // Where nothing names margins, as CUPS itself assumes: 1/6 inch (12 pt) on every side.
    static constexpr double UnreportedMarginMm = 25.4 / 6;

    QPageSize paper{QPageSize::A4}; // the last fallback, where nothing names a paper
    QMarginsF margins;              // millimetres
    int dpi = DefaultDpi;
    QByteArray media; // the queue's name for the paper, asked for in every job; empty for a file

    // A page of a PDF file: no printer to ask, so the margins of a printer that reports none, at the
    // resolution Qt prints files at.
    static PageSetup OfPdfFile(const QPageSize& paper);
    // The margins a printer reports, or the unreported margins when it reports none at all.
    static QMarginsF MarginsOrUnreported(const QMarginsF& reported);

    // In whole points, as Qt lays pages out: each margin rounded outwards, never into the printer's border.
    QPageLayout Layout() const;
    // The printable area in device pixels, at the paper's margins.
    QRect PrintableArea() const;
    // Why no sheet can be printed on this page, for the user; empty when one can.
    QString Fault(const QString& queue) const;
};
