// SPDX-License-Identifier: MIT
#include "platform/QtCanvas.h"
#include "platform/Fonts.h"
#include "render/Typesetting.h"

#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>

#include <gtest/gtest.h>

namespace {

// Tests the canvas that draws through a QPainter, together with the lookup and sizing of fonts.
// The face tests compare names with the families that Qt resolves, so they depend on the fonts
// installed where they run and on the substitutions main sets up. The sizing tests measure cells
// against a paint device, an image or a PDF page. The drawing tests paint on a QImage, end the
// painter and then compare or count pixels.
struct FaceCase {
    const char* asked;
    const char* installed;
    // GoogleTest finds this by argument-dependent lookup; without it a failing parameter would be
    // dumped as raw bytes.
    friend void PrintTo(const FaceCase& c, std::ostream* os) { *os << c.installed; }
};

class FaceNames : public testing::TestWithParam<FaceCase> {};

// QFontInfo reports the family Qt settled on, while QFont::family() would just give back the name
// asked for.
TEST_P(FaceNames, MapToTheInstalledJapaneseFace) {
    QFont font(QString::fromUtf8(GetParam().asked));
    font.setPixelSize(20);
    EXPECT_EQ(QFontInfo(font).family(), GetParam().installed);
    // The window's short way there ends at the same face.
    EXPECT_EQ(InstalledFace(QString::fromUtf8(GetParam().asked)), GetParam().installed);
}

// GoogleTest accepts only ASCII letters, digits and underscores in test names and wants them
// unique, so the installed family names a case and not the Japanese one.
INSTANTIATE_TEST_SUITE_P(Windows, FaceNames,
                         testing::Values(FaceCase{"ＭＳ ゴシック", "IPAGothic"},
                                         FaceCase{"ＭＳ 明朝", "IPAMincho"},
                                         FaceCase{"ＭＳ Ｐゴシック", "IPAPGothic"}),
                         [](const auto& info) { return std::string(info.param.installed); });

TEST(InstalledFace, IsTheFirstInstalledSubstituteElseTheNameAsked) {
    // QFont keeps substitutions for the whole process, so these outlive the test; invented names
    // keep them away from the faces other tests use. The order counts: the first entry is not
    // installed, so the second wins over the third.
    QFont::insertSubstitutions("Face A", {"No Such Face", "IPAMincho", "IPAGothic"});
    QFont::insertSubstitutions("Face B", {"No Such Face"});
    // Face B has a substitute that is not installed and Face C has none at all; both must come
    // back as asked.
    const std::pair<const char*, const char*> cases[] = {
        {"Face A", "IPAMincho"}, {"Face B", "Face B"}, {"Face C", "Face C"}};
    for (const auto& [asked, installed] : cases)
        EXPECT_EQ(InstalledFace(asked), installed) << asked;
}

TEST(FacesLacking, AreThoseWithACharacterNoInstalledFaceHas) {
    const QStringList faces{"ＭＳ ゴシック", "ＭＳ 明朝"};
    EXPECT_EQ(FacesLacking(faces, "分数のわり算 問題No.-0123456789（　）÷＝"), QStringList());
    // U+12000, a cuneiform sign: in no face the tests install.
    EXPECT_EQ(FacesLacking(faces, QString("分") + QChar(0xD808) + QChar(0xDC00)), faces);
    // An empty text has no character to lack, so no face is reported.
    EXPECT_EQ(FacesLacking(faces, ""), QStringList());
}

// Works on a copy of the face, so the caller's keeps its size. The device goes to QFontMetrics
// because metrics depend on its resolution.
int CellHeightAt(const QFont& face, int pixelSize, QPaintDevice* device) {
    QFont font(face);
    font.setPixelSize(pixelSize);
    return QFontMetrics(font, device).height();
}

// Brackets the answer from both sides: the size returned must fit and the next one up must not.
// Step thins out the heights tried: 1 gives 395 per face, 7 gives 57.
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
    // Nothing is painted on this page; it serves for its metrics, so the output can go to the null
    // device.
    QPdfWriter pdf(QStringLiteral("/dev/null"));
    pdf.setResolution(600);
    ExpectClosestCellHeights(&pdf, 7);
}

// A white image with a canvas on it.
struct Surface {
    // Members are destroyed in reverse order: the canvas before the painter it draws with, and the
    // painter before the image it paints on. Keep them declared in this order.
    QImage image{80, 60, QImage::Format_RGB32};
    QPainter painter;
    std::unique_ptr<QtCanvas> canvas;

    // The canvas is created last, when the painter is already active on a filled image.
    explicit Surface(QColor ground = Qt::white) {
        image.fill(ground);
        painter.begin(&image);
        canvas = std::make_unique<QtCanvas>(painter);
    }
    // Ends the painter before the image is read. Nothing may be drawn through the canvas
    // afterwards.
    QImage Finish() {
        painter.end();
        return image;
    }
};

// Compares exactly, so even a faint antialiased pixel counts as ink. The ground needs full alpha,
// as qRgb gives it.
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
    // The cell may come out lower than the 30 asked for, so the rows below are checked from the
    // measured height.
    const int cell = s.canvas->TextHeight("分数");
    EXPECT_LE(cell, 30);
    s.canvas->TextOut(4, 20, "分数の9g");
    const QImage image = s.Finish();
    for (int y = 0; y < 20; ++y)
        ASSERT_TRUE(RowIsBlank(image, y, qRgb(255, 255, 255))) << "ink above the cell at y " << y;
    for (int y = 20 + cell; y < image.height(); ++y)
        ASSERT_TRUE(RowIsBlank(image, y, qRgb(255, 255, 255))) << "ink below the cell at y " << y;
    // Guards against a test that passes because no text was drawn.
    EXPECT_FALSE(RowIsBlank(image, 20 + cell / 2, qRgb(255, 255, 255)));
}

