// SPDX-License-Identifier: MIT
#include "ui/PaintBox.h"

#include "platform/QtCanvas.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>

namespace {

// Assistive technology sees the box as a picture.
QAccessibleInterface* AccessiblePaintBox(const QString& className, QObject* object) {
    // Checking for a widget makes the cast below valid.
    if (className == QLatin1String("PaintBox") && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
    // Null leaves other classes to Qt's remaining factories.
    return nullptr;
}

} // namespace

PaintBox::PaintBox(QWidget* parent) : QWidget(parent) {
    // A static local is initialised once, so the factory is installed once however many boxes are
    // made.
    static const bool installed = (QAccessible::installFactory(AccessiblePaintBox), true);
    Q_UNUSED(installed);
}

void PaintBox::paintEvent(QPaintEvent*) {
    // Without a handler, nothing is drawn.
    if (!onPaint)
        return;
    QPainter painter(this);
    QtCanvas canvas(painter);
    onPaint(canvas);
}
