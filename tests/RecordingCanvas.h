// SPDX-License-Identifier: MIT
#pragma once

#include "render/Canvas.h"

#include <string>
#include <vector>

// Records every operation as text. Every character is 7 units wide and every text 13 high; the hairline
// unit is lineUnit.
class RecordingCanvas final : public Canvas {
public:
    static constexpr int CharWidth = 7;
    static constexpr int CellHeight = 13;

    void TextOut(int X, int Y, const std::string& Text) override { Log("TextOut " + At(X, Y) + " " + Text); }
    // Counts characters, not bytes: "分数" is six bytes in UTF-8 but 14 units wide.
    int TextWidth(const std::string& Text) override { return CharWidth * CodePoints(Text); }
    int TextHeight(const std::string&) override { return CellHeight; }
    void MoveTo(int X, int Y) override { Log("MoveTo " + At(X, Y)); }
    void LineTo(int X, int Y) override { Log("LineTo " + At(X, Y)); }
    void Rectangle(int X1, int Y1, int X2, int Y2) override {
        Log("Rectangle " + At(X1, Y1) + " " + At(X2, Y2));
    }
    // Colours are logged in decimal, so 0x0000FF reads "PenColor 255".
    void SetPenColor(Color color) override { Log("PenColor " + std::to_string(color)); }
    void SetPenWidth(int width) override { Log("PenWidth " + std::to_string(width)); }
    void SetBrushStyle(BrushStyle style) override {
        Log(style == BrushStyle::bsSolid ? "BrushStyle solid" : "BrushStyle clear");
    }
    void SetBrushColor(Color color) override { Log("BrushColor " + std::to_string(color)); }
    void SetFontName(const std::string& name) override { Log("FontName " + name); }
    void SetFontHeight(int height) override { Log("FontHeight " + std::to_string(height)); }
    int LineUnit() override { return lineUnit; }

    // Open to tests, which can raise it to imitate a finer device.
    int lineUnit = 1;

    // Entries stand in the order of the calls. TextWidth, TextHeight and LineUnit leave no entry,
    // so measuring does not disturb an expected log.
    std::vector<std::string> log;

private:
    void Log(std::string entry) { log.push_back(std::move(entry)); }
    static std::string At(int X, int Y) { return std::to_string(X) + "," + std::to_string(Y); }
    // Counts the bytes that are not UTF-8 continuation bytes, which have the form 10xxxxxx. "分" is
    // E5 88 86: the first byte counts and the other two do not.
    static int CodePoints(const std::string& text) {
        int n = 0;
        for (unsigned char c : text)
            n += (c & 0xC0) != 0x80;
        return n;
    }
};
