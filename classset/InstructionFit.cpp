// SPDX-License-Identifier: MIT
#include "classset/InstructionFit.h"

#include "render/Sheet.h"

#include <QList>
#include <QString>

namespace {

// Where the sheet draws the text it was given for its instruction, found by drawing the sheet with a marker
// in its place: only the font settings and measurements reach the page's canvas.
class MarkerFinder final : public Canvas {
public:
    MarkerFinder(Canvas& page, std::string marker) : page(page), marker(std::move(marker)) {}

    void TextOut(int X, int, const std::string& Text) override {
        if (Text == marker && !found) {
            found = true;
            left = X;
        }
    }
    int TextWidth(const std::string& Text) override { return page.TextWidth(Text); }
    int TextHeight(const std::string& Text) override { return page.TextHeight(Text); }
    void MoveTo(int, int) override {}
    void LineTo(int, int) override {}
    void Rectangle(int, int, int, int) override {}
    void SetPenColor(Color) override {}
    void SetPenWidth(int) override {}
    void SetBrushStyle(BrushStyle) override {}
    void SetBrushColor(Color) override {}
    // Once found, the page keeps the marker's font.
    void SetFontName(const std::string& name) override {
        if (!found)
            page.SetFontName(name);
    }
    void SetFontHeight(int height) override {
        if (!found)
            page.SetFontHeight(height);
    }
    int LineUnit() override { return page.LineUnit(); }

    bool found = false;
    int left = 0;

private:
    Canvas& page;
    const std::string marker;
};

} // namespace

InstructionFit FitOfInstruction(Canvas& canvas, int width, int height, const std::string& sentence) {
    // A control character, which no instruction holds.
    MarkerFinder finder(canvas, "\x1f");
    ProblemSet empty;
    DrawSheet(finder, width, height, empty, "\x1f");
    const QList<uint> characters = QString::fromStdString(sentence).toUcs4();
    const int all = int(characters.size());
    if (!finder.found)
        return {all, all};
    const int right =
        ScalePt(SheetScale(width, height, DesignWidth, DesignHeight), DesignWidth) - finder.left;
    const auto fits = [&](int count) {
        const std::string prefix =
            QString::fromUcs4(reinterpret_cast<const char32_t*>(characters.constData()), count).toStdString();
        return finder.left + canvas.TextWidth(prefix) <= right;
    };
    // Widths grow with the characters: the longest prefix that fits, by halves.
    int low = 0, high = all;
    while (low < high) {
        const int middle = (low + high + 1) / 2;
        if (fits(middle))
            low = middle;
        else
            high = middle - 1;
    }
    return {low, all};
}
