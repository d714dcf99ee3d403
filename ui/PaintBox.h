// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

#include <functional>

class Canvas;

// A box that owns no picture: whenever it is painted, its paint handler draws onto its canvas. A command
// that changes what it shows asks for a repaint.
class PaintBox : public QWidget {
    Q_OBJECT
public:
    using Drawing = std::function<void(Canvas&)>;

    explicit PaintBox(QWidget* parent);

    void SetOnPaint(Drawing handler) { onPaint = std::move(handler); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Drawing onPaint;
};
