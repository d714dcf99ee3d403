// SPDX-License-Identifier: MIT
#include "platform/QtCanvas.h"
#include "problem/Builder.h"
#include "render/Sheet.h"

#include <QDir>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// Passes every operation on and keeps the cell of every text drawn.
class CellRecorder final : public Canvas {
public:
    // The wrapped canvas is held by reference, so it must outlive the recorder. Pen, brush, font
    // and measuring calls go straight to it, so the drawing code sees the same metrics as it would
    // without the recorder.
    explicit CellRecorder(Canvas& inner) : inner(inner) {}
    void TextOut(int X, int Y, const std::string& Text) override {
        // The size is measured at once because it depends on the font set at this moment. X and Y
        // are taken as the cell's top left corner.
        cells.push_back({QRect(X, Y, inner.TextWidth(Text), inner.TextHeight(Text)), Text});
        inner.TextOut(X, Y, Text);
    }
    int TextWidth(const std::string& Text) override { return inner.TextWidth(Text); }
    int TextHeight(const std::string& Text) override { return inner.TextHeight(Text); }
    void MoveTo(int X, int Y) override { inner.MoveTo(X, Y); }
    void LineTo(int X, int Y) override { inner.LineTo(X, Y); }
    void Rectangle(int X1, int Y1, int X2, int Y2) override { inner.Rectangle(X1, Y1, X2, Y2); }
    void SetPenColor(Color color) override { inner.SetPenColor(color); }
    void SetPenWidth(int width) override { inner.SetPenWidth(width); }
    void SetBrushStyle(BrushStyle style) override { inner.SetBrushStyle(style); }
    void SetBrushColor(Color color) override { inner.SetBrushColor(color); }
    void SetFontName(const std::string& name) override { inner.SetFontName(name); }
    void SetFontHeight(int height) override { inner.SetFontHeight(height); }
    int LineUnit() override { return inner.LineUnit(); }

    std::vector<std::pair<QRect, std::string>> cells;

private:
    Canvas& inner;
};

// One set to draw. The whole and denominator ranges are each handed to the builder twice, so both
// operands of a problem come from the same ranges.
struct PageCase {
    std::string name;
    int count;
    bool toImproper;
    int32_t wholeMin, wholeMax, denomMin, denomMax;
    friend void PrintTo(const PageCase& c, std::ostream* os) { *os << c.name; }
};

class PageImages : public testing::TestWithParam<PageCase> {};

