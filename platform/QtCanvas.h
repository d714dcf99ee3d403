// SPDX-License-Identifier: MIT
#pragma once

#include "render/Canvas.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QPoint>

class QPainter;

// The drawing surface on an active QPainter, whatever its device: a widget, an image or a printer.
// Units are the device's pixels. Text is drawn in black, the window-text colour.
class QtCanvas final : public Canvas {
public:
    explicit QtCanvas(QPainter& painter);

    void TextOut(int X, int Y, const std::string& Text) override;
    int TextWidth(const std::string& Text) override;
    int TextHeight(const std::string& Text) override;
    void MoveTo(int X, int Y) override;
    void LineTo(int X, int Y) override;
    void Rectangle(int X1, int Y1, int X2, int Y2) override;
    void SetPenColor(Color color) override;
    void SetPenWidth(int width) override;
    void SetBrushStyle(BrushStyle style) override;
    void SetBrushColor(Color color) override;
    void SetFontName(const std::string& name) override;
    void SetFontHeight(int height) override;
    int LineUnit() override;

private:
    void UseLinePen();
    void UpdateFont();

    QPainter& painter;
    QColor penColor = Qt::black;
    int penWidth = 1;
    BrushStyle brushStyle = BrushStyle::bsSolid;
    QColor brushColor = Qt::white;
    QFont face;
    int cellHeight = 0;
    QFontMetrics metrics;
    QPoint position;
};
