// SPDX-License-Identifier: MIT
#include "platform/QtCanvas.h"
#include "platform/Fonts.h"

#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>

#include <gtest/gtest.h>

namespace {

struct FaceCase {
    const char* asked;
    const char* installed;
    friend void PrintTo(const FaceCase& c, std::ostream* os) { *os << c.installed; }
};

class FaceNames : public testing::TestWithParam<FaceCase> {};

TEST_P(FaceNames, MapToTheInstalledJapaneseFace) {
    QFont font(QString::fromUtf8(GetParam().asked));
    font.setPixelSize(20);
    EXPECT_EQ(QFontInfo(font).family(), GetParam().installed);
}

INSTANTIATE_TEST_SUITE_P(Windows, FaceNames,
                         testing::Values(FaceCase{"ＭＳ ゴシック", "IPAGothic"},
                                         FaceCase{"ＭＳ 明朝", "IPAMincho"},
                                         FaceCase{"ＭＳ Ｐゴシック", "IPAPGothic"}),
                         [](const auto& info) { return std::string(info.param.installed); });

int CellHeightAt(const QFont& face, int pixelSize, QPaintDevice* device) {
    QFont font(face);
    font.setPixelSize(pixelSize);
    return QFontMetrics(font, device).height();
}

void ExpectClosestCellHeights(QPaintDevice* device, int step) {
    for (const char* name : {"ＭＳ ゴシック", "ＭＳ 明朝"}) {
        const QFont face(QString::fromUtf8(name));
        for (int height = 6; height <= 400; height += step) {
            const int size = PixelSizeForCellHeight(face, height, device);
            ASSERT_LE(CellHeightAt(face, size, device), height) << name << " height " << height;
            ASSERT_GT(CellHeightAt(face, size + 1, device), height) << name << " height " << height;
        }
    }
}

TEST(PixelSizeForCellHeight, IsTheLargestThatFitsOnAnImage) {
    QImage image(10, 10, QImage::Format_RGB32);
    ExpectClosestCellHeights(&image, 1);
}

TEST(PixelSizeForCellHeight, IsTheLargestThatFitsOnAPrinterPage) {
    QPdfWriter pdf(QStringLiteral("/dev/null"));
    pdf.setResolution(600);
    ExpectClosestCellHeights(&pdf, 7);
}

// A white image with a canvas on it.
struct Surface {
    QImage image{80, 60, QImage::Format_RGB32};
    QPainter painter;
    std::unique_ptr<QtCanvas> canvas;

    explicit Surface(QColor ground = Qt::white) {
        image.fill(ground);
        painter.begin(&image);
        canvas = std::make_unique<QtCanvas>(painter);
    }
    QImage Finish() {
        painter.end();
        return image;
    }
};

bool RowIsBlank(const QImage& image, int y, QRgb ground) {
    for (int x = 0; x < image.width(); ++x)
        if (image.pixel(x, y) != ground)
            return false;
    return true;
}

TEST(QtCanvas, TextCellStartsAtThePointAndHoldsTheInk) {
    Surface s;
    s.canvas->SetBrushStyle(BrushStyle::bsClear);
    s.canvas->SetFontName("ＭＳ 明朝");
    s.canvas->SetFontHeight(30);
    const int cell = s.canvas->TextHeight("分数");
    EXPECT_LE(cell, 30);
    s.canvas->TextOut(4, 20, "分数の9g");
    const QImage image = s.Finish();
    for (int y = 0; y < 20; ++y)
        ASSERT_TRUE(RowIsBlank(image, y, qRgb(255, 255, 255))) << "ink above the cell at y " << y;
    for (int y = 20 + cell; y < image.height(); ++y)
        ASSERT_TRUE(RowIsBlank(image, y, qRgb(255, 255, 255))) << "ink below the cell at y " << y;
    EXPECT_FALSE(RowIsBlank(image, 20 + cell / 2, qRgb(255, 255, 255)));
}

int CountPixels(const QImage& image, const QRect& area, QRgb colour) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += image.pixel(x, y) == colour;
    return n;
}

TEST(QtCanvas, TextHasABoxOnlyWithASolidBrush) {
    for (BrushStyle style : {BrushStyle::bsClear, BrushStyle::bsSolid}) {
        Surface s(Qt::gray);
        s.canvas->SetBrushStyle(style);
        s.canvas->SetBrushColor(clWhite);
        s.canvas->SetFontName("ＭＳ ゴシック");
        s.canvas->SetFontHeight(20);
        const QRect cell(10, 10, s.canvas->TextWidth("12"), s.canvas->TextHeight("12"));
        s.canvas->TextOut(10, 10, "12");
        const int white = CountPixels(s.Finish(), cell, qRgb(255, 255, 255));
        if (style == BrushStyle::bsClear)
            EXPECT_EQ(white, 0);
        else
            EXPECT_GT(white, cell.width() * cell.height() / 2);
    }
}

TEST(QtCanvas, RectangleLeavesRightAndBottomEdgesUnpainted) {
    Surface s;
    s.canvas->SetBrushStyle(BrushStyle::bsSolid);
    s.canvas->SetBrushColor(0x0000FF);
    s.canvas->SetPenColor(0xFF0000);
    s.canvas->Rectangle(2, 3, 12, 9);
    const QImage image = s.Finish();
    const QRgb red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255), white = qRgb(255, 255, 255);
    EXPECT_EQ(image.pixel(2, 3), blue);
    EXPECT_EQ(image.pixel(11, 8), blue);
    EXPECT_EQ(image.pixel(6, 6), red);
    EXPECT_EQ(CountPixels(image, QRect(12, 0, 1, 20), white), 20);
    EXPECT_EQ(CountPixels(image, QRect(0, 9, 20, 1), white), 20);
    EXPECT_EQ(CountPixels(image, QRect(2, 3, 10, 6), white), 0);
}

TEST(QtCanvas, BarPenIsTwoPixelsThickAndEndsAtItsEndPoint) {
    Surface s;
    s.canvas->SetPenColor(clBlack);
    s.canvas->SetPenWidth(2);
    s.canvas->MoveTo(10, 30);
    s.canvas->LineTo(40, 30);
    const QImage image = s.Finish();
    const QRgb black = qRgb(0, 0, 0);
    EXPECT_EQ(CountPixels(image, QRect(0, 0, 80, 60), black), 2 * 30);
    EXPECT_EQ(CountPixels(image, QRect(10, 29, 30, 2), black), 2 * 30);
}

} // namespace
