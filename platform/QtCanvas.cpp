// SPDX-License-Identifier: MIT
#include "platform/QtCanvas.h"

#include "platform/Fonts.h"

#include <QPainter>
#include <QPen>

#include <algorithm>

namespace {

// Draws text, lines and rectangles in device pixels through a QPainter. The setters only store
// state; the painter's own pen and font are set just before the drawing that uses them. Font name
// and height both go through UpdateFont, which keeps face and metrics in step, so measured text
// matches what TextOut draws. Colours carry red in the lowest byte: 0x0000FF is pure red.
QColor ToQColor(Color color) { return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF); }

QString ToQString(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

} // namespace

QtCanvas::QtCanvas(QPainter& painter)
    : painter(painter), face(painter.font()), metrics(face, painter.device()) {}

void QtCanvas::TextOut(int X, int Y, const std::string& Text) {
    const QString text = ToQString(Text);
    // A solid brush paints the whole text cell first, covering what was there; otherwise the
    // background shows through.
    if (brushStyle == BrushStyle::bsSolid)
        painter.fillRect(X, Y, metrics.horizontalAdvance(text), metrics.height(), brushColor);
    painter.setFont(face);
    painter.setPen(Qt::black);
    // Y is the top of the cell but drawText wants the baseline: with Y 100 and an ascent of 40 it
    // is 140.
    painter.drawText(X, Y + metrics.ascent(), text);
}

int QtCanvas::TextWidth(const std::string& Text) { return metrics.horizontalAdvance(ToQString(Text)); }

// The height is the font's cell, whatever the text, even an empty one.
int QtCanvas::TextHeight(const std::string&) { return metrics.height(); }

void QtCanvas::MoveTo(int X, int Y) { position = {X, Y}; }

void QtCanvas::LineTo(int X, int Y) {
    UseLinePen();
    painter.drawLine(position, QPoint(X, Y));
    // The end becomes the next start, so successive calls draw a connected path.
    position = {X, Y};
}

void QtCanvas::Rectangle(int X1, int Y1, int X2, int Y2) {
    if (X2 <= X1 || Y2 <= Y1)
        return;
    // The last column and row, x = X2 and y = Y2, stay unpainted.
    const QRect area(X1, Y1, X2 - X1, Y2 - Y1);
    if (brushStyle == BrushStyle::bsSolid)
        painter.fillRect(area, brushColor);
    UseLinePen();
    painter.setBrush(Qt::NoBrush);
    // A one-pixel outline reaches one pixel past the rectangle's size, so it is shrunk: from X1 =
    // 10 to X2 = 20 the right edge falls on 19.
    painter.drawRect(area.adjusted(0, 0, -1, -1));
}

void QtCanvas::SetPenColor(Color color) { penColor = ToQColor(color); }

void QtCanvas::SetPenWidth(int width) { penWidth = width; }

void QtCanvas::SetBrushStyle(BrushStyle style) { brushStyle = style; }

void QtCanvas::SetBrushColor(Color color) { brushColor = ToQColor(color); }

void QtCanvas::SetFontName(const std::string& name) {
    face.setFamily(ToQString(name));
    // Faces differ in cell height at the same pixel size, so a new name needs the size worked out
    // again.
    UpdateFont();
}

void QtCanvas::SetFontHeight(int height) {
    cellHeight = height;
    UpdateFont();
}

int QtCanvas::LineUnit() {
    // 1/300 inch rounded up: one pixel on screen and on printers up to 300 dpi.
    constexpr int HairlinesPerInch = 300;
    // At 600 dpi this is 899 / 300 = 2, at 96 dpi 395 / 300 = 1.
    return std::max(1, (painter.device()->logicalDpiY() + HairlinesPerInch - 1) / HairlinesPerInch);
}

void QtCanvas::UseLinePen() {
    // Flat ends keep a bar exactly as long as asked; a width is in device pixels on every device.
    painter.setPen(QPen(penColor, penWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
}

void QtCanvas::UpdateFont() {
    // Until a height is set, the size of the painter's original font stays.
    if (cellHeight > 0)
        face.setPixelSize(PixelSizeForCellHeight(face, cellHeight, painter.device()));
    // QFontMetrics does not follow later changes to a font, so it is made anew each time.
    metrics = QFontMetrics(face, painter.device());
}
