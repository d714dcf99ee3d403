// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

#include <functional>

class Canvas;

// A box that owns no picture: what shows in it is drawn onto its canvas, either at once by a command
// (DrawNow) or by the paint handler whenever the window system asks for it.
class PaintBox : public QWidget {
    Q_OBJECT
public:
    using Drawing = std::function<void(Canvas&)>;

    explicit PaintBox(QWidget* parent);

    void SetOnPaint(Drawing handler) { onPaint = std::move(handler); }
    // Draws onto the box now, when it is on screen.
    void DrawNow(const Drawing& drawing);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Drawing onPaint;
    const Drawing* immediate = nullptr;
};
