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
    explicit CellRecorder(Canvas& inner) : inner(inner) {}
    void TextOut(int X, int Y, const std::string& Text) override {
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
    LcgRandom rng(2026);
    ProblemSet set;
    set.ProblemCount = c.count;
    set.PrintNo = 12;
    BuildProblemSet(set, rng, c.wholeMin, c.wholeMax, c.wholeMin, c.wholeMax, c.denomMin, c.denomMax,
                    c.denomMin, c.denomMax, 0, c.toImproper, 0, nullptr);
    ASSERT_EQ(set.ProblemCount, c.count);
    set.ShowAnswer = 1;

    for (int zoom : {1, 3}) {
        QImage image(DesignWidth * zoom, DesignHeight * zoom, QImage::Format_RGB32);
        image.fill(Qt::lightGray);
        QPainter painter(&image);
        QtCanvas qtCanvas(painter);
        CellRecorder canvas(qtCanvas);
        DrawSheet(canvas, image.width(), image.height(), set, "つぎの計算をしましょう。");
        painter.end();
        QDir().mkpath(PAGES_DIR);
        image.save(QString("%1/%2-x%3.png").arg(PAGES_DIR).arg(QString::fromStdString(c.name)).arg(zoom));

        const QRect page(0, 0, image.width(), image.height());
        for (size_t i = 0; i < canvas.cells.size(); ++i) {
            const auto& [cell, text] = canvas.cells[i];
            EXPECT_TRUE(page.contains(cell)) << text << " leaves the page";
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
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

} // namespace
