// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>

// A colour as 0x00BBGGRR.
using Color = uint32_t;
constexpr Color clBlack = 0x000000;
constexpr Color clWhite = 0xFFFFFF;

enum class BrushStyle { bsSolid, bsClear };

struct Point {
    int X = 0;
    int Y = 0;

    friend bool operator==(const Point&, const Point&) = default;
};

// A drawing surface in integer units of its own (screen or device pixels), origin top left, Y down.
// Texts are UTF-8.
class Canvas {
public:
    virtual ~Canvas() = default;

    // Draws Text with the top-left corner of its text cell at (X, Y); with bsClear, no box behind it.
    virtual void TextOut(int X, int Y, const std::string& Text) = 0;
    virtual int TextWidth(const std::string& Text) = 0;
    // The height of the font's text cell (ascent plus descent).
    virtual int TextHeight(const std::string& Text) = 0;
    virtual void MoveTo(int X, int Y) = 0;
    // A line from the current position to (X, Y), which becomes the current position.
    virtual void LineTo(int X, int Y) = 0;
    // Fills with the brush and outlines with the pen; the edges x = X2 and y = Y2 stay unpainted.
    virtual void Rectangle(int X1, int Y1, int X2, int Y2) = 0;

    virtual void SetPenColor(Color color) = 0;
    virtual void SetPenWidth(int width) = 0;
    virtual void SetBrushStyle(BrushStyle style) = 0;
    virtual void SetBrushColor(Color color) = 0;
    virtual void SetFontName(const std::string& name) = 0;
    // A positive height is the height of the text cell in surface units.
    virtual void SetFontHeight(int height) = 0;

    // Surface units in a hairline unit of about 1/300 inch, never less than one: fine printers draw a
    // fraction bar of 2 such units, so that it stays visible on paper.
    virtual int LineUnit() { return 1; }
};