// Draws a built set with answers as the preview shows it, saves it for a look, and checks that every
// text cell lies on the page and no two of them overlap.
TEST_P(PageImages, AnswerSheetFitsWithoutOverlap) {
    const auto& c = GetParam();
    // A fixed seed gives the same problems on each run, so a failure can be repeated and the saved
    // images compared.
    LcgRandom rng(2026);
    ProblemSet set;
    set.ProblemCount = c.count;
    set.PrintNo = 12;
    BuildProblemSet(set, rng, c.wholeMin, c.wholeMax, c.wholeMin, c.wholeMax, c.denomMin, c.denomMax,
                    c.denomMin, c.denomMax, 0, c.toImproper, 0, nullptr);
    // Stops here if the builder changed the count: a set with fewer problems would leave rows
    // empty and the overlap check would prove less than the case's name says.
    ASSERT_EQ(set.ProblemCount, c.count);
    set.ShowAnswer = 1;

    for (int zoom : {1, 3}) {
        QImage image(DesignWidth * zoom, DesignHeight * zoom, QImage::Format_RGB32);
        image.fill(Qt::lightGray);
        QPainter painter(&image);
        QtCanvas qtCanvas(painter);
        CellRecorder canvas(qtCanvas);
        DrawSheet(canvas, image.width(), image.height(), set, "つぎの計算をしましょう。");
        // Painting must be finished before the image is saved. From here on the recorder serves
        // only for its list of cells.
        painter.end();
        QDir().mkpath(PAGES_DIR);
        image.save(QString("%1/%2-x%3.png").arg(PAGES_DIR).arg(QString::fromStdString(c.name)).arg(zoom));

        const QRect page(0, 0, image.width(), image.height());
        for (size_t i = 0; i < canvas.cells.size(); ++i) {
            const auto& [cell, text] = canvas.cells[i];
            // A QRect covers x to x + width - 1, so a cell that ends on the page's last pixel
            // column still counts as inside.
            EXPECT_TRUE(page.contains(cell)) << text << " leaves the page";
            // Starting at i + 1 compares each pair once and no cell with itself. Cells that only
            // touch pass: one of width 10 at x = 90 covers 90 to 99 and does not intersect one
            // starting at 100.
            for (size_t j = i + 1; j < canvas.cells.size(); ++j)
                EXPECT_FALSE(cell.intersects(canvas.cells[j].first))
                    << "zoom " << zoom << ": '" << text << "' overlaps '" << canvas.cells[j].second << "'";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sets, PageImages,
                         testing::Values(PageCase{"mixed-16", 16, false, 0, 3, 2, 12},
                                         PageCase{"mixed-20-widest", 20, false, 90, 99, 90, 99},
                                         PageCase{"improper-20-widest", 20, true, 90, 99, 90, 99},
                                         PageCase{"proper-20", 20, false, 0, 0, 2, 99}),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores here, so
                             // mixed-16 becomes mixed_16. The image files keep the hyphens, as
                             // they are named from the parameter itself.
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

} // namespace

namespace {

// The set stays at its defaults, so two calls with the same zoom differ only by the name. The test
// relies on this when it subtracts the page with an empty name from the named one.
QImage PageWithName(int zoom, const std::string& name) {
    ProblemSet set;
    QImage image(DesignWidth * zoom, DesignHeight * zoom, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QtCanvas canvas(painter);
    DrawSheet(canvas, image.width(), image.height(), set, "つぎの計算をしましょう。");
    DrawPupilName(canvas, image.width(), image.height(), name);
    return image;
}

// The ink of a pupil's name, found as what the name adds to the page, lies between the ink of the
// bracket's two parentheses and within the bracket's text cell (14 design units high).
TEST(PupilNameImages, InkStaysBetweenTheBracketsParentheses) {
    for (const std::string name : {"山田 花子", "寿限無寿限無五劫の擦り切れ海砂利水魚の水"})
        for (int zoom : {1, 3, 10}) {
            SCOPED_TRACE(name + " at " + std::to_string(zoom));
            const QImage bare = PageWithName(zoom, ""), named = PageWithName(zoom, name);
            // The bracket's band: its row of the header, left of the page's right edge.
            const QRect band(140 * zoom, 20 * zoom, 180 * zoom - 1, 16 * zoom);
            // These become the innermost ink columns of the bare bracket: the rightmost dark one
            // in the band's left half and the leftmost in its right half. Ink further out does not
            // matter. The -1 stands for no ink found.
            int parenLeft = -1, parenRight = band.right() + 1;
            for (int x = band.left(); x <= band.right(); ++x)
                for (int y = band.top(); y <= band.bottom(); ++y)
                    if (qGray(bare.pixel(x, y)) < 128) {
                        if (x < band.center().x())
                            parenLeft = std::max(parenLeft, x);
                        else
                            parenRight = std::min(parenRight, x);
                    }
            ASSERT_GE(parenLeft, 0);
            int inked = 0;
            // The whole page is compared, not just the band, so ink that strays anywhere is
            // caught. ASSERT leaves the test at the first bad pixel instead of reporting
            // thousands.
            for (int x = 0; x < named.width(); ++x)
                for (int y = 0; y < named.height(); ++y)
                    if (named.pixel(x, y) != bare.pixel(x, y)) {
                        ++inked;
                        ASSERT_GT(x, parenLeft);
                        ASSERT_LT(x, parenRight);
                        // A pixel of smoothing either way.
                        ASSERT_GE(y, 20 * zoom - 1);
                        // At zoom 3 the cell's rows are 60 to 101, and rows 59 to 102 are
                        // accepted.
                        ASSERT_LE(y, 34 * zoom);
                    }
            // Without this a name that was not drawn at all would pass, since the loop would find
            // nothing to check.
            EXPECT_GT(inked, 0);
            // The file is told apart by the name's length in UTF-8 bytes, not characters: the 20
            // characters of the long name give 60.
            if (zoom == 3)
                named.save(QString("%1/pupil-name-%2.png").arg(PAGES_DIR).arg(name.size()));
        }
}

} // namespace
