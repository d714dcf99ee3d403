// SPDX-License-Identifier: MIT
#include "print/PageSetup.h"

#include "render/Sheet.h"

#include <cmath>

namespace {

// Printers print between these; beyond them a queue's driver file is mistaken, and laying out a page at
// 72000 dpi would take minutes.
constexpr int LowestDpi = 72;
constexpr int HighestDpi = 9600;

// The smallest printable area that holds the sheet as legibly as the preview box shows it.
constexpr double ScreenDpi = 96;
constexpr double MillimetresPerInch = 25.4;
constexpr double SmallestWidthMm = DesignWidth / ScreenDpi * MillimetresPerInch;
constexpr double SmallestHeightMm = DesignHeight / ScreenDpi * MillimetresPerInch;

} // namespace

PageSetup PageSetup::OfPdfFile(const QPageSize& paper) {
    return {paper, MarginsOrUnreported({}), DefaultDpi, {}};
}

QMarginsF PageSetup::MarginsOrUnreported(const QMarginsF& reported) {
    if (!reported.isNull())
        return reported;
    return {UnreportedMarginMm, UnreportedMarginMm, UnreportedMarginMm, UnreportedMarginMm};
}

QPageLayout PageSetup::Layout() const {
    // Qt would round millimetres to the nearest point; a printer's 4.23 mm must stay at least 12 pt. The
    // allowance keeps a margin of whole points, such as 1/6 inch, as it is.
    constexpr double PointsPerMm = 72 / MillimetresPerInch;
    constexpr double Allowance = 1e-3;
    const auto points = [](double mm) { return std::ceil(mm * PointsPerMm - Allowance); };
    return QPageLayout(paper, QPageLayout::Portrait,
                       QMarginsF(points(margins.left()), points(margins.top()), points(margins.right()),
                                 points(margins.bottom())),
                       QPageLayout::Point);
}

QRect PageSetup::PrintableArea() const { return Layout().paintRectPixels(dpi); }

QString PageSetup::Fault(const QString& queue) const {
    if (dpi < LowestDpi || dpi > HighestDpi)
        return QStringLiteral(
                   "プリンタ「%1」の解像度 %2 dpi では印刷できません。プリンタの設定を確かめてください")
            .arg(queue)
            .arg(dpi);
    const QSizeF size = paper.size(QPageSize::Millimeter);
    const double width = size.width() - margins.left() - margins.right();
    const double height = size.height() - margins.top() - margins.bottom();
    if (width < SmallestWidthMm || height < SmallestHeightMm)
        return QStringLiteral("用紙が小さすぎてプリントが収まりません。印刷できる範囲が %1 × %2 mm "
                              "以上の用紙を選んでください")
            .arg(std::ceil(SmallestWidthMm))
            .arg(std::ceil(SmallestHeightMm));
    return {};
}