// QRect::bottom() and right() are the last row and column inside the area, hence the <= in both
// loops. The area must lie within the image.
int CountPixels(const QImage& image, const QRect& area, QRgb colour) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += image.pixel(x, y) == colour;
    return n;
}

TEST(QtCanvas, TextHasABoxOnlyWithASolidBrush) {
    for (BrushStyle style : {BrushStyle::bsClear, BrushStyle::bsSolid}) {
        // On a grey ground a white box can be told from pixels that were left alone.
        Surface s(Qt::gray);
        s.canvas->SetBrushStyle(style);
        s.canvas->SetBrushColor(clWhite);
        s.canvas->SetFontName("ＭＳ ゴシック");
        s.canvas->SetFontHeight(20);
        // Measured after the font is set, since both extents depend on it.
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
    // Red sits in the low byte of a colour: 0x0000FF fills red and 0xFF0000 outlines blue, as the
    // pixels below confirm.
    s.canvas->SetBrushColor(0x0000FF);
    s.canvas->SetPenColor(0xFF0000);
    s.canvas->Rectangle(2, 3, 12, 9);
    const QImage image = s.Finish();
    const QRgb red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255), white = qRgb(255, 255, 255);
    EXPECT_EQ(image.pixel(2, 3), blue);
    EXPECT_EQ(image.pixel(11, 8), blue);
    EXPECT_EQ(image.pixel(6, 6), red);
    // The rectangle from 2,3 to 12,9 covers columns 2 to 11 and rows 3 to 8, so column 12 and row
    // 9 stay white.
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
    // The same 60 pixels are counted over the whole image and then in columns 10 to 39 of rows 29
    // and 30. Together the counts prove that nothing else is black, column 40 included.
    EXPECT_EQ(CountPixels(image, QRect(0, 0, 80, 60), black), 2 * 30);
    EXPECT_EQ(CountPixels(image, QRect(10, 29, 30, 2), black), 2 * 30);
}

// A page at dpi dots per inch, as a printer's page or the preview box reports it.
QImage PageAt(int dpi, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    // QImage stores its resolution per metre: 300 dpi becomes 300 / 0.0254, rounded to 11811.
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    return image;
}

TEST(QtCanvas, HairlineUnitIsA300thOfAnInchRoundedUp) {
    // 300 dpi needs one pixel and 301 already two; 720 / 300 = 2.4 gives three.
    const std::pair<int, int> units[] = {{72, 1},  {96, 1},  {300, 1},  {301, 2},
                                         {600, 2}, {720, 3}, {1200, 4}, {2400, 8}};
    for (const auto& [dpi, unit] : units) {
        QImage image = PageAt(dpi, {8, 8});
        QPainter painter(&image);
        EXPECT_EQ(QtCanvas(painter).LineUnit(), unit) << dpi << " dpi";
    }
}

// Looks from left up to but not including right. Pixels lighter than mid-grey are passed over, so
// faint antialiasing is no ink here, unlike in RowIsBlank.
bool RowHasInk(const QImage& image, int y, int left, int right) {
    for (int x = left; x < right; ++x)
        if (qGray(image.pixel(x, y)) < 128)
            return true;
    return false;
}

// The grid font of an A4 page at each resolution: the bar is two 300 dpi pixels thick, and a blank row
// parts it from the numerator's ink and from the denominator's.
TEST(QtCanvas, FractionBarKeepsItsThicknessOnPaperAndTouchesNoDigit) {
    for (int dpi : {300, 600, 1200}) {
        SCOPED_TRACE(dpi);
        // Integer division throughout: 100 at 300 dpi, 201 at 600 and 403 at 1200.
        const int cell = 13 * 2100 * dpi / 254 / 320; // S(13) on A4
        QImage image = PageAt(dpi, {8 * cell, 4 * cell});
        QPainter painter(&image);
        QtCanvas canvas(painter);
        canvas.SetFontName("ＭＳ 明朝");
        canvas.SetFontHeight(cell);
        ProblemSet set;
        set.Operand1[1] = {0, 88, 99};
        const int y = cell;
        // Drawing starts at x = cell, so the returned X less cell is the width drawn. The bar has
        // to span all of it for a row to count as full below.
        const int width = DrawMixed(canvas, cell, y, set, 1, Dividend).X - cell;
        painter.end();

        const int barY = y + canvas.TextHeight("8") / 2;
        int top = barY, bottom = barY;
        const auto full = [&](int row) {
            return CountPixels(image, QRect(cell, row, width, 1), qRgb(0, 0, 0)) == width;
        };
        // Walks outwards from a row expected inside the bar until a row is no longer black over
        // the whole width.
        while (full(top - 1))
            --top;
        while (full(bottom + 1))
            ++bottom;
        // 2, 4 and 8 rows at the three resolutions.
        EXPECT_EQ(bottom - top + 1, 2 * dpi / 300);
        EXPECT_FALSE(RowHasInk(image, top - 1, cell, cell + width)) << "the numerator touches the bar";
        EXPECT_FALSE(RowHasInk(image, bottom + 1, cell, cell + width)) << "the denominator touches the bar";
        // A third of a cell away from the bar there must be digits; otherwise the blank rows above
        // would prove nothing.
        EXPECT_TRUE(RowHasInk(image, top - cell / 3, cell, cell + width));
        EXPECT_TRUE(RowHasInk(image, bottom + cell / 3, cell, cell + width));
    }
}

} // namespace
